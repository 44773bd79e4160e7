// The door tool (door 7057, cased opening 7067) and the window tool (7058): a press on a wall
// segment slides the opening along it while the button is held, the release creates it there,
// and hinged doors then take their swing from a second click.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;
struct ToolDragState;

// Place one door or window on phase 1 (press) of a drag; later phases do nothing. `size` is the
// width and height in plan points, and for windows the elevation as a third value.
void PlaceDoorOnWall(int16_t phase, const ToolDragState* drag, uint8_t keys, const float* size);
void PlaceWindowOnWall(int16_t phase, const ToolDragState* drag, uint8_t keys, const float* size);

// The second click of a hinged door just placed: the swing preview follows the pointer about the
// jamb nearer to it until a left click, which stores the swing (flip, direction and the leaf's
// turn from closed). A click within 2 degrees of closed, or beyond half a turn, is refused and
// Escape ends without a change: the door keeps the swing it had.
void TrackDoorSwing(ObjectRecord* door);
// The swing preview in the DC's pen and raster mode: the arc about the hinge from the closed
// leaf (closed-leaf angle in radians) to the pointer's direction, the leaf and the line to the
// other jamb; counted counter-clockwise while bit 4 of the constraint keys is set, else
// clockwise. Returns the sweep in degrees (0 without a design).
float DrawDoorSwingPreview(HDC dc, float hingeX, float hingeZ, float otherX, float otherZ, float pointerX,
                           float pointerZ, float closedAngle, float radius);
