// The lookup of a file that does not exist, as a rebuild makes it hundreds of times (a texture
// template below the program folder), from a folder written a moment ago against the same from
// a quiet folder, in the same run. Both trees are alike: a program folder of 120 entries whose
// TEXTURES folder holds 300 files; the busy one has a file written into its program folder from
// outside the program and one made and deleted in TEXTURES through the file calls before every
// round of lookups. The ratio counter is the busy lookups' time over the quiet ones';
// busy_reads counts the folders read again during the busy rounds.
#include "platform/base/files.h"
#include "platform/base/folder_listings.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr int kLookups = 1200;

void MakeProgramTree(const casarix::TempFolder& root, const std::string& name) {
  for (int k = 0; k < 120; ++k) root.write(name + "/entry" + std::to_string(k) + ".dat", "x");
  for (int k = 0; k < 300; ++k) root.write(name + "/TEXTURES/Texture" + std::to_string(k) + ".QTX", "x");
}

double LookUp(const std::string& missing) {
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < kLookups; ++k) benchmark::DoNotOptimize(casarix::ResolvePath(missing));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MissingFileLookupBusyAgainstQuietFolder(benchmark::State& state) {
  casarix::TempFolder root;
  MakeProgramTree(root, "Quiet");
  MakeProgramTree(root, "Busy");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the quiet tree's stamps lie behind
  const std::string quiet = root.program("Quiet") + "\\TEXTURES\\TEMPLATE\\Template.QTI";
  const std::string busy = root.program("Busy") + "\\TEXTURES\\TEMPLATE\\Template.QTI";
  const std::string made = root.program("Busy") + "\\TEXTURES\\Made.QTX";
  casarix::ForgetFolderListings();
  double quietTime = 0, busyTime = 0;
  uint64_t busyReads = 0;
  int round = 0;
  for (auto _ : state) {
    quietTime += LookUp(quiet);
    std::ofstream(root.disk("Busy/written" + std::to_string(round) + ".dat")) << "x";
    if (round > 0) std::remove(root.disk("Busy/written" + std::to_string(round - 1) + ".dat").c_str());
    ++round;
    HANDLE h = CreateFile(made.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    DeleteFile(made.c_str());
    const uint64_t before = casarix::GetFolderListingCounts().read;
    busyTime += LookUp(busy);
    busyReads += casarix::GetFolderListingCounts().read - before;
  }
  const double lookups = double(state.iterations()) * kLookups;
  state.counters["quiet_us"] = quietTime / lookups * 1e6;
  state.counters["busy_us"] = busyTime / lookups * 1e6;
  state.counters["busy_reads"] = double(busyReads);
  state.counters["ratio"] = quietTime > 0 ? busyTime / quietTime : 0;
  casarix::ForgetFolderListings();
}
BENCHMARK(BM_MissingFileLookupBusyAgainstQuietFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
