/*
 * Forwards each message unchanged to the shared window procedures, with an AsAnimator object alive
 * around the call.
 */
#include "apps/animator/engine/view_windows.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "window3d/render_window.h"
#include "window3d/vivascope_frame.h"

int32_t AnimatorFieldOfViewStep = 5318;

LRESULT VivascopeWindowProcForDadaraza(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Must stay a named local: an unnamed temporary would be destroyed before the call below.
  AsAnimator animator;
  return VivascopeFrameWindowProc(window, message, wParam, lParam);
}

LRESULT RenderWindowProcForDadaraza(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  AsAnimator animator;
  return RenderWindowProc(window, message, wParam, lParam);
}
