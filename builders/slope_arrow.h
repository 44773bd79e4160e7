// The slope arrow of a freehand roof: a two-point child of kind 58 through the middle of the
// roof that shows the direction of fall in the plan and carries the roof's pitch in its width.
#pragma once

#include <cstdint>

struct ObjectRecord;

// The roof's first child of kind 58, or null (also for a null roof).
ObjectRecord* FindSlopeArrow(ObjectRecord* roof);
// True when the roof has a child of kind 58.
bool HasSlopeArrowChild(ObjectRecord* roof);

// A new arrow on the roof's layer: open, pen colour none, fill black, pen style 6, its width the
// roof's pitch, one row of two points of point kind 1 (selected or not as told) at the origin,
// made the roof's first child or its last. Null when it cannot be made (nothing is left behind).
ObjectRecord* AddSlopeArrow(ObjectRecord* roof, bool firstChild, uint8_t selected);
// Puts the arrow's points 80 plan units apart through the middle of the roof's 3D box along the
// roof's slope direction (its first kind value, degrees), at y = 0; its view rectangle is
// recomputed and its box becomes the roof's box grown by its points. An arrow without two
// points is left alone.
void CentreSlopeArrow(ObjectRecord* arrow, const ObjectRecord* roof);
