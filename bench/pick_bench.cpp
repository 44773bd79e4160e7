// A 3D pick over the design of 500 walls with 200 windows at 1280 x 800, against the same run's
// first frame of a drag (SetupNavigationFrame dropping the lists, then a frame that records them):
// the pick draws that frame's scene once more in selection mode through freshly recorded lists,
// so it should cost about one such frame (target: at most 1.5 times).
#include "bench/kept_state.h"
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/wall_scene.h"
#include "platform/gl/pick_names.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/compiled_scene.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_state.h"
#include "window3d/pick_3d.h"

namespace {

using namespace wall_scene;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The names the picks handed out to the scene's items, given back: the kept scene outlives the
// run, and with its names in the table every item a later benchmark frees looked its own up in
// a table of thousands (one wall's 3D update read 15 % slower after this benchmark).
void ReleaseNames(const RenderItem* list) {
  for (const RenderItem* item = list; item; item = item->next) {
    ReleaseItemPickName(item);
    ReleaseNames(item->holes);
    ReleaseNames(item->attached);
  }
}

void BM_PickAgainstFirstDragFrame(benchmark::State& state) {
  const bench::KeptState keptState;
  static TestGlWindow* window = new TestGlWindow(kWidth, kHeight);
  static HGLRC rc = window->CreateCurrentContext();
  if (!rc) {
    state.SkipWithError("no GL context");
    return;
  }
  wglMakeCurrent(window->dc(), rc);
  static SceneFixture* scene = [] {
    auto* made = new SceneFixture;
    DefineTextures();
    return made;
  }();
  scene->Activate();
  DesignSettings* s = ActiveSettings();
  SetSceneCamera(s);
  RenderItemList = scene->items();
  double frame = 0, pick = 0;
  int hits = 0;
  for (auto _ : state) {
    const auto frameStart = Clock::now();
    SetupNavigationFrame();
    DrawNavigationEnvironment(s);
    DrawRenderItemsInStyle(RenderItemList);
    PresentViewFrame();
    glFinish();
    frame += Seconds(frameStart);
    const auto pickStart = Clock::now();
    const PickResult r = PickRenderItemAt(kWidth / 2, kHeight / 2, false);
    glFinish();
    pick += Seconds(pickStart);
    if (r.kind == PickResult::kItem) ++hits;
  }
  ReleaseNames(RenderItemList);
  const double n = double(state.iterations());
  state.counters["frame_ms"] = frame / n * 1000;
  state.counters["pick_ms"] = pick / n * 1000;
  state.counters["ratio"] = pick / frame;
  state.counters["item_hits"] = hits;
}
BENCHMARK(BM_PickAgainstFirstDragFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
