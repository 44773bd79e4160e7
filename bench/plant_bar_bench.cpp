// Plant Fill of a 100 by 100 grid, and a plant bar rebuild over a floor of 10,000 plants of 50
// kinds, each against as many bare plant creations with one move each, in the same run. The ratio
// counter is the operation's time over the bare creations'.
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "core/kinds/plant_factory.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "library/library_bar.h"
#include "library/library_state.h"
#include "library/plant_bar.h"
#include "library/plant_fill.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

double Seconds(const std::chrono::steady_clock::time_point& from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The frame with the plant bar, the library bar holding the plant to plant, and a design.
struct PlantFixture {
  PlantFixture() {
    kept = casarix::GetProgramFolder();
    casarix::SetProgramFolder(casarix::ToProgramPath(CASARIX_PROGRAM_FOLDER).c_str());
    RegisterWindowClasses(GetModuleHandle(nullptr));
    design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design;
    frame = CreateWindowEx(0, "MiscClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 800, nullptr, nullptr, nullptr, nullptr);
    ActivePlanCanvas = frame;
    TheProgram().frame = frame;
    TheProgram().toolTip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, frame,
                                          nullptr, nullptr, nullptr);
    LibraryItemBar = CreateWindowEx(0, "SymbarClass", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 1100, 0, 90, 700, frame,
                                    nullptr, nullptr, nullptr);
    UpdatePlantEntrySize();
    PlantBarWindow = CreateWindowEx(WS_EX_CLIENTEDGE, "PlantBarClass", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL,
                                    26, 700, 1000, 72, frame, nullptr, nullptr, nullptr);
    CreateLibraryEntryById(LibraryItemBar, 7005, -1, 1, 6);
    LibraryPage = 4;
    SavedSelection(4) = 1;
    CurrentToolGroup = 4;
    answerer = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDYES; });
  }
  ~PlantFixture() {
    casarix::SetMessageBoxResponder(answerer);
    TheShellRequests().choosePlantFill = nullptr;
    DestroyWindow(PlantBarWindow);
    PlantBarWindow = nullptr;
    DestroyWindow(LibraryItemBar);
    LibraryItemBar = nullptr;
    DestroyWindow(TheProgram().toolTip);
    TheProgram().toolTip = nullptr;
    TheProgram().frame = nullptr;
    ActivePlanCanvas = nullptr;
    DestroyWindow(frame);
    FreeDesignRecord(design);
    ActiveDesign = nullptr;
    ResetLibraryState();
    casarix::SetProgramFolder(kept.c_str());
  }
  void ClearPlants() {
    for (ObjectRecord* o = design->workingFloor->firstObject; o;) {
      ObjectRecord* next = o->next;
      if (o->kind == ObjectKind::Plant) DeleteObjectOrSegments(o);
      o = next;
    }
  }
  // n plants of the kind, each moved once to its own place, as the operations place theirs.
  void BarePlants(int n, int kinds) {
    for (int i = 0; i < n; ++i) {
      ObjectRecord* o = CreateLibraryPlantObject(design->workingFloor, true, 7000 + i % kinds);
      if (!o) continue;
      TransformParams move{};
      move.offset[0] = float(i % 100) * 24;
      move.offset[2] = float(i / 100) * 24;
      move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
      ApplyOperationToObject(o, false, kOperationMove, &move);
    }
  }
  std::string kept;
  DesignRecord* design = nullptr;
  HWND frame = nullptr;
  casarix::MessageBoxAnswerer answerer;
};

void BM_PlantFillGridAgainstBarePlants(benchmark::State& state) {
  PlantFixture fixture;
  DesignSettings* s = fixture.design->settings;
  static float spacing;
  spacing = 24.0f / DesignToPlanPoints(1.0f, s, 0);
  TheShellRequests().choosePlantFill = [](DesignSettings*, bool, PlantFillChoice* c) {
    *c = {true, false, spacing};
    return 1;
  };
  // A bed of 100 by 100 spacings: the grid plants 100 by 100.
  const RGB16 black{0, 0, 0};
  ObjectRecord* bed = CreateObject(ObjectKind::ClosedPolygon, 1, 1, &black, &black, 1.0f, 0, 0, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
  for (auto [x, z] : {std::pair{0.0f, 0.0f}, {2400.0f, 0.0f}, {2400.0f, 2400.0f}, {0.0f, 2400.0f}})
    AppendOutlinePoint(CreatePointAt(x, 0.0f, z), bed);
  bed->planCategories = PlanLandscape;
  AppendObjectToLayer(bed, fixture.design->workingFloor);
  RecomputeObjectExtents(bed);
  // One fill untimed first: the process's first fill read a tenth slower alone than after the
  // benchmarks before it (27 to 32 ms against 25 ms), the ratio 0.81x to 0.84x of alone.
  FillAreaWithPlants(bed);
  fixture.ClearPlants();
  double fill = 0, baseline = 0;
  int planted = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    FillAreaWithPlants(bed);
    fill += Seconds(start);
    planted = 0;
    for (ObjectRecord* o = fixture.design->workingFloor->firstObject; o; o = o->next) planted += o->kind == ObjectKind::Plant;
    fixture.ClearPlants();
    start = std::chrono::steady_clock::now();
    fixture.BarePlants(10000, 1);
    baseline += Seconds(start);
    fixture.ClearPlants();
  }
  state.counters["ratio"] = baseline > 0 ? fill / baseline : 0;
  state.counters["plants"] = planted;
  state.counters["fill_ms"] = fill * 1000 / double(state.iterations());
  state.counters["bare_ms"] = baseline * 1000 / double(state.iterations());
}
BENCHMARK(BM_PlantFillGridAgainstBarePlants)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlantBarRebuildAgainstBarePlants(benchmark::State& state) {
  PlantFixture fixture;
  fixture.BarePlants(10000, 50);
  double rebuild = 0, baseline = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    RefreshPlantBar();
    rebuild += Seconds(start);
    // The bare creations beside the floor's plants, taken away again.
    ObjectRecord* last = fixture.design->workingFloor->firstObject;
    while (last && last->next) last = last->next;
    start = std::chrono::steady_clock::now();
    fixture.BarePlants(10000, 50);
    baseline += Seconds(start);
    for (ObjectRecord* o = last ? last->next : nullptr; o;) {
      ObjectRecord* next = o->next;
      DeleteObjectOrSegments(o);
      o = next;
    }
  }
  state.counters["ratio"] = baseline > 0 ? rebuild / baseline : 0;
  state.counters["entries"] = PlantBarEntryCount();
  state.counters["rebuild_ms"] = rebuild * 1000 / double(state.iterations());
}
BENCHMARK(BM_PlantBarRebuildAgainstBarePlants)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
