// A final frame of 8 accumulation passes over the design of 500 walls with 200 windows and a
// roof at 1280 x 800, through the render driver (each pass draws the list in immediate mode
// through the final passes, holes cut through the stencil), against 8 plain frames of the same
// scene in the same run (the interactive view's compiled scene replayed, no accumulation). The
// walls' items come from the bench fixture of bench/wall_scene.h, each window's wall sides also
// carrying the window as a hole as the wall builder gives them; the roof is 20 ridged items of
// kind 14 over the rows of walls. Also reported: the share of the final frame that the
// accumulation itself takes (8 sums and the return, timed alone on the same buffers).
//
// Run it as LP_NUM_THREADS=2 ./build/bench/casarix_bench --benchmark_filter=FinalFrame: the
// software renderer takes its thread count when the first context is made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "bench/wall_scene.h"
#include "platform/gl/accumulation.h"
#include "platform/ui/ui.h"
#include "shell/startup.h"
#include "shell/status_bar.h"
#include "view3d/compiled_scene.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_state.h"
#include "view3d/window/render_window.h"
#include "view3d/window/view3d_window.h"

namespace {

using namespace wall_scene;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct FinalBench {
  HWND window = nullptr;
  SceneFixture* scene = nullptr;
  DesignRecord* design = nullptr;
  RenderItem* items = nullptr;
  size_t holes = 0;
};

RenderItem* Quad(int16_t kind, const float p[4][3], float ny) {
  RenderItem* item = NewRenderItem();
  item->kind = kind;
  item->colour2 = {42000, 22000, 18000};
  auto* v = static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex)));
  for (int k = 0; k < 4; ++k) v[k].x = p[k][0], v[k].y = p[k][1], v[k].z = p[k][2];
  AppendRenderFace(v, 4, 0, ny, 0, item);
  return item;
}

// The windows as holes of their walls' sides, and a roof of two slopes over each row of walls.
void CompleteScene(FinalBench& b) {
  RenderItem* last = b.items;
  while (last->next) last = last->next;
  for (const SceneFixture::PlacedWall& w : b.scene->walls()) {
    if (w.index % 5 >= 2) continue;
    const float a = w.x0 + (kLength - kWindowWidth) / 2, c = a + kWindowWidth;
    for (RenderItem* item = b.items; item; item = item->next) {
      if (item->owner != w.wall || item->role != RenderRole::kWall) continue;
      const float z = item->faces->vertices[0].z;
      const float p[4][3] = {{a, -kSill, z}, {c, -kSill, z}, {c, -kHead, z}, {a, -kHead, z}};
      RenderItem* hole = Quad(0, p, 0);
      hole->next = item->holes;
      item->holes = hole;
      ++b.holes;
    }
  }
  const float left = -kWallsAcross * kPitchX / 2, right = left + kWallsAcross * kPitchX;
  for (int row = 0; row < kWallsDown; ++row) {
    const float z0 = row * kPitchZ - 10, z1 = z0 + kPitchZ, mid = (z0 + z1) / 2;
    const float eave = -kHeightOfWalls, ridge = -kHeightOfWalls - 40;
    const float front[4][3] = {{left, eave, z0}, {right, eave, z0}, {right, ridge, mid}, {left, ridge, mid}};
    const float back[4][3] = {{left, ridge, mid}, {right, ridge, mid}, {right, eave, z1}, {left, eave, z1}};
    for (const auto* p : {front, back}) {
      RenderItem* roof = Quad(ObjectKind::Roof, p, -1);
      last->next = roof;
      roof->prev = last;
      last = roof;
    }
  }
}

FinalBench& SharedFinalBench() {
  static FinalBench bench = [] {
    FinalBench made;
    RegisterWindowClasses(GetModuleHandle(nullptr));
    made.scene = new SceneFixture;
    made.design = ActiveDesign;
    SetSceneCamera(ActiveSettings());
    ActiveSettings()->DisplayToggles3D = 0;
    ActiveSettings()->drawingOptions3D = 255;
    ActiveSettings()->shadowPass = 0;
    made.items = made.scene->items();
    made.window = CreateWindowEx(0, "RenderClass", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                 nullptr, nullptr, nullptr);
    if (!made.window || !RenderContext) return made;
    DefineTextures();
    CompleteScene(made);
    return made;
  }();
  ActiveDesign = bench.design;
  RenderItemList = bench.items;
  return bench;
}

void BM_FinalFrameAgainstPlainFrames(benchmark::State& state) {
  FinalBench& b = SharedFinalBench();
  if (!b.window || !RenderContext) {
    state.SkipWithError("no render window");
    return;
  }
  DesignSettings* s = ActiveSettings();
  s->finalQualityLevel = 8;
  double final = 0, plain = 0, accumulation = 0;
  SetupNavigationFrame();
  DrawNavigationEnvironment(s);
  DrawRenderItemsInStyle(b.items);  // records the scene once
  for (auto _ : state) {
    FinalRenderRunning = 1;
    auto start = Clock::now();
    RenderAntialiasedFrame();
    glFinish();
    final += Seconds(start);
    FinalRenderRunning = 0;

    start = Clock::now();
    GlAccumClear();
    for (int pass = 0; pass < 8; ++pass) GlAccumAdd(1.0f / 8.0f);
    GlAccumReturn(1.0f);
    glFinish();
    accumulation += Seconds(start);

    SetupNavigationFrame();
    DrawNavigationEnvironment(s);
    DrawRenderItemsInStyle(b.items);  // records again after the set-up dropped the lists
    glFinish();
    start = Clock::now();
    for (int frame = 0; frame < 8; ++frame) {
      DrawNavigationEnvironment(s);
      DrawRenderItemsInStyle(b.items);
      glFinish();
    }
    plain += Seconds(start);
  }
  const double n = double(state.iterations());
  state.counters["final_ms"] = 1000 * final / n;
  state.counters["plain8_ms"] = 1000 * plain / n;
  state.counters["ratio"] = final / plain;
  state.counters["accum_share"] = accumulation / final;
  state.counters["holes"] = double(b.holes);
  state.counters["triangles"] = double(b.scene->triangles());
  GLint accumBits = 0;
  glGetIntegerv(GL_ACCUM_RED_BITS, &accumBits);
  state.counters["accum_red_bits"] = accumBits;
  state.counters["accum_fallback"] = GlAccumUsesFallback() ? 1 : 0;
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["lp_threads"] = threads ? std::atof(threads) : 0;
}
BENCHMARK(BM_FinalFrameAgainstPlainFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
