// Joining two walls end to end, and carrying the references of their attachments along when
// walls are joined, reversed or lose a point.
#pragma once

#include <cstddef>

struct ObjectRecord;
struct OutlinePoint;

// Joins the end of a wall to a nearby wall end of the working floor; returns the resulting wall
// (the given wall when nothing was joined).
ObjectRecord* JoinWallAtEnd(ObjectRecord* wall, OutlinePoint* end);

// Joins wall W at its end point D with wall V at its end point P (the two lie at the same place);
// the other wall is deleted and the remaining one (W or V) returned. Any other combination, or a
// missing argument, changes nothing and returns V.
ObjectRecord* JoinWallsAtEnds(ObjectRecord* w, OutlinePoint* d, ObjectRecord* v, OutlinePoint* p);
// Every child of fromWall gets toWall as its parent, and oldPoint becomes newPoint in their host
// points. The children stay in fromWall's list.
void MoveWallAttachmentRefs(ObjectRecord* fromWall, const OutlinePoint* oldPoint, OutlinePoint* newPoint,
                            ObjectRecord* toWall);
// For a reversed wall: each attachment's host points and distances exchange ends, flip toggles.
void SwapWallAttachmentEnds(ObjectRecord* wall);
// Adds the distance to centreFromA of every attachment whose segment starts at the point.
void ShiftAttachmentsOnSegment(ObjectRecord* wall, const OutlinePoint* point, float distance);

// A wall's points are about to run the other way. `points` lists them in their present order;
// each takes the segment values of the point before it, mirrored (sides exchanged, sloped styles
// turned round), so that it describes the segment that will start at it. The first takes the
// design's segment defaults and the side records the last point held.
void ShiftSegmentValuesForReversal(OutlinePoint* const* points, size_t count);
