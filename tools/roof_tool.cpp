// The rectangle roof tools: drag out the roof's rectangle, see its eaves, hips and ridge while
// dragging, and on release a roof of the current style and pitch sits on top of the working
// floor.
#include "builders/roof_builder.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_zoom.h"
#include "core/kinds/polygon_factory.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_lines.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_handlers.h"
#include "view3d/render_items.h"

#include <cmath>

namespace {

constexpr float kReversedTurn = 3.1415927f;
constexpr float kFeedbackDimensionOffset = 5.0f;
constexpr int32_t kRoofingCategory = 16;
constexpr int32_t kRoofSurfaceMaterial = 1255;
constexpr RGB16 kFasciaColour = {57311, 52685, 46517};
constexpr int kInvalidationMargin = 5;

// The corners p1 to p4 of the roof over the anchor and the point (x, z), at the anchor's
// height: p1 -> p2 along the longer side, the ridge along z when the sides are equal.
void AssignCorners(const float* a, float x, float z, float (*p)[3]) {
  const float dx = std::fabs(a[0] - x), dz = std::fabs(a[2] - z);
  const float y = a[1];
  if (dz >= dx) {
    const float c[4][3] = {{a[0], y, z}, {a[0], y, a[2]}, {x, y, a[2]}, {x, y, z}};
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k) p[i][k] = c[i][k];
  } else {
    const float c[4][3] = {{a[0], y, a[2]}, {x, y, a[2]}, {x, y, z}, {a[0], y, z}};
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k) p[i][k] = c[i][k];
  }
}

void Line(HDC dc, const float* p, const float* q) { DrawProjectedLine(dc, p[0], p[1], p[2], q[0], q[1], q[2], false); }

void MoveBy(float* p, float angle, float distance) {
  float dx = 0, dz = 0;
  OffsetByPolar(angle, distance, &dx, &dz);
  p[0] += dx, p[2] += dz;
}

// The roof's plan lines for the current point: the eaves, the end lines the style draws, the
// lines from the corners to the ridge ends and the ridge.
void DrawRoofFeedback(HDC dc, const DesignSettings* s, const float* a, float x, float z) {
  if (s->autoDimensioning) {
    const float from[2] = {a[0], z}, to[2] = {x, z};
    DrawMeasuredSegment(dc, from, to, from, to, false, kFeedbackDimensionOffset, true, false, 0.0f, false, nullptr);
    const float top[2] = {x, a[2]};
    DrawMeasuredSegment(dc, top, to, top, to, true, kFeedbackDimensionOffset, true, false, 0.0f, false, nullptr);
  }
  float p[4][3];
  AssignCorners(a, x, z, p);
  Line(dc, p[0], p[1]);
  Line(dc, p[2], p[3]);
  float start[3] = {(p[0][0] + p[3][0]) / 2.0f, a[1], (p[0][2] + p[3][2]) / 2.0f};
  float end[3] = {(p[1][0] + p[2][0]) / 2.0f, a[1], (p[1][2] + p[2][2]) / 2.0f};
  const float w = Distance2D(p[0][0], p[0][2], p[3][0], p[3][2]) / 2.0f;
  float length = 0;
  const float along = PolarFromPoints(p[0][0], p[0][2], p[1][0], p[1][2], &length);
  const float against = along + kReversedTurn;
  const int16_t style = s->roofToolValue;
  switch (style) {
    case kRoofHip:
      MoveBy(start, along, w), MoveBy(end, against, w);
      Line(dc, p[0], p[3]), Line(dc, p[1], p[2]);
      break;
    case kRoofHipGable:
      MoveBy(start, along, w);
      Line(dc, p[0], p[3]);
      break;
    case kRoofGableConnector:
      MoveBy(start, against, w);
      break;
    case kRoofHipConnector:
      MoveBy(start, against, w), MoveBy(end, against, w);
      Line(dc, p[1], p[2]);
      break;
    case kRoofCrossConnector:
      MoveBy(start, against, w), MoveBy(end, along, w);
      break;
    default:
      break;
  }
  Line(dc, p[0], start), Line(dc, p[3], start);
  Line(dc, p[1], end), Line(dc, p[2], end);
  if (style != kRoofShed) Line(dc, start, end);
}

// Invalidates, with erasing, the roof's projected box in device units grown by 5.
void InvalidateRoofArea(ObjectRecord* roof) {
  if (!ActivePlanCanvas) return;
  float view[4] = {kExtentUnset, kExtentUnset, -kExtentUnset, -kExtentUnset};
  AccumulateBoxViewExtents(roof, false, view);
  if (IsViewRectUnset(view)) return;
  ScaleFloatRectToScreen(view);
  POINT corners[2] = {{RoundToDevice(view[1]), RoundToDevice(view[0])}, {RoundToDevice(view[3]), RoundToDevice(view[2])}};
  {
    PlanCanvasDC canvas;
    if (canvas.dc) LPtoDP(canvas.dc, corners, 2);
  }
  RECT r = NormalizeRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  InflateRect(&r, kInvalidationMargin, kInvalidationMargin);
  InvalidateRect(ActivePlanCanvas, &r, TRUE);
}

// The roof over the drag's rectangle on the floor, or null.
ObjectRecord* CreateRoof(const DesignSettings* s, LayerRecord* floor) {
  float corners[4][3];
  AssignCorners(TheDragContext.anchorPoint, TheDragContext.upPoint[0], TheDragContext.upPoint[2], corners);
  const float zero[12] = {};
  ObjectRecord* roof = CreatePolygonObject(&corners[0][0], nullptr, zero, zero, nullptr, nullptr, 4, floor, true);
  if (!roof) return nullptr;
  roof->kind = ObjectKind::Roof;
  roof->closed = 1;
  roof->planCategories = kRoofingCategory;
  roof->material1 = s->roofToolValue;
  roof->width = s->roofPitch;
  roof->fillStyle = s->roofToolValue408;
  roof->elevation = LayerElevation(floor) + floor->floorHeight;
  roof->material2 = 0;
  roof->colour2 = kNoColour;
  roof->valuePairs[0] = ValuePair{100, 100};
  if (OutlinePoint* p1 = roof->firstPoint) {
    p1->materials[0] = kRoofSurfaceMaterial;
    p1->materials[1] = 0;
    p1->colourA = kNoColour;
    p1->colourB = kFasciaColour;
    p1->valuePairs[0] = p1->valuePairs[1] = ValuePair{100, 100};
  }
  return roof;
}

}  // namespace

void RoofTool(int32_t, int32_t, float x, float, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s || !design->workingFloor) {
    if (phase == 3) EndToolDrag();
    return;
  }
  {
    PlanCanvasDC canvas;
    if (canvas.dc) DrawRoofFeedback(canvas.dc, s, TheDragContext.anchorPoint, x, z);
  }
  if (phase != 3) return;
  if (!DragPassedThreshold()) {
    RevertToSelectTool(1);
  } else if (ObjectRecord* roof = CreateRoof(s, design->workingFloor)) {
    InvalidateRoofArea(roof);
    RebuildRoof(roof);
    RebuildObject3D(roof);
    InvalidatePlanView();
  }
  EndToolDrag();
}
