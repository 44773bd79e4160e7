// Process-wide state of the shell that the plan and the add-on guards read.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

// The frame window: owner of the pop-up menus and receiver of their WM_COMMAND.
extern HWND FrameWindow;
// Set while Shapewright holds an object of the design.
extern uint8_t ModellerOpen;
// Set while the content updater runs (between its open and closing messages).
extern uint8_t ContentUpdaterRunning;
