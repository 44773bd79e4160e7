// The library navigator above the modeller's library bar ("libraryNavClass"): the engine's
// navigation strip and its menus over the modeller's four libraries (3000 custom materials, 3001
// built-in materials, 3002 colours, 3003 objects). Its rows show the library, the category or
// colour set or material group, and the subcategory, each opening its menu; for colours and
// materials a fourth row turns click-to-apply over. The object search's hits are shown as a
// category of their own ("Search: ...").
#pragma once

#include "platform/wintypes.h"

struct ProgramProfile;

LRESULT CALLBACK LibraryNavigatorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The rows for the current library, shortened to the strip; the strip placed (hidden without
// rows), its tips, and the library panes laid out below it. Called after every library change.
void UpdateLibraryNavigator();
// A press at (x, y) of the strip's client area: a row's menu or the apply toggle.
void ClickLibraryNavigator(HWND window, int x, int y);
// Builds, tracks and carries out the menu of row 1..3 at its rectangle; the command chosen (0
// for none).
int ShowNavigatorRowMenu(const RECT* rowRect, HWND window, int row);
// The category menu (mode 1) or the subcategory menu of the shown category (mode 2) of the
// current library's category file, filling `table` (item n names slot n - 1).
HMENU BuildNavigatorCategoryMenu(const char* currentPath, char** table, int mode);
// Rows 2 and 3 set to the names the category file gives `path`.
void ResolveCategoryNames(const char* path);

// The navigator's steps, put into the modeller's profile.
void InstallModellerNavigator(ProgramProfile& profile);
