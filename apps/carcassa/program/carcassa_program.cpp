#include "apps/carcassa/program/carcassa_program.h"

#include "apps/carcassa/model/cabinet_gather.h"
#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/engine/cabinet_clipboard.h"
#include "apps/carcassa/engine/cabinet_stream.h"
#include "apps/carcassa/engine/cabinet_undo.h"
#include "apps/carcassa/engine/view3d_entries.h"
#include "apps/carcassa/engine/texture_files.h"
#include "apps/carcassa/engine/light_flares.h"
#include "apps/carcassa/engine/document_window.h"
#include "apps/carcassa/engine/tool_groups.h"
#include "apps/carcassa/files/cabinet_exchange.h"
#include "apps/carcassa/files/cabinet_files.h"
#include "apps/carcassa/editor/cabinet_dialogs.h"
#include "apps/carcassa/editor/cabinet_panel.h"
#include "apps/carcassa/engine/pane_routines.h"
#include "apps/carcassa/engine/point_edits.h"
#include "apps/carcassa/engine/selection_entries.h"
#include "apps/carcassa/engine/stair_generators.h"
#include "apps/carcassa/engine/snap_entries.h"
#include "apps/carcassa/editor/cabinet_panes.h"
#include "apps/carcassa/editor/cabinet_properties_pane.h"
#include "pages/properties_pane.h"
#include "apps/carcassa/editor/cabinet_wizard.h"
#include "core/records/selection_filter.h"
#include "core/kinds/cabinet_record.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/outline.h"
#include "core/text/localisation.h"
#include "core/program/preferences_store.h"
#include "core/program/program_identity.h"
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
#include "shell/program_messages.h"
#include "shell/startup.h"
#include "view3d/design_model.h"
#include "view3d/final_render_services.h"
#include "view3d/render_frame.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

HWND CabinetToolPane, CabinetSecondToolPane;
bool CarcassaStartupComplete = false;

const char* const kCarcassaOwnCursors[kCarcassaOwnCursorCount] = {
    "DeckPolygon", "DeckRect", "DeckOval", "DeckArc", "DeckCircularArc", "DeckMultigon", "DeckAutoWall",
    "DeckAutoWallTrack"};

const char* const kCarcassaWindowClasses[kCarcassaWindowClassCount] = {
    "FrameClass",     "DocumentClass",  "MainClass",          "ToolbarClass",        "MiscClass",
    "ToolClass",      "ToolPaneClass",  "SnapPaneClass",      "RenderClass",         "VivascopeClass",
    "StatusBarClass", "ElevationPaneClass", "ElevationArrowClass", "SlicePaneClass", "SliceTrackClass"};

int CabinetColumnWidth(int scrollBarUnit) { return scrollBarUnit + 29 + 73; }

namespace {

constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr const char* kDefaultExchangeFile = "\\Plugins\\Carcassa\\Data.QXF";

}  // namespace

void CreateCarcassaFramePanes(HWND frame) {
  RECT rc;
  GetClientRect(frame, &rc);
  // The frame starts without a cabinet: the record all zero.
  if (CabinetRecord* record = EnsureCabinetRecord()) *record = CabinetRecord{};
  // The edit tools are never shown: their column holds the select tool's button, which every
  // tool action makes current again.
  CabinetToolPane = CreateFrameToolWindow(ToolWindowRecord{1, 200, 6}, 0, 29, 21, 144, 2, frame);
  if (CabinetToolPane) UpdateWindow(CabinetToolPane);
  LibraryKindBar = CreateFramePane(0, "ToolbarClass", "", kChild, -1, -1, 1, 1, frame, 9);
  if (LibraryKindBar) SetWindowPos(LibraryKindBar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  CabinetSecondToolPane = CreateFrameToolWindow(ToolWindowRecord{30, 3300, 1}, 0, 175, 21, 32, 5, frame);
  ViewFrameWindow = CreateFramePane(0, "VivascopeClass", "", kChild | WS_VISIBLE, (rc.left + rc.right) / 2 + 4,
                                    rc.top + 33, 100, 100, frame, 11);
  StatusBarWindow = CreateFramePane(WS_EX_CLIENTEDGE, "StatusBarClass", "", kChild | WS_VISIBLE, -1, rc.bottom - 17,
                                    rc.right - rc.left + 2, 17, frame, 12);
  if (StatusBarWindow) SetWindowPos(StatusBarWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // The corner button would start the room planner, which is no part of the suite: it has no
  // tool tip and no press.
}

void LayoutCarcassaFramePanes(HWND frame) {
  FlushPendingRedraws();
  RECT rc;
  GetClientRect(frame, &rc);
  const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
  const int W = FrameScrollBarWidth();
  if (LibraryKindBar) MoveWindow(LibraryKindBar, -1, -1, 1, 1, TRUE);
  if (StatusBarWindow) MoveWindow(StatusBarWindow, 0, B - 17, R - L, 17, TRUE);
  if (ViewFrameWindow) {
    MoveWindow(ViewFrameWindow, L, T, (R - L) - (CabinetColumnWidth(W) + 6), (B - T) - 19, TRUE);
    if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  if (MdiClientWindow) {
    MoveWindow(MdiClientWindow, L + 5, T + 5, 100, 100, TRUE);
    if (ViewFrameWindow) SetWindowPos(MdiClientWindow, ViewFrameWindow, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  if (CabinetSecondToolPane) MoveWindow(CabinetSecondToolPane, 0, B - 146, 21, 32, TRUE);
  if (CabinetPanelWindow) PositionCabinetPanel(CabinetPanelWindow);
  if (PropertyPageWindow) PositionPropertiesPageForCabinet(PropertyPageWindow);
}

namespace {

// The raised frame round the right-hand column.
void PaintColumnFrame(HWND frame) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(frame, &ps);
  RECT rc;
  GetClientRect(frame, &rc);
  const RECT column{rc.right - CabinetColumnWidth(FrameScrollBarWidth()) - 3, rc.top + 2, rc.right - 1, rc.bottom - 19};
  DrawRaisedEdge(frame, dc, &column);
  EndPaint(frame, &ps);
}

}  // namespace

bool CarcassaFrameMessageStep(HWND frame, UINT message, WPARAM, LPARAM, LRESULT* result) {
  // Casarix's close request (its name carries the file's connection number, so another
  // connection's never matches) and the others' notices.
  if (HandleAddOnConnectionMessage(frame, message)) {
    *result = 0;
    return true;
  }
  switch (message) {
    case WM_PAINT:
      if (!GetUpdateRect(frame, nullptr, FALSE)) return false;
      PaintColumnFrame(frame);
      *result = 0;
      return true;
    case WM_KEYDOWN:
      RedrawPaneArea(0, 0);
      return false;
    default:
      return false;
  }
}

namespace {

// ----- the commands of the skeleton

HWND DesignWindowOfCanvas() { return ActivePlanCanvas ? GetParent(ActivePlanCanvas) : nullptr; }

// The view settings Carcassa starts a received design with.
void PutStartingViewState(DesignSettings* s) {
  auto* b = reinterpret_cast<uint8_t*>(s);
  auto put16 = [b](size_t at, int16_t v) { std::memcpy(b + at, &v, sizeof v); };
  auto put32 = [b](size_t at, int32_t v) { std::memcpy(b + at, &v, sizeof v); };
  auto putF = [b](size_t at, float v) { std::memcpy(b + at, &v, sizeof v); };
  std::memcpy(b + 1472, b + 1444, 4);  // the visible plans kept
  b[1490] = 0;                         // not see-through
  put16(234, 5);                       // drawing style
  b[420] = 1;
  put16(1506, 5);
  b[1345] = b[1344] = b[1334] = b[1882] = 0;
  putF(60, -600.0f);
  putF(64, -600.0f);
  putF(68, 600.0f);
  putF(72, 600.0f);
  putF(1900, 1.2f);
  putF(1382, 40000.0f);
  put32(710, 0);
  put16(786, 0);
  for (auto [at, v] : {std::pair{398, 0xBCBC}, {400, 0xD3D3}, {402, 0xDDDD}, {114, 0x3434}, {116, 0x5151}, {118, 0x6363}})
    put16(static_cast<size_t>(at), static_cast<int16_t>(v));
}

// The received cabinet made from its record (the side panel then shows it), or, when nothing was
// received, the wizard; the ring starts with the cabinet as it then is. "Exit Toolpod" in the
// wizard closes Carcassa without a question.
void MakeOrBuildCabinet(HWND frame) {
  if (frame) SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
  CabinetExitRequested = false;
  CabinetAutomaticStart = true;
  if (CabinetReceived) {
    BuildCabinetPieces();
    RebuildCabinetPieces();
    if (frame) SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
    UpdatePropertiesPaneForCabinet(true);
  } else if (frame) {
    SendMessage(frame, WM_COMMAND, kCabCmdWizard, 0);
  }
  CabinetAutomaticStart = false;
  UpdateCabinetMenuState();
  ResetUndoRing();
  if (CabinetExitRequested && frame) {
    if (DesignSettings* s = ActiveSettings()) s->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  }
}

bool ReadExchange(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  // However the read goes, the file has been handed over and the 3D view shows the design.
  struct Handed {
    HWND frame;
    ~Handed() {
      if (frame && ActiveDesign) SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
      CarcassaStartupComplete = true;
    }
  } handed{frame};
  if (!ActivePlanCanvas || !ActiveDesign) return true;
  // The side panel stands in the right-hand column from now on, beside the design window.
  CreateCabinetPanel();
  UpdatePropertiesPaneForCabinet(true);
  // The design is named by the file it was read from once it is read; until then, and without
  // one, it is untitled.
  HWND window = DesignWindowOfCanvas();
  if (window) SetWindowText(window, LookupUiText("Untitled"));
  // Started on a unit letter: a new cabinet, no file to read.
  if (CabinetDirectStart) {
    MakeOrBuildCabinet(frame);
    return true;
  }
  // A path that did not fit was refused at start-up: no other file is read in its place.
  if (StartupCommandLineRefused) {
    MessageBeep(0);
    return true;
  }
  CabinetExchangePath = StartupCommandLine[0] ? StartupCommandLine : TheProgram().folder + kDefaultExchangeFile;
  // A file named on the command line that is not there is said to be missing, as Casarix says
  // it, with its path as the system writes it; the empty design stays.
  if (StartupCommandLine[0] &&
      !CheckFileOpens(CabinetExchangePath.c_str(), casarix::ResolvePath(CabinetExchangePath).c_str())) {
    MessageBeep(0);
    return true;
  }
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool read = ReadExchangeDesignForCabinet(CabinetExchangePath.c_str());
  SetCursor(previous);
  if (!read) {
    MessageBeep(0);
    return true;
  }
  if (window) SetWindowText(window, FileTitleOf(CabinetExchangePath.c_str()));
  DesignSettings* s = ActiveSettings();
  const float elevation = s->workingElevation;
  SendMessage(frame, WM_COMMAND, kCmdViewPlan, 0);
  s->workingElevation = elevation;
  LoadScreenColorsForCabinet();
  PostMessage(HWND_BROADCAST, ProgramMessages.pluginOpen, 0, 0);
  if (LastAddOnExchangeHeader.version < 9000) {
    s->imperialFormat = 0x0070;
    s->metricFormat = 1;
    s->angleFormat = 2;
  }
  PutStartingViewState(s);
  // The side panel's arrows step a centimetre in a metric design, an inch otherwise.
  PieceIncrement = s->readoutSystem == kReadoutMetric ? 0.3937f : 1.0f;
  KeepReceivedCabinet();
  if (MdiClientWindow) ShowWindow(MdiClientWindow, SW_SHOW);
  s->modified = 0;
  MakeOrBuildCabinet(frame);
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return true;
}

// The 3D view shown over the plan and its camera put before the cabinet: walk-through from the
// front right at half the cabinet's height, the fly-around from above the front right, each as
// far off as the whole cabinet needs to fill the view. The front is the cabinet's +z: its pieces
// stand unturned about the origin (they are turned by the facing angle when handed back).
bool ResetCabinetView(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (ViewFrameWindow) {
    ShowWindow(ViewFrameWindow, SW_SHOW);
    SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  DesignSettings* s = ActiveSettings();
  if (s) {
    s->walkPitch = 3.0f;
    s->flyPitch = 20.0f;
    s->flyHeading = 330.0f;
    s->walkHeading = 30.0f;
    ComputeCabinetHeight();
    const float height = CabinetViewHeight;
    s->eyeElevation = height >= 1.0f ? height / 2 : 24.0f;
  }
  RebuildView3DIfVisibleForCabinet();
  // Framed on the pieces built; before anything is built, the starting place of a cabinet of the
  // wizard's sizes.
  if (s && !FrameCamerasOnDesign(s, RenderWindowAspect())) {
    s->orbitCentre[0] = s->orbitCentre[1] = 0.0f;
    s->flyDistance = 340.0f;
    s->walkViewerX = 127.0f;
    s->walkViewerZ = 228.0f;
  }
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  InvalidatePlanView();
  return true;
}

bool WriteBack(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  AddOnReplyWriteFailed = true;  // until the reply is in place
  if (!ActiveDesign || !ActivePlanCanvas) return true;
  GatherCabinetForReply(frame);
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool written = WriteExchangeReplyForCabinet(CabinetExchangePath.c_str());
  SetCursor(previous);
  if (!written) MessageBeep(0);
  return true;
}

bool Exit(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  SendMessage(frame, WM_CLOSE, 0, 0);
  return true;
}

// "Include Backsplash" and "Include Drawers": the option switched, its check mark, one undo step.
bool Toggle(int id) {
  const bool done = id == kCabCmdBacksplash ? ToggleBacksplashForCabinet(nullptr) : ToggleDrawersForCabinet(nullptr);
  if (!done) {
    // No cabinet made from its record to switch (the editor's command of the same number must
    // not run either).
    MessageBeep(0);
    return true;
  }
  UpdateCabinetMenuState();
  // The 3D view shows the pieces as they now are (or builds them when it is next shown).
  RebuildView3DIfVisibleForCabinet();
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return true;
}
bool Backsplash(HWND, const FrameCommandContext&, WPARAM, LPARAM) { return Toggle(kCabCmdBacksplash); }
bool Drawers(HWND, const FrameCommandContext&, WPARAM, LPARAM) { return Toggle(kCabCmdDrawers); }

// Whether the command a table entry ran was carried through (a dialog confirmed, the wizard
// finished); a command that can be cancelled clears it.
bool g_taken = true;

bool OpenCabinet(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  // A cabinet read is a step: Undo brings back the cabinet it replaced.
  bool read = false;
  const bool done = OpenCabinetCommand(frame, &read);
  g_taken = read;
  // The view put before the cabinet read.
  if (done && frame) SendMessage(frame, WM_COMMAND, kCmd3DReset, 0);
  return done;
}
bool SaveCabinet(HWND frame, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  SaveCabinetCommand(frame, LOWORD(wParam) == kCabCmdSaveAs);
  return true;
}
bool ExportCabinet(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) { return ExportCabinetCommand(frame); }
bool HandBackFile(HWND, const FrameCommandContext&, WPARAM, LPARAM) { return WriteHandBackCabinetFile(); }

// ----- the command table

// The engine's own body of the command, shared by both programs.
bool Shared(HWND frame, const FrameCommandContext& context, WPARAM wParam, LPARAM lParam) {
  const FrameCommandHandler engine = FindEditorFrameCommandHandler(LOWORD(wParam));
  return engine ? engine(frame, context, wParam, lParam) : false;
}

// The engine's selection commands, then the properties pane follows the new selection.
bool Selecting(HWND frame, const FrameCommandContext& context, WPARAM wParam, LPARAM lParam) {
  const bool handled = Shared(frame, context, wParam, lParam);
  if (handled) UpdatePropertiesPaneForCabinet(true);
  return handled;
}

bool Undo(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  UndoLastActionForCabinet();
  return true;
}
bool Redo(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  RedoLastActionForCabinet();
  return true;
}


bool Wizard(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!RunWizardCommand(frame)) return false;
  g_taken = WizardFinished;
  return true;
}

bool SizeCommand(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  RunCabinetSizeCommand(context.settings, LOWORD(wParam));
  g_taken = WizardFinished;
  if (g_taken) {
    // The 3D view shows the cabinet as it now is (or builds it when it is next shown).
    RebuildView3DIfVisibleForCabinet();
    if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return true;
}

// 3D View > 3D Shadows: one render with the lights and the shadows they cast. With neither a
// light switched on nor the sun (a new design of Carcassa's starts with the sun off, and a cabinet
// has no lights of its own) that render would be the plain frame again, not a pixel changed: the
// sun then casts the shadows of this one render, and the design's lighting stays as it was.
bool RenderCabinetShadows(HWND frame, const FrameCommandContext& context, WPARAM wParam, LPARAM lParam) {
  DesignSettings* s = context.settings;
  const bool lent = s && !s->sunlightOn && CountLitFixturesForCabinet(0) == 0;
  if (lent) s->sunlightOn = 1;
  const bool handled = Shared(frame, context, wParam, lParam);
  if (lent) s->sunlightOn = 0;
  return handled;
}

// 3D View > Refresh (F5): the plan and the 3D view drawn again. The plan's paint would redraw the
// 3D view, but the plan lies under it and is never painted: the 3D view is drawn again itself
// (after 3D Shadows, the plain view comes back).
bool Refresh(HWND frame, const FrameCommandContext& context, WPARAM wParam, LPARAM lParam) {
  const bool handled = Shared(frame, context, wParam, lParam);
  RequestViewRedraw();
  return handled;
}

bool Reflectivity(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  g_taken = ShowReflectivityDialog();
  return true;
}

enum class Step { kNone, kAlways, kWhenTaken };

struct CabinetCommandEntry {
  int first, last;  // the ids the entry takes, both included
  FrameCommandHandler handler;
  const char* undoLabel;  // null: no undo step
  Step step;
};

// The whole table: every id Carcassa carries out. The undo steps are recorded here, one per
// carried-out command, and by no command body.
const std::vector<CabinetCommandEntry>& CabinetCommands() {
  using S = Step;
  static const std::vector<CabinetCommandEntry> table = {
      {kCmdFileExit, kCmdFileExit, Exit, nullptr, S::kNone},
      {kCmdFileNew, kCmdFileNew, Shared, nullptr, S::kNone},
      {kCmdFileClose, kCmdFileClose, Shared, nullptr, S::kNone},
      {kCmdEditCut, kCmdEditCut, Shared, "Cut", S::kAlways},
      {kCmdEditCopy, kCmdEditCopy, Shared, nullptr, S::kNone},
      {kCmdEditPaste, kCmdEditPaste, Shared, "Paste", S::kWhenTaken},
      {kCmdEditDelete, kCmdEditDelete, Shared, "Delete", S::kAlways},
      {kCmdEditSelectAll, kCmdEditDeselectAndLock, Selecting, nullptr, S::kNone},
      {kCmdViewToolBar, kCmdViewToolBar, Shared, nullptr, S::kNone},
      {kCmdViewFitToWindow, kCmdViewFitToWindow, Shared, nullptr, S::kNone},
      {kCmdEditGroup, kCmdEditGroup, Shared, nullptr, S::kNone},
      {kCmdViewZoomOne, kCmdViewZoomOne, Shared, nullptr, S::kNone},
      {kCmdDesignTitlePlain, kCmdDesignTitleFloorName, Shared, nullptr, S::kNone},
      {kCmdHelpContents, kCmdHelpNothing, Shared, nullptr, S::kNone},
      {kCmdViewPlan, kCmdViewPlan, Shared, nullptr, S::kNone},
      {kCmd3DLotLeft, kCmdViewWalkHeading, Shared, nullptr, S::kNone},
      {kCmdViewPerspective, kCmd3DDrawingStyle5, Shared, nullptr, S::kNone},
      {kCmdViewPerspectiveHeading, kCmdViewPerspectiveHeading, Shared, nullptr, S::kNone},
      {kCmd3DWalkThrough, kCmd3DFlyAround, Shared, nullptr, S::kNone},
      {kCmdEditClear, kCmdEditClear, Shared, "Delete", S::kAlways},
      {kCmdViewRefresh, kCmdViewRefresh, Refresh, nullptr, S::kNone},
      {kCmdEditGroupObjects, kCmdEditGroupObjects, Shared, nullptr, S::kNone},
      {kCmdHelpIndex, kCmdHelpIndex, Shared, nullptr, S::kNone},
      {kCmd3DWalkThroughElevation, kCmd3DFlyAroundAltitude, Shared, nullptr, S::kNone},
      {kCmd3DReset, kCmd3DReset, ResetCabinetView, nullptr, S::kNone},
      {kCmd3DLighting, kCmd3DLighting, Shared, "3D Lighting", S::kWhenTaken},
      {kCmdViewResetPlan, kCmdViewResetPlan, Shared, "Reset Plan View", S::kAlways},
      {kCmd3DClickMode6, kCmdWindowVivascope, Shared, nullptr, S::kNone},
      {kCmdDesignFirstFloor, kCmdDesignViewWorkingFloor, Shared, "View Working Floor", S::kAlways},
      {kCmd3DFinalRenderOn, kCmd3DShadows - 1, Shared, nullptr, S::kNone},
      {kCmd3DShadows, kCmd3DShadows, RenderCabinetShadows, nullptr, S::kNone},
      {kCmd3DQualityLow, kCmd3DQualityExcellent, Shared, nullptr, S::kNone},
      {kCmd3DFieldOfView1, kCmd3DFieldOfView5, Shared, nullptr, S::kNone},
      {kCmd3DLucidra, kCmd3DLucidra, Shared, nullptr, S::kNone},
      {kCmd3DShadowLow, kCmd3DShadowHigh, Shared, nullptr, S::kNone},
      {kCmd3DElevationView1, kCmd3DElevationView4, Shared, nullptr, S::kNone},
      {kCmdEditUndo, kCmdEditUndo, Undo, nullptr, S::kNone},
      {kCmdEditRedo, kCmdEditRedo, Redo, nullptr, S::kNone},
      {kCmdEditGroupLibraryObjects, kCmdEditGroupGathering, Shared, nullptr, S::kNone},
      {kCmdHelpContext, kCmdHelpContext, Shared, nullptr, S::kNone},
      {kCabCmdReadExchange, kCabCmdReadExchange, ReadExchange, nullptr, S::kNone},
      {kCabCmdWriteReply, kCabCmdWriteReply, WriteBack, nullptr, S::kNone},
      {kCabCmdOpen, kCabCmdOpen, OpenCabinet, " ", S::kWhenTaken},
      {kCabCmdSave, kCabCmdSaveAs, SaveCabinet, nullptr, S::kNone},
      {kCabCmdExport, kCabCmdExport, ExportCabinet, nullptr, S::kNone},
      {kCabCmdWriteCabinetFile, kCabCmdWriteCabinetFile, HandBackFile, nullptr, S::kNone},
      {kCabCmdReflection, kCabCmdReflection, Reflectivity, "", S::kWhenTaken},
      {kCabCmdSizeFirst, kCabCmdOverhang, SizeCommand, "", S::kWhenTaken},
      {kCabCmdBacksplash, kCabCmdBacksplash, Backsplash, "", S::kAlways},
      {kCabCmdDrawers, kCabCmdDrawers, Drawers, "", S::kAlways},
      {kCabCmdWizard, kCabCmdWizard, Wizard, " ", S::kWhenTaken},
      {kCabCmdWizard + 1, kCabCmdSizeLast, SizeCommand, "", S::kWhenTaken},
      {kCmdFileCloseAll, kCmdFileCloseAll, Shared, nullptr, S::kNone},
  };
  return table;
}

const CabinetCommandEntry* FindCabinetCommand(int id) {
  for (const CabinetCommandEntry& e : CabinetCommands())
    if (id >= e.first && id <= e.last) return &e;
  return nullptr;
}

// Runs an entry of the table: the body with the ring held (a body and the commands it sends
// record nothing of their own), then the entry's one step.
bool RunCabinetCommand(HWND frame, const FrameCommandContext& context, WPARAM wParam, LPARAM lParam) {
  const CabinetCommandEntry* entry = FindCabinetCommand(LOWORD(wParam));
  if (!entry) return false;
  UndoRing& ring = CabinetUndoRing;
  const bool wasHeld = ring.held;
  const int32_t asked = ring.heldSteps;
  const bool wasTaken = g_taken;
  g_taken = true;
  ring.held = true;
  const bool handled = entry->handler(frame, context, wParam, lParam);
  ring.held = wasHeld;
  // A body of the engine says it was carried through by asking for its step.
  const bool taken = entry->handler == Shared ? ring.heldSteps != asked : g_taken;
  g_taken = wasTaken;
  if (handled && entry->undoLabel &&
      (entry->step == Step::kAlways || (entry->step == Step::kWhenTaken && taken)))
    PushUndoStateForCabinet(*entry->undoLabel ? LookupUiText(entry->undoLabel) : entry->undoLabel);
  // The side panel shows the cabinet as the command left it.
  if (handled && entry->undoLabel) UpdatePropertiesPaneForCabinet(true);
  return handled;
}

}  // namespace

void InstallCabinetCommands() {
  for (const CabinetCommandEntry& e : CabinetCommands()) RegisterProgramFrameCommands(e.first, e.last, RunCabinetCommand);
}

// Commands 1, 2, 3, 9000, 5221 to 5223, 5307 and the recent designs run without a design.
bool CabinetCommandRunsWithoutDesign(int id) {
  switch (id) {
    case kCmdFileExit: case kCmdFileNew: case kCmdFileOpen: case kCmdFileCloseAll:
    case kCmdNoDesign5221: case kCmdNoDesign5222: case kCmdNoDesign5223: case kCmdFileOpenStartupDesign:
      return true;
    default:
      return id >= kCmdFileRecentFirst && id <= kCmdFileRecentLast;
  }
}

namespace {

// A lone unit letter: Casarix's cabinet command started Carcassa without an exchange file.
bool IsUnitLetter(const std::string& line) {
  return line.size() == 1 && (line[0] == 'M' || line[0] == 'E' || line[0] == 'm' || line[0] == 'e');
}

}  // namespace

int RunCabinetProgram(HINSTANCE instance, const char* commandLine) {
  std::string line = commandLine ? commandLine : "";
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.erase(line.begin());
  CabinetDirectStart = IsUnitLetter(line);
  CabinetDirectUnit = CabinetDirectStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(line[0]))) : 'E';
  if (CabinetDirectStart) line.clear();
  CabinetArrowKeyNavigation = 0;
  CabinetFlyAroundFieldOfView = 38.0f;
  CabinetOtherFieldOfView = 45.0f;
  CarcassaStartupComplete = false;
  CabinetClosingNoticePosted = false;
  CabinetReceived = false;
  ReceivedCabinet = {};
  CountertopReflectivity = 25.0f;
  PieceIncrement = 1.0f;
  CabinetExchangePath.clear();
  LastAddOnExchangeHeader = {};
  AddOnExchangeHeaderStep = TakeAddOnExchangeHeader;
  // A press of a mouse button stops a final render.
  SetRenderEscapePoll(RenderCancelPressForCabinet);
  const int code = RunProgramWithProfile(CarcassaProfile(), instance, nullptr, line.c_str(), SW_SHOW);
  SetRenderEscapePoll(nullptr);
  RemoveUndoSnapshotsForCabinet();
  AddOnExchangeHeaderStep = nullptr;
  CarcassaStartupComplete = false;
  return code;
}

bool RegisterWindowClassesForCabinet(HINSTANCE instance) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return RegisterWindowClasses(instance);
}

std::string GetHelpFilePathForCabinet() { return TheProgram().folder + "\\PlugIns\\Carcassa\\Carcassa.chm"; }

LRESULT FrameWindowProcForCabinet(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return FrameWindowProc(frame, message, wParam, lParam);
}

bool HandleFrameCommandForCabinet(HWND frame, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return HandleFrameCommand(frame, wParam, lParam);
}

void RedrawPaneArea(WPARAM, LPARAM) { FlushPendingRedraws(); }
