/*
 * Handles the mouse, paint and key messages of the snap buttons and keeps the chosen mode and its
 * button in step. A press goes from the window procedure through the checks in PressSnapButton to
 * ChooseSnapButton, which sets the shared mode and button and repaints. Painting reads the same
 * shared state, so it must be up to date before a repaint. Tool loops take a separate path, in
 * which a waiting Tab is pulled from the message queue and steps the mode.
 */
#include "tools/snap_pane.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/program/profile/tools.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "pages/tool_option_dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/pane_edges.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "services/program_services.h"
#include "services/tool_button_panes.h"
#include "services/peer_programs.h"
#include "plan/plan_canvas.h"
#include "tools/tool_cleanup.h"

// The result is ignored, and a null pointer means that no dialog opens.
int (*SnapSegmentOffsetDialog)() = ShowSegmentOffsetSnapDialog;

namespace {

constexpr int kSnapPaneKind = 4;
constexpr int kChosenPicture = 2000;

void OnButtonDown(HWND button) {
  // Raises the pane without moving or resizing it.
  if (HWND pane = GetParent(button)) SetWindowPos(pane, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  HDC dc = GetWindowDC(button);
  // PressSnapButton only checks that the device context exists; getting and releasing it stays
  // here.
  PressSnapButton(dc, ToolButtonRecordOf(button), button);
  if (dc) ReleaseDC(button, dc);
}

}  // namespace

void ChooseSnapButton(int mode, HWND button) {
  // Kept before the globals change, because the old button must be redrawn as no longer chosen.
  HWND previous = ActiveSnapButton;
  ActiveSnapMode = mode;
  ActiveSnapButton = button;
  // A profile can supply its own variable for the hot button; HoverWindow is used otherwise.
  if (HWND* hot = CurrentToolsProfile().hotButton) *hot = button;
  else HoverWindow = button;
  RepaintButtonNow(previous);
  RepaintButtonNow(button);
}

bool SnapPaneExists() {
  HWND pane = ToolWindowOfKind(kSnapPaneKind);
  // The handle may outlast its window, so it is checked as well.
  return pane && IsWindow(pane);
}

void PressSnapButton(HDC windowDc, ToolButtonRecord* record, HWND button) {
  if (!windowDc || !record || !button) return;
  if (!ActiveDesign) {
    const char* text = LookupUiText(
        "No design windows are open.  To use these tools, you must either open an existing design, or create a "
        "new design window.  Would you like to create a new design window?");
    if (MessageBox(TheProgram().frame, text, ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES)
      SendMessage(TheProgram().frame, WM_COMMAND, (WPARAM)kCmdFileNew, 0);
    // Even after a Yes the click chooses no mode; the button has to be clicked again.
    return;
  }
  if (DesignHeldByOtherProgram()) {
    CheckToolpodOpen();
    return;
  }
  if (ContentUpdaterRunning) {
    CheckContentUpdaterRunning();
    return;
  }
  const int before = ActiveSnapMode;
  const int mode = record->toolId;
  // With no active button yet, a click changes nothing.
  if (mode != ActiveSnapMode && ActiveSnapButton) {
    // The lock must be cleared first, since ChooseSnapButton repaints at once and the picture
    // depends on it.
    SnapModeSticky = 0;
    ChooseSnapButton(mode, button);
  }
  // Comparing with the mode before the click keeps a second click on the same button from asking
  // again.
  if (ActiveSnapMode != before && SnapKindOfMode(ActiveSnapMode) == SnapKind::kSegmentOffset &&
      CurrentToolsProfile().snapOffsetQuestion && SnapSegmentOffsetDialog)
    SnapSegmentOffsetDialog();
}

void DrawSnapButtonBitmap(HDC dc, const ToolButtonRecord* record, HWND button) {
  if (!dc || !record || !button) return;
  if (record->toolId != ActiveSnapMode) {
    if (record->picture) DrawBitmapAt(dc, record->picture, 1, 1);
    return;
  }
  const bool held = SnapModeSticky && record->toolId != kOneUseSnapMode;
  // Mode 503 shows picture 2503 when chosen; with a held offset of 3100 it shows 3603 when locked.
  const int id = record->toolId + (held ? CurrentToolsProfile().snapHeldPictureOffset : kChosenPicture);
  HINSTANCE module = ProgramResources();
  if (HBITMAP picture = (HBITMAP)LoadImage(module, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS)) {
    DrawBitmapAt(dc, picture, 1, 1);
    // This bitmap is loaded anew for each paint and must be freed here, or every repaint would
    // leak one. The record's own picture above is not freed.
    DeleteObject(picture);
  }
}

bool HandleSnapTabKey() {
  if (!SnapPaneExists()) return false;
  // Only a Tab in front of every other key press is taken; clicks, Escape and the rest stay
  // queued for the loop that called.
  MSG msg;
  // Looks without removing, so that a key other than Tab stays in the queue.
  if (!PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE | PM_NOYIELD)) return false;
  if (msg.wParam != VK_TAB) return false;
  // The same filter as above removes the very Tab just seen. It is gone even if CycleSnapMode then
  // returns false.
  PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE | PM_NOYIELD);
  return CycleSnapMode();
}

LRESULT SnapPaneWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      OnButtonDown(button);
      return 0;
    case WM_LBUTTONDBLCLK:
      // The first press of the pair arrived as an ordinary button down, so the mode has normally
      // been chosen by now.
      HandleToolButtonDoubleClick(ToolButtonRecordOf(button), button, message, lParam);
      return 0;
    case WM_MOUSEMOVE:
      // The status help of the snap buttons is their mode's text.
      HoverToolButton(button);
      return 0;
    case WM_PAINT:
      // With nothing to repaint, the message goes to the default handling.
      if (!GetUpdateRect(button, nullptr, FALSE)) break;
      PaintPictureButton(button, DrawSnapButtonBitmap, ActiveSnapMode);
      return 0;
    case WM_KEYDOWN:
      // A snap button that has the focus passes its keys to the plan, so plan keys still work
      // after a click here.
      HandlePlanKeyDown(wParam, lParam);
      return 0;
    case WM_DESTROY:
      // A button goes with its pane; only the frame ends the program.
      FreeToolButtonRecord(button);
      ForgetToolButton(button);
      return 0;
    default:
      break;
  }
  return DefWindowProc(button, message, wParam, lParam);
}
