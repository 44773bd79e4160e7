/*
 * Puts up the animator's panes around the frame, answers some of the frame's messages and
 * commands, and runs the program under its profile. RunDadarazaProgram hands the profile to the
 * shared shell, and the profile names the functions here that create and lay out the panes, take
 * messages and register commands. The read command fills the design from an exchange file and
 * keeps its path, and the write command sends the reply to that same path. Two side panels share
 * one place at the right, and their visibility is itself the state that the tab strip's painting
 * and presses go by.
 */
#include "apps/animator/engine/elevation_pane.h"
#include "apps/animator/engine/readouts.h"
#include "apps/animator/program/dadaraza_program.h"

#include "apps/animator/engine/interactive_frames.h"
#include "apps/animator/engine/photo_render_entries.h"
#include "apps/animator/engine/terrain_height_grid.h"
#include "apps/animator/engine/view_windows.h"
#include "apps/animator/engine/walk_navigation.h"
#include "apps/animator/engine/plan_drawing.h"
#include "apps/animator/engine/plan_zoom_drag.h"
#include "apps/animator/engine/select_tool.h"
#include "apps/animator/engine/status_bar.h"
#include "apps/animator/engine/plan_tools.h"
#include "apps/animator/engine/tool_strips.h"
#include "apps/animator/model/path_curves.h"
#include "view3d/room_overlay.h"

#include "apps/animator/files/animator_stream.h"
#include "apps/animator/files/exchange_client.h"
#include "files/topography_file.h"
#include "apps/animator/program/frame_dispatcher.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/model_rebuild.h"
#include "apps/animator/engine/object_operations.h"
#include "apps/animator/engine/opening_and_ceiling_builds.h"
#include "apps/animator/engine/path_selection.h"
#include "apps/animator/engine/record_edits.h"
#include "apps/animator/files/handed_design.h"
#include "apps/animator/engine/wall_refits.h"
#include "apps/animator/engine/document_window.h"
#include "core/program/command_ids.h"
#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "core/program/preferences_store.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "files/undo_ring.h"
#include "plan/plan_canvas.h"
#include "platform/base/paths.h"
#include "platform/ui/ui.h"
#include "services/frame_command_table.h"
#include "services/frame_panes.h"
#include "services/pane_edges.h"
#include "services/peer_programs.h"
#include "services/program_services.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "shell/companion_profile.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/plan_tabs.h"
#include "shell/program_messages.h"
#include "shell/startup.h"
#include "view3d/design_model.h"
#include "view3d/final_render_services.h"
#include "view3d/render_frame.h"
#include "apps/animator/engine/render_progress.h"
#include "apps/animator/editor/export_panel.h"
#include "apps/animator/editor/path_panel.h"
#include "apps/animator/engine/small_dialogs.h"
#include "apps/animator/files/video_writer.h"

#include <algorithm>
#include <cstring>

// Null until CreateDadarazaFramePanes has run, and still null if a dialog could not be created, so
// the code here tests them before use.
HWND PathPanelWindow, ExportPanelWindow;
// In degrees of the wheel's range, -30 to 30. Key points store it with the opposite sign, so a
// tilt of 10 is a viewPitch of -10.
float WalkCameraTilt = 0.0f;
// False while a run is starting and again after it ends. ReadExchange sets it whether or not a
// design was read.
bool DadarazaStartupComplete = false;

// The count comes from the header: more names than the count do not compile, while fewer leave
// null pointers at the end. Change both together.
const char* const kDadarazaOwnCursors[kDadarazaOwnCursorCount] = {
    "AnimPath",   "AnimAddPoint", "AnimSubPoint", "AnimViewAngle", "ANIMSNAPVIEW",
    "EXPORTAVI1", "EXPORTAVI2",   "EXPORTAVI3",   "EXPORTAVI4",    "EXPORTAVI5",
    "EXPORTAVI6", "EXPORTAVI7",   "EXPORTAVI8",   "EXPORTAVI9",    "EXPORTAVI10"};

// The class names given to CreateFramePane below must be among those registered, or the window is
// not created. The count in the header has to follow this list.
const char* const kDadarazaWindowClasses[kDadarazaWindowClassCount] = {
    "FrameClass",  "DocumentClass", "MainClass",      "ToolbarClass",       "MiscClass",          "ToolClass",
    "ToolPaneClass", "RenderClass", "VivascopeClass", "StatusBarClass", "ElevationPaneClass", "ElevationArrowClass"};

namespace {

// The clipping styles keep a pane from painting over its neighbours and over its own child
// windows.
constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kPathPanelDialog = 2008, kExportPanelDialog = 2007;
constexpr int kPathTabBitmap = 18000, kVideoTabBitmap = 18001;
// Begins with a backslash because it is appended directly to the program's folder. It is used when
// the command line names no file.
constexpr const char* kDefaultExchangeFile = "\\Plugins\\Davurezi\\Data.QXF";

// The five tool strips: record, place and id; the fourth only on a screen wider than 750 pixels,
// the fifth never shown.
struct StripSpec {
  ToolWindowRecord record;
  int x, y, width, height, id;
};
// Strips holds the windows in this same order, and the layout addresses the last two by index. The
// first three keep the places given here. The fourth starts at y 10000, out of sight, until the
// layout moves it to the right edge.
constexpr StripSpec kStrips[5] = {
    {{1, kAnimToolSelect, 4}, 0, 27, 21, 96, 2},          {{36, kAnimToolPath, 3}, 21, 0, 110, 28, 100},
    {{37, kAnimToolOrderPaths, 4}, 131, 0, 143, 28, 100}, {{33, kAnimToolPlanView, 2}, 21, 10000, 69, 28, 108},
    {{30, kToolWorkingFloor, 1}, 0, 131, 21, 32, 5},
};
HWND Strips[5];

}  // namespace

// Panes are created once here and placed properly by LayoutDadarazaFramePanes. Those whose place
// depends on the frame's size start at 10000 or with a provisional size.
void CreateDadarazaFramePanes(HWND frame) {
  RECT rc;
  GetClientRect(frame, &rc);
  LibraryKindBar = CreateFramePane(0, "ToolbarClass", "", kChild, -1, -1, 1, 1, frame, 9);
  for (int i = 0; i < 5; ++i) {
    const StripSpec& s = kStrips[i];
    Strips[i] = CreateFrameToolWindow(s.record, s.x, s.y, s.width, s.height, s.id, frame);
    const bool shown = i < 3 || (i == 3 && GetSystemMetrics(SM_CXSCREEN) > 750);
    if (Strips[i] && shown) ShowWindow(Strips[i], SW_SHOWNOACTIVATE);
  }
  // Created without WS_VISIBLE and far outside the frame, so the 3D view stays unseen until
  // something shows and places it.
  ViewFrameWindow = CreateFramePane(WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW, "VivascopeClass", LookupUiText("Tarvo Vivascope"),
                          kChild | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 10000, 10000, 100, 100, frame, 11);
  StatusBarWindow = CreateFramePane(WS_EX_CLIENTEDGE, "StatusBarClass", "", kChild | WS_VISIBLE, -1, rc.bottom - 17,
                          rc.right - rc.left + 2, 17, frame, 12);
  ElevationPaneWindow = CreateFramePane(0, "ElevationPaneClass", "", kChild | WS_VISIBLE, 10000, 10000, 5, 5, frame, 17);
  // The height ends the pane at the status bar: 135 + bottom - 152 is bottom - 17, the bar's top.
  if (ElevationPaneWindow) MoveWindow(ElevationPaneWindow, 0, 135, 23, rc.bottom - 152, TRUE);
  HINSTANCE res = TheProgram().resources;
  PathPanelWindow = CreateDialog(res, MAKEINTRESOURCE(kPathPanelDialog), frame, PathPanelDialogProc);
  ExportPanelWindow = CreateDialog(res, MAKEINTRESOURCE(kExportPanelDialog), frame, ExportPanelDialogProc);
  // Must follow both CreateDialog calls, since it shows one panel and hides the other. The path
  // panel is the one in front at the start.
  ShowSidePanel(true);
}

// The constants fit together, so change them as a set. In a client area of 1000 by 700 with a
// scroll bar width of 17, the MDI client takes x 23 to 866 and y 28 to 683: it meets the tab
// strip's left edge at R - 134 and the status bar's top at B - 17.
void LayoutDadarazaFramePanes(HWND frame) {
  FlushPendingRedraws();
  RECT rc;
  GetClientRect(frame, &rc);
  const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
  const int sb = FrameScrollBarWidth();
  if (LibraryKindBar) MoveWindow(LibraryKindBar, -1, -1, 1, 1, TRUE);
  // Both panels get the same rectangle, the hidden one too, so switching them needs no new layout.
  for (HWND panel : {PathPanelWindow, ExportPanelWindow})
    if (panel) MoveWindow(panel, R - 131, T + 21, 129, B - 2 - (T + 21), TRUE);
  if (StatusBarWindow) MoveWindow(StatusBarWindow, 0, B - 17, (R - L + 2) - 137, 17, TRUE);
  if (MdiClientWindow) MoveWindow(MdiClientWindow, L + 23, T + 28, (R - L) - sb - 140, (B - T) - 45, TRUE);
  if (Strips[4]) MoveWindow(Strips[4], 0, B - 146, 21, 32, TRUE);
  // Its right edge falls at R - 135, one pixel short of the side panel's border.
  if (Strips[3]) MoveWindow(Strips[3], R - 204, 0, 69, 28, TRUE);
  if (ElevationPaneWindow) {
    MoveWindow(ElevationPaneWindow, 0, 124, 23, B - 141, TRUE);
    ShowWindow(ElevationPaneWindow, SW_SHOWNOACTIVATE);
  }
}

namespace {

// IsWindowVisible also looks at the parents, so a panel counts as hidden while the frame itself is
// hidden.
bool Visible(HWND window) { return window && IsWindowVisible(window); }

void PaintTabStrip(HWND frame) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(frame, &ps);
  RECT rc;
  GetClientRect(frame, &rc);
  const int R = rc.right, B = rc.bottom;
  // The bitmap shows the tabs with the visible panel's tab in front. With neither panel visible no
  // tabs are drawn, only the border lines.
  const int shown = Visible(PathPanelWindow) ? kPathTabBitmap : Visible(ExportPanelWindow) ? kVideoTabBitmap : 0;
  if (shown) {
    if (HBITMAP tabs = LoadBitmap(TheProgram().resources, MAKEINTRESOURCE(shown))) {
      DrawBitmapAt(dc, tabs, R - 134, 1);
      DeleteObject(tabs);
    }
  }
  // The first pen of the device context is kept here, to be put back after both border pens have
  // been used.
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, R - 134, B - 2, nullptr);
  LineTo(dc, R - 134, B - 1);
  LineTo(dc, R - 1, B - 1);
  LineTo(dc, R - 1, B - 3);
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  SelectObject(dc, shadow);
  MoveToEx(dc, R - 133, B - 2, nullptr);
  LineTo(dc, R - 1, B - 2);
  // The old pen goes back first, because a pen still selected into a device context must not be
  // deleted.
  SelectObject(dc, old);
  DeleteObject(shadow);
  EndPaint(frame, &ps);
}

// A press on the tab strip switches the panels.
void PressTabStrip(HWND frame, POINT p) {
  if (!ActiveSettings()) return;
  RECT rc;
  GetClientRect(frame, &rc);
  const int R = rc.right;
  bool switched = false;
  // Only the tab of the hidden panel answers. With R at 800 and the path panel in front, a press
  // at x 737 to 795 opens the export panel; with the export panel in front, x 671 to 729 opens the
  // path panel.
  if (Visible(PathPanelWindow)) {
    if (p.x >= R - 63 && p.x <= R - 5 && p.y >= 4 && p.y <= 24) {
      ShowSidePanel(false);
      switched = true;
    }
  } else if (Visible(ExportPanelWindow)) {
    if (p.x >= R - 129 && p.x <= R - 71 && p.y >= 5 && p.y <= 24) {
      ShowSidePanel(true);
      switched = true;
    }
  }
  if (!switched) return;
  // Repaints the frame at once, so that PaintTabStrip picks the other tab bitmap from the new
  // visibility.
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RefreshExportPanel();
}

// The wheel over the 3D view tilts the walk-through camera; over the plan the editor zooms.
bool TurnWheel(WPARAM wParam, LPARAM lParam) {
  DesignSettings* s = ActiveSettings();
  // True means the wheel is used up: without a document nothing may zoom either. The false returns
  // below leave the turn to the editor's plan zoom.
  if (!s || !ActivePlanCanvas) return true;
  if (!Visible(ViewFrameWindow) || !View3DWindow) return false;
  RECT r;
  GetWindowRect(View3DWindow, &r);
  // The window's left and top 10 pixels are left out, so a turn there still goes to the plan.
  r.left += 10;
  r.top += 10;
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (!PtInRect(&r, p)) return false;
  if (s->viewingMethod != 1) return true;  // fly-around: the wheel does nothing here
  // The cast keeps the sign: a high word of 0xFF88 becomes -120, a turn towards the user.
  const int delta = static_cast<int16_t>(HIWORD(wParam));
  // A turn counts as one step of 2 degrees whatever its size, and the sum stops at the limits:
  // from 29 a step up gives 30, not 31.
  WalkCameraTilt = std::clamp(WalkCameraTilt + (delta >= 0 ? 2.0f : -2.0f), -30.0f, 30.0f);
  // Every selected key point takes the new tilt itself, not the step, so points with different
  // pitches end up alike.
  for (OutlinePoint* k : SelectedKeyPoints())
    if (KeyPointFields* f = EnsureKeyPointFields(k)) f->viewPitch = static_cast<int16_t>(-WalkCameraTilt);
  RefreshExportPanel();
  RequestViewRedraw();
  return true;
}

}  // namespace

// Returning true ends the message with *result as its answer; returning false leaves it to the
// frame's own handling, and *result is then untouched.
bool DadarazaFrameMessageStep(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Casarix's close request and the others' notices.
  if (HandleAddOnConnectionMessage(frame, message)) {
    *result = 0;
    return true;
  }
  switch (message) {
    case WM_PAINT:
      // With no update region, or before both panels exist, the paint is left to the frame.
      // Otherwise BeginPaint in PaintTabStrip validates the region, which stops further paint
      // messages.
      if (!PathPanelWindow || !ExportPanelWindow || !GetUpdateRect(frame, nullptr, FALSE)) return false;
      PaintTabStrip(frame);
      *result = 0;
      return true;
    case WM_LBUTTONDOWN:
      PressTabStrip(frame, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      *result = 0;
      return true;
    case WM_MOUSEWHEEL:
      if (!TurnWheel(wParam, lParam)) return false;
      *result = 0;
      return true;
    default:
      return false;
  }
}

namespace {

// ----- the commands of the skeleton

HWND DesignWindowOfCanvas() { return ActivePlanCanvas ? GetParent(ActivePlanCanvas) : nullptr; }

// Clears the selection of every floor, also of those not shown or not worked on (the editor's
// selection commands leave those alone). No marks are drawn: the plan is painted afresh after the
// read, and marks toggled on a plan that never showed them would stay behind.
void DeselectEveryFloor() {
  if (!ActiveDesign) return;
  for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
    for (ObjectRecord* o = l->firstObject; o; o = o->next) SelectPlanObject(o, 2, false);
  // Raised once after the loops rather than for each object, so listeners see the finished state.
  RaiseSelectionChanged();
}

// Returns true on failures too, since the command has been dealt with; a beep tells the user. The
// checks come before anything is read, and the steps after the read rely on the new design being
// in place.
bool ReadExchange(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  // However the read goes, the file has been handed over.
  struct Handed {
    ~Handed() { DadarazaStartupComplete = true; }
  } handed;
  if (!ActivePlanCanvas || !ActiveDesign) return true;
  // A path that did not fit was refused at start-up: no other file is read in its place.
  if (StartupCommandLineRefused) {
    MessageBeep(0);
    return true;
  }
  // The design is named by its file once it is read; until then, and without it, it is untitled.
  HWND window = DesignWindowOfCanvas();
  if (window) SetWindowText(window, LookupUiText("Untitled"));
  // Set before the file is tested, so WriteBack aims at this path even if the read then fails.
  ExchangePath = StartupCommandLine[0] ? StartupCommandLine : TheProgram().folder + kDefaultExchangeFile;
  // The temporary folder starts as the animator's own; the block's settings may name another.
  std::snprintf(AnimatorSettings.tempFolder, sizeof AnimatorSettings.tempFolder, "%s\\plugins\\Davurezi",
                TheProgram().folder.c_str());
  // A file named on the command line that is not there is said to be missing, as Casarix says
  // it; the empty design stays.
  if (StartupCommandLine[0] &&
      !CheckFileOpens(ExchangePath.c_str(), casarix::ResolvePath(ExchangePath).c_str())) {
    MessageBeep(0);
    return true;
  }
  // The previous cursor is put back right after the read, before the result is tested, so a failed
  // read does not leave the wait cursor behind.
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool read = ReadExchangeDesignForDadaraza(ExchangePath.c_str());
  SetCursor(previous);
  if (!read) {
    MessageBeep(0);
    return true;
  }
  if (window) SetWindowText(window, FileTitleOf(ExchangePath.c_str()));
  // The plan seen from above, its colours from the preferences, the floor plan's tab.
  SendMessage(frame, WM_COMMAND, kCmdViewPlan, 0);
  LoadScreenColorsForAddOns();
  SelectPlanTab(1);
  PostMessage(HWND_BROADCAST, ProgramMessages.pluginOpen, 0, 0);
  DeselectEveryFloor();
  if (DesignSettings* s = ActiveSettings()) {
    // Only the pass counts the export panel offers are kept (any other is 8).
    s->finalQualityLevel = NormalisedPassCount(s->finalQualityLevel);
    // Designs from a sender with a header version under 9000 have their three number formats
    // replaced; with 9000 or more they keep their own.
    if (LastAddOnExchangeHeader.version < 9000) {
      s->imperialFormat = 0x0070;
      s->metricFormat = 1;
      s->angleFormat = 2;
    }
  }
  // The 3D window is hidden before the rebuild and before its camera is set, so it does not show
  // the design half prepared.
  if (ViewFrameWindow) ShowWindow(ViewFrameWindow, SW_HIDE);
  RebuildDesign3D();
  // The 3D view opens on the design, whatever camera the file brought.
  FrameWalkCameraOnDesign(ActiveSettings(), ActiveDesign->workingFloor);
  NormaliseReceivedLights();
  // Comes after the settings, camera and lights have been adjusted, which belong to opening the
  // design and not to the user's edits.
  ResetUndoRing();
  SelectDefaultCompressor();
  // Paints the frame and its children now instead of waiting for the message loop, which the
  // message box below would hold up.
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // Over the design shown: a topography file it names that was not found, once.
  if (!TopographyFileNotFound.empty()) TellMissingTopographyFile(TopographyFileNotFound.c_str());
  return true;
}

// Writes to the path kept by ReadExchange. A failure only beeps, and the design stays open for
// another try.
bool WriteBack(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!ActiveDesign) return true;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool written = WriteExchangeReply(ExchangePath.c_str());
  SetCursor(previous);
  if (!written) MessageBeep(0);
  return true;
}

// Goes through WM_CLOSE, so leaving by the menu takes the same way as the window's close box.
bool Exit(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  SendMessage(frame, WM_CLOSE, 0, 0);
  return true;
}

bool About(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  // The box has no owner window, so MB_TASKMODAL is what disables the program's other top-level
  // windows while it is open.
  MessageBox(nullptr,
             LookupUiText("Tarvo Davurezi lays animation paths through a design of Casarix and makes walk-through "
                          "videos along them."),
             LookupUiText(ProgramTitle), MB_ICONINFORMATION | MB_TASKMODAL);
  return true;
}

}  // namespace

// The profile's installFrameCommands points here. Its startupOpenCommand is kAnimCmdReadExchange,
// so the first registration is what gives the opening read its handler.
void InstallDadarazaCommands() {
  RegisterProgramFrameCommands(kAnimCmdReadExchange, kAnimCmdReadExchange, ReadExchange);
  RegisterProgramFrameCommands(kAnimCmdWriteReply, kAnimCmdWriteReply, WriteBack);
  RegisterProgramFrameCommands(kCmdFileExit, kCmdFileExit, Exit);
  RegisterProgramFrameCommands(kCmdHelpAbout, kCmdHelpAbout, About);
  RegisterDadarazaFrameCommands();
}

// The hooks are set before the shell runs, because the exchange file is read inside that call, and
// cleared after it, so nothing later in the process calls into the animator through them. The
// shell's exit code is passed on after the temporary files are removed.
int RunDadarazaProgram(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show) {
  DadarazaStartupComplete = false;
  ClosingNoticePosted = false;
  AddOnExchangeHeaderStep = TakeAddOnExchangeHeader;
  // The long renders stop by the animator's own poll.
  SetRenderEscapePoll(PollEscapeKey);
  const int code = RunProgramWithProfile(DadarazaProfile(), instance, previous, commandLine, show);
  ForgetHandedDesign();
  RemoveAnimatorTemporaryFiles();
  SetRenderEscapePoll(nullptr);
  AddOnExchangeHeaderStep = nullptr;
  DadarazaStartupComplete = false;
  return code;
}

bool RegisterWindowClassesForDadaraza(HINSTANCE instance) {
  // The profile object lives until the function returns, so the shared registration runs within
  // its scope.
  ScopedProgramProfile animator(DadarazaProfile());
  return RegisterWindowClasses(instance);
}

// The profile's helpFile repeats this relative path; change both together.
std::string GetHelpFilePathForDadaraza() { return TheProgram().folder + "\\Plugins\\Davurezi\\Davurezi.chm"; }

LRESULT FrameWindowProcForDadaraza(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile animator(DadarazaProfile());
  return FrameWindowProc(frame, message, wParam, lParam);
}

bool HandleFrameCommandForDadaraza(HWND frame, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile animator(DadarazaProfile());
  const bool handled = HandleFrameCommand(frame, wParam, lParam);
  // Done while the animator's profile object is still in scope, and after every command, whether
  // it was handled or not.
  RebuildIfGroundFreed();
  return handled;
}

// Shows one panel and hides the other. No separate flag is kept, so switch the panels through here
// to keep the tabs and the panels in step.
void ShowSidePanel(bool pathPanel) {
  if (PathPanelWindow) ShowWindow(PathPanelWindow, pathPanel ? SW_SHOW : SW_HIDE);
  if (ExportPanelWindow) ShowWindow(ExportPanelWindow, pathPanel ? SW_HIDE : SW_SHOW);
}

void RedrawToolStripsForDadaraza() {
  // Entries are null before the panes are created, or where a strip could not be made.
  for (HWND strip : Strips)
    if (strip) RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Refreshes both panels, the hidden one too, so its values are current when its tab is pressed.
// SendMessage returns after each panel has handled the request.
void RefreshExportPanel() {
  for (HWND panel : {PathPanelWindow, ExportPanelWindow})
    if (panel) SendMessage(panel, kAnimCmdPanelRefresh, 0, 0);
}

