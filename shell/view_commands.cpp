// The display switches of the View menu, the ToolGuides switch of the Help menu and the
// arrangement of the design windows of the Window menu.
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
#include "view3d/design_model.h"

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
  for (int id : {kCmdViewNothing, kCmdHelpNothing, kCmdViewNothing5242, kCmdViewNothing5243, kCmdViewNothing5244})
    RegisterFrameCommands(id, id, DoNothing);
  for (int id : {kCmdViewHook22, kCmdViewHook40, kCmdViewHook41, kCmdViewHook42, kCmdViewHook5001, kCmdViewHook5016,
                 kCmdViewHook5021, kCmdViewHook5022, kCmdViewHook5137, kCmdViewHook5144, kCmdViewHook5147})
    RegisterFrameCommands(id, id, RunEmptyHook);
}
