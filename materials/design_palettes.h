// The palette operations of the editor: choosing the active palette, saving it under a name, and
// the 3D view's palette edit mode. The palette records themselves are the model's
// (core/appearance/palettes.h).
#pragma once

#include "core/appearance/palettes.h"

// Makes every palette of that name the active one (no palette is active when none has it) and
// lays the palette bar out again.
void SelectPaletteByName(const char* name);
// Copies the active palette into the palette called `name` (made when there is none); with
// `makeActive` that palette becomes the active one and the bar is laid out again. False without
// an active palette or when the palette cannot be made.
bool SaveActivePaletteAs(const char* name, bool makeActive);
