// The finished faces of a wall in 3D: one side of one segment gets its looks, its door and window
// holes, its trims and the top of its wall style; the seam, end and joint faces close the wall.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;
struct RenderFace;

// Turns the plain side quad `face` (the first face of CurrentRenderItem) of the wall's outline
// object into the finished face number j of its row. The corners are the outline points of the
// earlier (before) and the later (after) corner in row order. CurrentRebuildObject is the wall.
void BuildWallFaces3D(ObjectRecord* outline, ObjectRecord* wall, OutlinePoint* bottomBefore, OutlinePoint* topBefore,
                      OutlinePoint* bottomAfter, OutlinePoint* topAfter, int16_t j, RenderFace* face);

// The height in plan units of the segment that starts at the wall point, at its start (end 1)
// or at its end (any other value), by the segment's wall style; 0 without an open design.
float GetWallSegmentEndHeight(const OutlinePoint* point, int end);
