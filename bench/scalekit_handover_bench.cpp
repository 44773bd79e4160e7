// Where a user waits after choosing Scalekit in Casarix: the handed-over design of 500 walls
// with 200 doors and windows read with Scalekit's steps (every segment numbered, every object
// white), reduced to walls and roofs, given the model's wall thickness and rebuilt in 3D,
// against Casarix's own read and 3D rebuild of the same file in the same run.
#include "bench/kept_state.h"
#include "bench/timings.h"
#include "apps/scalekit/model/scalekit_profile.h"
#include "apps/scalekit/files/design_handover.h"
#include "apps/scalekit/editor/template_paging.h"
#include "apps/scalekit/editor/wall_templates.h"
#include "core/records/layer.h"
#include "core/records/outline.h"
#include "files/plan_output.h"
#include "platform/gdi/testing/recording_printer.h"
#include "shell/printing.h"
#include "bench/wall_rooms.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "files/design_file.h"
#include "platform/base/paths.h"
#include "apps/casarix/program/casarix_profile.h"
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

// Writes the rooms design to a file and leaves an empty design to read it into: `walls` walls
// in rooms of four, 25 rooms a row, two in five with a door or a window.
std::string WriteRoomsDesign(DesignRecord* design, int16_t modelScale = 0, int walls = kWalls) {
  design->settings->unitKind = UnitInches;
  if (modelScale) design->settings->zoomOptionValue = modelScale;
  const int openings = walls * kOpenings / kWalls;
  std::vector<ObjectRecord*> made, outlines;
  for (int k = 0; k < walls; ++k) {
    const int room = k / 4, side = k % 4;
    const float x0 = (room % 25) * 200.0f, z0 = (room / 25) * 200.0f;
    const float corners[5][2] = {{x0, z0}, {x0 + kSide, z0}, {x0 + kSide, z0 + kSide}, {x0, z0 + kSide}, {x0, z0}};
    const int16_t opening = k < openings ? (k % 2 ? ObjectKind::Window : ObjectKind::Door) : 0;
    ObjectRecord* outline = nullptr;
    made.push_back(wall_rooms::MakeRoomWall(design->workingFloor, corners[side], corners[side + 1], opening, kSide,
                                            kHeight, &outline));
    outlines.push_back(outline);
  }
  const std::string path = casarix::ToProgramPath(
      (std::filesystem::temp_directory_path() / ("bench_handover_" + std::to_string(getpid()) + ".qro")).string());
  WriteDesignFile(path.c_str());
  for (size_t k = 0; k < made.size(); ++k) {
    made[k]->kindData = nullptr;
    FreeObject(outlines[k]);
    UnlinkObject(made[k]);
    FreeObject(made[k]);
  }
  return path;
}

void BM_ScalekitHandOverReadAndReduce(benchmark::State& state) {
  const bench::KeptState keptState;
  RenderItemList = nullptr;  // items of its own, not those of the benchmark before
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  View3DHost host{};
  host.windowsExist = [] { return true; };
  host.renderWindowVisible = [] { return true; };
  SetView3DHost(host);
  const std::string path = WriteRoomsDesign(design);
  // Each side's median over the rounds, after one round left out (the file in the page cache).
  bench::Timings first, casarix, scalekit;
  const auto round = [&](bench::Timings& editor, bench::Timings& printer) {
    editor.Time([&] {
      ReadDesignFile(path.c_str());
      RebuildDesign3D();
    });
    printer.Time([&] {
      ScopedProgramProfile scalekitProfile(ScalekitProfile());
      ReadDesignFileForTemplatePrinter(path.c_str());
      FinishTemplateDesign();  // reduced, scaled and rebuilt in 3D
    });
  };
  round(first, first);
  for (auto _ : state) round(casarix, scalekit);
  state.counters["casarix_ms"] = casarix.Median() * 1e3;
  state.counters["scalekit_ms"] = scalekit.Median() * 1e3;
  state.counters["ratio"] = bench::MedianRatio(scalekit, casarix);
  FreeAllRenderItems();
  SetView3DHost(View3DHost{});
  ActiveDesign = design;
  FreeDesignRecord(design);
  ActiveDesign = nullptr;
  std::filesystem::remove(casarix::ResolvePath(path));
}
BENCHMARK(BM_ScalekitHandOverReadAndReduce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The segments of every wall of the active design that get a template, with their floors.
void CollectTemplateSegments(std::vector<OutlinePoint*>* segments, std::vector<LayerRecord*>* floors) {
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* wall = floor->firstObject; wall; wall = wall->next)
      if (wall->kind == ObjectKind::Wall)
        for (OutlinePoint* p = wall->firstPoint; p && (p->next || wall->closed); p = p->next)
          if (p->templateId >= kFirstTemplateId) {
            segments->push_back(p);
            if (floors) floors->push_back(floor);
          }
}

// What "Print All Wall Templates..." does for every segment short of the printer: the items
// indexed once, each segment measured, paged, unrolled, and every page's points made page-local.
void UnfoldAndTile(const std::vector<OutlinePoint*>& segments, const TemplatePageMetrics& page, size_t* tiles,
                   size_t* points, int64_t* checksum) {
  const TemplateItemIndex index(RenderItemList);
  *tiles = *points = 0;
  for (OutlinePoint* p : segments) {
    PagedWallTemplate paged;
    if (!PageWallTemplate(index.ItemsOf(p->templateId), page, &paged)) continue;
    for (int row = 0; row < paged.down; ++row)
      for (int column = 0; column < paged.across; ++column) {
        CurrentTemplatePage = TemplatePage{int64_t(column) * page.widthPixels, int64_t(row) * page.heightPixels,
                                           page.widthPixels, page.heightPixels};
        ++*tiles;
        for (const UnrolledPolygon& polygon : paged.unrolled.polygons)
          for (size_t k = 0; k < polygon.x.size(); ++k) {
            const POINT at = TemplatePagePoint(polygon.x[k], polygon.y[k]);
            *checksum += at.x + at.y;
            ++*points;
          }
      }
  }
}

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
  CollectTemplateSegments(&segments, &floors);
  // Each side's median over the rounds, after one round left out.
  bench::Timings first, rebuild, unfold;
  size_t tiles = 0, points = 0;
  int64_t checksum = 0;
  const auto round = [&](bench::Timings& rebuilds, bench::Timings& unfolds) {
    rebuilds.Time([] { RebuildDesign3D(); });
    unfolds.Time([&] { UnfoldAndTile(segments, page, &tiles, &points, &checksum); });
  };
  round(first, first);
  for (auto _ : state) round(rebuild, unfold);
  benchmark::DoNotOptimize(checksum);
  // The pages drawn whole: the first segments' documents printed into the printer's images.
  const size_t printed = std::min<size_t>(segments.size(), 20);
  const TemplateItemIndex index(RenderItemList);
  size_t pages = 0;
  const Clock::time_point start = Clock::now();
  for (size_t k = 0; k < printed; ++k) {
    OutlinePoint* p = segments[k];
    PagedWallTemplate paged;
    if (!PageWallTemplate(index.ItemsOf(p->templateId), page, &paged)) continue;
    RunTemplatePrintJob(dc, paged.extents, paged.across, paged.down, page, p->templateId, floors[k],
                        [&](HDC pageDc) { DrawUnrolledTemplate(pageDc, paged.unrolled); });
    pages += printer->pages.size();
  }
  const double printing = std::chrono::duration<double>(Clock::now() - start).count();
  state.counters["rebuild_ms"] = rebuild.Median() * 1e3;
  state.counters["unfold_tile_ms"] = unfold.Median() * 1e3;
  state.counters["ratio"] = bench::MedianRatio(unfold, rebuild);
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

// Runs through more memory than the processor's caches hold, so that what is timed next starts
// from memory as a command after a dialog does, whatever the size of the design before it.
void EvictCaches() {
  static std::vector<char> scratch(64 << 20);
  for (size_t i = 0; i < scratch.size(); i += 64) ++scratch[i];
  benchmark::DoNotOptimize(scratch.data());
}

// The same unfold and tiling over 500, 2,000 and 8,000 walls of the same rooms (two in five with
// an opening), each design handed over and built in 3D untimed: the time a wall at every size
// against the time a wall at 500 in the same run (target within 1.3x: the command is linear in
// the walls). Each size starts from cold caches: a design of 500 walls built just before would
// otherwise still sit in them, and one of 8,000 not, which measures the cache, not the command;
// each is then timed again at once from the caches its first unfold left (the warm ratios).
void BM_ScalekitUnfoldScaling(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kSizes[] = {500, 2000, 8000};
  View3DHost host{};
  host.windowsExist = [] { return true; };
  host.renderWindowVisible = [] { return true; };
  SetView3DHost(host);
  ScopedProgramProfile scalekitProfile(ScalekitProfile());
  InitPrintDialogDefaults();
  auto printer = std::make_shared<casarix::RecordingPrinter>();
  HDC dc = casarix::CreateRecordingPrinterDC(printer);
  PlanPrintState.resolutionX = PlanPrintState.resolutionY = 300;
  double perWall[3] = {0, 0, 0}, warmPerWall[3] = {0, 0, 0};
  size_t tiles[3] = {0, 0, 0};
  for (auto _ : state) {
    for (int size = 0; size < 3; ++size) {
      state.PauseTiming();
      DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
      ActiveDesign = design;
      const std::string path = WriteRoomsDesign(design, 11, kSizes[size]);
      ReadDesignFileForTemplatePrinter(path.c_str());
      FinishTemplateDesign();
      const TemplatePageMetrics page = MeasureTemplatePage(dc);
      std::vector<OutlinePoint*> segments;
      CollectTemplateSegments(&segments, nullptr);
      EvictCaches();
      state.ResumeTiming();
      size_t points = 0;
      int64_t checksum = 0;
      const Clock::time_point start = Clock::now();
      UnfoldAndTile(segments, page, &tiles[size], &points, &checksum);
      perWall[size] += std::chrono::duration<double>(Clock::now() - start).count() / kSizes[size];
      // Again at once, from the caches the first left.
      const Clock::time_point again = Clock::now();
      UnfoldAndTile(segments, page, &tiles[size], &points, &checksum);
      warmPerWall[size] += std::chrono::duration<double>(Clock::now() - again).count() / kSizes[size];
      benchmark::DoNotOptimize(checksum);
      state.PauseTiming();
      FreeAllRenderItems();
      FreeDesignRecord(ActiveDesign);
      ActiveDesign = nullptr;
      std::filesystem::remove(casarix::ResolvePath(path));
      state.ResumeTiming();
    }
  }
  const double n = double(state.iterations());
  state.counters["us_a_wall_500"] = perWall[0] / n * 1e6;
  state.counters["us_a_wall_2000"] = perWall[1] / n * 1e6;
  state.counters["us_a_wall_8000"] = perWall[2] / n * 1e6;
  state.counters["ratio_2000"] = perWall[1] / perWall[0];
  state.counters["ratio_8000"] = perWall[2] / perWall[0];
  state.counters["warm_us_a_wall_500"] = warmPerWall[0] / n * 1e6;
  state.counters["warm_us_a_wall_8000"] = warmPerWall[2] / n * 1e6;
  state.counters["warm_ratio_2000"] = warmPerWall[1] / warmPerWall[0];
  state.counters["warm_ratio_8000"] = warmPerWall[2] / warmPerWall[0];
  state.counters["tiles_8000"] = double(tiles[2]);
  DeleteDC(dc);
  SetView3DHost(View3DHost{});
}
BENCHMARK(BM_ScalekitUnfoldScaling)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
