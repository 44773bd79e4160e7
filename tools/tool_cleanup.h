// What the plan tools leave behind when a design closes or the snap pane is hidden.
#pragma once

#include <cstdint>

#include "core/geometry/snap_kinds.h"
#include "platform/wintypes.h"

// The active snap mode (a ToolId 500 to 508; 500 is no snap) and the snap pane's sticky flag,
// which keeps a chosen mode after use.
extern int32_t ActiveSnapMode;
extern uint8_t SnapModeSticky;
inline constexpr int32_t kNoSnapMode = 500;

// Unlinks and frees the pending tool's temporary object, then marks the active design as having
// no pending tool (-1) and no linked temporary object.
void DiscardToolTempObject();
// After a use: with the snap pane present, a mode other than 500 that is not locked (sticky), or
// the one-use mode 510 locked or not, goes back to 500, whose button becomes the pressed and hot
// one; both buttons are redrawn.
void ClearSnapMode();

// The last snap mode of the editor; its modes run from kNoSnapMode to here.
inline constexpr int32_t kLastSnapMode = 508;
// The snap mode that lasts one use whatever the lock: it is never held and shows no locked picture,
// and a double click on its button only beeps.
inline constexpr int32_t kOneUseSnapMode = 510;
// Set by the callers of CycleSnapMode (the plan key handler, the tools' pointer loops) around
// their call: the mode steps only while it is set.
extern uint8_t SnapTabAllowed;
// Steps the snap mode to the next one, or to the previous one while Shift is held (read at this
// moment), wrapping between 500 and 508; the new mode's button becomes the pressed and hot one
// and both buttons are redrawn. The sticky flag stays as it is and no dialog opens. False
// without the snap pane, while not allowed, or when the mode has no button.
bool CycleSnapMode();
// The same with the direction given.
bool StepSnapMode(bool backward);

// The program's snap modes (the profile's, else the editor's 500 to 508), the kind of a mode and
// the button of a mode: found from the current button by the profile's walk, else by its ToolId.
const SnapModeTable& CurrentSnapModes();
SnapKind SnapKindOfMode(int32_t mode);
HWND SnapButtonOfMode(int32_t mode);

// No snap mode, not locked, no stepping allowed: the state at start. Nothing is redrawn.
void ResetSnapState();
