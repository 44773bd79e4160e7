/*
 * Runs the Plant Fill dialog over one global record, which fills the controls on opening and takes
 * the answers on OK. The caller sets areaAllowed beforehand and reads the choices after a non-zero
 * result. Accept judges the answers, and its false keeps the dialog open.
 */
#include "pages/plant_fill_dialog.h"

#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "platform/base/msgbox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"

PlantFillOptionsRecord PlantFillOptions;

namespace {

// OK: the two choices; with either, a spacing of at least one inch.
bool Accept(HWND dialog) {
  PlantFillOptions.fillArea = IsDlgButtonChecked(dialog, kFillAreaCheck) == BST_CHECKED ? 1 : 0;
  PlantFillOptions.perimeter = IsDlgButtonChecked(dialog, kPerimeterCheck) == BST_CHECKED ? 1 : 0;
  // With nothing to plant the spacing field is not even read, so a typed 0 leaves the stored 12 as
  // it was.
  if (!PlantFillOptions.fillArea && !PlantFillOptions.perimeter) return true;
  PlantFillOptions.spacing = GetDialogLength(dialog, kPlantSpacingEdit);
  if (PlantFillOptions.spacing >= 1.0f) return true;
  MessageBox(nullptr, LookupUiText("The plant spacing must be at least one inch."), ProgramTitle,
             MB_OK | MB_ICONINFORMATION);
  // A refused 0.5 becomes 1 in both the record and the field, so the next OK passes.
  PlantFillOptions.spacing = 1.0f;
  SetDialogLength(dialog, kPlantSpacingEdit, 1.0f, 1);
  return false;
}

}  // namespace

INT_PTR CALLBACK PlantFillDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      // For an open outline the box is left unchecked as well as disabled, so Accept reads
      // fillArea as 0.
      if (PlantFillOptions.areaAllowed)
        CheckDlgButton(dialog, kFillAreaCheck, PlantFillOptions.fillArea ? BST_CHECKED : BST_UNCHECKED);
      else
        EnableWindow(GetDlgItem(dialog, kFillAreaCheck), FALSE);
      CheckDlgButton(dialog, kPerimeterCheck, PlantFillOptions.perimeter ? BST_CHECKED : BST_UNCHECKED);
      SetDialogLength(dialog, kPlantSpacingEdit, PlantFillOptions.spacing, 0);
      return TRUE;
    case WM_COMMAND:
      return EndOkOrCancel(dialog, LOWORD(wParam), Accept) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

INT_PTR ShowPlantFillDialog(DesignSettings* settings) {
  if (!settings) return 0;
  return RunProgramDialog(kPlantFillDialogId, PlantFillDialogProc);
}
