#include "tools/plan_drag_protocol.h"

#include "tools/snap.h"

ToolDragState PlanToolDrag{};
float DragStartViewRect[4] = {};
float DragStartBox[6] = {};
uint8_t PlanDragMoveDone = 0;
uint8_t PlanConstraintKeys = 0;
uint8_t PlanPreviousConstraintKeys = 0;
uint8_t SnapPressLocked = 0;
uint8_t SnapTemporarySelect = 0;
int32_t SnapRememberedTool = -1;
uint8_t PendingTempObject = 0;
ObjectRecord* PendingTempObjectRef = nullptr;
uint8_t FilletApplied = 0;
void (*PlanDragObserver)(const PlanDragCall& call) = nullptr;

namespace {
void Tell(int phase, int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay) {
  if (PlanDragObserver) PlanDragObserver({phase, x, y, px, py, ax, ay});
}
}  // namespace

// Least forms: no tool acts on the phases yet.
// The press only sets the anchor that direction steps measure from.
void PlanMouseDown(int32_t x, int32_t y) {
  SnapContext& snap = TheSnapContext;
  snap.directionSnapSuspended = 0;
  for (float& end : snap.previousSegmentDragEnds) end = kNoSegmentEnd;
  SnapPoint(x, y, &snap.anchor[0], &snap.anchor[1], &snap.anchor[2], 1, &PlanToolDrag, 1);
  Tell(1, x, y, x, y, x, y);
}
void PlanMouseMove(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay) {
  Tell(2, x, y, px, py, ax, ay);
}
void PlanMouseUp(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay) {
  Tell(3, x, y, px, py, ax, ay);
}
