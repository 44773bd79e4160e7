#include "pages/properties_note.h"

#include "core/geometry/plan_view_state.h"
#include "pages/modal_dialogs.h"
#include "pages/properties_pane.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "services/tool_button_panes.h"

#include <algorithm>

int PropertiesNoteShows = 0;
uint8_t PropertiesNoteShown = 0;

namespace {

constexpr int kDontShow = 10;
constexpr int kMargin = 12;
bool WorkingRemind = true;

// The note stands over the plan's top right corner, below the plan's tool strip and clear of its
// scroll bar: it covers no pane, tab or tool (at the frame's right it hid the pane's tabs at
// every start). Without a plan it goes to the frame's middle.
void PlaceNote(HWND dialog) {
  RECT note{};
  GetWindowRect(dialog, &note);
  const int width = note.right - note.left, height = note.bottom - note.top;
  RECT area{};
  int x = 0, y = 0;
  if (HWND plan = ActivePlanCanvas; plan && IsWindowVisible(plan)) {
    GetClientRect(plan, &area);
    area.top = std::max<LONG>(area.top, PlanToolStripBottomIn(plan));
    MapWindowPoints(plan, nullptr, reinterpret_cast<POINT*>(&area), 2);
    x = std::max<int>(area.left + kMargin, area.right - kMargin - width);
    y = area.top + kMargin;
  } else if (HWND frame = TheProgram().frame) {
    GetWindowRect(frame, &area);
    x = area.left + (area.right - area.left - width) / 2;
    y = area.top + (area.bottom - area.top - height) / 2;
  }
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace

INT_PTR CALLBACK PropertiesBarValuesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      PlaceNote(dialog);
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
