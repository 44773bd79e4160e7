// The shell's answer to the plan's key-down request (services/shell_requests.h).
#pragma once

#include "platform/wintypes.h"
#include "services/drawing.h"  // MovePenTo, DrawTextAtPen
#include "services/frame_panes.h"  // FlushPendingRedraws
#include "services/shell_requests.h"
#include "services/status_bar.h"  // ShowStatusHelp

// The program's key-down handling behind HandlePlanKeyDown.
void HandleFramePlanKeyDown(WPARAM wParam, LPARAM lParam);
// What Delete and Backspace take away: the selected objects (the main program's keys), or, as
// Edit > Clear does, every selected part of any object too (an opening picked inside its wall).
enum class DeleteKeyReach { kSelectedObjects, kSelectedParts };
// Delete and Backspace delete the selection, the arrows nudge it (with Shift, Left and Right turn
// it when `turnWithShift`), each an undo step; false for any other key. An arrow key that belongs
// to the 3D view (the pointer over it, or the focus in it) moves its camera instead; `keyData` is
// the key message's lParam, whose repeat bit lets a held key speed up as in a drag.
bool HandleSelectionEditKey(WPARAM key, bool turnWithShift, LPARAM keyData = 0,
                            DeleteKeyReach reach = DeleteKeyReach::kSelectedObjects);
