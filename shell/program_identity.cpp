#include "shell/program_identity.h"

const char* ProgramTitle = "Casarix";
