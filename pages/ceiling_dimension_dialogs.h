// Two design-wide dialogs: "Default Ceiling Heights" (the floor-to-ceiling height of the three
// floors) and "Dimension Properties" (the end mark dimensions are drawn with, their colour and
// the design's text font).
#pragma once

#include <cstdint>

#include "core/records/design.h"
#include "platform/wintypes.h"

inline constexpr int kCeilingHeightsDialogId = 1025;
inline constexpr int kDimensionPropertiesDialogId = 1023;

// The dimension dialog's working values between its messages: the checked style radio (8 to
// 14), the colour (16-bit channels) and the font chosen with "Font...", kept until OK.
extern int16_t DimensionStyleChoice;
extern RGB16 DimensionColour;

// Runs "Default Ceiling Heights" on the settings (nothing without them); non-zero after OK.
// `unused` is not read.
int ShowCeilingHeightsDialog(DesignSettings* settings, int unused);
// Runs "Dimension Properties" on the settings; true after OK, when the settings have the
// dialog's style, colour and font and the plan is redrawn.
bool ShowDimensionPropertiesDialog(DesignSettings* settings);

// Fills the control's client area with the colour, outlined by the current pen, and validates it.
void PaintColourSwatch(HWND dialog, int control, COLORREF colour);
