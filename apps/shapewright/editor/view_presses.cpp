#include "apps/shapewright/editor/model_tool_buttons.h"
#include "apps/shapewright/editor/view_presses.h"
#include "apps/shapewright/editor/model_library.h"
#include "apps/shapewright/model/model_tool_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_geometry.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/design_window.h"
#include "apps/shapewright/editor/edit_tools.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/editor/hit_tests.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/editor/model_readouts.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/model_snaps.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/view_drags.h"
#include "apps/shapewright/editor/wire_frame.h"
#include "apps/shapewright/editor/scene_faces.h"
#include "core/text/localisation.h"
#include "core/geometry/plan_zoom.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "services/input_polling.h"
#include "services/program_services.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/status_bar.h"
#include "tools/snap_pane.h"
#include "tools/tool_cleanup.h"

uint8_t ViewPainting = 0;
uint8_t ToolDragActive = 0;
float SelectionSize3d[3] = {};
float SelectionSize2d[2] = {};
char ModelReadoutText[128] = {};
ModelDragStart ModelDragStartState;
RECT SelectionBand = {0, 0, 0, 0};

namespace {

constexpr int kAutoResetTools = 2346;  // byte of the settings: "Auto Reset Tools"


bool Shift() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

void SendToFrame(int id) {
  if (HWND frame = TheProgram().frame) SendMessage(frame, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// The selection polygon starts wherever it is pressed: it picks nothing.
bool PickingTool(int16_t tool) { return (tool == 200 || (tool >= 202 && tool <= 204)) || tool == kCentreOnObjectTool; }

// The draw plane's three handles: the front plane's at (0, origin y, origin z), the side plane's at
// (origin x, origin y, 0), the floor plane's at (0, origin y, 0); each moves the origin along the
// axis across its plane.
constexpr int kHandleAxis[3] = {2, 0, 1};
constexpr int kHandlePlane[3] = {1, 3, 2};

void DrawPlaneHandlePoint(const ModelSettings* s, int handle, float at[3]) {
  const float ox = s->F(kDrawPlaneOriginX), oy = s->F(kDrawPlaneOriginY), oz = s->F(kDrawPlaneOriginZ);
  const float handles[3][3] = {{0, oy, oz}, {ox, oy, 0}, {0, oy, 0}};
  for (int k = 0; k < 3; ++k) at[k] = handles[handle][k];
}

// The handle whose square (the ones the view shows across) holds the press, or -1.
int DrawPlaneHandleAt(int32_t x, int32_t y) {
  const ModelSettings* s = ActiveModelSettings();
  if (!s) return -1;
  const int view = GetCurrentViewCommandForModeller();
  const bool skip[3] = {view == kModelCmdView2dFront || view == kModelCmdView2dBack,
                        view == kModelCmdView2dLeft || view == kModelCmdView2dRight,
                        view == kModelCmdView2dTop || view == kModelCmdView2dBottom};
  for (int i = 0; i < 3; ++i) {
    if (skip[i]) continue;
    float handle[3], v[3];
    DrawPlaneHandlePoint(s, i, handle);
    ProjectModelPointToView(handle, v);
    const int32_t left = static_cast<int32_t>(v[0] - 3.5f), right = static_cast<int32_t>(v[0] + 4.5f);
    const int32_t top = static_cast<int32_t>(v[1] - 3.5f), bottom = static_cast<int32_t>(v[1] + 4.5f);
    if (x >= left && x < right && y >= top && y < bottom) return i;
  }
  return -1;
}

struct PlaneOriginDrag {
  bool active = false;
  HDC dc = nullptr;
  int handle = 0, axis = 0, plane = 2;
  float grip[2] = {0, 0};  // the press's offset from the handle in the view
  float start = 0;
  bool markerShown = false;
} OriginDrag;

// Where the handle lies in the view with the origin at `value` on its axis, and how far it goes
// there per model unit along the axis.
void ProjectHandleAt(const ModelSettings* s, int handle, float value, float at[2], float perUnit[2]) {
  const int axis = kHandleAxis[handle];
  float from[3], to[3], a[3], b[3];
  DrawPlaneHandlePoint(s, handle, from);
  from[axis] = value;
  std::copy(from, from + 3, to);
  constexpr float kStep = 1.0f;
  to[axis] += kStep;
  ProjectModelPointToView(from, a);
  ProjectModelPointToView(to, b);
  at[0] = a[0], at[1] = a[1];
  perUnit[0] = (b[0] - a[0]) / kStep, perUnit[1] = (b[1] - a[1]) / kStep;
}

// The plane's marker at the origin, inverted: drawn twice it is gone.
void InvertPlaneMarker() {
  const ModelSettings* s = ActiveModelSettings();
  if (!s || !OriginDrag.dc) return;
  float origin[3], area[6];
  for (int k = 0; k < 3; ++k) origin[k] = s->F(ModelField::kDrawPlaneOrigin + 4 * k);
  for (int i = 0; i < 6; ++i) area[i] = s->F(ModelField::kWorkingArea + 4 * i);
  const int mode = SetROP2(OriginDrag.dc, R2_NOT);
  DrawPlaneMarker(OriginDrag.dc, origin, area, false, OriginDrag.plane);
  SetROP2(OriginDrag.dc, mode);
  OriginDrag.markerShown = !OriginDrag.markerShown;
}

void DeselectAll() { SetListSelectionForModeller(ActiveModel->firstLayer, kDeselect, true); }

// The dragged origin's coordinate on its axis, the marker (when shown) moved with it.
void SetDraggedOrigin(float value) {
  ModelSettings* s = ActiveModelSettings();
  const int field = ModelField::kDrawPlaneOrigin + 4 * OriginDrag.axis;
  if (!s || value == s->F(field)) return;
  const bool marker = OriginDrag.markerShown;
  if (marker) InvertPlaneMarker();
  s->Set<float>(field, value);
  if (marker) InvertPlaneMarker();
}

// The pointer's drag of a draw plane handle, until the buttons are up; Escape puts the origin back.
void RunDrawPlaneOriginDrag(HDC dc, HWND view, int handle, int32_t x, int32_t y) {
  if (!BeginDrawPlaneOriginDrag(dc, handle, x, y)) return;
  bool cancelled = false;
  while (AnyMouseButtonDown()) {
    if (PumpDragMessages()) {
      cancelled = true;
      break;
    }
    POINT now{};
    GetWindowCursorPosition(view, &now);
    MoveDrawPlaneOrigin(now.x, now.y);
  }
  if (cancelled) SetDraggedOrigin(OriginDrag.start);
  EndDrawPlaneOriginDrag();
}

// How far (device pixels, on either axis) the cursor must go from a right press before the press
// is a drag rather than a click: a hand that trembles while clicking still gets its menu.
constexpr LONG kRightDragSlop = 3;

enum class RightPress { kClick, kDrag, kCancelled };

// A right press on what is already selected is the move's (or, on a handle, the resize's) when
// the cursor leaves the press before the button comes up, and the object menu's when the button
// comes up where it went down. Escape while the button is held ends the press with neither.
RightPress WaitForRightDragOrClick(HDC dc, HWND view, int32_t x, int32_t y) {
  POINT press{x, y};
  LPtoDP(dc, &press, 1);
  while (AnyMouseButtonDown()) {
    if (PumpDragMessages()) return RightPress::kCancelled;
    POINT now{};
    GetWindowCursorPosition(view, &now);
    LPtoDP(dc, &now, 1);
    if (std::abs(now.x - press.x) > kRightDragSlop || std::abs(now.y - press.y) > kRightDragSlop)
      return RightPress::kDrag;
  }
  return RightPress::kClick;
}

}  // namespace

int16_t GetToolDragCodeForModeller(int16_t tool) {
  switch (tool) {
    case 200: return 7;
    case 202: return 11;
    case 203: return 10;
    case 300: return 13;
    case 301: return 14;
    case 302: return 16;
    case 303: return 15;
    case 308: return 17;
    case 310: return 18;
    case 311: return 19;
    default: return -1;
  }
}

bool PumpDragMessages() {
  // Windows that wait for a paint are painted (the dragged view draws its own frames); posted
  // messages and close requests stay queued for when the drag ends. Input is read by polling.
  if (HWND frame = TheProgram().frame) UpdateWindow(frame);
  if (GetAsyncKeyState(VK_ESCAPE) & 0x8000) {
    // The key press is the drag's: it does not reach the view afterwards.
    TakeEscapeKeyDown();
    return true;
  }
  return false;
}

void RunModelToolDrag(HDC dc, HWND view, int32_t x, int32_t y) {
  const int16_t tool = CurrentModelTool;
  // The selection polygon and the click-per-point drawing tools start with a click: its press
  // may be released before this runs.
  const bool startsWithClick = tool == kModelToolSelectInPolygon || tool == kModelToolClosedPolygon ||
                               tool == kModelToolClosedCurve || tool == kModelToolOpenPolygon ||
                               tool == kModelToolOpenCurve;
  if (!dc || !view || (!AnyMouseButtonDown() && !startsWithClick)) return;
  const POINT press{x, y};
  POINT current = press, previous = press;
  ToolDragActive = 1;
  BeginModelToolDrag(dc, x, y);
  while (AnyMouseButtonDown()) {
    if (PumpDragMessages()) {
      // Escape: the feedback goes and the release changes nothing.
      CancelModelToolDrag(current.x, current.y);
      break;
    }
    POINT now{};
    GetWindowCursorPosition(view, &now);
    // A held Shift that changes, or a snap mode that Tab changed, redraws the feedback without a
    // move.
    if (now.x != current.x || now.y != current.y || HasShiftStateChanged() || ModelToolDragState.snapRefresh) {
      previous = current;
      current = now;
      ContinueModelToolDrag(current.x, current.y, previous.x, previous.y, press.x, press.y);
    }
    // Tab steps the snap mode after the sample (the drag's first move ends a mode chosen before
    // it); the next sample follows the new snap.
    // The key is polled first, as Escape is: the queue is read only once Tab went down, so the
    // moves and the release stay the loop's to sample.
    SnapTabAllowed = 1;
    const bool stepped = (GetAsyncKeyState(VK_TAB) & 0x8001) && HandleSnapTabKey();
    SnapTabAllowed = 0;
    if (stepped) {
      NameSnapModeInStatusBar();
      ModelToolDragState.snapRefresh = 1;
    }
  }
  if (!ModelToolDragState.cancelled) GetWindowCursorPosition(view, &current);
  ToolDragActive = 0;
  EndModelToolDrag(current.x, current.y, current.x, current.y, press.x, press.y);
  if (tool == 201 || (tool >= 300 && tool <= 311) || tool == kSetRotationOriginTool) ResetToSelectTool(1, 0);
}

bool AutoScrollViewAtEdge(HWND view, int32_t x, int32_t y) {
  if (!view || !ActiveModel) return false;
  const int step = ActiveModel->settings ? 1 : 5;
  if (!ActiveModel->horizontalScrollBar || !ActiveModel->verticalScrollBar) return false;
  HDC dc = GetDC(view);
  if (!dc) return false;
  POINT p{x, y};
  LPtoDP(dc, &p, 1);
  ReleaseDC(view, dc);
  RECT client;
  GetClientRect(view, &client);
  if (p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom) return false;
  if (p.x >= client.right) ScrollViewAxis(ActiveModel->horizontalScrollBar, view, 0, step, 1);
  else if (p.x < client.left) ScrollViewAxis(ActiveModel->horizontalScrollBar, view, 0, -step, 1);
  if (p.y >= client.bottom) ScrollViewAxis(ActiveModel->verticalScrollBar, view, 1, step, 1);
  else if (p.y < client.top) ScrollViewAxis(ActiveModel->verticalScrollBar, view, 1, -step, 1);
  return true;
}

void ResetToSelectTool(int force, int evenWithoutOption) {
  ModelSettings* s = ActiveModelSettings();
  if (!s) return;
  if (!s->U8(kAutoResetTools) && !evenWithoutOption) return;
  const int16_t tool = CurrentModelTool;
  const bool sticky = tool == 200 || tool == 202 || tool == kZoomTool || tool == kFlyAroundTool;
  if (sticky && !force) return;
  // The select button is pressed in again, the one it replaces drawn at rest.
  HWND old = CurrentToolButton;
  CurrentModelTool = kSelectModelTool;
  CurrentToolButton = ModelToolButton(kSelectModelTool);
  RepaintButtonNow(old);
  RepaintButtonNow(CurrentToolButton);
  SetModelToolCursor(kSelectModelTool);
}

void UpdateModelReadouts() {
  const ModelSettings* s = ActiveModelSettings();
  if (!s || !ActiveModel) return;
  float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
  GetAllLayersBounds3D(ActiveModel->firstLayer, true, box, s->U8(ModelField::kPointSelection) != 0);
  const bool none = std::any_of(box, box + 6, [](float v) { return v >= 30000.0f || v <= -30000.0f; });
  if (none) {
    SelectionSize3d[0] = SelectionSize3d[1] = SelectionSize3d[2] = 0;
    SelectionSize2d[0] = SelectionSize2d[1] = 0;
    ModelReadoutText[0] = 0;
    ShowDimensionReadouts(0, 0, 0);
    ShowElevationReadout(32000);
  } else {
    SelectionSize3d[0] = ModelPointsToDesign(box[4] - box[1], s);
    SelectionSize3d[1] = ModelPointsToDesign(box[3] - box[0], s);
    SelectionSize3d[2] = ModelPointsToDesign(box[5] - box[2], s);
    ModelViewRect rect;
    for (const ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) {
      if (!l->visible) continue;
      for (const ModelObject* o = l->firstObject; o; o = o->next)
        if (IsModelObjectSelected(o)) AddObjectToViewBounds(o, true, &rect, s->U8(ModelField::kPointSelection) != 0);
    }
    const bool empty = rect.left > rect.right;
    SelectionSize2d[0] = empty ? 0 : ModelPointsToDesign(ScaleFromScreen(rect.right - rect.left), s);
    SelectionSize2d[1] = empty ? 0 : ModelPointsToDesign(ScaleFromScreen(rect.bottom - rect.top), s);
    std::snprintf(ModelReadoutText, sizeof ModelReadoutText, "W %.3g  H %.3g  D %.3g  E %.3g",
                  RoundModelValue(SelectionSize3d[0]), RoundModelValue(SelectionSize3d[1]),
                  RoundModelValue(SelectionSize3d[2]), RoundModelValue(ModelPointsToDesign(-box[3], s)));
    ShowDimensionReadouts(SelectionSize3d[0], SelectionSize3d[1], SelectionSize3d[2]);
    ShowElevationReadout(box[3]);
  }
  if (ActiveModel->strip) InvalidateRect(ActiveModel->strip, nullptr, FALSE);
}

// ===================================================================== menus
namespace {

int Track(HWND view, HMENU menu) {
  POINT at{};
  GetCursorPos(&at);
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, at.x, at.y, 0, view, nullptr);
  DestroyMenu(menu);
  return chosen;
}

void Item(HMENU menu, int id, const char* text, bool checked = false) {
  AppendMenu(menu, MF_STRING | (checked ? MF_CHECKED : 0), static_cast<UINT_PTR>(id), LookupUiText(text));
}
void Separator(HMENU menu) { AppendMenu(menu, MF_SEPARATOR, 0, nullptr); }

ModelHitRecord PressRecord(const ModelToolHitRecord& pick) {
  ModelHitRecord r;
  r.viewX = static_cast<float>(pick.viewX), r.viewY = static_cast<float>(pick.viewY);
  return r;
}

}  // namespace

int RunObjectMenu(HWND view, const ModelToolHitRecord& pick) {
  ModelSettings* s = ActiveModelSettings();
  HMENU menu = CreatePopupMenu();
  if (!menu || !s) return 0;
  ModelObject* object = pick.hitObject;
  const bool pointMode = IsPointSelectionMode();
  const bool wire = s->I16(ModelField::kRenderStyle) == 1;
  const bool oneRow = object && object->rows <= 1;
  Item(menu, kModelCmdCenterOnSelection, "Center On Object");
  Separator(menu);
  Item(menu, kModelCmdCut, "Cut");
  Item(menu, kModelCmdCopy, "Copy");
  Item(menu, kModelCmdClear, "Clear");
  if (pointMode) {
    Separator(menu);
    Item(menu, kModelCmdSelectAll, "Select All");
    Separator(menu);
    Item(menu, kModelCmdSelectObjectPoints, "Select Object Points");
    if (wire && oneRow && pick.pointHit) Item(menu, kModelMenuRemovePoint, "Remove Point");
    if (wire && oneRow && pick.edgeHit) Item(menu, kModelMenuAddPoint, "Add Point");
    if (object && !oneRow && pick.edgeHit) {
      if (ArePointsOnSameRow(object, pick.hitPoint, pick.hitPoint2)) Item(menu, kModelCmdSelectSegment, "Select Segment");
      else Item(menu, kModelCmdSelectExtrudePath, "Select Extrude Path");
    }
    if (object && !oneRow && pick.pointHit) {
      Item(menu, kModelCmdSelectSegment, "Select Segment Points");
      Item(menu, kModelCmdSelectExtrudePath, "Select Extrude Points");
    }
  }
  Separator(menu);
  if (HMENU layers = CreatePopupMenu()) {
    const ModelLayer* selectionLayer = GetSelectionLayer(object);
    int id = kFirstActiveLayerCommand;
    for (const ModelLayer* l = ActiveModel->firstLayer; l; l = l->next, ++id)
      AppendMenu(layers, MF_STRING | (l == selectionLayer ? MF_CHECKED : 0), static_cast<UINT_PTR>(id), l->name);
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(layers), LookupUiText("Move To Layer"));
  }
  const int chosen = Track(view, menu);
  switch (chosen) {
    case 0: break;
    case kModelCmdSelectSegment:
      SelectPointRow(object, pick.hitPoint);
      RefreshModelPropertyPane(1);
      InvalidateModelView();
      break;
    case kModelCmdSelectExtrudePath:
      SelectPointColumn(object, pick.hitPoint);
      RefreshModelPropertyPane(1);
      InvalidateModelView();
      break;
    case kModelCmdSelectObjectPoints:
      SetObjectSelection(object, kSelect, true);
      RefreshModelPropertyPane(1);
      break;
    case kModelMenuRemovePoint:
      if (RemoveObjectPoint(object, pick.hitPoint, s)) {
        PushUndoStateForModeller(LookupUiText("Remove Point"));
        InvalidateModelView();
      }
      break;
    case kModelMenuAddPoint: {
      const ModelHitRecord at = PressRecord(pick);
      if (AddObjectPoint(object, pick.hitPoint, pick.hitPoint2, s, &at)) {
        PushUndoStateForModeller(LookupUiText("Add Point"));
        InvalidateModelView();
      }
      break;
    }
    default:
      if (chosen >= kFirstActiveLayerCommand && chosen < kShowAllLayersCommand) {
        MoveSelectionToLayer(chosen);
        PushUndoStateForModeller(LookupUiText("Move To Layer"));
        InvalidateModelView();
      } else {
        SendToFrame(chosen);
      }
      break;
  }
  return chosen;
}

int RunViewMenu(HWND view) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return 0;
  const int current = GetCurrentViewCommandForModeller();
  Item(menu, kModelCmdResetView, "Reset View");
  Item(menu, kModelCmdResetScroll, "Reset Scroll");
  Separator(menu);
  Item(menu, kModelCmdDesignTools2d, "2D Design Tools", !DesignTools3d);
  Item(menu, kModelCmdDesignTools3d, "3D Design Tools", DesignTools3d);
  Separator(menu);
  Item(menu, kModelCmdOrthographic, "Orthographic", !PerspectiveOn);
  Item(menu, kModelCmdPerspective, "Perspective", PerspectiveOn);
  Separator(menu);
  const struct {
    int id;
    const char* text;
  } directions[] = {{kModelCmdView2dTop, "2D Top View"},   {kModelCmdView2dBottom, "2D Bottom View"},
                    {kModelCmdView2dFront, "2D Front View"}, {kModelCmdView2dBack, "2D Back View"},
                    {kModelCmdView2dLeft, "2D Left View"},   {kModelCmdView2dRight, "2D Right View"}};
  for (const auto& d : directions) Item(menu, d.id, d.text, d.id == current);
  Separator(menu);
  Item(menu, kModelCmdRotationOrigin, "Rotation Origin Visible", RotationOriginVisible);
  HMENU active = CreatePopupMenu(), visible = CreatePopupMenu();
  if (active && visible) {
    Separator(menu);
    FillActiveLayerMenu(active);
    FillVisibleLayersMenu(visible);
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(active), LookupUiText("Active Layer"));
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(visible), LookupUiText("Visible Layers"));
    Item(menu, kModelCmdLayerProperties, "Layer Properties...");
  } else {
    if (active) DestroyMenu(active);
    if (visible) DestroyMenu(visible);
  }
  const int chosen = Track(view, menu);
  if (chosen) SendToFrame(chosen);
  return chosen;
}

// ===================================================================== the draw plane's origin
bool BeginDrawPlaneOriginDrag(HDC dc, int handle, int32_t x, int32_t y) {
  const ModelSettings* s = ActiveModelSettings();
  if (!dc || !s || handle < 0 || handle > 2 || OriginDrag.active) return false;
  const int axis = kHandleAxis[handle];
  const float start = s->F(ModelField::kDrawPlaneOrigin + 4 * axis);
  float at[2], perUnit[2];
  ProjectHandleAt(s, handle, start, at, perUnit);
  // An axis that runs straight at the eye cannot be dragged along.
  if (perUnit[0] * perUnit[0] + perUnit[1] * perUnit[1] < 1e-4f) return false;
  OriginDrag = PlaneOriginDrag{};
  OriginDrag.active = true;
  OriginDrag.dc = dc;
  OriginDrag.handle = handle;
  OriginDrag.axis = axis;
  OriginDrag.plane = kHandlePlane[handle];
  OriginDrag.grip[0] = static_cast<float>(x) - at[0], OriginDrag.grip[1] = static_cast<float>(y) - at[1];
  OriginDrag.start = start;
  if (!s->U8(ModelField::kGridVisible)) InvertPlaneMarker();
  return true;
}

void MoveDrawPlaneOrigin(int32_t x, int32_t y) {
  ModelSettings* s = ActiveModelSettings();
  if (!OriginDrag.active || !s) return;
  // The value whose handle lies nearest the cursor (less the grip): a few steps along the axis as
  // the view shows it there, perspective and all.
  const int axis = OriginDrag.axis;
  const float lo = WorkingAreaMin(s, axis), hi = WorkingAreaMax(s, axis);
  const float want[2] = {x - OriginDrag.grip[0], y - OriginDrag.grip[1]};
  float value = OriginDrag.start;
  for (int step = 0; step < 4; ++step) {
    float at[2], u[2];
    ProjectHandleAt(s, OriginDrag.handle, value, at, u);
    const float length = u[0] * u[0] + u[1] * u[1];
    if (!(length > 1e-6f)) break;
    const float next = std::clamp(value + ((want[0] - at[0]) * u[0] + (want[1] - at[1]) * u[1]) / length, lo, hi);
    if (!std::isfinite(next)) break;
    value = next;
  }
  SetDraggedOrigin(std::clamp(std::round(value), lo, hi));
}

void EndDrawPlaneOriginDrag() {
  if (!OriginDrag.active) return;
  if (OriginDrag.markerShown) InvertPlaneMarker();
  OriginDrag = PlaneOriginDrag{};
  // The draw plane's equation follows the origin.
  ProjectViewPointToDrawPlane(ViewTiltDegrees, ViewTurnDegrees, nullptr, nullptr, nullptr, nullptr, PerspectiveOn);
  InvalidateModelView();
}

// ===================================================================== presses
void HandleViewButtonDown(HDC dc, HWND view, UINT message, LPARAM point) {
  auto* d = view ? reinterpret_cast<ModelDocument*>(GetWindowLongPtr(view, 0)) : nullptr;
  if (!d || !d->settings) return;
  CurrentModelView = view;
  ActiveModel = d;
  // The press is read through the projection the view is drawn with.
  ProjectViewPointToDrawPlane(ViewTiltDegrees, ViewTurnDegrees, nullptr, nullptr, nullptr, nullptr, PerspectiveOn);
  if (message == WM_RBUTTONDOWN && CurrentModelTool != kSelectModelTool) {
    ResetToSelectTool(1, 1);
    return;
  }
  if (HandleViewDragPress(view, message)) return;
  POINT p{static_cast<int16_t>(LOWORD(point)), static_cast<int16_t>(HIWORD(point))};
  DPtoLP(dc, &p, 1);
  SetCapture(view);
  HandleViewToolPress(dc, view, p.x, p.y, message);
  if (GetCapture() == view) ReleaseCapture();
}

void HandleViewToolPress(HDC dc, HWND view, int32_t x, int32_t y, UINT message) {
  ModelSettings* s = ActiveModelSettings();
  if (!view || !dc || !s || !ActiveModel || CurrentModelTool == kNoModelTool) return;
  const int16_t tool = CurrentModelTool;
  if (tool == kModelToolSelectMaterial) {
    // The eyedropper takes the colour or material of the face under the press into the bar.
    if (message != WM_LBUTTONDOWN) return;
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    EyedropperPick(x, y);
    SetCursor(previous);
    return;
  }
  const bool shift = Shift();
  const int mode = shift ? kToggle : kSelect;
  const bool right = message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK;
  const bool doubleClick = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
  ModelToolHitRecord pick;
  pick.viewX = x, pick.viewY = y;
  pick.modifiers = shift ? -1 : 0;
  const bool picks = PickingTool(tool);
  // A press on a draw plane handle picks nothing; the pointer drags the plane's origin from it.
  const int planeHandle =
      picks && s->I16(ModelField::kViewMode) != kRenderedViewMode ? DrawPlaneHandleAt(x, y) : -1;
  // Escape in the polygon puts back the selection of before the press.
  if (tool == kModelToolSelectInPolygon) RememberSelectionBeforePress();
  if (!picks && !(tool == kModelToolSelectInPolygon && shift)) DeselectAll();
  bool allowDrag = true, objectHit = false, keepUnderShift = false;
  if (picks && ActiveModel->firstLayer && s->I16(ModelField::kViewMode) == kRenderedViewMode) {
    // The rendered view picks the nearest face of what it shows.
    int16_t side = 0;
    BuildSceneFaceCache();
    pick.hit = PickFrontFaceAtPoint(SceneFaces.currentList, &pick, &side);
  } else if (picks && ActiveModel->firstLayer && planeHandle < 0) {
    pick.hit = HitTestObjectsOnLayers(ActiveModel->firstLayer, &pick, true, nullptr, 0) ||
               HitTestObjectsOnLayers(ActiveModel->firstLayer, &pick, false, nullptr, 0);
  }
  if (pick.hit) {
    objectHit = pick.hitObject != nullptr;
    const bool pointMode = IsPointSelectionMode();
    if (pointMode && pick.pointHit && pick.hitPoint) {
      if (!pick.hitPoint->selected || shift) {
        if (!shift) DeselectAll();
        SelectPoint(pick.hitPoint, mode, true);
        allowDrag = false;
      }
    } else if (pointMode && pick.edgeHit && pick.hitPoint && pick.hitPoint2) {
      if (!pick.hitPoint->selected || !pick.hitPoint2->selected || shift) {
        if (!shift) DeselectAll();
        SelectEdgeOrObject(pick.hitPoint, pick.hitPoint2, pick.hitObject, mode, true);
        allowDrag = false;
      }
    } else if (ModelObject* top = FindOutermostModelGroup(pick.hitObject)) {
      if (!IsModelObjectSelected(top) || shift) {
        if (!shift) DeselectAll();
        SetObjectSelection(top, mode, true);
        allowDrag = false;
      }
    }
    if (tool == kCentreOnObjectTool && objectHit) {
      SendToFrame(kModelCmdCenterOnSelection);
      RefreshModelPropertyPane(1);
      return;
    }
    if (right && objectHit) {
      RefreshModelPropertyPane(1);
      // A press that selected something, or a double click, has no drag to wait for.
      const RightPress how = allowDrag && !doubleClick ? WaitForRightDragOrClick(dc, view, x, y) : RightPress::kClick;
      if (how != RightPress::kDrag) {
        ReleaseCapture();
        if (how == RightPress::kClick) RunObjectMenu(view, pick);
        GroupCounter = GroupRowCounter = 0;
        return;
      }
    }
    if (doubleClick && objectHit) {
      ShowObjectSizeDialog(0);
      InvalidateModelView();
      allowDrag = false;
    }
  } else {
    if (!shift) DeselectAll();
    else keepUnderShift = true;
    if (right) {
      ReleaseCapture();
      // The readouts follow the selection the press dropped.
      UpdateModelReadouts();
      RunViewMenu(view);
      GroupCounter = GroupRowCounter = 0;
      return;
    }
  }
  UpdateModelReadouts();
  if (objectHit) {
    if (ManualPaneActivation == 0) SelectSidePaneTab(0);
    else RefreshModelPropertyPane(1);
  }
  ModelHit = pick;
  if (allowDrag) {
    ModelDragStartState.pick = pick;
    ModelViewRect rect;
    ModelBox3D box;
    for (const ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
      for (const ModelObject* o = l->firstObject; o; o = o->next)
        if (IsModelObjectSelected(o)) {
          AddObjectToViewBounds(o, true, &rect, IsPointSelectionMode());
          AddObjectToBounds3D(o, true, &box, IsPointSelectionMode());
        }
    ModelDragStartState.selectionRect = rect;
    ModelDragStartState.selectionBox = box;
    ActiveModel->dragHandle = GetToolDragCodeForModeller(tool);
    ActiveModel->pressed = 0;
    GroupCounter = GroupRowCounter = 0;
    ModelToolDragState.rightButton = right ? 1 : 0;
    if (tool == kSelectModelTool && !right && planeHandle >= 0)
      RunDrawPlaneOriginDrag(dc, view, planeHandle, x, y);
    else
      RunModelToolDrag(dc, view, x, y);
  } else {
    ReleaseCapture();
  }
  CommonObjectProperties record{};
  CaptureDefaultModelProperties(s, &record);
  WriteCommonProperties(s, record);
  RefreshCommonSelectionState();
  if (keepUnderShift) ResetToSelectTool(0, 0);
}
