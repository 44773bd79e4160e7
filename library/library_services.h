// Library panes the shell refreshes when designs switch or close.
#pragma once

#include "platform/wintypes.h"

// Rebuilds the library navigation window and its three level texts (library/library_nav_strip.cpp).
void UpdateLibraryNavigation();
// Shows (1) or hides (0) the plant bar (library/plant_bar.cpp): the design windows' area makes
// room for it, a shown bar is rebuilt, and the choice is saved in the preferences.
void ShowPlantBar(int show);
// Destroys every child window of the window, taking each out of the shared tool-tip control
// first; nothing for a null window.
void DestroyChildWindowsAndTips(HWND window);
