#include "apps/animator/engine/small_dialogs.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/units.h"
#include "pages/camera_dialogs.h"
#include "pages/grid_properties_sheet.h"
#include "pages/modal_dialogs.h"
#include "pages/zoom_dialogs.h"
#include "platform/ui/dialog.h"
#include "services/dialog_fields.h"
#include "services/frame_command_table.h"
#include "services/view3d_window.h"

float NudgeDistance = 0.0f;

namespace {

constexpr int kDistanceField = 6;

DesignSettings* NudgeSettings = nullptr;

// Until a distance is set the nudge takes the editor's step, which the dialog offers: one snap
// step across with snap on, else one screen pixel.
float EditorNudgeStep(const DesignSettings& s) {
  if (s.snapToGrid) return s.snapIncrement[0];
  return PlanPointsToDesign(s.planZoom != 0.0f ? 1.0f / s.planZoom : 1.0f, &s, 0);
}

bool AcceptNudgeDistance(HWND dialog) {
  // Any length is taken as typed, a negative one too: it nudges the other way.
  bool valid = false;
  const float inches = GetDialogLength(dialog, kDistanceField, &valid);
  if (!valid) return RefuseField(dialog, kDistanceField, kUnreadableLengthText);
  NudgeDistance = inches;
  return true;
}

// The procedures answer nothing while the active design has no settings.
template <INT_PTR (*Procedure)(HWND, UINT, WPARAM, LPARAM)>
INT_PTR AsAnimatorsForm(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!ActiveSettings()) return 0;
  AsAnimator animator;
  return Procedure(dialog, message, wParam, lParam);
}

bool Nudge(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  ShowNudgeDistanceDialog(context.settings);
  return true;
}

}  // namespace

INT_PTR CALLBACK GridSpacingPageProcForDadaraza(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return AsAnimatorsForm<GridSpacingPageProc>(page, message, wParam, lParam);
}

INT_PTR CALLBACK PlanZoomDialogProcForDadaraza(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return AsAnimatorsForm<PlanZoomDialogProc>(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK FlyAroundAltitudeDialogProcForDadaraza(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return AsAnimatorsForm<FlyAroundAltitudeDialogProc>(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK SetElevationDialogProcForDadaraza(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return AsAnimatorsForm<SetElevationDialogProc>(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK NudgeDistanceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!NudgeSettings || !ActiveSettings()) return 0;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      SetDialogLength(dialog, kDistanceField, NudgeDistance != 0.0f ? NudgeDistance : EditorNudgeStep(*NudgeSettings), 1);
      return FALSE;
    case WM_COMMAND: return EndOkOrCancel(dialog, LOWORD(wParam), AcceptNudgeDistance) ? TRUE : FALSE;
    default: return FALSE;
  }
}

bool ShowPlanZoomDialogForDadaraza(DesignSettings* settings) {
  AsAnimator animator;
  return ShowPlanZoomDialog(settings, PlanZoomDialogProcForDadaraza);
}

bool ShowFlyAroundAltitudeDialogForDadaraza(DesignSettings* settings) {
  AsAnimator animator;
  return ShowFlyAroundAltitudeDialog(settings, FlyAroundAltitudeDialogProcForDadaraza);
}

bool ShowSetElevationDialogForAddOns() {
  AsAnimator animator;
  return ShowSetElevationDialog(SetElevationDialogProcForDadaraza);
}

// The selected key points' elevation is the camera's eye there: the 3D view takes it as its eye
// height (in plan points, as the frame loop keeps it) and shows it at once.
void TakeChosenElevationAsEyeHeight(DesignSettings* settings, float elevation) {
  if (!settings) return;
  settings->eyeElevation = DesignToPlanPoints(elevation, settings, 0);
  RequestViewRedraw();
}

bool ShowNudgeDistanceDialog(DesignSettings* settings) {
  return RunSettingsDialog(kNudgeDistanceDialogId, NudgeDistanceDialogProc, settings, NudgeSettings);
}

void RegisterSmallDialogCommandsForDadaraza() {
  RegisterProgramFrameCommands(kCmdEditNudgeDistance, kCmdEditNudgeDistance, Nudge);
}
