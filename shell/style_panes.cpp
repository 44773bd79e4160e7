/*
 * Carries out the shell's redraw and elevation requests on the frame's panes, and ignores them
 * while no design is active.
 */
#include "shell/style_panes.h"

#include "core/records/design.h"
#include "platform/ui/paint.h"

HWND StyleToolPaneWindow = nullptr;

void RedrawFrameStyleToolPane(int32_t enable) {
  if (!enable || !ActiveSettings() || !StyleToolPaneWindow) return;
  RedrawWindow(StyleToolPaneWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void ShowFrameElevationState(const ElevationPaneState* state) {
  if (!state || !ActiveDesign) return;
  UpdateElevationPane(state);
}
