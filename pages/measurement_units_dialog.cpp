/*
 * Edits two sets of measurement units side by side with the same code: those of the current plan
 * and the defaults for new plans. Each half keeps its state in halves, and Control maps a plan
 * control id to its twin in the other half. Open fills the controls from the settings and globals,
 * SwitchSystem moves a half between English and metric, and Confirm reads both halves back.
 * StoreHalf must run before a half's system changes, because the same precision list holds
 * different choices for each.
 */
#include "pages/measurement_units_dialog.h"

#include "core/records/design.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/text/measurement_defaults.h"
#include "core/records/operation_dispatch.h"
#include "core/records/selection.h"
#include "core/appearance/shared_attributes.h"
#include "pages/properties_pane.h"
#include "plan/plan_canvas.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/ui.h"
#include "services/shell_requests.h"

namespace {

// What one half of the dialog edits while it is open: both format words, so that switching
// the system back and forth keeps the choices of either, and the system it shows.
struct UnitsHalf {
  int16_t imperialWord;
  int16_t metricWord;
  // Tells which word the controls stand for at the moment, and so how their selections are to be
  // read.
  bool english;
};
// [0] the current plan, [1] the new plan defaults. The dialog is modal: one at a time.
UnitsHalf halves[2];

constexpr int kPlanHalf = 0;
constexpr int kDefaultsHalf = 1;

const char* const kPrecisionTexts[] = {
    "Whole Inches (1\")", "Half Inches (1/2\")", "Quarter Inches (1/4\")", "Eighth Inches (1/8\")",
    "Sixteenth Inches (1/16\")",
};
// Runs parallel to kPrecisionTexts: the list index picks the bit, so both must keep the same
// order.
const int16_t kPrecisionBits[] = {kImperialWhole, kImperialHalves, kImperialQuarters, kImperialEighths,
                                  kImperialSixteenths};

int Control(int half, int planControl) { return planControl + (half == kDefaultsHalf ? kUnitsDefaultsOffset : 0); }

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessage(dialog, id, message, wParam, lParam);
}

void FillList(HWND dialog, int id, const char* const* texts, int count, bool lookUp, int selection) {
  Send(dialog, id, CB_RESETCONTENT);
  for (int i = 0; i < count; ++i)
    Send(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lookUp ? LookupUiText(texts[i]) : texts[i]));
  Send(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selection));
}

// Gives -1 when nothing is chosen, which the callers have to allow for.
int Selection(HWND dialog, int id) { return static_cast<int>(Send(dialog, id, CB_GETCURSEL)); }

void FillAngleList(HWND dialog, int id, int selection) {
  const bool comma = LocaleUsesDecimalComma();
  // The index is the number of decimals and is stored as the angle format itself: entry 2 shows
  // two decimals. The byte B0 is the degree sign in the Windows Western code page.
  const char* const point[] = {"#\xB0", "#.#\xB0", "#.##\xB0", "#.###\xB0", "#.####\xB0"};
  const char* const decimalComma[] = {"#\xB0", "#,#\xB0", "#,##\xB0", "#,###\xB0", "#,####\xB0"};
  FillList(dialog, id, comma ? decimalComma : point, 5, false, selection);
}

int PrecisionIndex(int16_t word) {
  // Tests the four coarser bits, coarsest first. A word with none of them counts as sixteenths, so
  // there is always a valid list entry.
  for (int i = 0; i < 4; ++i)
    if (word & kPrecisionBits[i]) return i;
  return 4;
}

void ShowEnglishControls(HWND dialog, int half, bool shown) {
  for (int id : {kUnitsReadoutLabel, kUnitsReadoutList, kUnitsFractions, kUnitsDecimals})
    ShowWindow(GetDlgItem(dialog, Control(half, id)), shown ? SW_SHOW : SW_HIDE);
}

void EnableRadios(HWND dialog, int half, bool enabled) {
  EnableWindow(GetDlgItem(dialog, Control(half, kUnitsFractions)), enabled);
  EnableWindow(GetDlgItem(dialog, Control(half, kUnitsDecimals)), enabled);
}

void FillEnglish(HWND dialog, int half, int16_t word) {
  SetDlgItemText(dialog, Control(half, kUnitsPrecisionLabel), "Precision:");
  int precision = PrecisionIndex(word);
  FillList(dialog, Control(half, kUnitsPrecisionList), kPrecisionTexts, 5, true, precision);
  const char* const readouts[] = {"Feet-Inches", "Inches"};
  FillList(dialog, Control(half, kUnitsReadoutList), readouts, 2, true, (word & kImperialFeetInches) ? 0 : 1);
  // Clears every button with an id between the two before checking one, so no other button's id
  // may lie between them.
  CheckRadioButton(dialog, Control(half, kUnitsFractions), Control(half, kUnitsDecimals),
                   Control(half, (word & kImperialFractions) ? kUnitsFractions : kUnitsDecimals));
  // Whole inches have no fractional part, so the choice between fractions and decimals is greyed.
  EnableRadios(dialog, half, precision != 0);
  ShowEnglishControls(dialog, half, true);
}

void FillMetric(HWND dialog, int half, int16_t word) {
  // The metric side reuses the precision list under another label and hides the English controls.
  SetDlgItemText(dialog, Control(half, kUnitsPrecisionLabel), "Readout Format:");
  const char* const point[] = {"#.#### m", "#.## cm", "#.# mm"};
  const char* const decimalComma[] = {"#,#### m", "#,## cm", "#,# mm"};
  // Millimetres are the fallback when neither of the other two bits is set.
  int selection = (word & kMetricMetres) ? 0 : (word & kMetricCentimetres) ? 1 : 2;
  FillList(dialog, Control(half, kUnitsPrecisionList), LocaleUsesDecimalComma() ? decimalComma : point, 3, false,
           selection);
  ShowEnglishControls(dialog, half, false);
}

void FillHalf(HWND dialog, int half) {
  const UnitsHalf& h = halves[half];
  if (h.english) FillEnglish(dialog, half, h.imperialWord);
  else FillMetric(dialog, half, h.metricWord);
}

int16_t ReadEnglish(HWND dialog, int half) {
  int precision = Selection(dialog, Control(half, kUnitsPrecisionList));
  // Builds the word from nothing but the controls. No selection gives sixteenths, as in
  // PrecisionIndex. Entry 1 with Feet-Inches and fractions gives kImperialHalves with the
  // feet-inches and fractions bits added.
  int16_t word = precision >= 0 && precision < 4 ? kPrecisionBits[precision] : kPrecisionBits[4];
  if (Selection(dialog, Control(half, kUnitsReadoutList)) == 0) word |= kImperialFeetInches;
  if (IsDlgButtonChecked(dialog, Control(half, kUnitsFractions)) == BST_CHECKED) word |= kImperialFractions;
  return word;
}

int16_t ReadMetric(HWND dialog, int half) {
  int selection = Selection(dialog, Control(half, kUnitsPrecisionList));
  return selection == 0 ? kMetricMetres : selection == 1 ? kMetricCentimetres : kMetricMillimetres;
}

// Stores the controls of a half into the word of the system it shows.
void StoreHalf(HWND dialog, int half) {
  UnitsHalf& h = halves[half];
  if (h.english) h.imperialWord = ReadEnglish(dialog, half);
  else h.metricWord = ReadMetric(dialog, half);
}

void SwitchSystem(HWND dialog, int half) {
  bool english = Selection(dialog, Control(half, kUnitsSystemList)) == 0;
  // Choosing the system already shown sends the same notification and needs no refill.
  if (english == halves[half].english) return;
  // Has to come before the flag changes: the list still holds the old system's entries, and entry
  // 1, centimetres in metric, would otherwise be read as half inches.
  StoreHalf(dialog, half);
  halves[half].english = english;
  FillHalf(dialog, half);
}

void OpenHalf(HWND dialog, int half, bool english, int16_t imperialWord, int16_t metricWord, int angle) {
  // Set before the lists are filled, because FillHalf takes the system and its word from here.
  halves[half] = UnitsHalf{imperialWord, metricWord, english};
  const char* const systems[] = {"English Units", "Metric Units"};
  FillList(dialog, Control(half, kUnitsSystemList), systems, 2, true, english ? 0 : 1);
  FillAngleList(dialog, Control(half, kUnitsAngleList), angle);
  FillHalf(dialog, half);
}

void Open(HWND dialog, const DesignSettings* s) {
  OpenHalf(dialog, kPlanHalf, s->readoutSystem == kReadoutEnglish, s->imperialFormat, s->metricFormat,
           s->angleFormat);
  OpenHalf(dialog, kDefaultsHalf, DefaultToImperial != 0, ImperialFormat, MetricFormat, AngleFormat);
  CheckDlgButton(dialog, kUnitsForceDefaults, ForceNewPlanDefaults ? BST_CHECKED : BST_UNCHECKED);
}

// The angle list's choice, or `current` when nothing is chosen.
int16_t AngleChoice(HWND dialog, int id, int16_t current) {
  int selection = Selection(dialog, id);
  return selection >= 0 && selection <= 4 ? static_cast<int16_t>(selection) : current;
}

void Confirm(HWND dialog, DesignRecord* design) {
  DesignSettings* s = design->settings;
  // Both halves are read first, since the words are otherwise brought up to date only when the
  // system is switched.
  StoreHalf(dialog, kPlanHalf);
  StoreHalf(dialog, kDefaultsHalf);

  s->angleFormat = AngleChoice(dialog, kUnitsAngleList, s->angleFormat);
  if (halves[kPlanHalf].english) {
    s->readoutSystem = kReadoutEnglish;
    // Just the word of the system shown at OK is written; the settings' word for the other system
    // stays as it was.
    s->imperialFormat = halves[kPlanHalf].imperialWord;
  } else {
    s->readoutSystem = kReadoutMetric;
    s->metricFormat = halves[kPlanHalf].metricWord;
  }
  AngleFormat = AngleChoice(dialog, Control(kDefaultsHalf, kUnitsAngleList), AngleFormat);
  DefaultToImperial = halves[kDefaultsHalf].english ? 1 : 0;
  ForceNewPlanDefaults = IsDlgButtonChecked(dialog, kUnitsForceDefaults) == BST_CHECKED ? 1 : 0;
  if (halves[kDefaultsHalf].english) ImperialFormat = halves[kDefaultsHalf].imperialWord;
  else MetricFormat = halves[kDefaultsHalf].metricWord;
  // Comes after the globals above have their new values, so that these are the ones written.
  WriteMeasurementEngineSettings();

  // Every shown length changes: nothing stays selected, the panes show the new texts.
  SetListSelection(design->firstFloor, 2, true);
  GetWorkingElevationState(s, &s->elevationPane);
  ApplyEditToLayers(design->firstFloor, kOperationMergeElevation, s);
  ElevationPaneState state = s->elevationPane;
  ShowElevationState(&state);
  UpdatePropertiesPane(1);
  // Paints the frame and its children at once, while the dialog is still open, instead of waiting
  // for the message loop.
  if (HWND frame = GetParent(dialog)) RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  InvalidatePlanView();
}

}  // namespace

INT_PTR CALLBACK MeasurementUnitsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings || !design->firstFloor) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      Open(dialog, design->settings);
      return TRUE;
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      // Handled before the buttons: a list's selection change ends here, whichever list it came
      // from.
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        for (int half : {kPlanHalf, kDefaultsHalf}) {
          if (id == Control(half, kUnitsSystemList)) SwitchSystem(dialog, half);
          // In metric the same list holds readout formats, whose first entry has nothing to do
          // with whole inches, so the radio buttons are left alone.
          if (id == Control(half, kUnitsPrecisionList) && halves[half].english)
            EnableRadios(dialog, half, Selection(dialog, id) != 0);
        }
        return TRUE;
      }
      if (id == IDOK) {
        // Must come before the dialog ends, as it still reads the controls.
        Confirm(dialog, design);
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}
