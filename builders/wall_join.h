// Joining two walls end to end, and carrying the references of their attachments along when
// walls are joined, reversed or lose a point.
#pragma once

#include <cstddef>
#include <functional>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;
struct ToolDragState;

// Joins the end point of a newly made open wall to whatever lies within 20 window units of it on
// the working floor: the wall's own other end closes the wall (the two end segments meet at the
// crossing of their lines, the end point goes), an end point of another open wall joins the two
// walls end to end (both ends first moved to the crossing of their end segments). Returns the
// resulting wall: the given one, or the wall it was joined into.
ObjectRecord* JoinCurvedWallEnd(ObjectRecord* wall, OutlinePoint* end);
// The values a new wall point takes for the segment that starts at it, from the design's wall
// defaults (its side records and flip-dimensions flag are the caller's).
void SetWallSegmentDefaults(OutlinePoint* point);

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

// Hit-tests the walls of the floor, in list order, at the window place of the plan point (its
// view projection with the zoom), with a pick tolerance of 20 window units scaled by the zoom for
// the time of the walk. `visit` gets the hit record of each wall hit and returns true to stop.
void HitTestWallsNear(const float* position, LayerRecord* floor, const std::function<bool(ToolDragState&)>& visit);
// Two wall end points are moved to the crossing of the lines of their end segments, when the
// lines cross.
void MeetAtEndSegmentCrossing(OutlinePoint* e, OutlinePoint* h);
