// The head of a staircase's direction arrow in the plan.
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

// Two strokes with the DC's pen from (x1, y1), at 25 degrees either side of the direction to
// (x2, y2), each 50 plan pixels long at the plan's zoom; ends rounded to whole pixels. While the
// plan is printed they go to the printer's DC, scaled by its factors, instead.
void DrawStairArrow(HDC dc, ObjectRecord* object, float x1, float y1, float x2, float y2);
