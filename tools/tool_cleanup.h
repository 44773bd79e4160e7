// What the plan tools leave behind when a design closes or the snap pane is hidden.
#pragma once

#include <cstdint>

// The active snap mode (a ToolId 500 to 508; 500 is no snap) and the snap pane's sticky flag,
// which keeps a chosen mode after use.
extern int32_t ActiveSnapMode;
extern uint8_t SnapModeSticky;
inline constexpr int32_t kNoSnapMode = 500;

// Unlinks and frees the pending tool's temporary object, then marks the active design as having
// no pending tool (-1) and no linked temporary object.
void DiscardToolTempObject();
// Unless the snap pane's sticky flag is set, the snap mode goes back to 500 (no snap).
void ClearSnapMode();
