/*
 * Drives the window layer through its public calls and checks the results and the messages each
 * window receives. Procedures append to one shared log, SeenMessages, which tests clear just
 * before the step they measure. MessagesOf then picks out the listed messages of one window, or of
 * all windows when given nullptr, in the order they arrived. Mouse input is injected first and
 * takes effect in Pump, so results are read after it.
 */
#include "platform/ui/testing/ui_fixture.h"

#include <clocale>
#include <cstdint>

namespace casarix::testing {
namespace {

class WindowTest : public UiTest {};

// A filter, not an expected order: messages outside the list can come and go without breaking the
// comparison. The two destruction messages are included so that a window torn down during creation
// would show up.
const std::vector<UINT> kLifeMessages = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,   WM_SIZE,
                                         WM_MOVE,     WM_SHOWWINDOW, WM_DESTROY,  WM_NCDESTROY};

TEST_F(WindowTest, CreationSendsMessagesInOrder) {
  RegisterTestClass("LifeClass");
  struct Case {
    DWORD style;
    std::vector<UINT> expected;
  } cases[] = {
      {WS_OVERLAPPEDWINDOW, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
      {WS_OVERLAPPEDWINDOW | WS_VISIBLE, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}},
      {WS_POPUP | WS_BORDER | WS_VISIBLE, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}},
  };
  for (const Case& c : cases) {
    SeenMessages().clear();
    // Registered as LifeClass and created as lifeclass, so each case also depends on class names
    // ignoring case.
    HWND hwnd = CreateWindowEx(0, "lifeclass", "Life", c.style, 10, 20, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // Compared before DestroyWindow, which would add WM_DESTROY and WM_NCDESTROY to the same
    // handle's messages.
    EXPECT_EQ(MessagesOf(hwnd, kLifeMessages), c.expected) << std::hex << c.style;
    EXPECT_EQ(IsWindowVisible(hwnd) != 0, (c.style & WS_VISIBLE) != 0);
    DestroyWindow(hwnd);
  }
}

TEST_F(WindowTest, CreateStructReachesCreateAndMinusOneFails) {
  // Static because a lambda that serves as a WNDPROC can't capture; static locals are reachable
  // without a capture.
  static LPVOID seenParam;
  static LRESULT answer;
  auto proc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // This procedure replaces the recording one, so it has to log for itself or MessagesOf would
    // find nothing.
    SeenMessages().push_back({h, m, w, l});
    if (m == WM_CREATE) {
      seenParam = ((CREATESTRUCT*)l)->lpCreateParams;
      return answer;
    }
    return DefWindowProc(h, m, w, l);
  };
  RegisterTestClass("CreateAnswer", 0, nullptr, proc);
  // Just its address matters: a unique value that must arrive unchanged in lpCreateParams.
  int token = 0;
  answer = 0;
  HWND ok = CreateWindowEx(0, "CreateAnswer", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, &token);
  EXPECT_NE(ok, nullptr);
  EXPECT_EQ(seenParam, &token);
  SeenMessages().clear();
  answer = -1;
  HWND failed = CreateWindowEx(0, "CreateAnswer", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(failed, nullptr);
  ASSERT_FALSE(SeenMessages().empty());
  // The failed call returned no handle, so it is recovered from the first message the window was
  // sent.
  HWND gone = SeenMessages().front().hwnd;
  EXPECT_FALSE(IsWindow(gone));
  // Even a window whose WM_CREATE failed gets both destruction messages, so cleanup placed there
  // runs in that case as well.
  EXPECT_EQ(MessagesOf(gone, {WM_CREATE, WM_DESTROY, WM_NCDESTROY}),
            (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

// The tree is top with children a and b, and a1 inside a. Two levels are needed to tell a
// depth-first walk from one that goes level by level.
TEST_F(WindowTest, DestructionGoesParentFirstThenNcDestroyChildrenFirst) {
  RegisterTestClass("TreeClass");
  HWND top = CreateWindowEx(0, "TreeClass", "top", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  HWND a = CreateWindowEx(0, "TreeClass", "a", WS_CHILD, 0, 0, 50, 50, top, (HMENU)1, nullptr, nullptr);
  HWND a1 = CreateWindowEx(0, "TreeClass", "a1", WS_CHILD, 0, 0, 10, 10, a, (HMENU)2, nullptr, nullptr);
  HWND b = CreateWindowEx(0, "TreeClass", "b", WS_CHILD, 60, 0, 50, 50, top, (HMENU)3, nullptr, nullptr);
  SeenMessages().clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : SeenMessages())
    if (s.message == WM_DESTROY || s.message == WM_NCDESTROY) order.push_back({s.hwnd, s.message});
  // WM_DESTROY visits each parent before its children, a1 before b. WM_NCDESTROY visits children
  // before their parent, so top comes last.
  std::vector<std::pair<HWND, UINT>> expected = {
      {top, WM_DESTROY},    {a, WM_DESTROY},    {a1, WM_DESTROY},   {b, WM_DESTROY},
      {a1, WM_NCDESTROY},   {a, WM_NCDESTROY},  {b, WM_NCDESTROY},  {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  for (HWND h : {top, a, a1, b}) EXPECT_FALSE(IsWindow(h));
  // Created after four handles were released, when a table that recycled free entries would hand
  // one of them out again.
  HWND again = CreateWindowEx(0, "TreeClass", "new", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  for (HWND h : {top, a, a1, b}) EXPECT_NE(again, h) << "handles are never reused";
}

TEST_F(WindowTest, WindowDataSlotsHoldFullPointers) {
  RegisterTestClass("DataClass", 0, nullptr, RecordingProc, DLGWINDOWEXTRA);
  RegisterTestClass("FourBytes", 0, nullptr, RecordingProc, 4);
  HWND dlg = CreateWindowEx(0, "DataClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND small = CreateWindowEx(0, "FourBytes", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Both 32-bit halves are nonzero, so a slot cut to 32 bits would fail the comparison.
  const LONG_PTR pointer = (LONG_PTR)0x123456789ABCDEF0ull;
  struct Slot {
    HWND hwnd;
    int index;
  } slots[] = {{small, 0}, {small, GWLP_USERDATA}, {dlg, DWLP_USER}, {dlg, 0}};
  for (const Slot& s : slots) {
    // Fresh slots return 0 as the previous value. Adding the index gives each offset its own
    // number, ending in DEF0 at 0, DEF8 at DWLP_USER and DEDB at -21.
    EXPECT_EQ(SetWindowLongPtr(s.hwnd, s.index, pointer + s.index), 0);
  }
  // A second pass after all the writes, so a write that spilled into a neighbouring slot is
  // noticed.
  for (const Slot& s : slots) EXPECT_EQ(GetWindowLongPtr(s.hwnd, s.index), pointer + s.index) << s.index;
  EXPECT_EQ(GetWindowLongPtr(small, 4), 0) << "past the declared bytes";
  EXPECT_EQ(SetWindowLongPtr(small, 4, 5), 0);
}

TEST_F(WindowTest, ChildrenKeepCreationOrder) {
  RegisterTestClass("OrderClass");
  HWND top = CreateWindowEx(0, "OrderClass", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  std::vector<HWND> kids;
  for (int i = 0; i < 4; ++i)
    kids.push_back(CreateWindowEx(0, "OrderClass", "", WS_CHILD, 0, 0, 5, 5, top, (HMENU)(INT_PTR)(100 + i), nullptr,
                                  nullptr));
  EXPECT_EQ(GetWindow(top, GW_CHILD), kids[0]);
  EXPECT_EQ(GetWindow(kids[0], GW_HWNDNEXT), kids[1]);
  EXPECT_EQ(GetWindow(kids[0], GW_HWNDLAST), kids[3]);
  EXPECT_EQ(GetWindow(kids[3], GW_HWNDPREV), kids[2]);
  EXPECT_EQ(GetDlgItem(top, 102), kids[2]);
  EXPECT_EQ(GetDlgCtrlID(kids[3]), 103);
  // Reorders without moving. The children were 0, 1, 2, 3 and become 2, 0, 1, 3.
  SetWindowPos(kids[2], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), kids[2]);
  EXPECT_EQ(GetWindow(kids[2], GW_HWNDNEXT), kids[0]);
  std::vector<HWND> enumerated;
  EnumChildWindows(
      top, [](HWND h, LPARAM l) -> BOOL { ((std::vector<HWND>*)l)->push_back(h); return TRUE; },
      (LPARAM)&enumerated);
  EXPECT_EQ(enumerated.size(), 4u);
  // The four children share the class but aren't top-level, so top is the match. It has no
  // WS_VISIBLE, which shows that hidden windows are found too.
  EXPECT_EQ(FindWindow("ORDERCLASS", nullptr), top);
}

TEST_F(WindowTest, SetParentMovesAWindowBetweenParents) {
  RegisterTestClass("MoveParent");
  HWND one = CreateWindowEx(0, "MoveParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND two = CreateWindowEx(0, "MoveParent", "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND view = CreateWindowEx(0, "MoveParent", "", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, one, (HMENU)5, nullptr, nullptr);
  EXPECT_EQ(SetParent(view, two), one);
  EXPECT_EQ(GetParent(view), two);
  EXPECT_EQ(GetWindow(one, GW_CHILD), nullptr);
  EXPECT_EQ(GetDlgItem(two, 5), view);
  POINT p{0, 0};
  ClientToScreen(view, &p);
  // The view keeps its position of 10, and the new parent's client area starts at 200.
  EXPECT_EQ(p.x, 210) << "the position stays relative to the new parent";
  EXPECT_EQ(SetParent(view, view), nullptr) << "not inside itself";
  // Destroying the new parent must take the view along, which proves that it really changed trees.
  DestroyWindow(two);
  EXPECT_FALSE(IsWindow(view));
}

TEST_F(WindowTest, ToolWindowCaptionMovesEdgeSizesCloseBoxCloses) {
  RegisterTestClass("FrameTool");
  // A popup at 0, 0 without a frame, so its client coordinates equal screen coordinates and can be
  // compared directly with GetWindowRect.
  HWND top = CreateWindowEx(0, "FrameTool", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  HWND tool = CreateWindowEx(0, "FrameTool", "3D View", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                             20, 20, 120, 100, top, (HMENU)9, nullptr, nullptr);
  Pump();
  // Points are in the top window's client, which does not move.
  struct Case {
    POINT down, up;
    // The second case starts where the first ended. After the move the tool spans 50 to 170, so x
    // 168 lies in its 4 pixel right frame, and y 100 is well away from the corners.
    RECT expected;
  } cases[] = {
      {{44, 33}, {74, 63}, {50, 50, 170, 150}},     // caption: moved by 30, 30
      {{168, 100}, {188, 100}, {50, 50, 190, 150}},  // right edge: 20 wider
  };
  for (const Case& c : cases) {
    InjectMouseDown(top, VK_LBUTTON, c.down.x, c.down.y);
    // Moves in thirds of the way; the last step, i = 3, lands exactly on the release point, so
    // integer division loses nothing there.
    for (int i = 1; i <= 3; ++i)
      InjectMouseMove(top, c.down.x + (c.up.x - c.down.x) * i / 3, c.down.y + (c.up.y - c.down.y) * i / 3);
    InjectMouseUp(top, VK_LBUTTON, c.up.x, c.up.y);
    Pump();
    RECT r;
    GetWindowRect(tool, &r);
    EXPECT_TRUE(EqualRect(&r, &c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  EXPECT_FALSE(MessagesOf(tool, {WM_SIZING}).empty());
  EXPECT_TRUE(MessagesOf(tool, {WM_LBUTTONUP}).empty()) << "the drag consumed its mouse messages";
  EXPECT_EQ(GetCapture(), nullptr);
  // The tool now starts at 50, 50 and is 140 wide, which puts the click at 180, 62: inside the
  // caption, 10 pixels from the right edge.
  InjectClick(top, VK_LBUTTON, 50 + 140 - 10, 50 + 12);  // the close box
  Pump();
  EXPECT_FALSE(IsWindow(tool));
}

TEST_F(WindowTest, PressInAnotherTopLevelWindowActivatesIt) {
  RegisterTestClass("ActivateClass");
  HWND first = CreateWindowEx(0, "ActivateClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND second = CreateWindowEx(0, "ActivateClass", "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  // Creating a visible top-level window activates it, so the last one created is active.
  EXPECT_EQ(GetActiveWindow(), second);
  SeenMessages().clear();
  InjectClick(first, VK_LBUTTON, 5, 5);
  Pump();
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), first);
  // One WM_ACTIVATE for the window losing activation and one for the window gaining it, both
  // before the button message is delivered.
  EXPECT_EQ(MessagesOf(nullptr, {WM_ACTIVATE, WM_LBUTTONDOWN}),
            (std::vector<UINT>{WM_ACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}));
  // Hiding one hands activation to the other; hiding both leaves the program inactive.
  SeenMessages().clear();
  ShowWindow(first, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), second);
  ShowWindow(second, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  std::vector<WPARAM> app;
  // Switching from first to second stays within the program and sends second no WM_ACTIVATEAPP.
  // Hiding second as well leaves nothing active, hence the single FALSE.
  for (const Seen& s : SeenMessages())
    if (s.message == WM_ACTIVATEAPP && s.hwnd == second) app.push_back(s.wParam);
  EXPECT_EQ(app, (std::vector<WPARAM>{FALSE}));
}

TEST_F(WindowTest, GeometryFollowsTheMetricTable) {
  RegisterTestClass("GeoClass");
  struct Case {
    DWORD style, ex;
    // For the overlapped window, a frame of 4 on each side leaves 200 - 8 = 192 across, and 100 -
    // 8 - 19 for the caption = 73 down. The scroll bar case is 200 - 2 - 16 = 182, with the origin
    // unchanged because the bar sits on the right.
    RECT client;  // expected client size from a 200x100 window
    POINT origin;  // client origin relative to the window's corner
  } cases[] = {
      {WS_POPUP, 0, {0, 0, 200, 100}, {0, 0}},
      {WS_POPUP | WS_BORDER, 0, {0, 0, 198, 98}, {1, 1}},
      {WS_POPUP, WS_EX_CLIENTEDGE, {0, 0, 196, 96}, {2, 2}},
      {WS_POPUP | WS_BORDER | WS_VSCROLL, 0, {0, 0, 182, 98}, {1, 1}},
      {WS_OVERLAPPEDWINDOW, 0, {0, 0, 192, 73}, {4, 23}},
  };
  for (const Case& c : cases) {
    HWND h = CreateWindowEx(c.ex, "GeoClass", "", c.style, 30, 40, 200, 100, nullptr, nullptr, nullptr, nullptr);
    RECT rc, wr;
    GetClientRect(h, &rc);
    GetWindowRect(h, &wr);
    EXPECT_EQ(rc.right, c.client.right) << std::hex << c.style;
    EXPECT_EQ(rc.bottom, c.client.bottom) << std::hex << c.style;
    EXPECT_EQ(wr.left, 30);
    EXPECT_EQ(wr.bottom - wr.top, 100);
    POINT p{0, 0};
    ClientToScreen(h, &p);
    EXPECT_EQ(p.x, 30 + c.origin.x);
    EXPECT_EQ(p.y, 40 + c.origin.y);
    RECT adjusted = c.client;
    AdjustWindowRectEx(&adjusted, c.style & ~WS_VSCROLL, FALSE, c.ex);
    // Left out for the scroll bar case: AdjustWindowRectEx doesn't count the bar, so 182 would
    // grow to 184 and not to 200.
    if (!(c.style & WS_VSCROLL)) {
      EXPECT_EQ(adjusted.right - adjusted.left, 200) << std::hex << c.style;
    }
    DestroyWindow(h);
  }
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C") << "numbers keep '.' after the application starts";
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
  SetScreenSizeOverride(1024, 768);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  // Undoes the override so that the size doesn't carry over into later tests.
  SetScreenSizeOverride(0, 0);
}

TEST_F(WindowTest, VisibilityTextFocusAndMapping) {
  RegisterTestClass("StateClass");
  HWND top = CreateWindowEx(0, "StateClass", "Title", WS_POPUP, 100, 100, 200, 200, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowEx(0, "StateClass", "", WS_CHILD | WS_VISIBLE, 10, 20, 50, 50, top, (HMENU)7, nullptr, nullptr);
  EXPECT_FALSE(IsWindowVisible(child)) << "hidden ancestor";
  ShowWindow(top, SW_SHOW);
  // The child had WS_VISIBLE all along; showing its parent is enough.
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_EQ(GetActiveWindow(), top);

  std::string longText(300, 'x');
  SetWindowText(top, longText.c_str());
  EXPECT_EQ(GetWindowTextLength(top), 255);
  char buf[8];
  EXPECT_EQ(GetWindowText(top, buf, sizeof buf), 7);

  SeenMessages().clear();
  SetFocus(child);
  SetFocus(top);
  // Showing top gave it the focus, so the first SetFocus already has a window to take it from.
  // Each of the two calls then yields a kill and a set.
  EXPECT_EQ(MessagesOf(nullptr, {WM_SETFOCUS, WM_KILLFOCUS}),
            (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS, WM_KILLFOCUS, WM_SETFOCUS}));
  EXPECT_EQ(GetFocus(), top);

  POINT p{5, 5};
  MapWindowPoints(child, top, &p, 1);
  EXPECT_EQ(p.x, 15);
  EXPECT_EQ(p.y, 25);
  // WindowFromPoint takes screen coordinates: top starts at 100, 100, and 15, 25 in it falls
  // inside the child at 10, 20.
  EXPECT_EQ(WindowFromPoint(POINT{100 + 15, 100 + 25}), child);
  EXPECT_EQ(WindowFromPoint(POINT{100 + 150, 100 + 150}), top);
  EXPECT_TRUE(IsChild(top, child));
  EnableWindow(child, FALSE);
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_EQ(WindowFromPoint(POINT{100 + 15, 100 + 25}), top) << "a disabled child leaves the point to its parent";

  ShowWindow(top, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(top));
  ShowWindow(top, SW_RESTORE);
  RECT wr;
  GetWindowRect(top, &wr);
  // Restoring brings back the rectangle from before maximizing: left 100, and 100 + 200 = 300 on
  // the right.
  EXPECT_EQ(wr.left, 100);
  EXPECT_EQ(wr.right, 300);
}

TEST_F(WindowTest, CloseDestroysByDefaultAndClassLongsChange) {
  RegisterTestClass("CloseClass", 0, (HBRUSH)(COLOR_WINDOW + 1));
  HWND h = CreateWindowEx(0, "CloseClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
  // The previous value is 0 because the class was registered without a cursor.
  EXPECT_EQ(SetClassLongPtr(h, GCLP_HCURSOR, (LONG_PTR)cross), 0u);
  EXPECT_EQ(GetClassLongPtr(h, GCLP_HCURSOR), (ULONG_PTR)cross);
  EXPECT_EQ(GetClassLongPtr(h, GCLP_HBRBACKGROUND), (ULONG_PTR)(COLOR_WINDOW + 1));
  WNDCLASS wc;
  ASSERT_TRUE(GetClassInfo(nullptr, "closeCLASS", &wc));
  EXPECT_EQ(wc.hCursor, cross);
  EXPECT_FALSE(UnregisterClass("CloseClass", nullptr)) << "class still in use";
  // SendMessage returns after the procedure has run, so the window is already gone on the next
  // line and the class can be unregistered.
  SendMessage(h, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_TRUE(UnregisterClass("CloseClass", nullptr));
}

}  // namespace
}  // namespace casarix::testing
