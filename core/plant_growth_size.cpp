#include "core/plant_growth_size.h"

// Plants carry no description yet (the plant library is not loaded): nothing grows, sizes stay
// as stored.
void ComputePlantGrownSize(ObjectRecord*, float*, float*, bool) {}
