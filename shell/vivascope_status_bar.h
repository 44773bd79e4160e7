// The thin status bar along the bottom of the 3D view window.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

extern HWND VivascopeStatusBarWindow;
// Set while the final renderer's reflection pass runs; the bar is then left alone.
extern uint8_t ReflectionPassRunning;

// Fills the whole bar with the button-face colour, unless the reflection pass runs.
void ClearVivascopeStatusBar();
