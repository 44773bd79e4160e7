/*
 * Runs the floor menu and the dragging of panes by an outline. ShowFloorMenu reads the floors'
 * flags to set the check marks and passes the pick on to ApplyFloorChoice, which works out new
 * flags, stores them in the floor records and then refreshes the views and panes that depend on
 * them. DragPaneByOutline is independent of both: it is fed one mouse message at a time and keeps
 * its progress in Drag between calls.
 */
#include "shell/tool_buttons.h"

#include <new>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "core/records/selection.h"
#include "core/appearance/shared_attributes.h"
#include "core/records/view_layers.h"
#include "library/plant_bar.h"
#include "pages/properties_pane.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "services/status_bar.h"
#include "services/pane_edges.h"
#include "shell/style_panes.h"
#include "view3d/design_model.h"
#include "services/view3d_window.h"

// Set to 1 when the floor menu closes without a choice.
uint8_t SuppressNextToolClick = 0;
// Set by "View Working Floor Only" and cleared by "View All Floors". While it is 1, picking
// another floor to work on hides the other two.
uint8_t WorkingFloorOnly = 0;

namespace {

// The menu ids are also the choice numbers of ApplyFloorChoice: 1 to 3 pick a floor, 4 and 5 pick
// what is shown.
constexpr UINT kWorkOnFirst = 1, kViewAll = 4, kViewWorkingOnly = 5;

void AddFloorMenuItem(HMENU menu, UINT id, const char* text, bool checked) {
  AppendMenu(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), id, LookupUiText(text));
}

}  // namespace

void ShowFloorMenu(HWND button) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* settings = ActiveSettings();
  if (!design || !settings || !button) return;
  LayerRecord* floors[3];
  uint8_t shown[3];
  int working = 1;
  for (int i = 0; i < 3; ++i) {
    floors[i] = FloorAtPosition(i);
    shown[i] = floors[i] ? floors[i]->shown : 0;
    if (floors[i] && floors[i]->active) working = i + 1;
  }
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  // A floor the design lacks counts as not shown, so "View All Floors" is checked only with all
  // three present and shown.
  const bool allShown = shown[0] && shown[1] && shown[2];
  int shownCount = shown[0] + shown[1] + shown[2];
  AddFloorMenuItem(menu, 1, "Work on First Floor\tCtrl+1", working == 1);
  AddFloorMenuItem(menu, 2, "Work on Second Floor\tCtrl+2", working == 2);
  AddFloorMenuItem(menu, 3, "Work on Third Floor\tCtrl+3", working == 3);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AddFloorMenuItem(menu, kViewAll, "View All Floors", allShown);
  AddFloorMenuItem(menu, kViewWorkingOnly, "View Working Floor Only",
                   !allShown && shownCount == 1 && shown[working - 1]);
  RECT client;
  GetClientRect(button, &client);
  POINT at{client.left + 51, client.top};
  ClientToScreen(button, &at);
  // TPM_RETURNCMD makes the call return the chosen id instead of sending a command; it returns 0
  // when the menu is dismissed.
  const UINT choice = (UINT)TrackPopupMenu(menu, TPM_RETURNCMD | TPM_BOTTOMALIGN, at.x, at.y, 0, button, nullptr);
  DestroyMenu(menu);
  if (choice < kWorkOnFirst || choice > kViewWorkingOnly) {
    SuppressNextToolClick = 1;
    return;
  }
  ApplyFloorChoice((int)choice);
}

// Refuses with false before anything is changed; once past the checks it stores the flags,
// refreshes and returns true.
bool ApplyFloorChoice(int choice) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* settings = ActiveSettings();
  if (!design || !settings || choice < 1 || choice > 5) return false;
  LayerRecord* floors[3];
  uint8_t shown[3] = {1, 0, 0};
  int working = 1;
  for (int i = 0; i < 3; ++i) {
    floors[i] = FloorAtPosition(i);
    if (!floors[i]) continue;
    shown[i] = floors[i]->shown;
    if (floors[i]->active) working = i + 1;
  }
  // A floor the design does not have cannot be worked on: no floor may be left without one.
  if (choice <= 3 && !floors[choice - 1]) return false;
  // Decides whether the 3D design is rebuilt at the end; it is skipped when a floor is picked
  // while WorkingFloorOnly is 0.
  bool changed = true;
  if (choice <= 3) {
    working = choice;
    shown[working - 1] = 1;
    // With only the first floor shown and choice 3, shown goes from {1, 0, 0} to {0, 0, 1}.
    if (WorkingFloorOnly) {
      for (int i = 0; i < 3; ++i)
        if (i != working - 1) shown[i] = 0;
    } else {
      changed = false;
    }
    settings->wallFoundation = choice == 1 ? 1 : 2;
  } else if (choice == kViewAll) {
    WorkingFloorOnly = 0;
    shown[0] = shown[1] = shown[2] = 1;
  } else {
    WorkingFloorOnly = 1;
    for (int i = 0; i < 3; ++i) shown[i] = i == working - 1;
  }
  // The active flag and workingFloor are set in the same pass, so they name the same floor.
  for (int i = 0; i < 3; ++i) {
    if (!floors[i]) continue;
    floors[i]->shown = shown[i];
    floors[i]->active = i == working - 1;
    if (floors[i]->active) design->workingFloor = floors[i];
  }
  // What the user can no longer work on is deselected, hidden floors too.
  DeselectWhatIsNotShown();
  if (LayerRecord* w = floors[working - 1]) w->shown = 1;
  if (GetCurrentViewCommand() == kCmdViewPlan) {
    design->viewLayer = FindOrCreateViewLayer(kCmdViewPlan);
    SyncViewLayerFlags(design->viewLayer);
    NotePlanViewChange();
    ApplyOperationToLayers(design->firstFloor, false, 7001, nullptr);
  }
  ResetViewReferencePointY();
  // Only picking a floor moves the working elevation; choices 4 and 5 keep it. It is set before
  // the pane's state is taken from the settings.
  if (choice <= 3 && floors[working - 1]) settings->workingElevation = LayerElevation(floors[working - 1]);
  GetWorkingElevationState(settings, &settings->elevationPane);
  ShowElevationState(&settings->elevationPane);
  RevertToSelectTool(1);
  UpdatePropertiesPane(1);
  RefreshPlantBar();
  RefreshIdleStatusText();
  InvalidatePlanView();
  if (changed) {
    RebuildDesign3D();
    if (View3DWindow) InvalidateRect(View3DWindow, nullptr, FALSE);
  }
  return true;
}

namespace {

// The state of one drag from press to release. A null dc means that no outline is drawn and the
// pane will not be moved.
struct PaneDrag {
  bool dragging = false;
  POINT press{};
  RECT outline{};
  HDC dc = nullptr;
  int oldMode = 0;
};
PaneDrag Drag;

// Under R2_NOT, drawing the same outline twice restores the pixels, so this both shows and erases
// it. The right and bottom edges of a RECT lie outside it, hence the - 1.
void DrawDragOutline(HDC dc, const RECT& r) {
  MoveToEx(dc, r.left, r.top, nullptr);
  LineTo(dc, r.right - 1, r.top);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left, r.bottom - 1);
  LineTo(dc, r.left, r.top);
}

RECT PaneRectInMdiClient(HWND pane) {
  RECT r;
  GetWindowRect(pane, &r);
  MapWindowPoints(nullptr, MdiClientWindow, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

void DragPaneByOutline(HWND child, UINT message, LPARAM lParam) {
  HWND pane = child ? GetParent(child) : nullptr;
  // The casts keep the sign: with the mouse captured, a point left of the child has a negative x,
  // and 0xFFF6 must read as -10.
  const POINT at{(short)LOWORD(lParam), (short)HIWORD(lParam)};
  if (message == WM_LBUTTONDOWN) {
    Drag.press = at;
    Drag.dragging = true;
    SetCapture(child);
    if (MdiClientWindow && pane && TheProgram().frame) {
      RECT area;
      GetClientRect(TheProgram().frame, &area);
      MapWindowPoints(TheProgram().frame, nullptr, reinterpret_cast<POINT*>(&area), 2);
      // ClipCursor takes screen coordinates, so the frame's client area is mapped first, then cut
      // by 31 at the top and by 3 on every side.
      area.top += 31;
      InflateRect(&area, -3, -3);
      ClipCursor(&area);
      Drag.dc = GetWindowDC(MdiClientWindow);
      Drag.oldMode = SetROP2(Drag.dc, R2_NOT);
      Drag.outline = PaneRectInMdiClient(pane);
      // The outline lies one pixel outside the pane; the release takes that pixel off again.
      InflateRect(&Drag.outline, 1, 1);
      DrawDragOutline(Drag.dc, Drag.outline);
    }
    return;
  }
  if (message == WM_MOUSEMOVE && Drag.dragging && Drag.dc && pane) {
    // Erases the old outline, which must still hold the rectangle it was drawn with.
    DrawDragOutline(Drag.dc, Drag.outline);
    RECT r = PaneRectInMdiClient(pane);
    // The pane stays put until the release, so the offset is the whole way from the press: pressed
    // at x 10 and now at 30, the outline is 20 to the right of the pane.
    OffsetRect(&r, at.x - Drag.press.x, at.y - Drag.press.y);
    InflateRect(&r, 1, 1);
    Drag.outline = r;
    DrawDragOutline(Drag.dc, Drag.outline);
    return;
  }
  if (message == WM_LBUTTONUP && Drag.dragging) {
    Drag.dragging = false;
    ReleaseCapture();
    if (Drag.dc) {
      // Erases the last outline while the DC still inverts; only then is the old mode put back and
      // the DC released.
      DrawDragOutline(Drag.dc, Drag.outline);
      SetROP2(Drag.dc, Drag.oldMode);
      ReleaseDC(MdiClientWindow, Drag.dc);
      Drag.dc = nullptr;
      if (pane && TheProgram().frame) {
        RECT r = Drag.outline;
        InflateRect(&r, -1, -1);
        // MoveWindow gets the rectangle in the frame's client coordinates. A click without a move
        // gives back the pane's own rectangle.
        MapWindowPoints(MdiClientWindow, TheProgram().frame, reinterpret_cast<POINT*>(&r), 2);
        MoveWindow(pane, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
      }
    }
  }
  // Frees the cursor on every release, even when no drag was under way.
  if (message == WM_LBUTTONUP) ClipCursor(nullptr);
}
