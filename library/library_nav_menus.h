// The popup menus of the navigation strip's three rows: row 1 switches between the libraries of
// one tool group and opens the library's organizers and tools, row 2 chooses the category or the
// colour, material or plant group and offers the searches, row 3 the subcategory. A chosen
// command changes the library state, refills the library bar and updates the strip.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/wintypes.h"

// Set from the start of building a navigation menu until its command has been carried out.
extern uint8_t PopupMenuActive;

// Opens the menu of row 1, 2 or 3 for the current library kind at the row rectangle (the strip's
// client coordinates), hanging to the left of the strip, and carries out the chosen command.
// Nothing without the rectangle, the strip or an active design.
int ShowLibraryNavigationMenu(const RECT* rowRect, HWND strip, int row);
// The category menu (mode 1: groups lead to their first subcategory and show the group mark) or
// the subcategory menu of the category the strip shows (mode 2), filling the kind's table (item
// id n names slot n - 1). Null without the program folder or either pointer.
HMENU BuildNavigationCategoryMenu(const char* currentCategory, char** table, int mode);
// The menu of a row for the current kind; null when the kind has none for that row.
HMENU BuildNavigationMenu(int row);
// Carries out a command of a navigation menu (steps of the fixed items, or by kind followed by the
// page's fill), then updates the strip; the hardiness-zone items go to the frame and end there.
void RunNavigationCommand(int32_t id);

// A menu item of a navigation menu, or a separator (text null), and a popup of such items with
// the one whose id is `checked` ticked; the texts pass through the localisation lookup.
struct NavigationMenuItem {
  const char* text;
  int32_t id;
};
HMENU NavigationItemMenu(std::initializer_list<NavigationMenuItem> items, int32_t checked);

// The built-in groups: the number of items of a material or plant group by its first id (0 when
// the table has none).
int32_t MaterialGroupCount(int32_t first);
int32_t PlantGroupCount(int32_t first);
