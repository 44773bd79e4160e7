/*
 * Draws an arrow head as two strokes from the first point. The printer's DC and factors are used
 * only when printing is on and that DC exists; otherwise the given DC is used at factor 1, and
 * without a DC nothing is drawn.
 */
#include "plan/stair_arrow.h"

#include "core/geometry/geometry.h"
#include "core/geometry/plan_zoom.h"
#include "files/plan_output.h"
#include "platform/gdi/gdi.h"

#include <cstdint>
#include <initializer_list>

namespace {

constexpr float kArrowSpread = 0.43633232f;  // 25 degrees
constexpr float kArrowLength = 50.0f;

int16_t Device(float v) { return static_cast<int16_t>(static_cast<int32_t>(v + 0.5f)); }

}  // namespace

void DrawStairArrow(HDC dc, ObjectRecord* /*object*/, float x1, float y1, float x2, float y2) {
  const PrintState& print = PlanPrintState;
  const bool printing = print.printing && print.printDC;
  HDC target = printing ? print.printDC : dc;
  if (!target) return;
  const float fx = printing ? print.factorX : 1.0f;
  const float fy = printing ? print.factorY : 1.0f;
  float length;
  const float angle = PolarFromPoints(x1, y1, x2, y2, &length);
  const float reach = ScaleToScreen(kArrowLength);
  for (const float turn : {kArrowSpread, -kArrowSpread}) {
    float dx, dy;
    OffsetByPolar(angle + turn, reach, &dx, &dy);
    MoveToEx(target, Device(x1 * fx), Device(y1 * fy), nullptr);
    // The factor applies to the finished sum: at zoom 1, x1 = 20 and dx = 45.3 with factor 2 give
    // 130.6, drawn at 131.
    LineTo(target, Device((x1 + dx) * fx), Device((y1 + dy) * fy));
  }
}
