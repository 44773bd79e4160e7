/*
 * Drives the roof page and the freehand roof page with the same code, told apart by an object kind
 * passed down from the public routines. A pitch is held as the rise in a run of 12 whatever the
 * readout system, and can be set by a list radio, the custom field or the angle field. An accepted
 * pitch goes to the selected roofs of that kind and to the default for new roofs, and an undo
 * state is pushed. The fill routines work the other way and blank what several roofs disagree on.
 */
#include "pages/roof_pages.h"

#include <cmath>

#include "builders/slope_arrow.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/geometry/plan_view_state.h"
#include "files/undo_push.h"
#include "services/dialog_fields.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "plan/plan_canvas.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

using namespace RoofPage;


constexpr float kEnglishList[] = {4.0f, 6.0f, 8.0f, 10.0f, 12.0f};
// Metric pitches are labelled per 10 but stored per 12: 2 : 10 is 2 / 10 * 12 = 2.4. The order has
// to match the text arrays and the radio ids.
constexpr float kMetricList[] = {2.4f, 4.8f, 7.2f, 9.6f, 12.0f};
constexpr const char* kEnglishTexts[] = {" 4 : 12", " 6 : 12", " 8 : 12", "10 : 12", "12 : 12"};
constexpr const char* kMetricTexts[] = {" 2 : 10", " 4 : 10", " 6 : 10", " 8 : 10", "10 : 10"};
constexpr float kHighestPitch = 1000.0f;
// A rise of 1000 in 12 is about 89.3125 degrees, so the angle field and the pitch field stop at
// practically the same slope.
constexpr float kSteepestAngle = 89.3125f;

void Record(const char* label) { PushUndoState(LookupUiText(label)); }

bool English(const DesignSettings* s) { return s->readoutSystem == kReadoutEnglish; }

// The list radio whose pitch equals the value exactly, else Custom.
int RadioForPitch(float pitch, bool english) {
  // The result depends on the readout system: 7.2 is the third list radio in metric but Custom in
  // English.
  for (int r = kFirstListPitch; r <= kLastListPitch; ++r)
    if (RoofListPitch(r, english) == pitch) return r;
  return kCustom;
}

// Both ends are allowed, so a flat roof with pitch 0 is valid; a NaN fails both comparisons.
bool InPitchRange(float pitch) { return pitch >= 0.0f && pitch <= kHighestPitch; }

void CheckRadio(HWND page, int radio) { SetRadioChoice(page, radio, kFirstListPitch, kCustom); }

void ClearRadios(HWND page, int first, int last) {
  for (int r = first; r <= last; ++r) CheckDlgButton(page, r, BST_UNCHECKED);
}

// Returns 0 when no radio is checked, which differs from any list radio, so a group cleared by one
// disagreeing roof stays clear for the next.
int HighestChecked(HWND page, int first, int last) {
  for (int r = last; r >= first; --r)
    if (IsDlgButtonChecked(page, r) == BST_CHECKED) return r;
  return 0;
}

// The radio texts and the unit after the custom field, for the design's readout system.
void ShowListTexts(HWND page, bool english) {
  // Counts on the five list radios having consecutive ids.
  for (int i = 0; i < 5; ++i) SetDlgItemText(page, kFirstListPitch + i, (english ? kEnglishTexts : kMetricTexts)[i]);
  SetDlgItemText(page, kPitchUnit, english ? ": 12" : ": 10");
}

// The pitch into every selected roof of the page's kind (and a freehand roof's slope arrow), each
// rebuilt and refreshed in 3D.
void ApplyPitch(int16_t kind, float pitch) {
  const int16_t kinds[] = {kind, 0};
  ForEachSelectedObjectOfKinds(kinds, [&](ObjectRecord* roof) {
    // A roof keeps its pitch in width. The slope arrow of a freehand roof carries the same number
    // and is updated before the rebuild.
    roof->width = pitch;
    if (kind == ObjectKind::FreehandRoof)
      if (ObjectRecord* arrow = FindSlopeArrow(roof)) arrow->width = pitch;
    RebuildStructure(roof);
  });
}

void FillPitch(HWND page, ObjectRecord* roof, bool first, int16_t kind) {
  DesignSettings* s = ActiveSettings();
  const bool english = English(s);
  ShowListTexts(page, english);
  if (roof) {
    if (roof->kind != kind) return;
    const int radio = RadioForPitch(roof->width, english);
    // The custom field shows the roof's pitch only if no list radio fits. An English roof of 6
    // with a stored custom pitch of 5 checks " 6 : 12" and leaves 5 in the field.
    const float custom = radio == kCustom ? roof->width : s->customRoofPitch;
    // A later roof is compared with what the field shows from the roofs before it; a difference
    // blanks both the field and the angle.
    if (!first && custom != GetDialogPitch(page, kCustomPitch)) {
      SetDlgItemText(page, kCustomPitch, "");
      SetDlgItemText(page, kPitchAngle, "");
    } else {
      SetDialogAngleFormatted(page, kCustomPitch, custom, 0);
      SetDialogPitchAsAngle(page, kPitchAngle, roof->width, 0);
    }
    // Only the first roof checks a radio, later ones can only clear the group: English roofs of 4
    // and 6 end with no radio checked.
    if (first) CheckRadio(page, radio);
    else if (HighestChecked(page, kFirstListPitch, kCustom) != radio) ClearRadios(page, kFirstListPitch, kCustom);
    return;
  }
  const int radio = RadioForPitch(s->roofPitch, english);
  float shown = s->customRoofPitch;
  const float p = s->roofPitch;
  // In metric a default of 4, 6, 8 or 10 matches no list radio and is shown as itself instead of
  // the stored custom pitch. 12 needs no mention, being in both lists.
  if (!english && radio == kCustom && (p == 4.0f || p == 6.0f || p == 8.0f || p == 10.0f)) shown = p;
  SetDialogAngleFormatted(page, kCustomPitch, shown, 0);
  SetDialogPitchAsAngle(page, kPitchAngle, radio == kCustom ? s->customRoofPitch : s->roofPitch, 0);
  CheckRadio(page, radio);
}

// Base or peak: the first filled roof checks its own radio; a later one keeps it only while it
// agrees with the state of the base radio.
void FillElevationReference(HWND page, ObjectRecord* roof, bool first) {
  if (!roof) {
    SetRadioChoice(page, ActiveSettings()->roofPathwayOption == 1 ? kPeak : kBase, kBase, kPeak);
    return;
  }
  if (roof->kind != ObjectKind::FreehandRoof) return;
  const bool peak = roof->facingSign == 1;
  if (first) {
    SetRadioChoice(page, peak ? kPeak : kBase, kBase, kPeak);
    return;
  }
  const bool baseChecked = IsDlgButtonChecked(page, kBase) == BST_CHECKED;
  // The inequality means the roof agrees with the checked radio. After a base roof the base radio
  // is on, so a second base roof compares false with true and keeps it, while a peak roof compares
  // true with true and clears the group.
  if (peak != baseChecked) SetRadioChoice(page, peak ? kPeak : kBase, kBase, kPeak);
  else ClearRadios(page, kBase, kPeak);
}

void ChooseListPitch(HWND page, int radio, DesignSettings* s, int16_t kind) {
  // Custom has no list value, so its pitch is read from the field, with a minus sign dropped: -5
  // counts as 5.
  const float pitch =
      radio == kCustom ? std::fabs(GetDialogPitch(page, kCustomPitch)) : RoofListPitch(radio, English(s));
  CheckRadio(page, radio);
  // A pitch out of range is not kept: the roof tools would draw the next roof with it.
  if (!InPitchRange(pitch)) return;
  s->roofPitch = pitch;
  SetDialogPitchAsAngle(page, kPitchAngle, pitch, 0);
  ApplyPitch(kind, pitch);
  InvalidatePlanView();
  FocusPlanCanvas();
  Record("Roof Pitch");
}

// False means the pitch was out of range, with neither roofs nor settings touched; the page
// procedure then refuses the input.
bool CommitCustomPitch(HWND page, DesignSettings* s, int16_t kind) {
  const float pitch = std::fabs(GetDialogPitch(page, kCustomPitch));
  if (!InPitchRange(pitch)) return false;
  ApplyPitch(kind, pitch);
  SetDialogPitchAsAngle(page, kPitchAngle, pitch, 0);
  InvalidatePlanView();
  SetFocus(GetDlgItem(page, kCustom));
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  s->roofPitch = pitch;
  // Remembered apart from roofPitch, so the custom value is still there after a list radio has
  // been chosen.
  s->customRoofPitch = pitch;
  FocusPlanCanvas();
  Record("Custom Roof Pitch");
  return true;
}

// Converts the angle to a pitch and then fits the radios to it: 45 degrees is a rise of 12 in 12,
// 30 degrees about 6.93, which is in no list and so becomes the custom pitch as well.
bool CommitAngle(HWND page, DesignSettings* s, int16_t kind) {
  const float degrees = GetDialogAngle(page, kPitchAngle, false);
  if (!(degrees >= 0.0f && degrees <= kSteepestAngle)) return false;
  const float pitch = AngleToPitch(degrees);
  ApplyPitch(kind, pitch);
  InvalidatePlanView();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  FocusPlanCanvas();
  Record("Roof Pitch");
  s->roofPitch = pitch;
  const int radio = RadioForPitch(pitch, English(s));
  if (radio == kCustom) {
    s->customRoofPitch = pitch;
    SetDialogAngleFormatted(page, kCustomPitch, pitch, 0);
  }
  // The radio is set last because new text in the custom field can raise EN_UPDATE, which the page
  // procedure answers by checking Custom.
  CheckRadio(page, radio);
  return true;
}

void ChooseElevationReference(int control, DesignSettings* s, HWND page) {
  // The same number goes into the default and into facingSign of the selected roofs;
  // FillElevationReference reads 1 as peak and anything else as base.
  const int16_t reference = control == kPeak ? 1 : 0;
  s->roofPathwayOption = reference;
  SetRadioChoice(page, control, kBase, kPeak);
  const int16_t kinds[] = {ObjectKind::FreehandRoof, 0};
  ForEachSelectedObjectOfKinds(kinds, [&](ObjectRecord* roof) {
    roof->facingSign = reference;
    RebuildStructure(roof);
  });
  InvalidatePlanView();
  FocusPlanCanvas();
  Record(reference ? "Roof Elevation (Peak)" : "Roof Elevation (Base)");
}

INT_PTR PageProc(HWND page, UINT message, WPARAM wParam, int16_t kind) {
  switch (message) {
    case WM_INITDIALOG: PlacePropertyPage(page); return TRUE;
    case WM_COMMAND: {
      DesignRecord* design = ActiveDesign;
      if (!design || !design->settings || !design->workingFloor) return 0;
      DesignSettings* s = design->settings;
      const int control = LOWORD(wParam);
      const int code = HIWORD(wParam);
      // Relies on the id of Custom coming after the list radios with no other control between.
      if (control >= kFirstListPitch && control <= kCustom) {
        ChooseListPitch(page, control, s, kind);
      } else if (control == kCustomPitch) {
        if (HandlePropertyEdit(page, control, code, s, kPropertyPitch) && !CommitCustomPitch(page, s, kind))
          RefusePropertyInput(page, control);
        if (code == EN_UPDATE) CheckRadio(page, kCustom);  // typing chooses Custom at once
      } else if (control == kPitchAngle) {
        if (HandlePropertyEdit(page, control, code, s, kPropertyAngle) && !CommitAngle(page, s, kind))
          RefusePropertyInput(page, control);
      } else if (kind == ObjectKind::FreehandRoof && (control == kBase || control == kPeak)) {
        ChooseElevationReference(control, s, page);
      }
      return 0;
    }
    default: return 0;
  }
}

}  // namespace

// Gives 0 for an id outside the list, Custom included, so callers have to handle Custom
// themselves. The first list radio gives 4 in English and 2.4 in metric.
float RoofListPitch(int radio, bool english) {
  if (radio < kFirstListPitch || radio > kLastListPitch) return 0.0f;
  return (english ? kEnglishList : kMetricList)[radio - kFirstListPitch];
}

HWND CreateRoofPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(3011), TheProgram().frame, RoofPropertyPageProc);
}

void FillRoofPropertyPage(HWND page, ObjectRecord* roof, bool first) {
  if (!page || !ActiveSettings()) return;
  FillPitch(page, roof, first, ObjectKind::Roof);
  FocusPlanCanvas();
}

INT_PTR RoofPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return PageProc(page, message, wParam, ObjectKind::Roof);
}

HWND CreateFreehandRoofPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(3012), TheProgram().frame, FreehandRoofPropertyPageProc);
}

// A null roof shows the defaults in both parts. The focus moves to the plan only after both are
// filled.
void FillFreehandRoofPropertyPage(HWND page, ObjectRecord* roof, bool first) {
  if (!page || !ActiveSettings()) return;
  FillPitch(page, roof, first, ObjectKind::FreehandRoof);
  FillElevationReference(page, roof, first);
  FocusPlanCanvas();
}

INT_PTR FreehandRoofPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return PageProc(page, message, wParam, ObjectKind::FreehandRoof);
}
