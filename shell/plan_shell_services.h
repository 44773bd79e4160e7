// The shell's answer to the plan's key-down request (services/shell_requests.h).
#pragma once

#include "platform/wintypes.h"
#include "services/drawing.h"  // MovePenTo, DrawTextAtPen
#include "services/frame_panes.h"  // FlushPendingRedraws
#include "services/shell_requests.h"
#include "services/status_bar.h"  // ShowStatusHelp

// The program's key-down handling behind HandlePlanKeyDown.
void HandleFramePlanKeyDown(WPARAM wParam, LPARAM lParam);
// Delete and Backspace delete the selection, the arrows nudge it (with Shift, Left and Right turn
// it when `turnWithShift`), each an undo step; false for any other key.
bool HandleSelectionEditKey(WPARAM key, bool turnWithShift);
