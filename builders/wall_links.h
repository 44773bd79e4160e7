// Objects linked to walls (the wall-spacing dimensions, subtype 138) re-measured after walls
// change, and the search for the nearest wall that measures them.
#pragma once

struct LayerRecord;
struct OutlinePoint;

// For a shown floor, repositions the wall-spacing dimensions of every wall on it relative to their
// wall segment.
void UpdateWallLinksOfLevel(LayerRecord* floor);
// Where the ray from start to end (plan x, z) first meets a wall of the floor, other than the
// segment from skipA to skipB: moves end there and returns the thickness of the wall met (design
// units), or 0 with end left as it was.
float FindNearestWallSegment(const float* start, float* end, LayerRecord* floor, const OutlinePoint* skipA,
                             const OutlinePoint* skipB);
