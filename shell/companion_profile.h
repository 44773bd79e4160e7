// What every companion program's profile starts from.
#pragma once

#include "core/program/profile_scope.h"

// Casarix's profile with what every companion shares: Casarix's names where a companion keeps
// them (the design files, the preferences file), nothing kept of the design it was handed (no
// undo snapshots or rescue, an instance for every start, no splash, Casarix's preferences read
// but never written, no recent designs), none of Casarix's own services (add-on tools, content
// libraries, the plant bar, the add-on list, the plan's panes, imports from the peers), and a
// frame of its own size in the middle of the screen. A companion's maker sets its identity and
// then, layer by layer, where it differs from this.
ProgramProfile MakeCompanionBaseProfile();
const ProgramProfile& CompanionBaseProfile();
