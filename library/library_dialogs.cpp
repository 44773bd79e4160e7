/*
 * Runs two dialogs: a search progress bar, which is only set up here, and a slider that picks the
 * hue of the colour ramp. Both ways the slider reports a position, during a drag and at its end,
 * lead to one helper that stores the hue in the active design's settings and shows the ramp's
 * library page again. The picture above the slider is drawn straight onto its control, and several
 * messages end by giving the keyboard back to the plan.
 */
#include "library/library_dialogs.h"

#include <algorithm>

#include "core/records/design.h"
#include "library/library_services.h"
#include "library/library_state.h"
#include "plan/plan_canvas.h"
#include "services/dialog_fields.h"
#include "services/frame_panes.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "platform/ui/ui.h"

HWND SearchProgressWindow;
HWND ColourRampWindow;

namespace {

constexpr int kProgressBar = 200;
constexpr int kRampSlider = 100;
constexpr int kRampPicture = 101;
constexpr const char* kRampBitmap = "COLORRAMP";

void FocusPlan() {
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
}

}  // namespace

INT_PTR SearchProgressDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  CentreDialogOnScreen(dialog);
  SendDlgItemMessage(dialog, kProgressBar, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
  return TRUE;
}

namespace {

// The slider's position p as the ramp's hue p x 10: page 8 shown again with its new colours and
// the strip's letter.
void TakeRampPosition(HWND dialog, int p) {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return;
  // Position 7 gives hue 70 and the last one, 24, gives 240.
  const int hue = std::clamp(p * 10, 0, 240);
  // The end of a drag usually reports the position the last drag message already set; this return
  // spares a second redraw.
  if (hue == s->ColourRampHue) return;
  s->ColourRampHue = hue;
  // Page and selection are set before the redraw because the entry windows read both when they
  // paint.
  LibraryPage = 8;
  SelectedEntryNumber = SavedSelection(8);
  if (LibraryItemBar) RedrawWindow(LibraryItemBar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  UpdateLibraryNavigation();
}

}  // namespace

INT_PTR ColourRampDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      SendDlgItemMessage(dialog, kRampSlider, TBM_SETRANGE, FALSE, MAKELONG(0, 24));
      SendDlgItemMessage(dialog, kRampSlider, TBM_SETPAGESIZE, 0, 1);
      FocusPlan();
      return TRUE;
    case WM_PAINT: {
      HWND picture = GetDlgItem(dialog, kRampPicture);
      if (picture) {
        HDC dc = GetDC(picture);
        if (HBITMAP ramp = LoadBitmap(ProgramResources(), kRampBitmap)) {
          DrawBitmapAt(dc, ramp, 0, 0);
          DeleteObject(ramp);
        }
        ReleaseDC(picture, dc);
        // Marks the control as painted, so that its own pending paint does not cover the ramp.
        ValidateRect(picture, nullptr);
      }
      return FALSE;
    }
    case WM_HSCROLL:
      // While the thumb is dragged the position comes with the message.
      if (LOWORD(wParam) == TB_THUMBTRACK) TakeRampPosition(dialog, static_cast<int16_t>(HIWORD(wParam)));
      return FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // This notification carries no position, so the slider is asked for it.
      if (header && header->code == NM_RELEASEDCAPTURE)
        TakeRampPosition(dialog, static_cast<int>(SendDlgItemMessage(dialog, kRampSlider, TBM_GETPOS, 0, 0)));
      FocusPlan();
      return FALSE;
    }
    case WM_COMMAND:
      FocusPlan();
      return FALSE;
    default:
      return FALSE;
  }
}
