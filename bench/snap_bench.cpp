// One wall-tool drag over a plan of 2,000 walls through the real plan canvas: a press, 200
// moves of 3 pixels along a row of walls and a release, with the object snaps on (mode 501,
// locked) and off (500) in the same run, with the exterior wall tool's own feedback (its band,
// the angle readout and, from a wall's side, the spacing dimensions). The wall each release
// makes is taken away again, so that every drag sees the same plan.
#include <benchmark/benchmark.h>

#include "bench/bench_canvas.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/program/tool_state.h"
#include "plan/plan_canvas.h"
#include "tools/plan_tool_drag.h"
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
constexpr int kWalls = 4 * kRoomsAcross * kRoomsDown;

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
    if (!RemoveWhatTheReleaseMade()) planChanged = true;
    return std::chrono::duration<double, std::micro>(release - firstMove).count();
  }
  // The objects after the plan's own; true when the plan's walls are as they were (the press
  // and release are away from every wall end, so the release makes a new wall).
  bool RemoveWhatTheReleaseMade() {
    LayerRecord* f = design->firstFloor;
    ObjectRecord* last = f->firstObject;
    int points = 0;
    for (int i = 1; i < kWalls && last; ++i, last = last->next) points += last->pointCount;
    if (!last) return false;
    points += last->pointCount;
    FreeObjectList(last->next);
    last->next = nullptr;
    return points == 2 * kWalls;
  }
  HWND frame = nullptr, canvas = nullptr;
  DesignRecord* design = nullptr;
  bool planChanged = false;
};

void BM_WallDragMovesSnapsOnAgainstOff(benchmark::State& state) {
  static SnapPlan plan;
  PlanDragObserver = Observe;
  double on = 0, off = 0;
  int movesOn = 0, movesOff = 0;
  for (auto _ : state) {
    off += plan.Drag(kNoSnapMode);
    movesOff += movesSeen;
    on += plan.Drag(501);
    movesOn += movesSeen;
  }
  PlanDragObserver = nullptr;
  ClearSnapMode();
  const double drags = static_cast<double>(state.iterations());
  if (plan.planChanged) state.SkipWithError("a release changed the plan's walls");
  state.counters["walls"] = kWalls;
  state.counters["moves_per_drag"] = movesOn / drags;
  state.counters["move_us_snaps_off"] = movesOff ? off / movesOff : 0;
  state.counters["move_us_snaps_on"] = movesOn ? on / movesOn : 0;
  state.counters["ratio_on_to_off"] = off > 0 && movesOn ? (on / movesOn) / (off / movesOff) : 0;
}
BENCHMARK(BM_WallDragMovesSnapsOnAgainstOff)->Unit(benchmark::kMillisecond);

}  // namespace
