#include "materials/palette_dialogs.h"

// The palette dialogs are not built yet: each command changes nothing.
bool PaletteOrganizerDeletedActive = false;
bool SavePaletteAs() { return false; }
bool ImportPalette() { return false; }
bool ExportPalette() { return false; }
bool ShowPalettesDialog() { return false; }
