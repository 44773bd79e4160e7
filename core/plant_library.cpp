#include "core/plant_library.h"

// The plant library is not loaded yet: no plant is known and sizes stay as stored.
PlantInfo* NewPlantInfoById(int32_t) { return nullptr; }
PlantInfo* NewPlantInfoFromFile(const char*) { return nullptr; }
void ComputePlantGrownSize(ObjectRecord*) {}
