#include "materials/paint_catalog.h"

#include "library/library_services.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"

int PaintCatalogLoads = 0;
int PaintChooserCalls = 0;
int AccessoryOrganizerCalls = 0;
int AccessoryInfoDialogCalls = 0;

// The catalogue files are not read yet: the bar is left empty (no other page's items stay on it)
// and the request is counted.
void LoadPaintCatalog() {
  ++PaintCatalogLoads;
  if (!LibraryItemBar) return;
  DestroyChildWindowsAndTips(LibraryItemBar);
  SetScrollRange(LibraryItemBar, SB_VERT, 0, 0, TRUE);
}

COLORREF ShowPaintChooser(DesignSettings*) {
  ++PaintChooserCalls;
  return 0;
}

void ShowAccessoryInfoDialog(HWND, DesignSettings*) { ++AccessoryInfoDialogCalls; }

void ShowAccessoryOrganizer(DesignSettings*) { ++AccessoryOrganizerCalls; }
