// The plan symbols of doors and windows: the wall cut open across the opening, the leaf and its
// swing, sliding and pocket panels, the overhead door's outline and the bifold's fold, and the
// window's framed gap. Lengths are plan points, angles radians counter-clockwise on screen.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;

// One line of a symbol from plan point (ax, az) to (bx, bz), both at height 0, with the DC's pen:
// on the printer (times its factors), as a DXF LINE instead of on the canvas during a 2D export,
// and also as a 3D LINE during a 3D export. Long lines are not dropped.
void EmitSymbolSegment(HDC dc, float ax, float az, float bx, float bz);
// The same line without the 3D export: printer-scaled on paper, a 2D DXF line instead of the
// canvas during a 2D export, else drawn.
void DrawPlanRoadSegment(HDC dc, float ax, float az, float bx, float bz);

// The gap, the dotted lines of the door's style and, for hinged styles, the leaf with its swing.
void DrawDoorLeafSymbol(HDC dc, ObjectRecord* door);
// The swing arc (radius width - 3) from the wall direction to the leaf, and the leaf line from 5
// off the hinge to 5 beyond the opening's width. Nothing unless the rounded sweep lies within
// -179 .. 180 and outside -2 .. 2; the swing flags' bit 4 says the sweep runs the positive way.
void DrawDoorSwingArc(HDC dc, const float* hinge, const float* farJamb, const float* leafEnd, float wallAngle,
                      float width, int16_t swingFlags, COLORREF colour);
// Lets go of every swing arc kept for the doors drawn lately, with its pixels: the next paint
// samples and projects each swing afresh.
void ForgetKeptSwingArcs();
// The swept angle (degrees, not rounded) that DrawDoorSwingArc would draw for a leaf in direction
// `leafAngle` off a wall in direction `wallAngle`.
float DoorSwingSweep(float leafAngle, float wallAngle, int16_t swingFlags);
// True when a rounded sweep of that many degrees is drawn.
bool IsDoorSwingDrawn(float sweep);
void DrawSlidingDoorSymbol(HDC dc, ObjectRecord* door);
void DrawOverheadDoorSymbol(HDC dc, ObjectRecord* door);
void DrawPocketDoorSymbol(HDC dc, ObjectRecord* door);
void DrawBifoldDoorSymbol(HDC dc, ObjectRecord* door);
