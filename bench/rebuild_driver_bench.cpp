// The 3D rebuild of a design of 500 walls with 200 doors and windows: the full RebuildDesign3D
// against UpdateObject3D after one wall changed, in the same run, each with the triangles it made;
// and the full rebuild at 1,000 and 20,000 walls (two in five with an opening), whose time per
// wall stays the same where the rebuild grows linearly.
#include "bench/kept_state.h"
#include "bench/timings.h"
#include "builders/wall_segment.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/records/kind_conversion.h"
#include "core/geometry/outline_vertices.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"
#include "bench/wall_rooms.h"
#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/engine/model_rebuild.h"
#include "core/program/profile_scope.h"
#include "apps/casarix/program/casarix_profile.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/base/files.h"
#include "view3d/vrml_export.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWalls = 500;
constexpr int kOpenings = 200;
constexpr float kSide = 144;
constexpr float kHeight = 96;

using wall_rooms::NewObject;

int64_t CountTriangles(const RenderItem* item) {
  int64_t n = 0;
  for (; item; item = item->next) {
    for (const RenderFace* f = item->faces; f; f = f->next) n += f->count > 2 ? f->count - 2 : 0;
    n += CountTriangles(item->holes) + CountTriangles(item->attached);
  }
  return n;
}

struct BenchDesign {
  DesignRecord* design = nullptr;
  std::vector<ObjectRecord*> walls;
  std::vector<ObjectRecord*> outlines;
  explicit BenchDesign(int wallCount = kWalls, int openingCount = kOpenings) {
    design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design;
    design->settings->unitKind = UnitInches;
    design->settings->planScale = 72.0f;
    View3DHost host{};
    host.windowsExist = [] { return true; };
    host.renderWindowVisible = [] { return true; };
    SetView3DHost(host);
    for (int k = 0; k < wallCount; ++k) {
      const int room = k / 4, side = k % 4;
      const float x0 = (room % 25) * 200.0f, z0 = (room / 25) * 200.0f;
      const float corners[5][2] = {{x0, z0}, {x0 + kSide, z0}, {x0 + kSide, z0 + kSide}, {x0, z0 + kSide}, {x0, z0}};
      MakeWall(corners[side], corners[side + 1], k < openingCount ? (k % 2 ? ObjectKind::Window : ObjectKind::Door) : 0);
    }
  }
  void MakeWall(const float* a, const float* b, int16_t openingKind) {
    ObjectRecord* outline = nullptr;
    walls.push_back(wall_rooms::MakeRoomWall(design->workingFloor, a, b, openingKind, kSide, kHeight, &outline));
    outlines.push_back(outline);
  }
  ~BenchDesign() {
    FreeAllRenderItems();
    for (size_t k = 0; k < walls.size(); ++k) {
      walls[k]->kindData = nullptr;
      FreeObject(outlines[k]);
    }
    SetView3DHost(View3DHost{});
    ActiveDesign = design;
    FreeDesignRecord(design);
    ActiveDesign = nullptr;
  }
};

void BM_RebuildDesign3D(benchmark::State& state) {
  const bench::KeptState keptState;
  RenderItemList = nullptr;  // items of its own, not those of the benchmark before
  BenchDesign bench;
  for (auto _ : state) RebuildDesign3D();
  state.counters["triangles"] = double(CountTriangles(RenderItemList));
}
BENCHMARK(BM_RebuildDesign3D)->Unit(benchmark::kMillisecond);

// Where the user waits when the animator's 3D view is shown: its whole-model rebuild of the
// 500-wall, 200-opening design (its own records, its rebuild without progress, decks once, three
// pieces to a curved side) against Casarix's RebuildDesign3D of the same design, in the same run.
void BM_AnimatorRebuildAgainstEngine(benchmark::State& state) {
  const bench::KeptState keptState;
  RenderItemList = nullptr;  // items of its own, not those of the benchmark before
  std::unique_ptr<BenchDesign> bench;
  {
    ScopedProgramProfile animator(DadarazaProfile());
    bench = std::make_unique<BenchDesign>();
  }
  bench::Timings editor, animator;
  int64_t editorTriangles = 0, animatorTriangles = 0;
  const auto round = [&] {
    editor.Time([] {
      ScopedProgramProfile casarix(CasarixProfile());
      RebuildDesign3D();
    });
    editorTriangles = CountTriangles(RenderItemList);
    animator.Time([] { RebuildView3DIfVisible(); });
    animatorTriangles = CountTriangles(RenderItemList);
  };
  // One round untimed first, then each side's median: the first round met whatever the
  // benchmarks before had left (the heap, the builders' tables), so that the ratio read 1.09x to
  // 1.12x alone and 1.23x to 1.25x after any other benchmark; after the untimed round, 1.12x both.
  round();
  editor = animator = bench::Timings{};
  for (auto _ : state) round();
  state.counters["casarix_ms"] = editor.Median() * 1e3;
  state.counters["animator_ms"] = animator.Median() * 1e3;
  state.counters["ratio"] = bench::MedianRatio(animator, editor);
  state.counters["casarix_triangles"] = double(editorTriangles);
  state.counters["animator_triangles"] = double(animatorTriangles);
  ScopedProgramProfile animatorProfile(DadarazaProfile());
  bench.reset();
}
BENCHMARK(BM_AnimatorRebuildAgainstEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The VRML file of the same 500-wall scene (its text made from the render items and put down
// whole), against putting down the same number of bytes alone, in the same run.
void BM_VrmlExportAgainstPlainWrite(benchmark::State& state) {
  const bench::KeptState keptState;
  RenderItemList = nullptr;  // items of its own, not those of the benchmark before
  BenchDesign bench;
  RebuildDesign3D();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("bench_scene_" + std::to_string(getpid()) + ".wrl")).string();
  std::string text;
  const auto exportScene = [&] {
    text.clear();
    WriteVrmlHeader(text, *ActiveSettings());
    WriteVrmlObjects(text, RenderItemList);
    casarix::ReplaceFileAtomically(path, text);
  };
  // One untimed export first gives the plain writes their size; then the two in turns, so that
  // both meet the same state of the disk.
  exportScene();
  const std::string plain(text.size(), 'x');
  bench::Timings exported, written;
  for (auto _ : state) {
    exported.Time(exportScene);
    written.Time([&] { casarix::ReplaceFileAtomically(path, plain); });
  }
  while (written.Count() < 3) written.Time([&] { casarix::ReplaceFileAtomically(path, plain); });
  std::filesystem::remove(path);
  state.counters["bytes"] = double(text.size());
  if (exported.Count() > 0) state.counters["ratio_to_plain_write"] = bench::MedianRatio(exported, written);
}
BENCHMARK(BM_VrmlExportAgainstPlainWrite)->Unit(benchmark::kMillisecond);

void BM_RebuildDesign3DScaling(benchmark::State& state) {
  const bench::KeptState keptState;
  RenderItemList = nullptr;  // items of its own, not those of the benchmark before
  const int walls = static_cast<int>(state.range(0));
  BenchDesign bench(walls, walls * 2 / 5);
  RebuildDesign3D();  // the heap grown once
  for (auto _ : state) RebuildDesign3D();
  state.counters["triangles"] = double(CountTriangles(RenderItemList));
  state.counters["per_wall"] = benchmark::Counter(
      double(walls), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // The process's resident memory with the design and its 3D model built (Linux).
  long pages = 0, resident = 0;
  malloc_trim(0);  // the heap keeps what was freed (the benchmark program fixes its limits): not counted
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  state.counters["resident_MB"] = double(resident) * 4096.0 / (1024.0 * 1024.0);
}
BENCHMARK(BM_RebuildDesign3DScaling)->Arg(1000)->Arg(20000)->MinTime(2)->Unit(benchmark::kMillisecond);

// One wall's rebuild after a change against the full rebuild of the same run (target below 1/20).
void BM_UpdateObject3DOfOneWall(benchmark::State& state) {
  const bench::KeptState keptState;
  RenderItemList = nullptr;  // items of its own, not those of the benchmark before
  using Clock = std::chrono::steady_clock;
  BenchDesign bench;
  // The full rebuild is the median of five after one untimed, as the wall faces' one-wall
  // comparison takes it: the first rebuild of a process meets pages never touched before.
  RebuildDesign3D();
  bench::Timings fullRebuilds;
  for (int round = 0; round < 5; ++round) fullRebuilds.Time([] { RebuildDesign3D(); });
  const double full = fullRebuilds.Median();
  const int64_t fullTriangles = CountTriangles(RenderItemList);
  ObjectRecord* changed = bench.walls[bench.walls.size() / 4];
  const Clock::time_point start = Clock::now();
  for (auto _ : state) UpdateObject3D(changed);
  const double each = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
  int64_t wallTriangles = 0;
  for (const RenderItem* item = RenderItemList; item; item = item->next)
    if (item->owner == changed) {
      for (const RenderFace* f = item->faces; f; f = f->next) wallTriangles += f->count > 2 ? f->count - 2 : 0;
      wallTriangles += CountTriangles(item->holes) + CountTriangles(item->attached);
    }
  state.counters["full_ms"] = full * 1000;
  state.counters["full_triangles"] = double(fullTriangles);
  state.counters["wall_triangles"] = double(wallTriangles);
  state.counters["ratio"] = each / full;
}
BENCHMARK(BM_UpdateObject3DOfOneWall)->Unit(benchmark::kMillisecond);

// A 12-point moulding profile, x its depth off the wall, z its height (plan units).
ObjectRecord* TwelvePointProfile() {
  ObjectRecord* o = NewObject(ObjectKind::ClosedPolygon, 1);
  const float pts[12][2] = {{0, 0}, {1.5f, 0}, {1.5f, 1}, {1.2f, 1.5f}, {1.0f, 2.5f}, {1.1f, 3.5f},
                            {0.9f, 4.5f}, {0.7f, 5}, {0.5f, 5.5f}, {0.4f, 6.5f}, {0.2f, 7}, {0, 7}};
  for (const auto& p : pts) AppendOutlinePoint(CreatePointAt(p[0], 0, p[1]), o);
  return o;
}

// Trims are the render items of kinds 63 (swept along a wall face, attached to it), 1 and 2
// (casings) and 3 (reveals).
bool IsSweepItem(const RenderItem* item) { return item->kind == 63 || (item->kind >= 1 && item->kind <= 3); }

struct PreparedFace {
  ObjectRecord* part;
  std::vector<OutlineVertex> vertices;
  float normal[3];
};

void CollectSweepFaces(const RenderItem* list, std::vector<PreparedFace>* out) {
  for (const RenderItem* item = list; item; item = item->next) {
    if (IsSweepItem(item))
      for (const RenderFace* f = item->faces; f; f = f->next)
        out->push_back({item->part, std::vector<OutlineVertex>(f->vertices, f->vertices + f->count),
                        {f->normal[0], f->normal[1], f->normal[2]}});
    CollectSweepFaces(item->attached, out);
  }
}

// With a 12-point library base and crown trim on both sides of every wall and a 12-point casing
// on both faces of every opening: the sweeps' share of a full rebuild (the rebuild with the trims
// less the rebuild without them) against making as many render items of the same faces from
// prepared vertex arrays, in the same run (target at most 3x); and one wall's rebuild after a
// change against the full rebuild (target below 1/20).
void BM_TrimSweepsAgainstPreparedFaces(benchmark::State& state) {
  const bench::KeptState keptState;
  RenderItemList = nullptr;  // items of its own, not those of the benchmark before
  BenchDesign bench;
  // The median of five rebuilds after an untimed one: a mean of three read what the machine did
  // in those rounds, 5 % either way from run to run.
  auto rebuild = [] {
    RebuildDesign3D();
    bench::Timings rounds;
    for (int k = 0; k < 5; ++k) rounds.Time([] { RebuildDesign3D(); });
    return rounds.Median();
  };
  const double plain = rebuild();
  for (ObjectRecord* wall : bench.walls) {
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next)
      for (int side = 0; side < 2; ++side) {
        WallSideRecord* record = NewWallSide(0);
        record->lowerCode = record->crownCode = kTrimCodeLibraryProfile;
        record->profiles[0] = TwelvePointProfile();
        record->profiles[1] = TwelvePointProfile();
        p->sides[side] = record;
      }
    for (ObjectRecord* o = wall->firstChild; o; o = o->next) {
      auto* d = static_cast<OpeningData*>(o->kindData);
      if (!d) continue;
      d->trimWidth = 3;
      for (OpeningData::Side& side : d->sides) {
        side.hasAttachment = 1;
        side.attachment = TwelvePointProfile();
      }
    }
  }
  double trimmed = 0;
  for (auto _ : state) trimmed = rebuild();
  std::vector<PreparedFace> faces;
  CollectSweepFaces(RenderItemList, &faces);
  // The prepared items' median of five rounds after an untimed one, as the rebuilds are timed
  // after an untimed rebuild: the first round after the copy of the faces takes its memory cold
  // (30 to 40 ms against 16 ms after it), and colder alone than after other benchmarks, which
  // read the sweeps 3.6x to 3.8x their prepared faces in the whole run against 2.7x to 3.3x alone.
  auto makePrepared = [&faces] {
    for (const PreparedFace& f : faces) {
      RenderItem* item = NewRenderItem();
      auto* v = static_cast<OutlineVertex*>(std::malloc(f.vertices.size() * sizeof(OutlineVertex)));
      std::copy(f.vertices.begin(), f.vertices.end(), v);
      AppendRenderFace(v, int32_t(f.vertices.size()), f.normal[0], f.normal[1], f.normal[2], item);
      CurrentRebuildObject = f.part;
      AddRenderItem(item, f.part);
    }
  };
  bench::Timings preparedRounds;
  for (int k = 0; k < 6; ++k) {
    FreeAllRenderItems();
    if (k == 0) makePrepared();
    else preparedRounds.Time(makePrepared);
    CurrentRebuildObject = nullptr;
    RebuildDesign3D();
  }
  const double prepared = preparedRounds.Median();
  // The one-wall rebuild against full rebuilds timed in turns with it, each side's median of five
  // rounds: timed after the prepared faces against the full rebuilds timed before them, it read
  // 1.28x as much of a full rebuild in the whole run as alone.
  ObjectRecord* changed = bench.walls[bench.walls.size() / 4];
  bench::Timings fullRebuilds, oneWall;
  for (int round = 0; round < 5; ++round) {
    fullRebuilds.Time([] { RebuildDesign3D(); });
    oneWall.Time([changed] {
      for (int k = 0; k < 20; ++k) UpdateObject3D(changed);
    });
  }
  const double one = oneWall.Median() / 20;
  state.counters["sweep_faces"] = double(faces.size());
  state.counters["rebuild_plain_ms"] = plain * 1000;
  state.counters["rebuild_trimmed_ms"] = trimmed * 1000;
  state.counters["prepared_ms"] = prepared * 1000;
  if (prepared > 0) state.counters["ratio_sweeps_to_prepared"] = (trimmed - plain) / prepared;
  state.counters["one_wall_ms"] = one * 1000;
  state.counters["full_rebuild_ms"] = fullRebuilds.Median() * 1000;
  if (fullRebuilds.Median() > 0) state.counters["one_wall_ratio"] = one / fullRebuilds.Median();
}
BENCHMARK(BM_TrimSweepsAgainstPreparedFaces)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
