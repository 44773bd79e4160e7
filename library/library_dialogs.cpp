#include "library/library_dialogs.h"

#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"

HWND SearchProgressWindow;
HWND ColorRampWindow;

namespace {

constexpr int kProgressBar = 200;
constexpr int kRampSlider = 100;

void CentreOnScreen(HWND dialog) {
  RECT rc;
  GetWindowRect(dialog, &rc);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0,
               0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FocusPlan() {
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
}

}  // namespace

INT_PTR SearchProgressDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  CentreOnScreen(dialog);
  SendDlgItemMessage(dialog, kProgressBar, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
  return TRUE;
}

INT_PTR ColorRampDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CentreOnScreen(dialog);
      SendDlgItemMessage(dialog, kRampSlider, TBM_SETRANGE, FALSE, MAKELONG(0, 24));
      SendDlgItemMessage(dialog, kRampSlider, TBM_SETPAGESIZE, 0, 1);
      FocusPlan();
      return TRUE;
    case WM_NOTIFY:
    case WM_COMMAND:
      FocusPlan();
      return FALSE;
    default:
      return FALSE;
  }
}
