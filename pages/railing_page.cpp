/*
 * Shows and edits the handrail height, baluster spacing and posts of railings. The fill routine
 * runs with a null railing for the defaults, or with a railing and a flag telling whether it is
 * the first. The dialog procedure takes the edits back: lengths go to the selected railings and to
 * the defaults, posts only to selected points, and both finish with a labelled
 * FinishStructureEdit. Curve buttons are passed on as commands.
 */
#include "pages/railing_page.h"

#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "services/dialog_fields.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

namespace {

using namespace RailingPage;
using namespace StructurePage;

constexpr int16_t kRailings[] = {ObjectKind::Railing, 0};


// False means the value was out of range and nothing was changed. An accepted value becomes the
// default even when no railing is selected.
bool ApplyLength(HWND page, int control, DesignSettings* s) {
  const float v = GetDialogLength(page, control);
  // Both bounds are exclusive, so 0.01 and 10000 are refused while 0.0625 and 9999 pass. Written
  // as negated comparisons, the test also refuses a NaN.
  if (!(v > 0.01f) || !(v < 10000.0f)) return false;
  const bool height = control == kHeight;
  ForEachSelectedObjectOfKinds(kRailings, [&](ObjectRecord* o) {
    // Slot 0 of kindValues holds a railing's height and slot 1 its baluster spacing; the fill
    // routine reads the same slots.
    o->kindValues[height ? 0 : 1] = v;
    RebuildStructure(o);
  });
  (height ? s->railingHeight : s->railingBalusterSpacing) = v;
  FinishStructureEdit(height ? "Handrail Height" : "Baluster Spacing", true, true);
  return true;
}

void ApplyPosts(HWND page) {
  const bool on = IsDlgButtonChecked(page, kPost) == BST_CHECKED;
  // Whatever is not plainly checked counts as off, and writing that back turns an undetermined box
  // into an unchecked one.
  CheckDlgButton(page, kPost, on ? BST_CHECKED : BST_UNCHECKED);
  // Rebuilding waits until the walk over the selection is done. A railing is listed once however
  // many of its points are selected, and not at all if none is.
  std::vector<ObjectRecord*> changed;
  ForEachSelectedObjectOfKinds(kRailings, [&](ObjectRecord* o) {
    bool any = false;
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
      if (!p->selected) continue;
      // Only the post bit changes; the point's other flags are kept.
      p->flags = on ? (p->flags | DeckEdgeFlags::kPost) : (p->flags & ~DeckEdgeFlags::kPost);
      any = true;
    }
    if (any) changed.push_back(o);
  });
  for (ObjectRecord* o : changed) RebuildStructure(o);
  FinishStructureEdit("Handrail Posts", true, false);
}

}  // namespace

void FillRailingPropertyPage(HWND page, ObjectRecord* railing, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  // Hidden first and shown again only for a railing, so the defaults page cannot keep controls
  // left from an earlier selection.
  ShowControls(page, {kPost, kAdjust, kStraighten, kCurveGroup}, false);
  if (!railing) {
    SetPropertyEditValue(kHeight, s->railingHeight, s, page, 1);
    SetPropertyEditValue(kSpacing, s->railingBalusterSpacing, s, page, 1);
    CheckDlgButton(page, kPost, s->railingFlags[0] ? BST_CHECKED : BST_UNCHECKED);
  } else if (railing->kind == ObjectKind::Railing) {
    ShowControls(page, {kPost, kAdjust, kStraighten, kCurveGroup}, true);
    SetPropertyEditValue(kHeight, railing->kindValues[0], s, page, first);
    SetPropertyEditValue(kSpacing, railing->kindValues[1], s, page, first);
    SetPropertyCheck(page, kPost, RailingPostFlag(railing), first);
    // On the first railing the last selected point decides; later points can only clear it.
    for (const OutlinePoint* p = railing->firstPoint; p; p = p->next) {
      if (!p->selected) continue;
      SetPropertyCheck(page, kPost, (p->flags & DeckEdgeFlags::kPost) != 0, first);
    }
  }
  FocusPlanCanvas();
}

HWND CreateRailingPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(3004), TheProgram().frame, RailingPropertyPageProc);
}

INT_PTR RailingPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  DesignRecord* design = ActiveDesign;
  switch (message) {
    case WM_INITDIALOG: PlacePropertyPage(page); return TRUE;
    case WM_COMMAND: {
      // Without a design, its settings and a working floor there is nothing to edit, so commands
      // are ignored.
      if (!design || !design->settings || !design->workingFloor) return 0;
      const int control = LOWORD(wParam);
      const int code = HIWORD(wParam);
      switch (control) {
        case kHeight:
        case kSpacing:
          // ApplyLength runs only once HandlePropertyEdit reports a value to commit, and only a
          // failed ApplyLength leads to the refusal.
          if (HandlePropertyEdit(page, control, code, design->settings, kPropertyLength) &&
              !ApplyLength(page, control, design->settings))
            RefusePropertyInput(page, control);
          break;
        case kPost: ApplyPosts(page); break;
        case kAdjust:
          if (code == BN_CLICKED) SendCurveCommand(kCmdEditSmoothDialog);
          break;
        case kStraighten:
          if (code == BN_CLICKED) SendCurveCommand(kCmdEditUnsmooth);
          break;
        default: break;
      }
      return 0;
    }
    default: return 0;
  }
}
