#include "core/plant_library.h"

// The plant library is not loaded yet: no plant is known.
PlantInfo* NewPlantInfoById(int32_t) { return nullptr; }
PlantInfo* NewPlantInfoFromFile(const char*) { return nullptr; }
