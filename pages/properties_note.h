// The one-time reminder of how the properties pane takes a typed value ("Properties Bar Values"),
// offered when the Properties tab is first shown in a run while [PropertiesNote] Remind is on.
#pragma once

#include "platform/wintypes.h"

inline constexpr int kPropertiesNoteDialogId = 1105;

// Shows the note when the Remind switch is on (OK is the only way out; its check box switches the
// note off for good) and marks it offered in this run. Every showing is counted.
void ShowPropertiesBarValuesDialog();
INT_PTR CALLBACK PropertiesBarValuesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
extern int PropertiesNoteShows;
// Set once the note has been offered in this run.
extern uint8_t PropertiesNoteShown;

// The note goes with the user's own first opening of the Properties tab in a run (its tab, or a
// tool whose settings the pane shows), while the Remind switch is on. A tab brought forward by a
// selection, an undo or a hand-over offers nothing: the note is modal, and raised inside a press it
// took the rest of the gesture (the second press of a double click that hands an object to its
// program).
void OfferPropertiesNote();
