// Snapping a plan point to the design's grid.
#pragma once

struct DesignSettings;

// With snap to grid on, moves x and z to the nearer multiple of the snap increment (in the
// design's unit, converted to plan units), an exact half-way point to the lower one; in a
// program whose profile rounds down, to the multiple at or below the point cut to a whole plan
// unit. y is left. True when it snapped (not for a point that is not finite).
bool SnapToGrid(const DesignSettings* settings, float* x, float* y, float* z);
