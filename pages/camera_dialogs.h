// The one-value height dialogs: the walk-through camera's eye height, the fly-around distance or
// aerial altitude, the elevation of the selected objects (or their floating above the
// topography) and the design's working elevation.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;

inline constexpr int kWalkThroughElevationDialogId = 1047;
inline constexpr int kFlyAroundAltitudeDialogId = 1048;
inline constexpr int kSetElevationDialogId = 1049;
inline constexpr int kWorkingElevationDialogId = 1068;

// The elevation "Set Elevation" shows and returns, in inches; its opener sets it first.
extern float SetElevationValue;
// What the selected top-level objects of the working floor that can float do: -1 there is none,
// 0 none floats, 1 all float, 2 some do. After "Set Elevation" only 0 (set the elevation) or 1
// (float them) remain.
extern int16_t SelectionFloatState;

// The camera dialogs on the settings (nothing without them); true after OK. Neither takes a
// height of 0 or below: it is refused with a beep.
bool ShowWalkThroughElevationDialog(DesignSettings* settings);
INT_PTR CALLBACK FlyAroundAltitudeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SetElevationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// A program's own procedure may stand for the editor's (its thin entry over the same one).
bool ShowFlyAroundAltitudeDialog(DesignSettings* settings, DLGPROC procedure = FlyAroundAltitudeDialogProc);
// On the active design; true after OK.
bool ShowSetElevationDialog(DLGPROC procedure = SetElevationDialogProc);
bool ShowWorkingElevationDialog();

// Sets SelectionFloatState from the working floor's selected top-level objects.
void GetSelectionFloatState();
