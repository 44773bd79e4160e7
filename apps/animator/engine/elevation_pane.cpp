/*
 * Runs the shared elevation slider code with the animator's profile in force. The window
 * procedures, click, update and drag entry points each hold an AsAnimator object while the shared
 * function runs. The end of a drag is handled here instead, by carrying the new elevation over to
 * the 3D eye height of the design.
 */
#include "apps/animator/engine/elevation_pane.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/files/frame_requests.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/text/units.h"
#include "plan/plan_canvas.h"
#include "services/frame_panes.h"
#include "services/view3d_window.h"
#include "shell/elevation_pane.h"
#include "shell/style_panes.h"

LRESULT ElevationPaneWindowProcForDadaraza(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  AsAnimator animator;
  return ElevationPaneWindowProc(pane, message, wParam, lParam);
}

LRESULT ElevationArrowWindowProcForDadaraza(HWND arrow, UINT message, WPARAM wParam, LPARAM lParam) {
  AsAnimator animator;
  return ElevationArrowWindowProc(arrow, message, wParam, lParam);
}

void ClickElevationPaneForDadaraza(HWND pane, UINT message, LPARAM point) {
  AsAnimator animator;
  JumpElevationMarker(pane, message, point);
}

int UpdateElevationPaneForDadaraza(const ElevationPaneState* state) {
  AsAnimator animator;
  // The pane, its marker and an active design must all exist; otherwise the state is dropped and 0
  // tells the caller nothing was shown.
  if (!state || !ElevationPaneWindow || !ElevationMarkerWindow || !ActiveSettings()) return 0;
  UpdateElevationPane(state);
  return 1;
}

void DragElevationArrowForDadaraza(HWND arrow, UINT, LPARAM) {
  AsAnimator animator;
  DragElevationMarker(arrow);
}

void EndElevationDragForDadaraza(DesignSettings* settings, float inches, bool applied) {
  if (!settings || !applied) return;
  // The eye height is kept in plan points, as the frame loop and the key points' views keep it.
  settings->eyeElevation = DesignToPlanPoints(inches, settings, 0);
  // The eye height is stored before the redraws are requested, so they find the new value, and the
  // undo step is pushed last, once the design holds the finished change.
  settings->modified = 1;
  InvalidatePlanView();
  RequestViewRedraw();
  PushUndoStateForAddOns(LookupUiText("Elevation Slider"));
}
