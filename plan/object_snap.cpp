/*
 * Turns a pointer position over the plan into a snapped point on a nearby object. ApplyObjectSnap
 * hit-tests the layers into a record of its own, FindSnapPoint picks one finder from the snap
 * mode, and that finder writes a plan x and z, which ApplyObjectSnap then carries back through the
 * view into the caller's coordinates. A finder writes its outputs just when it returns true, so a
 * miss leaves the position as it was. Intersection snapping also reads SecondSnapHit, which has to
 * be filled before its finder runs.
 */
#include "plan/object_snap.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_geometry.h"
#include "core/geometry/plan_hits.h"
#include "core/geometry/plan_zoom.h"
#include "core/records/selection_filter.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_gesture.h"
#include "plan/snap_modes.h"
#include "plan/snap.h"

// ApplyObjectSnap refills this in intersection mode alone; after other modes it still holds the
// previous contents, so a direct caller of SnapIntersection must fill it first.
ToolDragState SecondSnapHit;

namespace {

// Pi / 2 as the fixture offset has always used it.
constexpr float kQuarterTurn = 1.5707964f;
// Distance in plan units, measured square to the segment, not along it.
constexpr float kFixtureOffset = 100.0f;
constexpr float kBoxStart = 32000.0f;

// Both ends of a range count, so {55, 55} matches the single value 55.
bool InRanges(int32_t v, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
  for (const auto& r : ranges)
    if (v >= r.first && v <= r.second) return true;
  return false;
}

// The tools that place fixtures against a wall (the program's list), and the fixture subtypes the
// select tool moves.
bool IsFixtureTool(int32_t tool) {
  const SnapRules& rules = CurrentSnapRules();
  return ToolInRanges(tool, rules.offsetFixtureTools, rules.offsetFixtureToolCount);
}

bool IsFixtureSubtype(int32_t subtype) {
  return InRanges(subtype, {{55, 55}, {65, 67}, {70, 70}, {73, 78}, {83, 87}, {90, 97}, {99, 99}, {109, 109},
                            {124, 124}, {138, 138}, {303, 303}});
}

// The select tool is judged by the object being dragged, in PlanToolDrag, and not by the object
// under the pointer that supplies the segment.
bool MovesOffSegment() {
  if (IsFixtureTool(ActiveToolId)) return true;
  return ActiveToolId == kToolSelect && PlanToolDrag.object && IsFixtureSubtype(PlanToolDrag.object->subtype);
}

// floors is tested for presence only; the finders take their geometry from the hit record.
bool Usable(const ToolDragState* hit, const LayerRecord* floors, const float* outX, const float* outZ) {
  return hit && floors && outX && outZ;
}

// An edge hit can lack its outline points, so finders that read them ask here first. SnapOnSegment
// works from hitPiece and tests edgeHit alone.
bool HasSegment(const ToolDragState* hit) { return hit->edgeHit && hit->firstPoint && hit->secondPoint; }

// Left squared because callers that only compare distances need no root; SnapOnSegment takes the
// root itself.
float Squared(float dx, float dy) { return dx * dx + dy * dy; }

// Both points of the segment in window units.
void ProjectEnds(const OutlinePoint* a, const OutlinePoint* b, float* first, float* second) {
  // The projection rewrites its arguments, so it gets copies and the outline keeps its plan
  // coordinates.
  float x1 = a->position[0], y1 = a->position[1], z1 = a->position[2];
  float x2 = b->position[0], y2 = b->position[1], z2 = b->position[2];
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
  first[0] = x1, first[1] = y1, second[0] = x2, second[1] = y2;
}

// True when the first of two window points is strictly nearer to the pointer; a tie goes to
// the second.
bool FirstIsNearer(const float* first, const float* second, int32_t windowX, int32_t windowY) {
  const float wx = static_cast<float>(windowX), wy = static_cast<float>(windowY);
  return Squared(first[0] - wx, first[1] - wy) < Squared(second[0] - wx, second[1] - wy);
}

// A window point (relative to the view origin) as a plan point.
void WindowToPlan(float wx, float wy, float* outX, float* outZ) {
  *outX = ScaleFromScreen(wx + ViewTransform.origin[0]);
  *outZ = ScaleFromScreen(wy + ViewTransform.origin[2]);
}

void PointPosition(const OutlinePoint* p, float* outX, float* outZ) {
  *outX = p->position[0];
  *outZ = p->position[2];
}

// The box of the hit object or, where the program measures the group, of its direct parent; false
// when it has no outline at all.
bool HitObjectBox(const ToolDragState* hit, float* box) {
  ObjectRecord* object = hit->object;
  if (!object) return false;
  // Climbs one level only: an object inside a group inside another group is measured by the inner
  // group.
  if (object->parent && !CurrentSnapRules().objectSnapOwnBox) object = object->parent;
  // The box starts inside out, minimums at 32000 and maximums at -32000, so the first extents
  // added replace both sides.
  const float start[6] = {kBoxStart, kBoxStart, kBoxStart, -kBoxStart, -kBoxStart, -kBoxStart};
  for (int i = 0; i < 6; ++i) box[i] = start[i];
  AccumulateObjectExtents(object, false, box, false);
  // Entries 1 and 4 bound plan x, 2 and 5 bound plan z. An untouched box still has 32000 above
  // -32000 and fails; a box of zero width passes.
  return box[1] <= box[4] && box[2] <= box[5];
}

}  // namespace

// Tries a hit point first, then the nearer end of a hit edge, then a box handle, so a real outline
// point wins over a corner of the frame.
bool SnapEndpoint(const ToolDragState* hit, int32_t windowX, int32_t windowY, LayerRecord* floors, float* outX,
                  float* outZ) {
  if (!Usable(hit, floors, outX, outZ)) return false;
  if (hit->pointHit && hit->firstPoint) {
    PointPosition(hit->firstPoint, outX, outZ);
    return true;
  }
  if (HasSegment(hit)) {
    float a[2], b[2];
    ProjectEnds(hit->firstPoint, hit->secondPoint, a, b);
    // Nearness is judged in window units, but the result is the stored plan position, so it picks
    // up no rounding from the projection.
    PointPosition(FirstIsNearer(a, b, windowX, windowY) ? hit->firstPoint : hit->secondPoint, outX, outZ);
    return true;
  }
  if (hit->boxHandleHit && hit->object) {
    const float* r = hit->object->viewRect;  // top, left, bottom, right
    const float top = r[0], left = r[1], bottom = r[2], right = r[3];
    // Handles 1 to 4 run top left, top right, bottom right, bottom left; another number finds
    // nothing and leaves the outputs alone.
    switch (hit->boxHandle) {
      case 1: *outX = left, *outZ = top; return true;
      case 2: *outX = right, *outZ = top; return true;
      case 3: *outX = right, *outZ = bottom; return true;
      case 4: *outX = left, *outZ = bottom; return true;
      default: return false;
    }
  }
  return false;
}

bool SnapSegmentCenter(const ToolDragState* hit, int32_t, int32_t, LayerRecord* floors, float* outX, float* outZ) {
  if (!Usable(hit, floors, outX, outZ) || hit->pointHit || !HasSegment(hit)) return false;
  float x, y, z;
  // 0.5 is the curve parameter, so on a bent edge the point lies on the curve but need not halve
  // its length.
  EvaluateCurveEdge(hit->firstPoint, hit->secondPoint, 0.5f, &x, &y, &z);
  *outX = x, *outZ = z;
  return true;
}

// Gives the middle of the box, not of the outline: x from 100 to 300 gives 200, and for an L shape
// the point can fall outside the object.
bool SnapObjectCenter(const ToolDragState* hit, int32_t, int32_t, LayerRecord* floors, float* outX, float* outZ) {
  if (!Usable(hit, floors, outX, outZ)) return false;
  float box[6];
  if (!HitObjectBox(hit, box)) return false;
  *outX = (box[1] + box[4]) / 2.0f;
  *outZ = (box[2] + box[5]) / 2.0f;
  return true;
}

// Picks the corner by which side of the projected box centre the pointer is on. With the centre at
// window (200, 150), a pointer at (210, 140) takes the maximum x and the minimum z.
bool SnapObjectCorner(const ToolDragState* hit, int32_t windowX, int32_t windowY, LayerRecord* floors, float* outX,
                      float* outZ) {
  if (!Usable(hit, floors, outX, outZ)) return false;
  float box[6];
  if (!HitObjectBox(hit, box)) return false;
  const ViewTransformState& v = ViewTransform;
  float cx = (box[1] + box[4]) / 2.0f, cy = 0.0f, cz = (box[2] + box[5]) / 2.0f;
  ProjectPointToView(&cx, &cy, &cz, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  if (v.perspective) ApplyPerspective(&cx, &cy, &cz, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
  // Rounded to compare whole units with the pointer: a centre at 200.4 becomes 200, and a pointer
  // at exactly 200 takes the minimum side.
  const long centreX = std::lround(cx), centreY = std::lround(cy);
  *outX = windowX > centreX ? box[4] : box[1];
  *outZ = windowY > centreY ? box[5] : box[2];
  return true;
}

bool SnapIntersection(const ToolDragState* hit, int32_t, int32_t, LayerRecord* floors, float* outX, float* outZ) {
  if (!Usable(hit, floors, outX, outZ)) return false;
  const ToolDragState& other = SecondSnapHit;
  if (!other.hit) return false;
  // A point hit on either record is taken as the crossing itself, the first record before the
  // second, and no lines are intersected.
  if (hit->pointHit && hit->firstPoint) {
    PointPosition(hit->firstPoint, outX, outZ);
    return true;
  }
  if (other.pointHit && other.firstPoint) {
    PointPosition(other.firstPoint, outX, outZ);
    return true;
  }
  if (!hit->edgeHit || !other.edgeHit) return false;
  const float* a = hit->hitPiece;
  const float* b = other.hitPiece;
  auto unzoom = [](float value) { return ScaleFromScreen(value); };
  float x, z;
  // Entries 0 and 1 are the start of a piece and 3 and 4 its end; 2 and 5 are skipped because the
  // crossing is found in two dimensions.
  IntersectLines(unzoom(a[0]), unzoom(a[1]), unzoom(a[3]), unzoom(a[4]), unzoom(b[0]), unzoom(b[1]), unzoom(b[3]),
                 unzoom(b[4]), &x, &z);
  if (x == kNoIntersection && z == kNoIntersection) return false;
  // Scaled up again first because WindowToPlan adds the view origin in window units before it
  // removes the zoom.
  WindowToPlan(ScaleToScreen(x), ScaleToScreen(z), outX, outZ);
  return true;
}

// Returns false on every path: its result is the reference segment left in TheSnapContext, not a
// snapped point.
bool SnapPerpendicular(const ToolDragState* hit, int32_t, int32_t, LayerRecord* floors, float* outX, float* outZ) {
  if (!Usable(hit, floors, outX, outZ)) return false;
  OutlinePoint* first = hit->firstPoint;
  OutlinePoint* second = hit->edgeHit ? hit->secondPoint : nullptr;
  bool segment = hit->edgeHit != 0;
  if (hit->pointHit && first) {
    // A point stands for the segment to its previous point, else to its next one; a point
    // with a curve handle, or one on its own, stands for itself.
    const bool curved = !IsStraightEdge(first->inHandle, first->outHandle);
    second = curved ? first : first->prev ? first->prev : first->next ? first->next : first;
    segment = true;
  }
  OutlinePoint** reference = TheSnapContext.perpendicularReference;
  // The first segment found is kept until both slots are cleared; later hits do not replace it.
  // The slots hold pointers, so the outline points must outlive the reference.
  if (segment && first && second && !reference[0] && !reference[1]) {
    reference[0] = first;
    reference[1] = second;
  }
  return false;
}

// Measures the set distance from the end nearer the pointer towards the other. On a segment from
// (0, 0) to (300, 0) with distance 50, a pointer near the first end gives (50, 0), near the second
// (250, 0).
bool SnapSegmentOffset(const ToolDragState* hit, int32_t windowX, int32_t windowY, LayerRecord* floors, float* outX,
                       float* outZ) {
  if (!Usable(hit, floors, outX, outZ) || hit->pointHit || !HasSegment(hit)) return false;
  const OutlinePoint* a = hit->firstPoint;
  const OutlinePoint* b = hit->secondPoint;
  // One polar direction describes the whole segment only when it is straight, so curved ones are
  // refused.
  if (!IsStraightEdge(a->outHandle, b->inHandle)) return false;
  const float offset = DesignToPlanPoints(ActiveSettings() ? ActiveSettings()->segmentOffsetDistance : 0.0f,
                                          ActiveSettings(), 0);
  float pa[2], pb[2];
  ProjectEnds(a, b, pa, pb);
  const bool fromFirst = FirstIsNearer(pa, pb, windowX, windowY);
  const OutlinePoint* nearEnd = fromFirst ? a : b;
  const OutlinePoint* farEnd = fromFirst ? b : a;
  float length = 0.0f, dx = 0.0f, dz = 0.0f;
  const float towards =
      PolarFromPoints(nearEnd->position[0], nearEnd->position[2], farEnd->position[0], farEnd->position[2], &length);
  OffsetByPolar(towards, offset, &dx, &dz);
  float x = nearEnd->position[0] + dx, z = nearEnd->position[2] + dz;
  if (MovesOffSegment()) {
    // Taken from first to second point whichever end is nearer, so the minus side, which wins
    // ties, stays the same side of the segment. In the example above the candidates are (50, 100)
    // and (50, -100).
    const float along = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &length);
    float mx, mz, px, pz;
    OffsetByPolar(along - kQuarterTurn, kFixtureOffset, &mx, &mz);
    OffsetByPolar(along + kQuarterTurn, kFixtureOffset, &px, &pz);
    float cursorX, cursorZ;
    // The pointer must be in plan units before it can be compared with the two candidates.
    WindowToPlan(static_cast<float>(windowX), static_cast<float>(windowY), &cursorX, &cursorZ);
    const float toMinus = Squared(x + mx - cursorX, z + mz - cursorZ);
    const float toPlus = Squared(x + px - cursorX, z + pz - cursorZ);
    if (toPlus < toMinus) x += px, z += pz;
    else x += mx, z += mz;
  }
  *outX = x, *outZ = z;
  return true;
}

// Lays the pointer's distance from the nearer end along the piece, rather than dropping a
// perpendicular. With ends (0, 0) and (30, 40), a pointer at (0, 10) has reach 10 and span 50,
// giving (6, 8) in window units.
bool SnapOnSegment(const ToolDragState* hit, int32_t windowX, int32_t windowY, LayerRecord* floors, float* outX,
                   float* outZ) {
  if (!Usable(hit, floors, outX, outZ)) return false;
  if (hit->pointHit && hit->firstPoint) {
    PointPosition(hit->firstPoint, outX, outZ);
    return true;
  }
  if (!hit->edgeHit) return false;
  const float start[2] = {hit->hitPiece[0], hit->hitPiece[1]};
  const float end[2] = {hit->hitPiece[3], hit->hitPiece[4]};
  const bool fromStart = FirstIsNearer(start, end, windowX, windowY);
  const float* nearEnd = fromStart ? start : end;
  const float* farEnd = fromStart ? end : start;
  const float wx = static_cast<float>(windowX), wy = static_cast<float>(windowY);
  const float reach = std::sqrt(Squared(wx - nearEnd[0], wy - nearEnd[1]));
  const float span = std::sqrt(Squared(farEnd[0] - nearEnd[0], farEnd[1] - nearEnd[1]));
  float x = nearEnd[0], y = nearEnd[1];
  // A piece of zero length has no direction to divide out; its end is then the answer.
  if (span > 0.0f) {
    x += (farEnd[0] - nearEnd[0]) / span * reach;
    y += (farEnd[1] - nearEnd[1]) / span * reach;
  }
  WindowToPlan(x, y, outX, outZ);
  return true;
}

bool FindSnapPoint(const ToolDragState* hit, int32_t windowX, int32_t windowY, int32_t mode, LayerRecord* floors,
                   float* outX, float* outZ) {
  // The finders do not test hit->hit themselves, so an empty record is stopped here.
  if (!hit || !floors || !outX || !outZ || !hit->hit) return false;
  // The finder of what the program's mode snaps to; a mode its table does not hold, or one no
  // finder knows, finds nothing.
  using Finder = bool (*)(const ToolDragState*, int32_t, int32_t, LayerRecord*, float*, float*);
  Finder finder = nullptr;
  switch (SnapKindOfMode(mode)) {
    case SnapKind::kEndpoint: finder = SnapEndpoint; break;
    case SnapKind::kSegmentCenter: finder = SnapSegmentCenter; break;
    case SnapKind::kObjectCenter: finder = SnapObjectCenter; break;
    case SnapKind::kObjectCorner: finder = SnapObjectCorner; break;
    case SnapKind::kIntersection: finder = SnapIntersection; break;
    // Reports no point even when it has just stored a reference, so the caller's position stays
    // unsnapped.
    case SnapKind::kPerpendicular: finder = SnapPerpendicular; break;
    case SnapKind::kSegmentOffset: finder = SnapSegmentOffset; break;
    case SnapKind::kOnSegment: finder = SnapOnSegment; break;
    default: break;
  }
  return finder && finder(hit, windowX, windowY, floors, outX, outZ);
}

// x, y and z are both input and output, and each early return leaves all three untouched.
void ApplyObjectSnap(int32_t windowX, int32_t windowY, float* x, float* y, float* z, bool allowSnap,
                     const ToolDragState*, bool zoomed) {
  if (!ActiveDesign || !x || !y || !z) return;
  if (!allowSnap || ActiveSnapMode == -1 || ActiveToolId == -1) return;
  LayerRecord* floors = ActiveDesign->firstFloor;
  const int32_t mode = ActiveSnapMode;
  if (!floors || mode == kNoSnapMode) return;
  // The hit test works on a record of its own: the caller's drag record, and the drag of the
  // select tool that the fixture offset asks about, stay as they were.
  ToolDragState record{};
  record.clickX = windowX, record.clickY = windowY;
  // The tools that place onto walls snap onto walls alone.
  // An object snap looks at every object, whatever the plan's clicks may reach.
  struct AllObjects {
    // The old value is saved before the constructor body sets the flag, and the destructor
    // restores it on every return below.
    bool before = PlanReachAllObjects;
    AllObjects() { PlanReachAllObjects = true; }
    ~AllObjects() { PlanReachAllObjects = before; }
  } all;
  const SnapRules& rules = CurrentSnapRules();
  const int16_t walls[] = {ObjectKind::Wall};
  const bool wallsOnly = ToolInRanges(ActiveToolId, rules.wallSegmentTools, rules.wallSegmentToolCount);
  record.hit = HitTestObjectsOnLayers(floors, &record, false, wallsOnly ? walls : nullptr, wallsOnly ? 1 : 0) ? 1 : 0;
  if (mode == kToolSnapIntersection) {
    // Cleared first so that no point or edge from an earlier snap survives into this test.
    SecondSnapHit = ToolDragState{};
    SecondSnapHit.clickX = windowX, SecondSnapHit.clickY = windowY;
    // HitOrdinal is shared with other hit tests, so it is raised around this one call and put back
    // to 1 straight after.
    HitOrdinal = 2;
    SecondSnapHit.hit = HitTestObjectsOnLayers(floors, &SecondSnapHit, false, nullptr, 0) ? 1 : 0;
    HitOrdinal = 1;
  }
  if (!record.hit) return;
  // Works on copies so that a finder's result reaches the caller only after the whole conversion.
  float px = *x, pz = *z;
  if (!FindSnapPoint(&record, windowX, windowY, mode, floors, &px, &pz)) return;
  // The plan point back through the view: on the working plane, without perspective, turned
  // back about the view origin.
  const ViewTransformState& v = ViewTransform;
  float vx = ScaleToScreen(px), vy = ScaleToScreen(pz);
  // The height depends on the scaled x and y, so it comes after the scaling and before perspective
  // and rotation change them.
  float vz = PlaneHeightAt(vx, vy, v.viewPlane[0], v.viewPlane[1], v.viewPlane[2], v.viewPlane[3]);
  if (v.perspective) ApplyPerspectiveScale(&vx, &vy, &vz, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
  ViewToWorld(&vx, &vy, &vz, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, 0.0f, 0.0f, 0.0f);
  // Without zoomed the caller receives the coordinates still at screen scale.
  if (zoomed) vx = ScaleFromScreen(vx), vy = ScaleFromScreen(vy), vz = ScaleFromScreen(vz);
  *x = vx, *y = vy, *z = vz;
}
