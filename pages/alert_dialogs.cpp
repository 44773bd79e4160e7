/*
 * Runs the two alert templates through one shared dialog procedure. Run puts the texts into
 * file-level variables, the procedure shows them at WM_INITDIALOG and leaves the user's choice in
 * ResultShowAgain, and Run hands that on once the dialog has ended. Because this state is shared,
 * one alert must end before the next begins.
 */
#include "pages/alert_dialogs.h"

#include <string>

#include "core/records/design.h"
#include "pages/modal_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

constexpr int kMessageText = 203, kDontShow = 10;

std::string AlertCaption, AlertMessage;
// The working value follows each click on the box; the result takes it over only at OK.
bool WorkingShowAgain = true, ResultShowAgain = true;

int Run(const char* templateName, const char* caption, const char* message, bool* showAgain) {
  AlertCaption = caption ? caption : "";
  AlertMessage = message ? message : "";
  // Any end other than OK therefore writes true to the caller's switch, even if it held false
  // before.
  ResultShowAgain = true;
  const INT_PTR result = RunProgramDialog(templateName, AlertDialogProc);
  if (showAgain) *showAgain = ResultShowAgain;
  return result == 1 ? 1 : 0;
}

}  // namespace

INT_PTR CALLBACK AlertDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!ActiveDesign || !ActiveSettings()) {
    // With no design or settings the dialog closes itself with 0, which callers read as not OK.
    if (message == WM_INITDIALOG) EndDialog(dialog, 0);
    return FALSE;
  }
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      SetWindowText(dialog, AlertCaption.c_str());
      SetDlgItemText(dialog, kMessageText, AlertMessage.c_str());
      WorkingShowAgain = ResultShowAgain = true;
      CheckDlgButton(dialog, kDontShow, BST_UNCHECKED);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kDontShow:
          WorkingShowAgain = !WorkingShowAgain;
          CheckDlgButton(dialog, kDontShow, WorkingShowAgain ? BST_UNCHECKED : BST_CHECKED);
          return TRUE;
        case IDOK:
          ResultShowAgain = WorkingShowAgain;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int ShowAlertInform(const char* caption, const char* message, bool* showAgain) {
  return Run("ALERT_INFORM", caption, message, showAgain);
}

bool ShowAlertQuestion(const char* caption, const char* message, bool* showAgain) {
  return Run("ALERT_QUESTION", caption, message, showAgain) == 1;
}
