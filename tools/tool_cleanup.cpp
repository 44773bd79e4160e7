#include "tools/tool_cleanup.h"

#include "core/design.h"
#include "platform/ui/ui.h"
#include "services/tool_button_panes.h"
#include "tools/snap_pane.h"

int32_t ActiveSnapMode = kNoSnapMode;
uint8_t SnapModeSticky = 0;
uint8_t SnapTabAllowed = 0;

void ResetSnapState() {
  ActiveSnapMode = kNoSnapMode;
  SnapModeSticky = 0;
  SnapTabAllowed = 0;
}

// The tools do not make temporary objects yet, so only the design's markers are reset.
void DiscardToolTempObject() {
  if (!ActiveDesign) return;
  ActiveDesign->pendingTool = -1;
  ActiveDesign->temporaryObjectLinked = 0;
}

void ClearSnapMode() {
  if (!SnapPaneExists() || ActiveSnapMode == kNoSnapMode || SnapModeSticky) return;
  HWND button = ToolButtonOf(kNoSnapMode);
  if (!button) return;
  ChooseSnapButton(kNoSnapMode, button);
}

bool CycleSnapMode() {
  if (!SnapPaneExists() || !SnapTabAllowed) return false;
  const bool backward = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
  int32_t mode = ActiveSnapMode + (backward ? -1 : 1);
  if (mode < kNoSnapMode) mode = kLastSnapMode;
  if (mode > kLastSnapMode) mode = kNoSnapMode;
  HWND button = ToolButtonOf(mode);
  if (!button) return false;
  ChooseSnapButton(mode, button);
  return true;
}
