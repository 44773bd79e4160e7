/*
 * Turns a press on the tool-group column into a new set of right-hand panes. The height of the
 * press gives the group, which is stored in CurrentToolGroup and passed with the old one to
 * SwitchToolGroup; SwitchFrameToolGroup then fills the panes and moves the raised button over the
 * new tab. The library groups choose a page and kind, fill the bar and then show it, with choice
 * variables such as PaintLibraryChoice picking among a group's libraries. A press on the raised
 * button itself opens a menu, and only while group 0 is current.
 */
#include "shell/tool_groups.h"
#include "library/toolpod_list_pane.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "library/library_bar.h"
#include "library/library_state.h"
#include "library/library_services.h"
#include "materials/design_palettes.h"
#include "materials/palette_bar.h"
#include "library/paint_catalog.h"
#include "pages/properties_note.h"
#include "pages/properties_pane.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "shell/frame.h"
#include "services/pane_edges.h"
#include "shell/plan_tabs.h"
#include "services/preferences.h"

uint8_t GroupMenuOpen = 0;

namespace {

// Both ids are nonzero because TrackPopupMenu answers 0 when the menu closes without a choice.
constexpr int kAutoActivateItem = 10000;
constexpr int kManualActivateItem = 10001;

void HideWhenVisible(HWND window) {
  if (window && IsWindowVisible(window)) ShowWindow(window, SW_HIDE);
}

void BringToTop(HWND window) {
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The library the bar shows: its page and kind together (each folder kind keeps its category).
void ChooseLibrary(int16_t page, int16_t kind) { SetLibraryKindAndPage(kind, page); }

// The library item bar comes up in place of the add-on tool list.
void ShowLibraryBar() {
  if (LibraryItemBar) {
    ShowWindow(LibraryItemBar, SW_SHOWNA);
    BringToTop(LibraryItemBar);
  }
  HideWhenVisible(AddOnListWindow);
}

void PlaceLibraryPanes() { PlaceRightPanes(true); }

// The 3D view comes to the front, shown when it was hidden.
void ShowViewFrame(bool groupChanged) {
  // Refilling the group that is already current, as with SwitchFrameToolGroup(6, 6), leaves the 3D
  // view where it is in the window order.
  if (!groupChanged || !ViewFrameWindow) return;
  if (!IsWindowVisible(ViewFrameWindow)) {
    SetPaletteEditMode(0);
    ShowWindow(ViewFrameWindow, SW_SHOW);
    InvalidateRect(ViewFrameWindow, nullptr, TRUE);
  }
  BringToTop(ViewFrameWindow);
}

void ShowObjectsGroup() {
  PlaceLibraryPanes();
  switch (ObjectLibraryChoice) {
    case 1:
      ChooseLibrary(3, kCmdLibraryObjects);
      FillObjectLibraryBar();
      break;
    case 2:
      ChooseLibrary(16, kCmdLibraryAccessories);
      FillAccessoryLibraryBar();
      break;
    default:
      ChooseLibrary(12, kCmdLibrarySymbols);
      FillSymbolLibraryBar();
      break;
  }
  ShowLibraryBar();
}

// PanelingChoice wins over StandardTrimChoice when both are set. Those two share page 7 and differ
// only in kind, so the page alone does not tell them apart.
void ShowTrimGroup(bool changed) {
  PlaceLibraryPanes();
  if (PanelingChoice) {
    ChooseLibrary(7, kCmdLibraryMouldings);
    RefreshLibraryBar();
  } else if (StandardTrimChoice) {
    ChooseLibrary(7, kCmdLibraryTrim);
    RefreshLibraryBar();
  } else {
    ChooseLibrary(15, kCmdLibraryTrim);
    FillTrimLibraryBar();
  }
  ShowViewFrame(changed);
  ShowLibraryBar();
}

void ShowColorsGroup(bool changed) {
  switch (PaintLibraryChoice) {
    case 0:
      PlaceLibraryPanes();
      ChooseLibrary(1, kCmdLibraryCustomColors);
      RefreshLibraryBar();
      break;
    case 1:
      PlaceLibraryPanes();
      ChooseLibrary(8, kCmdLibraryColorRamp);
      RefreshLibraryBar();
      break;
    default:
      HideWhenVisible(AddOnListWindow);
      PlaceLibraryPanes();
      ChooseLibrary(17, kCmdLibraryPaint);
      LoadPaintCatalog();
      break;
  }
  ShowLibraryBar();
  ShowViewFrame(changed);
}

void ShowMaterialsGroup(bool changed) {
  if (MaterialLibraryChoice) {
    ChooseLibrary(2, kCmdLibraryMaterials);
    RefreshLibraryBar();
  } else {
    PlaceLibraryPanes();
    ChooseLibrary(11, kCmdLibraryCustomMaterials);
    FillCustomMaterialLibraryBar();
  }
  ShowLibraryBar();
  ShowViewFrame(changed);
}

void PaintToolGroups(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (GetWindowLongPtr(window, 0) == 1) {
    DrawBitmapResourceAt(dc, 11100, 0, 0);
    for (int i = 0; i < kToolGroupCount; ++i) {
      // Tab 3 starts at y = 183 and its left edge runs down to 242, which leaves a small gap
      // before tab 4 at 244.
      const int y = kToolGroupHeight * i;
      const POINT edge[4] = {{15, y}, {2, y}, {0, y + 2}, {0, y + 59}};
      DrawTabHighlight(dc, edge, 4);
    }
    const POINT side[2] = {{16, 0}, {16, 549}};
    DrawTabHighlight(dc, side, 2);
  } else {
    DrawBitmapResourceAt(dc, 11101 + CurrentToolGroup, 0, 0);
    if (CurrentToolGroup == 0) {
      RECT r;
      GetClientRect(window, &r);
      InflateRect(&r, -1, -1);
      // A client area of 19 by 66 gives an edge rectangle from (1, 1) to (16, 63).
      r.right -= 2;
      r.bottom -= 2;
      // An open menu takes precedence over hovering, so the button stays sunken even with the
      // pointer on it.
      if (GroupMenuOpen) {
        DrawSunkenEdge(window, dc, &r);
      } else if (HoverWindow == window) {
        DrawBitmapResourceAt(dc, 11201 + CurrentToolGroup, 0, 0);
        DrawRaisedEdge(window, dc, &r);
      }
    }
    const POINT edge[4] = {{20, 0}, {2, 0}, {0, 2}, {0, 64}};
    DrawTabHighlight(dc, edge, 4);
  }
  EndPaint(window, &ps);
}

// The Properties button's menu: whether a press on an object tool brings the properties up.
void RunActivateMenu(HWND window) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, kAutoActivateItem, LookupUiText("Auto Activate"));
  AppendMenu(menu, MF_STRING, kManualActivateItem, LookupUiText("Manual Activate"));
  CheckMenuItem(menu, Prefs().propertiesManualUpdate ? kManualActivateItem : kAutoActivateItem,
                MF_BYCOMMAND | MF_CHECKED);
  RECT rc;
  GetClientRect(window, &rc);
  // TPM_RIGHTALIGN puts the menu's right side at this point, so it opens leftwards from the
  // button. TrackPopupMenu takes screen coordinates, hence the conversion.
  POINT at{rc.right - 1, rc.bottom - 2};
  ClientToScreen(window, &at);
  const int choice =
      (int)TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTALIGN, at.x, at.y, 0, TheProgram().frame, nullptr);
  DestroyMenu(menu);
  if (choice == kAutoActivateItem || choice == kManualActivateItem) {
    Prefs().propertiesManualUpdate = choice == kManualActivateItem;
    SavePropertiesManualUpdate();
  }
}

}  // namespace

LRESULT ToolVTabWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return TabStripMessage(window, message, wParam, lParam, PaintToolGroups, HandleToolGroupTabClick);
}

void HandleToolGroupTabClick(HWND window, UINT, LPARAM lParam) {
  if (TabDesignHeldElsewhere() || !ActiveSettings()) return;
  const POINT p = TabClickPoint(window, lParam);
  if (GetWindowLongPtr(window, 0) == 1) {
    // Division truncates towards zero, so without this test a y of -10 would count as group 0.
    if (p.y < 0) return;
    const int32_t group = p.y / kToolGroupHeight;
    // A y of 130 gives group 2, while 488 or more gives at least 8 and is refused.
    if (group >= kToolGroupCount || group == CurrentToolGroup) return;
    // SwitchFrameToolGroup compares the two groups to see a change, so the old one is saved before
    // it is overwritten.
    const int32_t old = CurrentToolGroup;
    CurrentToolGroup = group;
    SwitchToolGroup(old, group);
    if (group == 0) OfferPropertiesNote();
    return;
  }
  RECT area;
  GetClientRect(window, &area);
  area.top += 3;
  if (!PtInRect(&area, p) || CurrentToolGroup != 0) return;
  // The menu call blocks until the menu closes, so the flag is set and painted before it, then
  // cleared and painted again after it; without the second repaint the button would stay sunken.
  GroupMenuOpen = 1;
  RepaintTabNow(window);
  RunActivateMenu(window);
  GroupMenuOpen = 0;
  RepaintTabNow(window);
}

void SwitchFrameToolGroup(int32_t oldGroup, int32_t newGroup) {
  // With this range kept, the default case below stands for group 7 alone.
  if (newGroup < 0 || newGroup >= kToolGroupCount) return;
  // Stored before the window checks, so the group is remembered even when the panes cannot be
  // switched.
  CurrentToolGroup = newGroup;
  HWND button = ToolVTabWindows[1];
  if (!button || !TheProgram().frame || !ActiveSettings()) return;
  const bool changed = oldGroup != newGroup;
  // The tool list and the libraries stand where the properties page is, lower down: a page left
  // shown behind them would show its top above them. Properties fills and shows it again.
  if (newGroup != 0) HideWhenVisible(PropertyPageWindow);
  switch (newGroup) {
    case 0:
      LibraryKind = 0;
      LibraryPage = 0;
      PaneContentId = 0;
      UpdatePropertiesPane(1);
      HideWhenVisible(AddOnListWindow);
      if (HDC dc = GetDC(TheProgram().frame)) {
        DrawFrameEdge(dc, 0);
        ReleaseDC(TheProgram().frame, dc);
      }
      break;
    case 1:
      LibraryKind = 0;
      BuildToolpodList(AddOnListWindow);
      if (AddOnListWindow) {
        ShowWindow(AddOnListWindow, SW_SHOWNA);
        BringToTop(AddOnListWindow);
      }
      HideWhenVisible(LibraryItemBar);
      break;
    case 2:
      ShowObjectsGroup();
      break;
    case 3:
      PlaceLibraryPanes();
      ChooseLibrary(6, kCmdLibraryTemplates);
      FillTemplateLibraryBar();
      ShowLibraryBar();
      break;
    case 4:
      PlaceLibraryPanes();
      if (PlantLibraryChoice) {
        ChooseLibrary(4, kCmdLibraryPlants);
        RefreshLibraryBar();
      } else {
        ChooseLibrary(10, kCmdLibraryCustomPlants);
        FillPlantLibraryBar();
      }
      ShowLibraryBar();
      break;
    case 5:
      ShowTrimGroup(changed);
      break;
    case 6:
      ShowColorsGroup(changed);
      break;
    default:
      ShowMaterialsGroup(changed);
      break;
  }
  RECT rc;
  GetClientRect(TheProgram().frame, &rc);
  // With a scroll bar 17 wide, v is 18, so in a client area 1000 wide the button stands at x =
  // 870; for group 5 its y is 61 * 5 + 24 = 329. Its height of 66 exceeds the 61 of a tab, so it
  // reaches over the next one.
  const int v = GetSystemMetrics(SM_CXVSCROLL) > 0 ? GetSystemMetrics(SM_CXVSCROLL) + 1 : 16;
  SetWindowPos(button, HWND_TOP, rc.right - v - 112, rc.top + kToolGroupHeight * newGroup + 24, 19, 66, 0);
  // The button's picture depends on CurrentToolGroup, so moving the window alone would leave the
  // old group's picture on it.
  RepaintTabNow(button);
  UpdateLibraryNavigation();
}
