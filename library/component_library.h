// The libraries of door and window components the door, window and skylight pages show in the
// library bar below a shortened page. Their categories, scroll positions and selections are the
// library state's (library/library_state.h) for the kinds 5413 and 5414, pages 14 and 13.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// The library bar's pages the door, window and skylight pages show.
inline constexpr int16_t kLibraryBarWindowComponents = 13;
inline constexpr int16_t kLibraryBarDoorComponents = 14;
inline constexpr int16_t kLibraryBarMaterials = 2;

// Fills the library bar with the components of the current door (PaneContentId 5413) or window
// (5414) category. The component files are not read yet: the bar stays empty.
void FillComponentLibraryBar();
// The modal organizers of the window and door components; not written yet, they do nothing.
void ShowWindowOrganizer();
void ShowDoorOrganizer();

// What the least forms above were asked, newest last, for the tests of their callers.
int32_t ComponentLibraryCalls(const char* name);
void ClearComponentLibraryCalls();
