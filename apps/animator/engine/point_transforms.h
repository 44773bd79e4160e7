// The animator's point transforms: the editor's, in the two coordinates the plan shows (front x
// and y, plan x and z, side z and y), each changing one object's own points and bringing its
// rectangle, box, bounds and rebuild flag up to date. Unlike the editor's they leave a roof's
// skylights and dormers and an object's mesh alone: the animator's operations reach every child
// themselves.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct TransformParams;

// A transform of one object by the offset, or by the angle (radians) about the centre.
using PointTransform = void(ObjectRecord* object, const TransformParams* params);

// The selected points that carry no mark moved, or every point.
PointTransform MoveSelectedPointsInView, MoveObjectInView;
// The selected points that carry no mark turned, or every point (handles about zero).
PointTransform RotateSelectedPointsInView, RotateObjectAboutForAddOns;
// Every point turned in the plan's x and z whatever the view.
PointTransform RotateObjectPoints;
// Mirrors every point about the view's axis through the origin: the first view coordinate for
// Flip Entire Plan Horizontal, the second for any other command; a wall's sides change places.
void TransformObjectForCommand(ObjectRecord* object, int32_t command);
