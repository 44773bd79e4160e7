// The bulk roads of a large design, each at 1,000 and 20,000 walls with a door and a window each
// (3,000 and 60,000 objects before the builders' parts): opening the design (every rebuild
// included), reading it with the builders left out, pasting the whole design, Select All and a
// move, and deleting the whole selection. Each reports its time per object ("per_object"), so
// that the two sizes compare directly: linear growth keeps it the same.
#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "builders/wall_links.h"
#include "files/copy_paste.h"
#include "files/design_file.h"
#include "platform/base/paths.h"
#include "shell/testing/stand_in_frame.h"

#include <unistd.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

int32_t CountTopLevel(const DesignRecord* d) {
  int32_t n = 0;
  for (const LayerRecord* l = d->firstFloor; l; l = l->next) n += CountObjectList(l->firstObject, INT32_MAX);
  return n;
}

// A design of `walls` straight walls, each with a door and a window, on its working floor.
struct WallsDesign {
  DesignRecord* design = nullptr;
  std::string folder;
  explicit WallsDesign(int walls) {
    folder = (std::filesystem::temp_directory_path() / ("casarix-bulk-bench-" + std::to_string(walls) + "-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design;
    for (int i = 0; i < walls; ++i) {
      ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
      const float x = static_cast<float>(i % 100) * 300.0f, z = static_cast<float>(i / 100) * 12.0f;
      AppendOutlinePoint(CreatePointAt(x, 0, z), wall);
      AppendOutlinePoint(CreatePointAt(x + 240, 0, z), wall);
      for (int16_t kind : {ObjectKind::Door, ObjectKind::Window}) {
        ObjectRecord* o = CreateObject(kind, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr);
        AppendOutlinePoint(CreatePointAt(x, 0, z), o);
        AppendOutlinePoint(CreatePointAt(x + 30, 0, z), o);
        auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
        data->kind = kind;
        data->hostPointA = wall->firstPoint;
        data->hostPointB = wall->firstPoint->next;
        data->centreFromA = kind == ObjectKind::Door ? 60.0f : 180.0f;
        data->width = 32;
        o->kindData = data;
        AppendChildObject(o, wall);
      }
      AppendObjectToLayer(wall, design->workingFloor);
    }
  }
  ~WallsDesign() {
    ActiveDesign = design;
    FreeDesignRecord(design);
    ActiveDesign = nullptr;
    std::filesystem::remove_all(folder);
  }
  std::string path(const char* name) const { return casarix::ToProgramPath(folder + "/" + name); }
};

// The process's resident memory (Linux), in MB.
double ResidentMegabytes() {
  malloc_trim(0);  // the heap keeps what was freed (the benchmark program fixes its limits): not counted
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  long pages = 0, resident = 0;
  if (f) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void PerObject(benchmark::State& state, int64_t objects) {
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void BM_OpenDesignScaling(benchmark::State& state) {
  WallsDesign d(static_cast<int>(state.range(0)));
  const std::string path = d.path("walls.qro");
  WriteDesignFile(path.c_str());
  ReadDesignFile(path.c_str());  // the heap grown once, as it is after the first open
  for (auto _ : state) benchmark::DoNotOptimize(ReadDesignFile(path.c_str()));
  PerObject(state, 3 * state.range(0));
  state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_OpenDesignScaling)->Arg(1000)->Arg(4000)->Arg(20000)->MinTime(2)->Unit(benchmark::kMillisecond);

// The same read with every builder step left at its default: what the reader itself costs.
void BM_ReadDesignWithoutRebuilds(benchmark::State& state) {
  WallsDesign d(static_cast<int>(state.range(0)));
  const std::string path = d.path("walls.qro");
  WriteDesignFile(path.c_str());
  const BuilderSteps installed = TheBuilderSteps();
  ResetBuilderSteps();
  ReadDesignFile(path.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(ReadDesignFile(path.c_str()));
  TheBuilderSteps() = installed;
  PerObject(state, 3 * state.range(0));
}
BENCHMARK(BM_ReadDesignWithoutRebuilds)->Arg(20000)->MinTime(2)->Unit(benchmark::kMillisecond);

// The whole design copied once, then pasted; each paste is deleted again outside the timing.
void BM_PasteWholeDesign(benchmark::State& state) {
  StandInFrame frame;  // a paste is read back only into a running program
  WallsDesign d(static_cast<int>(state.range(0)));
  LayerRecord* first = d.design->firstFloor;
  SelectAllShownObjects(first, 1, false);
  CopySelectionToStream();
  SelectAllShownObjects(first, 0, false);
  const int32_t before = CountTopLevel(d.design);
  int32_t pasted = 0;
  for (auto _ : state) {
    PasteFromStream();
    state.PauseTiming();
    pasted = CountTopLevel(d.design) - before;
    ApplyEditToLayers(first, kOperationDelete, nullptr);
    ApplyOperationToLayers(first, true, kOperationDelete, nullptr);
    state.ResumeTiming();
  }
  state.counters["pasted"] = pasted;
  PerObject(state, 3 * state.range(0));
}
BENCHMARK(BM_PasteWholeDesign)->Arg(1000)->Arg(20000)->MinTime(2)->Unit(benchmark::kMillisecond);

// Select All, then the selection moved by 12 plan units, as a drag of the whole plan ends.
void BM_SelectAllAndMove(benchmark::State& state) {
  WallsDesign d(static_cast<int>(state.range(0)));
  LayerRecord* first = d.design->firstFloor;
  TransformParams move{};
  move.offset[0] = 12.0f;
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  SelectAllShownObjects(first, 1, false);
  ApplyOperationToLayers(first, true, kOperationMove, &move);  // the heap grown once
  for (auto _ : state) {
    SelectAllShownObjects(first, 1, false);
    ApplyOperationToLayers(first, true, kOperationMove, &move);
  }
  PerObject(state, 3 * state.range(0));
}
BENCHMARK(BM_SelectAllAndMove)->Arg(1000)->Arg(20000)->MinTime(2)->Unit(benchmark::kMillisecond);

// Select All and Delete; the design is made again outside the timing.
void BM_DeleteWholeSelection(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto* d = new WallsDesign(static_cast<int>(state.range(0)));
    LayerRecord* first = d->design->firstFloor;
    state.ResumeTiming();
    SelectAllShownObjects(first, 1, false);
    ApplyEditToLayers(first, kOperationDelete, nullptr);
    ApplyOperationToLayers(first, true, kOperationDelete, nullptr);
    state.PauseTiming();
    if (CountTopLevel(d->design) != 0) state.SkipWithError("the selection was not deleted");
    delete d;
    state.ResumeTiming();
  }
  PerObject(state, 3 * state.range(0));
}
BENCHMARK(BM_DeleteWholeSelection)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Every wall-spacing dimension of a floor measured again, as after a read or an operation over
// the selection: `walls` walls in rows 12 apart, each with a dimension towards the next row. Each
// dimension casts a ray across the floor; the floor's wall segments are filed in a grid for the
// pass, so that a ray meets the walls near it and not every wall of the floor.
void BM_MeasureWallDimensionsScaling(benchmark::State& state) {
  WallsDesign d(static_cast<int>(state.range(0)));
  LayerRecord* floor = d.design->workingFloor;
  constexpr int32_t kWallDimension = 138;
  for (ObjectRecord* wall = floor->firstObject; wall; wall = wall->next) {
    ObjectRecord* o = CreateObject(ObjectKind::WallFixture, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
    o->subtype = kWallDimension;
    for (int i = 0; i < 3; ++i) AppendOutlinePoint(CreatePointAt(0, 0, 0), o);
    auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    data->kind = ObjectKind::WallFixture;
    data->hostPointA = wall->firstPoint;
    data->hostPointB = wall->firstPoint->next;
    data->centreFromA = 120.0f;
    data->width = 10;
    data->flip = 1;
    o->kindData = data;
    o->layer = floor;
    AppendChildObject(o, wall);
  }
  UpdateWallLinksOfLevel(floor);
  for (auto _ : state) UpdateWallLinksOfLevel(floor);
  PerObject(state, state.range(0));
}
BENCHMARK(BM_MeasureWallDimensionsScaling)->Arg(1000)->Arg(4000)->Arg(20000)->MinTime(2)->Unit(benchmark::kMillisecond);

}  // namespace
