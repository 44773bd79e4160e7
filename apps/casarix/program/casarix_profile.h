// Casarix's own facts: its title, its files and the panes its frame builds.
#pragma once

#include "core/program/profile_scope.h"

// Made once; MakeCasarixProfile makes it again.
ProgramProfile MakeCasarixProfile();
const ProgramProfile& CasarixProfile();
