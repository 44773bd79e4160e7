// Saving and opening a design of 20,000 walls with a door and a window each, against a plain copy
// of the same bytes (write the file, read it back).
#include "core/opening_data.h"
#include "core/design.h"
#include "core/object.h"
#include "core/outline.h"
#include "files/design_file.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kWalls = 20000;

struct BenchDesign {
  DesignRecord* design = nullptr;
  std::string folder;
  BenchDesign() {
    folder = (std::filesystem::temp_directory_path() / "casarix-bench").string();
    std::filesystem::create_directories(folder);
    design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design;
    for (int i = 0; i < kWalls; ++i) {
      ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
      float z = static_cast<float>(i) * 12.0f;
      AppendOutlinePoint(CreatePointAt(0, 0, z), wall);
      AppendOutlinePoint(CreatePointAt(240, 0, z), wall);
      for (int16_t kind : {ObjectKind::Door, ObjectKind::Window}) {
        ObjectRecord* o = CreateObject(kind, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr);
        AppendOutlinePoint(CreatePointAt(0, 0, z), o);
        AppendOutlinePoint(CreatePointAt(30, 0, z), o);
        auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
        data->kind = kind;
        data->hostPointA = wall->firstPoint;
        data->hostPointB = wall->firstPoint->next;
        data->centreFromA = kind == ObjectKind::Door ? 60.0f : 180.0f;
        data->width = 32;
        o->kindData = data;
        AppendChildObject(o, wall);
      }
      AppendObjectToLayer(wall, design->workingFloor);
    }
  }
  ~BenchDesign() {
    ActiveDesign = design;
    FreeDesignRecord(design);
    std::filesystem::remove_all(folder);
  }
  std::string path(const char* name) const { return casarix::ToProgramPath(folder + "/" + name); }
};

BenchDesign& Design() {
  static BenchDesign d;
  ActiveDesign = d.design;
  return d;
}

void BM_SaveDesign(benchmark::State& state) {
  BenchDesign& d = Design();
  std::string path = d.path("walls.qro");
  for (auto _ : state) benchmark::DoNotOptimize(WriteDesignFile(path.c_str()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(d.folder + "/walls.qro")));
}

void BM_OpenDesign(benchmark::State& state) {
  BenchDesign& d = Design();
  std::string path = d.path("walls.qro");
  WriteDesignFile(path.c_str());
  int64_t size = static_cast<int64_t>(std::filesystem::file_size(d.folder + "/walls.qro"));
  for (auto _ : state) benchmark::DoNotOptimize(ReadDesignFile(path.c_str()));
  state.SetBytesProcessed(state.iterations() * size);
}

void BM_PlainCopyOfTheSameBytes(benchmark::State& state) {
  BenchDesign& d = Design();
  std::string path = d.path("walls.qro");
  WriteDesignFile(path.c_str());
  std::string bytes;
  casarix::ReadWholeFile(path.c_str(), bytes);
  std::string copy = casarix::ResolvePath(d.path("copy.bin"));
  for (auto _ : state) {
    casarix::ReplaceFileAtomically(copy, bytes);
    std::string back;
    casarix::ReadWholeFile(d.path("copy.bin").c_str(), back);
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopyOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
