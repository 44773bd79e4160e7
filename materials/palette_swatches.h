// The swatches of the palette bar ("PaletteEntryClass"): each is a 50-pixel child window of the
// bar whose window data is a heap copy of its palette entry, made by the bar's layout.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct PaletteEntry;

// The swatch that is current (the target of clearing and the eye-dropper), -1 for none.
extern int32_t CurrentPaletteEntryId;
// The swatch whose status text is shown, -1 for none.
extern int32_t StatusTextPaletteEntryId;

LRESULT PaletteEntryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The swatch's entry (its window data), or null.
PaletteEntry* SwatchEntry(HWND swatch);
// Rebuilds the swatch's tool tip from its entry.
void SetPaletteEntryInfoText(HWND swatch);
// Takes the swatch's tool out of the shared tool-tip control.
void RemovePaletteEntryTip(HWND swatch);
