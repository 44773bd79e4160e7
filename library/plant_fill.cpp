#include "library/plant_fill.h"

// Least form: nothing is planted.
void FillAreaWithPlants(ObjectRecord*) {}
