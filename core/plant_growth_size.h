// The grown size of a plant object, from its age and its plant's description.
#pragma once

struct ObjectRecord;

void ComputePlantGrownSize(ObjectRecord* plant);
