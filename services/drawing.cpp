/*
 * Draws text, outlines, arcs and dashed lines on windows, the plan canvas or the printed page, and
 * creates and frees offscreen bitmaps. Text at the pen, arcs and dashed lines switch to the print
 * DC while a print is running, whatever window or DC the caller has in mind. Text and continued
 * lines start at the DC's current pen position, so the pen has to be placed first. Window DCs
 * fetched here are released before the function returns, while an offscreen DC belongs to the
 * caller until FreeOffscreenDC.
 */
#include "services/drawing.h"

#include <cmath>
#include <cstring>

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "platform/base/clock.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/pane_edges.h"
#include "core/program/tool_state.h"

// While set, FillWithPlanBackground paints white instead of the design's background colour.
bool MaterialDropRendering;
// Starts false, so DrawXorRectangle does nothing until this is set.
bool ZoomRectangleEnabled;
DashPattern PlanDashPattern;

namespace {

// Needs both the flag and a DC, so callers can use printDC without testing it again.
bool Printing() { return PlanPrintState.printing && PlanPrintState.printDC; }

int Round(float v) { return (int)std::lround(v); }

}  // namespace

// A later DrawTextAtWindowPen benefits from this only if the window's DC keeps its pen position
// between GetDC calls.
void SetWindowPenPosition(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  MoveToEx(dc, (int16_t)x, (int16_t)y, nullptr);
  ReleaseDC(window, dc);
}

void DrawTextAtPen(HDC dc, const char* text) {
  if (!dc || !text) return;
  int mode = GetBkMode(dc);
  UINT align = GetTextAlign(dc);
  // With TA_UPDATECP, TextOut ignores its 0, 0 position, starts at the pen and moves the pen past
  // the text, so successive calls continue one line.
  SetTextAlign(dc, TA_UPDATECP | TA_BASELINE);
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 0, 0, text, (int)std::strlen(text));
  SetTextAlign(dc, align);
  SetBkMode(dc, mode);
}

void DrawTextAtWindowPen(HWND window, const char* text) {
  if (!text) return;
  // The window is not used while printing, and the background mode stays as the print DC has it,
  // whereas DrawTextAtPen makes it transparent.
  if (Printing()) {
    HDC dc = PlanPrintState.printDC;
    UINT align = GetTextAlign(dc);
    SetTextAlign(dc, TA_UPDATECP | TA_BASELINE);
    TextOut(dc, 0, 0, text, (int)std::strlen(text));
    SetTextAlign(dc, align);
    return;
  }
  HDC dc = GetDC(window);
  DrawTextAtPen(dc, text);
  ReleaseDC(window, dc);
}

int16_t MeasureTextWidth(HDC dc, const char* text) {
  if (!text) return 2;
  SIZE size{};
  GetTextExtentPoint32(dc, text, (int)std::strlen(text), &size);
  // Adds two units of slack, so an extent of 37 gives 39, and null text measures the same 2 as an
  // empty string. The result is 16 bits wide, so the extent has to stay below 32766.
  return (int16_t)(int16_t(size.cx) + 2);
}

void FillWithBackground(HWND window, const RECT* rect) {
  if (!rect) return;
  HDC dc = GetDC(window);
  HBRUSH brush = CreateSolidBrush(GetBkColor(dc));
  FillRect(dc, rect, brush);
  DeleteObject(brush);
  ReleaseDC(window, dc);
}

void FillDCWithPlanBackground(HDC dc, const RECT* rect) {
  DesignSettings* settings = ActiveSettings();
  if (!settings || !rect) return;
  const RGB16& c = settings->BackgroundColor;
  // Dividing by 257 maps 16-bit channels exactly onto 8 bits: 65535 gives 255 and 32896 gives 128.
  HBRUSH brush = CreateSolidBrush(RGB(c.red / 257, c.green / 257, c.blue / 257));
  FillRect(dc, rect, brush);
  DeleteObject(brush);
}

void FillWithPlanBackground(HDC dc, const RECT* rect) {
  if (!rect) return;
  // Without settings FillDCWithPlanBackground would paint nothing, so white is used to make sure
  // the old contents are covered.
  if (!ActiveSettings() || MaterialDropRendering) {
    FillRect(dc, rect, (HBRUSH)GetStockObject(WHITE_BRUSH));
    return;
  }
  FillDCWithPlanBackground(dc, rect);
}

// The right and bottom coordinates are drawn on, while FillRect stops one short of them. The last
// line returns to the starting corner to close the outline.
void DrawRectOutline(HDC dc, const RECT* rect) {
  if (!dc || !rect) return;
  MoveToEx(dc, rect->left, rect->top, nullptr);
  LineTo(dc, rect->right, rect->top);
  LineTo(dc, rect->right, rect->bottom);
  LineTo(dc, rect->left, rect->bottom);
  LineTo(dc, rect->left, rect->top);
}

void DrawCanvasRectOutline(const RECT* rect) {
  if (!ActivePlanCanvas) return;
  HDC dc = GetDC(ActivePlanCanvas);
  DrawRectOutline(dc, rect);
  ReleaseDC(ActivePlanCanvas, dc);
}

void GetFontMetrics(HDC dc, FontMetrics* metrics) {
  if (!metrics) return;
  *metrics = {};
  TEXTMETRIC tm{};
  if (!dc || !GetTextMetrics(dc, &tm)) return;
  *metrics = {(int16_t)tm.tmAscent, (int16_t)tm.tmDescent, (int16_t)tm.tmMaxCharWidth, (int16_t)tm.tmExternalLeading};
}

// Both sides have to be zero: a rectangle with no width but some height is not a point. Null
// counts as one.
bool IsPointRect(const RECT* rect) { return !rect || (rect->right == rect->left && rect->bottom == rect->top); }

void SetMenuCheck(HMENU menu, int16_t id, int flag) {
  // Going through uint16_t keeps ids above 32767, which are negative as int16_t, from being
  // sign-extended: -1 becomes 65535, not 0xFFFFFFFF.
  if (menu) CheckMenuItem(menu, (UINT)(uint16_t)id, MF_BYCOMMAND | (flag ? MF_CHECKED : MF_UNCHECKED));
}

// Angles are in degrees, clockwise from the top: start 0 becomes 450, which is straight up, and
// start 90 becomes 360, which points right. A positive sweep runs clockwise.
void DrawArcBetweenAngles(const RECT* rect, int16_t start, int16_t sweep) {
  if (!rect) return;
  constexpr double kRadians = 3.14159265358979323846 / 180.0;
  double a0 = (360 - start + 90) * kRadians;
  double a1 = a0 - sweep * kRadians;
  double cx = (rect->left + rect->right) / 2.0, cy = (rect->top + rect->bottom) / 2.0;
  double w = std::abs(rect->right - rect->left), h = std::abs(rect->bottom - rect->top);
  // The radius is a full side, not half, so the end points lie outside the ellipse; Arc uses only
  // their direction from the centre. The shorter axis is then scaled down: in a 100 by 50
  // rectangle, start 0 gives a point 50 above the centre, while the ellipse itself reaches 25.
  double radius = std::max(w, h);
  auto endPoint = [&](double a, int* x, int* y) {
    double dx = std::cos(a) * radius, dy = -std::sin(a) * radius;
    if (w < h && h > 0) dx *= w / h;
    if (h < w && w > 0) dy *= h / w;
    *x = (int)std::lround(cx + dx);
    *y = (int)std::lround(cy + dy);
  };
  int x0, y0, x1, y1;
  endPoint(a0, &x0, &y0);
  endPoint(a1, &x1, &y1);
  // Arc draws the whole ellipse when its two end points coincide, so a sweep of 0 has to stop
  // here.
  if (x0 == x1 && y0 == y1) return;
  HWND canvas = Printing() ? nullptr : ActivePlanCanvas;
  HDC dc = Printing() ? PlanPrintState.printDC : (canvas ? GetDC(canvas) : nullptr);
  if (!dc) return;
  // Arc runs counterclockwise from its first point to its second by default, so a clockwise sweep
  // passes the end point first.
  if (sweep >= 0)
    Arc(dc, rect->left, rect->top, rect->right, rect->bottom, x1, y1, x0, y0);
  else
    Arc(dc, rect->left, rect->top, rect->right, rect->bottom, x0, y0, x1, y1);
  // The canvas is null while printing, which keeps the print DC from being released here.
  if (canvas) ReleaseDC(canvas, dc);
}

void DrawPaneHighlightFrame(HWND window, HDC dc) {
  if (!window || !dc) return;
  RECT rc;
  GetClientRect(window, &rc);
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
  // Two one-pixel frames, the second inset by one, make a border two pixels thick.
  FrameRect(dc, &rc, brush);
  InflateRect(&rc, -1, -1);
  FrameRect(dc, &rc, brush);
  DeleteObject(brush);
}

void DrawFrameEdge(HDC dc, int state) {
  if (!TheProgram().frame || !dc || !ActiveDesign || !ActiveDesign->settings) return;
  // The raised and sunken states are drawn under any tool; the flat edge is left out while the
  // library navigation tool is active.
  if (state != 1 && state != 2 && ActiveToolId == kLibraryNavigationTool) return;
  int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  if (scrollWidth < 1) scrollWidth = 15;
  RECT client;
  GetClientRect(TheProgram().frame, &client);
  // With a scroll bar 17 wide the box runs from right - 108 to right - 4, so it is 104 wide and 16
  // high.
  RECT edge{client.right - (scrollWidth + 1) - 90, client.top + 24, client.right - 4, client.top + 40};
  if (state == 1)
    DrawRaisedEdge(TheProgram().frame, dc, &edge);
  else if (state == 2)
    DrawSunkenEdge(TheProgram().frame, dc, &edge);
  else
    DrawFlatEdge(TheProgram().frame, dc, &edge);
}

// Animates an outline from a 44 by 44 square around x, y to the size of sizeRect centred on the
// other point, then removes it. The call blocks until the animation is over.
void DrawXorRectangle(int x, int y, int centreX, int centreY, const RECT* sizeRect) {
  if (!ZoomRectangleEnabled || !TheProgram().frame || !sizeRect) return;
  HDC dc = GetWindowDC(TheProgram().frame);
  if (!dc) return;
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // With a black pen this mode inverts the pixels under the line, so drawing the same outline
  // again restores them. Every outline below therefore has to be drawn exactly twice.
  int oldMode = SetROP2(dc, R2_NOTXORPEN);
  const RECT from{x - 22, y - 22, x + 22, y + 22};
  const int width = sizeRect->right - sizeRect->left, height = sizeRect->bottom - sizeRect->top;
  // Adding the full width to the left edge keeps odd sizes intact: a width of 5 runs from centre -
  // 2 to centre + 3.
  const RECT to{centreX - width / 2, centreY - height / 2, centreX - width / 2 + width, centreY - height / 2 + height};
  auto between = [](int a, int b, float t) { return Round((float)a + (float)(b - a) * t); };
  RECT shown{};
  for (int frame = 0; frame < 15; ++frame) {
    // The steps are 0, 1/29, 3/29 and so on up to 27/29, so the last outline stops just short of
    // the target.
    float t = frame == 0 ? 0.0f : (float)(2 * frame - 1) / 29.0f;
    RECT next{between(from.left, to.left, t), between(from.top, to.top, t), between(from.right, to.right, t),
              between(from.bottom, to.bottom, t)};
    if (frame > 0) DrawRectOutline(dc, &shown);
    DrawRectOutline(dc, &next);
    shown = next;
    DWORD start = GetTickCount();
    // Waits about 10 ms per frame, at least 150 ms in total. The unsigned subtraction stays right
    // when the tick count wraps.
    while (GetTickCount() - start < 10) {
    }
  }
  // Second drawing of the last outline, which erases it.
  DrawRectOutline(dc, &shown);
  SetROP2(dc, oldMode);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  ReleaseDC(TheProgram().frame, dc);
}

// The caller receives the DC with a new bitmap selected and has to hand both the DC and oldBitmap
// to FreeOffscreenDC.
HDC CreateOffscreenDC(HWND window, HBITMAP* oldBitmap, bool colour) {
  if (!window || !oldBitmap || !ActiveDesign) return nullptr;
  HDC windowDC = GetDC(window);
  HDC memory = CreateCompatibleDC(windowDC);
  if (!memory) {
    ReleaseDC(window, windowDC);
    return nullptr;
  }
  RECT rc;
  GetClientRect(window, &rc);
  // Treats the rectangle as its two corner points and turns them into logical units, so the
  // offscreen origin and bitmap size follow the window's mapping.
  DPtoLP(windowDC, reinterpret_cast<POINT*>(&rc), 2);
  SetWindowOrgEx(memory, (int16_t)rc.left, (int16_t)rc.top, nullptr);
  // A new memory DC still holds a one-bit default bitmap, so a bitmap compatible with it is
  // monochrome; colour needs the window's DC.
  HBITMAP bitmap = CreateCompatibleBitmap(colour ? windowDC : memory, rc.right - rc.left, rc.bottom - rc.top);
  *oldBitmap = (HBITMAP)SelectObject(memory, bitmap);
  ReleaseDC(window, windowDC);
  return memory;
}

void FreeOffscreenDC(HDC dc, HBITMAP oldBitmap) {
  if (!dc) return;
  // The old bitmap goes back in first because a bitmap still selected into a DC can't be deleted.
  // The call returns the offscreen bitmap, which is then freed before its DC.
  HGDIOBJ bitmap = SelectObject(dc, oldBitmap);
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(dc);
}

// Coordinates are cut to 16 bits here and in the next two functions, so they have to lie within
// -32768 to 32767: 40000 would become -25536.
void MovePenTo(HDC dc, int x, int y) { MoveToEx(dc, (int16_t)x, (int16_t)y, nullptr); }
void SetDCWindowOrigin(HDC dc, int x, int y) { SetWindowOrgEx(dc, (int16_t)x, (int16_t)y, nullptr); }
void SetDCWindowExtent(HDC dc, int x, int y) { SetWindowExtEx(dc, (int16_t)x, (int16_t)y, nullptr); }
double FloatAbs(float value) { return std::fabs((double)value); }
double FloatSqrt(float value) { return std::sqrt((double)value); }
double FloatPow(float base, float exponent) { return std::pow((double)base, (double)exponent); }
double FloatArcCos(float value) { return std::acos((double)value); }
double FloatSin(float radians) { return std::sin((double)radians); }
double FloatCos(float radians) { return std::cos((double)radians); }
double FloatFloor(float value) { return std::floor((double)value); }
// Both parts keep the sign of the value: -2.75 gives -0.75 and a whole part of -2.
double FloatSplit(double value, double* integerPart) {
  double whole = 0;
  double fraction = std::modf(value, &whole);
  if (integerPart) *integerPart = whole;
  return fraction;
}

void BuildDashPattern(int16_t penStyle, DashPattern* pattern, int16_t lineWidth) {
  // Pen styles outside 7 to 14 leave the pattern as it was, so the caller's previous dashes stay
  // in force.
  if (!pattern || penStyle < 7 || penStyle > 14) return;
  // Gaps widen with the line so that thick strokes don't close them. The division is whole: widths
  // up to 3 give 1, and 8 gives 3.
  const float g = lineWidth > 1 ? (float)(lineWidth / 4 + 1) : 1.0f;
  struct Style {
    int16_t count;
    float dash[6];  // gaps are given in units of g
  };
  static const Style kStyles[8] = {
      {4, {60, 6, 7, 6}},        {6, {60, 6, 7, 6, 7, 6}}, {2, {20, 6}}, {2, {8, 6}},
      {4, {8, 6, 8, 12}},        {6, {60, 6, 2, 6, 2, 6}}, {2, {2, 6}}, {4, {60, 6, 2, 6}},
  };
  const Style& s = kStyles[penStyle - 7];
  *pattern = {};
  // The pattern has just been cleared, which also resets its running position, so a new pattern
  // begins with its first dash.
  pattern->count = s.count;
  // Even entries are dashes and odd ones gaps. Pen style 10 at width 8 gives a dash of 8 and a gap
  // of 6 * 3 = 18 before scaling.
  for (int i = 0; i < s.count; ++i) pattern->lengths[i] = ScaleToScreen(i % 2 ? s.dash[i] * g : s.dash[i]);
}

// The pattern remembers its current element and how much of it is used, so the segments of a
// polyline can carry the dashes round corners. With continueLine set, the pen must already be at
// the segment's start.
void DrawDashedLine(HDC dc, float x1, float y1, float x2, float y2, DashPattern* pattern, bool continueLine) {
  if (!pattern || pattern->count <= 0) return;
  const bool printing = Printing();
  HDC target = printing ? PlanPrintState.printDC : dc;
  if (!target) return;
  // Dashes are measured in unscaled view units; the print factors are applied only to the points
  // passed to the DC.
  const float fx = printing ? PlanPrintState.factorX : 1.0f, fy = printing ? PlanPrintState.factorY : 1.0f;
  // The line lies in the plan: its second coordinate is the plan's depth axis.
  float z1 = y1, z2 = y2;
  y1 = y2 = 0;
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
  float length = 0;
  float angle = PolarFromPoints(x1, y1, x2, y2, &length);
  if (!continueLine) MoveToEx(target, Round(x1 * fx), Round(y1 * fy), nullptr);
  float x = x1, y = y1;
  int guard = 0;
  // The step limit ends the loop even when very short elements hardly reduce the length.
  while (length > 0 && ++guard < 1000000) {
    int16_t& current = pattern->current;
    if (current < 0 || current >= pattern->count) current = 0;
    // With dashes 8, 6 and a length of 20, the line draws 8, skips 6 and draws 6 of the next dash.
    // That leaves consumed at 6, so the next call begins with the remaining 2.
    float rest = pattern->lengths[current] - pattern->consumed;
    float piece = rest > length ? length : rest;
    float dx = 0, dy = 0;
    OffsetByPolar(angle, piece, &dx, &dy);
    x += dx;
    y += dy;
    // Odd elements are gaps, so the pen moves without drawing.
    if (current % 2)
      MoveToEx(target, Round(x * fx), Round(y * fy), nullptr);
    else
      LineTo(target, Round(x * fx), Round(y * fy));
    if (rest > length) {
      pattern->consumed += length;
      length = 0;
    } else {
      current = (int16_t)((current + 1) % pattern->count);
      pattern->consumed = 0;
      length -= rest;
      // An element of no length would never use up the line.
      if (rest <= 0 && pattern->lengths[current] <= 0) break;
    }
  }
}
