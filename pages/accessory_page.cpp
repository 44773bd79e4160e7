/*
 * Fills the wall accessory page and carries typed sizes, slider moves and flips from it into the
 * selected accessories. The typed boxes run through a field table with StoreField as the writer,
 * while the slider and the flips have code of their own; all of them reach the records through
 * ChangeAccessories, which also has the walls refitted. The slider steps from
 * AccessoryPageTransparency, which a fill reloads from the accessory it shows, so a page must be
 * filled before a scroll can start from that accessory's value.
 */
#include "pages/accessory_page.h"

#include <cstdio>

#include "core/kinds/accessory_offset.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/geometry/plan_view_state.h"
#include "core/text/units.h"
#include "files/undo_ring.h"
#include "pages/field_tables.h"
#include "services/dialog_fields.h"
#include "pages/property_fields.h"
#include "pages/wall_family_values.h"
#include "core/program/tool_state.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/shell_requests.h"
#include "services/program_services.h"
#include "view3d/design_model.h"
#include "services/view3d_window.h"

float AccessoryPageTransparency = 0.0f;

namespace {

using namespace AccessoryPage;


// The cast is unchecked, so callers make sure of the WallAccessory kind first; a null kindData
// comes back as null.
OpeningData* DataOf(ObjectRecord* accessory) { return static_cast<OpeningData*>(accessory->kindData); }

// The bar runs opposite to the value because a vertical bar has position 0 at its top:
// transparency 200 puts the thumb at 55. The percentage is cut, not rounded, so 101 of 255 (39.6)
// shows as 39%.
void ShowTransparency(HWND page, float transparency) {
  HWND bar = GetDlgItem(page, kTransparency);
  SetScrollRange(bar, SB_CTL, 0, 255, FALSE);
  SetScrollPos(bar, SB_CTL, 255 - static_cast<int>(transparency), TRUE);
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", static_cast<int>(transparency / 255.0f * 100.0f));
  SetDlgItemText(page, kPercent, text);
}

// Every selected accessory that has its opening data; each wall with one is refitted once.
template <typename Change>
bool ChangeAccessories(Change change) {
  // Stays false when no selected accessory has opening data, which lets MoveTransparency skip the
  // undo step and the render.
  bool changed = false;
  ForEachSelectedAttachment(
      ObjectKind::WallAccessory,
      [&](ObjectRecord* a) {
        if (!DataOf(a)) return;
        change(a, DataOf(a));
        changed = true;
      },
      RefitWallAfterAttachments);
  return changed;
}

// The accessory tool keeps its own defaults, not the design's.
const PageField kFields[] = {
    {.control = kWidth, .label = "Accessory Width", .object = OpeningWidthSlot,
     .byDefault = [](DesignSettings*) { return &AccessoryDefaults().width; }, .objectInPoints = true,
     .type = kPropertyLength},
    {.control = kHeight, .label = "Accessory Height", .object = OpeningHeightSlot,
     .byDefault = [](DesignSettings*) { return &AccessoryDefaults().height; }, .objectInPoints = true,
     .type = kPropertyLength},
    {.control = kWallOffset, .label = "Accessory Wall Offset", .object = OpeningOffsetSlot,
     .byDefault = [](DesignSettings*) { return &AccessoryWallOffset; }, .type = kPropertyLength},
    {.control = kElevation, .label = "Accessory Elevation", .object = OpeningElevationSlot,
     .byDefault = [](DesignSettings*) { return &AccessoryDefaults().elevation; }, .objectInPoints = true,
     .type = kPropertyLength, .low = 0.0f, .lowIncluded = true, .refreshesElevation = true},
};

// Passed to HandlePageFieldCommand as its writer. field.object picks the member to set, so one
// function serves all four boxes, and the value is written as it comes, with no conversion here.
void StoreField(const PageField& field, float stored) {
  ChangeAccessories([&](ObjectRecord* a, OpeningData*) { *field.object(a) = stored; });
}

// Page clicks move by one unit, like the arrows, and stop at 0 and 255. A thumb released at 55
// gives 200. Other codes, SB_THUMBTRACK among them, leave at once, so a drag counts only when it
// is released and makes one undo step.
void MoveTransparency(HWND page, int code, int thumb) {
  int t = static_cast<int>(AccessoryPageTransparency);
  switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP: t = t + 1 > 255 ? 255 : t + 1; break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: t = t - 1 < 0 ? 0 : t - 1; break;
    case SB_THUMBPOSITION: t = 255 - thumb; break;
    default: return;
  }
  HWND bar = GetDlgItem(page, kTransparency);
  SetScrollPos(bar, SB_CTL, 255 - t, TRUE);
  // Read back from the bar so that the stored value and the thumb agree on the position the bar
  // really took.
  AccessoryPageTransparency = static_cast<float>(255 - GetScrollPos(bar, SB_CTL));
  ShowTransparency(page, AccessoryPageTransparency);
  const bool changed = ChangeAccessories(
      [](ObjectRecord* a, OpeningData*) { SetAccessoryTransparency(a, AccessoryPageTransparency); });
  // Storing an equal value still counts: a line up at 255 writes 255 again and records a step. The
  // undo state is pushed after the accessories hold the new value.
  if (changed) {
    PushUndoState(LookupUiText("Accessory Transparency"));
    SceneRenderPending = 1;
    if (View3DWindow) InvalidateRect(View3DWindow, nullptr, FALSE);
  }
  // The undo step is already recorded above, so no label is passed; a label here would record the
  // same move twice.
  FinishPropertyEdit(nullptr, false);
}

}  // namespace

// First puts the page in a neutral state, then loads the boxes only for a wall accessory with
// opening data while settings are active. Without one, the slider keeps the value it last had.
void FillAccessoryPropertyPage(HWND page, ObjectRecord* accessory, bool first) {
  if (!page) return;
  for (int id : {kWidth, kHeight, kWallOffset, kElevation}) ShowWindow(GetDlgItem(page, id), SW_SHOW);
  MatchAccessoryArmed = 0;
  CheckDlgButton(page, kAutoSize, BST_UNCHECKED);
  ShowTransparency(page, AccessoryPageTransparency);
  DesignSettings* s = ActiveSettings();
  if (s && accessory && accessory->kind == ObjectKind::WallAccessory && DataOf(accessory)) {
    for (const PageField& f : kFields) ShowObjectPageField(page, f, accessory, first);
    // The slider steps from what it shows.
    AccessoryPageTransparency = AccessoryTransparencyOf(accessory);
    // Needed a second time, because the call above drew the value from before this accessory was
    // read.
    ShowTransparency(page, AccessoryPageTransparency);
  }
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
}

// CreateDialog sends WM_INITDIALOG before it returns, so the page has already been placed when the
// caller gets the handle.
HWND CreateAccessoryPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(3035), TheProgram().frame, AccessoryPropertyPageProc);
}

INT_PTR AccessoryPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  DesignRecord* design = ActiveDesign;
  // WM_INITDIALOG does not look at this, so the page can be created with no design open; commands
  // and scrolls are dropped until there is one.
  const bool ready = design && design->settings && design->workingFloor;
  switch (message) {
    case WM_INITDIALOG: PlacePropertyPage(page); return TRUE;
    case WM_COMMAND: {
      if (!ready) return 0;
      const int control = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (HandlePageFieldCommand(page, kFields, control, code, design, StoreField)) return 0;
      switch (control) {
        case kAutoSize:
          if (code != BN_CLICKED) break;
          // The flag follows the button, so unchecking it disarms the match again. Focus moves to
          // the plan, where the next press is awaited.
          MatchAccessoryArmed = IsDlgButtonChecked(page, kAutoSize) == BST_CHECKED ? 1 : 0;
          if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
          break;
        case kFlipHorizontally:
        case kFlipVertically: {
          if (code != BN_CLICKED) break;
          const bool horizontal = control == kFlipHorizontally;
          ChangeAccessories([&](ObjectRecord*, OpeningData* d) {
            // Each accessory toggles its own flag, so a mixed selection stays mixed: flips of 0
            // and 1 become 1 and 0.
            if (horizontal) d->flip = d->flip ? 0 : 1;
            else d->swingSideOrVFlip = d->swingSideOrVFlip ? 0 : 1;
          });
          FinishPropertyEdit(horizontal ? "Flip Accessory Horizontally" : "Flip Accessory Vertically");
          break;
        }
        default: break;
      }
      return 0;
    }
    case WM_VSCROLL:
      if (!ready) return 0;
      // lParam holds the handle of the bar that scrolled, so any other bar on the page is ignored.
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, kTransparency))
        MoveTransparency(page, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
      return 0;
    default: return 0;
  }
}
