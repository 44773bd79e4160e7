// What the library bar (the editor's) tells the builders of the items chosen in it: which page it
// shows, the trim, door and window entries chosen last, whether the trim library shows base or
// crown trims (commands 583 and 584), and where an entry's component file lies. The library fills
// it; without the lookup no component or trim is found.
#pragma once

#include <cstdint>
#include <string>

// The library bar's pages whose items the builders load.
inline constexpr int16_t kComponentPageWindows = 13;
inline constexpr int16_t kComponentPageDoors = 14;
inline constexpr int16_t kComponentPageTrim = 15;

struct LibraryBarChoice {
  // The page the bar shows (13 windows, 14 doors, 15 trim); null reads as none.
  int16_t (*page)() = nullptr;
  int32_t trimEntry = 0;    // the trim chosen last; 0 or less: none
  int32_t doorEntry = 1;    // the door and window components chosen last (from 1)
  int32_t windowEntry = 1;
  bool baseTrims = true;
  // The data path of the bar's entry of that number: for trims relative to the trim folder
  // ("category\file.qtf"), for doors and windows the full path; empty when the bar holds no such
  // entry.
  std::string (*entryDataPath)(int32_t entry) = nullptr;
};
LibraryBarChoice& TheLibraryBarChoice();
// Whether the trims given are base trims (else crown trims): the choice's baseTrims.
extern bool& BaseTrimChoice;
// The page, 0 when the library has not said.
int16_t LibraryBarChoicePage();
