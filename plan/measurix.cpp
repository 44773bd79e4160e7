/*
 * Draws, hit-tests, drags and centres the plan's ruler, whose whole state is the four numbers of
 * ActiveDesign->rulerEnds and the shown flag. Ruler line, ticks and caps are worked out in plan
 * points and projected as they are drawn, while band, end squares and drag feedback start from the
 * projected ends and are built in window units. A drag writes the ends directly and shows its
 * progress with inverting strokes, so each feedback drawing must be repeated with unchanged ends
 * before they move. Only when it is over is the plan view invalidated.
 */
#include "plan/measurix.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/grid_snap.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_lines.h"
#include "plan/plan_settings.h"
#include "services/program_services.h"
#include "services/input_polling.h"
#include "services/status_readouts.h"
#include "plan/snap.h"

#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>

int MeasurixCentreRequests = 0;
float MeasurixHandleSize = 14.0f;

namespace {

constexpr float kBandWidth = 10.0f;
constexpr float kCapHalfLength = 5.0f;
constexpr float kMajorTick = 5.0f;
constexpr float kMinorTick = 3.0f;
constexpr float kEndStroke = 10.0f;
constexpr float kMinimumLength = 24.0f;
constexpr float kQuarter = 90.0f * kDegreesToRadians;

// Used for both spaces: window units as x and y, and plan points, where y holds the plan's z.
struct Pt {
  float x, y;
};

Pt Along(Pt p, float angle, float length) {
  float dx = 0, dy = 0;
  OffsetByPolar(angle, length, &dx, &dy);
  return {p.x + dx, p.y + dy};
}

int Rounded(float v) { return static_cast<int>(v + 0.5f); }

bool Shown() { return ActiveDesign && ActiveDesign->measurixShown; }

// The two ends projected into window units and the ruler's direction there.
void ProjectedEnds(Pt* start, Pt* end, float* angle) {
  // The ends are stored as x, z, x, z at height 0. The angle is measured after projection, so it
  // can differ from the plan angle that Ticks and Cap use.
  const float* e = ActiveDesign->rulerEnds;
  float x1 = e[0], y1 = 0, z1 = e[1], x2 = e[2], y2 = 0, z2 = e[3];
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
  *start = {x1, y1};
  *end = {x2, y2};
  float length = 0;
  *angle = PolarFromPoints(x1, y1, x2, y2, &length);
}

RECT SquareAround(Pt c) {
  const float s = ScaleToScreen(MeasurixHandleSize);
  return {Rounded(c.x - s / 2), Rounded(c.y - s / 2), Rounded(c.x + s / 2), Rounded(c.y + s / 2)};
}

// A line between two plan points (x, z) at height 0.
void PlanLine(HDC dc, float x1, float z1, float x2, float z2) { DrawProjectedLine(dc, x1, 0, z1, x2, 0, z2, false); }

// Ticks every `spacing` plan points along the ruler, `length` long, on the +90 degree side.
void Ticks(HDC dc, float spacing, float length) {
  const float* e = ActiveDesign->rulerEnds;
  float ruler = 0;
  const float a = PolarFromPoints(e[0], e[1], e[2], e[3], &ruler);
  // The negated test also turns away a NaN spacing. The second one keeps a tiny spacing on a long
  // ruler from drawing more than 100000 ticks.
  if (!(spacing > 0.0f) || ruler / spacing > 100000.0f) return;
  // Ticks start one spacing in and stop short of the far end, where the caps stand: a ruler of 48
  // with a spacing of 12 gets ticks at 12, 24 and 36.
  for (float d = spacing; d < ruler; d += spacing) {
    const Pt at = Along({e[0], e[1]}, a, d);
    const Pt tip = Along(at, a + kQuarter, length);
    PlanLine(dc, at.x, at.y, tip.x, tip.y);
  }
}

void Cap(HDC dc, Pt p, float a) {
  // The negative length runs the other way along the same perpendicular, so the cap reaches 5
  // points to each side of the ruler.
  const Pt from = Along(p, a + kQuarter, -kCapHalfLength), to = Along(p, a + kQuarter, kCapHalfLength);
  PlanLine(dc, from.x, from.y, to.x, to.y);
}

float RulerLength() {
  const float* e = ActiveDesign->rulerEnds;
  return Distance2D(e[0], e[1], e[2], e[3]);
}

void DrawBand(HDC dc) {
  POINT corners[4];
  // The corners are read from the current ends on each call, which is why drawing the band again
  // erases it only while the ends are unchanged.
  GetMeasurixHandlePolygon(corners);
  Polygon(dc, corners, 4);
}

void DrawFeedback(HDC dc) {
  DrawMeasurixEnds(dc);
  DrawBand(dc);
}

// The cursor in logical canvas units, snapped to a plan point (x, z).
Pt SnappedCursor(HWND window) {
  POINT p{};
  GetWindowCursorPosition(window, &p);
  float x = 0, y = 0, z = 0;
  SnapPoint(p.x, p.y, &x, &y, &z, 1, nullptr, 1);
  return {x, z};
}

}  // namespace

void GetMeasurixHandlePolygon(POINT* corners) {
  if (!corners || !ActiveDesign) return;
  Pt s, e;
  float a = 0;
  ProjectedEnds(&s, &e, &a);
  const float h = ScaleToScreen(kBandWidth) / 2.0f;
  // The corners run around the band, start and end on one side, then end and start on the other.
  // Any other order would make the polygon cross itself.
  const Pt c[4] = {Along(s, a + kQuarter, h), Along(e, a + kQuarter, h), Along(e, a - kQuarter, h),
                   Along(s, a - kQuarter, h)};
  for (int i = 0; i < 4; ++i) corners[i] = {Rounded(c[i].x), Rounded(c[i].y)};
}

void GetMeasurixStartRect(RECT* rect) {
  if (!rect || !ActiveDesign) return;
  Pt s, e;
  float a = 0;
  ProjectedEnds(&s, &e, &a);
  *rect = SquareAround(s);
}

void GetMeasurixEndRect(RECT* rect) {
  if (!rect || !ActiveDesign) return;
  Pt s, e;
  float a = 0;
  ProjectedEnds(&s, &e, &a);
  *rect = SquareAround(e);
}

// The band decides first, so a point inside an end square but outside the band is a miss. With a
// handle size of 6 an end answers only for the 3 points that reach into the band. Where both
// squares overlap, the start wins. A miss sets part to 0, but a hidden ruler leaves it untouched.
bool HitTestMeasurix(int32_t x, int32_t y, int16_t* part) {
  if (!Shown() || !part) return false;
  *part = 0;
  POINT corners[4];
  GetMeasurixHandlePolygon(corners);
  HRGN band = CreatePolygonRgn(corners, 4, ALTERNATE);
  if (!band) return false;
  const bool inside = PtInRegion(band, x, y);
  DeleteObject(band);
  if (!inside) return false;
  *part = kMeasurixBody;
  RECT start, end;
  GetMeasurixStartRect(&start);
  GetMeasurixEndRect(&end);
  const POINT p{x, y};
  if (PtInRect(&start, p)) *part = kMeasurixStart;
  else if (PtInRect(&end, p)) *part = kMeasurixEnd;
  return true;
}

void DrawMeasurixEnds(HDC dc) {
  if (!dc || !ActiveDesign) return;
  // This pen mode inverts, so a second call with the same ends restores the pixels. The old mode
  // and pen are put back because DragMeasurix calls this with its own ones selected.
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Pt s, e;
  float a = 0;
  ProjectedEnds(&s, &e, &a);
  const float h = ScaleToScreen(kBandWidth) / 2.0f, stroke = ScaleToScreen(kEndStroke);
  for (Pt p : {s, e}) {
    for (float side : {kQuarter, -kQuarter}) {
      // Each stroke begins 15 points from the ruler line and runs in to the band's edge at 5, on
      // both sides of both ends.
      const Pt from = Along(p, a + side, h + stroke), to = Along(p, a + side, h);
      MoveToEx(dc, Rounded(from.x), Rounded(from.y), nullptr);
      LineTo(dc, Rounded(to.x), Rounded(to.y));
    }
  }
  SelectObject(dc, oldPen);
  SetROP2(dc, oldRop);
}

void DrawMeasurixBody(HDC dc) {
  DesignSettings* s = ActiveSettings();
  if (!dc || !s || !ActiveDesign) return;
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  float* e = ActiveDesign->rulerEnds;
  float length = 0;
  const float a = PolarFromPoints(e[0], e[1], e[2], e[3], &length);
  PlanLine(dc, e[0], e[1], e[2], e[3]);
  Cap(dc, {e[0], e[1]}, a);
  // The closer of the two spacings sets the ticks. Both series count from the start end, so where
  // a snap tick falls on a grid tick the longer one covers it.
  Ticks(dc, DesignToPlanPoints(std::min(s->gridSpacing[0], s->gridSpacing[1]), s, 0), kMajorTick);
  Ticks(dc, DesignToPlanPoints(std::min(s->snapIncrement[0], s->snapIncrement[1]), s, 0), kMinorTick);
  Cap(dc, {e[2], e[3]}, a);
  // The length is written whatever Automatic Dimensioning says, in black.
  const uint8_t autoDimensioning = s->autoDimensioning;
  const RGB16 pen = PlanPenColour(s);
  s->autoDimensioning = 1;
  PlanPenColour(s) = RGB16{0, 0, 0};
  DrawMeasuredSegment(dc, e, e + 2, e, e + 2, true, 5.0f, false, false, 5.0f, false, nullptr);
  s->autoDimensioning = autoDimensioning;
  PlanPenColour(s) = pen;
  // Set before SquareAround reads it for the end circles; the end squares of later hit tests then
  // use the same size.
  MeasurixHandleSize = 6.0f;
  Pt ps, pe;
  float pa = 0;
  ProjectedEnds(&ps, &pe, &pa);
  for (Pt c : {ps, pe}) {
    const RECT r = SquareAround(c);
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

void DrawMeasurix(HDC dc) {
  if (Shown() && dc) DrawMeasurixBody(dc);
}

void DragMeasurix(HDC dc, HWND window, int16_t part) {
  if (!Shown() || !dc || !window) return;
  // The inverting mode also applies to the band's brush fill, so drawing the same band twice
  // leaves the canvas as it was.
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  float* e = ActiveDesign->rulerEnds;
  // Movement is measured between snapped points from here. With the anchor at (24, 0) and the
  // cursor now snapping to (36, 12), an end that began at (5, 5) goes to (17, 17).
  const Pt anchor = SnappedCursor(window);
  // The ends are rewritten at each step, so offsets are added to this copy and do not build up.
  const float start[4] = {e[0], e[1], e[2], e[3]};
  ShowLengthInStatusBar(0.0f);
  DrawFeedback(dc);
  POINT last{};
  GetWindowCursorPosition(window, &last);
  while (AnyMouseButtonDown()) {
    POINT now{};
    GetWindowCursorPosition(window, &now);
    if (now.x == last.x && now.y == last.y) continue;
    last = now;
    // Erases the feedback at the old ends; it has to come before they change.
    DrawFeedback(dc);
    const Pt at = SnappedCursor(window);
    const float dx = at.x - anchor.x, dz = at.y - anchor.y;
    if (part == kMeasurixBody || part == kMeasurixStart) e[0] = start[0] + dx, e[1] = start[1] + dz;
    if (part == kMeasurixBody || part == kMeasurixEnd) e[2] = start[2] + dx, e[3] = start[3] + dz;
    DrawFeedback(dc);
    ShowLengthInStatusBar(PlanPointsToDesign(RulerLength(), ActiveSettings(), 0));
  }
  DrawFeedback(dc);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SetROP2(dc, oldRop);
  // Moving the body keeps the length, so only an end drag needs this. It waits for the button's
  // release, leaving the end free to pass close to the other: an end dropped 10 points away is
  // pushed out to 24.
  if ((part == kMeasurixStart || part == kMeasurixEnd) && RulerLength() < kMinimumLength) {
    // The dragged end goes 24 points from the other, in the direction it was dragged to.
    float* moved = part == kMeasurixStart ? e : e + 2;
    const float* fixed = part == kMeasurixStart ? e + 2 : e;
    float length = 0;
    const float a = PolarFromPoints(fixed[0], fixed[1], moved[0], moved[1], &length);
    const Pt p = Along({fixed[0], fixed[1]}, a, kMinimumLength);
    moved[0] = p.x, moved[1] = p.y;
  }
  InvalidatePlanView();
}

void CenterMeasurix() {
  // Counted before the guards, so requests that change nothing are counted too.
  ++MeasurixCentreRequests;
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !TheProgram().frame || !ActivePlanCanvas) return;
  HDC dc = GetDC(ActivePlanCanvas);
  if (!dc) return;
  ActiveDesign->measurixShown = 1;
  float x = 0, y = 0, z = 0;
  SnapPoint(0, 0, &x, &y, &z, 1, nullptr, 1);
  const Pt c = {float(Rounded(x)), float(Rounded(z))};
  float* e = ActiveDesign->rulerEnds;
  float length = 0;
  const float a = PolarFromPoints(e[0], e[1], e[2], e[3], &length);
  // Half the length goes to either side of the centre along the old direction. Each end then snaps
  // to the grid on its own, which may alter the length slightly.
  const Pt from = Along(c, a, -length / 2.0f), to = Along(c, a, length / 2.0f);
  float sx = from.x, sy = 0, sz = from.y, ex = to.x, ey = 0, ez = to.y;
  SnapToGrid(s, &sx, &sy, &sz);
  SnapToGrid(s, &ex, &ey, &ez);
  e[0] = sx, e[1] = sz, e[2] = ex, e[3] = ez;
  ReleaseDC(ActivePlanCanvas, dc);
  InvalidatePlanView();
}
