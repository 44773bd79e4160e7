#include "tools/outline_tool.h"

#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/profile/tools.h"
#include "core/kinds/shape_factory.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_dispatch.h"
#include "plan/plan_lines.h"
#include "plan/plan_redraw.h"
#include "plan/plan_view.h"
#include "platform/base/clock.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "services/status_readouts.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_cleanup.h"

#include <climits>
#include <cmath>
#include <initializer_list>

namespace {

constexpr int16_t kFoundationPerimeterTag = 54;
constexpr float kLabelOffset = 10.0f;

// The snap pane's hold on the mode, as it was at the press.
uint8_t SnapHeldAtPress = 0;

using Point = float[3];

void Copy(const float* from, float* to) { std::copy(from, from + 3, to); }

// The running program's rules of the entry.
const ToolsProfile::OutlineEntryRules& Rules() { return CurrentToolsProfile().outlineEntry; }

bool CrossHairsOn(const DesignSettings* s) { return s->crossHairsShown != 0 && Rules().crossHairs; }

// The state of one run of the corner loop.
struct CornerLoop {
  HDC dc = nullptr;
  DesignSettings* s = nullptr;
  ObjectRecord* object = nullptr;
  LayerRecord* floor = nullptr;
  bool curved = false;
  Point start{}, last{}, tracked{};
  POINT cursor{};
  bool labelsFresh = true, eraseLabels = false, scrolledLastPass = false, repaintPending = false;
  bool legsDrawn = false;

  RECT Client() const {
    RECT r{};
    GetClientRect(ActivePlanCanvas, &r);
    POINT c[2] = {{r.left, r.top}, {r.right, r.bottom}};
    DPtoLP(dc, c, 2);
    return {c[0].x, c[0].y, c[1].x, c[1].y};
  }
  void CrossHairs(const float* p) const {
    if (CrossHairsOn(s)) DrawCrossHairs(p[0], p[1], p[2]);
  }
  void Band(const float* to) const {
    if (to[0] != last[0] || to[1] != last[1] || to[2] != last[2])
      DrawProjectedLine(dc, last[0], last[1], last[2], to[0], to[1], to[2], false);
  }
  void ObjectImage() const {
    const RECT clip = Client();
    DrawPlanObject(dc, object, &clip, kDrawAll | kDrawXorFeedback, nullptr);
  }
  // The measured label of the segment from the last corner to p.
  void SegmentLabel(const float* p) const {
    const float a[2] = {last[0], last[2]}, b[2] = {p[0], p[2]};
    DrawMeasuredSegment(dc, a, b, a, b, true, kLabelOffset, true, false, 0.0f, true, nullptr);
  }
  // Its two legs along x and z, with extension lines.
  void LegLabels(const float* p) const {
    const float a[2] = {last[0], last[2]}, across[2] = {p[0], last[2]}, down[2] = {last[0], p[2]};
    DrawMeasuredSegment(dc, a, across, a, across, true, kLabelOffset, true, false, 0.0f, false, nullptr);
    DrawMeasuredSegment(dc, a, down, a, down, true, kLabelOffset, true, false, 0.0f, false, nullptr);
  }
  // The band's length in the status bar, and with the program's rule its direction (the plan
  // angle from the last corner to p) beside it.
  void ShowBandReadout(const float* p) const {
    float length = 0.0f;
    const float angle = PolarFromPoints(last[0], last[2], p[0], p[2], &length);
    const float designLength = PlanPointsToDesign(length, s, 0);
    if (Rules().showsAngle) ShowLengthAndAngleInStatusBar(designLength, angle * 180.0f / 3.14159265358979f);
    else ShowLengthInStatusBar(designLength);
  }
  bool Slanted(const float* p) const {
    return RoundToDevice(p[0]) != RoundToDevice(last[0]) && RoundToDevice(p[2]) != RoundToDevice(last[2]);
  }
  // Takes the labels of the current rubber band away: the segment's (when asked) and its legs.
  void EraseBandLabels(bool segment) {
    if (labelsFresh) return;
    if (segment) SegmentLabel(tracked);
    if (legsDrawn) LegLabels(tracked);
    legsDrawn = false;
  }

  // One tracking pass: the band, crosshairs and labels follow the snapped cursor, or the point
  // given (logical units); the pass works only when the point or the Shift and Ctrl keys
  // changed, or the pass before scrolled.
  void Track(const POINT* given = nullptr);
  // Appends p as a corner, keeping the object's exclusive-or image right.
  void AddCorner(const float* p);
  // The repaint after a scroll, with the object left out (its image is drawn in exclusive-or).
  void RepaintWithoutObject();
};

void CornerLoop::Track(const POINT* given) {
  POINT at{};
  if (given) at = *given;
  else GetPlanCursorPosition(&at);
  if (at.x == cursor.x && at.y == cursor.y && !ConstraintKeysChanged() && !scrolledLastPass) return;
  ReadConstraintKeys();
  Point p{tracked[0], tracked[1], tracked[2]};
  SnapPoint(at.x, at.y, &p[0], &p[1], &p[2], 1, nullptr, 1);
  ClampPointToPlanLimits(TheDragContext.anchorPoint, p);
  CrossHairs(tracked);
  Band(tracked);
  const int mode = SetROP2(dc, R2_COPYPEN);
  const bool scrolled = AutoScrollPlanAtEdge(ActivePlanCanvas, at);
  SetROP2(dc, mode);
  if (scrolled) {
    repaintPending = true;
    eraseLabels = false;
  } else if (scrolledLastPass) {
    InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
    UpdateWindow(ActivePlanCanvas);
    EraseCrossHairs();
    eraseLabels = false;
  } else {
    eraseLabels = true;
  }
  scrolledLastPass = scrolled;
  CrossHairs(p);
  Band(p);
  ShowBandReadout(p);
  if (!labelsFresh && eraseLabels) {
    SegmentLabel(tracked);
    if (legsDrawn) LegLabels(tracked);
  } else {
    labelsFresh = false;
  }
  SegmentLabel(p);
  legsDrawn = Slanted(p);
  if (legsDrawn) LegLabels(p);
  Copy(p, tracked);
  cursor = at;
}

void CornerLoop::RepaintWithoutObject() {
  const int32_t categories = object->planCategories;
  object->planCategories = 0;
  InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
  UpdateWindow(ActivePlanCanvas);
  object->planCategories = categories;
  EraseCrossHairs();
  CrossHairs(tracked);
  repaintPending = false;
}

void CornerLoop::AddCorner(const float* p) {
  ObjectImage();
  PolylineBuilderStep(object, p[0], p[1], p[2], floor, 2, true);
  if (curved) ComputeCurveHandles(object);
  if (repaintPending) RepaintWithoutObject();
  ObjectImage();
  ShowLengthInStatusBar(0.0f);
}

// Keys that never end the entry: Shift, and Ctrl unless the program ends the entry with it.
bool IsConstraintKey(const MSG& m) {
  return m.message == WM_KEYDOWN && (m.wParam == VK_SHIFT || (m.wParam == VK_CONTROL && !Rules().ctrlEnds));
}

// Takes the release of a Tab key when it is already waiting; never waits for it.
void DropWaitingTabRelease() {
  MSG m;
  if (PeekMessage(&m, nullptr, WM_KEYUP, WM_KEYUP, PM_NOREMOVE) && m.wParam == VK_TAB)
    PeekMessage(&m, nullptr, WM_KEYUP, WM_KEYUP, PM_REMOVE);
}

// Drops the clicks and keys that reach the queue within the double-click time from `since`
// (the time of the message that ended the outline), so that the rest of a finishing double
// click starts nothing; waits until that time has passed. Between looks at the queue it waits
// for new input rather than searching the queue again and again.
void SwallowFinishingClicks(DWORD since) {
  const DWORD speed = ReadDoubleClickSpeed();
  for (;;) {
    bool took = false;
    for (UINT kind : {UINT(WM_LBUTTONDOWN), UINT(WM_RBUTTONDOWN), UINT(WM_LBUTTONDBLCLK), UINT(WM_KEYDOWN)}) {
      MSG m;
      if (!PeekMessage(&m, nullptr, kind, kind, PM_NOREMOVE) || m.time - since > speed) continue;
      PeekMessage(&m, nullptr, kind, kind, PM_REMOVE);
      took = true;
      break;
    }
    if (took) continue;
    const DWORD waited = GetTickCount() - since;
    if (waited > speed) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, speed - waited + 1, QS_MOUSEBUTTON | QS_KEY);
  }
}

enum class LoopEnd { Finished, Cancelled };

// Runs the corners until the outline is finished or cancelled; `endTime` gets the time of the
// message that ended it.
LoopEnd RunCornerLoop(CornerLoop& loop, bool closed, DWORD* endTime) {
  ObjectRecord* o = loop.object;
  for (;;) {
    PlanDragMoved = 1;
    MSG msg{};
    if (!CheckUserInterruptWithDoubleClick(&msg)) {
      const bool tab = msg.message == WM_KEYDOWN && msg.wParam == VK_TAB;
      SnapTabAllowed = 1;
      if (tab) {
        DropWaitingTabRelease();
        if (Rules().tabCyclesSnaps) CycleSnapMode();
      }
      SnapTabAllowed = 0;
      loop.Track();
      continue;
    }
    if (IsConstraintKey(msg)) continue;
    *endTime = msg.time;
    // The band is brought to where the click or key happened first, in case it came before
    // the last moves were tracked.
    POINT at = msg.pt;
    ScreenToClient(ActivePlanCanvas, &at);
    DPtoLP(loop.dc, &at, 1);
    loop.Track(&at);
    const bool left = msg.message == WM_LBUTTONDOWN;

    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      loop.EraseBandLabels(true);
      loop.Band(loop.tracked);
      loop.ObjectImage();
      return LoopEnd::Cancelled;
    }
    loop.EraseBandLabels(loop.curved);
    loop.labelsFresh = true;
    Point previous;
    Copy(loop.last, previous);
    loop.Band(loop.tracked);
    Copy(loop.tracked, loop.last);
    Copy(loop.tracked, TheDragContext.anchorPoint);
    const float* p = loop.tracked;
    if (left || o->pointCount < 2) {
      const float same = Rules().sameCorner;
      if (std::fabs(p[0] - previous[0]) <= same && std::fabs(p[1] - previous[1]) <= same &&
          std::fabs(p[2] - previous[2]) <= same)
        continue;
      if (ScaleToScreen(Distance2D(loop.start[0], loop.start[2], p[0], p[2])) >= Rules().closeDistance) {
        loop.AddCorner(p);
        continue;
      }
      loop.ObjectImage();
      if (!closed) PolylineBuilderStep(o, p[0], p[1], p[2], loop.floor, 2, true);
    } else {
      loop.ObjectImage();
    }
    o->kind = closed ? ObjectKind::ClosedPolygon : ObjectKind::OpenPolyline;
    o->closed = closed ? 1 : 0;
    PolylineBuilderStep(o, p[0], p[1], p[2], loop.floor, 3, true);
    return LoopEnd::Finished;
  }
}

// The pen of the tool selected into the canvas's DC for one call.
class ToolPen {
 public:
  ToolPen(HDC dc, int16_t kindTag) : dc_(dc) {
    if (!dc_) return;
    pen_ = CreatePen(PS_SOLID, kindTag == kFoundationPerimeterTag ? 2 : 1, RGB(255, 0, 0));
    if (pen_) old_ = SelectObject(dc_, pen_);
  }
  ~ToolPen() {
    if (!pen_) return;
    SelectObject(dc_, old_);
    DeleteObject(pen_);
  }
  ToolPen(const ToolPen&) = delete;
  ToolPen& operator=(const ToolPen&) = delete;

 private:
  HDC dc_;
  HPEN pen_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

int32_t CountPoints(const ObjectRecord* o) {
  int32_t n = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) ++n;
  return n;
}

}  // namespace

ObjectRecord* OutlineDrawingTool(int32_t, int32_t, float, float, float, int16_t phase, uint8_t curved,
                                 uint8_t closed, int16_t kindTag) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return nullptr;
  const bool resetsSnaps = Rules().tabCyclesSnaps;
  if (phase == 1 && resetsSnaps) {
    SnapHeldAtPress = SnapModeSticky;
    SnapModeSticky = 1;
  }
  PlanCanvasDC canvas;
  ToolPen pen(canvas.dc, kindTag);
  PlanToolDragging = 1;
  if (phase != 3) {
    OutlineLoopActive = 0;
    return nullptr;
  }
  CornerLoop loop;
  loop.dc = canvas.dc;
  loop.s = s;
  loop.curved = curved != 0;
  loop.floor = design->workingFloor;
  // The first corner: the press (the release is put there), or where the press was released.
  if (Rules().startsAtRelease) {
    Copy(TheDragContext.upPoint, loop.start);
    Copy(loop.start, TheDragContext.anchorPoint);
  } else {
    Copy(TheDragContext.anchorPoint, loop.start);
    Copy(loop.start, TheDragContext.upPoint);
  }
  if (resetsSnaps) {
    SnapModeSticky = SnapHeldAtPress;
    ClearSnapMode();
  }
  Copy(loop.start, loop.last);
  Copy(loop.start, loop.tracked);
  // No position the cursor can have: the first pass draws the band wherever the release was.
  loop.cursor = {INT32_MIN, INT32_MIN};
  if (loop.floor && canvas.dc)
    loop.object = PolylineBuilderStep(nullptr, loop.start[0], loop.start[1], loop.start[2], loop.floor, 1, true);
  DWORD endTime = GetTickCount();
  if (loop.object) {
    loop.CrossHairs(loop.start);
    OutlineLoopActive = 1;
    loop.labelsFresh = true;
    if (RunCornerLoop(loop, closed != 0, &endTime) == LoopEnd::Cancelled) {
      UnlinkObject(loop.object);
      FreeObject(loop.object);
      loop.object = nullptr;
      InvalidatePlanView();
    }
    loop.CrossHairs(loop.tracked);
  }
  if (ObjectRecord* o = loop.object) {
    o->pointCount = CountPoints(o);
    if (loop.curved) ComputeCurveHandles(o);
    o->penColour = s->wallColour;
    InvalidatePlanView();
    RecomputeObjectExtents(o);
  }
  SwallowFinishingClicks(endTime);
  EndToolDrag();
  PlanToolDragging = 0;
  ShowLengthInStatusBar(0.0f);
  if (resetsSnaps) ClearSnapMode();
  else if (s->crossHairsShown) SetCursorVisible(true);
  OutlineLoopActive = 0;
  return loop.object;
}
