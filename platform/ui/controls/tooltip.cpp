// The "tooltips_class32" class: tips for tools that are windows (TTF_IDISHWND) or rectangles of
// a window. The control learns of the mouse through TTM_RELAYEVENT or, with TTF_SUBCLASS, by
// watching the tool window's own messages. A tip shows after the initial delay over one tool;
// LPSTR_TEXTCALLBACK texts are asked for with TTN_NEEDTEXT (WM_NOTIFY to the tool's window).
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/rect.h"
#include "platform/ui/resource.h"

#include <algorithm>
#include <cstring>

namespace casarix::ui {
namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr size_t kMaxText = 511;
constexpr UINT kMinInfoSize = 44;

struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  bool callback = false;
  LPCSTR resourceId = nullptr;
  std::string text;
  LPARAM lParam = 0;
};

struct Tip {
  std::vector<Tool> tools;
  bool active = true;
  int current = -1;  // the tool under the mouse
  bool shown = false;
  int maxWidth = -1;
  UINT initial = 500, autopop = 5000;
  std::string shownText;
};

StateTable<Tip>& Tips() {
  static StateTable<Tip> table;
  return table;
}

// Tool windows watched for TTF_SUBCLASS tools: their procedure before us, and the tips.
struct Watch {
  WNDPROC previous = nullptr;
  std::vector<HWND> tips;
};
std::map<HWND, Watch>& Watched() {
  static std::map<HWND, Watch> watched;
  return watched;
}

HWND ToolWindow(const Tool& t) { return (t.flags & TTF_IDISHWND) ? (HWND)t.id : t.hwnd; }

int FindTool(const Tip& tip, HWND hwnd, UINT_PTR id) {
  for (size_t i = 0; i < tip.tools.size(); ++i)
    if (tip.tools[i].hwnd == hwnd && tip.tools[i].id == id) return (int)i;
  return -1;
}

void SetText(Tool& t, LPCSTR text, HINSTANCE hinst) {
  t.callback = text == LPSTR_TEXTCALLBACK;
  t.resourceId = nullptr;
  t.text.clear();
  if (t.callback || !text) return;
  if (IS_INTRESOURCE(text)) {
    t.resourceId = text;
    t.hinst = hinst;
    return;
  }
  t.text = std::string(text).substr(0, kMaxText);
}

LRESULT WatchProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

void WatchWindow(HWND tool, HWND tip) {
  auto& w = Watched()[tool];
  if (!w.previous) {
    w.previous = (WNDPROC)GetWindowLongPtr(tool, GWLP_WNDPROC);
    SetWindowLongPtr(tool, GWLP_WNDPROC, (LONG_PTR)WatchProc);
  }
  if (std::find(w.tips.begin(), w.tips.end(), tip) == w.tips.end()) w.tips.push_back(tip);
}

void Unwatch(HWND tool, HWND tip) {
  auto it = Watched().find(tool);
  if (it == Watched().end()) return;
  Tip* t = Tips().Get(tip);
  bool still = false;
  if (t)
    for (const Tool& other : t->tools) still = still || ((other.flags & TTF_SUBCLASS) && ToolWindow(other) == tool);
  if (still) return;
  auto& tips = it->second.tips;
  tips.erase(std::remove(tips.begin(), tips.end(), tip), tips.end());
  if (tips.empty()) {
    if (IsWindow(tool) && (WNDPROC)GetWindowLongPtr(tool, GWLP_WNDPROC) == WatchProc)
      SetWindowLongPtr(tool, GWLP_WNDPROC, (LONG_PTR)it->second.previous);
    else if (IsWindow(tool)) return;  // subclassed again after us: keep forwarding
    Watched().erase(it);
  }
}

std::string TextOf(HWND tipWnd, Tool& t) {
  if (t.callback) {
    NMTTDISPINFO info{};
    info.hdr.hwndFrom = tipWnd;
    info.hdr.idFrom = t.id;
    info.hdr.code = TTN_NEEDTEXT;
    info.lpszText = info.szText;
    info.hinst = t.hinst;
    info.uFlags = t.flags;
    info.lParam = t.lParam;
    SendMessage(t.hwnd, WM_NOTIFY, (WPARAM)t.id, (LPARAM)&info);
    if (info.lpszText == LPSTR_TEXTCALLBACK || !info.lpszText) return "";
    if (IS_INTRESOURCE(info.lpszText)) {
      char buffer[kMaxText + 1];
      int n = LoadString(info.hinst, (UINT)(UINT_PTR)info.lpszText, buffer, sizeof buffer);
      return std::string(buffer, std::max(0, n));
    }
    info.szText[sizeof info.szText - 1] = 0;
    return std::string(info.lpszText).substr(0, kMaxText);
  }
  if (t.resourceId) {
    char buffer[kMaxText + 1];
    int n = LoadString(t.hinst, (UINT)(UINT_PTR)t.resourceId, buffer, sizeof buffer);
    return std::string(buffer, std::max(0, n));
  }
  return t.text;
}

void Hide(HWND hwnd, Tip& tip) {
  KillTimer(hwnd, kShowTimer);
  KillTimer(hwnd, kPopTimer);
  if (tip.shown) {
    tip.shown = false;
    ShowWindow(hwnd, SW_HIDE);
  }
}

void Show(HWND hwnd, Tip& tip) {
  if (!tip.active || tip.current < 0 || tip.current >= (int)tip.tools.size()) return;
  std::string text = TextOf(hwnd, tip.tools[tip.current]);
  Tip* live = Tips().Get(hwnd);
  if (!live || text.empty()) return;
  live->shownText = text;
  SetWindowText(hwnd, text.substr(0, 255).c_str());
  SIZE s = ControlTextSize(hwnd, text);
  int width = s.cx + 8;
  if (live->maxWidth > 0 && width > live->maxWidth) {
    // Wider texts wrap at the maximum width.
    width = live->maxWidth;
    RECT r{0, 0, width - 6, 0};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
    DrawText(dc, text.c_str(), (int)text.size(), &r, DT_CALCRECT | DT_WORDBREAK | DT_LEFT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    s.cy = r.bottom - r.top;
  }
  POINT pt{};
  GetCursorPos(&pt);
  // Below the cursor, kept on the screen: moved left at its right edge, above the cursor at its
  // bottom.
  const int height = s.cy + 4;
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  int x = pt.x, y = pt.y + 20;
  if (screenW > 0) x = std::max(0, std::min(x, screenW - width));
  if (screenH > 0 && y + height > screenH) y = std::max(0, pt.y - 4 - height);
  SetWindowPos(hwnd, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  live->shown = true;
  SetTimer(hwnd, kPopTimer, live->autopop, nullptr);
}

// Mouse traffic of a tool window (client coordinates of `from`).
void Relay(HWND hwnd, Tip& tip, const MSG& m) {
  if (m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_MBUTTONDOWN) {
    Hide(hwnd, tip);
    return;
  }
  if (m.message != WM_MOUSEMOVE) return;
  POINT pt{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  int found = -1;
  for (size_t i = 0; i < tip.tools.size() && found < 0; ++i) {
    const Tool& t = tip.tools[i];
    if (t.flags & TTF_IDISHWND) {
      if ((HWND)t.id == m.hwnd) found = (int)i;
    } else if (t.hwnd == m.hwnd && PtInRect(&t.rect, pt)) {
      found = (int)i;
    }
  }
  if (found == tip.current) return;
  Hide(hwnd, tip);
  tip.current = found;
  if (found >= 0 && tip.active) SetTimer(hwnd, kShowTimer, tip.initial, nullptr);
}

LRESULT WatchProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto it = Watched().find(hwnd);
  if (it == Watched().end()) return DefWindowProc(hwnd, msg, wp, lp);
  WNDPROC previous = it->second.previous;
  if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_NCDESTROY) {
    std::vector<HWND> tips = it->second.tips;
    MSG m{hwnd, msg, wp, lp, 0, {}};
    for (HWND t : tips)
      if (Tip* tip = Tips().Get(t)) Relay(t, *tip, m);
  }
  if (msg == WM_NCDESTROY) Watched().erase(hwnd);
  return CallWindowProc(previous, hwnd, msg, wp, lp);
}

const TOOLINFO* Info(LPARAM lp) {
  auto* ti = (const TOOLINFO*)lp;
  return (ti && ti->cbSize >= kMinInfoSize) ? ti : nullptr;
}

void Fill(const Tool& t, TOOLINFO* ti) {
  ti->uFlags = t.flags;
  ti->hwnd = t.hwnd;
  ti->uId = t.id;
  ti->rect = t.rect;
  ti->hinst = t.hinst;
  ti->lParam = t.lParam;
}

LRESULT TipProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) Tips().Create(hwnd);
  Tip* tip = Tips().Get(hwnd);
  if (!tip) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_NCDESTROY: {
      std::vector<Tool> tools = tip->tools;
      tip->tools.clear();
      for (const Tool& t : tools)
        if (t.flags & TTF_SUBCLASS) Unwatch(ToolWindow(t), hwnd);
      Tips().Drop(hwnd);
      return 0;
    }
    case WM_MOUSEACTIVATE:
      return 3;  // MA_NOACTIVATE
    case WM_ACTIVATE:
      return 0;  // never takes the focus
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc = ClientOf(hwnd);
      FillRect(dc, &rc, GetSysColorBrush(COLOR_INFOBK));
      FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
      HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
      DrawControlText(dc, tip->shownText, {rc.left + 4, rc.top + 2, rc.right - 2, rc.bottom - 1}, DT_LEFT | DT_WORDBREAK);
      SelectObject(dc, old);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_TIMER:
      if (wp == kShowTimer) {
        KillTimer(hwnd, kShowTimer);
        Show(hwnd, *tip);
      } else if (wp == kPopTimer) {
        Hide(hwnd, *tip);
      }
      return 0;
    case TTM_ACTIVATE:
      tip->active = wp != 0;
      if (!tip->active) Hide(hwnd, *tip);
      return 0;
    case TTM_SETDELAYTIME: {
      UINT ms = (UINT)(SHORT)LOWORD(lp) < 0 ? 500 : LOWORD(lp);
      if (wp == TTDT_INITIAL || wp == TTDT_AUTOMATIC) tip->initial = ms;
      if (wp == TTDT_AUTOPOP || wp == TTDT_AUTOMATIC) tip->autopop = wp == TTDT_AUTOMATIC ? ms * 10 : ms;
      return 0;
    }
    case TTM_ADDTOOL: {
      const TOOLINFO* ti = Info(lp);
      if (!ti || !IsWindow(ti->hwnd)) return FALSE;
      Tool t;
      t.flags = ti->uFlags;
      t.hwnd = ti->hwnd;
      t.id = ti->uId;
      t.rect = ti->rect;
      t.hinst = ti->hinst;
      t.lParam = ti->lParam;
      SetText(t, ti->lpszText, ti->hinst);
      int existing = FindTool(*tip, t.hwnd, t.id);
      if (existing >= 0) tip->tools[existing] = t;
      else tip->tools.push_back(t);
      if ((t.flags & TTF_SUBCLASS) && IsWindow(ToolWindow(t))) WatchWindow(ToolWindow(t), hwnd);
      return TRUE;
    }
    case TTM_DELTOOL: {
      const TOOLINFO* ti = Info(lp);
      int i = ti ? FindTool(*tip, ti->hwnd, ti->uId) : -1;
      if (i < 0) return 0;
      Tool t = tip->tools[i];
      if (tip->current == i) Hide(hwnd, *tip);
      tip->tools.erase(tip->tools.begin() + i);
      if (tip->current == i) tip->current = -1;
      else if (tip->current > i) --tip->current;
      if (t.flags & TTF_SUBCLASS) Unwatch(ToolWindow(t), hwnd);
      return 0;
    }
    case TTM_NEWTOOLRECT: {
      const TOOLINFO* ti = Info(lp);
      int i = ti ? FindTool(*tip, ti->hwnd, ti->uId) : -1;
      if (i >= 0) tip->tools[i].rect = ti->rect;
      return 0;
    }
    case TTM_UPDATETIPTEXT: {
      const TOOLINFO* ti = Info(lp);
      int i = ti ? FindTool(*tip, ti->hwnd, ti->uId) : -1;
      if (i < 0) return 0;
      SetText(tip->tools[i], ti->lpszText, ti->hinst);
      if (tip->shown && tip->current == i) Show(hwnd, *tip);
      return 0;
    }
    case TTM_SETTOOLINFO: {
      const TOOLINFO* ti = Info(lp);
      int i = ti ? FindTool(*tip, ti->hwnd, ti->uId) : -1;
      if (i < 0) return 0;
      Tool& t = tip->tools[i];
      bool wasWatched = (t.flags & TTF_SUBCLASS) != 0;
      HWND oldWindow = ToolWindow(t);
      t.flags = ti->uFlags;
      t.rect = ti->rect;
      t.hinst = ti->hinst;
      t.lParam = ti->lParam;
      SetText(t, ti->lpszText, ti->hinst);
      if ((t.flags & TTF_SUBCLASS) && IsWindow(ToolWindow(t))) WatchWindow(ToolWindow(t), hwnd);
      if (wasWatched) Unwatch(oldWindow, hwnd);
      return 0;
    }
    case TTM_GETTOOLINFO: {
      auto* ti = (TOOLINFO*)lp;
      int i = Info(lp) ? FindTool(*tip, ti->hwnd, ti->uId) : -1;
      if (i < 0) return FALSE;
      Fill(tip->tools[i], ti);
      return TRUE;
    }
    case TTM_GETTEXT: {
      auto* ti = (TOOLINFO*)lp;
      int i = Info(lp) ? FindTool(*tip, ti->hwnd, ti->uId) : -1;
      if (i < 0 || !ti->lpszText) return 0;
      std::string text = TextOf(hwnd, tip->tools[i]);
      std::memcpy(ti->lpszText, text.c_str(), text.size() + 1);
      return (LRESULT)text.size();
    }
    case TTM_GETTOOLCOUNT:
      return (LRESULT)tip->tools.size();
    case TTM_RELAYEVENT:
      if (lp) Relay(hwnd, *tip, *(const MSG*)lp);
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      int old = tip->maxWidth;
      tip->maxWidth = (int)(LONG)lp;
      return old;
    }
    case TTM_GETMAXTIPWIDTH:
      return tip->maxWidth;
    case TTM_POP:
      Hide(hwnd, *tip);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

WNDPROC TooltipClassProc() { return TipProc; }

}  // namespace casarix::ui
