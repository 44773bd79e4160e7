#include "core/plant_growth_size.h"

// Plants carry no description yet (the plant library is not loaded): sizes stay as stored.
void ComputePlantGrownSize(ObjectRecord*) {}
