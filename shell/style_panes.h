// The frame's panes that show what the selection has in common.
#pragma once

#include "platform/wintypes.h"
#include "services/shell_requests.h"

#include <cstdint>

struct ElevationPaneState;

// The optional style tool-button pane of the frame, or null.
extern HWND StyleToolPaneWindow;

// Shows the elevation of the selection in the elevation pane (shell/elevation_pane.cpp): the
// marker at a whole value, the bar, and the tool tip. Needs the pane and an active design.
void UpdateElevationPane(const ElevationPaneState* state);

// The shell's answers to RedrawStyleToolPane and ShowElevationState: the style tool pane redrawn
// at once with its children (when it exists and a design is active); the state handed to the
// elevation pane (with an active design).
void RedrawFrameStyleToolPane(int32_t enable);
void ShowFrameElevationState(const ElevationPaneState* state);
