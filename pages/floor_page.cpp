/*
 * Fills the floor page from the selected objects or the tool defaults and writes its edits back to
 * both. The page procedure passes commands and scrolling on only while a design with settings and
 * a working floor is active. The handlers then walk the selected floors and cut-outs, change each,
 * and close thickness and dimension edits with FinishStructureEdit. ActiveToolId decides which
 * default the thickness is read from and stored in, so filling and committing must test it alike.
 */
#include "pages/floor_page.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/geometry/area_measurement.h"
#include "core/program/command_ids.h"
#include "core/text/localisation.h"
#include "core/program/tool_state.h"
#include "services/dialog_fields.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "plan/plan_canvas.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

using namespace FloorPage;
using namespace StructurePage;

constexpr int32_t kDeckCutoutTool = kToolDeckCutout;
// A floor cut-out carrying the deck kind as its subtype is a deck cut-out; FillFloorPropertyPage
// picks the title by it.
constexpr int32_t kDeckCutoutSubtype = ObjectKind::Deck;
constexpr int16_t kFloorKinds[] = {ObjectKind::Floor, ObjectKind::FloorCutout, 0};
// Used for reflectivity, which is set on floors and not on cut-outs.
constexpr int16_t kFloorsOnly[] = {ObjectKind::Floor, 0};


bool IsFloorOrCutout(const ObjectRecord* o) {
  return o && (o->kind == ObjectKind::Floor || o->kind == ObjectKind::FloorCutout);
}

void SetTitle(HWND page, bool deck) { SetDlgItemText(page, kTitle, LookupUiText(deck ? "Deck" : "Flooring")); }

bool ApplyThickness(HWND page, DesignSettings* s) {
  const float v = GetDialogLength(page, kThickness);
  // Both bounds are excluded: 0.0625 and 9999 pass, 0.01 and 10000 do not. The negated form also
  // refuses a value that is not a number. Returning false before any write lets HandleCommand
  // refuse the entry.
  if (!(v > 0.01f) || !(v < 10000.0f)) return false;
  ForEachSelectedObjectOfKinds(kFloorKinds, [&](ObjectRecord* o) {
    o->kindValues[2] = v;
    RebuildStructure(o);
  });
  // The default changes even when nothing is selected, which is how the page sets up a tool before
  // drawing.
  if (ActiveToolId == kDeckCutoutTool) s->deckHeight = v;
  else s->flooringThickness = v;
  FinishStructureEdit("Flooring Thickness", true, true);
  return true;
}

void ShowNetArea(HWND page) {
  double sum = 0.0;
  ForEachSelectedObjectOfKinds(kFloorKinds, [&](ObjectRecord* o) {
    const float area = ComputeObjectArea(o);
    // Objects without a positive area are left out of the sum.
    if (!(area > 0.0f)) return;
    // Cut-outs count negative: a floor of 400 with a cut-out of 50 gives 350. Overlap is not
    // examined, so a selected cut-out is subtracted wherever it lies.
    sum += o->kind == ObjectKind::Floor ? area : -area;
  });
  ShowAreaText(page, kAreaLabel, kAreaText, sum);
  FocusPlanCanvas();
}

void ApplyAutoDimensions(HWND page) {
  const bool on = IsDlgButtonChecked(page, kAutoDim) == BST_CHECKED;
  CheckDlgButton(page, kAutoDim, on ? BST_CHECKED : BST_UNCHECKED);
  // Stays false when the selection holds no floor or cut-out, and tells FinishStructureEdit
  // whether anything was altered.
  bool changed = false;
  ForEachSelectedObjectOfKinds(kFloorKinds, [&](ObjectRecord* o) {
    SetAutoDimensions(o, on);
    changed = true;
  });
  FinishStructureEdit("Floor Auto-Dimensions", changed, false);
}

void MoveReflectivity(HWND page, int code, int thumb) {
  const int32_t v = StepReflectivityBar(page, code, thumb);
  // A negative result means there is no new value to apply, so the objects keep theirs.
  if (v < 0) return;
  ForEachSelectedObjectOfKinds(kFloorsOnly, [&](ObjectRecord* o) {
    SetObjectReflectivity(o, static_cast<float>(v));
    // Only marks the floor for a later 3D rebuild. No edit is finished here, so scrolling adds no
    // undo step.
    o->rebuild3D = 1;
  });
}

void HandleCommand(HWND page, int control, int code, DesignSettings* s) {
  switch (control) {
    case kThickness:
      // The order matters: ApplyThickness runs only once the edit helper reports a finished entry,
      // and the refusal only when that entry fails its bounds.
      if (HandlePropertyEdit(page, control, code, s, kPropertyLength) && !ApplyThickness(page, s))
        RefusePropertyInput(page, control);
      break;
    case kCalcArea:
      if (code == BN_CLICKED) ShowNetArea(page);
      break;
    case kAutoDim: ApplyAutoDimensions(page); break;
    case kAdjust:
      if (code == BN_CLICKED) SendCurveCommand(kCmdEditSmoothDialog);
      break;
    case kStraighten:
      if (code == BN_CLICKED) SendCurveCommand(kCmdEditUnsmooth);
      break;
    default: break;
  }
}

}  // namespace

void FillFloorPropertyPage(HWND page, ObjectRecord* floor, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  // Everything optional is hidden first and shown again as the object allows, so after several
  // fills the last object decides. This also hides an earlier net area until it is calculated
  // again.
  ShowControls(page, {kAreaLabel, kAreaText, kAutoDim, kAdjust, kStraighten, kCurveGroup}, false);
  ShowReflectivityGroup(page, false);
  if (IsFloorOrCutout(floor)) {
    ShowControls(page, {kCalcArea, kAutoDim, kAdjust, kStraighten, kCurveGroup}, true);
    if (floor->kind == ObjectKind::Floor) {
      ShowReflectivityGroup(page, true);
      FillReflectivityBar(page, ObjectReflectivity(floor), first);
    }
    SetTitle(page, floor->kind == ObjectKind::FloorCutout && floor->subtype == kDeckCutoutSubtype);
    // The first object sets the field and later ones are merged into it through the first flag,
    // here and for the check box below.
    SetPropertyEditValue(kThickness, floor->kindValues[2], s, page, first);
    SetPropertyCheck(page, kAutoDim, HasAutoDimensions(floor), first);
  } else if (!floor) {
    // With no object the page shows the tool's default thickness, and there is no area to
    // calculate. An object of another kind reaches neither branch and only has the optional
    // controls hidden.
    ShowControls(page, {kCalcArea}, false);
    const bool deck = ActiveToolId == kDeckCutoutTool;
    SetTitle(page, deck);
    SetPropertyEditValue(kThickness, deck ? s->deckHeight : s->flooringThickness, s, page, 1);
  }
  FocusPlanCanvas();
}

HWND CreateFloorPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), "PROP_FLOOR", TheProgram().frame, FloorPropertyPageProc);
}

INT_PTR FloorPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  DesignRecord* design = ActiveDesign;
  // The handlers use the settings without testing them, so commands and scrolling wait for this;
  // placing the page does not need a design.
  const bool ready = design && design->settings && design->workingFloor;
  switch (message) {
    case WM_INITDIALOG: PlacePropertyPage(page); return TRUE;
    case WM_COMMAND:
      if (ready) HandleCommand(page, LOWORD(wParam), HIWORD(wParam), design->settings);
      return 0;
    case WM_HSCROLL:
      // lParam names the scroll bar that sent the message; others are ignored. The thumb position
      // is the high word, read as a signed 16-bit number.
      if (ready && reinterpret_cast<HWND>(lParam) == GetDlgItem(page, kReflectivity))
        MoveReflectivity(page, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
      return 0;
    default: return 0;
  }
}
