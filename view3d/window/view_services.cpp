#include "view3d/window/view_services.h"

#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/input_polling.h"
#include "shell/status_bar.h"
#include "shell/vivascope_status_bar.h"
#include "view3d/design_model.h"
#include "view3d/window/view3d_window.h"

HWND CutawaySliderWindow = nullptr;

// Not built yet: does nothing (there is no cut-away slider).
void ComputeCutawayRange() {}
// Not built yet: does nothing (there is no cut-away slider).
void PositionCutawaySliderThumb() {}
// Not built yet: does nothing (the sky is not drawn).
void UpdateSkyTextureOffsets(DesignSettings*) {}
// Not built yet: does nothing (the render window keeps its cursor).
void UpdateRenderWindowCursor() {}

// The sky is not drawn yet: nothing to bring up to date.
void UpdateSkyForViewChange() {}

// ----- the rebuild driver's view -----

namespace {

HCURSOR g_cursorBeforeRebuild = nullptr;
int g_rebuildCursorDepth = 0;

bool RebuildWindowsExist() { return ViewFrameWindow && IsWindow(ViewFrameWindow) && View3DWindow && IsWindow(View3DWindow); }
bool RebuildRenderWindowVisible() { return View3DWindow && IsWindowVisible(View3DWindow); }

// The old picture goes before the rebuild starts: the frame is repainted without it.
void RepaintFrameWithoutPicture() {
  ShowWindow(View3DWindow, SW_HIDE);
  RedrawWindow(ViewFrameWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ShowWindow(View3DWindow, SW_SHOW);
}

void HideViewFrame() {
  if (ViewFrameWindow) ShowWindow(ViewFrameWindow, SW_HIDE);
}

void ResetRebuildStatus() {
  ResetStatusBars();
  ClearVivascopeStatusBar();
}

void RebuildBusyAnimation(bool on) {
  if (on) {
    StartBusyIndicator();
    BusyIndicatorActive = 1;
    ClearVivascopeStatusBar();
  } else {
    ResetBusyIndicator();
  }
}

void RebuildBusyCursor(bool on) {
  if (on) {
    if (g_rebuildCursorDepth++ == 0) g_cursorBeforeRebuild = SetCursor(LoadCursor(nullptr, IDC_APPSTARTING));
  } else if (g_rebuildCursorDepth > 0 && --g_rebuildCursorDepth == 0) {
    SetCursor(g_cursorBeforeRebuild);
  }
}

}  // namespace

void InstallView3DHost() {
  View3DHost host{};
  host.windowsExist = RebuildWindowsExist;
  host.renderWindowVisible = RebuildRenderWindowVisible;
  host.repaintFrameWithoutPicture = RepaintFrameWithoutPicture;
  host.hideFrame = HideViewFrame;
  host.escapePressed = IsEscapePressed;
  host.showAnimatedStatus = ShowAnimatedStatusText;
  host.resetStatusBars = ResetRebuildStatus;
  host.busyAnimation = RebuildBusyAnimation;
  host.setBusyCursor = RebuildBusyCursor;
  SetView3DHost(host);
}
