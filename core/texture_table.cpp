/*
 * Keeps a linked list on the active design, searched from its head by name or id. Ids come from
 * one process-wide counter, so they are not list positions.
 */
#include "core/texture_table.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core/design.h"

int32_t NextTextureId = kFirstCustomTextureId;

int32_t FindTableTextureId(const char* name) {
  if (!name || !ActiveDesign) return 0;
  for (TextureTableEntry* e = ActiveDesign->textureTable; e; e = e->next)
    if (e->name && strcasecmp(e->name, name) == 0) return e->id;
  return 0;
}

int32_t RegisterTextureName(const char* name) {
  if (!name || !ActiveDesign) return 0;
  int32_t id = FindTableTextureId(name);
  // Registering "Oak" and then "OAK" gives the same id.
  if (id != 0) return id;
  TextureTableEntry* entry = static_cast<TextureTableEntry*>(std::calloc(1, sizeof(TextureTableEntry)));
  if (!entry) return 0;
  entry->name = strdup(name);
  if (!entry->name) {
    std::free(entry);
    return 0;
  }
  // Taken only after both allocations succeed, so a failure uses up no id.
  entry->id = NextTextureId++;
  // Points at the field to fill: the table's head when empty, else the last entry's next.
  TextureTableEntry** link = &ActiveDesign->textureTable;
  TextureTableEntry* last = nullptr;
  while (*link) {
    last = *link;
    link = &last->next;
  }
  entry->prev = last;
  *link = entry;
  return entry->id;
}

const char* GetTextureName(int32_t id) {
  if (!ActiveDesign) return nullptr;
  for (TextureTableEntry* e = ActiveDesign->textureTable; e; e = e->next)
    if (e->id == id) return e->name;
  return nullptr;
}

void FreeTextureTable() {
  if (!ActiveDesign) return;
  TextureTableEntry* e = ActiveDesign->textureTable;
  while (e) {
    TextureTableEntry* next = e->next;
    std::free(e->name);
    std::free(e);
    e = next;
  }
  // Later lookups must not walk freed entries; the counter is not reset, so old ids are not
  // reused.
  ActiveDesign->textureTable = nullptr;
}
