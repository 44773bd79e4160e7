// The library item bar on the right of the frame: which view of each library it shows and how
// it is filled.
#pragma once

#include <cstdint>
#include <string>

#include "library/library_state.h"

// Fill the bar with the items of one library (the kind's current category).
void FillSymbolLibraryBar();
void FillObjectLibraryBar();
void FillAccessoryLibraryBar();
void FillTemplateLibraryBar();
void FillPlantLibraryBar();
void FillTrimLibraryBar();
void FillCustomMaterialLibraryBar();
// Refills the bar for the current page.
void RefreshLibraryBar();

// The fills of the bar, newest last: the library kind each one was made for.
struct LibraryBarFill {
  const char* fill;  // the filling function's name
  int16_t page;      // LibraryPage
  int16_t kind;      // LibraryKind
  std::string category;  // the kind's current category
};
inline constexpr int kLibraryBarFillLogSize = 16;
int LibraryBarFillCount();
// The fill `back` steps before the newest (0 the newest); null when there is none.
const LibraryBarFill* LibraryBarFillAt(int back);
