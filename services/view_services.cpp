/*
 * Connects the shell to the 3D view: it turns a camera heading into sky texture offsets, picks the
 * render window's cursor from the viewing method, and supplies the callbacks for a 3D rebuild. The
 * sky and cursor functions work from design settings and do nothing when these are null. The
 * callbacks act on the frame, the render window and the shared busy indicator, and are handed over
 * together by InstallView3DHost.
 */
#include "services/view_services.h"
#include "view3d/render_state.h"

#include "core/program/profile/view3d.h"

#include "core/records/design.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/input_polling.h"
#include "services/cursors.h"
#include "services/program_services.h"
#include "services/status_bar.h"
#include "services/vivascope_status_bar.h"
#include "view3d/design_model.h"
#include "view3d/environment_lists.h"
#include "view3d/render_frame.h"
#include "services/view3d_window.h"

HWND CutawaySliderWindow = nullptr;


void UpdateSkyTextureOffsets(DesignSettings* s) {
  if (!s || (s->DisplayToggles3D & 0x40)) return;
  // A quarter turn of the heading scrolls the sky by one texture width; it runs the other way
  // around the look-at point. The aerial heading does not move it.
  // Without an aerial camera only the fly-around takes its own heading.
  const bool aerial = CurrentView3DProfile().aerialCamera;
  // Method 2 takes flyHeading under either profile; method 3 does so only with an aerial camera
  // and otherwise counts as walking.
  const bool walk = s->viewingMethod != 2 && (!aerial || s->viewingMethod != 3);
  // A heading of 90 gives o = -1; p is then 0 when walking and -2 when flying, so the pair spans
  // one texture width in opposite directions.
  const float o = (walk ? s->walkHeading : s->flyHeading) / -90.0f;
  const float p = walk ? o + 1 : o - 1;
  SkyTextureOffsets[0] = o;
  SkyTextureOffsets[1] = p;
  SkyTextureOffsets[2] = p;
  SkyTextureOffsets[3] = o;
}

void UpdateRenderWindowCursor() {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !View3DWindow) return;
  const bool arrowKeys = ArrowKeyNavigation(s);
  const char* name = nullptr;
  switch (s->viewingMethod) {
    case 1: name = arrowKeys ? "FootCursorLeftScroll" : "FootCursorLeft"; break;
    case 2: name = arrowKeys ? "Chopper1Scroll" : "Chopper1"; break;
    case 3: name = "AERIALSCROLL1"; break;
    default: return;
  }
  // This replaces the cursor of the window class, so other windows of the same class share it.
  // When no cursor is found, the previous one stays.
  if (HCURSOR cursor = FindProgramCursor(name))
    SetClassLongPtr(View3DWindow, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
}

void UpdateSkyForViewChange() {
  if (ActiveDesign && SkyEnabled && ActiveDesign->settings) UpdateSkyTextureOffsets(ActiveDesign->settings);
}

// ----- the rebuild driver's view -----

namespace {

HCURSOR g_cursorBeforeRebuild = nullptr;
int g_rebuildCursorDepth = 0;

bool RebuildWindowsExist() { return ViewFrameWindow && IsWindow(ViewFrameWindow) && View3DWindow && IsWindow(View3DWindow); }
bool RebuildRenderWindowVisible() { return View3DWindow && IsWindowVisible(View3DWindow); }

// The old picture goes before the rebuild starts: the frame is repainted without it.
void RepaintFrameWithoutPicture() {
  // The hide must come before the redraw, and RDW_UPDATENOW finishes the painting before the
  // window is shown again.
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
    // Only the outermost call saves the cursor. Two calls with true and two with false take the
    // depth through 1, 2, 1, 0, and just the last restores it; a surplus false is ignored.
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
  host.tickRenderProgress = TickRenderProgress;
  host.resetRenderProgress = [] { RenderStepNumber = 0; };
  SetView3DHost(host);
}
