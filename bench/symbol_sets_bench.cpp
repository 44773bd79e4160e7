// Reading both built-in symbol sets (102 symbol files) as the start-up does, from the build's program
// folder, against reading the same files' bytes with a plain loop in the same run. The ratio
// counter is the sets' load over the plain reads; load_ms is the load's time.
#include "core/records/design.h"
#include "core/testing/design_fixture.h"
#include "files/object_records.h"
#include "files/symbol_file.h"
#include "plan/symbol_sets.h"
#include "platform/base/paths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double Seconds(const std::chrono::steady_clock::time_point& from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_LoadSymbolSetsAgainstPlainReads(benchmark::State& state) {
  const std::string saved = casarix::GetProgramFolder();
  casarix::SetProgramFolder(casarix::ToProgramPath(CASARIX_PROGRAM_FOLDER).c_str());
  ScopedActiveDesign design;
  std::vector<std::string> paths;
  for (const SymbolFileName& row : kSymbolFiles)
    for (const char* sub : {"\\OBJECTS\\SYMBOL2D\\", "\\OBJECTS\\SYMBOL3D\\"})
      paths.push_back(casarix::ResolvePath(casarix::GetProgramFolder() + sub + (sub[9] == '2' ? row.file2D : row.file3D)));
  double load = 0, plain = 0;
  size_t bytes = 0;
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (const std::string& p : paths) {
      if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
        for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;) bytes += n;
        std::fclose(f);
      }
    }
    plain += Seconds(start);
    FreeSymbolSets();
    start = std::chrono::steady_clock::now();
    ReaderOptions.idsCleared = true;
    LoadSymbolSet2D();
    LoadSymbolSet3D();
    ReaderOptions.idsCleared = false;
    load += Seconds(start);
  }
  FreeSymbolSets();
  casarix::SetProgramFolder(saved.c_str());
  benchmark::DoNotOptimize(bytes);
  state.counters["ratio"] = plain > 0 ? load / plain : 0;
  state.counters["load_ms"] = load * 1000.0 / double(state.iterations());
}

BENCHMARK(BM_LoadSymbolSetsAgainstPlainReads)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
