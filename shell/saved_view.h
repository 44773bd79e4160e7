// The saved-views menu and the switching of the 3D view to a saved view (the records themselves:
// core/records/saved_views.h).
#pragma once

#include <cstdint>

#include "core/records/saved_views.h"
#include "platform/wintypes.h"

// At most this many views are made from the menu; design files may hold more.
inline constexpr int32_t kMenuSavedViewLimit = 30;
// Menu ids of the saved-views menu; the views themselves are kSwitchSavedViewBase + position.
inline constexpr UINT kUpdateSavedViewCommand = 10000;
inline constexpr UINT kSaveSavedViewCommand = 10001;
inline constexpr UINT kOrganizeSavedViewsCommand = 10002;
inline constexpr UINT kSwitchSavedViewBase = 20000;

// The active design's list. Each does nothing (or returns null or 0) without an active design.
// Switches to the n-th view (from 1): its values go into the settings, its name becomes the
// current view name and the 3D view is rebuilt and redrawn. Nothing when n is out of range.
void RestoreSavedView(int32_t n);
// Copies the present values into the view named by the current view name (its name stays).
void UpdateCurrentSavedView();
// Builds the saved-views menu of the active design (caller destroys it).
HMENU BuildSavedViewsMenu();
// Opens the saved-views menu over the 3D view's saved-views button and carries out the choice.
void ShowSavedViewsMenu();
// Carries out one choice of the saved-views menu.
void RunSavedViewsCommand(UINT id);
