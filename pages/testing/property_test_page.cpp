/*
 * Carries values both ways between a small dialog and the selected pathways. A command goes
 * through FieldType, which picks the value type, then HandlePropertyEdit, and only when that
 * returns true on to Apply. Apply writes the selected pathways and the shared defaults before it
 * calls FinishPropertyEdit, while a false result from it leads to RefusePropertyInput. Filling
 * handles one object per call, with first marking the start of a series.
 */
#include "pages/testing/property_test_page.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "services/dialog_fields.h"
#include "pages/property_fields.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"

#include <cmath>

// One static instance, so the defaults and the applied count persist from page to page until a
// caller resets them.
TestPageDefaults& TestPageState() {
  static TestPageDefaults state;
  return state;
}

namespace {

// The zero ends the list of kinds.
constexpr int16_t kPathways[] = {ObjectKind::Pathway, 0};

// Applies one committed field; false when the value is refused.
bool Apply(HWND page, int control) {
  TestPageDefaults& d = TestPageState();
  const char* label = nullptr;
  switch (control) {
    case kTestLength: {
      const float w = GetDialogLength(page, control);
      // Checked before anything is written, so a refused width such as 120.5 leaves the pathways,
      // the default and the count untouched.
      if (w < 1 || w > 120) return false;
      ForEachSelectedObjectOfKinds(kPathways, [&](ObjectRecord* o) { o->width = w; });
      d.width = w;
      label = "Change Pathway Width";
      break;
    }
    case kTestPitch: {
      // The sign is dropped: a pitch of -6 is stored as 6, and none is refused.
      const float p = std::fabs(GetDialogPitch(page, control));
      ForEachSelectedObjectOfKinds(kPathways, [&](ObjectRecord* o) { o->kindValues[0] = p; });
      d.pitch = p;
      label = "Change Pathway Slope";
      break;
    }
    case kTestAngle: {
      const float a = GetDialogAngle(page, control, false);
      ForEachSelectedObjectOfKinds(kPathways, [&](ObjectRecord* o) { o->kindValues[1] = a; });
      d.angle = a;
      label = "Change Pathway Angle";
      break;
    }
    case kTestInteger: {
      const int32_t n = GetDialogInteger(page, control);
      if (n < 0 || n > 10) return false;
      ForEachSelectedObjectOfKinds(kPathways, [&](ObjectRecord* o) { o->alignment = n; });
      d.alignment = n;
      label = "Change Pathway Alignment";
      break;
    }
    // Other controls count as accepted but return early, without raising the count or calling
    // FinishPropertyEdit.
    default: return true;
  }
  ++d.applied;
  FinishPropertyEdit(label);
  return true;
}

// Zero means the control is not an edit field, and the dialog procedure then ignores its command.
int32_t FieldType(int control) {
  switch (control) {
    case kTestLength: return kPropertyLength;
    case kTestPitch: return kPropertyPitch;
    case kTestAngle: return kPropertyAngle;
    case kTestInteger: return kPropertyInteger;
    default: return 0;
  }
}

}  // namespace

HWND CreateTestPropertyPage(HWND parent) {
  return CreateDialog(GetModuleHandle(nullptr), MAKEINTRESOURCE(kTestPageTemplate), parent, TestPropertyPageProc);
}

INT_PTR TestPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      PlacePropertyPage(page);
      return TRUE;
    case WM_COMMAND: {
      const int control = LOWORD(wParam);
      const int32_t type = FieldType(control);
      if (!type || !ActiveDesign) return 0;
      if (HandlePropertyEdit(page, control, HIWORD(wParam), ActiveDesign->settings, type) && !Apply(page, control))
        RefusePropertyInput(page, control);
      return 0;
    }
    default: return 0;
  }
}

void FillTestPropertyPage(HWND page, ObjectRecord* o, bool first) {
  DesignSettings* s = ActiveSettings();
  SetPropertyEditValue(kTestLength, o->width, s, page, first);
  SetPropertyPitchValue(kTestPitch, o->kindValues[0], page, first);
  // A later object keeps the angle shown only if it equals its own: with 30 in the field, an
  // object at 45 blanks it.
  if (first || GetDialogAngle(page, kTestAngle, false) == o->kindValues[1])
    SetDialogAngle(page, kTestAngle, o->kindValues[1], 0, false);
  else
    SetDlgItemText(page, kTestAngle, "");
  SetPropertyIntegerValue(kTestInteger, o->alignment, page, first);
  SetPropertyCheck(page, kTestCheck, o->shadowFlag != 0, first);
  // The fill style is an offset into the radio group, so style 1 checks control 221.
  SetPropertyRadio(page, kTestRadioFirst + o->fillStyle, kTestRadioFirst, kTestRadioLast, first);
}
