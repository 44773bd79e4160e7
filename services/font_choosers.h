// The font chooser on the fonts of texts: the program's default text font, which new text
// objects take, and the active design's text font.
#pragma once

#include "core/records/design.h"
#include "platform/wintypes.h"

// The colour chosen with the last font; new texts are drawn in it.
extern COLORREF CurrentTextColour;

// The chooser (screen fonts, starting from the font) on `font`: on OK the chosen font is stored
// there and its colour becomes the current text colour. False when cancelled.
bool ChooseTextFont(HWND owner, SettingsFont* font);
// The same on the program's default text font.
bool ChooseDefaultTextFont(HWND owner);
// The same on the active design's text font; false without a design.
bool ChooseDesignTextFont(HWND owner);
