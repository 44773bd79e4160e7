// Which objects the plan shows, and how wide their lines are drawn.
#pragma once

#include <cstdint>

struct ObjectRecord;

// True when the object's plan categories share a bit with the visible-plan mask; walls also
// with the floor, electrical, plumbing or HVAC plan (exterior walls with bit 1 also in the
// foundation plan), doors and windows with any of those four plans.
bool IsObjectShown(const ObjectRecord* object, uint32_t visiblePlans);
// True when the object is one the plan of that bit works on, not one it only shows beside its
// own: the object's plan categories have the bit; walls (but for retaining walls, whose mask is
// the landscape plan alone), doors and windows are also the floor plan's, where they are drawn.
// So the roofing plan shows the walls under its roofs, but its roofs are its own.
bool IsObjectOfPlan(const ObjectRecord* object, uint32_t planBit);
// The object's line width in pixels: times the plan zoom with the flag and the printer factor
// while printing, plus 0.5 truncated, at least 1 for a positive width; a width from -0.1 to 0
// gives 0 (no outline), below -0.1 gives 1, as does a null object.
int16_t GetObjectPenWidth(const ObjectRecord* object, bool zoom);

// For a pen width of 2 or more both outputs become -(width / 2), truncated towards zero;
// below 2 nothing is written.
void HalvePenWidthOffset(int16_t penWidth, int32_t* x, int32_t* y);
