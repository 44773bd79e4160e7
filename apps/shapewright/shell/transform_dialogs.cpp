/*
 * Turns the selected objects by an angle typed in a modal dialog. ShowRotateDialogForModeller
 * opens it only with settings and a selection; RotateDialogProc converts the number to radians and
 * hands it to RotateSelection, which changes the model, records the undo step and refreshes view
 * and readouts. RotateUnitChoice carries the unit from one message to the next.
 */
#include "apps/shapewright/shell/transform_dialogs.h"

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/point_transforms.h"
#include "apps/shapewright/shell/length_fields.h"
#include "apps/shapewright/shell/model_commands.h"
#include "apps/shapewright/shell/model_panes.h"
#include "apps/shapewright/shell/model_selection.h"
#include "apps/shapewright/shell/modeller_program.h"
#include "core/localisation.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

// Control ids of the dialog. The two unit buttons must stay adjacent, as CheckRadioButton clears
// the whole range between them.
constexpr int kAngleField = 3, kDegrees = 6, kRadians = 7;
constexpr int kRotateDialog = 505;
constexpr double kRadiansPerDegree = 0.017453292519943295;

int RotateUnitChoice = kDegrees;

bool AnythingSelected() {
  // Without a model the loop starts at null and the answer is false. Layers are searched whether
  // shown or hidden.
  for (ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr; l; l = l->next)
    for (ModelObject* o = l->firstObject; o; o = o->next)
      if (IsModelObjectSelected(o)) return true;
  return false;
}

void CentreOnScreen(HWND dialog) {
  RECT r;
  GetWindowRect(dialog, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Turns the selection of every layer about the centre of its box.
void RotateSelection(float radians) {
  // Starts inside out, so the first real extent can replace both limits. Left unchanged, it would
  // give a centre of 0 on each axis: 32000 + (-64000) / 2.
  float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};  // min y, x, z, max y, x, z
  GetAllLayersBounds3D(ActiveModel->firstLayer, true, box, true);
  PointTransformRecord record{};
  // The braces above zero the record, so the scales must be set to 1 for a pure turn.
  record.scale[0] = record.scale[1] = record.scale[2] = 1.0f;
  record.angle = radians;
  // The box lists y before x but the centre x before y, hence the crossed indices. An x range of
  // 20 to 60 gives 40.
  record.centre[0] = box[1] + (box[4] - box[1]) / 2;
  record.centre[1] = box[0] + (box[3] - box[0]) / 2;
  record.centre[2] = box[2] + (box[5] - box[2]) / 2;
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, 6003, &record);
  // Pushed after the turn, so the recorded state is the rotated one.
  PushUndoStateForModeller(LookupUiText("Rotate"));
  InvalidateModelView();
  UpdateModelReadouts();
}

INT_PTR CALLBACK RotateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!ActiveModelSettings()) return 0;
  switch (message) {
    case WM_INITDIALOG:
      CentreOnScreen(dialog);
      RotateUnitChoice = kDegrees;
      CheckRadioButton(dialog, kDegrees, kRadians, kDegrees);
      SetDlgItemInt(dialog, kAngleField, 0, TRUE);
      SetFocus(GetDlgItem(dialog, kAngleField));
      SendDlgItemMessage(dialog, kAngleField, EM_SETSEL, 0, -1);
      // FALSE tells Windows that the focus was set here; TRUE would move it to the default
      // control.
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kDegrees:
        case kRadians:
          // Only the unit changes, not the typed number: 90 stays 90 and is then read as radians.
          if (LOWORD(wParam) != RotateUnitChoice) {
            RotateUnitChoice = LOWORD(wParam);
            CheckRadioButton(dialog, kDegrees, kRadians, RotateUnitChoice);
          }
          return TRUE;
        case IDOK:
          if (ActiveModel->firstLayer) {
            double angle = ReadModelNumberField(dialog, kAngleField);
            // 90 degrees becomes about 1.5708; radians pass through as typed.
            if (RotateUnitChoice == kDegrees) angle *= kRadiansPerDegree;
            RotateSelection(static_cast<float>(angle));
          }
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default: break;
      }
      break;
    default: break;
  }
  return FALSE;
}

}  // namespace

bool ShowRotateDialogForModeller() {
  if (!ActiveModelSettings()) return false;
  if (!AnythingSelected()) {
    MessageBox(nullptr, LookupUiText("Nothing is selected.  Please select an object before choosing this option."),
               MessageCaption.c_str(), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return false;
  }
  // DialogBoxParam gives -1 when the dialog can't be created, so comparing with 1 counts that as
  // not confirmed.
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kRotateDialog), TheProgram().frame, RotateDialogProc,
                        0) == 1;
}
