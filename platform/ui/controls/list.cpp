// The "LISTBOX" and "COMBOBOX" classes (a combo box is a field with a drop-down list; the list is
// a popup window that only shows the combo box's items).
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/rect.h"

#include <algorithm>
#include <cstring>

namespace casarix::ui {
namespace {

bool OwnerDrawn(DWORD style) { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }

int ItemHeightOf(HWND hwnd, ItemList& list, UINT ctlType) {
  if (list.itemHeight > 0) return list.itemHeight;
  list.itemHeight = ControlLineHeight(hwnd);
  if (OwnerDrawn(StyleOf(hwnd))) {
    MEASUREITEMSTRUCT mi{ctlType, (UINT)GetDlgCtrlID(hwnd), 0, 0, (UINT)list.itemHeight, 0};
    if (HWND parent = GetParent(hwnd)) SendMessage(parent, WM_MEASUREITEM, (WPARAM)mi.CtlID, (LPARAM)&mi);
    if (mi.itemHeight > 0) list.itemHeight = (int)mi.itemHeight;
  }
  return list.itemHeight;
}

// Draws the items of `list` from its top index into `area` of `dc`; `owner` gets WM_DRAWITEM
// for owner-drawn lists (`ctlType`, `ctlId`, `item` the window named in it).
void PaintItems(HDC dc, HWND item, HWND owner, UINT ctlType, ItemList& list, RECT area, bool multi, bool focus) {
  int h = ItemHeightOf(owner, list, ctlType);
  DWORD style = StyleOf(owner);
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(owner));
  SetBkMode(dc, TRANSPARENT);
  for (int i = list.top; i < (int)list.items.size(); ++i) {
    RECT r{area.left, area.top + (i - list.top) * h, area.right, area.top + (i - list.top + 1) * h};
    if (r.top >= area.bottom) break;
    bool sel = multi ? list.items[i].selected : i == list.current;
    if (OwnerDrawn(style)) {
      DRAWITEMSTRUCT di{ctlType, (UINT)GetDlgCtrlID(owner), (UINT)i, ODA_DRAWENTIRE,
                        (sel ? ODS_SELECTED : 0u) | (focus && i == list.current ? ODS_FOCUS : 0u), item, dc, r,
                        (ULONG_PTR)list.items[i].data};
      if (HWND parent = GetParent(owner)) SendMessage(parent, WM_DRAWITEM, (WPARAM)di.CtlID, (LPARAM)&di);
      continue;
    }
    if (sel) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawControlText(dc, list.items[i].text, {r.left + 2, r.top, r.right, r.bottom}, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
    if (focus && i == list.current) DrawFocusRect(dc, &r);
  }
  SelectObject(dc, oldFont);
}

// The LB_ / CB_ messages both kinds share, in their list-box form. Returns false when `msg`
// is not one of them.
bool ListMessage(ItemList& list, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  const char* s = (const char*)lp;
  switch (msg) {
    case LB_ADDSTRING: *result = list.Add(s ? s : ""); return true;
    case LB_INSERTSTRING: *result = list.Insert((int)(LONG)wp, s ? s : ""); return true;
    case LB_DELETESTRING: *result = list.Delete((int)wp); return true;
    case LB_RESETCONTENT:
      list.items.clear();
      list.current = list.anchor = -1;
      list.top = 0;
      *result = 0;
      return true;
    case LB_GETCOUNT: *result = (LRESULT)list.items.size(); return true;
    case LB_GETCURSEL: *result = list.current; return true;
    case LB_GETTEXT: *result = list.CopyText((int)wp, (char*)lp); return true;
    case LB_GETTEXTLEN: *result = list.Valid((int)wp) ? (LRESULT)list.items[wp].text.size() : LB_ERR; return true;
    case LB_GETITEMDATA: *result = list.Valid((int)wp) ? list.items[wp].data : LB_ERR; return true;
    case LB_SETITEMDATA:
      if (!list.Valid((int)wp)) {
        *result = LB_ERR;
        return true;
      }
      list.items[wp].data = lp;
      *result = 0;
      return true;
    case LB_FINDSTRING: *result = list.Find((int)(LONG)wp, s ? s : "", false); return true;
    case LB_FINDSTRINGEXACT: *result = list.Find((int)(LONG)wp, s ? s : "", true); return true;
    case LB_GETITEMHEIGHT: *result = list.itemHeight; return true;
    case LB_SETITEMHEIGHT:
      list.itemHeight = (int)LOWORD(lp);
      *result = 0;
      return true;
    default: return false;
  }
}

// ---- List box --------------------------------------------------------------------------------

struct ListBox {
  ItemList list;
  bool tracking = false;
};

StateTable<ListBox>& ListBoxes() {
  static StateTable<ListBox> table;
  return table;
}

bool MultiSel(HWND hwnd) { return (StyleOf(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

void NotifyList(HWND hwnd, WORD code) {
  if (StyleOf(hwnd) & LBS_NOTIFY) NotifyCommand(hwnd, code);
}

int VisibleRows(HWND hwnd, ItemList& list) {
  return std::max(1, (int)ClientOf(hwnd).bottom / std::max(1, ItemHeightOf(hwnd, list, ODT_LISTBOX)));
}

void SyncBar(HWND hwnd, ItemList& list) {
  if (!(StyleOf(hwnd) & WS_VSCROLL)) return;
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, (int)list.items.size() - 1),
                (UINT)VisibleRows(hwnd, list), list.top, 0};
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

void ShowItem(HWND hwnd, ItemList& list, int index) {
  if (!list.Valid(index)) return;
  int rows = VisibleRows(hwnd, list);
  if (index < list.top) list.top = index;
  if (index >= list.top + rows) list.top = index - rows + 1;
}

void SelectRange(ItemList& list, int a, int b, bool on) {
  if (a > b) std::swap(a, b);
  for (int i = std::max(0, a); i <= b && i < (int)list.items.size(); ++i) list.items[i].selected = on;
}

// A user's choice of `index` (by mouse or key), with the modifier keys of extended selection.
void Choose(HWND hwnd, ListBox& lb, int index, bool ctrl, bool shift) {
  ItemList& list = lb.list;
  if (!list.Valid(index)) return;
  DWORD style = StyleOf(hwnd);
  if (style & LBS_EXTENDEDSEL) {
    if (shift && list.anchor >= 0) {
      if (!ctrl) SelectRange(list, 0, (int)list.items.size() - 1, false);
      SelectRange(list, list.anchor, index, true);
    } else if (ctrl) {
      list.items[index].selected = !list.items[index].selected;
      list.anchor = index;
    } else {
      SelectRange(list, 0, (int)list.items.size() - 1, false);
      list.items[index].selected = true;
      list.anchor = index;
    }
  } else if (style & LBS_MULTIPLESEL) {
    list.items[index].selected = !list.items[index].selected;
  }
  list.current = index;
  ShowItem(hwnd, list, index);
  SyncBar(hwnd, list);
  Repaint(hwnd);
  NotifyList(hwnd, LBN_SELCHANGE);
}

int ItemAt(HWND hwnd, ItemList& list, POINT pt) {
  int i = list.top + pt.y / std::max(1, ItemHeightOf(hwnd, list, ODT_LISTBOX));
  return (pt.y >= 0 && list.Valid(i)) ? i : -1;
}

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    ListBox* lb = ListBoxes().Create(hwnd);
    lb->list.sorted = (((const CREATESTRUCT*)lp)->style & LBS_SORT) != 0;
  }
  ListBox* lb = ListBoxes().Get(hwnd);
  if (!lb) return DefWindowProc(hwnd, msg, wp, lp);
  ItemList& list = lb->list;
  LRESULT result = 0;
  if (ListMessage(list, msg, wp, lp, &result)) {
    if (msg == LB_ADDSTRING || msg == LB_INSERTSTRING || msg == LB_DELETESTRING || msg == LB_RESETCONTENT) {
      SyncBar(hwnd, list);
      InvalidateRect(hwnd, nullptr, TRUE);
    }
    return result;
  }
  bool multi = MultiSel(hwnd);
  switch (msg) {
    case WM_NCDESTROY:
      ListBoxes().Drop(hwnd);
      return 0;
    case WM_SETFONT:
      DefWindowProc(hwnd, msg, wp, lp);
      list.itemHeight = 0;  // measured again with the new font
      SyncBar(hwnd, list);
      if (lp) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc = ClientOf(hwnd);
      FillRect(dc, &rc, ControlColor(hwnd, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW));
      PaintItems(dc, hwnd, hwnd, ODT_LISTBOX, list, rc, multi, HasFocus(hwnd));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyList(hwnd, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: {
      if (!HasFocus(hwnd)) SetFocus(hwnd);
      if (!ListBoxes().Get(hwnd)) return 0;
      int i = ItemAt(hwnd, list, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      if (i >= 0) Choose(hwnd, *lb, i, (wp & MK_CONTROL) != 0, (wp & MK_SHIFT) != 0);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      if (ItemAt(hwnd, list, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}) >= 0) NotifyList(hwnd, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN: {
      int n = (int)list.items.size();
      if (n == 0) return 0;
      int i = list.current;
      switch (wp) {
        case VK_UP: i = std::max(0, i - 1); break;
        case VK_DOWN: i = std::min(n - 1, i + 1); break;
        case VK_HOME: i = 0; break;
        case VK_END: i = n - 1; break;
        case VK_PRIOR: i = std::max(0, i - VisibleRows(hwnd, list)); break;
        case VK_NEXT: i = std::min(n - 1, i + VisibleRows(hwnd, list)); break;
        case VK_SPACE:
          if (multi && list.Valid(i)) Choose(hwnd, *lb, i, true, false);
          return 0;
        default: return 0;
      }
      if (i != list.current || i < 0) Choose(hwnd, *lb, std::max(0, i), false, GetKeyState(VK_SHIFT) < 0);
      return 0;
    }
    case WM_CHAR: {
      // A typed character chooses the next item starting with it.
      int i = list.Find(list.current, std::string(1, (char)wp), false);
      if (i >= 0 && (char)wp != ' ') Choose(hwnd, *lb, i, false, false);
      return 0;
    }
    case WM_VSCROLL: {
      int rows = VisibleRows(hwnd, list), n = (int)list.items.size(), top = list.top;
      switch (LOWORD(wp)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= rows; break;
        case SB_PAGEDOWN: top += rows; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = (SHORT)HIWORD(wp); break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = n; break;
        default: return 0;
      }
      list.top = std::clamp(top, 0, std::max(0, n - rows));
      SyncBar(hwnd, list);
      Repaint(hwnd);
      return 0;
    }
    case WM_SIZE:
      SyncBar(hwnd, list);
      return 0;
    case LB_SETCURSEL:
      if (multi) return LB_ERR;
      list.current = list.Valid((int)(LONG)wp) ? (int)wp : -1;
      ShowItem(hwnd, list, list.current);
      SyncBar(hwnd, list);
      InvalidateRect(hwnd, nullptr, TRUE);
      return list.current < 0 && (int)(LONG)wp != -1 ? LB_ERR : list.current;
    case LB_SETSEL: {
      if (!multi) return LB_ERR;
      int i = (int)(LONG)lp;
      if (i == -1) SelectRange(list, 0, (int)list.items.size() - 1, wp != 0);
      else if (list.Valid(i)) list.items[i].selected = wp != 0;
      else return LB_ERR;
      if (i >= 0 && wp) list.current = list.anchor = i;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case LB_SELITEMRANGE:
      if (!multi) return LB_ERR;
      SelectRange(list, LOWORD(lp), HIWORD(lp), wp != 0);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETSEL:
      if (!list.Valid((int)wp)) return LB_ERR;
      return multi ? list.items[wp].selected : (int)wp == list.current;
    case LB_GETSELCOUNT: {
      if (!multi) return LB_ERR;
      return std::count_if(list.items.begin(), list.items.end(), [](const ListItem& it) { return it.selected; });
    }
    case LB_GETSELITEMS: {
      if (!multi) return LB_ERR;
      int* out = (int*)lp;
      int n = 0;
      for (int i = 0; i < (int)list.items.size() && n < (int)wp; ++i)
        if (list.items[i].selected) {
          if (out) out[n] = i;
          ++n;
        }
      return n;
    }
    case LB_SELECTSTRING: {
      int i = list.Find((int)(LONG)wp, lp ? (const char*)lp : "", false);
      if (i < 0) return LB_ERR;
      if (!multi) list.current = i;
      InvalidateRect(hwnd, nullptr, TRUE);
      return i;
    }
    case LB_GETTOPINDEX:
      return list.top;
    case LB_SETTOPINDEX:
      if (!list.Valid((int)wp) && wp != 0) return LB_ERR;
      list.top = (int)wp;
      SyncBar(hwnd, list);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETCARETINDEX:
      return list.current;
    case LB_SETCARETINDEX:
      if (!list.Valid((int)wp)) return LB_ERR;
      list.current = (int)wp;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETITEMRECT: {
      if (!list.Valid((int)wp) || !lp) return LB_ERR;
      int h = ItemHeightOf(hwnd, list, ODT_LISTBOX);
      *(RECT*)lp = {0, ((int)wp - list.top) * h, ClientOf(hwnd).right, ((int)wp - list.top + 1) * h};
      return 1;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// ---- Combo box -------------------------------------------------------------------------------

struct Combo {
  ItemList list;
  HWND popup = nullptr;
  int hot = -1;       // item under the mouse while dropped
  int dropRows = 8;
  int givenHeight = 0;
};

StateTable<Combo>& Combos() {
  static StateTable<Combo> table;
  return table;
}

constexpr char kDropClass[] = "ComboLBox";

// A drop-down combo box is as high as its field; the height it was created with holds the list.
void FitField(HWND hwnd, Combo& c) {
  if ((StyleOf(hwnd) & 3) == CBS_SIMPLE) return;
  int itemH = ItemHeightOf(hwnd, c.list, ODT_COMBOBOX);
  int field = itemH + 6;
  c.dropRows = std::max(1, (c.givenHeight - field) / std::max(1, itemH));
  RECT r{};
  GetWindowRect(hwnd, &r);
  SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// CB_ message to its list-box twin for the shared handling.
UINT ListTwin(UINT msg) {
  switch (msg) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_RESETCONTENT: return LB_RESETCONTENT;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_GETITEMHEIGHT: return LB_GETITEMHEIGHT;
    case CB_SETITEMHEIGHT: return LB_SETITEMHEIGHT;
    default: return 0;
  }
}

RECT DropRect(HWND hwnd, Combo& c) {
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  int h = ItemHeightOf(hwnd, c.list, ODT_COMBOBOX);
  int rows = std::clamp((int)c.list.items.size(), 1, c.dropRows);
  return {wr.left, wr.bottom, wr.right, wr.bottom + rows * h + 2};
}

void CloseUp(HWND hwnd, Combo& c, bool accept) {
  if (!c.popup) return;
  HWND popup = c.popup;
  c.popup = nullptr;
  if (GetCapture() == hwnd) ReleaseCapture();
  DestroyWindow(popup);
  bool changed = accept && c.hot >= 0 && c.hot != c.list.current;
  if (changed) c.list.current = c.hot;
  Repaint(hwnd);
  if (changed) NotifyCommand(hwnd, CBN_SELCHANGE);
  if (Combos().Get(hwnd)) NotifyCommand(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (Combos().Get(hwnd)) NotifyCommand(hwnd, CBN_CLOSEUP);
}

void DropDown(HWND hwnd, Combo& c) {
  if (c.popup) return;
  NotifyCommand(hwnd, CBN_DROPDOWN);
  Combo* live = Combos().Get(hwnd);
  if (!live) return;
  live->hot = live->list.current;
  RECT r = DropRect(hwnd, *live);
  live->popup = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kDropClass, "", WS_POPUP | WS_BORDER, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, hwnd, nullptr, nullptr, (LPVOID)hwnd);
  if (!live->popup) return;
  SetWindowLongPtr(live->popup, GWLP_USERDATA, (LONG_PTR)hwnd);
  ShowWindow(live->popup, SW_SHOWNOACTIVATE);
  SetCapture(hwnd);
}

// The item of the dropped list under a point of the combo box's client area, or -1.
int DroppedItemAt(HWND hwnd, Combo& c, POINT pt) {
  if (!c.popup) return -1;
  POINT screen = pt;
  ClientToScreen(hwnd, &screen);
  RECT r{};
  GetClientRect(c.popup, &r);
  POINT local = screen;
  ScreenToClient(c.popup, &local);
  if (!PtInRect(&r, local)) return -1;
  int i = c.list.top + local.y / std::max(1, ItemHeightOf(hwnd, c.list, ODT_COMBOBOX));
  return c.list.Valid(i) ? i : -1;
}

void SelectByKey(HWND hwnd, Combo& c, int index) {
  index = std::clamp(index, 0, (int)c.list.items.size() - 1);
  if (index == c.list.current || c.list.items.empty()) return;
  if (c.popup) {
    c.hot = index;
    InvalidateRect(c.popup, nullptr, TRUE);
    return;
  }
  c.list.current = index;
  Repaint(hwnd);
  NotifyCommand(hwnd, CBN_SELCHANGE);
}

LRESULT ComboProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    Combo* c = Combos().Create(hwnd);
    c->list.sorted = (((const CREATESTRUCT*)lp)->style & CBS_SORT) != 0;
    // The scroll bar styles are the drop-down list's: the field itself has no scroll bar.
    const DWORD style = StyleOf(hwnd);
    if (style & (WS_VSCROLL | WS_HSCROLL)) SetWindowLong(hwnd, GWL_STYLE, LONG(style & ~(WS_VSCROLL | WS_HSCROLL)));
  }
  Combo* c = Combos().Get(hwnd);
  if (!c) return DefWindowProc(hwnd, msg, wp, lp);
  if (UINT twin = ListTwin(msg)) {
    LRESULT result = 0;
    ListMessage(c->list, twin, wp, lp, &result);
    if (twin == LB_RESETCONTENT || twin == LB_DELETESTRING) InvalidateRect(hwnd, nullptr, TRUE);
    return result;
  }
  switch (msg) {
    case WM_CREATE: {
      auto* cs = (const CREATESTRUCT*)lp;
      c->givenHeight = cs->cy;
      FitField(hwnd, *c);
      return 0;
    }
    case WM_SETFONT:
      DefWindowProc(hwnd, msg, wp, lp);
      if (!OwnerDrawn(StyleOf(hwnd))) c->list.itemHeight = 0;
      FitField(hwnd, *c);
      if (lp) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_NCDESTROY:
      if (c->popup) DestroyWindow(c->popup);
      Combos().Drop(hwnd);
      return 0;
    case WM_GETDLGCODE: {
      // While the list is down, Enter and Escape close it rather than the dialog.
      auto* m = (const MSG*)lp;
      bool closing = c->popup && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE);
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (closing ? DLGC_WANTMESSAGE : 0);
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc = ClientOf(hwnd);
      FillRect(dc, &rc, ControlColor(hwnd, dc, WM_CTLCOLOREDIT, COLOR_WINDOW));
      DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT);
      int arrow = GetSystemMetrics(SM_CXVSCROLL);
      RECT button{rc.right - 2 - arrow, rc.top + 2, rc.right - 2, rc.bottom - 2};
      FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(dc, &button, c->popup ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
      int ax = (button.left + button.right) / 2, ay = (button.top + button.bottom) / 2 - 1;
      for (int i = 0; i < 4; ++i) {
        RECT line{ax - 3 + i, ay + i, ax + 4 - i, ay + i + 1};
        FillRect(dc, &line, GetSysColorBrush(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
      }
      RECT field{rc.left + 2, rc.top + 2, button.left, rc.bottom - 2};
      if (c->list.Valid(c->list.current)) {
        bool focus = HasFocus(hwnd) && !c->popup;
        if (focus) FillRect(dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(focus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
        DrawControlText(dc, c->list.items[c->list.current].text, {field.left + 2, field.top, field.right, field.bottom},
                        DT_SINGLELINE | DT_LEFT | DT_VCENTER);
        SelectObject(dc, old);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (msg == WM_KILLFOCUS) CloseUp(hwnd, *c, false);
      if (!Combos().Get(hwnd)) return 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyCommand(hwnd, msg == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (c->popup) {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        int i = DroppedItemAt(hwnd, *c, pt);
        if (i >= 0) c->hot = i;
        else CloseUp(hwnd, *c, false);
        return 0;
      }
      if (!HasFocus(hwnd)) SetFocus(hwnd);
      if ((c = Combos().Get(hwnd))) DropDown(hwnd, *c);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (c->popup) {
        int i = DroppedItemAt(hwnd, *c, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        if (i >= 0 && i != c->hot) {
          c->hot = i;
          InvalidateRect(c->popup, nullptr, TRUE);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (c->popup && DroppedItemAt(hwnd, *c, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}) >= 0) CloseUp(hwnd, *c, true);
      return 0;
    case WM_KEYDOWN:
      switch (wp) {
        case VK_UP: SelectByKey(hwnd, *c, (c->popup ? c->hot : c->list.current) - 1); return 0;
        case VK_DOWN: SelectByKey(hwnd, *c, (c->popup ? c->hot : c->list.current) + 1); return 0;
        case VK_HOME: SelectByKey(hwnd, *c, 0); return 0;
        case VK_END: SelectByKey(hwnd, *c, (int)c->list.items.size() - 1); return 0;
        case VK_F4:
          if (c->popup) CloseUp(hwnd, *c, true);
          else DropDown(hwnd, *c);
          return 0;
        case VK_RETURN: CloseUp(hwnd, *c, true); return 0;
        case VK_ESCAPE: CloseUp(hwnd, *c, false); return 0;
        default: return 0;
      }
    case WM_SYSKEYDOWN:
      if (wp == VK_DOWN || wp == VK_UP) {
        if (c->popup) CloseUp(hwnd, *c, true);
        else DropDown(hwnd, *c);
        return 0;
      }
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_CHAR: {
      int from = c->popup ? c->hot : c->list.current;
      int i = c->list.Find(from, std::string(1, (char)wp), false);
      if (i >= 0) SelectByKey(hwnd, *c, i);
      return 0;
    }
    case CB_SETCURSEL:
      c->list.current = c->list.Valid((int)(LONG)wp) ? (int)wp : -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return c->list.current < 0 && (int)(LONG)wp != -1 ? CB_ERR : c->list.current;
    case CB_SELECTSTRING: {
      int i = c->list.Find((int)(LONG)wp, lp ? (const char*)lp : "", false);
      if (i < 0) return CB_ERR;
      c->list.current = i;
      InvalidateRect(hwnd, nullptr, TRUE);
      return i;
    }
    case CB_SHOWDROPDOWN:
      if (wp) DropDown(hwnd, *c);
      else CloseUp(hwnd, *c, false);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return c->popup != nullptr;
    case CB_GETDROPPEDCONTROLRECT:
      if (lp) *(RECT*)lp = DropRect(hwnd, *c);
      return TRUE;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// The dropped list: paints the items of its combo box (held in GWLP_USERDATA).
LRESULT DropProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEACTIVATE:
      return 3;  // MA_NOACTIVATE
    case WM_ACTIVATE:
      return 0;  // the focus stays in the combo box
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      HWND combo = (HWND)GetWindowLongPtr(hwnd, GWLP_USERDATA);
      RECT rc = ClientOf(hwnd);
      FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
      if (Combo* c = Combos().Get(combo)) {
        int saved = c->list.current;
        c->list.current = c->hot;
        PaintItems(dc, hwnd, combo, ODT_COMBOBOX, c->list, rc, false, false);
        c->list.current = saved;
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

WNDPROC ListBoxClassProc() { return ListBoxProc; }
WNDPROC ComboBoxClassProc() { return ComboProc; }
WNDPROC ComboDropClassProc() { return DropProc; }

}  // namespace casarix::ui
