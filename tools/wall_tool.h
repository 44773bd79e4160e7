// The straight wall tools (exterior, interior, their custom-length forms and the retaining wall)
// and the curved wall tool: what they give a new wall and its points.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct DesignSettings;
struct ObjectRecord;
struct OutlinePoint;

// The new point's segment values from the design's wall defaults, two new side records with the
// given flags and the flip-dimensions flag. False when a side record cannot be made.
bool GiveNewWallPointDefaults(OutlinePoint* point, int32_t sideFlags, int16_t flip);
// The flip-dimensions flag of a point added next to `neighbour`: 1 when the neighbour's is 0.
int16_t AlternateFlip(const OutlinePoint* neighbour);

// The wall fields of a new wall drawn by `tool` (7050 to 7054, 7507) on a made open polyline:
// kind, subtype, thickness, colours, materials, flooring, footing and plan category.
void GiveNewWallFields(ObjectRecord* wall, int32_t tool, const DesignSettings* s);

// Samples an arc of the circle in `rect` (top, left, bottom, right) from `start` over `sweep`
// degrees in pieces near the design's optimal curved wall segment length: the angular step is
// the angle whose chord is that length, kept between 5 and 90 degrees. Draws each piece with
// `draw`; stores positions and handles in the arrays given. `count` gets the number of points
// (one less with dropLast, which leaves out the last); 0 without a design or settings.
void SampleCurvedWallArcPoints(HDC dc, const float* rect, float start, float sweep, int16_t orientation,
                               float plane, float* positions, float* inHandles, float* outHandles, bool draw,
                               int32_t* count, bool dropLast, float optimalLength);
