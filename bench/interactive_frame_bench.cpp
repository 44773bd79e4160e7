// The interactive 3D frame over the design of 500 walls with 200 windows at 1280 x 800 (and over
// the large design of 2,000 walls with 800 windows and a roof):
// - frames after the first (sky, ground, skirt and scene replayed from their display lists,
//   the frame presented) against the raw replay, in the same run, of a display list holding as
//   many lit, textured triangles;
// - one step of the cut-away drag (the position from the thumb's place, the range and plane,
//   the frame with the cut on) against one navigation frame of the same scene, alternating;
// - one wall changed: its items freed and made again, the scene recorded again, the next frame
//   finished; the split is reported (items, recording, frame) against the 50 ms target;
// - the animator's frame (its environment and its scene of the same items, see-through off)
//   against the editor's frame of the same scene, alternating;
// - one step of a key-point drag in the animator with "Update 3D On Drag" on (the path's headings,
//   the camera moved to the dragged key point, one animator frame) against the animator's frame
//   alone at the same camera, alternating.
//
// Run it as LP_NUM_THREADS=2 ./build/bench/casarix_bench --benchmark_filter=InteractiveFrame:
// the software renderer takes its thread count when the first context is made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "bench/kept_state.h"
#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/record_edits.h"
#include "apps/animator/engine/select_tool.h"
#include "apps/animator/engine/interactive_frames.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/outline.h"
#include "bench/animator_site.h"
#include "bench/wall_scene.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/compiled_scene.h"
#include "view3d/environment_lists.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "window3d/cutaway_slider.h"

namespace {

using namespace wall_scene;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct FrameBench {
  TestGlWindow* window = nullptr;
  HGLRC rc = nullptr;
  SceneFixture* scene = nullptr;
  GLuint baseline = 0;
  size_t triangles = 0;
};

// The bench of a design size, made at first use; the scene list of the design before is let go,
// so that the first frame after a switch records this design's.
FrameBench& SharedFrameBench(SceneSize size = {}) {
  static TestGlWindow* window = new TestGlWindow(kWidth, kHeight);
  static HGLRC rc = window->CreateCurrentContext();
  static FrameBench small, large;
  static const FrameBench* current = nullptr;
  FrameBench& bench = size.roof ? large : small;
  if (rc) wglMakeCurrent(window->dc(), rc);
  if (rc && !bench.scene) {
    bench.window = window;
    bench.rc = rc;
    bench.scene = new SceneFixture(size);
    bench.triangles = bench.scene->triangles();
    DefineTextures();
    bench.baseline = RecordRawQuadList(*bench.scene);
  }
  if (bench.scene) {
    bench.scene->Activate();
    SetSceneCamera(ActiveSettings(), size);
    if (current != &bench) DeleteSceneDisplayList();
    current = &bench;
  }
  return bench;
}

void Frame(FrameBench& b) {
  DrawNavigationEnvironment(ActiveSettings(), b.scene->items());
  DrawRenderItemsInStyle(b.scene->items());
  PresentViewFrame();
  glFinish();
}

double InteractiveFps(FrameBench& b, int frames) {
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) Frame(b);
  return frames / Seconds(start);
}

// The raw replay under the frame's own projection and camera, so both cover the same pixels.
double RawFps(FrameBench& b, int frames) {
  GLdouble projection[16], camera[16];
  DrawNavigationEnvironment(ActiveSettings());
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetDoublev(GL_MODELVIEW_MATRIX, camera);
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(camera);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCallList(b.baseline);
    glFinish();
  }
  return frames / Seconds(start);
}

// Frames after the first of a drag, alternating with the raw replay so both see the same load.
void InteractiveAgainstRaw(benchmark::State& state, SceneSize size) {
  const bench::KeptState keptState;
  FrameBench& b = SharedFrameBench(size);
  if (!b.rc || !b.scene) {
    state.SkipWithError("no GL context");
    return;
  }
  SetupNavigationFrame();
  Frame(b);  // the first frame records every list
  double frames = 0, raw = 0;
  for (auto _ : state) {
    SetupNavigationFrame();
    Frame(b);
    frames += InteractiveFps(b, 3);
    raw += RawFps(b, 3);
  }
  const double n = double(state.iterations());
  state.counters["frame_fps"] = frames / n;
  state.counters["raw_fps"] = raw / n;
  state.counters["ratio"] = frames / raw;
  state.counters["triangles"] = double(b.triangles);
  state.counters["openings"] = double(b.scene->openings());
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["lp_threads"] = threads ? std::atof(threads) : 0;
}

void BM_InteractiveFrameReplayAgainstRawGl(benchmark::State& state) { InteractiveAgainstRaw(state, {}); }
BENCHMARK(BM_InteractiveFrameReplayAgainstRawGl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_InteractiveFrameLargeDesignAgainstRawGl(benchmark::State& state) { InteractiveAgainstRaw(state, kLargeDesign); }
BENCHMARK(BM_InteractiveFrameLargeDesignAgainstRawGl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One wall changed in the middle of a drag: from the change to the next finished frame.
void AfterOneWallChange(benchmark::State& state, SceneSize size) {
  const bench::KeptState keptState;
  FrameBench& b = SharedFrameBench(size);
  if (!b.rc || !b.scene) {
    state.SkipWithError("no GL context");
    return;
  }
  SetupNavigationFrame();
  Frame(b);
  const size_t changed = b.scene->walls().size() / 2;
  double items = 0, recording = 0, total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    // The change: that wall's items only (the object's 3D update), noted as the update notes it.
    b.scene->RebuildWall(changed);
    NoteSceneItemsChanged();
    items += Seconds(start);
    const auto recordStart = Clock::now();
    DrawNavigationEnvironment(ActiveSettings(), b.scene->items());
    DrawRenderItemsInStyle(b.scene->items());  // records the scene while drawing it
    recording += Seconds(recordStart);
    PresentViewFrame();
    glFinish();
    total += Seconds(start);
  }
  const double n = double(state.iterations());
  state.counters["items_ms"] = items / n * 1000;
  state.counters["recording_ms"] = recording / n * 1000;
  state.counters["frame_ms"] = (total - items - recording) / n * 1000;
  state.counters["total_ms"] = total / n * 1000;
  state.counters["budget_share"] = total / n / 0.050;
}

void BM_InteractiveFrameAfterOneWallChange(benchmark::State& state) { AfterOneWallChange(state, {}); }
BENCHMARK(BM_InteractiveFrameAfterOneWallChange)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_InteractiveFrameLargeDesignAfterOneWallChange(benchmark::State& state) {
  AfterOneWallChange(state, kLargeDesign);
}
BENCHMARK(BM_InteractiveFrameLargeDesignAfterOneWallChange)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

// One step of the cut-away drag against one navigation frame, alternating in the same run; the
// thumb moves over the middle of a 700-pixel pane, cutting from the back of the design.
void BM_CutawayDragStepAgainstNavigationFrame(benchmark::State& state) {
  const bench::KeptState keptState;
  FrameBench& b = SharedFrameBench();
  if (!b.rc || !b.scene) {
    state.SkipWithError("no GL context");
    return;
  }
  DesignSettings* s = ActiveSettings();
  RenderItem* const list = RenderItemList;
  RenderItemList = b.scene->items();
  s->cutawayMode = 0;
  s->cutawayPosition = 0;
  SetupNavigationFrame();
  Frame(b);
  double steps = 0, frames = 0;
  int y = 250;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      s->cutawayPosition = 0;
      auto start = Clock::now();
      Frame(b);
      frames += Seconds(start);
      y = y == 250 ? 450 : 250;
      start = Clock::now();
      CutawayDragStep(y, 0, 700);
      glFinish();
      steps += Seconds(start);
    }
  }
  s->cutawayPosition = 0;
  RenderItemList = list;
  const double n = 3.0 * double(state.iterations());
  state.counters["step_ms"] = 1000 * steps / n;
  state.counters["frame_ms"] = 1000 * frames / n;
  state.counters["ratio"] = steps / frames;
}
BENCHMARK(BM_CutawayDragStepAgainstNavigationFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

namespace {

// The animator's frame of a walk step: its environment, the items in its style, presented.
void AnimatorFrame(FrameBench& b) {
  DrawSceneForNavigationForDadaraza(ActiveSettings(), b.scene->items());
  SetRenderItemsViewModeForDadaraza(b.scene->items());
  PresentViewFrame();
  glFinish();
}

// The animator's frames over the bench's scene while it lasts: see-through off and the two fields
// of view made equal to the editor's, so that both cover the same pixels.
struct AnimatorFrames {
  explicit AnimatorFrames(FrameBench& b) : list(RenderItemList) {
    DesignSettings* s = ActiveSettings();
    s->seeThrough = 0;
    FlyAroundFieldOfView = WalkThroughFieldOfView = FieldOfViewOf(s);
    RenderItemList = b.scene->items();
  }
  ~AnimatorFrames() {
    RenderItemList = list;
    FlyAroundFieldOfView = fly, WalkThroughFieldOfView = walk;
  }
  RenderItem* const list;
  const float fly = FlyAroundFieldOfView, walk = WalkThroughFieldOfView;
};

}  // namespace

// Three frames of the animator after its set-up against three of the editor after its own, the
// two fields of view made equal so that both cover the same pixels, over the site of a design
// with topography: a hill, the sky picture and 20 lamps.
void BM_AnimatorInteractiveFrameAgainstEngine(benchmark::State& state) {
  const bench::KeptState keptState;
  FrameBench& b = SharedFrameBench();
  if (!b.rc || !b.scene) {
    state.SkipWithError("no GL context");
    return;
  }
  const AnimatorFrames frames(b);
  const bench::AnimatorSite site(ActiveSettings(), b.scene->items());
  SetupNavigationFrameForDadaraza();
  AnimatorFrame(b);  // the first frames record every list
  SetupNavigationFrame();
  Frame(b);
  double animator = 0, engine = 0;
  for (auto _ : state) {
    SetupNavigationFrameForDadaraza();
    auto start = Clock::now();
    for (int i = 0; i < 3; ++i) AnimatorFrame(b);
    animator += Seconds(start);
    SetupNavigationFrame();
    start = Clock::now();
    for (int i = 0; i < 3; ++i) Frame(b);
    engine += Seconds(start);
  }
  const double n = 3.0 * double(state.iterations());
  state.counters["animator_ms"] = 1000 * animator / n;
  state.counters["engine_ms"] = 1000 * engine / n;
  state.counters["ratio"] = animator / engine;
}
BENCHMARK(BM_AnimatorInteractiveFrameAgainstEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

namespace {

// A path of 50 key points at eye height through the scene, from the camera onwards.
ObjectRecord* AddDragPath(DesignSettings* s) {
  AsAnimator animator;
  DesignRecord* design = ActiveDesign;
  ObjectRecord* path = CreateObjectForDadaraza(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, -1, 0, 0, nullptr,
                                               nullptr, nullptr, nullptr, design->workingFloor, nullptr);
  for (int i = 0; i < 50; ++i) {
    const float at[3] = {s->walkViewerX + 10.0f * float(i), 60.0f, s->walkViewerZ + 3.0f * float(i % 2)};
    AppendOutlinePoint(CreateOutlinePointForAddOns(1, 0, 0, nullptr, at, nullptr, nullptr, path), path);
  }
  ApplyNewPathDefaults(path, 0, 0);
  for (OutlinePoint* p = path->firstPoint; p; p = p->next) {
    p->elevation = 60.0f;
    KeyPointFieldsOf(p)->followPath = 1;
  }
  AppendObjectToLayer(path, design->workingFloor);
  return path;
}

}  // namespace

// Three steps of a key-point drag (the 25th key point dragged a little further each step) against
// three animator frames at the camera each step left.
void BM_AnimatorKeyPointDragStep(benchmark::State& state) {
  const bench::KeptState keptState;
  FrameBench& b = SharedFrameBench();
  if (!b.rc || !b.scene) {
    state.SkipWithError("no GL context");
    return;
  }
  const AnimatorFrames frames(b);
  ObjectRecord* path = AddDragPath(ActiveSettings());
  OutlinePoint* dragged = path->firstPoint;
  for (int i = 0; i < 25; ++i) dragged = dragged->next;
  float offset[3] = {0.0f, 0.0f, 0.0f};
  // The step's work past its switches (the 3D view shown, "Update 3D On Drag" on); the first
  // step sets the frame up and records every list.
  ShowDraggedKeyPointView(path, dragged, offset);
  double step = 0, frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      offset[0] += 1.0f, offset[2] += 0.5f;
      auto start = Clock::now();
      ShowDraggedKeyPointView(path, dragged, offset);
      glFinish();
      step += Seconds(start);
      start = Clock::now();
      AnimatorFrame(b);
      frame += Seconds(start);
    }
  }
  FollowDraggedKeyPoint(nullptr, nullptr, nullptr, 3);
  UnlinkObject(path);
  FreeObject(path);
  const double n = 3.0 * double(state.iterations());
  state.counters["step_ms"] = 1000 * step / n;
  state.counters["frame_ms"] = 1000 * frame / n;
  state.counters["ratio"] = step / frame;
}
BENCHMARK(BM_AnimatorKeyPointDragStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
