// Recording undo steps of a design of 2,000 objects (1,000 walls with a door each): one step
// writes the whole design as a snapshot of the ring; undo and redo read a snapshot back. The step
// without the disk and the undo are also measured at 20,000 objects, where linear growth keeps
// their time per object the same. The design is read back once before the ring starts, so that
// every wall holds what its builder gives it, as a design the program opened or drew does.
#include "bench/timings.h"
#include "bench/walls_with_doors.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "files/design_file.h"
#include "files/undo_ring.h"
#include "shell/testing/stand_in_frame.h"
#include "platform/base/paths.h"
#include "services/preferences.h"

#include <unistd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kWalls = 1000;  // each with a door: 2,000 objects

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct UndoBenchDesign {
  StandInFrame frame;  // a snapshot is read back only into a running program
  DesignRecord* design = nullptr;
  std::string folder;
  explicit UndoBenchDesign(int walls = kWalls) {
    // A folder of this run's own: another run of the benchmarks beside it has its own ring.
    folder = (std::filesystem::temp_directory_path() / ("casarix-undo-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder + "/Data");
    SetUndoSnapshotFolder(casarix::ToProgramPath(folder).c_str());
    SetPreferencesLocation(casarix::ToProgramPath(folder).c_str());
    design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design;
    walls_with_doors::Add(design->workingFloor, walls);
    const std::string built = casarix::ToProgramPath(folder + "/built.dat");
    WriteDesignSnapshot(built.c_str());
    ReadDesignSnapshot(built.c_str());
    ForgetUndoRing(ActiveUndoRing);
    ResetUndoRing();
  }
  ~UndoBenchDesign() {
    ForgetUndoRing(ActiveUndoRing);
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

// One undo or redo, against building the snapshot of the same design without the disk in the
// same run (target at most 2x). The replaced floors, which the program frees once the plan
// shows the restored design, are freed after the step and timed apart; `ratio_to_plan_shown`
// counts them in, as a user waits for both before the next command.
void BM_UndoRedoStep(benchmark::State& state) {
  UndoBenchDesign bench(static_cast<int>(state.range(0)) / 2);
  ActiveSettings()->gridVisible ^= 1;
  PushUndoState("Move/Resize");
  std::string kept;
  const DesignFileSink keep = [&kept](const std::string&, std::string_view bytes) {
    kept.assign(bytes);
    return true;
  };
  bool back = true;
  // Each step, free and snapshot timed apart: the ratio is of the medians, so that a step that met
  // the disk's write-back or another process moves it no more than any other.
  bench::Timings stepping, building, steppingCpu, buildingCpu, freeing, shown;
  // As in the program, the floors the step replaced are freed once the plan shows the restored
  // design: here after the step's time, timed apart.
  const HeldFloorsReleaseStep release = SetHeldFloorsRelease([](void (*)()) {});
  for (auto _ : state) {
    double cpu = ThreadCpuSeconds();
    const double step = stepping.Time([&back] {
      if (back)
        UndoLastAction();
      else
        RedoLastAction();
    });
    back = !back;
    steppingCpu.Add(ThreadCpuSeconds() - cpu);
    shown.Add(step + freeing.Time(FreeHeldFloors));
    DesignFileSink previous = SetDesignFileSink(keep);
    cpu = ThreadCpuSeconds();
    building.Time([] { WriteDesignSnapshot("snapshot"); });
    buildingCpu.Add(ThreadCpuSeconds() - cpu);
    SetDesignFileSink(previous);
  }
  SetHeldFloorsRelease(release);
  state.counters["step_ms"] = stepping.Median() * 1e3;
  state.counters["freed_after_ms"] = freeing.Median() * 1e3;
  state.counters["snapshot_ms"] = building.Median() * 1e3;
  state.counters["ratio"] = bench::MedianRatio(stepping, building);
  state.counters["ratio_to_plan_shown"] = bench::MedianRatio(shown, building);
  // The step also waits for the disk (its snapshot read, the rescue marker in the preferences
  // written and flushed); the processor's share alone:
  state.counters["cpu_ratio"] = bench::MedianRatio(steppingCpu, buildingCpu);
  state.counters["bytes"] = static_cast<double>(kept.size());
  state.counters["enabled"] = ActiveUndoRing.enabled ? 1 : 0;
  state.counters["step_us_per_object"] = stepping.Median() / static_cast<double>(state.range(0)) * 1e6;
}
BENCHMARK(BM_UndoRedoStep)->Arg(2000)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoStep)->Arg(20000)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
