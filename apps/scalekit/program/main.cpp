// Scalekit: the scale-model templates of a house designed in Casarix.
//
//   scalekit [design]          opens the design (Casarix hands its own over this way)
#include "apps/scalekit/program/scalekit_program.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
  casarix::PlatformInit(argc, argv);
  return RunTemplatePrinterProgram(GetModuleHandle(nullptr), nullptr, casarix::CommandLineTail(), SW_SHOW);
}
