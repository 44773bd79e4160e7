#include "services/frame_panes.h"

#include "platform/ui/ui.h"

HWND MdiClientWindow;
HWND LibraryKindBar, ViewFrameWindow, LibraryNavWindow, LibraryItemBar;
HWND ElevationPaneWindow, PlantBarWindow, AddOnListWindow;
HWND ViewPaletteBarWindow;
uint8_t ApplicationActive;
HWND HoverWindow;
RECT HoverRect;

namespace {
RightPanesPlacer g_rightPanesPlacer = nullptr;
RedrawFlushObserver g_redrawFlushObserver = nullptr;
}  // namespace

void SetRightPanesPlacer(RightPanesPlacer placer) { g_rightPanesPlacer = placer; }

void PlaceRightPanes(bool fullHeight) {
  if (g_rightPanesPlacer) g_rightPanesPlacer(fullHeight);
}

void SetRedrawFlushObserver(RedrawFlushObserver observer) { g_redrawFlushObserver = observer; }

void FlushPendingRedraws() {
  if (g_redrawFlushObserver) g_redrawFlushObserver();
  if (!HoverWindow) return;
  HWND window = HoverWindow;
  RECT rc = HoverRect;
  HoverWindow = nullptr;
  HoverRect = RECT{};
  InflateRect(&rc, 1, 1);
  InvalidateRect(window, &rc, TRUE);
}
