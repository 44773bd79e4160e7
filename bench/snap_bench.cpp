// One wall-tool drag over a plan of 2,000 walls through the real plan canvas: a press, 200
// moves of 3 pixels along a row of walls and a release, with the object snaps on (mode 501,
// locked) and off (500) in the same run. Until the wall tool lands, 7050's handler is a
// stand-in that draws the tool's band from the anchor in exclusive-or.
#include <benchmark/benchmark.h>

#include "bench/bench_canvas.h"
#include "core/design.h"
#include "core/tool_state.h"
#include "plan/plan_canvas.h"
#include "plan/plan_fills.h"
#include "plan/plan_tool_drag.h"
#include "plan/plan_view.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/ui.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_cleanup.h"
#include "tools/tool_dispatch.h"

#include <chrono>

namespace {

constexpr int kRoomsAcross = 25, kRoomsDown = 20;  // 500 rooms of four two-point walls
constexpr float kPitch = 90.0f, kRoom = 80.0f;
constexpr int kMoves = 200, kStep = 3;

// The wall tool's feedback: its band from the anchor to the point, drawn in exclusive-or (the
// protocol erases by dispatching the previous point again).
void WallToolStandIn(const ToolEvent& e) {
  if (e.phase != 2) return;
  HDC dc = GetDC(ActivePlanCanvas);
  SetROP2(dc, R2_NOTXORPEN);
  const float to[3] = {e.x, e.y, e.z};
  DrawSegmentHighlightBand(dc, TheDragContext.anchorPoint, to, 6.0f, false);
  ReleaseDC(ActivePlanCanvas, dc);
}

using Clock = std::chrono::steady_clock;
Clock::time_point firstMove, release;
int movesSeen = 0;

// The moves run from the first move entry to the release entry: the loop's reading of the
// injected pointer, the snapping and the erase and draw of each move.
void Observe(const PlanDragCall& call) {
  if (call.phase == 2 && movesSeen++ == 0) firstMove = Clock::now();
  if (call.phase == 3) release = Clock::now();
}

struct SnapPlan {
  SnapPlan() {
    const bench::BenchCanvas b = bench::MakeBenchCanvas("SnapBenchFrame");
    frame = b.frame, canvas = b.canvas, design = b.design;
    const float startX = -kPitch * kRoomsAcross / 2.0f, startZ = -kPitch * kRoomsDown / 2.0f;
    for (int i = 0; i < kRoomsAcross; ++i) {
      for (int j = 0; j < kRoomsDown; ++j) {
        const float x = startX + kPitch * i, z = startZ + kPitch * j;
        LayerRecord* f = design->firstFloor;
        plan_testing::MakeWall(f, {{x, z}, {x + kRoom, z}}, false, 6);
        plan_testing::MakeWall(f, {{x + kRoom, z}, {x + kRoom, z + kRoom}}, false, 6);
        plan_testing::MakeWall(f, {{x + kRoom, z + kRoom}, {x, z + kRoom}}, false, 6);
        plan_testing::MakeWall(f, {{x, z + kRoom}, {x, z}}, false, 6);
      }
    }
    ResetPlanView();
    ZoomViewToFit(canvas);
    InvalidateRect(canvas, nullptr, FALSE);
    UpdateWindow(canvas);
  }
  // One drag; the time of its moves.
  double Drag(int32_t snapMode) {
    ActiveDesign = design;
    ActivePlanCanvas = canvas;
    ActiveToolId = 7050;
    ActiveSnapMode = snapMode;
    SnapModeSticky = snapMode != kNoSnapMode;
    PlanToolDrag = ToolDragState{};
    const POINT press{100, 100};
    casarix::InjectMouseDown(canvas, VK_LBUTTON, press.x, press.y);
    casarix::FlushInjected();
    MSG m;
    while (PeekMessage(&m, canvas, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    for (int i = 1; i <= kMoves; ++i) casarix::InjectMouseMove(canvas, press.x + kStep * i, press.y + (i % 2));
    casarix::InjectMouseUp(canvas, VK_LBUTTON, press.x + kStep * kMoves, press.y);
    POINT anchor = press;
    HDC dc = GetDC(canvas);
    DPtoLP(dc, &anchor, 1);
    movesSeen = 0;
    RunPlanToolDrag(dc, canvas, anchor.x, anchor.y);
    ReleaseDC(canvas, dc);
    casarix::ClearInjected();
    return std::chrono::duration<double, std::micro>(release - firstMove).count();
  }
  HWND frame = nullptr, canvas = nullptr;
  DesignRecord* design = nullptr;
};

void BM_WallDragMovesSnapsOnAgainstOff(benchmark::State& state) {
  static SnapPlan plan;
  ToolEventHandler = WallToolStandIn;
  PlanDragObserver = Observe;
  double on = 0, off = 0;
  int movesOn = 0, movesOff = 0;
  for (auto _ : state) {
    off += plan.Drag(kNoSnapMode);
    movesOff += movesSeen;
    on += plan.Drag(501);
    movesOn += movesSeen;
  }
  ToolEventHandler = nullptr;
  PlanDragObserver = nullptr;
  ClearSnapMode();
  const double drags = static_cast<double>(state.iterations());
  state.counters["walls"] = 4.0 * kRoomsAcross * kRoomsDown;
  state.counters["moves_per_drag"] = movesOn / drags;
  state.counters["move_us_snaps_off"] = movesOff ? off / movesOff : 0;
  state.counters["move_us_snaps_on"] = movesOn ? on / movesOn : 0;
  state.counters["ratio_on_to_off"] = off > 0 && movesOn ? (on / movesOn) / (off / movesOff) : 0;
}
BENCHMARK(BM_WallDragMovesSnapsOnAgainstOff)->Unit(benchmark::kMillisecond);

}  // namespace
