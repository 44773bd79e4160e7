/*
 * Turns vertical pointer movement into a plan zoom, or into a walk along one plan axis in the
 * camera view, for as long as a mouse button is down. The form without arguments passes default
 * parts to the full one, which polls the pointer, changes the design's planZoom and the shared
 * ViewTransform origin, and draws each step into an off-screen bitmap before copying it to the
 * canvas. Once the buttons are up it syncs the scroll bars, repaints and stores the zoom for the
 * view the drag began in.
 */
#include "tools/plan_zoom_drag.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_paint.h"
#include "plan/plan_view.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/input_polling.h"
#include "services/cursors.h"
#include "services/program_services.h"
#include "view3d/sun_shading.h"
#include "services/view3d_window.h"

namespace {

constexpr float kPixelsPerZoomStep = 200.0f;
constexpr uint32_t kPaintWhole = 1;
constexpr uint32_t kPaintKeepBackground = 1024;

// The cursor named, set only when it is not the one shown.
void ShowCursorNamed(const char* name, HCURSOR* shown) {
  HCURSOR c = FindProgramCursor(name);
  if (!c || c == *shown) return;
  SetCursor(c);
  *shown = c;
}

// The camera view walks along the plan axis nearest its rotation.
void WalkByRotation(float rotation, float d) {
  float* o = ViewTransform.origin;
  if (rotation >= 315.0f || rotation < 45.0f) o[2] += d;
  else if (rotation >= 135.0f && rotation < 225.0f) o[2] -= d;
  else if (rotation >= 45.0f && rotation < 135.0f) o[0] += d;
  else o[0] -= d;
}

// The client rectangle of the window in its logical units.
RECT LogicalClient(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  HDC dc = GetDC(window);
  if (dc) {
    // A RECT is laid out as two POINTs, so one call converts both corners; without a DC the result
    // stays in client pixels.
    DPtoLP(dc, reinterpret_cast<POINT*>(&r), 2);
    ReleaseDC(window, dc);
  }
  return r;
}

}  // namespace

void ZoomPlanByDrag() { ZoomPlanByDrag(ReducedPlanParts{}); }

void ZoomPlanByDrag(const ReducedPlanParts& parts) {
  HWND canvas = ActivePlanCanvas;
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!canvas || !s || !design->firstFloor) return;
  const int16_t view = GetCurrentViewCommand();
  if (s->RenderStyle == 3 || s->RenderStyle == 5) UpdateSunDirection();

  HBITMAP oldBitmap = nullptr;
  HDC memory = CreateOffscreenDC(canvas, &oldBitmap, true);
  const RECT area = LogicalClient(canvas);
  if (memory) FillWithPlanBackground(memory, &area);

  POINT previous{};
  GetWindowCursorPosition(canvas, &previous);
  const float rotation = ViewTransform.rotationAngle;
  float unzoomed[3];
  // The origin with the starting zoom taken out. Every step multiplies this same base by the new
  // zoom, so rounding does not build up over a long drag.
  for (int i = 0; i < 3; ++i) unzoomed[i] = ScaleFromScreen(ViewTransform.origin[i]);
  const bool cameraView = ViewTransform.perspective != 0 && ViewTransform.viewScale != 1.0f;
  HCURSOR shown = nullptr;
  bool first = true;
  while (AnyMouseButtonDown()) {
    POINT p{};
    GetWindowCursorPosition(canvas, &p);
    // The first pass goes on even with an unmoved pointer, so a plain click still draws once.
    // Later passes need a new y; sideways movement alone is skipped.
    if (p.y == previous.y && !first) continue;
    first = false;
    ShowCursorNamed(p.y > previous.y ? "ZoomCursorOut" : "ZoomCursorIn", &shown);
    // Counted from the last polled y, not from the press: after a clamp at a limit, turning back
    // takes effect at once.
    float zoom = s->planZoom + float(previous.y - p.y) / kPixelsPerZoomStep;
    if (zoom < GetMinViewZoom()) zoom = GetMinViewZoom();
    if (GetMaxViewZoom() < zoom) zoom = GetMaxViewZoom();
    if (cameraView) {
      WalkByRotation(rotation, float(p.y - previous.y));
    } else {
      s->planZoom = zoom;
      for (int i = 0; i < 3; ++i) ViewTransform.origin[i] = unzoomed[i] * zoom;
      if (ViewTransform.viewScale == 1.0f) ResetViewReferencePointY();
    }
    previous = p;
    if (!memory) continue;
    DrawReducedPlan(memory, &area, parts);
    if (HDC dc = GetDC(canvas)) {
      BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory, area.left, area.top,
             SRCCOPY);
      ReleaseDC(canvas, dc);
    }
    FillWithPlanBackground(memory, &area);
  }
  if (memory) FreeOffscreenDC(memory, oldBitmap);

  PlanDragInProgress = 0;
  if (design->horizontalScrollBar && design->verticalScrollBar)
    SyncPlanScrollBars(design->horizontalScrollBar, design->verticalScrollBar);
  PaintPlanRect(nullptr, view == kCmdViewPlan || s->RenderStyle == 1 ? kPaintWhole : kPaintKeepBackground);
  if (view == kCmdViewPlan) s->zoomValueA = s->planZoom;
  else if (view == kCmdViewPerspectiveHeading || view == kCmdViewPerspective) s->zoomValueB = s->planZoom;
  // Last, so that nothing the repaint does can take its place.
  shown = nullptr;
  // With `shown` cleared, the cursor is set whatever the drag last showed.
  ShowCursorNamed("ZoomCursor", &shown);
}
