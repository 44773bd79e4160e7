// The side pane's five tabs beside the right-hand column (object pane, layers pane, object
// library, colours, materials) and the activation button beside the current tab, which chooses
// whether taking a drawing tool brings the object pane forward.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"

extern int16_t SidePaneTab;        // 0..4
// LibraryKind (library/library_state.h): 3000 custom materials, 3001 materials, 3002 colours,
// 3003 objects, 0 for the property tabs.
extern int16_t MaterialTabBuiltIn;  // 1: tab 4 shows the built-in materials, 0 the custom ones
extern int16_t ColorTabChoice;      // 1: the colour tab only moves the activation button
extern uint8_t ActivationMenuOpen;

// The window procedure of the two "ToolVTabClass" windows (window value 0: 1 the tab strip, 2 the
// activation button).
LRESULT CALLBACK ToolVTabWindowProcForModeller(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A press on either tab window at `position` (its client coordinates).
void HandleSidePaneTabClick(HWND window, UINT message, POINT position);
// The tab a press at height y of the strip hits; -1 below the fifth.
int SidePaneTabAt(int y);

// The library kinds whose categories the modeller reads: the objects and the custom materials.
inline constexpr int16_t kObjectCategoriesKind = 3003;
inline constexpr int16_t kCustomMaterialCategoriesKind = 5264;
// Rereads a kind's categories (through the engine's category code, from the program folder's
// category file of the objects or of the custom materials) and makes the first one current; the
// buffer receives "Objects" and then that category's path, or "CustomTextures". LibraryKind is
// the kind afterwards. Any other kind changes nothing.
void BuildCategoryMenuForLibrary(int16_t kind, char* buffer, size_t size);
// At start (the hidden toolbar window's creation): the custom-material categories and then the
// object categories read, the first of each current; LibraryKind kept.
void LoadModellerCategoryTables();
