// The palette bar beside the 3D view.
#pragma once

// Lays out the children of the 3D view window; with 0 the palette bar is left out.
void LayoutPaletteBar(int show);
// Lays out the swatches of the active palette in the palette bar.
void LayoutPaletteEntries();
