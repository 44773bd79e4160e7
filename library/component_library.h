// The libraries of door and window components the door, window and skylight pages show in the
// library bar below a shortened page: which component is chosen, which category folder each
// library shows, the category tables of their menus and the remembered scroll positions.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

// The library bar's content kinds the pages set.
inline constexpr int16_t kLibraryBarWindowComponents = 13;
inline constexpr int16_t kLibraryBarDoorComponents = 14;
inline constexpr int16_t kLibraryBarMaterials = 2;

// The slots of a category table; a menu item's id is its slot + 1.
inline constexpr int kCategorySlots = 500;

struct ComponentLibrary {
  // The entry the library bar has selected (the bar scrolls to item x 72 - 72 pixels).
  int32_t currentItem = 0;
  // The position of the chosen component in its list; -1 when none.
  int32_t rememberedDoorItem = 1;
  int32_t rememberedWindowItem = 1;
  // The category folders shown, relative to the door and window component folders.
  std::string doorFolder;
  std::string windowFolder;
  // The category texts of the last menus built, a slot per item id - 1; empty slots unused.
  std::string doorCategories[kCategorySlots];
  std::string windowCategories[kCategorySlots];
  // The remembered scroll positions of the two libraries (pixels).
  int32_t doorScroll = 0;
  int32_t windowScroll = 0;
};
extern ComponentLibrary ComponentLibraryState;

// Fills the library bar with the components of the current door (PaneContentId 5413) or window
// (5414) category. The component files are not read yet: the bar stays empty.
void FillComponentLibraryBar();
// A new pop-up menu of the categories of the current library kind, the table refilled from the
// kind's category file; the caller destroys it. No category file is read yet: the table keeps
// the texts it had and the menu lists them.
HMENU BuildCategoryMenu(const std::string& currentCategory, std::string* table);
// The modal organizers of the window and door components; not written yet, they do nothing.
void ShowWindowOrganizer();
void ShowDoorOrganizer();

// What the least forms above were asked, newest last, for the tests of their callers.
int32_t ComponentLibraryCalls(const char* name);
void ClearComponentLibraryCalls();
