#include "pages/properties_note.h"

#include "pages/modal_dialogs.h"
#include "pages/properties_pane.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/preferences.h"
#include "services/program_services.h"

int PropertiesNoteShows = 0;
uint8_t PropertiesNoteShown = 0;

namespace {

constexpr int kDontShow = 10;
constexpr int kRightMargin = 93, kTop = 60;
bool WorkingRemind = true;

}  // namespace

INT_PTR CALLBACK PropertiesBarValuesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      RECT client{}, r{};
      if (HWND frame = TheProgram().frame) GetClientRect(frame, &client);
      GetWindowRect(dialog, &r);
      SetWindowPos(dialog, nullptr, client.right - (r.right - r.left) - kRightMargin, kTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      WorkingRemind = Prefs().propertiesNoteRemind;
      CheckDlgButton(dialog, kDontShow, WorkingRemind ? BST_UNCHECKED : BST_CHECKED);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kDontShow:
          WorkingRemind = !WorkingRemind;
          CheckDlgButton(dialog, kDontShow, WorkingRemind ? BST_UNCHECKED : BST_CHECKED);
          return TRUE;
        case IDOK:
          Prefs().propertiesNoteRemind = WorkingRemind;
          SavePropertiesNoteRemind();
          EndDialog(dialog, 1);
          return TRUE;
        default: return TRUE;  // Escape and the close box do nothing: OK is the way out
      }
    default: return FALSE;
  }
}

void ShowPropertiesBarValuesDialog() {
  if (Prefs().propertiesNoteRemind) {
    ++PropertiesNoteShows;
    if (PropertyPageWindow) RedrawWindow(PropertyPageWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RunProgramDialog(kPropertiesNoteDialogId, PropertiesBarValuesDialogProc);
  }
  PropertiesNoteShown = 1;
}

void OfferPropertiesNote() {
  if (PropertiesNoteShown || !Prefs().propertiesNoteRemind) return;
  ShowPropertiesBarValuesDialog();
}
