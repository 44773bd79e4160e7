// The window of one library bar entry ("SymEntryClass"): it paints its item, selects itself on a
// press and hands presses, moves and releases to the insert and apply operations of the page.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct LibraryItemFiles;

// The colour dialog's hook that places it beside a swatch: its right edge at the point given as
// the dialog's custom data (the swatch's top-left corner, screen coordinates), its top there too,
// moved up as far as it must to stay inside the work area.
UINT_PTR CALLBACK ColorDialogPlacementHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The placement both programs' hooks make: the colour dialog moved (its size kept, not activated)
// so that the point of it the code names lies on the anchor: 1 its top edge's middle, 2 its
// top-right corner (the library's), 3 its left edge's middle, 4 its centre, 5 its right edge's
// middle, 6 its bottom-left corner, 7 its bottom edge's middle, 8 its bottom-right corner, any
// other code its top-left corner (halves in whole pixels, rounded down). With `keepInWorkArea`
// it is then moved up as far as it must to end inside the work area.
void PlaceColorDialog(HWND dialog, POINT anchor, int32_t code, bool keepInWorkArea);

LRESULT CALLBACK LibraryEntryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// How many times entries were painted (for the tests of what a press repaints).
int LibraryEntryPaintCount();

// The hand-overs of an entry: (value, entry window, mouse message, client position). The insert
// operations take the entry's record as the value (library/library_inserts.cpp): a drag from a
// press to its release over the plan, or, for a press while Snapdrop is on, a run of clicks in
// the plan until a right click or Escape.
void DragInsertLibraryItem(LONG_PTR value, HWND entry, UINT message, LPARAM position);
void ClickInsertLibraryItem(LONG_PTR value, HWND entry, UINT message, LPARAM position);
void DragApplyLibraryItem(LONG_PTR value, HWND entry, UINT message, LPARAM position);
void ClickApplyLibraryItem(LONG_PTR value, HWND entry, UINT message, LPARAM position);

// Where a library item dragged onto the 3D view goes, installed by the program (the 3D view is
// above the library): the point in the 3D view's client coordinates and the entry's record; true
// when something took it.
struct LibraryDropSteps {
  bool (*wallTrim)(int x, int y, const LibraryItemFiles* entry) = nullptr;
  // A colour 0x00BBGGRR; a paint colour with its catalogue id.
  bool (*colour)(int x, int y, COLORREF colour, bool paint, int16_t paintId) = nullptr;
  // A built-in material id.
  bool (*material)(int x, int y, int32_t materialId) = nullptr;
  // A custom material or accessory: its texture file and its info file.
  bool (*customMaterial)(int x, int y, const char* textureFile, const char* infoPath) = nullptr;
  // A built-in moulding's code.
  bool (*moulding)(int x, int y, int32_t code) = nullptr;
};
LibraryDropSteps& TheLibraryDropSteps();
