// Casarix: the house design program.
//
//   casarix [design]           starts Casarix (a running Casarix opens the design instead)
//   casarix --register-file-types
//                              makes this Casarix the program that opens design files for this
//                              user (asking first when another one does), and ends
#include <cstring>

#include "platform/ui/ui.h"
#include "core/program/profile_scope.h"
#include "services/program_services.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/file_association.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  casarix::PlatformInit(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "--register-file-types") == 0) {
    SetProgramProfile(CasarixProfile());
    TheProgram().folder = ProgramFolderFromExecutable();
    return CheckFileAssociation() ? 0 : 1;
  }
  return RunMainProgram(GetModuleHandle(nullptr), nullptr, casarix::CommandLineTail(), SW_SHOWMAXIMIZED);
}
