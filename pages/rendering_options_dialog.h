// "Rendering Options": how finely curved parts are built in 3D: custom windows and doors, their
// trims, base trims and crown mouldings, and Shapewright objects, each 2 to 10.
#pragma once

#include "platform/wintypes.h"

inline constexpr int kRenderingOptionsDialogId = 3200;

// Runs the dialog over the active design; true after OK (the four qualities written and the 3D
// view marked for a redraw).
bool ShowRenderingOptionsDialog();
INT_PTR CALLBACK RenderingOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
