#include "tools/tool_cleanup.h"

#include "core/design.h"

int32_t ActiveSnapMode = kNoSnapMode;
uint8_t SnapModeSticky = 0;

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
