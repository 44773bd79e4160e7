/*
 * Runs the editor's status bar, toolbar, dialog and plan routines for the animator and drives the
 * progress display of its renders. A wrapper that declares a local AsAnimator keeps it until the
 * shared routine has returned, so the whole call runs under the animator's profile. The progress
 * functions work on shared flags and counters instead: steps are tallied while CountingRenderSteps
 * is set, and a video export then measures its own step number against that tally.
 * FinalRenderRunning silences the bar, the "Rendering" text and the busy text.
 */
#include "apps/animator/engine/status_bar.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/model/path_curves.h"
#include "apps/animator/engine/small_dialogs.h"
#include "apps/animator/engine/render_progress.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/geometry/outline_vertices.h"
#include "core/geometry/view_transform.h"
#include "library/library_toolbar.h"
#include "pages/grid_properties_sheet.h"
#include "pages/transform_dialogs.h"
#include "plan/plan_view.h"
#include "services/status_bar.h"

LRESULT StatusBarWindowProcForDadaraza(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  AsAnimator animator;
  return StatusBarWindowProc(window, message, wParam, lParam);
}

LRESULT ToolbarWindowProcForDadaraza(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  AsAnimator animator;
  return LibraryToolbarWindowProc(window, message, wParam, lParam);
}

void ShowPressEscapeText(int32_t step, int32_t total) {
  const DesignSettings* s = ActiveSettings();
  if (!StatusBarWindow || !s) return;
  if (CountingRenderSteps) {
    // The total grows by one less than the quality level: a total of 10 at level 15 becomes 140.
    // Levels without a case of their own count as 8 and give 7.
    switch (s->finalQualityLevel) {
      case 4: total *= 3; break;
      case 15: total *= 14; break;
      case 24: total *= 23; break;
      default: total *= 7; break;
    }
  }
  if (FinalRenderRunning) return;
  DrawStatusProgressOnward(step, total);
  SetStatusBarText(LookupUiText("Press ESC to Cancel"));
}

void ResetStatusBarForAddOns() { ResetStatusBars(); }

void ShowPlantPassProgress() {
  // Counting is tested first, so during a counting run the bar stays still even if an export is
  // active, and RenderStepsPerPass is ready as the total for the steps shown later.
  if (CountingRenderSteps) {
    ++RenderStepsPerPass;
  } else if (VideoExportActive) {
    ++RenderStepNumber;
    ShowPressEscapeText(RenderStepNumber, RenderStepsPerPass);
  } else {
    AnimateRenderingText();
  }
}

void AnimateRenderingText() {
  if (FinalRenderRunning || FrameLoopRunning) return;
  ShowWavingStatusText("Rendering");
}

void AnimatePreparingViewText() { ShowWavingStatusText("Preparing Vivascope"); }

// Returns 1 once the text has been handed on, even if the dots did not grow this time; 0 means no
// text or a final render.
int AnimateBusyText(const char* text) {
  if (!text || FinalRenderRunning) return 0;
  ShowAnimatedStatusText(text);
  return 1;
}

INT_PTR ShowGridPropertiesSheetForDadaraza() {
  AsAnimator animator;
  return ShowGridPropertiesSheet(GridSpacingPageProcForDadaraza);
}

void ZoomViewToFitForAddOns(HWND canvas) {
  AsAnimator animator;
  ZoomViewToFit(canvas);
}

void AppendEdgeOutlineVerticesForDadaraza(OutlineVertex** array, const OutlinePoint* point, const OutlinePoint* next,
                                          int32_t* usedBytes, int32_t* added) {
  // The animator's points carry their key-point fields in their own extension, so the engine's
  // routine reads them as they are.
  AsAnimator animator;
  AppendOutlineSpan(array, point, next, usedBytes, added);
}

void ResetPlanViewForAddOns() {
  AsAnimator animator;
  ResetPlanView();
}

int ShowMoveDialogForAddOns() {
  AsAnimator animator;
  return ShowMoveDialog();
}

int ShowRotateDialogForAddOns() {
  AsAnimator animator;
  return ShowRotateDialog();
}

INT_PTR CALLBACK RotateDialogProcForAddOns(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  AsAnimator animator;
  return RotateDialogProc(dialog, message, wParam, lParam);
}
