/*
 * Draws the model as lines, together with the grids, the draw plane's marker, the selection
 * handles and the splash bitmap. Drawing runs from layers to objects to edges, and each edge ends
 * in Line, which sends it to OpenGL or to the projecting GDI routine depending on GlLineMode. Drag
 * previews use the same path: the points are copied and the drag is applied to the copies, so the
 * model keeps its positions until the drag is carried out elsewhere. Colours, curve steps and
 * handle sizes come from the active model's settings, and without a model most of the drawing
 * functions return at once. Selection handles are drawn by inversion straight into the view, so
 * drawing the same handles a second time removes them.
 */
#include "apps/shapewright/editor/wire_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_geometry.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/geometry/geometry.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_bitmap.h"
#include "plan/plan_lines.h"
#include "platform/gdi/gdi.h"
#include "platform/gl/gl.h"
#include "platform/ui/ui.h"

// While this is set, DrawModelObject draws each object it is given whatever its selection, leaves
// pen and raster operation to the caller, and curves get half their pieces.
uint8_t FlyAroundDrawing = 0;
uint8_t WhiteViewBackground = 0;
// Routes Line to OpenGL. The colour then comes from GlLineColour, not from the pen in the device
// context, so code that draws through Line has to set both.
uint8_t GlLineMode = 0;
float ModellerDrawScale = 1.0f;

// The y coordinate is negated because model y grows downward while OpenGL's grows upward.
// ModellerDrawScale applies to x and y alone; z goes through unscaled.
void DrawGlLineSegment(HDC, const float p1[3], const float p2[3], ModelRGB16 c) {
  if (!p1 || !p2) return;
  glColor3f(c.red / 65535.0f, c.green / 65535.0f, c.blue / 65535.0f);
  const float s = ModellerDrawScale;
  glBegin(GL_LINES);
  glVertex3f(s * p1[0], -s * p1[1], p1[2]);
  glVertex3f(s * p2[0], -s * p2[1], p2[2]);
  glEnd();
}

namespace {

// The colour OpenGL lines take while the grids or the wire frame draw into the 3D view.
ModelRGB16 GlLineColour = {49344, 49344, 49344};

// Null when no model is open. The drawing functions use this as their test for whether there is
// anything to draw.
const ModelSettings* Settings() { return ActiveModel ? ActiveModel->settings : nullptr; }

// Reads three consecutive 16-bit channels at byte offsets 0, 2 and 4 from the field. Dividing by
// 257 maps 65535 exactly to 255, and 49344 to 192.
COLORREF ColourAt(const ModelSettings* s, int at) {
  return RGB(s->Get<uint16_t>(at) / 257, s->Get<uint16_t>(at + 2) / 257, s->Get<uint16_t>(at + 4) / 257);
}

bool Printing() { return PlanPrintState.printing; }

void Line(HDC dc, const float* a, const float* b) {
  if (GlLineMode) DrawGlLineSegment(dc, a, b, GlLineColour);
  else DrawProjectedLine(dc, a[0], a[1], a[2], b[0], b[1], b[2], false);
}
void Line(HDC dc, float x1, float y1, float z1, float x2, float y2, float z2) {
  const float a[3] = {x1, y1, z1}, b[3] = {x2, y2, z2};
  Line(dc, a, b);
}

// The same three channels as ColourAt, kept at 16 bits because DrawGlLineSegment divides by 65535
// itself.
ModelRGB16 SettingsColour(const ModelSettings* s, int at) {
  return ModelRGB16{s->Get<uint16_t>(at), s->Get<uint16_t>(at + 2), s->Get<uint16_t>(at + 4)};
}

// The pieces a curved edge is drawn in: the settings' curve steps (1 without settings), halved
// while the view is flown around.
int EdgePieces() {
  const ModelSettings* s = Settings();
  // Raising the count to at least 1 matters to the callers, which divide by it. A setting of 7
  // gives 7 pieces normally and 3 during a fly-around.
  int n = s ? std::max<int>(1, s->I16(ModelField::kCurveSteps)) : 1;
  if (FlyAroundDrawing && n != 1) n = std::max(1, n / 2);
  return std::min(n, kMaxCurvePieces);
}

// One non-zero component in either tangent is enough to make an edge a curve; with both tangents
// zero a single straight line does.
bool AnyNonZero(const float* a, const float* b) {
  for (int k = 0; k < 3; ++k)
    if (a[k] != 0.0f || b[k] != 0.0f) return true;
  return false;
}

// The Hermite curve from p with tangent tp to q with tangent tq, joined piece by piece at the given
// parameters.
template <typename Steps>
void DrawCurve(HDC dc, const float* p, const float* tp, const float* q, const float* tq, Steps steps) {
  // One cubic for each of x, y and z, worked out once and then evaluated at each parameter.
  float c[3][4];
  for (int k = 0; k < 3; ++k) HermiteCoefficients(p[k], tp[k], q[k], tq[k], &c[k][0], &c[k][1], &c[k][2], &c[k][3]);
  float previous[3] = {p[0], p[1], p[2]};
  bool first = true;
  // The caller's `steps` receives this visitor and calls it with rising parameters. The first
  // visit draws nothing and only records where the curve starts, so it has to be t = 0 for the
  // curve to begin at p.
  steps([&](float t) {
    const float t2 = t * t, t3 = t2 * t;
    float at[3];
    for (int k = 0; k < 3; ++k) at[k] = EvaluateCubic(c[k][0], c[k][1], c[k][2], c[k][3], t, t2, t3);
    if (!first) Line(dc, previous, at);
    first = false;
    std::copy(at, at + 3, previous);
  });
}

}  // namespace

int16_t IsObjectDrawable(const ModelObject*) { return 1; }

// Returns the point as it would look with the drag applied. The copy's links still lead to the
// model's own points, so callers walk the list through the original and use the copy for
// coordinates only.
ModelPoint TransformedPointCopy(const ModelPoint& point, int32_t flags, const DragRecord* t) {
  ModelPoint copy = point;
  const ModelSettings* s = Settings();
  if (!t || !s) return copy;
  // The draw plane's two axes: front x and y, floor x and z, side z and y.
  const int16_t plane = s->I16(ModelField::kDrawPlane);
  // Plane 1 gives axes 0 and 1, plane 3 gives 2 and 1, and every other value is taken as the
  // floor, 0 and 2.
  const int a = plane == 3 ? 2 : 0, b = plane == 2 || (plane != 1 && plane != 3) ? 2 : 1;
  // The view refers to the arrays inside `copy`, so what the preview functions write lands in the
  // returned point. The flag tells them whether this point is selected and not locked.
  const DragPreviewPoint view{copy.position, copy.inHandle, copy.outHandle, copy.selected && !copy.locked, a, b};
  // One kind of drag is applied per call: if several flags are set, the first in the order move,
  // scale, skew, rotate wins.
  if (flags & kDrawMoved) MovePreviewPoint(view, flags, t);
  else if (flags & kDrawScaled) ScalePreviewPoint(view, flags, t);
  else if (flags & kDrawSkewed) SkewPreviewPoint(view, flags, t);
  else if (flags & kDrawRotated) RotatePreviewPoint(view, flags, t);
  return copy;
}

// The edge leaves pa along its out handle and reaches pb along its in handle, so swapping the two
// points changes a curved edge. A null end draws nothing, which the mesh loop in DrawModelObject
// relies on.
void DrawObjectEdge(HDC dc, const ModelObject*, const ModelPoint* pa, const ModelPoint* pb, int32_t flags,
                    const DragRecord* transform) {
  // (A point kind of 6 would end the edge: no point has that kind, so every edge is drawn.)
  if (!pa || !pb) return;
  const ModelPoint copyA = TransformedPointCopy(*pa, flags, transform);
  const ModelPoint copyB = TransformedPointCopy(*pb, flags, transform);
  const ModelPoint* a = &copyA;
  const ModelPoint* b = &copyB;
  if (!AnyNonZero(a->outHandle, b->inHandle)) {
    Line(dc, a->position, b->position);
    return;
  }
  const int s = EdgePieces();
  DrawCurve(dc, a->position, a->outHandle, b->position, b->inHandle, [&](auto visit) {
    // Dividing a whole-number counter makes the last parameter exactly 1, so the curve ends on b.
    // With s = 4 the visits are 0, 0.25, 0.5, 0.75 and 1, which draw four pieces.
    for (int i = 0; i <= s; ++i) visit(static_cast<float>(i) / static_cast<float>(s));
  });
}

// Joins a point to the one in the same column of the next row. It works like DrawObjectEdge, but
// the tangent at both ends is the point's fourthTriple instead of its in and out handles.
void DrawRowConnection(HDC dc, const ModelObject*, const ModelPoint* pa, const ModelPoint* pb, int32_t flags,
                       const DragRecord* transform) {
  if (!pa || !pb) return;
  const ModelPoint copyA = TransformedPointCopy(*pa, flags, transform);
  const ModelPoint copyB = TransformedPointCopy(*pb, flags, transform);
  const ModelPoint* a = &copyA;
  const ModelPoint* b = &copyB;
  if (!AnyNonZero(a->fourthTriple, b->fourthTriple)) {
    Line(dc, a->position, b->position);
    return;
  }
  const float s = static_cast<float>(EdgePieces());
  DrawCurve(dc, a->position, a->fourthTriple, b->position, b->fourthTriple, [&](auto visit) {
    // Here t is a running sum, so rounding can carry the last step slightly past 1. The limit of
    // 1.01 still admits that step, and the clamp puts it on the end point.
    for (float t = 0.0f; t <= 1.01f; t += 1.0f / s) visit(std::min(t, 1.0f));
  });
}

// The radius is applied after projection, so circles keep their size whatever the depth or zoom.
// With `zoom` set the coordinates are scaled to the screen first.
void DrawPointCircle(HDC dc, float x, float y, float z, bool zoom, int r) {
  if (!dc) return;
  if (zoom) x = ScaleToScreen(x), y = ScaleToScreen(y), z = ScaleToScreen(z);
  // The projection works on a segment, so a second end 10 units to the right is supplied; its
  // result is not used.
  float x2 = x + 10.0f, y2 = y, z2 = z;
  ProjectSegmentToView(&x, &y, &z, &x2, &y2, &z2, ViewTransform.perspective);
  // Written as a negated "both within limits" so that a NaN coordinate from the projection is
  // skipped as well as one too large to round to an integer.
  if (!(std::abs(x) < kPlanClipLimit && std::abs(y) < kPlanClipLimit)) return;
  Ellipse(dc, RoundToViewUnit(x - r), RoundToViewUnit(y - r), RoundToViewUnit(x + r), RoundToViewUnit(y + r));
}

void DrawObjectPoints(HDC dc, const ModelObject* o, int32_t flags, const DragRecord* transform) {
  const ModelSettings* s = Settings();
  if (!dc || !o || !s) return;
  // A line (object kind 6) shows its points by their handles alone.
  if (o->kind == ModelObjectKind::Line) return;
  const COLORREF colour = ColourAt(s, ModelField::kPointHandleColour);
  HPEN pen = CreatePen(PS_SOLID, 0, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
  HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
  const int radius = s->I16(ModelField::kPointHandleSize) + 1;
  for (const ModelPoint* p = o->firstPoint; p; p = p->next) {
    const ModelPoint copy = TransformedPointCopy(*p, flags, transform);
    DrawPointCircle(dc, copy.position[0], copy.position[1], copy.position[2], false, radius);
  }
  // The old pen and brush go back first, because GDI cannot properly delete an object that is
  // still selected into a device context.
  if (oldPen) SelectObject(dc, oldPen);
  if (oldBrush) SelectObject(dc, oldBrush);
  if (pen) DeleteObject(pen);
  if (brush) DeleteObject(brush);
}

// Draws one object and then its members, recursively. The members are visited even when the object
// itself is not drawn, so a selected member of an unselected group still appears under
// kDrawSelected. The clip rectangle is only passed along.
void DrawModelObject(HDC dc, ModelObject* o, const RECT* clip, int32_t flags, const DragRecord* transform) {
  const ModelSettings* s = Settings();
  if (!dc || !o || !s) return;
  const bool printing = Printing();
  int oldRop = 0;
  if (!printing && !FlyAroundDrawing) oldRop = SetROP2(dc, R2_COPYPEN);
  const bool drawn = FlyAroundDrawing || (flags & kDrawAll) || ((flags & kDrawSelected) && IsModelObjectSelected(o));
  SetBkMode(dc, TRANSPARENT);
  if (drawn) {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HDC target = printing && PlanPrintState.printDC ? PlanPrintState.printDC : dc;
    // With a black pen this operation inverts the pixels beneath, so drawing the same preview
    // again takes it away. That is why the XOR case below uses black and not the wire colour.
    if (flags & kDrawXor) SetROP2(dc, R2_NOTXORPEN);
    if (FlyAroundDrawing) {
      // The caller's pen.
    } else if ((flags & (kDrawXor | kDrawBlack)) || printing) {
      pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    } else {
      // Set beside the GDI pen so that the wire colour holds in either line mode.
      GlLineColour = SettingsColour(s, ModelField::kWireColour);
      const COLORREF wire = ColourAt(s, ModelField::kWireColour);
      pen = CreatePen(PS_SOLID, 0, wire);
      brush = CreateSolidBrush(wire);
    }
    HGDIOBJ oldPen = pen ? SelectObject(target, pen) : nullptr;
    HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
    if (s->U8(ModelField::kPointSelection) && s->I16(ModelField::kPointHandleSize) > 0)
      DrawObjectPoints(dc, o, flags, transform);
    // A record whose rows are 0 or fewer is drawn as one row.
    const int rows = std::max<int>(1, o->rows);
    // Points are stored row after row in one list: 6 points in 2 rows make 3 per row. The division
    // drops a remainder, and points beyond the last full row are not drawn.
    const int perRow = rows == 1 ? o->pointCount : o->pointCount / rows;
    std::vector<const ModelPoint*> points;
    for (const ModelPoint* p = o->firstPoint; p; p = p->next) points.push_back(p);
    // A single row follows the linked list itself and not pointCount. The closing edge needs at
    // least two points, since one point would be joined to itself.
    if (rows == 1) {
      for (size_t i = 1; i < points.size(); ++i) DrawObjectEdge(dc, o, points[i - 1], points[i], flags, transform);
      if (o->closed && points.size() > 1) DrawObjectEdge(dc, o, points.back(), points.front(), flags, transform);
    } else if (perRow > 0) {
      // Finds a mesh point by row and column; with 3 per row, row 1 column 2 is index 5. Past the
      // end of the list it returns null, and the edge is skipped.
      const auto at = [&](int row, int column) -> const ModelPoint* {
        const size_t i = static_cast<size_t>(row) * perRow + column;
        return i < points.size() ? points[i] : nullptr;
      };
      // Each row is drawn along its length, closed if the object is closed, and tied column by
      // column to the next. An open mesh of 2 rows by 3 points gives 4 row edges and 3
      // connections; closing it adds 2 edges.
      for (int row = 0; row < rows; ++row) {
        for (int c = 1; c < perRow; ++c) DrawObjectEdge(dc, o, at(row, c - 1), at(row, c), flags, transform);
        if (o->closed && perRow > 1) DrawObjectEdge(dc, o, at(row, perRow - 1), at(row, 0), flags, transform);
        if (row + 1 < rows)
          for (int c = 0; c < perRow; ++c) DrawRowConnection(dc, o, at(row, c), at(row + 1, c), flags, transform);
      }
    }
    if (oldPen) SelectObject(target, oldPen);
    if (oldBrush) SelectObject(dc, oldBrush);
    if (pen) DeleteObject(pen);
    if (brush) DeleteObject(brush);
  }
  if (!printing && !FlyAroundDrawing) SetROP2(dc, oldRop);
  SetBkMode(dc, TRANSPARENT);
  for (ModelObject* m = o->firstMember; m; m = m->next) DrawModelObject(dc, m, clip, flags, transform);
}

// A hidden layer is skipped with everything in it, whatever the flags ask for.
void DrawModelLayer(HDC dc, ModelLayer* layer, const RECT* clip, int32_t flags, const DragRecord* transform) {
  if (!Settings() || !layer || !layer->visible) return;
  for (ModelObject* o = layer->firstObject; o; o = o->next) DrawModelObject(dc, o, clip, flags, transform);
}

void DrawModelLayers(HDC dc, ModelLayer* first, const RECT* clip, int32_t flags, const DragRecord* transform) {
  for (ModelLayer* l = first; l; l = l->next) DrawModelLayer(dc, l, clip, flags, transform);
}

// `a` and `b` are the steps along the plane's first and second axis. The grid lies on one side of
// the working area: the front plane (1) at minZ, the floor (2) at maxY, the side plane (3) at
// maxX. `v` holds y before x, minimums first.
void DrawPlaneGrid(HDC dc, float a, float b, const float v[6], bool gridColour, int plane) {
  const ModelSettings* s = Settings();
  // OpenGL's lines need no device context.
  if ((!dc && !GlLineMode) || !v || !s) return;
  // On paper the screen's pale grid colour and a one-pixel pen all but vanish: a printed grid is a
  // mid grey, half a point wide.
  const bool printing = Printing();
  const COLORREF colour =
      printing ? RGB(128, 128, 128) : gridColour ? ColourAt(s, ModelField::kGridColour) : RGB(0, 0, 0);
  // Half a point is 1/144 inch, so a printer with 600 dots an inch gets a pen 4 dots wide; coarse
  // devices get at least 1.
  HPEN pen = dc ? CreatePen(PS_SOLID, printing ? std::max(1, PlanPrintState.resolutionX / 144) : 1, colour) : nullptr;
  HGDIOBJ old = pen ? SelectObject(dc, pen) : nullptr;
  GlLineColour = gridColour ? SettingsColour(s, ModelField::kGridColour) : ModelRGB16{49344, 49344, 49344};
  const float minY = v[0], minX = v[1], minZ = v[2], maxY = v[3], maxX = v[4], maxZ = v[5];
  // A step that is not positive draws the working area's edges alone.
  const bool stepA = a > 0.0f, stepB = b > 0.0f;
  // Bounds each loop, so a tiny step over a large area cannot keep the paint busy without end.
  constexpr int kMaxLines = 10000;
  switch (plane) {
    case 1:
      // Lines start at y = 0 and go up, toward negative y. With b = 50 and minY = -120 they fall
      // at 0, -50 and -100, and the area's edge at -120 is drawn separately because the steps need
      // not meet it.
      for (int k = 0; stepB && k < kMaxLines && -k * b >= minY; ++k) Line(dc, minX, -k * b, minZ, maxX, -k * b, minZ);
      Line(dc, minX, minY, minZ, maxX, minY, minZ);
      // Each step draws a line on both sides of zero but tests only minX, so the loop counts on a
      // working area symmetrical about x = 0. The floor and side loops do the same with their
      // limits.
      for (int k = 0; stepA && k < kMaxLines && -k * a >= minX; ++k) {
        Line(dc, k * a, minY, minZ, k * a, maxY, minZ);
        Line(dc, -k * a, minY, minZ, -k * a, maxY, minZ);
      }
      Line(dc, minX, minY, minZ, minX, maxY, minZ);
      Line(dc, maxX, minY, minZ, maxX, maxY, minZ);
      break;
    case 2:
      for (int k = 0; stepB && k < kMaxLines && k * b <= maxZ; ++k) {
        Line(dc, minX, maxY, k * b, maxX, maxY, k * b);
        Line(dc, minX, maxY, -k * b, maxX, maxY, -k * b);
      }
      Line(dc, minX, maxY, maxZ, maxX, maxY, maxZ);
      Line(dc, minX, maxY, minZ, maxX, maxY, minZ);
      for (int k = 0; stepA && k < kMaxLines && -k * a >= minX; ++k) {
        Line(dc, k * a, maxY, maxZ, k * a, maxY, minZ);
        Line(dc, -k * a, maxY, maxZ, -k * a, maxY, minZ);
      }
      Line(dc, minX, maxY, maxZ, minX, maxY, minZ);
      Line(dc, maxX, maxY, maxZ, maxX, maxY, minZ);
      break;
    case 3:
      for (int k = 0; stepB && k < kMaxLines && -k * b >= minY; ++k) Line(dc, maxX, -k * b, maxZ, maxX, -k * b, minZ);
      Line(dc, maxX, minY, maxZ, maxX, minY, minZ);
      for (int k = 0; stepA && k < kMaxLines && k * a <= maxZ; ++k) {
        Line(dc, maxX, minY, k * a, maxX, maxY, k * a);
        Line(dc, maxX, minY, -k * a, maxX, maxY, -k * a);
      }
      Line(dc, maxX, minY, maxZ, maxX, maxY, maxZ);
      Line(dc, maxX, minY, minZ, maxX, maxY, minZ);
      break;
    default: break;
  }
  if (old) SelectObject(dc, old);
  if (pen) DeleteObject(pen);
  DrawOriginCross(dc);
}

// Drawn directly in the device context's units around its origin, without projection, and only
// while RotationOriginVisible is set. In OpenGL mode without a device context it does nothing.
void DrawOriginCross(HDC dc) {
  if (!dc || !Settings() || !RotationOriginVisible) return;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = pen ? SelectObject(dc, pen) : nullptr;
  // The scaled size is limited to the range -2 to 3, so the cross stays small when zoomed in. At
  // those limits c is -2 + 5 / 2 = 0 and the arms run from -4 to 5, where LineTo leaves out the
  // last point.
  const int e = std::max(-2, static_cast<int>(ScaleToScreen(-20.0f)));
  const int f = std::min(3, static_cast<int>(ScaleToScreen(21.0f)));
  const int c = e + (f - e) / 2;
  MoveToEx(dc, c, e - 2, nullptr);
  LineTo(dc, c, f + 2);
  MoveToEx(dc, e - 2, c, nullptr);
  LineTo(dc, f + 2, c);
  if (old) SelectObject(dc, old);
  if (pen) DeleteObject(pen);
}

// Shows where the plane stands: an upright line at its depth for the front and side planes, a
// cross at its height for the floor. The raster operation is left as the caller set it, so a
// caller that inverts can erase the marker by drawing it again.
void DrawPlaneMarker(HDC dc, const float p[3], const float v[6], bool grey, int plane) {
  if (!dc || !p || !v) return;
  HPEN pen = CreatePen(PS_SOLID, 1, grey ? RGB(128, 128, 128) : RGB(0, 0, 0));
  HGDIOBJ old = pen ? SelectObject(dc, pen) : nullptr;
  GlLineColour = ModelRGB16{32896, 32896, 32896};
  const float minY = v[0], minX = v[1], minZ = v[2], maxX = v[4], maxZ = v[5];
  switch (plane) {
    case 1: Line(dc, 0, minY, p[2], 0, p[1], p[2]); break;
    case 3: Line(dc, p[0], minY, 0, p[0], p[1], 0); break;
    case 2: {
      const float y = p[1];
      Line(dc, minX, y, 0, maxX, y, 0);
      Line(dc, 0, y, minZ, 0, y, maxZ);
      // The arrow points up, toward smaller y: a shaft of 30 units, then a head 10 high and 6
      // wide.
      Line(dc, 0, y, 0, 0, y - 30, 0);
      Line(dc, 0, y - 30, 0, 3, y - 30, 0);
      Line(dc, 3, y - 30, 0, 0, y - 40, 0);
      Line(dc, 0, y - 40, 0, -3, y - 30, 0);
      Line(dc, -3, y - 30, 0, 0, y - 30, 0);
      break;
    }
    default: break;
  }
  if (old) SelectObject(dc, old);
  if (pen) DeleteObject(pen);
}

void FillViewBackground(HDC dc, const RECT* rect) {
  const ModelSettings* s = Settings();
  if (!dc || !rect || !s) return;
  HBRUSH brush = CreateSolidBrush(WhiteViewBackground ? RGB(255, 255, 255) : ColourAt(s, ModelField::kBackgroundColour));
  if (!brush) return;
  FillRect(dc, rect, brush);
  DeleteObject(brush);
}

// ===================================================================== selection handles
namespace {

bool PointSelectionMode() {
  const ModelSettings* s = Settings();
  return s && s->U8(ModelField::kPointSelection);
}

// In these views a box with extent on all three axes is shown with its eight corners; otherwise
// one four-cornered face stands for it.
bool IsThreeDView(int v) { return v == 0 || v == 5155 || v == 5162 || v == 5179; }

// Flat on an axis: the box's minimum and maximum there, each plus 0.5 and cut toward zero, agree.
bool FlatOn(const ModelBox3D& b, int index) {
  // `index` names the minimum, and the matching maximum lies three places on. An extent from 1.1
  // to 1.4 gives 1 and 1 and is flat; 1.4 to 1.6 gives 1 and 2 and is not, although it is thinner.
  return static_cast<int>(b.v[index] + 0.5f) == static_cast<int>(b.v[index + 3] + 0.5f);
}
// Box values are stored y, x, z, unlike point positions, which are x, y, z.
constexpr int kY = 0, kX = 1, kZ = 2;

// The design view's own device context with the raster operation for the length of a scope.
class ViewDc {
 public:
  // dc() is null when there is no view or no device context, so users test it before drawing. The
  // destructor puts the raster operation back before releasing the context.
  explicit ViewDc(int rop) : view_(CurrentModelView), dc_(view_ ? GetDC(view_) : nullptr) {
    if (dc_) old_ = SetROP2(dc_, rop);
  }
  ~ViewDc() {
    if (!dc_) return;
    SetROP2(dc_, old_);
    ReleaseDC(view_, dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HWND view_;
  HDC dc_;
  int old_ = 0;
};

}  // namespace

void DrawHandleMarker(HDC dc, float x, float y, float z, int kind) {
  if (!dc) return;
  const float point[3] = {x, y, z};
  float view[3];
  ProjectModelPointToView(point, view);
  if (!(std::abs(view[0]) < kPlanClipLimit && std::abs(view[1]) < kPlanClipLimit)) return;
  const int px = RoundToViewUnit(view[0]), py = RoundToViewUnit(view[1]);
  // GDI rectangles leave out their right and bottom edges, so this is a 7 by 7 square centred on
  // the projected point.
  const RECT r = {px - 3, py - 3, px + 4, py + 4};
  if (kind == kLockedMarker) {
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    HGDIOBJ old = grey ? SelectObject(dc, grey) : nullptr;
    // XOR with 128 flips the top bit of each channel, so white turns to mid grey. Like the full
    // inversion of ordinary handles, a second call restores the pixels.
    PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATINVERT);
    if (old) SelectObject(dc, old);
    if (grey) DeleteObject(grey);
  } else {
    InvertRect(dc, &r);
  }
}

void DrawBoxOutline(HDC dc, const ModelBox3D& b) {
  if (!dc) return;
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
  const float y0 = b.v[0], x0 = b.v[1], z0 = b.v[2], y1 = b.v[3], x1 = b.v[4], z1 = b.v[5];
  const int view = GetCurrentViewCommandForModeller();
  const auto rectangle = [&](const float (*c)[3]) {
    for (int i = 0; i < 4; ++i) Line(dc, c[i], c[(i + 1) % 4]);
  };
  // The branches are tried in order and the first match decides the face, so a flat box can take
  // its face from its own shape or from the view. A face is drawn at the box's minimum on the axis
  // it leaves out. With no match nothing is outlined.
  if (!FlatOn(b, kX) && !FlatOn(b, kY) && !FlatOn(b, kZ) && IsThreeDView(view)) {
    const float lower[4][3] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}};
    const float upper[4][3] = {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
    rectangle(lower);
    rectangle(upper);
    for (int i = 0; i < 4; ++i) Line(dc, lower[i], upper[i]);
  } else if (FlatOn(b, kY) || view == 5149 || view == 5150) {
    const float c[4][3] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}};
    rectangle(c);
  } else if (FlatOn(b, kX) || view == 5151 || view == 5152) {
    const float c[4][3] = {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}};
    rectangle(c);
  } else if (FlatOn(b, kZ) || view == 5153 || view == 5154) {
    const float c[4][3] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}};
    rectangle(c);
  }
  if (oldPen) SelectObject(dc, oldPen);
  if (pen) DeleteObject(pen);
  SetROP2(dc, oldRop);
}

void DrawPointHandle(const ModelPoint* p, uint8_t draw) {
  if (!p || !draw) return;
  ViewDc view(R2_NOT);
  if (!view.dc()) return;
  DrawHandleMarker(view.dc(), p->position[0], p->position[1], p->position[2], p->locked ? kLockedMarker : 0);
}

// Draws the dotted outline and a marker on each corner shown. The first point's lock decides the
// marker style for the whole object.
void DrawObjectBoxHandles(const ModelObject* o) {
  if (!o) return;
  ViewDc view(R2_NOT);
  HDC dc = view.dc();
  if (!dc) return;
  const ModelBox3D& b = o->box3d;
  DrawBoxOutline(dc, b);
  const int kind = o->firstPoint && o->firstPoint->locked ? kLockedMarker : 0;
  const float y0 = b.v[0], x0 = b.v[1], z0 = b.v[2], y1 = b.v[3], x1 = b.v[4], z1 = b.v[5];
  const int v = GetCurrentViewCommandForModeller();
  const auto mark = [&](std::initializer_list<std::array<float, 3>> corners) {
    for (const auto& c : corners) DrawHandleMarker(dc, c[0], c[1], c[2], kind);
  };
  if (!FlatOn(b, kX) && !FlatOn(b, kY) && !FlatOn(b, kZ) && IsThreeDView(v)) {
    mark({{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}});
  } else if (FlatOn(b, kX) || v == 5151 || v == 5152) {
    mark({{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}});
  } else if (FlatOn(b, kZ) || v == 5153 || v == 5154) {
    mark({{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}});
  } else if (FlatOn(b, kY) || v == 5149 || v == 5150) {
    mark({{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}});
  }
}

// In point selection, and for lines in either mode, each selected point gets its own marker and
// members are searched too. Otherwise a selected object gets one box, and its members are not
// visited.
void DrawSelectedObjectHandles(const ModelObject* o, uint8_t draw) {
  if (!o || !draw) return;
  if (PointSelectionMode() || o->kind == ModelObjectKind::Line) {
    for (const ModelPoint* p = o->firstPoint; p; p = p->next)
      if (p->selected) DrawPointHandle(p, draw);
    for (const ModelObject* m = o->firstMember; m; m = m->next) DrawSelectedObjectHandles(m, draw);
  } else if (IsModelObjectSelected(o)) {
    DrawObjectBoxHandles(o);
  }
}

// ===================================================================== off-screen and splash
HDC CreateViewOffscreenDc(HWND window, HBITMAP* oldBitmap, bool windowCompatible) {
  // The caller owns the returned context and the bitmap selected in it: selecting *oldBitmap back
  // yields the bitmap for deletion. If the bitmap could not be made, the context is still
  // returned, with *oldBitmap null.
  if (!window || !oldBitmap || !ActiveModel) return nullptr;
  HDC windowDc = GetDC(window);
  if (!windowDc) return nullptr;
  HDC memory = CreateCompatibleDC(windowDc);
  if (!memory) {
    ReleaseDC(window, windowDc);
    return nullptr;
  }
  RECT r;
  GetClientRect(window, &r);
  DPtoLP(windowDc, reinterpret_cast<POINT*>(&r), 2);
  // Moves the origin to the view's top left in logical units, so code that paints the view can
  // draw here with unchanged coordinates.
  SetWindowOrgEx(memory, r.left, r.top, nullptr);
  // A new memory context holds a monochrome bitmap, so one compatible with it is monochrome as
  // well; windowCompatible asks for the window's colours instead.
  HBITMAP bitmap = CreateCompatibleBitmap(windowCompatible ? windowDc : memory, r.right - r.left, r.bottom - r.top);
  *oldBitmap = bitmap ? static_cast<HBITMAP>(SelectObject(memory, bitmap)) : nullptr;
  ReleaseDC(window, windowDc);
  return memory;
}

const BITMAPINFOHEADER* SplashDib = nullptr;

namespace {
HPALETTE SplashPalette = nullptr;
}

// Makes the next paint build its palette from the current SplashDib. Without this, a newly set
// bitmap would be shown with the palette cached from the earlier one.
void ForgetDibPalette() { SplashPalette = nullptr; }

void PaintModellerDib(HDC dc) {
  const BITMAPINFOHEADER* h = SplashDib;
  if (!dc || !h) return;
  if (h->biClrUsed != 0) {
    if (!SplashPalette) SplashPalette = CreateDibPalette(h);
    if (!SplashPalette) return;
    SelectPalette(dc, SplashPalette, FALSE);
    RealizePalette(dc);
  }
  // The pixels follow the header and the colour table: a 40-byte header with 256 colours of 4
  // bytes puts them at offset 1064.
  const auto* bits = reinterpret_cast<const uint8_t*>(h) + h->biSize + h->biClrUsed * sizeof(RGBQUAD);
  // A negative height marks a bitmap stored top row first, so the row counts take its absolute
  // value.
  SetDIBitsToDevice(dc, 0, 0, h->biWidth, std::abs(h->biHeight), 0, 0, 0, std::abs(h->biHeight), bits,
                    reinterpret_cast<const BITMAPINFO*>(h), DIB_RGB_COLORS);
}
