// The "EDIT" class: single- and multi-line edit fields.
//
// Typed changes send EN_UPDATE before the field repaints and EN_CHANGE after. WM_SETTEXT on a
// single-line field sends both; on a multi-line field it sends neither (so a dialog procedure
// may rewrite a field from inside its EN_UPDATE without being called again). A multi-line field
// without ES_AUTOVSCROLL takes a new line only while every line still fits its height: otherwise
// Enter inserts nothing and raises EN_MAXTEXT. Tab characters that reach a multi-line field
// (no dialog keys took them) are inserted.
#include "platform/base/msgbox.h"
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/rect.h"

#include <algorithm>
#include <cstring>

namespace casarix::ui {
namespace {

// Limits count bytes of text, so a line break uses up two.
constexpr int kDefaultLimit = 30000;
constexpr int kNoLimit = 0x7FFFFFFE;

// State of one edit window. Positions are byte offsets into text; anchor is the fixed end of the
// selection and caret the moving one, so either may be the larger, and equal values mean nothing
// is selected.
struct Edit {
  std::string text;
  int anchor = 0, caret = 0;
  int limit = kDefaultLimit;
  bool modified = false;
  char password = 0;
  // While this is false, format is ignored and the rectangle is worked out from the current client
  // area on each use.
  bool ownRect = false;
  RECT format{};
  // Pixels scrolled to the left, whereas firstLine counts whole lines.
  int scrollX = 0;
  int firstLine = 0;
  bool selecting = false;
};

StateTable<Edit>& Edits() {
  static StateTable<Edit> table;
  return table;
}

bool Multi(HWND hwnd) { return (StyleOf(hwnd) & ES_MULTILINE) != 0; }
int SelMin(const Edit& e) { return std::min(e.anchor, e.caret); }
int SelMax(const Edit& e) { return std::max(e.anchor, e.caret); }

// Line starts of the text (lines end at "\r\n").
std::vector<int> LineStarts(const std::string& t) {
  // There is at least one line, even for empty text. "ab\r\ncd" gives starts 0 and 4; text ending
  // in a break gets an empty last line. A lone '\n' starts no line.
  std::vector<int> starts{0};
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == '\r' && t[i + 1] == '\n') starts.push_back((int)i + 2);
  return starts;
}
int LineEnd(const std::string& t, const std::vector<int>& starts, size_t line) {
  return line + 1 < starts.size() ? starts[line + 1] - 2 : (int)t.size();
}
// An index inside a break belongs to the line before it, and an index past the text gives the last
// line.
int LineOf(const std::vector<int>& starts, int index) {
  int line = 0;
  while (line + 1 < (int)starts.size() && starts[line + 1] <= index) ++line;
  return line;
}

RECT DefaultFormat(HWND hwnd) {
  RECT r = ClientOf(hwnd);
  InflateRect(&r, -1, 0);
  if (r.right < r.left) r.right = r.left;
  return r;
}
RECT FormatOf(HWND hwnd, const Edit& e) { return e.ownRect ? e.format : DefaultFormat(hwnd); }

// Turns stored text into what is drawn. A tab becomes four spaces wherever it stands, so the
// result can be longer than s and offsets into the text must not be used as offsets into it.
std::string Shown(HWND hwnd, const Edit& e, const std::string& s) {
  if (e.password && !Multi(hwnd)) return std::string(s.size(), e.password);
  std::string out;
  for (char c : s) out += c == '\t' ? std::string("    ") : std::string(1, c);
  return out;
}

int TextWidth(HWND hwnd, const Edit& e, const std::string& s) {
  return s.empty() ? 0 : (int)ControlTextSize(hwnd, Shown(hwnd, e, s)).cx;
}

void Notify(HWND hwnd, WORD code) { NotifyCommand(hwnd, code); }

// Keeps the caret in view for auto-scrolling fields.
void ScrollToCaret(HWND hwnd, Edit& e) {
  auto starts = LineStarts(e.text);
  int line = LineOf(starts, e.caret);
  RECT f = FormatOf(hwnd, e);
  int x = TextWidth(hwnd, e, e.text.substr(starts[line], e.caret - starts[line]));
  int width = f.right - f.left;
  // Scrolls just far enough to put the caret in the last pixel column: with x 250 and width 200,
  // scrollX becomes 51 and the caret is drawn at 199.
  if (x - e.scrollX > width - 1) e.scrollX = x - width + 1;
  if (x < e.scrollX) e.scrollX = x;
  if (e.scrollX < 0) e.scrollX = 0;
  int lh = ControlLineHeight(hwnd);
  int visible = std::max(1, (int)(f.bottom - f.top) / lh);
  if (line < e.firstLine) e.firstLine = line;
  if (line >= e.firstLine + visible) e.firstLine = line - visible + 1;
}

void Paint(HWND hwnd, HDC dc) {
  Edit* e = Edits().Get(hwnd);
  if (!e) return;
  DWORD style = StyleOf(hwnd);
  bool plain = (style & ES_READONLY) || !IsWindowEnabled(hwnd);
  HBRUSH bg = ControlColor(hwnd, dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, plain ? COLOR_BTNFACE : COLOR_WINDOW);
  RECT rc = ClientOf(hwnd);
  // WM_ERASEBKGND paints nothing, so this fill has to cover the whole client area, including the
  // part outside the format rectangle.
  FillRect(dc, &rc, bg);
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
  SetBkMode(dc, TRANSPARENT);
  RECT f = FormatOf(hwnd, *e);
  int lh = ControlLineHeight(hwnd);
  auto starts = LineStarts(e->text);
  bool focus = HasFocus(hwnd);
  bool showSel = focus || (style & ES_NOHIDESEL);
  for (int line = e->firstLine; line < (int)starts.size(); ++line) {
    int y = f.top + (line - e->firstLine) * lh;
    if (y >= f.bottom) break;
    int b = starts[line], end = LineEnd(e->text, starts, line);
    std::string s = e->text.substr(b, end - b);
    int w = TextWidth(hwnd, *e, s);
    int x0 = f.left - e->scrollX;
    // The low two style bits hold the alignment, with left as zero. A 60 pixel line centred in a
    // width of 200 starts 70 pixels in.
    if ((style & 3) == ES_CENTER) x0 = f.left + (f.right - f.left - w) / 2;
    if ((style & 3) == ES_RIGHT) x0 = f.right - w;
    // Cuts the selection down to this line. A selection of 3 to 10 on a line spanning 4 to 8 gives
    // 4 to 8; on a line it does not touch, both ends clamp to the same value and nothing is
    // highlighted.
    int a = std::clamp(SelMin(*e), b, end), z = std::clamp(SelMax(*e), b, end);
    std::string shown = Shown(hwnd, *e, s);
    TextOut(dc, x0, y, shown.c_str(), (int)shown.size());
    if (showSel && a < z) {
      // The selected part in the highlight's own text colour, over the highlight.
      RECT sel{x0 + TextWidth(hwnd, *e, s.substr(0, a - b)), y, x0 + TextWidth(hwnd, *e, s.substr(0, z - b)), y + lh};
      FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
      const COLORREF text = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      // Draws the whole line again from the same origin, clipped to the highlight, so the selected
      // characters land exactly on those drawn before.
      ExtTextOut(dc, x0, y, ETO_CLIPPED, &sel, shown.c_str(), (UINT)shown.size(), nullptr);
      SetTextColor(dc, text);
    }
    // A line's end and the next line's start are two bytes apart, so the caret cannot show up on
    // two lines. It is part of the painted picture, which is why moving it needs a repaint.
    if (focus && e->caret >= b && e->caret <= end) {
      int cx = x0 + TextWidth(hwnd, *e, s.substr(0, e->caret - b));
      RECT caret{cx, y, cx + 1, y + lh};
      FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
  }
  SelectObject(dc, oldFont);
}

void Redraw(HWND hwnd) {
  if (Edit* e = Edits().Get(hwnd)) ScrollToCaret(hwnd, *e);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

bool FitsHeight(HWND hwnd, const Edit& e, const std::string& next) {
  if (StyleOf(hwnd) & ES_AUTOVSCROLL) return true;
  RECT f = FormatOf(hwnd, e);
  // With height 50 and line height 16, three lines (48) fit and a fourth (64) does not. The
  // maximum below lets a single line fit even in a field lower than one line.
  int lines = (int)LineStarts(next).size();
  return lines * ControlLineHeight(hwnd) <= std::max<LONG>(ControlLineHeight(hwnd), f.bottom - f.top);
}

// Replaces the selection. Refused (EN_MAXTEXT) when the limit or, for a new line, the height
// does not allow it; `notify` sends EN_UPDATE and EN_CHANGE.
bool Replace(HWND hwnd, const std::string& insert, bool notify, bool fromKeyboard) {
  Edit* e = Edits().Get(hwnd);
  if (!e) return false;
  int a = SelMin(*e), b = SelMax(*e);
  std::string ins = insert;
  // The selected bytes are about to go, so they count as free: limit 10, text 8 and selection 3
  // leave room for 5. The result is negative when the text is already over the limit.
  long long room = (long long)e->limit - ((long long)e->text.size() - (b - a));
  if ((long long)ins.size() > room) {
    ins = ins.substr(0, (size_t)std::max<long long>(0, room));
    // Typed input goes in whole or not at all, so Enter can't leave half a line break. Text from
    // EM_REPLACESEL is cut to the room instead: with room for 3, "abcde" inserts "abc".
    if (fromKeyboard || ins.empty()) {
      Notify(hwnd, EN_MAXTEXT);
      return false;
    }
  }
  std::string next = e->text.substr(0, a) + ins + e->text.substr(b);
  // Only an insert that holds a line break is measured; typing within existing lines is not held
  // back by the height.
  if (Multi(hwnd) && ins.find('\n') != std::string::npos && !FitsHeight(hwnd, *e, next)) {
    Notify(hwnd, EN_MAXTEXT);
    return false;
  }
  e->text = next;
  e->anchor = e->caret = a + (int)ins.size();
  e->modified = true;
  ScrollToCaret(hwnd, *e);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (notify) Notify(hwnd, EN_UPDATE);
  // The parent may destroy the window while handling EN_UPDATE, which drops its state. Look it up
  // again here and don't use e after a notification.
  if (!Edits().Get(hwnd)) return true;
  UpdateWindow(hwnd);
  if (notify) Notify(hwnd, EN_CHANGE);
  return true;
}

// Steps over a line break as one unit, so the caret doesn't stop between its two bytes: in
// "ab\r\n" index 4 goes to 2. Index 0 stays put.
int StepLeft(const std::string& t, int i) {
  if (i >= 2 && t[i - 1] == '\n' && t[i - 2] == '\r') return i - 2;
  return std::max(0, i - 1);
}
int StepRight(const std::string& t, int i) {
  if (i + 1 < (int)t.size() && t[i] == '\r' && t[i + 1] == '\n') return i + 2;
  return std::min((int)t.size(), i + 1);
}

int IndexAt(HWND hwnd, const Edit& e, POINT pt) {
  RECT f = FormatOf(hwnd, e);
  auto starts = LineStarts(e.text);
  // Points above or below the text clamp to the first or last line, which also serves drags that
  // leave the window.
  int line = std::clamp(e.firstLine + (int)(pt.y - f.top) / ControlLineHeight(hwnd), 0, (int)starts.size() - 1);
  int b = starts[line], end = LineEnd(e.text, starts, line);
  int x = pt.x - f.left + e.scrollX;
  int best = b;
  for (int i = b; i <= end; ++i) {
    int w = TextWidth(hwnd, e, e.text.substr(b, i - b));
    if (w <= x) best = i;
    int prev = i > b ? TextWidth(hwnd, e, e.text.substr(b, i - 1 - b)) : 0;
    // Picks the nearer side of the character that was hit. With boundaries at 10 and 20, x 14
    // gives the left one and x 16 the right one; an exact tie stays left. Past the end of the
    // line, best is already the line's end.
    if (w > x) {
      if (x - prev > w - x) best = i;
      break;
    }
  }
  return best;
}

void OnChar(HWND hwnd, Edit& e, char ch) {
  DWORD style = StyleOf(hwnd);
  // Ctrl+A selects the whole text, as in every edit control (read-only ones too).
  if (ch == 0x01) {
    e.anchor = 0;
    e.caret = (int)e.text.size();
    Redraw(hwnd);
    return;
  }
  if (style & ES_READONLY) return;
  bool multi = (style & ES_MULTILINE) != 0;
  if (ch == '\b') {
    // With nothing selected, the character or line break before the caret becomes the selection
    // and is then deleted. At the start of the text both ends stay equal, so nothing is sent.
    if (e.anchor == e.caret) e.anchor = StepLeft(e.text, e.caret);
    if (e.anchor != e.caret) Replace(hwnd, "", true, true);
    return;
  }
  if (ch == '\r' || ch == '\n') {
    // Either character is stored as the full pair, since the line functions recognise no other
    // break.
    if (multi) Replace(hwnd, "\r\n", true, true);
    return;
  }
  if (ch == '\t') {
    if (multi) Replace(hwnd, "\t", true, true);
    return;
  }
  // The cast matters: where char is signed, bytes from 0x80 up would be negative and be dropped as
  // control characters.
  if ((unsigned char)ch < 0x20) return;
  // This filter and the case changes below apply to typed characters; WM_SETTEXT and EM_REPLACESEL
  // don't pass through here.
  if ((style & ES_NUMBER) && !(ch >= '0' && ch <= '9')) {
    MessageBeep(0);
    return;
  }
  if (style & ES_UPPERCASE) ch = (char)std::toupper((unsigned char)ch);
  if (style & ES_LOWERCASE) ch = (char)std::tolower((unsigned char)ch);
  Replace(hwnd, std::string(1, ch), true, true);
}

void OnKey(HWND hwnd, Edit& e, int vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  auto starts = LineStarts(e.text);
  int line = LineOf(starts, e.caret);
  int caret = e.caret;
  switch (vk) {
    // Without Shift, an existing selection collapses to its left edge rather than moving one step
    // further; VK_RIGHT does the same with the right edge.
    case VK_LEFT: caret = (!shift && e.anchor != e.caret) ? SelMin(e) : StepLeft(e.text, e.caret); break;
    case VK_RIGHT: caret = (!shift && e.anchor != e.caret) ? SelMax(e) : StepRight(e.text, e.caret); break;
    case VK_HOME: caret = starts[line]; break;
    case VK_END: caret = LineEnd(e.text, starts, line); break;
    case VK_UP:
    case VK_DOWN: {
      int target = line + (vk == VK_UP ? -1 : 1);
      if (target < 0 || target >= (int)starts.size()) return;
      // The column is a byte count taken afresh on each press. Going from column 8 to a line of 5
      // characters lands at 5, and the next press continues from 5.
      int column = e.caret - starts[line];
      caret = std::min(starts[target] + column, LineEnd(e.text, starts, target));
      break;
    }
    case VK_DELETE:
      if (StyleOf(hwnd) & ES_READONLY) return;
      if (e.anchor == e.caret) e.caret = StepRight(e.text, e.caret);
      if (e.anchor != e.caret) Replace(hwnd, "", true, true);
      return;
    default: return;
  }
  e.caret = caret;
  // With Shift held the anchor stays where it is, which is what extends the selection.
  if (!shift) e.anchor = caret;
  Redraw(hwnd);
}

int CountLines(const Edit& e) { return (int)LineStarts(e.text).size(); }

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The state must exist before the other messages can be handled; any that arrive earlier go to
  // DefWindowProc below.
  if (msg == WM_NCCREATE) {
    Edit* e = Edits().Create(hwnd);
    auto* cs = (const CREATESTRUCT*)lp;
    // The name field may hold a resource ordinal instead of a pointer, and that must not be read
    // as a string.
    if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) e->text = cs->lpszName;
    if (cs->style & ES_PASSWORD) e->password = '*';
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  Edit* e = Edits().Get(hwnd);
  if (!e) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_NCDESTROY:
      Edits().Drop(hwnd);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      auto* m = (const MSG*)lp;
      // lp carries the message being asked about, or null for a general query. Enter is claimed
      // only with ES_WANTRETURN, so otherwise the dialog can use it for its default button.
      if (m && Multi(hwnd) && m->message == WM_KEYDOWN && m->wParam == VK_RETURN && (StyleOf(hwnd) & ES_WANTRETURN))
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      const char* t = (const char*)lp;
      e->text = t ? t : "";
      e->anchor = e->caret = 0;
      e->scrollX = 0;
      e->firstLine = 0;
      e->modified = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      if (!Multi(hwnd)) {
        Notify(hwnd, EN_UPDATE);
        if (!Edits().Get(hwnd)) return TRUE;
        UpdateWindow(hwnd);
        Notify(hwnd, EN_CHANGE);
      }
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buffer = (char*)lp;
      int size = (int)wp;
      if (!buffer || size <= 0) return 0;
      // Leaves one byte for the terminator: a size of 5 copies at most 4 characters and returns 4.
      int n = std::min((int)e->text.size(), size - 1);
      std::memcpy(buffer, e->text.data(), n);
      buffer[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH:
      return (LRESULT)e->text.size();
    case WM_SETFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_CHAR:
      OnChar(hwnd, *e, (char)wp);
      return 0;
    case WM_KEYDOWN:
      OnKey(hwnd, *e, (int)wp);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!HasFocus(hwnd)) SetFocus(hwnd);
      // SetFocus runs focus handlers, the parent's among them, before it returns, and they may
      // destroy this window. Fetch the state again before using it.
      if (!(e = Edits().Get(hwnd))) return 0;
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      int i = IndexAt(hwnd, *e, pt);
      if (msg == WM_LBUTTONDBLCLK) {
        e->anchor = 0;
        e->caret = (int)e->text.size();
      } else {
        e->caret = i;
        if (!(wp & MK_SHIFT)) e->anchor = i;
        e->selecting = true;
        // Capture keeps mouse moves coming while the pointer is outside the window, so a drag can
        // go on selecting.
        SetCapture(hwnd);
      }
      Redraw(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (e->selecting) {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        int i = IndexAt(hwnd, *e, pt);
        if (i != e->caret) {
          e->caret = i;
          Redraw(hwnd);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (e->selecting) {
        // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
        e->selecting = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window can take the capture in mid-drag, in which case no button-up arrives here
      // to end the selection.
      e->selecting = false;
      return 0;
    case EM_GETSEL: {
      DWORD a = (DWORD)SelMin(*e), b = (DWORD)SelMax(*e);
      if (wp) *(DWORD*)wp = a;
      if (lp) *(DWORD*)lp = b;
      // The packed result has 16 bits for each end, so larger offsets are capped. A selection of
      // 10 to 70000 returns 10 and 65535, while the pointers receive the full values.
      return MAKELRESULT(std::min<DWORD>(a, 0xFFFF), std::min<DWORD>(b, 0xFFFF));
    }
    case EM_SETSEL: {
      int len = (int)e->text.size();
      int a = (int)(LONG)wp, b = (int)(LONG)lp;
      // A negative start removes the selection and leaves the caret where it is. A negative end
      // means the end of the text, so 0 and -1 select everything.
      if (a < 0) {
        e->anchor = e->caret;
      } else {
        if (b < 0 || b > len) b = len;
        e->anchor = std::min(a, len);
        e->caret = b;
      }
      Redraw(hwnd);
      return 0;
    }
    case EM_REPLACESEL:
      // ES_READONLY is not tested on this path, so a program can still change a field the user
      // can't type in.
      Replace(hwnd, lp ? (const char*)lp : "", true, false);
      return 0;
    case EM_GETLINECOUNT:
      return Multi(hwnd) ? CountLines(*e) : 1;
    case EM_LINEINDEX: {
      auto starts = LineStarts(e->text);
      int line = (int)(LONG)wp < 0 ? LineOf(starts, e->caret) : (int)wp;
      return line < (int)starts.size() ? starts[line] : -1;
    }
    case EM_LINEFROMCHAR: {
      auto starts = LineStarts(e->text);
      return LineOf(starts, (int)(LONG)wp < 0 ? e->caret : (int)wp);
    }
    case EM_LINELENGTH: {
      auto starts = LineStarts(e->text);
      int line = LineOf(starts, (int)(LONG)wp < 0 ? e->caret : (int)wp);
      return LineEnd(e->text, starts, line) - starts[line];
    }
    case EM_GETLINE: {
      char* buffer = (char*)lp;
      if (!buffer) return 0;
      WORD size;
      // The caller passes the buffer's capacity in its first two bytes, so it must be read before
      // the copy overwrites them. The copied line gets no terminator; the returned count is its
      // length.
      std::memcpy(&size, buffer, sizeof size);
      auto starts = LineStarts(e->text);
      size_t line = Multi(hwnd) ? (size_t)wp : 0;
      if (line >= starts.size()) return 0;
      int b = starts[line], n = std::min<int>(LineEnd(e->text, starts, line) - b, size);
      std::memcpy(buffer, e->text.data() + b, n);
      return n;
    }
    case EM_LIMITTEXT:
      // Zero asks for the largest limit, and bigger values are capped so that they fit in an int.
      e->limit = wp ? (int)std::min<WPARAM>(wp, kNoLimit) : kNoLimit;
      return 0;
    case EM_GETLIMITTEXT:
      return e->limit;
    case EM_GETRECT:
      if (lp) *(RECT*)lp = FormatOf(hwnd, *e);
      return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
      // A null rectangle goes back to the one derived from the client area. A given one is kept as
      // it is and doesn't follow later size changes.
      e->ownRect = lp != 0;
      if (lp) e->format = *(const RECT*)lp;
      if (msg == EM_SETRECT) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case EM_GETMODIFY:
      return e->modified;
    case EM_SETMODIFY:
      e->modified = wp != 0;
      return 0;
    case EM_SETREADONLY: {
      DWORD s = StyleOf(hwnd);
      // The flag lives in the window style, where typing, Delete and painting each read it afresh.
      SetWindowLong(hwnd, GWL_STYLE, (LONG)(wp ? (s | ES_READONLY) : (s & ~ES_READONLY)));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR:
      // Zero turns masking off, and the stored text is then drawn as it is.
      e->password = (char)wp;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR:
      return (BYTE)e->password;
    case EM_CANUNDO:
      // No earlier text is kept, so there is nothing to undo or to empty.
      return FALSE;
    case EM_EMPTYUNDOBUFFER:
      return 0;
    case EM_SCROLLCARET:
      ScrollToCaret(hwnd, *e);
      return TRUE;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

// EditProc is local to this file, so the window class gets its procedure through this function.
WNDPROC EditClassProc() { return EditProc; }

}  // namespace casarix::ui
