/*
 * Shows the plan's context menu in a full or a short form, and a one-item menu that hides the
 * Measurix. The rows come from one table, filtered by form and marked from the current settings.
 * The short form lets the menu post its command to the frame, while the full form takes the choice
 * back first so that it can act before sending it on.
 */
#include "plan/plan_view_menus.h"

#include "core/program/profile/plan.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "files/copy_paste.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/program_services.h"


namespace {


struct MenuRow {
  const char* text;  // null: a separator
  int id;
  bool fullOnly;
};

// The view menu; the short form leaves out the rows marked full-only.
constexpr MenuRow kViewMenuRows[] = {
    {"Set Working Elevation...", kCmdDesignWorkingElevation, true},
    {nullptr, 0, true},
    {"Reset Plan View\tCtrl+E", kCmdViewResetPlan, false},
    {"Fit to Window\tCtrl+F", kCmdViewFitToWindow, false},
    {"Reset 3D View", kCmd3DReset, false},
    {"Center Measurix", kCmdViewCentreMeasurix, true},
    {nullptr, 0, false},
    {"Plan Full View", kCmdWindowPlanFull, false},
    {"3D Quarter View", kCmdWindow3DQuarter, false},
    {"Split Plan/3D View", kCmdWindowSplit, false},
    {"3D Full View", kCmdWindow3DFull, false},
    {nullptr, 0, false},
    {"Grid Properties...\tCtrl+G", kCmdViewGridProperties, false},
    {"Grid Visible", kCmdViewGridVisible, false},
    {"Snap to Grid\tCtrl+R", kCmdViewSnapToGrid, false},
    {"Show Crosshair Cursor", kCmdViewCrosshair, false},
    {nullptr, 0, false},
    {"Paste", kCmdEditPasteCentred, true},
    {nullptr, 0, true},
    {"Save\tCtrl+S", kCmdFileSave, false},
};

void AppendRows(HMENU menu, bool full, const DesignSettings* s) {
  for (const MenuRow& r : kViewMenuRows) {
    // Separators carry the flag too, so the short form opens with "Reset Plan View" and not with a
    // stray line.
    if (r.fullOnly && !full) continue;
    if (!r.text) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING;
    // The settings must not be null here; ShowPlanViewMenu has checked them.
    if (r.id == kCmdViewGridVisible && s->gridVisible) flags |= MF_CHECKED;
    if (r.id == kCmdViewSnapToGrid && s->snapToGrid) flags |= MF_CHECKED;
    if (r.id == kCmdViewCrosshair && s->crossHairsShown) flags |= MF_CHECKED;
    if (r.id == kCmdEditPasteCentred && CopyBufferIsEmpty()) flags |= MF_GRAYED;
    AppendMenu(menu, flags, static_cast<UINT_PTR>(r.id), LookupUiText(r.text));
  }
}

}  // namespace

void ShowPlanViewMenu(PlanViewMenuForm form, POINT at) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  // A profile with its own menu step replaces this menu entirely.
  if (const auto own = CurrentPlanProfile().planMenuStep) return own(form == PlanViewMenuForm::Full, at);
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const bool full = form == PlanViewMenuForm::Full;
  AppendRows(menu, full, s);
  if (!full) {
    // The menu posts the choice; the frame carries it out after the press.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, TheProgram().frame, nullptr);
    DestroyMenu(menu);
    return;
  }
  // With TPM_RETURNCMD the choice is returned instead of posted, and 0 means that the menu was
  // dismissed.
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, TheProgram().frame, nullptr);
  DestroyMenu(menu);
  if (chosen <= 0) return;
  // A paste lands where the menu was opened.
  if (chosen == kCmdEditPasteCentred) SetCursorPos(at.x, at.y);
  // Returns only after the frame has handled the command.
  SendMessage(TheProgram().frame, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

void ShowMeasurixMenu() {
  POINT at{};
  GetCursorPos(&at);
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenu(menu, MF_STRING, kCmdViewHideMeasurix, LookupUiText("Hide Measurix"));
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, TheProgram().frame, nullptr);
  DestroyMenu(menu);
  // A dismissed menu gives 0 and changes nothing. The choice is carried out right here, without a
  // command to the frame.
  if (chosen != kCmdViewHideMeasurix || !ActiveDesign) return;
  ActiveDesign->measurixShown = 0;
  InvalidatePlanView();
}

