/*
 * Draws and runs two kinds of tab window through one window procedure: the row with a tab for each
 * plan, and the button that stands over the current one. A click on the row stores the new number
 * in CurrentPlanTab and passes the old and new numbers to LayoutPlanTabs, which loads that plan's
 * masks into the design settings, moves the button and swaps the tool panes. A click on the button
 * opens a menu that flips bits in visiblePlans and then saves them in planDisplayMasks, where the
 * next switch to that plan finds them. Plan numbers start at 0 and serve as table index, bit
 * position and menu offset alike.
 */
#include "shell/plan_tabs.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "core/records/selection.h"
#include "core/appearance/shared_attributes.h"
#include "services/status_bar.h"
#include "services/peer_programs.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "library/plant_bar.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_gauge.h"
#include "services/input_polling.h"
#include "services/pane_edges.h"
#include "shell/plan_shell_services.h"
#include "core/program/program_identity.h"
#include "shell/shell_state.h"
#include "shell/style_panes.h"

int32_t PlanTabCount = kPlanCount;
// Nonzero while the button's menu is up; the paint code then draws the button pressed.
uint8_t PlanMenuOpen = 0;

namespace {

constexpr int kPatternPaneKind = 7;
// Plan items take the ids from here up in plan order, 10000 to 10008 for the nine plans, so the
// two colour items directly after them leave no room for a tenth.
constexpr int kPlanItemBase = 10000;
constexpr int kPlanColorItem = 10009;
constexpr int kInteriorFillItem = 10010;

struct PlanColor {
  const char* text;
  int32_t command;
};
// Indexed by plan number, so the order must match kPlanItems and the bits of visiblePlans.
const PlanColor kPlanColors[kPlanCount] = {
    {"Foundation Plan Color...", kCmdViewFoundationColor},
    {"Floor Plan Color...", kCmdViewFloorColor},
    {"Electrical Plan Color...", kCmdViewElectricalColor},
    {"Plumbing Plan Color...", kCmdViewPlumbingColor},
    {"Roofing Plan Color...", kCmdViewRoofingColor},
    {"HVAC Plan Color...", kCmdViewHvacColor},
    {"Deck Plan Color...", kCmdViewDeckColor},
    {"Landscape Plan Color...", kCmdViewLandscapeColor},
    {"Detail Plan Color...", kCmdViewDetailColor},
};
const char* const kPlanItems[kPlanCount] = {"Foundation Plan", "Floor Plan",  "Electrical Plan",
                                            "Plumbing Plan",   "Roofing Plan", "HVAC Plan",
                                            "Deck Plan",       "Landscape Plan", "Detail Plan"};

// The library commands that survive a change of plan.
constexpr int16_t kPlanIndependentLibraryCommands[] = {
    kCmdLibraryCustomColors,    kCmdLibraryMaterials,      kCmdLibraryObjects,
    kCmdLibraryTemplates,       kCmdLibraryPlants,         kCmdLibraryMouldings,
    kCmdLibraryColorRamp,       kCmdLibraryCustomTextures, kCmdLibraryCustomPlants,
    kCmdLibraryCustomMaterials, kCmdLibrarySymbols,        kCmdLibraryTrim,
    kCmdLibraryAccessories,     kCmdLibraryPaint};

bool InRange(int32_t plan) { return plan >= 0 && plan < kPlanCount; }

// The tab button's active area: the client rectangle without its top three lines.
RECT ButtonArea(HWND window, int inflate) {
  // The inflation comes before the top is lowered: a 65 by 21 client area with -1 gives left 1,
  // top 4, right 64, bottom 20.
  RECT r;
  GetClientRect(window, &r);
  InflateRect(&r, inflate, inflate);
  r.top += 3;
  return r;
}

void RepaintPlan() {
  if (ActivePlanCanvas) InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
}

// What the plan view redoes after its visible plans changed.
void RefreshPlanView() {
  LayerRecord* first = ActiveDesign ? ActiveDesign->firstFloor : nullptr;
  NotePlanViewChange();
  ApplyOperationToLayers(first, false, 7001, nullptr);
  SetListSelection(first, 2, false);
}

void PaintPlanTabs(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  // Window long 0 tells the two kinds apart: 1 is the row of tabs, any other value the button.
  if (GetWindowLongPtr(window, 0) == 1) {
    DrawBitmapResourceAt(dc, 11060, 0, 0);
    for (int i = 0; i < kPlanCount; ++i) {
      const int x = kPlanTabWidth * i;
      // Runs up the tab's left side, cuts the corner and follows the top. LineTo leaves out its
      // end point, so the last pixel drawn is x + 56.
      const POINT edge[4] = {{x, 16}, {x, 2}, {x + 2, 0}, {x + 57, 0}};
      DrawTabHighlight(dc, edge, 4);
    }
    const POINT base[2] = {{0, 17}, {kPlanTabWidth * PlanTabCount, 17}};
    DrawTabHighlight(dc, base, 2);
  } else {
    // The plans' button pictures are numbered in plan order, so plan 8 uses 11069; an out-of-range
    // plan falls back to the first.
    DrawBitmapResourceAt(dc, 11061 + (InRange(CurrentPlanTab) ? CurrentPlanTab : 0), 0, 0);
    const POINT edge[4] = {{0, 21}, {0, 3}, {2, 1}, {63, 1}};
    DrawTabHighlight(dc, edge, 4);
    RECT r;
    GetClientRect(window, &r);
    InflateRect(&r, -1, -1);
    r.top += 1;
    r.right -= 2;
    r.bottom -= 2;
    // The open menu wins over the hover, since the pointer is usually still on the button when it
    // is pressed.
    if (PlanMenuOpen)
      DrawSunkenEdge(window, dc, &r);
    else if (HoverWindow == window)
      DrawRaisedEdge(window, dc, &r);
  }
  EndPaint(window, &ps);
}

// The plan menu of the current-plan button: which plans' objects show, and the plan's colours.
void RunPlanMenu(HWND window) {
  DesignSettings* s = ActiveSettings();
  // Held in a local so that the colour command and the mask saved at the end belong to the plan
  // the menu was opened for, whatever the commands sent in between do.
  const int32_t plan = CurrentPlanTab;
  if (!InRange(plan)) return;
  HMENU menu = CreatePopupMenu();
  AppendPlanVisibilityItems(menu);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kPlanColorItem, LookupUiText(kPlanColors[plan].text));
  if (plan == 1) AppendMenu(menu, MF_STRING, kInteriorFillItem, LookupUiText("Interior Fill Color..."));
  // A plan cannot hide its own objects.
  CheckMenuItem(menu, kPlanItemBase + plan, MF_BYCOMMAND | MF_CHECKED);
  // A grayed item cannot be chosen, so the current plan's bit never reaches TogglePlanVisibility
  // from this menu.
  EnableMenuItem(menu, kPlanItemBase + plan, MF_BYCOMMAND | MF_GRAYED);
  RECT rc;
  GetClientRect(window, &rc);
  POINT at{rc.left, rc.bottom - 2};
  ClientToScreen(window, &at);
  // The menu drops below the plan's tool strip rather than over it: a click meant for a tool
  // while the menu is up (the tab clicked once more than needed) would choose a menu item.
  TPMPARAMS params{};
  // TrackPopupMenuEx needs the size filled in; rcExclude stays empty when no tool strip is
  // visible, and then nothing is avoided.
  params.cbSize = sizeof params;
  HWND tools = ToolWindowOfKind(ObjectPaneKindOfPlan(plan));
  if (tools && IsWindowVisible(tools)) GetWindowRect(tools, &params.rcExclude);
  // TPM_RETURNCMD hands the chosen id back here instead of sending a command to the frame; 0 means
  // the menu was dismissed or could not be shown.
  const int choice = (int)TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_VERTICAL, at.x, at.y, TheProgram().frame, &params);
  DestroyMenu(menu);
  if (choice <= 0) return;
  // Called for every choice: it ignores ids beyond the plan items, so 10009 and 10010 change no
  // bit.
  TogglePlanVisibility(choice);
  if (choice == kPlanColorItem) SendMessage(TheProgram().frame, WM_COMMAND, kPlanColors[plan].command, 0);
  if (choice == kInteriorFillItem) SendMessage(TheProgram().frame, WM_COMMAND, kCmdViewPerimeterColor, 0);
  // The colour dialogs may have closed the design.
  if ((s = ActiveSettings()) == nullptr) return;
  // Saved under the plan so that LayoutPlanTabs brings the same set back when the user returns to
  // it.
  s->planDisplayMasks[plan] = s->visiblePlans;
  RevertToSelectTool(1);
  RefreshPlanView();
  RepaintPlan();
}

}  // namespace

// Joins the points with one-pixel lines in the system highlight colour. The old pen goes back
// before the new one is deleted, because a pen still selected into a device context must not be
// deleted.
void DrawTabHighlight(HDC dc, const POINT* points, int count) {
  if (!dc || count < 2) return;
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, points[0].x, points[0].y, nullptr);
  for (int i = 1; i < count; ++i) LineTo(dc, points[i].x, points[i].y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Paints before returning rather than waiting for the message loop, so the pressed look is on
// screen before the menu takes over.
void RepaintTabNow(HWND window) {
  if (window) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// HoverWindow names the one window drawn raised. Moving within it changes nothing; leaving it, or
// entering another while one is set, goes through FlushPendingRedraws first.
void TrackTabHover(HWND window) {
  if (!ApplicationActive || !ActivePlanCanvas) return;
  const RECT r = ButtonArea(window, -1);
  POINT at;
  GetWindowCursorPosition(window, &at);
  const bool inside = PtInRect(&r, at);
  if (HoverWindow == window) {
    if (!inside) FlushPendingRedraws();
    return;
  }
  if (HoverWindow) FlushPendingRedraws();
  if (!inside) return;
  // Set before the repaint, because the paint code compares HoverWindow with its own window to
  // draw the raised edge.
  HoverWindow = window;
  HoverRect = r;
  RepaintTabNow(window);
}

// The message handling tab windows share; the caller supplies the painting and the click.
LRESULT TabStripMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(HWND),
                        void (*click)(HWND, UINT, LPARAM)) {
  switch (message) {
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_MOUSEMOVE:
      TrackTabHover(window);
      return 0;
    case WM_LBUTTONDOWN:
      click(window, message, lParam);
      return 0;
    case WM_KEYDOWN:
      // A tab window with the focus passes its keys on, so the plan's editing keys still work
      // there.
      HandlePlanKeyDown(wParam, lParam);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// True when a click must be dropped. The other program is tested first, and just the check for the
// first condition that holds is run.
bool TabDesignHeldElsewhere() {
  if (DesignHeldByOtherProgram()) {
    CheckToolpodOpen();
    return true;
  }
  if (ContentUpdaterRunning) {
    CheckContentUpdaterRunning();
    return true;
  }
  return false;
}

POINT TabClickPoint(HWND window, LPARAM lParam) {
  // The casts to short keep the sign: a low word of 0xFFFF is -1, not 65535. Without a device
  // context the point stays in device units.
  POINT p{(short)LOWORD(lParam), (short)HIWORD(lParam)};
  if (HDC dc = GetDC(window)) {
    DPtoLP(dc, &p, 1);
    ReleaseDC(window, dc);
  }
  return p;
}

LRESULT ToolTabWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    PlanTabCount = kPlanCount;
    return 0;
  }
  return TabStripMessage(window, message, wParam, lParam, PaintPlanTabs, HandlePlanTabClick);
}

void HandlePlanTabClick(HWND window, UINT, LPARAM lParam) {
  if (!ActiveDesign || !ActivePlanCanvas) {
    const int answer = MessageBox(TheProgram().frame, LookupUiText("No design windows are open.  To use this option, you must "
                                                            "either open an existing design, or create a new design.  "
                                                            "Would you like to create a new design?"),
                                  ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
    if (answer == IDYES) SendMessage(TheProgram().frame, WM_COMMAND, kCmdFileNew, 0);
    return;
  }
  if (TabDesignHeldElsewhere() || !ActiveSettings()) return;
  const POINT p = TabClickPoint(window, lParam);
  if (GetWindowLongPtr(window, 0) == 1) {
    // The part of the row right of the last tab does nothing, while a negative x counts as the
    // first tab. A click two and a half tab widths in gives plan 2.
    if (p.x >= kPlanTabWidth * PlanTabCount) return;
    const int32_t plan = p.x < 0 ? 0 : p.x / kPlanTabWidth;
    if (plan == CurrentPlanTab) return;
    const int32_t old = CurrentPlanTab;
    CurrentPlanTab = plan;
    LayoutPlanTabs(old, plan);
    return;
  }
  const RECT area = ButtonArea(window, 0);
  if (!PtInRect(&area, p)) return;
  // The flag must be set before the first repaint and cleared before the last, since RunPlanMenu
  // does not return until the menu has closed.
  PlanMenuOpen = 1;
  RepaintTabNow(window);
  RunPlanMenu(window);
  PlanMenuOpen = 0;
  RefreshPlantBar();
  RepaintTabNow(window);
}

void AppendPlanVisibilityItems(HMENU menu) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !menu) return;
  for (int plan = 0; plan < kPlanCount; ++plan) {
    AppendMenu(menu, MF_STRING, kPlanItemBase + plan, LookupUiText(kPlanItems[plan]));
    if (s->visiblePlans & (1u << plan)) CheckMenuItem(menu, kPlanItemBase + plan, MF_BYCOMMAND | MF_CHECKED);
  }
}

void TogglePlanVisibility(int id) {
  DesignSettings* s = ActiveSettings();
  if (!s || id < kPlanItemBase || id >= kPlanItemBase + kPlanCount) return;
  // Flips one bit: id 10003 toggles bit 3, value 8, and choosing it again restores the mask.
  s->visiblePlans ^= 1u << (id - kPlanItemBase);
}

void SelectPlanTab(int32_t plan) {
  if (plan == CurrentPlanTab) return;
  const int32_t old = CurrentPlanTab;
  CurrentPlanTab = plan;
  LayoutPlanTabs(old, plan);
}

// Loads the current plan's masks into the settings as LayoutPlanTabs does, but touches no window.
void SelectPlanDisplayMask() {
  DesignSettings* s = ActiveSettings();
  if (!s || !InRange(CurrentPlanTab)) return;
  s->visiblePlans = s->planDisplayMasks[CurrentPlanTab];
  s->currentPlan = 1u << CurrentPlanTab;
}

// Gives the kind of tool window that holds a plan's object tools: plan 6 gives 17 and plan 7 gives
// 16. An out-of-range plan gives 0.
int ObjectPaneKindOfPlan(int32_t plan) {
  // Deck and landscape swap places against the pane order.
  static const int kinds[kPlanCount] = {10, 11, 12, 13, 14, 15, 17, 16, 18};
  return InRange(plan) ? kinds[plan] : 0;
}

void LayoutPlanTabs(int32_t oldPlan, int32_t newPlan) {
  if (!InRange(newPlan)) return;
  // Recorded even when there is no button, frame or design, in which case the rest is skipped.
  CurrentPlanTab = newPlan;
  HWND button = ToolTabWindows[1];
  DesignSettings* s = ActiveSettings();
  if (!button || !TheProgram().frame || !s) return;
  // Nothing is saved for the old plan here; its mask was stored when its menu changed it.
  s->visiblePlans = s->planDisplayMasks[newPlan];
  s->currentPlan = 1u << newPlan;
  // This pane belongs to plan 8. It is hidden only on leaving that plan, so a switch between two
  // other plans leaves it as it was.
  if (HWND pattern = ToolWindowOfKind(kPatternPaneKind)) {
    if (newPlan == 8) {
      ShowWindow(pattern, SW_SHOW);
      UpdateWindow(pattern);
    } else if (oldPlan == 8) {
      ShowWindow(pattern, SW_HIDE);
    }
  }
  if (newPlan == 8) {
    CaptureDefaultObjectProperties(s, &s->defaultProperties);
    ApplyOperationToLayers(ActiveDesign ? ActiveDesign->firstFloor : nullptr, true, kOperationMergeProperties, s);
    RedrawStyleToolPane(1);
  }
  RECT rc;
  GetClientRect(TheProgram().frame, &rc);
  // Places the button over the new plan's tab, on top of the row, at a size fixed to suit its
  // picture and edge lines.
  SetWindowPos(button, HWND_TOP, rc.left + kPlanTabWidth * newPlan + 23, rc.top + 2, 65, 21, 0);
  RepaintTabNow(button);
  // Only the new plan's object tools stay up.
  HWND pane = ToolWindowOfKind(ObjectPaneKindOfPlan(newPlan));
  for (int plan = 0; plan < kPlanCount; ++plan)
    if (HWND other = ToolWindowOfKind(ObjectPaneKindOfPlan(plan)); other && other != pane) ShowWindow(other, SW_HIDE);
  if (pane) {
    SetWindowPos(pane, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(pane);
  }
  // Works on a copy, since InflateRect changes its argument; the extra pixel on each side takes in
  // the gauge's border.
  RECT gauge = kGrowthGauge;
  InflateRect(&gauge, 1, 1);
  RedrawWindow(TheProgram().frame, &gauge, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RevertToSelectTool(1);
  // A reference, so setting it to -1 below clears LibraryKind itself when the open library is not
  // one that survives the switch.
  int16_t& command = LibraryKind;
  bool kept = false;
  for (int16_t c : kPlanIndependentLibraryCommands) kept = kept || c == command;
  if (!kept) command = -1;
  RefreshPlanView();
  RefreshPlantBar();
  RefreshIdleStatusText();
  RepaintPlan();
}
