// Saving and opening a design of 20,000 walls with a door and a window each, against a plain copy
// of the same bytes (write the file, read it back).
#include "bench/walls_with_openings.h"
#include "files/design_file.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using bench::BenchDesign;
using bench::Design;

void BM_SaveDesign(benchmark::State& state) {
  BenchDesign& d = Design();
  std::string path = d.path("walls.qro");
  for (auto _ : state) benchmark::DoNotOptimize(WriteDesignFile(path.c_str()));
  // The size is taken after the loop, when the last save has left the file in place; file_size
  // throws if it is missing.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(d.folder + "/walls.qro")));
}

void BM_OpenDesign(benchmark::State& state) {
  BenchDesign& d = Design();
  std::string path = d.path("walls.qro");
  // An untimed save first, so that this benchmark also runs alone under a filter, without
  // BM_SaveDesign before it.
  WriteDesignFile(path.c_str());
  int64_t size = static_cast<int64_t>(std::filesystem::file_size(d.folder + "/walls.qro"));
  for (auto _ : state) benchmark::DoNotOptimize(ReadDesignFile(path.c_str()));
  state.SetBytesProcessed(state.iterations() * size);
}

// One pass times a write and a read together, so its time compares with a save plus an open, not
// with either alone.
void BM_PlainCopyOfTheSameBytes(benchmark::State& state) {
  BenchDesign& d = Design();
  std::string path = d.path("walls.qro");
  WriteDesignFile(path.c_str());
  std::string bytes;
  casarix::ReadWholeFile(path.c_str(), bytes);
  std::string copy = casarix::ResolvePath(d.path("copy.bin"));
  for (auto _ : state) {
    casarix::ReplaceFileAtomically(copy, bytes);
    // Made anew in each pass, so the timed part includes growing the buffer.
    std::string back;
    casarix::ReadWholeFile(d.path("copy.bin").c_str(), back);
    benchmark::DoNotOptimize(back.data());
  }
  // The bytes count once though each pass moves them twice: a 10 MB file counts as 10 MB a pass
  // for 20 MB moved.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopyOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
