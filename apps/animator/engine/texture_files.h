// The animator's texture files, plant descriptions, elevation merge and face shading: the
// editor's routines under the animator's profile (no plant-symbol textures, custom textures 100
// by 100 without an info file and their info files not looked for in "\Content\"; plant heights
// of at least 24 beside an image and as read by id, growth rate 0; animation paths merging their
// selected key points and no accessories; shading always).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/appearance/texture_catalogue.h"

// Ids 1 to 14999: the built-in image relative to "\TEXTURES\" (empty for an id without one);
// null for any other id.
char* GetTextureImagePathForAddOns(int32_t id, char* buffer, size_t size = kTexturePathBytes);
void GetTextureInfoPathForAddOns(int32_t id, char* buffer, size_t size = kTexturePathBytes);
// Ids of 20000 on: the info file of the custom texture; false when the id names none.
bool GetCustomTexturePathForAddOns(int32_t id, char* buffer, size_t size = kTexturePathBytes);
void ReadCustomTextureSizeForAddOns(int32_t id, int32_t* width, int32_t* height);
// The file name of a texture id, a palette reference resolved first, from the design's texture
// table (the names the ground, sky and custom texture uploads read); null for an id without one.
const char* FindLoadedTextureData(int32_t id);

struct ElevationPaneState;
struct ObjectRecord;
struct PlantInfo;

void ReadPlantInfoFileForDadaraza(PlantInfo* info, const char* imagePath);
void ReadPlantInfoByIdForDadaraza(PlantInfo* info, int32_t textureId);
void MergeElevationStateForDadaraza(ElevationPaneState* state, ObjectRecord* object);
// Lowers the value (0 to 65535) by the face's normal and the sun; the scale and hue are not used.
void ShadeFaceColorForAddOns(float scale, float nx, float ny, float nz, int32_t* hue, int32_t* value, uint8_t keepLight);
