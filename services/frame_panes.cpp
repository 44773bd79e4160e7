#include "services/frame_panes.h"

HWND MdiClientWindow;
HWND LibraryKindBar, ViewFrameWindow, LibraryNavWindow, LibraryItemBar;
HWND ElevationPaneWindow, PlantBarWindow, AddOnListWindow;
HWND ViewPaletteBarWindow;

namespace {
RightPanesPlacer g_rightPanesPlacer = nullptr;
}

void SetRightPanesPlacer(RightPanesPlacer placer) { g_rightPanesPlacer = placer; }

void PlaceRightPanes(bool fullHeight) {
  if (g_rightPanesPlacer) g_rightPanesPlacer(fullHeight);
}
