// The frame's panes that show what the selection has in common.
#pragma once

#include "platform/wintypes.h"

struct ElevationPaneState;

// The optional style tool-button pane of the frame, or null.
extern HWND StyleToolPaneWindow;

// Shows the elevation of the selection in the elevation pane.
void UpdateElevationPane(const ElevationPaneState* state);
