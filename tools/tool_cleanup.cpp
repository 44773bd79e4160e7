#include "tools/tool_cleanup.h"

#include "core/design.h"
#include "platform/ui/ui.h"

int32_t ActiveSnapMode = kNoSnapMode;
uint8_t SnapModeSticky = 0;
uint8_t SnapTabAllowed = 0;

// The tools do not make temporary objects yet, so only the design's markers are reset.
void DiscardToolTempObject() {
  if (!ActiveDesign) return;
  ActiveDesign->pendingTool = -1;
  ActiveDesign->temporaryObjectLinked = 0;
}

// The snap pane's buttons are not drawn yet: only the mode changes.
void ClearSnapMode() {
  if (!SnapModeSticky) ActiveSnapMode = kNoSnapMode;
}

// The pane's buttons are not drawn yet, so only the mode steps.
bool CycleSnapMode() {
  if (!SnapTabAllowed) return false;
  const bool backward = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
  int32_t mode = ActiveSnapMode + (backward ? -1 : 1);
  if (mode < kNoSnapMode) mode = kLastSnapMode;
  if (mode > kLastSnapMode) mode = kNoSnapMode;
  ActiveSnapMode = mode;
  return true;
}
