/*
 * Shows and edits staircases by means of two tables, one of lengths and one of check boxes.
 * Filling the page reads a staircase's values, or the design's defaults when there is no
 * staircase. A command looks up the control's row, applies the new value to the selected
 * staircases and rebuilds them, then stores it as the default and finishes the edit under the
 * row's label. For the boxes, OptionOf, SetOption and DefaultOf supply the reading, the writing
 * and the default.
 */
#include "pages/staircase_page.h"

#include "core/records/design.h"
#include "services/dialog_fields.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

using namespace StaircasePage;

constexpr int16_t kStaircases[] = {ObjectKind::Staircase, 0};


// The five lengths: their field, their place among the staircase's values, their default and
// their undo label.
struct LengthField {
  int control;
  // An index into the staircase's kindValues. With the pointer to member below it, one loop can
  // serve all five lengths for whichever settings are passed.
  int value;
  float DesignSettings::*fallback;
  const char* label;
};
constexpr LengthField kLengths[] = {
    {kHeight, StairValue::kTotalHeight, &DesignSettings::stairHeight, "Staircase Height"},
    {kWidth, StairValue::kWidth, &DesignSettings::stairWidth, "Staircase Width"},
    {kStepHeight, StairValue::kStepHeight, &DesignSettings::stairStepHeight, "Step Height"},
    {kStepDepth, StairValue::kStepDepth, &DesignSettings::stairStepDepth, "Step Depth"},
    {kHandrailHeight, StairValue::kHandrailHeight, &DesignSettings::stairHandrailHeight, "Handrail Height"},
};

const LengthField* LengthOf(int control) {
  for (const LengthField& f : kLengths)
    if (f.control == control) return &f;
  return nullptr;
}

// The six boxes: how a staircase keeps the option and where its default lives.
struct CheckField {
  int control;
  const char* label;
};
// A new box also needs a case in OptionOf, SetOption and DefaultOf: DefaultOf gives null for an
// unknown control, and its callers dereference the result.
constexpr CheckField kChecks[] = {
    {kSkirtWalls, "Skirt Walls"},         {kOpenSteps, "Open Steps"},
    {kLeftHandrail, "Left Handrails"},    {kRightHandrail, "Right Handrails"},
    {kClosedStringers, "Staircase Stringers"}, {kLargeBase, "Long Staircase Stringer Base"},
};

bool OptionOf(const ObjectRecord* o, int control) {
  switch (control) {
    case kSkirtWalls: return StairSkirtWalls(o);
    case kOpenSteps: return HasOpenSteps(o);
    case kLeftHandrail: return StairLeftHandrail(o);
    case kRightHandrail: return StairRightHandrail(o);
    case kClosedStringers: return StairClosedStringers(o);
    case kLargeBase: return StairLongStringerBase(o);
    default: return false;
  }
}

// Most options live in general members of the record: alignment holds the left handrail, kindValue
// the right one, facingFlag the skirt walls, penStyle and fillStyle the two stringer boxes. On a
// staircase these members must not be read by their names.
void SetOption(ObjectRecord* o, int control, bool on) {
  switch (control) {
    case kSkirtWalls: o->facingFlag = on ? 1 : 0; break;
    case kOpenSteps: SetOpenSteps(o, on); break;
    case kLeftHandrail: o->alignment = on ? 1 : 0; break;
    case kRightHandrail: o->kindValue = on ? 1 : 0; break;
    case kClosedStringers: o->penStyle = on ? 1 : 0; break;
    case kLargeBase: o->fillStyle = on ? 1 : 0; break;
    default: break;
  }
}

uint8_t* DefaultOf(DesignSettings* s, int control) {
  switch (control) {
    case kSkirtWalls: return &s->stairSkirtWalls;
    case kOpenSteps: return &s->stairOpenSteps;
    case kLeftHandrail: return &s->stairHandrails[0];
    case kRightHandrail: return &s->stairHandrails[1];
    case kClosedStringers: return &s->stairStringers;
    case kLargeBase: return &s->stairLongStringerBase;
    default: return nullptr;
  }
}

bool ApplyLength(HWND page, const LengthField& f, DesignSettings* s) {
  const float v = GetDialogLength(page, f.control);
  // Both bounds are excluded, so 0.0625 passes while 0.01 and 10000 fail; written as negations,
  // the tests also refuse NaN. Nothing has been changed yet, so a refusal leaves staircases and
  // default as they were.
  if (!(v > 0.01f) || !(v < 10000.0f)) return false;
  ForEachSelectedObjectOfKinds(kStaircases, [&](ObjectRecord* o) {
    // Staircases hold the design length itself, so there is no conversion to plan points here.
    o->kindValues[f.value] = v;
    RebuildStructure(o);
  });
  // Set even when no staircase is selected, which is how the stairway tools' defaults are edited.
  s->*f.fallback = v;
  FinishStructureEdit(f.label, true, true);
  return true;
}

void ApplyCheck(HWND page, const CheckField& f, DesignSettings* s) {
  const bool on = IsDlgButtonChecked(page, f.control) == BST_CHECKED;
  // Controls 60 to 63 get their state written back; the stringer boxes, 56 and 57, keep what the
  // click gave them.
  if (f.control >= kLeftHandrail) CheckDlgButton(page, f.control, on ? BST_CHECKED : BST_UNCHECKED);
  ForEachSelectedObjectOfKinds(kStaircases, [&](ObjectRecord* o) {
    SetOption(o, f.control, on);
    RebuildStructure(o);
  });
  *DefaultOf(s, f.control) = on ? 1 : 0;
  FinishStructureEdit(f.label, true, f.control == kClosedStringers || f.control == kLargeBase);
}

}  // namespace

// The lengths and four of the boxes merge over successive calls, so first must be true only for
// the first staircase. An object of another kind changes no control and only moves the focus.
void FillStaircasePropertyPage(HWND page, ObjectRecord* staircase, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  if (staircase && staircase->kind == ObjectKind::Staircase) {
    for (const LengthField& f : kLengths) SetPropertyEditValue(f.control, staircase->kindValues[f.value], s, page, first);
    for (const CheckField& f : kChecks) {
      const bool on = OptionOf(staircase, f.control);
      // The stringer boxes show the last staircase filled; the others merge.
      if (f.control == kClosedStringers || f.control == kLargeBase)
        CheckDlgButton(page, f.control, on ? BST_CHECKED : BST_UNCHECKED);
      else
        SetPropertyCheck(page, f.control, on, first);
    }
  } else if (!staircase) {
    for (const LengthField& f : kLengths) SetPropertyEditValue(f.control, s->*f.fallback, s, page, 1);
    for (const CheckField& f : kChecks)
      CheckDlgButton(page, f.control, *DefaultOf(s, f.control) ? BST_CHECKED : BST_UNCHECKED);
  }
  FocusPlanCanvas();
}

HWND CreateStaircasePropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(3003), TheProgram().frame, StaircasePropertyPageProc);
}

INT_PTR StaircasePropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  DesignRecord* design = ActiveDesign;
  switch (message) {
    case WM_INITDIALOG: PlacePropertyPage(page); return TRUE;
    case WM_COMMAND: {
      if (!design || !design->settings || !design->workingFloor) return 0;
      const int control = LOWORD(wParam);
      if (const LengthField* f = LengthOf(control)) {
        // ApplyLength runs only once HandlePropertyEdit has returned true, and the input is
        // refused only if the length then proves out of range.
        if (HandlePropertyEdit(page, control, HIWORD(wParam), design->settings, kPropertyLength) &&
            !ApplyLength(page, *f, design->settings))
          RefusePropertyInput(page, control);
        return 0;
      }
      for (const CheckField& f : kChecks)
        if (f.control == control) ApplyCheck(page, f, design->settings);
      return 0;
    }
    default: return 0;
  }
}
