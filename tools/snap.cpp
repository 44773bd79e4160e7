/*
 * Turns a mouse position in the window into a design point and constrains it to suit the active
 * tool. SnapPoint undoes the view transform, lets DirectionOf sort the tool id into a rule, and
 * then gives tools that the rule did not finish a second pass of their own. The rules measure from
 * the anchor in TheSnapContext, which is only read here, so it must be set before a drag is
 * snapped. Angle snapping also keeps its last angle there for the next call, and segment drags
 * leave their moved end points there.
 */
#include "tools/snap.h"

#include "core/design.h"
#include "core/geometry.h"
#include "core/grid_snap.h"
#include "core/object.h"
#include "core/outline.h"
#include "core/plan_zoom.h"
#include "core/tool_state.h"
#include "core/units.h"
#include "core/view_transform.h"
#include "plan/plan_canvas.h"
#include "platform/ui/cursor.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_cleanup.h"

#include <cmath>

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

// Needs both the design's setting and the caller's consent. StepSnap calls SnapToGrid directly, so
// allowSnap has no influence on it.
void Grid(DesignSettings* s, float* x, float* y, float* z, int allowSnap) {
  if (s->snapToGrid && allowSnap) SnapToGrid(s, x, y, z);
}

// How the active tool constrains a point of its drag.
enum class Direction { Step, StepNoCursor, Polyline, GridOnly, None, Select, Other };

// Without a drag state the select tool gets no constraint, and the Step tools fall back to Other,
// which is grid and move cursor. Ids not listed also end as Other.
Direction DirectionOf(int32_t tool, bool withDragState) {
  auto in = [tool](int32_t low, int32_t high) { return tool >= low && tool <= high; };
  if (tool == 200) return withDragState ? Direction::Select : Direction::None;
  if (tool == 213 || in(7050, 7053) || tool == 7507) return withDragState ? Direction::Step : Direction::Other;
  if (tool == 7060 || tool == 7605) return Direction::StepNoCursor;
  if (tool == 7503 || tool == 7702) return Direction::GridOnly;
  if (in(7910, 7912)) return Direction::None;
  if (tool == 7000 || tool == 7059 || in(7061, 7064) || tool == 7306 || tool == 7309 || in(7500, 7502) ||
      tool == 7504 || tool == 7505 || tool == 7509 || tool == 7511 || tool == 7512 || in(7600, 7604) ||
      tool == 7606 || tool == 7703 || tool == 7707)
    return Direction::Polyline;
  return Direction::Other;
}

// With Shift held once the drag has moved, the point keeps to the anchor's row or column,
// whichever is nearer.
void ShiftLock(float* x, float* z) {
  if (!ShiftHeld() || !PlanDragMoved) return;
  const float* a = TheSnapContext.anchor;
  // With the anchor at (0, 0) and the point at (10, 3), x is farther away, so z becomes 0 and the
  // result is (10, 0). Equal distances lock x.
  if (!(std::fabs(a[0] - *x) > std::fabs(a[2] - *z))) *x = a[0];
  else *z = a[2];
}

// The dragged segment's two points moved as the pointer moved from the anchor.
void MoveSegmentEnds(const ToolDragState& drag, float x, float z) {
  // If either point is missing, segmentDragEnds keeps its earlier values. The result is stored as
  // x, z, x, z, taken from elements 0 and 2 of each position.
  if (!drag.firstPoint || !drag.secondPoint) return;
  const float dx = x - TheSnapContext.anchor[0], dz = z - TheSnapContext.anchor[2];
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

// The select tool's drag, by the kind of object it began on. Points of outlines that keep
// their neighbouring edges follow the grid until the neighbour constraint is built.
void SelectDrag(DesignSettings* s, const ToolDragState& drag, float* x, float* y, float* z, int allowSnap) {
  // Without an object or a hit the point stays as converted, not even put on the grid.
  const ObjectRecord* object = drag.object;
  if (!object || !drag.hit) return;
  const int16_t kind = object->kind;
  // A wall hit at neither a point nor an edge also leaves the point alone. Shift does not lock a
  // dragged wall point.
  if (kind == ObjectKind::Wall) {
    if (drag.pointHit) {
      Grid(s, x, y, z, allowSnap);
    } else if (drag.edgeHit) {
      Grid(s, x, y, z, allowSnap);
      ShiftLock(x, z);
      MoveSegmentEnds(drag, *x, *z);
      MoveCursor();
    }
    return;
  }
  if (kind == 29) {
    Grid(s, x, y, z, allowSnap);
    // Here Shift turns on steps of 90 degrees around the anchor. Without Shift, StepSnap takes its
    // released case, which snaps to the grid again and shows the move cursor.
    if (!drag.pointHit) AngleStepSnapBy(TheSnapContext.anchor[0], TheSnapContext.anchor[2], x, z, 0, 1, 90);
    return;
  }
  if (IsNeighbourConstrainedKind(kind)) {
    Grid(s, x, y, z, allowSnap);
    if (!drag.pointHit) ShiftLock(x, z);
    return;
  }
  if (IsMovedWholeKind(kind)) {
    Grid(s, x, y, z, allowSnap);
    ShiftLock(x, z);
    MoveCursor();
    return;
  }
  // The grid comes before the Shift lock, so a locked coordinate is exactly the anchor's even when
  // the anchor lies off the grid.
  Grid(s, x, y, z, allowSnap);
  MoveCursor();
  ShiftLock(x, z);
  if (drag.edgeHit && PlanDragMoved) MoveSegmentEnds(drag, *x, *z);
}

// z at the anchor's distance along x, on the side the pointer is: a square or a circle.
void EqualSides(float x, float* z) {
  const float* a = TheSnapContext.anchor;
  // With the anchor at (10, 10), x = 14 and z = 7 the side is 4 and z becomes 6. A z level with
  // the anchor counts as the lower side.
  const float side = std::fabs(x - a[0]);
  *z = *z > a[2] ? a[2] + side : a[2] - side;
}
void EqualSidesByOption(uint8_t option, float x, float* z) {
  // Shift inverts the option: when it is off Shift asks for equal sides, and when it is on Shift
  // releases them.
  if ((ShiftHeld() != (option != 0)) && PlanDragMoved) EqualSides(x, z);
}

// Steps of stepDegrees from the anchor when `steps` allows, else the released case.
void StepSnap(float anchorX, float anchorZ, float* x, float* z, bool steps, int setCursor, int32_t stepDegrees) {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return;
  // The released case: the point goes to the grid and the remembered angle is cleared, so a later
  // Ctrl starts from angle 0.
  if (!x || !z || !PlanDragMoved || !steps) {
    float y = 0.0f;
    if (x && z) SnapToGrid(s, x, &y, z);
    TheSnapContext.lastSnapAngle = 0.0f;
    if (setCursor) MoveCursor();
    return;
  }
  float length = Distance2D(anchorX, anchorZ, *x, *z);
  // On the anchor there is no direction, and the division below would fail. The point, the
  // remembered angle and the cursor stay as they are.
  if (length == 0.0f) return;
  float angle = 0.0f;
  if (CtrlHeld()) {
    // Ctrl freezes the direction of the previous call, so only the length follows the pointer.
    angle = TheSnapContext.lastSnapAngle;
  } else {
    // Rounding can push the quotient just past 1 or -1, where acos gives NaN, hence the clamp.
    // acos covers only half a turn, so points with z above the anchor's are mirrored into the
    // other half.
    angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, (*x - anchorX) / length)));
    if (*z > anchorZ) angle = 2.0f * kPi - angle;
  }
  const float step = static_cast<float>(stepDegrees > 0 ? stepDegrees : 5);
  // From (0, 0) to (10, -9) the angle is about 42 degrees, which steps of 5 round to 40. The
  // length of about 13.45 is kept, giving roughly (10.3, -8.6) when no grid applies.
  float degrees = std::round(angle * kRadiansToDegrees / step) * step;
  // An angle of 358 rounds to 360, which is stored as 0 so that a direction has one value.
  if (degrees >= 360.0f) degrees = 0.0f;
  angle = degrees * kPi / 180.0f;
  TheSnapContext.lastSnapAngle = angle;
  if (s->snapIncrement[0] != 0.0f && s->snapToGrid) {
    const float g = DesignToPlanPoints(s->snapIncrement[0], s, 0);
    // The distance from the anchor, not the coordinates, becomes a whole number of grid steps:
    // with g = 4 a length of 13.45 becomes 12. A length below one step becomes 0 and puts the
    // point on the anchor.
    if (g > 0.0f && std::isfinite(g)) length = std::floor(length / g) * g;
  }
  *x = anchorX + std::cos(angle) * length;
  *z = anchorZ - std::sin(angle) * length;
  if (setCursor) SetSnapCursor(angle, 0);
}

}  // namespace

void AngleStepSnap(float anchorX, float anchorZ, float* x, float* z, int force, int setCursor) {
  StepSnap(anchorX, anchorZ, x, z, !ShiftHeld() || force, setCursor, 5);
}

void AngleStepSnapForPolylines(float anchorX, float anchorZ, float* x, float* z, int force, int setCursor) {
  // Outside outline drawing the point gets the released case, and force does not change that.
  StepSnap(anchorX, anchorZ, x, z, (!ShiftHeld() || force) && TheSnapContext.outlineDrawing, setCursor, 5);
}

void AngleStepSnapBy(float anchorX, float anchorZ, float* x, float* z, int force, int setCursor,
                     int32_t stepDegrees) {
  // Shift works the other way round from AngleStepSnap: holding it turns the steps on.
  StepSnap(anchorX, anchorZ, x, z, ShiftHeld() || force, setCursor, stepDegrees);
}

void SetSnapCursor(float angle, int noDirection) {
  if (CrossHairSnapping) return;
  if (noDirection) {
    ShowSnapCursor(IDC_SIZEALL);
    return;
  }
  // Each cursor covers about 45 degrees around its direction and the opposite one. The diagonal
  // ranges reach 0.1 further, so an exact boundary such as 22.5 gets a diagonal cursor instead of
  // the cross.
  const float d = angle * kRadiansToDegrees;
  if (d < 22.5f || d > 337.5f || (d > 157.5f && d < 202.5f)) ShowSnapCursor(IDC_SIZEWE);
  else if ((d > 67.5f && d < 112.5f) || (d > 247.5f && d < 292.5f)) ShowSnapCursor(IDC_SIZENS);
  else if ((d > 22.4f && d < 67.6f) || (d > 202.4f && d < 247.6f)) ShowSnapCursor(IDC_SIZENESW);
  else if ((d > 112.4f && d < 157.6f) || (d > 292.4f && d < 337.6f)) ShowSnapCursor(IDC_SIZENWSE);
  else ShowSnapCursor(IDC_CROSS);
}

void SnapPoint(LONG windowX, LONG windowY, float* x, float* y, float* z, int allowSnap,
               const ToolDragState* dragState, int zoomed) {
  if (!ActiveDesign || !x || !y || !z) return;
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  float px = static_cast<float>(windowX), py = static_cast<float>(windowY), pz = 0.0f;
  const ViewTransformState& v = ViewTransform;
  ViewToWorld(&px, &py, &pz, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
              v.origin[2]);
  // Scaling has to precede the snapping, since the anchor and the grid are compared with the
  // scaled point.
  if (zoomed) px = ScaleFromScreen(px), py = ScaleFromScreen(py), pz = ScaleFromScreen(pz);
  *x = px, *y = py, *z = pz;
  const int32_t tool = ActiveToolId;
  // With tool -1, and with the two tools below, the caller gets the plain converted point.
  if (tool == -1) return;
  if (tool == 202 || tool == 7705) return;
  const float ax = TheSnapContext.anchor[0], az = TheSnapContext.anchor[2];
  bool handled = false;
  // This branch replaces only the first pass. handled stays false, so tool 7706, for one, still
  // gets its angle steps below.
  if (TheSnapContext.directionSnapSuspended || ActiveSnapMode == 506) {
    Grid(s, x, y, z, allowSnap);
    if (tool != 7702 && !(tool >= 7910 && tool <= 7912)) MoveCursor();
  } else {
    switch (DirectionOf(tool, dragState != nullptr)) {
      // The angle rules finish the point, so they set handled and skip the second pass.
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
  if (handled) return;
  switch (tool) {
    case 7706:
      // The point is already on the grid from the first pass; Shift keeps that result.
      if (!ShiftHeld()) AngleStepSnap(ax, az, x, z, 0, 0);
      break;
    // x has had its grid snap by now, and z is derived from it, so the sides stay equal even if z
    // leaves the grid.
    case 7700: EqualSidesByOption(TheSnapContext.rectangleEqualSides, *x, z); break;
    case 7701:
    case 7503: EqualSidesByOption(TheSnapContext.ovalEqualSides, *x, z); break;
    case 7704: EqualSidesByOption(TheSnapContext.arcEqualSides, *x, z); break;
    case 7702:
      // With Shift held or a perpendicular active, the point keeps the result of the first pass
      // and only the cursor changes.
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
