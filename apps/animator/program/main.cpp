// The animator: walk-through videos along paths laid through a design handed over by Casarix.
//
//   davurezi [exchange file]   reads the design from the exchange file (Casarix starts it so);
//                              without one, "Plugins\Davurezi\Data.QXF" in the home folder
#include "apps/animator/program/dadaraza_program.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
  casarix::PlatformInit(argc, argv);
  return RunDadarazaProgram(GetModuleHandle(nullptr), nullptr, casarix::CommandLineTail(), SW_SHOW);
}
