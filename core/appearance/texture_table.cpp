/*
 * Hands out ids for custom texture names and keeps the pairs in a doubly linked list owned by the
 * active design. Registering searches the list before it takes a new id, and the lookups by id
 * first pass through ResolveTextureId, so palette references and unused ids are handled in one
 * place. The id counter is shared by all designs, while the entries go when their table is freed.
 */
#include "core/appearance/texture_table.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core/records/design.h"
#include "core/appearance/palettes.h"
#include "core/program/profile/model.h"

int32_t NextTextureId = kFirstCustomTextureId;

namespace {
// Steps that do nothing, so callers can invoke them without a null check.
TextureTableSteps DefaultSteps() { return {[] {}, [](char*, size_t) {}}; }
}  // namespace

TextureTableSteps& TheTextureTableSteps() {
  static TextureTableSteps steps = DefaultSteps();
  return steps;
}

void ResetTextureTableSteps() { TheTextureTableSteps() = DefaultSteps(); }

int32_t LastBuiltInTextureId() { return CurrentModelProfile().lastBuiltInTextureId; }
int32_t FirstCustomTextureId() { return CurrentModelProfile().firstCustomTextureId; }

int32_t ResolveTextureId(int32_t code) {
  // Palette references are negative, so they must be resolved before the range check turns
  // negatives into 0.
  if (IsPaletteReference(code)) code = ResolvePaletteMaterial(code);
  if (code < 0 || (code > LastBuiltInTextureId() && code < FirstCustomTextureId())) return 0;
  return code;
}

int32_t FindTableTextureId(const char* name) {
  if (!name || !ActiveDesign) return 0;
  for (TextureTableEntry* e = ActiveDesign->textureTable; e; e = e->next)
    if (e->name && strcasecmp(e->name, name) == 0) return e->id;
  return 0;
}

TextureTableEntry* NewTextureTableEntry(int32_t id, const char* name) {
  id = ResolveTextureId(id);
  if (!name || !ActiveDesign) return nullptr;
  auto* entry = static_cast<TextureTableEntry*>(std::calloc(1, sizeof(TextureTableEntry)));
  if (!entry) return nullptr;
  entry->id = id;
  entry->name = strdup(name);  // an entry without a name is skipped by the lookups
  // Walking the link rather than the entry lets an empty table and a filled one be handled alike.
  TextureTableEntry** link = &ActiveDesign->textureTable;
  TextureTableEntry* last = nullptr;
  while (*link) {
    last = *link;
    link = &last->next;
  }
  entry->prev = last;
  *link = entry;
  return entry;
}

int32_t RegisterTextureName(const char* name) {
  if (!name) return 0;
  if (const int32_t id = FindTableTextureId(name)) return id;
  // The counter starts where the program's custom ids do; it never goes back.
  if (NextTextureId < FirstCustomTextureId()) NextTextureId = FirstCustomTextureId();
  const int32_t id = NextTextureId;
  NewTextureTableEntry(id, name);
  // Counts up even when no entry could be stored.
  ++NextTextureId;
  return id;
}

const char* GetTextureName(int32_t id) {
  id = ResolveTextureId(id);
  if (const auto own = CurrentModelProfile().customTextureNameStep) return id ? own(id) : nullptr;
  if (!ActiveDesign || id == 0) return nullptr;
  for (TextureTableEntry* e = ActiveDesign->textureTable; e; e = e->next)
    if (e->id == id) return e->name;
  return nullptr;
}

void FreeTextureTable() {
  if (!ActiveDesign) return;
  // Runs while the entries still exist, because the step may read them.
  TheTextureTableSteps().deleteDesignTextures();
  TextureTableEntry* e = ActiveDesign->textureTable;
  while (e) {
    // Read before the entry is freed.
    TextureTableEntry* next = e->next;
    std::free(e->name);
    std::free(e);
    e = next;
  }
  ActiveDesign->textureTable = nullptr;
}
