// Snapping a plan point to the design's grid.
#pragma once

struct DesignSettings;

// With snap to grid on, moves x and z to the nearer multiple of the snap increment (in the
// design's unit, converted to plan units), an exact half-way point to the
// lower one; y is left. True when it snapped.
bool SnapToGrid(const DesignSettings* settings, float* x, float* y, float* z);
