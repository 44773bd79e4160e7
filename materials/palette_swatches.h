// The swatches of the palette bar ("PaletteEntryClass"): each is a 50-pixel child window of the
// bar whose window data is a heap copy of its palette entry, made by the bar's layout.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct PaletteEntry;

// The swatch that is current (the target of clearing and the eye-dropper), -1 for none.
extern int32_t CurrentPaletteEntryId;
// The swatch whose status text is shown, -1 for none.
extern int32_t StatusTextPaletteEntryId;

LRESULT PaletteEntryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The swatch's entry (its window data), or null.
PaletteEntry* SwatchEntry(HWND swatch);
// True for a swatch that holds a colour, a built-in material or a custom texture.
bool PaletteEntryFilled(const PaletteEntry& entry);
// Rebuilds the swatch's tool tip from its entry.
void SetPaletteEntryInfoText(HWND swatch);
// Takes the swatch's tool out of the shared tool-tip control.
void RemovePaletteEntryTip(HWND swatch);
// The swatch's tool tip (tip) or status text, as the tables of its kinds give them.
std::string PaletteEntryText(HWND swatch, bool tip);
// Clears the current swatch after asking; one undo step.
void ClearPaletteEntry();
// A mouse message of a swatch outside multi-apply: hover texts and cursors, and a drag from the
// swatch onto a surface of the 3D view, one undo step when a surface took it.
void DragPaletteEntry(const PaletteEntry& entry, HWND swatch, UINT message, LPARAM position);
// Multi-apply: from the press on the swatch every click on a 3D surface applies it, until a
// right click or Escape; one undo step for the whole run.
void ApplyPaletteEntryToSurfaces(const PaletteEntry& entry, HWND swatch, UINT message, LPARAM position);
