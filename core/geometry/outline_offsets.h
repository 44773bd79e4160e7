// Outline operations for the builders: parallel copies of an outline in the plan, bands of a
// width around a line, which side of an outline is its inside, and reversing the direction of
// an outline's rows.
//
// Side codes: 7 offsets to the left of the direction of travel as seen in the plan (the edge's
// plan angle plus 90 degrees), 8 to the right; any other code counts as 7. The offsets work on
// plan x and z and carry y along.
#pragma once

#include <cstddef>
#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;

inline constexpr int16_t kSideLeft = 7;
inline constexpr int16_t kSideRight = 8;

// A new object (the source's kind, closed flag, plan-draw byte, colours, width, styles, view
// rectangle and floor; no children or kind data) whose outline is the parallel copy at the
// distance (plan units) to the side. Corners are the intersections of neighbouring offset
// edges; an intersection far outside the plan area (parallel edges) gives the start of the
// second offset edge instead. With `append` the object is appended to the source's floor,
// otherwise it belongs to the caller. Null for a null or empty object or without an active
// design with settings.
ObjectRecord* OffsetOutline(ObjectRecord* object, int16_t side, float distance, bool append);
// OffsetOutline's copies (not appended) at each of `count` distances into `copies`, the same to
// the bit as one call for each; a copy that cannot be made is null.
void OffsetOutlines(ObjectRecord* object, int16_t side, const float* distances, int count, ObjectRecord** copies);
ObjectRecord* CreateOffsetOutlineObject(ObjectRecord* object, int16_t side, float distance);
// The edge's two end points shifted perpendicular to it by the distance (sign +1 left, -1
// right) in x and z; both results take the start point's y. Each output is three floats.
void OffsetEdge(const OutlinePoint* start, const OutlinePoint* end, int sign, float distance, float* outStart,
                float* outEnd);
// OffsetOutline appended to the floor, the distance in the design's unit; null for a closed
// (respectively open) object.
ObjectRecord* OffsetOpenOutline(ObjectRecord* object, float distance, int16_t side);
ObjectRecord* OffsetClosedOutline(ObjectRecord* object, float distance, int16_t side);
// Turns the outline into a closed one-row band of the width (design unit), placed by the
// object's alignment: 1 all to the left, 2 all to the right, 0 centred (the object is then
// replaced by its right-hand copy and freed). Returns the object that carries the band; the
// object unchanged for another alignment or without settings; null for a null object or
// without an active design.
ObjectRecord* ThickenOutline(ObjectRecord* object, float width, bool append);

// 1 when the inside of the outline's first row lies to the left of its first edge in the
// current view, -1 when to the right; 1 when it cannot be decided; 0 without settings or
// when memory runs out.
int OutlineInsideSide(ObjectRecord* object);
// True when the inside lies to the left; otherwise false, and with `reverse` an outline whose
// inside lies to the right has its rows reversed.
bool EnsureOutlineInsideSide(ObjectRecord* object, bool reverse);
// Reverses the point order of every row in place for point-list, wall-body, wall and opening
// outline kinds (3, 8, 9, 10, 11, 12, 18, 19, 158); handles stay. Other kinds are left alone.
void ReverseOutlineRows(ObjectRecord* object);
// Reverses every row of any object and turns each point's handles around (in becomes the
// negated out and out the negated in), so that every curve keeps its shape.
void ReverseOutlineDirection(ObjectRecord* object);
// Reverses a chain of `count` points linked by next (fewer when the chain ends first) and
// returns its new first point, whose previous link and the new last point's next link are
// cleared. Null when the first point has no successor.
OutlinePoint* ReverseOutlinePoints(OutlinePoint* first, int32_t count);
