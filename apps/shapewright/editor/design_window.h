// The modeller's design window ("DocumentClass"): one MDI child for each open design, holding the
// design view, two scroll bars, a size box and the four-button strip ("MiscClass"). It makes the
// design and its settings (loading the saved preferences over them), keeps the active design in
// step with activation, scrolls the view over the working area and asks before it closes.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

LRESULT CALLBACK ModelDocumentWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ModelStripProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The child ids of a design window.
inline constexpr int kDesignViewId = 1, kHorizontalBarId = 3, kVerticalBarId = 4, kSizeBoxId = 5, kStripId = 6;

// Both scroll bars and the view's window origin from the working area, the zoom and the view's
// size: a working area narrower (or lower) than the view is centred on 0 with a range of 20 and
// the thumb at 10.
void UpdateViewScrollBars(HWND horizontal, HWND vertical);
// Scrolls the view along one axis (0 across, 1 down) by `amount`, kept within the scroll bar's
// range; the view is updated at once with `update`.
void ScrollViewAxis(HWND bar, HWND view, int axis, int amount, uint8_t update);
// The window class's background brush from an RGB16 colour (red and green in one value, red in
// its low half; each channel divided by 257).
void SetClassBackgroundColor(HWND window, uint32_t redGreen, uint16_t blue);
// Wipes the strip (grown by 10 pixels each side) when `value` is exactly 0.
void ClearModelStrip(float value);
