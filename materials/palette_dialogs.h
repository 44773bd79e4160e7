// The palette commands of the palette menu that open a dialog: saving the active palette under a
// new name, importing and exporting palette files, and the palette organizer. Each answers true
// when it changed something.
#pragma once

bool SavePaletteAs();
bool ImportPalette();
bool ExportPalette();
// Sets PaletteOrganizerDeletedActive when the active palette was deleted.
bool ShowPalettesDialog();
extern bool PaletteOrganizerDeletedActive;
