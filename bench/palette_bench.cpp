// Switching palettes in a design of 10,000 objects of which 100 use material swatches: the users
// of every material swatch are found in one walk and rebuilt, against rebuilding those 100
// objects alone.
#include "builders/builder_steps.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/appearance/palettes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kObjects = 10000;
constexpr int kUsers = 100;     // every 100th object
constexpr int kSwatches = 20;   // material swatches 1 to 20 of both palettes

ObjectRecord* Slab(float x, float z) {
  ObjectRecord* o = CreateObject(ObjectKind::Floor, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr);
  AppendOutlinePoint(CreatePointAt(x, 0, z), o);
  AppendOutlinePoint(CreatePointAt(x + 40, 0, z), o);
  AppendOutlinePoint(CreatePointAt(x + 40, 0, z + 40), o);
  AppendOutlinePoint(CreatePointAt(x, 0, z + 40), o);
  return o;
}

struct PaletteBenchDesign {
  DesignRecord* design = nullptr;
  std::vector<ObjectRecord*> users;
  PaletteBenchDesign() {
    InstallBuilderSteps();
    design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design;
    for (int p = 0; p < 2; ++p) {
      PaletteRecord* palette = CreateDefaultPalette();
      palette->name[0] = static_cast<char>('A' + p);
      palette->name[1] = '\0';
      for (PaletteEntry* e = palette->entries; e && e->id <= kSwatches; e = e->next) {
        e->kind = kSwatchMaterial;
        e->material = 850 + e->id + p * 100;
      }
    }
    design->palettes->selected = 1;
    for (int i = 0; i < kObjects; ++i) {
      ObjectRecord* o = Slab(static_cast<float>(i % 100) * 50.0f, static_cast<float>(i / 100) * 50.0f);
      if (i % (kObjects / kUsers) == 0) {
        o->material2 = PaletteReference(1 + static_cast<int32_t>(users.size()) % kSwatches);
        users.push_back(o);
      }
      AppendObjectToLayer(o, design->workingFloor);
    }
  }
  ~PaletteBenchDesign() {
    ActiveDesign = design;
    FreeDesignRecord(design);
    ActiveDesign = nullptr;
  }
  void SwitchPalette() {
    PaletteRecord* active = GetActivePalette();
    MarkPaletteSelected(active->next ? active->next->name : design->palettes->name);
  }
};

void BM_RefreshAllPaletteUsers(benchmark::State& state) {
  PaletteBenchDesign bench;
  for (auto _ : state) {
    bench.SwitchPalette();
    RefreshAllPaletteUsers();
  }
}
BENCHMARK(BM_RefreshAllPaletteUsers)->Unit(benchmark::kMillisecond);

// What the refresh cannot do without: the 100 users rebuilt as it rebuilds each.
void BM_RebuildTheUsersAlone(benchmark::State& state) {
  PaletteBenchDesign bench;
  for (auto _ : state) {
    bench.SwitchPalette();
    BusyScope busy;
    for (ObjectRecord* o : bench.users) {
      ComputeOutlineBounds(o);
      AssignRowValuesToPoints(o);
      RebuildGeneratedParts(o);
      RaiseObjectsChanged(o, kChangeRebuild3D);
    }
  }
}
BENCHMARK(BM_RebuildTheUsersAlone)->Unit(benchmark::kMillisecond);

}  // namespace
