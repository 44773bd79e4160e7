// The benchmarks run as Casarix does: its profile in force, the editor's services installed.
#include "shell/casarix_profile.h"
#include "shell/model_event_handlers.h"

namespace {

const bool kCasarixInstalled = [] {
  SetProgramProfile(CasarixProfile());
  InstallEditorServices();
  return true;
}();

}  // namespace
