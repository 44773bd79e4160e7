/*
 * Runs the strip at the bottom of a design window, which offers picture buttons and shows a line
 * of text. The window procedure first asks the current frame profile for its own press and paint
 * handlers and otherwise uses the ones here, if the profile wants buttons at all. Presses are told
 * apart by x alone and open a menu or dialog with the cell inverted meanwhile. The text functions
 * draw straight onto the strip of the active design, outside its paint handling, so a repaint does
 * not bring the text back.
 */
#include "shell/readout_strip.h"

#include <cstring>
#include <map>
#include <new>

#include "core/program/command_ids.h"
#include "core/program/profile/frame.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "pages/selection_filter_dialog.h"
#include "plan/measurix.h"
#include "plan/plan_canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "shell/frame.h"
#include "services/pane_edges.h"
#include "shell/plan_shell_services.h"
#include "shell/startup.h"
#include "shell/tool_buttons.h"

// The profile's default and the header's constant state the same position twice; the build stops
// if only one is changed.
static_assert(FrameProfile{}.readoutTextLeft == kReadoutTextLeft, "the editor's text area");

namespace {

// A strip's font and the font it replaced in the strip's own context, by strip. (Window value 0
// of a strip belongs to the design window, which marks its strip there.)
struct StripFonts {
  HFONT font;
  HGDIOBJ previous;
};
// WM_CREATE adds the entry and WM_DESTROY removes it, so a window handle that the system uses
// again does not find an old font.
std::map<HWND, StripFonts>& FontsOfStrips() {
  static std::map<HWND, StripFonts> fonts;
  return fonts;
}

HWND ActiveStrip() { return ActiveDesign ? ActiveDesign->readoutStrip : nullptr; }

// The right edge is left out, so 24 to 51 inverts columns 24 to 50. A second call with the same
// edges restores the picture, which is why callers make the calls in pairs.
void InvertStripPart(HWND strip, int left, int right) {
  RECT client;
  GetClientRect(strip, &client);
  RECT part{left, 0, right, client.bottom};
  HDC dc = GetDC(strip);
  InvertRect(dc, &part);
  ReleaseDC(strip, dc);
}

void RedrawNow(HWND strip) {
  InvalidateRect(strip, nullptr, TRUE);
  UpdateWindow(strip);
}

void ToggleRuler(HWND strip) {
  DesignRecord* design = ActiveDesign;
  if (!design) return;
  design->measurixShown = design->measurixShown ? 0 : 1;
  // The ruler is centred only when it comes on, before the plan is redrawn.
  if (design->measurixShown) CenterMeasurix();
  RedrawNow(strip);
  InvalidatePlanView();
}

void AddOption(HMENU menu, UINT id, const char* text, bool checked) {
  AppendMenu(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), id, LookupUiText(text));
}

void ShowOptionsMenu(HWND strip) {
  DesignSettings* settings = ActiveSettings();
  // Tested before the first inversion, so an early return cannot leave the cell inverted.
  if (!settings || !TheProgram().frame) return;
  InvertStripPart(strip, 24, 51);
  if (HMENU menu = CreatePopupMenu()) {
    AddOption(menu, kCmdViewAutoDimensioning, "Automatic Dimensioning", settings->autoDimensioning != 0);
    AddOption(menu, kCmdViewCallouts, "Window/Door Callouts", settings->openingCallouts != 0);
    AddOption(menu, kCmdViewCrosshair, "Show Crosshair Cursor", settings->crossHairsShown != 0);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AddOption(menu, kCmdDesignFirstFloorArea, "Calculate First Floor Area", false);
    AddOption(menu, kCmdDesignSecondFloorArea, "Calculate Second Floor Area", false);
    AddOption(menu, kCmdDesignThirdFloorArea, "Calculate Third Floor Area", false);
    RECT client;
    GetClientRect(strip, &client);
    POINT at{24, client.top};
    ClientToScreen(strip, &at);
    // The point is the strip's top edge and the menu is bottom-aligned, so it opens upwards. The
    // call returns once the menu has closed, after which it can be destroyed.
    TrackPopupMenu(menu, TPM_BOTTOMALIGN, at.x, at.y, 0, TheProgram().frame, nullptr);
    DestroyMenu(menu);
  }
  InvertStripPart(strip, 24, 51);
}

// The floor menu from the strip's floor cell, the cell shown pressed while it is open.
void ShowFloorChoice(HWND strip, int left, int right) {
  InvertStripPart(strip, left, right);
  ShowFloorMenu(strip);
  // The inversion is undone before the redraw; the other way round the freshly painted cell would
  // end up inverted.
  InvertStripPart(strip, left, right);
  RedrawNow(strip);
}

void ShowFilterChoice(HWND strip) {
  DesignSettings* settings = ActiveSettings();
  if (!settings) return;
  InvertStripPart(strip, 77, 103);
  RECT anchor;
  GetWindowRect(strip, &anchor);
  anchor.left += 77;
  // Screen coordinates of the strip with the left edge moved to the filter button, stored before
  // the dialog opens.
  SelectionFilterAnchor = anchor;
  ShowSelectionFilter(settings, TheProgram().frame, TheProgram().resources);
  InvertStripPart(strip, 77, 103);
  RedrawNow(strip);
}

void DrawSeparator(HDC dc, int x, int sysColor) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(sysColor));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x, 0, nullptr);
  // The line may run past the strip's bottom, where it is clipped. The old pen is selected again
  // before the new one is deleted.
  LineTo(dc, x, 100);
  SelectObject(dc, old);
  DeleteObject(pen);
}

int FloorBitmap() {
  // The first floor's picture is used when no floor is active. The loop does not stop at a match,
  // so the last active floor wins: position 2 gives 5006 + 2 = 5008.
  int bitmap = kFirstFloorBitmap;
  for (int i = 0; i < 3; ++i)
    if (LayerRecord* floor = FloorAtPosition(i); floor && floor->active)
      bitmap = kFirstFloorBitmap + i;
  return bitmap;
}

}  // namespace

LRESULT MiscWindowProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      HDC dc = GetDC(strip);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      LOGFONT lf{};
      lf.lfHeight = -11;
      lf.lfPitchAndFamily = 52;
      std::strcpy(lf.lfFaceName, "Arial");
      StripFonts fonts{CreateFontIndirect(&lf), nullptr};
      if (fonts.font) fonts.previous = SelectObject(dc, fonts.font);
      FontsOfStrips()[strip] = fonts;
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      ReleaseDC(strip, dc);
      return 0;
    }
    case WM_DESTROY: {
      auto found = FontsOfStrips().find(strip);
      if (found != FontsOfStrips().end()) {
        // Copied because erasing the entry makes the iterator unusable.
        const StripFonts fonts = found->second;
        FontsOfStrips().erase(found);
        HDC dc = GetDC(strip);
        if (fonts.previous) SelectObject(dc, fonts.previous);
        ReleaseDC(strip, dc);
        if (fonts.font) DeleteObject(fonts.font);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      FlushPendingRedraws();
      return 0;
    case WM_LBUTTONDOWN:
      if (const auto own = CurrentFrameProfile().readoutStripPress)
        own(strip, (short)LOWORD(lParam), (short)HIWORD(lParam));
      else if (CurrentFrameProfile().readoutStripButtons)
        ShowReadoutStripMenu(strip, (short)LOWORD(lParam), (short)HIWORD(lParam));
      return 0;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      return 0;
    case WM_PAINT:
      // The profile's painter is called without BeginPaint, so it has to validate the strip
      // itself, or WM_PAINT keeps coming.
      if (const auto own = CurrentFrameProfile().readoutStripPaint) {
        own(strip);
        return 0;
      }
      // A strip without buttons is its background alone, its readout written over it.
      if (!CurrentFrameProfile().readoutStripButtons) break;
      PaintReadoutStrip(strip);
      return 0;
    default:
      break;
  }
  return DefWindowProc(strip, message, wParam, lParam);
}

void ShowReadoutStripMenu(HWND strip, int x, int) {
  if (!strip) return;
  // The bounds are inclusive and tested from the left: 24 is the ruler, 25 the options menu, and
  // 104 or more does nothing.
  if (x <= 24) ToggleRuler(strip);
  else if (x <= 51) ShowOptionsMenu(strip);
  else if (x <= 78) ShowFloorChoice(strip, 51, 77);
  else if (x <= 103) ShowFilterChoice(strip);
}

namespace {

// The strip's paint: its pictures drawn while the active design has settings, else only
// validated.
template <typename Draw>
void PaintStrip(HWND strip, Draw draw) {
  if (!strip || !GetUpdateRect(strip, nullptr, FALSE)) return;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(strip, &ps);
  // BeginPaint and EndPaint run even with nothing to draw, since they are what validates the
  // strip.
  if (ActiveSettings()) draw(dc);
  EndPaint(strip, &ps);
}

}  // namespace

void PaintReadoutStrip(HWND strip) {
  PaintStrip(strip, [](HDC dc) {
    DrawBitmapResourceAt(dc, ActiveDesign->measurixShown ? kRulerShownBitmap : kRulerHiddenBitmap, 1, 0);
    DrawBitmapResourceAt(dc, kOptionsBitmap, 26, 0);
    DrawBitmapResourceAt(dc, FloorBitmap(), 52, 0);
    DrawBitmapResourceAt(dc, kSelectionFilterBitmap, 78, 0);
    // Each dark line has a light one at its right, 24 beside 25 for example, which makes the
    // divider look engraved.
    for (int x : {24, 50, 76, 102}) DrawSeparator(dc, x, COLOR_BTNSHADOW);
    for (int x : {25, 51, 77, 103}) DrawSeparator(dc, x, COLOR_BTNHIGHLIGHT);
  });
}

void ShowFloorMenuFromFloorCell(HWND strip, int x) {
  if (!strip || x > kFloorCellRight) return;
  // The right edge is not inverted, so adding 1 takes in column 24.
  ShowFloorChoice(strip, 0, kFloorCellRight + 1);
}

void PaintFloorCellStrip(HWND strip) {
  PaintStrip(strip, [](HDC dc) {
    DrawBitmapResourceAt(dc, FloorBitmap(), 0, 0);
    DrawSeparator(dc, kFloorCellRight, COLOR_BTNSHADOW);
    DrawSeparator(dc, kFloorCellRight + 1, COLOR_BTNHIGHLIGHT);
  });
}

void GetReadoutTextRect(HWND strip, RECT* rect) {
  if (!strip || !rect) return;
  GetClientRect(strip, rect);
  rect->left += CurrentFrameProfile().readoutTextLeft;
}

void ClearReadoutStrip() {
  HWND strip = ActiveStrip();
  if (!strip) return;
  RECT area;
  GetReadoutTextRect(strip, &area);
  // With the text area at 114 the cleared part begins at 104, just right of the last divider at
  // 103.
  InflateRect(&area, 10, 10);
  FillWithBackground(strip, &area);
}

void ShowReadoutStripText(const char* text) {
  HWND strip = ActiveStrip();
  if (!strip || !text) return;
  ClearReadoutStrip();
  RECT area;
  GetReadoutTextRect(strip, &area);
  InflateRect(&area, 10, 10);
  // Measured from the widened area: 114 - 10 + 5 puts the text at x 109.
  SetWindowPenPosition(strip, area.left + 5, 12);
  DrawTextAtWindowPen(strip, text);
}


void RedrawReadoutStrip() {
  if (HWND strip = ActiveStrip()) RedrawNow(strip);
}
