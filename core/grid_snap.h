// Snapping a plan point to the design's grid.
#pragma once

struct DesignSettings;

// With snap to grid on, rounds x and z to the nearest multiple of the snap increment (in the
// design's unit, converted to plan units); y is left. True when it snapped.
bool SnapToGrid(const DesignSettings* settings, float* x, float* y, float* z);
