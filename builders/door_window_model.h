// The 3D parts of a door, window, fixture or accessory, hung under its opening data.
#pragma once

struct ObjectRecord;

// Rebuilds the generated parts of the opening from its opening data.
void BuildDoorWindowModel(ObjectRecord* opening);
