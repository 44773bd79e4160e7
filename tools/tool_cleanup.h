// What the plan tools leave behind when a design closes or the snap pane is hidden.
#pragma once

#include <cstdint>

#include "plan/snap_modes.h"
#include "platform/wintypes.h"

// Unlinks and frees the pending tool's temporary object, then marks the active design as having
// no pending tool (-1) and no linked temporary object.
void DiscardToolTempObject();
// After a use: with the snap pane present, a mode other than 500 that is not locked (sticky), or
// the one-use mode 510 locked or not, goes back to 500, whose button becomes the pressed and hot
// one; both buttons are redrawn.
void ClearSnapMode();

// Steps the snap mode to the next one, or to the previous one while Shift is held (read at this
// moment), wrapping between 500 and 508; the new mode's button becomes the pressed and hot one
// and both buttons are redrawn. The sticky flag stays as it is and no dialog opens. False
// without the snap pane, while not allowed, or when the mode has no button.
bool CycleSnapMode();
// The same with the direction given.
bool StepSnapMode(bool backward);

// The button of a mode: found from the current button by the profile's walk, else by its ToolId.
HWND SnapButtonOfMode(int32_t mode);
