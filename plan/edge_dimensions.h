// The dimensions the plan shows on its own: the length texts along the edges of outline objects,
// the wall segment chains through their doors and windows with the opening callouts and the
// overall lengths, the live dimensions of an opening slid along a wall, and the drawers of the
// dimension objects the user places.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;
struct OpeningData;
struct OutlinePoint;

// The openings of the wall segment starting at `a`, nearest to A first, linked through their
// chainPrev and chainNext; equal distances keep the order of the wall's children. With `live`
// the filter of the live dimensions: any kind on the wall but `placed`, not linked (subtype 138)
// and shown; otherwise doors and windows. Returns the head, or null.
OpeningData* SortSegmentOpenings(ObjectRecord* wall, const OutlinePoint* a, bool live, const ObjectRecord* placed,
                                 int32_t* count);

// The wall's segment A-B while an opening is slid along it to `position` (plan x, z): XOR
// dimensions from the neighbouring openings (or the segment's ends) to the position, 25 plan
// points out, or 45 when other openings stand there. A second identical call erases them.
void DrawWallOpeningDimensions(HDC dc, ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b, const float* position,
                               const ObjectRecord* placed);

// The context the dimensions draw on: the print context while a page is printed, else `dc`.
HDC DimensionOutputDC(HDC dc);

// The distance at which the wall's dimension chains begin beyond the centre line: the wall's
// thickness in inches less 4, as plan points.
float WallDimensionBase(const ObjectRecord* wall);
