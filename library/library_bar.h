// The library item bar on the right of the frame: which view of each library it shows and how
// it is filled.
#pragma once

#include <cstdint>

// The library the Objects group shows: 0 symbols, 1 objects, 2 accessories.
extern int16_t ObjectsLibraryChoice;
// The navigator's choice between the two views of the plant, trim and material libraries, and
// the second trim flag.
extern uint8_t PlantsLibraryChoice, TrimLibraryChoice, TrimSecondFlag, MaterialsLibraryChoice;
// The category remembered for each library kind (0 to 31); -1 when none.
inline constexpr int kLibraryKindCount = 32;
extern int32_t RememberedLibraryCategory[kLibraryKindCount];

// Fill the bar with the items of one library (the current category of the navigator).
void FillSymbolLibraryBar();
void FillObjectLibraryBar();
void FillAccessoryLibraryBar();
void FillTemplateLibraryBar();
void FillPlantLibraryBar();
void FillTrimLibraryBar();
void FillCustomMaterialLibraryBar();
// Refills the bar for the navigator's current library kind.
void RefreshLibraryBar();

// The fills of the bar, newest last: the library kind each one was made for.
struct LibraryBarFill {
  const char* fill;  // the filling function's name
  int16_t kind;
  int32_t category;
};
inline constexpr int kLibraryBarFillLogSize = 16;
int LibraryBarFillCount();
// The fill `back` steps before the newest (0 the newest); null when there is none.
const LibraryBarFill* LibraryBarFillAt(int back);
