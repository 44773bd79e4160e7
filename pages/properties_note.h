// The one-time reminder of how the properties pane takes a typed value ("Properties Bar Values"),
// offered when the Properties tab is first shown in a run while [PropertiesNote] Remind is on.
#pragma once

#include "platform/wintypes.h"

inline constexpr int kPropertiesNoteDialogId = 1105;

// Shows the note when the Remind switch is on (OK is the only way out; its check box switches the
// note off for good). The tool tabs offer it once a run. Every showing is counted.
void ShowPropertiesBarValuesDialog();
INT_PTR CALLBACK PropertiesBarValuesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
extern int PropertiesNoteShows;
