/*
 * Lets the user change the screen colours through a dialog of owner-drawn swatches, each tied by a
 * table to the place where its colour is stored. Picks write straight into the settings, or into
 * the plan's global crosshair colour, so the plan can show them while the dialog is still open. A
 * snapshot taken at opening is what Cancel writes back. DialogSettings must be set while the
 * dialog runs, since its procedure handles nothing without it.
 */
#include "pages/screen_colors_dialog.h"

#include <array>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "library/library_entry_window.h"
#include "pages/modal_dialogs.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/shell_requests.h"

namespace {

constexpr int kResetColours = 10;
constexpr int kSwatchInset = 3;

// The eighteen colours by swatch id (there is no swatch 115); the crosshair is the plan's own.
struct Swatch {
  int id;
  // Finds the colour in whatever settings are passed at the time of the call, so the constant
  // table holds no address inside a particular design.
  RGB16* (*colour)(DesignSettings*);
};
template <RGB16 DesignSettings::*Field>
RGB16* FieldOf(DesignSettings* s) { return &(s->*Field); }
template <int Plan>
RGB16* PlanColourOf(DesignSettings* s) { return &s->planColours[Plan]; }
// Ignores its argument, because this colour is a global and not a field of the settings.
RGB16* CrossHairOf(DesignSettings*) { return &PlanCrossHairColour; }

constexpr Swatch kSwatches[] = {
    {100, PlanColourOf<0>}, {101, PlanColourOf<1>}, {102, PlanColourOf<2>}, {103, PlanColourOf<3>},
    {104, PlanColourOf<4>}, {105, PlanColourOf<5>}, {106, PlanColourOf<6>}, {107, PlanColourOf<7>},
    {108, PlanColourOf<8>}, {109, FieldOf<&DesignSettings::PerimeterColor>},
    {110, FieldOf<&DesignSettings::InactiveColor>}, {111, FieldOf<&DesignSettings::BackgroundColor>},
    {112, FieldOf<&DesignSettings::topographyColour>}, {113, FieldOf<&DesignSettings::ForegroundColor>},
    {114, FieldOf<&DesignSettings::WireBackgroundColor>}, {116, FieldOf<&DesignSettings::GridColor>},
    {117, FieldOf<&DesignSettings::MinorGridColor>}, {118, CrossHairOf},
};
constexpr size_t kSwatchCount = sizeof kSwatches / sizeof kSwatches[0];

// Indexed by position in kSwatches, not by id: swatch 116 is entry 15, because there is no 115.
std::array<RGB16, kSwatchCount> Snapshot{};
DesignSettings* DialogSettings = nullptr;

void RepaintSwatches(HWND dialog) {
  for (const Swatch& w : kSwatches) InvalidateRect(GetDlgItem(dialog, w.id), nullptr, TRUE);
  // Repaints before returning, without waiting for the next paint message.
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The colour dialog on one colour; a chosen colour is applied at once.
void Pick(HWND dialog, const Swatch& w) {
  RGB16* c = w.colour(DialogSettings);
  // Static, so custom colours mixed by the user last from one pick to the next when the program
  // supplies no array of its own.
  static COLORREF ownColours[16];
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = dialog;
  // Stored channels have 16 bits and the colour dialog's have 8. Dividing by 257 maps 65535 to
  // 255, and multiplying on the way back maps 128 to 32896, which divides to 128 again.
  cc.rgbResult = RGB(c->red / 257, c->green / 257, c->blue / 257);
  cc.lpCustColors = TheProgram().customColours ? TheProgram().customColours : ownColours;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColor(&cc)) return;
  *c = RGB16{uint16_t(GetRValue(cc.rgbResult) * 257), uint16_t(GetGValue(cc.rgbResult) * 257),
             uint16_t(GetBValue(cc.rgbResult) * 257)};
  InvalidatePlanView();
  RedrawStyleToolPane(1);
  RepaintSwatches(dialog);
}

}  // namespace

// Uses the low byte of each channel; a channel picked as 128 is stored as 32896 (0x8080), whose
// low byte is 128.
void DrawColorSwatch(HWND dialog, int swatch, int16_t red, int16_t green, int16_t blue, int inset) {
  HWND control = GetDlgItem(dialog, swatch);
  if (!control) return;
  HDC dc = GetDC(control);
  if (!dc) return;
  RECT r{};
  GetClientRect(control, &r);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  InflateRect(&r, -inset, -inset);
  if (HBRUSH brush = CreateSolidBrush(RGB(red & 0xFF, green & 0xFF, blue & 0xFF))) {
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
  // Growing the rectangle by one pixel puts the frame just outside the colour. With an inset of 3
  // in a 20 by 20 control, the colour spans 3 to 17 and the frame 2 to 18, leaving a white margin
  // of two pixels.
  InflateRect(&r, 1, 1);
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(control, dc);
  ValidateRect(control, nullptr);
}

INT_PTR CALLBACK ScreenColorsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!DialogSettings) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      // Taken once, at opening, so Cancel goes back past every pick made since.
      for (size_t i = 0; i < kSwatchCount; ++i) Snapshot[i] = *kSwatches[i].colour(DialogSettings);
      return TRUE;
    case WM_DRAWITEM:
      for (const Swatch& w : kSwatches)
        if (int(wParam) == w.id) {
          const RGB16* c = w.colour(DialogSettings);
          DrawColorSwatch(dialog, w.id, int16_t(c->red), int16_t(c->green), int16_t(c->blue), kSwatchInset);
        }
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      for (const Swatch& w : kSwatches)
        if (w.id == id) return Pick(dialog, w), TRUE;
      if (id == kResetColours) {
        // SendMessage returns only after the frame has handled the command, so the repaint below
        // reads the colours as they are afterwards.
        if (HWND frame = TheProgram().frame) SendMessage(frame, WM_COMMAND, kCmdViewDefaultColors, 0);
        RepaintSwatches(dialog);
        return TRUE;
      }
      // Restores all the swatches' colours, the global crosshair included, before the dialog is
      // ended.
      if (id == IDCANCEL)
        for (size_t i = 0; i < kSwatchCount; ++i) *kSwatches[i].colour(DialogSettings) = Snapshot[i];
      return EndOkOrCancel(dialog, id) ? TRUE : FALSE;
    }
    default: return FALSE;
  }
}

int ShowScreenColorsDialog(DesignSettings* settings) {
  // Reduces any nonzero result to 1.
  return RunSettingsDialog("SCREEN_COLORS", ScreenColorsDialogProc, settings, DialogSettings) ? 1 : 0;
}
