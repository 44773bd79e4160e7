/*
 * Forwards the point transforms to the shared geometry routines through AsAnimatorCall, which
 * takes the routine and its arguments.
 */
#include "apps/animator/engine/point_transforms.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "core/geometry/transforms.h"

void MoveSelectedPointsInView(ObjectRecord* o, const TransformParams* t) { AsAnimatorCall(MoveSelectedPoints, o, t); }
void MoveObjectInView(ObjectRecord* o, const TransformParams* t) { AsAnimatorCall(MoveObjectTree, o, t); }
// Despite its name, RotateObjectTree here turns selected, unmarked points; the whole-object turn
// is RotateObjectTreeAbout, so the two are not interchangeable.
void RotateSelectedPointsInView(ObjectRecord* o, const TransformParams* t) { AsAnimatorCall(RotateObjectTree, o, t); }
void RotateObjectAboutForAddOns(ObjectRecord* o, const TransformParams* t) {
  AsAnimatorCall(RotateObjectTreeAbout, o, t);
}
void TransformObjectForCommand(ObjectRecord* o, int32_t code) { AsAnimatorCall(FlipPointsAboutAxis, o, code); }
void RotateObjectPoints(ObjectRecord* o, const TransformParams* t) { AsAnimatorCall(RotateOutlineInPlan, o, t); }
