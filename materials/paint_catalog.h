// The paint catalogue the Colors group shows as its third library.
#pragma once

#include "platform/wintypes.h"

struct DesignSettings;

// Loads the paint colours of the catalogue for the library bar; every call is counted.
void LoadPaintCatalog();
extern int PaintCatalogLoads;

// The paint chooser (its chosen colour), and the info dialog of the accessory whose item-info file
// ItemInfoPath names. Not written yet: they open nothing (the chooser gives 0); each call is
// counted.
COLORREF ShowPaintChooser(DesignSettings* settings);
void ShowAccessoryInfoDialog(HWND owner, DesignSettings* settings);
// The accessory organizer. Not written yet: it opens nothing; each call is counted.
void ShowAccessoryOrganizer(DesignSettings* settings);
extern int AccessoryOrganizerCalls;
extern int PaintChooserCalls;
extern int AccessoryInfoDialogCalls;
