// The benchmark program's start: the benchmarks run as Casarix does, the window layer started
// first, its profile in force, the editor's services installed. The window layer starts before
// any benchmark, whichever runs first: a stand-in GL window made before it would keep no way to
// the real windows' surfaces, and text drawn before it would start a bare application that the
// window layer then takes for its own, so that later benchmarks would read differently from the
// same benchmarks run alone.
#include <benchmark/benchmark.h>

#include "platform/ui/app.h"
#include "shell/casarix_profile.h"
#include "shell/model_event_handlers.h"

int main(int argc, char** argv) {
  casarix::PlatformInit(argc, argv);
  SetProgramProfile(CasarixProfile());
  InstallEditorServices();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
