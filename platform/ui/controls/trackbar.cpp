// The "msctls_trackbar32" and "msctls_progress32" classes.
//
// A trackbar's thumb follows the user (unlike a scroll bar's) and reports each step to the
// parent as WM_HSCROLL (WM_VSCROLL with TBS_VERT): TB_THUMBTRACK with the position in HIWORD
// while dragging, TB_LINE*/TB_PAGE*/TB_TOP/TB_BOTTOM for keys and clicks beside the thumb, then
// TB_THUMBPOSITION (after a drag) and TB_ENDTRACK; releasing the mouse also sends
// NM_RELEASEDCAPTURE through WM_NOTIFY.
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/rect.h"

#include <algorithm>

namespace casarix::ui {
namespace {

constexpr int kThumbWidth = 11;

struct Trackbar {
  int min = 0, max = 100, pos = 0;
  int page = 20, line = 1, ticFreq = 1;
  bool dragging = false;
  bool paging = false;
  bool keyDown = false;
};

StateTable<Trackbar>& Trackbars() {
  static StateTable<Trackbar> table;
  return table;
}

bool Vert(HWND hwnd) { return (StyleOf(hwnd) & TBS_VERT) != 0; }

void Report(HWND hwnd, WORD code, int pos = 0) {
  HWND parent = GetParent(hwnd);
  if (parent) SendMessage(parent, Vert(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, (WORD)pos), (LPARAM)hwnd);
}

// The channel: where the thumb's centre may go, along the bar.
void Channel(HWND hwnd, int* start, int* length) {
  RECT rc = ClientOf(hwnd);
  int total = Vert(hwnd) ? rc.bottom : rc.right;
  *start = kThumbWidth / 2 + 2;
  *length = std::max(1, total - 2 * *start);
}

int CentreOf(HWND hwnd, const Trackbar& t) {
  int start, length;
  Channel(hwnd, &start, &length);
  int range = t.max - t.min;
  return start + (range > 0 ? (int)((long long)length * (t.pos - t.min) / range) : 0);
}

int PosAt(HWND hwnd, const Trackbar& t, POINT pt) {
  int start, length;
  Channel(hwnd, &start, &length);
  int along = (Vert(hwnd) ? pt.y : pt.x) - start;
  int range = t.max - t.min;
  return std::clamp(t.min + (int)(((long long)along * range + length / 2) / length), t.min, t.max);
}

void Move(HWND hwnd, Trackbar& t, int pos, WORD code, bool report) {
  pos = std::clamp(pos, t.min, t.max);
  if (pos != t.pos) {
    t.pos = pos;
    Repaint(hwnd);
  }
  if (report) Report(hwnd, code, code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? pos : 0);
}

void Paint(HWND hwnd, HDC dc) {
  Trackbar* t = Trackbars().Get(hwnd);
  if (!t) return;
  RECT rc = ClientOf(hwnd);
  FillRect(dc, &rc, ControlColor(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
  int start, length;
  Channel(hwnd, &start, &length);
  bool v = Vert(hwnd);
  int mid = (v ? rc.right : rc.bottom) / 2;
  RECT channel = v ? RECT{mid - 2, start, mid + 2, start + length} : RECT{start, mid - 2, start + length, mid + 2};
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
  int c = CentreOf(hwnd, *t);
  int half = std::min<int>(10, mid);
  RECT thumb = v ? RECT{mid - half, c - kThumbWidth / 2, mid + half, c + kThumbWidth / 2 + 1}
                 : RECT{c - kThumbWidth / 2, mid - half, c + kThumbWidth / 2 + 1, mid + half};
  FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
  if (HasFocus(hwnd)) DrawFocusRect(dc, &rc);
}

LRESULT TrackbarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) Trackbars().Create(hwnd);
  Trackbar* t = Trackbars().Get(hwnd);
  if (!t) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_NCDESTROY:
      Trackbars().Drop(hwnd);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN: {
      if (!HasFocus(hwnd)) SetFocus(hwnd);
      if (!(t = Trackbars().Get(hwnd))) return 0;
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      int along = Vert(hwnd) ? pt.y : pt.x;
      int c = CentreOf(hwnd, *t);
      SetCapture(hwnd);
      if (std::abs(along - c) <= kThumbWidth / 2) {
        t->dragging = true;
      } else {
        t->paging = true;
        bool before = along < c;
        Move(hwnd, *t, t->pos + (before ? -t->page : t->page), before ? TB_PAGEUP : TB_PAGEDOWN, true);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (t->dragging) {
        int p = PosAt(hwnd, *t, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        if (p != t->pos) Move(hwnd, *t, p, TB_THUMBTRACK, true);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
      if (!t->dragging && !t->paging) return 0;
      bool dragged = t->dragging;
      t->dragging = t->paging = false;
      if (msg == WM_LBUTTONUP) ReleaseCapture();
      if (!(t = Trackbars().Get(hwnd))) return 0;
      if (dragged) Report(hwnd, TB_THUMBPOSITION, t->pos);
      Report(hwnd, TB_ENDTRACK);
      NMHDR hdr{};
      NotifyParent(hwnd, NM_RELEASEDCAPTURE, &hdr);
      return 0;
    }
    case WM_KEYDOWN: {
      int p = t->pos;
      WORD code;
      switch (wp) {
        case VK_LEFT:
        case VK_UP: p -= t->line; code = TB_LINEUP; break;
        case VK_RIGHT:
        case VK_DOWN: p += t->line; code = TB_LINEDOWN; break;
        case VK_PRIOR: p -= t->page; code = TB_PAGEUP; break;
        case VK_NEXT: p += t->page; code = TB_PAGEDOWN; break;
        case VK_HOME: p = t->min; code = TB_TOP; break;
        case VK_END: p = t->max; code = TB_BOTTOM; break;
        default: return 0;
      }
      t->keyDown = true;
      Move(hwnd, *t, p, code, true);
      return 0;
    }
    case WM_KEYUP:
      if (t->keyDown) {
        t->keyDown = false;
        Report(hwnd, TB_ENDTRACK);
      }
      return 0;
    case TBM_GETPOS: return t->pos;
    case TBM_GETRANGEMIN: return t->min;
    case TBM_GETRANGEMAX: return t->max;
    case TBM_SETPOS:
      t->pos = std::clamp((int)(LONG)lp, t->min, t->max);
      if (wp) Repaint(hwnd);
      return 0;
    case TBM_SETRANGE:
      t->min = (SHORT)LOWORD(lp);
      t->max = std::max(t->min, (int)(SHORT)HIWORD(lp));
      t->pos = std::clamp(t->pos, t->min, t->max);
      if (wp) Repaint(hwnd);
      return 0;
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      (msg == TBM_SETRANGEMIN ? t->min : t->max) = (int)(LONG)lp;
      if (t->max < t->min) t->max = t->min;
      t->pos = std::clamp(t->pos, t->min, t->max);
      if (wp) Repaint(hwnd);
      return 0;
    case TBM_SETPAGESIZE: {
      int old = t->page;
      t->page = (int)(LONG)lp;
      return old;
    }
    case TBM_GETPAGESIZE: return t->page;
    case TBM_SETLINESIZE: {
      int old = t->line;
      t->line = (int)(LONG)lp;
      return old;
    }
    case TBM_GETLINESIZE: return t->line;
    case TBM_SETTICFREQ:
      t->ticFreq = std::max(1, (int)wp);
      return 0;
    case TBM_GETNUMTICS:
      return (t->max - t->min) / t->ticFreq + 1;
    case TBM_SETTIC:
    case TBM_CLEARTICS:
      return TRUE;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// ---- Progress bar ----------------------------------------------------------------------------

struct Progress {
  int min = 0, max = 100, pos = 0, step = 10;
};

StateTable<Progress>& Progresses() {
  static StateTable<Progress> table;
  return table;
}

LRESULT Packed(int a, int b) { return MAKELRESULT((WORD)a, (WORD)b); }

LRESULT ProgressProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) Progresses().Create(hwnd);
  Progress* p = Progresses().Get(hwnd);
  if (!p) return DefWindowProc(hwnd, msg, wp, lp);
  auto set = [&](int pos) {
    int old = p->pos;
    p->pos = std::clamp(pos, p->min, std::max(p->min, p->max));
    if (p->pos != old) Repaint(hwnd);
    return old;
  };
  switch (msg) {
    case WM_NCDESTROY:
      Progresses().Drop(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc = ClientOf(hwnd);
      FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
      int range = p->max - p->min;
      bool v = (StyleOf(hwnd) & PBS_VERTICAL) != 0;
      int length = (v ? rc.bottom : rc.right) - 2;
      int filled = range > 0 ? (int)((long long)length * (p->pos - p->min) / range) : 0;
      RECT bar = v ? RECT{1, rc.bottom - 1 - filled, rc.right - 1, rc.bottom - 1} : RECT{1, 1, 1 + filled, rc.bottom - 1};
      FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case PBM_SETRANGE: {
      LRESULT old = Packed(p->min, p->max);
      p->min = (int)LOWORD(lp);
      p->max = (int)HIWORD(lp);
      set(p->pos);
      return old;
    }
    case PBM_SETRANGE32: {
      LRESULT old = Packed(p->min, p->max);
      p->min = (int)(LONG)wp;
      p->max = (int)(LONG)lp;
      set(p->pos);
      return old;
    }
    case PBM_GETRANGE:
      if (lp) *(PBRANGE*)lp = {p->min, p->max};
      return wp ? p->min : p->max;
    case PBM_SETPOS: return set((int)(LONG)wp);
    case PBM_DELTAPOS: return set(p->pos + (int)(LONG)wp);
    case PBM_GETPOS: return p->pos;
    case PBM_SETSTEP: {
      int old = p->step;
      p->step = (int)(LONG)wp;
      return old;
    }
    case PBM_STEPIT: {
      int next = p->pos + p->step;
      if (next > p->max) next = p->min + (next - p->max);
      if (next < p->min) next = p->max - (p->min - next);
      return set(next);
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

WNDPROC TrackbarClassProc() { return TrackbarProc; }
WNDPROC ProgressClassProc() { return ProgressProc; }

}  // namespace casarix::ui
