// Scroll bars: the "SCROLLBAR" class and the bars of WS_HSCROLL / WS_VSCROLL windows.
//
// A bar only reports what the user does (WM_HSCROLL / WM_VSCROLL with an SB_ code, the dragged
// position in HIWORD for SB_THUMBTRACK and SB_THUMBPOSITION): its thumb moves only when the
// program calls SetScrollPos or SetScrollInfo.
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/internal.h"
#include "platform/ui/rect.h"

#include <algorithm>

namespace casarix::ui {
namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kRepeatDelay = 300;
constexpr UINT kRepeatRate = 50;

struct Bar {
  ScrollState state;
  ScrollPart pressed = ScrollPart::None;
  int grab = 0;
  bool keyDown = false;
};

StateTable<Bar>& Bars() {
  static StateTable<Bar> table;
  return table;
}

std::map<std::pair<HWND, int>, ScrollState>& WindowBars() {
  static std::map<std::pair<HWND, int>, ScrollState> bars;
  return bars;
}

bool Vertical(HWND hwnd) { return (StyleOf(hwnd) & SBS_VERT) != 0; }
bool IsGrip(HWND hwnd) { return (StyleOf(hwnd) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }

WORD CodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

void Report(HWND bar, WORD code, int pos = 0) {
  HWND parent = GetParent(bar);
  if (!parent) return;
  SendMessage(parent, Vertical(bar) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, (WORD)pos), (LPARAM)bar);
}

ScrollGeometry GeometryOf(HWND hwnd, const Bar& b) { return LayoutScrollBar(b.state, ClientOf(hwnd), Vertical(hwnd)); }

void Paint(HWND hwnd, HDC dc) {
  Bar* b = Bars().Get(hwnd);
  RECT rc = ClientOf(hwnd);
  if (!b) return;
  if (IsGrip(hwnd)) {
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    for (int i = 3; i < std::min(rc.right, rc.bottom); i += 4) {
      RECT dot{rc.right - i, rc.bottom - 3, rc.right - i + 2, rc.bottom - 1};
      FillRect(dc, &dot, GetSysColorBrush(COLOR_3DSHADOW));
    }
    return;
  }
  ControlColor(hwnd, dc, WM_CTLCOLORSCROLLBAR, COLOR_SCROLLBAR);
  PaintScrollBar(dc, b->state, GeometryOf(hwnd, *b), IsWindowEnabled(hwnd) && b->state.disabledArrows != ESB_DISABLE_BOTH);
}

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) Bars().Create(hwnd);
  Bar* b = Bars().Get(hwnd);
  if (!b) return DefWindowProc(hwnd, msg, wp, lp);
  ScrollState& s = b->state;
  switch (msg) {
    case WM_NCDESTROY:
      Bars().Drop(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (IsGrip(hwnd)) {
        // A size grip sizes its parent as the parent's lower right corner would.
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ClientToScreen(hwnd, &pt);
        if (HWND parent = GetParent(hwnd))
          SendMessage(parent, WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM((SHORT)pt.x, (SHORT)pt.y));
        return 0;
      }
      if ((StyleOf(hwnd) & WS_TABSTOP) && !HasFocus(hwnd)) SetFocus(hwnd);
      if (!(b = Bars().Get(hwnd))) return 0;
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ScrollGeometry g = GeometryOf(hwnd, *b);
      ScrollPart part = HitScrollBar(g, pt);
      if (part == ScrollPart::None || b->state.disabledArrows == ESB_DISABLE_BOTH) return 0;
      b->pressed = part;
      SetCapture(hwnd);
      if (part == ScrollPart::Thumb) {
        b->grab = (g.vertical ? pt.y - g.area.top : pt.x - g.area.left) - g.thumbStart;
        b->state.tracking = true;
        b->state.trackPos = b->state.pos;
      } else {
        Report(hwnd, CodeOf(part));
        SetTimer(hwnd, kRepeatTimer, kRepeatDelay, nullptr);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (b->pressed == ScrollPart::Thumb) {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        int p = ScrollPositionAt(s, GeometryOf(hwnd, *b), pt, b->grab);
        if (p != s.trackPos) {
          s.trackPos = p;
          Report(hwnd, SB_THUMBTRACK, p);
        }
      }
      return 0;
    case WM_TIMER:
      if (wp == kRepeatTimer && b->pressed != ScrollPart::None && b->pressed != ScrollPart::Thumb) {
        SetTimer(hwnd, kRepeatTimer, kRepeatRate, nullptr);
        POINT pt{};
        GetCursorPos(&pt);
        ScreenToClient(hwnd, &pt);
        if (HitScrollBar(GeometryOf(hwnd, *b), pt) == b->pressed) Report(hwnd, CodeOf(b->pressed));
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
      if (b->pressed == ScrollPart::None) return 0;
      ScrollPart part = b->pressed;
      b->pressed = ScrollPart::None;
      KillTimer(hwnd, kRepeatTimer);
      if (msg == WM_LBUTTONUP) ReleaseCapture();
      if (!(b = Bars().Get(hwnd))) return 0;
      if (part == ScrollPart::Thumb) {
        b->state.tracking = false;
        Report(hwnd, SB_THUMBPOSITION, b->state.trackPos);
      }
      Report(hwnd, SB_ENDSCROLL);
      return 0;
    }
    case WM_KEYDOWN: {
      WORD code;
      switch (wp) {
        case VK_LEFT:
        case VK_UP: code = SB_LINEUP; break;
        case VK_RIGHT:
        case VK_DOWN: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: return 0;
      }
      b->keyDown = true;
      Report(hwnd, code);
      return 0;
    }
    case WM_KEYUP:
      if (b->keyDown) {
        b->keyDown = false;
        Report(hwnd, SB_ENDSCROLL);
      }
      return 0;
    case SBM_SETPOS: {
      int old = s.pos;
      s.pos = s.Clamp((int)wp);
      if (lp && s.pos != old) Repaint(hwnd);
      return old;
    }
    case SBM_GETPOS:
      return s.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = s.pos;
      SCROLLINFO si{sizeof si, SIF_RANGE, (int)(LONG)wp, (int)(LONG)lp, 0, 0, 0};
      ApplyScrollInfo(s, si);
      if (msg == SBM_SETRANGEREDRAW) Repaint(hwnd);
      return old;
    }
    case SBM_GETRANGE:
      if (wp) *(int*)wp = s.min;
      if (lp) *(int*)lp = s.max;
      return 0;
    case SBM_ENABLE_ARROWS:
      s.disabledArrows = (UINT)wp & ESB_DISABLE_BOTH;
      Repaint(hwnd);
      return TRUE;
    case SBM_SETSCROLLINFO: {
      auto* si = (const SCROLLINFO*)lp;
      if (!si) return s.pos;
      int p = ApplyScrollInfo(s, *si);
      if (wp) Repaint(hwnd);
      return p;
    }
    case SBM_GETSCROLLINFO: {
      auto* si = (SCROLLINFO*)lp;
      if (!si) return FALSE;
      ReadScrollInfo(s, si);
      return TRUE;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

bool IsBarControl(HWND hwnd) {
  char name[16];
  return GetClassName(hwnd, name, sizeof name) && Upper(name) == "SCROLLBAR";
}

// The state behind (hwnd, bar), or nullptr for a bad window or bar.
ScrollState* StateFor(HWND hwnd, int bar) {
  if (!IsWindow(hwnd)) return nullptr;
  if (bar == SB_CTL) {
    Bar* b = Bars().Get(hwnd);
    return b ? &b->state : nullptr;
  }
  if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
  return &WindowBar(hwnd, bar);
}

void Changed(HWND hwnd, int bar, BOOL redraw) {
  if (!redraw) return;
  if (bar == SB_CTL) Repaint(hwnd);
  else if (Window* w = Find(hwnd)) NativeUpdate(*w, nullptr);
}

}  // namespace

WNDPROC ScrollBarClassProc() { return ScrollBarProc; }

ScrollState& WindowBar(HWND hwnd, int bar) { return WindowBars()[{hwnd, bar}]; }

namespace {

// Screen rectangle of a window's own bar.
RECT WindowBarRect(HWND hwnd, int bar) {
  RECT c{};
  GetClientRect(hwnd, &c);
  POINT o{0, 0};
  ClientToScreen(hwnd, &o);
  RECT r = bar == SB_VERT ? RECT{c.right, 0, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom}
                          : RECT{0, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  OffsetRect(&r, o.x, o.y);
  return r;
}

}  // namespace

void TrackWindowBar(HWND hwnd, int hit, POINT from) {
  int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
  UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  ScrollState& s = WindowBar(hwnd, bar);
  if (s.disabledArrows == ESB_DISABLE_BOTH) return;
  ScrollGeometry g = LayoutScrollBar(s, WindowBarRect(hwnd, bar), bar == SB_VERT);
  ScrollPart part = HitScrollBar(g, from);
  if (part == ScrollPart::None) return;
  auto report = [&](WORD code, int pos) { SendMessage(hwnd, message, MAKEWPARAM(code, (WORD)pos), 0); };
  int grab = (g.vertical ? from.y - g.area.top : from.x - g.area.left) - g.thumbStart;
  bool thumb = part == ScrollPart::Thumb;
  if (thumb) {
    s.tracking = true;
    s.trackPos = s.pos;
  } else {
    report(CodeOf(part), 0);
  }
  SetCapture(hwnd);
  DWORD next = NowMs() + kRepeatDelay;
  POINT last = from;
  while (IsWindow(hwnd) && (GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
    POINT p;
    GetCursorPos(&p);
    if (thumb && (p.x != last.x || p.y != last.y)) {
      int pos = ScrollPositionAt(s, g, p, grab);
      if (pos != s.trackPos) {
        s.trackPos = pos;
        report(SB_THUMBTRACK, pos);
      }
    } else if (!thumb && NowMs() >= next) {
      next = NowMs() + kRepeatRate;
      if (HitScrollBar(g, p) == part) report(CodeOf(part), 0);
    }
    last = p;
  }
  if (!IsWindow(hwnd)) return;
  if (GetCapture() == hwnd) ReleaseCapture();
  MSG m;
  while (PeekMessage(&m, hwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  while (PeekMessage(&m, hwnd, WM_NCMOUSEMOVE, WM_NCMOUSEMOVE + 9, PM_REMOVE)) {
  }
  if (thumb) {
    s.tracking = false;
    report(SB_THUMBPOSITION, s.trackPos);
  }
  report(SB_ENDSCROLL, 0);
}

bool WindowBarPicture(HWND hwnd, int bar, int width, int height, std::vector<uint32_t>* pixels) {
  if (!pixels || width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const ScrollState& s = WindowBar(hwnd, bar);
  PaintScrollBar(dc, s, LayoutScrollBar(s, RECT{0, 0, width, height}, bar == SB_VERT),
                 IsWindowEnabled(hwnd) && s.disabledArrows != ESB_DISABLE_BOTH);
  SelectObject(dc, old);
  pixels->assign((size_t)width * height, 0);
  GetBitmapBits(bitmap, (LONG)(pixels->size() * 4), pixels->data());
  DeleteObject(bitmap);
  DeleteDC(dc);
  return true;
}

}  // namespace casarix::ui

using namespace casarix::ui;

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  ScrollState* s = StateFor(hwnd, bar);
  if (!s || !info) return 0;
  int p = ApplyScrollInfo(*s, *info);
  Changed(hwnd, bar, redraw);
  return p;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  ScrollState* s = StateFor(hwnd, bar);
  if (!s || !info) return FALSE;
  ReadScrollInfo(*s, info);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  ScrollState* s = StateFor(hwnd, bar);
  if (!s) return 0;
  int old = s->pos;
  s->pos = s->Clamp(pos);
  Changed(hwnd, bar, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  ScrollState* s = StateFor(hwnd, bar);
  return s ? s->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  ScrollState* s = StateFor(hwnd, bar);
  if (!s) return FALSE;
  SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
  ApplyScrollInfo(*s, si);
  Changed(hwnd, bar, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  ScrollState* s = StateFor(hwnd, bar);
  if (!s) return FALSE;
  if (minPos) *minPos = s->min;
  if (maxPos) *maxPos = s->max;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  DWORD flags = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0;
  if (!flags) return FALSE;
  DWORD style = (DWORD)GetWindowLong(hwnd, GWL_STYLE);
  DWORD next = show ? (style | flags) : (style & ~flags);
  if (next != style) {
    SetWindowLong(hwnd, GWL_STYLE, (LONG)next);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (bar == SB_CTL) return IsBarControl(hwnd) && SendMessage(hwnd, SBM_ENABLE_ARROWS, arrows, 0);
  if (bar == SB_BOTH) return EnableScrollBar(hwnd, SB_HORZ, arrows) && EnableScrollBar(hwnd, SB_VERT, arrows);
  ScrollState* s = StateFor(hwnd, (int)bar);
  if (!s) return FALSE;
  s->disabledArrows = arrows & ESB_DISABLE_BOTH;
  return TRUE;
}
