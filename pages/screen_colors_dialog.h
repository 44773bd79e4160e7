// "Screen Colors": the colours the plan draws each plan category, the fills, the grid lines, the
// background and the crosshair in, and the two backgrounds of the 3D wire-frame and Lucidra
// styles. A picked colour is applied at once, so the plan previews it; Cancel puts every colour
// back.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;

// Runs the dialog over the frame window; 1 after OK, 0 after Cancel or without settings.
int ShowScreenColorsDialog(DesignSettings* settings);
INT_PTR CALLBACK ScreenColorsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Paints one swatch: white, the colour (the low byte of each channel) inset on every side, a
// black line round it; then validates it.
void DrawColorSwatch(HWND dialog, int swatch, int16_t red, int16_t green, int16_t blue, int inset);
