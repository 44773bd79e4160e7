// Casarix's own facts: its title, its files and the panes its frame builds.
#pragma once

#include "core/program/program_profile.h"

// Made once; MakeCasarixProfile makes it again.
ProgramProfile MakeCasarixProfile();
const ProgramProfile& CasarixProfile();

// The switches of a program that works on a design it was handed and keeps nothing of its own:
// no undo snapshots and no rescue, an instance for every start, no splash, Casarix's preferences
// read but never written, no recent designs, and a frame of its own size.
void KeepNothingOfTheDesign(ProgramProfile& p);
