// What the operations do to plan text boxes and dimension end marks.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Grows a multi-line text (kind 145) to its minimum width and height (per-kind values 2 and 3,
// plan points; nothing unless both are at least 1), keeping its left and top edges, and
// recomputes its extents.
void EnforceTextBoxMinimumSize(ObjectRecord* textBox);
// The square a foundation pier (kind 115) stands in: the midpoint of its first and third
// outline points and half its diameter (per-kind value 1) in plan points. False for another
// kind or fewer than four points.
bool PierSquare(const ObjectRecord* pier, float* centreX, float* centreZ, float* halfSize);
// Writes that square to the pier's four outline points (from the corner at minus x, minus z,
// turning through plus x) and recomputes its extents; called wherever a diameter is set.
void RefitPierOutline(ObjectRecord* pier);
// The style word of a line-like object (kinds 100-108): the first value of its kind data, whose
// bits 0-6 hold its end-mark style (1 filled arrow ... 64 circle). Null without kind data.
int32_t* LineStyleWord(ObjectRecord* object);
// Sets the end-mark style bit (1, 2, 4 ... 64) of a line-like object for command 5086-5092.
void SetDimensionEndStyle(ObjectRecord* object, int32_t command);
