// The line primitives every plan stroke goes through: to the canvas, to the printer, or as a
// DXF LINE entity during an export. Projected lines with an end at or beyond 30000 pixels on
// either axis are dropped whole.
#pragma once

#include "core/appearance/shared_attributes.h"
#include "platform/wintypes.h"

// Pixel limit of projected lines, exclusive on both sides.
inline constexpr float kPlanClipLimit = 30000.0f;

// A float plan or window coordinate as a device integer: plus 0.5, truncated toward zero.
inline int RoundToDevice(float v) { return static_cast<int>(v + 0.5f); }
// True when both ends lie strictly inside the clip limit on both axes.
bool IsInsidePlanClip(float x1, float y1, float x2, float y2);

// A plan point (x, y, z) in window units: zoomed, turned into the view and, in perspective,
// divided by its depth.
void ProjectPlanPoint(float x, float y, float z, float* outX, float* outY);
// The main primitive: projects the segment into the view and draws it with the DC's pen, or
// hands it to the printer or the DXF export. With zoomFirst the coordinates are zoomed before
// the projection (which zooms as well).
void DrawProjectedLine(HDC dc, float x1, float y1, float z1, float x2, float y2, float z2, bool zoomFirst);
// The printing branch: projected, times the printer factors, on the print DC.
void DrawProjectedPrintLine(float x1, float y1, float z1, float x2, float y2, float z2);
// A window-coordinate line on the active canvas, zoomed with the flag; no clipping.
void DrawPlanLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool zoomScaled);
// While printing: plan points times the printer factors on the print DC.
void PrintMoveTo(float x, float y);
void PrintLineTo(float x, float y);
void PrintLine(float x1, float y1, float x2, float y2);

// The colour of the crosshair's long lines (the user's preference).
extern RGB16 PlanCrossHairColour;
// The crosshair at the plan point (x, z) on the active canvas, in the DC's raster mode.
void DrawCrossHairs(float x, float y, float z);

// Shows or hides the mouse cursor whatever the display count was: it ends at exactly 0 (shown)
// or exactly -1 (hidden), so a gesture that hid it once never leaves it hidden.
void SetCursorVisible(bool show);
