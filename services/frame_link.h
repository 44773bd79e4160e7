// How the editor reaches the frame window from outside it: it is the one window of the frame's
// class.
#pragma once

#include "platform/wintypes.h"

inline constexpr const char* kFrameClassName = "FrameClass";

// The frame window, or null while there is none.
HWND FindFrameWindow();
// Sends a command to the frame as its menu would; false when there is no frame.
bool SendFrameCommand(int command);
