/*
 * Writes the strip and status readouts by calling the shared routines while a local AsAnimator
 * object is in scope, so the profile holds for the whole call and ends on return. The angle field
 * is the exception: it is painted here directly with GDI, into the rectangle GetStatusBarTextRect
 * reports for the active design's strip.
 */
#include "apps/animator/engine/readouts.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "services/status_bar.h"
#include "services/status_readouts.h"
#include "shell/readout_strip.h"
#include "core/records/design.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"

#include <cstring>


void ShowFloorMenuFromStrip(HWND strip, int x, int) {
  AsAnimator animator;
  ShowFloorMenuFromFloorCell(strip, x);
}

void PaintReadoutStripForDadaraza(HWND strip) {
  AsAnimator animator;
  PaintFloorCellStrip(strip);
}

void GetStatusBarTextRect(HWND strip, RECT* rect) {
  AsAnimator animator;
  GetReadoutTextRect(strip, rect);
}

// StatusHelpShown is read after ShowStatusHelp has run, so the result is the id that call left
// there, which need not equal the argument.
int ShowStatusHelpForAddOns(int32_t id) {
  AsAnimator animator;
  ShowStatusHelp(id);
  return StatusHelpShown;
}

void ShowLengthInStatusBarForAddOns(float length) {
  AsAnimator animator;
  ShowLengthInStatusBar(length);
}

void ShowAngleInStatusBarForAddOns(float angle) {
  AsAnimator animator;
  ShowAngleInStatusBar(angle);
}

void ShowViewDistanceInStatusBarForAddOns(float distance) {
  AsAnimator animator;
  ShowViewDistanceInStatusBar(distance);
}

int ShowDimensionsInStatusBarForAddOns(float width, float depth, float height) {
  AsAnimator animator;
  ShowDimensionsInStatusBar(width, depth, height);
  return 1;
}

void ShowAreaInStatusBarForAddOns(float width, float depth) {
  AsAnimator animator;
  ShowAreaInStatusBar(width, depth);
}

// Does nothing without an active design, a strip or a device context. A null text clears the
// field.
void DrawAngleReadoutForDadaraza(const char* text) {
  HWND strip = ActiveDesign ? ActiveDesign->readoutStrip : nullptr;
  if (!strip) return;
  RECT area;
  GetStatusBarTextRect(strip, &area);
  HDC dc = GetDC(strip);
  if (!dc) return;
  if (!text) {
    // No angle: the field in the strip's own colour.
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  } else {
    // The angle on its field: the plan's background framed in black, the text in blue.
    FillDCWithPlanBackground(dc, &area);
    // The frame follows the background fill, which covers the same rectangle and would otherwise
    // paint over it.
    FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The old colour, mode and alignment are kept and put back before the release, since a window
    // with its own or a class DC keeps such settings between uses.
    const COLORREF colour = SetTextColor(dc, RGB(0, 0, 255));
    const int mode = SetBkMode(dc, TRANSPARENT);
    const UINT align = SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    // With TA_BASELINE, 12 is the y of the text's baseline, not its top; an area starting at x 40
    // puts the text at x 45.
    TextOut(dc, area.left + 5, 12, text, static_cast<int>(std::strlen(text)));
    SetTextAlign(dc, align);
    SetBkMode(dc, mode);
    SetTextColor(dc, colour);
  }
  ReleaseDC(strip, dc);
}
