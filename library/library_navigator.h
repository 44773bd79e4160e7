// The library navigation strip's process-wide state: snapdrop and the three text rows shown.
// Which library the bar shows is the library state's (library/library_state.h).
#pragma once

#include <cstdint>
#include <string>

// Snapdrop: while on, a press on a library entry places its item where the next click lands
// instead of starting a drag. Off at start, kept for the run only; Ctrl+D turns it over.
extern uint8_t SnapdropMode;

// The three remembered navigation selections, one line each; empty when none.
extern std::string LibraryNavigationSelections[3];
