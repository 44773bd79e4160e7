/*
 * Runs four small modal dialogs that each edit one length. An opener passes the settings through
 * Run, the dialog's procedure fills the field on WM_INITDIALOG, and OK reaches an Accept function
 * that returns false when it refuses the text. The two camera dialogs store plan points in the
 * settings and the working elevation is stored in inches. "Set Elevation" instead leaves its
 * result in the globals SetElevationValue and SelectionFloatState, for its opener to apply.
 */
#include "pages/camera_dialogs.h"

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/program/profile/view3d.h"
#include "core/program/profile/pages.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/view_services.h"

float SetElevationValue = 0.0f;
int16_t SelectionFloatState = -1;

namespace {

constexpr int kValueField = 5, kFloatBox = 6;
constexpr float kWorkingElevationBound = 1201.0f;  // inches, either side of 0, not reached
constexpr int16_t kFlyAround = 2, kAerial = 3;

// The settings under edit, set by way of Run since nothing here assigns it directly. Procedures
// that work on it return FALSE while it is null, so messages arriving then change nothing.
DesignSettings* DialogSettings = nullptr;

// A camera height typed in the field, in plan points; refused with a beep when it is not a
// length above 0.
bool ReadCameraHeight(HWND dialog, float* points) {
  bool valid = false;
  const float inches = GetDialogLength(dialog, kValueField, &valid);
  // Written as a negated comparison so that a NaN is refused together with 0 and negative lengths.
  // The output is assigned only after this test, so a refused entry leaves the caller's value as
  // it was.
  if (!valid || !(inches > 0.0f)) return RefuseField(dialog, kValueField, nullptr);
  *points = DesignToPlanPoints(inches, DialogSettings, 0);
  return true;
}

// The inverse of ReadCameraHeight: the settings hold plan points while the field shows a design
// length. Both conversions must use the same settings and last argument, or an untouched height
// would change on OK.
void ShowHeight(HWND dialog, float points) {
  SetDialogLength(dialog, kValueField, PlanPointsToDesign(points, DialogSettings, 0), 1);
}

// ----- Walk-Through Elevation -----

bool AcceptEyeHeight(HWND dialog) { return ReadCameraHeight(dialog, &DialogSettings->eyeElevation); }

INT_PTR CALLBACK WalkThroughElevationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!DialogSettings) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      ShowHeight(dialog, DialogSettings->eyeElevation);
      // FALSE from WM_INITDIALOG keeps the system from moving the focus to its default control.
      return FALSE;
    case WM_COMMAND: return EndOkOrCancel(dialog, LOWORD(wParam), AcceptEyeHeight) ? TRUE : FALSE;
    default: return FALSE;
  }
}

// ----- Fly-Around Altitude -----

bool AcceptAltitude(HWND dialog) {
  DesignSettings* s = DialogSettings;
  // The typed height goes into a local first, so a refusal leaves the distances and the sky
  // untouched. With the aerial camera on, method 3 writes aerialDistance and method 2 writes
  // flyDistance; the other one keeps its value.
  float points = 0;
  if (!CurrentView3DProfile().aerialCamera) {
    // Without the aerial camera the dialog is the fly-around distance's in every mode; the sky
    // follows it only while the camera flies around.
    if (!ReadCameraHeight(dialog, &points)) return false;
    s->flyDistance = points;
    if (s->viewingMethod == kFlyAround) UpdateSkyForViewChange();
    return true;
  }
  if (s->viewingMethod != kFlyAround && s->viewingMethod != kAerial) return true;  // the walk-through keeps both
  if (!ReadCameraHeight(dialog, &points)) return false;
  (s->viewingMethod == kAerial ? s->aerialDistance : s->flyDistance) = points;
  UpdateSkyForViewChange();
  return true;
}

}  // namespace

// Outside the unnamed namespace because the header names it as the default argument of
// ShowFlyAroundAltitudeDialog.
INT_PTR CALLBACK FlyAroundAltitudeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = DialogSettings;
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      CentreDialogOnScreen(dialog);
      // Chooses the same distance that AcceptAltitude will write. A viewing method of 3 without
      // the aerial camera therefore still shows flyDistance, and the caption stays the template's.
      const bool aerial = CurrentView3DProfile().aerialCamera && s->viewingMethod == kAerial;
      if (CurrentView3DProfile().aerialCamera)
        SetWindowText(dialog, LookupUiText(aerial ? "Aerial Altitude" : "Fly-Around Altitude"));
      ShowHeight(dialog, aerial ? s->aerialDistance : s->flyDistance);
      return FALSE;
    }
    case WM_COMMAND: return EndOkOrCancel(dialog, LOWORD(wParam), AcceptAltitude) ? TRUE : FALSE;
    default: return FALSE;
  }
}

namespace {

// ----- Set Elevation -----

void ShowFloatState(HWND dialog) {
  // Keeps the box and the field in step with SelectionFloatState. State 0 gives an empty box and
  // an editable field, 1 a checked box and a disabled field, 2 a greyed check and a disabled
  // field. State -1 disables the box but leaves the field open.
  if (!CurrentPagesProfile().setElevationFloatBox) return;  // the elevation alone, always editable
  HWND box = GetDlgItem(dialog, kFloatBox);
  EnableWindow(box, SelectionFloatState != -1);
  const UINT check = SelectionFloatState == 1 ? BST_CHECKED : SelectionFloatState == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
  CheckDlgButton(dialog, kFloatBox, check);
  EnableWindow(GetDlgItem(dialog, kValueField), SelectionFloatState == -1 || SelectionFloatState == 0);
}

bool AcceptElevation(HWND dialog) {
  bool valid = false;
  const float inches = GetDialogLength(dialog, kValueField, &valid);
  const bool box = CurrentPagesProfile().setElevationFloatBox;
  const bool floating = box && SelectionFloatState == 1;
  // Unreadable text is let through only when the objects are to float, since no elevation is
  // needed then. A readable one is stored even in that case.
  if (!floating && !valid) return RefuseField(dialog, kValueField, "Please enter the elevation as a length.");
  if (valid) SetElevationValue = inches;
  if (!box) return true;  // no box: its state is left as the opener found it
  // Leaves just two answers for the opener. A mixed selection (2) whose box was not clicked ends
  // as 0, so the objects get the elevation.
  if (SelectionFloatState == -1 || SelectionFloatState == 2) SelectionFloatState = 0;
  return true;
}

}  // namespace

INT_PTR CALLBACK SetElevationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      SetDialogLength(dialog, kValueField, SetElevationValue, 1);
      ShowFloatState(dialog);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == kFloatBox && CurrentPagesProfile().setElevationFloatBox) {
        // With no selected object that can float there is nothing to toggle; the click is consumed
        // and the state stays -1.
        if (SelectionFloatState == -1) return TRUE;
        // From the mixed state the first click gives 1 and the next 0; clicking never leads back
        // to 2.
        SelectionFloatState = SelectionFloatState == 1 ? 0 : 1;
        ShowFloatState(dialog);
        return TRUE;
      }
      return EndOkOrCancel(dialog, LOWORD(wParam), AcceptElevation) ? TRUE : FALSE;
    default: return FALSE;
  }
}

namespace {

// ----- Set Working Elevation -----

// Only an elevation less than 1201 inches from 0 replaces the working elevation; one beyond it
// is let go and the old one stays.
bool AcceptWorkingElevation(HWND dialog) {
  // True is returned for a length out of bounds as well, so typing 1300 ends the dialog like any
  // OK but keeps the earlier elevation. Only text that is no length is refused.
  bool valid = false;
  const float inches = GetDialogLength(dialog, kValueField, &valid);
  if (!valid) return RefuseField(dialog, kValueField, "Please enter the working elevation as a length.");
  if (inches > -kWorkingElevationBound && inches < kWorkingElevationBound) DialogSettings->workingElevation = inches;
  return true;
}

INT_PTR CALLBACK WorkingElevationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!DialogSettings) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      SetDialogLength(dialog, kValueField, DialogSettings->workingElevation, 1);
      return FALSE;
    case WM_COMMAND: return EndOkOrCancel(dialog, LOWORD(wParam), AcceptWorkingElevation) ? TRUE : FALSE;
    default: return FALSE;
  }
}

bool Run(int id, DLGPROC proc, DesignSettings* settings) { return RunSettingsDialog(id, proc, settings, DialogSettings); }

}  // namespace

void GetSelectionFloatState() {
  // Starts from "none", which is also the answer without an active design or working floor.
  SelectionFloatState = -1;
  const DesignRecord* design = ActiveDesign;
  if (!design || !design->workingFloor) return;
  // Once the state is 2 no further object can change it, so the walk stops there.
  for (ObjectRecord* o = design->workingFloor->firstObject; o && SelectionFloatState != 2; o = o->next) {
    if (!IsObjectSelected(o) || ObjectCannotFloat(o)) continue;
    // Folds each object into the state so far. Float flags 1, 1, 0 give 1, 1, 2; a first object
    // that does not float gives 0, and a floating one after it gives 2.
    if (o->floatFlag) SelectionFloatState = SelectionFloatState == 0 ? 2 : 1;
    else SelectionFloatState = SelectionFloatState == 1 ? 2 : 0;
  }
}

bool ShowWalkThroughElevationDialog(DesignSettings* settings) {
  return Run(kWalkThroughElevationDialogId, WalkThroughElevationDialogProc, settings);
}

bool ShowFlyAroundAltitudeDialog(DesignSettings* settings, DLGPROC procedure) {
  return Run(kFlyAroundAltitudeDialogId, procedure, settings);
}

bool ShowSetElevationDialog(DLGPROC procedure) {
  // Must come before the dialog opens, because WM_INITDIALOG shows the box from this state. Clicks
  // on the box change the state at once, before OK, so a caller should read it only after a true
  // result.
  GetSelectionFloatState();
  return Run(kSetElevationDialogId, procedure, ActiveSettings());
}

bool ShowWorkingElevationDialog() {
  return Run(kWorkingElevationDialogId, WorkingElevationDialogProc, ActiveSettings());
}
