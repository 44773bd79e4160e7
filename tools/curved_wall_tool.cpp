// The curved wall tool: a drag of a chord, the diameter of the wall's circle, then a sweep round
// that circle from the chord's end, chosen with the pointer and ended by a click. The arc becomes
// straight wall segments near the design's optimal curved wall segment length; the new wall's
// ends join neighbouring open walls, or close the wall when they meet.
#include "builders/wall_builder.h"
#include "builders/wall_join.h"
#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_labels.h"
#include "plan/plan_lines.h"
#include "plan/plan_view.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "services/status_readouts.h"
#include "tools/arc_drag_preview.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"
#include "tools/tool_handlers.h"
#include "tools/wall_tool.h"
#include "view3d/render_items.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int16_t kPlanOrientation = 2;
constexpr float kLeastStep = 5.0f;
constexpr float kLargestStep = 90.0f;
constexpr float kLeastSweep = 5.0f;
constexpr float kLabelRise = 15.0f;
constexpr float kChordDimensionOffset = 5.0f;
constexpr int16_t kSampledStraight = 9;
constexpr int32_t kNoDimensionsOrCallouts = 3;
constexpr int16_t kArcPreviewTool = kToolCadCircularArc;

int16_t Whole16(float v) { return static_cast<int16_t>(static_cast<int32_t>(v + 0.5f)); }
bool Whole(float a, float b) { return static_cast<int32_t>(a + 0.5f) == static_cast<int32_t>(b + 0.5f); }

// The circle whose diameter is the chord A-B: its rectangle (top, left, bottom, right), centre
// and radius.
struct Circle {
  float rect[4];
  float centre[2];
  float radius;
};
Circle ChordCircle(const float* a, const float* b) {
  Circle c{};
  c.centre[0] = (a[0] + b[0]) / 2, c.centre[1] = (a[2] + b[2]) / 2;
  c.radius = Distance2D(a[0], a[2], b[0], b[2]) / 2;
  RECT window{};
  OrderRubberBandCorners(c.centre[0] - c.radius, c.centre[1] - c.radius, c.centre[0] + c.radius,
                         c.centre[1] + c.radius, c.rect, &window, false, false);
  return c;
}

void DrawChordFeedback(HDC dc, const DesignSettings* s, const float* a, const float* b) {
  const Circle c = ChordCircle(a, b);
  int32_t count = 0;
  SampleCurvedWallArcPoints(dc, c.rect, 0.0f, 360.0f, kPlanOrientation, a[1], nullptr, nullptr, nullptr, true, &count,
                            false, s->curvedWallValue);
  DrawProjectedLine(dc, a[0], a[1], a[2], b[0], a[1], b[2], false);
  const float from[2] = {a[0], a[2]}, to[2] = {b[0], b[2]};
  LiveDimensionFlag = 1;
  DrawMeasuredSegment(dc, from, to, from, to, true, kChordDimensionOffset, true, false, 0.0f, false, nullptr);
  LiveDimensionFlag = 0;
}

// The sweep's preview for the pointer and its label, |sweep| in degrees above the chord's middle.
struct SweepPreview {
  int16_t centre[2], start[2];
  double startAngle;
  float radius;
  float labelAt[2];
  float draw(HDC dc, const POINT& pointer) const {
    const float sweep = DrawArcDragPreview(centre[0], centre[1], start[0], start[1], static_cast<int16_t>(pointer.x),
                                           static_cast<int16_t>(pointer.y), startAngle, radius, kArcPreviewTool);
    char text[64];
    text[0] = 0;
    FormatAngleFor(std::fabs(sweep), text, ActiveSettings());
    if (dc) DrawProjectedLabel(dc, text, labelAt[0], labelAt[1] - kLabelRise, 0.0f);
    return sweep;
  }
};

// The design point of a canvas point, as the sweep snaps it, in whole plan units.
POINT SnappedPointer(POINT at) {
  float x = 0, y = 0, z = 0;
  SnapPoint(at.x, at.y, &x, &y, &z, 1, nullptr, 1);
  return POINT{Whole16(x), Whole16(z)};
}

// Runs the sweep until a left click (the sweep at the click, true) or Escape (false, nothing
// drawn is left behind). Right clicks and other keys are taken and ignored.
bool ChooseSweep(HDC dc, const SweepPreview& preview, float* sweep) {
  POINT cursor{INT32_MIN, INT32_MIN};
  GetPlanCursorPosition(&cursor);
  POINT pointer = SnappedPointer(cursor);
  *sweep = preview.draw(dc, pointer);
  bool drawn = true, scrolled = false;
  for (;;) {
    MSG msg{};
    if (CheckUserInterruptNoDoubleClick(&msg)) {
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        if (drawn) preview.draw(dc, pointer);
        return false;
      }
      if (msg.message != WM_LBUTTONDOWN) continue;
      // The click may come before the last moves were read: the sweep ends where it happened.
      POINT at = msg.pt;
      if (ActivePlanCanvas && dc) {
        ScreenToClient(ActivePlanCanvas, &at);
        DPtoLP(dc, &at, 1);
        ReadConstraintKeys();
        if (drawn) preview.draw(dc, pointer);
        pointer = SnappedPointer(at);
        *sweep = preview.draw(dc, pointer);
        preview.draw(dc, pointer);
      } else if (drawn) {
        preview.draw(dc, pointer);
      }
      return true;
    }
    POINT at{};
    GetPlanCursorPosition(&at);
    if (at.x == cursor.x && at.y == cursor.y && !ConstraintKeysChanged() && !scrolled) continue;
    cursor = at;
    if (drawn) preview.draw(dc, pointer);
    drawn = false;
    scrolled = ActivePlanCanvas && AutoScrollPlanAtEdge(ActivePlanCanvas, at);
    ReadConstraintKeys();
    pointer = SnappedPointer(at);
    *sweep = preview.draw(dc, pointer);
    drawn = true;
  }
}

// The new curved wall's fields and point values.
void MakeCurvedWall(ObjectRecord* wall, const DesignSettings* s) {
  GiveNewWallFields(wall, kToolWallCurved, s);
  int16_t flip = 0;
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next, flip = flip ? 0 : 1) {
    GiveNewWallPointDefaults(p, 0, flip);
    std::memset(p->inHandle, 0, sizeof p->inHandle);
    std::memset(p->outHandle, 0, sizeof p->outHandle);
    std::memset(p->fourth, 0, sizeof p->fourth);
    p->flags |= kNoDimensionsOrCallouts;
    if (p->prev && p->next) p->kind = kSampledStraight;
  }
  if (wall->firstPoint && wall->firstPoint->next) wall->firstPoint->next->flags = s->wallDimensionFlags;
}

// The wall along the arc from B over the sweep, joined at its ends; null when nothing was made.
ObjectRecord* BuildCurvedWall(HDC dc, const DesignSettings* s, LayerRecord* floor, const Circle& c, double startAngle,
                              float sweep, float depth) {
  int32_t full = 0;
  SampleCurvedWallArcPoints(dc, c.rect, 0.0f, 360.0f, kPlanOrientation, depth, nullptr, nullptr, nullptr, false, &full,
                            false, s->curvedWallValue);
  if (full < 2) return nullptr;
  const size_t room = 3 * static_cast<size_t>(full + 1);
  auto* positions = static_cast<float*>(std::calloc(room, sizeof(float)));
  auto* in = static_cast<float*>(std::calloc(room, sizeof(float)));
  auto* out = static_cast<float*>(std::calloc(room, sizeof(float)));
  ObjectRecord* result = nullptr;
  int32_t count = 0;
  if (positions && in && out) {
    SampleCurvedWallArcPoints(dc, c.rect, static_cast<float>(startAngle * 180.0 / kPi), sweep, kPlanOrientation, depth,
                              positions, in, out, false, &count, false, s->curvedWallValue);
  }
  if (count >= 2 && count <= full + 1) {
    // The sampler lists the arc from its end back to its start: the wall runs from the chord's
    // end round to the pointer. Its edges are straight, so no handles.
    for (int32_t i = 0, j = count - 1; i < j; ++i, --j)
      for (int k = 0; k < 3; ++k) std::swap(positions[3 * i + k], positions[3 * j + k]);
    for (size_t i = 0; i < room; ++i) in[i] = out[i] = 0;
    if (ObjectRecord* wall = CreatePolylineObject(positions, nullptr, in, out, nullptr, nullptr, count, floor, true)) {
      MakeCurvedWall(wall, s);
      RebuildWall(wall);
      wall->facingFlag = 0;
      result = wall;
      if (wall->pointCount >= 2) {
        result = JoinCurvedWallEnd(wall, wall->firstPoint);
        if (result && !result->closed) result = JoinCurvedWallEnd(result, LastPoint(result));
      }
      UpdateObject3D(result);
    }
  }
  std::free(positions);
  std::free(in);
  std::free(out);
  return result;
}

}  // namespace

void SampleCurvedWallArcPoints(HDC dc, const float* rect, float start, float sweep, int16_t orientation, float plane,
                               float* positions, float* inHandles, float* outHandles, bool draw, int32_t* count,
                               bool dropLast, float optimalLength) {
  if (count) *count = 0;
  const DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!s || !rect || !count) return;
  const float length = DesignToPlanPoints(optimalLength, s, 0);
  float radius = (rect[3] - rect[1]) / 2;
  if (radius == 0) radius = 1.0f;
  const double half = (length / 2) / radius;
  double step = half <= 1.0 ? 2 * std::asin(half) * 180.0 / kPi : 0.0;
  if (!(step >= kLeastStep)) step = kLeastStep;
  if (step > kLargestStep) step = kLargestStep;
  SampleArcPoints(dc, rect, start, sweep, orientation, plane, positions, inHandles, outHandles, draw, count, dropLast,
                  static_cast<float>(step));
}

void CurvedWallTool(int32_t, int32_t, float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) {
    if (phase == 3) EndToolDrag();
    return;
  }
  float* a = TheDragContext.anchorPoint;
  if (phase == 1 && PlanToolDrag.hit && PlanToolDrag.object) {
    ShowAngleInStatusBar(kNoAngle);
    const ToolDragState& d = PlanToolDrag;
    if (d.object->kind == ObjectKind::Wall && !d.object->closed && d.pointHit && !d.edgeHit && d.firstPoint)
      std::memcpy(a, d.firstPoint->position, sizeof d.firstPoint->position);
  }
  const float b[3] = {x, y, z};
  PlanCanvasDC canvas;
  if (canvas.dc) DrawChordFeedback(canvas.dc, s, a, b);
  float length = 0;
  ShowAngleInStatusBar(PolarFromPoints(a[0], a[2], x, z, &length) * 180.0f / static_cast<float>(kPi));
  if (phase != 3) return;
  ShowAngleInStatusBar(kNoAngle);
  if (DragPassedThreshold() && canvas.dc) {
    const Circle c = ChordCircle(a, b);
    const double theta = PolarFromPoints(a[0], a[2], x, z, &length);
    SweepPreview preview{{Whole16(c.centre[0]), Whole16(c.centre[1])}, {Whole16(x), Whole16(z)}, theta, c.radius,
                         {(a[0] + x) / 2, (a[2] + z) / 2}};
    float sweep = 0;
    const float* up = TheDragContext.upPoint;
    const bool chosen = ChooseSweep(canvas.dc, preview, &sweep);
    const bool onAnchor = Whole(a[0], up[0]) && Whole(a[1], up[1]) && Whole(a[2], up[2]);
    if (chosen && std::fabs(sweep) >= kLeastSweep && !onAnchor && design->workingFloor)
      BuildCurvedWall(canvas.dc, s, design->workingFloor, c, theta, sweep, a[1]);
  }
  EndToolDrag();
  InvalidatePlanView();
}
