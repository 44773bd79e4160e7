/*
 * Moves, scales, skews, turns and mirrors outlines by rewriting their points in the two axes of
 * the current view. The object forms walk an object's points, take the selected ones or all of
 * them, and the tree forms end in Finish, which refreshes what is derived from the points. The
 * drag forms run the same arithmetic from a drag's old and new positions. Two shared states steer
 * the results: the design's viewOrientation, which picks the axes and which some operations switch
 * for a while, and the selection, which the list forms set before the work and clear after it.
 */
#include "core/geometry/transforms.h"
#include "core/kinds/cabinet_record.h"

#include "core/kinds/roof_attachment.h"
#include "core/kinds/skylight_outline.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/flip.h"
#include "core/geometry/geometry.h"
#include "core/geometry/grid_snap.h"
#include "core/records/group.h"
#include "core/geometry/mapping_bounds.h"
#include "core/geometry/mesh.h"
#include "core/program/model_events.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/program/profile/model.h"
#include "core/records/selection.h"
#include "core/text/units.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265358979f;
// Transform and drag angles are in radians; the facing values kept in kindValues and the
// skylight's own angle are in degrees.
constexpr float kRadToDeg = 180.0f / kPi;

bool IsRoofKind(int16_t k) { return k == ObjectKind::Roof || k == ObjectKind::FreehandRoof; }
bool IsRoofChildKind(int16_t k) { return k == ObjectKind::Skylight || k == ObjectKind::Dormer; }
bool IsZero2(const float* v, int a, int b) { return v[a] == 0.0f && v[b] == 0.0f; }
// A marked point is passed over by the selection-bound forms even when it is selected.
bool Takes(const OutlinePoint* p) { return p->selected && !p->mark; }

// The end of every object transform: view rectangle and box from their start values, mapping
// bounds, row values (unless told otherwise) and the 3D rebuild flag.
void Finish(ObjectRecord* o, bool rows) {
  RecomputeObjectExtents(o);
  ComputeOutlineBounds(o);
  if (rows) AssignRowValuesToPoints(o);
  o->rebuild3D = 1;
}

// Takes off or adds a single turn: 370 becomes 10 and -30 becomes 330, but 360 stays 360 and 750
// only comes down to 390. Callers must add less than a turn to an angle already in range.
float NormaliseOnce(float degrees) {
  if (degrees > 360.0f) return degrees - 360.0f;
  if (degrees < 0.0f) return degrees + 360.0f;
  return degrees;
}

bool CarriesRoofItems() { return CurrentModelProfile().transformsCarryRoofItems; }

// Skylights and dormers with kind data that hang on a roof: selection-bound forms treat every
// child when all roof points are selected (selected for the call), else the selected ones;
// every-point forms treat them all. `apply` transforms one child.
template <typename Apply>
void ForRoofChildren(ObjectRecord* roof, bool selectionBound, Apply apply) {
  if (!IsRoofKind(roof->kind) || !CarriesRoofItems()) return;
  // Decided once before the loop, so what apply does to a child cannot change how its later
  // siblings are treated.
  const bool all = !selectionBound || AllPointsSelected(roof);
  for (ObjectRecord* c = roof->firstChild; c;) {
    ObjectRecord* next = c->next;
    if (IsRoofChildKind(c->kind) && c->kindData) {
      if (selectionBound && all) {
        // The selection-bound forms change only points that pass Takes, so an unselected child has
        // to be selected for the time of the call.
        SelectPlanObject(c, 1, false);
        apply(c);
        SelectPlanObject(c, 2, false);
      } else if (!selectionBound || IsObjectSelected(c)) {
        apply(c);
      }
    }
    c = next;
  }
}

// Null for other kinds and for a skylight without kind data, so the result doubles as the test for
// generated parts.
RoofAttachmentData* SkylightData(ObjectRecord* o) {
  return o->kind == ObjectKind::Skylight ? static_cast<RoofAttachmentData*>(o->kindData) : nullptr;
}

// A skylight that a program's operations reach as a child (its roof not carrying it): its
// generated parts go with its own points.
RoofAttachmentData* PartsGoingWith(ObjectRecord* o) { return CarriesRoofItems() ? nullptr : SkylightData(o); }

// Null without an active design. The tree forms check it first, because they read the view's axes
// from the settings.
DesignSettings* Settings() { return ActiveDesign ? ActiveDesign->settings : nullptr; }

void ScaleAbout(float* v, int a, int b, float ca, float cb, float fa, float fb) {
  ScalePointAbout(&v[a], &v[b], ca, cb, fa, fb);
}
void RotateAbout(float* v, int a, int b, float ca, float cb, float angle) {
  RotatePointAboutCenter(&v[a], &v[b], ca, cb, angle);
}

// Turns the handles and position of one point: handles about zero, the position about the centre.
void RotatePoint(OutlinePoint* p, int a, int b, float ca, float cb, float angle) {
  TransformParams t{};
  t.angle = angle;
  // Only the angle and the centre in the two turned axes are filled in; RotatePointByParams reads
  // nothing else of the record.
  t.centre[a] = ca, t.centre[b] = cb;
  RotatePointByParams(DragPreviewPoint{p->position, p->inHandle, p->outHandle, true, a, b}, &t);
}

// A plan point as the one-point transforms see it, in the axes (a, b).
DragPreviewPoint ViewPointOf(OutlinePoint* p, int a, int b) {
  return DragPreviewPoint{p->position, p->inHandle, p->outHandle, Takes(p), a, b};
}

void AddFacingDegrees(ObjectRecord* o, float radians) {
  // One normalising step is enough while the facing is within 0 to 360 and the turn is less than a
  // full one.
  o->kindValues[4] = NormaliseOnce(o->kindValues[4] + radians * kRadToDeg);
}

// The rotation shared by the selected-point and every-point forms.
void RotateTree(ObjectRecord* o, const TransformParams* t, bool everyPoint) {
  DesignSettings* s = Settings();
  if (!o || !t || !s) return;
  // A roof's carried children are turned by the same form as the roof itself. With a profile that
  // does not carry them, this does nothing and PartsGoingWith takes over when the skylight itself
  // is turned.
  ForRoofChildren(o, !everyPoint, [&](ObjectRecord* c) {
    RotateTree(c, t, everyPoint);
    RoofAttachmentData* d = SkylightData(c);
    if (!d) return;
    // The list form selects each part itself, so the parts turn whole in both the selected-point
    // and the every-point form.
    RotateObjectList(d->generatedParts, t);
    float box[6];
    // A rectangular skylight gets its outline again from the bounds of its turned parts, and only
    // in the selection-bound form; the every-point form keeps the turned points.
    if (!everyPoint && d->shape == kSkylightRectangleStyle && MeasureSkylightPartBounds(c, nullptr, box))
      SetRectangleOutline(c, box);
  });
  int a, b;
  bool ownPointTurned = false;
  if (ViewAxesOf(s->viewOrientation, &a, &b)) {
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
      if (!everyPoint && !Takes(p)) continue;
      RotatePoint(p, a, b, t->centre[a], t->centre[b], t->angle);
      ownPointTurned = true;
    }
    if (CarriesRoofItems()) RotateMesh(o, t->angle, t->centre[a], t->centre[b]);
  }
  if (RoofAttachmentData* d = PartsGoingWith(o)) RotateObjectList(d->generatedParts, t);
  // Row values are assigned anew only when every point has turned; a turn of selected points
  // leaves them as they were.
  Finish(o, everyPoint);
  if (IsMovableMeshObject(o)) AddFacingDegrees(o, t->angle);
  // The roof's own direction stays put when a selection-bound call turned none of its points, for
  // instance when only a skylight on it was selected.
  if (o->kind == ObjectKind::FreehandRoof && (everyPoint || ownPointTurned))
    o->kindValues[0] = NormaliseOnce(o->kindValues[0] + t->angle * kRadToDeg);
  if (RoofAttachmentData* d = SkylightData(o)) d->angle += t->angle * kRadToDeg;
}

void MoveTree(ObjectRecord* o, const TransformParams* t, bool everyPoint) {
  DesignSettings* s = Settings();
  if (!o || !t || !s) return;
  ForRoofChildren(o, !everyPoint, [&](ObjectRecord* c) {
    MoveTree(c, t, everyPoint);
    if (RoofAttachmentData* d = SkylightData(c)) MoveObjectList(d->generatedParts, t);
  });
  int a, b;
  if (ViewAxesOf(s->viewOrientation, &a, &b)) {
    // Only positions move. Handles are offsets from their point, so they follow without being
    // changed.
    for (OutlinePoint* p = o->firstPoint; p; p = p->next)
      if (everyPoint || Takes(p)) OffsetPoint2D(&p->position[a], &p->position[b], t->offset[a], t->offset[b]);
  }
  if (CarriesRoofItems()) MoveMesh(o, t->offset[0], t->offset[1], t->offset[2]);
  if (RoofAttachmentData* d = PartsGoingWith(o)) MoveObjectList(d->generatedParts, t);
  Finish(o, true);
}

// A direction angle in degrees reflected on one axis of the plan vector at that angle.
float ReflectDegrees(float degrees, bool firstComponent) {
  float dx, dz, length;
  // The length of 1000 has no effect on the result, since only the angle of the reflected vector
  // is used.
  OffsetByPolar(degrees / kRadToDeg, 1000.0f, &dx, &dz);
  if (firstComponent) dx = -dx; else dz = -dz;
  return PolarFromPoints(0, 0, dx, dz, &length) * kRadToDeg;
}

}  // namespace

// Gives the indexes into a position that the view shows across and down: x and y from the front
// (1), x and z in plan (2), z and y from the side (3). For another orientation it returns false
// and leaves both outputs unwritten, so callers must test the result before using them.
bool ViewAxesOf(int16_t orientation, int* first, int* second) {
  switch (orientation) {
    case 1: *first = 0; *second = 1; return true;
    case 2: *first = 0; *second = 2; return true;
    case 3: *first = 2; *second = 1; return true;
    default: return false;
  }
}

// ----- two coordinates -----

void OffsetPoint2D(float* a, float* b, float da, float db) {
  *a += da;
  *b += db;
}

// Scales the distance from the centre on each axis: 30 about 10 by 1.5 becomes 10 + 20 * 1.5 = 40.
// A factor of 1 keeps the coordinate and a negative one mirrors it across the centre.
void ScalePointAbout(float* a, float* b, float ca, float cb, float fa, float fb) {
  *a = ca + (*a - ca) * fa;
  *b = cb + (*b - cb) * fb;
}

// Shifts each coordinate in proportion to the point's distance from the base on the other axis.
// With the corner dragged from (10, 10) to (14, 10) and the base at (0, 0), the point (3, 5) moves
// by 4 * 5 / 10 = 2 to (5, 5), while points level with the base stay.
void SkewOffsets(float oldA, float oldB, float newA, float newB, float* a, float* b, float baseA, float baseB) {
  const float a0 = *a, b0 = *b;
  // A corner level with the base on an axis gives no slope, so the shift is 0 and not a division
  // by zero.
  const float da = oldB == baseB ? 0.0f : (newA - oldA) * (b0 - baseB) / (oldB - baseB);
  const float db = oldA == baseA ? 0.0f : (newB - oldB) * (a0 - baseA) / (oldA - baseA);
  *a = a0 + da;
  *b = b0 + db;
}

void RotatePointAboutCenter(float* a, float* b, float ca, float cb, float angle) {
  float d;
  const float t = PolarFromPoints(ca, cb, *a, *b, &d);
  // A point on the centre has no direction to turn from and stays where it is.
  if (d == 0.0f) return;
  float da, db;
  OffsetByPolar(t + angle, d, &da, &db);
  *a = ca + da;
  *b = cb + db;
}

float CoordinateDelta(float from, float to) { return to - from; }

// The factor that carries the old coordinate to the new one about the anchor: from 20 to 35 about
// 10 it is 25 / 10 = 2.5. An old value on the anchor has no ratio and gives 1, which leaves that
// axis unscaled.
float ScaleRatioFromAnchor(float oldValue, float newValue, float anchor) {
  return oldValue == anchor ? 1.0f : (newValue - anchor) / (oldValue - anchor);
}

// Both angles are brought to the range around 0 first, so a drag from 350 to 10 degrees counts as
// 20 and not -340. Across 180 degrees the result can be a whole turn off, which rotates a point to
// the same place.
float AngleDifference(float start, float current) {
  if (start > kPi) start -= 2 * kPi;
  if (current > kPi) current -= 2 * kPi;
  return current - start;
}

// ----- object transforms -----

void MoveSelectedPoints(ObjectRecord* object, const TransformParams* params) { MoveTree(object, params, false); }
// Takes every point whatever the selection. Children are reached only through a roof that carries
// them; members of a group have to be moved by the caller.
void MoveObjectTree(ObjectRecord* object, const TransformParams* params) { MoveTree(object, params, true); }

// Changes the object's own selected points only; ResizeObjectTree is the form that goes on to the
// children.
void ResizeObjectOutline(ObjectRecord* o, const TransformParams* t) {
  DesignSettings* s = Settings();
  if (!o || !t || !s) return;
  int a, b;
  if (ViewAxesOf(s->viewOrientation, &a, &b)) {
    for (OutlinePoint* p = o->firstPoint; p; p = p->next)
      if (Takes(p)) ResizePointByParams(ViewPointOf(p, a, b), t);
  }
  Finish(o, true);
}

// Each child is scaled about the same centre, so the parts keep their places relative to each
// other, but only where their own points are selected.
void ResizeObjectTree(ObjectRecord* o, const TransformParams* t) {
  if (!o || !t) return;
  ResizeObjectOutline(o, t);
  for (ObjectRecord* c = o->firstChild; c; c = c->next) ResizeObjectTree(c, t);
}

void SkewObjectOutline(ObjectRecord* o, const TransformParams* t) {
  DesignSettings* s = Settings();
  if (!o || !t || !s) return;
  int a, b;
  if (ViewAxesOf(s->viewOrientation, &a, &b)) {
    for (OutlinePoint* p = o->firstPoint; p; p = p->next)
      if (Takes(p)) SkewPointByParams(ViewPointOf(p, a, b), t);
  }
  Finish(o, true);
}

void RotateObjectTree(ObjectRecord* object, const TransformParams* params) { RotateTree(object, params, false); }

// Goes down through all children, where RotateObjectTree follows only the items a roof carries.
void RotateObjectSubtree(ObjectRecord* o, const TransformParams* t) {
  if (!o || !t) return;
  RotateObjectTree(o, t);
  for (ObjectRecord* c = o->firstChild; c; c = c->next) RotateObjectSubtree(c, t);
}

void RotateObjectTreeAbout(ObjectRecord* object, const TransformParams* params) { RotateTree(object, params, true); }

// Mirrors about the zero line of the axis, not about the object's middle, so an object away from
// zero changes its place too. Every point takes part, selected or not.
void FlipPointsAboutAxis(ObjectRecord* o, int32_t command) {
  DesignSettings* s = Settings();
  if (!o || !s) return;
  const bool firstAxis = command == kFlipPlanHorizontal;
  ForRoofChildren(o, false, [&](ObjectRecord* c) {
    FlipPointsAboutAxis(c, command);
    if (RoofAttachmentData* d = static_cast<RoofAttachmentData*>(c->kindData)) {
      if (c->kind == ObjectKind::Skylight) FlipPointsList(d->generatedParts, command);
      // The flag is toggled rather than set, so a second flip on the same axis cancels the first.
      uint8_t& mirror = firstAxis ? d->flipX : d->flipZ;
      mirror = !mirror;
    }
  });
  int a, b;
  const bool known = ViewAxesOf(s->viewOrientation, &a, &b);
  const int axis = firstAxis ? a : b;
  for (OutlinePoint* p = o->firstPoint; p && known; p = p->next) {
    // Mirroring a wall's line exchanges its two sides, so the values of its faces change places at
    // each point.
    if (o->kind == ObjectKind::Wall) SwapWallFaces(p);
    p->position[axis] = -p->position[axis];
    if (s->viewOrientation == 2) {
      p->inHandle[axis] = -p->inHandle[axis];
      p->outHandle[axis] = -p->outHandle[axis];
      p->fourth[axis] = -p->fourth[axis];
    }
  }
  if (CarriesRoofItems()) FlipMeshAboutOrigin(o, command);
  if (RoofAttachmentData* d = PartsGoingWith(o)) FlipPointsList(d->generatedParts, command);
  Finish(o, true);
  // The cabinet test comes first: a cabinet group with kind data takes its angle from that data
  // even when its first child is a modeller part.
  if (o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup && o->kindData) {
    CabinetRecord& cabinet = *static_cast<CabinetRecord*>(o->kindData);
    const float angle = GetCabinetField(cabinet, CabinetFloat::facingAngle);
    // The cabinet's facing is a quarter turn away from the vector that ReflectDegrees mirrors.
    // Adding 270 takes it there, adding 90 brings it back, and the last step removes the extra
    // turn this may leave.
    SetCabinetField(cabinet, CabinetFloat::facingAngle, NormaliseOnce(ReflectDegrees(angle + 270.0f, firstAxis) + 90.0f));
  } else if (o->kind == ObjectKind::Group && o->firstChild && o->firstChild->kind == ObjectKind::ModellerPart) {
    o->kindValues[4] = ReflectDegrees(o->kindValues[4], firstAxis);
  } else if (o->kind == ObjectKind::FreehandRoof) {
    o->kindValues[0] = ReflectDegrees(o->kindValues[0], firstAxis);
  }
}

void RotateOutlineInPlan(ObjectRecord* o, const TransformParams* t) {
  if (!o || !t || !Settings()) return;
  // The axes are fixed to x and z, so the turn is made in plan whichever view is active, and
  // unselected points turn as well.
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) RotatePoint(p, 0, 2, t->centre[0], t->centre[2], t->angle);
  if (CarriesRoofItems()) RotateMesh(o, t->angle, t->centre[0], t->centre[2]);
  RecomputeObjectExtents(o);
}

// ----- list forms -----

template <typename Apply>
static void ForEachSelectedInList(ObjectRecord* first, Apply apply) {
  for (ObjectRecord* o = first; o;) {
    // The next link is read before the callback runs, so the walk does not depend on what the
    // callback does to the current object's links.
    ObjectRecord* next = o->next;
    SelectPlanObject(o, 1, false);
    apply(o);
    SelectPlanObject(o, 2, false);
    o = next;
  }
}

void MoveObjectList(ObjectRecord* first, const TransformParams* t) {
  ForEachSelectedInList(first, [&](ObjectRecord* o) { MoveSelectedPoints(o, t); });
}
void RotateObjectList(ObjectRecord* first, const TransformParams* t) {
  ForEachSelectedInList(first, [&](ObjectRecord* o) { RotateObjectTree(o, t); });
}
void FlipObjectList(ObjectRecord* first, int32_t command) {
  ForEachSelectedInList(first, [&](ObjectRecord* o) { FlipObjectTree(o, command == kFlipHorizontal || command == kFlipPlanHorizontal); });
}
void NudgeObjectList(ObjectRecord* first, float distance, int direction) {
  ForEachSelectedInList(first, [&](ObjectRecord* o) { NudgeSelectedPoints(o, distance, direction); });
}
void FlipPointsList(ObjectRecord* first, int32_t command) {
  // No selecting is needed here, because FlipPointsAboutAxis takes every point.
  for (ObjectRecord* o = first; o; o = o->next) FlipPointsAboutAxis(o, command);
}

// ----- object operations -----

bool IsMovableMeshObject(const ObjectRecord* o) {
  if (!o) return false;
  // A group is judged by its first child alone.
  if (o->kind == ObjectKind::Group) return o->firstChild && o->firstChild->kind == ObjectKind::ModellerPart;
  if (o->kind != ObjectKind::ModellerPart) return false;
  // A modeller part within a cabinet group does not count, so RotateTree leaves that part's own
  // facing value unchanged.
  const ObjectRecord* top = FindOutermostGroup(const_cast<ObjectRecord*>(o));
  return !(top->kind == ObjectKind::Group && top->subtype == kSubtypeCabinetGroup);
}

static void TurnAboutBoxCentre(ObjectRecord* o, float radians, const float* box) {
  TransformParams t{};
  t.scale[0] = t.scale[1] = t.scale[2] = 1.0f;
  t.angle = radians;
  // The box holds y, x, z minima in 0 to 2 and the maxima in 3 to 5. The centre is copied out
  // before the turn, because callers pass o->box itself and the turn recomputes it.
  t.centre[0] = box[1] + (box[4] - box[1]) / 2;
  t.centre[2] = box[2] + (box[5] - box[2]) / 2;
  RotateObjectSubtree(o, &t);
}

// Factor that takes a current size to the wanted one; an axis of size 0 is left as it is.
static float SizeFactor(bool percent, float wanted, float size) {
  if (percent) {
    float f = wanted / 100.0f;
    // A percentage may not shrink an axis below 0.0625: size 0.5 at 10 percent would be 0.05, so
    // the factor becomes 0.0625 / 0.5 = 0.125.
    if (size != 0.0f && std::fabs(size * f) < 0.0625f) f = 0.0625f / std::fabs(size);
    return f;
  }
  return size == 0.0f ? 1.0f : wanted / size;
}

// Width and depth are meant along the object's own sides. An object facing 30 degrees is therefore
// turned back by 30, measured and scaled while its sides lie along x and z, and then turned
// forward by 30.
void ResizeObjectToSize(ObjectRecord* o, bool percent, float width, float height, float depth, bool applyWidth,
                        bool applyHeight, bool applyDepth) {
  DesignSettings* s = Settings();
  if (!o || !s) return;
  // Read before the turn back, since that turn also lowers the facing value of a movable mesh
  // object; the forward turn needs the first value.
  const float facing = o->kindValues[4];
  const bool turned = facing > 0.0f;
  const float radians = facing / kRadToDeg;
  const int16_t orientation = s->viewOrientation;
  // Only selected points turn: selecting first keeps the turn back and the turn forward equal.
  SelectPlanObject(o, 1, false);
  if (turned) {
    // The transforms take their axes from the design's view, so plan view is set for the turn and
    // the caller's orientation is put back later.
    s->viewOrientation = 2;
    TurnAboutBoxCentre(o, -radians, o->box);
    RecomputeObjectExtents(o);
  }
  const float* box = o->box;
  // Box lengths are converted to design units before they are compared with the wanted sizes.
  const float w = PlanPointsToDesign(box[4] - box[1], s, 0);
  const float h = PlanPointsToDesign(box[3] - box[0], s, 0);
  const float d = PlanPointsToDesign(box[5] - box[2], s, 0);
  TransformParams t{};
  t.scale[0] = applyWidth ? SizeFactor(percent, width, w) : 1.0f;
  t.scale[1] = applyHeight ? SizeFactor(percent, height, h) : 1.0f;
  t.scale[2] = applyDepth ? SizeFactor(percent, depth, d) : 1.0f;
  for (float f : t.scale)
    if (!std::isfinite(f)) {
      s->viewOrientation = orientation;
      return;
    }
  // Width and depth change evenly about the box's middle, while its largest y is the anchor for
  // the height.
  t.centre[0] = box[1] + (box[4] - box[1]) / 2;
  t.centre[1] = box[3];
  t.centre[2] = box[2] + (box[5] - box[2]) / 2;
  s->viewOrientation = (applyWidth || applyDepth) ? 2 : 1;
  ResizeObjectTree(o, &t);
  RecomputeObjectExtents(o);
  if (turned) {
    s->viewOrientation = 2;
    TurnAboutBoxCentre(o, radians, o->box);
  }
  // The caller's view is restored before the change is raised, so whoever handles it finds the
  // setting as it was.
  s->viewOrientation = orientation;
  RaiseObjectsChanged(o, kChangeRebuildTree3D);
  RecomputeObjectExtents(o);
}

// Gives the sizes along the object's own sides by turning it to facing 0, reading its box and
// turning it forward again. The results are in box units, not converted as in ResizeObjectToSize.
void MeasureObjectSize(ObjectRecord* o, float* width, float* height, float* depth) {
  DesignSettings* s = Settings();
  if (!o || !s || !width || !height || !depth) return;
  const float radians = o->kindValues[4] / kRadToDeg;
  const bool turned = o->kindValues[4] > 0.0f;
  float first[6];
  // Both turns use this copy of the box. They cancel out only about one and the same centre, and
  // o->box changes after the first turn.
  std::memcpy(first, o->box, sizeof first);
  const int16_t orientation = s->viewOrientation;
  s->viewOrientation = 2;
  if (turned) {
    TurnAboutBoxCentre(o, -radians, first);
    RecomputeObjectExtents(o);
  }
  *width = o->box[4] - o->box[1];
  *height = o->box[3] - o->box[0];
  *depth = o->box[5] - o->box[2];
  if (turned) TurnAboutBoxCentre(o, radians, first);
  s->viewOrientation = orientation;
  RecomputeObjectExtents(o);
}

// Raises no change event, unlike RotateObjectByDegrees, so a caller that needs one raises it
// itself.
void TurnObjectAboutPoint(ObjectRecord* o, float degrees, float x, float z) {
  if (!o || degrees == 0.0f) return;
  TransformParams t{};
  t.scale[0] = t.scale[1] = t.scale[2] = 1.0f;
  t.angle = degrees / kRadToDeg;
  t.centre[0] = x;
  t.centre[2] = z;
  RotateObjectSubtree(o, &t);
  RecomputeObjectExtents(o);
}

void RotateObjectByDegrees(ObjectRecord* o, float degrees) {
  if (!o || degrees == 0.0f || !Settings()) return;
  TurnAboutBoxCentre(o, degrees / kRadToDeg, o->box);
  RaiseObjectsChanged(o, kChangeRebuildTree3D);
  RecomputeObjectExtents(o);
}

void ShiftChildrenToBase(ObjectRecord* group, bool useMinimum) {
  if (!group) return;
  RecomputeObjectExtents(group);
  // Subtracting this value brings the chosen end of the box to y 0: with a minimum of -30 and
  // useMinimum set, points at -30 to 0 end at 0 to 30. Only direct children are shifted.
  const float v = useMinimum ? group->box[0] : group->box[3];
  if (v != 0.0f)
    for (ObjectRecord* c = group->firstChild; c; c = c->next)
      for (OutlinePoint* p = c->firstPoint; p; p = p->next) p->position[1] -= v;
  RaiseObjectsChanged(group, kChangeRebuildTree3D);
  RecomputeObjectExtents(group);
}

void AlignSelectionToGrid(int32_t command) {
  DesignSettings* s = Settings();
  if (!s || !ActiveDesign->firstFloor) return;
  float box[6];
  ResetBox(box);
  AccumulateLevelExtents(ActiveDesign->firstFloor, true, box, false);
  // An unset box means that nothing was gathered, so there is no corner to align.
  if (IsBoxUnset(box)) return;
  float x, z;
  switch (command) {
    case kAlignTopRight: x = box[4]; z = box[2]; break;
    case kAlignBottomRight: x = box[4]; z = box[5]; break;
    case kAlignBottomLeft: x = box[1]; z = box[5]; break;
    case kAlignCentre: x = box[1] + (box[4] - box[1]) / 2; z = box[2] + (box[5] - box[2]) / 2; break;
    // Any other command aligns by the corner of smallest x and z.
    default: x = box[1]; z = box[2]; break;
  }
  float sx = x, sy = 0, sz = z;
  const uint8_t snap = s->snapToGrid;
  // Grid snapping is switched on just for this call, so the command also works while the user has
  // it off; the user's setting is restored right after.
  s->snapToGrid = 1;
  SnapToGrid(s, &sx, &sy, &sz);
  s->snapToGrid = snap;
  TransformParams t{};
  // Everything moves by the one offset that takes the reference point to the grid: if x 13 snaps
  // to 12, all of it moves by -1 and distances within it are kept.
  t.offset[0] = sx - x;
  t.offset[2] = sz - z;
  t.scale[0] = t.scale[1] = t.scale[2] = 1.0f;
  ApplyOperationToLayers(ActiveDesign->firstFloor, true, kOperationMove, &t);
}

static void ScaleObjectTree(ObjectRecord* o, const TransformParams* t) {
  ResizeObjectOutline(o, t);
  for (ObjectRecord* c = o->firstChild; c; c = c->next) ScaleObjectTree(c, t);
}

void ScaleAllObjects(float oldScale, float newScale) {
  DesignSettings* s = Settings();
  // A scale of 0 gives no ratio: the model is left as it is.
  if (!s || newScale == 0.0f || oldScale == 0.0f) return;
  // Doubling the scale from 50 to 100 gives 50 / 100 = 0.5, which halves the model's coordinates
  // about the view reference.
  const float ratio = oldScale / newScale;
  if (!std::isfinite(ratio)) return;
  TransformParams t{};
  for (int i = 0; i < 3; ++i) {
    t.scale[i] = ratio;
    t.centre[i] = s->viewReference[i];
  }
  LayerRecord* first = ActiveDesign->firstFloor;
  // ResizeObjectOutline skips unselected points, so everything is selected first. The selection is
  // cleared at the end and an earlier one is not brought back.
  if (first) SetListSelection(first, 1, true);
  for (LayerRecord* layer = first; layer; layer = layer->next)
    for (ObjectRecord* o = layer->firstObject; o; o = o->next) ScaleObjectTree(o, &t);
  if (first) SetListSelection(first, 1, false);
}

// ----- drag preview -----

static bool Applies(const DragPreviewPoint& p, int32_t flags, const PointDragTransform* d) {
  return p.position && p.inHandle && p.outHandle && d && (!(flags & kDragSelectedOnly) || p.takes);
}

// Adds the whole way from oldPoint to newPoint to what the point holds now. Repeated calls with
// the same oldPoint add up unless the point is restored in between.
void MovePreviewPoint(const DragPreviewPoint& p, int32_t flags, const PointDragTransform* d) {
  if (!Applies(p, flags, d)) return;
  const int a = p.a, b = p.b;
  float da = CoordinateDelta(d->oldPoint[a], d->newPoint[a]);
  float db = CoordinateDelta(d->oldPoint[b], d->newPoint[b]);
  if (flags & kDragConstrain) {
    // Only the larger movement is kept: (8, 3) becomes (8, 0). With equal movements the second
    // axis is the one that remains.
    if (std::fabs(da) > std::fabs(db)) db = 0; else da = 0;
  }
  OffsetPoint2D(&p.position[a], &p.position[b], da, db);
}

void ScalePreviewPoint(const DragPreviewPoint& p, int32_t flags, const PointDragTransform* d) {
  if (!Applies(p, flags, d)) return;
  const int a = p.a, b = p.b;
  const float fa = ScaleRatioFromAnchor(d->oldPoint[a], d->newPoint[a], d->anchor[a]);
  float fb = ScaleRatioFromAnchor(d->oldPoint[b], d->newPoint[b], d->anchor[b]);
  // The first axis's ratio is used for both, which keeps the proportions.
  if (flags & kDragConstrain) fb = fa;
  if (fa == 1.0f && fb == 1.0f) return;
  // Handles are offsets from the position, so they scale about 0 and the anchor plays no part.
  if (!IsZero2(p.inHandle, a, b)) ScaleAbout(p.inHandle, a, b, 0, 0, fa, fb);
  if (!IsZero2(p.outHandle, a, b)) ScaleAbout(p.outHandle, a, b, 0, 0, fa, fb);
  ScaleAbout(p.position, a, b, d->anchor[a], d->anchor[b], fa, fb);
}

void SkewPreviewPoint(const DragPreviewPoint& p, int32_t flags, const PointDragTransform* d) {
  if (!Applies(p, flags, d)) return;
  const int a = p.a, b = p.b;
  auto skew = [&](float* va, float* vb) {
    SkewOffsets(d->oldPoint[a], d->oldPoint[b], d->newPoint[a], d->newPoint[b], va, vb, d->anchor[a], d->anchor[b]);
  };
  const bool hasIn = !IsZero2(p.inHandle, a, b), hasOut = !IsZero2(p.outHandle, a, b);
  // A skew shifts a point by its place, so a handle cannot be skewed as an offset. Its end is
  // worked out as a point from the old position, which must happen before the position itself is
  // skewed.
  float inA = p.position[a] + p.inHandle[a], inB = p.position[b] + p.inHandle[b];
  float outA = p.position[a] + p.outHandle[a], outB = p.position[b] + p.outHandle[b];
  if (hasIn) skew(&inA, &inB);
  if (hasOut) skew(&outA, &outB);
  skew(&p.position[a], &p.position[b]);
  if (hasIn) {
    // Measured from the skewed position. With the corner going from (10, 10) to (14, 10) about (0,
    // 0), position (3, 5) becomes (5, 5), the end (3, 10) of handle (0, 5) becomes (7, 10), and
    // the handle ends as (2, 5).
    p.inHandle[a] = inA - p.position[a];
    p.inHandle[b] = inB - p.position[b];
  }
  if (hasOut) {
    p.outHandle[a] = outA - p.position[a];
    p.outHandle[b] = outB - p.position[b];
  }
}

void RotatePreviewPoint(const DragPreviewPoint& p, int32_t flags, const PointDragTransform* d) {
  if (!Applies(p, flags, d)) return;
  const float angle = AngleDifference(d->startAngle, d->currentAngle);
  if (angle == 0.0f) return;
  const int a = p.a, b = p.b;
  if (!IsZero2(p.inHandle, a, b)) RotateAbout(p.inHandle, a, b, 0, 0, angle);
  RotateAbout(p.position, a, b, d->anchor[a], d->anchor[b], angle);
  if (!IsZero2(p.outHandle, a, b)) RotateAbout(p.outHandle, a, b, 0, 0, angle);
}

// Does not look at p.takes, so callers choose the points first, as ResizeObjectOutline does with
// Takes.
void ResizePointByParams(const DragPreviewPoint& p, const TransformParams* t) {
  if (!p.position || !p.inHandle || !p.outHandle || !t) return;
  const int a = p.a, b = p.b;
  if (!IsZero2(p.inHandle, a, b)) ScaleAbout(p.inHandle, a, b, 0, 0, t->scale[a], t->scale[b]);
  ScaleAbout(p.position, a, b, t->centre[a], t->centre[b], t->scale[a], t->scale[b]);
  if (!IsZero2(p.outHandle, a, b)) ScaleAbout(p.outHandle, a, b, 0, 0, t->scale[a], t->scale[b]);
}

void SkewPointByParams(const DragPreviewPoint& p, const TransformParams* t) {
  if (!t) return;
  PointDragTransform d{};
  for (int i = 0; i < 3; ++i) {
    d.oldPoint[i] = t->oldCorner[i];
    d.newPoint[i] = t->newCorner[i];
    d.anchor[i] = t->centre[i];
  }
  // Flags of 0 mean that neither p.takes nor the constraint is applied.
  SkewPreviewPoint(p, 0, &d);
}

// Ignores p.takes, which lets the every-point forms turn unselected points through it.
void RotatePointByParams(const DragPreviewPoint& p, const TransformParams* t) {
  if (!p.position || !p.inHandle || !p.outHandle || !t) return;
  const int a = p.a, b = p.b;
  if (!IsZero2(p.inHandle, a, b)) RotateAbout(p.inHandle, a, b, 0, 0, t->angle);
  RotateAbout(p.position, a, b, t->centre[a], t->centre[b], t->angle);
  if (!IsZero2(p.outHandle, a, b)) RotateAbout(p.outHandle, a, b, 0, 0, t->angle);
}

// An outline point with the axes of the design's view orientation; false without them.
static bool PreviewOf(OutlinePoint* p, DragPreviewPoint* out) {
  DesignSettings* s = Settings();
  if (!p || !s) return false;
  *out = DragPreviewPoint{p->position, p->inHandle, p->outHandle, Takes(p), 0, 0};
  // The preview holds pointers into the outline point, so what is done to it changes the point
  // directly. On false the axes are not usable and the callers leave the point alone.
  return ViewAxesOf(s->viewOrientation, &out->a, &out->b);
}

// Like the three forms after it, this changes the point but does not recompute the object's box or
// view rectangle; that is left to the caller.
void MovePointInView(OutlinePoint* p, int32_t flags, const PointDragTransform* d) {
  DragPreviewPoint v;
  if (PreviewOf(p, &v)) MovePreviewPoint(v, flags, d);
}

void ScalePointInView(OutlinePoint* p, int32_t flags, const PointDragTransform* d) {
  DragPreviewPoint v;
  if (PreviewOf(p, &v)) ScalePreviewPoint(v, flags, d);
}

void SkewPointInView(OutlinePoint* p, int32_t flags, const PointDragTransform* d) {
  DragPreviewPoint v;
  if (PreviewOf(p, &v)) SkewPreviewPoint(v, flags, d);
}

void RotatePointInView(OutlinePoint* p, int32_t flags, const PointDragTransform* d) {
  DragPreviewPoint v;
  if (PreviewOf(p, &v)) RotatePreviewPoint(v, flags, d);
}
