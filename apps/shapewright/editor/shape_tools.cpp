#include "apps/shapewright/editor/shape_tools.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/extrude_revolve.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/placement.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/edit_tools.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/view_drags.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/editor/view_presses.h"
#include "apps/shapewright/editor/wire_frame.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "services/input_polling.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"

namespace {

// The view point of the shape's release, where the depth drag starts from.
POINT ReleaseViewPoint{};
bool HasReleaseViewPoint = false;

// The draw plane's two axes (u, v) and its depth axis d, with the settings they came from.
struct DrawFrame {
  const ModelSettings* s = nullptr;
  int16_t plane = 2;
  int u = 0, v = 2, d = 1;
};
bool StartFrame(DrawFrame* f) {
  f->s = ActiveModelSettings();
  if (!f->s || !ActiveModel) return false;
  GetDrawPlaneAxes(f->s, &f->u, &f->v);
  f->d = 3 - f->u - f->v;
  const int16_t plane = f->s->I16(ModelField::kDrawPlane);
  f->plane = plane >= 1 && plane <= 3 ? plane : 2;
  return true;
}

bool ShiftHeld() { return (DragModifierFlags & kShiftHeld) != 0; }
bool FromCentre(const DrawFrame& f) { return f.s->U8(ModelCommandField::kDrawFromCentre) != 0; }

// A model point on the plane from its (u, v) and the depth.
void PlacePoint(const DrawFrame& f, float u, float v, float depth, float out[3]) {
  out[f.u] = u, out[f.v] = v, out[f.d] = depth;
}

// A shape on no layer, made only to be drawn as rubber band: its points from the arrays.
struct ScratchShape {
  ModelObject* object = nullptr;
  ScratchShape(const ModelTriple* points, const ModelTriple* in, const ModelTriple* out, int32_t n, int16_t rows,
               uint8_t closed) {
    object = NewModelObject(closed ? ModelObjectKind::ClosedPath : ModelObjectKind::OpenPath, closed, 1, nullptr,
                            nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!object) return;
    for (int32_t i = 0; i < n * rows; ++i)
      if (ModelPoint* p = NewModelPoint(ModelPointKind::Ordinary, 0, 0, in ? in[i] : nullptr, points[i],
                                        out ? out[i] : nullptr, nullptr, object))
        AppendModelPoint(p, object);
    object->rows = rows;
  }
  ~ScratchShape() {
    if (object) FreeModelObject(object);
  }
  ScratchShape(const ScratchShape&) = delete;
  ScratchShape& operator=(const ScratchShape&) = delete;
};

// The rubber band of an outline, inverted straight on the view (drawn twice it is gone).
void InvertOutline(const ModelTriple* points, const ModelTriple* in, const ModelTriple* out, int32_t n,
                   uint8_t closed) {
  HDC dc = ModelToolDragState.dc;
  if (!dc || n <= 0) return;
  ScratchShape shape(points, in, out, n, 1, closed);
  if (shape.object) DrawModelObject(dc, shape.object, nullptr, kDrawAll | kDrawXor);
}

// One pass of a tool's own click loop besides its messages: a paint the view waits for is made
// with the feedback taken off meanwhile, then the drag's pump; true when Escape is down.
bool PaintUnderFeedbackAndPump(HWND view, const std::function<void()>& invertFeedback) {
  if (GetUpdateRect(view, nullptr, FALSE)) {
    invertFeedback();
    // The view's own context carries the drag's inverting mode: the paint draws plainly.
    HDC dc = ModelToolDragState.dc;
    const int rop = dc ? SetROP2(dc, R2_COPYPEN) : 0;
    UpdateWindow(view);
    if (dc) SetROP2(dc, rop);
    invertFeedback();
  }
  return PumpDragMessages();
}

// Rounded to whole units the press and the release are one point: a click, which makes nothing.
bool SamePointRounded(const float a[3], const float b[3]) {
  for (int i = 0; i < 3; ++i)
    if (static_cast<int16_t>(std::floor(a[i] + 0.5f)) != static_cast<int16_t>(std::floor(b[i] + 0.5f))) return false;
  return true;
}

// While the elevation pane shows an enabled working elevation, a new shape stands on it: the
// pane holds twelfths of its increment's unit, which the design's unit follows but for the
// centimetre and metre increments of a metric design (kept in decimetres).
void PlaceAtWorkingElevation(ModelObject* o) {
  HWND pane = ModellerElevationPaneWindow();
  const ModelSettings* s = ActiveModelSettings();
  if (!o || !s || !pane || !IsWindowVisible(pane) || !WorkingElevationEnabled) return;
  float e = CurrentModelElevation / 12;
  switch (ElevationIncrement) {
    case kIncrementCentimetres: e = e * 0.3937f / 3.937f; break;
    case kIncrementMetres: e = e * 39.37f / 3.937f; break;
    case kIncrementInches:
    case kIncrementFeet:
    case kIncrementDecimetres: break;
    default: return;
  }
  SetObjectElevation(e, o, s);
}

// The release's shared ending: in 3D drawing mode the depth drag (a copy at the outline's own
// depth is no copy: a flat shape), then the shape built on the active layer and selected alone,
// the view invalidated and the step recorded.
// `replaces` (an outline built point by point) is freed once the shape that replaces it is built,
// `kind` (when not 0) is the built shape's kind, and `then` finishes the built shape before the
// step is recorded.
void FinishShape(const std::vector<float>& baseFlat, const std::vector<float>& inFlat,
                 const std::vector<float>& outFlat, int32_t n, bool closed, const char* label,
                 ModelObject* replaces = nullptr, int16_t kind = 0, void (*then)(ModelObject*) = nullptr) {
  ModelDocument* doc = ActiveModel;
  const ModelSettings* s = ActiveModelSettings();
  if (!doc || !s || !doc->activeLayer || n <= 0) return;
  const auto* base = reinterpret_cast<const ModelTriple*>(baseFlat.data());
  const auto* in = reinterpret_cast<const ModelTriple*>(inFlat.data());
  const auto* out = reinterpret_cast<const ModelTriple*>(outFlat.data());
  std::vector<float> copyFlat = baseFlat;
  auto* copy = reinterpret_cast<ModelTriple*>(copyFlat.data());
  bool withCopy = false;
  if (DesignTools3d) {
    DragOutlineDepth(base, copy, in, out, in, out, n);
    withCopy = !(copy[0][0] == base[0][0] && copy[0][1] == base[0][1] && copy[0][2] == base[0][2]);
  }
  // The new shape is the selection alone.
  SetListSelectionForModeller(doc->firstLayer, 2, false);
  ModelObject* o = closed ? BuildClosedPath(base, withCopy ? copy : nullptr, in, out, withCopy ? in : nullptr,
                                            withCopy ? out : nullptr, n, doc->activeLayer, s)
                          : BuildOpenPath(base, withCopy ? copy : nullptr, in, out, withCopy ? in : nullptr,
                                          withCopy ? out : nullptr, n, doc->activeLayer, s);
  if (!o) {
    InvalidateModelView();
    return;
  }
  if (replaces) FreeModelObject(replaces);
  if (kind) o->kind = kind;
  // A flat open path is no solid: nothing to cap.
  if (kind == ModelObjectKind::OpenCurvePath && !withCopy) o->capped = 0;
  if (then) then(o);
  PlaceAtWorkingElevation(o);
  InvalidateModelView();
  PushUndoStateForModeller(LookupUiText(label));
}

// What every shape tool does at its release after the last rubber band was erased: nothing for a
// click or a cancelled drag, else the shape the outline function fills (n points, handles).
template <typename Outline>
void ReleaseShape(POINT at, const float* release, int32_t n, bool closed, const char* label, Outline outline,
                  void (*then)(ModelObject*) = nullptr) {
  const ModelToolDragRecord& st = ModelToolDragState;
  ReleaseViewPoint = at;
  HasReleaseViewPoint = true;
  if (st.cancelled) {
    InvalidateModelView();
  } else if (!SamePointRounded(st.anchor, release) && n > 0) {
    std::vector<float> base(3 * n, 0.0f), in(3 * n, 0.0f), out(3 * n, 0.0f);
    outline(reinterpret_cast<ModelTriple*>(base.data()), reinterpret_cast<ModelTriple*>(in.data()),
            reinterpret_cast<ModelTriple*>(out.data()));
    FinishShape(base, in, out, n, closed, label, nullptr, 0, then);
  }
  HasReleaseViewPoint = false;
  ReleaseModelToolCapture();
}

// The press point as the rectangle and the oval use it: with draw-from-centre the press is the
// shape's centre, so the corner that counts is the press mirrored through it away from the cursor.
void AnchorFor(const DrawFrame& f, const float c[3], bool mirrored, float a[3]) {
  const float* anchor = ModelToolDragState.anchor;
  std::copy(anchor, anchor + 3, a);
  if (!mirrored) return;
  for (int axis : {f.u, f.v}) a[axis] = 2 * anchor[axis] - c[axis];
}

void RectangleCorners(const DrawFrame& f, const float a[3], const float e[3], ModelTriple* out) {
  const float depth = ModelToolDragState.anchor[f.d];
  PlacePoint(f, e[f.u], e[f.v], depth, out[0]);
  PlacePoint(f, e[f.u], a[f.v], depth, out[1]);
  PlacePoint(f, a[f.u], a[f.v], depth, out[2]);
  PlacePoint(f, a[f.u], e[f.v], depth, out[3]);
}

// The oval's rectangle: from the (mirrored) press to the point, or with Shift the square about
// the press whose half side is the distance to the point.
void OvalRect(const DrawFrame& f, const float c[3], float rect[4]) {
  const float* anchor = ModelToolDragState.anchor;
  if (ShiftHeld()) {
    const float r = Distance2D(anchor[f.u], anchor[f.v], c[f.u], c[f.v]);
    rect[0] = anchor[f.v] - r, rect[1] = anchor[f.u] - r, rect[2] = anchor[f.v] + r, rect[3] = anchor[f.u] + r;
    return;
  }
  float a[3];
  AnchorFor(f, c, FromCentre(f), a);
  rect[0] = a[f.v], rect[1] = a[f.u], rect[2] = c[f.v], rect[3] = c[f.u];
}

// The oval's four points with their circular handles (the arc's closing point left out).
int32_t OvalPoints(const DrawFrame& f, const float c[3], ModelTriple* p, ModelTriple* in, ModelTriple* out) {
  float rect[4];
  OvalRect(f, c, rect);
  int32_t count = 0;
  TraceArcOutline(ModelToolDragState.dc, rect, 0, 360, f.plane, ModelToolDragState.anchor[f.d], p, in, out, 0,
                  &count, 1);
  return count;
}

void PolygonCorners(const DrawFrame& f, const float c[3], int32_t n, ModelTriple* out) {
  const float* a = ModelToolDragState.anchor;
  // The polygon's own builder places the corners, on a layer of its own that nobody draws.
  ModelLayer scratch;
  ModelObject* polygon = BuildRegularPolygon(a[f.u], a[f.v], c[f.u], c[f.v], &scratch, n, f.s, a[f.d]);
  int32_t i = 0;
  for (const ModelPoint* p = polygon ? polygon->firstPoint : nullptr; p && i < n; p = p->next, ++i)
    PlacePoint(f, p->position[0], p->position[1], p->position[2], out[i]);
  for (; i < n; ++i) PlacePoint(f, a[f.u], a[f.v], a[f.d], out[i]);
  if (polygon) FreeModelObject(polygon);
}

// The line's two ends: Shift keeps it horizontal or vertical (the larger movement), and with
// draw-from-centre the press is its middle.
void LineEnds(const DrawFrame& f, const float c[3], ModelTriple* out) {
  const float* a = ModelToolDragState.anchor;
  float su = a[f.u], sv = a[f.v], fu = c[f.u], fv = c[f.v];
  if (ShiftHeld()) {
    if (std::fabs(fu - su) > std::fabs(fv - sv)) fv = sv;
    else fu = su;
  }
  if (FromCentre(f)) su -= fu - su, sv -= fv - sv;
  PlacePoint(f, su, sv, a[f.d], out[0]);
  PlacePoint(f, fu, fv, a[f.d], out[1]);
}

// The quarter ellipse of an arc drag from the press A to C: the quarter of the ellipse centred
// at (C.u, A.v) that joins them, as the rectangle of the whole ellipse and its angles. With Shift
// the quarter is circular (C.v moved to the distance along u).
void QuarterArc(const DrawFrame& f, const float c[3], float rect[4], float* start, float* sweep) {
  const float* a = ModelToolDragState.anchor;
  const float au = a[f.u], av = a[f.v], cu = c[f.u];
  float cv = c[f.v];
  if (ShiftHeld()) cv = cv > av ? av + std::fabs(cu - au) : av - std::fabs(cu - au);
  float top = std::min(av, cv), bottom = std::max(av, cv), left = std::min(au, cu), right = std::max(au, cu);
  const float w = right - left, h = bottom - top;
  const bool rightwards = cu >= au, downwards = cv >= av;
  if (rightwards) right += w;
  else left -= w;
  if (downwards) top -= h;
  else bottom += h;
  *start = rightwards ? (downwards ? -90.0f : -180.0f) : (downwards ? 0.0f : 90.0f);
  *sweep = -90.0f;
  rect[0] = top, rect[1] = left, rect[2] = bottom, rect[3] = right;
}

// The closed arc is the open one closed by its chord: a closed path, capped, its mapping and row
// values made anew.
void CloseArc(ModelObject* o) {
  o->closed = 1;
  o->kind = ModelObjectKind::ClosedPath;
  o->capped = 1;
  UpdateObjectTextureMapping(o, true);
  AssignModelRowValues(o);
}

}  // namespace

int32_t MultigonSideCount() {
  const ModelSettings* s = ActiveModelSettings();
  // The custom options store the count as typed; fewer than three sides is no polygon.
  return s ? std::max<int32_t>(3, s->I16(kMultigonSidesField)) : 6;
}

void TraceArcOutline(HDC dc, const float rect[4], float startAngle, float sweepAngle, int16_t plane, float depth,
                     ModelTriple* positions, ModelTriple* inHandles, ModelTriple* outHandles, uint8_t draw,
                     int32_t* count, uint8_t dropLast) {
  if (!count) return;
  *count = 0;
  if (!rect) return;
  ModelObject* arc = BuildArcOutline(rect[1], rect[0], rect[3], rect[2], startAngle, sweepAngle, depth, plane);
  if (!arc) return;
  int32_t n = 0;
  for (const ModelPoint* p = arc->firstPoint; p; p = p->next) {
    if (!p->next && dropLast) break;
    if (positions) std::copy(p->position, p->position + 3, positions[n]);
    if (inHandles) std::copy(p->inHandle, p->inHandle + 3, inHandles[n]);
    if (outHandles) std::copy(p->outHandle, p->outHandle + 3, outHandles[n]);
    if (draw && dc && p->next) {
      SetROP2(dc, R2_NOTXORPEN);
      DrawObjectEdge(dc, arc, p, p->next, kDrawXor);
    }
    ++n;
  }
  *count = n;
  FreeModelObject(arc);
}

// ===================================================================== the tools
void DrawRectangleTool(int32_t vx, int32_t vy, float x, float y, float z, int16_t phase) {
  DrawFrame f;
  if (!StartFrame(&f)) return;
  const float c[3] = {x, y, z};
  float a[3];
  AnchorFor(f, c, FromCentre(f), a);
  ModelTriple corners[4];
  RectangleCorners(f, a, c, corners);
  InvertOutline(corners, nullptr, nullptr, 4, 1);
  if (phase != kModelToolRelease) return;
  ReleaseShape(POINT{vx, vy}, c, 4, true, "Rectangle", [&](ModelTriple* p, ModelTriple*, ModelTriple*) {
    std::copy(&corners[0][0], &corners[0][0] + 12, &p[0][0]);
  });
}

void DrawOvalTool(int32_t vx, int32_t vy, float x, float y, float z, int16_t phase) {
  DrawFrame f;
  if (!StartFrame(&f)) return;
  const float c[3] = {x, y, z};
  ModelTriple p[4], in[4], out[4];
  const int32_t n = OvalPoints(f, c, p, in, out);
  if (n == 4) InvertOutline(p, in, out, 4, 1);
  if (phase != kModelToolRelease) return;
  ReleaseShape(POINT{vx, vy}, c, n == 4 ? 4 : 0, true, "Oval/Circle", [&](ModelTriple* bp, ModelTriple* bi, ModelTriple* bo) {
    std::copy(&p[0][0], &p[0][0] + 12, &bp[0][0]);
    std::copy(&in[0][0], &in[0][0] + 12, &bi[0][0]);
    std::copy(&out[0][0], &out[0][0] + 12, &bo[0][0]);
  });
}

void DrawMultigonTool(int32_t vx, int32_t vy, float x, float y, float z, int16_t phase) {
  DrawFrame f;
  if (!StartFrame(&f)) return;
  const float c[3] = {x, y, z};
  const int32_t n = MultigonSideCount();
  std::vector<float> corners(3 * n);
  auto* points = reinterpret_cast<ModelTriple*>(corners.data());
  PolygonCorners(f, c, n, points);
  InvertOutline(points, nullptr, nullptr, n, 1);
  if (phase != kModelToolRelease) return;
  ReleaseShape(POINT{vx, vy}, c, n, true, "Multigon", [&](ModelTriple* p, ModelTriple*, ModelTriple*) {
    std::copy(corners.begin(), corners.end(), &p[0][0]);
  });
}

void DrawLineTool(int32_t vx, int32_t vy, float x, float y, float z, int16_t phase) {
  DrawFrame f;
  if (!StartFrame(&f)) return;
  const float c[3] = {x, y, z};
  ModelTriple ends[2];
  LineEnds(f, c, ends);
  InvertOutline(ends, nullptr, nullptr, 2, 0);
  if (phase != kModelToolRelease) return;
  ReleaseShape(POINT{vx, vy}, c, 2, false, "Line", [&](ModelTriple* p, ModelTriple*, ModelTriple*) {
    std::copy(&ends[0][0], &ends[0][0] + 6, &p[0][0]);
  });
}

void DrawArcTool(int32_t vx, int32_t vy, float x, float y, float z, int16_t phase) {
  if (CurrentModelTool == kModelToolClosedCircularArc || CurrentModelTool == kModelToolOpenCircularArc) {
    DrawCircularArcTool(vx, vy, x, y, z, phase);
    return;
  }
  DrawFrame f;
  if (!StartFrame(&f)) return;
  const float c[3] = {x, y, z};
  float rect[4], start = 0, sweep = 0;
  QuarterArc(f, c, rect, &start, &sweep);
  // A quarter turn: two points (room for more should the tracer give them).
  constexpr int32_t kMax = 8;
  ModelTriple p[kMax], in[kMax], out[kMax];
  int32_t n = 0;
  TraceArcOutline(ModelToolDragState.dc, rect, start, sweep, f.plane, ModelToolDragState.anchor[f.d], p, in, out, 0,
                  &n, 0);
  n = std::min(n, kMax);
  if (n > 0) {
    // The arc's ends bend only inwards.
    std::fill(in[0], in[0] + 3, 0.0f);
    std::fill(out[n - 1], out[n - 1] + 3, 0.0f);
  }
  if (n > 1) InvertOutline(p, in, out, n, 0);
  if (phase != kModelToolRelease) return;
  const bool closed = CurrentModelTool == kModelToolClosedArc;
  ReleaseShape(
      POINT{vx, vy}, c, n > 1 ? n : 0, false, "Arc",
      [&](ModelTriple* bp, ModelTriple* bi, ModelTriple* bo) {
        std::copy(&p[0][0], &p[0][0] + 3 * n, &bp[0][0]);
        std::copy(&in[0][0], &in[0][0] + 3 * n, &bi[0][0]);
        std::copy(&out[0][0], &out[0][0] + 3 * n, &bo[0][0]);
      },
      closed ? CloseArc : nullptr);
}

// ===================================================================== circular arcs
namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;
constexpr float kPi = 3.14159265358979f;

int16_t WholeUnit(float v) { return static_cast<int16_t>(std::floor(v + 0.5f)); }

// The circle of the radius drag: the square about the press whose half side is the distance to
// the point (the rows top, left, bottom, right).
void RadiusCircle(const DrawFrame& f, const float c[3], float rect[4]) {
  const float* a = ModelToolDragState.anchor;
  const float r = Distance2D(a[f.u], a[f.v], c[f.u], c[f.v]);
  rect[0] = a[f.v] - r, rect[1] = a[f.u] - r, rect[2] = a[f.v] + r, rect[3] = a[f.u] + r;
}

// An arc of the circle in the rectangle (no closing point dropped) and lines from the centre,
// inverted on the view: drawn twice it is gone.
void InvertArcAndLines(const DrawFrame& f, const float rect[4], float start, float sweep,
                       const std::vector<std::pair<float, float>>& lineEnds, float cu, float cv) {
  const float depth = ModelToolDragState.anchor[f.d];
  ModelTriple p[6], in[6], out[6];
  int32_t n = 0;
  TraceArcOutline(ModelToolDragState.dc, rect, start, sweep, f.plane, depth, p, in, out, 0, &n, 0);
  if (n > 1) InvertOutline(p, in, out, std::min<int32_t>(n, 6), 0);
  for (const auto& [eu, ev] : lineEnds) {
    ModelTriple line[2];
    PlacePoint(f, cu, cv, depth, line[0]);
    PlacePoint(f, eu, ev, depth, line[1]);
    InvertOutline(line, nullptr, nullptr, 2, 0);
  }
}

// An angle brought into (-pi, pi].
float AboutZero(float a) { return a > kPi ? a - 2 * kPi : a; }

}  // namespace

float DrawCircularArcFeedback(int16_t ku, int16_t kv, int16_t qu, int16_t qv, int16_t cu, int16_t cv, float start,
                              float radius) {
  DrawFrame f;
  if (!StartFrame(&f)) return 0;
  const float rect[4] = {kv - radius, ku - radius, kv + radius, ku + radius};
  float length = 0;
  float a = PolarFromPoints(ku, kv, cu, cv, &length);
  float du = 0, dv = 0;
  OffsetByPolar(a, radius, &du, &dv);
  const float endU = std::floor(ku + du + 0.5f), endV = std::floor(kv + dv + 0.5f);
  a = AboutZero(a);
  const float s = AboutZero(start);
  // From the first radius to the cursor's direction: clockwise on the screen, or with Shift the
  // other way round.
  float sweep = (a - s) * kDegreesPerRadian;
  if (sweep < 0) sweep += 360;
  if (!ShiftHeld()) sweep -= 360;
  float startDegrees = start * kDegreesPerRadian;
  if (startDegrees < 0) startDegrees += 360;
  InvertArcAndLines(f, rect, startDegrees, sweep, {{endU, endV}, {static_cast<float>(qu), static_cast<float>(qv)}},
                    ku, kv);
  return sweep;
}

void DrawCircularArcTool(int32_t vx, int32_t vy, float x, float y, float z, int16_t phase) {
  DrawFrame f;
  if (!StartFrame(&f)) return;
  const float c[3] = {x, y, z};
  const float* a = ModelToolDragState.anchor;
  float rect[4];
  RadiusCircle(f, c, rect);
  // While the radius is dragged: the whole circle and the radius to the cursor.
  InvertArcAndLines(f, rect, 0, 360, {{c[f.u], c[f.v]}}, a[f.u], a[f.v]);
  if (phase != kModelToolRelease) return;
  HWND view = CurrentModelView;
  ModelDocument* doc = ActiveModel;
  if (ModelToolDragState.cancelled || !view || !doc || !doc->activeLayer || SamePointRounded(a, c)) {
    // A click sets no radius: no angle to ask for, nothing made.
    InvalidateModelView();
    ReleaseModelToolCapture();
    return;
  }
  // The angle loop: the arc runs from the radius just dragged to the cursor's direction until a
  // left click fixes it; Escape makes nothing.
  const int16_t ku = WholeUnit(a[f.u]), kv = WholeUnit(a[f.v]), qu = WholeUnit(c[f.u]), qv = WholeUnit(c[f.v]);
  float radius = 0;
  const float start = PolarFromPoints(ku, kv, qu, qv, &radius);
  int16_t pu = qu, pv = qv;
  float sweep = DrawCircularArcFeedback(ku, kv, qu, qv, pu, pv, start, radius);
  bool escaped = false, fixed = false, refresh = false;
  POINT cursor{vx, vy}, clickedAt{vx, vy};
  {
    InterruptLoopScope scope;
    const auto invert = [&] { DrawCircularArcFeedback(ku, kv, qu, qv, pu, pv, start, radius); };
    while (!fixed && !escaped) {
      if (PaintUnderFeedbackAndPump(view, invert)) {
        escaped = true;
        break;
      }
      MSG msg{};
      while (!fixed && !escaped && CheckFirstMessageInterrupts(&msg, InterruptKinds::kPressesAndKeys)) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) escaped = true;
        else if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
          CycleSnapModeForModeller(false);
          refresh = true;
        } else if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {
          clickedAt = POINT{static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))};
          if (ModelToolDragState.dc) DPtoLP(ModelToolDragState.dc, &clickedAt, 1);
          fixed = true;
        }
      }
      if (fixed || escaped) break;
      POINT now{};
      GetWindowCursorPosition(view, &now);
      const bool shiftChanged = HasShiftStateChanged();
      if (!refresh && !shiftChanged && now.x == cursor.x && now.y == cursor.y) continue;
      cursor = now;
      refresh = false;
      float p[3] = {0, 0, 0};
      ConvertViewPointToModel(now.x, now.y, &p[0], &p[1], &p[2], 1, nullptr, 1);
      invert();
      AutoScrollViewAtEdge(view, now.x, now.y);
      SampleShiftKey();
      pu = WholeUnit(p[f.u]), pv = WholeUnit(p[f.v]);
      sweep = DrawCircularArcFeedback(ku, kv, qu, qv, pu, pv, start, radius);
    }
    DrawCircularArcFeedback(ku, kv, qu, qv, pu, pv, start, radius);
  }
  const bool closed = CurrentModelTool == kModelToolClosedCircularArc;
  float startDegrees = start * kDegreesPerRadian;
  if (startDegrees < 0) startDegrees += 360;
  // Five points at most (a started quarter turn each, and the first again), and the centre.
  constexpr int32_t kMax = 8;
  ModelTriple p[kMax], in[kMax], out[kMax];
  int32_t n = 0;
  if (!escaped)
    TraceArcOutline(ModelToolDragState.dc, rect, startDegrees, sweep, f.plane, a[f.d], p, in, out, 0, &n, 0);
  n = std::min(n, kMax - 1);
  if (n > 1) {
    std::fill(in[0], in[0] + 3, 0.0f);
    std::fill(out[n - 1], out[n - 1] + 3, 0.0f);
    if (closed) {
      // The sector closes on the centre.
      std::copy(a, a + 3, p[n]);
      std::fill(in[n], in[n] + 3, 0.0f);
      std::fill(out[n], out[n] + 3, 0.0f);
      ++n;
    }
    std::vector<float> base(&p[0][0], &p[0][0] + 3 * n), bi(&in[0][0], &in[0][0] + 3 * n),
        bo(&out[0][0], &out[0][0] + 3 * n);
    ReleaseViewPoint = clickedAt;
    HasReleaseViewPoint = true;
    FinishShape(base, bi, bo, n, false, "Arc", nullptr, 0, closed ? CloseArc : nullptr);
    HasReleaseViewPoint = false;
  } else {
    InvalidateModelView();
  }
  ReleaseModelToolCapture();
}

// ===================================================================== extrude tool
namespace {
// The face of the selection's box that the extrude tool drags: the front plane's face at the
// box's least z, the floor's at its greatest y (its bottom), the side's at its greatest x. The
// corners in the order (least, least), (most, least), (most, most), (least, most) of the plane's
// two axes.
bool SelectionFace(const DrawFrame& f, ModelTriple face[4]) {
  const ModelBox3D& b = ModelDragStartState.selectionBox;
  const auto lo = [&](int axis) { return b.v[axis == 0 ? 1 : axis == 1 ? 0 : 2]; };
  const auto hi = [&](int axis) { return b.v[(axis == 0 ? 1 : axis == 1 ? 0 : 2) + 3]; };
  for (int axis = 0; axis < 3; ++axis)
    if (lo(axis) >= 30000.0f || hi(axis) <= -30000.0f) return false;
  const float depth = f.plane == 1 ? lo(2) : f.plane == 3 ? hi(0) : hi(1);
  const float u0 = lo(f.u), u1 = hi(f.u), v0 = lo(f.v), v1 = hi(f.v);
  PlacePoint(f, u0, v0, depth, face[0]);
  PlacePoint(f, u1, v0, depth, face[1]);
  PlacePoint(f, u1, v1, depth, face[2]);
  PlacePoint(f, u0, v1, depth, face[3]);
  return true;
}

// The face as it was at the press and as the drag left it, from the press to the release.
struct ExtrudeDrag {
  bool active = false;
  ModelTriple base[4] = {}, moving[4] = {};
};
ExtrudeDrag ExtrudeFaces;
}  // namespace

int32_t NearestFaceCorner(const ModelTriple face[4], int16_t plane, const float at[3]) {
  int u = 0, v = 1;
  if (plane == 2) v = 2;
  else if (plane == 3) u = 2;
  int32_t best = 0;
  float bestDistance = 0;
  for (int32_t i = 0; i < 4; ++i) {
    const float d = Distance2D(face[i][u], face[i][v], at[u], at[v]);
    // On a tie the first in the corners' order wins.
    if (i == 0 || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

void ExtrudeSelectionTool(int32_t, int32_t, float x, float y, float z, int16_t phase) {
  DrawFrame f;
  if (!StartFrame(&f)) {
    if (phase == kModelToolRelease) ReleaseModelToolCapture();
    return;
  }
  ExtrudeDrag& drag = ExtrudeFaces;
  if (phase == kModelToolPress) {
    drag.active = SelectionFace(f, drag.base);
    if (!drag.active) return;
    std::copy(&drag.base[0][0], &drag.base[0][0] + 12, &drag.moving[0][0]);
    const ModelTriple none[4] = {};
    const float at[3] = {x, y, z};
    // The whole drag happens here: the face follows the cursor while a button is held.
    if (!DragExtrusionDepth(drag.base, drag.moving, none, none, none, none, 4, NearestFaceCorner(drag.base, f.plane, at)))
      ModelToolDragState.cancelled = 1;
    return;
  }
  if (phase != kModelToolRelease) return;
  ReleaseModelToolCapture();
  const bool active = drag.active;
  drag.active = false;
  const float distance = drag.moving[0][f.d] - drag.base[0][f.d];
  // A change left flagged by an earlier command is not this drag's: only the extrusion may set it.
  OperationChangedFlag = 0;
  if (active && !ModelToolDragState.cancelled && distance != 0 && ActiveModel) {
    ModelOperationRecord record{};
    record.extra = distance;
    ApplyOperationToLayers(ActiveModel->firstLayer, 1, kOperationSecondRow, &record);
  }
  InvalidateModelView();
  if (OperationChangedFlag) PushUndoStateForModeller(LookupUiText("Extrude"));
}

// ===================================================================== depth drag
namespace {

// The cursor's point on the auxiliary plane through the reference point (the floor for the
// front and side planes, the front for the floor), on the depth axis; NaN without a design.
float RawDepthAt(const DrawFrame& f, int32_t viewX, int32_t viewY, const float reference[3]) {
  ModelSettings* s = ActiveModel->settings;
  const int16_t aux = f.plane == 2 ? 1 : 2;
  ModelToolHitRecord through;
  through.hitObject = reinterpret_cast<ModelObject*>(&through);  // a plane through hitPosition
  std::copy(reference, reference + 3, through.hitPosition);
  float p[3] = {0, 0, 0};
  s->Set<int16_t>(ModelField::kDrawPlane, aux);
  ConvertViewPointToModel(viewX, viewY, &p[0], &p[1], &p[2], 1, &through, 1);
  s->Set<int16_t>(ModelField::kDrawPlane, f.plane);
  return p[f.d];
}

float WholeDepth(float depth, const float reference[3], int axis) {
  if (!std::isfinite(depth)) depth = reference[axis];
  return static_cast<float>(static_cast<int16_t>(depth));
}

// The prism as it stands: the outline, its copy and the edges between them, as one picture so
// that edges lying on one another in an axis view do not cancel out. The outline dotted and the
// rest solid, or (`baseSolid`) the other way round.
void InvertPrism(const ModelTriple* base, const ModelTriple* copy, const ModelTriple* baseIn,
                 const ModelTriple* baseOut, int32_t n, bool baseSolid) {
  if (!ModelToolDragState.dc) return;
  std::vector<float> rows(6 * n), handlesIn(6 * n), handlesOut(6 * n);
  for (int32_t i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) {
      rows[3 * i + k] = base[i][k], rows[3 * (n + i) + k] = copy[i][k];
      handlesIn[3 * i + k] = handlesIn[3 * (n + i) + k] = baseIn[i][k];
      handlesOut[3 * i + k] = handlesOut[3 * (n + i) + k] = baseOut[i][k];
    }
  ScratchShape prism(reinterpret_cast<ModelTriple*>(rows.data()), reinterpret_cast<ModelTriple*>(handlesIn.data()),
                     reinterpret_cast<ModelTriple*>(handlesOut.data()), n, 2, n > 2 ? 1 : 0);
  if (!prism.object) return;
  InvertWireThroughPicture([&](HDC target, int32_t extra) {
    const int oldRop = (extra & kDrawXor) ? SetROP2(target, R2_NOTXORPEN) : 0;
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0)), solid = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    std::vector<const ModelPoint*> points;
    for (const ModelPoint* p = prism.object->firstPoint; p; p = p->next) points.push_back(p);
    if (dotted && solid && points.size() == static_cast<size_t>(2 * n)) {
      HGDIOBJ oldPen = SelectObject(target, baseSolid ? solid : dotted);
      // An outline of two points is the line's: no closing edge.
      const auto edge = [&](int32_t row, int32_t i) {
        if (i + 1 < n || n > 2)
          DrawObjectEdge(target, prism.object, points[row * n + i], points[row * n + (i + 1) % n], extra);
      };
      for (int32_t i = 0; i < n; ++i) edge(0, i);
      SelectObject(target, baseSolid ? dotted : solid);
      for (int32_t i = 0; i < n; ++i) {
        edge(1, i);
        DrawRowConnection(target, prism.object, points[i], points[n + i], extra);
      }
      SelectObject(target, oldPen);
    }
    if (dotted) DeleteObject(dotted);
    if (solid) DeleteObject(solid);
    if (extra & kDrawXor) SetROP2(target, oldRop);
  });
}

}  // namespace

float OutlineDepthAt(int32_t viewX, int32_t viewY, const float reference[3]) {
  DrawFrame f;
  if (!StartFrame(&f)) return 0;
  const ModelSettings* s = f.s;
  const int axis = f.d;
  float depth = RawDepthAt(f, viewX, viewY, reference);
  const float lo = WorkingAreaMin(s, axis), hi = WorkingAreaMax(s, axis);
  // Four times the working area (below the floor twice its height), then the area itself when
  // grid constrain is on.
  if (axis == 1) depth = std::clamp(depth, 4 * lo, -2 * lo);
  else depth = std::clamp(depth, 4 * lo, 4 * hi);
  if (s->U8(ModelCommandField::kGridConstraint)) depth = std::clamp(depth, lo, hi);
  return WholeDepth(depth, reference, axis);
}

float ExtrusionDepthAt(int32_t viewX, int32_t viewY, const float reference[3]) {
  DrawFrame f;
  if (!StartFrame(&f)) return 0;
  const ModelSettings* s = f.s;
  const int axis = f.d;
  float depth = RawDepthAt(f, viewX, viewY, reference);
  const float lo = WorkingAreaMin(s, axis), hi = WorkingAreaMax(s, axis);
  // The working area when grid constrain is on, then four times it (below the floor as far as
  // above it).
  if (s->U8(ModelCommandField::kGridConstraint)) depth = std::clamp(depth, lo, hi);
  if (axis == 1) depth = std::clamp(depth, 4 * lo, -4 * lo);
  else depth = std::clamp(depth, 4 * lo, 4 * hi);
  return WholeDepth(depth, reference, axis);
}

namespace {

enum class LoopEnd { kGoOn, kEnded, kEscaped };

// The loop both depth drags share: the copy follows the cursor's depth until `ended` says so
// (kEnded, from a message or the buttons' state); Escape (kEscaped) ends it with the copy back
// at the outline's depth. False when Escape ended it.
template <typename Ended>
bool RunDepthLoop(const DrawFrame& f, HWND view, const ModelTriple* base, ModelTriple* copy, const ModelTriple* baseIn,
                  const ModelTriple* baseOut, int32_t n, int32_t reference, bool extrusion, POINT cursor,
                  Ended ended) {
  const int axis = f.d;
  const float baseDepth = base[reference][axis];
  for (int32_t i = 0; i < n; ++i) std::copy(base[i], base[i] + 3, copy[i]);
  const auto invert = [&] { InvertPrism(base, copy, baseIn, baseOut, n, extrusion); };
  // The drag moves along the depth axis alone: the readouts show that delta, the others none.
  const auto showReadout = [&](float depth) {
    float values[3] = {0, 0, 0};
    values[axis] = ModelPointsToDesign(depth - baseDepth, f.s);
    std::copy(values, values + 3, ModelToolDragState.readout);
    ShowDimensionReadouts(values);
  };
  bool escaped = false;
  {
    // Posted messages and close requests wait for the loop's end; paints are made meanwhile,
    // with the prism taken off the view while it is painted.
    InterruptLoopScope scope;
    invert();
    for (;;) {
      if (GetUpdateRect(view, nullptr, FALSE)) {
        invert();
        UpdateWindow(view);
        invert();
      }
      if (PumpDragMessages()) {
        escaped = true;
        break;
      }
      if (const LoopEnd end = ended(); end != LoopEnd::kGoOn) {
        escaped = end == LoopEnd::kEscaped;
        break;
      }
      POINT now{};
      GetWindowCursorPosition(view, &now);
      if (now.x == cursor.x && now.y == cursor.y) continue;
      cursor = now;
      const float depth = extrusion ? ExtrusionDepthAt(now.x, now.y, base[reference])
                                    : OutlineDepthAt(now.x, now.y, base[reference]);
      invert();
      for (int32_t i = 0; i < n; ++i) copy[i][axis] = depth;
      invert();
      showReadout(depth);
      if (AutoScrollViewAtEdge(view, now.x, now.y)) {
        invert();
        UpdateWindow(view);
        invert();
      }
    }
    invert();
  }
  if (escaped)
    for (int32_t i = 0; i < n; ++i) copy[i][axis] = baseDepth;
  InvalidateModelView();
  return !escaped;
}

}  // namespace

bool DragOutlineDepth(const ModelTriple* base, ModelTriple* copy, const ModelTriple* baseIn,
                      const ModelTriple* baseOut, const ModelTriple*, const ModelTriple*, int32_t n) {
  DrawFrame f;
  HWND view = CurrentModelView;
  if (!base || !copy || !baseIn || !baseOut || n <= 0 || !view || !StartFrame(&f)) return true;
  // The depth follows the cursor from where the outline was released: moved since, the first
  // pass already pulls.
  POINT cursor = ReleaseViewPoint;
  if (!HasReleaseViewPoint) GetWindowCursorPosition(view, &cursor);
  // A left or right press fixes the depth.
  return RunDepthLoop(f, view, base, copy, baseIn, baseOut, n, 0, false, cursor, [] {
    MSG msg{};
    while (CheckFirstMessageInterrupts(&msg, InterruptKinds::kPressesAndKeys)) {
      if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN) return LoopEnd::kEnded;
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) return LoopEnd::kEscaped;
    }
    return LoopEnd::kGoOn;
  });
}

bool DragExtrusionDepth(const ModelTriple* base, ModelTriple* copy, const ModelTriple* baseIn,
                        const ModelTriple* baseOut, const ModelTriple*, const ModelTriple*, int32_t n,
                        int32_t reference) {
  DrawFrame f;
  HWND view = CurrentModelView;
  if (!base || !copy || !baseIn || !baseOut || n <= 0 || reference < 0 || reference >= n || !view || !StartFrame(&f))
    return true;
  // From the press, while any button is held.
  return RunDepthLoop(f, view, base, copy, baseIn, baseOut, n, reference, true, ModelToolDragState.down,
                      [] { return AnyMouseButtonDown() ? LoopEnd::kGoOn : LoopEnd::kEnded; });
}

// ===================================================================== polygon and curve
float RubberSegmentAngle(int16_t plane, const float from[3], const float to[3]) {
  int u = 0, v = 1;
  if (plane == 2) v = 2;
  else if (plane == 3) u = 2;
  float length = 0;
  // The direction on the screen: 0 along the plane's first axis, counter-clockwise (its second
  // axis grows downwards on the screen).
  const float a = PolarFromPoints(from[u], from[v], to[u], to[v], &length);
  if (length == 0) return 32000;
  return RoundModelValue(a * 57.29577951308232f);
}

namespace {
// The angle readout shows which way the rubber segment runs from the last point.
void ShowRubberAngle(const DrawFrame& f, const float last[3], const float cursor[3]) {
  const float degrees = RubberSegmentAngle(f.plane, last, cursor);
  if (degrees != ModelToolDragState.angleReadout) ShowAngleReadout(degrees);
}
}  // namespace

float PolygonCloseThreshold(const ModelSettings* s) {
  if (!s) return 0;
  // Snapped, a click within a grid step of the first point means it; free, a tenth of an inch
  // (for a design in feet). Model units, so the same at every zoom.
  if (s->U8(ModelCommandField::kSnapToGrid))
    return ModelDesignToPoints(std::min(s->F(ModelField::kSnapSpacing), s->F(ModelField::kSnapSpacing + 4)), s) +
           1.0f;
  return ModelDesignToPoints(1.0f / 120, s);
}

void DrawPolygonOrCurveTool(int32_t vx, int32_t vy, float x, float y, float z, int16_t phase) {
  if (phase != kModelToolRelease) return;
  DrawFrame f;
  HWND view = CurrentModelView;
  const int16_t tool = CurrentModelTool;
  const bool curve = tool == kModelToolClosedCurve || tool == kModelToolOpenCurve;
  const bool closed = tool == kModelToolClosedPolygon || tool == kModelToolClosedCurve;
  ModelDocument* doc = ActiveModel;
  ModelObject* o = nullptr;
  bool escaped = false;
  float lastClickDistance = 0, threshold = 0;
  if (StartFrame(&f) && view && doc && doc->activeLayer && !ModelToolDragState.cancelled) {
    const ModelSettings* s = f.s;
    const auto step = [&](ModelObject* object, const float p[3], int16_t n) {
      return curve ? BuildCurveStep(object, p[0], p[1], p[2], doc->activeLayer, n, s, f.plane)
                   : BuildPolylineStep(object, p[0], p[1], p[2], doc->activeLayer, n, s);
    };
    float first[3] = {x, y, z}, last[3] = {x, y, z}, before[3] = {x, y, z}, cursorPoint[3] = {x, y, z};
    o = step(nullptr, first, 1);
    threshold = PolygonCloseThreshold(s);
    lastClickDistance = threshold + 1;  // the first click is no close
    ModelTriple rubber[2];
    bool rubberShown = false;
    const auto invertRubber = [&] {
      if (rubberShown) InvertOutline(rubber, nullptr, nullptr, 2, 0);
    };
    const auto showRubber = [&] {
      std::copy(last, last + 3, rubber[0]);
      std::copy(cursorPoint, cursorPoint + 3, rubber[1]);
      rubberShown = true;
      invertRubber();
    };
    // The model point of a view point: snapped, kept in the working area, and with Shift along
    // the plane's axis the segment from the last point runs most along (a tie keeps it vertical).
    const auto pointAt = [&](POINT at, float p[3]) {
      ConvertViewPointToModel(at.x, at.y, &p[0], &p[1], &p[2], 1, nullptr, 1);
      ClampDragPoint(p, p);
      if (ShiftHeld()) {
        if (std::fabs(p[f.u] - last[f.u]) > std::fabs(p[f.v] - last[f.v])) p[f.v] = last[f.v];
        else p[f.u] = last[f.u];
      }
    };
    InvalidateModelView();
    POINT cursor{vx, vy};
    bool refresh = true;
    InterruptLoopScope scope;
    for (bool finished = !o; !finished;) {
      if (PaintUnderFeedbackAndPump(view, invertRubber)) {
        escaped = true;
        break;
      }
      MSG msg{};
      bool handled = false;
      while (!finished && !escaped && CheckFirstMessageInterrupts(&msg, InterruptKinds::kPressesAndKeys)) {
        handled = true;
        const UINT m = msg.message;
        if (m == WM_KEYDOWN) {
          if (msg.wParam == VK_ESCAPE) escaped = true;
          else if (msg.wParam == VK_TAB) {
            CycleSnapModeForModeller(false);
            refresh = true;
          } else if (msg.wParam == VK_BACK && o->firstPoint && o->firstPoint->next) {
            // The last point placed is taken back; the rubber segment starts from the one before.
            ModelPoint* p = o->firstPoint;
            while (p->next->next) p = p->next;
            ModelPoint* gone = p->next;
            UnlinkAndFreePoint(o, gone);
            std::copy(p->position, p->position + 3, last);
            std::copy(last, last + 3, before);
            invertRubber();
            rubberShown = false;
            InvalidateModelView();
            refresh = true;
          }
          continue;
        }
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) {
          // The point is where the click was, which the cursor may have left since.
          POINT at{static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))};
          if (ModelToolDragState.dc) DPtoLP(ModelToolDragState.dc, &at, 1);
          pointAt(at, cursorPoint);
          std::copy(last, last + 3, before);
          std::copy(cursorPoint, cursorPoint + 3, last);
          lastClickDistance = std::sqrt((last[0] - first[0]) * (last[0] - first[0]) +
                                        (last[1] - first[1]) * (last[1] - first[1]) +
                                        (last[2] - first[2]) * (last[2] - first[2]));
        }
        if (m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDOWN) {
          // The depth drag starts from where the shape was ended.
          POINT at{static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))};
          if (ModelToolDragState.dc) DPtoLP(ModelToolDragState.dc, &at, 1);
          ReleaseViewPoint = at;
          finished = true;
        } else if (m == WM_LBUTTONDOWN) {
          if (!std::equal(last, last + 3, before)) {
            step(o, last, 2);
            InvalidateModelView();
          }
          refresh = true;
        }
      }
      if (finished || escaped) break;
      POINT now{};
      GetWindowCursorPosition(view, &now);
      const bool shiftChanged = HasShiftStateChanged();
      if (!refresh && !shiftChanged && !handled && now.x == cursor.x && now.y == cursor.y) continue;
      cursor = now;
      refresh = false;
      SampleShiftKey();
      float p[3] = {0, 0, 0};
      pointAt(now, p);
      invertRubber();
      std::copy(p, p + 3, cursorPoint);
      showRubber();
      ShowRubberAngle(f, last, cursorPoint);
      AutoScrollViewAtEdge(view, now.x, now.y);
    }
    invertRubber();
    rubberShown = false;
  }
  if (o && escaped) {
    // Escape: nothing is built and nothing recorded.
    FreeModelObject(o);
    o = nullptr;
    InvalidateModelView();
  } else if (o) {
    o->closed = 0;
    o->kind = ModelObjectKind::OpenPath;
    int32_t n = 0;
    for (const ModelPoint* p = o->firstPoint; p; p = p->next) ++n;
    if (closed) {
      o->closed = 1;
      o->kind = ModelObjectKind::ClosedPath;
      ModelPoint* lastPoint = o->firstPoint;
      while (lastPoint && lastPoint->next) lastPoint = lastPoint->next;
      // Clicked next to the first point: the outline closes on it rather than on a copy.
      if (n > 1 && lastClickDistance < threshold) {
        UnlinkAndFreePoint(o, lastPoint);
        --n;
      }
    }
    if (curve) BuildCurveStep(o, 0, 0, 0, doc->activeLayer, 3, f.s, f.plane);
    else BuildPolylineStep(o, 0, 0, 0, doc->activeLayer, 3, f.s);
    n = 0;
    for (const ModelPoint* p = o->firstPoint; p; p = p->next) ++n;
    if (n <= 1) {
      // One point is no shape.
      FreeModelObject(o);
      InvalidateModelView();
    } else {
      std::vector<float> base(3 * n), in(3 * n), out(3 * n);
      int32_t i = 0;
      for (const ModelPoint* p = o->firstPoint; p; p = p->next, ++i)
        for (int k = 0; k < 3; ++k)
          base[3 * i + k] = p->position[k], in[3 * i + k] = p->inHandle[k], out[3 * i + k] = p->outHandle[k];
      HasReleaseViewPoint = true;
      FinishShape(base, in, out, n, closed, "Poly", o,
                  closed ? ModelObjectKind::ClosedCurvePath : ModelObjectKind::OpenCurvePath);
      HasReleaseViewPoint = false;
    }
  }
  // The second click of a finishing double click, and whatever was clicked or typed meanwhile,
  // is swallowed (other messages wait for their turn).
  const DWORD wait = ReadDoubleClickSpeed(), start = GetTickCount();
  for (MSG msg{}; GetTickCount() - start < wait;) {
    while (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) ||
           PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    Sleep(10);
  }
  ReleaseModelToolCapture();
}
