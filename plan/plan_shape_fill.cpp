// The filled detail shapes of the plan (kind 29): outlined edge by edge, solid or dashed, and
// filled with a solid or hatched brush over the points the edges collected. The screen polygon
// of the last fill stays with the shape.
#include "plan/plan_symbols.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/records/object_visibility.h"
#include "core/records/outline.h"
#include "core/geometry/plan_zoom.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_dispatch.h"
#include "plan/plan_lines.h"
#include "plan/plan_settings.h"
#include "services/drawing.h"

#include "platform/ui/ui.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int16_t kSolidLine = 6;

// The one fill being collected: the projected end points of its solid edges, in screen and
// in printer pixels.
struct FillCollection {
  // While this is false Collect ignores every point, so edges drawn without a fill gather nothing.
  bool collecting = false;
  // Both arrays come from realloc and grow point by point. After a fill on the screen the shape
  // takes over the screen array; the print array is freed once the fill is done.
  POINT* screen = nullptr;
  POINT* print = nullptr;
  int32_t count = 0;
  int32_t printCount = 0;
  // The line style the edges of the shape being drawn use.
  int16_t lineStyle = kSolidLine;
};
FillCollection Collection;

// A null array starts a new one. If the memory runs out, the array and its count stay as they were
// and the point is dropped.
bool Append(POINT** array, int32_t* count, POINT p) {
  auto* grown = static_cast<POINT*>(std::realloc(*array, sizeof(POINT) * size_t(*count + 1)));
  if (!grown) return false;
  grown[*count] = p;
  *array = grown;
  ++*count;
  return true;
}

// A point goes to one array only, depending on the print state. The printer factor is applied
// before rounding, so the finer printer pixels are kept.
void Collect(float x, float y, float z) {
  if (!Collection.collecting) return;
  float px = 0, py = 0;
  ProjectPlanPoint(x, y, z, &px, &py);
  if (PlanPrintState.printing) {
    Append(&Collection.print, &Collection.printCount,
           {RoundToDevice(px * PlanPrintState.factorX), RoundToDevice(py * PlanPrintState.factorY)});
  } else {
    Append(&Collection.screen, &Collection.count, {RoundToDevice(px), RoundToDevice(py)});
  }
}

// Only the end point is collected, as it is also the start of the next piece. A closed triangle A,
// B, C thus gives B, C, A, with A coming from the closing edge. Dashed edges do not pass through
// here, which is why a filled shape has to be outlined solid.
void SolidPiece(HDC dc, const float* a, const float* b) {
  if (PlanPrintState.printing) DrawProjectedPrintLine(a[0], a[1], a[2], b[0], b[1], b[2]);
  else DrawProjectedLine(dc, a[0], a[1], a[2], b[0], b[1], b[2], false);
  Collect(b[0], b[1], b[2]);
}

// bufferSize counts points, not bytes.
void FreeCachedPolygon(ObjectRecord* shape) {
  std::free(shape->buffer);
  shape->buffer = nullptr;
  shape->bufferSize = 0;
}

// The brush of a fill style on the screen or on paper; null for "the DC's current brush".
HBRUSH FillBrush(int16_t style, COLORREF pen, COLORREF background, bool printing) {
  // Indexed by style minus 3: style 3 takes HS_FDIAGONAL and style 8 HS_CROSS. The caller deletes
  // any brush returned.
  static constexpr int kHatches[] = {HS_FDIAGONAL, HS_BDIAGONAL, HS_DIAGCROSS, HS_HORIZONTAL, HS_VERTICAL, HS_CROSS};
  const COLORREF ink = pen;  // on paper the caller's ink
  if (style == 1) return CreateSolidBrush(printing ? RGB(255, 255, 255) : background);
  if (style == 2) return CreateSolidBrush(ink);
  if (style >= 3 && style <= 8) return CreateHatchBrush(kHatches[style - 3], ink);
  return nullptr;
}

void FillPolygon(HDC dc, const POINT* points, int32_t count, int16_t style, COLORREF pen, COLORREF background,
                 bool printing) {
  if (!dc || !points || count < 2 || style <= 0) return;
  // In opaque mode the gaps of a hatch are painted in the background colour set next, white on
  // paper. On return the mode is TRANSPARENT, whatever it was before.
  SetBkMode(dc, OPAQUE);
  const COLORREF oldBk = SetBkColor(dc, printing ? RGB(255, 255, 255) : background);
  HBRUSH brush = FillBrush(style, pen, background, printing);
  HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
  Polygon(dc, points, count);
  // The brush must be out of the DC before it is deleted.
  if (brush) {
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
  SetBkColor(dc, oldBk);
  SetBkMode(dc, TRANSPARENT);
}

// Uses 10 steps when there are no settings or CurveSteps is not positive. The scaled number is
// held between 8 and 20, so small curves keep their shape and large ones stay cheap to draw.
int32_t FillCurveSteps() {
  const DesignSettings* s = ActiveSettings();
  const int32_t n = s && s->CurveSteps > 0 ? s->CurveSteps : 10;
  return std::clamp(ScaleToScreenInt(n), 8, 20);
}

}  // namespace

void DrawPolygonFillEdge(HDC dc, ObjectRecord* shape, OutlinePoint* a, OutlinePoint* b, uint32_t flags,
                         const PlanDragTransform* drag) {
  if (!a || !b || !ActiveSettings()) return;
  // Works on copies, so the drag moves what is drawn and not the stored points of the shape.
  OutlinePoint p = *a, q = *b;
  ApplyOutlineDrag(&p, shape, flags, drag);
  ApplyOutlineDrag(&q, shape, flags, drag);
  // Styles below 7 are drawn solid; 7 and above follow the shared dash pattern.
  const bool solid = Collection.lineStyle < 7;
  // An edge is straight only if the outgoing handle of its first point and the incoming handle of
  // its second are zero on all three axes.
  const bool curved = p.outHandle[0] != 0 || p.outHandle[1] != 0 || p.outHandle[2] != 0 || q.inHandle[0] != 0 ||
                      q.inHandle[1] != 0 || q.inHandle[2] != 0;
  if (!curved) {
    if (solid) SolidPiece(dc, p.position, q.position);
    else DrawDashedLine(dc, p.position[0], p.position[2], q.position[0], q.position[2], &PlanDashPattern, false);
    return;
  }
  const int32_t n = FillCurveSteps();
  float c[3][4];
  for (int axis = 0; axis < 3; ++axis)
    HermiteCoefficients(p.position[axis], p.outHandle[axis], q.position[axis], q.inHandle[axis], &c[axis][0],
                        &c[axis][1], &c[axis][2], &c[axis][3]);
  float previous[3] = {p.position[0], p.position[1], p.position[2]};
  // Starts at 1 because t = 0 is the first point itself. The last step has t = 1, the end of the
  // curve, so 10 steps draw 10 pieces and collect 10 points.
  for (int32_t i = 1; i <= n; ++i) {
    const float t = float(i) / float(n);
    float at[3];
    for (int axis = 0; axis < 3; ++axis)
      at[axis] = EvaluateCubic(c[axis][0], c[axis][1], c[axis][2], c[axis][3], t, t * t, t * t * t);
    if (solid) SolidPiece(dc, previous, at);
    else DrawDashedLine(dc, previous[0], previous[2], at[0], at[2], &PlanDashPattern, i > 1);
    std::copy(at, at + 3, previous);
  }
}

void FillPlanPolygonObject(HDC dc, ObjectRecord* shape, const RECT*, uint32_t flags, const PlanDragTransform* drag) {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !dc || !shape) return;
  const bool printing = PlanPrintState.printing != 0;
  HDC printDC = printing ? PlanPrintState.printDC : nullptr;
  int oldRop = 0;
  if (!printing) oldRop = SetROP2(dc, R2_COPYPEN);
  HPEN pen = nullptr;
  HGDIOBJ oldPen = nullptr;
  COLORREF oldText = 0;
  bool textColourSet = false;
  HDC penDC = printing ? printDC : dc;
  if (ShouldDrawObject(shape, flags)) {
    if (flags & kDrawXorFeedback) SetROP2(dc, R2_NOT);
    const COLORREF colour = PlanColourRef(PlanPenColour(s)), ink = PlanInkRef(PlanPenColour(s));
    int16_t width = 0;
    if (flags & kDrawRedHighlight) {
      pen = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    } else {
      width = GetObjectPenWidth(shape, true);
      // Width 0 selects a null pen below, which would leave the shape invisible during a drag,
      // when it is not filled either.
      if (drag && width < 1) width = 1;
      // With a null pen the edges draw nothing but are still collected, so a shape can be filled
      // without an outline.
      pen = width == 0 ? CreatePen(PS_NULL, 0, 0) : CreatePen(PS_SOLID, width, ink);
      if (penDC) oldText = SetTextColor(penDC, ink), textColourSet = true;
    }
    if (penDC && pen) oldPen = SelectObject(penDC, pen);
    // These two kinds get neither edges nor a fill here.
    if (shape->kind != 301 && shape->kind != 302) {
      // A closed filled shape is outlined solid whatever its line style; the style stays the user's.
      const bool filling = shape->fillStyle != 0 && shape->closed && !drag;
      Collection.lineStyle = filling ? kSolidLine : shape->penStyle;
      if (Collection.lineStyle != kSolidLine) BuildDashPattern(Collection.lineStyle, &PlanDashPattern, width);
      if (filling) {
        Collection.collecting = true;
        Collection.count = Collection.printCount = 0;
      }
      OutlinePoint* first = nullptr;
      OutlinePoint* last = nullptr;
      for (OutlinePoint* point = shape->firstPoint; point; point = point->next) {
        // Points of these kinds are passed over, and the edge runs from the last accepted point to
        // the next one.
        if (point->kind == 2 || point->kind == 4) continue;
        if (last) DrawPolygonFillEdge(dc, shape, last, point, flags, drag);
        else first = point;
        last = point;
      }
      // The closing edge needs two different accepted points; a shape with a single one draws
      // nothing.
      if (shape->closed && first && last && first != last) DrawPolygonFillEdge(dc, shape, last, first, flags, drag);
      const COLORREF background = PlanColourRef(s->BackgroundColor);
      if (Collection.collecting) {
        if (!printing) {
          // The old polygon is released before the shape takes over the new one. It is stored for
          // a negative fill style too, which is not painted.
          FreeCachedPolygon(shape);
          shape->buffer = Collection.screen;
          shape->bufferSize = Collection.count;
          if (shape->fillStyle > 0) FillPolygon(dc, Collection.screen, Collection.count, shape->fillStyle, colour,
                                                background, false);
        } else if (printDC && shape->fillStyle > 0) {
          FillPolygon(printDC, Collection.print, Collection.printCount, shape->fillStyle, ink, background, true);
        }
        std::free(Collection.print);
        // On the screen path the shape now owns this array, so it is freed only when printing. The
        // reset that follows just drops the pointers and ends the collecting.
        if (printing) std::free(Collection.screen);
        Collection = FillCollection{};
      } else if (!drag) {
        // A shape that is no longer filled must not keep an outdated polygon. Under a drag the
        // polygon of the last fill is left in place.
        FreeCachedPolygon(shape);
      }
      Collection.lineStyle = kSolidLine;
    }
  }
  if (pen) {
    // The old pen goes back before the new one is deleted, as a pen still selected into a DC
    // cannot be deleted.
    if (penDC) {
      SelectObject(penDC, oldPen);
      if (textColourSet) SetTextColor(penDC, oldText);
    }
    DeleteObject(pen);
  }
  if (!printing) SetROP2(dc, oldRop);
}

// The points still belong to the shape and are valid until its polygon is next freed or replaced.
// Without a shape or a polygon the result is null and the count 0; the count pointer may be null.
const POINT* CachedFillPolygon(const ObjectRecord* shape, int32_t* count) {
  if (count) *count = shape && shape->buffer ? shape->bufferSize : 0;
  return shape ? static_cast<const POINT*>(shape->buffer) : nullptr;
}
