// The interactive 3D view's compiled scene for a design of 500 walls with 200 windows, at
// 1280 x 800: the replay of the display list that the face emitters record, against the raw
// replay in the same run of a display list of as many lit, textured triangles in the same
// places; and one full recording of that list (the scene's share of a 50 ms frame budget).
//
// The walls' 3D items come from a bench fixture that adds what the wall builder makes of such a
// design: each wall a box of side, top and end faces, and on 200 of them a window: the sides
// cut round the opening, four reveal faces, a frame on each side and the glazing.
//
// Run it as LP_NUM_THREADS=2 ./build/bench/casarix_bench --benchmark_filter=SceneList: the
// software renderer takes its thread count when the first context is made.
#include "bench/kept_state.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "platform/gl/gl.h"
#include "view3d/face_emitters.h"
#include "view3d/render_items.h"
#include "bench/wall_scene.h"

namespace {

using namespace wall_scene;

struct Bench {
  HGLRC rc = nullptr;
  SceneFixture* scene = nullptr;
  GLuint emitted = 0;   // recorded by the emitters
  GLuint baseline = 0;  // the same triangles, lit and textured, as plain GL
};

void Camera() {
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(50.0, double(kWidth) / kHeight, 10.0, 20000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 1500, -900, 0, 0, kWallsDown * kPitchZ / 2, 0, 1, 0);
}

void RecordEmitted(Bench& b) {
  UploadItemTextures(b.scene->items());
  glNewList(b.emitted, GL_COMPILE);
  BeginEmitterRecording();
  for (RenderItem* item = b.scene->items(); item; item = item->next) DrawItemFacesByEmitter(item);
  EndEmitterRecording();
  glEndList();
}

Bench& SharedBench() {
  static Bench bench = [] {
    Bench made;
    made.rc = CreateOffscreenGLContext(kWidth, kHeight);
    if (!made.rc || !MakeOffscreenGLContextCurrent(made.rc)) return made;
    made.scene = new SceneFixture;
    DefineTextures();
    glEnable(GL_DEPTH_TEST);
    made.emitted = glGenLists(1);
    RecordEmitted(made);
    made.baseline = RecordRawQuadList(*made.scene);
    return made;
  }();
  if (bench.rc) MakeOffscreenGLContextCurrent(bench.rc);
  // The scene's design made active for each run: the emitters draw nothing without one, and
  // what another benchmark left active is not this scene's.
  if (bench.scene) bench.scene->Activate();
  return bench;
}

// Whether the frame's middle shows a wall rather than the background.
bool SceneDrawn() {
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<GLubyte> pixels(size_t(kWidth) * kHeight * 3);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  size_t covered = 0;
  for (size_t i = 0; i < pixels.size(); i += 3) covered += pixels[i] != 20 || pixels[i + 1] != 30 || pixels[i + 2] != 40;
  return covered > pixels.size() / 3 / 10;  // at least a tenth of the frame
}

double ReplayFps(GLuint list, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    glClearColor(20 / 255.0f, 30 / 255.0f, 40 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCallList(list);
    glFinish();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return frames / seconds;
}

// Each iteration replays the emitted list and the baseline list for the same number of frames,
// alternating, so both see the same machine load.
void BM_SceneListReplayAgainstRawGl(benchmark::State& state) {
  const bench::KeptState keptState;
  Bench& b = SharedBench();
  if (!b.rc) {
    state.SkipWithError("no GL context");
    return;
  }
  Camera();
  double emitted = 0, raw = 0;
  for (auto _ : state) {
    emitted += ReplayFps(b.emitted, 3);
    raw += ReplayFps(b.baseline, 3);
  }
  ReplayFps(b.emitted, 1);
  if (!SceneDrawn()) state.SkipWithError("the scene was not drawn");
  const double n = double(state.iterations());
  state.counters["emitted_fps"] = emitted / n;
  state.counters["raw_fps"] = raw / n;
  state.counters["ratio"] = emitted / raw;
  state.counters["triangles"] = double(b.scene->triangles());
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["lp_threads"] = threads ? std::atof(threads) : 0;
}
BENCHMARK(BM_SceneListReplayAgainstRawGl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// One recording of the whole list: the upload pre-pass (nothing left to upload) and every item
// through its emitter; the time is reported against the 50 ms budget of an interactive frame.
void BM_SceneListRecording(benchmark::State& state) {
  const bench::KeptState keptState;
  Bench& b = SharedBench();
  if (!b.rc) {
    state.SkipWithError("no GL context");
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    RecordEmitted(b);
    glFinish();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["triangles"] = double(b.scene->triangles());
  state.counters["budget_share"] = seconds / double(state.iterations()) / 0.050;
}
BENCHMARK(BM_SceneListRecording)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
