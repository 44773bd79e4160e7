/*
 * Turns a press, drag and release on the plan into one dimension object, with exclusive-or
 * feedback on the canvas until the last point is fixed. The zero-offset, offset and leader
 * handlers draw while the phase is not 3 and finish in phase 3; the diameter handler does all its
 * work in phase 1, polling the mouse until the buttons are up. Where a further point is needed,
 * phase 3 blocks in RunSecondStage, which starts from TheDragContext.upPoint, so that point must
 * be current before the call. Finished objects go to the design's working floor, are stamped with
 * the current plan and cause a redraw of the view.
 */
#include "tools/dimension_tools.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_hits.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "core/kinds/polygon_factory.h"
#include "core/kinds/shape_factory.h"
#include "core/program/tool_state.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_lines.h"
#include "plan/plan_view.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "tools/drag_tool.h"
#include "tools/modal_stage.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_handlers.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int16_t kZeroOffsetDimensionKind = 137;
// A press and a release this close (window units) are a click, not a short drag.
constexpr int32_t kClickSlack = 3;

// Tests the stored key bits, not the keyboard, so the answer is as fresh as the last update of
// PlanConstraintKeys.
bool ShiftHeld() { return (PlanConstraintKeys & kShiftKeyBit) != 0; }

// Zero counts as positive: an extension line still gets a direction when the pointer is level with
// its end.
int Sign(int32_t v) { return v < 0 ? -1 : 1; }

POINT Window(float x, float y, float z) {
  float wx = 0, wy = 0;
  ProjectPlanPoint(x, y, z, &wx, &wy);
  return {LONG(std::lround(wx)), LONG(std::lround(wy))};
}

// Coordinates are narrowed to 16 bits, so they have to lie between -32768 and 32767.
void WindowLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  DrawPlanLine(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), false);
}

// A measured segment between two plan points as XOR feedback.
void MeasuredFeedback(HDC dc, float x1, float z1, float x2, float z2) {
  const float a[2] = {x1, z1}, b[2] = {x2, z2};
  DrawDimensionLineFeedback(dc, a, b, a, b, true, 0.0f, true, false, 0.0f, false, nullptr);
}

void PlanCategory(ObjectRecord* o, const DesignSettings* s) {
  if (o) o->planCategories = int32_t(s->currentPlan);
}

// The second stage after the release: `feedback` is drawn for the stage point (design x, z,
// the pointer's window point) once for the end point, then follows the snapped pointer until a
// click, which gives the stage point (true), or Escape (false). Each drawing happens twice, so
// nothing is left on the canvas.
struct StagePoint {
  // The stage's height is not kept here, because the drawings and the created objects take theirs
  // from elsewhere. `pointer` is the raw position, except in the first drawing, where no move has
  // come yet and the projected end point stands in for it.
  float x, z;
  POINT pointer;
};
// `constrain` may be empty; otherwise it edits the snapped point before it is drawn. Control
// returns only when RunPointerStage ends, so the callbacks may hold references to the caller's
// locals. `result` is written on Escape too, and the return value tells whether to use it.
bool RunSecondStage(const std::function<void(const StagePoint&)>& feedback,
                    const std::function<void(StagePoint&)>& constrain, StagePoint* result) {
  const float* u = TheDragContext.upPoint;
  StagePoint shown{u[0], u[2], Window(u[0], u[1], u[2])};
  feedback(shown);
  bool scrolledBefore = false;
  PointerStage stage;
  stage.tabCyclesSnap = true;
  stage.track = [&](POINT at) {
    // The snap works on a copy seeded from the shown point. `shown` itself must stay unchanged
    // until the old drawing has been taken off with it.
    float p[3] = {shown.x, u[1], shown.z};
    SnapPoint(at.x, at.y, &p[0], &p[1], &p[2], 1, nullptr, 1);
    StagePoint next{p[0], p[2], at};
    if (constrain) constrain(next);
    // The old drawing comes off before the view can scroll. The feedback projects plan points
    // through the current view, so after a scroll the same point would land on other pixels and
    // the old line would stay behind.
    feedback(shown);
    ReadConstraintKeys();
    bool scrolled = false;
    if (ActivePlanCanvas) {
      HDC dc = GetDC(ActivePlanCanvas);
      // The scroll runs in copy mode, so that what it paints replaces pixels instead of being
      // combined with them; the earlier mode is then restored.
      const int mode = SetROP2(dc, R2_COPYPEN);
      scrolled = AutoScrollPlanAtEdge(ActivePlanCanvas, at);
      SetROP2(dc, mode);
      // On the first pass after scrolling stops, the whole canvas is repainted while no feedback
      // is on it. UpdateWindow forces the paint now: a later one would wipe the new drawing, and
      // the next erase would then draw a line instead of removing it.
      if (!scrolled && scrolledBefore) {
        InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
        UpdateWindow(ActivePlanCanvas);
      }
      ReleaseDC(ActivePlanCanvas, dc);
    }
    scrolledBefore = scrolled;
    shown = next;
    feedback(shown);
  };
  const bool confirmed = RunPointerStage(stage);
  // Takes off the last drawing after a click and after Escape alike. A feedback that records
  // something, as the offset dimension's does, therefore ends on the very point that is returned.
  feedback(shown);
  *result = shown;
  return confirmed;
}

}  // namespace

void StepDirectionBy15(float ax, float az, float* x, float* z) {
  float length = 0;
  const float angle = PolarFromPoints(ax, az, *x, *z, &length);
  // A point on the anchor has no direction and is left as it is.
  if (length == 0.0f) return;
  // Adding 0.5 before the truncation rounds to the nearest step, which holds for angles from 0 up.
  // An angle of 36.87 degrees gives 2.46 + 0.5 = 2.96, so step 2, or 30 degrees; 355 gives step
  // 24, or 360, the same direction as 0.
  const float degrees = float(int32_t(angle * 180.0f / kPi / 15.0f + 0.5f) * 15);
  float dx = 0, dz = 0;
  OffsetByPolar(degrees * kPi / 180.0f, length, &dx, &dz);
  *x = ax + dx, *z = az + dz;
}

int DrawOffsetDimensionFeedback(POINT a, POINT e, POINT p, POINT c) {
  // The extension lines start `gap` away from the measured points and run `over` past the
  // dimension line, both scaled with the zoom.
  const int32_t gap = int32_t(ScaleToScreen(5.0f) + 0.5f), over = int32_t(ScaleToScreen(7.0f) + 0.5f);
  const POINT mid{a.x + (e.x - a.x) / 2, a.y + (e.y - a.y) / 2};
  // The line is horizontal when the raw pointer is at least as far from the middle of AE
  // vertically as horizontally. For A (0, 0) and E (60, 40) the middle is (30, 20): a pointer at
  // (80, 70) is 50 away both ways and gives 0, one at (130, 20) gives 1. Ends at equal x are
  // vertical wherever the pointer is; otherwise ends at equal y are horizontal.
  if (a.x != e.x && (std::abs(c.y - mid.y) >= std::abs(c.x - mid.x) || a.y == e.y)) {
    for (POINT q : {e, a}) {
      // The side is worked out for each end, so with the pointer between the levels of A and E the
      // two extension lines run in opposite directions. The raw pointer gives the side, the
      // snapped one the line's position.
      const int s = Sign(c.y - q.y);
      WindowLine(q.x, q.y + s * gap, q.x, p.y + s * over);
    }
    WindowLine(e.x, p.y, a.x, p.y);
    return 0;
  }
  for (POINT q : {e, a}) {
    const int s = Sign(c.x - q.x);
    WindowLine(q.x + s * gap, q.y, p.x + s * over, q.y);
  }
  WindowLine(p.x, e.y, p.x, a.y);
  return 1;
}

void DrawLengthDimensionFeedback(POINT a, POINT e, POINT p) {
  constexpr float gap = 5.0f, over = 7.0f;
  float length = 0;
  const float d = PolarFromPoints(float(a.x), float(a.y), float(e.x), float(e.y), &length);
  // Two probes 100 units from A, square to AE on either side, find the pointer's side: the probe
  // nearer to P wins, and a tie takes the minus side.
  float t1x = 0, t1y = 0, t2x = 0, t2y = 0;
  OffsetByPolar(d + kPi / 2, 100.0f, &t1x, &t1y);
  OffsetByPolar(d - kPi / 2, 100.0f, &t2x, &t2y);
  const float d1 = Distance2D(a.x + t1x, a.y + t1y, float(p.x), float(p.y));
  const float d2 = Distance2D(a.x + t2x, a.y + t2y, float(p.x), float(p.y));
  const float side = d1 < d2 ? d + kPi / 2 : d - kPi / 2;
  float fx = 0, fy = 0;
  // The offset is P's distance from the line AE, not from its ends. With A (0, 0), E (100, 0) and
  // P (50, 30) the foot is (50, 0) and r is 30, so the dimension line runs from (0, 30) to (100,
  // 30) and the extension lines from 5 to 37.
  ProjectPointOnLineExact(float(a.x), float(a.y), float(e.x), float(e.y), float(p.x), float(p.y), &fx, &fy);
  const float r = Distance2D(fx, fy, float(p.x), float(p.y));
  const auto along = [&](POINT q, float distance) {
    float dx = 0, dy = 0;
    OffsetByPolar(side, distance, &dx, &dy);
    return POINT{LONG(std::lround(q.x + dx)), LONG(std::lround(q.y + dy))};
  };
  const POINT la = along(a, r), le = along(e, r);
  WindowLine(la.x, la.y, le.x, le.y);
  for (POINT q : {a, e}) {
    const POINT from = along(q, gap), to = along(q, over + r);
    WindowLine(from.x, from.y, to.x, to.y);
  }
}

void DrawDiameterFeedback(POINT centre, POINT pointer, float diameter) {
  float length = 0;
  const float angle = PolarFromPoints(float(centre.x), float(centre.y), float(pointer.x), float(pointer.y), &length);
  // Only the pointer's direction counts; its distance from the centre has no effect on the line.
  const float radius = ScaleToScreen(diameter / 2.0f);
  float dx = 0, dy = 0;
  OffsetByPolar(angle, radius, &dx, &dy);
  WindowLine(int32_t(std::lround(centre.x + dx)), int32_t(std::lround(centre.y + dy)),
             int32_t(std::lround(centre.x - dx)), int32_t(std::lround(centre.y - dy)));
}

void ZeroOffsetDimensionTool(int32_t, int32_t, float x, float, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  const float* a = TheDragContext.anchorPoint;
  // Shift works the other way round here than in OffsetDimensionTool: the direction is stepped
  // unless the key is held.
  if (!ShiftHeld()) StepDirectionBy15(a[0], a[2], &x, &z);
  {
    // Drawn in every phase, 3 included. The block limits the canvas DC's lifetime to the drawing,
    // ahead of any object being made.
    PlanCanvasDC canvas;
    if (canvas.dc) MeasuredFeedback(canvas.dc, a[0], a[2], x, z);
  }
  if (phase != 3) return;
  if (!DragPassedThreshold()) {
    RevertToSelectTool(1);
  } else if (design->workingFloor) {
    // Both ends take the anchor's height.
    const float positions[6] = {a[0], a[1], a[2], x, a[1], z};
    const float zero[6] = {};
    if (ObjectRecord* o =
            CreatePolylineObject(positions, nullptr, zero, zero, nullptr, nullptr, 2, design->workingFloor, true)) {
      o->kind = kZeroOffsetDimensionKind;
      PlanCategory(o, s);
      InvalidatePlanView();
    }
  }
  EndToolDrag();
}

// Serves both the offset and the length tool, told apart by ActiveToolId at entry. Phase 3
// completes the dimension within this one call, through one stage after a drag and two after a
// click.
void OffsetDimensionTool(float x, float, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  const bool offset = ActiveToolId == kToolDimensionOffset;
  const float* a = TheDragContext.anchorPoint;
  // The measured line from the anchor to (ex, ez), as exclusive-or feedback.
  const auto measured = [&](float ex, float ez) {
    PlanCanvasDC canvas;
    if (!canvas.dc) return;
    if (offset) {
      // The offset tool shows the direct line and also its horizontal and vertical spans, which
      // meet at the end point: 60 and 40 for an end at (60, 40) from the anchor.
      DrawProjectedLine(canvas.dc, a[0], a[1], a[2], ex, a[1], ez, false);
      MeasuredFeedback(canvas.dc, a[0], ez, ex, ez);
      MeasuredFeedback(canvas.dc, ex, a[2], ex, ez);
    } else {
      MeasuredFeedback(canvas.dc, a[0], a[2], ex, ez);
    }
  };
  const auto stepped = [&](float* ex, float* ez) {
    if (ShiftHeld()) StepDirectionBy15(a[0], a[2], ex, ez);
  };
  stepped(&x, &z);
  // RunSecondStage starts from upPoint, so the stepped end is written back; without it the stage
  // would open at the unstepped release.
  if (ShiftHeld()) TheDragContext.upPoint[0] = x, TheDragContext.upPoint[2] = z;
  measured(x, z);
  if (phase != 3) return;
  const int32_t* down = TheDragContext.downWindowPoint;
  const int32_t* up = TheDragContext.upWindowPoint;
  // The release falls into one of three cases: past the threshold it is a drag, short of it but
  // within the slack on both axes a click, and anything between a short drag, which makes nothing.
  const bool click = std::abs(up[0] - down[0]) <= kClickSlack && std::abs(up[1] - down[1]) <= kClickSlack;
  if (!DragPassedThreshold() && !click) {
    RevertToSelectTool(1);
    EndToolDrag();
    return;
  }
  if (!DragPassedThreshold()) {
    // A click at the first end: the measured line follows the pointer until a click at the
    // other end, and the offset is clicked after it. Escape makes nothing, as in the stage of the
    // offset; a second click on the first end leaves the tool, as a short drag does.
    StagePoint end{};
    const bool ended = RunSecondStage([&](const StagePoint& p) { measured(p.x, p.z); },
                                      [&](StagePoint& p) { stepped(&p.x, &p.z); }, &end);
    if (!ended || Distance2D(a[0], a[2], end.x, end.z) == 0.0f) {
      if (ended) RevertToSelectTool(1);
      EndToolDrag();
      return;
    }
    x = end.x, z = end.z;
    // The clicked end now stands where a drag's release would, so the offset stage below is the
    // same for both ways in.
    TheDragContext.upPoint[0] = x, TheDragContext.upPoint[2] = z;
  }
  const float ax = a[0], az = a[2], ex = x, ez = z;
  // Set by the feedback as a side effect. The stage's closing call uses the point returned in
  // `at`, so the kind created is the one last shown.
  int vertical = 0;
  StagePoint at{};
  const bool confirmed = RunSecondStage(
      [&](const StagePoint& p) {
        const POINT wa = Window(ax, a[1], az), we = Window(ex, a[1], ez);
        const POINT wp = Window(p.x, a[1], p.z);
        if (offset) vertical = DrawOffsetDimensionFeedback(wa, we, wp, p.pointer);
        else DrawLengthDimensionFeedback(wa, we, wp);
      },
      nullptr, &at);
  if (confirmed && design->workingFloor) {
    ObjectRecord* o =
        offset ? CreateOffsetDimensionObjectKind141(ax, az, ex, ez, at.x, at.z, design->workingFloor, vertical != 0)
               : CreateOffsetDimensionObjectKind143(ax, az, ex, ez, at.x, at.z, design->workingFloor);
    if (o) {
      PlanCategory(o, s);
      InvalidatePlanView();
    }
  }
  EndToolDrag();
}

namespace {

// The end of the leader's first segment as last drawn, so that its release can take it away.
float LeaderShown[3] = {0, 0, 0};

}  // namespace

void LeaderDimensionTool(float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  const float* a = TheDragContext.anchorPoint;
  // Lives to the end of the handler, since the second stage's feedback draws through it as well.
  PlanCanvasDC canvas;
  const auto firstSegment = [&](const float* e) {
    if (canvas.dc) DrawProjectedLine(canvas.dc, a[0], a[1], a[2], e[0], e[1], e[2], false);
  };
  if (phase != 3) {
    LeaderShown[0] = x, LeaderShown[1] = y, LeaderShown[2] = z;
    firstSegment(LeaderShown);
    return;
  }
  if (!DragPassedThreshold()) {
    firstSegment(LeaderShown);
    RevertToSelectTool(1);
    EndToolDrag();
    return;
  }
  const float ex = x, ez = z;
  StagePoint at{};
  // The first segment stays on the canvas during this stage as the part already fixed. Only the
  // leg from the bend follows the pointer.
  const bool confirmed = RunSecondStage(
      [&](const StagePoint& p) {
        if (canvas.dc) DrawProjectedLine(canvas.dc, ex, a[1], ez, p.x, a[1], p.z, false);
      },
      [&](StagePoint& p) {
        // The step is measured from the bend, not from the anchor, and Shift turns it off.
        if (!ShiftHeld()) StepDirectionBy15(ex, ez, &p.x, &p.z);
      },
      &at);
  if (confirmed && design->workingFloor) {
    if (ObjectRecord* o = CreateLeaderObject(a[0], a[2], ex, ez, at.x, at.z, design->workingFloor)) {
      PlanCategory(o, s);
      InvalidatePlanView();
    }
  } else {
    // Drawing the segment a second time removes it, as nothing was made to replace it.
    firstSegment(LeaderShown);
  }
  EndToolDrag();
}

void DiameterDimensionTool(float, float, float, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s || phase != 1) return;
  const float* a = TheDragContext.anchorPoint;
  const POINT wa = Window(a[0], a[1], a[2]);
  // Zeroed memory, so `object` is null unless the hit test sets it. The block is freed on both
  // ways out below.
  ToolDragState* hit = static_cast<ToolDragState*>(std::calloc(1, sizeof(ToolDragState)));
  if (!hit) return;
  hit->clickX = wa.x, hit->clickY = wa.y;
  ObjectRecord* circle = nullptr;
  if (HitTestObjectsOnLayers(design->firstFloor, hit, false, nullptr, 0) && hit->object &&
      hit->object->subtype == 2) {
    circle = hit->object;
  }
  OutlinePoint* p[4] = {circle ? circle->firstPoint : nullptr, nullptr, nullptr, nullptr};
  // Null carries through the chain, so a non-null p[3] proves that a circle candidate was hit and
  // has at least four points.
  for (int i = 1; i < 4; ++i) p[i] = p[i - 1] ? p[i - 1]->next : nullptr;
  float d1 = 0, d2 = 0;
  if (p[3]) {
    // Opposite outline points give two diameters, rounded to whole units so that small float
    // differences do not reject a circle. A circle gives 100 and 100; an oval of 100 by 60 gives
    // unequal values and makes nothing.
    d1 = float(std::lround(Distance2D(p[0]->position[0], p[0]->position[2], p[2]->position[0], p[2]->position[2])));
    d2 = float(std::lround(Distance2D(p[1]->position[0], p[1]->position[2], p[3]->position[0], p[3]->position[2])));
  }
  if (!p[3] || d1 != d2) {
    std::free(hit);
    return;
  }
  const float cx = (p[0]->position[0] + p[2]->position[0]) / 2.0f;
  const float cz = (p[0]->position[2] + p[2]->position[2]) / 2.0f;
  const POINT wc = Window(cx, a[1], cz);
  // The impossible cursor position makes the first pass of the loop count as a move.
  POINT shown = wa, cursor{INT32_MIN, INT32_MIN};
  float last[3] = {a[0], a[1], a[2]};
  DrawDiameterFeedback(wc, shown, d1);
  while (AnyMouseButtonDown()) {
    POINT at{};
    GetPlanCursorPosition(&at);
    // An unmoved cursor is skipped, so the line is not taken off and redrawn without need.
    if (at.x == cursor.x && at.y == cursor.y) continue;
    cursor = at;
    SnapPoint(at.x, at.y, &last[0], &last[1], &last[2], 1, nullptr, 1);
    DrawDiameterFeedback(wc, shown, d1);
    shown = Window(last[0], last[1], last[2]);
    DrawDiameterFeedback(wc, shown, d1);
  }
  DrawDiameterFeedback(wc, shown, d1);
  float length = 0;
  const float angle = PolarFromPoints(cx, cz, last[0], last[2], &length);
  float dx = 0, dz = 0;
  // The snapped point gives only the direction; the length stays the measured diameter. A pointer
  // 120 above the centre of a circle of 100 still yields ends 50 either side of it.
  OffsetByPolar(angle, d1 / 2.0f, &dx, &dz);
  if (design->workingFloor)
    if (ObjectRecord* o = CreateDiameterDimensionObject(cx + dx, cz + dz, cx - dx, cz - dz, design->workingFloor)) {
      PlanCategory(o, s);
      InvalidatePlanView();
    }
  // The loop has already followed the mouse up to the release, so the drag ends here although the
  // phase is 1.
  EndToolDrag();
  std::free(hit);
}
