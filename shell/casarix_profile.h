// Casarix's own facts: its title, its files and the panes its frame builds.
#pragma once

#include "core/program_profile.h"

const ProgramProfile& CasarixProfile();
