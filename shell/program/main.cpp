// Casarix: the house design program.
//
//   casarix [design]           starts Casarix (a running Casarix opens the design instead)
#include "platform/ui/ui.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  casarix::PlatformInit(argc, argv);
  return RunMainProgram(GetModuleHandle(nullptr), nullptr, casarix::CommandLineTail(), SW_SHOWMAXIMIZED);
}
