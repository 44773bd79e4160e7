#include "tools/plan_drag_protocol.h"

#include "core/design.h"
#include "platform/ui/messages.h"
#include "tools/snap.h"

#include <initializer_list>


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

bool KeyHeld(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

void Limit(float* v, float low, float high) {
  if (*v < low) *v = low;
  if (*v > high) *v = high;
}

// The coordinate stops at the guide g when it would cross it from the anchor's side a.
void StopAtGuide(float anchor, float* p, float g) {
  const auto whole = [](float v) { return static_cast<int16_t>(static_cast<int32_t>(v)); };
  const int16_t a = whole(anchor), gi = whole(g);
  if (a >= gi && whole(*p) < gi) *p = g;
  if (a <= gi && whole(*p) > gi) *p = g;
}

void Tell(int phase, int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay) {
  if (PlanDragObserver) PlanDragObserver({phase, x, y, px, py, ax, ay});
}
}  // namespace

void ReadConstraintKeys() {
  uint8_t keys = PlanConstraintKeys & static_cast<uint8_t>(~(kShiftKeyBit | kCtrlKeyBit));
  if (KeyHeld(VK_SHIFT)) keys |= kShiftKeyBit;
  if (KeyHeld(VK_CONTROL)) keys |= kCtrlKeyBit;
  PlanConstraintKeys = keys;
}

bool ConstraintKeysChanged() {
  const bool shift = (PlanConstraintKeys & kShiftKeyBit) != 0, ctrl = (PlanConstraintKeys & kCtrlKeyBit) != 0;
  return KeyHeld(VK_SHIFT) != shift || KeyHeld(VK_CONTROL) != ctrl;
}

void ClampPointToPlanLimits(const float* anchor, float* point) {
  const DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!s || !anchor || !point) return;
  // The axes across and up the view (x 0, y 1, z 2) and the guide switch of each
  // (the switches are held y, z, x).
  int across = 0, up = 0;
  switch (s->viewOrientation) {
    case 1: across = 0, up = 1; break;
    case 2: across = 0, up = 2; break;
    case 3: across = 2, up = 1; break;
    default: return;
  }
  if (across == 0) Limit(&point[0], s->planLeft, s->planRight);
  else Limit(&point[2], s->planTop, s->planBottom);
  if (up == 2) Limit(&point[2], s->planTop, s->planBottom);
  else if (point[1] < s->planTop) point[1] = s->planTop;
  const auto guideOn = [s](int axis) { return s->referenceLineFlags[axis == 1 ? 0 : axis == 2 ? 1 : 2] != 0; };
  for (int axis : {across, up})
    if (guideOn(axis)) StopAtGuide(anchor[axis], &point[axis], s->viewReference[axis]);
}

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
