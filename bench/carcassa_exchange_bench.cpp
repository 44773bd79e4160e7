// Where a user waits when Carcassa starts on a cabinet and when it hands the cabinet back: the
// exchange file of the design of 500 walls with 200 doors and windows and one selected cabinet,
// written by Casarix's exchange writer, read by Carcassa (which keeps the cabinet alone) and
// answered, against Casarix's own reader of the same full exchange file (its import of an
// exchange file) in the same run. The reply is timed on its own.
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/files/cabinet_exchange.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "apps/carcassa/testing/cabinet_fixture.h"
#include "bench/wall_rooms.h"
#include "core/records/design.h"
#include "files/exchange_file.h"
#include "platform/base/paths.h"
#include "apps/casarix/program/casarix_profile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string TempPath(const char* what) {
  return casarix::ToProgramPath(
      (std::filesystem::temp_directory_path() / ("bench_carcassa_" + std::string(what) + std::to_string(getpid()) + ".QXF"))
          .string());
}

void BM_CarcassaReadExchangeAndReply(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  SetProgramProfile(CasarixProfile());
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  design->settings->unitKind = UnitInches;
  wall_rooms::Rooms rooms = wall_rooms::MakeRooms(design->workingFloor, 500, 200);
  if (!carcassa_testing::AddCabinet(CARCASSA_CABINET_FILE, true)) {
    state.SkipWithError("no cabinet");
    return;
  }
  const std::string path = TempPath("in"), reply = TempPath("reply");
  WriteExchangeFile(path.c_str(), kCarcassaToolId, 5000, 12000);
  rooms.Free();
  double casarix = 0, carcassa = 0, replying = 0;
  int kept = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    ReadExchangeDesign(path.c_str(), kExportToolId);
    casarix += std::chrono::duration<double>(Clock::now() - start).count();
    {
      ScopedProgramProfile cabinet(CarcassaProfile());
      start = Clock::now();
      ReadExchangeDesignForCabinet(path.c_str());
      KeepReceivedCabinet();
      carcassa += std::chrono::duration<double>(Clock::now() - start).count();
      kept = carcassa_testing::CountObjects();
      start = Clock::now();
      WriteExchangeReplyForCabinet(reply.c_str());
      replying += std::chrono::duration<double>(Clock::now() - start).count();
    }
  }
  const double n = double(state.iterations());
  state.counters["casarix_ms"] = casarix / n * 1e3;
  state.counters["carcassa_ms"] = carcassa / n * 1e3;
  state.counters["reply_ms"] = replying / n * 1e3;
  state.counters["ratio"] = carcassa / casarix;
  state.counters["kept"] = kept;
  ActiveDesign = design;
  FreeDesignRecord(design);
  ActiveDesign = nullptr;
  std::filesystem::remove(casarix::ResolvePath(path));
  std::filesystem::remove(casarix::ResolvePath(reply));
}
BENCHMARK(BM_CarcassaReadExchangeAndReply)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
