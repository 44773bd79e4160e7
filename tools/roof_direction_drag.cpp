// The press on a freehand roof's direction line: the line turns about the roof's centre in
// 15-degree steps while the button is held.
#include "builders/structure_builders.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/select_move_tool.h"
#include "plan/snap.h"
#include "view3d/render_items.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr float kPi = 3.14159265358979f;
// Measured from the centre to each end, so the line is 80 units long whatever the roof's size.
constexpr float kHalfLength = 40.0f;

// `second` lies from the centre in the direction of `degrees`, `first` opposite; both heights stay
// 0.
struct DirectionLine {
  float first[3] = {0, 0, 0};
  float second[3] = {0, 0, 0};
  float degrees = 0.0f;
};

// The line through the centre at the direction of the snapped point, in whole 15-degree steps.
DirectionLine LineToward(const float* centre, float x, float z, bool fromCentre) {
  float length = 0;
  // The angle runs from the first end to the second. When the first end is dragged the points are
  // swapped, so the end under the pointer is the one that follows it.
  const float angle = fromCentre ? PolarFromPoints(centre[0], centre[1], x, z, &length)
                                 : PolarFromPoints(x, z, centre[0], centre[1], &length);
  DirectionLine line;
  // Rounds to the nearest step: 37 degrees is 2.47 steps and gives 30, 38 is 2.53 and gives 45.
  line.degrees = std::floor(angle * 180.0f / kPi / 15.0f + 0.5f) * 15.0f;
  float dx = 0, dz = 0;
  OffsetByPolar(line.degrees * kPi / 180.0f, kHalfLength, &dx, &dz);
  line.first[0] = centre[0] - dx, line.first[2] = centre[1] - dz;
  line.second[0] = centre[0] + dx, line.second[2] = centre[1] + dz;
  return line;
}

void Draw(HDC dc, const DirectionLine& l) {
  DrawProjectedLine(dc, l.first[0], l.first[1], l.first[2], l.second[0], l.second[1], l.second[2], true);
}

void SnappedCursor(POINT* window, float* p) {
  GetPlanCursorPosition(window);
  // Read at every poll and before the snap, so a constraint key pressed or let go during the drag
  // counts from the next point on.
  ReadConstraintKeys();
  SnapPoint(window->x, window->y, &p[0], &p[1], &p[2], 1, nullptr, 1);
}

}  // namespace

void DragFreehandRoofDirection() {
  ObjectRecord* line = PlanToolDrag.object;
  OutlinePoint* hitPoint = PlanToolDrag.firstPoint;
  if (!ActiveDesign || !ActiveSettings() || !ActivePlanCanvas || !line || !hitPoint) return;
  ObjectRecord* roof = line->parent;
  const float* box = roof ? roof->box : line->box;
  const float centre[2] = {(box[1] + box[4]) / 2.0f, (box[2] + box[5]) / 2.0f};
  // A point with a predecessor is not the line's first, so the press was on the second end.
  const bool draggingSecond = hitPoint->prev != nullptr;
  PlanCanvasDC canvas;
  if (!canvas.dc) return;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = pen ? SelectObject(canvas.dc, pen) : nullptr;
  // In this mode drawing the same line twice restores the pixels. Exactly one line, `shown`, is on
  // screen between steps, and it must be drawn again before it is replaced or the mode is put
  // back.
  const int oldMode = SetROP2(canvas.dc, R2_NOTXORPEN);
  POINT start{}, last{};
  float p[3] = {0, 0, 0};
  SnappedCursor(&start, p);
  last = start;
  DirectionLine shown = LineToward(centre, p[0], p[2], draggingSecond);
  Draw(canvas.dc, shown);
  bool polled = false;
  float previous[2] = {p[0], p[2]};
  while (AnyMouseButtonDown()) {
    SnappedCursor(&last, p);
    polled = true;
    // Compared in whole plan units: 3.2 to 3.9 redraws nothing, but `previous` stays at 3.2, so
    // slow movement still adds up to a step.
    if (int32_t(p[0]) == int32_t(previous[0]) && int32_t(p[2]) == int32_t(previous[1])) continue;
    previous[0] = p[0], previous[1] = p[2];
    const DirectionLine next = LineToward(centre, p[0], p[2], draggingSecond);
    Draw(canvas.dc, shown);
    shown = next;
    Draw(canvas.dc, shown);
  }
  Draw(canvas.dc, shown);
  SetROP2(canvas.dc, oldMode);
  if (pen) {
    // A pen still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(canvas.dc, oldPen);
    DeleteObject(pen);
  }
  // A click that ends on the pixel it began on leaves the roof unchanged, even where snapping
  // would have turned the line.
  if (!polled || (last.x == start.x && last.y == start.y)) return;
  OutlinePoint* first = line->firstPoint;
  OutlinePoint* second = first ? first->next : nullptr;
  if (!first || !second) return;
  for (int i = 0; i < 3; ++i) first->position[i] = shown.first[i], second->position[i] = shown.second[i];
  RecomputeObjectExtents(line);
  if (roof) {
    // Stored in degrees, and before the rebuild so that the roof is rebuilt with the new direction
    // already in place.
    roof->kindValues[0] = shown.degrees;
    RebuildFreehandRoof(roof);
    UpdateObject3D(roof);
  }
  InvalidatePlanView();
  SetListSelection(ActiveDesign->firstFloor, 2, true);
  SelectPlanObject(line, 1, true);
}
