// The active design's texture table: custom textures are known by their file names in
// files and by ids from 20000 up while the program runs. Names compare without regard to
// letter case.
#pragma once

#include <cstdint>

struct TextureTableEntry {
  TextureTableEntry* prev;
  int32_t id;
  char* name;  // owned copy
  TextureTableEntry* next;
};

inline constexpr int32_t kFirstCustomTextureId = 20000;

// The next custom texture id handed out; it only grows.
extern int32_t NextTextureId;

// The id of the name in the active design's table, adding the name with the next id when
// it is not there yet. 0 for a null name or without an active design.
int32_t RegisterTextureName(const char* name);

// The id of the first entry with that name, 0 when none.
int32_t FindTableTextureId(const char* name);

// The name of a texture id in the active design's table (owned by the table), or null.
const char* GetTextureName(int32_t id);

// Frees every entry of the active design's table and empties it.
void FreeTextureTable();
