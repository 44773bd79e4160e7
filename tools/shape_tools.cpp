/*
 * Turns mouse drags into lines, regular polygons, curves, arcs and sprinklers on the design's
 * working floor. A handler runs for each phase of a drag and draws feedback from the anchor in
 * TheDragContext to the pointer; phase 3 is the release, where a drag that passed the threshold
 * becomes an object and a shorter one goes back to the select tool. The polygon and curve handler
 * leaves the drag itself to OutlineDrawingTool and only finishes the object it gets back. Line,
 * multigon and arc work in view axes and convert to design axes, while the switch connector and
 * sprinkler accept the plan only. The sprinkler handler adds a second pointer stage after the
 * release, which sets the sweep.
 */
#include "tools/shape_tools.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/text/format_input.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_geometry.h"
#include "core/geometry/plan_view_state.h"
#include "core/kinds/polygon_factory.h"
#include "core/kinds/shape_factory.h"
#include "core/program/tool_state.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_labels.h"
#include "plan/plan_lines.h"
#include "plan/plan_view.h"
#include "services/input_polling.h"
#include "tools/arc_drag_preview.h"
#include "tools/drag_tool.h"
#include "tools/modal_stage.h"
#include "tools/outline_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_handlers.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
// A meeting point with either coordinate this large or larger counts as no meeting point.
constexpr float kNoIntersection = 30000.0f;
constexpr int32_t kSwitchConnectorSubtype = 112;
constexpr int32_t kElectricalPlan = 4;
constexpr int32_t kLandscapePlan = 128;

// A design point's view axes (h, v) and depth in the orientation.
struct ViewPoint {
  float h, v, d;
};
// View 1 takes x and y with z as depth, view 3 takes z and y with x as depth, and any other value
// is treated as the plan. In view 3 the point (1, 2, 3) becomes h 3, v 2, d 1.
ViewPoint InView(int16_t view, const float* p) {
  if (view == 1) return {p[0], p[1], p[2]};
  if (view == 3) return {p[2], p[1], p[0]};
  return {p[0], p[2], p[1]};
}
// The exact inverse of InView for the same view: in view 3, h 3, v 2, d 1 gives (1, 2, 3) again.
// The two must be changed together, or feedback and created objects leave the plane of the drag.
void ToDesign(int16_t view, float h, float v, float d, float* p) {
  if (view == 1) p[0] = h, p[1] = v, p[2] = d;
  else if (view == 3) p[0] = d, p[1] = v, p[2] = h;
  else p[0] = h, p[1] = d, p[2] = v;
}

bool ShiftHeld() { return (PlanConstraintKeys & kShiftKeyBit) != 0; }

// Only x and z are looked at, so a handle that has nothing but a y part still counts as zero and
// its edge as straight in the plan.
bool HandlesZero(const float* h) { return h[0] == 0.0f && h[2] == 0.0f; }

// A feedback dimension measuring the segment it is drawn along.
void Dimension(HDC dc, float x1, float z1, float x2, float z2) {
  const float a[2] = {x1, z1}, b[2] = {x2, z2};
  DrawDimensionLineFeedback(dc, a, b, a, b, true, 0.0f, true, false, 0.0f, false, nullptr);
}
void LengthLabel(HDC dc, float x1, float z1, float x2, float z2, float offset) {
  const float a[2] = {x1, z1}, b[2] = {x2, z2};
  DrawMeasuredSegment(dc, a, b, a, b, true, offset, true, false, 0.0f, false, nullptr);
}

void Line(HDC dc, const float* p, const float* q) { DrawProjectedLine(dc, p[0], p[1], p[2], q[0], q[1], q[2], false); }

// Moves the anchor onto the perpendicular reference, when the object snap made one, so that
// the line starts on that edge perpendicular to it. A reference that gives no foot (a straight
// one of zero length, whose lines would meet nowhere) keeps the anchor.
void StartOnPerpendicularReference(float x, float z) {
  SnapContext& c = TheSnapContext;
  if (!c.perpendicularActive || !c.perpendicularReference[0] || !c.perpendicularReference[1]) return;
  OutlinePoint* r0 = c.perpendicularReference[0];
  OutlinePoint* r1 = c.perpendicularReference[1];
  float* a = TheDragContext.anchorPoint;
  // Straight reference: the foot is where the reference's line meets a line through the pointer at
  // a right angle to it. With a reference from (0, 0) to (10, 0) and the pointer at (4, 7) the
  // anchor moves to (4, 0).
  if (HandlesZero(r0->outHandle) && HandlesZero(r1->inHandle)) {
    float length = 0;
    const float d = PolarFromPoints(r0->position[0], r0->position[2], r1->position[0], r1->position[2], &length);
    if (length == 0.0f) return;
    float dx = 0, dz = 0;
    // Only the direction matters here; the 100 units just give the second point that
    // IntersectLines needs.
    OffsetByPolar(d + kPi / 2, 100.0f, &dx, &dz);
    float ix = 0, iz = 0;
    IntersectLines(r0->position[0], r0->position[2], r1->position[0], r1->position[2], x, z, x + dx, z + dz, &ix,
                   &iz);
    if (std::fabs(ix) >= kNoIntersection || std::fabs(iz) >= kNoIntersection) return;
    // The anchor's y is left alone, so the line keeps the height at which it was pressed.
    a[0] = ix, a[2] = iz;
    return;
  }
  // On a curved reference the edge may change as the pointer moves along the outline. The edge
  // found is written back to the snap context, so the next call starts from it.
  if (r0->owner) {
    OutlinePoint *e0 = nullptr, *e1 = nullptr;
    FindNearestOutlineEdge(r0->owner, x, z, &e0, &e1);
    if (e0 && e1) {
      c.perpendicularReference[0] = r0 = e0;
      c.perpendicularReference[1] = r1 = e1;
    }
  }
  float s[2], e[2];
  NearestChordOnEdge(r0, r1, x, z, s, e);
  // Two different points are a piece of a curve, and the pointer is projected onto the line
  // through them. Equal points mean that the edge found was straight, or the piece has no length;
  // there is no line to project onto, so the point itself is taken.
  if (s[0] != e[0] || s[1] != e[1]) {
    float fx = 0, fz = 0;
    ProjectPointOnLineExact(s[0], s[1], e[0], e[1], x, z, &fx, &fz);
    a[0] = fx, a[2] = fz;
  } else {
    a[0] = s[0], a[2] = s[1];
  }
}

// The active settings for a tool of the plan orientation only; in the other views none, and
// a release there only gives up the mouse.
DesignSettings* PlanOnlySettings(int16_t phase) {
  DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!s || s->viewOrientation == 2) return s;
  // Callers leave at once on null and never reach their own EndToolDrag, so the release has to be
  // handled here.
  if (phase == 3) EndToolDrag();
  return nullptr;
}

// Zeroes the first point's in-handle and the last point's out-handle of sampled arc arrays.
void OpenArcEnds(float* inHandles, float* outHandles, int32_t count) {
  // The arrays hold three floats per point, so the last point begins at 3 * (count - 1) and count
  // must be at least 1. An open arc has no edge before its first point or after its last, so those
  // handles carry no curve.
  for (int i = 0; i < 3; ++i) inHandles[i] = 0.0f, outHandles[3 * (count - 1) + i] = 0.0f;
}

// The quarter arc from A to P: the box of the ellipse centred at (P.h, A.v) through both, and
// its start and sweep.
void QuarterArc(float ah, float av, float ph, float pv, uint8_t keys, float* rect, float* start) {
  // The box is ordered v low, h low, v high, h high. With A at (0, 0), P at (40, 30) and no
  // squaring it starts as {0, 0, 30, 40}; P lies right and below, so the right side moves to 80
  // and the top to -30. The result {-30, 0, 30, 80} has its centre at (40, 0).
  RECT window{};
  OrderRubberBandCornersSquare(keys, ah, av, ph, pv, rect, &window, false, false);
  const float w = rect[3] - rect[1], h = rect[2] - rect[0];
  // Equal coordinates count as right and below, so a drag along one axis still falls into one of
  // the four cases. The four start angles belong to the sweep of -90 that the callers pass;
  // neither can change alone.
  const bool right = ph >= ah, below = pv >= av;
  if (right) rect[3] += w;
  else rect[1] -= w;
  if (below) rect[0] -= h;
  else rect[2] += h;
  *start = right ? (below ? -90.0f : -180.0f) : (below ? 0.0f : 90.0f);
}

// Makes the open curved polyline of the sampled arc on the working floor (kind 29, subtype 5,
// fill style 0, no automatic dimensions); null when it cannot.
ObjectRecord* CreateArcObject(HDC dc, const float* rect, float start, float sweep, int16_t view, float depth,
                              int32_t capacity, const DesignSettings* s) {
  LayerRecord* floor = ActiveDesign->workingFloor;
  if (!floor || !dc) return nullptr;
  // One block serves as three arrays of capacity points each: positions, in-handles and
  // out-handles. It only has to live until CreatePolylineObject returns.
  std::vector<float> arrays(size_t(9 * capacity), 0.0f);
  float* positions = arrays.data();
  float* in = positions + 3 * capacity;
  float* out = in + 3 * capacity;
  int32_t count = 0;
  SampleArcPoints(dc, rect, start, sweep, view, depth, positions, in, out, false, &count, false, 90);
  // One point makes no line, and more points than the capacity make no object. The quarter-arc
  // tools pass a capacity of 2, so for them the count must be exactly 2.
  if (count < 2 || count > capacity) return nullptr;
  OpenArcEnds(in, out, count);
  ObjectRecord* o = CreatePolylineObject(positions, nullptr, in, out, nullptr, nullptr, count, floor, true);
  if (!o) return nullptr;
  SetDetailShapeFields(o, 5, s);
  // Set after SetDetailShapeFields, so that the arc stays unfilled whatever fill that call leaves;
  // PolygonCurveTool guards its fill against the same call.
  o->fillStyle = 0;
  o->alignment |= 1;
  return o;
}

}  // namespace

// ----- edge searches -----

void FindNearestOutlineEdge(ObjectRecord* object, float x, float z, OutlinePoint** first, OutlinePoint** second) {
  // Both results are cleared first, so a caller can tell from null that no edge was found.
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (!object || !first || !second) return;
  OutlinePoint* nearest = nullptr;
  // Also a limit: when every point is 32000 units away or farther, nothing is found and both
  // results stay null.
  float best = 32000.0f;
  OutlinePoint* last = nullptr;
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) {
    const float d = Distance2D(x, z, p->position[0], p->position[2]);
    if (d < best) best = d, nearest = p;
    last = p;
  }
  if (!nearest) return;
  // The neighbours wrap round the ends of the list, so the edge from the last point back to the
  // first is a candidate, also on an open outline.
  OutlinePoint* before = nearest->prev ? nearest->prev : last;
  OutlinePoint* after = nearest->next ? nearest->next : object->firstPoint;
  const float db = Distance2D(x, z, before->position[0], before->position[2]);
  const float da = Distance2D(x, z, after->position[0], after->position[2]);
  // The edge goes to the nearer neighbour and is returned in list order, so that first's
  // out-handle and second's in-handle belong to the same edge. On the square (0, 0), (10, 0), (10,
  // 10), (0, 10) with the pointer at (9, 3), the nearest point is (10, 0); (10, 10) is closer than
  // (0, 0), so the result is (10, 0) to (10, 10). A tie takes the following edge.
  if (db >= da) *first = nearest, *second = after;
  else *first = before, *second = nearest;
}

// A straight edge gives one point, written to both ends. A curved one is sampled at even steps,
// and the result is the chord from the sample nearest the pointer to the closer of its two
// neighbours. StartOnPerpendicularReference tells the cases apart by comparing the ends.
void NearestChordOnEdge(const OutlinePoint* first, const OutlinePoint* second, float x, float z, float* chordStart,
                        float* chordEnd) {
  if (!chordStart || !chordEnd) return;
  chordStart[0] = chordStart[1] = chordEnd[0] = chordEnd[1] = 0.0f;
  if (!first || !second) return;
  if (HandlesZero(first->outHandle) && HandlesZero(second->inHandle)) {
    float fx = 0, fz = 0;
    ProjectPointOnLine(first->position[0], first->position[2], second->position[0], second->position[2], x, z, &fx,
                       &fz);
    chordStart[0] = chordEnd[0] = fx;
    chordStart[1] = chordEnd[1] = fz;
    return;
  }
  const DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  // A CurveSteps of 4 gives 20 steps of 0.05. Without settings, or with a value that gives no
  // positive count, there are 8 steps, which also keeps the division away from zero.
  const int32_t steps = s ? s->CurveSteps * 5 : 8;
  const float dt = 1.0f / float(steps > 0 ? steps : 8);
  const auto at = [&](float t, float* out) {
    float px = 0, py = 0, pz = 0;
    EvaluateCurveEdge(first, second, t, &px, &py, &pz);
    out[0] = px, out[1] = pz;
  };
  float bestT = 0.0f, best = 0.0f;
  bool any = false;
  for (int i = 0;; ++i) {
    const float t = float(i) * dt;
    // The margin above 1 lets the curve's end be sampled even when rounding puts the last product
    // slightly over 1.
    if (t > 1.01f) break;
    float p[2];
    at(t, p);
    const float d = Distance2D(x, z, p[0], p[1]);
    if (!any || d < best) best = d, bestT = t, any = true;
  }
  float tBefore = bestT - dt, tAfter = bestT + dt;
  // At an end of the curve the missing neighbour is replaced by the one on the other side. With
  // steps of 0.125 and the best sample at 0, both neighbours are 0.125; the tie below then gives
  // the chord from 0 to 0.125.
  if (tBefore < 0.0f) tBefore = bestT + dt;
  if (tAfter > 1.01f) tAfter = bestT - dt;
  float nearest[2], before[2], after[2];
  at(bestT, nearest), at(tBefore, before), at(tAfter, after);
  if (Distance2D(x, z, before[0], before[1]) >= Distance2D(x, z, after[0], after[1])) {
    chordStart[0] = nearest[0], chordStart[1] = nearest[1];
    chordEnd[0] = after[0], chordEnd[1] = after[1];
  } else {
    chordStart[0] = before[0], chordStart[1] = before[1];
    chordEnd[0] = nearest[0], chordEnd[1] = nearest[1];
  }
}

// ----- the handlers -----

void LineTool(int32_t, int32_t, float x, float y, float z, int16_t phase) {
  // Has to run before the anchor is read below, since it may move it. It runs in every phase, so
  // the start slides along the reference edge while the pointer moves.
  StartOnPerpendicularReference(x, z);
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  const int16_t view = s->viewOrientation;
  const float p[3] = {x, y, z};
  const ViewPoint a = InView(view, TheDragContext.anchorPoint), e = InView(view, p);
  ViewPoint st = a;
  // The anchor is the middle of the line, so the start is the pointer mirrored through it: anchor
  // (10, 0) and pointer (14, 3) start the line at (6, -3).
  if (LineFromCentreOption) st.h = a.h - (e.h - a.h), st.v = a.v - (e.v - a.v);
  float from[3], to[3];
  ToDesign(view, st.h, st.v, a.d, from);
  // Both ends take the anchor's depth, so the line lies in one plane facing the view whatever
  // depth the pointer has.
  ToDesign(view, e.h, e.v, a.d, to);
  {
    PlanCanvasDC canvas;
    if (canvas.dc) {
      Line(canvas.dc, from, to);
      // The label is given x and z only, which are the view's axes in the plan alone.
      if (view == 2) LengthLabel(canvas.dc, from[0], from[2], to[0], to[2], 5.0f);
    }
  }
  if (phase != 3) return;
  if (!DragPassedThreshold()) {
    RevertToSelectTool(1);
  } else if (design->workingFloor) {
    const float positions[6] = {from[0], from[1], from[2], to[0], to[1], to[2]};
    const float zero[6] = {};
    if (ObjectRecord* o =
            CreatePolylineObject(positions, nullptr, zero, zero, nullptr, nullptr, 2, design->workingFloor, true)) {
      SetDetailShapeFields(o, 6, s);
      o->fillStyle = 0;
      InvalidatePlanView();
    }
  }
  EndToolDrag();
}

void MultigonTool(int32_t, int32_t, float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  const int16_t view = s->viewOrientation;
  int32_t n = s->multigonSides;
  // A side count outside 3 to 100 is replaced here, before it is used as a divisor and as the size
  // of the vertex array.
  if (n < 3 || n > 100) n = kDefaultMultigonSides;
  const float step = 2.0f * kPi / float(n);
  const float p[3] = {x, y, z};
  const ViewPoint a = InView(view, TheDragContext.anchorPoint), e = InView(view, p);
  float r = 0;
  // The anchor is the centre and the pointer is one corner, so its direction and distance fix the
  // whole polygon.
  const float t0 = PolarFromPoints(a.h, a.v, e.h, e.v, &r);
  {
    PlanCanvasDC canvas;
    if (canvas.dc) {
      std::vector<std::array<float, 3>> v(static_cast<size_t>(n));
      // Counting from 1 to n puts the pointer's own corner last, after a full turn. With 4 sides
      // and the pointer at (10, 0) from the centre, v[3] is (10, 0) and v[0] the corner a quarter
      // turn on; the label below therefore measures the side that begins at the pointer.
      for (int32_t k = 1; k <= n; ++k) {
        float dh = 0, dv = 0;
        OffsetByPolar(t0 + float(k) * step, r, &dh, &dv);
        ToDesign(view, a.h + dh, a.v + dv, a.d, v[size_t(k - 1)].data());
      }
      for (int32_t k = 0; k < n; ++k) Line(canvas.dc, v[size_t(k)].data(), v[size_t((k + 1) % n)].data());
      if (view == 2) {
        const float* an = TheDragContext.anchorPoint;
        Dimension(canvas.dc, an[0], an[2], x, z);
        LengthLabel(canvas.dc, v[0][0], v[0][2], v[size_t(n - 1)][0], v[size_t(n - 1)][2], 5.0f);
      }
    }
  }
  if (phase != 3) return;
  if (!DragPassedThreshold()) {
    RevertToSelectTool(1);
  } else if (LayerRecord* floor = design->workingFloor) {
    const ViewPoint u = InView(view, TheDragContext.upPoint);
    // The factory is given view axes, so this object's positions hold h, v and depth instead of x,
    // y and z. It serves only as a source of corners: it is taken off the floor, its points are
    // converted with ToDesign, and it is freed before the real polygon is made.
    if (ObjectRecord* temp = CreateMultigonObject(a.h, a.v, u.h, u.v, floor, n, true, a.d)) {
      UnlinkObject(temp);
      std::vector<float> positions;
      for (OutlinePoint* q = temp->firstPoint; q; q = q->next) {
        float d[3];
        ToDesign(view, q->position[0], q->position[1], q->position[2], d);
        positions.insert(positions.end(), d, d + 3);
      }
      const int32_t count = int32_t(positions.size() / 3);
      FreeObject(temp);
      const std::vector<float> zero(positions.size(), 0.0f);
      // If the factory gave a different number of corners, no polygon is made, but the drag still
      // ends below.
      if (count == n)
        if (ObjectRecord* o = CreatePolygonObject(positions.data(), nullptr, zero.data(), zero.data(), nullptr,
                                                  nullptr, count, floor, true)) {
          SetDetailShapeFields(o, 4, s);
          InvalidatePlanView();
        }
    }
  }
  EndToolDrag();
}

void PolygonCurveTool(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!s) return;
  const bool curve = ActiveToolId == kToolCadCurve;
  const uint8_t closed = curve ? CurveClosedOption : PolygonClosedOption;
  ObjectRecord* o = OutlineDrawingTool(windowX, windowY, x, y, z, phase, curve ? 1 : 0, closed, 29);
  if (!o) return;
  // An open outline encloses nothing to fill, so the fill is cleared in every phase that returns
  // an object.
  if (!closed) o->fillStyle = 0;
  if (phase != 3) return;
  // The fill is kept across SetDetailShapeFields and put back, or the 0 given to an open outline
  // could be lost.
  const int16_t fill = o->fillStyle;
  SetDetailShapeFields(o, curve ? 7 : 3, s);
  o->fillStyle = fill;
  if (curve) o->alignment |= 1;
}

void ArcTool(int32_t, int32_t, float x, float y, float z, int16_t phase, int32_t) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  const int16_t view = s->viewOrientation;
  const float p[3] = {x, y, z};
  const float* an = TheDragContext.anchorPoint;
  const ViewPoint a = InView(view, an), e = InView(view, p);
  float rect[4], start = 0;
  QuarterArc(a.h, a.v, e.h, e.v, 0, rect, &start);
  // This canvas stays open through the release, because CreateArcObject samples the arc on it and
  // makes nothing without one.
  PlanCanvasDC canvas;
  if (canvas.dc) {
    int32_t count = 0;
    // Without arrays the call only draws the arc; the points are collected later, in
    // CreateArcObject.
    SampleArcPoints(canvas.dc, rect, start, -90.0f, view, a.d, nullptr, nullptr, nullptr, true, &count, false, 90);
    if (view == 2) {
      Dimension(canvas.dc, an[0], an[2], x, an[2]);
      // The second length is drawn when the circular option and Shift are both on or both off.
      if ((ArcCircularOption != 0) == ShiftHeld()) Dimension(canvas.dc, x, an[2], x, z);
    }
  }
  if (phase != 3) return;
  if (!DragPassedThreshold()) {
    RevertToSelectTool(1);
  } else if (CreateArcObject(canvas.dc, rect, start, -90.0f, view, a.d, 2, s)) {
    InvalidatePlanView();
  }
  EndToolDrag();
}

void SwitchConnectorTool(int32_t, int32_t, float x, float, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = PlanOnlySettings(phase);
  if (!s) return;
  const float* an = TheDragContext.anchorPoint;
  float rect[4], start = 0;
  // The plan's axes are x and z, so no view conversion is needed, and the held keys take part in
  // shaping the box.
  QuarterArc(an[0], an[2], x, z, PlanConstraintKeys, rect, &start);
  PlanCanvasDC canvas;
  if (canvas.dc) {
    int32_t count = 0;
    SampleArcPoints(canvas.dc, rect, start, -90.0f, 2, an[1], nullptr, nullptr, nullptr, true, &count, false, 90);
  }
  if (phase != 3) return;
  if (!DragPassedThreshold()) {
    RevertToSelectTool(1);
  } else if (ObjectRecord* o = CreateArcObject(canvas.dc, rect, start, -90.0f, 2, an[1], 2, s)) {
    // Both fields are set after creation, replacing the subtype that CreateArcObject gave the arc.
    o->subtype = kSwitchConnectorSubtype;
    o->planCategories = kElectricalPlan;
    InvalidatePlanView();
  }
  EndToolDrag();
}

namespace {

// Plus 0.5, truncated toward zero, to 16 bits.
int16_t Whole16(float v) { return int16_t(int32_t(v + 0.5f)); }

// The sweep stage's label: the absolute sweep 15 units above the centre.
void SweepLabel(HDC dc, const DesignSettings* s, float sweep, float cx, float cz) {
  char text[64] = "";
  FormatDialogAngleFor(std::fabs(sweep), text, s, false);
  DrawProjectedLabel(dc, text, cx, cz - 15.0f, 0.0f);
}

// The sweep of the circular arc round the centre after the release: follows the pointer until
// a click (true, with the start in degrees and the sweep) or Escape (false; nothing is left on
// the canvas).
bool RunSweepStage(const DesignSettings* s, const float* a, const float* u, float* startDegrees, float* sweep) {
  // Centre and start are taken in whole units before the angle and radius are measured. A centre
  // (10.3, 20.2) with the release at (40.4, 20.1) becomes (10, 20) and (40, 20), so the start is 0
  // and the radius 30.
  const int16_t ch = Whole16(a[0]), cv = Whole16(a[2]);
  const int16_t sh = Whole16(u[0]), sv = Whole16(u[2]);
  float length = 0;
  const float start = PolarFromPoints(ch, cv, sh, sv, &length);
  const float radius = float(int32_t(length + 0.5f));
  *startDegrees = start * 180.0f / kPi;
  // Brings the start into the range from 0 up to 360: -90 becomes 270.
  if (*startDegrees < 0) *startDegrees += 360.0f;
  int16_t ph = sh, pv = sv;
  // Drawing twice with the same values leaves the canvas as it was, so each change of ph and pv
  // must stand between two calls. Each call also sets the sweep from the current pointer.
  const auto draw = [&] {
    *sweep = DrawArcDragPreview(ch, cv, sh, sv, ph, pv, start, radius, int16_t(ActiveToolId));
    PlanCanvasDC canvas;
    if (canvas.dc) SweepLabel(canvas.dc, s, *sweep, a[0], a[2]);
  };
  draw();
  PointerStage stage;
  stage.track = [&](POINT at) {
    float p[3] = {a[0], a[1], a[2]};
    // The pointer is in the canvas's logical units, which carry the zoom.
    SnapPoint(at.x, at.y, &p[0], &p[1], &p[2], 1, nullptr, 1);
    draw();
    // Read between the two calls, so that the old preview is removed under the same keys it was
    // drawn with.
    ReadConstraintKeys();
    ph = Whole16(p[0]), pv = Whole16(p[2]);
    draw();
  };
  const bool confirmed = RunPointerStage(stage);
  // Removes the last preview after a click as well as after Escape, and leaves the sweep at the
  // final pointer position.
  draw();
  return confirmed;
}

}  // namespace

void ArcAndSprinklerTool(int32_t, int32_t, float x, float, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = PlanOnlySettings(phase);
  if (!s) return;
  const bool sprinkler = ActiveToolId == kToolLandSprinkler;
  const float* a = TheDragContext.anchorPoint;
  const float r = Distance2D(a[0], a[2], x, z);
  float rect[4];
  RECT window{};
  OrderRubberBandCorners(a[0], a[2], a[0] + r, a[2] + r, rect, &window, false, true);
  // The point count of the full circle is kept as the capacity for the arc made later, which
  // covers at most a part of that circle.
  int32_t circleCount = 0;
  {
    PlanCanvasDC canvas;
    if (canvas.dc) {
      SampleArcPoints(canvas.dc, rect, 0, 360, 2, a[1], nullptr, nullptr, nullptr, true, &circleCount, false, 90);
      const float to[3] = {x, a[1], z};
      Line(canvas.dc, a, to);
      LengthLabel(canvas.dc, a[0], a[2], x, z, 5.0f);
      float length = 0;
      const float direction = PolarFromPoints(a[0], a[2], x, z, &length) * 180.0f / kPi;
      char text[64] = "";
      FormatDialogAngleFor(direction, text, s, false);
      DrawProjectedLabel(canvas.dc, text, a[0], a[2], 0.0f);
    }
  }
  if (phase != 3) return;
  // A short drag has to leave here, before the sweep stage would start to follow the pointer.
  if (!DragPassedThreshold()) {
    RevertToSelectTool(1);
    EndToolDrag();
    return;
  }
  const float* u = TheDragContext.upPoint;
  float start = 0, sweep = 0;
  const bool confirmed = RunSweepStage(s, a, u, &start, &sweep);
  // Compared in the same whole units as the sweep stage: when centre and release round to the same
  // point, the arc has no radius or start direction and nothing is made.
  const bool moved = Whole16(a[0]) != Whole16(u[0]) || Whole16(a[1]) != Whole16(u[1]) ||
                     Whole16(a[2]) != Whole16(u[2]);
  PlanCanvasDC canvas;
  if (confirmed && moved && design->workingFloor && circleCount > 0) {
    if (ObjectRecord* o = CreateArcObject(canvas.dc, rect, start, sweep, 2, a[1], circleCount, s)) {
      if (sprinkler) {
        const float zero[3] = {};
        const float centre[3] = {a[0], a[1], a[2]};
        // The centre becomes the last point and the outline is closed, which makes a sector. Its
        // two sides are straight because the new point has zero handles and CreateArcObject
        // cleared the handles at the arc's open ends.
        AppendOutlinePoint(CreateOutlinePoint(0, 0, 0, zero, centre, zero, nullptr, o), o);
        o->kind = ObjectKind::Sprinkler;
        o->closed = 1;
        o->planCategories = kLandscapePlan;
        o->kindValues[0] = std::fabs(sweep);
      }
      // The limits start inverted, so the first point replaces them all. This and the box below
      // come after the centre was appended, or a sprinkler's extents would miss it.
      float view[4] = {32000.0f, 32000.0f, -32000.0f, -32000.0f};
      AccumulateViewExtents(o, false, view, false, false);
      std::copy(view, view + 4, o->viewRect);
      float box[6] = {32000.0f, 32000.0f, 32000.0f, -32000.0f, -32000.0f, -32000.0f};
      AccumulateObjectExtents(o, false, box, false);
      std::copy(box, box + 6, o->box);
      InvalidatePlanView();
    }
  }
  EndToolDrag();
}
