#include "library/library_nav_strip.h"

#include <cstring>

#include "builders/library_choice.h"
#include "core/command_ids.h"
#include "core/design.h"
#include "core/localisation.h"
#include "files/toolpod_categories.h"
#include "library/library_bar.h"
#include "library/library_services.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "library/toolpod_list_pane.h"
#include "plan/plan_canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "services/shell_requests.h"

uint8_t NavRowPressed[3] = {0, 0, 0};

namespace {

constexpr int kDropArrowBitmap = 1001;

bool InToolpodGroup() { return CurrentToolGroup == 1; }
bool OnTrimPage() { return LibraryPage == kComponentPageTrim && LibraryKind == kCmdLibraryTrim; }

// The trim library's menu: base or crown trims, the one given checked.
void ShowTrimLibraryMenu(const RECT* row, HWND window) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const bool base = TheLibraryBarChoice().baseTrims;
  AppendMenu(menu, MF_STRING | (base ? MF_CHECKED : 0), kCmdBaseTrimLibrary, LookupUiText("Base Trim Library"));
  AppendMenu(menu, MF_STRING | (base ? 0 : MF_CHECKED), kCmdCrownTrimLibrary, LookupUiText("Crown Trim Library"));
  POINT at{row->left, row->bottom};
  ClientToScreen(window, &at);
  const int chosen = static_cast<int>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, window, nullptr));
  DestroyMenu(menu);
  if (chosen) ChooseTrimLibrary(chosen);
}

int ColumnWidth() {
  const int v = GetSystemMetrics(SM_CXVSCROLL);
  return (v < 1 ? 15 : v) + 1;
}

HFONT StripFont() {
  LOGFONT lf{};
  lf.lfHeight = -9;
  lf.lfWeight = 100;
  lf.lfPitchAndFamily = 0x34;
  std::strcpy(lf.lfFaceName, "Small Fonts");
  return CreateFontIndirect(&lf);
}

RECT FirstRow(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return RECT{0, 0, client.right - 1, kNavigationRowHeight - 1};
}

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc) {
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const char* text = NavigationLibraryText();
    if (*text) {
      const bool pressed = NavRowPressed[0] != 0;
      HFONT font = StripFont();
      HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      // The name is cut with an ellipsis short of the drop arrow.
      RECT textRect{pressed ? 3 : 2, pressed ? 2 : 1, client.right - 14, kNavigationRowHeight - 1};
      DrawText(dc, text, -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      if (old) SelectObject(dc, old);
      if (font) DeleteObject(font);
      DrawBitmapResourceAt(dc, kDropArrowBitmap, client.right - 10, pressed ? 8 : 7);
      const RECT row = FirstRow(window);
      if (pressed)
        DrawSunkenEdge(window, dc, &row);
      else
        DrawRaisedEdge(window, dc, &row);
    }
  }
  EndPaint(window, &ps);
}

}  // namespace

const char* NavigationLibraryText() {
  if (!ActiveSettings()) return "";
  if (InToolpodGroup()) return ToolpodCategoryFilter.c_str();
  if (OnTrimPage()) return LookupUiText(TheLibraryBarChoice().baseTrims ? "Base Trim Library" : "Crown Trim Library");
  return "";
}

void ChooseTrimLibrary(int32_t command) {
  if (command != kCmdBaseTrimLibrary && command != kCmdCrownTrimLibrary) return;
  const bool base = command == kCmdBaseTrimLibrary;
  TheLibraryBarChoice().baseTrims = base;
  LibraryGroups.mouldingFirst = base ? 100 : 400;
  SavedScrollPosition(kComponentPageTrim) = 0;
  FillTrimLibraryBar();
  UpdateLibraryNavigation();
}

// The strip's layout: one row in the add-on tool group, placed above the add-on tool list, and on
// the trim page. The other libraries' rows are not built yet, so elsewhere the strip is only
// repainted, empty.
void UpdateLibraryNavigation() {
  if (!LibraryNavWindow) return;
  HWND frame = GetParent(LibraryNavWindow);
  if (OnTrimPage() && frame && LibraryItemBar) {
    // One row above the bar, which it pushes down.
    LibraryNavigationSelections[0] = NavigationLibraryText();
    PlaceRightPanes(true);
    RECT bar{};
    GetWindowRect(LibraryItemBar, &bar);
    POINT at{bar.left, bar.top};
    ScreenToClient(frame, &at);
    SetWindowPos(LibraryNavWindow, HWND_TOP, at.x, at.y - kNavigationRowHeight - 2, bar.right - bar.left,
                 kNavigationRowHeight, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RedrawWindow(LibraryNavWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return;
  }
  if (!LibraryNavigationSelections[0].empty()) {
    LibraryNavigationSelections[0].clear();
    PlaceRightPanes(true);
  }
  if (!InToolpodGroup()) {
    RedrawWindow(LibraryNavWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return;
  }
  if (!frame) return;
  RECT r{};
  GetClientRect(frame, &r);
  const int w = ColumnWidth();
  SetWindowPos(LibraryNavWindow, nullptr, r.right - w - 90, r.top + 24, w + 87, kNavigationRowHeight,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  RedrawWindow(LibraryNavWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void HandleNavigationClick(HWND window, int x, int y) {
  if (!ActiveSettings()) return;
  const RECT row = FirstRow(window);
  const POINT p{x, y};
  if (*NavigationLibraryText() && PtInRect(&row, p)) {
    NavRowPressed[0] = 1;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (InToolpodGroup())
      ShowToolpodCategoryMenu(&row, window);
    else
      ShowTrimLibraryMenu(&row, window);
    NavRowPressed[0] = 0;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  InvalidatePlanView();
}

LRESULT CALLBACK LibraryNavWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_LBUTTONDOWN:
      HandleNavigationClick(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    case WM_NCMOUSEMOVE:
      FlushPendingRedraws();
      break;
    default: break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}
