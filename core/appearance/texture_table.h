// Texture ids and the active design's texture table. Every surface names its material by one
// id, which is also the name of its OpenGL texture:
//   0             no texture
//   1..14999      built-in textures of the texture catalogue
//   15000..19999  nothing: taken as 0 everywhere
//   20000 up      custom textures, named by an entry of the active design's table
//   -1001..-1999  palette references, resolved to their material before any other use
// Custom ids come from one counter that starts at 20000 and only grows, so an id is never
// handed out twice in a run, across designs too. Files store custom textures by name; ids live
// only while the program runs. Names compare without regard to letter case.
#pragma once

#include <cstddef>
#include <cstdint>

struct TextureTableEntry {
  TextureTableEntry* prev;
  int32_t id;
  char* name;  // owned copy; null when it could not be copied
  TextureTableEntry* next;
};

inline constexpr int32_t kFirstCustomTextureId = 20000;
inline constexpr int32_t kFirstUnusedTextureId = 15000;

// The program's texture id ranges (its profile's): the last built-in id (14999 unless the
// program says otherwise) and the first custom id (20000 unless it says otherwise).
int32_t LastBuiltInTextureId();
int32_t FirstCustomTextureId();

// The next custom texture id handed out; it only grows, from the program's first custom id.
extern int32_t NextTextureId;

// What the texture table needs of the layers above it, which install their own steps: deleting
// the OpenGL textures of the active design's table (on the 3D view's context), and finding a
// texture info file that is missing where it is looked for in the program's "\Content\" folder.
// By default there are no GL textures and paths stay as they are.
struct TextureTableSteps {
  void (*deleteDesignTextures)();
  void (*resolveContentPath)(char* path, size_t size);
};
TextureTableSteps& TheTextureTableSteps();
void ResetTextureTableSteps();

// The id a material code stands for here: a palette reference resolved to its material, and
// every code that is no texture (negative, or between the last built-in and the first custom id)
// as 0.
int32_t ResolveTextureId(int32_t code);

// The id of the name: an existing entry's, else the next id, with an entry for it appended to
// the active design's table. Without an active design (or memory for the entry) the id is still
// used up and nothing is stored. A null name answers 0 and uses up nothing.
int32_t RegisterTextureName(const char* name);

// Appends an entry (the id, a palette reference resolved first, and a copy of the name) at the
// end of the active design's table; nothing without a name or an active design. The new entry,
// or null.
TextureTableEntry* NewTextureTableEntry(int32_t id, const char* name);

// The id of the first entry with that name, 0 when none, for a null name or without a design.
int32_t FindTableTextureId(const char* name);

// The name of a texture id in the active design's table (owned by the table), or null; in a
// program that keeps its custom names itself, its name.
const char* GetTextureName(int32_t id);

// Deletes the table's OpenGL textures (the deleteDesignTextures step), then frees every entry and empties the active design's
// table.
void FreeTextureTable();
