/*
 * Keeps three records of the plan's position in step: the window origin of the canvas DC, the two
 * scroll bars and the scroll offsets in ViewTransform and PlanScrollOffsets. Setting an origin
 * stores it in the DC, and SyncPlanScrollBars reads it back to work out the bars' ranges and
 * positions. Scrolling goes the other way, from a bar's clamped move to the pixels and the
 * offsets. Zoom to fit, reset, edge scrolling and hand panning are built on these two paths. The
 * origin is set and read through separate GetDC calls, so the canvas DC has to keep its state
 * between them.
 */
#include "plan/plan_view.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/program/profile/plan.h"
#include "core/records/outline.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "plan/plan_paint.h"
#include "plan/plan_redraw.h"
#include "plan/plan_settings.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/tool_state.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>
#include <cstring>

HDC PlanOffscreenTarget = nullptr;

namespace {

int16_t To16(int v) { return static_cast<int16_t>(v); }
int Round(float v) { return RoundToDevice(v); }

SIZE ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// Each query reads the input state anew, so the first button found down ends the test.
bool AnyMouseButtonHeld() {
  // The high bit means the button is down now; the low bit, which can report an earlier press, is
  // masked out.
  return (GetAsyncKeyState(VK_MBUTTON) & 0x8000) || (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ||
         (GetAsyncKeyState(VK_RBUTTON) & 0x8000);
}

// The plan's working-area extents in view units grown by every shown object, or the bounds
// when nothing counts.
void FitExtents(DesignSettings* s, float* rect) {
  // The order is top, left, bottom, right. The rectangle starts inside out so that the first
  // object counted replaces every side.
  rect[0] = rect[1] = 32000.0f;
  rect[2] = rect[3] = -32000.0f;
  // The printing flag is raised for the measuring only, and its earlier value comes back so that a
  // print in progress keeps its state.
  const uint8_t printing = PlanPrintState.printing;
  PlanPrintState.printing = 1;
  AccumulateLevelViewExtents(ActiveDesign->firstFloor, false, rect, false, false);
  PlanPrintState.printing = printing;
  // With nothing counted the sides are still at 32000 and -32000, beyond the limits of 30000
  // tested here. One untouched side is enough to fall back to the plan bounds.
  if (rect[0] > 30000.0f || rect[1] > 30000.0f || rect[2] < -30000.0f || rect[3] < -30000.0f) {
    // The bounds in the same zoomed units as the object extents.
    rect[0] = ScaleToScreen(s->planTop), rect[1] = ScaleToScreen(s->planLeft);
    rect[2] = ScaleToScreen(s->planBottom), rect[3] = ScaleToScreen(s->planRight);
  }
}

}  // namespace

void AddPlanScrollOffset(int axis, float delta) {
  // Axis 1 goes to element 2, since element 1 of the origin is the height. PlanScrollOffsets
  // receives the new total rather than the delta, so it stays an exact copy.
  float& offset = ViewTransform.origin[axis == 0 ? 0 : 2];
  offset += delta;
  PlanScrollOffsets[axis == 0 ? 0 : 1] = offset;
}

void SetViewOrigin(HWND window, DesignSettings* s, float x, float y, bool centre) {
  if (!window || !s) return;
  const float bounds[4] = {s->planTop, s->planLeft, s->planBottom, s->planRight};
  SetViewOriginInBounds(window, bounds, x, y, centre);
}

void SetViewOriginInBounds(HWND window, const float bounds[4], float x, float y, bool centre) {
  if (!window || !bounds) return;
  int X = To16(Round(ScaleToScreen(x)));
  int Y = To16(Round(ScaleToScreen(y)));
  // A point that rounds to (0, 0) is taken as the origin itself and is not centred. Otherwise, in
  // a client of 800 by 600, the scaled point (1000, 500) gives the origin (600, 200).
  if ((X != 0 || Y != 0) && centre) {
    const SIZE c = ClientSize(window);
    X -= c.cx / 2;
    Y -= c.cy / 2;
  }
  const int top = To16(Round(ScaleToScreen(bounds[0]))), left = To16(Round(ScaleToScreen(bounds[1])));
  const int bottom = To16(Round(ScaleToScreen(bounds[2]))), right = To16(Round(ScaleToScreen(bounds[3])));
  // The limit applies to the window's top left corner, not to its far edges, so at the right or
  // bottom bound the client shows the area beyond the plan.
  if (X > right) X = right;
  else if (X < left) X = left;
  if (Y > bottom) Y = bottom;
  else if (Y < top) Y = top;
  // The origin must be in the DC before the bars are synced, because the sync reads it from there.
  if (HDC dc = GetDC(window)) {
    SetWindowOrgEx(dc, X, Y, nullptr);
    ReleaseDC(window, dc);
  }
  InvalidateRect(window, nullptr, TRUE);
  if (ActiveDesign) SyncPlanScrollBars(ActiveDesign->horizontalScrollBar, ActiveDesign->verticalScrollBar);
}

void ScrollViewToPoint(DesignSettings* settings, float x, float y, bool centre) {
  SetViewOrigin(ActivePlanCanvas, settings, x, y, centre);
  // The strip is repainted without erasing its background first.
  if (ActiveDesign && ActiveDesign->readoutStrip) InvalidateRect(ActiveDesign->readoutStrip, nullptr, FALSE);
}

namespace {

// Screen pixels of a plan length at any zoom, held within what a scroll bar's 32-bit range can
// take (a float zoomed past int's range would otherwise wrap).
int64_t ScreenPixels(double screen) { return static_cast<int64_t>(std::clamp(screen + 0.5, -4.0e8, 4.0e8)); }
int64_t ScreenPixels(float planLength) { return ScreenPixels(static_cast<double>(ScaleToScreen(planLength))); }

}  // namespace

// Works from the origin stored in the DC of ActivePlanCanvas, whatever window the caller had in
// mind. If a bar, the settings or the canvas is missing, both bars stay as they are.
void SyncPlanScrollBars(HWND hbar, HWND vbar) {
  DesignSettings* s = ActiveSettings();
  if (!hbar || !vbar || !s || !ActivePlanCanvas) return;
  HDC dc = GetDC(ActivePlanCanvas);
  if (!dc) return;
  POINT origin{};
  GetWindowOrgEx(dc, &origin);
  RECT outer{};
  GetWindowRect(ActivePlanCanvas, &outer);
  const int outerW = outer.right - outer.left, outerH = outer.bottom - outer.top;
  const int W = outerW - 2, H = outerH - 2;
  // The editor's range runs past the bounds by a margin, counted in pairs of pixels; a program
  // may take the bounds exactly, pixel by pixel.
  const PlanProfile& profile = CurrentPlanProfile();
  const float m = profile.planScrollMargin;
  // Bar units per pixel; a profile value of zero or less counts as 1.
  const int64_t k = profile.planScrollScale > 0 ? profile.planScrollScale : 1;
  // The span is twice the scaled width. With no margin, a scale of 1 and bounds from 0 to 500 it
  // is 1000; a canvas 800 wide has W = 798, which leaves a range of 202.
  const int64_t spanX = 2 * (ScreenPixels(s->planRight + m) - ScreenPixels(s->planLeft - m));
  const int64_t spanY = 2 * (ScreenPixels(s->planBottom + m) - ScreenPixels(s->planTop - m));
  const int64_t rangeX = std::max<int64_t>(0, spanX - W), rangeY = std::max<int64_t>(0, spanY - H);
  // A plan narrower than the canvas cannot scroll, so logical zero is placed halfway across: an
  // outer width of 800 gives the origin -400.
  if (spanX < W) origin.x = -(outerW / 2);
  if (spanY < H) origin.y = -(outerH / 2);
  // The distance of the origin from the low edge, doubled in the same way as the span. In the
  // example above, an origin of 150 gives position 150. Without a range the position is 0.
  const auto position = [&](int64_t range, LONG at, float low) -> int {
    if (!range) return 0;
    const int64_t offset = ScreenPixels(static_cast<double>(at) - ScaleToScreen(2.0f * (low - m)));
    return static_cast<int>(std::clamp<int64_t>(k * offset, -k * range, k * range));
  };
  // The range goes in before the position, since a bar limits its position to the range it has at
  // that moment. Only the position call redraws the bar.
  SetScrollRange(hbar, SB_CTL, 0, static_cast<int>(k * rangeX), FALSE);
  SetScrollPos(hbar, SB_CTL, position(rangeX, origin.x, s->planLeft), TRUE);
  SetScrollRange(vbar, SB_CTL, 0, static_cast<int>(k * rangeY), FALSE);
  SetScrollPos(vbar, SB_CTL, position(rangeY, origin.y, s->planTop), TRUE);
  // Stores the origin again, because the narrow and low cases above may have replaced it.
  SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
  ReleaseDC(ActivePlanCanvas, dc);
}

namespace {

// Steps 1 to 4 of a scroll without the final update; false when nothing could scroll.
bool ScrollAxisBy(HWND bar, HWND canvas, int axis, int amount) {
  if (!canvas || !bar || amount == 0) return false;
  const int old = GetScrollPos(bar, SB_CTL);
  int low = 0, high = 0;
  GetScrollRange(bar, SB_CTL, &low, &high);
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp
  // requires. From 190, an amount of 50 in a range of 0 to 202 stops at 202, a move of 12.
  const int now = std::clamp(old + amount, low, std::max(low, high));
  if (HDC dc = GetDC(canvas)) {
    // The picture moves against the bar, so a move of 12 shifts the pixels by -12. Both the shift
    // and the offset use the clamped move, not the requested amount.
    ScrollWindow(canvas, axis == 0 ? old - now : 0, axis == 0 ? 0 : old - now, nullptr, nullptr);
    AddPlanScrollOffset(axis, static_cast<float>(now - old));
    ReleaseDC(canvas, dc);
  }
  SetScrollPos(bar, SB_CTL, now, TRUE);
  // Also true when the bar was already at its end and nothing moved, so callers still repaint.
  return true;
}

}  // namespace

void ScrollPlanAxis(HWND bar, HWND canvas, int axis, int amount, int /*page*/, bool update) {
  // Paints the uncovered strip at once instead of waiting for the next paint message.
  if (ScrollAxisBy(bar, canvas, axis, amount) && update) UpdateWindow(canvas);
}

// Draws the whole client into a bitmap and copies it over in one step, so the half-drawn plan is
// not seen. If no bitmap can be made, the scroll stands and only this repaint is dropped.
void ScrollPlanAxisAndRepaint(HWND bar, HWND canvas, int axis, int amount, bool repaint) {
  if (!ScrollAxisBy(bar, canvas, axis, amount) || !repaint) return;
  DesignSettings* s = ActiveSettings();
  if (!s) {
    UpdateWindow(canvas);
    return;
  }
  HDC dc = GetDC(canvas);
  if (!dc) return;
  const SIZE c = ClientSize(canvas);
  POINT origin{};
  GetWindowOrgEx(dc, &origin);
  HDC memory = CreateCompatibleDC(dc);
  // Made from the canvas DC, because a new memory DC holds a monochrome bitmap and would give a
  // monochrome copy.
  HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, c.cx, c.cy) : nullptr;
  if (!bitmap) {
    if (memory) DeleteDC(memory);
    ReleaseDC(canvas, dc);
    return;
  }
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  // With the same origin in both DCs, drawing uses canvas coordinates unchanged: for an origin of
  // (120, 40), that point lands on the bitmap's first pixel. The copy below can then use equal
  // source and target coordinates.
  SetWindowOrgEx(memory, origin.x, origin.y, nullptr);
  SetBkMode(memory, TRANSPARENT);
  SelectObject(memory, GetStockObject(NULL_BRUSH));
  PlanOffscreenTarget = memory;
  // The canvas DC keeps its state between calls: its text colour is put back afterwards.
  const COLORREF oldText = SetTextColor(dc, RGB(192, 192, 192));
  const RECT area = {origin.x, origin.y, origin.x + c.cx, origin.y + c.cy};
  FillPlanBackground(memory, area);
  DrawReducedPlan(memory, &area);
  BitBlt(dc, origin.x, origin.y, c.cx, c.cy, memory, origin.x, origin.y, SRCCOPY);
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  PlanOffscreenTarget = nullptr;
  NavigationFlag = 0;
  SetTextColor(dc, oldText);
  ReleaseDC(canvas, dc);
}

void DrawReducedPlan(HDC dc, const RECT* area, ReducedPlanParts parts) {
  DesignSettings* s = ActiveSettings();
  if (!dc || !area || !ActiveDesign || !s) return;
  // Drawn first, so that the boundary and the objects lie over the topography lines.
  if (parts.topography && ActiveDesign->topographyLayer && s->showTopographyLines)
    DrawPlanLayer(dc, ActiveDesign->topographyLayer, area, 1, nullptr);
  if (parts.grid) {
    DrawPlanGridAndBoundary(dc, s);
  } else {
    const float bounds[4] = {s->planTop, s->planLeft, s->planBottom, s->planRight};
    DrawPlanBoundary(dc, bounds);
  }
  RedrawPlanObjects(dc, ActiveDesign->firstFloor, area, 1, nullptr);
}

bool AutoScrollPlanAtEdge(HWND canvas, POINT point) {
  if (ActiveToolId == kToolViewpoint) return false;
  if (const auto refused = CurrentPlanProfile().autoScrollRefused; refused && refused()) return false;
  if (!canvas || !ActiveDesign) return false;
  const int step = ActiveDesign->settings ? 5 : 50;
  // The bars come from the design stored with this window, which need not be the active one.
  auto* design = reinterpret_cast<DesignRecord*>(GetWindowLongPtr(canvas, 0));
  if (!design || !design->horizontalScrollBar || !design->verticalScrollBar) return false;
  HDC dc = GetDC(canvas);
  if (!dc) return false;
  // The point arrives in logical units, while the client rectangle is in device pixels.
  LPtoDP(dc, &point, 1);
  ReleaseDC(canvas, dc);
  RECT client{};
  GetClientRect(canvas, &client);
  // PtInRect leaves out the right and bottom edges. In a client 800 wide, x = 800 passes this test
  // but is not greater than 800, so scrolling starts at 801.
  if (PtInRect(&client, point)) return false;
  bool scrolled = false;
  // The scroll call stands before the "or", so it runs in any case. The two axes are tested
  // separately, and a corner scrolls both before the single repaint below.
  if (point.x > client.right) scrolled = ScrollAxisBy(design->horizontalScrollBar, canvas, 0, step) || scrolled;
  else if (point.x < client.left) scrolled = ScrollAxisBy(design->horizontalScrollBar, canvas, 0, -step) || scrolled;
  if (point.y > client.bottom) scrolled = ScrollAxisBy(design->verticalScrollBar, canvas, 1, step) || scrolled;
  else if (point.y < client.top) scrolled = ScrollAxisBy(design->verticalScrollBar, canvas, 1, -step) || scrolled;
  if (scrolled) RedrawWindow(canvas, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return scrolled;
}

void PanPlanWhileDragging(HWND canvas) {
  if (!canvas || !ActiveDesign) return;
  auto* design = reinterpret_cast<DesignRecord*>(GetWindowLongPtr(canvas, 0));
  if (!design || !design->horizontalScrollBar || !design->verticalScrollBar) return;
  POINT last{};
  GetCursorPos(&last);
  while (AnyMouseButtonHeld()) {
    POINT now{};
    GetCursorPos(&now);
    // Old minus new makes the plan follow the hand: a cursor moving 7 pixels right gives -7, and
    // the picture shifts 7 to the right.
    if (now.x != last.x) ScrollPlanAxisAndRepaint(design->horizontalScrollBar, canvas, 0, last.x - now.x, true);
    if (now.y != last.y) ScrollPlanAxisAndRepaint(design->verticalScrollBar, canvas, 1, last.y - now.y, true);
    // Advances even when the bar was at its end, so a drag beyond the limit need not be undone
    // before the plan moves back.
    last = now;
  }
}

void ZoomViewToFit(HWND window) {
  DesignSettings* s = ActiveSettings();
  if (!s || !window) return;
  float rect[4];
  FitExtents(s, rect);
  for (int i = 0; i < 2; ++i) rect[i] -= 5.0f;
  for (int i = 2; i < 4; ++i) rect[i] += 5.0f;
  const SIZE c = ClientSize(window);
  // The extents are in zoomed units, so they are scaled back to plan units before the division. If
  // 400 plan units each way must fit 800 by 600 pixels, the results are 2.0 and 1.5, and the
  // smaller one shows everything.
  const float zx = static_cast<float>(c.cx) / ScaleFromScreen(rect[3] - rect[1]);
  const float zy = static_cast<float>(c.cy) / ScaleFromScreen(rect[2] - rect[0]);
  // A client without area gives no zoom: the plan keeps the one it has.
  const float zoom = std::min(zx, zy);
  // Written as a negated test so that a NaN is turned away as well.
  if (!(zoom > 0.0f) || !std::isfinite(zoom)) return;
  s->planZoom = zoom;
  ClampViewZoom(s);
  // Copied after the clamp, so both fields hold the zoom really in use.
  s->zoomValueA = s->planZoom;
  const bool repaint = CurrentPlanProfile().zoomToFitRepaints;
  if (repaint) InvalidatePlanView();
  // Measured again because the extents depend on the zoom that has just changed.
  FitExtents(s, rect);
  const float cx = rect[1] + (rect[3] - rect[1]) / 2.0f, cz = rect[0] + (rect[2] - rect[0]) / 2.0f;
  ScrollPlanAxis(ActiveDesign->horizontalScrollBar, ActivePlanCanvas, 0, static_cast<int>(cx), c.cx, repaint);
  ScrollPlanAxis(ActiveDesign->verticalScrollBar, ActivePlanCanvas, 1, static_cast<int>(cz), c.cy, repaint);
  InvalidatePlanView();
}

void ResetViewReferencePointY() {
  if (!ActiveDesign || !ActivePlanCanvas || !ActiveDesign->workingFloor || !ActiveDesign->settings) return;
  ActiveDesign->settings->viewReference[1] = 0.0f;
  ViewTransform.origin[1] = 0.0f;
}

void SyncCurrentFloorElevation() {
  if (!ActiveDesign || !ActiveDesign->settings || !ActiveDesign->workingFloor) return;
  ViewTransform.origin[1] = 0.0f;
  ActiveDesign->settings->viewReference[1] = 0.0f;
  ActiveDesign->settings->workingElevation = LayerElevation(ActiveDesign->workingFloor);
}

void ResetPlanView() {
  // Kept before the reset clears them, for profiles that scroll back to the old place at the end.
  const float oldX = ViewTransform.origin[0], oldZ = ViewTransform.origin[2];
  DesignSettings* s = ActiveSettings();
  if (!s || !ActivePlanCanvas) return;
  s->viewReference[0] = s->planRight;
  s->viewReference[2] = s->planTop;
  ViewTransform.origin[0] = ViewTransform.origin[2] = 0.0f;
  PlanScrollOffsets[0] = PlanScrollOffsets[1] = 0.0f;
  const PlanProfile& profile = CurrentPlanProfile();
  // A profile's own step replaces the default height reset; it does not add to it.
  if (profile.planResetElevationStep) profile.planResetElevationStep();
  else ResetViewReferencePointY();
  const SIZE c = ClientSize(ActivePlanCanvas);
  if (HDC dc = GetDC(ActivePlanCanvas)) {
    // Centres the client on the bounds: from 0 to 1000 with a client 800 wide, the origin is 100.
    SetWindowOrgEx(dc, static_cast<int>(s->planLeft + (s->planRight - s->planLeft - c.cx) / 2.0f),
                   static_cast<int>(s->planTop + (s->planBottom - s->planTop - c.cy) / 2.0f), nullptr);
    ReleaseDC(ActivePlanCanvas, dc);
  }
  HWND h = ActiveDesign->horizontalScrollBar, v = ActiveDesign->verticalScrollBar;
  // Comes after the new origin, from which it takes the positions, and before the scroll back,
  // which is limited by the ranges set here.
  SyncPlanScrollBars(h, v);
  if (profile.planResetKeepsScroll) {
    ScrollPlanAxis(h, ActivePlanCanvas, 0, static_cast<int>(oldX), 0, true);
    ScrollPlanAxis(v, ActivePlanCanvas, 1, static_cast<int>(oldZ), 0, true);
  }
  InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
}

int16_t GetCurrentViewCommand() {
  if (!ActiveSettings()) return 0;
  // Adding a half and cutting off rounds the angle, so 89.6 counts as 90.
  const int tilt = static_cast<int>(ViewTransform.tiltAngle + 0.5f);
  const int rotation = static_cast<int>(ViewTransform.rotationAngle + 0.5f);
  const bool perspective = ViewTransform.perspective != 0;
  if (!perspective) {
    if (tilt == 90 && rotation == 0) return kCmdViewPlan;
    if (tilt == 0) {
      switch (rotation) {
        case 270: return kCmd3DLotLeft;
        case 90: return kCmd3DLotRight;
        case 0: return kCmd3DLotFront;
        case 180: return kCmd3DLotBack;
        default: break;
      }
    }
    // A parallel view at an angle without a name of its own.
    return kCmdViewPerspective;
  }
  // Exact comparisons: a perspective view at a scale other than 1 or 6 gives 0, the same answer as
  // having no settings.
  if (ViewTransform.viewScale == 1.0f) return kCmdViewPerspectiveHeading;
  if (ViewTransform.viewScale == 6.0f) return kCmdViewWalkHeading;
  return 0;
}
