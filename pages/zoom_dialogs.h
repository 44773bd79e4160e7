// How large the design is shown: the plan view's zoom as a percentage, the plan scale (the paper
// scale of prints, which also says what 100 % means), the drawing scale of a plan printed for a
// scale model (how long the design's lengths are drawn) and the zoom of the 3D elevation views.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;

inline constexpr int kPlanZoomDialogId = 1031;
inline constexpr int kPlanScaleEnglishDialogId = 1032;
inline constexpr int kPlanScaleMetricDialogId = 1033;
inline constexpr int kDrawingScaleDialogId = 1057;
inline constexpr int kElevationZoomDialogId = 1084;

// The plan's view command when the zoom dialog opened, kept until its OK.
extern int16_t PlanZoomView;
// The scale code (8 to 11) checked in the plan scale dialog.
extern int16_t PlanScaleChoice;
// Set while the plan is printed for a scale model: the plan scale command then sets the drawing
// scale in place of the print scale. Off unless a program turns it on.
extern bool ScaleModelPrintingMode;

// The zoom that shows 100 % at a scale code, and the print ratio of the code (96 for 1/8" = 1',
// 100 for 1 : 100 ...), in the settings' measuring system. A code outside 8 to 11 counts as 9.
double NominalZoom(const DesignSettings* settings, int16_t scaleCode);
double PrintRatio(const DesignSettings* settings, int16_t scaleCode);
// The percentage a zoom shows at the settings' scale code, rounded to a whole number.
int32_t ZoomPercentage(const DesignSettings* settings, float zoom);

// Each runs its dialog on the settings (nothing without them); true after OK.
INT_PTR CALLBACK PlanZoomDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// A program's own procedure may stand for the editor's (its thin entry over the same one).
bool ShowPlanZoomDialog(DesignSettings* settings, DLGPROC procedure = PlanZoomDialogProc);
// In the scale-model printing mode the drawing scale: a length on paper and the length of the
// design it stands for, each in its unit, from which the plan scale is worked out; with its
// "Scale Objects" checked the working floor's objects are rescaled from the old plan scale to the
// new one and built again.
// Otherwise the print scale, English or metric by the readout system.
bool ShowPlanScaleDialog(DesignSettings* settings);
bool ShowElevationZoomDialog(DesignSettings* settings);
