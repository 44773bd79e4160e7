#include "tools/arc_drag_preview.h"

#include "core/design.h"
#include "core/geometry.h"
#include "plan/plan_lines.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/snap.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int16_t kPlanOrientation = 2;
constexpr float kLargestStep = 90.0f;

int16_t Whole16(float v) { return static_cast<int16_t>(static_cast<int32_t>(v + 0.5f)); }

}  // namespace

float DrawArcDragPreview(int16_t centreH, int16_t centreV, int16_t, int16_t, int16_t pointerH, int16_t pointerV,
                         double startAngle, float radius, int16_t) {
  if (!ActiveDesign || !ActiveSettings()) return 0.0f;
  const float rect[4] = {centreV - radius, centreH - radius, centreV + radius, centreH + radius};
  float length = 0;
  double t = PolarFromPoints(centreH, centreV, pointerH, pointerV, &length);
  double startDegrees = startAngle * 180.0 / kPi;
  if (startDegrees < 0) startDegrees += 360.0;
  float dx = 0, dz = 0;
  OffsetByPolar(static_cast<float>(t), radius, &dx, &dz);
  const int16_t endH = Whole16(centreH + dx), endV = Whole16(centreV + dz);
  double start = startAngle;
  if (t > kPi) t -= 2 * kPi;
  if (start > kPi) start -= 2 * kPi;
  double sweep = (t - start) * 180.0 / kPi;
  if (sweep < 0) sweep += 360.0;
  if (PlanConstraintKeys & kShiftKeyBit) sweep -= 360.0;
  PlanCanvasDC canvas;
  if (!canvas.dc) return static_cast<float>(sweep);
  const float depth = TheDragContext.anchorPoint[1];
  int32_t count = 0;
  SampleArcPoints(canvas.dc, rect, static_cast<float>(startDegrees), static_cast<float>(sweep), kPlanOrientation,
                  depth, nullptr, nullptr, nullptr, true, &count, false, kLargestStep);
  float sx = 0, sz = 0;
  OffsetByPolar(static_cast<float>(startAngle), radius, &sx, &sz);
  DrawProjectedLine(canvas.dc, centreH, depth, centreV, endH, depth, endV, false);
  DrawProjectedLine(canvas.dc, centreH, depth, centreV, centreH + sx, depth, centreV + sz, false);
  return static_cast<float>(sweep);
}
