/*
 * Runs the two small dialogs that set plant ages, both built on SpinValueDialogProc, which is
 * given a start value, a step function for the arrows and an accept function for OK. The
 * projection's accept function changes MaxGrowthStep and may lower the design's current step; the
 * planting age's stores PlantAgeDefault and applies it to the plan. DialogSettings carries the
 * settings to the procedures, which ignore messages while it is null.
 */
#include "pages/plant_age_dialogs.h"

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "core/program/program_identity.h"
#include "library/plant_growth.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

int16_t PlantAgeDefault = 0;

namespace {

// ApplyOperationToLayers gets this number together with a pointer to the new age.
constexpr int32_t kPlantAgeOperation = 5238;

DesignSettings* DialogSettings = nullptr;

// The box has no owner window, so MB_TASKMODAL is what blocks the program's other windows until it
// is answered.
void Tell(const char* text) {
  MessageBox(nullptr, LookupUiText(text), ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

// The arrows step the years within 2..50; other values stay.
int32_t NextProjection(int32_t v, bool up) {
  // 49 is the last value that may go up. A typed 60 lies outside both ranges, so neither arrow
  // moves it; OK is what refuses it.
  if (up) return v >= 2 && v <= 49 ? v + 1 : v;
  return v >= 3 && v <= 50 ? v - 1 : v;
}

// Same scheme for 0 to 20: 20 stays on the upper arrow, and 1 goes down to 0.
int32_t NextPlantingAge(int32_t v, bool up) {
  if (up) return v >= 0 && v <= 19 ? v + 1 : v;
  return v >= 1 && v <= 20 ? v - 1 : v;
}

// OK of the projection: the years become the largest growth step (years + 3), and the design's
// step comes down to it when it stood higher.
bool AcceptProjection(HWND dialog) {
  const int16_t years = static_cast<int16_t>(GetDialogInteger(dialog, kPlantAgeEdit));
  if (years > 50) return Tell("The maximum age cannot exceed 50 years."), false;
  if (years < 2) return Tell("The maximum age cannot be less than 2 years."), false;
  // 20 years give step 23. GrowthProjectionDialogProc subtracts the same 3 to show the years, so
  // both places must change together.
  MaxGrowthStep = static_cast<int16_t>(years + 3);
  // With 2 years the largest step is 5, so a design standing at 18 drops to 5.
  if (DialogSettings->PlantGrowthStep > MaxGrowthStep) DialogSettings->PlantGrowthStep = MaxGrowthStep;
  if (HWND frame = TheProgram().frame) RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  return true;
}

// OK of the planting age: every selected plant of the visible floors gets the age and regrows.
bool AcceptPlantingAge(HWND dialog) {
  const int32_t age = GetDialogInteger(dialog, kPlantAgeEdit);
  if (age > 20) return Tell("The initial plant age cannot exceed 20 years."), false;
  if (age < 0) return Tell("The initial plant age cannot be less than 0."), false;
  // Stored first, because the operation below reads the age through this variable's address.
  PlantAgeDefault = static_cast<int16_t>(age);
  if (ActiveDesign) ApplyOperationToLayers(ActiveDesign->firstFloor, true, kPlantAgeOperation, &PlantAgeDefault);
  InvalidatePlanView();
  return true;
}

bool Run(int id, DLGPROC proc, DesignSettings* settings) { return RunSettingsDialog(id, proc, settings, DialogSettings); }

}  // namespace

INT_PTR CALLBACK GrowthProjectionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!DialogSettings) return FALSE;
  if (message == WM_INITDIALOG) CentreDialogOnScreen(dialog);
  // Opens at the projection now in force, unlike the planting age dialog, which starts at 0
  // whatever was entered last.
  return SpinValueDialogProc(dialog, message, wParam, kPlantAgeEdit, MaxGrowthStep - 3, NextProjection,
                             AcceptProjection);
}

INT_PTR CALLBACK PlantingAgeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!DialogSettings) return FALSE;
  if (message == WM_INITDIALOG) CentreDialogOnScreen(dialog);
  return SpinValueDialogProc(dialog, message, wParam, kPlantAgeEdit, 0, NextPlantingAge, AcceptPlantingAge);
}

bool ShowGrowthProjectionDialog(DesignSettings* settings) {
  return Run(kGrowthProjectionDialogId, GrowthProjectionDialogProc, settings);
}

bool ShowPlantingAgeDialog(DesignSettings* settings) { return Run(kPlantingAgeDialogId, PlantingAgeDialogProc, settings); }
