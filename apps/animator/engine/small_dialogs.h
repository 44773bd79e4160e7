// The animator's forms of the editor's small settings dialogs: the grid spacing page, the plan
// zoom, the fly-around altitude and the elevation of the selection run the editor's procedures
// under the animator's profile (no minor-lines box, one zoom range for every view, no aerial
// camera, no float box); the nudge distance is the animator's own.
#pragma once

#include "platform/wintypes.h"

struct DesignSettings;

inline constexpr int kNudgeDistanceDialogId = 1007;

// What the arrow keys and the Nudge items move the selection by, inches; 0 until it is set (the
// editor's step then: one snap step, or one screen pixel with snap off).
extern float NudgeDistance;

INT_PTR CALLBACK GridSpacingPageProcForDadaraza(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PlanZoomDialogProcForDadaraza(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FlyAroundAltitudeDialogProcForDadaraza(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SetElevationDialogProcForDadaraza(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK NudgeDistanceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Each true after OK; false without the active design's settings.
bool ShowPlanZoomDialogForDadaraza(DesignSettings* settings);
bool ShowFlyAroundAltitudeDialogForDadaraza(DesignSettings* settings);
bool ShowSetElevationDialogForAddOns();
// After OK in the elevation dialog of the selection: the eye height follows the chosen elevation.
void TakeChosenElevationAsEyeHeight(DesignSettings* settings, float elevation);
bool ShowNudgeDistanceDialog(DesignSettings* settings);

// The nudge distance's frame command (5040); the editor's commands of the others run the
// animator's openers through its profile.
void RegisterSmallDialogCommandsForDadaraza();
