/*
 * Runs the mouse drags that change how the model is seen. HandleViewDragPress picks one by
 * message, tool and held keys, and each drag then loops on its own, polling the cursor until no
 * mouse button is down, so the press handler returns only when the drag is over. The steps change
 * shared state: the view angles, RotationOrigin (kept in zoomed units) and the zoom setting.
 * Turning and zooming draw each changed step through DrawDragFrame into a DragPicture and can go
 * back to a ViewBeforeDrag, while panning works through the scroll bars.
 */
#include "apps/shapewright/editor/view_drags.h"

#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/editor/scene_faces.h"

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/design_window.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/editor/view_presses.h"
#include "apps/shapewright/editor/wire_frame.h"
#include "core/geometry/plan_zoom.h"
#include "services/drawing.h"
#include "services/input_polling.h"
#include "platform/base/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"

// Raised by the fly-around and the zoom drag; a pan leaves it alone.
uint8_t ViewDragActive = 0;

namespace {
constexpr int kResetScrollCommand = kModelCmdResetScroll;
constexpr int kSavedViewAngles = ModelCommandField::kViewAngles;
}  // namespace

namespace {


// Adds or takes off one turn at most, so callers must not count on a result from 0 up to 360:
// 359.5 gives -0.5, which the next call lifts again.
float Wrapped(float degrees) {
  if (degrees < 0.0f) return degrees + 360.0f;
  if (degrees > 359.0f) return degrees - 360.0f;
  return degrees;
}

// One frame of a drag: the grids (when shown) and the wire frame into the off-screen picture,
// copied onto the view, the picture cleared for the next frame.
void DrawDragFrame(HWND view, HDC offscreen) {
  ModelSettings* s = ActiveModelSettings();
  if (!s || !offscreen) return;
  // No point is passed in or out. The call is made with the current angles, so it has to come
  // before either way of drawing.
  ProjectViewPointToDrawPlane(ViewTiltDegrees, ViewTurnDegrees, nullptr, nullptr, nullptr, nullptr, PerspectiveOn);
  RECT area;
  GetClientRect(view, &area);
  HDC dc = GetDC(view);
  if (!dc) return;
  // GetClientRect gives device pixels but BitBlt and the fill take logical units. A RECT has the
  // layout of two POINTs, so both corners are converted in one call.
  DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
  if (s->I16(ModelField::kViewMode) == kRenderedViewMode && s->I16(ModelField::kRenderStyle) != 1 &&
      ModellerHasRenderView()) {
    // The shaded view turns live: its faces are made again for every step, curved edges as their
    // chords, and made whole again by the paint after the drag.
    SceneDragging = 1;
    SceneRebuildFlag = 1;
    RenderModelScene(ModelRender.renderWindow, nullptr, 1);
    SceneDragging = 0;
    SceneRebuildFlag = 1;
    DrawViewBitmapInto(offscreen);
  } else {
    PaintDesignGrids(offscreen, false);  // the drags draw the grids with draw flag 0
    const RECT clip = {0, 0, 100, 100};
    DrawModelLayers(offscreen, ActiveModel->firstLayer, &clip, kDrawAll);
  }
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, offscreen, area.left, area.top,
         SRCCOPY);
  ReleaseDC(view, dc);
  FillViewBackground(offscreen, &area);
}

// The off-screen picture of a drag over the view, filled with the background.
struct DragPicture {
  explicit DragPicture(HWND view) : view_(view), dc_(CreateViewOffscreenDc(view, &old_, true)) {
    if (!dc_) return;
    RECT area;
    GetClientRect(view, &area);
    // The window's DC is borrowed only for its mapping to logical units; if there is none, the
    // fill uses the pixel sizes.
    HDC windowDc = GetDC(view);
    if (windowDc) {
      DPtoLP(windowDc, reinterpret_cast<POINT*>(&area), 2);
      ReleaseDC(view, windowDc);
    }
    FillViewBackground(dc_, &area);
  }
  // Runs at the end of the inner block in each drag, so the picture is released before the closing
  // PaintDesignView.
  ~DragPicture() {
    if (dc_) FreeOffscreenDC(dc_, old_);
  }
  HDC dc() const { return dc_; }

 private:
  HWND view_;
  // Must stay declared before dc_: members are initialised in this order, and creating dc_ writes
  // the old bitmap through &old_. The other way round, nullptr would overwrite it.
  HBITMAP old_ = nullptr;
  HDC dc_;
};

// The view as a drag found it, put back when Escape ends the drag.
struct ViewBeforeDrag {
  // The member initialisers take the copy, so the object has to be built before the first step of
  // the drag.
  float tilt = ViewTiltDegrees, turn = ViewTurnDegrees;
  float origin[3] = {RotationOrigin[0], RotationOrigin[1], RotationOrigin[2]};
  float zoom = 1.0f;
  ViewBeforeDrag() {
    if (ActiveModel && ActiveModel->settings) zoom = ActiveModel->settings->F(ModelField::kZoom);
  }
  // Puts the values back without drawing; the repaint at the end of the drag shows them.
  void Restore() const {
    ViewTiltDegrees = tilt, ViewTurnDegrees = turn;
    for (int k = 0; k < 3; ++k) RotationOrigin[k] = origin[k];
    if (ActiveModel && ActiveModel->settings) ActiveModel->settings->Set<float>(ModelField::kZoom, zoom);
  }
};

// DrawDragFrame reads the first layer with no test of its own, so a model without layers gets no
// turn or zoom drag.
bool Ready(HWND view) {
  return view && ActiveModel && ActiveModel->settings && ActiveModel->firstLayer;
}

}  // namespace

// Half a degree for each pixel. The division is done in float, so a step of one pixel still turns
// the view: from tilt 20 and turn 330, dx 10 and dy -20 give 10 and 325.
void TurnViewByMouseStep(int dx, int dy) {
  ViewTiltDegrees = Wrapped(ViewTiltDegrees + static_cast<float>(dy) / 2.0f);
  ViewTurnDegrees = Wrapped(ViewTurnDegrees - static_cast<float>(dx) / 2.0f);
}

bool ZoomViewStep(int previousY, int currentY, float startTurn, const float baseOrigin[3]) {
  ModelSettings* s = ActiveModelSettings();
  if (!s || !baseOrigin || previousY == currentY) return false;
  // This case leaves the zoom factor alone and moves the origin by whole pixels along x or z.
  if (PerspectiveOn && PerspectiveScale != 1.0f) {
    const float d = static_cast<float>(currentY - previousY);
    // The order of the tests matters: the third is reached only below 315, so it covers 225 up to
    // 315, and the last one 45 up to 135. At turn 270, a move of 10 pixels down lowers x by 10.
    if (startTurn >= 315.0f || startTurn < 45.0f) RotationOrigin[2] += d;
    else if (startTurn >= 135.0f && startTurn < 225.0f) RotationOrigin[2] -= d;
    else if (startTurn >= 225.0f) RotationOrigin[0] -= d;
    else RotationOrigin[0] += d;
    return true;
  }
  const float zoom = s->F(ModelField::kZoom);
  // View y grows downwards, so the difference is taken this way round to make upward movement
  // positive. From factor 1, 300 pixels up give 1 + 300 / 300 = 2.
  const float next = ZoomStepBy(zoom, static_cast<float>(previousY - currentY));
  // ZoomStepBy hands back the same value when it refuses a step, so an exact comparison is enough.
  if (next == zoom) return false;
  s->Set<float>(ModelField::kZoom, next);
  // Scaled from the unzoomed start and not from the current origin, so rounding does not build up
  // over many steps. A base of 10 at factor 2 gives 20.
  for (int k = 0; k < 3; ++k) RotationOrigin[k] = baseOrigin[k] * next;
  return true;
}

void FlyAroundByDrag() {
  HWND view = CurrentModelView;
  if (!Ready(view)) return;
  ViewDragActive = 1;
  {
    DragPicture picture(view);
    HDC dc = GetDC(view);
    const COLORREF oldText = dc ? SetTextColor(dc, RGB(192, 192, 192)) : 0;
    POINT previous{};
    GetWindowCursorPosition(view, &previous);
    const ViewBeforeDrag before;
    // The cursor turns: the two fly-around pictures take turns every 150 milliseconds.
    HCURSOR frames[2] = {ModellerCursor("Chopper1"), ModellerCursor("Chopper2")};
    DWORD lastChange = GetTickCount();
    int frame = 0;
    if (frames[0]) SetCursor(frames[0]);
    while (AnyMouseButtonDown()) {
      if (PumpDragMessages()) {
        before.Restore();
        break;
      }
      // Tested before the check for movement, so the cursor keeps changing while the mouse rests.
      // The unsigned difference stays right when the tick count wraps to 0.
      if (GetTickCount() - lastChange >= 150) {
        frame ^= 1;
        lastChange = GetTickCount();
        if (frames[frame]) SetCursor(frames[frame]);
      }
      POINT now{};
      GetWindowCursorPosition(view, &now);
      if (now.x == previous.x && now.y == previous.y) continue;
      TurnViewByMouseStep(now.x - previous.x, now.y - previous.y);
      previous = now;
      DrawDragFrame(view, picture.dc());
    }
    if (dc) {
      SetTextColor(dc, oldText);
      ReleaseDC(view, dc);
    }
  }
  ViewDragActive = 0;
  PaintDesignView(nullptr, 1);
}

void ZoomViewByDrag(HWND view) {
  ModelSettings* s = ActiveModelSettings();
  if (!Ready(view) || !s) return;
  ViewDragActive = 1;
  {
    DragPicture picture(view);
    POINT previous{};
    GetWindowCursorPosition(view, &previous);
    const float startTurn = ViewTurnDegrees;
    // Has to be read before the first step, while the zoom factor still matches the origin it is
    // taken out of.
    const float base[3] = {ScaleFromScreen(RotationOrigin[0]), ScaleFromScreen(RotationOrigin[1]),
                           ScaleFromScreen(RotationOrigin[2])};
    // cursorShown makes the first vertical movement set a cursor even when it goes down, which
    // movingUp already says.
    bool movingUp = false, cursorShown = false;
    const ViewBeforeDrag before;
    while (AnyMouseButtonDown()) {
      if (PumpDragMessages()) {
        before.Restore();
        break;
      }
      POINT now{};
      GetWindowCursorPosition(view, &now);
      // Horizontal movement alone is ignored and not remembered.
      if (now.y == previous.y) continue;
      // One cursor while the mouse goes up (zooming in), another while it goes down.
      const bool up = now.y < previous.y;
      if (up != movingUp || !cursorShown) {
        if (HCURSOR c = ModellerCursor(up ? "ZoomCursorIn" : "ZoomCursorOut")) SetCursor(c);
        movingUp = up, cursorShown = true;
      }
      // The position is remembered even when the step is refused, so at the end of the zoom range
      // a change of direction takes effect at once.
      if (ZoomViewStep(previous.y, now.y, startTurn, base)) DrawDragFrame(view, picture.dc());
      previous = now;
    }
  }
  ViewDragActive = 0;
  if (HCURSOR c = ModellerCursor("ZoomCursor")) SetCursor(c);
  if (ActiveModel) UpdateViewScrollBars(ActiveModel->horizontalScrollBar, ActiveModel->verticalScrollBar);
  PaintDesignView(nullptr, 1);
}

void PanViewByDrag(HWND view) {
  ModelSettings* s = ActiveModelSettings();
  if (!view || !s || !ActiveModel) return;
  if (s->I16(ModelField::kRenderStyle) != 1) {
    // The wire frame while the view moves, as the wheel zoom shows it; the frame's timer restores
    // the style.
    s->Set<int16_t>(ModelField::kViewMode, 1);
    s->Set<int16_t>(ModelField::kRenderStyle, 1);
    ZoomRestorePending = true;
    InvalidateModelView();
  }
  POINT previous{};
  GetWindowCursorPosition(view, &previous);
  while (AnyMouseButtonDown()) {
    PumpDragMessages();
    POINT now{};
    GetWindowCursorPosition(view, &now);
    const int dx = now.x - previous.x, dy = now.y - previous.y;
    // The sign is turned so that the picture follows the mouse: 5 pixels to the right scroll the
    // horizontal axis by -5.
    if (dx) ScrollViewAxis(ActiveModel->horizontalScrollBar, view, 0, -dx, 1);
    if (dy) ScrollViewAxis(ActiveModel->verticalScrollBar, view, 1, -dy, 1);
    // The view's origin moved with the scroll: the cursor is read again in its new units.
    if (dx || dy) GetWindowCursorPosition(view, &previous);
  }
}

namespace {

// The rotation origin to the model point under the cursor (zoomed), the view centred on it.
void SetRotationOriginAtCursor(HWND view) {
  float x = 0, y = 0, z = 0;
  // Must be read before SetCursorPos below moves the cursor to the middle of the view.
  GetCursorModelPoint(&x, &y, &z);
  RotationOrigin[0] = ScaleToScreen(x), RotationOrigin[1] = ScaleToScreen(y), RotationOrigin[2] = ScaleToScreen(z);
  SceneRebuildFlag = 1;
  RECT client;
  GetClientRect(view, &client);
  POINT centre = {client.right / 2, client.bottom / 2};
  ClientToScreen(view, &centre);
  SetCursorPos(centre.x, centre.y);
  // SendMessage returns only after the frame has handled the command, so the scroll reset comes
  // before the repaint is requested.
  if (HWND frame = GetAncestor(view, GA_ROOT)) SendMessage(frame, WM_COMMAND, kResetScrollCommand, 0);
  InvalidateModelView();
}

// The turn is stored 4 bytes after the tilt, the size of one float. After Escape this saves the
// restored angles.
void SaveViewAngles() {
  if (ModelSettings* s = ActiveModelSettings()) {
    s->Set<float>(kSavedViewAngles, ViewTiltDegrees);
    s->Set<float>(kSavedViewAngles + 4, ViewTurnDegrees);
  }
}

}  // namespace

// True means the press is used up, which includes a press with no view or no settings.
bool HandleViewDragPress(HWND view, UINT message) {
  if (!view || !ActiveModelSettings()) return true;
  if (message == WM_MBUTTONDOWN) {
    SetCapture(view);
    PanViewByDrag(view);
    ReleaseCapture();
    InvalidateModelView();
    return true;
  }
  int16_t tool = CurrentModelTool;
  // Space overrides the tool for this press only; CurrentModelTool is not changed.
  if (GetKeyState(VK_SPACE) & 0x8000) tool = kFlyAroundTool;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  switch (tool) {
    case kFlyAroundTool:
    case kSetRotationOriginTool:
      SetCapture(view);
      SceneRebuildFlag = 1;
      // With Shift, the fly-around tool only sets the origin and does not turn the view.
      if (tool == kSetRotationOriginTool || shift) SetRotationOriginAtCursor(view);
      if (tool == kFlyAroundTool && !shift) {
        FlyAroundByDrag();
        SaveViewAngles();
      }
      ReleaseCapture();
      return true;
    case kPanTool:
      SetCapture(view);
      PanViewByDrag(view);
      ReleaseCapture();
      InvalidateModelView();
      return true;
    case kZoomTool:
      // Done before ZoomViewByDrag reads its start position, because it moves the cursor;
      // otherwise that jump would count as a zoom step.
      if (shift || IsAxisAlignedView()) SetRotationOriginAtCursor(view);
      SceneRebuildFlag = 1;
      SetCapture(view);
      ZoomViewByDrag(view);
      ReleaseCapture();
      InvalidateModelView();
      return true;
    default:
      return false;
  }
}

float ZoomStepBy(float zoom, float amount) {
  float k = 50;
  if (zoom < 0.03f) k = 2000;
  else if (zoom < 0.05f) k = 500;
  else if (zoom < 1) k = 400;
  else if (zoom < 2) k = 300;
  else if (zoom < 3) k = 200;
  else if (zoom < 4) k = 100;
  const float next = zoom + amount / k;
  return next > 0.01f && next < 10.01f ? next : zoom;
}

// The division is on integers: a delta of 120 gives 10, and one smaller than 12 either way gives 0
// and leaves the factor as it is.
float WheelZoomStep(float zoom, int wheelDelta) { return ZoomStepBy(zoom, static_cast<float>(wheelDelta / 12)); }
