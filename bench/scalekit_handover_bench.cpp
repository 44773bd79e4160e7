// Where a user waits after choosing Scalekit in Casarix: the handed-over design of 500 walls
// with 200 doors and windows read with Scalekit's steps (every segment numbered, every object
// white), reduced to walls and roofs, given the model's wall thickness and rebuilt in 3D,
// against Casarix's own read and 3D rebuild of the same file in the same run.
#include "apps/scalekit/scalekit_profile.h"
#include "apps/scalekit/templates/design_handover.h"
#include "bench/wall_rooms.h"
#include "core/design.h"
#include "core/object.h"
#include "files/design_file.h"
#include "platform/base/paths.h"
#include "shell/casarix_profile.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

#include <benchmark/benchmark.h>

#include <chrono>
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
std::string WriteRoomsDesign(DesignRecord* design) {
  design->settings->unitKind = UnitInches;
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

}  // namespace
