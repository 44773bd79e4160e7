// The window procedures of the animator's 3D view: the editor's "VivascopeClass" frame and
// "RenderClass" window under the animator's profile (the frame holds the render window over the
// field-of-view strip alone; every paint of the render window renders).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// The field-of-view step, 5316 (narrowest) to 5320 (widest); 5318 at start.
extern int32_t AnimatorFieldOfViewStep;

LRESULT VivascopeWindowProcForDadaraza(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT RenderWindowProcForDadaraza(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
