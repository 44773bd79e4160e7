// Planting an outline with copies of the plant chosen in the plant bar.
#pragma once

struct ObjectRecord;

// Asks how the outline is to be planted ("Plant Fill"); the planting itself is not built yet:
// nothing is planted.
void FillAreaWithPlants(ObjectRecord* object);
