// Pagedesk, the print manager: prints the plan that Casarix's print commands hand over.
//
//   Pagedesk <print file><mode character>   the byte 2 fits the plan on one page, 3 prints it to scale
//   Pagedesk                                 the print file "PRINT.TMP" of the program folder
#include "apps/pagedesk/program/pagedesk_program.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
  casarix::PlatformInit(argc, argv);
  return RunPrintManagerProgram(GetModuleHandle(nullptr), casarix::CommandLineTail());
}
