// Geometry the wall tool and the select tool share: where a probe line crosses the walls of the
// working floor, the nearest of those crossings around a point, and the snapping of a new wall
// segment onto the face of the wall it meets. Points are (x, z) plan coordinates.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

// The crossings of the unbounded line through `start` and `end` with every wall segment of the
// working floor (closing segments included), except the segment from skipStart to skipEnd (none
// when both are null). A crossing counts when it lies strictly inside the segment's bounding box
// widened by 1.0. Returns `*count` (x, z) pairs, however many there are; null (count 0) without an
// active design, working floor or memory. Free it with FreeCrossingList.
float* CollectSegmentCrossings(const float* start, const float* end, const OutlinePoint* skipStart,
                               const OutlinePoint* skipEnd, int32_t* count);
void FreeCrossingList(float* crossings);
// Of the crossings, the one nearest the point 5.0 ahead of `start` (towards `end`) and the one
// nearest the point 5.0 behind it; each crossing competes only for the nearer of the two points
// (a tie counts as behind). What is not found stays (32000, 32000).
void NearestCandidatesAroundPoint(const float* crossings, const float* start, const float* end, float* ahead,
                                  float* behind, int32_t count);
// Moves B so that the segment from A stops at the near face of the first wall of the floor that
// it crosses, or reaches a wall at most 20 beyond B; only when that wall is 24.0 or more from A.
// A coordinate of B within 1.0 of A's becomes A's.
void ExtendSegmentToNearestWall(ObjectRecord* wall, const OutlinePoint* a, OutlinePoint* b, LayerRecord* floor);
// Removes the points of a wall (of more than 2 points) that no longer make a corner: a point
// whose two segments turn by at most 1 degree, or double back within 1 degree, goes (an inserted
// point stays); on a closed wall the last and the first point go only when their two segments
// run in the same whole-degree direction. The attachments on a removed point's segments move to
// the joined segment. Rebuilds and refits the wall when a point went.
void RemoveCollinearWallPoints(ObjectRecord* wall);
