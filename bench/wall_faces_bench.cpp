// The finished faces of every wall of a design against those of one wall: 500 rooms of four
// walls, each wall with a door or a window cut through both faces and a baseboard and a crown on
// every face. Each face goes through BuildWallFaces3D and AddRenderItem as the 3D rebuild hands
// it over; the one-wall figure is what a single change rebuilds: that wall's items freed and
// built again among the items of all the others.
#include "bench/kept_state.h"
#include "bench/timings.h"
#include "builders/wall_segment.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"
#include "bench/wall_rooms.h"
#include "view3d/wall_faces.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRooms = 500;
constexpr float kSide = 144;
constexpr float kHeight = 96;

using wall_rooms::NewObject;

struct Wall {
  ObjectRecord* wall;
  ObjectRecord* outline;  // bottom row along the first side and back, then the top row
};

struct BenchRooms {
  DesignRecord* design = nullptr;
  std::vector<Wall> walls;
  BenchRooms() {
    design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design;
    design->settings->unitKind = UnitInches;
    design->settings->planScale = 72.0f;
    for (int r = 0; r < kRooms; ++r) {
      const float x0 = (r % 25) * 200.0f, z0 = (r / 25) * 200.0f;
      const float corners[5][2] = {{x0, z0}, {x0 + kSide, z0}, {x0 + kSide, z0 + kSide}, {x0, z0 + kSide}, {x0, z0}};
      for (int k = 0; k < 4; ++k) walls.push_back(MakeWall(corners[k], corners[k + 1], k % 2 ? 17 : 16));
    }
  }
  Wall MakeWall(const float* a, const float* b, int16_t openingKind) {
    ObjectRecord* wall = NewObject(ObjectKind::Wall, 0);
    wall->width = 6;
    AppendOutlinePoint(CreatePointAt(a[0], 0, a[1]), wall);
    AppendOutlinePoint(CreatePointAt(b[0], 0, b[1]), wall);
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next) {
      SetWallSegmentFloat(p, kWallBaseHeight, kHeight);
      for (void*& side : p->sides) {
        auto* record = static_cast<WallSideRecord*>(std::calloc(1, sizeof(WallSideRecord)));
        record->lowerCode = 11;  // baseboard, 3 in
        record->crownCode = 67;  // crown, 8 in
        side = record;
      }
    }
    wall_rooms::AddCentredOpening(wall, openingKind, kSide / 2);
    AppendObjectToLayer(wall, design->workingFloor);

    return {wall, wall_rooms::MakeWallBody(wall, a, b, kHeight)};
  }
  ~BenchRooms() {
    for (const Wall& w : walls) FreeObject(w.outline);
    ActiveDesign = design;
    FreeDesignRecord(design);
    ActiveDesign = nullptr;
  }
};

// The faces of one wall: the first side (j 0), the end face (j 1) and the second side (j 2).
void BuildFacesOf(const Wall& w) {
  CurrentRebuildObject = CurrentHostObject = w.wall;
  const int row = w.outline->pointCount / 2;
  for (int j = 0; j + 1 < row; ++j) {
    OutlinePoint* bottomBefore = PointAtIndex(w.outline, j);
    OutlinePoint* bottomAfter = PointAtIndex(w.outline, j + 1);
    OutlinePoint* topBefore = PointAtIndex(w.outline, row + j);
    OutlinePoint* topAfter = PointAtIndex(w.outline, row + j + 1);
    RenderItem* item = NewRenderItem();
    auto* v = static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex)));
    const OutlinePoint* corners[4] = {bottomAfter, topAfter, topBefore, bottomBefore};
    for (int k = 0; k < 4; ++k)
      v[k] = {corners[k]->position[0], corners[k]->position[1], corners[k]->position[2], 0, 0, 0};
    AppendRenderFace(v, 4, 0, 0, 1, item);
    CurrentRenderItem = item;
    BuildWallFaces3D(w.outline, w.wall, bottomBefore, topBefore, bottomAfter, topAfter, static_cast<int16_t>(j),
                     item->faces);
    CurrentRenderItem = nullptr;
    if (item->faces) AddRenderItem(item, w.wall);
    else FreeRenderItem(item);
  }
  CurrentRebuildObject = CurrentHostObject = nullptr;
}

int64_t CountItems() {
  int64_t n = 0;
  for (const RenderItem* i = RenderItemList; i; i = i->next) ++n;
  return n;
}

void BM_WallFacesOfTheWholeDesign(benchmark::State& state) {
  const bench::KeptState keptState;
  RenderItemList = nullptr;  // items of its own, not those of the benchmark before
  BenchRooms rooms;
  int64_t items = 0;
  for (auto _ : state) {
    for (const Wall& w : rooms.walls) BuildFacesOf(w);
    state.PauseTiming();
    items = CountItems();
    FreeAllRenderItems();
    state.ResumeTiming();
  }
  state.counters["items"] = double(items);
}
BENCHMARK(BM_WallFacesOfTheWholeDesign)->Unit(benchmark::kMillisecond);

// Reports the one-wall rebuild against the full build of the same run (ratio; target below 1/20).
void BM_WallFacesOfOneWall(benchmark::State& state) {
  const bench::KeptState keptState;
  RenderItemList = nullptr;  // items of its own, not those of the benchmark before
  using Clock = std::chrono::steady_clock;
  BenchRooms rooms;
  // The full build is the median of five after one untimed: the process's first build took its
  // items' memory from pages never touched before, and read twice as long alone as after the
  // benchmarks that had opened large designs (31.7 ms against 15.4 ms).
  for (const Wall& w : rooms.walls) BuildFacesOf(w);
  bench::Timings fullBuilds;
  for (int round = 0; round < 5; ++round) {
    FreeAllRenderItems();
    fullBuilds.Time([&] {
      for (const Wall& w : rooms.walls) BuildFacesOf(w);
    });
  }
  const double full = fullBuilds.Median();
  const Wall& changed = rooms.walls[rooms.walls.size() / 2];
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    FreeObjectRenderItems(changed.wall);
    BuildFacesOf(changed);
  }
  const double each = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
  state.counters["full_ms"] = full * 1000;
  state.counters["ratio"] = each / full;
  FreeAllRenderItems();
}
BENCHMARK(BM_WallFacesOfOneWall)->Unit(benchmark::kMillisecond);

}  // namespace
