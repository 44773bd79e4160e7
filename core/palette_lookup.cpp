/*
 * Builds the image path of a custom texture from the program folder and the texture's table name,
 * while the other two lookups give fixed answers.
 */
#include "core/palette_lookup.h"

#include <cstring>
#include <string>

#include "core/texture_table.h"
#include "platform/base/paths.h"

int32_t ResolvePaletteMaterial(int32_t code) { return IsPaletteReference(code) ? 0 : code; }

bool GetTextureInfoPath(int32_t, char*, size_t) { return false; }

bool GetCustomTexturePath(int32_t textureId, char* path, size_t size) {
  if (!path || textureId < kFirstCustomTextureId) return false;
  const char* name = GetTextureName(textureId);
  if (!name) return false;
  const std::string full = casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\" + name;
  // The terminating NUL counts: 40 characters need 41 bytes.
  if (full.size() + 1 > size) return false;
  std::memcpy(path, full.c_str(), full.size() + 1);
  return true;
}
