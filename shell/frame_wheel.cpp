// The frame's mouse wheel: a scrolling pane under the cursor takes one line; over the plan the
// wheel zooms about the point under the cursor.
#include <algorithm>

#include "core/records/design.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "core/geometry/plan_zoom.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"

namespace {

// Tests visibility and the rectangle but not stacking, so a window covered by another still counts
// as holding the point.
bool Holds(HWND window, POINT screen) {
  if (!window || !IsWindowVisible(window)) return false;
  RECT rc;
  GetWindowRect(window, &rc);
  return PtInRect(&rc, screen);
}

void ZoomPlanAbout(POINT screen, int delta) {
  DesignSettings* s = ActiveSettings();
  HWND canvas = ActivePlanCanvas;
  // Whole-number division into hundredths of zoom: 120 gives 10, 30 gives 2, and a delta smaller
  // than 12 either way gives 0.
  const int step = delta / 12;
  POINT at = screen;
  ScreenToClient(canvas, &at);
  if (HDC dc = GetDC(canvas)) {
    DPtoLP(dc, &at, 1);
    ReleaseDC(canvas, dc);
  }
  // The point was measured at the old zoom, so both axes must be scrolled before planZoom changes.
  ScrollPlanAxis(ActiveDesign->horizontalScrollBar, canvas, 0, at.x, 0, false);
  ScrollPlanAxis(ActiveDesign->verticalScrollBar, canvas, 1, at.y, 0, false);
  RECT client;
  GetClientRect(canvas, &client);
  POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  ClientToScreen(canvas, &centre);
  SetCursorPos(centre.x, centre.y);
  // The view origin is held zoomed: back to design units before the zoom changes.
  for (float& v : ViewTransform.origin) v = ScaleFromScreen(v);
  // Clamped to the limits, so a turn at the top or bottom zoom keeps the value.
  const float zoom = std::min(std::max(s->planZoom + (float)step / 100.0f, GetMinViewZoom()), GetMaxViewZoom());
  s->planZoom = zoom;
  // An origin of 100 design units is held as 110 at zoom 1.1.
  for (float& v : ViewTransform.origin) v *= zoom;
  ResetViewReferencePointY();
  SyncPlanScrollBars(ActiveDesign->horizontalScrollBar, ActiveDesign->verticalScrollBar);
  s->zoomValueA = zoom;
  InvalidatePlanView();
}

}  // namespace

// False means that neither a pane nor the plan took the wheel.
bool HandleFrameMouseWheel(WPARAM wParam, LPARAM lParam) {
  if (!ActivePlanCanvas || !ActiveSettings() || !ActiveDesign) return false;
  const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
  // A pane gets one line per message however large the delta is, and a zero delta counts as up.
  const WPARAM direction = delta >= 0 ? SB_LINEUP : SB_LINEDOWN;
  const struct {
    HWND window;
    UINT message;
  } panes[] = {{ViewPaletteBarWindow, WM_VSCROLL},
               {PlantBarWindow, WM_HSCROLL},
               {LibraryItemBar, WM_VSCROLL},
               {AddOnListWindow, WM_VSCROLL}};
  for (const auto& pane : panes) {
    if (!Holds(pane.window, screen)) continue;
    SendMessage(pane.window, pane.message, direction, 0);
    return true;
  }
  // Tried after the panes, so a pane lying over the plan scrolls and the plan keeps its zoom.
  if (!Holds(ActivePlanCanvas, screen)) return false;
  ZoomPlanAbout(screen, delta);
  return true;
}
