// The smoothing filter over a window's pixels.
#pragma once

#include "platform/wintypes.h"

// Sounds the default beep, then smooths the window's area (the size of its window rectangle, from
// the device context's window origin) in place as SmoothImageBox smooths an image: read through
// the context's pixels, each result written back as a palette-relative colour.
void SmoothWindowPixels(HDC dc, HWND window);
