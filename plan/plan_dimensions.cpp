/*
 * Lays out and draws one plan dimension. Plan points are projected to window units, the reference
 * pair gives the direction and the side, and the measured pair gives the two ends, which are then
 * moved across the line by zoomed distances. Both public line drawers feed the same routine and
 * differ only in the layout and the feedback colours they ask for. The resulting window points go
 * on to the end marks and the label. For lines and arrows the printer factors come in only when a
 * point is rounded for GDI, so the layout itself must stay in unscaled window units.
 */
#include "plan/plan_dimensions.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/profile/plan.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_labels.h"
#include "plan/plan_lines.h"
#include "plan/plan_settings.h"

#include "platform/ui/ui.h"

#include <cmath>

namespace {

constexpr float kLabelOnlyBelow = 71.5f;

struct Pt {
  float x, y;
};

// Angles follow OffsetByPolar, whose y part is minus the sine. As window y grows downwards, a
// positive angle turns up the screen.
Pt Along(Pt p, float radians, float length) {
  float dx = 0, dy = 0;
  OffsetByPolar(radians, length, &dx, &dy);
  return {p.x + dx, p.y + dy};
}

// A direction whose cosine and sine serve every move along it: each move lands where Along's
// would, to the last bit. A dimension moves six points across its line.
struct Heading {
  explicit Heading(float radians) {
    float dx = 0, dy = 0;
    OffsetByPolar(radians, 1.0f, &dx, &dy);  // the cosine and minus the sine, as Along takes them
    cosine = dx, sine = -dy;
  }
  Pt Along(Pt p, float length) const {
    // The two products are formed first and then added to the point, as Along does; another order
    // of operations could change the last bit and so the rounded pixel.
    const float dx = length * cosine, dy = -length * sine;
    return {p.x + dx, p.y + dy};
  }
  float cosine = 1, sine = 0;
};

float Direction(Pt from, Pt to) {
  float length = 0;
  return PolarFromPoints(from.x, from.y, to.x, to.y, &length);
}

// Window units of a point, times the printer factors while printing.
POINT Device(Pt p) {
  if (PlanPrintState.printing) p.x *= PlanPrintState.factorX, p.y *= PlanPrintState.factorY;
  return {RoundToDevice(p.x), RoundToDevice(p.y)};
}

// LineTo leaves out the last pixel, so the device point of b itself is not painted.
void Line(HDC dc, Pt a, Pt b) {
  const POINT p = Device(a), q = Device(b);
  MoveToEx(dc, p.x, p.y, nullptr);
  LineTo(dc, q.x, q.y);
}

// The two points of a plan segment in window units.
void ProjectPair(const float* a, const float* b, Pt* pa, Pt* pb) {
  float x1 = a[0], y1 = 0, z1 = a[1], x2 = b[0], y2 = 0, z2 = b[1];
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
  *pa = {x1, y1};
  *pb = {x2, y2};
}

enum class Geometry { Measured, Feedback };

// The reference pair sets only the angle and the label-only test; lines, marks and text are placed
// from the measured pair. The suffix may be null here, since it is just handed on to the label.
void DrawDimension(Geometry geometry, HDC dc, const float* r1, const float* r2, const float* m1, const float* m2,
                   bool side, float offset, bool feedback, bool omitSecondEnd, float extensionStart, bool labelOnly,
                   const char* suffix) {
  // The profile's step runs before the checks below, so it happens even for a call that ends up
  // drawing nothing.
  if (const auto step = CurrentPlanProfile().beforePlanDimension) step();
  DesignSettings* s = ActiveSettings();
  if (!s || !dc || !r1 || !r2 || !m1 || !m2) return;
  if (geometry == Geometry::Measured && !feedback && !s->autoDimensioning) return;
  HPEN pen = nullptr;
  HGDIOBJ oldPen = nullptr;
  if (feedback) {
    // With this raster mode a second identical drawing restores the pixels. A caller therefore
    // erases by repeating the call with the same arguments, and the pen colour has to be the same
    // both times.
    SetROP2(dc, R2_NOTXORPEN);
    COLORREF colour = RGB(0, 0, 255);
    if (geometry == Geometry::Feedback && !CurrentPlanProfile().planPlainDimensionFeedback)
      colour = LiveDimensionFlag ? RGB(255, 0, 0) : RGB(0, 0, 192);
    pen = CreatePen(PS_SOLID, 0, colour);
    if (pen) oldPen = SelectObject(dc, pen);
  }
  Pt R1, R2, M1, M2;
  ProjectPair(r1, r2, &R1, &R2);
  ProjectPair(m1, m2, &M1, &M2);
  float length = 0;
  const float a = PolarFromPoints(R1.x, R1.y, R2.x, R2.y, &length);
  const float quarter = 90.0f * kDegreesToRadians;
  // For a reference running left to right the angle is 0, so side true gives +90 degrees, which is
  // above the line on screen, and false gives below. Swapping the reference ends swaps the two.
  const float p = side ? a + quarter : a - quarter;
  if (ScaleToScreen(kLabelOnlyBelow) > length) labelOnly = true;
  // Feedback ignores extensionStart. A Measured dimension with offset 5 and extensionStart 0 has
  // extension lines from 3 to 27 and its line at 20; as feedback they run from 8 to 27.
  const float start = feedback ? offset : extensionStart;
  const Heading across(p);
  float d = 0;
  if (!labelOnly) {
    for (int end = 0; end < 2; ++end) {
      // Leaving out the second end drops its extension line and its mark, but the dimension line
      // still runs the whole way.
      if (end == 1 && omitSecondEnd) break;
      const Pt m = end == 0 ? M1 : M2;
      if (geometry == Geometry::Measured)
        Line(dc, across.Along(m, ScaleToScreen(start + 3.0f)), across.Along(m, ScaleToScreen(offset + 22.0f)));
      else
        Line(dc, Along(m, side ? a - quarter : a + quarter, ScaleToScreen(start + 10.0f)),
             across.Along(m, ScaleToScreen(offset + 10.0f)));
    }
  }
  // Text without lines sits 5 closer than a full measured dimension, as there is no dimension line
  // to clear. The Feedback layout uses the plain offset in both cases.
  if (geometry == Geometry::Measured) d = ScaleToScreen(offset + (labelOnly ? 10.0f : 15.0f));
  else d = ScaleToScreen(offset);
  const Pt D1 = across.Along(M1, d), D2 = across.Along(M2, d);
  const float ends[2][2] = {{D1.x, D1.y}, {D2.x, D2.y}};
  // In feedback neither the dimension line nor the marks are drawn here; the label feedback
  // receives both ends instead.
  if (!feedback && !labelOnly) {
    Line(dc, D1, D2);
    DrawDimensionEndMark(dc, ends[0], ends[1], s->endMarkStyle);
    if (!omitSecondEnd) DrawDimensionEndMark(dc, ends[1], ends[0], s->endMarkStyle);
  }
  if (feedback) DrawDimensionLabelFeedback(dc, ends[0], ends[1], labelOnly);
  else DrawDimensionLabel(dc, ends[0], ends[1], m1, m2, suffix);
  // The old pen goes back first, because GDI does not delete a pen that is still selected.
  if (pen) {
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
}

// The shape of one end mark at T, `a` pointing from T into the dimension line.
enum class Mark { None, FilledArrow, HollowArrow, OpenArrow, Slash, Backslash, Dot, Circle };

Mark MarkOfStyle(int16_t style) {
  switch (style) {
    case kCmdDesignEndFilledArrow: return Mark::FilledArrow;
    case kCmdDesignEndHollowArrow: return Mark::HollowArrow;
    case kCmdDesignEndOpenArrow: return Mark::OpenArrow;
    case kCmdDesignEndSlash: return Mark::Slash;
    case kCmdDesignEndBackslash: return Mark::Backslash;
    case kCmdDesignEndDot: return Mark::Dot;
    case kCmdDesignEndCircle: return Mark::Circle;
    default: return Mark::None;
  }
}

// The box of a dot (half size 2) or circle (6) around T: zoomed on screen, from T - size to
// T + size + 1 pixel; unzoomed and times the printer factors on paper.
RECT MarkBox(Pt t, float size) {
  if (PlanPrintState.printing) {
    const POINT lo = Device({t.x - size, t.y - size}), hi = Device({t.x + size + 1.0f, t.y + size + 1.0f});
    return {lo.x, lo.y, hi.x, hi.y};
  }
  const float z = ScaleToScreen(size);
  return {RoundToDevice(t.x - z), RoundToDevice(t.y - z), RoundToDevice(t.x + z) + 1, RoundToDevice(t.y + z) + 1};
}

// Fills (with `brush`, or hollow with null) or strokes the mark; the caller's pen outlines.
void DrawMark(HDC dc, Mark mark, Pt t, float a, HBRUSH brush) {
  const float deg = kDegreesToRadians;
  const float arrow = ScaleToScreen(12.0f), slash = ScaleToScreen(9.0f);
  switch (mark) {
    case Mark::FilledArrow:
    case Mark::HollowArrow: {
      const POINT tri[3] = {Device(t), Device(Along(t, a + 15 * deg, arrow)), Device(Along(t, a - 15 * deg, arrow))};
      HGDIOBJ old = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
      Polygon(dc, tri, 3);
      SelectObject(dc, old);
      break;
    }
    case Mark::OpenArrow:
      Line(dc, t, Along(t, a + 15 * deg, arrow));
      Line(dc, t, Along(t, a - 15 * deg, arrow));
      break;
    // The two ends are 180 degrees apart, so the stroke is 18 plan points long and centred on t.
    // Turning `a` by 180 degrees gives the same stroke, which keeps the slashes at both ends of a
    // dimension parallel.
    case Mark::Slash: Line(dc, Along(t, a + 45 * deg, slash), Along(t, a - 135 * deg, slash)); break;
    case Mark::Backslash: Line(dc, Along(t, a + 135 * deg, slash), Along(t, a - 45 * deg, slash)); break;
    case Mark::Dot:
    case Mark::Circle: {
      const RECT box = MarkBox(t, mark == Mark::Dot ? 2.0f : 6.0f);
      HGDIOBJ old = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
      Ellipse(dc, box.left, box.top, box.right, box.bottom);
      SelectObject(dc, old);
      break;
    }
    case Mark::None: break;
  }
}

// On stock brushes `colour` is ignored and nothing is deleted; a solid brush made here is deleted
// after DrawMark has deselected it.
void DrawMarkWithBrush(HDC dc, Mark mark, Pt t, float a, COLORREF colour, bool stock, int stockBrush) {
  HBRUSH brush = stock ? static_cast<HBRUSH>(GetStockObject(stockBrush)) : CreateSolidBrush(colour);
  DrawMark(dc, mark, t, a, brush);
  if (!stock && brush) DeleteObject(brush);
}

}  // namespace

void DrawMeasuredSegment(HDC dc, const float* r1, const float* r2, const float* m1, const float* m2, bool side,
                         float offset, bool feedback, bool omitSecondEnd, float extensionStart, bool labelOnly,
                         const char* suffix) {
  DrawDimension(Geometry::Measured, dc, r1, r2, m1, m2, side, offset, feedback, omitSecondEnd, extensionStart,
                labelOnly, suffix);
}

void DrawDimensionLineFeedback(HDC dc, const float* r1, const float* r2, const float* m1, const float* m2, bool side,
                               float offset, bool feedback, bool omitSecondEnd, float extensionStart,
                               bool labelOnly, const char* suffix) {
  DrawDimension(Geometry::Feedback, dc, r1, r2, m1, m2, side, offset, feedback, omitSecondEnd, extensionStart,
                labelOnly, suffix);
}

void DrawDimensionEndMark(HDC dc, const float* end, const float* other, int16_t style) {
  DesignSettings* s = ActiveSettings();
  if (!s || !end || !other) return;
  const bool printing = PlanPrintState.printing != 0;
  // The print DC takes precedence over the caller's DC while printing, so `dc` may be null then.
  HDC target = printing && PlanPrintState.printDC ? PlanPrintState.printDC : dc;
  if (!target) return;
  const Mark mark = MarkOfStyle(style);
  const Pt t = {end[0], end[1]};
  const float a = Direction(t, {other[0], other[1]});
  switch (mark) {
    case Mark::FilledArrow:
    case Mark::Dot:
      DrawMarkWithBrush(target, mark, t, a, PlanColourRef(PlanPenColour(s)), printing, BLACK_BRUSH);
      break;
    case Mark::HollowArrow:
      // On screen the arrow is filled with the background colour, so the part of the dimension
      // line that runs under it is covered.
      DrawMarkWithBrush(target, mark, t, a, PlanColourRef(s->BackgroundColor), printing, WHITE_BRUSH);
      break;
    default: DrawMark(target, mark, t, a, nullptr); break;
  }
}

void DrawDimensionEnds(HDC dc, const float* end, const float* other, int32_t bits) {
  DesignSettings* s = ActiveSettings();
  if (!s || !end || !other) return;
  const bool printing = PlanPrintState.printing != 0;
  HDC target = printing && PlanPrintState.printDC ? PlanPrintState.printDC : dc;
  if (!target) return;
  // The order of this table is the order of the bits. A value of 6 has bits 1 and 2 set; the loop
  // stops at bit 1 and gives a hollow arrow. Bits above 64 are not looked at.
  static constexpr Mark kByBit[7] = {Mark::FilledArrow, Mark::HollowArrow, Mark::OpenArrow, Mark::Slash,
                                     Mark::Backslash,   Mark::Dot,         Mark::Circle};
  Mark mark = Mark::None;
  for (int bit = 0; bit < 7 && mark == Mark::None; ++bit)
    if (bits & (1 << bit)) mark = kByBit[bit];
  const Pt t = {end[0], end[1]};
  const float a = Direction(t, {other[0], other[1]});
  switch (mark) {
    case Mark::FilledArrow:
    case Mark::Dot:
      DrawMarkWithBrush(target, mark, t, a, PlanColourRef(PlanPenColour(s)), printing, BLACK_BRUSH);
      break;
    case Mark::HollowArrow:
      if (printing) DrawMark(target, mark, t, a, nullptr);
      else DrawMarkWithBrush(target, mark, t, a, 0, true, WHITE_BRUSH);
      break;
    default: DrawMark(target, mark, t, a, nullptr); break;
  }
}
