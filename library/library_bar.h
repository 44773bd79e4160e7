// The library item bar on the right of the frame: which view of each library it shows and how
// it is filled.
#pragma once

#include <cstdint>
#include <string>

#include "library/library_state.h"
#include "platform/wintypes.h"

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

// An entry of the bar for an item with files, at (-1, y), 73 by 73, its number its child id: the
// class cursor by the entry kind, its record (copies of the paths) and its tool tip from the item
// info file. Null without a bar or when the window cannot be made.
HWND CreateLibraryEntry(HWND bar, const char* previewPath, const char* dataPath, const char* infoPath, int y,
                        int32_t number, int16_t entryKind);
// Destroys every entry of the bar, taking each out of the shared tool-tip control.
void DestroyLibraryBarEntries(HWND bar);
// The bar's scroll position after the last fill.
int32_t LibraryBarScrollPosition();
// Tells the builders how to reach the page the bar shows and its entries' files.
void InstallLibraryBarChoice();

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
