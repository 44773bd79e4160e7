// The display switches of the View menu, the ToolGuides switch of the Help menu, the layouts of
// the plan and the 3D view and the arrangement of the design windows of the Window menu.
#include "core/localisation.h"
#include "files/undo_push.h"
#include "plan/measurix.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/preferences.h"
#include "core/program_identity.h"
#include "materials/design_palettes.h"
#include "materials/palette_bar.h"
#include "plan/plan_view.h"
#include "shell/startup.h"
#include "view3d/design_model.h"
#include "view3d/window/view3d_window.h"
#include "view3d/window/view_services.h"

namespace {

inline constexpr const char* kToolGuidesOffNote =
    "To reactivate ToolGuides, choose \"Show ToolGuides\" from the \"Help\" menu.\n\nRight-click the mouse button "
    "on any object to instantly access ToolGuides.";

void RedrawNow(HWND window) {
  if (!window) return;
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

bool Refresh(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (context.hasCanvas) {
    Design3DRebuildPending = true;
    InvalidatePlanView();
  }
  return true;
}

// The on/off switches kept in the settings that only need the plan redrawn and an undo step.
struct SettingsSwitch {
  int id;
  uint8_t DesignSettings::*field;
  const char* undoLabel;
  bool needsCanvas;  // the canvas is redrawn at once, and nothing happens without one
};
constexpr SettingsSwitch kSwitches[] = {
    {kCmdViewGridVisible, &DesignSettings::gridVisible, "Grid Visible", false},
    {kCmdViewSnapToGrid, &DesignSettings::snapToGrid, "Snap to Grid", false},
    {kCmdViewAutoDimensioning, &DesignSettings::autoDimensioning, "Automatic Dimensioning", true},
    {kCmdViewCallouts, &DesignSettings::openingCallouts, "Window/Door Callouts", true},
    {kCmdViewTopographyLines, &DesignSettings::showTopographyLines, "Show Topography Lines", false},
};

bool ToggleSetting(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  for (const SettingsSwitch& sw : kSwitches) {
    if (sw.id != id) continue;
    DesignSettings* s = context.settings;
    if (sw.needsCanvas && (!context.hasCanvas || !s)) return true;
    if (s) s->*sw.field = !(s->*sw.field);
    HWND toolBar = ActiveDesign ? ActiveDesign->toolBarWindow : nullptr;
    switch (id) {
      case kCmdViewGridVisible:
        if (!s) break;
        if (toolBar) InvalidateRect(toolBar, nullptr, TRUE);
        InvalidatePlanView();
        break;
      case kCmdViewSnapToGrid:
        if (s && s->toolBarShown && toolBar) InvalidateRect(toolBar, nullptr, TRUE);
        break;
      case kCmdViewTopographyLines: InvalidatePlanView(); break;
      default: RedrawNow(ActivePlanCanvas); break;
    }
    // Recorded whether or not there were settings: the undo ring keeps no step for a design
    // that did not change.
    PushUndoState(LookupUiText(sw.undoLabel));
  }
  return true;
}

// 5263 dotted grid, 5264 lined grid.
bool ChooseGridStyle(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  const bool dots = LOWORD(wParam) == kCmdViewGridDots;
  if (context.settings) {
    context.settings->gridStyle = dots ? 2 : 1;
    InvalidatePlanView();
  }
  PushUndoState(LookupUiText(dots ? "Grid Dot Style" : "Grid Line Style"));
  return true;
}

bool ToggleMeasurix(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  DesignRecord* design = ActiveDesign;
  design->measurixShown = !design->measurixShown;
  if (design->measurixShown) CenterMeasurix();
  RedrawNow(design->readoutStrip);
  InvalidatePlanView();
  return true;
}

bool CentreMeasurix(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  CenterMeasurix();
  return true;
}

bool ToggleCrossHairs(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  s->crossHairsShown = !s->crossHairsShown;
  SaveCrossHairsVisibleFrom(s);
  if (ActivePlanCanvas) SetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR, (LONG_PTR)LoadCursor(nullptr, IDC_ARROW));
  return true;
}

bool ToggleToolGuides(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (Prefs().toolGuides) {
    MessageBox(nullptr, LookupUiText(kToolGuidesOffNote), LookupUiText(ProgramTitle),
               MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    Prefs().toolGuides = false;
  } else {
    Prefs().toolGuides = true;
  }
  SaveToolGuides();
  return true;
}

// The MDI client arranges the design windows; the frame's default processing sees the command
// as well.
bool ArrangeDesignWindows(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  if (!MdiClientWindow) return false;
  switch (LOWORD(wParam)) {
    case kCmdWindowCascade: SendMessage(MdiClientWindow, WM_MDICASCADE, 0, 0); break;
    case kCmdWindowTileHorizontal: SendMessage(MdiClientWindow, WM_MDITILE, MDITILE_HORIZONTAL, 0); break;
    case kCmdWindowArrangeIcons: SendMessage(MdiClientWindow, WM_MDIICONARRANGE, 0, 0); break;
    default: SendMessage(MdiClientWindow, WM_MDITILE, MDITILE_VERTICAL, 0); break;
  }
  return false;
}

bool DoNothing(HWND, const FrameCommandContext&, WPARAM, LPARAM) { return true; }

bool RunEmptyHook(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  EmptyCommandHook();
  return true;
}

// ----- layouts of the plan and the 3D view -----

bool RenderWindowShown() { return View3DWindow && IsWindowVisible(View3DWindow); }
bool NarrowScreen() { return ScreenWidth < 820; }

// The design window of the plan canvas, restored when maximised, placed, then maximised or shown
// normally.
void PlaceDesignWindow(int x, int y, int width, int height, bool maximise) {
  HWND design = ActivePlanCanvas ? GetParent(ActivePlanCanvas) : nullptr;
  if (!design || !MdiClientWindow) return;
  if (IsZoomed(design)) SendMessage(MdiClientWindow, WM_MDIRESTORE, (WPARAM)design, 0);
  MoveWindow(design, x, y, width, height, TRUE);
  if (maximise) SendMessage(MdiClientWindow, WM_MDIMAXIMIZE, (WPARAM)design, 0);
  else ShowWindow(design, SW_SHOWNORMAL);
}

void PlacePlanFull() {
  RECT m{};
  if (MdiClientWindow) GetClientRect(MdiClientWindow, &m);
  const int w = m.right - m.left, h = m.bottom - m.top;
  PlaceDesignWindow(1, 1, w - 2, h - 2, true);
}

// Before the view is shown again: its scene is built anew and the palettes leave their edit mode.
void PrepareHiddenView() {
  if (RenderWindowShown()) return;
  Design3DRebuildPending = true;
  SetPaletteEditMode(0);
}

// The 3D view frame comes up where it was placed: shown (with a pending rebuild run) when it
// was hidden, then on top of the panes with the cursor of the 3D window.
void BringUpViewFrame() {
  if (!IsWindowVisible(ViewFrameWindow)) {
    ShowWindow(ViewFrameWindow, SW_SHOW);
    if (Design3DRebuildPending) RebuildDesign3D();
    RedrawWindow(ViewFrameWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (ViewPaletteBarWindow && IsWindowVisible(ViewPaletteBarWindow)) LayoutPaletteBar(1);
  }
  SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  UpdateRenderWindowCursor();
}

// The 3D view frame over the lower right of the MDI client; `shorten` is 30 for the quarter
// view and 31 for the default place.
void MoveViewFrameToQuarter(HWND frame, int shorten) {
  RECT f{}, m{};
  GetClientRect(frame, &f);
  GetClientRect(MdiClientWindow, &m);
  const int w = m.right - m.left;
  int a = (int)(w / 2.0 - shorten);
  if (NarrowScreen()) a -= 30;
  const int b = (int)(a * 0.7);
  const int width = m.right - m.left - a + 3 - (GetSystemMetrics(SM_CXVSCROLL) + 2);
  const int height = m.bottom - m.top - b - 3 - (GetSystemMetrics(SM_CYHSCROLL) + 2);
  MoveWindow(ViewFrameWindow, f.left + 24 + a, f.top + 29 + b, width, height, FALSE);
}

bool ViewWindowsExist() { return ViewFrameWindow && View3DWindow && MdiClientWindow; }

bool LayoutPlanFull(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (ViewFrameWindow) ShowWindow(ViewFrameWindow, SW_HIDE);
  PlacePlanFull();
  return true;
}

bool LayoutQuarter(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  PlacePlanFull();
  if (!ViewWindowsExist()) return true;
  MoveViewFrameToQuarter(frame, 30);
  PrepareHiddenView();
  BringUpViewFrame();
  return true;
}

// The default place of the 3D view frame (after a new design, and when the palette edit mode
// ends): only moved.
bool LayoutDefault(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (ViewFrameWindow && MdiClientWindow) MoveViewFrameToQuarter(frame, 31);
  return true;
}

bool LayoutSplit(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  RECT f{}, m{};
  GetClientRect(frame, &f);
  if (MdiClientWindow) GetClientRect(MdiClientWindow, &m);
  const int w = m.right - m.left, h = m.bottom - m.top;
  PlaceDesignWindow(1, 0, (m.right + m.left) / 2 - (NarrowScreen() ? 44 : 0), h, false);
  ResetPlanView();
  if (!ViewWindowsExist()) return true;
  const int x0 = f.left + 25, y0 = f.top + 30, half = w / 2;
  PrepareHiddenView();
  ShowWindow(ViewFrameWindow, SW_HIDE);
  if (NarrowScreen()) MoveWindow(ViewFrameWindow, x0 + half - 41, y0 - 4, half + 44, h, FALSE);
  else MoveWindow(ViewFrameWindow, x0 + half + 3, y0 - 4, half, h, FALSE);
  BringUpViewFrame();
  return true;
}

bool Layout3DFull(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!ViewWindowsExist()) return true;
  RECT f{}, m{};
  GetClientRect(frame, &f);
  GetClientRect(MdiClientWindow, &m);
  const int w = m.right - m.left, h = m.bottom - m.top;
  PrepareHiddenView();
  ShowWindow(ViewFrameWindow, SW_HIDE);
  MoveWindow(ViewFrameWindow, f.left + 24, f.top + 29 - 6, w + 6, h - GetSystemMetrics(SM_CYHSCROLL) + 2, FALSE);
  BringUpViewFrame();
  return true;
}

// "Tarvo! Vivascope": the 3D view goes when it is up, and comes up where it was otherwise.
bool ShowOrHideVivascope(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!ViewFrameWindow || !View3DWindow) return true;
  if (RenderWindowShown()) {
    ShowWindow(ViewFrameWindow, SW_HIDE);
    return true;
  }
  SetPaletteEditMode(0);
  ShowWindow(ViewFrameWindow, SW_SHOW);
  if (Design3DRebuildPending) RebuildDesign3D();
  RedrawWindow(ViewFrameWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  SetWindowPos(ViewFrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  UpdateRenderWindowCursor();
  return true;
}

}  // namespace

void RegisterViewCommands() {
  RegisterFrameCommands(kCmdViewRefresh, kCmdViewRefresh, Refresh);
  for (const SettingsSwitch& sw : kSwitches) RegisterFrameCommands(sw.id, sw.id, ToggleSetting);
  RegisterFrameCommands(kCmdViewGridDots, kCmdViewGridLines, ChooseGridStyle);
  RegisterFrameCommands(kCmdViewMeasurix, kCmdViewMeasurix, ToggleMeasurix);
  RegisterFrameCommands(kCmdViewCentreMeasurix, kCmdViewCentreMeasurix, CentreMeasurix);
  RegisterFrameCommands(kCmdViewCrosshair, kCmdViewCrosshair, ToggleCrossHairs);
  RegisterFrameCommands(kCmdHelpToolGuides, kCmdHelpToolGuides, ToggleToolGuides);
  RegisterFrameCommands(kCmdWindowCascade, kCmdWindowTileVertical, ArrangeDesignWindows);
  RegisterFrameCommands(kCmdWindowPlanFull, kCmdWindowPlanFull, LayoutPlanFull);
  RegisterFrameCommands(kCmdWindow3DQuarter, kCmdWindow3DQuarter, LayoutQuarter);
  RegisterFrameCommands(kCmdWindowSplit, kCmdWindowSplit, LayoutSplit);
  RegisterFrameCommands(kCmdWindow3DFull, kCmdWindow3DFull, Layout3DFull);
  RegisterFrameCommands(kCmdWindowNormalLayout, kCmdWindowNormalLayout, LayoutDefault);
  RegisterFrameCommands(kCmdWindowVivascope, kCmdWindowVivascope, ShowOrHideVivascope);
  for (int id : {kCmdViewNothing, kCmdHelpNothing, kCmdViewNothing5242, kCmdViewNothing5243, kCmdViewNothing5244})
    RegisterFrameCommands(id, id, DoNothing);
  for (int id : {kCmdViewHook22, kCmdViewHook40, kCmdViewHook41, kCmdViewHook42, kCmdViewHook5001, kCmdViewHook5016,
                 kCmdViewHook5021, kCmdViewHook5022, kCmdViewHook5137, kCmdViewHook5144, kCmdViewHook5147})
    RegisterFrameCommands(id, id, RunEmptyHook);
}
