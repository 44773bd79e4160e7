// The modeller's library organizer ("Sortarium") and its category operations over the object
// library it shares with Casarix: the engine's object organizer, its Object Info and Category
// Name dialogs and its category operations (library/organizers/), run for the open model. The
// files and the category file are Casarix's own; neither program keeps a copy, and both read
// "\ObjectCat.ini" again after every change.
#pragma once

#include "platform/wintypes.h"

struct ModelSettings;

// Runs the Sortarium over the frame; its result (1 after Close, 0 after Escape), 0 and nothing
// without the model's settings. The library bar is filled again afterwards (the items may have
// moved, gone or been renamed with their category).
int ShowSortarium(ModelSettings* settings);
INT_PTR CALLBACK SortariumDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The Object Info dialog's procedure on the info file the organizer names.
INT_PTR CALLBACK ObjectInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The Category Name dialog over the proposal `name` (at most 249 characters); 1 after OK with an
// acceptable name written back, 0 after Cancel.
int ShowCategoryNameDialog(HWND owner, char* name, int size);
INT_PTR CALLBACK CategoryNameDialogProcForModeller(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The Category group's buttons of the Sortarium; false without an owner.
bool CreateObjectCategory(HWND owner);
bool DeleteObjectCategory(HWND owner);
bool RenameObjectCategory(HWND owner);
