// The colour and material palettes of the active design and the 3D view's palette edit mode.
#pragma once

// Makes the default palette and puts it into the active design's palette list.
void CreateDefaultPalette();
// Frees every palette of the active design and empties its list.
void FreeDesignPalettes();
// Turns the palette edit mode of the 3D view on (1) or off (0).
void SetPaletteEditMode(int on);
