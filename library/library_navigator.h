// The library navigation strip's process-wide state: the three path texts it shows (library,
// category or group, subcategory), the rows that open a menu and Snapdrop. Which library the bar
// shows is the library state's (library/library_state.h).
#pragma once

#include <cstdint>

inline constexpr int kNavigationTextBytes = 512;
// Row 1 the library, row 2 the category, group or search label, row 3 the subcategory; empty when
// the row is not shown. The frame lays the library bar out below the rows shown.
extern char NavLibraryText[kNavigationTextBytes];
extern char NavCategoryText[kNavigationTextBytes];
extern char NavSubcategoryText[kNavigationTextBytes];
// What is painted: each path text shortened to the strip's width.
extern char NavDisplayTexts[3][kNavigationTextBytes];
// The row draws the drop arrow (and opens a menu); the row is drawn pressed (its menu is open).
extern uint8_t NavRowHasMenu[3];
extern uint8_t NavRowPressed[3];

// Snapdrop: while on, a press on a library entry places its item where the next click lands
// instead of starting a drag. Off at start, kept for the run only; the strip's fourth row and
// Ctrl+D turn it over.
extern uint8_t SnapdropMode;
