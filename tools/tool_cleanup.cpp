/*
 * Puts the snap pane back to its first mode after a use, steps through its modes and resets the
 * design's pending-tool markers. A mode change first looks up the button, so a mode without one
 * leaves the current mode in force.
 */
#include "tools/tool_cleanup.h"

#include "core/records/design.h"
#include "core/program/profile/tools.h"
#include "platform/ui/ui.h"
#include "services/tool_button_panes.h"
#include "tools/snap_pane.h"

// The tools do not make temporary objects yet, so only the design's markers are reset.
void DiscardToolTempObject() {
  if (!ActiveDesign) return;
  ActiveDesign->pendingTool = -1;
  ActiveDesign->temporaryObjectLinked = 0;
}

HWND SnapButtonOfMode(int32_t mode) {
  if (auto walk = CurrentToolsProfile().snapButtonFrom) return walk(ActiveSnapButton, ActiveSnapMode, mode);
  return ToolButtonOf(mode);
}

void ClearSnapMode() {
  const int32_t none = CurrentSnapModes().firstMode;
  if (!SnapPaneExists() || ActiveSnapMode == none) return;
  if (SnapModeSticky && ActiveSnapMode != kOneUseSnapMode) return;
  HWND button = SnapButtonOfMode(none);
  if (!button) return;
  ChooseSnapButton(none, button);
}

bool CycleSnapMode() { return StepSnapMode((GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0); }

bool StepSnapMode(bool backward) {
  if (!SnapPaneExists() || !SnapTabAllowed) return false;
  const SnapModeTable& modes = CurrentSnapModes();
  int32_t mode = ActiveSnapMode + (backward ? -1 : 1);
  // Stepping wraps at both ends: with modes 500 to 508, forward from 508 reaches 509 and becomes
  // 500, and backward from 500 reaches 499 and becomes 508.
  if (mode < modes.firstMode) mode = modes.LastMode();
  if (mode > modes.LastMode()) mode = modes.firstMode;
  HWND button = SnapButtonOfMode(mode);
  if (!button) return false;
  ChooseSnapButton(mode, button);
  return true;
}
