// The benchmark program's start: the benchmarks run as Casarix does, the window layer started
// first, its profile in force, the editor's services installed. The window layer starts before
// any benchmark, whichever runs first: a stand-in GL window made before it would keep no way to
// the real windows' surfaces, and text drawn before it would start a bare application that the
// window layer then takes for its own, so that later benchmarks would read differently from the
// same benchmarks run alone.
//
// The heap's limits are fixed too. The C library moves its own: each large block freed raises the
// size from which it hands out blocks of their own pages and the size of free memory it keeps
// before giving it back. After the benchmarks before it had freed their designs, a benchmark
// kept its freed memory and reused it; alone, the same benchmark gave its pages back at every
// free and took new ones at the next round, page by page (copying a modeller outline read 28 ms
// alone against 17 ms in the whole run). Fixed limits let every benchmark meet the same heap.
//
// And the process has had a second thread before any benchmark runs. The C library's allocator
// takes its lock at every call once a process has started a thread, and for the rest of its life;
// the programs always have several (the window layer's, the GL layer's). A benchmark run alone
// that starts none of its own met the lock-free allocator, while in the whole run the GL
// benchmarks before it had started theirs: the modeller's extrusion read 1.02x its copies alone
// and 1.27x in the whole run, its mesh built point by point 0.20x and 0.24x its file read.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <thread>

#include "platform/ui/app.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/model_event_handlers.h"

int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest the library would raise it to
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  std::thread([] {}).join();
  casarix::PlatformInit(argc, argv);
  SetProgramProfile(CasarixProfile());
  InstallEditorServices();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
