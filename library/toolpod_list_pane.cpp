#include "library/toolpod_list_pane.h"
#include "core/program/profile/stream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "files/toolpod_categories.h"
#include "files/toolpod_descriptors.h"
#include "library/library_services.h"
#include "plan/plan_bitmap.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/input_polling.h"
#include "services/pane_edges.h"
#include "services/peer_programs.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "plan/plan_canvas.h"

int ToolpodEntryCount = 0;
int ToolpodScrollPosition = 0;
int ToolpodScrollMaximum = 0;
uint8_t ToolpodCategoryMenuShown = 0;
uint8_t ToolpodVersionWarningShown = 0;

namespace {

ToolpodRecord* MutableRecordOf(HWND entry) {
  return entry ? reinterpret_cast<ToolpodRecord*>(GetWindowLongPtr(entry, 0)) : nullptr;
}

// Where the hover and press edges go: inside the entry, clear of its separator.
RECT HighlightRect(HWND entry) {
  RECT r{};
  GetClientRect(entry, &r);
  r.left += 3;
  r.right -= 4;
  r.top += 2;
  r.bottom -= 6;
  return r;
}

void RepaintNow(HWND window) {
  if (window) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void RedrawPaneEdges() {
  HWND frame = TheProgram().frame;
  if (!frame) return;
  if (HDC dc = GetDC(frame)) {
    DrawFrameEdge(dc, 0);
    ReleaseDC(frame, dc);
  }
}

std::vector<HWND> EntriesOf(HWND pane) {
  std::vector<HWND> entries;
  for (HWND c = GetWindow(pane, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) entries.push_back(c);
  return entries;
}

// Places the entries row by row in ascending RefID order. Entries that share a RefID follow one
// another in the order they were made; an entry whose RefID lies outside the ordered range keeps
// the place it was made at.
void OrderEntries(const std::vector<HWND>& entries) {
  std::vector<HWND> ordered;
  for (HWND entry : entries) {
    const ToolpodRecord* r = ToolpodRecordOf(entry);
    if (r && r->refId > kToolpodRefIdLow && r->refId < kToolpodRefIdHigh) ordered.push_back(entry);
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](HWND a, HWND b) { return ToolpodRecordOf(a)->refId < ToolpodRecordOf(b)->refId; });
  for (size_t row = 0; row < ordered.size(); ++row) {
    SetWindowPos(ordered[row], nullptr, -1, kToolpodEntryStep * static_cast<int>(row), kToolpodEntryWidth,
                 kToolpodEntryHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    RepaintNow(ordered[row]);
  }
}

void SetScrollRangeFor(HWND pane, int count) {
  RECT client{};
  GetClientRect(pane, &client);
  const int maximum = std::max(1, kToolpodEntryStep * count - static_cast<int>(client.bottom - client.top));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_POS;
  info.nMin = 0;
  info.nMax = maximum;
  info.nPos = 0;
  SetScrollInfo(pane, SB_VERT, &info, TRUE);
  ToolpodScrollPosition = 0;
  ToolpodScrollMaximum = maximum;
}

void ScrollPane(HWND pane, WPARAM wParam) {
  if (ToolpodScrollMaximum <= 1) return;
  RECT client{};
  GetClientRect(pane, &client);
  const int page = static_cast<int>(client.bottom - client.top) - kToolpodEntryStep;
  int position = ToolpodScrollPosition;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: position -= kToolpodEntryStep; break;
    case SB_LINEDOWN: position += kToolpodEntryStep; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = static_cast<short>(HIWORD(wParam)); break;
    default: return;
  }
  position = std::max(0, std::min(position, ToolpodScrollMaximum));
  SetScrollPos(pane, SB_VERT, position, TRUE);
  ScrollWindow(pane, 0, ToolpodScrollPosition - position, nullptr, nullptr);
  UpdateWindow(pane);
  ToolpodScrollPosition = position;
}

HFONT NameFont() {
  LOGFONT lf{};
  lf.lfHeight = -9;
  lf.lfWeight = 100;
  std::strcpy(lf.lfFaceName, "Small Fonts");
  return CreateFontIndirect(&lf);
}

void PaintEntry(HWND entry) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(entry, &ps);
  const ToolpodRecord* record = ToolpodRecordOf(entry);
  if (dc) {
    RECT client{};
    GetClientRect(entry, &client);
    RECT framed = client;
    framed.left += 3;
    framed.right -= 3;
    framed.top += 2;
    framed.bottom -= 5;
    FrameRect(dc, &framed, GetSysColorBrush(COLOR_BTNFACE));
    if (record) {
      // A broken icon file draws no icon; the name and the separator still show.
      auto icon = static_cast<HICON>(
          LoadImage(nullptr, record->imagePath.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
      if (icon) {
        DrawIcon(dc, (client.right - client.left) / 2 - 16, 4, icon);
        DestroyIcon(icon);
      }
      if (!record->descriptorPath.empty()) {
        const std::string name = ReadToolpodDisplayName(*record);
        if (!name.empty()) {
          HFONT font = NameFont();
          HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
          SetBkMode(dc, TRANSPARENT);
          SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
          RECT text = client;
          text.top = 38;
          DrawText(dc, name.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
          if (old) SelectObject(dc, old);
          if (font) DeleteObject(font);
        }
      }
      RECT separator = client;
      separator.left += 3;
      separator.right -= 5;
      separator.bottom -= 2;
      separator.top = 38;
      DrawToolpodEntrySeparator(entry, dc, &separator);
    }
    if (HoverWindow == entry) {
      const RECT highlight = HighlightRect(entry);
      DrawRaisedEdge(entry, dc, &highlight);
    }
  }
  EndPaint(entry, &ps);
}

void OnEntryMouseMove(HWND entry) {
  if (!ApplicationActive || !ActivePlanCanvas) return;
  if (HoverWindow == entry) return;
  FlushPendingRedraws();
  HoverWindow = entry;
  HoverRect = HighlightRect(entry);
  RepaintNow(entry);
}

bool SameText(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

const ToolpodRecord* ToolpodRecordOf(HWND entry) { return MutableRecordOf(entry); }

HWND CreateToolpodEntry(HWND pane, const char* descriptorPath, int y, int controlId, int32_t fileVersion,
                        int32_t minFileVersion) {
  if (!pane || !descriptorPath) return nullptr;
  ToolpodRecord* record = ReadToolpodDescriptorOfFile(descriptorPath, fileVersion, minFileVersion);
  if (!record) return nullptr;
  HWND entry = CreateWindowEx(0, "PlugInEntryClass", "", WS_CHILD | WS_VISIBLE, -1, y, kToolpodEntryWidth,
                              kToolpodEntryHeight, pane, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
                              TheProgram().instance, nullptr);
  if (!entry) {
    FreeToolpodRecord(record);
    return nullptr;
  }
  SetWindowLongPtr(entry, 0, reinterpret_cast<LONG_PTR>(record));
  const std::string description = ReadToolpodText(descriptorPath, "DisplayDescription", kToolpodDescriptionLimit);
  if (TheProgram().toolTip && !description.empty()) {
    TOOLINFO tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = pane;
    tool.uId = reinterpret_cast<UINT_PTR>(entry);
    tool.lpszText = const_cast<LPSTR>(description.c_str());
    SendMessage(TheProgram().toolTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
  }
  return entry;
}

void DestroyToolpodEntries(HWND pane) {
  FlushPendingRedraws();
  HoverWindow = nullptr;
  HoverRect = RECT{};
  DestroyChildWindowsAndTips(pane);
}

void BuildToolpodList(HWND pane) {
  if (!CurrentStreamProfile().addOnTools || !pane || casarix::GetProgramFolder().empty()) return;
  const bool visible = IsWindowVisible(pane) != 0;
  if (visible)
    SetWindowPos(pane, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
  ToolpodEntryCount = 0;
  DestroyToolpodEntries(pane);
  const std::string viewAll = LookupUiText("View All");
  bool unsupported = false;
  for (const std::string& file : ListToolpodDescriptorFiles()) {
    const ToolpodVersions versions = ReadToolpodVersions(file);
    if (!IsSupportedToolpod(versions)) {
      unsupported = true;
      continue;
    }
    const std::string menu = ReadToolpodMenu(file);
    if (ToolpodCategoryFilter != menu && ToolpodCategoryFilter != viewAll) continue;
    if (CreateToolpodEntry(pane, file.c_str(), kToolpodEntryStep * ToolpodEntryCount, ToolpodEntryCount + 1,
                           versions.fileVersion, versions.minFileVersion))
      ++ToolpodEntryCount;
  }
  if (unsupported && !ToolpodVersionWarningShown) {
    ToolpodVersionWarningShown = 1;
    MessageBox(TheProgram().frame, LookupUiText(kToolpodVersionWarning), LookupUiText(ProgramTitle), MB_OK);
  }
  OrderEntries(EntriesOf(pane));
  SetScrollRangeFor(pane, ToolpodEntryCount);
  RedrawPaneEdges();
  if (visible) ShowWindow(pane, SW_SHOWNA);
}

void HandleToolpodEntryClick(HWND entry) {
  ToolpodCategoryMenuShown = 0;
  DesignSettings* settings = ActiveSettings();
  if (!settings) return;
  if (DesignHeldByOtherProgram()) {
    CheckToolpodOpen();
    return;
  }
  if (ContentUpdaterRunning) {
    CheckContentUpdaterRunning();
    return;
  }
  RepaintNow(entry);
  const RECT highlight = HighlightRect(entry);
  HDC dc = GetDC(entry);
  DrawSunkenEdge(entry, dc, &highlight);
  auto inside = [&] {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(entry, &p);
    return PtInRect(&highlight, p) != 0;
  };
  bool in = true;
  while (AnyMouseButtonDown()) {
    const bool now = inside();
    if (now == in) continue;
    in = now;
    if (in)
      DrawSunkenEdge(entry, dc, &highlight);
    else
      DrawRaisedEdge(entry, dc, &highlight);
  }
  in = inside();
  if (in) DrawRaisedEdge(entry, dc, &highlight);
  if (dc) ReleaseDC(entry, dc);
  // The design counts as changed only when starting the tool changed it.
  if (in && LaunchToolpod(ToolpodRecordOf(entry))) settings->modified = 1;
}

void ShowToolpodCategoryMenu(const RECT* rect, HWND window) {
  if (!ActiveDesign || !ActiveDesign->settings || !ActiveDesign->addOnCategories) return;
  ToolpodCategoryMenuShown = 1;
  const char* general = LookupUiText("General");
  const char* viewAll = LookupUiText("View All");
  std::vector<std::string> names;
  HMENU menu = CreatePopupMenu();
  for (const AddOnCategory* c = ActiveDesign->addOnCategories; c; c = c->next) {
    names.push_back(c->name);
    if (SameText(c->name, viewAll)) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    const UINT check = ToolpodCategoryFilter == c->name ? MF_CHECKED : MF_UNCHECKED;
    AppendMenu(menu, MF_STRING | check, names.size(), c->name);
    if (SameText(c->name, general)) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  }
  POINT at{rect ? rect->left : 0, rect ? rect->top : 0};
  if (window) ClientToScreen(window, &at);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, window,
                     nullptr));
  DestroyMenu(menu);
  if (chosen >= 1 && chosen <= names.size()) {
    ToolpodCategoryFilter = names[chosen - 1].substr(0, kToolpodCategoryLimit);
    if (AddOnListWindow) BuildToolpodList(AddOnListWindow);
  }
  RedrawPaneEdges();
  ToolpodCategoryMenuShown = 0;
  UpdateLibraryNavigation();
}

LRESULT CALLBACK PlugInListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      DeleteBitmapPalette();
      return 0;
    case WM_SIZE:
      BuildToolpodList(window);
      return 0;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      break;
    case WM_NCMOUSEMOVE:
      FlushPendingRedraws();
      break;
    case WM_VSCROLL:
      ScrollPane(window, wParam);
      break;
    case WM_MOUSEMOVE:
      FlushPendingRedraws();
      ShowStatusHelp(kDefaultStatusHelp);
      break;
    default: break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT CALLBACK PlugInEntryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The entry owns its record, with or without a design.
  if (message == WM_DESTROY) {
    FreeToolpodRecord(MutableRecordOf(window));
    SetWindowLongPtr(window, 0, 0);
    if (HoverWindow == window) HoverWindow = nullptr;
    return DefWindowProc(window, message, wParam, lParam);
  }
  if (ActiveSettings()) {
    switch (message) {
      case WM_MOUSEMOVE:
        OnEntryMouseMove(window);
        return 0;
      case WM_LBUTTONDOWN:
        HandleToolpodEntryClick(window);
        return 0;
      case WM_KEYDOWN:
        HandlePlanKeyDown(wParam, lParam);
        break;
      case WM_PAINT:
        if (GetUpdateRect(window, nullptr, FALSE)) {
          PaintEntry(window);
          return 0;
        }
        break;
      default: break;
    }
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void DrawToolpodEntrySeparator(HWND window, HDC dc, const RECT* rect) {
  if (!window || !dc || !rect) return;
  auto line = [&](int colour, int y) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colour));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, rect->left + 1, y, nullptr);
    LineTo(dc, rect->right + 1, y);
    SelectObject(dc, old);
    DeleteObject(pen);
  };
  line(COLOR_BTNHIGHLIGHT, rect->bottom - 1);
  line(COLOR_BTNSHADOW, rect->bottom);
}

void DrawHighlightFrame(HWND window, HDC dc) {
  if (!window || !dc) return;
  RECT r{};
  GetClientRect(window, &r);
  HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHT);
  FrameRect(dc, &r, brush);
  InflateRect(&r, -1, -1);
  FrameRect(dc, &r, brush);
}
