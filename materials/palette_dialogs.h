// The palette commands of the palette menu: saving the active palette under a new name,
// importing and exporting palette files (".TarvoPAL"), and the "Palettes" organizer, with the
// "Palette Name" dialog they share. Names pass through the palette name buffer; files through
// the palette file and title buffers.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;

inline constexpr int kPaletteNameChars = 127;
extern char PaletteNameBuffer[kPaletteNameChars + 1];
extern char PaletteFilePath[512];
extern char PaletteFileTitle[512];

// Runs "Palette Name" (dialog 9006) on the name buffer, which holds the proposed name on entry
// and the accepted one on exit: 1 on OK, 0 on Cancel. An empty name keeps the dialog open; the
// name of an existing palette is refused, or with `replaceAllowed` taken once the user agrees to
// replace that palette.
int ShowPaletteNameDialog(bool replaceAllowed);
// Each answers true when it changed (or, for export, wrote) something.
bool SavePaletteAs();
bool ImportPalette();
bool ExportPalette();
// Prepares the shared file dialog record for palette files.
void SetupPaletteFileDialog(HWND owner);
// The "Palettes" organizer (dialog 9005): 1 for Close, 0 for Cancel; nothing without settings.
// Every change is made to the design's list as the user makes it; PaletteOrganizerDeletedActive
// is set when the active palette was deleted.
INT_PTR ShowPalettesDialog(DesignSettings* settings);
extern bool PaletteOrganizerDeletedActive;
