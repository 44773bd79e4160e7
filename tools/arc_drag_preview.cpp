/*
 * Draws the arc and its two radii in the canvas's current view while a sweep is being chosen. The
 * angles are worked out in view coordinates, and the points are then mapped into design space at
 * the anchor's depth for projection.
 */
#include "tools/arc_drag_preview.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "plan/plan_lines.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"

#include <cmath>

namespace {

constexpr double kPiD = 3.14159265358979323846;

// A view point (h, v) at depth d as a design point of the orientation.
void ViewToDesign(int16_t view, float h, float v, float d, float* p) {
  // Depth is z in view 1, x in view 3 and y otherwise. AnchorDepth reads the same axes, so the two
  // must change together.
  if (view == 1) p[0] = h, p[1] = v, p[2] = d;
  else if (view == 3) p[0] = d, p[1] = v, p[2] = h;
  else p[0] = h, p[1] = d, p[2] = v;
}

float AnchorDepth(int16_t view) {
  const float* a = TheDragContext.anchorPoint;
  return view == 1 ? a[2] : view == 3 ? a[0] : a[1];
}

}  // namespace

float DrawArcDragPreview(int16_t centreH, int16_t centreV, int16_t startH, int16_t startV, int16_t pointerH,
                         int16_t pointerV, double startAngle, float radius, int16_t) {
  const DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!s) return 0.0f;
  // The order is top, left, bottom, right, with the vertical value first.
  const float rect[4] = {float(centreV) - radius, float(centreH) - radius, float(centreV) + radius,
                         float(centreH) + radius};
  float length = 0;
  double t = PolarFromPoints(centreH, centreV, pointerH, pointerV, &length);
  double start = startAngle;
  double startDegrees = start * 180.0 / kPiD;
  if (startDegrees < 0) startDegrees += 360.0;
  float dh = 0, dv = 0;
  OffsetByPolar(float(t), radius, &dh, &dv);
  const int16_t endH = int16_t(int32_t(float(centreH) + dh + 0.5f));
  const int16_t endV = int16_t(int32_t(float(centreV) + dv + 0.5f));
  // With both angles at most half a turn, one added turn is enough. From 20 to 350 degrees gives
  // -10 - 20 = -30, so 330; Shift makes it -30 again.
  if (t > kPiD) t -= 2 * kPiD;
  if (start > kPiD) start -= 2 * kPiD;
  double sweep = (t - start) * 180.0 / kPiD;
  if (sweep < 0) sweep += 360.0;
  if (PlanConstraintKeys & kShiftKeyBit) sweep -= 360.0;

  const int16_t view = s->viewOrientation;
  const float depth = AnchorDepth(view);
  PlanCanvasDC canvas;
  // Without a device context nothing is drawn, but the sweep is still returned.
  if (canvas.dc) {
    int32_t count = 0;
    SampleArcPoints(canvas.dc, rect, float(startDegrees), float(sweep), view, depth, nullptr, nullptr, nullptr, true,
                    &count, true, 90);
    float c[3], e[3], b[3];
    ViewToDesign(view, centreH, centreV, depth, c);
    ViewToDesign(view, endH, endV, depth, e);
    ViewToDesign(view, startH, startV, depth, b);
    DrawProjectedLine(canvas.dc, c[0], c[1], c[2], e[0], e[1], e[2], false);
    DrawProjectedLine(canvas.dc, c[0], c[1], c[2], b[0], b[1], b[2], false);
  }
  return float(sweep);
}
