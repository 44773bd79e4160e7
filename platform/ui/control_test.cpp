/*
 * Creates controls inside a parent window that records its messages, works them with messages or
 * injected mouse and key input, and checks the values returned, the notifications sent and the
 * pixels drawn. ControlTest owns the frame, and ParentProc answers what a parent must answer and
 * keeps copies of structures that live only during a call. After injecting input a test lets the
 * queue settle before it reads results. The recorded lists collect across steps, so a test clears
 * them just before the step it wants to count.
 */
#include "platform/base/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/internal.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/ui_fixture.h"

#include <cstring>

#include <QWidget>

namespace casarix::testing {
namespace {

// Scroll and notify messages a control's parent received: (message, code, HIWORD position).
struct Report {
  UINT message;
  // The scroll code from the low word of wParam, or the notification's code for WM_NOTIFY.
  int code;
  // Signed, because scroll positions can be negative; 0 for WM_NOTIFY, which has none.
  int pos;
  bool operator==(const Report& o) const { return message == o.message && code == o.code && pos == o.pos; }
};

// Picks out the recorded scroll and notify messages one control sent, in order. A scroll bar
// control names itself in lParam; a window's own scroll bars send 0 there, so their reports do not
// appear here.
std::vector<Report> ReportsFrom(HWND control) {
  std::vector<Report> out;
  for (const Seen& s : SeenMessages()) {
    if ((s.message == WM_HSCROLL || s.message == WM_VSCROLL) && (HWND)s.lParam == control)
      out.push_back({s.message, LOWORD(s.wParam), (SHORT)HIWORD(s.wParam)});
    // The pointer can still be read after the call because ParentProc put a lasting copy in its
    // place before recording the message.
    if (s.message == WM_NOTIFY && ((const NMHDR*)s.lParam)->hwndFrom == control)
      out.push_back({s.message, (int)((const NMHDR*)s.lParam)->code, 0});
  }
  return out;
}

// Item drawing requests sent to ParentProc, kept for the whole run. Their device contexts were
// valid only during the message, so only the plain values may be looked at later.
std::vector<DRAWITEMSTRUCT>& Draws() {
  static std::vector<DRAWITEMSTRUCT> draws;
  return draws;
}

std::vector<MEASUREITEMSTRUCT>& Measures() {
  static std::vector<MEASUREITEMSTRUCT> measures;
  return measures;
}

// A parent for controls made directly; its messages are recorded. Answers TTN_NEEDTEXT and
// makes owner-drawn items 20 pixels high.
LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DRAWITEM) Draws().push_back(*(const DRAWITEMSTRUCT*)lp);
  if (msg == WM_MEASUREITEM) {
    // Copied before the height is filled in, so the record shows what the control sent and not the
    // answer.
    Measures().push_back(*(const MEASUREITEMSTRUCT*)lp);
    ((MEASUREITEMSTRUCT*)lp)->itemHeight = 20;
    return TRUE;
  }
  // For a tool that is a window, idFrom is that window's handle, so the text carries its control
  // id: button 60 gets "Tip 60".
  if (msg == WM_NOTIFY && ((NMHDR*)lp)->code == TTN_NEEDTEXT) {
    auto* info = (NMTTDISPINFO*)lp;
    std::snprintf(info->szText, sizeof info->szText, "Tip %d", (int)(GetDlgCtrlID((HWND)info->hdr.idFrom)));
  }
  if (msg == WM_NOTIFY) {
    // NMHDR pointers die with the call: keep a copy the checks can read later.
    static std::vector<std::unique_ptr<NMHDR>> kept;
    // Comes after the tip text has been written, because from here on lp points to the copy. Only
    // the header is copied, so a recorded notification must not be read as a larger structure.
    kept.push_back(std::make_unique<NMHDR>(*(NMHDR*)lp));
    lp = (LPARAM)kept.back().get();
  }
  return RecordingProc(hwnd, msg, wp, lp);
}

class ControlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The frame's class uses ParentProc, so whatever a control sends to its parent is both
    // answered and recorded.
    RegisterTestClass("CtlTestFrame", 0, (HBRUSH)(COLOR_BTNFACE + 1), ParentProc);
    frame_ = CreateWindowEx(0, "CtlTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(frame_, nullptr);
  }
  // Makes a visible child of the frame. The rectangle gives edges in the frame's client area, so
  // {10, 10, 210, 26} is a control 200 wide and 16 high; for a child window the menu argument
  // carries the control id.
  HWND Make(const char* cls, DWORD style, int id, RECT r, const char* text = "") {
    HWND c = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, frame_, (HMENU)(UINT_PTR)id, nullptr, nullptr);
    EXPECT_NE(c, nullptr) << cls;
    return c;
  }
  // A tool-tip control of the frame, and a rectangle of the frame as one of its tools.
  HWND MakeTip() {
    // Created without a size or place; the tip takes both when it has a text to show.
    return CreateWindowEx(WS_EX_TOPMOST, "tooltips_class32", "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, frame_, nullptr,
                          nullptr, nullptr);
  }
  // The id is a plain number here, since TTF_IDISHWND is not set; together with the window it
  // identifies the tool in later messages. TTF_SUBCLASS makes the tip follow the frame's mouse
  // messages by itself.
  TOOLINFO RectTool(UINT_PTR id, RECT r, const char* text) const {
    TOOLINFO t{};
    t.cbSize = sizeof t;
    t.uFlags = TTF_SUBCLASS;
    t.hwnd = frame_;
    t.uId = id;
    t.rect = r;
    t.lpszText = const_cast<LPSTR>(text);
    return t;
  }
  HWND frame_ = nullptr;
};

// A group box made before the controls it frames stands above them: it draws only its frame and
// label, the screen shows the controls beneath, and the pointer reaches them.
TEST_F(ControlTest, GroupBoxShowsAndPassesOnTheControlsItFrames) {
  HWND group = Make("BUTTON", BS_GROUPBOX, 20, {10, 10, 210, 110}, "Pitch");
  HWND radio = Make("BUTTON", BS_AUTORADIOBUTTON, 21, {30, 40, 180, 60}, "Pitch Angle");
  UpdateWindow(frame_);
  DialogDriver(frame_).Settle();
  RECT r;
  GetWindowRect(radio, &r);
  const POINT mark{r.left + 6, (r.top + r.bottom) / 2};  // the middle of the radio's circle
  EXPECT_EQ(WindowFromPoint(mark), radio);
  // On the screen the radio's circle and its label are drawn inside the frame.
  int width = 0, height = 0;
  const std::vector<uint32_t> screen = CaptureScreenImage(frame_, &width, &height);
  ASSERT_FALSE(screen.empty());
  POINT origin{0, 0};
  ClientToScreen(frame_, &origin);
  // The captured image starts at the frame's client origin, so a screen point is made relative to
  // it first: 30 across and 40 down is entry 40 * width + 30.
  auto shown = [&](POINT p) { return screen[size_t(p.y - origin.y) * width + (p.x - origin.x)]; };
  // In the frame's own coordinates this is 190, 80: right of the radio button and still inside the
  // group box.
  const uint32_t face = shown({r.right + 10, r.bottom + 20});  // inside the frame, beside the radio
  int differing = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.left + 14; ++x) differing += shown({x, y}) != face;
  // Counts over a strip 14 pixels wide that holds the circle. A covered circle would leave the
  // strip in the plain face colour and the count near 0.
  EXPECT_GT(differing, 20) << "the radio's circle is hidden behind the group box";
  // A click on the radio, where the group box lies over it, checks it.
  POINT click = mark;
  ScreenToClient(frame_, &click);
  // The click is given to the frame and not to the radio button, so finding the control under the
  // pointer is part of what is tested.
  InjectClick(frame_, VK_LBUTTON, click.x, click.y);
  DialogDriver(frame_).Settle();
  EXPECT_EQ(SendMessage(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
  (void)group;
}

// A frame draws its outline only: the screen shows what lies beneath inside it.
TEST_F(ControlTest, AFrameShowsWhatLiesBeneathIt) {
  // Both statics fill the same rectangle, so any point inside shows whether the upper one covers
  // the lower.
  HWND frame = Make("STATIC", SS_GRAYFRAME, 30, {20, 150, 120, 250}, "");
  HWND beneath = Make("STATIC", SS_BLACKRECT, 31, {20, 150, 120, 250}, "");
  UpdateWindow(frame_);
  DialogDriver(frame_).Settle();
  int width = 0, height = 0;
  const std::vector<uint32_t> screen = CaptureScreenImage(frame_, &width, &height);
  ASSERT_FALSE(screen.empty());
  // The centre of the shared rectangle, and a point on its left border.
  POINT inside{70, 200}, edge{20, 200};
  ClientToScreen(frame_, &inside);
  ClientToScreen(frame_, &edge);
  POINT origin{0, 0};
  ClientToScreen(frame_, &origin);
  auto shown = [&](POINT p) { return screen[size_t(p.y - origin.y) * width + (p.x - origin.x)] & 0xFFFFFF; };
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW), grey = GetSysColor(COLOR_3DSHADOW);
  // System colours hold red in the lowest byte and the image holds it in the third, so the parts
  // are put in the image's order before comparing.
  EXPECT_EQ(shown(inside), uint32_t(GetRValue(dark)) << 16 | GetGValue(dark) << 8 | GetBValue(dark));
  EXPECT_EQ(shown(edge), uint32_t(GetRValue(grey)) << 16 | GetGValue(grey) << 8 | GetBValue(grey));
  (void)beneath;
}

// A caption a little wider than its control reads whole: one line, drawn narrower, within the
// control, for statics (which would otherwise wrap and lose the rest below) and check boxes.
TEST_F(ControlTest, ACaptionWiderThanItsControlIsDrawnNarrowerAndWhole) {
  const char* caption = "Stud Spacing:";
  // Much wider than the caption and used only to measure it with the font a static really draws
  // in. WM_GETFONT gives zero for a control without a font of its own, hence the stock font as a
  // second choice.
  HWND sizer = Make("STATIC", SS_LEFT, 39, {0, 300, 400, 320}, caption);
  SIZE natural{0, 0};
  HDC dc = GetDC(sizer);
  HGDIOBJ old = SelectObject(dc, (HFONT)SendMessage(sizer, WM_GETFONT, 0, 0) ? (HFONT)SendMessage(sizer, WM_GETFONT, 0, 0)
                                                                              : (HFONT)GetStockObject(DEFAULT_GUI_FONT));
  GetTextExtentPoint32(dc, caption, (int)std::strlen(caption), &natural);
  SelectObject(dc, old);
  ReleaseDC(sizer, dc);
  ShowWindow(sizer, SW_HIDE);
  ASSERT_GT(natural.cx, 20);
  // Too narrow by 15 percent and only one line high, so a wrapped second line would be lost: a
  // caption 80 wide gets a control of 68.
  const int width = natural.cx * 85 / 100, height = natural.cy + 2;
  struct Case {
    const char* cls;
    DWORD style;
  } cases[] = {{"STATIC", SS_LEFT}, {"STATIC", SS_RIGHT}, {"STATIC", SS_CENTER}, {"BUTTON", BS_AUTOCHECKBOX}};
  int id = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.style));
    const int extra = c.style == BS_AUTOCHECKBOX ? 20 : 0;  // room for the box itself
    HWND control = Make(c.cls, c.style, id++, {20, 20, 20 + width + extra, 20 + height}, caption);
    UpdateWindow(frame_);
    DialogDriver(frame_).Settle();
    const std::vector<uint32_t> image = CaptureWindowImage(control);
    ASSERT_EQ(image.size(), size_t(width + extra) * height);
    // The bottom right pixel serves as the background colour.
    const uint32_t face = image[size_t(height - 1) * (width + extra) + (width + extra) - 1];
    // First and last columns holding anything but background. The scan starts after the check
    // box's own square, so only the caption counts.
    int first = -1, last = -1;
    for (int x = extra; x < width + extra; ++x)
      for (int y = 0; y < height; ++y)
        if (image[size_t(y) * (width + extra) + x] != face) {
          if (first < 0) first = x;
          last = x;
        }
    ASSERT_GE(first, 0) << "no caption drawn";
    // With a caption of 80 the drawn part must span more than 56 of the 68 columns. A caption
    // wrapped after its first word would fall well short of that.
    EXPECT_GT(last - first, natural.cx * 7 / 10) << "only a part of the caption is drawn";
    // Each case uses the same place, so the control has to go before the next one is drawn there.
    DestroyWindow(control);
  }
}

// A combo box's scroll bar style belongs to its drop-down list: the field keeps its whole width
// and draws no scroll bar beside its own button.
TEST_F(ControlTest, AComboBoxGivesItsScrollBarStyleToItsList) {
  HWND plain = Make("COMBOBOX", CBS_DROPDOWNLIST, 20, {10, 10, 150, 100});
  HWND scrolled = Make("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 21, {10, 40, 150, 130});
  // The style bit is taken off the window itself, so code that reads it back does not find a
  // scroll bar on the field.
  EXPECT_FALSE(GetWindowLong(scrolled, GWL_STYLE) & WS_VSCROLL);
  RECT a{}, b{};
  GetClientRect(plain, &a);
  GetClientRect(scrolled, &b);
  EXPECT_EQ(a.right - a.left, b.right - b.left);
  int wa = 0, ha = 0, wb = 0, hb = 0;
  EXPECT_EQ(casarix::CaptureScreenImage(plain, &wa, &ha), casarix::CaptureScreenImage(scrolled, &wb, &hb));
  DestroyWindow(plain);
  DestroyWindow(scrolled);
}

TEST_F(ControlTest, ListBoxSortsKeepsPointerDataAndExtendsSelections) {
  HWND lb = Make("LISTBOX", LBS_SORT | LBS_EXTENDEDSEL | LBS_NOTIFY, 10, {10, 10, 150, 200});
  // Added out of order and in mixed case: sorting ignores case, so "Ash" and "ash2" both come
  // before "birch".
  for (const char* s : {"birch", "Ash", "cedar", "ash2"}) SendMessage(lb, LB_ADDSTRING, 0, (LPARAM)s);
  const char* expected[] = {"Ash", "ash2", "birch", "cedar"};
  int values[4];
  for (int i = 0; i < 4; ++i) {
    char buf[16];
    EXPECT_EQ(SendMessage(lb, LB_GETTEXT, i, (LPARAM)buf), (LRESULT)std::strlen(expected[i]));
    EXPECT_STREQ(buf, expected[i]);
    // Addresses serve as item data because they need the full width of a pointer; stored in
    // anything narrower they would not compare equal.
    SendMessage(lb, LB_SETITEMDATA, i, (LPARAM)&values[i]);
  }
  EXPECT_EQ(SendMessage(lb, LB_ADDSTRING, 0, (LPARAM)"b"), 2) << "after ash2, before birch";
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 3, 0), (LRESULT)&values[2]) << "data moves with its item";
  // The list is now Ash, zz, ash2, b, birch, cedar. The new item starts with data 0, and deleting
  // it returns the 5 items left.
  EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, 1, (LPARAM)"zz"), 1) << "inserting never sorts";
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 1, 0), 0);
  EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 1, 0), 5);
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 1, 0), (LRESULT)&values[1]);
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 9, 0), LB_ERR);
  // Searching after index -1 starts at the first item. This call matches beginnings and the next
  // one whole texts, both without regard to case; "BI" finds birch at 3, after Ash, ash2 and b.
  EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, (WPARAM)-1, (LPARAM)"BI"), 3);
  EXPECT_EQ(SendMessage(lb, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"ASH2"), 1);

  // Click, Shift+click, Ctrl+click.
  auto clickItem = [&](int i, WPARAM keys) {
    RECT r{};
    SendMessage(lb, LB_GETITEMRECT, i, (LPARAM)&r);
    if (keys & MK_SHIFT) InjectKeyDown(VK_SHIFT);
    if (keys & MK_CONTROL) InjectKeyDown(VK_CONTROL);
    InjectClick(lb, VK_LBUTTON, 5, (r.top + r.bottom) / 2);
    if (keys & MK_SHIFT) InjectKeyUp(VK_SHIFT);
    if (keys & MK_CONTROL) InjectKeyUp(VK_CONTROL);
    DialogDriver(frame_).Settle();
  };
  auto selected = [&] {
    int items[8];
    int n = (int)SendMessage(lb, LB_GETSELITEMS, 8, (LPARAM)items);
    // LB_ERR is negative; the lower bound of 0 turns it into an empty list and not an invalid
    // range.
    return std::vector<int>(items, items + std::max(0, n));
  };
  // The plain click sets the anchor at 0, Shift extends the selection from there to 2, and Ctrl
  // then takes item 1 out again.
  clickItem(0, 0);
  clickItem(2, MK_SHIFT);
  EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2}));
  clickItem(1, MK_CONTROL);
  EXPECT_EQ(selected(), (std::vector<int>{0, 2}));
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 0, 0), LB_ERR) << "multiple selection lists have no single choice";
  int changes = 0;
  for (const Seen& s : SeenMessages())
    changes += s.message == WM_COMMAND && (HWND)s.lParam == lb && HIWORD(s.wParam) == LBN_SELCHANGE;
  // One for each click. Changes the program makes with messages are not reported back to it.
  EXPECT_EQ(changes, 3);
}

TEST_F(ControlTest, ScrollBarReportsEveryCodeAndItsThumbMovesOnlyBySetScrollPos) {
  ScopedVirtualClock clock(1000);
  HWND sb = Make("SCROLLBAR", SBS_HORZ, 20, {10, 10, 210, 26});
  // The range is 0 to 109 with a page of 10, so the highest position is 109 - 10 + 1 = 100 and 50
  // puts the thumb in the middle.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 109, 10, 50, 0};
  EXPECT_EQ(SetScrollInfo(sb, SB_CTL, &si, TRUE), 50);
  DialogDriver d(frame_);
  struct Row {
    const char* what;
    std::function<void()> act;
    std::vector<Report> expected;
  };
  // The number is captured by value because the returned function runs long after this one has
  // ended; the control and driver outlive it and are used by reference.
  auto click = [&](int x) { return [&, x] { InjectClick(sb, VK_LBUTTON, x, 8), d.Settle(); }; };
  auto keys = [&](int vk) { return [&, vk] { SetFocus(sb), InjectKey(vk), d.Settle(); }; };
  // On a bar 200 wide, 3 and 196 fall on the end arrows, while 25 and 180 fall on the track to
  // either side of the centred thumb.
  const Row rows[] = {
      {"left arrow", click(3), {{WM_HSCROLL, SB_LINEUP, 0}, {WM_HSCROLL, SB_ENDSCROLL, 0}}},
      {"right arrow", click(196), {{WM_HSCROLL, SB_LINEDOWN, 0}, {WM_HSCROLL, SB_ENDSCROLL, 0}}},
      {"left of the thumb", click(25), {{WM_HSCROLL, SB_PAGEUP, 0}, {WM_HSCROLL, SB_ENDSCROLL, 0}}},
      {"right of the thumb", click(180), {{WM_HSCROLL, SB_PAGEDOWN, 0}, {WM_HSCROLL, SB_ENDSCROLL, 0}}},
      {"Home", keys(VK_HOME), {{WM_HSCROLL, SB_TOP, 0}, {WM_HSCROLL, SB_ENDSCROLL, 0}}},
      {"End", keys(VK_END), {{WM_HSCROLL, SB_BOTTOM, 0}, {WM_HSCROLL, SB_ENDSCROLL, 0}}},
      {"Right key", keys(VK_RIGHT), {{WM_HSCROLL, SB_LINEDOWN, 0}, {WM_HSCROLL, SB_ENDSCROLL, 0}}},
  };
  // Compared again after the clicks, keys and drag, which must leave the picture unchanged.
  std::vector<uint32_t> before = CaptureWindowImage(sb);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SeenMessages().clear();
    r.act();
    EXPECT_EQ(ReportsFrom(sb), r.expected);
  }
  // Dragging the thumb reports positions; the thumb stays where the program put it.
  SeenMessages().clear();
  d.Drag(20, {104, 8}, {150, 8}, 2);
  std::vector<Report> drag = ReportsFrom(sb);
  ASSERT_GE(drag.size(), 4u);
  EXPECT_EQ(drag[0].code, SB_THUMBTRACK);
  EXPECT_GT(drag[0].pos, 50);
  // Counted from the end, since the number of tracking reports depends on how many moves arrive;
  // the last two are the final position and the end of scrolling.
  EXPECT_EQ(drag[drag.size() - 3].code, SB_THUMBTRACK);
  EXPECT_EQ(drag[drag.size() - 2].code, SB_THUMBPOSITION);
  EXPECT_EQ(drag[drag.size() - 2].pos, drag[drag.size() - 3].pos);
  EXPECT_EQ(drag.back().code, SB_ENDSCROLL);
  // A scroll bar only reports. Until the program answers by setting a position, the stored one
  // stays at 50.
  EXPECT_EQ(GetScrollPos(sb, SB_CTL), 50);
  EXPECT_EQ(CaptureWindowImage(sb), before);
  EXPECT_EQ(SetScrollPos(sb, SB_CTL, 500, TRUE), 50) << "returns the old position";
  EXPECT_EQ(GetScrollPos(sb, SB_CTL), 100) << "the highest the page allows";
  EXPECT_NE(CaptureWindowImage(sb), before);
}

TEST_F(ControlTest, WindowScrollBarsKeepTheirOwnNumbers) {
  struct Row {
    int bar;
    int min, max, page, pos;
    int expectedPos;
  };
  // A position is kept between the minimum and max - page + 1: for -10 to 10 with page 5 that is
  // 10 - 5 + 1 = 6, so 9 becomes 6. In the range 5 to 5, -3 becomes 5.
  const Row rows[] = {{SB_VERT, 0, 100, 0, 30, 30}, {SB_HORZ, -10, 10, 5, 9, 6}, {SB_VERT, 5, 5, 0, -3, 5}};
  for (const Row& r : rows) {
    SCROLLINFO si{sizeof si, SIF_ALL, r.min, r.max, (UINT)r.page, r.pos, 0};
    EXPECT_EQ(SetScrollInfo(frame_, r.bar, &si, FALSE), r.expectedPos);
    SCROLLINFO back{sizeof back, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(frame_, r.bar, &back));
    EXPECT_EQ(back.nMin, r.min);
    EXPECT_EQ(back.nMax, r.max);
    EXPECT_EQ(back.nPos, r.expectedPos);
    int lo = 0, hi = 0;
    EXPECT_TRUE(GetScrollRange(frame_, r.bar, &lo, &hi));
    EXPECT_EQ(lo, r.min);
    EXPECT_EQ(hi, r.max);
  }
  // The last row changed the vertical bar after the horizontal one was set, and 6 is still there.
  EXPECT_EQ(GetScrollPos(frame_, SB_HORZ), 6) << "the bars are separate";
  EXPECT_FALSE(GetScrollInfo(frame_, 7, nullptr));
  // Showing a bar also sets its style bit on the window.
  EXPECT_TRUE(ShowScrollBar(frame_, SB_VERT, TRUE));
  EXPECT_TRUE(GetWindowLong(frame_, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ControlTest, WindowScrollBarsReportPressesWithoutAControl) {
  ScopedVirtualClock clock(1000);
  RegisterTestClass("CtlTestPane", 0, (HBRUSH)(COLOR_WINDOW + 1));
  HWND pane = CreateWindowEx(0, "CtlTestPane", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10, 200, 200, frame_,
                             nullptr, nullptr, nullptr);
  ASSERT_NE(pane, nullptr);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
  SetScrollInfo(pane, SB_VERT, &si, TRUE);
  RECT c{};
  GetClientRect(pane, &c);
  // The bar lies outside the client area, so its middle is half a bar's width beyond the client's
  // right edge.
  int x = c.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
  auto reports = [&] {
    std::vector<Report> out;
    for (const Seen& s : SeenMessages())
      if (s.hwnd == pane && s.message == WM_VSCROLL) {
        // Zero tells the window that its own bar is speaking and not a scroll bar control.
        EXPECT_EQ(s.lParam, 0);
        out.push_back({s.message, LOWORD(s.wParam), (SHORT)HIWORD(s.wParam)});
      }
    return out;
  };
  DialogDriver d(frame_);
  InjectMouseDown(pane, VK_LBUTTON, x, c.bottom - 3);
  InjectDelay(10);
  InjectMouseUp(pane, VK_LBUTTON, x, c.bottom - 3);
  d.Settle();
  EXPECT_EQ(reports(), (std::vector<Report>{{WM_VSCROLL, SB_LINEDOWN, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}));
  // The thumb (at the top, below the arrow) dragged halfway down.
  SeenMessages().clear();
  int arrow = GetSystemMetrics(SM_CXVSCROLL);
  // Arrow buttons are as long as the bar is wide. At position 0 the thumb begins right below the
  // upper one, so 3 pixels further is on the thumb.
  InjectMouseDown(pane, VK_LBUTTON, x, arrow + 3);
  InjectDelay(10);
  InjectMouseMove(pane, x, c.bottom / 2);
  InjectDelay(10);
  InjectMouseUp(pane, VK_LBUTTON, x, c.bottom / 2);
  d.Settle();
  std::vector<Report> drag = reports();
  // One mouse move gives one tracking report, followed by the final position and the end.
  ASSERT_EQ(drag.size(), 3u);
  EXPECT_EQ(drag[0].code, SB_THUMBTRACK);
  // The highest position is 99 - 10 + 1 = 90, so halfway down is about 45. The bounds leave room
  // for the thumb's length and for where it was gripped.
  EXPECT_GT(drag[0].pos, 30);
  EXPECT_LT(drag[0].pos, 60);
  EXPECT_EQ(drag[1], (Report{WM_VSCROLL, SB_THUMBPOSITION, drag[0].pos}));
  EXPECT_EQ(drag[2].code, SB_ENDSCROLL);
  EXPECT_EQ(GetScrollPos(pane, SB_VERT), 0);
}

TEST_F(ControlTest, SizeGripSizesItsParent) {
  ScopedVirtualClock clock(1000);
  RegisterTestClass("CtlTestTool", 0, (HBRUSH)(COLOR_BTNFACE + 1));
  HWND tool = CreateWindowEx(WS_EX_TOOLWINDOW, "CtlTestTool", "Tool", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME,
                             20, 20, 150, 120, frame_, nullptr, nullptr, nullptr);
  RECT c{};
  GetClientRect(tool, &c);
  int size = GetSystemMetrics(SM_CXVSCROLL);
  // Placed in the lower right corner of the tool window's client area. The grip sizes its parent,
  // so the parent here is the tool and not the frame.
  HWND grip = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, c.right - size, c.bottom - size,
                             size, size, tool, nullptr, nullptr, nullptr);
  ASSERT_NE(grip, nullptr);
  RECT before{};
  GetWindowRect(tool, &before);
  InjectMouseDown(grip, VK_LBUTTON, 5, 5);
  InjectDelay(10);
  // From 5, 5 to 35, 25 the pointer travels 30 across and 20 down, and the tool must grow by
  // exactly that while its left edge stays put.
  InjectMouseMove(grip, 35, 25);
  InjectDelay(10);
  InjectMouseUp(grip, VK_LBUTTON, 35, 25);
  DialogDriver(frame_).Settle();
  RECT after{};
  GetWindowRect(tool, &after);
  EXPECT_EQ(after.right - after.left, before.right - before.left + 30);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 20);
  EXPECT_EQ(after.left, before.left);
}

TEST_F(ControlTest, TrackbarFollowsTheUserAndReportsTrackCodes) {
  HWND tb = Make("msctls_trackbar32", WS_TABSTOP, 30, {10, 10, 210, 40});
  SendMessage(tb, TBM_SETRANGE, TRUE, MAKELONG(0, 10));
  SendMessage(tb, TBM_SETPAGESIZE, 0, 3);
  SendMessage(tb, TBM_SETPOS, TRUE, 5);
  EXPECT_EQ(SendMessage(tb, TBM_GETPOS, 0, 0), 5);
  DialogDriver d(frame_);
  // Ends past the right end of a control 200 wide, so the position has to stop at the range's end,
  // 10.
  d.Drag(30, {100, 15}, {205, 15}, 3);
  std::vector<Report> drag = ReportsFrom(tb);
  ASSERT_GE(drag.size(), 4u);
  // All reports but the last three are tracking; those three are the final position, the end of
  // tracking and the released capture, in that order.
  for (size_t i = 0; i + 3 < drag.size(); ++i) EXPECT_EQ(drag[i].code, TB_THUMBTRACK);
  EXPECT_EQ(drag[drag.size() - 4].pos, 10);
  EXPECT_EQ(drag[drag.size() - 3], (Report{WM_HSCROLL, TB_THUMBPOSITION, 10}));
  EXPECT_EQ(drag[drag.size() - 2], (Report{WM_HSCROLL, TB_ENDTRACK, 0}));
  EXPECT_EQ(drag.back(), (Report{WM_NOTIFY, (int)NM_RELEASEDCAPTURE, 0}));
  EXPECT_EQ(SendMessage(tb, TBM_GETPOS, 0, 0), 10);
  EXPECT_EQ(GetFocus(), tb);
  struct Row {
    int vk;
    int code, pos;
  };
  // Each row starts where the one before it stopped: 10, one line back to 9, one page of 3 back to
  // 6, then 0 and 10.
  const Row rows[] = {{VK_LEFT, TB_LINEUP, 9}, {VK_PRIOR, TB_PAGEUP, 6}, {VK_HOME, TB_TOP, 0}, {VK_END, TB_BOTTOM, 10}};
  for (const Row& r : rows) {
    SeenMessages().clear();
    d.Key(r.vk);
    // Reports caused by keys carry no position. Unlike the scroll bar, the trackbar has already
    // moved, so a program asks it with TBM_GETPOS.
    EXPECT_EQ(ReportsFrom(tb), (std::vector<Report>{{WM_HSCROLL, r.code, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}}));
    EXPECT_EQ(SendMessage(tb, TBM_GETPOS, 0, 0), r.pos);
  }
  SendMessage(tb, TBM_SETRANGEMAX, FALSE, 4);
  EXPECT_EQ(SendMessage(tb, TBM_GETPOS, 0, 0), 4) << "kept inside a narrower range";
}

TEST_F(ControlTest, ProgressBarMessagesReturnWhatWasBefore) {
  HWND pb = Make("msctls_progress32", 0, 40, {10, 10, 110, 20});
  // Answers with the range in force before, here the default of 0 to 100.
  EXPECT_EQ(SendMessage(pb, PBM_SETRANGE, 0, MAKELPARAM(0, 50)), MAKELRESULT(0, 100));
  EXPECT_EQ(SendMessage(pb, PBM_SETPOS, 20, 0), 0);
  EXPECT_EQ(SendMessage(pb, PBM_SETSTEP, 15, 0), 10);
  // Each call returns the position before it: 20 goes to 35 with a step of 15, a delta of 10 makes
  // 45, and the next step makes 60, which is 10 past the end at 50.
  EXPECT_EQ(SendMessage(pb, PBM_STEPIT, 0, 0), 20);
  EXPECT_EQ(SendMessage(pb, PBM_DELTAPOS, 10, 0), 35);
  EXPECT_EQ(SendMessage(pb, PBM_STEPIT, 0, 0), 45);
  EXPECT_EQ(SendMessage(pb, PBM_GETPOS, 0, 0), 10) << "past the end it starts again";
  // Setting a position stops at the end of the range, where stepping starts again from the
  // beginning.
  EXPECT_EQ(SendMessage(pb, PBM_SETPOS, 999, 0), 10);
  EXPECT_EQ(SendMessage(pb, PBM_GETPOS, 0, 0), 50);
  PBRANGE range{};
  // 70000 does not fit in 16 bits, so the range goes in as two whole parameters and comes back
  // through the structure.
  SendMessage(pb, PBM_SETRANGE32, 100, 70000);
  EXPECT_EQ(SendMessage(pb, PBM_GETRANGE, TRUE, (LPARAM)&range), 100);
  EXPECT_EQ(range.iHigh, 70000);
}

TEST_F(ControlTest, ButtonImagesStatesAndOwnerDrawing) {
  HWND push = Make("BUTTON", BS_PUSHBUTTON | BS_BITMAP, 50, {10, 10, 60, 40});
  HBITMAP a = CreateBitmap(8, 8, 1, 32, nullptr), b = CreateBitmap(8, 8, 1, 32, nullptr);
  EXPECT_EQ(SendMessage(push, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)a), 0);
  // The replaced image is handed back to the caller, who can then delete it, as done below once
  // the button no longer shows it.
  EXPECT_EQ(SendMessage(push, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)b), (LRESULT)a) << "the old image comes back";
  SendMessage(push, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED, (LRESULT)BST_PUSHED);
  DeleteObject(a);

  HWND three = Make("BUTTON", BS_AUTO3STATE, 51, {10, 50, 100, 70}, "Mixed");
  DialogDriver d(frame_);
  std::vector<LRESULT> states;
  for (int i = 0; i < 3; ++i) {
    d.Click(51);
    states.push_back(SendMessage(three, BM_GETCHECK, 0, 0));
  }
  // Three clicks go through the whole cycle and end where they began.
  EXPECT_EQ(states, (std::vector<LRESULT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));

  HWND owner = Make("BUTTON", BS_OWNERDRAW, 52, {10, 80, 60, 100});
  // Draws at once, so the request has reached ParentProc before it is examined.
  UpdateWindow(owner);
  ASSERT_FALSE(Draws().empty());
  EXPECT_EQ(Draws().back().itemAction, ODA_DRAWENTIRE);
  EXPECT_EQ(Draws().back().CtlType, ODT_BUTTON);
  EXPECT_EQ(Draws().back().CtlID, 52u);
  EXPECT_EQ(Draws().back().hwndItem, owner);
  // The item rectangle is in the button's own coordinates: 60 - 10 = 50 wide, wherever the button
  // stands.
  EXPECT_EQ(Draws().back().rcItem.right, 50);
  Draws().clear();
  SeenMessages().clear();
  InjectMouseDown(owner, VK_LBUTTON, 5, 5);
  // Settling between press and release gives the pressed look a drawing of its own.
  d.Settle();
  InjectMouseUp(owner, VK_LBUTTON, 5, 5);
  d.Settle();
  std::vector<std::pair<UINT, UINT>> draws;
  for (const DRAWITEMSTRUCT& di : Draws()) draws.push_back({di.itemAction, di.itemState});
  // The press first moves the focus and then selects, the release only takes the selection away;
  // the focus stays in the state throughout.
  EXPECT_EQ(draws, (std::vector<std::pair<UINT, UINT>>{
                       {ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}, {ODA_SELECT, ODS_FOCUS}}));
  bool clicked = false;
  for (const Seen& s : SeenMessages())
    clicked = clicked || (s.message == WM_COMMAND && (HWND)s.lParam == owner && HIWORD(s.wParam) == BN_CLICKED);
  EXPECT_TRUE(clicked);
  EnableWindow(owner, FALSE);
  Draws().clear();
  RedrawWindow(owner, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_FALSE(Draws().empty());
  // The disabled state stands alone: the focus that the click had given the button no longer
  // shows.
  EXPECT_EQ(Draws().back().itemState, ODS_DISABLED);
}

TEST_F(ControlTest, EditFieldsTypeByTheirStyles) {
  struct Row {
    const char* what;
    DWORD style;
    int height;  // pixels
    int limit;   // EM_LIMITTEXT, 0: none
    // Keys without Shift, so 'A' types "a" unless the field turns it into upper case.
    std::vector<int> keys;  // virtual keys typed
    std::string text;
    // A change sends EN_UPDATE before drawing and EN_CHANGE after. A key that changes nothing
    // sends neither, though one stopped by the length limit sends EN_MAXTEXT.
    std::vector<int> codes;  // after EN_SETFOCUS
    size_t beeps;
  };
  const int kBack = VK_BACK, kEnter = VK_RETURN;
  const Row rows[] = {
      {"digits only", ES_NUMBER, 20, 0, {'1', 'A', '2'}, "12", {EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}, 1},
      {"read-only", ES_READONLY, 20, 0, {'A', kBack}, "", {}, 0},
      {"upper case", ES_UPPERCASE, 20, 0, {'A', 'B'}, "AB", {EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}, 0},
      {"limit", 0, 20, 2, {'A', 'B', 'C'}, "ab", {EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_MAXTEXT}, 0},
      {"single-line Enter", 0, 20, 0, {'A', kEnter}, "a", {EN_UPDATE, EN_CHANGE}, 0},
      {"backspace", 0, 20, 0, {'A', 'B', kBack}, "a",
       {EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}, 0},
      {"tall multi-line takes Enter", ES_MULTILINE, 80, 0, {'A', kEnter, 'B'}, "a\r\nb",
       {EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}, 0},
      {"multi-line backspace joins lines", ES_MULTILINE, 80, 0, {'A', kEnter, kBack}, "a",
       {EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}, 0},
  };
  DialogDriver d(frame_);
  int id = 70;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    HWND e = Make("EDIT", r.style | WS_BORDER, ++id, {10, 10, 200, 10 + r.height});
    if (r.limit) SendMessage(e, EM_LIMITTEXT, r.limit, 0);
    ClearBeepLog();
    // The focus is given before the list is cleared, so EN_SETFOCUS is not among the codes
    // compared.
    SetFocus(e);
    SeenMessages().clear();
    for (int vk : r.keys) InjectKey(vk);
    d.Settle();
    std::string text(64, '\0');
    // GetWindowText returns the length without the terminating zero, which cuts the string to its
    // real size.
    text.resize(GetWindowText(e, text.data(), 64));
    EXPECT_EQ(text, r.text);
    std::vector<int> codes;
    for (const Seen& s : SeenMessages())
      if (s.message == WM_COMMAND && (HWND)s.lParam == e) codes.push_back(HIWORD(s.wParam));
    EXPECT_EQ(codes, r.codes);
    EXPECT_EQ(BeepLog().size(), r.beeps);
    DestroyWindow(e);
  }
}

// Ctrl+A selects a field's whole text, as in every edit control: the next key types over it. It
// once typed nothing and left the caret where it was.
TEST_F(ControlTest, CtrlASelectsTheWholeText) {
  struct Row {
    const char* what;
    DWORD style;
    const char* text;
    std::string after;  // once 'B' is typed
  };
  const Row rows[] = {
      {"single-line", ES_AUTOHSCROLL, "2'-6\"abc", "b"},
      {"multi-line", ES_MULTILINE, "one\r\ntwo", "b"},
      {"read-only", ES_READONLY, "kept", "kept"},
  };
  DialogDriver d(frame_);
  int id = 90;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    HWND e = Make("EDIT", r.style | WS_BORDER, ++id, {10, 10, 200, 60});
    SetWindowText(e, r.text);
    SetFocus(e);
    // An empty selection after the first character, so a selection from 0 to the end can only come
    // from Ctrl+A.
    SendMessage(e, EM_SETSEL, 1, 1);
    InjectKeyDown(VK_CONTROL);
    InjectKey('A');
    InjectKeyUp(VK_CONTROL);
    d.Settle();
    // Starting values that no correct answer contains, so a pair left unwritten fails the checks.
    DWORD start = 9, end = 0;
    SendMessage(e, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, 0u);
    // A line break counts as two characters here: "one\r\ntwo" is selected from 0 to 8.
    EXPECT_EQ(end, (DWORD)std::strlen(r.text));
    InjectKey('B');
    d.Settle();
    std::string text(64, '\0');
    text.resize(GetWindowText(e, text.data(), 64));
    // The typed letter replaces everything selected, while the read-only field lets its text be
    // selected but not changed.
    EXPECT_EQ(text, r.after);
    DestroyWindow(e);
  }
}

// Selected text reads light on the highlight, as the system colours pair them.
TEST_F(ControlTest, SelectedEditTextTakesTheHighlightTextColour) {
  // The field never gets the focus here, and ES_NOHIDESEL keeps its selection drawn all the same.
  HWND e = Make("EDIT", ES_AUTOHSCROLL | ES_NOHIDESEL, 81, {10, 10, 110, 30});
  SetWindowText(e, "8888");
  SendMessage(e, EM_SETSEL, 0, -1);
  UpdateWindow(frame_);
  DialogDriver(frame_).Settle();
  RECT rc;
  GetClientRect(e, &rc);
  const int w = rc.right;
  const std::vector<uint32_t> image = CaptureWindowImage(e);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  auto rgb = [](uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); };
  // The highlight's box, then the digits' pixels inside it.
  int left = w, right = -1, top = 1 << 20, bottom = -1;
  for (size_t k = 0; k < image.size(); ++k)
    if (rgb(image[k]) == highlight) {
      // Turns a position in the image into column and row: with a width of 100, pixel 250 is
      // column 50 of row 2.
      const int x = int(k % size_t(w)), y = int(k / size_t(w));
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  // The box starts inside out, with its right edge at -1, so it stays that way when no pixel has
  // the highlight colour.
  ASSERT_GE(right, left) << "no highlight";
  size_t light = 0, dark = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const uint32_t p = image[size_t(y) * size_t(w) + size_t(x)];
      if (rgb(p) == highlight) continue;
      // Smoothed edges mix text and background, so pixels are sorted by average brightness and
      // counted instead of being compared with one exact colour.
      const int grey = int(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
      (grey > 128 ? light : dark) += 1;
    }
  EXPECT_GT(light, 10u) << "the digits are drawn in the highlight text colour";
  EXPECT_LT(dark, light) << "not in the window text colour";
  DestroyWindow(e);
}

TEST_F(ControlTest, EditLinesSelectionAndFormatRectangle) {
  HWND e = Make("EDIT", ES_MULTILINE | ES_AUTOVSCROLL, 80, {10, 10, 200, 100});
  SetWindowText(e, "first\r\nsecond line\r\n");
  // The text ends with a line break, and the empty line after it counts as a line too.
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 3);
  char buf[32];
  *(WORD*)buf = 4;
  // EM_GETLINE adds no terminating zero, so the next check takes exactly four characters.
  EXPECT_EQ(SendMessage(e, EM_GETLINE, 1, (LPARAM)buf), 4) << "cut to the size in the first word";
  EXPECT_EQ(std::string(buf, 4), "seco");
  *(WORD*)buf = sizeof buf;
  EXPECT_EQ(SendMessage(e, EM_GETLINE, 2, (LPARAM)buf), 0);
  // "first" and its break take 7 characters, so the second line starts at 7. EM_LINELENGTH takes a
  // character position and not a line number: 8 lies in "second line", 11 long.
  EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 1, 0), 7);
  EXPECT_EQ(SendMessage(e, EM_LINELENGTH, 8, 0), 11);
  SendMessage(e, EM_SETSEL, 0, -1);
  DWORD a = 1, b = 0;
  EXPECT_EQ(SendMessage(e, EM_GETSEL, (WPARAM)&a, (LPARAM)&b), MAKELRESULT(0, 20));
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(b, 20u);
  // The ends may come in either order. Characters 2 to 8 go and X takes their place: "fi", X, then
  // the rest from position 9, "cond line".
  SendMessage(e, EM_SETSEL, 9, 2);
  SendMessage(e, EM_REPLACESEL, 0, (LPARAM)"X");
  char all[32];
  GetWindowText(e, all, sizeof all);
  EXPECT_STREQ(all, "fiXcond line\r\n");
  RECT r{5, 5, 50, 30}, back{};
  SendMessage(e, EM_SETRECT, 0, (LPARAM)&r);
  SendMessage(e, EM_GETRECT, 0, (LPARAM)&back);
  EXPECT_TRUE(EqualRect(&r, &back));
  SendMessage(e, EM_SETRECT, 0, 0);
  SendMessage(e, EM_GETRECT, 0, (LPARAM)&back);
  EXPECT_FALSE(EqualRect(&r, &back)) << "NULL puts the default back";
  HWND password = Make("EDIT", ES_PASSWORD, 81, {10, 120, 100, 140});
  EXPECT_EQ(SendMessage(password, EM_GETPASSWORDCHAR, 0, 0), '*');
}

TEST_F(ControlTest, PictureStaticsLoadTheirImagesAndSwapThem) {
  // The images come from the template's own resources, and the dialog handles its messages without
  // a procedure of the program's.
  HWND dlg = CreateDialogParam(nullptr, MAKEINTRESOURCE(2007), frame_, nullptr, 0);
  ASSERT_NE(dlg, nullptr) << "a NULL procedure is allowed";
  HWND icon = GetDlgItem(dlg, 701), picture = GetDlgItem(dlg, 702);
  EXPECT_NE(SendMessage(icon, STM_GETIMAGE, IMAGE_ICON, 0), 0);
  HANDLE bitmap = (HANDLE)SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0);
  ASSERT_NE(bitmap, nullptr);
  RECT rc{};
  GetWindowRect(icon, &rc);
  EXPECT_EQ(rc.right - rc.left, GetSystemMetrics(SM_CXICON)) << "icons keep their own size";
  ShowWindow(dlg, SW_SHOWNOACTIVATE);
  UpdateWindow(dlg);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, bitmap);
  COLORREF corner = GetPixel(mem, 0, 0);
  // The bitmap is taken out of the memory context before that is deleted; it belongs to the
  // picture control and must stay usable.
  SelectObject(mem, old);
  DeleteDC(mem);
  uint32_t shown = WindowPixel(picture, 0, 0);
  // Compares the bitmap's first pixel with the one on the control, so the image is known to be
  // drawn and not merely stored.
  EXPECT_EQ(RGB((shown >> 16) & 0xFF, (shown >> 8) & 0xFF, shown & 0xFF), corner);
  HBITMAP other = CreateBitmap(4, 4, 1, 32, nullptr);
  EXPECT_EQ(SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)other), (LRESULT)bitmap);
  EXPECT_EQ(SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), (LRESULT)other);
  DestroyWindow(dlg);
  // The control was given this bitmap but does not own it, so the test deletes it once the dialog
  // is gone.
  DeleteObject(other);
}

TEST_F(ControlTest, OwnerDrawnListAsksForItemHeightAndDrawsEachItem) {
  // Cleared before the list is made, because the question about item height can come while it is
  // being created.
  Measures().clear();
  HWND lb = Make("LISTBOX", LBS_OWNERDRAWFIXED | LBS_NOTIFY, 90, {10, 10, 110, 110});
  int data[3];
  // LB_ADDSTRING returns the new item's index, which goes straight on as the item to attach the
  // data to.
  for (int i = 0; i < 3; ++i) SendMessage(lb, LB_SETITEMDATA, SendMessage(lb, LB_ADDSTRING, 0, (LPARAM) "x"), (LPARAM)&data[i]);
  SendMessage(lb, LB_SETCURSEL, 1, 0);
  Draws().clear();
  RedrawWindow(lb, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // Items of a fixed height are measured once for the whole list, not once for each item.
  ASSERT_EQ(Measures().size(), 1u);
  EXPECT_EQ(Measures()[0].CtlType, ODT_LISTBOX);
  EXPECT_EQ(Measures()[0].CtlID, 90u);
  ASSERT_EQ(Draws().size(), 3u);
  for (UINT i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const DRAWITEMSTRUCT& di = Draws()[i];
    EXPECT_EQ(di.CtlType, ODT_LISTBOX);
    EXPECT_EQ(di.itemID, i);
    EXPECT_EQ(di.itemData, (ULONG_PTR)&data[i]);
    // The height of 20 comes from ParentProc's answer, so the items start at 0, 20 and 40.
    EXPECT_EQ(di.rcItem.top, (LONG)i * 20);
    EXPECT_EQ(di.rcItem.bottom - di.rcItem.top, 20);
    EXPECT_EQ((di.itemState & ODS_SELECTED) != 0, i == 1);
  }
  RECT r{};
  SendMessage(lb, LB_GETITEMRECT, 2, (LPARAM)&r);
  EXPECT_EQ(r.top, 40);
}

// The library's tool tips ran off the screen's right edge: a tip is kept on the screen, moved
// left at its right edge and above the cursor at its bottom.
TEST_F(ControlTest, AToolTipStaysOnTheScreen) {
  ScopedVirtualClock clock(1000);
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_GT(screenW, 400);
  HWND tip = MakeTip();
  ASSERT_NE(tip, nullptr);
  // The tool covers the frame's whole client area, and its text is long enough to run over the
  // screen's edge from a cursor near it.
  TOOLINFO ti = RectTool(9, {0, 0, 500, 400}, "Walnut Armchair ------ (Width:2'-4\", Height:3'-1\") and a long description");
  ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, (LPARAM)&ti));
  DialogDriver d(frame_);
  const struct {
    int frameX, frameY;  // the frame's place; the cursor goes 10 in from its client's far corner
  } cases[] = {{screenW - 120, 40}, {40, screenH - 140}, {screenW - 120, screenH - 140}, {40, 40}};
  // Puts the cursor near the right edge, near the bottom, near both, and near neither.
  for (const auto& c : cases) {
    MoveWindow(frame_, c.frameX, c.frameY, 500, 400, TRUE);
    d.Settle();
    RECT client{};
    GetClientRect(frame_, &client);
    // Keeps the cursor about 30 short of the screen's edge, counted from the frame: with the frame
    // 120 from the right edge, x is 120 - 30 = 90.
    POINT at{std::min<LONG>(client.right - 10, screenW - c.frameX - 30), std::min<LONG>(client.bottom - 10, screenH - c.frameY - 30)};
    if (c.frameX == 40) at.x = 20;
    if (c.frameY == 40) at.y = 20;
    InjectMouseMove(frame_, at.x, at.y);
    d.Settle();
    // Virtual time passes the delay a tip waits before it shows. The move has to settle first, as
    // it starts that delay.
    clock.advance(600);
    d.Settle();
    ASSERT_TRUE(IsWindowVisible(tip)) << c.frameX << "," << c.frameY;
    RECT r{};
    GetWindowRect(tip, &r);
    EXPECT_GE(r.left, 0) << c.frameX << "," << c.frameY;
    EXPECT_LE(r.right, screenW) << c.frameX << "," << c.frameY;
    EXPECT_GE(r.top, 0) << c.frameX << "," << c.frameY;
    EXPECT_LE(r.bottom, screenH) << c.frameX << "," << c.frameY;
    InjectMouseMove(frame_, 600, 600);  // off the tool: the tip goes
    d.Settle();
  }
  DestroyWindow(tip);
}

TEST_F(ControlTest, ToolTipAsksForCallbackTextsAndWatchesSubclassedTools) {
  ScopedVirtualClock clock(1000);
  HWND tip = MakeTip();
  ASSERT_NE(tip, nullptr);
  HWND tool = Make("BUTTON", BS_PUSHBUTTON, 60, {10, 10, 60, 40}, "Wall");
  // Kept to show that adding the tool replaces its window procedure and that removing the tool
  // puts this one back.
  WNDPROC original = (WNDPROC)GetWindowLongPtr(tool, GWLP_WNDPROC);
  TOOLINFO ti{};
  // The tip takes this smaller structure size as well as the full one; the size of 12 at the end
  // of the test is refused.
  ti.cbSize = 44;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = frame_;
  ti.uId = (UINT_PTR)tool;
  // No text is stored. The tip asks the tool's parent with TTN_NEEDTEXT each time, and ParentProc
  // answers "Tip 60".
  ti.lpszText = LPSTR_TEXTCALLBACK;
  ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, (LPARAM)&ti));
  TOOLINFO rect = RectTool(7, {100, 100, 150, 150}, "Rectangle");
  ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, (LPARAM)&rect));
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
  EXPECT_NE((WNDPROC)GetWindowLongPtr(tool, GWLP_WNDPROC), original) << "TTF_SUBCLASS watches the tool";

  DialogDriver d(frame_);
  // Moves the mouse, lets the tip's delay pass and returns the text showing, or "(hidden)". It
  // clears the recorded messages first, so ReportsFrom(tip) afterwards covers this one move.
  auto hover = [&](HWND over, int x, int y) {
    SeenMessages().clear();
    InjectMouseMove(over, x, y);
    d.Settle();
    clock.advance(600);
    d.Settle();
    char text[64] = "";
    GetWindowText(tip, text, sizeof text);
    return std::string(IsWindowVisible(tip) ? text : "(hidden)");
  };
  EXPECT_EQ(hover(tool, 5, 5), "Tip 60");
  std::vector<Report> asked = ReportsFrom(tip);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ((UINT)asked[0].code, TTN_NEEDTEXT);
  EXPECT_EQ(hover(frame_, 120, 120), "Rectangle");
  EXPECT_TRUE(ReportsFrom(tip).empty()) << "a fixed text needs no question";
  EXPECT_EQ(hover(frame_, 300, 300), "(hidden)");

  rect.lpszText = (LPSTR) "Moved";
  rect.rect = {200, 200, 250, 250};
  // The tool is found by its window and id, which are the same as before. One message takes the
  // new text and the other the new rectangle, so both are sent.
  SendMessage(tip, TTM_UPDATETIPTEXT, 0, (LPARAM)&rect);
  SendMessage(tip, TTM_NEWTOOLRECT, 0, (LPARAM)&rect);
  EXPECT_EQ(hover(frame_, 120, 120), "(hidden)");
  EXPECT_EQ(hover(frame_, 220, 220), "Moved");
  // Switches all tips off without removing any tool; the count below still includes the rectangle.
  SendMessage(tip, TTM_ACTIVATE, FALSE, 0);
  EXPECT_EQ(hover(tool, 6, 6), "(hidden)");

  SendMessage(tip, TTM_DELTOOL, 0, (LPARAM)&ti);
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_EQ((WNDPROC)GetWindowLongPtr(tool, GWLP_WNDPROC), original) << "the tool's own procedure is back";
  // A tool without TTF_SUBCLASS learns of the mouse through TTM_RELAYEVENT.
  SendMessage(tip, TTM_ACTIVATE, TRUE, 0);
  TOOLINFO relayed{};
  relayed.cbSize = sizeof relayed;
  relayed.hwnd = frame_;
  relayed.uId = 8;
  relayed.rect = {300, 10, 350, 60};
  relayed.lpszText = (LPSTR) "Relayed";
  SendMessage(tip, TTM_ADDTOOL, 0, (LPARAM)&relayed);
  // The mouse is not moved here. The tip learns of it only from this relayed message, whose
  // position falls inside the new tool's rectangle.
  MSG move{frame_, WM_MOUSEMOVE, 0, MAKELPARAM(320, 30), 0, {}};
  SendMessage(tip, TTM_RELAYEVENT, 0, (LPARAM)&move);
  clock.advance(600);
  d.Settle();
  char shown[32] = "";
  GetWindowText(tip, shown, sizeof shown);
  EXPECT_TRUE(IsWindowVisible(tip));
  EXPECT_STREQ(shown, "Relayed");
  TOOLINFO tooSmall = rect;
  tooSmall.cbSize = 12;
  EXPECT_FALSE(SendMessage(tip, TTM_ADDTOOL, 0, (LPARAM)&tooSmall));
}

// Under a window manager a tip took a title bar and could take the next click: it was an ordinary
// frameless window there, and the topmost window under the point. It is a tip window the manager
// leaves alone, never the focus, and a point where it shows belongs to the window beneath.
TEST_F(ControlTest, ATipIsNoWindowOfTheManagersAndPointsGoThroughIt) {
  HWND tip = CreateWindowEx(WS_EX_TOPMOST, "tooltips_class32", "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, frame_,
                            nullptr, nullptr, nullptr);
  ASSERT_NE(tip, nullptr);
  HWND tool = Make("BUTTON", BS_PUSHBUTTON, 60, {10, 10, 60, 40}, "Wall");
  POINT at{20, 20};
  ClientToScreen(tool, &at);
  // Shown directly, with no tool or delay, and placed so that it covers the point tested on the
  // button.
  SetWindowPos(tip, HWND_TOPMOST, at.x - 5, at.y - 5, 80, 20, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ASSERT_TRUE(IsWindowVisible(tip));
  EXPECT_EQ(WindowFromPoint(at), tool) << "the point goes to the button beneath the tip";
  ui::Window* w = ui::Find(tip);
  ASSERT_TRUE(w && w->widget);
  const Qt::WindowFlags flags = w->widget->windowFlags();
  // Qt's window types share bits, so the type part is masked out and compared as a whole; testing
  // for single bits would also accept other types.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::ToolTip);
  EXPECT_TRUE(flags & Qt::WindowTransparentForInput);
  EXPECT_TRUE(flags & Qt::WindowDoesNotAcceptFocus);
  DestroyWindow(tip);
}

}  // namespace
}  // namespace casarix::testing
