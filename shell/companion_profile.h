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

// The frame of a companion that runs the editor's own frame and design window on the design it
// was handed (the animator, Carcassa): its open command sent at every start (without a design on
// the command line it opens its own default file), no check of the program folder's data
// folders, maximised on a screen under 1021 by 767, and the size cell's bitmap in the design
// window's corner in place of the editor's corner buttons. Its maker's frame layer calls it.
void PutDesignWindowCompanionFrameValues(ProgramProfile& p);
