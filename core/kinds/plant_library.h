// Descriptions of plants for plant objects, read from the item-info file of a plant: library
// plants by their texture id, custom plants from the file beside their image.
//
// The item-info file is an INI file with one section [Description]. Missing keys give defaults:
// codes 0, a height limit of 72 inches and a rate of 20 percent when read beside an image, a
// limit of 24 and a rate of 0 when read by id. Names are cut to 59 characters; a name that reads
// "Done" counts as missing. A missing or unreadable file gives the defaults; nothing is reported.
#pragma once

#include <cstdint>

struct PlantInfo;

inline constexpr int32_t kFirstPlantTextureId = 1;
inline constexpr int32_t kLastPlantTextureId = 14999;
// A name field holds at most this many characters.
inline constexpr int kPlantNameCharacters = 59;

// A new zero-filled record filled from the file beside the image; null for a null path or when
// memory runs out. The caller owns it (FreePlantInfo).
PlantInfo* NewPlantInfoFromFile(const char* imagePath);
// A new record for a library plant; null when memory runs out. An id outside 1..14999 leaves it
// zero-filled.
PlantInfo* NewPlantInfoById(int32_t textureId);

// Fills the record in place from the item-info file beside the image (or from the item-info
// path itself: the rule drops the last three characters and appends "qti"). A missing file is
// looked for by name in "\Content\". Nothing for null arguments.
void ReadPlantInfoFile(PlantInfo* info, const char* imagePath);
// The same for a library plant, through the texture catalogue's item-info path; nothing for a
// null record or an id outside 1..14999.
void ReadPlantInfoById(PlantInfo* info, int32_t textureId);

// The item-info path of a plant image (cut the last three characters when the path is longer
// than three, append "qti"), resolved against "\Content\" when missing.
void PlantInfoPathOfImage(const char* imagePath, char* buffer, int size);

// Re-reads the description of every plant object of the active design that shows the plant
// (a custom plant by its image path, ignoring case; any other plant by the texture id of its
// first point), regrows and rescales it, deselects it and refreshes it in 3D.
void RefreshPlantInfoOfObjects(int32_t textureId, const char* customImagePath);
