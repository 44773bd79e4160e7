// Carcassa, the cabinet designer.
//
//   carcassa [exchange file]   reads the design from the exchange file (Casarix's add-on list
//                              starts it so); without one, "Plugins\Carcassa\Data.QXF" in the
//                              home folder
//   carcassa M | E             a new cabinet in metric or English units (Casarix's cabinet
//                              command); the close hands it back in "Carcassa.TMP"
#include "apps/carcassa/program/carcassa_program.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
  casarix::PlatformInit(argc, argv);
  return RunCabinetProgram(GetModuleHandle(nullptr), casarix::CommandLineTail());
}
