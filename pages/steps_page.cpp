/*
 * Edits the width, total height and handrails of deck steps, which are children of deck objects
 * and carry opening data. An edit reads the control, passes the change through ChangeSteps to the
 * selected steps, stores the new default and then finishes the edit. Filling the page goes the
 * other way, from one object's data or the defaults to the controls.
 */
#include "pages/steps_page.h"

#include "core/records/design.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "services/dialog_fields.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

using namespace StepsPage;


// Every selected step (one with a selected point of its own and its data) of every deck of the
// working floor; each deck whose steps changed is rebuilt once.
template <typename Change>
void ChangeSteps(Change change) {
  // The design and its floor are used unchecked here; the dialog procedure tests both before it
  // lets a command through.
  LayerRecord* floor = ActiveDesign->workingFloor;
  for (ObjectRecord* d = floor->firstObject; d; d = d->next) {
    if (d->kind != ObjectKind::Deck) continue;
    bool changed = false;
    for (ObjectRecord* c = d->firstChild; c; c = c->next) {
      OpeningData* data = StepsDataOf(c);
      if (!data || !HasSelectedPoint(c)) continue;
      change(data);
      changed = true;
    }
    // Rebuilding inside the loop would repeat the work for each step and run it on a deck only
    // partly changed.
    if (changed) RebuildStructure(d);
  }
}

bool ApplyLength(HWND page, int control, DesignSettings* s) {
  const float v = GetDialogLength(page, control);
  // A length outside the range returns before any step or default is touched, and the dialog
  // procedure then refuses the input.
  if (!(v > 0.01f) || !(v < 10000.0f)) return false;
  // Steps keep plan points, the default keeps the typed length: a width of 30 is stored converted
  // in the data but as 30 in deckStepWidth.
  const float points = DesignToPlanPoints(v, s, 0);
  if (control == kWidth) {
    ChangeSteps([&](OpeningData* d) { d->width = points; });
    s->deckStepWidth = v;
  } else {
    ChangeSteps([&](OpeningData* d) { d->height = points; });
    s->deckStepHeight = v;
  }
  FinishStructureEdit(control == kWidth ? "Step Width" : "Total Height", true, true);
  return true;
}

void ApplyHandrail(HWND page, int control, DesignSettings* s) {
  const bool on = IsDlgButtonChecked(page, control) == BST_CHECKED;
  const bool left = control == kLeftHandrail;
  // Left pairs optionA with entry 0 of the defaults and right pairs optionB with entry 1; the fill
  // function relies on the same pairs.
  ChangeSteps([&](OpeningData* d) { (left ? d->optionA : d->optionB) = on ? 1 : 0; });
  s->deckStepHandrails[left ? 0 : 1] = on ? 1 : 0;
  FinishStructureEdit(left ? "Left Handrails" : "Right Handrails", true, false);
}

}  // namespace

void FillStepsPropertyPage(HWND page, ObjectRecord* steps, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  if (steps) {
    if (const OpeningData* d = StepsDataOf(steps)) {
      // Converts back what ApplyLength stored, so the field shows the length in the units in which
      // it is typed.
      SetPropertyEditValue(kWidth, PlanPointsToDesign(d->width, s, 0), s, page, first);
      SetPropertyEditValue(kTotalHeight, PlanPointsToDesign(d->height, s, 0), s, page, first);
      SetPropertyCheck(page, kLeftHandrail, d->optionA != 0, first);
      SetPropertyCheck(page, kRightHandrail, d->optionB != 0, first);
    }
  } else {
    // The defaults are design lengths already and need no conversion; the final 1 makes them
    // replace the shown values instead of merging.
    SetPropertyEditValue(kWidth, s->deckStepWidth, s, page, 1);
    SetPropertyEditValue(kTotalHeight, s->deckStepHeight, s, page, 1);
    CheckDlgButton(page, kLeftHandrail, s->deckStepHandrails[0] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, kRightHandrail, s->deckStepHandrails[1] ? BST_CHECKED : BST_UNCHECKED);
  }
  FocusPlanCanvas();
}

HWND CreateStepsPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(3015), TheProgram().frame, StepsPropertyPageProc);
}

INT_PTR StepsPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  DesignRecord* design = ActiveDesign;
  switch (message) {
    case WM_INITDIALOG: PlacePropertyPage(page); return TRUE;
    case WM_COMMAND: {
      if (!design || !design->settings || !design->workingFloor) return 0;
      const int control = LOWORD(wParam);
      switch (control) {
        case kWidth:
        case kTotalHeight:
          if (HandlePropertyEdit(page, control, HIWORD(wParam), design->settings, kPropertyLength) &&
              !ApplyLength(page, control, design->settings))
            RefusePropertyInput(page, control);
          break;
        case kLeftHandrail:
        case kRightHandrail: ApplyHandrail(page, control, design->settings); break;
        default: break;
      }
      return 0;
    }
    default: return 0;
  }
}
