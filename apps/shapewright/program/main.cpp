// Shapewright, the object modeller.
//
//   shapewright                        a new design
//   shapewright <file.QOB>             that object file, stand-alone
//   shapewright <path>M 1200 C         Casarix's hand-over: the object in <path> ("Shapewright.TMP"
//                                      of the program folder), metric (M) or English (E) units,
//                                      the version code of the Casarix that started it
#include "apps/shapewright/program/modeller_program.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
  casarix::PlatformInit(argc, argv);
  // A start with no arguments has no command line at all; an empty argument is an empty one.
  const char* line = argc > 1 ? casarix::CommandLineTail() : nullptr;
  return RunModellerProgram(GetModuleHandle(nullptr), line);
}
