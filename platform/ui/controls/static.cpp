// The "STATIC" class: text, pictures (SS_BITMAP, SS_ICON), rectangles, frames and etched lines.
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/internal.h"
#include "platform/ui/cursor.h"
#include "platform/ui/rect.h"
#include "platform/ui/resource.h"

namespace casarix::ui {
namespace {

struct Static {
  HANDLE image = nullptr;
};

StateTable<Static>& Statics() {
  static StateTable<Static> table;
  return table;
}

// Frames draw only their outline: what lies beneath shows inside them, as beneath a group box.
bool IsFrame(DWORD type) {
  return type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME || type == SS_ETCHEDFRAME;
}

void PaintStatic(HWND hwnd, HDC dc) {
  Static* s = Statics().Get(hwnd);
  DWORD style = StyleOf(hwnd), type = style & SS_TYPEMASK;
  RECT rc = ClientOf(hwnd);
  HBRUSH bg = ControlColor(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  if (IsFrame(type)) FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));  // the see-through key
  switch (type) {
    case SS_BLACKRECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_3DDKSHADOW)); return;
    case SS_GRAYRECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_3DSHADOW)); return;
    case SS_WHITERECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_3DHILIGHT)); return;
    case SS_BLACKFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_3DDKSHADOW)); return;
    case SS_GRAYFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_3DSHADOW)); return;
    case SS_WHITEFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_3DHILIGHT)); return;
    case SS_ETCHEDHORZ: DrawEdge(dc, &rc, EDGE_ETCHED, BF_TOP); return;
    case SS_ETCHEDVERT: DrawEdge(dc, &rc, EDGE_ETCHED, BF_LEFT); return;
    case SS_ETCHEDFRAME: DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT); return;
    case SS_OWNERDRAW: {
      DRAWITEMSTRUCT di{};
      di.CtlType = ODT_STATIC;
      di.CtlID = (UINT)GetDlgCtrlID(hwnd);
      di.itemAction = ODA_DRAWENTIRE;
      di.hwndItem = hwnd;
      di.hDC = dc;
      di.rcItem = rc;
      if (HWND parent = GetParent(hwnd)) SendMessage(parent, WM_DRAWITEM, (WPARAM)di.CtlID, (LPARAM)&di);
      return;
    }
    default: break;
  }
  FillRect(dc, &rc, bg);
  if (type == SS_ICON || type == SS_BITMAP) {
    if (!s || !s->image) return;
    if (type == SS_ICON) {
      DrawIcon(dc, 0, 0, (HICON)s->image);
    } else {
      BITMAP bm{};
      if (!GetObject(s->image, sizeof bm, &bm)) return;
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, s->image);
      int x = (style & SS_CENTERIMAGE) ? (rc.right - bm.bmWidth) / 2 : 0;
      int y = (style & SS_CENTERIMAGE) ? (rc.bottom - bm.bmHeight) / 2 : 0;
      BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
      SelectObject(mem, old);
      DeleteDC(mem);
    }
  } else {
    char text[256];
    int n = GetWindowText(hwnd, text, sizeof text);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
    UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) format |= DT_SINGLELINE;
    else format |= DT_WORDBREAK;
    if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    DrawControlText(dc, std::string(text, n), rc, format);
    SelectObject(dc, oldFont);
  }
  if (style & SS_SUNKEN) DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
}

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    Static* s = Statics().Create(hwnd);
    auto* cs = (const CREATESTRUCT*)lp;
    DWORD type = (DWORD)cs->style & SS_TYPEMASK;
    if (IsFrame(type)) SetSeeThrough(hwnd, GetSysColor(COLOR_BTNFACE));
    // A picture's text names the image in the creating module.
    if ((type == SS_ICON || type == SS_BITMAP) && cs->lpszName && (IS_INTRESOURCE(cs->lpszName) || cs->lpszName[0])) {
      s->image = type == SS_ICON ? (HANDLE)LoadIcon(cs->hInstance, cs->lpszName)
                                 : (HANDLE)LoadBitmap(cs->hInstance, cs->lpszName);
      CREATESTRUCT copy = *cs;
      copy.lpszName = "";
      return DefWindowProc(hwnd, msg, wp, (LPARAM)&copy);
    }
  }
  Static* s = Statics().Get(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_NCDESTROY:
      Statics().Drop(hwnd);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintStatic(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT:
    case WM_ENABLE: {
      LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (StyleOf(hwnd) & SS_NOTIFY) NotifyCommand(hwnd, msg == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
      return 0;
    case STM_SETIMAGE:
    case STM_SETICON: {
      HANDLE old = s->image;
      s->image = (HANDLE)(msg == STM_SETICON ? wp : lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return (LRESULT)old;
    }
    case STM_GETIMAGE:
    case STM_GETICON:
      return (LRESULT)s->image;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

WNDPROC StaticClassProc() { return StaticProc; }

}  // namespace casarix::ui
