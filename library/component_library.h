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

inline constexpr const char* kRoofMisfitMessage =
    "The roof is either not large enough to hold one or more of the attachments or at least one attachment "
    "was moved outside of the roof region.";
inline constexpr const char* kCustomDoorTypeStep = "Custom Door Type";
inline constexpr const char* kCustomWindowTypeStep = "Custom Window Type";

// Fills the library bar with the components of the current door (kind 5413, page 14) or window
// (5414, page 13) category (library/library_bar.cpp).
void FillComponentLibraryBar();

// Gives the component the bar shows (a door on page 14, else a window) to every selected door
// (page 14) or window and skylight (page 13) of the working floor: each becomes a custom one and
// is rebuilt; a skylight that no longer fits its roof is told once for all. One undo step, "Custom
// Door Type" or "Custom Window Type", when anything changed. A component that cannot be found is
// told once and changes nothing.
void InsertCustomOpeningFromLibrary();
