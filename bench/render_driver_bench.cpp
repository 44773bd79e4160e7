// The render driver of the 3D view: a plain frame of 100,000 render-item triangles at 1280 x 800
// through the real render window (set-up, the items replayed from the lists the first frame
// recorded, swap and the kept image), against a raw display-list replay of the same triangles on
// the same context in the same run; a final frame of 8 jittered passes; and the reflection pass
// over five reflective floors in front of the camera against one final frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "core/records/design.h"
#include "core/records/object.h"
#include "platform/gl/gl.h"
#include "platform/ui/ui.h"
#include "shell/startup.h"
#include "services/status_bar.h"
#include "core/records/layer.h"
#include "services/frame_panes.h"
#include "view3d/design_model.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "window3d/render_window.h"
#include "services/view3d_window.h"
#include "bench/kept_state.h"
#include "bench/timings.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kItems = 500;
constexpr int kQuadsPerItem = 100;  // 500 x 100 quads = 100,000 triangles

struct DriverBench {
  HWND window = nullptr;
  HGLRC context = nullptr;
  RenderItem* items = nullptr;
  DesignRecord* design = nullptr;
  ObjectRecord* host = nullptr;
  GLuint raw = 0;
  std::vector<float> quads;  // x0, y0, x1, y1 of each quad at z = -2000
};

// A wall of small quads facing the walk-through camera at the origin.
void BuildItems(DriverBench& b) {
  b.host = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
  b.host->kind = ObjectKind::Wall;
  RenderItem* last = nullptr;
  const float size = 3000.0f / 250.0f;
  for (int i = 0; i < kItems; ++i) {
    RenderItem* item = NewRenderItem();
    item->kind = ObjectKind::Wall;
    item->host = item->owner = b.host;
    item->hostKind = b.host->kind;
    item->colour2 = {static_cast<uint16_t>(20000 + 80 * i), 40000, 30000};
    for (int q = 0; q < kQuadsPerItem; ++q) {
      const int n = i * kQuadsPerItem + q;
      const float x0 = -1500.0f + size * static_cast<float>(n % 250), y0 = -1000.0f + size * static_cast<float>(n / 250);
      auto* v = static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex)));
      const float xs[4] = {x0, x0 + size, x0 + size, x0}, ys[4] = {y0, y0, y0 + size, y0 + size};
      for (int k = 0; k < 4; ++k) {
        v[k].x = xs[k];
        v[k].y = -ys[k];  // the emitters turn y over
        v[k].z = -2000.0f;
      }
      AppendRenderFace(v, 4, 0, 0, 1, item);
      b.quads.insert(b.quads.end(), {x0, y0, x0 + size, y0 + size});
    }
    if (last) last->next = item;
    else RenderItemList = item;
    item->prev = last;
    last = item;
  }
}

DriverBench& SharedDriverBench() {
  static DriverBench shared = [] {
    DriverBench made;
    casarix::PlatformInit();
    RegisterWindowClasses(GetModuleHandle(nullptr));
    made.design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = made.design;
    DesignSettings* s = made.design->settings;
    s->RenderStyle = 5;
    s->clickMode3D = 7;
    s->viewingMethod = 1;
    s->walkHeading = s->walkViewerX = s->walkViewerZ = s->eyeElevation = 0;
    s->lensAngles[0] = s->lensAngles[1] = 70;
    s->orthographicView = 0;
    s->shadowPass = 0;
    s->DisplayToggles3D = kHideTextures;
    s->drawingOptions3D = 255;
    RECT rc{0, 0, kWidth, kHeight};
    made.window = CreateWindowEx(0, "RenderClass", "", WS_POPUP | WS_VISIBLE, 0, 0, rc.right, rc.bottom, nullptr,
                                 nullptr, nullptr, nullptr);
    made.context = made.window ? RenderContext : nullptr;
    if (!made.window || !RenderContext) return made;
    RenderItemList = nullptr;
    BuildItems(made);
    made.items = RenderItemList;
    made.raw = glGenLists(1);
    glNewList(made.raw, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    glNormal3f(0, 0, 1);
    for (size_t i = 0; i < made.quads.size(); i += 4) {
      const float* q = &made.quads[i];
      glColor3ub(static_cast<GLubyte>(i % 200), 150, 110);
      for (int k : {0, 1, 2, 0, 2, 3}) {
        const float x = (k == 1 || k == 2) ? q[2] : q[0], y = (k >= 2) ? q[3] : q[1];
        glVertex3f(x, y, -2000.0f);
      }
    }
    glEnd();
    glEndList();
    return made;
  }();
  // Its window, context, design and items are made the program's for each run: other benchmarks
  // make render windows, designs and item lists of their own.
  bench::UseRenderWindow(shared.window, shared.context);
  ActiveDesign = shared.design;
  RenderItemList = shared.items;
  return shared;
}

double Seconds(void (*frame)(), int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void DriverFrame() {
  RenderScene();
  glFinish();
}

void RawFrame() {
  SetupRenderFrame();  // the same viewport, clear and camera
  glCallList(SharedDriverBench().raw);
  glFinish();
}

void BM_PlainFrameAgainstRawReplay(benchmark::State& state) {
  const bench::KeptState keptState;
  DriverBench& b = SharedDriverBench();
  if (!b.window || !RenderContext) {
    state.SkipWithError("no render window");
    return;
  }
  // The first frame records the items' lists; the frames measured replay them, as every plain
  // frame does while only the camera moves.
  DriverFrame();
  double driver = 0, raw = 0;
  for (auto _ : state) {
    driver += Seconds(DriverFrame, 2);
    raw += Seconds(RawFrame, 2);
  }
  const double frames = 2.0 * double(state.iterations());
  state.counters["driver_ms"] = 1000 * driver / frames;
  state.counters["raw_ms"] = 1000 * raw / frames;
  state.counters["ratio"] = driver / raw;
  state.counters["triangles"] = 2.0 * kItems * kQuadsPerItem;
}
BENCHMARK(BM_PlainFrameAgainstRawReplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_FinalFrameEightPasses(benchmark::State& state) {
  const bench::KeptState keptState;
  DriverBench& b = SharedDriverBench();
  if (!b.window || !RenderContext) {
    state.SkipWithError("no render window");
    return;
  }
  b.design->settings->finalQualityLevel = 8;
  // The first final frame records the items' kept lists while its first pass draws them; the
  // frames measured after it replay them in every pass, as a final frame of an unchanged design
  // does.
  FinalRenderRunning = 1;
  const double first = Seconds(DriverFrame, 1);
  FinalRenderRunning = 0;
  // The medians of the final frames and of the plain frames between them, three of these a final
  // frame: one plain frame is short enough to read whatever else the machine did in it.
  bench::Timings final, plain;
  for (auto _ : state) {
    FinalRenderRunning = 1;
    final.Add(Seconds(DriverFrame, 1));
    FinalRenderRunning = 0;
    for (int k = 0; k < 3; ++k) plain.Add(Seconds(DriverFrame, 1));
  }
  state.counters["first_final_ms"] = 1000 * first;
  state.counters["final_ms"] = 1000 * final.Median();
  state.counters["plain_ms"] = 1000 * plain.Median();
  state.counters["ratio"] = bench::MedianRatio(final, plain);
}
BENCHMARK(BM_FinalFrameEightPasses)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Five floors in strips on the ground before the walking camera, each reflecting half: the pass
// (two depth images and a mirrored final frame of 4 passes for each floor, the blends) against
// the final frame it follows, in the same run.
void BM_ReflectionPassFiveMirrorsAgainstFinalFrame(benchmark::State& state) {
  const bench::KeptState keptState;
  DriverBench& b = SharedDriverBench();
  if (!b.window || !RenderContext) {
    state.SkipWithError("no render window");
    return;
  }
  DesignSettings* s = b.design->settings;
  const float eye = s->eyeElevation;
  s->eyeElevation = 60;
  s->finalQualityLevel = 8;
  HWND frame = ViewFrameWindow;
  ViewFrameWindow = b.window;  // the pass asks for the view's frame; the render window stands in
  std::vector<ObjectRecord*> floors;
  std::vector<RenderItem*> added;
  RenderItem* last = RenderItemList;
  while (last && last->next) last = last->next;
  for (int k = 0; k < 5; ++k) {
    ObjectRecord* floor = CreateObject(ObjectKind::Floor, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    SetObjectReflectivity(floor, 100);
    AppendObjectToLayer(floor, b.design->firstFloor);
    floors.push_back(floor);
    RenderItem* item = NewRenderItem();
    item->kind = ObjectKind::Floor;
    item->owner = item->host = item->part = floor;
    item->hostKind = ObjectKind::Floor;
    item->colour2 = {30000, 30000, 36000};
    const float x0 = -600.0f + 240.0f * float(k);
    auto* v = static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex)));
    const float xs[4] = {x0, x0 + 230, x0 + 230, x0}, zs[4] = {-100, -100, -1800, -1800};
    for (int i = 0; i < 4; ++i) v[i].x = xs[i], v[i].y = 0, v[i].z = zs[i];
    AppendRenderFace(v, 4, 0, 1, 0, item);
    if (last) last->next = item;
    item->prev = last;
    last = item;
    added.push_back(item);
  }
  SceneChanged = 1;
  // One untimed pair first, then the medians of the pairs after it: the mean of three pairs with
  // the first in it read 2.67x to 2.80x in the whole run against 2.42x to 2.51x alone, where the
  // first pair is the first final frame and the first reflections the program draws.
  bench::Timings plain, reflected;
  const auto pair = [&](bool timed) {
    FinalRenderRunning = 1;
    const double p = Seconds(DriverFrame, 1);
    ReflectionsRequested = 1;
    const double r = Seconds(DriverFrame, 1);
    ReflectionsRequested = 0;
    FinalRenderRunning = 0;
    if (timed) plain.Add(p), reflected.Add(r);
  };
  pair(false);
  for (auto _ : state) pair(true);
  if (!added.empty() && added.front()->prev) added.front()->prev->next = nullptr;
  for (RenderItem* item : added) FreeRenderItem(item);
  for (ObjectRecord* floor : floors) {
    UnlinkObject(floor);
    FreeObject(floor);
  }
  ViewFrameWindow = frame;
  s->eyeElevation = eye;
  const double pass = reflected.Median() - plain.Median();
  state.counters["final_ms"] = 1000 * plain.Median();
  state.counters["pass_ms"] = 1000 * pass;
  if (plain.Median() > 0) state.counters["ratio_to_final"] = pass / plain.Median();
}
BENCHMARK(BM_ReflectionPassFiveMirrorsAgainstFinalFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
