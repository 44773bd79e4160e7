// Descriptions of plants for plant objects: library plants by id, custom plants from the
// item-info file beside their image, and the grown size of a plant object.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PlantInfo;

// A new description (the caller owns it), or null when the plant is not known.
PlantInfo* NewPlantInfoById(int32_t id);
PlantInfo* NewPlantInfoFromFile(const char* imagePath);
void ComputePlantGrownSize(ObjectRecord* plant);
