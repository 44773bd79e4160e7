#include "library/component_library.h"

#include <map>

#include "platform/ui/menu.h"
#include "platform/ui/ui.h"

ComponentLibrary ComponentLibraryState;

namespace {

std::map<std::string, int32_t>& Calls() {
  static std::map<std::string, int32_t> calls;
  return calls;
}

void Note(const char* name) { ++Calls()[name]; }

}  // namespace

void FillComponentLibraryBar() { Note("FillComponentLibraryBar"); }

HMENU BuildCategoryMenu(const std::string&, std::string* table) {
  Note("BuildCategoryMenu");
  HMENU menu = CreatePopupMenu();
  if (menu && table)
    for (int i = 0; i < kCategorySlots; ++i)
      if (!table[i].empty()) AppendMenu(menu, MF_STRING, static_cast<UINT_PTR>(i + 1), table[i].c_str());
  return menu;
}

void ShowWindowOrganizer() { Note("ShowWindowOrganizer"); }
void ShowDoorOrganizer() { Note("ShowDoorOrganizer"); }

int32_t ComponentLibraryCalls(const char* name) {
  auto it = Calls().find(name);
  return it == Calls().end() ? 0 : it->second;
}

void ClearComponentLibraryCalls() { Calls().clear(); }
