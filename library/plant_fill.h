// Planting an outline with copies of the plant chosen in the plant bar.
#pragma once

struct ObjectRecord;

// Least form: the plant fill is not built yet; nothing is planted.
void FillAreaWithPlants(ObjectRecord* object);
