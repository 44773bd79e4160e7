/*
 * Holds the pane handles and hover state that the frame shares with other layers, and passes
 * placement and redraw notices through optional callbacks.
 */
#include "services/frame_panes.h"

#include "platform/ui/ui.h"
#include "services/shell_requests.h"

HWND MdiClientWindow;
HWND LibraryKindBar, ViewFrameWindow, LibraryNavWindow, LibraryItemBar;
HWND ElevationPaneWindow, PlantBarWindow, AddOnListWindow;
HWND ViewPaletteBarWindow;
uint8_t ApplicationActive;
HWND HoverWindow;
RECT HoverRect;

namespace {
RedrawFlushObserver g_redrawFlushObserver = nullptr;
}  // namespace

void PlaceRightPanes(bool fullHeight) {
  if (TheShellRequests().placeRightPanes) TheShellRequests().placeRightPanes(fullHeight);
}

void SetRedrawFlushObserver(RedrawFlushObserver observer) { g_redrawFlushObserver = observer; }

void FlushPendingRedraws() {
  // Runs before the hover test, so it also hears calls with nothing highlighted.
  if (g_redrawFlushObserver) g_redrawFlushObserver();
  if (!HoverWindow) return;
  HWND window = HoverWindow;
  RECT rc = HoverRect;
  HoverWindow = nullptr;
  HoverRect = RECT{};
  // One unit wider on each side: 10 to 20 becomes 9 to 21.
  InflateRect(&rc, 1, 1);
  InvalidateRect(window, &rc, TRUE);
}
