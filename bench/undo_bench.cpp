// Recording undo steps of a design of 2,000 objects (1,000 walls with a door each): one step
// writes the whole design as a snapshot of the ring; undo and redo read a snapshot back. The step
// without the disk and the undo are also measured at 20,000 objects, where linear growth keeps
// their time per object the same.
#include "bench/walls_with_doors.h"
#include "core/design.h"
#include "core/object.h"
#include "core/outline.h"
#include "files/design_file.h"
#include "files/undo_ring.h"
#include "shell/testing/stand_in_frame.h"
#include "platform/base/paths.h"
#include "services/preferences.h"

#include <unistd.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kWalls = 1000;  // each with a door: 2,000 objects

struct UndoBenchDesign {
  StandInFrame frame;  // a snapshot is read back only into a running program
  DesignRecord* design = nullptr;
  std::string folder;
  explicit UndoBenchDesign(int walls = kWalls) {
    folder = (std::filesystem::temp_directory_path() / ("casarix-undo-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder + "/Data");
    SetUndoSnapshotFolder(casarix::ToProgramPath(folder).c_str());
    SetPreferencesLocation(casarix::ToProgramPath(folder).c_str());
    design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design;
    walls_with_doors::Add(design->workingFloor, walls);
    ActiveUndoRing = UndoRing{};
    ResetUndoRing();
  }
  ~UndoBenchDesign() {
    ActiveUndoRing = UndoRing{};
    ActiveDesign = design;
    FreeDesignRecord(design);
    ActiveDesign = nullptr;
    SetPreferencesLocation(nullptr);
    SetUndoSnapshotFolder(nullptr);
    std::filesystem::remove_all(folder);
  }
};

// Each step changes the design (a setting), as an edit does.
void BM_PushUndoStep(benchmark::State& state) {
  UndoBenchDesign bench;
  for (auto _ : state) {
    ActiveSettings()->gridVisible ^= 1;
    PushUndoState("Move/Resize");
  }
  state.counters["enabled"] = ActiveUndoRing.enabled ? 1 : 0;
}
BENCHMARK(BM_PushUndoStep)->Iterations(1000)->Unit(benchmark::kMillisecond);

// A command that changed nothing: the snapshot is made and compared, and no step is kept.
void BM_PushUnchangedUndoStep(benchmark::State& state) {
  UndoBenchDesign bench;
  for (auto _ : state) PushUndoState("Grid Properties");
  state.counters["steps"] = CountUndoRingSpan(ActiveUndoRing.first, ActiveUndoRing.current);
}
BENCHMARK(BM_PushUnchangedUndoStep)->Iterations(1000)->Unit(benchmark::kMillisecond);

// The same steps with the snapshot kept in memory: the cost of building it, without the disk.
void BM_PushUndoStepWithoutDisk(benchmark::State& state) {
  UndoBenchDesign bench(static_cast<int>(state.range(0)) / 2);
  std::string kept;
  DesignFileSink previous = SetDesignFileSink([&kept](const std::string&, std::string_view bytes) {
    kept.assign(bytes);
    return true;
  });
  for (auto _ : state) PushUndoState("Move/Resize");
  SetDesignFileSink(previous);
  state.counters["bytes"] = static_cast<double>(kept.size());
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PushUndoStepWithoutDisk)->Arg(2000)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushUndoStepWithoutDisk)->Arg(20000)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_UndoRedoStep(benchmark::State& state) {
  UndoBenchDesign bench(static_cast<int>(state.range(0)) / 2);
  ActiveSettings()->gridVisible ^= 1;
  PushUndoState("Move/Resize");
  bool back = true;
  for (auto _ : state) {
    if (back)
      UndoLastAction();
    else
      RedoLastAction();
    back = !back;
  }
  state.counters["enabled"] = ActiveUndoRing.enabled ? 1 : 0;
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoRedoStep)->Arg(2000)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoStep)->Arg(20000)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
