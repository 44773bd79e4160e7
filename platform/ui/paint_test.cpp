/*
 * Drives the painting calls on small popup windows and compares the outcome with expected pixels,
 * message order, update rectangles and DC state. A test registers a window class with the style
 * and brush it needs, usually calls UpdateWindow so that nothing is left invalid, and then makes
 * the change it wants to measure. Results are read from the window's image, from the message log
 * the window procedures fill, or from the Qt widget's paint events. The log runs on until it is
 * cleared, so tests clear it just before the step whose messages they count.
 */
#include "platform/ui/internal.h"
#include "platform/ui/testing/ui_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPaintEvent>
#include <QtGui/QRegion>
#include <QtWidgets/QWidget>

namespace casarix::testing {
namespace {

class PaintTest : public UiTest {
 protected:
  // The window is a popup with no border, so a 40 by 30 window has a 40 by 30 client area and
  // image indexes can be worked out from w and h.
  HWND Make(const char* cls, UINT style, HBRUSH brush, int w = 40, int h = 30, WNDPROC proc = RecordingProc) {
    RegisterTestClass(cls, style, brush, proc);
    return CreateWindowEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr, nullptr, nullptr);
  }
};

// COLORREF keeps red in the low byte while the image has it above green and blue, under an opaque
// alpha. RGB(10, 200, 30) is 0x001EC80A and becomes 0xFF0AC81E.
constexpr uint32_t Pixel(COLORREF c) { return 0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

// The state a DC keeps, as one comparable record.
struct DcState {
  int rop2;
  COLORREF text;
  POINT pos, org;
  // Compared as a handle: a different pen with the same colour and width counts as changed state.
  HGDIOBJ pen;
  bool operator==(const DcState& o) const {
    return rop2 == o.rop2 && text == o.text && pos.x == o.pos.x && pos.y == o.pos.y && org.x == o.org.x &&
           org.y == o.org.y && pen == o.pen;
  }
};

DcState StateOf(HDC dc) {
  DcState s{};
  s.rop2 = GetROP2(dc);
  s.text = GetTextColor(dc);
  GetCurrentPositionEx(dc, &s.pos);
  GetWindowOrgEx(dc, &s.org);
  s.pen = GetCurrentObject(dc, OBJ_PEN);
  return s;
}

// Moves each field of DcState away from its default, so a DC that was reset cannot pass for one
// that kept its state. The values are absolute, so calling it again on a changed DC gives the same
// state.
void Change(HDC dc, HPEN pen) {
  SetROP2(dc, R2_NOTXORPEN);
  SetTextColor(dc, RGB(1, 2, 3));
  MoveToEx(dc, 7, 9, nullptr);
  SetWindowOrgEx(dc, -5, 4, nullptr);
  // The pen is left selected on purpose, as part of the state to be kept. It therefore has to
  // exist until the windows are gone.
  SelectObject(dc, pen);
}

TEST_F(PaintTest, OwnDcKeepsItsStateOthersGetDefaults) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  struct Case {
    UINT style;
    bool keeps;
  } cases[] = {{CS_OWNDC, true}, {0, false}, {CS_HREDRAW | CS_VREDRAW, false}};
  int n = 0;
  for (const Case& c : cases) {
    // The style belongs to the class, so each case needs a class name of its own.
    HWND h = Make(("Own" + std::to_string(n++)).c_str(), c.style, nullptr);
    HDC first = GetDC(h);
    DcState defaults = StateOf(first);
    Change(first, pen);
    DcState changed = StateOf(first);
    ReleaseDC(h, first);

    HDC second = GetDC(h);
    // Works both ways: CS_OWNDC must give the same handle again, and the other styles must give a
    // different one.
    EXPECT_EQ(second == first, c.keeps) << "same DC for the window's life";
    EXPECT_TRUE(StateOf(second) == (c.keeps ? changed : defaults)) << "GetDC, style " << c.style;
    ReleaseDC(h, second);

    InvalidateRect(h, nullptr, TRUE);
    PAINTSTRUCT ps;
    HDC painting = BeginPaint(h, &ps);
    EXPECT_TRUE(StateOf(painting) == (c.keeps ? changed : defaults)) << "BeginPaint, style " << c.style;
    // Dirties the DC inside the paint too, so the next GetDC shows whether painting leaks state
    // into an ordinary DC.
    Change(painting, pen);
    EndPaint(h, &ps);
    HDC third = GetDC(h);
    EXPECT_TRUE(StateOf(third) == (c.keeps ? changed : defaults)) << "after EndPaint, style " << c.style;
    ReleaseDC(h, third);
    DestroyWindow(h);
  }
  DeleteObject(pen);
}

TEST_F(PaintTest, EraseUsesTheClassBrushAndPaintDrawsInTheImage) {
  // Static, so the lambda can use it without a capture; only a lambda without captures converts to
  // a WNDPROC.
  static COLORREF drawn = RGB(10, 200, 30);
  auto proc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // Logged before it is handled. BeginPaint sends WM_ERASEBKGND from within WM_PAINT, so the log
    // has WM_PAINT first.
    SeenMessages().push_back({h, m, w, l});
    if (m == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      HBRUSH b = CreateSolidBrush(drawn);
      RECT r{5, 5, 10, 10};
      FillRect(dc, &r, b);
      DeleteObject(b);
      EndPaint(h, &ps);
      return 0;
    }
    return DefWindowProc(h, m, w, l);
  };
  // The drawing library's first handles are small numbers that read as system colours + 1:
  // keep the test's brush clear of them.
  std::vector<HPEN> spacers;
  for (int i = 0; i < 4; ++i) spacers.push_back(CreatePen(PS_SOLID, 1, 0));
  HBRUSH ghost = CreateSolidBrush(RGB(248, 248, 255));
  // A class brush may be a system colour number plus one or a real brush handle; one case for
  // each.
  struct Case {
    HBRUSH brush;
    uint32_t background;
  } cases[] = {{(HBRUSH)(COLOR_BTNFACE + 1), Pixel(RGB(192, 192, 192))}, {ghost, Pixel(RGB(248, 248, 255))}};
  int n = 0;
  for (const Case& c : cases) {
    HWND h = Make(("Erase" + std::to_string(n++)).c_str(), 0, c.brush, 40, 30, proc);
    SeenMessages().clear();
    UpdateWindow(h);
    EXPECT_EQ(MessagesOf(h, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    int w = 0, hgt = 0;
    std::vector<uint32_t> image = CaptureWindowImage(h, &w, &hgt);
    ASSERT_EQ(w, 40);
    ASSERT_EQ(hgt, 30);
    EXPECT_EQ(image[0], c.background);
    // Row 29, column 39 of a 40-pixel-wide image: the bottom right pixel, so the erase reached the
    // far corner.
    EXPECT_EQ(image[29 * 40 + 39], c.background);
    EXPECT_EQ(WindowPixel(h, 5, 5), Pixel(drawn));
    EXPECT_EQ(WindowPixel(h, 9, 9), Pixel(drawn));
    // FillRect leaves out the right and bottom edges, so 9,9 is the last pixel drawn and 10,10
    // still shows the background.
    EXPECT_EQ(WindowPixel(h, 10, 10), c.background);
    RECT r;
    EXPECT_FALSE(GetUpdateRect(h, &r, FALSE)) << "painting validated the window";
  }
  DeleteObject(ghost);
  for (HPEN p : spacers) DeleteObject(p);
}

TEST_F(PaintTest, BeginPaintClipsToTheUpdateRectAndReportsIt) {
  HWND h = Make("ClipClass", 0, (HBRUSH)(COLOR_WINDOW + 1));
  UpdateWindow(h);
  RECT part{10, 10, 20, 15};
  // With erase FALSE the background is left alone, so what is outside the rectangle keeps the
  // white of the first paint.
  InvalidateRect(h, &part, FALSE);
  RECT u;
  ASSERT_TRUE(GetUpdateRect(h, &u, FALSE));
  EXPECT_TRUE(EqualRect(&u, &part));
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  EXPECT_TRUE(EqualRect(&ps.rcPaint, &part));
  EXPECT_FALSE(ps.fErase);
  RECT all{0, 0, 40, 30};
  // Fills far more than the update rectangle; only the clipping of the paint DC can keep the rest
  // white.
  FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
  EndPaint(h, &ps);
  EXPECT_EQ(WindowPixel(h, 10, 10), 0xFF000000u);
  EXPECT_EQ(WindowPixel(h, 19, 14), 0xFF000000u);
  EXPECT_EQ(WindowPixel(h, 20, 14), 0xFFFFFFFFu) << "outside the update rectangle";
  EXPECT_EQ(WindowPixel(h, 9, 9), 0xFFFFFFFFu);
}

TEST_F(PaintTest, ResizeKeepsPixelsFillsNewAreaAndInvalidatesPerClassStyle) {
  struct Case {
    UINT style;
    RECT expectedUpdate;
  } cases[] = {{0, {0, 0, 60, 50}}, {CS_HREDRAW | CS_VREDRAW, {0, 0, 60, 50}}};
  int n = 0;
  for (const Case& c : cases) {
    HWND h = Make(("Resize" + std::to_string(n++)).c_str(), c.style, (HBRUSH)(COLOR_BTNSHADOW + 1));
    UpdateWindow(h);
    HDC dc = GetDC(h);
    RECT mark{0, 0, 3, 3};
    // Marks the old top left corner, to tell kept pixels from ones filled again with the class
    // brush.
    FillRect(dc, &mark, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ReleaseDC(h, dc);
    MoveWindow(h, 0, 0, 60, 50, TRUE);
    EXPECT_EQ(WindowPixel(h, 1, 1), 0xFF000000u) << "old pixels stay top-left";
    // Read before any new paint: the resize itself has to fill the added area.
    EXPECT_EQ(WindowPixel(h, 55, 45), Pixel(RGB(128, 128, 128))) << "new area gets the class brush";
    RECT u;
    ASSERT_TRUE(GetUpdateRect(h, &u, FALSE));
    if (c.style) {
      EXPECT_TRUE(EqualRect(&u, &c.expectedUpdate)) << "CS_HREDRAW|CS_VREDRAW: all of it";
    } else {
      EXPECT_EQ(u.right, 60);
      EXPECT_EQ(u.bottom, 50);
      EXPECT_TRUE(u.left == 40 || u.top == 30 || u.left == 0) << "the new strips";
    }
    // Drops the update left by growing, so that the next check sees only what shrinking adds.
    ValidateRect(h, nullptr);
    // Shrinking invalidates nothing without CS_H/VREDRAW.
    MoveWindow(h, 0, 0, 50, 40, TRUE);
    EXPECT_EQ(GetUpdateRect(h, &u, FALSE) != 0, c.style != 0);
  }
}

TEST_F(PaintTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
  HWND h = Make("ScrollClass", 0, (HBRUSH)(COLOR_WINDOW + 1));
  UpdateWindow(h);
  HDC dc = GetDC(h);
  RECT mark{2, 2, 4, 4};
  FillRect(dc, &mark, (HBRUSH)GetStockObject(BLACK_BRUSH));
  ReleaseDC(h, dc);
  RECT uncovered;
  // The mark at 2..3 moves by 5 to 7..8, and columns 0 to 4 are uncovered, which gives the
  // rectangle 0,0,5,30.
  EXPECT_EQ(ScrollWindowEx(h, 5, 0, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE), 2);
  EXPECT_EQ(WindowPixel(h, 7, 2), 0xFF000000u);
  EXPECT_EQ(WindowPixel(h, 8, 3), 0xFF000000u);
  RECT expected{0, 0, 5, 30};
  EXPECT_TRUE(EqualRect(&uncovered, &expected));
  RECT u;
  ASSERT_TRUE(GetUpdateRect(h, &u, FALSE));
  EXPECT_TRUE(EqualRect(&u, &expected));
}

TEST_F(PaintTest, RedrawWindowUpdateNowPaintsChildrenSynchronously) {
  HWND top = Make("RedrawClass", 0, (HBRUSH)(COLOR_WINDOW + 1), 100, 100);
  // Shares the parent's class, so its messages go to the same log; the window handle tells them
  // apart.
  HWND child = CreateWindowEx(0, "RedrawClass", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top, (HMENU)1, nullptr,
                              nullptr);
  // Uses up the paints due from creation, which would otherwise be counted below.
  UpdateWindow(top);
  SeenMessages().clear();
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // A null window counts messages of every window: one WM_PAINT for the parent and one for the
  // child.
  EXPECT_EQ(MessagesOf(nullptr, {WM_PAINT}).size(), 2u);
  EXPECT_EQ(MessagesOf(child, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  SeenMessages().clear();
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
  EXPECT_EQ(MessagesOf(nullptr, {WM_PAINT}), (std::vector<UINT>{WM_PAINT}));
  // A hidden window is not painted, and its update stays for later.
  ShowWindow(top, SW_HIDE);
  // Invalid again, so it is the hidden state that keeps UpdateWindow from painting and not the
  // lack of an update.
  InvalidateRect(top, nullptr, TRUE);
  SeenMessages().clear();
  UpdateWindow(top);
  EXPECT_TRUE(MessagesOf(nullptr, {WM_PAINT}).empty());
}

TEST_F(PaintTest, WindowDcDrawsOverChildrenFromTheOuterCornerAndXorLeavesNothing) {
  HWND top = Make("FrameDc", 0, (HBRUSH)(COLOR_WINDOW + 1), 100, 80);
  SetWindowLongPtr(top, GWL_STYLE, WS_POPUP | WS_BORDER | WS_VISIBLE);
  // The border style was set after creation; SWP_FRAMECHANGED has the frame worked out again with
  // it.
  SetWindowPos(top, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  HWND child = CreateWindowEx(0, "FrameDc", "", WS_CHILD | WS_VISIBLE, 20, 20, 40, 30, top, (HMENU)1, nullptr, nullptr);
  UpdateWindow(top);
  std::vector<uint32_t> childBefore = CaptureWindowImage(child);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  // R2_NOTXORPEN is its own inverse: red over white gives red, and red over that red gives white
  // again. The second pass must therefore undo the first.
  for (int pass = 0; pass < 2; ++pass) {
    HDC dc = GetWindowDC(top);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN) << "defaults at every GetWindowDC";
    SetROP2(dc, R2_NOTXORPEN);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 0, 30, nullptr);  // window coordinates: across the border and the child
    LineTo(dc, 100, 30);
    SelectObject(dc, old);
    // Fetched after drawing and used only before ReleaseDC, which may drop the overlay. The check
    // after the release looks it up afresh.
    ui::Overlay* ov = ui::Find(top)->overlay.get();
    ASSERT_NE(ov, nullptr);
    if (pass == 0) {
      EXPECT_NE(ov->pixels[30 * 100 + 0], ov->snapshot[30 * 100 + 0]) << "the border is part of the window DC";
      // The images are 100 pixels wide, so this is row 30, column 40, which lies within the child.
      EXPECT_NE(ov->pixels[30 * 100 + 40], ov->snapshot[30 * 100 + 40]) << "over the child";
      EXPECT_EQ(ov->snapshot[30 * 100 + 40], 0xFFFFFFFFu) << "the child's image is in the snapshot";
    }
    ReleaseDC(top, dc);
    EXPECT_EQ(ui::Find(top)->overlay != nullptr, pass == 0) << "drawn twice, the overlay is gone";
  }
  EXPECT_EQ(CaptureWindowImage(child), childBefore) << "the child's own image is untouched";
  DeleteObject(pen);
}

// What Qt is asked to show of a widget: the regions of its paint events.
class ShownRegions : public QObject {
 public:
  // The widget must outlive this object, whose destructor takes the filter off it again.
  explicit ShownRegions(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
  ~ShownRegions() override { widget_->removeEventFilter(this); }
  // Returning false lets the widget go on to handle the event, so watching does not stop the
  // painting. Regions add up until the test clears them.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) shown += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion shown;

 private:
  QWidget* widget_;
};

void Show() {
  // Window messages go first, as handling them may ask Qt for repaints that processEvents then
  // delivers.
  Pump();
  QCoreApplication::processEvents();
}

TEST_F(PaintTest, EveryPieceDrawnOutsideAPaintIsShown) {
  // The window asks Qt once for the box of all its image has changed since it was last shown; what
  // changes after a paint must be asked for again, or it would stay unseen.
  HWND w = Make("PaintShown", 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 60, 40);
  // Gets the first showing of the whole window out of the way before the spy starts, or it would
  // cover both pieces.
  Show();
  ShownRegions spy(ui::Find(w)->widget);
  // Qt reports regions in widget coordinates, while drawing is in client coordinates; the insets
  // convert between them.
  const ui::Insets e = ui::EdgeInsets(*ui::Find(w));
  HDC dc = GetDC(w);
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // Far apart, so a request that covered only the first or only the last piece would miss the
  // other.
  const RECT a{2, 2, 4, 4}, b{50, 30, 52, 32};
  FillRect(dc, &a, black);
  FillRect(dc, &b, black);
  Show();
  EXPECT_TRUE(spy.shown.contains(QRect(e.left + 2, e.top + 2, 2, 2)));
  EXPECT_TRUE(spy.shown.contains(QRect(e.left + 50, e.top + 30, 2, 2)));
  spy.shown = QRegion();
  FillRect(dc, &a, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));  // inside the box asked for before
  Show();
  EXPECT_TRUE(spy.shown.contains(QRect(e.left + 2, e.top + 2, 2, 2)));
  ReleaseDC(w, dc);
}

}  // namespace
}  // namespace casarix::testing
