/*
 * Turns pointer positions into snapped, limited design points and hands them to the active tool as
 * press, move and release. Feedback is drawn in exclusive-or, so a move first repeats the previous
 * drawing exactly to remove it, then draws the new one. That repetition needs the old point, keys,
 * segment ends and snap angle, which are kept in the shared drag and snap contexts between calls.
 * The press must come first, because it sets the anchor that later points are limited from.
 */
#include "tools/plan_drag_protocol.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/geometry/plan_view_state.h"
#include "pages/properties_pane.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "plan/plan_view.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "plan/snap.h"
#include "tools/tool_cleanup.h"
#include "tools/tool_dispatch.h"

#include <algorithm>

#include <initializer_list>

void (*PlanDragObserver)(const PlanDragCall& call) = nullptr;

namespace {

// The high bit tells whether the key is down now; the low bit is left out.
bool KeyHeld(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

void Limit(float* v, float low, float high) {
  if (*v < low) *v = low;
  if (*v > high) *v = high;
}

// The coordinate stops at the guide g when it would cross it from the anchor's side a.
void StopAtGuide(float anchor, float* p, float g) {
  // Fractions are cut toward zero before comparing, so -50.5 counts as -50, and 100.9 does not
  // cross a guide at 100.
  const auto whole = [](float v) { return static_cast<int16_t>(static_cast<int32_t>(v)); };
  const int16_t a = whole(anchor), gi = whole(g);
  // With anchor 50 and guide 100, a point at 150 is set back to 100. An anchor on the guide meets
  // both conditions, so the point is held from either side.
  if (a >= gi && whole(*p) < gi) *p = g;
  if (a <= gi && whole(*p) > gi) *p = g;
}

void Tell(int phase, int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay) {
  if (PlanDragObserver) PlanDragObserver({phase, x, y, px, py, ax, ay});
}
}  // namespace

void ReadConstraintKeys() {
  // Both bits are cleared first so that a released key drops out; the other bits stay, and 0x10
  // with Shift held becomes 0x14.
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
  // z is held between planTop and planBottom, but y has planTop as its lower bound and no upper
  // one.
  if (up == 2) Limit(&point[2], s->planTop, s->planBottom);
  else if (point[1] < s->planTop) point[1] = s->planTop;
  const auto guideOn = [s](int axis) { return s->referenceLineFlags[axis == 1 ? 0 : axis == 2 ? 1 : 2] != 0; };
  for (int axis : {across, up})
    if (guideOn(axis)) StopAtGuide(anchor[axis], &point[axis], s->viewReference[axis]);
}

namespace {

// Points stay unlimited when the press hit something or the select tool is active.
bool ClampsPoints() { return !PlanToolDrag.hit && ActiveToolId != kToolSelect; }

// The track holds two points of three floats: at is 0 for the start and 3 for the moving end.
void SetTrackPoint(int at, const float* p) {
  for (int i = 0; i < 3; ++i) TheDragContext.dragTrack[at + i] = p[i];
}

// The exclusive-or drawing of one entry: NOTXOR and a one-pixel red pen on the canvas's
// private DC, put back at the end.
class XorDrawing {
 public:
  XorDrawing() {
    HDC dc = ActivePlanCanvas ? GetDC(ActivePlanCanvas) : nullptr;
    if (!dc) return;
    oldMode_ = SetROP2(dc, R2_NOTXORPEN);
    pen_ = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    if (pen_) oldPen_ = SelectObject(dc, pen_);
    // A private DC keeps its mode and pen after release, so the tools' later drawing on the canvas
    // uses them.
    ReleaseDC(ActivePlanCanvas, dc);
  }
  ~XorDrawing() {
    HDC dc = ActivePlanCanvas ? GetDC(ActivePlanCanvas) : nullptr;
    if (!dc) return;
    SetROP2(dc, oldMode_);
    if (pen_) {
      // The pen has to be deselected before it can be deleted.
      SelectObject(dc, oldPen_);
      DeleteObject(pen_);
    }
    ReleaseDC(ActivePlanCanvas, dc);
  }
  // A copy would restore the DC and delete the pen a second time.
  XorDrawing(const XorDrawing&) = delete;
  XorDrawing& operator=(const XorDrawing&) = delete;

  // Scrolling draws in the normal mode.
  bool AutoScroll(int32_t x, int32_t y) {
    HDC dc = ActivePlanCanvas ? GetDC(ActivePlanCanvas) : nullptr;
    if (dc) SetROP2(dc, oldMode_);
    const bool scrolled = ActivePlanCanvas && AutoScrollPlanAtEdge(ActivePlanCanvas, POINT{x, y});
    if (dc) {
      oldMode_ = SetROP2(dc, R2_NOTXORPEN);
      ReleaseDC(ActivePlanCanvas, dc);
    }
    return scrolled;
  }

 private:
  int oldMode_ = R2_COPYPEN;
  HPEN pen_ = nullptr;
  HGDIOBJ oldPen_ = nullptr;
};

bool CrossHairsOn() { return ActiveSettings() && ActiveSettings()->crossHairsShown; }

void Snap(int32_t x, int32_t y, float* p) { SnapPoint(x, y, &p[0], &p[1], &p[2], 1, &PlanToolDrag, 1); }

}  // namespace

void PlanMouseDown(int32_t x, int32_t y) {
  Tell(1, x, y, x, y, x, y);
  if (!ActiveDesign || !ActiveSettings()) return;
  PlanDragContext& drag = TheDragContext;
  PlanDragMoveDone = 0;
  drag.previousMoveScrolled = 0;
  SnapTabAllowed = 0;
  drag.downWindowPoint[0] = x, drag.downWindowPoint[1] = y;
  ReadConstraintKeys();
  XorDrawing xor_;
  SnapContext& snap = TheSnapContext;
  // Cleared before the snap, so that a pair found afterwards comes from this press.
  snap.perpendicularReference[0] = snap.perpendicularReference[1] = nullptr;
  snap.perpendicularActive = 0;
  float p[3] = {0, 0, 0};
  Snap(x, y, p);
  if (snap.perpendicularReference[0] && snap.perpendicularReference[1]) {
    snap.perpendicularActive = 1;
    snap.directionSnapSuspended = 1;
  }
  // As its own anchor the point meets the limits but cannot cross a guide.
  if (ClampsPoints()) ClampPointToPlanLimits(p, p);
  for (int i = 0; i < 3; ++i) drag.anchorPoint[i] = p[i];
  SetTrackPoint(0, p);
  SetTrackPoint(3, p);
  if (CrossHairsOn()) DrawCrossHairs(p[0], p[1], p[2]);
  DispatchToolEvent(x, y, p[0], p[1], p[2], 1);
  drag.snapResetPending = 1;
}

void PlanMouseMove(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay) {
  Tell(2, x, y, px, py, ax, ay);
  if (!ActiveDesign || !ActiveSettings()) return;
  PlanDragContext& drag = TheDragContext;
  SnapContext& snap = TheSnapContext;
  // The previous position again, under the keys it was drawn with.
  float before[3] = {0, 0, 0};
  // Snapping depends on the constraint keys, so the old ones are put in for this call and the
  // current ones restored after it.
  const uint8_t keys = PlanConstraintKeys;
  PlanConstraintKeys = PlanPreviousConstraintKeys;
  Snap(px, py, before);
  PlanConstraintKeys = keys;
  // On the first move, values left from an earlier drag must not be replayed as this one's
  // previous drawing.
  if (!PlanDragMoved) {
    for (float& end : snap.previousSegmentDragEnds) end = kNoSegmentEnd;
    drag.previousSnapAngle = -999999.0f;
  }
  if (ClampsPoints()) ClampPointToPlanLimits(drag.anchorPoint, before);
  // Set even when the pointer stood still, whereas PlanDragMoveDone waits until a move gets past
  // the comparison below.
  PlanDragMoved = 1;
  // Done once per press, after the old point has been snapped again and before the new one is.
  if (drag.snapResetPending) {
    ClearSnapMode();
    drag.snapResetPending = 0;
  }
  ReadConstraintKeys();
  float now[3] = {0, 0, 0};
  Snap(x, y, now);
  if (ClampsPoints()) ClampPointToPlanLimits(drag.anchorPoint, now);
  const uint8_t keyBits = kShiftKeyBit | kCtrlKeyBit;
  // After a scroll the move goes on even at an unchanged point, so a pointer resting at the edge
  // keeps scrolling or gets its repaint.
  if (now[0] == before[0] && now[2] == before[2] &&
      (PlanConstraintKeys & keyBits) == (PlanPreviousConstraintKeys & keyBits) && !drag.previousMoveScrolled)
    return;
  XorDrawing xor_;
  SetTrackPoint(3, before);
  const bool scrolled = xor_.AutoScroll(x, y);
  if (!scrolled) {
    if (drag.previousMoveScrolled) {
      // The repaint took the old feedback away.
      InvalidateRect(ActivePlanCanvas, nullptr, FALSE);
      // Paints at once; a later paint would wipe out the new feedback drawn below.
      UpdateWindow(ActivePlanCanvas);
      if (CrossHairsOn()) EraseCrossHairs();
    } else {
      if (CrossHairsOn()) DrawCrossHairs(before[0], before[1], before[2]);
      float ends[4];
      // The snap of the new point has already overwritten the ends and angle, so they are set
      // aside while the tool repeats its old drawing and put back afterwards. Going from A to B to
      // C, the second move redraws B with B's values, then draws C.
      std::copy(snap.segmentDragEnds, snap.segmentDragEnds + 4, ends);
      const float angle = snap.lastSnapAngle;
      const uint8_t current = PlanConstraintKeys;
      std::copy(snap.previousSegmentDragEnds, snap.previousSegmentDragEnds + 4, snap.segmentDragEnds);
      snap.lastSnapAngle = drag.previousSnapAngle;
      PlanConstraintKeys = PlanPreviousConstraintKeys;
      DispatchToolEvent(px, py, before[0], before[1], before[2], 2);
      std::copy(ends, ends + 4, snap.segmentDragEnds);
      snap.lastSnapAngle = angle;
      PlanConstraintKeys = current;
    }
  }
  PlanDragMoveDone = 1;
  drag.previousSnapAngle = snap.lastSnapAngle;
  SetTrackPoint(3, now);
  if (CrossHairsOn()) DrawCrossHairs(now[0], now[1], now[2]);
  DispatchToolEvent(x, y, now[0], now[1], now[2], 2);
  drag.previousMoveScrolled = scrolled ? 1 : 0;
  // Copied after the dispatch, so that changes the tool made while drawing are included when the
  // next move repeats it.
  std::copy(snap.segmentDragEnds, snap.segmentDragEnds + 4, snap.previousSegmentDragEnds);
  drag.previousSnapAngle = snap.lastSnapAngle;
}

void PlanMouseUp(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay) {
  Tell(3, x, y, px, py, ax, ay);
  if (!ActiveDesign || !ActiveSettings()) return;
  PlanDragContext& drag = TheDragContext;
  drag.previousMoveScrolled = 0;
  drag.upWindowPoint[0] = x, drag.upWindowPoint[1] = y;
  {
    // The inner block restores the canvas's mode and pen before the properties pane is updated.
    XorDrawing xor_;
    float p[3] = {0, 0, 0};
    Snap(x, y, p);
    if (ClampsPoints()) ClampPointToPlanLimits(drag.anchorPoint, p);
    std::copy(p, p + 3, drag.upPoint);
    SetTrackPoint(3, p);
    // When the release is at the last drawn point, this second drawing takes the cross hairs away.
    if (CrossHairsOn()) DrawCrossHairs(p[0], p[1], p[2]);
    DispatchToolEvent(x, y, p[0], p[1], p[2], 3);
  }
  SnapContext& snap = TheSnapContext;
  // The references serve one gesture and are dropped with it.
  snap.perpendicularReference[0] = snap.perpendicularReference[1] = nullptr;
  snap.perpendicularActive = 0;
  SnapTabAllowed = 1;
  UpdatePropertiesPane(1);
}
