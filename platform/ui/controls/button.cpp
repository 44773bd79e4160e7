// The "BUTTON" class: push buttons, check boxes, radio buttons, group boxes, bitmap and
// owner-drawn buttons.
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/internal.h"
#include "platform/ui/cursor.h"
#include "platform/ui/rect.h"
#include "platform/ui/resource.h"

namespace casarix::ui {
namespace {

// State kept per window for one button. ButtonProc turns messages into changes here, SetPushed and
// SetCheck repaint when a value really changes, and PaintButton draws from it. The type and other
// style bits are not cached but read from the window at each use, so BM_SETSTYLE can turn one kind
// of button into another without touching this record.
struct Button {
  // Holds 0, 1 or 2. The three-state cycle does arithmetic on it, and BM_GETSTATE ORs it with
  // higher flags.
  UINT check = BST_UNCHECKED;
  bool pushed = false;   // pressed look (BM_SETSTATE, mouse or Space held)
  bool pressing = false;  // a mouse press in progress (captured)
  // Kept apart from the mouse press, so that a key release clicks only when this button also saw
  // the key go down.
  bool spaceDown = false;
  // Borrowed handle: it is drawn and handed back, but never deleted here.
  HANDLE image = nullptr;
  UINT imageType = IMAGE_BITMAP;
};

// One table serves every button window. Get returns null before WM_NCCREATE and after
// WM_NCDESTROY, so callers test the result.
StateTable<Button>& Buttons() {
  static StateTable<Button> table;
  return table;
}

// The type is a number in the low four bits, not a set of flags, so it has to be compared whole.
// BS_AUTORADIOBUTTON (9), for instance, contains the bit of BS_DEFPUSHBUTTON (1).
DWORD TypeOf(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }

bool IsCheckType(DWORD t) {
  return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE || t == BS_RADIOBUTTON ||
         t == BS_AUTORADIOBUTTON;
}
bool IsRadio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
// True when the control is drawn with a push button face. BS_PUSHLIKE gives a check box or radio
// button that face while its type, and so its click behaviour, stays the same.
bool LooksPushed(HWND hwnd) {
  DWORD t = TypeOf(hwnd);
  return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_OWNERDRAW || (StyleOf(hwnd) & BS_PUSHLIKE);
}

// Hands the drawing to the parent. The structure lives on the stack, which works because
// SendMessage returns after the parent has handled it; the parent must not keep the pointer.
void SendDrawItem(HWND hwnd, HDC dc, UINT action, const Button& b) {
  DRAWITEMSTRUCT di{};
  di.CtlType = ODT_BUTTON;
  di.CtlID = (UINT)GetDlgCtrlID(hwnd);
  di.itemAction = action;
  di.itemState = (b.pushed ? ODS_SELECTED : 0) | (HasFocus(hwnd) ? ODS_FOCUS : 0) |
                 (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
  di.hwndItem = hwnd;
  di.hDC = dc;
  di.rcItem = ClientOf(hwnd);
  if (HWND parent = GetParent(hwnd)) SendMessage(parent, WM_DRAWITEM, (WPARAM)di.CtlID, (LPARAM)&di);
}

// Centres the picture in area: a bitmap 16 wide in an area 40 wide starts 12 pixels in. One larger
// than the area gets a negative offset and sticks out evenly on both sides, as nothing here clips
// it.
void PaintImage(HDC dc, const Button& b, RECT area) {
  if (b.imageType == IMAGE_ICON) {
    DrawIcon(dc, area.left + (area.right - area.left - GetSystemMetrics(SM_CXICON)) / 2,
             area.top + (area.bottom - area.top - GetSystemMetrics(SM_CYICON)) / 2, (HICON)b.image);
    return;
  }
  BITMAP bm{};
  if (!GetObject(b.image, sizeof bm, &bm)) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, b.image);
  BitBlt(dc, area.left + (area.right - area.left - bm.bmWidth) / 2, area.top + (area.bottom - area.top - bm.bmHeight) / 2,
         bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  // The bitmap must leave the memory DC before that DC is deleted; a bitmap can be selected into
  // just one DC at a time.
  SelectObject(mem, old);
  DeleteDC(mem);
}

void PaintButton(HWND hwnd, HDC dc, UINT action) {
  Button* b = Buttons().Get(hwnd);
  if (!b) return;
  DWORD style = StyleOf(hwnd), type = style & BS_TYPEMASK;
  // Comes before any background or font work, so an owner-drawn button has its whole face drawn by
  // the parent, with the DC as it was obtained.
  if (type == BS_OWNERDRAW) {
    SendDrawItem(hwnd, dc, action, *b);
    return;
  }
  RECT rc = ClientOf(hwnd);
  bool push = LooksPushed(hwnd);
  HBRUSH bg = ControlColor(hwnd, dc, push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &rc, bg);
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
  char text[256];
  // The buffer leaves room for 255 characters and the terminator; a longer caption is drawn cut.
  int n = GetWindowText(hwnd, text, sizeof text);
  std::string label(text, n);
  if (type == BS_GROUPBOX) {
    // A group box frames the controls beneath it: its background is see-through.
    casarix::ui::SetSeeThrough(hwnd, GetPixel(dc, rc.left + (rc.right - rc.left) / 2, rc.bottom - 3));
    SIZE s = ControlTextSize(hwnd, label.empty() ? " " : label);
    // The top line runs through the middle of the caption: a text height of 13 puts it 6 pixels
    // down.
    RECT frame{rc.left, rc.top + s.cy / 2, rc.right, rc.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    RECT t{rc.left + 8, rc.top, rc.left + 8 + s.cx + 4, rc.top + s.cy};
    if (!label.empty()) {
      // Wipes the etched line behind the caption, with two spare pixels on either side of the
      // text. It has to follow DrawEdge.
      FillRect(dc, &t, bg);
      DrawControlText(dc, label, {t.left + 2, t.top, t.right, t.bottom}, DT_SINGLELINE | DT_LEFT | DT_TOP);
    }
  } else if (push) {
    // A checked push-like button stays sunken after the mouse is released; that is how it shows
    // its check.
    bool pressed = b->pushed || (b->check == BST_CHECKED && (style & BS_PUSHLIKE));
    RECT r = rc;
    if (type == BS_DEFPUSHBUTTON) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
      // The dark frame of a default button takes one pixel per side, so the raised edge moves
      // inwards.
      InflateRect(&r, -1, -1);
    }
    DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT inner = r;
    InflateRect(&inner, -2, -2);
    // Shifting the content one pixel right and down makes the face seem to sink.
    if (pressed) OffsetRect(&inner, 1, 1);
    // A picture needs both the style bit and a handle; with either one absent the caption is
    // drawn.
    if (b->image && (style & (BS_BITMAP | BS_ICON))) PaintImage(dc, *b, inner);
    else DrawControlText(dc, label, inner, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (HasFocus(hwnd)) {
      InflateRect(&inner, -1, -1);
      DrawFocusRect(dc, &inner);
    }
  } else {
    // The mark is 13 pixels square, or as high as the control when that is lower.
    int box = std::min<int>(13, rc.bottom - rc.top);
    RECT mark{rc.left, rc.top + (rc.bottom - rc.top - box) / 2, rc.left + box, 0};
    mark.bottom = mark.top + box;
    if (style & BS_LEFTTEXT) OffsetRect(&mark, rc.right - box, 0);
    if (IsRadio(type)) {
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
      HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_WINDOW));
      Ellipse(dc, mark.left, mark.top, mark.right, mark.bottom);
      // The inner dot is inset by 4 on each side, which leaves 5 of 13 pixels.
      if (b->check) {
        SelectObject(dc, GetSysColorBrush(COLOR_WINDOWTEXT));
        Ellipse(dc, mark.left + 4, mark.top + 4, mark.right - 4, mark.bottom - 4);
      }
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldPen);
    } else {
      FillRect(dc, &mark, GetSysColorBrush(b->check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW));
      DrawEdge(dc, &mark, EDGE_SUNKEN, BF_RECT);
    }
    if (b->check != BST_UNCHECKED && !IsRadio(type)) {
      RECT dot = mark;
      InflateRect(&dot, -4, -4);
      FillRect(dc, &dot, GetSysColorBrush(b->check == BST_INDETERMINATE ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    }
    RECT t = rc;
    // The label and its focus rectangle keep 4 pixels clear of the mark, on whichever side it
    // stands.
    if (style & BS_LEFTTEXT) t.right -= box + 4;
    else t.left += box + 4;
    DrawControlText(dc, label, t, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
    if (HasFocus(hwnd)) DrawFocusRect(dc, &t);
  }
  SelectObject(dc, oldFont);
}

// Paints at once, outside WM_PAINT, so that an owner-drawing parent learns through action what
// changed. Hidden windows are skipped.
void Redraw(HWND hwnd, UINT action) {
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetDC(hwnd);
  PaintButton(hwnd, dc, action);
  ReleaseDC(hwnd, dc);
}

// The early return matters while dragging: each mouse move calls this, but a repaint happens only
// on crossing the edge.
void SetPushed(HWND hwnd, Button& b, bool pushed) {
  if (b.pushed == pushed) return;
  b.pushed = pushed;
  Redraw(hwnd, ODA_SELECT);
}

void SetCheck(HWND hwnd, Button& b, UINT check) {
  DWORD t = TypeOf(hwnd);
  if (!IsCheckType(t)) return;
  // Any value above 2 becomes checked, and so does the indeterminate state on a type that has two
  // states.
  if (check > BST_INDETERMINATE || (check == BST_INDETERMINATE && t != BS_3STATE && t != BS_AUTO3STATE))
    check = BST_CHECKED;
  if (b.check == check) return;
  b.check = check;
  Redraw(hwnd, ODA_DRAWENTIRE);
}

// Unchecks the radio buttons of hwnd's group (from the WS_GROUP control before it) but hwnd.
void ClearGroup(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  HWND first = hwnd;
  // Walks back to the control that opens the group. If hwnd itself has WS_GROUP the loop does not
  // run, and the group starts with it.
  while (!(StyleOf(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
    // The next WS_GROUP control opens another group. The first is exempt because it normally
    // carries the flag itself.
    if (c != first && (StyleOf(c) & WS_GROUP)) break;
    if (c == hwnd) continue;
    // The table lookup also filters by class: a sibling that is not a button has no entry, and its
    // low style bits would mean something else.
    if (Button* other = Buttons().Get(c); other && IsRadio(TypeOf(c))) SetCheck(c, *other, BST_UNCHECKED);
  }
}

// Updates the check of the automatic types first and notifies afterwards, so a parent that asks
// for BM_GETCHECK in its BN_CLICKED handler reads the new value. For the other types the parent
// has to change the check itself.
void Click(HWND hwnd, Button& b) {
  switch (TypeOf(hwnd)) {
    case BS_AUTOCHECKBOX: SetCheck(hwnd, b, b.check ? BST_UNCHECKED : BST_CHECKED); break;
    // Cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
    case BS_AUTO3STATE: SetCheck(hwnd, b, (b.check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      SetCheck(hwnd, b, BST_CHECKED);
      ClearGroup(hwnd);
      break;
    default: break;
  }
  NotifyCommand(hwnd, BN_CLICKED);
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The state must exist before the lookup below, or this first message would find none.
  if (msg == WM_NCCREATE) {
    Buttons().Create(hwnd);
    if (TypeOf(hwnd) == BS_GROUPBOX) SetSeeThrough(hwnd, GetSysColor(COLOR_BTNFACE));
  }
  Button* b = Buttons().Get(hwnd);
  if (!b) return DefWindowProc(hwnd, msg, wp, lp);
  DWORD type = TypeOf(hwnd);
  switch (msg) {
    case WM_NCDESTROY:
      Buttons().Drop(hwnd);
      return 0;
    case WM_NCHITTEST:
      // Lets the mouse reach the controls that the group box surrounds.
      if (type == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_GETDLGCODE:
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      return DLGC_BUTTON;
    case WM_ERASEBKGND:
      // Claims the erasing as done; PaintButton fills the background itself.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintButton(hwnd, dc, ODA_DRAWENTIRE);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default handling stores the new text or enabled state first, so the later repaint sees
      // it.
      LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // With the focus gone, the key release would go to another window. The press is therefore
      // dropped without a click.
      if (msg == WM_KILLFOCUS && b->spaceDown) {
        b->spaceDown = false;
        SetPushed(hwnd, *b, false);
      }
      Redraw(hwnd, ODA_FOCUS);
      if (StyleOf(hwnd) & BS_NOTIFY) NotifyCommand(hwnd, msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as an ordinary press, so two quick clicks give two
    // BN_CLICKED.
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX) return 0;
      if (!HasFocus(hwnd)) SetFocus(hwnd);
      // SetFocus runs other handlers before it returns, and one of them may destroy this button;
      // the pointer is fetched again.
      if (!(b = Buttons().Get(hwnd))) return 0;
      SetCapture(hwnd);
      b->pressing = true;
      SetPushed(hwnd, *b, true);
      return 0;
    case WM_MOUSEMOVE:
      if (b->pressing) {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        RECT rc = ClientOf(hwnd);
        SetPushed(hwnd, *b, PtInRect(&rc, pt) != 0);
      }
      return 0;
    case WM_LBUTTONUP:
      if (b->pressing) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED: that handler then sees no
        // press in progress and leaves the pushed flag alone.
        b->pressing = false;
        bool inside = b->pushed;
        ReleaseCapture();
        SetPushed(hwnd, *b, false);
        if (inside) Click(hwnd, *b);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // The capture was taken away in mid-press: the button comes up and no click is sent.
      if (b->pressing) {
        b->pressing = false;
        SetPushed(hwnd, *b, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_SPACE && type != BS_GROUPBOX) {
        b->spaceDown = true;
        SetPushed(hwnd, *b, true);
        return 0;
      }
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_KEYUP:
      if (wp == VK_SPACE && b->spaceDown) {
        b->spaceDown = false;
        SetPushed(hwnd, *b, false);
        Click(hwnd, *b);
        return 0;
      }
      return DefWindowProc(hwnd, msg, wp, lp);
    case BM_GETCHECK:
      return b->check;
    case BM_SETCHECK:
      SetCheck(hwnd, *b, (UINT)wp);
      return 0;
    case BM_GETSTATE:
      return b->check | (b->pushed ? BST_PUSHED : 0) | (HasFocus(hwnd) ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(hwnd, *b, wp != 0);
      return 0;
    case BM_SETSTYLE: {
      DWORD s = StyleOf(hwnd);
      // Replaces the button styles in the low word and keeps the window styles in the high word:
      // 0x50010001 with wParam 0 becomes 0x50010000.
      SetWindowLong(hwnd, GWL_STYLE, (LONG)((s & 0xFFFF0000) | ((DWORD)wp & 0xFFFF)));
      if (lp) Repaint(hwnd);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(hwnd)) Click(hwnd, *b);
      return 0;
    case BM_GETIMAGE:
      return (LRESULT)b->image;
    case BM_SETIMAGE: {
      // The previous handle goes back to the caller, who can then free it.
      HANDLE old = b->image;
      b->image = (HANDLE)lp;
      b->imageType = (UINT)wp;
      InvalidateRect(hwnd, nullptr, TRUE);
      return (LRESULT)old;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

WNDPROC ButtonClassProc() { return ButtonProc; }

}  // namespace casarix::ui
