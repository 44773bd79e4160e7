// Carcassa's texture catalogue and plant descriptions: the engine's routines under Carcassa's
// profile. Its catalogue has the wire plant textures (14060 on) but not the top-down ones (14100
// on, an empty image path), no wire texture for an id above the built-in ones, and keeps no copy
// of a looked-up name; its plant descriptions beside an image grow at least 24 inches and 0 % a
// year unless they say otherwise, and by id keep the height as read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/appearance/texture_catalogue.h"

struct PlantInfo;
struct ProgramProfile;

// Ids 1 to 14999: the buffer with the built-in image relative to "\TEXTURES\" (empty for an id
// without one); null for any other id or no buffer, the buffer untouched.
char* GetTextureImagePathForCabinet(int32_t id, char* buffer, size_t size = kTexturePathBytes);
// Ids 1 to 14999: the buffer with the info file's full path (the bare "\TEXTURES\" folder for an
// id without one); null otherwise, the buffer untouched.
char* GetTextureInfoPathForCabinet(int32_t id, char* buffer, size_t size = kTexturePathBytes);
// A custom texture's size (ids from 20000, palette references resolved first): [Size] Width and
// Height of its info file, -1 for a key or file that is missing (that axis then keeps one copy
// across the face). Other ids, or a missing output, leave the outputs as they are.
void ReadCustomTextureSizeForCabinet(int32_t id, int32_t* width, int32_t* height);
// The wire texture of a plant texture's category (14060 to 14071; 14060 for an id of no family);
// 0 below 1 and above 14999.
int32_t GetWirePlantTextureForCabinet(int32_t id);

// A plant's description from the ".qti" beside its image (or of the same name in "\Content\"),
// and by a built-in plant texture id; nothing without a record, a path or id, or a design.
void ReadPlantInfoFileForCabinet(PlantInfo* info, const char* imagePath);
void ReadPlantInfoByIdForCabinet(PlantInfo* info, int32_t textureId);
