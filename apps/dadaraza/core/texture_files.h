// The animator's texture files: the editor's catalogue and custom texture lookups under the
// animator's profile (no plant-symbol textures, custom textures 100 by 100 without an info file,
// their info files not looked for in "\Content\").
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/texture_catalogue.h"

// Ids 1 to 14999: the built-in image relative to "\TEXTURES\" (empty for an id without one);
// null for any other id.
char* GetTextureImagePathForAddOns(int32_t id, char* buffer, size_t size = kTexturePathBytes);
void GetTextureInfoPathForAddOns(int32_t id, char* buffer, size_t size = kTexturePathBytes);
// Ids of 20000 on: the info file of the custom texture; false when the id names none.
bool GetCustomTexturePathForAddOns(int32_t id, char* buffer, size_t size = kTexturePathBytes);
void ReadCustomTextureSizeForAddOns(int32_t id, int32_t* width, int32_t* height);
