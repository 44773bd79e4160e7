/*
 * Turns plan and window coordinates into GDI strokes or DXF entities. Shared state picks the way
 * of a projected line: the print state comes first, then the export state, and the canvas DC last.
 * Screen and export lines are dropped whole at a pixel limit, while projected print lines are cut
 * to the page. The Print functions skip the projection and build on the print DC's current
 * position.
 */
#include "plan/plan_lines.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_canvas.h"
#include "plan/plan_settings.h"
#include "core/geometry/plan_zoom.h"
#include "platform/ui/ui.h"

RGB16 PlanCrossHairColour = {0xFFFF, 0, 0};

namespace {

// A NaN fails the comparisons and so counts as outside.
bool Inside(float v) { return v > -kPlanClipLimit && v < kPlanClipLimit; }

// Uses the pen and raster mode the DC has at the time. LineTo leaves out its end pixel, so a
// stroke from x 10 to 31 inks 10 to 30.
void Stroke(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

}  // namespace

bool IsInsidePlanClip(float x1, float y1, float x2, float y2) {
  return Inside(x1) && Inside(y1) && Inside(x2) && Inside(y2);
}

// The projection works on segments, so the point goes in as both ends, the second through copies
// of its own.
void ProjectPlanPoint(float x, float y, float z, float* outX, float* outY) {
  float x2 = x, y2 = y, z2 = z;
  ProjectSegmentToView(&x, &y, &z, &x2, &y2, &z2, ViewTransform.perspective);
  *outX = x;
  *outY = y;
}

// Printing is tested before the DC, so dc may be null then, and zoomFirst has no effect on paper.
void DrawProjectedLine(HDC dc, float x1, float y1, float z1, float x2, float y2, float z2, bool zoomFirst) {
  if (PlanPrintState.printing) {
    DrawProjectedPrintLine(x1, y1, z1, x2, y2, z2);
    return;
  }
  if (!dc) return;
  if (zoomFirst) {
    x1 = ScaleToScreen(x1), y1 = ScaleToScreen(y1), z1 = ScaleToScreen(z1);
    x2 = ScaleToScreen(x2), y2 = ScaleToScreen(y2), z2 = ScaleToScreen(z2);
  }
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
  // Tested on the floats before rounding, and for exports too: a line that is too long for the
  // canvas is also left out of the DXF file.
  if (!IsInsidePlanClip(x1, y1, x2, y2)) return;
  const DxfExportState& dxf = PlanDxfExportState;
  if (dxf.export2D) {
    EmitDxfLine2D(x1, y1, x2, y2, dxf.formatCode, dxf.file);
  } else if (dxf.export3D) {
    EmitDxfLine3D(x1, y1, z1, x2, y2, z2, dxf.formatCode, dxf.file);
  } else {
    Stroke(dc, RoundToDevice(x1), RoundToDevice(y1), RoundToDevice(x2), RoundToDevice(y2));
  }
}

namespace {

// A printed line cut to the page it is drawn on: the device's window origin is that page's corner
// in the whole print, which over many pages lies far beyond what the screen's clip limit allows. A
// line is kept when it crosses the page (grown by a margin), cut to it so that its ends stay
// within a page's reach; false when it misses the page or is not finite.
bool CutToPrintPage(HDC dc, float* x1, float* y1, float* x2, float* y2) {
  POINT origin{};
  GetWindowOrgEx(dc, &origin);
  constexpr float kMargin = 16.0f;
  const float box[4] = {float(origin.x) - kMargin, float(origin.y) - kMargin,
                        float(origin.x + GetDeviceCaps(dc, HORZRES)) + kMargin,
                        float(origin.y + GetDeviceCaps(dc, VERTRES)) + kMargin};
  const float dx = *x2 - *x1, dy = *y2 - *y1;
  float t0 = 0.0f, t1 = 1.0f;
  // Side i admits the points with p * t <= q. A negative p means the line enters there as t grows,
  // a positive p that it leaves. With a box from -16 to 1016 and x running from -100 to 1900, it
  // enters at t = 84/2000 = 0.042 and leaves at 1116/2000 = 0.558.
  const float p[4] = {-dx, dx, -dy, dy}, q[4] = {*x1 - box[0], box[2] - *x1, *y1 - box[1], box[3] - *y1};
  for (int i = 0; i < 4; ++i) {
    // A NaN would otherwise slip through the comparisons below and reach the integer conversion.
    if (!std::isfinite(p[i]) || !std::isfinite(q[i])) return false;
    // The line runs parallel to this side: it is wholly outside when q is negative, else the side
    // sets no limit. A zero-length line takes this path for all four sides.
    if (p[i] == 0.0f) {
      if (q[i] < 0.0f) return false;
      continue;
    }
    const float t = q[i] / p[i];
    if (p[i] < 0.0f) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // The new start is held back because the new end is also computed from the old start.
  const float ax = *x1 + t0 * dx, ay = *y1 + t0 * dy;
  *x2 = *x1 + t1 * dx, *y2 = *y1 + t1 * dy;
  *x1 = ax, *y1 = ay;
  return true;
}

}  // namespace

void DrawProjectedPrintLine(float x1, float y1, float z1, float x2, float y2, float z2) {
  const PrintState& p = PlanPrintState;
  if (!p.printing || !p.printDC) return;
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
  x1 *= p.factorX, x2 *= p.factorX;
  y1 *= p.factorY, y2 *= p.factorY;
  // The cut follows the factors, since the page box is in the print DC's units, and comes before
  // rounding, so that huge values never reach an int.
  if (!CutToPrintPage(p.printDC, &x1, &y1, &x2, &y2)) return;
  Stroke(p.printDC, RoundToDevice(x1), RoundToDevice(y1), RoundToDevice(x2), RoundToDevice(y2));
}

// Has no printing or export branch: it draws on the canvas even while those are active.
void DrawPlanLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool zoomScaled) {
  if (!ActivePlanCanvas) return;
  HDC dc = GetDC(ActivePlanCanvas);
  if (!dc) return;
  int a = x1, b = y1, c = x2, d = y2;
  if (zoomScaled) a = ScaleToScreenInt(a), b = ScaleToScreenInt(b), c = ScaleToScreenInt(c), d = ScaleToScreenInt(d);
  Stroke(dc, a, b, c, d);
  ReleaseDC(ActivePlanCanvas, dc);
}

void PrintMoveTo(float x, float y) {
  const PrintState& p = PlanPrintState;
  if (!p.printing || !p.printDC) return;
  MoveToEx(p.printDC, RoundToDevice(x * p.factorX), RoundToDevice(y * p.factorY), nullptr);
}

// Starts where the print DC's position was left, so any other stroke on that DC after PrintMoveTo
// moves the start.
void PrintLineTo(float x, float y) {
  const PrintState& p = PlanPrintState;
  if (!p.printing || !p.printDC) return;
  LineTo(p.printDC, RoundToDevice(x * p.factorX), RoundToDevice(y * p.factorY));
}

void PrintLine(float x1, float y1, float x2, float y2) {
  PrintMoveTo(x1, y1);
  PrintLineTo(x2, y2);
}

// Fetches its own DC, so a raster mode set by the caller counts only if the canvas's DC keeps its
// state between GetDC calls.
void DrawCrossHairs(float x, float /*y*/, float z) {
  if (!ActivePlanCanvas) return;
  HDC dc = GetDC(ActivePlanCanvas);
  if (!dc) return;
  RECT client;
  GetClientRect(ActivePlanCanvas, &client);
  DPtoLP(dc, reinterpret_cast<POINT*>(&client), 2);
  // Both terms are rounded separately: 10.4 with origin 0.6 gives 10 - 1 = 9, where rounding the
  // difference would give 10.
  const int cx = RoundToDevice(ScaleToScreen(x)) - RoundToDevice(ViewTransform.origin[0]);
  const int cy = RoundToDevice(ScaleToScreen(z)) - RoundToDevice(ViewTransform.origin[2]);

  HPEN longPen = CreatePen(PS_SOLID, 1, PlanColourRef(PlanCrossHairColour));
  HGDIOBJ old = SelectObject(dc, longPen);
  // The end is left out, so the red stops at cx - 27, matching the start at cx + 27 on the other
  // side.
  Stroke(dc, client.left, cy, cx - 26, cy);
  Stroke(dc, cx + 27, cy, client.right, cy);
  Stroke(dc, cx, client.top, cx, cy - 26);
  Stroke(dc, cx, cy + 27, cx, client.bottom);
  SelectObject(dc, old);
  DeleteObject(longPen);

  HPEN markPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  old = SelectObject(dc, markPen);
  Stroke(dc, cx - 23, cy, cx + 24, cy);
  // The vertical mark skips the centre pixel, already inked by the horizontal one; inverted twice,
  // it would vanish.
  Stroke(dc, cx, cy - 23, cx, cy);
  Stroke(dc, cx, cy + 1, cx, cy + 24);
  for (int sy : {-3, 3}) {
    for (int sx : {-1, 1}) {
      // Polyline leaves out the last point, so the bracket stops short of the horizontal mark.
      const POINT bracket[3] = {{cx + sx, cy + sy}, {cx + 3 * sx, cy + sy}, {cx + 3 * sx, cy}};
      Polyline(dc, bracket, 3);
    }
  }
  SelectObject(dc, old);
  DeleteObject(markPen);
  ReleaseDC(ActivePlanCanvas, dc);
}

void SetCursorVisible(bool show) {
  if (show) {
    // ShowCursor returns the new count, and this first call is how the count is learned. From -3
    // it gives -2, then the first loop climbs to 0; from 2 it gives 3 and the second loop descends
    // to 0.
    int count = ShowCursor(TRUE);
    while (count < 0) count = ShowCursor(TRUE);
    while (count > 0) count = ShowCursor(FALSE);
  } else {
    int count = ShowCursor(FALSE);
    while (count < -1) count = ShowCursor(TRUE);
    while (count > -1) count = ShowCursor(FALSE);
  }
}
