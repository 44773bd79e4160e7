// The "True North Angle" dialog (9101), opened from the compass square of a design window: it
// sets the design's true north angle.
#pragma once

#include "platform/wintypes.h"

// The dialog's procedure; the dialog returns 1 for OK and 0 for Cancel. Handles nothing without
// an active design with settings.
INT_PTR TrueNorthAngleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
