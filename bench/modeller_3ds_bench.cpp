// Where a modeller user waits on a 3DS import: a mesh of 60,000 triangles converted (the chunk
// reader, the objects made and written by the object file writer, as the converter runs it) and
// then read by the modeller and arranged into its layers, against writing and reading the same
// model through the object file writer and reader alone in the same run.
#include "apps/shapewright/files/convert_3ds.h"
#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/editor/import_3ds.h"
#include "apps/shapewright/program/shapewright_profile.h"
#include "apps/shapewright/testing/chunk_writer_3ds.h"
#include "core/program/profile_scope.h"
#include "platform/base/paths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string BenchPath(const char* what) {
  return (std::filesystem::temp_directory_path() / ("bench_3ds_" + std::string(what) + std::to_string(getpid())))
      .string();
}

void BM_Convert3dsLargeMesh(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  ScopedProgramProfile modeller(ShapewrightProfile());
  const std::string source = BenchPath("grid.3ds"), converted = BenchPath("converted.QOB"), plain = BenchPath("plain.QOB");
  std::ofstream(source, std::ios::binary) << writer3ds::GridFile(100, 300);
  const std::string sourceP = casarix::ToProgramPath(source), convertedP = casarix::ToProgramPath(converted),
                    plainP = casarix::ToProgramPath(plain);
  ModellerUndoRing.enabled = false;
  double import = 0, baseline = 0;
  int32_t objects = 0;
  const auto round = [&] {
    Clock::time_point start = Clock::now();
    Convert3dsFile(sourceP.c_str(), convertedP.c_str(), Limits3ds{}, {});
    ModelDocument* d = CreateModelDocument();
    ActiveModel = d;
    ReadModelObjectFile(convertedP.c_str());
    Arrange3dsImportLayers();
    import += std::chrono::duration<double>(Clock::now() - start).count();
    objects = CountModelObjects();
    // The same model through the writer and the reader alone.
    start = Clock::now();
    WriteModelObjectFile(plainP.c_str());
    ModelDocument* again = CreateModelDocument();
    ActiveModel = again;
    ReadModelObjectFile(plainP.c_str());
    baseline += std::chrono::duration<double>(Clock::now() - start).count();
    FreeModelDocument(again);
    ActiveModel = d;
    FreeModelDocument(d);
    ActiveModel = nullptr;
  };
  round();  // the heap grown once for both sides
  import = baseline = 0;
  for (auto _ : state) round();
  const double n = double(state.iterations());
  state.counters["import_ms"] = import / n * 1e3;
  state.counters["write_read_ms"] = baseline / n * 1e3;
  state.counters["ratio"] = import / baseline;
  state.counters["objects"] = objects;
  for (const std::string& p : {source, converted, plain}) std::filesystem::remove(p);
}
BENCHMARK(BM_Convert3dsLargeMesh)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
