// A final frame of 8 accumulation passes over a design of 500 walls with 200 doors and windows
// and a roof at 1280 x 800 (and over the large design of 2,000 walls with 800 openings), through
// the render driver (each pass replays the items' lists that the first final frame recorded, the
// openings cut through the stencil), against 8 plain frames of the same scene in the same run
// (the interactive view's compiled scene replayed, no accumulation). The walls are made by the
// wall builder's bench rooms (bench/wall_rooms.h) and turned into items by the 3D rebuild; the
// roof is 40 sloped items of kind 14 over the rows of rooms. Also reported: the share of the
// final frame that the accumulation itself takes at most (8 sums and a return that draws the
// whole viewport, timed alone on the same buffers; in the frame the return draws only where the
// passes differ from the last).
//
// Also the animator's final frame of the same scene, in one pass and in 8, against the editor's
// plain frame (and its 8-pass frame) in the same run.
//
// Also the light and shadow render of the 500 walls, sun at 45 degrees, no fixtures, high shadows and
// a sun map of 4 x 4 tiles, against one plain frame of the same scene.
//
// Also the animator's walk-through: a 10-second preview along a path through the rooms at 640 x 480,
// one pass a frame, against the editor's plain frame (RenderScene) at the same cameras, with the
// shares of the frame plan, the render and the capture of each frame; and 100 frames of it
// written into a video, Motion-JPEG and full frames, the encoding and writing against the
// rendering of the same frames.
//
// Run it as LP_NUM_THREADS=2 ./build/bench/casarix_bench --benchmark_filter=FinalFrame: the
// software renderer takes its thread count when the first context is made.
#include <string>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/editor/frame_loop.h"
#include "apps/animator/model/frame_plan.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/record_edits.h"
#include "apps/animator/engine/final_frames.h"
#include "apps/animator/engine/photo_render_entries.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "platform/image/avi.h"
#include "view3d/light_glows.h"
#include "window3d/frame_capture.h"
#include "window3d/render_window.h"
#include <filesystem>
#include "bench/animator_site.h"
#include "bench/wall_rooms.h"
#include "bench/wall_scene.h"
#include "core/records/design.h"
#include "core/text/units.h"
#include "platform/gl/accumulation.h"
#include "platform/gl/gl.h"
#include "platform/ui/ui.h"
#include "shell/startup.h"
#include "services/status_bar.h"
#include "view3d/compiled_scene.h"
#include "view3d/design_model.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "window3d/render_window.h"
#include "services/view3d_window.h"
#include "services/frame_panes.h"
#include "window3d/photo_render.h"
#include "bench/kept_state.h"
#include "bench/timings.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 800;
constexpr float kSide = 144, kWallHeight = 96;

// The walls (four to a room, 25 rooms across) and how many of the first hold a door or a window.
struct RoomsSize {
  int walls = 500, openings = 200;
  int rows() const { return (walls / 4 + 24) / 25; }
};
constexpr RoomsSize kLargeRooms{2000, 800};

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct FinalBench {
  HWND window = nullptr;
  RoomsSize size;
  DesignRecord* design = nullptr;
  RenderItem* items = nullptr;
  size_t holes = 0, triangles = 0;
};

size_t Triangles(const RenderItem* item) {
  size_t n = 0;
  for (; item; item = item->next) {
    for (const RenderFace* f = item->faces; f; f = f->next) n += f->count > 2 ? size_t(f->count - 2) : 0;
    n += Triangles(item->holes) + Triangles(item->attached);
  }
  return n;
}

// Rooms of four walls, 25 across; the first walls hold a door or a window, each with the trim
// width the door and window tools give it (the design's), so that it is cased on both faces of
// its wall as a placed one is.
void BuildRooms(DesignRecord* design, RoomsSize size) {
  const DesignSettings* s = design->settings;
  for (int k = 0; k < size.walls; ++k) {
    const int room = k / 4, side = k % 4;
    const float x0 = (room % 25) * 200.0f, z0 = (room / 25) * 200.0f;
    const float corners[5][2] = {{x0, z0}, {x0 + kSide, z0}, {x0 + kSide, z0 + kSide}, {x0, z0 + kSide}, {x0, z0}};
    const int16_t opening = k < size.openings ? (k % 2 ? ObjectKind::Window : ObjectKind::Door) : 0;
    ObjectRecord* body = nullptr;
    ObjectRecord* wall = wall_rooms::MakeRoomWall(design->workingFloor, corners[side], corners[side + 1], opening,
                                                  kSide, kWallHeight, &body);
    for (ObjectRecord* o = wall->firstChild; o; o = o->next)
      static_cast<OpeningData*>(o->kindData)->trimWidth =
          o->kind == ObjectKind::Door ? s->doorTrimWidth : s->windowTrimWidth;
  }
}

// Two slopes over each row of rooms, appended to the list.
void AddRoof(RenderItem* list, int rows) {
  RenderItem* last = list;
  while (last->next) last = last->next;
  for (int row = 0; row < rows; ++row)
    for (int part = 0; part < 4; ++part) {
      const float x0 = part * 1250.0f - 20, x1 = x0 + 1250, z0 = row * 200.0f - 20, z1 = z0 + 184, mid = (z0 + z1) / 2;
      const float eave = -kWallHeight, ridge = -kWallHeight - 50;
      const float slopes[2][4][3] = {{{x0, eave, z0}, {x1, eave, z0}, {x1, ridge, mid}, {x0, ridge, mid}},
                                     {{x0, ridge, mid}, {x1, ridge, mid}, {x1, eave, z1}, {x0, eave, z1}}};
      for (const auto& p : slopes) {
        RenderItem* roof = NewRenderItem();
        roof->kind = ObjectKind::Roof;
        roof->colour2 = {42000, 22000, 18000};
        auto* v = static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex)));
        for (int k = 0; k < 4; ++k) v[k].x = p[k][0], v[k].y = p[k][1], v[k].z = p[k][2];
        AppendRenderFace(v, 4, 0, -1, 0, roof);
        last->next = roof;
        roof->prev = last;
        last = roof;
      }
    }
}

size_t CountHoles(const RenderItem* item) {
  size_t n = 0;
  for (; item; item = item->next)
    for (const RenderItem* h = item->holes; h; h = h->next) ++n;
  return n;
}

// The items of the bench's design made by the 3D rebuild, with the roof after them.
void MakeItems(FinalBench& b) {
  ActiveDesign = b.design;
  const View3DHost kept = CurrentView3DHost();
  View3DHost host{};
  host.windowsExist = [] { return true; };
  host.renderWindowVisible = [] { return true; };
  SetView3DHost(host);
  RebuildDesign3D();
  SetView3DHost(kept);
  b.items = RenderItemList;
  if (!b.items) return;
  AddRoof(RenderItemList, b.size.rows());
  b.holes = CountHoles(b.items);
  b.triangles = Triangles(b.items);
}

// The bench of a design size in the one render window, made at first use. The 3D rebuild keeps
// the items of one design at a time, so a switch of size makes the items of the other again.
FinalBench& SharedFinalBench(RoomsSize size = {}) {
  static HWND window = [] {
    casarix::PlatformInit();
    RegisterWindowClasses(GetModuleHandle(nullptr));
    return CreateWindowEx(0, "RenderClass", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                          nullptr, nullptr);
  }();
  static HGLRC context = window ? RenderContext : nullptr;
  static FinalBench small, large;
  static FinalBench* current = nullptr;
  FinalBench& shared = size.walls == kLargeRooms.walls ? large : small;
  shared.window = window;
  // The window and its context are made the 3D view's for each run: other benchmarks make render
  // windows of their own.
  bench::UseRenderWindow(window, context);
  if (!window || !RenderContext) return shared;
  if (!shared.design) {
    shared.size = size;
    shared.design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = shared.design;
    DesignSettings* s = shared.design->settings;
    s->unitKind = UnitInches;
    s->planScale = 72.0f;
    // The other 3D benches' fly-around view, over these rooms.
    wall_scene::SetSceneCamera(s);
    s->flyDistance = 3600.0f * size.rows() / 5;
    s->orbitCentre[0] = 2500;
    s->orbitCentre[1] = 100.0f * size.rows();
    s->shadowPass = 0;
    s->DisplayToggles3D = 0;
    s->drawingOptions3D = 255;
    BuildRooms(shared.design, size);
  }
  if (current != &shared) {
    // The rebuild frees the list in force: the other size's items, not another benchmark's.
    RenderItemList = current ? current->items : nullptr;
    if (current) current->items = nullptr;
    MakeItems(shared);
    current = &shared;
  }
  ActiveDesign = shared.design;
  RenderItemList = shared.items;
  return shared;
}

void FinalAgainstPlain(benchmark::State& state, RoomsSize size) {
  const bench::KeptState keptState;
  FinalBench& b = SharedFinalBench(size);
  if (!b.window || !RenderContext || !b.items) {
    state.SkipWithError("no render window or no items");
    return;
  }
  DesignSettings* s = ActiveSettings();
  s->finalQualityLevel = 8;
  // The first final frame records the items' lists while its first pass draws them; the frames
  // measured after it replay the kept lists in every pass, as a final frame of an unchanged
  // design does.
  FinalRenderRunning = 1;
  auto first = Clock::now();
  RenderAntialiasedFrame();
  glFinish();
  const double firstFrame = Seconds(first);
  FinalRenderRunning = 0;
  // Eight adds and a return, in seconds. The return draws where the buffer does not show the
  // summed picture: over a buffer that differs everywhere, its whole cost.
  const auto accumulate = [] {
    auto start = Clock::now();
    GlAccumClear();
    for (int pass = 0; pass < 8; ++pass) GlAccumAdd(1.0f / 8.0f);
    const double accumulated = Seconds(start);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    start = Clock::now();
    GlAccumReturn(1.0f);
    glFinish();
    return accumulated + Seconds(start);
  };
  // One untimed: the first return over a differing buffer meets pages that neither the final
  // frame's own return (whose buffer shows the picture already) nor the sums have touched, and
  // how many depends on what the benchmarks before left in the heap.
  accumulate();
  // Each side's median over the rounds: a round slowed by another process moves none of them.
  bench::Timings final, plain, accumulation;
  for (auto _ : state) {
    FinalRenderRunning = 1;
    final.Time([] {
      RenderAntialiasedFrame();
      glFinish();
    });
    FinalRenderRunning = 0;
    accumulation.Add(accumulate());

    SetupNavigationFrame();
    DrawNavigationEnvironment(s);
    DrawRenderItemsInStyle(b.items);  // records the scene once, then the frames replay it
    glFinish();
    plain.Time([&] {
      for (int frame = 0; frame < 8; ++frame) {
        DrawNavigationEnvironment(s);
        DrawRenderItemsInStyle(b.items);
        glFinish();
      }
    });
  }
  state.counters["first_final_ms"] = 1000 * firstFrame;
  state.counters["final_ms"] = 1000 * final.Median();
  state.counters["plain8_ms"] = 1000 * plain.Median();
  state.counters["ratio"] = bench::MedianRatio(final, plain);
  state.counters["accum_share"] = bench::MedianRatio(accumulation, final);
  state.counters["accum_read_back"] = GlAccumUsesReadBack() ? 1 : 0;
  state.counters["holes"] = double(b.holes);
  state.counters["triangles"] = double(b.triangles);
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["lp_threads"] = threads ? std::atof(threads) : 0;
}
void BM_FinalFrameAgainstPlainFrames(benchmark::State& state) { FinalAgainstPlain(state, {}); }

namespace {

// The frames with their lamps' glows, as every repaint and exported frame draws them.
void EngineFrameWithGlows() {
  RenderAntialiasedFrame();
  DrawLightGlowEffects(RenderItemList);
}
void AnimatorFrameWithGlows() {
  RenderAntialiasedFrameForAddOns();
  DrawLightGlowEffectsForAddOns(RenderItemList);
}

}  // namespace

// The animator's frame in one pass and in 8 against the editor's plain frame, and the editor's
// own 8-pass frame against the same, alternating in one run, over the site of a design with
// topography: a hill, the sky picture and 20 glowing lamps.
void BM_AnimatorFinalFrameAgainstEnginePlainFrame(benchmark::State& state) {
  const bench::KeptState keptState;
  FinalBench& b = SharedFinalBench();
  if (!b.window || !RenderContext || !b.items) {
    state.SkipWithError("no render window or no items");
    return;
  }
  DesignSettings* s = ActiveSettings();
  RenderItem* const list = RenderItemList;
  RenderItemList = b.items;
  const bench::AnimatorSite site(s, b.items);
  const auto timed = [](bool final, int32_t passes, void (*frame)()) {
    ActiveSettings()->finalQualityLevel = passes;
    FinalRenderRunning = final ? 1 : 0;
    const auto start = Clock::now();
    frame();
    glFinish();
    FinalRenderRunning = 0;
    return Seconds(start);
  };
  // The first frames of each record their lists.
  timed(false, 1, EngineFrameWithGlows);
  timed(false, 1, AnimatorFrameWithGlows);
  timed(true, 8, EngineFrameWithGlows);
  timed(true, 8, AnimatorFrameWithGlows);
  double plain = 0, single = 0, eight = 0, engineEight = 0;
  for (auto _ : state) {
    plain += timed(false, 1, EngineFrameWithGlows);
    single += timed(false, 1, AnimatorFrameWithGlows);
    eight += timed(true, 8, AnimatorFrameWithGlows);
    engineEight += timed(true, 8, EngineFrameWithGlows);
  }
  s->finalQualityLevel = 8;
  RenderItemList = list;
  const double n = double(state.iterations());
  state.counters["plain_ms"] = 1000 * plain / n;
  state.counters["single_ms"] = 1000 * single / n;
  state.counters["eight_ms"] = 1000 * eight / n;
  state.counters["engine_eight_ms"] = 1000 * engineEight / n;
  state.counters["single_ratio"] = single / plain;
  state.counters["eight_ratio"] = eight / plain;
  state.counters["engine_eight_ratio"] = engineEight / plain;
  state.counters["eight_against_engine"] = eight / engineEight;
}
BENCHMARK(BM_AnimatorFinalFrameAgainstEnginePlainFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FinalFrameAgainstPlainFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_FinalFrameLargeDesignAgainstPlainFrames(benchmark::State& state) { FinalAgainstPlain(state, kLargeRooms); }
BENCHMARK(BM_FinalFrameLargeDesignAgainstPlainFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The light and shadow renders' scene: the sun at 45 degrees, high shadows, a sun map of 4 x 4
// tiles, the render window standing in for the view's frame (the render asks for it), the items'
// lists recorded by a first plain frame; the sun off and the frame put back after.
struct SunScene {
  explicit SunScene(FinalBench& b) : s(ActiveSettings()), frame(ViewFrameWindow) {
    ViewFrameWindow = b.window;
    s->sunlightOn = 1;
    s->OverheadAngle = 45;
    s->SunLotAngle = 45;
    s->SunlightBrightness = 85;
    s->ShadowQuality = 5;
    s->sunShadowQuality = 3;
    FinalRenderRunning = 0;
    RenderAntialiasedFrame();
    glFinish();
  }
  ~SunScene() {
    s->sunlightOn = 0;
    ViewFrameWindow = frame;
  }
  // One render with the shadow switch on, in seconds.
  double Timed(void (*render)()) const {
    s->shadowPass = 1;
    const auto start = Clock::now();
    render();
    glFinish();
    s->shadowPass = 0;
    return Seconds(start);
  }
  DesignSettings* s;
  HWND frame;
};

// The shared scene with its window and items, or nothing (the benchmark told why it skips).
FinalBench* SunBench(benchmark::State& state) {
  FinalBench& b = SharedFinalBench();
  if (b.window && RenderContext && b.items) return &b;
  state.SkipWithError("no render window or no items");
  return nullptr;
}

void BM_PhotoRenderAgainstPlainFrame(benchmark::State& state) {
  const bench::KeptState keptState;
  FinalBench* b = SunBench(state);
  if (!b) return;
  const SunScene scene(*b);
  DesignSettings* s = scene.s;
  const auto photoRender = [&] { return scene.Timed(RenderPhotoRealistic); };
  // The medians of the photo renders and of the plain frames between them, three of these a
  // render: a plain frame is short enough to read whatever else the machine did in it.
  bench::Timings photo, plain;
  int32_t steps = 0;
  for (auto _ : state) {
    photo.Add(photoRender());
    steps = ProgressCount;
    for (int k = 0; k < 3; ++k)
      plain.Time([] {
        RenderAntialiasedFrame();
        glFinish();
      });
  }
  const double plainFrame = plain.Median();
  // Once more with the meter on (each draw finished before its time is taken): the shares.
  PhotoRenderShares shares;
  SetPhotoRenderMeter(&shares, [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); });
  const double metered = photoRender();
  SetPhotoRenderMeter(nullptr, nullptr);
  // Without targets: the sun map's quality taken from the scene's size, and an 8-pass final render.
  s->sunShadowQuality = -1;
  const double automatic = photoRender();
  s->sunShadowQuality = 3;
  const int32_t quality = s->finalQualityLevel;
  s->finalQualityLevel = 8;
  FinalRenderRunning = 1;
  const double final8 = photoRender();
  FinalRenderRunning = 0;
  s->finalQualityLevel = quality;
  state.counters["photo_ms"] = 1000 * photo.Median();
  state.counters["plain_ms"] = 1000 * plainFrame;
  state.counters["ratio"] = bench::MedianRatio(photo, plain);
  state.counters["progress_steps"] = double(steps);
  state.counters["draw_share"] = shares.sceneDraws / metered;
  state.counters["readback_share"] = shares.readBacks / metered;
  state.counters["pixel_share"] = shares.pixelWork / metered;
  if (plainFrame > 0) {
    state.counters["auto_quality_ratio"] = automatic / plainFrame;
    state.counters["final8_ratio"] = final8 / plainFrame;
  }
}
BENCHMARK(BM_PhotoRenderAgainstPlainFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The animator's light and shadow frame (its profile's rows over the editor's render: no mask
// picture, the ground before the items, no timing written) of the same scene and sun, against
// the engine's plain frame, next to the engine's own light and shadow frame, in the same run.
void BM_AnimatorPhotoFrameAgainstPlainFrame(benchmark::State& state) {
  const bench::KeptState keptState;
  FinalBench* b = SunBench(state);
  if (!b) return;
  const SunScene scene(*b);
  const auto timed = [&](void (*render)()) { return scene.Timed(render); };
  double animator = 0, engine = 0, plain = 0;
  bool animatorFirst = true;
  for (auto _ : state) {
    // Each goes first every other time: the first render after the plain frame pays for caches.
    if (animatorFirst) {
      animator += timed(RenderPhotoRealisticForDadaraza);
      engine += timed(RenderPhotoRealistic);
    } else {
      engine += timed(RenderPhotoRealistic);
      animator += timed(RenderPhotoRealisticForDadaraza);
    }
    animatorFirst = !animatorFirst;
    const auto start = Clock::now();
    RenderAntialiasedFrame();
    glFinish();
    plain += Seconds(start);
  }
  const double n = double(state.iterations());
  state.counters["animator_ms"] = 1000 * animator / n;
  state.counters["engine_photo_ms"] = 1000 * engine / n;
  state.counters["plain_ms"] = 1000 * plain / n;
  state.counters["animator_ratio"] = animator / plain;
  state.counters["engine_ratio"] = engine / plain;
  state.counters["against_engine"] = animator / engine;
}
BENCHMARK(BM_AnimatorPhotoFrameAgainstPlainFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

// ----- the animator's walk-through and its video

// The bench window at the video's size for the scope, and back.
struct VideoSizedWindow {
  explicit VideoSizedWindow(HWND window) : window(window) { MoveWindow(window, 0, 0, 640, 480, TRUE); }
  ~VideoSizedWindow() { MoveWindow(window, 0, 0, kWidth, kHeight, TRUE); }
  HWND window;
};

// A straight path of two key points through the first row of rooms at eye height, 750 plan units
// long: 150 frames at the preview's 5 units a frame, 10 seconds at 15 frames a second.
ObjectRecord* AddWalkPath(DesignRecord* design) {
  AsAnimator animator;
  ObjectRecord* path = CreateObjectForDadaraza(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, -1, 0, 0, nullptr,
                                               nullptr, nullptr, nullptr, design->workingFloor, nullptr);
  for (int i = 0; i < 2; ++i) {
    const float at[3] = {100.0f + 750.0f * i, 60.0f, 72.0f};
    AppendOutlinePoint(CreateOutlinePointForAddOns(1, 0, 0, nullptr, at, nullptr, nullptr, path), path);
  }
  ApplyNewPathDefaults(path, 0, 0);
  AnimationPathFields* f = PathFieldsOf(path);
  f->exportActive = 1, f->fadeIn = f->fadeOut = 0, f->segmentTransitions = 0;
  for (OutlinePoint* p = path->firstPoint; p; p = p->next) {
    KeyPointFieldsOf(p)->segmentSeconds = 10;
    KeyPointFieldsOf(p)->renderStyle = kStyleTextured;
    SetKeyPointHeading(p, 0.0f);
  }
  AppendObjectToLayer(path, design->workingFloor);
  return path;
}

void RemoveWalkPath(DesignRecord* design, ObjectRecord* path) {
  (void)design;
  UnlinkObject(path);
  FreeObject(path);
}

// The camera of the walk's frames: the positions the frame loop walks, heading along the path.
std::vector<FramePosition> WalkPositions(ObjectRecord* path) {
  float leftover = 0;
  return WalkSegment(FrameLoopPolyline(path->firstPoint, path->firstPoint->next), AnimatorSettings.previewSpeed / 3.0f,
                     &leftover, true, true);
}

void BM_AnimatorWalkThroughFramesPerSecond(benchmark::State& state) {
  const bench::KeptState keptState;
  FinalBench& b = SharedFinalBench();
  if (!b.window || !RenderContext || !b.items) {
    state.SkipWithError("no render window or no items");
    return;
  }
  VideoSizedWindow sized(b.window);
  DesignSettings* s = ActiveSettings();
  const DesignSettings kept = *s;
  s->viewingMethod = kWalkCamera;
  s->eyeElevation = 60;
  AnimatorSettings = DadarazaSettings{};
  AnimatorSettings.exportPasses = 1;
  ObjectRecord* path = AddWalkPath(b.design);
  const std::vector<FramePosition> at = WalkPositions(path);
  const auto frameAt = [&](const FramePosition& p, void (*render)()) {
    s->walkViewerX = p.x, s->walkViewerZ = p.z, s->walkHeading = -90.0f;
    render();
    glFinish();
  };
  frameAt(at.front(), RenderScene);  // the lists recorded
  frameAt(at.front(), RenderSceneForAddOns);
  double loop = 0, plain = 0, render = 0, plan = 0, capture = 0;
  int32_t frames = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      AsAnimator animator;
      frames = PlayOrExportAnimation(false, false);
    }
    glFinish();
    loop += Seconds(start);
    start = Clock::now();
    for (const FramePosition& p : at) frameAt(p, RenderScene);
    plain += Seconds(start);
    start = Clock::now();
    for (const FramePosition& p : at) frameAt(p, RenderSceneForAddOns);
    render += Seconds(start);
    // The walk's positions take a few microseconds: one timed call read half as long again in
    // the whole run as alone (what the frames before it had left in the caches). Timed over
    // enough calls to make a few milliseconds, the share is one call's.
    constexpr int kPlanCalls = 500;
    start = Clock::now();
    for (int k = 0; k < kPlanCalls; ++k) benchmark::DoNotOptimize(WalkPositions(path).size());
    plan += Seconds(start) / kPlanCalls;
    start = Clock::now();
    for (size_t i = 0; i < at.size(); ++i) {
      BITMAPINFOHEADER* header = nullptr;
      BYTE* pixels = CaptureFrameToDib(&header);
      std::free(pixels);
      std::free(header);
    }
    capture += Seconds(start);
  }
  RemoveWalkPath(b.design, path);
  *s = kept;
  const double n = double(state.iterations());
  state.counters["frames"] = frames;
  state.counters["loop_fps"] = frames * n / loop;
  state.counters["plain_fps"] = double(at.size()) * n / plain;
  state.counters["fps_ratio"] = (frames / loop) / (double(at.size()) / plain);
  state.counters["plan_share"] = plan / loop;
  state.counters["render_share"] = render / loop;
  state.counters["capture_share"] = capture / loop;
}
BENCHMARK(BM_AnimatorWalkThroughFramesPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_AviEncodeShareOfRender(benchmark::State& state) {
  const bench::KeptState keptState;
  FinalBench& b = SharedFinalBench();
  if (!b.window || !RenderContext || !b.items) {
    state.SkipWithError("no render window or no items");
    return;
  }
  VideoSizedWindow sized(b.window);
  DesignSettings* s = ActiveSettings();
  const DesignSettings kept = *s;
  s->viewingMethod = kWalkCamera;
  s->eyeElevation = 60;
  s->finalQualityLevel = 1;
  AnimatorSettings = DadarazaSettings{};
  ObjectRecord* path = AddWalkPath(b.design);
  std::vector<FramePosition> at = WalkPositions(path);
  at.resize(std::min<size_t>(at.size(), 100));
  RemoveWalkPath(b.design, path);
  const std::string file = (std::filesystem::temp_directory_path() / ("casarix_bench_video_" + std::to_string(getpid()) + ".avi")).string();
  // Each frame's render and writes timed apart: the shares are of a typical frame's (the medians)
  // with the files' endings added, so that a frame slowed by the disk's write-back or another
  // process moves neither.
  bench::Timings rendering, mjpeg, dib;
  double mjpegEnd = 0, dibEnd = 0;
  size_t mjpegBytes = 0, dibBytes = 0;
  for (auto _ : state) {
    AviFormat format;
    format.width = 640, format.height = 480, format.framesPerSecond = 15;
    format.codec = AviCodec::MotionJpeg;
    auto motion = AviWriter::Create(file + ".mjpg", format);
    format.codec = AviCodec::Dib;
    auto full = AviWriter::Create(file + ".dib", format);
    if (!motion || !full) {
      state.SkipWithError("the video files cannot be written");
      break;
    }
    for (const FramePosition& p : at) {
      s->walkViewerX = p.x, s->walkViewerZ = p.z, s->walkHeading = -90.0f;
      rendering.Time([] {
        RenderSceneForAddOns();
        glFinish();
      });
      BITMAPINFOHEADER* header = nullptr;
      BYTE* pixels = CaptureFrameToDib(&header);
      if (!pixels) continue;
      mjpeg.Time([&] { motion->WriteDibFrame(pixels, header->biSizeImage); });
      dib.Time([&] { full->WriteDibFrame(pixels, header->biSizeImage); });
      std::free(pixels);
      std::free(header);
    }
    auto start = Clock::now();
    motion->Finish();
    mjpegEnd += Seconds(start);
    start = Clock::now();
    full->Finish();
    dibEnd += Seconds(start);
    mjpegBytes = std::filesystem::file_size(file + ".mjpg");
    dibBytes = std::filesystem::file_size(file + ".dib");
  }
  std::filesystem::remove(file + ".mjpg");
  std::filesystem::remove(file + ".dib");
  *s = kept;
  const double frames = double(rendering.Count()), render = rendering.Median() * frames;
  state.counters["render_ms_per_frame"] = 1000 * rendering.Median();
  if (render > 0) {
    state.counters["mjpeg_share"] = (mjpeg.Median() * double(mjpeg.Count()) + mjpegEnd) / render;
    state.counters["dib_share"] = (dib.Median() * double(dib.Count()) + dibEnd) / render;
  }
  state.counters["mjpeg_kb_per_frame"] = double(mjpegBytes) / 1024 / double(at.size());
  state.counters["dib_kb_per_frame"] = double(dibBytes) / 1024 / double(at.size());
}
BENCHMARK(BM_AviEncodeShareOfRender)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
