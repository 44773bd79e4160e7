// Where a user waits after choosing the animator in Casarix: the exchange file of the design of
// 500 walls with 200 doors and windows and, from the animator's last run, 20 paths of 50 key
// points, written by Casarix's exchange writer and read by the animator, against Casarix's own
// reader of the same full exchange file (its import of an exchange file) in the same run.
#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/record_edits.h"
#include "bench/wall_rooms.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "files/design_stream.h"
#include "core/records/embedded_data.h"
#include "files/exchange_file.h"
#include "platform/base/paths.h"
#include "apps/casarix/program/casarix_profile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWalls = 500;
constexpr int kOpenings = 200;
constexpr int kPaths = 20;
constexpr int kKeyPoints = 50;

// The animator's block of the paths, as its reply left it with Casarix.
std::string PathsBlock(LayerRecord* floor) {
  ScopedProgramProfile animator(DadarazaProfile());
  std::vector<ObjectRecord*> paths;
  for (int p = 0; p < kPaths; ++p) {
    ObjectRecord* path = CreateObjectForDadaraza(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, -1, 0, 0, nullptr,
                                                 nullptr, nullptr, nullptr, floor, nullptr);
    for (int k = 0; k < kKeyPoints; ++k) {
      const float at[3] = {100.0f * k, 0, 200.0f * p};
      AppendOutlinePoint(CreateOutlinePointForAddOns(1, 0, 0, nullptr, at, nullptr, nullptr, path), path);
    }
    ApplyNewPathDefaults(path, p, p);
    AppendObjectToLayer(path, floor);
    paths.push_back(path);
  }
  ResetStreamState();
  BeginBufferedWrite();
  WriteDadarazaBlock();
  const std::string block(reinterpret_cast<const char*>(Stream.buffer) + 6, static_cast<size_t>(Stream.bufferPos - 8));
  ReleaseFileBuffer();
  ResetStreamState();
  for (ObjectRecord* path : paths) FreeObject(path);
  return block;
}

std::string WriteRoomsExchangeFile(DesignRecord* design) {
  design->settings->unitKind = UnitInches;
  wall_rooms::Rooms rooms = wall_rooms::MakeRooms(design->workingFloor, kWalls, kOpenings);
  const std::string block = PathsBlock(design->workingFloor);
  auto* data = static_cast<uint8_t*>(std::malloc(block.size()));
  std::memcpy(data, block.data(), block.size());
  StoreEmbeddedData(design, data, static_cast<int32_t>(block.size()), kDadarazaToolId);
  const std::string path = casarix::ToProgramPath(
      (std::filesystem::temp_directory_path() / ("bench_animator_" + std::to_string(getpid()) + ".QXF")).string());
  WriteExchangeFile(path.c_str(), kDadarazaToolId, 5000, 12000);
  rooms.Free();
  return path;
}

void BM_AnimatorReadExchangeDesign(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  SetProgramProfile(CasarixProfile());
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  const std::string path = WriteRoomsExchangeFile(design);
  double casarix = 0, animator = 0;
  int paths = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    ReadExchangeDesign(path.c_str(), kExportToolId);
    casarix += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    {
      ScopedProgramProfile animatorProfile(DadarazaProfile());
      ReadExchangeDesignForDadaraza(path.c_str());
    }
    animator += std::chrono::duration<double>(Clock::now() - start).count();
    paths = LastBlockRead.pathsRead;
  }
  const double n = double(state.iterations());
  state.counters["casarix_ms"] = casarix / n * 1e3;
  state.counters["animator_ms"] = animator / n * 1e3;
  state.counters["ratio"] = animator / casarix;
  state.counters["paths"] = paths;
  ActiveDesign = design;
  FreeDesignRecord(design);
  ActiveDesign = nullptr;
  std::filesystem::remove(casarix::ResolvePath(path));
}
BENCHMARK(BM_AnimatorReadExchangeDesign)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
