// A child window that shows a lit, textured cube drawn with OpenGL, turning on a timer.
#pragma once

#include "platform/wintypes.h"

#include <string>

// Registers the view's class (once) and creates the view as a visible child of `parent`.
// Null when the window or its GL context could not be made.
HWND CreateGlView(HWND parent, int x, int y, int width, int height, UINT id);

// Checks the view headless: its picture shows the cube with lit shading, and a timer step
// followed by a repaint turns it. Returns an empty string when all is well, else what failed.
std::string CheckGlView(HWND view);
