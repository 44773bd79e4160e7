// The exchange file of a design of 20,000 walls with a door and a window each: written for a tool at
// version 12000 against saving the design, and a tool's reply that replaces every wall merged
// against opening the design, in the same run. The ratio counters are the exchange's time over
// the design file's.
#include "bench/timings.h"
#include "bench/walls_with_openings.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/exchange_file.h"
#include "platform/base/files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unistd.h>

namespace {

using bench::BenchDesign;
using bench::Design;

double Seconds(const std::chrono::steady_clock::time_point& from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_WriteExchangeFileAgainstSaveDesign(benchmark::State& state) {
  BenchDesign& d = Design();
  const std::string design = d.path("walls.qro"), exchange = d.path("Data.QXF");
  // The design as the program holds one it opened, whatever the benchmarks before this one left
  // (alone the design is the one built in memory, in the whole run the one BM_OpenDesign read
  // back), and one untimed round of both writes: alone the first round paid for what the ones
  // before had made ready, and the ratio read 1.4x alone against 0.96x in the whole run.
  WriteDesignFile(design.c_str());
  ReadDesignFile(design.c_str());
  WriteDesignFile(design.c_str());
  WriteExchangeFile(exchange.c_str(), 117, 0, 12000);
  // Both writes end in an fsync, which also waits for what earlier benchmarks left unwritten on
  // the disk (in the whole run, files of tens of megabytes): that goes to the disk first. Each
  // side's median: one round that meets the disk busy moves a mean of five by a fifth.
  ::sync();
  bench::Timings written, saved;
  for (auto _ : state) {
    saved.Time([&] { benchmark::DoNotOptimize(WriteDesignFile(design.c_str())); });
    written.Time([&] { benchmark::DoNotOptimize(WriteExchangeFile(exchange.c_str(), 117, 0, 12000)); });
  }
  state.counters["ratio"] = bench::MedianRatio(written, saved);
  state.counters["exchange_ms"] = 1000 * written.Median();
  state.counters["save_ms"] = 1000 * saved.Median();
}
BENCHMARK(BM_WriteExchangeFileAgainstSaveDesign)->Unit(benchmark::kMillisecond)->Iterations(5);

// A reply of the tool: every wall of the design, each replacing the wall of its id (309).
std::string ReplyReplacingEveryWall() {
  ResetStreamState();
  Stream.writeVersion = 12000;
  BeginBufferedWrite();
  WriteInt32LE(117);
  WriteInt32LE(12000);
  WriteInt16LE(2);
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
    WriteInt16LE(ExchangeTag::Replace);
    WriteUInt32LE(static_cast<uint32_t>(o->objectId));
    WriteExchangeObject(o);
  }
  WriteInt16LE(ExchangeTag::ObjectsEnd);
  std::string bytes(reinterpret_cast<const char*>(Stream.buffer), static_cast<size_t>(Stream.bufferPos));
  ReleaseFileBuffer();
  ResetStreamState();
  return bytes;
}

void BM_MergeReplyAgainstOpenDesign(benchmark::State& state) {
  BenchDesign& d = Design();
  const std::string design = d.path("walls.qro"), reply = d.path("reply.QXF");
  WriteDesignFile(design.c_str());
  ReadDesignFile(design.c_str());
  casarix::ReplaceFileAtomically(casarix::ResolvePath(reply), ReplyReplacingEveryWall());
  double merged = 0, opened = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReadDesignFile(design.c_str()));
    opened += Seconds(start);
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReadExchangeFile(reply.c_str()));
    merged += Seconds(start);
  }
  state.counters["ratio"] = opened > 0 ? merged / opened : 0;
  state.counters["walls"] = static_cast<double>(CountObjectList(ActiveDesign->workingFloor->firstObject));
}
BENCHMARK(BM_MergeReplyAgainstOpenDesign)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
