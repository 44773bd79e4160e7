// The category menu of a library kind: read from the kind's category file, one item per
// category and a submenu per group of subcategories, the current category checked, and the
// kind's category table filled so that a chosen item's id leads to its category path.
#pragma once

#include "platform/wintypes.h"

// A new popup menu for the kind LibraryKind (one of the ten folder kinds); the caller destroys
// it. `table` is emptied and refilled (slot n - 1 for item id n). Null, changing nothing, for a
// null current or table or an unset program folder; null after emptying the table when the menu
// cannot be made. A missing or damaged file gives an empty menu and an empty table; entries
// whose directory is missing or not a plain folder name are skipped, ids staying consecutive;
// beyond 500 choices nothing more is offered.
HMENU BuildCategoryMenu(const char* current, char** table);

// Whether the current category may be checked: only while the bar shows a folder page, and not
// while it shows search results.
bool CategoryMarkingAllowed();
