#include "materials/design_palettes.h"

// Not built yet: no palette is made, so a new design has an empty palette list.
void CreateDefaultPalette() {}
// Not built yet: does nothing (no palettes are ever made, so none are left to free).
void FreeDesignPalettes() {}
// Not built yet: does nothing (the palette edit mode does not exist).
void SetPaletteEditMode(int) {}
