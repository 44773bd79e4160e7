// Where a modeller user waits on every repaint of a design view: a mesh of 20,000 points (200 rows
// of 100, every edge and row connection straight) painted by the view's scene (background, wire
// frame of every visible layer, in the wire-frame view mode with the grid hidden) into a memory
// surface at fit zoom in the turned free view, against the same segments drawn by the plan's line
// primitive alone in the same run.
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/hit_tests.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/shapewright_profile.h"
#include "apps/shapewright/editor/wire_frame.h"
#include "bench/timings.h"
#include "core/program/profile_scope.h"
#include "plan/plan_lines.h"
#include "platform/gdi/gdi.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kRows = 200, kPerRow = 100, kSize = 800;

// The mesh of 200 rows of 100 points on a design of its own, in the turned parallel view at fit
// zoom (the 800-unit mesh across the 800-pixel surface), and the memory surface it is painted
// into; the view and the design are put back after the run.
struct MeshScene {
  ScopedProgramProfile modeller{ShapewrightProfile()};
  ModelDocument* d = CreateModelDocument();
  ModelObject* mesh = nullptr;
  const float tilt = ViewTiltDegrees, turn = ViewTurnDegrees;
  const uint8_t perspective = PerspectiveOn;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(GdiGetScreenDC(), kSize, kSize);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT area = {-kSize / 2, -kSize / 2, kSize / 2, kSize / 2};

  MeshScene() {
    ActiveModel = d;
    ModelSettings* s = d->settings;
    s->Set<int16_t>(ModelField::kViewMode, 1);
    s->Set<int16_t>(ModelField::kRenderStyle, 1);
    s->Set<uint8_t>(ModelField::kGridVisible, 0);
    mesh = NewModelObject(ModelObjectKind::OpenPath, 0, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr,
                          nullptr, d->activeLayer, nullptr);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kPerRow; ++c) {
        const float at[3] = {-400.0f + 8.0f * c, -4.0f * r, -400.0f + 0.5f * r * (c % 7)};
        AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, mesh), mesh);
      }
    mesh->rows = kRows;
    AppendObjectToModelLayer(mesh, d->activeLayer);
    s->Set<float>(ModelField::kZoom, 0.9f);
    ViewTiltDegrees = 20.0f, ViewTurnDegrees = 330.0f, PerspectiveOn = 0;
    SetWindowOrgEx(dc, -kSize / 2, -kSize / 2, nullptr);
  }
  ~MeshScene() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ViewTiltDegrees = tilt, ViewTurnDegrees = turn, PerspectiveOn = perspective;
    FreeModelDocument(d);
    ActiveModel = nullptr;
  }
};

void BM_WireFrameRepaintAgainstLines(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  MeshScene scene;
  HDC dc = scene.dc;
  const RECT& area = scene.area;
  std::vector<const ModelPoint*> points;
  for (const ModelPoint* p = scene.mesh->firstPoint; p; p = p->next) points.push_back(p);

  double view = 0, lines = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    PaintDesignScene(dc, &area, 0);
    view += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    FillViewBackground(dc, &area);
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 64, 136));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const auto line = [&](const ModelPoint* a, const ModelPoint* b) {
      DrawProjectedLine(dc, a->position[0], a->position[1], a->position[2], b->position[0], b->position[1],
                        b->position[2], false);
    };
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kPerRow; ++c) {
        if (c + 1 < kPerRow) line(points[r * kPerRow + c], points[r * kPerRow + c + 1]);
        if (r + 1 < kRows) line(points[r * kPerRow + c], points[(r + 1) * kPerRow + c]);
      }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    lines += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double n = double(state.iterations());
  state.counters["view_ms"] = view / n * 1e3;
  state.counters["lines_ms"] = lines / n * 1e3;
  state.counters["ratio"] = view / lines;
  state.counters["points"] = scene.mesh->pointCount;
}
BENCHMARK(BM_WireFrameRepaintAgainstLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);


// Where the user waits at every press of a design view: the hit test of a press over the same
// mesh in the same view (every edge sampled as the hit test samples curves), against one repaint
// of that view in the same run. Two presses: one on the mesh (found at once) and one inside the
// mesh's outline box that misses every edge (the whole mesh tried).
void BM_ModellerPressHitTest(benchmark::State& state) {
  MeshScene scene;
  ModelDocument* d = scene.d;
  ModelObject* mesh = scene.mesh;
  HDC dc = scene.dc;
  const RECT& area = scene.area;
  RecomputeModelObjectExtents(mesh);
  ProjectViewPointToDrawPlane(ViewTiltDegrees, ViewTurnDegrees, nullptr, nullptr, nullptr, nullptr, PerspectiveOn);
  // The presses: the middle point of the mesh, and the outline box's corner that lies off it.
  float middle[3], view[3];
  ModelPoint* p = mesh->firstPoint;
  for (int i = 0; i < (kRows / 2) * kPerRow + kPerRow / 2; ++i) p = p->next;
  ProjectModelPointToView(p->position, middle);
  ModelViewRect box;
  AddObjectBoxToViewBounds(mesh, false, &box);
  view[0] = box.left + 2, view[1] = box.bottom - 2;

  // Each side's median over the rounds, after one round left out (the mesh's points and the
  // surface's pages met once).
  bench::Timings repaint, hit, miss;
  bool hitFound = false, missFound = true;
  const auto round = [&](bench::Timings& repaints, bench::Timings& hits, bench::Timings& misses) {
    repaints.Time([&] { PaintDesignScene(dc, &area, 0); });
    ModelToolHitRecord press;
    press.viewX = static_cast<int32_t>(middle[0]), press.viewY = static_cast<int32_t>(middle[1]);
    hits.Time([&] { hitFound = HitTestObjectsOnLayers(d->firstLayer, &press, false, nullptr, 0); });
    ModelToolHitRecord off;
    off.viewX = static_cast<int32_t>(view[0]), off.viewY = static_cast<int32_t>(view[1]);
    misses.Time([&] { missFound = HitTestObjectsOnLayers(d->firstLayer, &off, false, nullptr, 0); });
  };
  bench::Timings first;
  round(first, first, first);
  for (auto _ : state) round(repaint, hit, miss);
  if (!hitFound || missFound) state.SkipWithError("the presses did not hit and miss as meant");
  state.counters["repaint_ms"] = repaint.Median() * 1e3;
  state.counters["hit_ms"] = hit.Median() * 1e3;
  state.counters["miss_ms"] = miss.Median() * 1e3;
  state.counters["ratio"] = std::max(bench::MedianRatio(hit, repaint), bench::MedianRatio(miss, repaint));
}
BENCHMARK(BM_ModellerPressHitTest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
