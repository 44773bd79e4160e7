/*
 * Paints the status bar's background at once through GetDC, without invalidating the window, and
 * does nothing while its handle is null.
 */
#include "shell/vivascope_status_bar.h"

#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"

HWND VivascopeStatusBarWindow;
uint8_t ReflectionPassRunning;

void ClearVivascopeStatusBar() {
  if (ReflectionPassRunning || !VivascopeStatusBarWindow) return;
  HDC dc = GetDC(VivascopeStatusBarWindow);
  if (!dc) return;
  RECT rc;
  GetClientRect(VivascopeStatusBarWindow, &rc);
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  if (brush) {
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
  } else {
    // Stock brushes belong to the system, so this one is not deleted.
    FillRect(dc, &rc, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
  }
  ReleaseDC(VivascopeStatusBarWindow, dc);
}
