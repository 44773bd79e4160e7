// Descriptions of plants for plant objects: library plants by id, and custom plants from the
// item-info file beside their image.
#pragma once

#include <cstdint>

struct PlantInfo;

// A new description (the caller owns it), or null when the plant is not known.
PlantInfo* NewPlantInfoById(int32_t id);
PlantInfo* NewPlantInfoFromFile(const char* imagePath);
