// Platewise, the 3D print program: prints the 3D view that Casarix's Print 3D Vivascope hands over.
//
//   Platewise            prints "PRINT3D.BMP" of the program folder
//   Platewise <picture>  prints that picture
#include "apps/platewise/program/platewise_program.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
  casarix::PlatformInit(argc, argv);
  return RunPlatewiseProgram(GetModuleHandle(nullptr), casarix::CommandLineTail());
}
