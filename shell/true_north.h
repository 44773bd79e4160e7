// The "True North Angle" dialog (9101), opened from the compass square of a design window: it
// sets the design's true north angle.
#pragma once

#include "platform/wintypes.h"

inline constexpr int kTrueNorthDialogId = 9101;
inline constexpr int kTrueNorthScrollBar = 10;
inline constexpr int kTrueNorthLabel = 11;
// The compass drawing in the dialog's client area, from its top left corner.
inline constexpr int kCompassWidth = 300, kCompassHeight = 280;

// The angle while the dialog is open, 0 to 360 degrees; stored into the design on OK.
extern float TrueNorthWorkingAngle;

// The dialog's procedure; the dialog returns 1 for OK and 0 for Cancel. Handles nothing without
// an active design with settings.
INT_PTR TrueNorthAngleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
