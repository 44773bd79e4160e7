/*
 * Runs the properties pages for fences, the gate tool, areas, pathways, plants and edging. Each
 * dialog procedure hands its messages to RunPage, which passes a WM_COMMAND on to the page's
 * command routine. That routine checks the input, changes the selected objects of its kinds,
 * stores the value as the default for the next object and, except for gates and area totals,
 * records one undo step after the loop over the selection. The Fill functions work the other way:
 * a null object shows the stored defaults, and otherwise they are called for one object at a time,
 * with `first` marking the start of a fill.
 */
#include "pages/landscape_pages.h"

#include "core/kinds/plant_growth_size.h"
#include "pages/plant_age_dialogs.h"

#include "core/geometry/area_measurement.h"
#include "core/program/command_ids.h"
#include "core/geometry/curve_rows.h"
#include "core/kinds/derived_parts.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/program/tool_state.h"
#include "files/undo_push.h"
#include "services/dialog_fields.h"
#include "pages/properties_pane.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "plan/plan_canvas.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "view3d/render_items.h"

namespace {

using namespace FencePage;
using namespace AreaPage;


// Makes a modeless dialog owned by the frame window. Without a frame the result is null, which the
// Fill functions accept as "no page".
HWND Create(int templateId, DLGPROC procedure) {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(templateId), TheProgram().frame, procedure);
}


// What every procedure of these pages does: WM_INITDIALOG places the page; a WM_COMMAND with an
// editable design goes to the page's command routine; every other message returns 0.
using PageCommand = void (*)(HWND page, int control, int code, DesignSettings* s);
INT_PTR RunPage(HWND page, UINT message, WPARAM wParam, PageCommand command) {
  if (message == WM_INITDIALOG) {
    PlacePropertyPage(page);
    return TRUE;
  }
  if (message != WM_COMMAND) return 0;
  // The command routines get a non-null `s` from here and use it without testing it again. With no
  // editable design the command is dropped.
  if (DesignSettings* s = EditablePageSettings()) command(page, LOWORD(wParam), HIWORD(wParam), s);
  return 0;
}

// Calls `visit` for the selected objects of up to four kinds. The list has four slots and n is not
// checked, so a fifth kind would write past its end; slots not filled stay 0.
template <typename Visit>
void ForSelected(std::initializer_list<int16_t> kinds, Visit visit) {
  int16_t list[4] = {};
  int n = 0;
  for (int16_t k : kinds) list[n++] = k;
  ForEachSelectedObjectOfKinds(list, visit);
}

// ----- fences

// Radio buttons 8 to 12 and their style codes.
constexpr int32_t kStyleOfRadio[] = {703, 700, 701, 702, 704};
// The sizes of a custom fence with the groups and other controls around them, shown and hidden as
// one. A control added to that part of the template must be listed here too.
constexpr int kCustomSet[] = {kSpanGroup, kPostGroup, kGateGroup, 10003, 10004, 10005, 10006, 10007,
                              kSpanLength, kSpanHeight, kPostWidth, kPostHeight, kGateHeight};
// Each id here needs a case in both DefaultFenceSize and FenceCustomSize, because the loops over
// this list dereference the results without a null test.
constexpr int kSizeControls[] = {kSpanLength, kSpanHeight, kPostWidth, kPostHeight, kGateHeight};

// Any code but 700, 701, 702 and 704 shows as "Privacy".
int RadioOfStyle(int32_t code) {
  switch (code) {
    case 700: return kPicket;
    case 701: return kRanch;
    case 702: return kRail;
    case kCustomStyle: return kCustom;
    default: return kPrivacy;
  }
}

// Shown for the custom style, hidden for the four others, left as it is for an unknown code.
void ShowCustomSet(HWND page, int32_t code) {
  if (code != kCustomStyle && (code < 700 || code > 703)) return;
  for (int id : kCustomSet)
    if (HWND c = GetDlgItem(page, id)) ShowWindow(c, code == kCustomStyle ? SW_SHOW : SW_HIDE);
}

// Maps a size field to its place in the settings. FenceCommand also uses the null result to tell
// that a control is not a size field.
float* DefaultFenceSize(DesignSettings* s, int control) {
  switch (control) {
    case kSpanLength: return &s->fenceSpanLength;
    case kSpanHeight: return &s->fenceSpanHeight;
    case kPostWidth: return &s->fencePostWidth;
    case kPostHeight: return &s->fencePostHeight;
    case kGateHeight: return &s->fenceGateHeight;
    default: return nullptr;
  }
}

// The text CommitFenceSize passes on for the undo step. Any control not named falls to the gate
// height, so call it only with a size field.
const char* FenceSizeLabel(int control) {
  switch (control) {
    case kSpanLength: return "Custom Fence Span Length";
    case kSpanHeight: return "Custom Fence Span Height";
    case kPostWidth: return "Custom Fence Post Width";
    case kPostHeight: return "Custom Fence Post Height";
    default: return "Custom Fence Gate Height";
  }
}

// The closing 1 is the `first` flag of a fill: the default stands alone and is not compared with a
// value already in the field.
void ShowDefaultFenceSizes(HWND page, DesignSettings* s) {
  for (int c : kSizeControls) SetPropertyEditValue(static_cast<int16_t>(c), *DefaultFenceSize(s, c), s, page, 1);
}

// The parts are rebuilt before the 3D object is updated, so that the update finds the new parts.
void RefreshFence(ObjectRecord* fence) {
  RebuildFenceParts(fence);
  UpdateObject3D(fence);
}

// The radio id less kPrivacy indexes kStyleOfRadio: radio 9 gives index 1 and code 700, radio 12
// gives index 4 and code 704. The default style is stored even when no fence is selected. Choosing
// the custom style shows the default sizes but does not write them to the fences, which keep their
// own kindValues.
void ChooseFenceStyle(HWND page, int radio, DesignSettings* s) {
  const int32_t code = kStyleOfRadio[radio - kPrivacy];
  s->fenceStyle = static_cast<int16_t>(code);
  SetRadioChoice(page, radio, kPrivacy, kCustom);
  ShowCustomSet(page, code);
  if (code == kCustomStyle) ShowDefaultFenceSizes(page, s);
  ForSelected({ObjectKind::Fence}, [&](ObjectRecord* fence) {
    fence->material1 = code;
    RefreshFence(fence);
  });
  InvalidatePlanView();
  FocusPlanCanvas();
  PushUndoState(LookupUiText("Fence Style"));
}

// Returns false before anything is changed when the length is out of range, and the caller then
// refuses the input. The test is written as a negated "in range", so a NaN is refused as well.
// 0.0625 passes; 0 and 10000 do not.
bool CommitFenceSize(HWND page, int control, DesignSettings* s) {
  const float v = GetDialogLength(page, control);
  if (!(v > 0.0f && v < 10000.0f)) return false;
  ForSelected({ObjectKind::Fence}, [&](ObjectRecord* fence) {
    if (fence->material1 != kCustomStyle) return;  // only custom fences have sizes of their own
    *FenceCustomSize(fence, control) = v;
    RefreshFence(fence);
  });
  *DefaultFenceSize(s, control) = v;
  // Reached even when no selected fence is custom, so the new default still gets its undo step.
  FinishPropertyEdit(FenceSizeLabel(control));
  return true;
}

// ----- areas, pathways and edging

void HideArea(HWND page) { ShowControls(page, {kAreaLabel, kAreaText}, false); }

// Null gives 0, which lets the pathway total pass a missing paving outline straight in. A negative
// area also counts as 0, so it can't reduce a sum.
double PositiveArea(const ObjectRecord* o) {
  const float area = o ? ComputeObjectArea(o) : 0.0f;
  return area > 0.0f ? area : 0.0;
}

// Style 1 is straight and 0 is curved, both in kindValue and in the default. The default's field
// is named pathwayCurved yet holds 1 for straight; FillPathwayPropertyPage reads it the same way.
void ChoosePathwayStyle(HWND page, int radio, DesignSettings* s) {
  const int32_t style = radio == kStraight ? 1 : 0;
  SetRadioChoice(page, radio, kCurved, kStraight);
  ForSelected({ObjectKind::Pathway}, [&](ObjectRecord* pathway) {
    pathway->kindValue = style;
    RebuildStructure(pathway);
  });
  InvalidatePlanView();
  s->pathwayCurved = static_cast<int16_t>(style);
  // The rebuild may have changed the paving outlines, so a total still on the page would be out of
  // date.
  HideArea(page);
  FocusPlanCanvas();
  PushUndoState(LookupUiText(style ? "Straight Pathway" : "Curved Pathway"));
}

// The lower bound is 0.01 inch, not 0 as for fences. With the metric readout 0.02 cm is about
// 0.008 inch and is refused, while 0.04 cm is about 0.016 inch and is taken.
bool CommitPathwayWidth(HWND page, DesignSettings* s) {
  const float v = GetDialogLength(page, kWidth);
  if (!(v > 0.01f && v < 10000.0f)) return false;
  ForSelected({ObjectKind::Pathway}, [&](ObjectRecord* pathway) {
    pathway->width = v;
    RebuildStructure(pathway);
  });
  s->pathwayWidth = v;
  FinishPropertyEdit("Pathway Width");
  return true;
}

// Unlike a pathway, whose handles stay as they are, an edging has its curve handles computed or
// cleared when the style changes. The default is the global EdgingStyleDefault, not a field of the
// settings.
void ChooseEdgingStyle(HWND page, int radio) {
  const int32_t style = radio == kStraight ? 1 : 0;
  EdgingStyleDefault = style;
  SetRadioChoice(page, radio, kCurved, kStraight);
  ForSelected({ObjectKind::Edging}, [&](ObjectRecord* edging) {
    edging->kindValue = style;
    // The handles change before the parts are rebuilt, so the rebuild starts from the new curve.
    if (style == 0) ComputeCurveHandles(edging);
    else ClearCurveHandles(edging);
    RebuildEdgingParts(edging);
    UpdateObject3D(edging);
  });
  InvalidatePlanView();
  FocusPlanCanvas();
  PushUndoState(LookupUiText(style ? "Convert To Straight Edging" : "Convert To Curved Edging"));
}

void FenceCommand(HWND page, int control, int code, DesignSettings* s) {
  if (control >= kPrivacy && control <= kCustom) {
    ChooseFenceStyle(page, control, s);
  } else if (DefaultFenceSize(s, control)) {
    // HandlePropertyEdit decides whether this notification ends in a value to commit. Only then is
    // the length read, and only a failed commit leads to the refusal.
    if (HandlePropertyEdit(page, control, code, s, kPropertyLength) && !CommitFenceSize(page, control, s))
      RefusePropertyInput(page, control);
  }
}

// Control 51 is also kSpanLength on the fence page; the two don't clash because each page has its
// own command routine. Widths strictly between 35.99 and 361 inches are taken, so 36 passes and
// 361 is refused.
void GateCommand(HWND page, int control, int code, DesignSettings* s) {
  if (control != kGateWidth || !HandlePropertyEdit(page, kGateWidth, code, s, kPropertyLength)) return;
  const float v = GetDialogLength(page, kGateWidth);
  if (!(v > 35.99f && v < 361.0f)) {
    RefusePropertyInput(page, kGateWidth);
    return;
  }
  s->gateToolValue = v;  // the next gate's width: no object changes, no undo step
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

// Nothing here changes an object or a default, so no undo step is pushed. The curve buttons only
// send the frame's commands.
void AreaCommand(HWND page, int control, int code, DesignSettings*) {
  if (code != BN_CLICKED) return;
  switch (control) {
    case kCalcArea: {
      double sum = 0.0;
      // Each object is clamped to 0 or more before it is added, so areas of 100, 0 and 100 total
      // 200.
      ForSelected({ObjectKind::PropertyLine, ObjectKind::GroundFill, ObjectKind::Area},
                  [&](ObjectRecord* o) { sum += PositiveArea(o); });
      ShowAreaText(page, kAreaLabel, kAreaText, sum);
      FocusPlanCanvas();
      break;
    }
    case kAdjust: SendCurveCommand(kCmdEditSmoothDialog); break;
    case kStraighten: SendCurveCommand(kCmdEditUnsmooth); break;
    default: break;
  }
}

void PathwayCommand(HWND page, int control, int code, DesignSettings* s) {
  switch (control) {
    case kCurved:
    case kStraight: ChoosePathwayStyle(page, control, s); break;
    case kWidth:
      if (HandlePropertyEdit(page, control, code, s, kPropertyLength) && !CommitPathwayWidth(page, s))
        RefusePropertyInput(page, control);
      // Runs for every notification of the width field, not just a commit, so the total disappears
      // as soon as the user starts typing.
      HideArea(page);
      break;
    case kCalcArea: {
      if (code != BN_CLICKED) break;
      // The total of the paving outlines; a pathway not built yet has none and adds nothing.
      double sum = 0.0;
      ForSelected({ObjectKind::Pathway},
                  [&](ObjectRecord* p) { sum += PositiveArea(static_cast<const ObjectRecord*>(p->kindData)); });
      ShowAreaText(page, kAreaLabel, kAreaText, sum);
      FocusPlanCanvas();
      break;
    }
    default: break;
  }
}

// For a plant, fillStyle holds the age at planting. Ages 0 and 20 are both valid; -1 and 21 are
// refused before any plant is touched. Text that is not a number, such as "old", reads as 0 and is
// accepted.
void PlantCommand(HWND page, int control, int code, DesignSettings* s) {
  if (control != kAgePlantedField || !HandlePropertyEdit(page, control, code, s, kPropertyInteger)) return;
  const int32_t age = GetDialogInteger(page, kAgePlantedField);
  if (age < 0 || age > 20) {
    RefusePropertyInput(page, control);
    return;
  }
  ForSelected({ObjectKind::Plant}, [&](ObjectRecord* plant) {
    plant->fillStyle = static_cast<int16_t>(age);
    float width = 0, height = 0;
    ComputePlantGrownSize(plant, &width, &height, true);
    UpdateObject3D(plant);
  });
  PlantAgeDefault = static_cast<int16_t>(age);
  InvalidatePlanView();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  FocusPlanCanvas();
  PushUndoState(LookupUiText("Age Planted"));
}

// The notification code is ignored: any WM_COMMAND from one of the two radios applies its style.
void EdgingCommand(HWND page, int control, int, DesignSettings*) {
  if (control == kCurved || control == kStraight) ChooseEdgingStyle(page, control);
}

}  // namespace

// Returns a pointer into the fence's own record, so writing through it changes the fence. The
// slots don't follow the control ids: post height (54) is slot 2 and post width (53) is slot 3, so
// the index can't be worked out from the id. Null for a null fence or another control.
float* FenceCustomSize(ObjectRecord* fence, int control) {
  if (!fence) return nullptr;
  switch (control) {
    case kSpanLength: return &fence->kindValues[0];
    case kSpanHeight: return &fence->kindValues[1];
    case kPostHeight: return &fence->kindValues[2];
    case kPostWidth: return &fence->kindValues[3];
    case kGateHeight: return &fence->kindValues[4];
    default: return nullptr;
  }
}

// ----- fence page

HWND CreateFencePropertyPage() { return Create(3018, FencePropertyPageProc); }

// For several fences the page builds up call by call. With styles 703 and then 704 the radios
// differ and none stays checked, while the custom set follows the later fence and is shown. Sizes
// are filled from custom fences only, so a privacy fence can't blank them.
void FillFencePropertyPage(HWND page, ObjectRecord* fence, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  if (!fence) {
    ShowCustomSet(page, s->fenceStyle);
    ShowDefaultFenceSizes(page, s);
    SetRadioChoice(page, RadioOfStyle(s->fenceStyle), kPrivacy, kCustom);
  } else if (fence->kind == ObjectKind::Fence) {
    ShowCustomSet(page, fence->material1);
    if (fence->material1 == kCustomStyle)
      for (int c : kSizeControls)
        SetPropertyEditValue(static_cast<int16_t>(c), *FenceCustomSize(fence, c), s, page, first ? 1 : 0);
    SetPropertyRadio(page, RadioOfStyle(fence->material1), kPrivacy, kCustom, first);
  }
  FocusPlanCanvas();
}

INT_PTR FencePropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return RunPage(page, message, wParam, FenceCommand);
}

// ----- gate page

HWND CreateGatePropertyPage() { return ToolDefaultsPage ? Create(3019, GatePropertyPageProc) : nullptr; }

// The object is ignored: the width shown is the gate tool's stored one, which GateCommand changes.
void FillGatePropertyPage(HWND page, ObjectRecord*, bool) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  SetPropertyEditValue(kGateWidth, s->gateToolValue, s, page, 1);
  FocusPlanCanvas();
}

INT_PTR GatePropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return RunPage(page, message, wParam, GateCommand);
}

// ----- area page

HWND CreateAreaPropertyPage() { return Create(3016, AreaPropertyPageProc); }

// Hiding the area here keeps a total worked out for an earlier selection from staying on the page.
void FillAreaPropertyPage(HWND page, ObjectRecord*, bool) {
  if (!page) return;
  HideArea(page);
  FocusPlanCanvas();
}

INT_PTR AreaPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return RunPage(page, message, wParam, AreaCommand);
}

// ----- pathway page

HWND CreatePathwayPropertyPage() { return Create(3017, PathwayPropertyPageProc); }

// Without a pathway the page shows the tool's defaults, and the area button is hidden because
// there is no selection to total. With one, the button is shown before the kind is tested, so an
// object of another kind leaves only the width and radios alone.
void FillPathwayPropertyPage(HWND page, ObjectRecord* pathway, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  HideArea(page);
  if (!pathway) {
    ShowControls(page, {kCalcArea}, false);
    SetPropertyEditValue(kWidth, s->pathwayWidth, s, page, 1);
    SetRadioChoice(page, s->pathwayCurved == 1 ? kStraight : kCurved, kCurved, kStraight);
  } else {
    ShowControls(page, {kCalcArea}, true);
    if (pathway->kind == ObjectKind::Pathway) {
      SetPropertyEditValue(kWidth, pathway->width, s, page, first ? 1 : 0);
      SetPropertyRadio(page, pathway->kindValue == 1 ? kStraight : kCurved, kCurved, kStraight, first);
    }
  }
  FocusPlanCanvas();
}

INT_PTR PathwayPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return RunPage(page, message, wParam, PathwayCommand);
}

// ----- edging page

HWND CreatePlantPropertyPage() { return Create(3030, PlantPropertyPageProc); }

// The settings are only tested, not read: the default age comes from the global PlantAgeDefault.
// Selected plants of different ages, such as 3 and 5, leave the field blank.
void FillPlantPropertyPage(HWND page, ObjectRecord* plant, bool first) {
  if (!page || !ActiveSettings()) return;
  if (plant)
    SetPropertyIntegerValue(kAgePlantedField, plant->fillStyle, page, first);
  else
    SetPropertyIntegerValue(kAgePlantedField, PlantAgeDefault, page, 1);
  FocusPlanCanvas();
}

INT_PTR PlantPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return RunPage(page, message, wParam, PlantCommand);
}

HWND CreateEdgingPropertyPage() { return Create(3036, EdgingPropertyPageProc); }

// Needs no settings, since the default is a global. SetRadioChoice sets the one default outright,
// while SetPropertyRadio takes `first` so that edgings of differing styles can end with no radio
// checked.
void FillEdgingPropertyPage(HWND page, ObjectRecord* edging, bool first) {
  if (!page) return;
  if (!edging) SetRadioChoice(page, EdgingStyleDefault == 1 ? kStraight : kCurved, kCurved, kStraight);
  else if (edging->kind == ObjectKind::Edging)
    SetPropertyRadio(page, edging->kindValue == 1 ? kStraight : kCurved, kCurved, kStraight, first);
  FocusPlanCanvas();
}

INT_PTR EdgingPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return RunPage(page, message, wParam, EdgingCommand);
}
