/*
 * Runs three drags of the select tool: stretching the selection, turning it, and the rubber band
 * that selects. Each is called with phase 1 at the press, 2 while the pointer moves and 3 at the
 * release. The stretch and the turn work out their geometry afresh in every call from DragStartBox
 * and TheDragContext, draw only feedback until the release, and then change the selected objects
 * with a single operation. Little is carried between calls: TheStretchState for the stretch and
 * the press angle in dragTrack[9] for the turn.
 */
#include "tools/selection_transforms.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/layer.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/profile/tools.h"
#include "core/records/selection.h"
#include "core/appearance/shared_attributes.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "pages/properties_pane.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "plan/plan_redraw.h"
#include "plan/plan_view.h"
#include "plan/selection_marks.h"
#include "platform/ui/ui.h"
#include "services/status_readouts.h"
#include "services/shell_requests.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"
#include "tools/tool_handlers.h"

#include <algorithm>
#include <cmath>

// Filled at the press of a stretch and read until its release: the smallest factor of each axis
// and the view orientation to give back.
StretchState TheStretchState;

// Takes two opposite corners in any order: (30, 5) and (10, 20) give left 10, top 5, right 30,
// bottom 20. A null rectangle is ignored.
void NormalizeRect16(RECT* rect, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!rect) return;
  rect->left = std::min(x1, x2), rect->right = std::max(x1, x2);
  rect->top = std::min(y1, y2), rect->bottom = std::max(y1, y2);
}

namespace {

constexpr float kPi = 3.14159265358979f;
// Compared with half the selection's size on an axis, so an axis less than 8 units across is left
// unstretched.
constexpr float kUnstretchedWithin = 4.0f;
// In the plan a stretch can shrink the selection to no less than an eighth of its size.
constexpr float kPlanMinimumScale = 0.125f;
// A size, not a factor: the stretch divides it by the selection's size on the axis to get that
// axis's smallest factor.
constexpr float kFrontMinimumSize = 10.0f;

bool Shift() { return (PlanConstraintKeys & kShiftKeyBit) != 0; }
bool Ctrl() { return (PlanConstraintKeys & kCtrlKeyBit) != 0; }
bool InPlanView() { return GetCurrentViewCommand() == kCmdViewPlan; }

// The box index of the low end of an axis (0 x, 1 y, 2 z); the high end is 3 further.
int BoxLow(int axis) { return axis == 0 ? 1 : axis == 1 ? 0 : 2; }

// The client area in logical units.
RECT ClientLogical(HDC dc) {
  RECT r{};
  GetClientRect(ActivePlanCanvas, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  DPtoLP(dc, corners, 2);
  return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Invalidates, with erasing, the view rectangle of the selection in device units grown by 5.
void InvalidateSelectionArea(LayerRecord* floors) {
  if (!ActivePlanCanvas || !floors) return;
  // Starts inside out, so that a floor without selected objects leaves it unset and the test below
  // can return before anything is invalidated.
  float view[4] = {kExtentUnset, kExtentUnset, -kExtentUnset, -kExtentUnset};
  AccumulateLevelBoxViewExtents(floors, true, view);
  if (IsViewRectUnset(view)) return;
  ScaleFloatRectToScreen(view);
  // The view box holds the vertical value first, hence the swapped indices when the points are
  // built.
  POINT corners[2] = {{RoundToDevice(view[1]), RoundToDevice(view[0])}, {RoundToDevice(view[3]), RoundToDevice(view[2])}};
  PlanCanvasDC canvas;
  if (canvas.dc) LPtoDP(canvas.dc, corners, 2);
  // Put in order again after the conversion, since the mapping of the canvas may turn an axis
  // round. The margin is added in device units, so it stays 5 pixels at any zoom.
  RECT r = NormalizeRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  InflateRect(&r, 5, 5);
  InvalidateRect(ActivePlanCanvas, &r, TRUE);
}

// The elevation views besides the plan.
bool InBoxView() {
  // In these views the stretch shows just the scaled box; in the others the selected objects
  // themselves are redrawn as feedback.
  switch (GetCurrentViewCommand()) {
    case kCmdViewPlan: case kCmd3DLotFront: case kCmd3DLotLeft: case kCmd3DLotRight: case kCmd3DLotBack:
      return true;
    default:
      return false;
  }
}

// The sizes of the selection at the press in the design's unit, x, y and z.
void PressSizes(const DesignSettings* s, float* sizes) {
  const float* b = DragStartBox;
  sizes[0] = PlanPointsToDesign(b[4] - b[1], s, 0);
  sizes[1] = PlanPointsToDesign(b[3] - b[0], s, 0);
  sizes[2] = PlanPointsToDesign(b[5] - b[2], s, 0);
}

void ShowStretchedSizes(const DesignSettings* s, const float* factors) {
  float sizes[3];
  PressSizes(s, sizes);
  // The readout takes x, z, y, while sizes and factors are kept as x, y, z.
  ShowDimensionsInStatusBar(sizes[0] * factors[0], sizes[2] * factors[2], sizes[1] * factors[1]);
}

// A factor held to the axis's smallest magnitude, keeping its sign.
float Limited(float factor, float minimum) {
  // With a minimum of 0.125, 0.05 becomes 0.125 and -0.05 becomes -0.125, so a mirrored stretch
  // stays mirrored. A factor of 0 counts as positive, and a minimum of 0 means no limit.
  if (minimum > 0.0f && std::fabs(factor) < minimum) return factor < 0.0f ? -minimum : minimum;
  return factor;
}

}  // namespace

// Scales the selection on the two axes of the view. On each axis the box edge on the side of the
// press moves and the opposite edge stays fixed. The pointer is read from dragTrack[3..5], not
// from the arguments.
void StretchSelectionTool(float, float, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  StretchState& st = TheStretchState;
  float box[6];
  std::copy(DragStartBox, DragStartBox + 6, box);
  float track[11];
  std::copy(TheDragContext.dragTrack, TheDragContext.dragTrack + 11, track);
  if (phase == 1) {
    std::fill(st.minimumScale, st.minimumScale + 3, 0.0f);
    st.orientationForced = 0;
    // Ctrl outside the plan view stretches only vertically, for which orientation 1 is forced here
    // and given back at the release.
    if (Ctrl() && !InPlanView()) {
      st.savedViewOrientation = s->viewOrientation;
      st.orientationForced = 1;
      s->viewOrientation = 1;
    }
  }
  const int16_t view = s->viewOrientation;
  int axes[2];
  if (!ViewAxesOf(view, &axes[0], &axes[1])) return;
  float fixed[3] = {0, 0, 0}, moving[3] = {0, 0, 0}, middle[3] = {0, 0, 0};
  // Points into the shared context, unlike box and track, which are copies. The edge written to it
  // below is what later calls find as the press point, so they choose the same side again.
  float* anchor = TheDragContext.anchorPoint;
  for (int axis : axes) {
    const float low = box[BoxLow(axis)], high = box[BoxLow(axis) + 3];
    middle[axis] = (low + high) / 2.0f;
    // With x from 0 to 100 and a press at 98, 0 is fixed and 100 moves. A press exactly in the
    // middle takes the low edge.
    if (anchor[axis] > middle[axis]) fixed[axis] = low, moving[axis] = high;
    else fixed[axis] = high, moving[axis] = low;
    anchor[axis] = moving[axis];
    track[axis] = moving[axis];
  }
  if (view == 1) {
    // A flat axis seen edge-on has no size to keep.
    for (int axis : axes) {
      // A selection 200 units wide gets 10 / 200 = 0.05 as its smallest factor, so it cannot
      // become narrower than 10. The test for zero keeps a flat axis from dividing by it.
      const float size = fixed[axis] - moving[axis];
      st.minimumScale[axis] = size != 0.0f ? std::fabs(kFrontMinimumSize / size) : 0.0f;
    }
  } else if (view == 2) {
    st.minimumScale[0] = st.minimumScale[2] = kPlanMinimumScale;
  }
  if (view == 1 || view == 3) {
    for (int axis : axes) {
      // On a thin axis the scale is taken about the middle and the pointer is set back to the
      // moving edge, so the ratio comes out as 1. The loop stops at the first such axis.
      if (std::fabs(moving[axis] - middle[axis]) < kUnstretchedWithin) {
        fixed[axis] = middle[axis];
        track[3 + axis] = anchor[axis];
        break;
      }
    }
    // The pointer's x is replaced by the edge it started from, so that a sideways movement does
    // not reach the feedback either.
    if (view == 1 && Ctrl() && !InPlanView()) track[3] = anchor[0];
  }
  const bool forcedVertical = Ctrl() && !InPlanView();
  if (PlanToolDrag.hit) {
    // Marks the old place while the objects are still there; the second call, after the operation,
    // marks the new one.
    if (phase == 3) InvalidateSelectionArea(design->firstFloor);
    float f[2];
    for (int i = 0; i < 2; ++i) {
      const int axis = axes[i];
      // f follows the order of axes, while factors further down is indexed by the axis itself (0
      // x, 1 y, 2 z).
      f[i] = ScaleRatioFromAnchor(moving[axis], track[3 + axis], fixed[axis]);
      if (view == 1 || view == 2) f[i] = Limited(f[i], st.minimumScale[axis]);
    }
    // Shift stretches one axis only, the one with the factor of larger magnitude: 1.5 and 0.8
    // become 1.5 and 1.
    if (Shift()) (std::fabs(f[0]) < std::fabs(f[1]) ? f[0] : f[1]) = 1.0f;
    if (forcedVertical) f[0] = 1.0f;
    float scaled[6];
    std::copy(box, box + 6, scaled);
    // Scales the low corner and then the high corner. The axis that the view does not show keeps
    // its values.
    for (int corner = 0; corner < 2; ++corner) {
      float* a = &scaled[BoxLow(axes[0]) + 3 * corner];
      float* b = &scaled[BoxLow(axes[1]) + 3 * corner];
      ScalePointAbout(a, b, fixed[axes[0]], fixed[axes[1]], f[0], f[1]);
    }
    float factors[3] = {1, 1, 1};
    factors[axes[0]] = f[0], factors[axes[1]] = f[1];
    ShowStretchedSizes(s, factors);
    PlanCanvasDC canvas;
    if (canvas.dc) {
      if (InBoxView()) {
        DrawExtentsBoxXor(canvas.dc, scaled);
      } else {
        const RECT clip = ClientLogical(canvas.dc);
        const uint32_t flags = kDrawSelectedOnly | kDrawXorFeedback | kDrawApplyScale | kDrawMoveSelectedPoints |
                               (Shift() ? kDrawConstrainMove : 0u);
        RedrawPlanObjects(canvas.dc, design->firstFloor, &clip, flags,
                          reinterpret_cast<const PlanDragTransform*>(track));
      }
    }
  }
  if (phase != 3) return;
  float factors[3] = {1, 1, 1};
  for (int axis : axes) {
    const float d = moving[axis] - fixed[axis];
    // The factors are worked out again because those of the feedback exist only when something was
    // hit. With the fixed edge at 0, the moving one at 100 and the pointer at 150 the factor is
    // 1.5; an axis without size gets 1 instead of a division by zero.
    factors[axis] = Limited(d == 0.0f ? 1.0f : (track[3 + axis] - fixed[axis]) / d, st.minimumScale[axis]);
  }
  // The same rules for Shift and Ctrl as in the feedback, so that the objects end up where they
  // were shown.
  if (Shift()) {
    float& a = factors[axes[0]];
    float& b = factors[axes[1]];
    (std::fabs(a) < std::fabs(b) ? a : b) = 1.0f;
  }
  if (forcedVertical) factors[0] = 1.0f;
  TransformParams record{};
  for (int i = 0; i < 3; ++i) record.scale[i] = factors[i], record.centre[i] = fixed[i];
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ApplyOperationToLayers(design->firstFloor, true, kOperationResize, &record);
  SetCursor(cursor);
  InvalidateSelectionArea(design->firstFloor);
  ShowStretchedSizes(s, factors);
  EndToolDrag();
  // Decided by the flag set at the press and not by the key, which may have been let go during the
  // drag.
  if (st.orientationForced) {
    s->viewOrientation = st.savedViewOrientation;
    st.orientationForced = 0;
  }
}

// The point moved onto the nearest of the eight directions from the centre: the diagonal when it
// lies between half and twice as far across as along, else the nearer axis.
static void ConstrainToEightDirections(float cx, float cz, float* x, float* z) {
  // From a centre at (0, 0), (10, 7) becomes (10, 10), since 7 lies between 5 and 20; (10, 3)
  // becomes (10, 0) and (3, 10) becomes (0, 10). The diagonal keeps x and sets z to match, so the
  // distance from the centre changes.
  const float dx = std::fabs(*x - cx), dz = std::fabs(*z - cz);
  if (dz > dx / 2 && dz < 2 * dx) *z = *z >= cz ? cz + dx : cz - dx;
  else if (dz < dx) *z = cz;
  else *x = cx;
}

// Turns the selection about the middle of its box at the press. The turn is the difference between
// the pointer's direction now and its direction at the press, both taken after the same snapping.
void RotateTool(float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  if (phase == 1) ShowDimensionsInStatusBar(0, 0, 0);
  const float* box = DragStartBox;
  float track[11];
  std::copy(TheDragContext.dragTrack, TheDragContext.dragTrack + 11, track);
  const int16_t view = s->viewOrientation;
  int axes[2];
  const bool known = ViewAxesOf(view, &axes[0], &axes[1]);
  // Only the two axes of the view get the middle of the box; the third keeps what the context
  // holds for it.
  if (known)
    for (int axis : axes) track[6 + axis] = (box[BoxLow(axis)] + box[BoxLow(axis) + 3]) / 2.0f;
  const float* centre = &track[6];
  float pointer[3] = {x, y, z};
  float current = 0.0f, length = 0.0f;
  if (view == 2 && CurrentToolsProfile().rotateToEightDirections) {
    // In this profile Shift frees the pointer from the eight directions.
    if (!Shift()) ConstrainToEightDirections(centre[0], centre[2], &pointer[0], &pointer[2]);
    // The snapped point replaces the release point, and it is this point that the test for a turn
    // compares with the press.
    if (phase == 3) TheDragContext.upPoint[0] = pointer[0], TheDragContext.upPoint[2] = pointer[2];
    current = PolarFromPoints(centre[0], centre[2], pointer[0], pointer[2], &length);
  } else if (view == 2) {
    const float direction = PolarFromPoints(centre[0], centre[2], x, z, &length);
    // Rounds to steps of 5 degrees: 47 gives 9.9, cut to 9, which is 45; 48 gives 10.1, which is
    // 50. The pointer is then put back at its old distance in that direction.
    const float degrees = float(int32_t(direction * 180.0f / kPi / 5.0f + 0.5f)) * 5.0f;
    float dx = 0, dz = 0;
    OffsetByPolar(degrees * kPi / 180.0f, length, &dx, &dz);
    pointer[0] = centre[0] + dx, pointer[2] = centre[2] + dz;
    if (phase == 3) TheDragContext.upPoint[0] = pointer[0], TheDragContext.upPoint[2] = pointer[2];
    current = PolarFromPoints(centre[0], centre[2], pointer[0], pointer[2], &length);
  } else if (known) {
    current = PolarFromPoints(centre[axes[0]], centre[axes[1]], pointer[axes[0]], pointer[axes[1]], &length);
  }
  // The press angle has to go into the shared context, because track is a new copy in each call.
  if (phase == 1) TheDragContext.dragTrack[9] = current;
  track[9] = TheDragContext.dragTrack[9];
  track[10] = current;
  const float turn = AngleDifference(track[9], current);
  if (view == 2) {
    float degrees = turn * 180.0f / kPi;
    // For the readout only: a turn of -90 is shown as 270, while the operation gets the signed
    // angle.
    if (degrees < 0.0f) degrees += 360.0f;
    ShowAngleInStatusBar(degrees);
  }
  const float* up = TheDragContext.upPoint;
  const float* anchor = TheDragContext.anchorPoint;
  // A release on the press point applies no operation, but the drag is still ended and the readout
  // cleared below.
  const bool turned = up[0] != anchor[0] || up[1] != anchor[1] || up[2] != anchor[2];
  if (PlanToolDrag.hit) {
    if (phase == 3 && turned) InvalidateSelectionArea(design->firstFloor);
    PlanCanvasDC canvas;
    if (canvas.dc) {
      const RECT clip = ClientLogical(canvas.dc);
      uint32_t flags = kDrawSelectedOnly | kDrawXorFeedback | kDrawApplyRotation | kDrawMoveSelectedPoints;
      if (phase == 1) flags |= kDrawRedHighlight;
      if (Shift()) flags |= kDrawConstrainMove;
      // The redraw reads these floats as a PlanDragTransform, so their order must fit it: here the
      // centre stands at 6 to 8, the press angle at 9 and the current angle at 10.
      RedrawPlanObjects(canvas.dc, design->firstFloor, &clip, flags, reinterpret_cast<const PlanDragTransform*>(track));
    }
  }
  if (phase != 3) return;
  if (turned) {
    TransformParams record{};
    record.angle = turn;
    std::copy(centre, centre + 3, record.centre);
    HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ApplyOperationToLayers(design->firstFloor, true, kOperationRotate, &record);
    SetCursor(cursor);
    InvalidateSelectionArea(design->firstFloor);
    UpdatePropertiesPane(1);
  }
  EndToolDrag();
  InvalidatePlanView();
  ShowAngleInStatusBar(kNoAngle);
}

// Draws the band from the press to the pointer and selects by it at the release. There is no early
// return without a design, so that the drag is ended in that case too.
void SelectionMarqueeTool(int32_t, int32_t, float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  PlanCanvasDC canvas;
  if (phase == 1 && design && ActiveSettings()) ShowAreaInStatusBar(0, 0);
  const float* a = TheDragContext.anchorPoint;
  float x1 = a[0], y1 = a[1], z1 = a[2], x2 = x, y2 = y, z2 = z;
  // From here on x1, y1, x2 and y2 are view coordinates, used for the band and for the selection.
  // The area readout uses the unprojected x and z.
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, 0);
  if (canvas.dc) {
    // The editor's band is solid magenta; a program may draw it dotted black.
    const bool dotted = CurrentToolsProfile().marqueeDottedBlack;
    HPEN pen = dotted ? CreatePen(PS_DOT, 1, RGB(0, 0, 0)) : CreatePen(PS_SOLID, 1, RGB(192, 0, 192));
    HGDIOBJ old = pen ? SelectObject(canvas.dc, pen) : nullptr;
    if (IsInsidePlanClip(x1, y1, x2, y2)) {
      const POINT c[5] = {{RoundToDevice(x1), RoundToDevice(y1)}, {RoundToDevice(x2), RoundToDevice(y1)},
                          {RoundToDevice(x2), RoundToDevice(y2)}, {RoundToDevice(x1), RoundToDevice(y2)},
                          {RoundToDevice(x1), RoundToDevice(y1)}};
      MoveToEx(canvas.dc, c[0].x, c[0].y, nullptr);
      for (int i = 1; i < 5; ++i) LineTo(canvas.dc, c[i].x, c[i].y);
    }
    if (design && ActiveSettings()) ShowAreaInStatusBar(std::fabs(a[0] - x), std::fabs(a[2] - z));
    // The old pen goes back first, because a pen must not be deleted while it is selected into a
    // device context.
    if (old) SelectObject(canvas.dc, old);
    if (pen) DeleteObject(pen);
  }
  if (phase != 3) return;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (s && design->firstFloor) {
    const uint8_t mode = Shift() ? 3 : 1;
    // Without any movement both corners coincide, and the added 1 makes a rectangle of 1 by 1
    // instead of an empty one.
    const RECT r = NormalizeRect(RoundToDevice(x1), RoundToDevice(y1), RoundToDevice(x2) + 1, RoundToDevice(y2) + 1);
    SelectLayersInRect(design->firstFloor, &r, mode, true);
    // The panes follow only once the new selection stands. The elevation state is loaded, merged
    // over the floors and then shown; the default properties are likewise captured before the
    // merge works on them.
    GetWorkingElevationState(s, &s->elevationPane);
    ApplyEditToLayers(design->firstFloor, kOperationMergeElevation, s);
    ShowElevationState(&s->elevationPane);
    CaptureDefaultObjectProperties(s, &s->defaultProperties);
    ApplyOperationToLayers(design->firstFloor, true, kOperationMergeProperties, s);
    RedrawStyleToolPane(1);
  }
  EndToolDrag();
  if (design && ActiveSettings()) ShowAreaInStatusBar(0, 0);
}
