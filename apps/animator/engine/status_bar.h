// The animator's status bar and its plan-view utilities: the editor's status bar, progress,
// animated texts, plan reset, Grid Properties sheet, Move and Rotate dialogs and 1 x 1 toolbar
// under the animator's profile. The bar writes no help line while the frame loop plays, the
// progress carries on from where it stopped with "Press ESC to Cancel", and the plan's reset
// leaves the scroll position at the bounds and takes the working elevation from the working
// floor.
#pragma once

#include "plan/plan_view.h"  // SyncCurrentFloorElevation, the plan reset's step

#include <cstdint>

#include "platform/wintypes.h"

LRESULT StatusBarWindowProcForDadaraza(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ToolbarWindowProcForDadaraza(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The bar filled on to step / total (times the passes but one while the passes are counted),
// nothing while a final render runs.
void ShowPressEscapeText(int32_t step, int32_t total);
void ResetStatusBarForAddOns();
// After each plant of the final plant pass: counted while the passes are counted, one step of
// the bar while an export shows its progress, else one step of "Rendering".
void ShowPlantPassProgress();
// One step of "Rendering" (not while a final render or the frame loop runs), of "Preparing
// Vivascope", or of the text with growing dots; at most one step every 100 ms.
void AnimateRenderingText();
void AnimatePreparingViewText();
int AnimateBusyText(const char* text);

INT_PTR ShowGridPropertiesSheetForDadaraza();
// The plan zoomed to show every object of every floor (the lot when there is none), repainted
// as it scrolls to the centre.
void ZoomViewToFitForAddOns(HWND canvas);
// The vertices of the edge from `point` to `next` of an outline (the curve samples of a curved
// edge, the end of a straight one) appended to the array; *added says how many.
struct OutlineVertex;
struct OutlinePoint;
void AppendEdgeOutlineVerticesForDadaraza(OutlineVertex** array, const OutlinePoint* point, const OutlinePoint* next,
                                          int32_t* usedBytes, int32_t* added);
void ResetPlanViewForAddOns();
int ShowMoveDialogForAddOns();
int ShowRotateDialogForAddOns();
INT_PTR CALLBACK RotateDialogProcForAddOns(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
