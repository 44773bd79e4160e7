// What the texture table needs of the palettes and the texture catalogue: resolving a palette
// reference to its material, and the info-file paths of built-in and custom textures.
#pragma once

#include <cstddef>
#include <cstdint>

// A material code that names an entry of the active palette (entry = -(code + 1000)).
inline bool IsPaletteReference(int32_t code) { return code <= -1001 && code >= -1999; }

// A palette reference becomes the material of its active-palette entry; any other code comes
// back unchanged. There is no palette model yet, so every reference resolves to 0 (no material).
int32_t ResolvePaletteMaterial(int32_t code);

// The info file of a built-in texture (1..14999) into the buffer; false and no path for other
// ids. There is no texture catalogue yet to give the category folder: always false.
bool GetTextureInfoPath(int32_t textureId, char* path, size_t size);

// The image path of a custom texture (20000 and up): the program folder,
// "\Textures\CustomTextures\" and its name in the active design's table. False, and the buffer
// untouched, when the id has no name or the path does not fit.
bool GetCustomTexturePath(int32_t textureId, char* path, size_t size);
