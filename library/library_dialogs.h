// The library's two modeless dialogs, made hidden with the frame.
#pragma once

#include "platform/wintypes.h"

extern HWND SearchProgressWindow;
extern HWND ColourRampWindow;

// Centres the dialog on the screen and gives its progress bar the range 0 to 1000.
INT_PTR SearchProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Centres the dialog, gives its slider the range 0 to 24 in steps of 1 and hands the focus
// back to the plan.
INT_PTR ColourRampDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
