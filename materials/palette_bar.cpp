#include "materials/palette_bar.h"

// The palette bar window does not exist yet: there is nothing to lay out.
void LayoutPaletteBar(int) {}
// Not built yet: the palette bar shows no swatches.
void LayoutPaletteEntries() {}
