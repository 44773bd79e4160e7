// Where a modeller user waits on open and save: an object file of 200,000 points (400 meshes of
// 500 points) read by the modeller's reader and written by its writer, against the same bytes
// read into and written from the engine's record stream alone (the file loaded whole, the
// buffer written whole) in the same run. And where the user waits after every edit: one undo
// push and one undo of the same model, against writing it by the object file writer alone.
#include "apps/shapewright/files/model_undo.h"
#include "bench/timings.h"
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_settings.h"
#include "files/design_stream.h"
#include "platform/base/files.h"
#include "apps/shapewright/program/shapewright_profile.h"
#include "core/program/profile_scope.h"
#include "platform/base/paths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kObjects = 400, kPointsEach = 500;

std::string TempPath(const char* what) {
  return casarix::ToProgramPath(
      (std::filesystem::temp_directory_path() / ("bench_modeller_" + std::string(what) + std::to_string(getpid()) + ".QOB"))
          .string());
}

ModelDocument* MakeModel() {
  ModelDocument* d = CreateModelDocument();
  ActiveModel = d;
  for (int k = 0; k < kObjects; ++k) {
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, d->activeLayer, nullptr);
    for (int i = 0; i < kPointsEach; ++i) {
      const float at[3] = {static_cast<float>(k), static_cast<float>(i % 50), static_cast<float>(i / 50)};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->rows = 10;
    AppendObjectToModelLayer(o, d->activeLayer);
  }
  return d;
}

void BM_ModellerObjectFileRoundTrip(benchmark::State& state) {
  ModelDocument* d = MakeModel();
  const std::string model = TempPath("model"), raw = TempPath("raw");
  WriteModelObjectFile(model.c_str());
  // Each side's median over the rounds: both end in a write to the disk, and a mean of five read
  // one slow write as a fifth of every round.
  bench::Timings modeller, stream;
  const auto round = [&] {
    modeller.Time([&] {
      ReadModelObjectFile(model.c_str());
      WriteModelObjectFile(model.c_str());
    });
    stream.Time([&] {
      const DesignStream saved = Stream;
      Stream = DesignStream{};
      HFILE file = _lopen(model.c_str(), OF_READ);
      LoadWholeFileBuffer(file);
      const int32_t size = StreamBytesLeft();
      const uint8_t* whole = PeekStreamBytes(size);
      const std::string bytes(reinterpret_cast<const char*>(whole), whole ? static_cast<size_t>(size) : 0);
      ReleaseFileBuffer();
      _lclose(file);
      Stream = saved;
      casarix::ReplaceFileAtomically(casarix::ResolvePath(raw), bytes);
    });
  };
  // One round untimed first: the heap grows to hold the model read and the file's bytes once,
  // so that neither side pays for pages the process had not touched yet, alone as after the
  // benchmarks before this one.
  round();
  modeller = stream = bench::Timings();
  for (auto _ : state) round();
  state.counters["modeller_ms"] = modeller.Median() * 1e3;
  state.counters["stream_ms"] = stream.Median() * 1e3;
  state.counters["ratio"] = bench::MedianRatio(modeller, stream);
  state.counters["points"] = CountModelObjects() * kPointsEach;
  FreeModelDocument(d);
  ActiveModel = nullptr;
  std::filesystem::remove(casarix::ResolvePath(model));
  std::filesystem::remove(casarix::ResolvePath(raw));
}
BENCHMARK(BM_ModellerObjectFileRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ModellerUndoPush(benchmark::State& state) {
  ScopedProgramProfile modeller(ShapewrightProfile());
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench_modeller_undo" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  casarix::SetProgramFolder(casarix::ToProgramPath(folder.string()).c_str());
  ModelDocument* d = MakeModel();
  ModellerUndoRing.enabled = true;
  ResetUndoRing(ModellerUndoRing);
  const std::string file = TempPath("plain");
  // Each side's median over the rounds, after one untimed: both write to the disk, and a mean
  // of five read one slow write as a fifth of every round.
  bench::Timings undo, push, write;
  const auto round = [&] {
    undo.Time([&] {
      push.Time([] { PushUndoStateForModeller("Move"); });
      UndoLastActionForModeller();
    });
    write.Time([&] { WriteModelObjectFile(file.c_str()); });
  };
  round();
  undo = push = write = bench::Timings();
  for (auto _ : state) round();
  state.counters["push_and_undo_ms"] = undo.Median() * 1e3;
  state.counters["push_ms"] = push.Median() * 1e3;
  state.counters["write_ms"] = write.Median() * 1e3;
  state.counters["ratio"] = bench::MedianRatio(undo, write);
  state.counters["points"] = CountModelObjects() * kPointsEach;
  FreeModelDocument(ActiveModel);
  ActiveModel = nullptr;
  (void)d;
  casarix::SetProgramFolder(nullptr);
  std::filesystem::remove_all(folder);
  std::filesystem::remove(casarix::ResolvePath(file));
}
BENCHMARK(BM_ModellerUndoPush)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Where a modeller user waits while a mesh is built point by point (the grid patch, the object
// file reader, an operation's copies): a mesh of 800 rows of 500 points (400,000) appended one
// point at a time with `AppendModelPoint`, against reading the same object from its file into
// an emptied design in the same run. Each append was a walk of the whole list: 801 x 501 did
// not finish in five minutes.
void BM_ModellerMeshPointByPoint(benchmark::State& state) {
  constexpr int kRows = 800, kPerRow = 500;
  ModelDocument* d = CreateModelDocument();
  ActiveModel = d;
  auto build = [d] {
    ModelObject* mesh = NewModelObject(ModelObjectKind::OpenPath, 0, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, d->activeLayer, nullptr);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kPerRow; ++c) {
        const float at[3] = {static_cast<float>(c), static_cast<float>(r), static_cast<float>((r * c) % 7)};
        AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, mesh), mesh);
      }
    mesh->rows = kRows;
    AppendObjectToModelLayer(mesh, d->activeLayer);
    return mesh;
  };
  auto empty = [d] {
    while (d->activeLayer->firstObject) FreeModelObject(d->activeLayer->firstObject);
  };
  const std::string file = TempPath("mesh");
  build();
  WriteModelObjectFile(file.c_str());
  // The two in turns, each side's median: one round slowed by another process moves a mean of
  // five by a fifth.
  bench::Timings built, read;
  int32_t points = 0;
  for (auto _ : state) {
    empty();
    built.Time([&] { points = build()->pointCount; });
    empty();
    read.Time([&] { ReadModelObjectFile(file.c_str()); });
  }
  state.counters["built_ms"] = built.Median() * 1e3;
  state.counters["read_ms"] = read.Median() * 1e3;
  state.counters["ratio"] = bench::MedianRatio(built, read);
  state.counters["points"] = points;
  state.counters["read_points"] = ActiveModel->activeLayer && ActiveModel->activeLayer->firstObject
                                      ? ActiveModel->activeLayer->firstObject->pointCount
                                      : 0;
  FreeModelDocument(ActiveModel);
  ActiveModel = nullptr;
  std::filesystem::remove(casarix::ResolvePath(file));
}
BENCHMARK(BM_ModellerMeshPointByPoint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
