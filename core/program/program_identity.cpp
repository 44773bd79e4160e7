#include "core/program_identity.h"

const char* ProgramTitle = "";
