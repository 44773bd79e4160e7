#include "plan/snap.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/grid_snap.h"
#include "core/program/profile/model.h"
#include "core/program/profile/tools.h"
#include "core/records/object.h"
#include "core/geometry/plan_hits.h"
#include "core/records/selection.h"
#include "core/records/outline.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_canvas.h"
#include "plan/plan_gesture.h"
#include "plan/snap_modes.h"
#include "platform/ui/cursor.h"
#include "plan/object_snap.h"

#include <cmath>
#include <iterator>

SnapContext TheSnapContext;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRadiansToDegrees = 180.0f / kPi;

bool ShiftHeld() { return (PlanConstraintKeys & kShiftKeyBit) != 0; }
bool CtrlHeld() { return (PlanConstraintKeys & kCtrlKeyBit) != 0; }

void ShowSnapCursor(LPCSTR name) {
  if (!CrossHairSnapping) SetCursor(LoadCursor(nullptr, name));
}
void MoveCursor() { SetSnapCursor(0.0f, 1); }

void Grid(DesignSettings* s, float* x, float* y, float* z, int allowSnap) {
  if (s->snapToGrid && allowSnap) SnapToGrid(s, x, y, z);
}

using Direction = SnapDirection;

// The editor's rules by tool: the select tool, the wall tools that step only on a drag, the
// multigon-like tools that step without the direction cursor, the grid-only fill and line, the
// slope tools with nothing, and the outline tools.
constexpr SnapToolRule kEditorToolRules[] = {
    {kToolSelect, kToolSelect, Direction::Select, Direction::None},
    {kToolDimensionLeader, kToolDimensionLeader, Direction::Step, Direction::Other},
    {kToolWallExterior, kToolWallInteriorLength, Direction::Step, Direction::Other},
    {kToolLandRetainingWall, kToolLandRetainingWall, Direction::Step, Direction::Other},
    {kToolStairCurved, kToolStairCurved, Direction::StepNoCursor, Direction::StepNoCursor},
    {kToolDeckStairCurved, kToolDeckStairCurved, Direction::StepNoCursor, Direction::StepNoCursor},
    {kToolLandFill, kToolLandFill, Direction::GridOnly, Direction::GridOnly},
    {kToolCadLine, kToolCadLine, Direction::GridOnly, Direction::GridOnly},
    {kToolFillet, kToolChamfer, Direction::None, Direction::None},
    {kToolFoundationPerimeter, kToolFoundationPerimeter, Direction::Polyline, Direction::Polyline},
    {kToolStairStraight, kToolStairStraight, Direction::Polyline, Direction::Polyline},
    {kToolRailingStraight, kToolFloorCutout, Direction::Polyline, Direction::Polyline},
    {kToolRoofFreehand, kToolRoofFreehand, Direction::Polyline, Direction::Polyline},
    {kToolRoofDormerCutout, kToolRoofDormerCutout, Direction::Polyline, Direction::Polyline},
    {kToolLandPropertyLine, kToolLandPath, Direction::Polyline, Direction::Polyline},
    {kToolLandEdging, kToolLandFence, Direction::Polyline, Direction::Polyline},
    {kToolLandExcavate, kToolLandExcavate, Direction::Polyline, Direction::Polyline},
    {kToolLandTopographyCurved, kToolLandTopographyStraight, Direction::Polyline, Direction::Polyline},
    {kToolDeckWithRailing, kToolDeckStairStraight, Direction::Polyline, Direction::Polyline},
    {kToolDeckCutout, kToolDeckCutout, Direction::Polyline, Direction::Polyline},
    {kToolCadPolygon, kToolCadPolygon, Direction::Polyline, Direction::Polyline},
    {kToolCadCurve, kToolCadCurve, Direction::Polyline, Direction::Polyline},
};
constexpr ToolRange kEditorWallTools[] = {{kToolWallExterior, kToolWallCurved},
                                          {kToolLandRetainingWall, kToolLandRetainingWall}};
constexpr ToolRange kEditorOffsetFixtureTools[] = {{kToolDimensionWallSpacing, kToolDimensionWallSpacing},
                                                   {kToolWallBreak, kToolWallBreak},
                                                   {kToolElecReceptacle110, kToolElecReceptacle110Special},
                                                   {kToolElecReceptacle220, kToolElecReceptacle220},
                                                   {kToolElecSwitch, kToolElecSwitchDimmer},
                                                   {kToolElecFloodLight, kToolElecFloodLight},
                                                   {kToolElecCableOutlet, kToolElecThermostat},
                                                   {kToolPlumbHoseBib, kToolPlumbGasBib},
                                                   {kToolPlumbToilet, kToolPlumbShower},
                                                   {kToolHvacBaseboardHeater, kToolHvacBaseboardHeater}};

SnapRules MakeEditorSnapRules() {
  SnapRules r;
  r.tools = kEditorToolRules;
  r.toolCount = std::size(kEditorToolRules);
  r.wallTools = kEditorWallTools;
  r.wallToolCount = std::size(kEditorWallTools);
  r.offsetFixtureTools = kEditorOffsetFixtureTools;
  r.offsetFixtureToolCount = std::size(kEditorOffsetFixtureTools);
  return r;
}

Direction DirectionOf(int32_t tool, bool withDragState) {
  const SnapRules& rules = CurrentSnapRules();
  for (size_t i = 0; i < rules.toolCount; ++i) {
    const SnapToolRule& row = rules.tools[i];
    if (tool >= row.low && tool <= row.high) return withDragState ? row.withHit : row.withoutHit;
  }
  return Direction::Other;
}

// With Shift held once the drag has moved, the point keeps to the anchor's row or column,
// whichever is nearer (in the programs that lock the axis).
void ShiftLock(float* x, float* z) {
  if (!CurrentSnapRules().shiftAxisLock || !ShiftHeld() || !PlanDragMoved) return;
  const float* a = TheDragContext.anchorPoint;
  if (!(std::fabs(a[0] - *x) > std::fabs(a[2] - *z))) *x = a[0];
  else *z = a[2];
}

// The dragged segment's two points moved as the pointer moved from the anchor.
void MoveSegmentEnds(const ToolDragState& drag, float x, float z) {
  if (!drag.firstPoint || !drag.secondPoint) return;
  const float dx = x - TheDragContext.anchorPoint[0], dz = z - TheDragContext.anchorPoint[2];
  float* ends = TheSnapContext.segmentDragEnds;
  ends[0] = drag.firstPoint->position[0] + dx;
  ends[1] = drag.firstPoint->position[2] + dz;
  ends[2] = drag.secondPoint->position[0] + dx;
  ends[3] = drag.secondPoint->position[2] + dz;
}

bool IsNeighbourConstrainedKind(int16_t kind) {
  switch (kind) {
    case 13: case 21: case 22: case 24: case 25: case 26: case 27: case 45: case 48: case 51: case 57:
    case 134: case 166:
      return true;
    default:
      return false;
  }
}
bool IsMovedWholeKind(int16_t kind) {
  switch (kind) {
    case 15: case 28: case 31: case 115: case 144: case 145: case 1000: return true;
    default: return false;
  }
}

// The selected top-level objects over all floors, walls not counted (the properties pane's count).
int SelectedObjectCount() {
  int n = 0;
  if (!ActiveDesign) return 0;
  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next)
    for (ObjectRecord* o = layer->firstObject; o; o = o->next)
      if (o->kind != ObjectKind::Wall && IsObjectSelected(o)) ++n;
  return n;
}

// A detail object's points are edited one by one while its edit level (the int32 after the
// alignment) is not 0.
bool DetailPointsEdited(const ObjectRecord* object) { return object->kindValue != 0; }

// The select tool's drag, by the kind of object it began on.
void SelectDrag(DesignSettings* s, const ToolDragState& drag, float* x, float* y, float* z, int allowSnap) {
  const ObjectRecord* object = drag.object;
  if (!object || !drag.hit) return;
  const int16_t kind = object->kind;
  const float ax = TheDragContext.anchorPoint[0], az = TheDragContext.anchorPoint[2];
  if (kind == ObjectKind::Wall) {
    if (drag.pointHit) {
      SnapDraggedPointAngle(&drag, ax, az, x, z);
    } else if (drag.edgeHit && object->pointCount > 2 && SelectedObjectCount() == 1) {
      SnapDraggedPointAngle(&drag, ax, az, x, z);
    } else if (drag.edgeHit) {
      Grid(s, x, y, z, allowSnap);
      ShiftLock(x, z);
      MoveSegmentEnds(drag, *x, *z);
      MoveCursor();
    }
    return;
  }
  const SnapRules& rules = CurrentSnapRules();
  if (kind == 29) {
    if (rules.detailPointDrag && drag.pointHit && DetailPointsEdited(object)) {
      SnapDraggedPointAngle(&drag, ax, az, x, z);
    } else {
      Grid(s, x, y, z, allowSnap);
      AngleStepSnapBy(ax, az, x, z, 0, 1, 90);
    }
    return;
  }
  // A deck that its tools do not edit moves as any other object where the program says so.
  const bool deckMovedWhole = rules.deckPointDragByEditWord && kind == ObjectKind::Deck && object->kindValue == 0;
  if (IsNeighbourConstrainedKind(kind) && !deckMovedWhole) {
    if (drag.pointHit) {
      SnapDraggedPointAngle(&drag, ax, az, x, z);
    } else {
      Grid(s, x, y, z, allowSnap);
      ShiftLock(x, z);
    }
    return;
  }
  if (IsMovedWholeKind(kind)) {
    Grid(s, x, y, z, allowSnap);
    ShiftLock(x, z);
    MoveCursor();
    return;
  }
  Grid(s, x, y, z, allowSnap);
  MoveCursor();
  ShiftLock(x, z);
  if (drag.edgeHit && PlanDragMoved) MoveSegmentEnds(drag, *x, *z);
}

// z at the anchor's distance along x, on the side the pointer is: a square or a circle.
void EqualSides(float x, float* z) {
  const float* a = TheDragContext.anchorPoint;
  const float side = std::fabs(x - a[0]);
  *z = *z > a[2] ? a[2] + side : a[2] - side;
}
void EqualSidesByOption(uint8_t option, float x, float* z) {
  if ((ShiftHeld() != (option != 0)) && PlanDragMoved) EqualSides(x, z);
}

// Steps of stepDegrees from the anchor when `steps` allows, else the released case.
void StepSnap(float anchorX, float anchorZ, float* x, float* z, bool steps, int setCursor, int32_t stepDegrees,
              bool gridLengths = true) {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return;
  if (!x || !z || !PlanDragMoved || !steps) {
    float y = 0.0f;
    if (x && z) SnapToGrid(s, x, &y, z);
    TheSnapContext.lastSnapAngle = 0.0f;
    if (setCursor) MoveCursor();
    return;
  }
  float length = Distance2D(anchorX, anchorZ, *x, *z);
  if (length == 0.0f) return;
  float angle = 0.0f;
  if (CtrlHeld()) {
    angle = TheSnapContext.lastSnapAngle;
  } else {
    angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, (*x - anchorX) / length)));
    if (*z > anchorZ) angle = 2.0f * kPi - angle;
  }
  const float step = static_cast<float>(stepDegrees > 0 ? stepDegrees : 5);
  float degrees = std::round(angle * kRadiansToDegrees / step) * step;
  if (degrees >= 360.0f) degrees = 0.0f;
  angle = degrees * kPi / 180.0f;
  TheSnapContext.lastSnapAngle = angle;
  if (gridLengths && s->snapIncrement[0] != 0.0f && s->snapToGrid) {
    const float g = DesignToPlanPoints(s->snapIncrement[0], s, 0);
    if (g > 0.0f && std::isfinite(g)) length = std::floor(length / g) * g;
  }
  *x = anchorX + std::cos(angle) * length;
  *z = anchorZ - std::sin(angle) * length;
  if (setCursor) SetSnapCursor(angle, 0);
}

bool IsCurved(const OutlinePoint* p) {
  for (int i = 0; i < 3; ++i)
    if (p->inHandle[i] != 0.0f || p->outHandle[i] != 0.0f) return true;
  return false;
}
OutlinePoint* PreviousOf(const ObjectRecord* object, OutlinePoint* p) {
  if (p->prev) return p->prev;
  return object->closed ? LastPoint(object) : nullptr;
}
OutlinePoint* NextOf(const ObjectRecord* object, OutlinePoint* p) {
  if (p->next) return p->next;
  return object->closed ? object->firstPoint : nullptr;
}
float X(const OutlinePoint* p) { return p->position[0]; }
float Z(const OutlinePoint* p) { return p->position[2]; }
bool IsNoIntersection(float x, float z) { return x > 30000.0f || z > 30000.0f; }
float GridStepLength(const DesignSettings* s, float length) {
  if (!s->snapToGrid || s->snapIncrement[0] == 0.0f) return length;
  const float g = DesignToPlanPoints(s->snapIncrement[0], s, 0);
  return g > 0.0f && std::isfinite(g) ? std::floor(length / g) * g : length;
}
void SetEnds(float x1, float z1, float x2, float z2) {
  float* e = TheSnapContext.segmentDragEnds;
  e[0] = x1, e[1] = z1, e[2] = x2, e[3] = z2;
}
// A direction in degrees, those above 180 taken below 0.
float SignedDegrees(float x1, float z1, float x2, float z2) {
  float length = 0.0f;
  const float d = PolarFromPoints(x1, z1, x2, z2, &length) * kRadiansToDegrees;
  return d > 180.0f ? d - 360.0f : d;
}

// The point drag of the select tool: A slides along one neighbouring edge while the other
// edge's direction steps.
void DragPoint(DesignSettings* s, const ObjectRecord* object, OutlinePoint* a, float anchorX, float anchorZ,
               float* x, float* z) {
  const float ex = anchorX - X(a), ez = anchorZ - Z(a);
  float px = *x - ex, pz = *z - ez, py = 0.0f;
  OutlinePoint* rawNext = NextOf(object, a);
  OutlinePoint* prev = PreviousOf(object, a);
  OutlinePoint* next = rawNext;
  if (prev == a) prev = nullptr;
  if (next == a) next = nullptr;
  auto done = [&] { *x = px + ex, *z = pz + ez; };
  auto gridOnly = [&] {
    SnapToGrid(s, &px, &py, &pz);
    done();
    MoveCursor();
  };
  if (ShiftHeld() || IsCurved(a) || (!prev && object->closed && !object->firstPoint) ||
      (prev && IsCurved(prev)) || (next && IsCurved(next)) || (object->closed && rawNext == a)) {
    gridOnly();
    return;
  }
  if (!prev || !next) {
    if (OutlinePoint* from = next ? next : prev) AngleStepSnap(X(from), Z(from), &px, &pz, 0, 1);
    done();
    return;
  }
  float f1x = 0, f1z = 0, f2x = 0, f2z = 0;
  ProjectPointOnLine(X(prev), Z(prev), X(a), Z(a), px, pz, &f1x, &f1z);
  ProjectPointOnLine(X(next), Z(next), X(a), Z(a), px, pz, &f2x, &f2z);
  const float d1 = Distance2D(f1x, f1z, X(a), Z(a)), d2 = Distance2D(f2x, f2z, X(a), Z(a));
  // Slide along the longer projection's edge; the other edge steps from its far point.
  const bool alongPrevious = d1 > d2;
  OutlinePoint* slide = alongPrevious ? prev : next;
  OutlinePoint* from = alongPrevious ? next : prev;
  const float fx = alongPrevious ? f1x : f2x, fz = alongPrevious ? f1z : f2z;
  float cx = anchorX + (fx - X(a)), cz = anchorZ + (fz - Z(a));
  AngleStepSnap(X(from), Z(from), &cx, &cz, 0, 0);
  float ix = 0, iz = 0;
  IntersectLines(X(from), Z(from), cx, cz, X(slide), Z(slide), X(a), Z(a), &ix, &iz);
  if (IsNoIntersection(ix, iz)) {
    gridOnly();
    return;
  }
  px = ix, pz = iz;
  done();
  float length = 0.0f;
  SetSnapCursor(PolarFromPoints(X(a), Z(a), fx, fz, &length), 0);
}

// The segment drag of the select tool: the segment moves perpendicular to itself and its
// neighbouring edges keep their directions; shapes that would collapse are refused.
void DragSegment(DesignSettings* s, const ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, float anchorX,
                 float anchorZ, float* x, float* z) {
  if (object->pointCount > 2 && (*x != anchorX || *z != anchorZ)) {
    float y = 0.0f;
    SnapToGrid(s, x, &y, z);
  }
  const float cx = *x, cz = *z;
  if (ShiftHeld()) {
    const float dx = cx - anchorX, dz = cz - anchorZ;
    SetEnds(X(a) + dx, Z(a) + dz, X(b) + dx, Z(b) + dz);
    MoveCursor();
    return;
  }
  float fx = 0, fz = 0;
  ProjectPointOnLine(X(a), Z(a), X(b), Z(b), cx, cz, &fx, &fz);
  float length = 0.0f;
  const float direction = PolarFromPoints(fx, fz, cx, cz, &length);
  if (object->pointCount < 3) {
    const float stepped = GridStepLength(s, length);
    const float scale = length > 0.0f ? stepped / length : 0.0f;
    const float vx = (cx - fx) * scale, vz = (cz - fz) * scale;
    SetEnds(X(a) + vx, Z(a) + vz, X(b) + vx, Z(b) + vz);
    *x = anchorX + (cx - fx), *z = anchorZ + (cz - fz);
    SetSnapCursor(direction, 0);
    return;
  }
  if (object->closed && !object->firstPoint) return;
  OutlinePoint* prev = PreviousOf(object, a);
  OutlinePoint* next = NextOf(object, b);
  if (prev == a || prev == b) prev = nullptr;
  if (next == a || next == b) next = nullptr;
  if (!prev && !next) {
    *x = anchorX + (cx - fx), *z = anchorZ + (cz - fz);
    MoveCursor();
    return;
  }
  const float mx = cx - fx, mz = cz - fz;
  const float a2x = X(a) + mx, a2z = Z(a) + mz, b2x = X(b) + mx, b2z = Z(b) + mz;
  bool refused = false;
  // One new end: on the neighbouring edge when it turns by 5 degrees or more, else moved along.
  auto end = [&](OutlinePoint* neighbour, OutlinePoint* own, OutlinePoint* other, float movedX, float movedZ,
                 float* ox, float* oz) -> bool {
    *ox = movedX, *oz = movedZ;
    if (!neighbour) return true;
    const float turn = std::fabs(SignedDegrees(X(other), Z(other), X(neighbour), Z(neighbour)) -
                                 SignedDegrees(X(other), Z(other), X(own), Z(own)));
    if (turn < 5.0f) return true;
    float ix = 0, iz = 0;
    IntersectLines(X(neighbour), Z(neighbour), X(own), Z(own), a2x, a2z, b2x, b2z, &ix, &iz);
    if (IsNoIntersection(ix, iz)) {
      const float dx = cx - X(a), dz = cz - Z(a);
      SetEnds(cx, cz, X(b) + dx, Z(b) + dz);
      MoveCursor();
      return false;
    }
    if (Distance2D(ix, iz, X(neighbour), Z(neighbour)) < 23.5f) refused = true;
    *ox = ix, *oz = iz;
    return true;
  };
  float e1x = 0, e1z = 0, e2x = 0, e2z = 0;
  if (!end(prev, a, b, a2x, a2z, &e1x, &e1z)) return;
  if (!refused && !end(next, b, a, b2x, b2z, &e2x, &e2z)) return;
  if (!refused) {
    SetSnapCursor(PolarFromPoints(cx, cz, fx, fz, &length), 0);
    if (Distance2D(e1x, e1z, e2x, e2z) < 47.5f) refused = true;
  }
  if (!refused) {
    SetEnds(e1x, e1z, e2x, e2z);
    return;
  }
  float* previous = TheSnapContext.previousSegmentDragEnds;
  if (previous[0] >= -999990.0f) {
    SetEnds(previous[0], previous[1], previous[2], previous[3]);
  } else {
    SetEnds(X(a), Z(a), X(b), Z(b));
    for (int i = 0; i < 4; ++i) previous[i] = TheSnapContext.segmentDragEnds[i];
  }
}

void ApplyToolRules(DesignSettings* s, int32_t tool, float* x, float* y, float* z, int allowSnap);

// The drawing tools' rules without their options: the multigon tools step from the anchor, and
// the line tool snaps to the grid and steps unless Shift is held.
void ApplyPlainDrawingRules(DesignSettings* s, int32_t tool, float* x, float* y, float* z, int allowSnap) {
  const float ax = TheDragContext.anchorPoint[0], az = TheDragContext.anchorPoint[2];
  if ((tool == kToolDeckStairCurved || tool == kToolCadMultigon) && !ShiftHeld()) {
    AngleStepSnap(ax, az, x, z, 0, 0);
  } else if (tool == kToolCadLine) {
    if (ShiftHeld()) {
      MoveCursor();
    } else {
      Grid(s, x, y, z, allowSnap);
      AngleStepSnap(ax, az, x, z, 1, 1);
    }
  }
}

void PickUpWall(DesignSettings* s, int32_t tool, LONG windowX, LONG windowY);
bool IsWallTool(int32_t tool) {
  const SnapRules& rules = CurrentSnapRules();
  return ToolInRanges(tool, rules.wallTools, rules.wallToolCount);
}

// The object snap of the point, then the wall tools' re-hit. The object snap looks at every object
// whatever the plan reaches; the tools that place onto walls snap onto the nearest wall segment
// whatever the chosen mode.
void ObjectSnapStep(int32_t tool, LONG windowX, LONG windowY, float* x, float* y, float* z, int allowSnap,
                    const ToolDragState* dragState, int zoomed) {
  const SnapRules& rules = CurrentSnapRules();
  const int32_t chosen = ActiveSnapMode;
  if (ToolInRanges(tool, rules.wallSegmentTools, rules.wallSegmentToolCount)) ActiveSnapMode = kToolSnapOnSegment;
  LONG hitX = windowX, hitY = windowY;
  if (ActiveSnapMode != kNoSnapMode && !(IsWallTool(tool) && ActiveSnapMode == kToolSnapPerpendicular)) {
    const float bx = *x, by = *y, bz = *z;
    ApplyObjectSnap(windowX, windowY, x, y, z, allowSnap != 0, dragState, zoomed != 0);
    if (rules.wallPickUpAtSnappedPoint && (bx != *x || by != *y || bz != *z)) {
      const ViewTransformState& v = ViewTransform;
      float px = zoomed ? ScaleToScreen(*x) : *x, py = zoomed ? ScaleToScreen(*y) : *y;
      float pz = zoomed ? ScaleToScreen(*z) : *z;
      ProjectPointToView(&px, &py, &pz, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0],
                         v.origin[1], v.origin[2], 1);
      hitX = std::lround(px), hitY = std::lround(py);
    }
  }
  ActiveSnapMode = chosen;
  if (IsWallTool(tool)) PickUpWall(ActiveSettings(), tool, hitX, hitY);
}


// A wall tool over a wall's point or segment picks it up: the press will drag it, and over a
// selected point (or a fully selected segment without an object snap) the select tool takes
// over until the drag ends.
void PickUpWall(DesignSettings* s, int32_t tool, LONG windowX, LONG windowY) {
  ToolDragState probe{};
  probe.clickX = windowX, probe.clickY = windowY;
  const int16_t saved = s->pickTolerance;
  s->pickTolerance = static_cast<int16_t>(ScaleToScreenInt(20));
  const int16_t walls[] = {ObjectKind::Wall};
  const bool wallsOnly = CurrentSnapRules().wallPickUpWallsOnly;
  const bool hit =
      HitTestObjectsOnLayers(ActiveDesign->workingFloor, &probe, false, wallsOnly ? walls : nullptr, wallsOnly ? 1 : 0);
  s->pickTolerance = saved;
  if (!hit || !(probe.pointHit || probe.edgeHit) || !probe.firstPoint) {
    PlanToolDrag.hit = 0;
    return;
  }
  PlanToolDrag = probe;
  PlanToolDrag.hit = 1;
  const bool plainMode = ActiveSnapMode == kNoSnapMode || ActiveSnapMode == kToolSnapPerpendicular;
  const bool segment = !probe.pointHit && probe.edgeHit;
  const bool pointSelected = probe.pointHit && probe.firstPoint->selected;
  const bool segmentSelected =
      segment && plainMode && probe.firstPoint->selected && probe.secondPoint && probe.secondPoint->selected;
  if (pointSelected || segmentSelected) {
    SnapRememberedTool = tool;
    ActiveToolId = kToolSelect;
    if (!CrossHairSnapping) SetCursor(LoadCursor(nullptr, IDC_ARROW));
    SnapTemporarySelect = 1;
  }
  if (segment && !plainMode) PlanToolDrag.hit = 0;
}

}  // namespace

const SnapRules& EditorSnapRules() {
  static const SnapRules rules = MakeEditorSnapRules();
  return rules;
}

const SnapRules& CurrentSnapRules() {
  const SnapRules* own = CurrentModelProfile().snapRules;
  return own ? *own : EditorSnapRules();
}

void SnapDraggedPointAngle(const ToolDragState* drag, float anchorX, float anchorZ, float* x, float* z) {
  if (anchorX == kNoSegmentEnd && anchorZ == kNoSegmentEnd) return;
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !drag || !x || !z || !PlanDragMoved) return;
  const ObjectRecord* object = drag->object;
  if (!object || !drag->firstPoint) return;
  if (drag->pointHit) DragPoint(s, object, drag->firstPoint, anchorX, anchorZ, x, z);
  else if (drag->edgeHit && drag->secondPoint)
    DragSegment(s, object, drag->firstPoint, drag->secondPoint, anchorX, anchorZ, x, z);
}

void AngleStepSnap(float anchorX, float anchorZ, float* x, float* z, int force, int setCursor) {
  StepSnap(anchorX, anchorZ, x, z, !ShiftHeld() || force, setCursor, 5);
}

void AngleStepSnapForPolylines(float anchorX, float anchorZ, float* x, float* z, int force, int setCursor) {
  StepSnap(anchorX, anchorZ, x, z, (!ShiftHeld() || force) && TheSnapContext.outlineDrawing, setCursor, 5,
           CurrentSnapRules().polylineGridLengths);
}

void AngleStepSnapBy(float anchorX, float anchorZ, float* x, float* z, int force, int setCursor,
                     int32_t stepDegrees) {
  StepSnap(anchorX, anchorZ, x, z, ShiftHeld() || force, setCursor, stepDegrees);
}

void SetSnapCursor(float angle, int noDirection) {
  if (CrossHairSnapping) return;
  if (noDirection) {
    ShowSnapCursor(IDC_SIZEALL);
    return;
  }
  const float d = angle * kRadiansToDegrees;
  if (d < 22.5f || d > 337.5f || (d > 157.5f && d < 202.5f)) ShowSnapCursor(IDC_SIZEWE);
  else if ((d > 67.5f && d < 112.5f) || (d > 247.5f && d < 292.5f)) ShowSnapCursor(IDC_SIZENS);
  else if ((d > 22.4f && d < 67.6f) || (d > 202.4f && d < 247.6f)) ShowSnapCursor(IDC_SIZENESW);
  else if ((d > 112.4f && d < 157.6f) || (d > 292.4f && d < 337.6f)) ShowSnapCursor(IDC_SIZENWSE);
  else ShowSnapCursor(IDC_CROSS);
}

void ViewPointToDesign(float viewX, float viewY, float* x, float* y, float* z, int zoomed) {
  if (!x || !y || !z) return;
  const ViewTransformState& v = ViewTransform;
  float px = viewX, py = viewY;
  float pz = PlaneHeightAt(viewX, viewY, v.viewPlane[0], v.viewPlane[1], v.viewPlane[2], v.viewPlane[3]);
  if (v.perspective) ApplyPerspectiveScale(&px, &py, &pz, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
  ViewToWorld(&px, &py, &pz, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
              v.origin[2]);
  if (zoomed) px = ScaleFromScreen(px), py = ScaleFromScreen(py), pz = ScaleFromScreen(pz);
  *x = px, *y = py, *z = pz;
}

void SnapPoint(LONG windowX, LONG windowY, float* x, float* y, float* z, int allowSnap,
               const ToolDragState* dragState, int zoomed) {
  if (!x || !y || !z) return;
  const SnapRules& rules = CurrentSnapRules();
  if (!ActiveDesign && !rules.outputsAlwaysSet) return;
  DesignSettings* s = ActiveSettings();
  if (!s && !rules.outputsAlwaysSet) return;
  float px = static_cast<float>(windowX), py = static_cast<float>(windowY), pz = 0.0f;
  const ViewTransformState& v = ViewTransform;
  ViewToWorld(&px, &py, &pz, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
              v.origin[2]);
  if (zoomed) px = ScaleFromScreen(px), py = ScaleFromScreen(py), pz = ScaleFromScreen(pz);
  *x = px, *y = py, *z = pz;
  if (!ActiveDesign || !s) return;
  const int32_t tool = ActiveToolId;
  if (tool == -1) return;
  if (tool == kToolRotate || tool == kToolCadCircularArc) {
    // These tools place their points where the pointer is; a program may still let them snap to
    // an object.
    if (rules.gridlessToolsObjectSnap) ObjectSnapStep(tool, windowX, windowY, x, y, z, allowSnap, dragState, zoomed);
    return;
  }
  const float ax = TheDragContext.anchorPoint[0], az = TheDragContext.anchorPoint[2];
  bool handled = false;
  if (TheSnapContext.directionSnapSuspended || ActiveSnapMode == kToolSnapPerpendicular) {
    Grid(s, x, y, z, allowSnap);
    if (tool != kToolCadLine && !(tool >= kToolFillet && tool <= kToolChamfer)) MoveCursor();
  } else {
    // A program's own tool snaps as the editor's tool that serves it (the animator's select tool
    // as the editor's select tool; its path tools as tools of no rule of their own).
    switch (DirectionOf(EditorToolOf(tool), dragState != nullptr)) {
      case Direction::Step: AngleStepSnap(ax, az, x, z, 0, 1), handled = true; break;
      case Direction::StepNoCursor: AngleStepSnap(ax, az, x, z, 0, 0), handled = true; break;
      case Direction::Polyline: AngleStepSnapForPolylines(ax, az, x, z, 0, 0), handled = true; break;
      case Direction::GridOnly: Grid(s, x, y, z, allowSnap); break;
      case Direction::None: break;
      case Direction::Select:
        if (dragState) SelectDrag(s, *dragState, x, y, z, allowSnap);
        handled = true;
        break;
      case Direction::Other: Grid(s, x, y, z, allowSnap), MoveCursor(); break;
    }
  }
  if (!handled) {
    if (rules.drawingToolOptions) ApplyToolRules(s, tool, x, y, z, allowSnap);
    else ApplyPlainDrawingRules(s, tool, x, y, z, allowSnap);
  }
  ObjectSnapStep(tool, windowX, windowY, x, y, z, allowSnap, dragState, zoomed);
}

namespace {

void ApplyToolRules(DesignSettings* s, int32_t tool, float* x, float* y, float* z, int allowSnap) {
  const float ax = TheDragContext.anchorPoint[0], az = TheDragContext.anchorPoint[2];
  switch (tool) {
    case kToolCadMultigon:
      if (!ShiftHeld()) AngleStepSnap(ax, az, x, z, 0, 0);
      break;
    case kToolCadRectangle: EqualSidesByOption(TheSnapContext.rectangleEqualSides, *x, z); break;
    case kToolCadOval:
    case kToolLandFill: EqualSidesByOption(TheSnapContext.ovalEqualSides, *x, z); break;
    case kToolCadArc: EqualSidesByOption(TheSnapContext.arcEqualSides, *x, z); break;
    case kToolCadLine:
      if (!ShiftHeld() && !TheSnapContext.perpendicularActive) {
        Grid(s, x, y, z, allowSnap);
        AngleStepSnap(ax, az, x, z, 1, 1);
      } else {
        MoveCursor();
      }
      break;
    default: break;
  }
}

}  // namespace
