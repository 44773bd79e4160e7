// The grown size of a plant object, from its growth step, its age when planted and its plant's
// description.
#pragma once

struct ObjectRecord;

// Writes the plant's grown width and height (plan points); with `resize` the plant's outline is
// also scaled to that width and its 3D model refreshed. For anything but a plant with a
// description it writes nothing and changes nothing, so callers preset both outputs.
void ComputePlantGrownSize(ObjectRecord* plant, float* width, float* height, bool resize);

// Regrows the plant at its own step and age and rescales it (the sizes are not wanted).
inline void RegrowPlant(ObjectRecord* plant) {
  float width = 0.0f, height = 0.0f;
  ComputePlantGrownSize(plant, &width, &height, true);
}
