// Recording undo steps of a design of 2,000 objects (1,000 walls with a door each): one step
// writes the whole design as a snapshot of the ring; undo and redo read a snapshot back.
#include "builders/opening_data.h"
#include "core/design.h"
#include "core/object.h"
#include "core/outline.h"
#include "files/undo_ring.h"
#include "platform/base/paths.h"
#include "shell/preferences.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kWalls = 1000;  // each with a door: 2,000 objects

struct UndoBenchDesign {
  DesignRecord* design = nullptr;
  std::string folder;
  UndoBenchDesign() {
    folder = (std::filesystem::temp_directory_path() / "casarix-undo-bench").string();
    std::filesystem::create_directories(folder + "/Data");
    casarix::SetProgramFolder(casarix::ToProgramPath(folder).c_str());
    SetPreferencesLocation(casarix::ToProgramPath(folder).c_str());
    design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design;
    for (int i = 0; i < kWalls; ++i) {
      ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
      float z = static_cast<float>(i) * 12.0f;
      AppendOutlinePoint(CreatePointAt(0, 0, z), wall);
      AppendOutlinePoint(CreatePointAt(240, 0, z), wall);
      ObjectRecord* door = CreateObject(ObjectKind::Door, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
      AppendOutlinePoint(CreatePointAt(0, 0, z), door);
      AppendOutlinePoint(CreatePointAt(30, 0, z), door);
      auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
      data->kind = ObjectKind::Door;
      data->hostPointA = wall->firstPoint;
      data->hostPointB = wall->firstPoint->next;
      data->centreFromA = 60.0f;
      data->width = 32;
      door->kindData = data;
      AppendChildObject(door, wall);
      AppendObjectToLayer(wall, design->workingFloor);
    }
    Undo = UndoRing{};
    ResetUndoRing();
  }
  ~UndoBenchDesign() {
    Undo = UndoRing{};
    ActiveDesign = design;
    FreeDesignRecord(design);
    ActiveDesign = nullptr;
    SetPreferencesLocation(nullptr);
    std::filesystem::remove_all(folder);
  }
};

void BM_PushUndoStep(benchmark::State& state) {
  UndoBenchDesign bench;
  for (auto _ : state) PushUndoState("Move/Resize");
  state.counters["enabled"] = Undo.enabled ? 1 : 0;
}
BENCHMARK(BM_PushUndoStep)->Iterations(1000)->Unit(benchmark::kMillisecond);

void BM_UndoRedoStep(benchmark::State& state) {
  UndoBenchDesign bench;
  PushUndoState("Move/Resize");
  bool back = true;
  for (auto _ : state) {
    if (back)
      UndoLastAction();
    else
      RedoLastAction();
    back = !back;
  }
  state.counters["enabled"] = Undo.enabled ? 1 : 0;
}
BENCHMARK(BM_UndoRedoStep)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
