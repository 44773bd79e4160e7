// The profile Carcassa runs under, for the engine's entries that run an editor routine as
// Carcassa's. The program makes it (program/carcassa_profile.cpp), from the companions' base and
// Carcassa's values layer by layer; its engine entries, files and model reach it here, at the
// bottom of the program.
#pragma once

#include "core/program/profile_scope.h"

// Made once; MakeCarcassaProfile makes it again.
ProgramProfile MakeCarcassaProfile();
const ProgramProfile& CarcassaProfile();
