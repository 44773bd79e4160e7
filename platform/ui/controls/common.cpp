// Shared pieces of the standard controls: notifications, colours, fonts, item lists and the
// numbers and picture of scroll bars.
#include "platform/ui/controls/control_internal.h"
#include "platform/ui/rect.h"

#include <algorithm>
#include <cstring>

namespace casarix::ui {

// SendMessage is synchronous: the parent's handler has finished, and may have changed or destroyed
// the control, by the time this returns. The id travels in the low word, so just its lower 16 bits
// arrive there.
void NotifyCommand(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), (LPARAM)control);
}

// Writes the three header fields into the caller's structure. A caller can pass the header at the
// start of a larger structure and read back what the parent stored behind it. Without a parent or
// header the answer is 0.
LRESULT NotifyParent(HWND control, UINT code, NMHDR* hdr) {
  HWND parent = GetParent(control);
  if (!parent || !hdr) return 0;
  hdr->hwndFrom = control;
  hdr->idFrom = (UINT_PTR)GetDlgCtrlID(control);
  hdr->code = code;
  return SendMessage(parent, WM_NOTIFY, (WPARAM)hdr->idFrom, (LPARAM)hdr);
}

// Sets the text and background colours before asking the parent, so that a handler can override
// them on the same DC. The brush still belongs to the parent or the system, and callers must not
// delete it.
HBRUSH ControlColor(HWND control, HDC dc, UINT message, int defaultColor) {
  SetTextColor(dc, GetSysColor(IsWindowEnabled(control) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(defaultColor));
  HWND parent = GetParent(control);
  HBRUSH b = parent ? (HBRUSH)SendMessage(parent, message, (WPARAM)dc, (LPARAM)control) : nullptr;
  return b ? b : GetSysColorBrush(defaultColor);
}

HFONT ControlFont(HWND control) {
  HFONT f = (HFONT)SendMessage(control, WM_GETFONT, 0, 0);
  return f ? f : (HFONT)GetStockObject(DEFAULT_GUI_FONT);
}

// Measures on a screen DC, so it also works outside painting. Empty text has no extent of its own;
// it gets width 0 and the height of a font line.
SIZE ControlTextSize(HWND control, const std::string& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, ControlFont(control));
  SIZE s{0, 0};
  GetTextExtentPoint32(dc, text.c_str(), (int)text.size(), &s);
  if (text.empty()) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    s.cy = tm.tmHeight;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return s;
}

// Never below 1, even if the font could not be measured.
int ControlLineHeight(HWND control) { return std::max<LONG>(1, ControlTextSize(control, "").cy); }

// A one-line caption wider than its control is drawn tighter, so that a label meant for a narrow
// page reads whole instead of losing its end (or, wrapped, its second line) to the control's
// edge: a pixel less between the characters and, if that is not enough, a narrower cut of the
// same font, down to seven tenths of its natural width.
void DrawControlText(HDC dc, const std::string& text, RECT rect, UINT format) {
  const int width = rect.right - rect.left;
  TEXTMETRIC tm{};
  // Natural width on one line: wrapping and ellipsis are masked out, since either would hide how
  // much room the text wants. It measures with the font and spacing selected at that moment, so
  // each call reflects the latest change.
  auto needed = [&] {
    RECT r{0, 0, 0, 0};
    DrawText(dc, text.c_str(), (int)text.size(), &r, (format & ~(DT_WORDBREAK | DT_END_ELLIPSIS)) | DT_SINGLELINE | DT_CALCRECT);
    return int(r.right - r.left);
  };
  // Cases drawn exactly as asked: nothing to fit, several lines, a pure measuring call, or text
  // that fits already. Without DT_SINGLELINE, a box lower than two text lines still counts as one
  // line. The costlier measurement comes last.
  if (text.empty() || width <= 0 || text.find('\n') != std::string::npos || (format & DT_CALCRECT) ||
      !GetTextMetrics(dc, &tm) || tm.tmHeight <= 0 || tm.tmAveCharWidth <= 0 ||
      !((format & DT_SINGLELINE) || rect.bottom - rect.top < 2 * tm.tmHeight) || needed() <= width) {
    DrawText(dc, text.c_str(), (int)text.size(), &rect, format);
    return;
  }
  // A pixel less between the characters where the caption is well over; a caption a pixel or
  // two over keeps its spacing (between thin letters a pixel less would close the gap).
  const int over = needed() - width;
  const int extra = GetTextCharacterExtra(dc);
  // For 20 characters, an overrun of 10 pixels keeps the spacing and one of 11 reduces it.
  if (2 * over > int(text.size())) SetTextCharacterExtra(dc, extra - 1);
  const HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
  HFONT narrow = nullptr;
  LOGFONT lf{};
  // Measured again, as the tighter spacing may already be enough.
  const int natural = needed();
  if (natural > width && GetObject(original, sizeof lf, &lf) == (int)sizeof lf) {
    // Glyph advances are whole pixels at these sizes, so the cut is narrowed step by step until
    // the caption fits or the floor is reached.
    const LONG floor = std::max(1, tm.tmAveCharWidth * 7 / 10);
    // Starts at the width that should fit by proportion: an average of 7, with 110 pixels needed
    // and 100 available, gives 6. The floor is 7 * 7 / 10 = 4, so widths 6, 5 and 4 are tried.
    for (LONG w = std::max<LONG>(floor, MulDiv(tm.tmAveCharWidth, width, natural)); w >= floor; --w) {
      // A font must not be deleted while selected, so the original goes back into the DC first.
      if (narrow) {
        SelectObject(dc, original);
        DeleteObject(narrow);
      }
      lf.lfWidth = w;
      narrow = CreateFontIndirect(&lf);
      if (!narrow) break;
      SelectObject(dc, narrow);
      if (needed() <= width) break;
    }
  }
  // Drawn on one line even if the caller allowed wrapping, because the fitting was measured that
  // way. If the floor was reached, the text may still be too wide.
  DrawText(dc, text.c_str(), (int)text.size(), &rect, (format & ~DT_WORDBREAK) | DT_SINGLELINE);
  if (narrow) {
    SelectObject(dc, original);
    DeleteObject(narrow);
  }
  // The DC belongs to the caller, so its spacing is put back as well as its font.
  SetTextCharacterExtra(dc, extra);
}

RECT ClientOf(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

bool HasFocus(HWND hwnd) { return GetFocus() == hwnd; }
DWORD StyleOf(HWND hwnd) { return (DWORD)GetWindowLong(hwnd, GWL_STYLE); }

// Paints before returning, unlike a bare InvalidateRect, which waits for the next WM_PAINT.
void Repaint(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

// ---- Item lists ------------------------------------------------------------------------------

namespace {

// Gives -1, 0 or 1, comparing byte by byte in lower case. When one text begins the other, the
// shorter sorts first. The cast to unsigned char keeps bytes above 127 valid for tolower.
int CompareNoCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int ca = std::tolower((unsigned char)a[i]), cb = std::tolower((unsigned char)b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// An index out of range, such as -1, appends. Selection and anchor at or behind the new item move
// along so that they keep naming the same items; -1 stays -1, since index is never negative here.
int ItemList::Insert(int index, const std::string& text) {
  if (index < 0 || index > (int)items.size()) index = (int)items.size();
  items.insert(items.begin() + index, ListItem{text, 0, false});
  if (current >= index) ++current;
  if (anchor >= index) ++anchor;
  return index;
}

int ItemList::Add(const std::string& text) {
  if (!sorted) return Insert(-1, text);
  int index = 0;
  while (index < (int)items.size() && CompareNoCase(items[index].text, text) <= 0) ++index;
  // The scan passes equal texts too, so duplicates stay in the order they were added.
  return Insert(index, text);
}

// Returns the number of items left, or -1 for an invalid index. Removing the current or anchor
// item clears that index; later ones slide down by one.
int ItemList::Delete(int index) {
  if (!Valid(index)) return -1;
  items.erase(items.begin() + index);
  if (current == index) current = -1;
  else if (current > index) --current;
  if (anchor == index) anchor = -1;
  else if (anchor > index) --anchor;
  // Keeps the first visible row inside the list, and at 0 once the list is empty.
  top = std::min(top, std::max(0, (int)items.size() - 1));
  return (int)items.size();
}

// Searches from the item behind after, wraps round and tests after itself last: with 4 items and
// after 2 the order is 3, 0, 1, 2. An after outside the list starts at item 0. An empty prefix
// matches the first item tried unless exact is set.
int ItemList::Find(int after, const std::string& prefix, bool exact) const {
  int n = (int)items.size();
  if (n == 0) return -1;
  int start = (after < -1 || after >= n) ? -1 : after;
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    const std::string& t = items[i].text;
    if (exact ? CompareNoCase(t, prefix) == 0
              : (t.size() >= prefix.size() && CompareNoCase(t.substr(0, prefix.size()), prefix) == 0))
      return i;
  }
  return -1;
}

int ItemList::CopyText(int index, char* buffer) const {
  if (!Valid(index)) return -1;
  // A null buffer asks for the length alone. Otherwise the caller must provide that length plus
  // one byte for the terminator.
  if (buffer) {
    std::memcpy(buffer, items[index].text.data(), items[index].text.size());
    buffer[items[index].text.size()] = 0;
  }
  return (int)items[index].text.size();
}

// ---- Scroll numbers --------------------------------------------------------------------------

int ScrollState::MaxPos() const {
  // The page covers its own last position: with 0 to 100 and a page of 10 the highest is 91,
  // showing 91 to 100. The result never falls below min.
  int top = page ? max - (int)page + 1 : max;
  return std::max(min, top);
}

int ScrollState::Clamp(int value) const { return std::clamp(value, min, MaxPos()); }

// The order counts: the range bounds the page, and both bound the position. For 0 to 100, a page
// of 500 is cut to 101, which leaves 0 as the sole position. The position is clamped even when
// only the range or page was given.
int ApplyScrollInfo(ScrollState& s, const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    s.min = info.nMin;
    s.max = std::max(info.nMin, info.nMax);
  }
  if (info.fMask & SIF_PAGE) {
    long long span = (long long)s.max - s.min + 1;
    s.page = (UINT)std::min<long long>(info.nPage, span);
  }
  if (info.fMask & SIF_POS) s.pos = info.nPos;
  s.pos = s.Clamp(s.pos);
  return s.pos;
}

void ReadScrollInfo(const ScrollState& s, SCROLLINFO* info) {
  if (info->fMask & SIF_RANGE) {
    info->nMin = s.min;
    info->nMax = s.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s.page;
  if (info->fMask & SIF_POS) info->nPos = s.pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.tracking ? s.trackPos : s.pos;
}

// Example: a bar 200 long and 17 thick, range 0 to 100, page 10, position 45. The arrows take 17
// each and the track 166; the thumb is 166 * 10 / 101 = 16, leaving 150 to travel. It starts at 17
// + 150 * 45 / 91 = 91.
ScrollGeometry LayoutScrollBar(const ScrollState& s, RECT area, bool vertical) {
  ScrollGeometry g{vertical, area, 0, 0, 0};
  int length = vertical ? area.bottom - area.top : area.right - area.left;
  int thickness = vertical ? area.right - area.left : area.bottom - area.top;
  // On a short bar the arrows share the length, leaving almost no track.
  g.arrow = std::min(thickness, length / 2);
  int track = length - 2 * g.arrow;
  long long span = (long long)s.max - s.min + 1;
  int thumb = s.page ? (int)std::max<long long>(8, (long long)track * s.page / std::max<long long>(1, span))
                     : std::min(thickness, track);
  thumb = std::min(thumb, track);
  // With less than 8 pixels of track there is no thumb, and HitScrollBar then reports None between
  // the arrows.
  g.thumbLength = track >= 8 ? thumb : 0;
  int room = track - g.thumbLength;
  int range = s.MaxPos() - s.min;
  g.thumbStart = g.arrow + (range > 0 ? (int)((long long)room * (s.pos - s.min) / range) : 0);
  return g;
}

// Works along the bar from its near end, testing the arrows before the thumb. Each part includes
// its first pixel and excludes the one after its last, so neighbours never overlap.
ScrollPart HitScrollBar(const ScrollGeometry& g, POINT pt) {
  if (!PtInRect(&g.area, pt)) return ScrollPart::None;
  int along = g.vertical ? pt.y - g.area.top : pt.x - g.area.left;
  int length = g.vertical ? g.area.bottom - g.area.top : g.area.right - g.area.left;
  if (along < g.arrow) return ScrollPart::LineUp;
  if (along >= length - g.arrow) return ScrollPart::LineDown;
  if (g.thumbLength == 0) return ScrollPart::None;
  if (along < g.thumbStart) return ScrollPart::PageUp;
  if (along >= g.thumbStart + g.thumbLength) return ScrollPart::PageDown;
  return ScrollPart::Thumb;
}

// Inverse of the thumb placement in LayoutScrollBar. Subtracting grab keeps the thumb from jumping
// under the mouse. In that example an offset of 74 gives (74 * 91 + 75) / 150 = 45; adding half of
// room rounds to the nearest position.
int ScrollPositionAt(const ScrollState& s, const ScrollGeometry& g, POINT pt, int grab) {
  int along = g.vertical ? pt.y - g.area.top : pt.x - g.area.left;
  int length = g.vertical ? g.area.bottom - g.area.top : g.area.right - g.area.left;
  int room = length - 2 * g.arrow - g.thumbLength;
  int range = s.MaxPos() - s.min;
  if (room <= 0 || range <= 0) return s.min;
  int offset = std::clamp(along - grab - g.arrow, 0, room);
  return s.min + (int)(((long long)offset * range + room / 2) / room);
}

void PaintScrollBar(HDC dc, const ScrollState& s, const ScrollGeometry& g, bool enabled) {
  RECT a = g.area;
  FillRect(dc, &a, GetSysColorBrush(COLOR_SCROLLBAR));
  auto box = [&](int start, int length) {
    RECT r = g.vertical ? RECT{a.left, a.top + start, a.right, a.top + start + length}
                        : RECT{a.left + start, a.top, a.left + start + length, a.bottom};
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    return r;
  };
  int length = g.vertical ? a.bottom - a.top : a.right - a.left;
  RECT up = box(0, g.arrow), down = box(length - g.arrow, g.arrow);
  HBRUSH arrowBrush = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  // Draws an arrowhead as three strips 1, 3 and 5 pixels wide, with the tip towards the outer end
  // of the bar.
  auto mark = [&](RECT r, bool first) {
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < 3; ++i) {
      RECT line = g.vertical ? RECT{cx - i, cy + (first ? i - 1 : 1 - i), cx + i + 1, cy + (first ? i : 2 - i)}
                             : RECT{cx + (first ? i - 1 : 1 - i), cy - i, cx + (first ? i : 2 - i), cy + i + 1};
      FillRect(dc, &line, arrowBrush);
    }
  };
  mark(up, true);
  mark(down, false);
  // No thumb on a disabled bar or when the range holds a single value.
  if (enabled && g.thumbLength > 0 && s.max > s.min) box(g.thumbStart, g.thumbLength);
}

}  // namespace casarix::ui

void InitCommonControls() {}
// Neither the size nor the class flags are examined; just a null pointer gives FALSE.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc) { return icc != nullptr; }
