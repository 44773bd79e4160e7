// Where a user waits after choosing Scalekit in Casarix: the handed-over design of 500 walls
// with 200 doors and windows read with Scalekit's steps (every segment numbered, every object
// white), reduced to walls and roofs, given the model's wall thickness and rebuilt in 3D,
// against Casarix's own read and 3D rebuild of the same file in the same run.
#include "bench/kept_state.h"
#include "apps/scalekit/scalekit_profile.h"
#include "apps/scalekit/templates/design_handover.h"
#include "apps/scalekit/templates/template_paging.h"
#include "apps/scalekit/templates/wall_templates.h"
#include "core/layer.h"
#include "core/outline.h"
#include "files/plan_output.h"
#include "platform/gdi/testing/recording_printer.h"
#include "shell/printing.h"
#include "bench/wall_rooms.h"
#include "core/design.h"
#include "core/object.h"
#include "files/design_file.h"
#include "platform/base/paths.h"
#include "shell/casarix_profile.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWalls = 500;
constexpr int kOpenings = 200;
constexpr float kSide = 144;
constexpr float kHeight = 96;

// Writes the rooms design to a file and leaves an empty design to read it into.
std::string WriteRoomsDesign(DesignRecord* design, int16_t modelScale = 0) {
  design->settings->unitKind = UnitInches;
  if (modelScale) design->settings->zoomOptionValue = modelScale;
  std::vector<ObjectRecord*> walls, outlines;
  for (int k = 0; k < kWalls; ++k) {
    const int room = k / 4, side = k % 4;
    const float x0 = (room % 25) * 200.0f, z0 = (room / 25) * 200.0f;
    const float corners[5][2] = {{x0, z0}, {x0 + kSide, z0}, {x0 + kSide, z0 + kSide}, {x0, z0 + kSide}, {x0, z0}};
    const int16_t opening = k < kOpenings ? (k % 2 ? ObjectKind::Window : ObjectKind::Door) : 0;
    ObjectRecord* outline = nullptr;
    walls.push_back(wall_rooms::MakeRoomWall(design->workingFloor, corners[side], corners[side + 1], opening, kSide,
                                             kHeight, &outline));
    outlines.push_back(outline);
  }
  const std::string path = casarix::ToProgramPath(
      (std::filesystem::temp_directory_path() / ("bench_handover_" + std::to_string(getpid()) + ".qro")).string());
  WriteDesignFile(path.c_str());
  for (size_t k = 0; k < walls.size(); ++k) {
    walls[k]->kindData = nullptr;
    FreeObject(outlines[k]);
    UnlinkObject(walls[k]);
    FreeObject(walls[k]);
  }
  return path;
}

void BM_ScalekitHandOverReadAndReduce(benchmark::State& state) {
  const bench::KeptState keptState;
  RenderItemList = nullptr;  // items of its own, not those of the benchmark before
  using Clock = std::chrono::steady_clock;
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  View3DHost host{};
  host.windowsExist = [] { return true; };
  host.renderWindowVisible = [] { return true; };
  SetView3DHost(host);
  const std::string path = WriteRoomsDesign(design);
  double casarix = 0, scalekit = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    ReadDesignFile(path.c_str());
    RebuildDesign3D();
    casarix += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    {
      ScopedProgramProfile scalekitProfile(ScalekitProfile());
      ReadDesignFileForTemplatePrinter(path.c_str());
      FinishTemplateDesign();  // reduced, scaled and rebuilt in 3D
    }
    scalekit += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double n = double(state.iterations());
  state.counters["casarix_ms"] = casarix / n * 1e3;
  state.counters["scalekit_ms"] = scalekit / n * 1e3;
  state.counters["ratio"] = scalekit / casarix;
  FreeAllRenderItems();
  SetView3DHost(View3DHost{});
  ActiveDesign = design;
  FreeDesignRecord(design);
  ActiveDesign = nullptr;
  std::filesystem::remove(casarix::ResolvePath(path));
}
BENCHMARK(BM_ScalekitHandOverReadAndReduce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Where a user waits after "Print All Wall Templates...", less the printer's own rasterising:
// every segment of the handed-over rooms design at 1:24 measured, unrolled and tiled onto the
// pages of a 300-dpi printer (each page's points made page-local, as drawing it does), against
// the same run's 3D rebuild of that design. The pages printed whole (drawn into the printer's
// page images) are timed apart and reported per second.
void BM_ScalekitUnfoldAndTileWalls(benchmark::State& state) {
  const bench::KeptState keptState;
  RenderItemList = nullptr;  // items of its own, not those of the benchmark before
  using Clock = std::chrono::steady_clock;
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  View3DHost host{};
  host.windowsExist = [] { return true; };
  host.renderWindowVisible = [] { return true; };
  SetView3DHost(host);
  const std::string path = WriteRoomsDesign(design, 11);
  ScopedProgramProfile scalekitProfile(ScalekitProfile());
  ReadDesignFileForTemplatePrinter(path.c_str());
  FinishTemplateDesign();
  InitPrintDialogDefaults();
  auto printer = std::make_shared<casarix::RecordingPrinter>();
  HDC dc = casarix::CreateRecordingPrinterDC(printer);
  PlanPrintState.resolutionX = PlanPrintState.resolutionY = 300;
  const TemplatePageMetrics page = MeasureTemplatePage(dc);
  std::vector<OutlinePoint*> segments;
  std::vector<LayerRecord*> floors;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* wall = floor->firstObject; wall; wall = wall->next)
      if (wall->kind == ObjectKind::Wall)
        for (OutlinePoint* p = wall->firstPoint; p && (p->next || wall->closed); p = p->next)
          if (p->templateId >= kFirstTemplateId) {
            segments.push_back(p);
            floors.push_back(floor);
          }
  double rebuild = 0, unfold = 0;
  size_t tiles = 0, points = 0;
  int64_t checksum = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    RebuildDesign3D();
    rebuild += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    const TemplateItemIndex index(RenderItemList);
    tiles = points = 0;
    for (OutlinePoint* p : segments) {
      const std::vector<RenderItem*>& items = index.ItemsOf(p->templateId);
      float extents[4];
      const bool a = false, b = false;
      MeasureWallTemplateItems(items, extents);
      if (TemplateExtentsUnmeasured(extents)) continue;
      extents[kExtentRight] = std::fabs(extents[kExtentRight] - extents[kExtentLeft]);
      extents[kExtentBottom] = std::fabs(extents[kExtentBottom] - extents[kExtentTop]);
      extents[kExtentTop] = extents[kExtentLeft] = 0;
      int16_t across = 0, down = 0;
      ComputeTemplatePaging(extents, page.points, &across, &down, &PlanPrintState.factorX, &PlanPrintState.factorY,
                            &a, &b);
      UnrolledTemplate unrolled;
      UnrollWallTemplate(items, &unrolled);
      for (int row = 0; row < down; ++row)
        for (int column = 0; column < across; ++column) {
          CurrentTemplatePage = TemplatePage{int64_t(column) * page.widthPixels, int64_t(row) * page.heightPixels,
                                             page.widthPixels, page.heightPixels};
          ++tiles;
          for (const UnrolledPolygon& polygon : unrolled.polygons)
            for (size_t k = 0; k < polygon.x.size(); ++k) {
              const POINT at = TemplatePagePoint(polygon.x[k], polygon.y[k]);
              checksum += at.x + at.y;
              ++points;
            }
        }
    }
    unfold += std::chrono::duration<double>(Clock::now() - start).count();
  }
  benchmark::DoNotOptimize(checksum);
  // The pages drawn whole: the first segments' documents printed into the printer's images.
  const size_t printed = std::min<size_t>(segments.size(), 20);
  const TemplateItemIndex index(RenderItemList);
  size_t pages = 0;
  const Clock::time_point start = Clock::now();
  for (size_t k = 0; k < printed; ++k) {
    OutlinePoint* p = segments[k];
    float extents[4];
    const bool a = false, b = false;
    MeasureWallTemplateItems(index.ItemsOf(p->templateId), extents);
    extents[kExtentRight] = std::fabs(extents[kExtentRight] - extents[kExtentLeft]);
    extents[kExtentBottom] = std::fabs(extents[kExtentBottom] - extents[kExtentTop]);
    extents[kExtentTop] = extents[kExtentLeft] = 0;
    int16_t across = 0, down = 0;
    ComputeTemplatePaging(extents, page.points, &across, &down, &PlanPrintState.factorX, &PlanPrintState.factorY, &a,
                          &b);
    UnrolledTemplate unrolled;
    UnrollWallTemplate(index.ItemsOf(p->templateId), &unrolled);
    RunTemplatePrintJob(dc, extents, across, down, page, p->templateId, floors[k],
                        [&](HDC pageDc) { DrawUnrolledTemplate(pageDc, unrolled); });
    pages += printer->pages.size();
  }
  const double printing = std::chrono::duration<double>(Clock::now() - start).count();
  const double n = double(state.iterations());
  state.counters["rebuild_ms"] = rebuild / n * 1e3;
  state.counters["unfold_tile_ms"] = unfold / n * 1e3;
  state.counters["ratio"] = unfold / rebuild;
  state.counters["segments"] = double(segments.size());
  state.counters["tiles"] = double(tiles);
  state.counters["points"] = double(points);
  state.counters["pages_per_s"] = printing > 0 ? double(pages) / printing : 0;
  DeleteDC(dc);
  FreeAllRenderItems();
  SetView3DHost(View3DHost{});
  FreeDesignRecord(ActiveDesign);
  ActiveDesign = nullptr;
  std::filesystem::remove(casarix::ResolvePath(path));
}
BENCHMARK(BM_ScalekitUnfoldAndTileWalls)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
