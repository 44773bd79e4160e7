/*
 * Builds the 2D and 3D symbol sets as linked lists from the rows of one table, and searches and
 * frees them. The 3D holders are also registered as templates, which ties the two lifetimes
 * together.
 */
#include "plan/symbol_sets.h"

#include <string>

#include "core/records/object.h"
#include "core/kinds/symbol_templates.h"
#include "files/symbol_file.h"
#include "platform/base/paths.h"

ObjectRecord* SymbolSet2D;
ObjectRecord* SymbolSet3D;

namespace {

int g_loads[2];

void LoadSet(ObjectRecord*& set, const char* folder, bool threeD) {
  // Counted before the check for an existing set, so requests that load nothing count too.
  ++g_loads[threeD ? 1 : 0];
  if (set) return;
  BeginSymbolLoad();
  const std::string base = casarix::GetProgramFolder() + folder;
  ObjectRecord* last = nullptr;
  for (const SymbolFileName& row : kSymbolFiles) {
    ObjectRecord* holder = CreateObject(row.kind, 0, 0, nullptr, nullptr, 0.0f, 0, 0, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
    if (!holder) continue;
    holder->kind = row.kind;
    holder->objectId = 0;
    ReadSymbolFile((base + (threeD ? row.file3D : row.file2D)).c_str(), holder);
    // Appending at the end keeps the table's order, and the holder is linked whether or not its
    // file gave it parts.
    holder->prev = last;
    if (last)
      last->next = holder;
    else
      set = holder;
    last = holder;
    if (threeD) RegisterSymbolTemplate(row.kind, holder);
  }
}

void FreeSet(ObjectRecord*& set) {
  while (ObjectRecord* holder = set) {
    set = holder->next;
    // Unlinked first, so that FreeObject gets a holder without neighbours.
    holder->prev = holder->next = nullptr;
    FreeObject(holder);
  }
}

}  // namespace

void LoadSymbolSet2D() { LoadSet(SymbolSet2D, "\\OBJECTS\\SYMBOL2D\\", false); }
void LoadSymbolSet3D() { LoadSet(SymbolSet3D, "\\OBJECTS\\SYMBOL3D\\", true); }
int SymbolSetLoadCount(int dimensions) { return dimensions == 2 ? g_loads[0] : dimensions == 3 ? g_loads[1] : 0; }

ObjectRecord* FindSymbolHolder(ObjectRecord* set, int kind) {
  for (ObjectRecord* h = set; h; h = h->next)
    if (h->kind == kind) return h;
  return nullptr;
}

void FreeSymbolSets() {
  // The templates are the 3D holders themselves, so they must be forgotten before those are freed.
  ClearSymbolTemplates();
  FreeSet(SymbolSet2D);
  FreeSet(SymbolSet3D);
}
