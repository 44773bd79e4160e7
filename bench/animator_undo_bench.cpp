// Where the user waits after every edit in the animator: one undo step recorded and taken back on
// the design of the undo benchmark (2,000 objects) with 20 paths of 50 key points, against the
// editor's step and undo of the same design without the paths under Casarix's profile, in the
// same run. The animator's snapshot holds its settings and paths; the editor's the whole design.
#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/program/frame_dispatcher.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/record_edits.h"
#include "bench/timings.h"
#include "bench/walls_with_doors.h"
#include "core/records/design.h"
#include "files/undo_ring.h"
#include "plan/plan_canvas.h"
#include "platform/base/paths.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/testing/stand_in_frame.h"

#include <unistd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

constexpr int kWalls = 1000;
constexpr int kPaths = 20;
constexpr int kKeyPoints = 50;

void AddPaths(LayerRecord* floor) {
  ScopedProgramProfile animator(DadarazaProfile());
  for (int p = 0; p < kPaths; ++p) {
    ObjectRecord* path = CreateObjectForDadaraza(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, -1, 0, 0, nullptr,
                                                 nullptr, nullptr, nullptr, floor, nullptr);
    for (int k = 0; k < kKeyPoints; ++k) {
      const float at[3] = {100.0f * k, 0, 200.0f * p};
      AppendOutlinePoint(CreateOutlinePointForAddOns(1, 0, 0, nullptr, at, nullptr, nullptr, path), path);
    }
    ApplyNewPathDefaults(path, p, p);
    AppendObjectToLayer(path, floor);
  }
}

void BM_AnimatorUndoStep(benchmark::State& state) {
  StandInFrame frame;  // snapshots are read back into a running program
  const std::string folder = (std::filesystem::temp_directory_path() / ("casarix-animator-undo-bench-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(folder + "/Data");
  const std::string programFolder = casarix::ToProgramPath(folder);
  SetUndoSnapshotFolder(programFolder.c_str());
  SetPreferencesLocation(programFolder.c_str());
  const std::string home = TheProgram().folder;
  TheProgram().folder = programFolder;
  HWND canvas = ActivePlanCanvas;
  ActivePlanCanvas = frame.window();
  SetProgramProfile(CasarixProfile());

  DesignRecord* editorDesign = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = editorDesign;
  walls_with_doors::Add(editorDesign->workingFloor, kWalls);
  ForgetUndoRing(ActiveUndoRing);
  ResetUndoRing();

  DesignRecord* animatorDesign = nullptr;
  {
    ScopedProgramProfile animator(DadarazaProfile());
    animatorDesign = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = animatorDesign;
    walls_with_doors::Add(animatorDesign->workingFloor, kWalls);
    AddPaths(animatorDesign->workingFloor);
  }
  // The animator's ring afresh, with its own snapshot files.
  UndoRing fresh;
  fresh.profile = DadarazaUndoRing.profile;
  DadarazaUndoRing = fresh;
  ResetUndoRingForDadaraza();
  bench::Timings editor, animator;
  for (auto _ : state) {
    ActiveDesign = editorDesign;
    editor.Time([] {
      ActiveSettings()->gridVisible ^= 1;
      PushUndoState("Nudge Right");
      UndoLastAction();
    });
    ActiveDesign = animatorDesign;
    animator.Time([] {
      ActiveSettings()->gridVisible ^= 1;
      PushUndoStateForAddOns("Nudge Right");
      UndoLastActionForAddOns();
    });
  }
  state.counters["casarix_ms"] = editor.Median() * 1e3;
  state.counters["animator_ms"] = animator.Median() * 1e3;
  state.counters["ratio"] = bench::MedianRatio(animator, editor);
  state.counters["enabled"] = DadarazaUndoRing.enabled && ActiveUndoRing.enabled ? 1 : 0;

  ForgetUndoRing(ActiveUndoRing);
  ActiveDesign = editorDesign;
  FreeDesignRecord(editorDesign);
  {
    ScopedProgramProfile animatorProfile(DadarazaProfile());
    ActiveDesign = animatorDesign;
    FreeDesignRecord(animatorDesign);
  }
  ActiveDesign = nullptr;
  ActivePlanCanvas = canvas;
  TheProgram().folder = home;
  SetPreferencesLocation(nullptr);
  SetUndoSnapshotFolder(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnimatorUndoStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace
