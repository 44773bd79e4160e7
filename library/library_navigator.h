// The library navigator's process-wide state: which library the right-hand bar shows and the
// three navigation levels chosen in it.
#pragma once

#include "core/command_ids.h"

#include <cstdint>
#include <string>


struct LibraryNavigator {
  // 3 objects, 6 templates, 9 custom textures, 12 symbols, 13 and 14 with shorter panes,
  // 16 accessories, 17 paint catalogue.
  int16_t libraryKind;
  int32_t currentCategory;
  int16_t libraryCommand;  // -1 or 0 when none
};
extern LibraryNavigator LibraryNavigatorState;
// Snapdrop: while on, a press on a library entry places its item where the next click lands
// instead of starting a drag. Off at start, kept for the run only; Ctrl+D turns it over.
extern uint8_t SnapdropMode;

// The three remembered navigation selections, one line each; empty when none.
extern std::string LibraryNavigationSelections[3];
