// The circular-arc feedback of the arc drawing stage and the curved wall's sweep: the arc of the
// circle about the centre from the start round to the pointer's direction, with its two radii.
#pragma once

#include <cstdint>

// Draws, with the canvas's current pen and mode, the arc of radius `radius` about the centre
// from `startAngle` (radians) to the direction of the pointer, and the lines from the centre to
// both ends. Returns the sweep in degrees: from 0 up to 360, less 360 while Shift is held (the
// arc then runs the other way round); 0 without an active design's settings. The coordinates are
// whole plan units; the start point and the tool are not used.
float DrawArcDragPreview(int16_t centreH, int16_t centreV, int16_t startH, int16_t startV, int16_t pointerH,
                         int16_t pointerV, double startAngle, float radius, int16_t tool);
