// The MDI client window, its document children and the default frame and child procedures.
#include "platform/ui/mdi.h"

#include "platform/gdi/gdi.h"
#include "platform/ui/internal.h"
#include "platform/ui/menu.h"

#include <algorithm>
#include <map>

namespace casarix::ui {
namespace {

inline constexpr WPARAM kScPrevWindow = 0xF050;

struct MdiClient {
  HWND hwnd = nullptr;
  HMENU windowMenu = nullptr;
  UINT idFirst = 0;
  std::vector<HWND> children;  // creation order; ids follow it
  HWND active = nullptr;
  HWND maximized = nullptr;     // the child whose system menu sits on the frame's bar
  HMENU sysBar = nullptr;       // the bar holding it
  HMENU sysPopup = nullptr;
  std::string frameTitle;       // the frame's own caption while the caption names a child
  bool decorated = false;       // the frame's caption names a child now
  bool namesActive = false;     // the caption names the active child, maximised or not
  UINT listed = 0;              // children listed in the window menu
  bool separatorAdded = false;
};

std::map<HWND, MdiClient>& Clients() {
  static std::map<HWND, MdiClient> clients;
  return clients;
}

MdiClient* ClientRec(HWND client) {
  auto it = Clients().find(client);
  return it == Clients().end() ? nullptr : &it->second;
}

MdiClient* ClientOfChild(HWND child) { return IsWindow(child) ? ClientRec(GetParent(child)) : nullptr; }

bool Listed(const MdiClient& c, HWND child) {
  return std::find(c.children.begin(), c.children.end(), child) != c.children.end();
}

std::string TextOf(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->text : std::string();
}

HWND FrameOf(const MdiClient& c) { return GetParent(c.hwnd); }

void RefreshWindowMenu(MdiClient& c) {
  HMENU menu = c.windowMenu;
  if (!IsMenu(menu)) {
    c.listed = 0;
    c.separatorAdded = false;
    return;
  }
  for (UINT i = 0; i < c.listed; ++i) DeleteMenu(menu, c.idFirst + i, MF_BYCOMMAND);
  int count = GetMenuItemCount(menu);
  if (c.separatorAdded && count > 0 && (GetMenuState(menu, (UINT)(count - 1), MF_BYPOSITION) & MF_SEPARATOR))
    DeleteMenu(menu, (UINT)(count - 1), MF_BYPOSITION);
  c.listed = 0;
  c.separatorAdded = false;
  if (c.children.empty()) return;
  if (GetMenuItemCount(menu) > 0) {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    c.separatorAdded = true;
  }
  for (size_t i = 0; i < c.children.size(); ++i) {
    std::string label = "&" + std::to_string(i + 1) + " " + TextOf(c.children[i]);
    UINT flags = MF_STRING | (c.children[i] == c.active ? MF_CHECKED : 0);
    AppendMenu(menu, flags, c.idFirst + (UINT)i, label.c_str());
  }
  c.listed = (UINT)c.children.size();
}

void Renumber(MdiClient& c) {
  for (size_t i = 0; i < c.children.size(); ++i) SetWindowLongPtr(c.children[i], GWLP_ID, c.idFirst + (LONG_PTR)i);
}

void ShowCaption(MdiClient& c) {
  HWND frame = FrameOf(c);
  if (!IsWindow(frame)) return;
  if (!c.decorated) c.frameTitle = TextOf(frame);
  HWND named = c.maximized;
  if (!named && c.namesActive && c.active && !TextOf(c.active).empty()) named = c.active;
  std::string text = c.frameTitle;
  if (named) text += " - [" + TextOf(named) + "]";
  c.decorated = named != nullptr;
  DefWindowProc(frame, WM_SETTEXT, 0, (LPARAM)text.c_str());
}

// The maximised child's system menu on the frame's bar (or none).
void PlaceSystemMenu(MdiClient& c) {
  if (c.sysBar && IsMenu(c.sysBar)) {
    for (int i = 0, n = GetMenuItemCount(c.sysBar); i < n; ++i)
      if (GetSubMenu(c.sysBar, i) == c.sysPopup) {
        RemoveMenu(c.sysBar, (UINT)i, MF_BYPOSITION);
        break;
      }
  }
  c.sysBar = c.sysPopup = nullptr;
  HWND frame = FrameOf(c);
  HMENU bar = GetMenu(frame);
  if (c.maximized && bar) {
    HMENU sys = GetSystemMenu(c.maximized, FALSE);
    if (InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, (UINT_PTR)sys, nullptr)) {
      c.sysBar = bar;
      c.sysPopup = sys;
    }
  }
  DrawMenuBar(frame);
}

void EnterMaximized(MdiClient& c, HWND child) {
  if (c.maximized == child) return;
  if (!c.decorated) c.frameTitle = TextOf(FrameOf(c));
  c.decorated = true;
  c.maximized = child;
  PlaceSystemMenu(c);
  ShowCaption(c);
}

void LeaveMaximized(MdiClient& c) {
  if (!c.maximized) return;
  c.maximized = nullptr;
  PlaceSystemMenu(c);
  ShowCaption(c);
}

RECT MaximizedChildRect(const MdiClient& c, HWND child) {
  Window* cw = Find(child);
  Window* client = Find(c.hwnd);
  RECT r = client ? ClientRectOf(*client) : RECT{};
  if (cw) {
    Insets e = EdgeInsets(*cw);
    r = {r.left - e.left, r.top - e.top, r.right + e.right, r.bottom + e.bottom};
  }
  return r;
}

void Place(HWND hwnd, const RECT& r) {
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void RestoreChild(MdiClient& c, HWND child, bool leave) {
  Window* w = Find(child);
  if (!w) return;
  HWND keep = c.maximized;
  if (keep == child) c.maximized = nullptr;  // the WM_SIZE that follows changes nothing
  if (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) {
    w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    Place(child, w->restoreRect);
  }
  c.maximized = keep;
  if (leave && keep == child) LeaveMaximized(c);
}

void MaximizeChild(MdiClient& c, HWND child) {
  Window* w = Find(child);
  if (!w) return;
  if (c.maximized && c.maximized != child && IsWindow(c.maximized)) RestoreChild(c, c.maximized, false);
  HWND before = c.maximized;
  c.maximized = child;  // before WM_SIZE arrives
  if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->restoreRect = w->rect;
  w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
  Place(child, MaximizedChildRect(c, child));
  c.maximized = before;
  EnterMaximized(c, child);
}

void Activate(MdiClient& c, HWND child) {
  if (child && !Listed(c, child)) return;
  HWND old = c.active;
  if (old == child) return;
  if (child && c.maximized && c.maximized == old) MaximizeChild(c, child);
  c.active = child;
  if (old && IsWindow(old)) {
    Send(old, WM_NCACTIVATE, FALSE, 0);
    Send(old, WM_MDIACTIVATE, (WPARAM)old, (LPARAM)child);
  }
  if (child && IsWindow(child) && c.active == child) {
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Send(child, WM_NCACTIVATE, TRUE, 0);
    Send(child, WM_MDIACTIVATE, (WPARAM)old, (LPARAM)child);
    if (GetActiveWindow() && GetActiveWindow() == Root(c.hwnd)) SetFocus(child);
  }
  RefreshWindowMenu(c);
  if (c.namesActive) ShowCaption(c);
}

// The document children of the client in z-order, front first.
std::vector<HWND> ZOrder(const MdiClient& c) {
  std::vector<HWND> out;
  if (Window* w = Find(c.hwnd))
    for (HWND h : w->children)
      if (Listed(c, h)) out.push_back(h);
  return out;
}

HWND Create(MdiClient& c, const MDICREATESTRUCT* mcs) {
  if (!mcs) return nullptr;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_CAPTION | WS_THICKFRAME |
                WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Window* client = Find(c.hwnd);
  if (client && (client->style & MDIS_ALLCHILDSTYLES)) style |= mcs->style;
  else style |= mcs->style & (WS_VISIBLE | WS_MINIMIZE | WS_HSCROLL | WS_VSCROLL | WS_DISABLED);
  bool maximize = (mcs->style & WS_MAXIMIZE) || (c.maximized && c.maximized == c.active);
  style &= ~WS_MAXIMIZE;
  RECT area = client ? ClientRectOf(*client) : RECT{0, 0, 400, 300};
  int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  int n = (int)c.children.size();
  int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
  if (x == CW_USEDEFAULT) {
    x = (n % 8) * step;
    y = (n % 8) * step;
  }
  if (cx == CW_USEDEFAULT) {
    cx = std::max(area.right * 3 / 4, 100);
    cy = std::max(area.bottom * 3 / 4, 60);
  }
  UINT id = c.idFirst + (UINT)n;
  HWND hwnd = CreateWindowEx(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle, style, x, y, cx, cy, c.hwnd,
                             (HMENU)(UINT_PTR)id, mcs->hOwner, (LPVOID)mcs);
  MdiClient* again = ClientRec(c.hwnd);
  if (!hwnd || !again) return nullptr;
  if (!Listed(*again, hwnd)) again->children.push_back(hwnd);
  Renumber(*again);
  if (maximize) MaximizeChild(*again, hwnd);
  Activate(*again, hwnd);
  RefreshWindowMenu(*again);
  return hwnd;
}

void ChildGone(MdiClient& c, HWND child) {
  if (!Listed(c, child)) return;
  bool wasActive = c.active == child;
  bool wasMax = c.maximized == child;
  c.children.erase(std::remove(c.children.begin(), c.children.end(), child), c.children.end());
  Renumber(c);
  HWND next = nullptr;
  for (HWND h : ZOrder(c))
    if (Window* w = Find(h); w && !w->destroying) {
      next = h;
      break;
    }
  if (wasMax) {
    if (next && wasActive) MaximizeChild(c, next);
    else LeaveMaximized(c);
  }
  if (wasActive) {
    c.active = nullptr;
    if (IsWindow(child)) Send(child, WM_MDIACTIVATE, (WPARAM)child, (LPARAM)next);
    Activate(c, next);
  }
  RefreshWindowMenu(c);
  if (c.namesActive) ShowCaption(c);
}

void Next(MdiClient& c, HWND from, bool previous) {
  std::vector<HWND> z = ZOrder(c);
  if (!from) from = c.active;
  if (z.size() < 2 || !from) return;
  auto it = std::find(z.begin(), z.end(), from);
  if (it == z.end()) return;
  if (previous) {
    Activate(c, z.back());
    return;
  }
  HWND target = (it + 1 == z.end()) ? z.front() : *(it + 1);
  Activate(c, target);
  SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Windows the arrangements move, bottom first: shown themselves (the frame may be hidden), not
// minimised, enabled unless asked otherwise.
std::vector<HWND> Arrangeable(const MdiClient& c, bool skipDisabled, bool minimized) {
  std::vector<HWND> out;
  std::vector<HWND> z = ZOrder(c);
  for (auto it = z.rbegin(); it != z.rend(); ++it) {
    if (!(GetWindowLong(*it, GWL_STYLE) & WS_VISIBLE) || (IsIconic(*it) != 0) != minimized) continue;
    if (skipDisabled && !IsWindowEnabled(*it)) continue;
    out.push_back(*it);
  }
  return out;
}

void Arrange(MdiClient& c, UINT message, WPARAM how) {
  if (c.maximized && message != WM_MDIICONARRANGE) RestoreChild(c, c.maximized, true);
  Window* client = Find(c.hwnd);
  if (!client) return;
  RECT area = ClientRectOf(*client);
  if (message == WM_MDIICONARRANGE) {
    int w = 160, h = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME), x = 0;
    for (HWND m : Arrangeable(c, false, true)) {
      SetWindowPos(m, nullptr, x, area.bottom - h, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
      x += w;
    }
    return;
  }
  std::vector<HWND> list = Arrangeable(c, (how & MDITILE_SKIPDISABLED) != 0, false);
  int n = (int)list.size();
  if (!n) return;
  if (message == WM_MDICASCADE) {
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    int w = std::max(area.right - step * (n - 1), area.right / 2);
    int h = std::max(area.bottom - step * (n - 1), area.bottom / 2);
    for (int i = 0; i < n; ++i) SetWindowPos(list[i], nullptr, i * step, i * step, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  bool rows = (how & MDITILE_HORIZONTAL) != 0;
  for (int i = 0; i < n; ++i) {
    RECT r = rows ? RECT{0, area.bottom * i / n, area.right, area.bottom * (i + 1) / n}
                  : RECT{area.right * i / n, 0, area.right * (i + 1) / n, area.bottom};
    Place(list[i], r);
  }
}

LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* cs = (const CREATESTRUCT*)lParam;
    auto* ccs = cs ? (const CLIENTCREATESTRUCT*)cs->lpCreateParams : nullptr;
    MdiClient c;
    c.hwnd = hwnd;
    if (ccs) {
      c.windowMenu = ccs->hWindowMenu;
      c.idFirst = ccs->idFirstChild;
    }
    Clients()[hwnd] = c;
    return 0;
  }
  MdiClient* c = ClientRec(hwnd);
  if (!c) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      Clients().erase(hwnd);
      return 0;
    case WM_MDICREATE:
      return (LRESULT)Create(*c, (const MDICREATESTRUCT*)lParam);
    case WM_MDIDESTROY: {
      HWND child = (HWND)wParam;
      if (!Listed(*c, child)) return 0;
      ChildGone(*c, child);
      DestroyWindow(child);
      return 0;
    }
    case WM_MDIACTIVATE:
      Activate(*c, (HWND)wParam);
      return 0;
    case WM_MDIGETACTIVE:
      if (lParam) *(BOOL*)lParam = (c->active && c->maximized == c->active) ? TRUE : FALSE;
      return (LRESULT)c->active;
    case WM_MDIMAXIMIZE:
      if (Listed(*c, (HWND)wParam)) MaximizeChild(*c, (HWND)wParam);
      return 0;
    case WM_MDIRESTORE:
      if (Listed(*c, (HWND)wParam)) RestoreChild(*c, (HWND)wParam, c->maximized == (HWND)wParam);
      return 0;
    case WM_MDINEXT:
      Next(*c, (HWND)wParam, lParam != 0);
      return 0;
    case WM_MDICASCADE:
    case WM_MDITILE:
    case WM_MDIICONARRANGE:
      Arrange(*c, message, wParam);
      return TRUE;
    case WM_MDISETMENU: {
      HWND frame = FrameOf(*c);
      HMENU old = GetMenu(frame);
      if (lParam && (HMENU)lParam != c->windowMenu) {
        HWND keep = c->active;
        std::vector<HWND> kids;
        kids.swap(c->children);
        RefreshWindowMenu(*c);  // takes the list out of the old window menu
        c->children.swap(kids);
        c->windowMenu = (HMENU)lParam;
        c->active = keep;
      }
      if (wParam) {
        HWND keep = c->maximized;
        c->maximized = nullptr;
        PlaceSystemMenu(*c);
        SetMenu(frame, (HMENU)wParam);
        c->maximized = keep;
        PlaceSystemMenu(*c);
      }
      RefreshWindowMenu(*c);
      return (LRESULT)old;
    }
    case WM_MDIREFRESHMENU:
      RefreshWindowMenu(*c);
      return (LRESULT)GetMenu(FrameOf(*c));
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_DESTROY) ChildGone(*c, (HWND)lParam);
      return 0;
    case WM_SETFOCUS:
      if (c->active && IsWindow(c->active)) SetFocus(c->active);
      return 0;
    case WM_SIZE:
      if (c->maximized && IsWindow(c->maximized)) Place(c->maximized, MaximizedChildRect(*c, c->maximized));
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void MdiChildPressed(HWND hwnd) {
  for (Window* w = Find(hwnd); w && (w->style & WS_CHILD); w = Find(w->parent)) {
    if (!(w->exStyle & WS_EX_MDICHILD)) continue;
    MdiClient* c = ClientRec(w->parent);
    if (c && Listed(*c, w->hwnd) && c->active != w->hwnd && IsWindowEnabled(w->hwnd)) Activate(*c, w->hwnd);
    return;
  }
}

void RegisterMdiClasses() {
  WNDCLASS wc{};
  wc.lpfnWndProc = ClientProc;
  wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = "MDICLIENT";
  wc.hCursor = nullptr;
  RegisterClass(&wc);
}

}  // namespace casarix::ui

using namespace casarix::ui;

LRESULT DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
  MdiClient* c = ClientRec(client);
  if (c) {
    switch (message) {
      case WM_COMMAND: {
        UINT id = LOWORD(wParam);
        if (id >= c->idFirst && id < c->idFirst + c->children.size()) {
          HWND child = c->children[id - c->idFirst];
          if (IsIconic(child)) RestoreChild(*c, child, false);
          Activate(*c, child);
          return 0;
        }
        if (id >= 0xF000 && c->active) {
          Send(c->active, WM_SYSCOMMAND, wParam, lParam);
          return 0;
        }
        break;
      }
      case WM_SETTEXT:
        if (c->decorated) {
          c->frameTitle = lParam ? (const char*)lParam : "";
          ShowCaption(*c);
          return TRUE;
        }
        break;
      case WM_SETFOCUS:
        if (IsWindow(client)) SetFocus(client);
        return 0;
      case WM_SIZE:
        return 0;  // the program places the client
      default:
        break;
    }
  }
  return DefWindowProc(frame, message, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  MdiClient* c = ClientOfChild(child);
  if (!c) return DefWindowProc(child, message, wParam, lParam);
  switch (message) {
    case WM_SETFOCUS:
    case WM_CHILDACTIVATE:
    case WM_NCLBUTTONDOWN:
      if (c->active != child) Activate(*c, child);
      break;
    case WM_CLOSE:
      Send(c->hwnd, WM_MDIDESTROY, (WPARAM)child, 0);
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE: Send(c->hwnd, WM_MDIMAXIMIZE, (WPARAM)child, 0); return 0;
        case SC_RESTORE: Send(c->hwnd, WM_MDIRESTORE, (WPARAM)child, 0); return 0;
        case SC_NEXTWINDOW: Send(c->hwnd, WM_MDINEXT, (WPARAM)child, 0); return 0;
        case kScPrevWindow: Send(c->hwnd, WM_MDINEXT, (WPARAM)child, 1); return 0;
        case SC_MINIMIZE:
          if (c->maximized == child) RestoreChild(*c, child, true);
          break;
        default: break;
      }
      break;
    case WM_SIZE:
      // The program may maximise or restore by ShowWindow: the bar and caption follow.
      if (Listed(*c, child)) {
        if (wParam == SIZE_MAXIMIZED && c->maximized != child) {
          if (c->maximized && IsWindow(c->maximized)) RestoreChild(*c, c->maximized, false);
          EnterMaximized(*c, child);
        } else if (wParam != SIZE_MAXIMIZED && c->maximized == child) {
          LeaveMaximized(*c);
        }
      }
      break;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(child, message, wParam, lParam);
      if ((c = ClientOfChild(child))) {
        RefreshWindowMenu(*c);
        if (c->maximized == child || (c->namesActive && c->active == child)) ShowCaption(*c);
      }
      return r;
    }
    case WM_DESTROY:
      ChildGone(*c, child);
      break;
    default:
      break;
  }
  return DefWindowProc(child, message, wParam, lParam);
}

HWND CreateMDIWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND client,
                     HINSTANCE instance, LPARAM lParam) {
  MDICREATESTRUCT mcs{className, title, instance, x, y, width, height, style, lParam};
  return (HWND)SendMessage(client, WM_MDICREATE, 0, (LPARAM)&mcs);
}

void SetMdiCaptionNamesActiveChild(HWND client, bool on) {
  MdiClient* c = ClientRec(client);
  if (!c || c->namesActive == on) return;
  c->namesActive = on;
  ShowCaption(*c);
}

BOOL TranslateMDISysAccel(HWND client, MSG* msg) {
  MdiClient* c = ClientRec(client);
  if (!c || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return FALSE;
  HWND active = c->active;
  if (!active || !IsWindowEnabled(active)) return FALSE;
  if (msg->wParam == VK_F4) {
    Send(active, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
  }
  if (msg->wParam == VK_F6) {
    Send(active, WM_SYSCOMMAND, GetKeyState(VK_SHIFT) < 0 ? kScPrevWindow : SC_NEXTWINDOW, 0);
    return TRUE;
  }
  return FALSE;
}
