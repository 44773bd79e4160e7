/*
 * Runs the modeller's Rotate and Skew dialogs and supplies helpers for other one-field dialogs. A
 * request passes the design and selection tests, opens a modal dialog, and on OK its procedure
 * reads the fields and builds a transform record from the selection's box. That record goes to the
 * layers, followed by one undo push and a refresh of view and readouts. The procedures take no
 * parameter: they work on the global ActiveModel, and the unit choice and skew lengths live in
 * file-level variables.
 */
#include "apps/shapewright/editor/transform_dialogs.h"

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/point_transforms.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "core/text/localisation.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

// The two unit buttons need neighbouring ids, because CheckRadioButton clears the whole range from
// kDegrees to kRadians before checking one.
constexpr int kAngleField = 3, kDegrees = 6, kRadians = 7;
constexpr int kRotateDialog = 505, kSkewDialog = 506;
constexpr int kHorizontalField = 3, kVerticalField = 4;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Holds the unit only while the dialog is open: WM_INITDIALOG sets it back to degrees, unlike the
// skew lengths below, which survive.
int RotateUnitChoice = kDegrees;
// The Skew dialog's lengths in design units, kept from its last OK.
float SkewHorizontal = 0, SkewVertical = 0;

bool AnythingSelected() {
  for (ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr; l; l = l->next)
    for (ModelObject* o = l->firstObject; o; o = o->next)
      if (IsModelObjectSelected(o)) return true;
  return false;
}

// Halves the space left over on the primary screen: a dialog 400 wide on a screen 1920 wide starts
// at x = 760.
void CentreOnScreen(HWND dialog) {
  RECT r;
  GetWindowRect(dialog, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The selection's box (min x, y, z, max x, y, z) and a transform record about its centre.
struct SelectionBox {
  float min[3], max[3];
};
PointTransformRecord RecordAboutSelection(SelectionBox* out) {
  // The box starts inside out, minimum above maximum, so that real coordinates can replace both
  // ends. Its order puts y before x, and the next assignment swaps them: {10, 0, 5, 30, 100, 25}
  // becomes min (0, 10, 5) and max (100, 30, 25), whose centre is (50, 20, 15).
  float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};  // min y, x, z, max y, x, z
  GetAllLayersBounds3D(ActiveModel->firstLayer, true, box, true);
  *out = {{box[1], box[0], box[2]}, {box[4], box[3], box[5]}};
  PointTransformRecord record{};
  // The record is zeroed first, so the scale has to be set to 1 to stay neutral; a factor of 0
  // would mean collapse.
  record.scale[0] = record.scale[1] = record.scale[2] = 1.0f;
  for (int i = 0; i < 3; ++i) record.centre[i] = out->min[i] + (out->max[i] - out->min[i]) / 2;
  return record;
}

// Applies the transform operation to the selection of every layer as one undo step.
void TransformSelection(int code, const PointTransformRecord& record, const char* label) {
  // The operation takes a pointer it may write through, so it gets a copy and the caller's const
  // record stays untouched.
  PointTransformRecord data = record;
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, code, &data);
  PushUndoStateForModeller(LookupUiText(label));
  InvalidateModelView();
  UpdateModelReadouts();
}

// Turns the selection of every layer about the centre of its box.
void RotateSelection(float radians) {
  SelectionBox box;
  PointTransformRecord record = RecordAboutSelection(&box);
  record.angle = radians;
  TransformSelection(6003, record, "Rotate");
}

// Slants the selection: its corner on the draw plane moves by the two lengths (model units).
void SkewSelection(float h, float v) {
  SelectionBox box;
  PointTransformRecord record = RecordAboutSelection(&box);
  const ModelSettings* s = ActiveModelSettings();
  // The typed lengths are in design units but the box is in model units, so they are converted
  // before being added to its corners.
  h = ModelDesignToPoints(h, s);
  v = ModelDesignToPoints(v, s);
  float* a = record.oldCorner;
  float* b = record.newCorner;
  // The draw plane decides which two axes move; the third stays 0 in both corners. On the front
  // plane, with min x 10, max y 40 and converted lengths 5 and 2, the corner goes from (10, 40) to
  // (5, 42). The floor adds both lengths, while front and side subtract the horizontal one.
  // Another plane value returns before anything is changed or an undo step pushed.
  switch (s->I16(ModelCommandField::kDrawPlane)) {
    case 1:  // front: x, y
      a[0] = box.min[0], a[1] = box.max[1];
      b[0] = box.min[0] - h, b[1] = box.max[1] + v;
      break;
    case 2:  // floor: x, z
      a[0] = box.min[0], a[2] = box.min[2];
      b[0] = box.min[0] + h, b[2] = box.min[2] + v;
      break;
    case 3:  // side: z, y
      a[2] = box.min[2], a[1] = box.max[1];
      b[2] = box.min[2] - h, b[1] = box.max[1] + v;
      break;
    default: return;
  }
  TransformSelection(6002, record, "Skew");
}

INT_PTR CALLBACK SkewDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  ModelSettings* s = ActiveModelSettings();
  if (!s) return 0;
  switch (message) {
    case WM_INITDIALOG:
      CentreOnScreen(dialog);
      // The flag is global and affects later length writes too, so it is raised only around these
      // two fields.
      ShowUnitSuffix = 1;
      WriteModelLengthField(dialog, kHorizontalField, SkewHorizontal, s, true, true);
      WriteModelLengthField(dialog, kVerticalField, SkewVertical, s, false, true);
      ShowUnitSuffix = 0;
      SetFocus(GetDlgItem(dialog, kHorizontalField));
      // FALSE tells Windows that the focus was already set here; TRUE would move it to the default
      // control.
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        if (ActiveModel->firstLayer) {
          // Stored before the zero test, so the next opening shows the last confirmed lengths,
          // zeros included.
          SkewHorizontal = ReadModelLengthField(dialog, kHorizontalField);
          SkewVertical = ReadModelLengthField(dialog, kVerticalField);
          // Both lengths 0 slant nothing and record no step.
          if (SkewHorizontal != 0 || SkewVertical != 0) SkewSelection(SkewHorizontal, SkewVertical);
        }
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
    default: break;
  }
  return FALSE;
}

bool ShowTransformDialog(int resource, DLGPROC proc) {
  if (!ActiveModelSettings()) return false;
  if (!AnythingSelected()) {
    MessageBox(nullptr, LookupUiText("Nothing is selected.  Please select an object before choosing this option."),
               MessageCaption.c_str(), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return false;
  }
  // Only a result of 1 counts as confirmed; Cancel gives 0 and a dialog that could not be created
  // gives -1, both false.
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(resource), TheProgram().frame, proc, 0) == 1;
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
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kDegrees:
        case kRadians:
          if (LOWORD(wParam) != RotateUnitChoice) {
            RotateUnitChoice = LOWORD(wParam);
            CheckRadioButton(dialog, kDegrees, kRadians, RotateUnitChoice);
          }
          return TRUE;
        case IDOK:
          if (ActiveModel->firstLayer) {
            double angle = ReadModelNumberField(dialog, kAngleField);
            // 90 degrees becomes about 1.5708; an angle typed in radians passes through unchanged.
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

void CentreModelDialogOnScreen(HWND dialog) { CentreOnScreen(dialog); }

INT_PTR ModelValueDialog(HWND dialog, UINT message, WPARAM wParam, void (*init)(HWND, ModelSettings*),
                    bool (*ok)(HWND, ModelSettings*)) {
  ModelSettings* s = ActiveModel ? ActiveModel->settings : nullptr;
  if (!s) return FALSE;
  if (message == WM_INITDIALOG) {
    CentreModelDialogOnScreen(dialog);
    init(dialog, s);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  // When `ok` refuses the value, neither branch closes the dialog, yet the message still returns
  // as handled below.
  if (id == IDOK && ok(dialog, s)) EndDialog(dialog, 1);
  else if (id == IDCANCEL) EndDialog(dialog, 0);
  return id == IDOK || id == IDCANCEL;
}

void RefuseModelField(HWND dialog, int controlId, const char* message) {
  MessageBox(nullptr, LookupUiText(message), MessageCaption.c_str(), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  // Focus is set after the message box closes, since the box takes the activation while it is
  // open.
  SetFocus(GetDlgItem(dialog, controlId));
  SendDlgItemMessage(dialog, controlId, EM_SETSEL, 0, -1);
}

void WriteDialogLength(HWND dialog, int controlId, float length, const ModelSettings* settings) {
  // The previous flag is put back afterwards, so a caller that has already raised it keeps its
  // setting.
  const uint8_t suffix = ShowUnitSuffix;
  ShowUnitSuffix = 1;
  WriteModelLengthField(dialog, controlId, length, settings, true, true);
  ShowUnitSuffix = suffix;
}

// Unlike ShowTransformDialog, this does not require a selection.
bool RunModelDialog(int resource, DLGPROC proc) {
  if (!ActiveModel || !ActiveModelSettings()) return false;
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(resource), TheProgram().frame, proc, 0) == 1;
}


bool ShowRotateDialogForModeller() { return ShowTransformDialog(kRotateDialog, RotateDialogProc); }
bool ShowSkewDialogForModeller() { return ShowTransformDialog(kSkewDialog, SkewDialogProc); }
