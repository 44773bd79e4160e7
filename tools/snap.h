// Snapping of window points to design coordinates.
#pragma once

#include "platform/wintypes.h"

// The window point converted to design coordinates and snapped by the active tool's rules.
void SnapPoint(LONG windowX, LONG windowY, float* x, float* y, float* z, int flag, const void* event, int flag2);
