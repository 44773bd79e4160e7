// Shared pieces of the standard controls (only for the window layer's own .cpp files).
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace casarix::ui {

void RegisterControlClasses();

// WM_COMMAND (id, code, control) to the control's parent.
void NotifyCommand(HWND control, WORD code);
// WM_NOTIFY with `hdr` filled in from the control; returns the parent's answer.
LRESULT NotifyParent(HWND control, UINT code, NMHDR* hdr);
// Sends WM_CTLCOLOR* to the parent; its brush, or the given system colour's brush.
HBRUSH ControlColor(HWND control, HDC dc, UINT message, int defaultColor);
// The font chosen by WM_SETFONT, else the dialog font.
HFONT ControlFont(HWND control);
// Text extents with the control's font.
SIZE ControlTextSize(HWND control, const std::string& text);
int ControlLineHeight(HWND control);
void DrawControlText(HDC dc, const std::string& text, RECT rect, UINT format);
RECT ClientOf(HWND hwnd);
bool HasFocus(HWND hwnd);
DWORD StyleOf(HWND hwnd);
void Repaint(HWND hwnd);  // invalidates and paints now

// State of one control kind, created at WM_NCCREATE and freed at WM_NCDESTROY.
template <class T>
class StateTable {
 public:
  T* Get(HWND hwnd) {
    auto it = map_.find(hwnd);
    return it == map_.end() ? nullptr : it->second.get();
  }
  T* Create(HWND hwnd) {
    auto& slot = map_[hwnd];
    slot = std::make_unique<T>();
    return slot.get();
  }
  void Drop(HWND hwnd) { map_.erase(hwnd); }

 private:
  std::map<HWND, std::unique_ptr<T>> map_;
};

// The items of a list box or of a combo box's list.
struct ListItem {
  std::string text;
  LPARAM data = 0;
  bool selected = false;
};
struct ItemList {
  std::vector<ListItem> items;
  int current = -1;  // LB_GETCURSEL / CB_GETCURSEL; also the caret of multiple-selection lists
  int anchor = -1;
  int top = 0;
  int itemHeight = 0;
  bool sorted = false;

  // LB_ / CB_ string messages in their shared form; `errorCode` is LB_ERR or CB_ERR.
  int Add(const std::string& text);
  int Insert(int index, const std::string& text);
  int Delete(int index);
  int Find(int after, const std::string& prefix, bool exact) const;
  bool Valid(int index) const { return index >= 0 && index < (int)items.size(); }
  // Copies the text of `index` into buffer (no size given, as with LB_GETTEXT); -1 when invalid.
  int CopyText(int index, char* buffer) const;
};

// A scroll bar's numbers and the hit parts of its picture.
struct ScrollState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  bool tracking = false;
  UINT disabledArrows = 0;
  bool visible = true;
  int Clamp(int value) const;
  int MaxPos() const;  // highest position the page allows
};
int ApplyScrollInfo(ScrollState& s, const SCROLLINFO& info);  // returns the new position
void ReadScrollInfo(const ScrollState& s, SCROLLINFO* info);

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };
struct ScrollGeometry {
  bool vertical;
  RECT area;  // the whole bar
  int arrow;  // length of each arrow box
  int thumbStart, thumbLength;  // along the bar, in its coordinates
};
ScrollGeometry LayoutScrollBar(const ScrollState& s, RECT area, bool vertical);
ScrollPart HitScrollBar(const ScrollGeometry& g, POINT pt);
// Position under a point of the track while the thumb is dragged (grabbed `grab` pixels into it).
int ScrollPositionAt(const ScrollState& s, const ScrollGeometry& g, POINT pt, int grab);
void PaintScrollBar(HDC dc, const ScrollState& s, const ScrollGeometry& g, bool enabled);

// The bars of WS_HSCROLL / WS_VSCROLL windows (SB_HORZ, SB_VERT).
ScrollState& WindowBar(HWND hwnd, int bar);
// A press on a window's own bar (HTHSCROLL / HTVSCROLL, screen point): follows the mouse until
// the button is released, sending WM_HSCROLL / WM_VSCROLL with lParam NULL.
void TrackWindowBar(HWND hwnd, int hit, POINT from);
// The picture of a window's own bar (0xFFRRGGBB, rows top-down).
bool WindowBarPicture(HWND hwnd, int bar, int width, int height, std::vector<uint32_t>* pixels);

}  // namespace casarix::ui
