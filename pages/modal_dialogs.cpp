/*
 * Runs resource dialogs modally on the frame window and gives their procedures common endings and
 * field checks. An accept routine reads its fields through the checks, which on bad input call
 * RefuseField and return false; EndOkOrCancel then keeps the dialog open.
 */
#include "pages/modal_dialogs.h"

#include "services/dialog_fields.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/text/localisation.h"
#include "core/program/program_identity.h"

#include "platform/base/msgbox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

INT_PTR RunProgramDialog(LPCSTR templateName, DLGPROC proc) {
  return DialogBoxParam(ProgramResources(), templateName, TheProgram().frame, proc, 0);
}

INT_PTR RunProgramDialog(int id, DLGPROC proc) { return RunProgramDialog(MAKEINTRESOURCE(id), proc); }

// The slot is valid just while the modal call runs: it is set before the dialog can receive its
// first message and cleared afterwards, so no pointer to the settings lingers.
bool RunSettingsDialog(LPCSTR templateName, DLGPROC proc, DesignSettings* settings, DesignSettings*& slot) {
  if (!settings) return false;
  slot = settings;
  const INT_PTR result = RunProgramDialog(templateName, proc);
  slot = nullptr;
  return result == 1;
}

bool RunSettingsDialog(int id, DLGPROC proc, DesignSettings* settings, DesignSettings*& slot) {
  return RunSettingsDialog(MAKEINTRESOURCE(id), proc, settings, slot);
}

bool EndOkOrCancel(HWND dialog, int id, bool (*accept)(HWND dialog)) {
  if (id == IDCANCEL) {
    EndDialog(dialog, 0);
    return true;
  }
  if (id != IDOK) return false;
  // A refused OK still counts as handled, hence the true below.
  if (!accept || accept(dialog)) EndDialog(dialog, 1);
  return true;
}

INT_PTR SpinValueDialogProc(HWND dialog, UINT message, WPARAM wParam, int control, int32_t start,
                            int32_t (*next)(int32_t, bool), bool (*accept)(HWND)) {
  switch (message) {
    case WM_INITDIALOG:
      SetDialogInteger(dialog, control, start, 1);
      // FALSE tells Windows not to move the focus to the default control.
      return FALSE;
    case WM_VSCROLL: {
      const WORD code = LOWORD(wParam);
      if (code == SB_LINEUP || code == SB_LINEDOWN)
        SetDialogInteger(dialog, control, next(GetDialogInteger(dialog, control), code == SB_LINEUP), 1);
      return TRUE;
    }
    case WM_COMMAND:
      return EndOkOrCancel(dialog, LOWORD(wParam), accept) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

// Checks the start of the text and no more: "-.5" and "5abc" pass, while an empty field and "- 5"
// do not.
bool FieldHoldsNumber(HWND dialog, int control) {
  char text[256] = "";
  GetDlgItemText(dialog, control, text, sizeof text);
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '+' || *p == '-') ++p;
  if (*p == '.' || *p == ',') ++p;
  return std::isdigit(static_cast<unsigned char>(*p)) != 0;
}

bool RefuseField(HWND dialog, int control, const char* message) {
  if (message) MessageBox(dialog, LookupUiText(message), ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  else MessageBeep(MB_OK);
  if (HWND field = GetDlgItem(dialog, control)) {
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, -1);
  }
  return false;
}

bool FieldValueInRange(HWND dialog, int control, double value, double least, double most, const char* message) {
  // Both ends are included; NaN and infinity are refused.
  if (std::isfinite(value) && value >= least && value <= most) return true;
  return RefuseField(dialog, control, message);
}

bool ReadLengthField(HWND dialog, int control, float* inches) {
  bool valid = false;
  const float value = GetDialogLength(dialog, control, &valid);
  if (!valid) return RefuseField(dialog, control, kUnreadableLengthText);
  // The target keeps its old value when the field is refused, and a null target just validates.
  if (inches) *inches = value;
  return true;
}
