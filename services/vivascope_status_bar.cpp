/*
 * Paints the 3D view's status bar directly through its device context, mainly with a stepped busy
 * animation. StartBusyIndicator stamps the time and resets the head, TickBusyIndicator decides
 * whether a step is due, and DrawBusyStep moves the head and paints. They share the global style,
 * direction and position, so a change of style needs a reset to give the head a fitting start.
 * Clearing, resetting and drawing stop during the reflection pass, while FillVivascopeStatusBar
 * does not test for it.
 */
#include "services/vivascope_status_bar.h"

#include <algorithm>

#include "core/records/design.h"
#include "platform/base/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "services/status_bar.h"

HWND VivascopeStatusBarWindow;
int32_t BusyStyle = 0;
uint8_t BusyIndicatorActive = 0;
uint32_t BusyLastStepTime = 0;
int32_t BusyHeadPosition = 0;
int32_t BusyDirection = 1;
uint8_t BusyAlternate = 0;
uint8_t DemonstrationRunning = 0;
int VivascopeStatusBarProgressRight = -1;
HWND VivascopeWindow = nullptr;
HWND VivascopeSavedViewsButton = nullptr;
HWND VivascopeRenderWindow = nullptr;
HDC SavedRenderImageDC = nullptr;

namespace {

void FillBar(HDC dc, int left, int right, int height, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  if (!brush) return;
  RECT rc{left, 0, right, height};
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

// The colour at fraction t between from (t = 0) and to (t = 1), per channel, truncated.
COLORREF Blend(COLORREF from, COLORREF to, double t) {
  // Each channel is mixed in its own byte: 200 towards 100 at t = 0.25 gives 175.
  auto mix = [&](int shift) {
    double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    return (COLORREF)(int)(a * (1 - t) + b * t) << shift;
  };
  return mix(0) | mix(8) | mix(16);
}

}  // namespace

LRESULT VivascopeStatusBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!HandleStatusBarCreateOrPaint(window, message, ClearVivascopeStatusBar) && message == WM_LBUTTONDOWN &&
      !DemonstrationRunning) {
    // A click shows the next look of the animation for as long as the button is held.
    BusyStyle = (BusyStyle + 1) % 4;
    StartBusyIndicator();
    // The window procedure stays in this loop until the buttons are up. TickBusyIndicator returns
    // at once unless the flag is set, so it is raised around each call.
    while (AnyMouseButtonDown()) {
      BusyIndicatorActive = 1;
      TickBusyIndicator();
      BusyIndicatorActive = 0;
    }
    ResetBusyIndicator();
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void ClearVivascopeStatusBar() {
  if (ReflectionPassRunning || !VivascopeStatusBarWindow) return;
  RECT rc;
  GetClientRect(VivascopeStatusBarWindow, &rc);
  FillWithSysColor(VivascopeStatusBarWindow, rc, COLOR_BTNFACE, LTGRAY_BRUSH);
  VivascopeStatusBarProgressRight = -1;
}

// This does not set BusyIndicatorActive; the caller must, or no tick will draw. The fresh time
// stamp makes the first step wait a full interval.
void StartBusyIndicator() {
  BusyLastStepTime = GetTickCount();
  ResetBusyIndicator();
  BusyAlternate = 0;
}

void TickBusyIndicator() {
  if (!BusyIndicatorActive) return;
  uint32_t interval;
  if (BusyStyle >= 0 && BusyStyle <= 2) interval = 25;
  else if (BusyStyle == 3) interval = 15;
  else return;
  uint32_t now = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms,
  // which is past an interval of 25.
  if (now - BusyLastStepTime <= interval) return;
  BusyLastStepTime = now;
  DrawBusyStep();
}

void ResetBusyIndicator() {
  if (ReflectionPassRunning) return;
  ClearVivascopeStatusBar();
  BusyDirection = 1;
  // For styles 2 and 3, 10000 lies beyond the end of the run on a bar of ordinary width, so the
  // first step restarts the head at the centre.
  BusyHeadPosition = (BusyStyle == 2 || BusyStyle == 3) ? 10000 : 0;
}

void DrawBusyStep() {
  if (ReflectionPassRunning || !VivascopeStatusBarWindow) return;
  HDC dc = GetDC(VivascopeStatusBarWindow);
  if (!dc) return;
  RECT rc;
  GetClientRect(VivascopeStatusBarWindow, &rc);
  const int W = rc.right - rc.left, height = rc.bottom - rc.top;
  const COLORREF H = GetSysColor(COLOR_HIGHLIGHT), F = GetSysColor(COLOR_BTNFACE);
  if (BusyStyle == 0 || BusyStyle == 1) {
    // Style 1 turns 200 pixels outside the bar, the length of its 20 cells of 10, so the tail can
    // leave the bar first. Style 0 turns at the edges.
    const int leftTurn = BusyStyle == 0 ? 0 : -200, rightTurn = BusyStyle == 0 ? W : W + 200;
    if (BusyDirection == 1) {
      if (BusyHeadPosition > rightTurn) {
        BusyDirection = 0;
        BusyHeadPosition = W;
      } else {
        BusyHeadPosition += 10;
      }
    } else {
      if (BusyHeadPosition > W) BusyHeadPosition = W;
      if (BusyHeadPosition < leftTurn) {
        BusyDirection = 1;
        BusyHeadPosition = 0;
      } else {
        BusyHeadPosition -= 10;
      }
    }
    for (int i = 0; i < 20; ++i) {
      // Cell i lies i cells behind the head; the cell behind it erases the old tail.
      const int behind = BusyDirection == 1 ? -1 : 1;
      // Moving right with the head at 100, cell 0 paints 90 to 100 and blanks 80 to 90, which cell
      // 1 then covers. Only the blank behind cell 19 remains.
      const int a = BusyHeadPosition + behind * i * 10, b = a + behind * 10;
      const int c = b + behind * 10;
      FillBar(dc, std::min(a, b), std::max(a, b), height, Blend(H, F, i / 20.0));
      FillBar(dc, std::min(b, c), std::max(b, c), height, F);
    }
  } else if (BusyStyle == 2 || BusyStyle == 3) {
    // A bar 400 wide gives C = 200, n = 22 and end = 563, so the head runs on well past the right
    // edge before it restarts.
    const int C = W / 2, n = C / 10 + 2, end = C + (int)(W / 1.1);
    if (BusyHeadPosition > end) {
      // Style 3 clears the bar only when BusyAlternate is set; otherwise the next wave, with its
      // colours reversed, paints over the last one.
      if (BusyStyle == 2 || BusyAlternate) FillBar(dc, 0, W, height, F);
      BusyAlternate = !BusyAlternate;
      BusyHeadPosition = C;
    } else {
      BusyHeadPosition += 10;
    }
    for (int i = 0; i < n; ++i) {
      const int left = BusyHeadPosition - (i + 1) * 10, right = BusyHeadPosition - i * 10;
      // Cells that have not yet passed the centre are skipped. With the head at 210 and W = 400,
      // only 200 to 210 and its mirror image, 190 to 200, are painted.
      if (left < C) continue;
      const double t = (double)i / n;
      COLORREF color = (BusyStyle == 3 && BusyAlternate) ? Blend(F, H, t) : Blend(H, F, t);
      FillBar(dc, left, right, height, color);
      FillBar(dc, W - right, W - left, height, color);
    }
  }
  ReleaseDC(VivascopeStatusBarWindow, dc);
}

void FillVivascopeStatusBar(COLORREF color) {
  if (!VivascopeStatusBarWindow) return;
  HDC dc = GetDC(VivascopeStatusBarWindow);
  if (!dc) return;
  RECT rc;
  GetClientRect(VivascopeStatusBarWindow, &rc);
  FillBar(dc, rc.left, rc.right, rc.bottom, color);
  ReleaseDC(VivascopeStatusBarWindow, dc);
}

void PlaceVivascopeStatusButton() {
  if (!VivascopeWindow || !VivascopeSavedViewsButton) return;
  RECT rc;
  GetClientRect(VivascopeWindow, &rc);
  const bool seeThrough = ActiveDesign && ActiveDesign->settings && ActiveDesign->settings->seeThrough;
  MoveWindow(VivascopeSavedViewsButton, rc.left + (seeThrough ? 256 : 184), rc.bottom - 35, 28, 24, TRUE);
  // This paints the moved button at once instead of waiting for the message loop.
  UpdateWindow(VivascopeSavedViewsButton);
}

void BlitSavedRenderImage() {
  if (!ActiveDesign || !ActiveDesign->settings || !VivascopeRenderWindow || !SavedRenderImageDC) return;
  HDC dc = GetDC(VivascopeRenderWindow);
  if (!dc) return;
  RECT rc;
  GetClientRect(VivascopeRenderWindow, &rc);
  // The saved image is the window's own size: a plain copy.
  BitBlt(dc, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SavedRenderImageDC, 0, 0, SRCCOPY);
  ReleaseDC(VivascopeRenderWindow, dc);
}

void HandleShiftKeyUp(int virtualKey) {
  if (virtualKey == VK_SHIFT) ClearVivascopeStatusBar();
}
