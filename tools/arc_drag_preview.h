// The circular-arc feedback of the tools that choose a sweep round a centre after the drag (the
// circular arc, the sprinkler head and the curved wall).
#pragma once

#include <cstdint>

// Draws, with the canvas's current pen and raster mode, the arc of radius `radius` about the
// centre from the start point (at `startAngle` radians) round to the pointer's direction, and
// the two radii to its ends, at the drag anchor's depth; view coordinates. Returns the sweep in
// degrees: 0 to 360 counter-clockwise on screen, or, while Shift is held, the same arc the
// other way round (-360 to 0). Drawing it twice removes it. 0 without an active design's
// settings. `tool` is not used.
float DrawArcDragPreview(int16_t centreH, int16_t centreV, int16_t startH, int16_t startV, int16_t pointerH,
                         int16_t pointerV, double startAngle, float radius, int16_t tool);
