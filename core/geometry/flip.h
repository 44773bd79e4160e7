// Mirroring, nudging and the small per-point operations of the edit commands, all in the
// current view orientation (1 front: x, y; 2 plan: x, z; 3 side: z, y). On the vertical axis y
// larger values lie lower, so "up" decreases y.
#pragma once

#include "core/program/command_ids.h"

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;
struct PointDragTransform;

inline constexpr int32_t kFlipHorizontal = kCmdEditFlipHorizontal;
inline constexpr int32_t kFlipVertical = kCmdEditFlipVertical;

// The centre of a flip on the view's first and second axis; the flip command sets it to the
// centre of the selection's 3D box.
extern float FlipCentre[2];

// Exchanges the two faces of a wall point: materials, value pairs, colours and side records.
void SwapWallFaces(OutlinePoint* point);

// Mirrors the object's selected points about FlipCentre on the view's first axis (flag set) or
// its second axis; walls also exchange the materials and colours of their two faces.
void FlipObjectTree(ObjectRecord* object, bool firstAxis);
// The centre the point mirror works about, in the plane of the current view: its horizontal and
// its vertical coordinate (set by the caller to the centre of what is mirrored).
extern float MirrorCentre[2];
// Mirrors the object's selected points about the mirror centre, horizontally (the view's first
// axis) or vertically (its second), the handles with them, and recomputes the object's extents.
// Returns the number of points mirrored.
int MirrorSelectedPointsInView(ObjectRecord* object, bool horizontal);

// Moves the selected points by the distance in plan units: direction 0 up, 1 left, 2 down, 3 right.
void NudgeSelectedPoints(ObjectRecord* object, float distance, int direction);

// After a keyboard nudge (5036-5039): slides along their unselected walls and decks the
// openings that were nudged without them.
void UpdateWallsAfterNudge(int32_t command);

void ApplyDefaultLineWidth(ObjectRecord* object);
void SetShapeFillStyle(ObjectRecord* object, int16_t fillStyle);
// A one-row object gets a second row lifted across the view plane by the height.
void AddSecondRow(ObjectRecord* object, float height);
// A one-row object becomes a surface of rotated copies about the drag's anchor; the sweep
// angle in radians is the float that follows the drag transform.
void SweepOutlineCopies(ObjectRecord* object, PointDragTransform* drag);
void UpdateFacingSign(ObjectRecord* object);
// The facing sign of the outline through three positions as the current view shows them (view
// angles and origin, zoom applied): -1 when the normal of their plane points toward the viewer's
// positive depth, else +1. The plan's objects and the modeller's share it.
int16_t ViewFacingOfPoints(const float* first, const float* second, const float* third);
void SwapPointYZ(ObjectRecord* object);
void SwapPointXZ(ObjectRecord* object);
void MovePointYToZ(ObjectRecord* object, bool recurse);
