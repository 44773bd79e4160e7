/*
 * Shows the lot's two sides in the readout unit and, on OK, turns them back into a rectangle
 * centred on the origin. The plan edges are kept in plan points, so values pass through inches in
 * both directions. Accept checks both fields before it writes anything, and a refused field leaves
 * the settings as they were.
 */
#include "pages/lot_size_dialog.h"

#include <cmath>
#include <cstdio>

#include "core/records/design.h"
#include "core/text/units.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

constexpr int kWidthField = 5, kDepthField = 6;
constexpr int16_t kLotInFeet = 1, kLotInMetres = 2;
constexpr float kMostFeet = 1000.0f, kMostMetres = 305.0f;

DesignSettings* DialogSettings = nullptr;

bool English(const DesignSettings* s) { return s->readoutSystem == kReadoutEnglish; }

// A side in feet or metres: whole when it is (to a hundredth), else with one decimal, so that
// an untouched OK gives the lot back as it was to a tenth.
void ShowSide(HWND dialog, int field, float planPoints, const DesignSettings* s) {
  const float inches = PlanPointsToDesign(planPoints, s, 0);
  double value = English(s) ? InchesToFeet(inches) : InchesToMetres(inches);
  if (!std::isfinite(value) || std::fabs(value) > 1e7) value = 0;  // a lot read from a damaged file
  const char* unit = English(s) ? "'" : " m";
  char text[64];
  // A side of 100.004 feet is shown as 100', and 100.37 as 100.4'.
  if (std::fabs(value - std::round(value)) < 0.01) std::snprintf(text, sizeof text, "%ld%s", std::lround(value), unit);
  else std::snprintf(text, sizeof text, "%.1f%s", value, unit);
  SetDlgItemText(dialog, field, text);
}

bool Accept(HWND dialog) {
  DesignSettings* s = DialogSettings;
  const float most = English(s) ? kMostFeet : kMostMetres;
  const char* tooLarge =
      English(s) ? "The lot size should not exceed 1000 feet." : "The lot size should not exceed 305 meters.";
  float sides[2];
  const int fields[2] = {kWidthField, kDepthField};
  for (int i = 0; i < 2; ++i) {
    // The sign is dropped, so -50 is taken as 50.
    sides[i] = std::fabs(GetDialogFloat(dialog, fields[i]));
    // Written as "not greater than 0" so that NaN, which fails every comparison, is refused too.
    if (!FieldHoldsNumber(dialog, fields[i]) || !(sides[i] > 0.0f) || !std::isfinite(sides[i]))
      return RefuseField(dialog, fields[i], "The lot size must be greater than 0.");
    if (sides[i] > most) return RefuseField(dialog, fields[i], tooLarge);
  }
  // The unit goes with the sides as typed, which the smallest plan zoom is chosen by.
  s->lotSizeUnit = English(s) ? kLotInFeet : kLotInMetres;
  s->lotSize[0] = sides[0];
  s->lotSize[1] = sides[1];
  // From here on the sides are in inches, so the typed values had to be stored before this.
  for (float& side : sides) side = English(s) ? FeetToInches(side) : MetresToInches(side);
  // Half a side goes to either side of the origin: 100 feet is 1200 inches, so the edges come from
  // -600 and 600.
  s->planLeft = DesignToPlanPoints(-sides[0] / 2, s, 0);
  s->planRight = DesignToPlanPoints(sides[0] / 2, s, 0);
  s->planTop = DesignToPlanPoints(-sides[1] / 2, s, 0);
  s->planBottom = DesignToPlanPoints(sides[1] / 2, s, 0);
  return true;
}

}  // namespace

INT_PTR CALLBACK LotSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = DialogSettings;
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      ShowSide(dialog, kDepthField, s->planBottom - s->planTop, s);
      ShowSide(dialog, kWidthField, s->planRight - s->planLeft, s);
      SetFocus(GetDlgItem(dialog, kWidthField));
      SendDlgItemMessage(dialog, kWidthField, EM_SETSEL, 0, -1);
      // FALSE keeps the focus set above; TRUE would let the dialog manager move it to its own
      // choice.
      return FALSE;
    case WM_COMMAND: return EndOkOrCancel(dialog, LOWORD(wParam), Accept) ? TRUE : FALSE;
    default: return FALSE;
  }
}

int ShowLotSizeDialog(DesignSettings* settings) {
  return RunSettingsDialog("LOT_SIZE", LotSizeDialogProc, settings, DialogSettings) ? 1 : 0;
}
