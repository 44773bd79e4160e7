// Layout checks of a page or dialog as it shows, read back from its controls: a text that needs
// more room than its control gives it (the control then squeezes it), texts and fields that run
// into their neighbours on a row, and edit fields with nothing before them that names them. Each
// finding is one line naming the controls, so that a test can print what to mend.
#pragma once

#include "platform/ui/ui.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace page_layout {

// A shown control: its place in the dialog's client area, its class and what it draws in it.
struct Control {
  HWND hwnd;
  int id;
  RECT rect;
  std::string cls, text;
  DWORD style;
  // The span its ink takes along its row: the text's (with a check box's or radio button's mark)
  // or the whole control.
  int inkLeft, inkRight;
  int need, room;  // the text's width and the room the control gives it (0 and 0: no text)
};

inline bool IsClass(const Control& c, const char* name) { return _stricmp(c.cls.c_str(), name) == 0; }
inline bool IsGroupBox(const Control& c) { return IsClass(c, "Button") && (c.style & 0xF) == BS_GROUPBOX; }
inline bool IsMarked(const Control& c) {  // a check box or a radio button
  const DWORD type = c.style & 0xF;
  return IsClass(c, "Button") && type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX &&
         type != BS_OWNERDRAW;
}
inline bool IsPushButton(const Control& c) {
  const DWORD type = c.style & 0xF;
  return IsClass(c, "Button") && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// The width the control's font gives the text, as the controls measure it.
inline int TextWidth(HWND control, const std::string& text) {
  if (text.empty()) return 0;
  HDC dc = GetDC(control);
  if (!dc) return 0;
  HGDIOBJ old = nullptr;
  if (HFONT font = reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0))) old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  DrawText(dc, text.c_str(), (int)text.size(), &r, DT_SINGLELINE | DT_CALCRECT);
  if (old) SelectObject(dc, old);
  ReleaseDC(control, dc);
  return int(r.right - r.left);
}

inline std::vector<Control> VisibleControls(HWND dialog) {
  std::vector<Control> out;
  for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindowVisible(h)) continue;
    Control c{};
    c.hwnd = h;
    c.id = GetDlgCtrlID(h);
    GetWindowRect(h, &c.rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&c.rect), 2);
    char buffer[512] = "";
    GetClassName(h, buffer, sizeof buffer);
    c.cls = buffer;
    c.style = DWORD(GetWindowLongPtr(h, GWL_STYLE));
    buffer[0] = 0;
    if (!IsClass(c, "Edit") && !IsClass(c, "ComboBox") && !(c.style & (BS_BITMAP | BS_ICON)))
      GetWindowText(h, buffer, sizeof buffer);
    c.text = buffer;
    c.inkLeft = c.rect.left, c.inkRight = c.rect.right;
    const int width = c.rect.right - c.rect.left;
    if (!c.text.empty()) {
      c.need = TextWidth(h, c.text);
      if (IsMarked(c)) {
        const int box = std::min<int>(13, c.rect.bottom - c.rect.top);
        c.room = width - box - 4;
        c.inkRight = c.rect.left + box + 4 + std::min(c.need, c.room);
      } else if (IsPushButton(c)) {
        c.room = width - 4;
      } else if (IsGroupBox(c)) {
        c.room = width - 10;
      } else if (IsClass(c, "Static")) {
        c.room = width;
        const DWORD align = c.style & 0x3;
        const int used = std::min(c.need, c.room);
        if (align == SS_RIGHT) c.inkLeft = c.rect.right - used;
        else if (align == SS_CENTER) c.inkLeft = c.rect.left + (width - used) / 2, c.inkRight = c.inkLeft + used;
        else c.inkRight = c.rect.left + used;
      }
    }
    out.push_back(c);
  }
  return out;
}

inline std::string NameOf(const Control& c) {
  return c.text.empty() ? c.cls + " " + std::to_string(c.id) : "\"" + c.text + "\"";
}

// Two controls share a row when they overlap by at least half the lower one's height.
inline bool SameRow(const Control& a, const Control& b) {
  const int overlap = std::min(a.rect.bottom, b.rect.bottom) - std::max(a.rect.top, b.rect.top);
  const int lower = std::min(a.rect.bottom - a.rect.top, b.rect.bottom - b.rect.top);
  return overlap * 2 >= lower && overlap > 0;
}

// Texts squeezed into too little room, and neighbours on a row whose inks come closer than
// `gap` pixels (or overlap): a label right-aligned against its field keeps the usual 2. A text spread over more than one line is not measured.
inline std::vector<std::string> Crowding(HWND dialog, int gap = 2) {
  std::vector<std::string> found;
  const std::vector<Control> controls = VisibleControls(dialog);
  for (const Control& c : controls) {
    if (c.text.empty() || c.text.find('\n') != std::string::npos) continue;
    HDC dc = GetDC(c.hwnd);
    TEXTMETRIC tm{};
    HGDIOBJ old = nullptr;
    if (HFONT font = reinterpret_cast<HFONT>(SendMessage(c.hwnd, WM_GETFONT, 0, 0))) old = SelectObject(dc, font);
    GetTextMetrics(dc, &tm);
    if (old) SelectObject(dc, old);
    ReleaseDC(c.hwnd, dc);
    const bool wraps = IsClass(c, "Static") && tm.tmHeight > 0 && c.rect.bottom - c.rect.top >= 2 * tm.tmHeight;
    if (!wraps && c.need > c.room)
      found.push_back(NameOf(c) + " needs " + std::to_string(c.need) + " px and has " + std::to_string(c.room));
  }
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = 0; j < controls.size(); ++j) {
      const Control& a = controls[i];
      const Control& b = controls[j];
      if (i == j || IsGroupBox(a) || IsGroupBox(b) || !SameRow(a, b) || a.rect.left > b.rect.left) continue;
      if (a.rect.left == b.rect.left && i > j) continue;
      if (b.inkLeft - a.inkRight < gap)
        found.push_back(NameOf(a) + " runs into " + NameOf(b) + " (" + std::to_string(b.inkLeft - a.inkRight) +
                        " px apart)");
    }
  return found;
}

// Edit fields that nothing names: no text (a label, or a check box or radio button that names the
// field) right before them on their row or right above them, and no titled group box around them
// alone.
inline std::vector<std::string> UnlabelledFields(HWND dialog) {
  std::vector<std::string> found;
  const std::vector<Control> controls = VisibleControls(dialog);
  auto names = [](const Control* c) { return c && !c->text.empty() && (IsClass(*c, "Static") || IsMarked(*c)); };
  for (const Control& field : controls) {
    if (!IsClass(field, "Edit")) continue;
    const Control* before = nullptr;
    const Control* above = nullptr;
    const Control* group = nullptr;
    int fieldsInGroup = 0;
    for (const Control& c : controls) {
      if (&c == &field) continue;
      if (IsGroupBox(c)) {
        if (c.rect.left <= field.rect.left && c.rect.right >= field.rect.right && c.rect.top <= field.rect.top &&
            c.rect.bottom >= field.rect.bottom && (!group || c.rect.top > group->rect.top))
          group = &c;
        continue;
      }
      if (SameRow(c, field) && c.rect.right <= field.rect.left + 2 && (!before || c.rect.right > before->rect.right))
        before = &c;
      const bool overHead = c.rect.bottom <= field.rect.top + 2 && field.rect.top - c.rect.bottom <= 6 &&
                            c.rect.left < field.rect.right && c.rect.right > field.rect.left;
      if (overHead && (!above || c.rect.bottom > above->rect.bottom)) above = &c;
    }
    if (group)
      for (const Control& c : controls)
        if (IsClass(c, "Edit") && c.rect.left >= group->rect.left && c.rect.right <= group->rect.right &&
            c.rect.top >= group->rect.top && c.rect.bottom <= group->rect.bottom)
          ++fieldsInGroup;
    const bool named = names(before) || names(above) || (group && !group->text.empty() && fieldsInGroup == 1);
    if (!named) found.push_back("field " + std::to_string(field.id) + " has no label before it");
  }
  return found;
}

}  // namespace page_layout
