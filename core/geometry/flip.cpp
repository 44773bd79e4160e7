/*
 * Reworks outline points in place. Selected points are reflected or shifted on one axis of the
 * current view, while second rows, sweeps, facing signs and coordinate exchanges treat whole
 * outlines. The view-axis edits ask ViewAxesOf which two coordinates the active settings show.
 * Flips and nudges go down into a roof's skylights and dormers before the roof's own points move,
 * then deal with the mesh. The flip and mirror centres are globals that the caller sets
 * beforehand. After a keyboard nudge a separate pass slides openings along hosts that stayed put.
 */
#include "core/geometry/flip.h"
#include "core/program/profile/model.h"
#include "core/kinds/cabinet_record.h"

#include "core/program/command_ids.h"
#include "core/kinds/opening_data.h"
#include "core/kinds/roof_attachment.h"
#include "core/program/builder_steps.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/geometry/mapping_bounds.h"
#include "core/geometry/mesh.h"
#include "core/program/model_events.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "core/records/addon_tool_groups.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

float FlipCentre[2] = {0.0f, 0.0f};

namespace {

constexpr float kRadToDeg = 57.2957795f;

bool IsRoofKind(int16_t k) { return k == ObjectKind::Roof || k == ObjectKind::FreehandRoof; }

// Skylight and dormer children of a roof: all of them (selected for the call) when every roof
// point is selected, else the selected ones.
template <typename Apply>
void ForSelectedRoofChildren(ObjectRecord* roof, Apply apply) {
  if (!IsRoofKind(roof->kind)) return;
  // Read once, before the loop starts changing the selection of children.
  const bool all = AllPointsSelected(roof);
  for (ObjectRecord* c = roof->firstChild; c;) {
    ObjectRecord* next = c->next;
    if ((c->kind == ObjectKind::Skylight || c->kind == ObjectKind::Dormer) && c->kindData) {
      if (all) {
        // Flips and nudges move selected points only, so a child must be selected while apply runs
        // or it would stay behind its roof.
        SelectPlanObject(c, 1, false);
        apply(c);
        SelectPlanObject(c, 2, false);
      } else if (IsObjectSelected(c)) {
        apply(c);
      }
    }
    c = next;
  }
}

// Turns the angle into an offset of length 1000, negates one component and measures the angle
// again. 270 lies along z, so negating dx leaves it at 270 and negating dz gives 90.
float ReflectDegrees(float degrees, bool firstComponent) {
  float dx, dz, length;
  OffsetByPolar(degrees / kRadToDeg, 1000.0f, &dx, &dz);
  if (firstComponent) dx = -dx; else dz = -dz;
  return PolarFromPoints(0, 0, dx, dz, &length) * kRadToDeg;
}

// Corrects by a single turn, which is enough for inputs from -360 to 720. Both 0 and 360 pass
// unchanged, so 360 is a possible result.
float IntoCircle(float degrees) {
  if (degrees < 0.0f) return degrees + 360.0f;
  if (degrees > 360.0f) return degrees - 360.0f;
  return degrees;
}

// The profile flag is tested first: while it is clear no object counts as grouped, and the two
// style setters below treat tool group members like other shapes.
bool InAddOnGroup(ObjectRecord* o) {
  return CurrentModelProfile().detailStylesSkipToolGroups && (IsSymbolToolGroup(o) || IsDetailToolGroup(o));
}

}  // namespace

void SwapWallFaces(OutlinePoint* p) {
  if (!p) return;
  std::swap(p->materials[0], p->materials[1]);
  std::swap(p->valuePairs[0], p->valuePairs[1]);
  std::swap(p->colourA, p->colourB);
  std::swap(p->sides[0], p->sides[1]);
}

// Children go first, then the object's points and mesh, then the extents, bounds and row values
// that depend on them. In a view without axes the points stay put, yet the remaining steps still
// run. Directions kept as angles are not part of the outline, so they are reflected separately at
// the end.
void FlipObjectTree(ObjectRecord* object, bool firstAxis) {
  DesignSettings* settings = ActiveSettings();
  if (!object || !settings) return;
  ForSelectedRoofChildren(object, [&](ObjectRecord* c) {
    FlipObjectTree(c, firstAxis);
    auto* d = static_cast<RoofAttachmentData*>(c->kindData);
    // Toggling, rather than setting, lets a second flip on the same axis restore the attachment.
    uint8_t& mirror = firstAxis ? d->flipX : d->flipZ;
    mirror = !mirror;
    if (c->kind == ObjectKind::Skylight) FlipObjectList(d->generatedParts, firstAxis ? kFlipHorizontal : kFlipVertical);
  });
  int a, b;
  if (ViewAxesOf(settings->viewOrientation, &a, &b)) {
    const int axis = firstAxis ? a : b;
    const float centre = firstAxis ? FlipCentre[0] : FlipCentre[1];
    for (OutlinePoint* p = object->firstPoint; p; p = p->next) {
      if (!p->selected) continue;
      // A reflection reverses left and right, so the face data changes places to stay with the
      // side it belongs to.
      if (object->kind == ObjectKind::Wall) SwapWallFaces(p);
      // With the centre at 50, a coordinate of 10 becomes 90. Handles are offsets from their
      // point, so they just change sign.
      p->position[axis] = 2 * centre - p->position[axis];
      p->inHandle[axis] = -p->inHandle[axis];
      p->outHandle[axis] = -p->outHandle[axis];
    }
  }
  FlipMeshAboutSelection(object, firstAxis);
  RecomputeObjectExtents(object);
  ComputeOutlineBounds(object);
  AssignRowValuesToPoints(object);
  object->rebuild3D = 1;
  if (object->kind == ObjectKind::FreehandRoof) {
    object->kindValues[0] = ReflectDegrees(object->kindValues[0], firstAxis);
  } else if (object->kind == ObjectKind::Group && object->subtype == kSubtypeCabinetGroup && object->kindData) {
    CabinetRecord& cabinet = *static_cast<CabinetRecord*>(object->kindData);
    const float angle = GetCabinetField(cabinet, CabinetFloat::facingAngle);
    // The stored angle is a quarter turn away from the one ReflectDegrees works on, hence 270
    // before and 90 after. Facing 90 becomes 360, reflects on the first axis to 180 and ends as
    // 270.
    SetCabinetField(cabinet, CabinetFloat::facingAngle, IntoCircle(ReflectDegrees(angle + 270.0f, firstAxis) + 90.0f));
  } else if (object->kind == ObjectKind::Group && IsMovableMeshObject(object)) {
    // The angle changes sign whichever axis is flipped: 30 becomes -30 and is stored as 330.
    object->kindValues[4] = IntoCircle(-object->kindValues[4]);
  }
}

// Independent of FlipCentre: setting one pair leaves the centre of the other operation as it was.
float MirrorCentre[2] = {0.0f, 0.0f};

// Unlike FlipObjectTree, this does not exchange wall faces or visit the mesh, roof children or row
// values. It returns 0, without recomputing extents, when the object, the settings or the view's
// axes are missing.
int MirrorSelectedPointsInView(ObjectRecord* object, bool horizontal) {
  DesignSettings* settings = ActiveSettings();
  int a, b;
  if (!object || !settings || !ViewAxesOf(settings->viewOrientation, &a, &b)) return 0;
  const int axis = horizontal ? a : b;
  const float centre = horizontal ? MirrorCentre[0] : MirrorCentre[1];
  int mirrored = 0;
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) {
    if (!p->selected) continue;
    p->position[axis] = 2.0f * centre - p->position[axis];
    p->inHandle[axis] = -p->inHandle[axis];
    p->outHandle[axis] = -p->outHandle[axis];
    ++mirrored;
  }
  RecomputeObjectExtents(object);
  return mirrored;
}

void NudgeSelectedPoints(ObjectRecord* object, float d, int direction) {
  DesignSettings* settings = ActiveSettings();
  if (!object || !settings || direction < 0 || direction > 3) return;
  ForSelectedRoofChildren(object, [&](ObjectRecord* c) {
    NudgeSelectedPoints(c, d, direction);
    if (c->kind == ObjectKind::Skylight)
      NudgeObjectList(static_cast<RoofAttachmentData*>(c->kindData)->generatedParts, d, direction);
  });
  int a, b;
  if (ViewAxesOf(settings->viewOrientation, &a, &b)) {
    // Up and down move on the view's second axis, left and right on its first.
    const int axis = (direction == 0 || direction == 2) ? b : a;
    // Up and left decrease the coordinate: a nudge of 12 up in plan takes z from 100 to 88.
    const float step = (direction == 0 || direction == 1) ? -d : d;
    for (OutlinePoint* p = object->firstPoint; p; p = p->next)
      if (p->selected) p->position[axis] += step;
  }
  NudgeMesh(object, d, direction);
}

void UpdateWallsAfterNudge(int32_t command) {
  DesignSettings* s = ActiveSettings();
  // The range test relies on the four nudge commands being consecutive, with Up lowest and Right
  // highest.
  if (!s || !ActiveDesign->workingFloor || command < kCmdEditNudgeUp || command > kCmdEditNudgeRight) return;
  const bool vertical = command == kCmdEditNudgeUp || command == kCmdEditNudgeDown;
  // With snapping on, the step is the grid increment for the direction moved. Otherwise it is 1 /
  // planZoom, so a zoom of 2 gives 0.5, and a zoom of 0 falls back to 1.
  float step = s->snapToGrid ? DesignToPlanPoints(s->snapIncrement[vertical ? 1 : 0], s, 0)
                             : (s->planZoom != 0.0f ? 1.0f / s->planZoom : 1.0f);
  for (ObjectRecord* host = ActiveDesign->workingFloor->firstObject; host; host = host->next) {
    if ((host->kind != ObjectKind::Wall && host->kind != ObjectKind::Deck) || IsObjectSelected(host)) continue;
    bool moved = false;
    for (ObjectRecord* c = host->firstChild; c; c = c->next) {
      if (!IsOpeningKind(c->kind) || !HasSelectedPoint(c) || !c->kindData) continue;
      auto* od = static_cast<OpeningData*>(c->kindData);
      if (!od->hostPointA || !od->hostPointB) continue;
      float length;
      const float angle = PolarFromPoints(od->hostPointA->position[0], od->hostPointA->position[2],
                                          od->hostPointB->position[0], od->hostPointB->position[2], &length) *
                          kRadToDeg;
      // Translates the key's direction into one along the edge from A to B. On an edge at angle 0,
      // Left goes towards A and Right towards B. An edge square to the key still gets a side: at
      // exactly 90 degrees Left picks B.
      bool towardsA;
      switch (command) {
        case kCmdEditNudgeUp: towardsA = angle >= 180.0f; break;
        case kCmdEditNudgeDown: towardsA = angle < 180.0f; break;
        case kCmdEditNudgeLeft: towardsA = angle < 90.0f || angle > 270.0f; break;
        default: towardsA = !(angle < 90.0f || angle > 270.0f); break;
      }
      const float half = od->width / 2;
      // The step is taken only if more than 2 units remain between the opening's side and the end
      // of the edge. With width 36 and step 1, an offset of 20 stays (17 is not above 18) and 30
      // becomes 29. The two distances change by opposite amounts, which keeps their sum.
      if (towardsA && od->centreFromA - step - 2 > half) {
        od->centreFromA -= step;
        od->centreToB += step;
        moved = true;
      } else if (!towardsA && od->centreToB - step - 2 > half) {
        od->centreFromA += step;
        od->centreToB -= step;
        moved = true;
      }
    }
    // Hosts whose openings all stayed put are neither rebuilt nor reported as changed.
    if (!moved) continue;
    OperationChangedFlag = 1;
    if (host->kind == ObjectKind::Wall) TheBuilderSteps().fitWallAttachments(host);
    else TheBuilderSteps().rebuildDeck(host);
    RaiseObjectsChanged(host, kChangeUpdate3D);
  }
}

void ApplyDefaultLineWidth(ObjectRecord* o) {
  DesignSettings* s = ActiveSettings();
  if (!o || !s || o->kind != ObjectKind::Detail || o->subtype < 1 || o->subtype > 9 || InAddOnGroup(o)) return;
  o->width = s->lineWidth;
}

void SetShapeFillStyle(ObjectRecord* o, int16_t fillStyle) {
  if (!o || o->kind != ObjectKind::Detail || !o->closed || InAddOnGroup(o)) return;
  const int32_t t = o->subtype;
  // Subtypes 5 and 6 keep their fill even when closed, although ApplyDefaultLineWidth accepts
  // them.
  if ((t >= 1 && t <= 4) || (t >= 7 && t <= 9)) o->fillStyle = fillStyle;
}

// A copy of the point's kind, flags, handles and fourth triple, moved by `shift` on one axis.
static OutlinePoint* ShiftedCopy(const OutlinePoint* p, int axis, float shift) {
  float position[3] = {p->position[0], p->position[1], p->position[2]};
  position[axis] += shift;
  return CreateOutlinePoint(p->kind, p->selected, p->mark, p->inHandle, position, p->outHandle, p->fourth, nullptr);
}

void AddSecondRow(ObjectRecord* o, float height) {
  DesignSettings* s = ActiveSettings();
  if (!o || !s || o->rows != 1) return;
  // The axis the view does not show: z in front view, x in side view, otherwise y.
  const int axis = s->viewOrientation == 1 ? 2 : s->viewOrientation == 3 ? 0 : 1;
  // Fixed before anything is appended; without it the walk would run on into its own copies and
  // not end.
  OutlinePoint* last = LastPoint(o);
  for (OutlinePoint* p = o->firstPoint; p;) {
    OutlinePoint* next = p == last ? nullptr : p->next;
    OutlinePoint* copy = ShiftedCopy(p, axis, height);
    if (!copy) return;
    if (AppendOutlinePoint(copy, o) < 0) {
      // A copy that the outline refused is still owned here.
      FreeUnlinkedPoint(copy);
      return;
    }
    p = next;
  }
  // Must be set before the row values are assigned, because that call leaves a one-row object
  // alone.
  o->rows = 2;
  RecomputeObjectExtents(o);
  ComputeOutlineBounds(o);
  AssignRowValuesToPoints(o);
}

// The caller must store the sweep directly behind the transform, since it is read from past the
// end of the struct. The drag's currentAngle is overwritten and finishes at the last copy's angle.
void SweepOutlineCopies(ObjectRecord* o, PointDragTransform* drag) {
  if (!o || !drag || o->rows != 1 || !ActiveSettings()) return;
  const int32_t n = o->pointCount;
  float sweep;
  std::memcpy(&sweep, reinterpret_cast<const char*>(drag) + sizeof(PointDragTransform), sizeof sweep);
  const float degrees = sweep * 180.0f / 3.14159265f;
  // Stops NaN and infinity before they reach the rounding and the integer cast.
  if (!std::isfinite(degrees)) return;
  // Each copy adds n points; a sweep that would pass the point bound is refused.
  const double quarters = std::max(1.0, std::ceil(std::fabs(static_cast<double>(degrees)) / 90.0));
  const int32_t perQuarter = std::max(1, CurrentModelProfile().sweepCopiesPerQuarterTurn);
  // Evaluated in double, so a huge sweep is refused before its copy count is narrowed to 32 bits.
  if (static_cast<double>(n) * (perQuarter * quarters + 1.0) > kMaxOutlinePoints) return;
  const int32_t k = perQuarter * static_cast<int32_t>(quarters);
  const float step = sweep / static_cast<float>(k);
  const float start = drag->startAngle;
  float current = start;
  for (int32_t i = 1; i <= k; ++i) {
    current += step;
    drag->currentAngle = current;
    OutlinePoint* p = o->firstPoint;
    // The count n predates the copies, so the walk stays within the first row and each copy is
    // rotated from the original, not from the copy before it.
    for (int32_t j = 0; j < n && p; ++j, p = p->next) {
      OutlinePoint* copy = ShiftedCopy(p, 0, 0.0f);
      if (!copy) return;
      RotatePointInView(copy, 0, drag);
      if (AppendOutlinePoint(copy, o) < 0) {
        FreeUnlinkedPoint(copy);
        return;
      }
    }
    o->rows = static_cast<int16_t>(i + 1);
  }
  ResetViewRect(o->viewRect);
  AccumulateViewExtents(o, false, o->viewRect, false, false);
  ResetBox(o->box);
  AccumulateObjectExtents(o, false, o->box, false);
}

// Projection writes its results in place, so the positions are copied first and the caller's stay
// untouched. Reversing the order of the points reverses the normal and so the sign; a c of exactly
// 0 gives 1.
int16_t ViewFacingOfPoints(const float* first, const float* second, const float* third) {
  const float* at[3] = {first, second, third};
  float v[3][3];
  const ViewTransformState& t = ViewTransform;
  for (int i = 0; i < 3; ++i) {
    v[i][0] = at[i][0];
    v[i][1] = at[i][1];
    v[i][2] = at[i][2];
    ProjectPointToView(&v[i][0], &v[i][1], &v[i][2], t.cosTilt, t.sinTilt, t.cosRotation, t.sinRotation,
                       t.origin[0], t.origin[1], t.origin[2], 1);
  }
  float a, b, c, d;
  PlaneFromPoints(v[0], v[1], v[2], &a, &b, &c, &d);
  return c > 0.0f ? -1 : 1;
}

void UpdateFacingSign(ObjectRecord* object) {
  if (!object) return;
  ObjectRecord* o = object;
  // A wall with kind data is replaced by the object stored there, so the sign and the children
  // visited below are that object's.
  if (o->kind == ObjectKind::Wall && o->kindData) o = static_cast<ObjectRecord*>(o->kindData);
  if (o->facingFlag && o->closed && o->pointCount > 2 && o->rows > 1 && o->firstPoint && o->firstPoint->next &&
      o->firstPoint->next->next) {
    const OutlinePoint* p = o->firstPoint;
    o->facingSign = ViewFacingOfPoints(p->position, p->next->position, p->next->next->position);
  }
  for (ObjectRecord* c = o->firstChild; c; c = c->next) UpdateFacingSign(c);
}

// Covers the position and both handles but not the fourth triple, which MovePointYToZ handles
// itself.
template <typename Change>
static void ForEveryTriple(ObjectRecord* o, Change change) {
  if (!o) return;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
    change(p->position);
    change(p->inHandle);
    change(p->outHandle);
  }
}

void SwapPointYZ(ObjectRecord* o) { ForEveryTriple(o, [](float* v) { std::swap(v[1], v[2]); }); }
void SwapPointXZ(ObjectRecord* o) { ForEveryTriple(o, [](float* v) { std::swap(v[0], v[2]); }); }

void MovePointYToZ(ObjectRecord* o, bool recurse) {
  if (!o) return;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next)
    for (float* v : {p->position, p->inHandle, p->outHandle, p->fourth}) {
      // The old z is overwritten, not exchanged, so y must be copied before it is cleared.
      v[2] = v[1];
      v[1] = 0.0f;
    }
  if (recurse)
    for (ObjectRecord* c = o->firstChild; c; c = c->next) MovePointYToZ(c, true);
}
