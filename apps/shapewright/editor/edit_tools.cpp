#include "apps/shapewright/editor/edit_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/point_transforms.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/hit_tests.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/model_snaps.h"
#include "apps/shapewright/editor/shape_tools.h"
#include "apps/shapewright/editor/view_drags.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/editor/view_presses.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/geometry/transforms.h"
#include "services/input_polling.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "tools/snap_pane.h"
#include "tools/tool_cleanup.h"

ModelToolDragRecord ModelToolDragState;

namespace {

constexpr float kPi = 3.14159265358979f;

// A box's bounds by axis (0 x, 1 y, 2 z); the box keeps min y, x, z, max y, x, z.
int MinIndex(int axis) { return axis == 0 ? 1 : axis == 1 ? 0 : 2; }
float BoxMin(const ModelBox3D& b, int axis) { return b.v[MinIndex(axis)]; }
float BoxMax(const ModelBox3D& b, int axis) { return b.v[MinIndex(axis) + 3]; }
bool BoxEmpty(const ModelBox3D& b) {
  return std::any_of(b.v, b.v + 3, [](float v) { return v >= 30000.0f; }) ||
         std::any_of(b.v + 3, b.v + 6, [](float v) { return v <= -30000.0f; });
}
const ModelBox3D& PressBox() { return ModelDragStartState.selectionBox; }
bool ShiftHeld() { return (DragModifierFlags & kShiftHeld) != 0; }
bool PointMode() { return IsPointSelectionMode(); }

// Runs one phase's drawing with the inverting mix mode selected into the view's context, the
// previous mode put back afterwards.
template <typename Body>
void Inverted(Body&& body) {
  HDC dc = ModelToolDragState.dc;
  const int old = dc ? SetROP2(dc, R2_NOT) : 0;
  body();
  if (dc) SetROP2(dc, old);
}

// The bounds a moved or resized selection stays in: the working area when grid constrain is on
// and the selection lies inside it on the plane's axes, else three times the area (y from three
// times its top to as far below the floor). True when the bounds are the area itself.
bool DragBounds(const ModelSettings* s, int u, int v, float lo[3], float hi[3]) {
  const ModelBox3D& box = PressBox();
  bool inside = s->U8(ModelCommandField::kGridConstraint) != 0;
  for (int axis : {u, v})
    inside = inside && BoxMin(box, axis) >= WorkingAreaMin(s, axis) && BoxMax(box, axis) <= WorkingAreaMax(s, axis);
  for (int axis = 0; axis < 3; ++axis) {
    if (inside) {
      lo[axis] = WorkingAreaMin(s, axis), hi[axis] = WorkingAreaMax(s, axis);
    } else {
      lo[axis] = 3 * WorkingAreaMin(s, axis);
      hi[axis] = axis == 1 ? -3 * WorkingAreaMin(s, axis) : 3 * WorkingAreaMax(s, axis);
    }
  }
  return inside;
}

// A shown grid plane across an axis: the side grid across x, the floor grid across y, the front
// grid across z; its position is the draw plane's origin on that axis.
bool GridWall(const ModelSettings* s, int axis, float* at) {
  const int shown = axis == 0 ? 2 : axis == 1 ? 0 : 1;
  if (!s->U8(ModelCommandField::kPlaneLimits + shown)) return false;
  *at = s->F(ModelField::kDrawPlaneOrigin + 4 * axis);
  return true;
}

}  // namespace

// Wire frames drawn black on white into a picture of the view's size first and the view inverted
// where the picture is black: drawn twice it is gone, and edges that lie on one another (a box's
// front and back faces in an axis view) do not cancel each other out as lines inverted one by one
// would. Without memory for the picture the lines are inverted one by one.
void InvertWireThroughPicture(const std::function<void(HDC target, int32_t extraFlags)>& draw) {
  HDC dc = ModelToolDragState.dc;
  HWND view = CurrentModelView;
  if (!dc || !view || !ActiveModel) return;
  constexpr DWORD kInvertUnderBlack = 0x00990066;  // the view XOR the picture's inverse
  HBITMAP oldBitmap = nullptr;
  HDC picture = CreateViewOffscreenDc(view, &oldBitmap, true);
  HBITMAP bitmap = picture ? static_cast<HBITMAP>(GetCurrentObject(picture, OBJ_BITMAP)) : nullptr;
  if (!picture || !bitmap || !oldBitmap) {
    if (picture) DeleteDC(picture);
    draw(dc, kDrawXor);
    return;
  }
  RECT r;
  GetClientRect(view, &r);
  DPtoLP(dc, reinterpret_cast<POINT*>(&r), 2);
  const int w = r.right - r.left, h = r.bottom - r.top;
  PatBlt(picture, r.left, r.top, w, h, WHITENESS);
  draw(picture, 0);
  BitBlt(dc, r.left, r.top, w, h, picture, r.left, r.top, kInvertUnderBlack);
  SelectObject(picture, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(picture);
}

void ReleaseModelToolCapture() {
  if (CurrentModelView && GetCapture() == CurrentModelView) ReleaseCapture();
}

namespace {

// The selected objects' wire frame as the drag's transform leaves it, inverted on the view.
void DrawSelectionFeedback(int32_t flags, const DragRecord& record) {
  constexpr int32_t kWire = kDrawSelected | kDrawBlack | kDragSelectedOnly;
  InvertWireThroughPicture([&](HDC target, int32_t extra) {
    DrawModelLayers(target, ActiveModel->firstLayer, nullptr, kWire | extra | flags, &record);
  });
}

void DrawBoxFeedback(const ModelBox3D& box) {
  if (ModelToolDragState.dc && !BoxEmpty(box)) DrawBoxOutline(ModelToolDragState.dc, box);
}

void Apply(int code, PointTransformRecord record, const char* label) {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, code, &record);
  SetCursor(previous);
  PushUndoStateForModeller(LookupUiText(label));
  InvalidateModelView();
}

PointTransformRecord NeutralRecord() {
  PointTransformRecord r{};
  r.scale[0] = r.scale[1] = r.scale[2] = 1.0f;
  return r;
}

bool ReleasedAwayFromAnchor() {
  const ModelToolDragRecord& st = ModelToolDragState;
  return st.release[0] != st.anchor[0] || st.release[1] != st.anchor[1] || st.release[2] != st.anchor[2];
}

void EndCapture() { ReleaseModelToolCapture(); }

// The centre of the press's selection box on the draw plane's axes, over the drag's pivot.
DragRecord AboutSelectionCentre(int u, int v) {
  DragRecord copy = ModelToolDragState.drag;
  const ModelBox3D& box = PressBox();
  if (!BoxEmpty(box))
    for (int axis : {u, v}) copy.anchor[axis] = BoxMin(box, axis) + (BoxMax(box, axis) - BoxMin(box, axis)) / 2;
  return copy;
}

// After a marquee or polygon: the object pane for a new selection, the common state, readouts.
void RefreshAfterAreaSelection() {
  if (!ActiveModel || !ActiveModel->firstLayer) return;
  bool any = false;
  for (const ModelLayer* l = ActiveModel->firstLayer; l && !any; l = l->next)
    for (const ModelObject* o = l->firstObject; o && !any; o = o->next) any = IsModelObjectSelected(o);
  if (any && ManualPaneActivation == 0) SelectSidePaneTab(0);
  RefreshCommonSelectionState();
  UpdateModelReadouts();
}

std::vector<std::pair<ModelPoint*, uint8_t>> SelectionBeforePress;

void RestoreSelectionBeforePress() {
  for (auto& [point, selected] : SelectionBeforePress) point->selected = selected;
  SelectionBeforePress.clear();
  RefreshCommonSelectionState();
  UpdateModelReadouts();
}

// The marquee's dotted rectangle, inverted: drawn twice it is gone.
void InvertMarquee(const RECT& r) {
  HDC dc = ModelToolDragState.dc;
  if (!dc || (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)) return;
  const int old = SetROP2(dc, R2_NOTXORPEN);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  if (oldPen) SelectObject(dc, oldPen);
  if (pen) DeleteObject(pen);
  SetROP2(dc, old);
}

RECT Normalised(POINT a, POINT b) {
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The marquee as it is drawn: in the 2D top view between the projections of the press's model
// point and the current one (so it keeps to the working area the points are clamped to; nothing
// when either lies off the drawing's range), in every other view between the view points.
RECT MarqueeShown(int32_t vx, int32_t vy, float x, float y, float z) {
  if (GetCurrentViewCommandForModeller() != kModelCmdView2dTop) return Normalised(ModelToolDragState.down, POINT{vx, vy});
  const float current[3] = {x, y, z};
  float a[3], b[3];
  ProjectModelPointToView(ModelToolDragState.anchor, a);
  ProjectModelPointToView(current, b);
  const float values[4] = {a[0], a[1], b[0], b[1]};
  if (std::any_of(values, values + 4, [](float v) { return v <= -30000.0f || v >= 30000.0f; })) return RECT{0, 0, 0, 0};
  const auto whole = [](float v) { return static_cast<LONG>(v + 0.5f); };
  return Normalised(POINT{whole(a[0]), whole(a[1])}, POINT{whole(b[0]), whole(b[1])});
}

// What every edit handler starts from: the settings and the draw plane's two axes; false without
// an active design.
struct PlaneOfDrag {
  const ModelSettings* s = nullptr;
  int u = 0, v = 2;
  float* start = ModelToolDragState.drag.oldPoint;
  float* current = ModelToolDragState.drag.newPoint;
};
bool StartHandler(PlaneOfDrag* c) {
  c->s = ActiveModelSettings();
  if (!c->s || !ActiveModel) return false;
  GetDrawPlaneAxes(c->s, &c->u, &c->v);
  return true;
}

}  // namespace

// ===================================================================== drag protocol
bool HasShiftStateChanged() {
  const bool down = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
  return down != ShiftHeld();
}

namespace {

// The model point of a view point: snapped, the zoom undone; kept inside the drag's bounds when
// the press hit nothing.
void ModelPointAt(int32_t x, int32_t y, const float* anchor, float out[3], bool snapped = false) {
  ConvertViewPointToModel(x, y, &out[0], &out[1], &out[2], 1, &ModelHit, 1);
  // The snap mode's point of what lies under the cursor takes the place of the grid's.
  if (snapped && ApplyModelSnap(x, y, out)) return;
  if (!ModelHit.hitObject) ClampDragPoint(anchor ? anchor : out, out);
}

float AngleTo(const DragRecord& d, const float p[3]) {
  float length = 0;
  return PolarFromPoints(d.anchor[0], d.anchor[1], p[0], p[1], &length);
}

int16_t ActiveTool() { return CurrentModelTool; }

}  // namespace

void BeginModelToolDrag(HDC dc, int32_t x, int32_t y) {
  ModelToolDragRecord& st = ModelToolDragState;
  st.down = POINT{x, y};
  st.resizeByHandle = 0;
  st.marqueeArmed = 0;
  st.angleReadout = 32000;
  st.cancelled = 0;
  st.dc = dc;
  st.moved = 0;
  // Tab steps the snap mode only between the drag's samples; the press is what an
  // intersection is found with.
  SnapTabAllowed = 0;
  RememberSnapHit(&ModelHit);
  SampleShiftKey();
  float p[3];
  ModelPointAt(x, y, nullptr, p);
  std::copy(p, p + 3, st.anchor);
  std::copy(p, p + 3, st.drag.oldPoint);
  std::copy(p, p + 3, st.drag.newPoint);
  std::copy(p, p + 3, st.release);
  st.drag.anchor[0] = st.drag.anchor[1] = st.drag.anchor[2] = 0;
  if (ModelHit.hitObject) GetObjectCenter3D(ModelHit.hitObject, &st.drag.anchor[0], &st.drag.anchor[1], &st.drag.anchor[2]);
  st.drag.startAngle = st.drag.currentAngle = AngleTo(st.drag, p);
  // The selection's extents at the press, which the resize readouts scale.
  st.readout[0] = SelectionSize3d[0], st.readout[1] = SelectionSize3d[1], st.readout[2] = SelectionSize3d[2];
  Inverted([&] { DispatchModelTool(x, y, p[0], p[1], p[2], kModelToolPress); });
}

void ContinueModelToolDrag(int32_t nx, int32_t ny, int32_t px, int32_t py, int32_t, int32_t) {
  ModelToolDragRecord& st = ModelToolDragState;
  const ModelSettings* s = ActiveModelSettings();
  if (!s) return;
  float p[3], n[3];
  // A mode chosen for one operation lasts until the drag moves; Tab chooses the drag's own.
  if (!st.moved && (px != nx || py != ny)) {
    ClearModelSnapMode();
    st.moved = 1;
  }
  ModelPointAt(px, py, st.anchor, p, true);
  ModelPointAt(nx, ny, st.anchor, n, true);
  const bool refresh = st.snapRefresh;
  st.snapRefresh = 0;
  if (px == nx && py == ny && !HasShiftStateChanged() && !refresh) return;
  // The feedback drawn at the previous sample is drawn again there, which erases it.
  std::copy(p, p + 3, st.drag.newPoint);
  st.drag.currentAngle = AngleTo(st.drag, p);
  Inverted([&] { DispatchModelTool(px, py, p[0], p[1], p[2], kModelToolMoveStep); });
  // Scrolling moves what the view shows: with the feedback erased, the view is painted at once
  // and the new feedback drawn over it.
  if (CurrentModelView && AutoScrollViewAtEdge(CurrentModelView, nx, ny)) {
    UpdateWindow(CurrentModelView);
    ModelPointAt(nx, ny, st.anchor, n, true);
  }
  SampleShiftKey();
  std::copy(n, n + 3, st.drag.newPoint);
  st.drag.currentAngle = AngleTo(st.drag, n);
  Inverted([&] { DispatchModelTool(nx, ny, n[0], n[1], n[2], kModelToolMoveStep); });
  const int16_t tool = ActiveTool();
  if ((ModelHit.hit || tool < 200 || tool > 206) && !st.resizeByHandle) {
    float d[3] = {st.anchor[0] - n[0], st.anchor[1] - n[1], st.anchor[2] - n[2]};
    if (ShiftHeld()) {
      // The one axis the Shift-held move keeps: the plane's axis with the larger movement.
      int u, v;
      GetDrawPlaneAxes(s, &u, &v);
      const int kept = std::fabs(d[u]) > std::fabs(d[v]) ? u : v;
      for (int axis = 0; axis < 3; ++axis)
        if (axis != kept) d[axis] = 0;
    }
    for (int axis = 0; axis < 3; ++axis) st.readout[axis] = ModelPointsToDesign(d[axis], s);
    ShowDimensionReadouts(st.readout);
  }
}

void CancelModelToolDrag(int32_t, int32_t) { ModelToolDragState.cancelled = 1; }

void EndModelToolDrag(int32_t, int32_t, int32_t lx, int32_t ly, int32_t, int32_t) {
  ModelToolDragRecord& st = ModelToolDragState;
  float u[3];
  ModelPointAt(lx, ly, st.anchor, u, true);
  ClearModelSnapMode();
  SnapTabAllowed = 1;
  std::copy(u, u + 3, st.release);
  st.drag.newPoint[0] = u[0], st.drag.newPoint[1] = u[1];
  st.drag.currentAngle = AngleTo(st.drag, u);
  Inverted([&] { DispatchModelTool(lx, ly, u[0], u[1], u[2], kModelToolRelease); });
  st.resizeByHandle = 0;
  const int16_t tool = ActiveTool();
  // Drawing tools add faces the 3D view has to build again.
  if ((tool >= 300 && tool <= 311) || tool == kModelToolSetRotationOrigin) SceneRebuildFlag = 1;
  if (ActiveModel && ActiveModel->firstLayer) {
    RefreshCommonSelectionState();
    UpdateModelReadouts();
    st.selectionViewSize[0] = SelectionSize2d[0], st.selectionViewSize[1] = SelectionSize2d[1];
  }
  ShowAngleReadout(32000);
  RefreshModelPropertyPane(1);
  st.dc = nullptr;
}

int32_t DispatchModelTool(int32_t vx, int32_t vy, float x, float y, float z, int16_t phase) {
  const ModelSettings* s = ActiveModelSettings();
  if (!ActiveModel || !s || CurrentModelTool == kNoModelTool) return 0;
  int16_t tool = CurrentModelTool;
  const ModelToolHitRecord& hit = ModelHit;
  // A press on a handle of the selection's box resizes (in object selection; a line has no box).
  if (tool == kSelectModelTool && !PointMode() && hit.hitObject && hit.hitObject->kind != ModelObjectKind::Line &&
      hit.handleHit && hit.handleIndex < 9) {
    tool = kModelToolResizeByHandle;
    ModelToolDragState.resizeByHandle = 1;
  }
  switch (tool) {
    case kModelToolMoveResize:
    case kModelToolMoveAgain:
      if (hit.hit) MoveSelectionTool(x, y, z, phase);
      else RunMarqueeSelection(vx, vy, x, y, z, phase);
      break;
    case kModelToolSelectInPolygon: SelectInPolygonTool(vx, vy, x, y, z, phase); break;
    case kModelToolRotate:
      if (hit.hit) RotateSelectionTool(x, y, z, phase);
      else RunMarqueeSelection(vx, vy, x, y, z, phase);
      break;
    case kModelToolSkew:
      if (hit.hit) SkewSelectionTool(x, y, z, phase);
      else RunMarqueeSelection(vx, vy, x, y, z, phase);
      break;
    case kModelToolExtrude:
      // The extrusion of a one-row object is its own tool's; anything else is a marquee.
      if (!hit.hit || !hit.hitObject || hit.hitObject->rows != 1) RunMarqueeSelection(vx, vy, x, y, z, phase);
      else {
        ExtrudeSelectionTool(vx, vy, x, y, z, phase);
        if (phase == kModelToolRelease) ResetToSelectTool(1, 0);
      }
      break;
    case kModelToolResizeByHandle:
      if (hit.hit) ResizeSelectionTool(x, y, phase);
      else RunMarqueeSelection(vx, vy, x, y, z, phase);
      break;
    case kModelToolCenterOriginOnObject: RunMarqueeSelection(vx, vy, x, y, z, phase); break;
    case kModelToolRectangle: DrawRectangleTool(vx, vy, x, y, z, phase); break;
    case kModelToolOval: DrawOvalTool(vx, vy, x, y, z, phase); break;
    case kModelToolMultigon: DrawMultigonTool(vx, vy, x, y, z, phase); break;
    case kModelToolLine: DrawLineTool(vx, vy, x, y, z, phase); break;
    case kModelToolClosedArc:
    case kModelToolOpenArc:
    case kModelToolClosedCircularArc:
    case kModelToolOpenCircularArc: DrawArcTool(vx, vy, x, y, z, phase); break;
    case kModelToolClosedPolygon:
    case kModelToolClosedCurve:
    case kModelToolOpenPolygon:
    case kModelToolOpenCurve: DrawPolygonOrCurveTool(vx, vy, x, y, z, phase); break;
    default:
      if (phase == kModelToolRelease) EndCapture();
      break;
  }
  return 0;
}

// ===================================================================== move and resize
namespace {
// A drag with the right button, outside the 2D top view, moves and resizes in the front plane
// only vertically.
bool VerticalOnly(int16_t plane) {
  return ModelToolDragState.rightButton && plane == 1 && GetCurrentViewCommandForModeller() != kModelCmdView2dTop;
}
// The bottom of the box as the resize leaves it (model y grows downward: its largest y), so a
// vertical resize about the top shows the bottom it moves to; blank for an empty box.
void ShowResizedElevation(const ModelBox3D& scaled) {
  const float bottom = scaled.v[3];
  ShowElevationReadout(bottom <= -30000 || bottom >= 30000 ? 32000 : bottom);
}
}  // namespace

void MoveSelectionTool(float, float, float, int16_t phase) {
  PlaneOfDrag plane;
  if (!StartHandler(&plane)) return;
  const ModelSettings* s = plane.s;
  const int u = plane.u, v = plane.v;
  ModelToolDragRecord& st = ModelToolDragState;
  float* start = plane.start;
  float* current = plane.current;
  float d[3] = {0, 0, 0};
  d[u] = current[u] - start[u], d[v] = current[v] - start[v];
  const bool vertical = VerticalOnly(s->I16(ModelField::kDrawPlane));
  if (vertical) d[u] = 0;
  // Shift keeps the axis with the larger movement (on a tie the second).
  if (ShiftHeld()) (std::fabs(d[u]) <= std::fabs(d[v]) ? d[u] : d[v]) = 0;
  const ModelBox3D& box = PressBox();
  if (!BoxEmpty(box)) {
    float lo[3], hi[3];
    const bool area = DragBounds(s, u, v, lo, hi);
    for (int axis : {u, v}) {
      if (vertical && axis == u) continue;
      const float low = BoxMin(box, axis) + d[axis], high = BoxMax(box, axis) + d[axis];
      if (low < lo[axis]) d[axis] += lo[axis] - low;
      else if (high > hi[axis]) d[axis] -= high - hi[axis];
    }
    // Shown grid planes stop the box, compared as whole numbers.
    float wall = 0;
    for (int axis : {u, v}) {
      if (!area || !GridWall(s, axis, &wall)) continue;
      const long p = static_cast<long>(wall);
      const float low = BoxMin(box, axis) + d[axis], high = BoxMax(box, axis) + d[axis];
      if (p < static_cast<long>(BoxMin(box, axis)) && static_cast<long>(low) < p) d[axis] += wall - low;
      else if (static_cast<long>(BoxMax(box, axis)) < p && p < static_cast<long>(high)) d[axis] -= high - wall;
    }
  }
  // The current point carries the constrained move, so the feedback and the release agree.
  current[u] = start[u] + d[u], current[v] = start[v] + d[v];
  if (PointMode()) {
    DrawSelectionFeedback(kDrawMoved, st.drag);
  } else {
    ModelBox3D moved = box;
    for (int axis : {u, v}) moved.v[MinIndex(axis)] += d[axis], moved.v[MinIndex(axis) + 3] += d[axis];
    DrawBoxFeedback(moved);
  }
  if (phase != kModelToolRelease) return;
  if (!st.cancelled && ReleasedAwayFromAnchor() && (d[u] != 0 || d[v] != 0)) {
    PointTransformRecord record = NeutralRecord();
    record.offset[u] = d[u], record.offset[v] = d[v];
    Apply(6000, record, "Move/Resize");
  } else if (st.cancelled) {
    InvalidateModelView();
  }
  EndCapture();
}

void ResizeSelectionTool(float, float, int16_t phase) {
  PlaneOfDrag plane;
  if (!StartHandler(&plane)) return;
  const ModelSettings* s = plane.s;
  const int u = plane.u, v = plane.v;
  ModelToolDragRecord& st = ModelToolDragState;
  const ModelBox3D& box = PressBox();
  if (BoxEmpty(box)) {
    if (phase == kModelToolRelease) EndCapture();
    return;
  }
  float lo[3], hi[3];
  DragBounds(s, u, v, lo, hi);
  DragRecord copy = st.drag;
  float ratio[3] = {1, 1, 1};
  for (int axis : {u, v}) {
    // The side nearer the press is dragged; the opposite one stays.
    const float middle = BoxMin(box, axis) + (BoxMax(box, axis) - BoxMin(box, axis)) / 2;
    const bool low = st.anchor[axis] <= middle;
    const float side = low ? BoxMin(box, axis) : BoxMax(box, axis);
    const float fixed = low ? BoxMax(box, axis) : BoxMin(box, axis);
    st.anchor[axis] = side;
    float current = std::clamp(st.drag.newPoint[axis], lo[axis], hi[axis]);
    // Dragged onto the opposite side the axis stays as it was rather than collapse.
    if (fixed - 1 < current && current < fixed + 1) current = side;
    ratio[axis] = side == fixed ? 1.0f : (current - fixed) / (side - fixed);
    copy.oldPoint[axis] = side;
    copy.anchor[axis] = fixed;
  }
  if (ShiftHeld()) (std::fabs(ratio[u]) <= std::fabs(ratio[v]) ? ratio[u] : ratio[v]) = 1.0f;
  if (VerticalOnly(s->I16(ModelField::kDrawPlane))) ratio[u] = 1.0f;
  ModelBox3D scaled = box;
  for (int axis : {u, v}) {
    copy.newPoint[axis] = copy.anchor[axis] + ratio[axis] * (copy.oldPoint[axis] - copy.anchor[axis]);
    const float a = copy.anchor[axis] + ratio[axis] * (BoxMin(box, axis) - copy.anchor[axis]);
    const float b = copy.anchor[axis] + ratio[axis] * (BoxMax(box, axis) - copy.anchor[axis]);
    scaled.v[MinIndex(axis)] = std::min(a, b), scaled.v[MinIndex(axis) + 3] = std::max(a, b);
  }
  const float sizes[3] = {st.readout[0] * ratio[0], st.readout[1] * ratio[1], st.readout[2] * ratio[2]};
  ShowDimensionReadouts(sizes);
  ShowResizedElevation(scaled);
  ShowAngleReadout(32000);
  if (PointMode()) DrawSelectionFeedback(kDrawScaled, copy);
  else DrawBoxFeedback(scaled);
  if (phase != kModelToolRelease) return;
  if (!st.cancelled) {
    PointTransformRecord record = NeutralRecord();
    for (int axis = 0; axis < 3; ++axis) {
      record.scale[axis] = ratio[axis];
      record.centre[axis] = copy.anchor[axis];
    }
    Apply(6001, record, "Move/Resize");
  } else {
    InvalidateModelView();
  }
  EndCapture();
}

// ===================================================================== rotate and skew
void RotateSelectionTool(float x, float y, float z, int16_t phase) {
  PlaneOfDrag plane;
  if (!StartHandler(&plane)) return;
  const int u = plane.u, v = plane.v;
  ModelToolDragRecord& st = ModelToolDragState;
  if (phase == kModelToolPress) {
    const float zero[3] = {0, 0, 0};
    ShowDimensionReadouts(zero);
  }
  DragRecord copy = AboutSelectionCentre(u, v);
  const float p[3] = {x, y, z};
  float length = 0;
  const float polar = PolarFromPoints(copy.anchor[u], copy.anchor[v], p[u], p[v], &length);
  // Whole degrees: the angle's degrees truncated toward zero.
  const float angle = std::trunc(polar * 180.0f / kPi) * kPi / 180.0f;
  if (phase == kModelToolPress) st.drag.startAngle = angle;
  copy.startAngle = st.drag.startAngle;
  copy.currentAngle = angle;
  const float rotation = AngleDifference(copy.startAngle, copy.currentAngle);
  float shown = std::round(rotation * 180.0f / kPi);
  if (shown < 0) shown += 360;
  if (shown > 180) shown = 360 - shown;
  st.angleReadout = shown;
  ShowAngleReadout(shown);
  DrawSelectionFeedback(kDrawRotated, copy);
  if (phase != kModelToolRelease) return;
  if (!st.cancelled && ReleasedAwayFromAnchor() && rotation != 0) {
    PointTransformRecord record = NeutralRecord();
    record.angle = rotation;
    std::copy(copy.anchor, copy.anchor + 3, record.centre);
    Apply(6003, record, "Rotate");
  } else if (st.cancelled) {
    InvalidateModelView();
  }
  EndCapture();
}

void SkewSelectionTool(float, float, float, int16_t phase) {
  PlaneOfDrag plane;
  if (!StartHandler(&plane)) return;
  float* start = plane.start;
  float* current = plane.current;
  const int u = plane.u, v = plane.v;
  // One axis only, the one with the larger movement (on a tie the second).
  if (std::fabs(current[u] - start[u]) <= std::fabs(current[v] - start[v])) current[u] = start[u];
  else current[v] = start[v];
  const DragRecord copy = AboutSelectionCentre(u, v);
  DrawSelectionFeedback(kDrawSkewed, copy);
  if (phase != kModelToolRelease) return;
  if (!ModelToolDragState.cancelled) {
    PointTransformRecord record = NeutralRecord();
    std::copy(copy.anchor, copy.anchor + 3, record.centre);
    std::copy(start, start + 3, record.oldCorner);
    std::copy(current, current + 3, record.newCorner);
    Apply(6002, record, "Skew");
  } else {
    InvalidateModelView();
  }
  EndCapture();
}

// ===================================================================== marquee and polygon
void RunMarqueeSelection(int32_t vx, int32_t vy, float x, float y, float z, int16_t phase) {
  ModelToolDragRecord& st = ModelToolDragState;
  if (phase == kModelToolPress) st.marqueeArmed = 1;
  if (st.marqueeArmed) {
    const RECT r = MarqueeShown(vx, vy, x, y, z);
    InvertMarquee(r);
    SelectionBand = phase == kModelToolMoveStep ? r : RECT{0, 0, 0, 0};
  }
  if (phase != kModelToolRelease) return;
  if (st.marqueeArmed && !st.cancelled && ActiveModel && ActiveModel->firstLayer) {
    const int mode = ShiftHeld() ? kToggle : kSelect;
    RECT band = Normalised(st.down, POINT{vx + 1, vy + 1});
    for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) SelectLayerObjectsInRect(l, &band, mode, true);
    RefreshAfterAreaSelection();
  } else if (!st.marqueeArmed) {
    InvalidateModelView();
  }
  SelectionBand = RECT{0, 0, 0, 0};
  EndCapture();
}

void RememberSelectionBeforePress() {
  SelectionBeforePress.clear();
  if (!ActiveModel) return;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    for (ModelObject* o = l->firstObject; o; o = o->next)
      ForEachPointInTree(o, [](ModelPoint* p) { SelectionBeforePress.emplace_back(p, p->selected); });
}

void SelectInPolygonTool(int32_t, int32_t, float, float, float, int16_t phase) {
  ModelToolDragRecord& st = ModelToolDragState;
  if (phase == kModelToolPress) st.marqueeArmed = 1;
  if (phase != kModelToolRelease) return;
  HWND view = CurrentModelView;
  HDC dc = st.dc;
  if (st.cancelled || !st.marqueeArmed || !view || !dc) {
    if (st.cancelled) RestoreSelectionBeforePress();
    InvalidateModelView();
    EndCapture();
    return;
  }
  std::vector<POINT> vertices{st.down};
  POINT cursor = st.down;
  GetWindowCursorPosition(view, &cursor);
  // Everything the loop shows is inverted: the clicked edges and the rubber band from the last
  // vertex (and, once a vertex was clicked, back to the first) to the cursor. Before the view is
  // painted it is taken off, and drawn again afterwards, so a paint never leaves half of it.
  const auto invertAll = [&]() {
    const int old = SetROP2(dc, R2_NOTXORPEN);
    HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
    for (size_t i = 1; i < vertices.size(); ++i) {
      MoveToEx(dc, vertices[i - 1].x, vertices[i - 1].y, nullptr);
      LineTo(dc, vertices[i].x, vertices[i].y);
    }
    MoveToEx(dc, vertices.back().x, vertices.back().y, nullptr);
    LineTo(dc, cursor.x, cursor.y);
    if (vertices.size() > 1) {
      MoveToEx(dc, vertices.front().x, vertices.front().y, nullptr);
      LineTo(dc, cursor.x, cursor.y);
    }
    if (oldPen) SelectObject(dc, oldPen);
    if (pen) DeleteObject(pen);
    SetROP2(dc, old);
  };
  bool ended = false, escaped = false;
  {
    // Posted messages and close requests wait for the loop's end; paints are made meanwhile.
    InterruptLoopScope scope;
    invertAll();
    while (!ended) {
      if (GetUpdateRect(view, nullptr, FALSE)) {
        invertAll();
        UpdateWindow(view);
        invertAll();
      }
      const bool escape = PumpDragMessages();
      if (escape) {
        escaped = ended = true;
        break;
      }
      MSG msg{};
      while (!ended && CheckFirstMessageInterrupts(&msg, InterruptKinds::kPressesAndKeys)) {
        if (msg.message == WM_LBUTTONDOWN) {
          POINT at{static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))};
          DPtoLP(dc, &at, 1);
          invertAll();
          vertices.push_back(at);
          cursor = at;
          invertAll();
        } else if (msg.message == WM_RBUTTONDOWN) {
          ended = true;
        } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
          escaped = ended = true;
        }
      }
      if (ended) break;
      POINT now{};
      GetWindowCursorPosition(view, &now);
      if (now.x != cursor.x || now.y != cursor.y) {
        invertAll();
        cursor = now;
        invertAll();
      }
    }
    invertAll();
  }
  if (escaped) {
    RestoreSelectionBeforePress();
  } else if (ActiveModel && ActiveModel->firstLayer) {
    std::vector<SceneVertex> polygon;
    for (const POINT& p : vertices) polygon.push_back(SceneVertex{static_cast<float>(p.x), static_cast<float>(p.y)});
    const int mode = ShiftHeld() ? kToggle : kSelect;
    SelectLayersInPolygon(ActiveModel->firstLayer, polygon.data(), static_cast<int32_t>(polygon.size()), mode, true);
    RefreshAfterAreaSelection();
  }
  SelectionBeforePress.clear();
  InvalidateModelView();
  EndCapture();
}
