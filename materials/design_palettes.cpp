/*
 * Pairs a choice of the active palette with a fresh layout of the palette bar: records first, bar
 * second.
 */
#include "materials/design_palettes.h"

#include "materials/palette_bar.h"

void SelectPaletteByName(const char* name) {
  MarkPaletteSelected(name);
  LayoutPaletteEntries();
}

bool SaveActivePaletteAs(const char* name, bool makeActive) {
  bool activated = false;
  const bool saved = CopyActivePaletteTo(name, makeActive, &activated);
  if (activated) LayoutPaletteEntries();
  return saved;
}
