/*
 * Draws the marks of selected objects, points and edges on the plan canvas, and strokes outline
 * edges and chains for the plan's drawing. Selection marks are toggled: they invert pixels, so the
 * same call at the same place and view draws a mark and then removes it, and an unpaired call
 * leaves a trace. InstallPlanSelectionMarks puts five of these functions into a shared table
 * through which they are called. Edges work on copies of their points, so a pending drag is shown
 * without changing the design. Long chains go through PieceRun, whose pixels can be kept and
 * replayed while the view stays the same.
 */
#include "plan/selection_marks.h"

#include "builders/wall_links.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/profile/model.h"
#include "core/program/profile/plan.h"
#include "core/records/selection.h"
#include "core/records/selection_marks.h"
#include "core/program/tool_state.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_labels.h"
#include "plan/plan_lines.h"
#include "plan/plan_redraw.h"
#include "plan/plan_settings.h"
#include "plan/plan_view.h"
#include "plan/stair_arrow.h"
#include "plan/snap.h"

#include "platform/ui/ui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

// Alternates between 1 and -1 with each marked point, whichever point it is: 1 paints the next
// ellipse red, -1 green.
int16_t PointHandleColourToggle = 1;
// Row 0 is the wall's left side and row 1 its right, each holding start x, start z, end x, end z.
// The stored ends are needed to erase a dimension exactly where it was drawn.
float WallPositionDimensionSlots[2][4] = {{-32000, -32000, -32000, -32000}, {-32000, -32000, -32000, -32000}};
// A replaceable search: it gets the foot point and the far end of a ray and may shorten the ray to
// the nearest wall. When null, the ray keeps its full length.
float (*NearestWallSearch)(const float*, float*, LayerRecord*, const OutlinePoint*, const OutlinePoint*) =
    FindNearestWallSegment;

namespace {

constexpr float kEmptySlot = -32000.0f;
constexpr float kQuarterTurn = 90.0f * kDegreesToRadians;

// The active canvas's DC for the length of a scope.
struct CanvasDC {
  // Without an active canvas dc is null, so users test dc before drawing.
  CanvasDC() : window(ActivePlanCanvas), dc(window ? GetDC(window) : nullptr) {}
  ~CanvasDC() {
    if (dc) ReleaseDC(window, dc);
  }
  HWND window;
  HDC dc;
};

// Rounds half up for positive values but truncates toward zero: 2.5 gives 3, -2.7 gives -2.2 and
// so -2. Marks must use the same rounding when drawn and erased.
int Rounded(float v) { return static_cast<int>(v + 0.5f); }

// The projection writes into its arguments, which is why the coordinates are taken by value.
void ProjectedLine(HDC dc, float x1, float y1, float z1, float x2, float y2, float z2) {
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
  MoveToEx(dc, Rounded(x1), Rounded(y1), nullptr);
  LineTo(dc, Rounded(x2), Rounded(y2));
}

// Box indices: min y, min x, min z, max y, max x, max z.
bool FlatX(const float* b) { return Rounded(b[1]) == Rounded(b[4]); }
bool FlatY(const float* b) { return Rounded(b[0]) == Rounded(b[3]); }
bool FlatZ(const float* b) { return Rounded(b[2]) == Rounded(b[5]); }

bool IsTopPlanView() { return GetCurrentViewCommand() == kCmdViewPlan; }

// The four corners of one face of the box (x, y, z each), in drawing order round the face.
enum class Face { MinY, MinX, MinZ };
void FaceCorners(const float* b, Face face, float out[4][3]) {
  const float x0 = b[1], x1 = b[4], y0 = b[0], y1 = b[3], z0 = b[2], z1 = b[5];
  const float corners[3][4][3] = {
      {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}},
      {{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}},
      {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}},
  };
  // The table's rows follow the order of the Face enumerators; a new face needs its row at the
  // same place. The box stores y first, but the corners come out as x, y, z.
  std::memcpy(out, corners[int(face)], sizeof corners[0]);
}

bool DrawsNoBox(const ObjectRecord* o) {
  return (o->kind == ObjectKind::Detail && o->subtype >= 1 && o->subtype <= 9) || o->kind == ObjectKind::TextBlock ||
         o->kind == ObjectKind::TextEditor;
}

// A point label at the point's plan position: XOR feedback text, or a plain symbol label.
void Label(HDC dc, const OutlinePoint* point, const char* text, bool xorText) {
  if (xorText) DrawProjectedLabel(dc, text, point->position[0], point->position[2], 0.0f);
  else DrawRotatedPlanLabel(dc, text, point->position[0], point->position[2], 0.0f);
}

void PointLength(float value, char* out, size_t size) {
  if (const auto own = CurrentPlanProfile().planPointLengthText) own(value, out, size);
  else FormatLength(value, out);
}

// The translated text is itself the format, so a translation has to keep exactly one %s.
void ElevationText(float value, char* out, size_t size) {
  char number[256] = {};
  PointLength(value, number, sizeof number);
  std::snprintf(out, size, LookupUiText("Elev: %s"), number);
}

// The live dimension of one slot, drawn (or erased) in red feedback.
void DrawLiveDimension(HDC dc, const float* slot, bool omitSecondEnd) {
  // The flag is raised for this one call and lowered at once, so dimensions drawn elsewhere are
  // not taken for live ones.
  LiveDimensionFlag = 1;
  DrawDimensionLineFeedback(dc, slot, slot + 2, slot, slot + 2, true, 0.0f, true, omitSecondEnd, 0.0f, false,
                            nullptr);
  LiveDimensionFlag = 0;
}

// Empty slots hold -32000, and anything above -30000 counts as a real coordinate. One such value
// among the four is enough.
bool SlotHolds(const float* slot) {
  for (int i = 0; i < 4; ++i)
    if (slot[i] > -30000.0f) return true;
  return false;
}

// The pending transform of the drag on a copy of a point: the first of move, scale, skew and
// rotation that the flags ask for (skew and rotation only where allowed).
void ApplyDrag(OutlinePoint* p, uint32_t flags, const PlanDragTransform* drag, bool skew, bool rotate) {
  // The cast relies on PlanDragTransform and PointDragTransform having the same layout; change
  // them together.
  const auto* t = reinterpret_cast<const PointDragTransform*>(drag);
  const int32_t f = int32_t(flags);
  // Flags for both move and rotation give a move alone. A skew flag ends the choice even where
  // skew is not allowed, so rotation is not tried in its place.
  if (flags & kDrawApplyMove) MovePointInView(p, f, t);
  else if (flags & kDrawApplyScale) ScalePointInView(p, f, t);
  else if (flags & kDrawApplySkew) { if (skew) SkewPointInView(p, f, t); }
  else if ((flags & kDrawApplyRotation) && rotate) RotatePointInView(p, f, t);
}

// TextBlock is not among these kinds, though DrawsNoBox does include it.
bool IsTextKind(const ObjectRecord* o) {
  return o && (o->kind == ObjectKind::TextEditor || o->kind == ObjectKind::Label);
}

bool IsZero(const float* v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }

// The pieces of the Hermite span from p (tangent tp) to q (tangent tq) in n pieces: piece(from, to)
// for each in turn.
template <typename Piece>
void ForEachCurvePiece(const float* p, const float* tp, const float* q, const float* tq, int32_t n, Piece piece) {
  float c[3][4];
  for (int axis = 0; axis < 3; ++axis)
    HermiteCoefficients(p[axis], tp[axis], q[axis], tq[axis], &c[axis][0], &c[axis][1], &c[axis][2], &c[axis][3]);
  float previous[3] = {p[0], p[1], p[2]};
  for (int32_t i = 1;; ++i) {
    // With n = 10, t runs 0.1, 0.2 up to 1.0, and 1.1 ends the loop. The margin above 1 keeps the
    // last piece, which reaches q, from being lost to float error.
    const float t = float(i) / float(n);
    if (t > 1.01f) break;
    float at[3];
    for (int axis = 0; axis < 3; ++axis) at[axis] = EvaluateCubic(c[axis][0], c[axis][1], c[axis][2], c[axis][3], t, t * t, t * t * t);
    piece(previous, at);
    std::copy(at, at + 3, previous);
  }
}

// Draws the curve in n pieces; lastFrom and lastTo, when given, get the ends of the last piece.
void DrawCurvePieces(HDC dc, const float* p, const float* tp, const float* q, const float* tq, int32_t n,
                     float* lastFrom = nullptr, float* lastTo = nullptr) {
  ForEachCurvePiece(p, tp, q, tq, n, [&](const float* from, const float* to) {
    DrawProjectedLine(dc, from[0], from[1], from[2], to[0], to[1], to[2], false);
    // Overwritten by each piece, so what remains after the loop belongs to the last one.
    if (lastFrom) std::copy(from, from + 3, lastFrom);
    if (lastTo) std::copy(to, to + 3, lastTo);
  });
}

// Pieces projected and rounded as DrawProjectedLine strokes them on screen, gathered into one
// polyline while each starts where the last ended: a thin solid pen draws a polyline's pieces
// as it draws the same pieces one line each, and the line layer's cost is paid once a run.
class PieceRun {
 public:
  explicit PieceRun(HDC dc, KeptChainPixels* kept = nullptr) : dc_(dc), kept_(kept) {}
  // The last run is drawn here. Until the object goes out of scope, or Flush is called, its final
  // polyline is on neither the canvas nor in the kept pixels.
  ~PieceRun() { Flush(); }
  // A copy would hold the same points and draw them a second time on its own destruction.
  PieceRun(const PieceRun&) = delete;
  PieceRun& operator=(const PieceRun&) = delete;
  void Add(const float* from, const float* to) {
    float x1 = from[0], y1 = from[1], z1 = from[2], x2 = to[0], y2 = to[1], z2 = to[2];
    ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
    // A piece outside the clip is left out without ending the run; the next visible piece normally
    // starts at another pixel and so begins a new run by itself.
    if (!IsInsidePlanClip(x1, y1, x2, y2)) return;
    const POINT a = {RoundToDevice(x1), RoundToDevice(y1)}, b = {RoundToDevice(x2), RoundToDevice(y2)};
    // Joints are compared as rounded pixels, not as floats, because the polyline is made of
    // pixels.
    if (points_.empty() || points_.back().x != a.x || points_.back().y != a.y) {
      Flush();
      points_.push_back(a);
    }
    points_.push_back(b);
  }
  void Flush() {
    if (points_.size() >= 2) {
      if (kept_) {
        kept_->points.insert(kept_->points.end(), points_.begin(), points_.end());
        // Each entry is the index just past a run's last point in the common list: runs of 4 and 3
        // points store 4 and 7.
        kept_->runEnds.push_back(uint16_t(kept_->points.size()));
      }
      Polyline(dc_, points_.data(), int(points_.size()));
      // Where the last piece's line would have left the pen.
      MoveToEx(dc_, points_.back().x, points_.back().y, nullptr);
    }
    points_.clear();
  }

 private:
  HDC dc_;
  KeptChainPixels* kept_;
  std::vector<POINT> points_;
};

// The pieces of the chain's edges, curved ones in `steps` pieces, into the run.
void AddChainPieces(PieceRun& run, const float (*position)[3], const float (*inHandle)[3],
                    const float (*outHandle)[3], int32_t count, int32_t steps) {
  // A chain of count points has count - 1 edges and is not closed here. An edge bends by the out
  // handle of its first point and the in handle of its second; with both zero it is a single
  // straight piece.
  for (int32_t i = 0; i + 1 < count; ++i) {
    const float *p = position[i], *q = position[i + 1], *tp = outHandle[i], *tq = inHandle[i + 1];
    if (!IsZero(tp) || !IsZero(tq))
      ForEachCurvePiece(p, tp, q, tq, steps, [&run](const float* from, const float* to) { run.Add(from, to); });
    else
      run.Add(p, q);
  }
}

// The numbers a chain's screen pixels are projected and sampled with in a flat view.
std::array<uint32_t, 9> ChainViewNumbers(int32_t steps) {
  const ViewTransformState& v = ViewTransform;
  const float numbers[8] = {ScreenZoom(), v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation,
                            v.origin[0],  v.origin[1], v.origin[2]};
  std::array<uint32_t, 9> key{};
  // The floats are compared later by their bits, so the slightest change of zoom, angle or origin
  // counts as another view. The ninth number is the step count, as it changes the pixels too.
  std::memcpy(key.data(), numbers, sizeof numbers);
  key[8] = uint32_t(steps);
  return key;
}

// A staircase's direction arrow: the head at the end of the segment from `from` to `to`, both
// projected into the view.
void DrawStaircaseEdgeArrow(HDC dc, ObjectRecord* object, const float* from, const float* to) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The tip goes to DrawStairArrow first and the segment's start second, the reverse of this
  // function's own order.
  ProjectPlanPoint(to[0], to[1], to[2], &x1, &y1);
  ProjectPlanPoint(from[0], from[1], from[2], &x2, &y2);
  DrawStairArrow(dc, object, x1, y1, x2, y2);
}

int32_t DesignCurveSteps() {
  const DesignSettings* s = ActiveSettings();
  // Ten pieces stand in when there are no settings or the stored count is zero or negative.
  return s && s->CurveSteps > 0 ? s->CurveSteps : 10;
}

}  // namespace

void InvertHandleSquare(HDC dc, float x, float y, float z) {
  if (!dc) return;
  float px = 0, py = 0;
  ProjectPlanPoint(x, y, z, &px, &py);
  const int cx = Rounded(px), cy = Rounded(py);
  // A RECT leaves out its right and bottom edges, so the square is 7 pixels wide with the point in
  // the middle. InvertRect does not depend on the pen mode; a second call restores the pixels.
  const RECT square = {cx - 3, cy - 3, cx + 4, cy + 4};
  InvertRect(dc, &square);
}

void DrawHandleMarker(HDC dc, float x, float y, float z) {
  if (!dc) return;
  const PlanProfile& profile = CurrentPlanProfile();
  const int reach = profile.handleMarkerReach;
  // A profile without a reach gets the inverted square. Otherwise the caller's raster mode decides
  // whether the marker toggles or just paints over.
  if (reach <= 0) {
    InvertHandleSquare(dc, x, y, z);
    return;
  }
  HPEN pen = CreatePen(PS_SOLID, 1, profile.handleMarkerColour);
  HBRUSH brush = CreateSolidBrush(profile.handleMarkerColour);
  HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
  HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
  if (profile.handleMarkerRound && *profile.handleMarkerRound) {
    // The circle's box is taken in the plan and turned into the view; far out of the canvas it is
    // not drawn at all.
    const float before = ScaleFromScreen(float(reach)), after = ScaleFromScreen(float(reach + 1));
    // At zoom 0.5 and a reach of 4, before is 8 and after is 10 plan units, which the projection
    // brings back to 4 and 5 pixels. The extra pixel makes up for Ellipse leaving out the right
    // and bottom edges.
    float x1 = x - before, y1 = y, z1 = z - before, x2 = x + after, y2 = y, z2 = z + after;
    ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
    auto inside = [](float v) { return v > -30000.0f && v < 30000.0f; };
    if (inside(x1) && inside(y1) && inside(x2) && inside(y2)) Ellipse(dc, int(x1), int(y1), int(x2), int(y2));
  } else {
    float px = 0, py = 0;
    ProjectPlanPoint(x, y, z, &px, &py);
    const int cx = Rounded(px), cy = Rounded(py);
    Rectangle(dc, cx - reach, cy - reach, cx + reach, cy + reach);
  }
  // A pen or brush must be out of the DC before it is deleted, hence the old ones go back first.
  if (oldBrush) SelectObject(dc, oldBrush);
  if (oldPen) SelectObject(dc, oldPen);
  if (brush) DeleteObject(brush);
  if (pen) DeleteObject(pen);
}

void DrawPointHandleEllipse(OutlinePoint* point, int16_t state) {
  if (!point || !ActiveSettings()) return;
  CanvasDC canvas;
  if (!canvas.dc) return;
  float px = 0, py = 0;
  ProjectPlanPoint(point->position[0], point->position[1], point->position[2], &px, &py);
  const int x = Rounded(px), y = Rounded(py);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(state < 1 ? RGB(0, 255, 0) : RGB(255, 0, 0));
  HGDIOBJ oldPen = pen ? SelectObject(canvas.dc, pen) : nullptr;
  HGDIOBJ oldBrush = brush ? SelectObject(canvas.dc, brush) : nullptr;
  // Painted in the DC's current mode, without setting an inverting one: the ellipse is replaced by
  // the next colour instead of being erased by a second call.
  Ellipse(canvas.dc, x - 4, y - 4, x + 5, y + 5);
  if (oldBrush) SelectObject(canvas.dc, oldBrush);
  if (oldPen) SelectObject(canvas.dc, oldPen);
  if (brush) DeleteObject(brush);
  if (pen) DeleteObject(pen);
  // Records on the point which colour it was last given: below 1 green, otherwise red.
  point->value20 = state;
}

void DrawExtentsBoxXor(HDC dc, const float* b) {
  if (!dc || !b) return;
  // With a black pen this mode inverts what is below, so the same box drawn again vanishes. The
  // mode is put back at the end because the DC may outlive this call.
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
  auto rectangle = [dc, b](Face face) {
    float c[4][3];
    FaceCorners(b, face, c);
    for (int i = 0; i < 4; ++i) {
      const float* p = c[i];
      const float* q = c[(i + 1) % 4];
      ProjectedLine(dc, p[0], p[1], p[2], q[0], q[1], q[2]);
    }
  };
  // From above, the upper and lower rectangles fall on the same pixels and would cancel each other
  // in this mode; a box without height has the same problem. One rectangle is drawn instead.
  if (IsTopPlanView() || FlatY(b)) {
    rectangle(Face::MinY);
  } else if (FlatX(b)) {
    rectangle(Face::MinX);
  } else if (FlatZ(b)) {
    rectangle(Face::MinZ);
  } else {
    const float x0 = b[1], x1 = b[4], y0 = b[0], y1 = b[3], z0 = b[2], z1 = b[5];
    const float lower[4][2] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    // Each turn draws one lower edge, one upper edge and the upright at its corner: 4 x 3 = 12
    // edges, none twice, as a repeated edge would disappear.
    for (int i = 0; i < 4; ++i) {
      const float* p = lower[i];
      const float* q = lower[(i + 1) % 4];
      ProjectedLine(dc, p[0], y0, p[1], q[0], y0, q[1]);
      ProjectedLine(dc, p[0], y1, p[1], q[0], y1, q[1]);
      ProjectedLine(dc, p[0], y0, p[1], p[0], y1, p[1]);
    }
  }
  if (oldPen) SelectObject(dc, oldPen);
  if (pen) DeleteObject(pen);
  SetROP2(dc, oldRop);
}

void DrawSelectionFrameOnCanvas(ObjectRecord* object) {
  if (!object || !ActiveSettings()) return;
  CanvasDC canvas;
  if (!canvas.dc) return;
  HDC dc = canvas.dc;
  const int oldRop = SetROP2(dc, R2_NOT);
  const float* b = object->box;
  const bool drawsBox = !DrawsNoBox(object);
  if (drawsBox) DrawExtentsBoxXor(dc, b);
  auto handles = [dc, b](Face face) {
    float c[4][3];
    FaceCorners(b, face, c);
    for (const auto& p : c) InvertHandleSquare(dc, p[0], p[1], p[2]);
  };
  // A flat box gets four handles, not eight, because opposite corners would invert the same
  // squares twice. Flat boxes get them even for kinds that draw no box; the full case below asks
  // for drawsBox.
  if (FlatX(b)) {
    handles(Face::MinX);
  } else if (FlatZ(b)) {
    handles(Face::MinZ);
  } else if (FlatY(b)) {
    handles(Face::MinY);
  } else if (drawsBox) {
    handles(Face::MinY);
    // Seen from above, the upper corners lie on the lower ones and inverting them would wipe out
    // the handles just drawn.
    if (!IsTopPlanView()) {
      const float x0 = b[1], x1 = b[4], y1 = b[3], z0 = b[2], z1 = b[5];
      const float upper[4][3] = {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
      for (const auto& p : upper) InvertHandleSquare(dc, p[0], p[1], p[2]);
    }
  }
  SetROP2(dc, oldRop);
  // Roof elevations belong to the frame: drawn as feedback text at each point, they come and go
  // with it.
  if (object->kind == ObjectKind::Roof && !CurrentPlanProfile().plainSelectionMarks)
    for (OutlinePoint* p = object->firstPoint; p; p = p->next) DrawRoofPointElevation(dc, object, p);
}

void DrawSelectedOutlineOnCanvas(ObjectRecord* object) {
  if (!object || !ActiveSettings()) return;
  CanvasDC canvas;
  if (!canvas.dc) return;
  HDC dc = canvas.dc;
  const bool roofPlane = object->kind == ObjectKind::RoofPlane;
  HPEN pen = CreatePen(PS_SOLID, roofPlane ? 5 : 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  const OutlinePoint* from = nullptr;
  const OutlinePoint* to = nullptr;
  auto edge = [&](const OutlinePoint* p, const OutlinePoint* q) {
    DrawProjectedLine(dc, p->position[0], p->position[1], p->position[2], q->position[0], q->position[1],
                      q->position[2], false);
    // Remembers the edge drawn last, closing edge included, since the roof plane's arrowhead sits
    // at its end.
    from = p, to = q;
  };
  const OutlinePoint* last = object->firstPoint;
  for (const OutlinePoint* p = object->firstPoint; p && p->next; p = p->next) {
    edge(p, p->next);
    last = p->next;
  }
  // An outline of a single point has no closing edge: last is then still the first point.
  if (object->closed && last && last != object->firstPoint) edge(last, object->firstPoint);
  if (roofPlane && from && to) {
    // The arrowhead at the end of the last edge: two barbs 30 points long, 45 degrees either side.
    float length = 0;
    // The angle is measured from the tip back to the edge's start, so the barbs point backward
    // along the edge.
    const float back = PolarFromPoints(to->position[0], to->position[2], from->position[0], from->position[2], &length);
    for (float turn : {45.0f, -45.0f}) {
      float dx = 0, dz = 0;
      OffsetByPolar(back + turn * kDegreesToRadians, 30.0f, &dx, &dz);
      DrawProjectedLine(dc, to->position[0] + dx, 0.0f, to->position[2] + dz, to->position[0], 0.0f, to->position[2],
                        false);
    }
  }
  SetROP2(dc, oldRop);
  if (oldPen) SelectObject(dc, oldPen);
  if (pen) DeleteObject(pen);
}

void ToggleHandleOnCanvas(OutlinePoint* point) {
  if (!point || !ActiveSettings()) return;
  const bool plain = CurrentPlanProfile().plainSelectionMarks;
  // While the marker tool is active a point gets a coloured ellipse instead of a toggled handle,
  // or nothing at all with plain marks.
  if (ActiveToolId == CurrentModelProfile().pointMarkerTool) {
    if (plain) return;
    DrawPointHandleEllipse(point, PointHandleColourToggle);
    PointHandleColourToggle = int16_t(-PointHandleColourToggle);
    return;
  }
  CanvasDC canvas;
  if (!canvas.dc) return;
  HDC dc = canvas.dc;
  int oldRop = SetROP2(dc, R2_NOTXORPEN);
  DrawHandleMarker(dc, point->position[0], point->position[1], point->position[2]);
  SetROP2(dc, oldRop);
  ObjectRecord* owner = point->owner;
  // The labels below need the owner's data, so a point without an owner shows its handle alone.
  if (!owner || plain) return;
  oldRop = SetROP2(dc, R2_NOTXORPEN);
  switch (owner->kind) {
    case ObjectKind::Topography: DrawTopographyPointElevation(dc, owner, point); break;
    case ObjectKind::FreehandRoof: DrawFreehandRoofPointElevation(dc, owner, point); break;
    case ObjectKind::SlopeLot:
    case ObjectKind::SlopeSection: DrawPointDescentLabel(dc, owner, point); break;
    default: break;
  }
  SetROP2(dc, oldRop);
}

void DrawTopographyPointElevation(HDC dc, ObjectRecord* object, OutlinePoint* point) {
  if (!dc || !object || !point || object->kind != ObjectKind::Topography) return;
  char text[300] = {};
  const float value = PlanPointsToDesign(object->width, ActiveSettings(), 0);
  if (CurrentPlanProfile().planTopographyAscendDescend) {
    char number[256] = {};
    PointLength(value, number, sizeof number);
    // The value comes from the object, not from the point, so the points of one line show the same
    // text. Zero reads as "Descend: ".
    std::snprintf(text, sizeof text, "%s%s", LookupUiText(value > 0 ? "Ascend: " : "Descend: "), number);
  } else {
    PointLength(value, text, sizeof text);
  }
  // A selected object's label is feedback that a second draw removes; otherwise it is an ordinary
  // label of the drawing.
  Label(dc, point, text, IsObjectSelected(object));
}

void DrawRoofPointElevation(HDC dc, ObjectRecord* object, OutlinePoint* point) {
  if (!dc || !object || !point || object->kind != ObjectKind::Roof) return;
  char text[300];
  ElevationText(object->elevation, text, sizeof text);
  Label(dc, point, text, true);
}

void DrawFreehandRoofPointElevation(HDC dc, ObjectRecord* object, OutlinePoint* point) {
  if (!dc || !object || !point || object->kind != ObjectKind::FreehandRoof) return;
  // The roof's base object is its first child: the n-th point of the roof matches the n-th
  // point of the base's outline.
  const ObjectRecord* base = object->firstChild;
  if (!base) return;
  const OutlinePoint* match = base->firstPoint;
  // Both lists are walked in step: the third roof point takes the third base point. If the base
  // has fewer points, match becomes null and stays null, and no label is drawn.
  for (const OutlinePoint* p = object->firstPoint; p && p != point; p = p->next) match = match ? match->next : nullptr;
  if (!match) return;
  const float height = PlanPointsToDesign(std::fabs(match->position[1]), ActiveSettings(), 0);
  char text[300];
  // For an elevation of 96 and a base height of 24 the label reads 72 with facingFlag set and 120
  // without it.
  ElevationText(object->facingFlag ? object->elevation - height : object->elevation + height, text, sizeof text);
  Label(dc, point, text, true);
}

void DrawPointDescentLabel(HDC dc, ObjectRecord* object, OutlinePoint* point) {
  if (!dc || !object || !point || object->kind != ObjectKind::SlopeLot) return;
  // The descent value is kept in the point's elevation; 0xBA is the degree mark of the code page.
  char text[300];
  // Shown without decimals, so 12.4 reads as 12. The degree mark is a single byte, right only
  // where the text is taken in that code page.
  std::snprintf(text, sizeof text, "%s%0.0f\xBA", LookupUiText("Descent: "), double(point->elevation));
  Label(dc, point, text, true);
}

bool FindWallSideHit(ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b, const float* foot, float* outHit,
                     bool leftSide, float* outAngle, float segmentAngle) {
  if (!wall || !a || !b || !foot || !outHit || !outAngle || !ActiveDesign || wall->kind != ObjectKind::Wall)
    return false;
  // Left is the segment's angle plus a quarter turn, right the same minus it: a segment at 0
  // degrees looks left at 90 and right at -90.
  const float angle = segmentAngle + (leftSide ? kQuarterTurn : -kQuarterTurn);
  *outAngle = angle;
  float dx = 0, dz = 0;
  OffsetByPolar(angle, 32000.0f, &dx, &dz);
  outHit[0] = foot[0] + dx;
  outHit[1] = foot[1] + dz;
  if (NearestWallSearch) NearestWallSearch(foot, outHit, ActiveDesign->workingFloor, a, b);
  // True means that the input was usable, not that a wall was met. The caller has to judge the
  // distance, as an unshortened ray is 32000 long.
  return true;
}

void DrawWallPositionDimensionsOnCanvas(ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b, int32_t x, int32_t y) {
  if (!wall || !a || !b || wall->kind != ObjectKind::Wall || !a->selected || !b->selected || !ActiveSettings())
    return;
  CanvasDC canvas;
  if (!canvas.dc) return;
  float sx = 0, sy = 0, sz = 0;
  SnapPoint(x, y, &sx, &sy, &sz, 1, nullptr, 1);
  float foot[2] = {sx, sz};
  // The snapped cursor position is moved onto the line through a and b, so both dimensions start
  // at the wall and not at the cursor.
  ProjectPointOnLine(a->position[0], a->position[2], b->position[0], b->position[2], sx, sz, &foot[0], &foot[1]);
  float length = 0;
  const float segment = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &length);
  bool leftDrawn = false;
  for (int side = 0; side < 2; ++side) {
    float hit[2] = {0, 0}, angle = 0;
    if (!FindWallSideHit(wall, a, b, foot, hit, side == 0, &angle, segment)) continue;
    const float d = Distance2D(foot[0], foot[1], hit[0], hit[1]);
    // Distances up to 10 are too short to show, and from 30000 up the ray found nothing near.
    // Written as a negated range, the test also drops a NaN.
    if (!(d < 30000.0f && d > 10.0f)) continue;
    float* slot = WallPositionDimensionSlots[side];
    const float* from = side == 0 ? foot : hit;
    const float* to = side == 0 ? hit : foot;
    // The right side is stored from hit to foot and the left from foot to hit, so the two form one
    // line through the foot. The slots keep just the latest ends: erase the old dimensions before
    // drawing new ones, or they can no longer be removed.
    slot[0] = from[0], slot[1] = from[1], slot[2] = to[0], slot[3] = to[1];
    // When the left dimension is there, the shared foot already has its end mark, and the right
    // one leaves out its second end.
    DrawLiveDimension(canvas.dc, slot, side == 1 && leftDrawn);
    if (side == 0) leftDrawn = true;
  }
}

void EraseWallPositionDimensionsOnCanvas() {
  // Read before the loop, which empties the left slot before the right one is handled. The right
  // dimension must be erased with the same end left out as when it was drawn.
  const bool leftHeld = SlotHolds(WallPositionDimensionSlots[0]);
  const bool anyHeld = leftHeld || SlotHolds(WallPositionDimensionSlots[1]);
  if (!anyHeld) return;
  CanvasDC canvas;
  for (int side = 0; side < 2; ++side) {
    float* slot = WallPositionDimensionSlots[side];
    if (!SlotHolds(slot)) continue;
    if (canvas.dc && ActiveSettings()) DrawLiveDimension(canvas.dc, slot, side == 1 && leftHeld);
    // Emptied even without a canvas or settings, so that stale ends are not erased onto a later
    // canvas.
    std::fill(slot, slot + 4, kEmptySlot);
  }
}

int32_t OutlineEdgeCurveSteps() {
  int32_t n = DesignCurveSteps();
  if (NavigationFlag) n = std::max(1, n / 2);
  // Ten steps at zoom 0.5 scale to 5 and are raised to 8, at zoom 1.5 they give 15, and at zoom 3
  // the 30 is cut to 20. While NavigationFlag is set, the count is halved before this scaling.
  return std::clamp(ScaleToScreenInt(n), 8, 20);
}

void ApplyOutlineDrag(OutlinePoint* point, const ObjectRecord* object, uint32_t flags,
                      const PlanDragTransform* drag) {
  if (!point || !drag) return;
  const bool turnable = !IsTextKind(object);
  // Texts can be moved and scaled but neither skewed nor turned. A null object counts as turnable.
  // The point is changed in place, so callers that only want to show the drag pass a copy.
  ApplyDrag(point, flags, drag, turnable, turnable);
}

void DrawOutlineEdge(HDC dc, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, uint32_t flags,
                     const PlanDragTransform* drag) {
  if (!a || !b || !ActiveSettings()) return;
  // Copies take the drag, so the design's own points stay as they are.
  OutlinePoint p = *a, q = *b;
  HPEN fencePen = nullptr;
  HGDIOBJ oldPen = nullptr;
  // An edge that starts at a point of kind 6 on a fence is stroked 3 wide. The pen is black for
  // feedback and highlight, where the raster mode or caller supplies the look, and the plan's ink
  // otherwise.
  if (object && object->kind == ObjectKind::Fence && a->kind == 6 && dc) {
    const bool black = (flags & (kDrawXorFeedback | kDrawRedHighlight)) != 0;
    fencePen = CreatePen(PS_SOLID, 3, black ? RGB(0, 0, 0) : PlanInkRef(PlanPenColour(ActiveSettings())));
    if (fencePen) oldPen = SelectObject(dc, fencePen);
  }
  ApplyOutlineDrag(&p, object, flags, drag);
  ApplyOutlineDrag(&q, object, flags, drag);
  const int16_t subtype = object ? object->subtype : 0;
  if (!IsZero(p.outHandle) || !IsZero(q.inHandle)) {
    float lastFrom[3] = {p.position[0], p.position[1], p.position[2]};
    float lastTo[3] = {p.position[0], p.position[1], p.position[2]};
    // The ends of the last piece come back so that the arrowhead of subtype 801 follows the
    // curve's final direction; subtype 800 has its arrow on straight edges.
    DrawCurvePieces(dc, p.position, p.outHandle, q.position, q.inHandle, OutlineEdgeCurveSteps(), lastFrom, lastTo);
    if (subtype == 801) DrawStaircaseEdgeArrow(dc, object, lastFrom, lastTo);
  } else {
    DrawProjectedLine(dc, p.position[0], p.position[1], p.position[2], q.position[0], q.position[1], q.position[2],
                      false);
    if (subtype == 800) DrawStaircaseEdgeArrow(dc, object, p.position, q.position);
  }
  if (fencePen) {
    SelectObject(dc, oldPen);
    DeleteObject(fencePen);
  }
}

void DrawOutlineChain(HDC dc, const float (*position)[3], const float (*inHandle)[3], const float (*outHandle)[3],
                      int32_t count) {
  if (!dc || !position || !inHandle || !outHandle || count < 2 || !ActiveSettings()) return;
  const DxfExportState& dxf = PlanDxfExportState;
  if (PlanPrintState.printing || dxf.export2D || dxf.export3D) {
    // Two blank points are refilled for each edge. Only the handles that bend the edge are set;
    // with no object and no flags there is neither a fence pen, an arrow nor a drag.
    OutlinePoint a{}, b{};
    for (int32_t i = 0; i + 1 < count; ++i) {
      std::copy(position[i], position[i] + 3, a.position);
      std::copy(outHandle[i], outHandle[i] + 3, a.outHandle);
      std::copy(position[i + 1], position[i + 1] + 3, b.position);
      std::copy(inHandle[i + 1], inHandle[i + 1] + 3, b.inHandle);
      DrawOutlineEdge(dc, nullptr, &a, &b, 0, nullptr);
    }
    return;
  }
  PieceRun run(dc);
  AddChainPieces(run, position, inHandle, outHandle, count, OutlineEdgeCurveSteps());
}

void DrawKeptOutlineChain(HDC dc, const float (*position)[3], const float (*inHandle)[3],
                          const float (*outHandle)[3], int32_t count, KeptChainPixels& kept) {
  const DxfExportState& dxf = PlanDxfExportState;
  // A perspective view clips each piece by the program's own step, and paper and the exports
  // take the pieces one by one: those are drawn as they come.
  if (!dc || !position || !inHandle || !outHandle || count < 2 || !ActiveSettings() || ViewTransform.perspective ||
      PlanPrintState.printing || dxf.export2D || dxf.export3D) {
    DrawOutlineChain(dc, position, inHandle, outHandle, count);
    return;
  }
  const int32_t steps = OutlineEdgeCurveSteps();
  const std::array<uint32_t, 9> view = ChainViewNumbers(steps);
  // The key covers the view and the step count, not the chain's points: whoever changes those must
  // make kept forget its pixels, or the old shape is drawn again.
  if (kept.valid && kept.view == view) {
    // The calls PieceRun made: each polyline, and the pen left where its last piece ended.
    size_t begin = 0;
    for (uint16_t end : kept.runEnds) {
      Polyline(dc, kept.points.data() + begin, int(end - begin));
      MoveToEx(dc, kept.points[end - 1].x, kept.points[end - 1].y, nullptr);
      begin = end;
    }
    return;
  }
  kept.Forget();
  {
    // The inner scope matters: the run's destructor adds its last polyline to kept, which has to
    // happen before the size is read below.
    PieceRun run(dc, &kept);
    AddChainPieces(run, position, inHandle, outHandle, count, steps);
  }
  kept.view = view;
  // Run ends are stored in 16 bits, so a longer list would wrap: 70000 would become 4464. Such a
  // chain is still drawn but not replayed, and is worked out anew next time.
  kept.valid = kept.points.size() < 65536;
}

void DrawOutlineRowEdge(HDC dc, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, uint32_t flags,
                        const PlanDragTransform* drag) {
  if (!a || !b || !ActiveSettings()) return;
  OutlinePoint p = *a, q = *b;
  if (drag) {
    // Skew applies to every kind here; only rotation spares the text kinds.
    ApplyDrag(&p, flags, drag, true, !IsTextKind(object));
    ApplyDrag(&q, flags, drag, true, !IsTextKind(object));
  }
  // Row edges are curved by the points' row tangents.
  if (!IsZero(p.fourth) || !IsZero(q.fourth)) {
    // Unlike OutlineEdgeCurveSteps, this count does not follow the zoom and is not held between 8
    // and 20.
    int32_t n = DesignCurveSteps();
    if (NavigationFlag) n = std::max(1, n / 2);
    DrawCurvePieces(dc, p.position, p.fourth, q.position, q.fourth, n);
  } else {
    DrawProjectedLine(dc, p.position[0], p.position[1], p.position[2], q.position[0], q.position[1], q.position[2],
                      false);
  }
}

void InstallPlanSelectionMarks() {
  // Until this has run, calls through the table do not reach the functions here. It only assigns
  // pointers, so running it again changes nothing.
  SelectionMarkDrawers& d = TheSelectionMarkDrawers();
  d.frame = DrawSelectionFrameOnCanvas;
  d.outline = DrawSelectedOutlineOnCanvas;
  d.handle = ToggleHandleOnCanvas;
  d.eraseWallDimensions = EraseWallPositionDimensionsOnCanvas;
  d.wallDimensions = DrawWallPositionDimensionsOnCanvas;
}
