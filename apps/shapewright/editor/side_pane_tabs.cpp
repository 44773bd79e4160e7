/*
 * Paints and drives two small windows that share one window procedure and are told apart by window
 * value 0: the tab strip and the activation button. A press on the strip becomes a tab index by
 * its height; SelectSidePaneTab then sets the library globals, refreshes the column and moves the
 * button beside the chosen tab. SidePaneTab, LibraryKind and LibraryBarMode carry the state, so
 * they are set before the refills and repaints that follow. The functions at the end reread
 * category files and change LibraryKind on the way, which the start-up loader undoes.
 */
#include "apps/shapewright/editor/side_pane_tabs.h"

#include <cstdio>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/model_library.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/editor/model_navigator.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/editor/model_tool_buttons.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "core/program/command_ids.h"
#include "core/text/localisation.h"
#include "library/library_state.h"
#include "library/library_toolbar.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/pane_edges.h"
#include "services/program_services.h"

int16_t SidePaneTab = 0;

int16_t MaterialTabBuiltIn = 1;
int16_t ColorTabChoice = 0;
uint8_t ActivationMenuOpen = 0;

namespace {

constexpr int kTabHeight = 61;
constexpr int kTabCount = 5;
constexpr int kStripPicture = 11100, kActivationPicture = 11101, kActivationHover = 11201;
constexpr UINT kAutoActivate = 10000, kManualActivate = 10001;

// Control ids start at 200, so 1 gives the strip and 2 the activation button; null while there is
// no frame.
HWND TabWindow(int which) {
  HWND frame = TheProgram().frame;
  return frame ? GetDlgItem(frame, 199 + which) : nullptr;
}

// Showing without activation leaves the currently active window active; a null window is ignored.
void ShowNoActivate(HWND w, bool show) {
  if (w) ShowWindow(w, show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

void PaintTabWindow(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (!dc) return;
  HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  if (GetWindowLongPtr(window, 0) == 1) {
    DrawBitmapResourceAt(dc, kStripPicture, 0, 0);
    HGDIOBJ old = SelectObject(dc, light);
    for (int i = 0; i < kTabCount; ++i) {
      // Each outline runs left along the top, cuts the corner and goes down the left edge. For tab
      // 1 the top is 61, the corner ends at y 63 and the edge stops just short of y 120.
      const int top = kTabHeight * i;
      MoveToEx(dc, 15, top, nullptr);
      LineTo(dc, 2, top);
      LineTo(dc, 0, top + 2);
      LineTo(dc, 0, top + 59);
    }
    Line(dc, 16, 0, 16, 366);
    SelectObject(dc, old);
  } else {
    // The picture number follows the current tab: 11101 for tab 0 up to 11105 for tab 4.
    DrawBitmapResourceAt(dc, kActivationPicture + SidePaneTab, 0, 0);
    // Tab 0 alone has the activation menu, so the button shows pressed and hover edges only there.
    // An open menu takes precedence over hovering.
    if (SidePaneTab == 0) {
      RECT r;
      GetClientRect(window, &r);
      r.left += 1;
      r.top += 1;
      r.right -= 3;
      r.bottom -= 3;
      if (ActivationMenuOpen) {
        DrawPaneSunkenEdge(window, dc, &r);
      } else if (ModelHoverButton == window) {
        DrawBitmapResourceAt(dc, kActivationHover, 0, 0);
        DrawPaneRaisedEdge(window, dc, &r);
      }
    }
    HGDIOBJ old = SelectObject(dc, light);
    MoveToEx(dc, 20, 0, nullptr);
    LineTo(dc, 2, 0);
    LineTo(dc, 0, 2);
    LineTo(dc, 0, 64);
    // The pen must leave the device context before DeleteObject, which fails on a selected object.
    SelectObject(dc, old);
  }
  DeleteObject(light);
  EndPaint(window, &ps);
}

// Hot tracking: ModelHoverButton names the hovered window and PaintTabWindow reads it. The hot
// area is inset by one pixel and by three more at the top, so a 19 by 66 client area reacts at x 1
// to 17 and y 4 to 64.
void HoverTabWindow(HWND window, POINT at) {
  if (!CurrentModelView) {
    SuppressNextHover = false;
    return;
  }
  RECT hot;
  GetClientRect(window, &hot);
  InflateRect(&hot, -1, -1);
  hot.top += 3;
  const bool inside = PtInRect(&hot, at) != 0;
  if (ModelHoverButton != window) {
    // Pending redraws are flushed before this window is recorded as the hovered one.
    FlushDeferredRedraw();
    if (inside) {
      ModelHoverButton = window;
      RepaintButtonNow(window);
    }
  } else if (!inside) {
    FlushDeferredRedraw();
  }
  SuppressNextHover = false;
}

void ShowActivationMenu(HWND button) {
  // Set before the repaint so that the button is drawn sunken while TrackPopupMenu blocks; cleared
  // and repainted once the menu has closed.
  ActivationMenuOpen = 1;
  RepaintButtonNow(button);
  HMENU menu = CreatePopupMenu();
  if (menu) {
    AppendMenu(menu, MF_STRING | (ManualPaneActivation == 0 ? MF_CHECKED : 0), kAutoActivate,
               LookupUiText("Auto Activate"));
    AppendMenu(menu, MF_STRING | (ManualPaneActivation == 1 ? MF_CHECKED : 0), kManualActivate,
               LookupUiText("Manual Activate"));
    RECT r;
    GetClientRect(button, &r);
    POINT at{r.right - 1, r.bottom - 2};
    ClientToScreen(button, &at);
    // TPM_RETURNCMD returns the chosen id instead of posting a command. A dismissed menu returns
    // 0, which matches neither id and keeps the setting.
    const UINT choice = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTALIGN, at.x, at.y, 0, TheProgram().frame, nullptr));
    DestroyMenu(menu);
    if (choice == kAutoActivate) ManualPaneActivation = 0;
    else if (choice == kManualActivate) ManualPaneActivation = 1;
  }
  ActivationMenuOpen = 0;
  RepaintButtonNow(button);
}

}  // namespace

// Compares y with each tab's lower bound: 60 gives 0, 61 gives 1, 304 gives 4 and 305 gives -1. A
// negative y counts as tab 0.
int SidePaneTabAt(int y) {
  for (int k = 1; k <= kTabCount; ++k)
    if (y < kTabHeight * k) return k - 1;
  return -1;
}

// Does nothing unless the tab is 0 to 4 and the frame, the button and the model settings exist.
// Selecting the current tab again is not skipped: it refills the column.
void SelectSidePaneTab(int tab) {
  HWND frame = TheProgram().frame;
  HWND activation = TabWindow(2);
  if (tab < 0 || tab >= kTabCount || !activation || !frame || !ActiveModelSettings()) return;
  // Every caller means the tab to become the current one (the tool buttons, the selection, the
  // start-up), so the activation button always shows the tab it stands beside.
  SidePaneTab = static_cast<int16_t>(tab);
  HWND bar = ModellerLibraryBarWindow();
  HWND applyModes = ModellerToolGroupWindow(kModelToolNormalApply);
  // While the library palette holds the colour choice, the colour tab leaves the column as it is.
  const bool keepColumn = tab == 3 && ColorTabChoice == 1;
  if (!keepColumn) {
    // Tabs 0 and 1 rely on this zero, since their branch sets only the bar mode.
    LibraryKind = 0;
    LibraryBarMode = 0;
  }
  // A library tab takes the column from the property pane.
  if (!keepColumn && tab >= 2) RefreshModelPropertyPane(tab);
  if (keepColumn) {
    // Only the activation button moves.
  } else if (tab <= 1) {
    LibraryBarMode = tab == 0 ? 11 : 10;
    RefreshModelPropertyPane(tab);
    ShowNoActivate(applyModes, false);
  } else if (tab == 2) {
    LibraryBarMode = 3;
    LibraryKind = 3003;
    ShowNoActivate(applyModes, false);
    ShowNoActivate(bar, true);
  } else if (tab == 3) {
    LibraryBarMode = 1;
    LibraryKind = 3002;
    ShowNoActivate(bar, true);
    ShowNoActivate(applyModes, true);
  } else if (tab == 4) {
    // Built-in materials use mode 2 with kind 3001, custom ones mode 9 with kind 3000.
    LibraryBarMode = MaterialTabBuiltIn == 1 ? 2 : 9;
    LibraryKind = MaterialTabBuiltIn == 1 ? 3001 : 3000;
    ShowNoActivate(bar, true);
    ShowNoActivate(applyModes, true);
  }
  if (tab >= 2 && bar && !keepColumn) {
    SetWindowPos(bar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Filled only after the mode and kind above are set for the new tab.
    FillModellerLibraryBar();
  } else if (!keepColumn) {
    // The property tabs have no library: the navigator hides.
    UpdateLibraryNavigator();
  }
  RECT client;
  GetClientRect(frame, &client);
  // Tab 3 puts the top at 28 + 183 = 211 below the client top. At 66 pixels the button is taller
  // than a 61-pixel tab and reaches into the next one, so it is raised to the top of the z-order.
  SetWindowPos(activation, HWND_TOP, client.right - 131, client.top + 28 + kTabHeight * tab, 19, 66, SWP_NOACTIVATE);
  RedrawWindow(activation, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void HandleSidePaneTabClick(HWND window, UINT, POINT at) {
  if (!ActiveModelSettings() || !window) return;
  if (GetWindowLongPtr(window, 0) == 1) {
    const int tab = SidePaneTabAt(at.y);
    // A press below the tabs or on the current tab ends here, without a refill.
    if (tab < 0 || tab == SidePaneTab) return;
    SidePaneTab = static_cast<int16_t>(tab);
    SelectSidePaneTab(tab);
    return;
  }
  RECT r;
  GetClientRect(window, &r);
  // The top three pixel rows of the button don't open the menu.
  r.top += 3;
  if (PtInRect(&r, at) && SidePaneTab == 0) ShowActivationMenu(window);
}

LRESULT CALLBACK ToolVTabWindowProcForModeller(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT:
      // With no update region the message goes to DefWindowProc instead of being painted.
      if (!GetUpdateRect(window, nullptr, FALSE)) break;
      PaintTabWindow(window);
      return 0;
    case WM_MOUSEMOVE:
      HoverTabWindow(window, at);
      return 0;
    case WM_LBUTTONDOWN:
      HandleSidePaneTabClick(window, message, at);
      return 0;
    case WM_RBUTTONDOWN:
      // A library tab's right press brings its page forward and opens the bar's menu of its
      // categories, colour sets or material groups (a full bar leaves no room beside its entries).
      // The activation button stands over the current tab.
      if (ActiveModelSettings()) {
        const int tab = GetWindowLongPtr(window, 0) == 1 ? SidePaneTabAt(at.y) : SidePaneTab;
        // Tabs 0 and 1 have no library menu; the test also catches -1 from a press below the
        // strip's tabs.
        if (tab < 2) return 0;
        if (tab != SidePaneTab) {
          SidePaneTab = static_cast<int16_t>(tab);
          SelectSidePaneTab(tab);
        }
        POINT corner{0, 0};
        RunLibraryBarMenu(ModellerLibraryBarWindow(), corner);
      }
      return 0;
    case WM_KEYDOWN:
      HandleModelKeyDown(static_cast<int>(wParam));
      return 0;
    case WM_DESTROY:
      // Keeps the hover state from naming a destroyed window.
      if (ModelHoverButton == window) ModelHoverButton = nullptr;
      return 0;
    default: break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

namespace {

// The engine's folder kind that holds the categories of a modeller library kind.
int16_t FolderKindOf(int16_t kind) {
  switch (kind) {
    case kObjectCategoriesKind: return kCmdLibraryObjects;
    case kCustomMaterialCategoriesKind: return kCmdLibraryCustomMaterials;
    default: return 0;
  }
}

}  // namespace

// A kind without a folder kind returns before anything changes. Otherwise the reread and the
// change of LibraryKind happen even with a null or zero-sized buffer, which only skips the text.
// Text too long for the buffer is cut and still terminated.
void BuildCategoryMenuForLibrary(int16_t kind, char* buffer, size_t size) {
  const int16_t folderKind = FolderKindOf(kind);
  if (!folderKind) return;
  char path[512] = "";
  // The engine's reset reads the kind's category file and makes its first category current.
  GetLibraryKindFolder(folderKind, path, sizeof path);
  LibraryKind = kind;
  if (!buffer || size == 0) return;
  const char* shown = kind == kObjectCategoriesKind ? path : "CustomTextures";
  std::snprintf(buffer, size, "%s", shown);
}

void LoadModellerCategoryTables() {
  // BuildCategoryMenuForLibrary overwrites LibraryKind on each pass, so the caller's value is
  // saved here and restored after the loop.
  const int16_t kept = LibraryKind;
  ClearCategoryTable(CategoryTable(kCmdLibraryObjects));
  for (const int16_t kind : {kCustomMaterialCategoriesKind, kObjectCategoriesKind}) {
    char scratch[512];
    BuildCategoryMenuForLibrary(kind, scratch, sizeof scratch);
  }
  LibraryKind = kept;
}
