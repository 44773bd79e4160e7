// The two dialogs of a design's saved 3D views: "3D Views" lists them for renaming, deleting and
// reordering; "View Name" asks for one view's name.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

struct DesignSettings;
struct SavedView;

// Runs "3D Views" over the frame: 1 after Close, 0 after the close box, Escape or without settings.
INT_PTR ShowSavedViewsDialog(DesignSettings* settings);
INT_PTR CALLBACK SavedViewsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs "View Name" for the view over `parent`: 1 when the view took a new name, 0 on Cancel or
// when an argument is missing.
INT_PTR ShowViewNameDialog(HWND parent, DesignSettings* settings, SavedView* view);
INT_PTR CALLBACK ViewNameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// What OK of "View Name" does with the typed text: 0 for an empty text, -1 when another view of
// the active design already has the name (the view is skipped), otherwise the view takes the
// name (the current view name follows it when it named this view) and 1.
int AcceptViewName(DesignSettings* settings, SavedView* view, const char* text);

// Moves the selected lines of the active design's views one place up (or down), as the arrows
// of "3D Views" do; `selected` holds one flag per view and comes back with the lines to select.
void MoveSelectedSavedViews(std::vector<bool>& selected, bool up);
