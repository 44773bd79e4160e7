#include "platform/base/clock.h"
#include "platform/ui/testing/ui_fixture.h"

#include <QCursor>
#include <QGuiApplication>

#include <chrono>
#include <ctime>

namespace casarix::testing {
namespace {

class InputTest : public UiTest {
 protected:
  HWND MakeWindow(const char* cls, int x = 100, int y = 100, UINT style = 0) {
    RegisterTestClass(cls, style);
    HWND h = CreateWindowEx(0, cls, "", WS_POPUP | WS_VISIBLE, x, y, 200, 150, nullptr, nullptr, nullptr, nullptr);
    Pump();
    SeenMessages().clear();
    return h;
  }
  std::vector<MSG> Drain(HWND hwnd = nullptr) {
    std::vector<MSG> out;
    MSG m;
    while (PeekMessage(&m, hwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) out.push_back(m);
    return out;
  }
};

TEST_F(InputTest, MouseMovesCoalescePerWindowUntilOtherInput) {
  HWND h = MakeWindow("MoveClass");
  InjectMouseMove(h, 1, 1);
  InjectMouseMove(h, 2, 2);
  InjectMouseMove(h, 3, 4);
  InjectMouseDown(h, VK_LBUTTON, 3, 4);  // its own move to the same point merges too
  InjectMouseMove(h, 5, 6);
  InjectMouseMove(h, 7, 8);
  InjectMouseUp(h, VK_LBUTTON, 7, 8);
  std::vector<MSG> got = Drain(h);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(got[0].lParam, MAKELPARAM(3, 4));
  EXPECT_EQ(got[1].message, WM_LBUTTONDOWN);
  EXPECT_EQ(got[1].wParam & MK_LBUTTON, MK_LBUTTON);
  EXPECT_EQ(got[2].message, WM_MOUSEMOVE);
  EXPECT_EQ(got[2].lParam, MAKELPARAM(7, 8));
  EXPECT_EQ(got[2].wParam & MK_LBUTTON, MK_LBUTTON);
  EXPECT_EQ(got[3].message, WM_LBUTTONUP);
  EXPECT_EQ(got[3].wParam & MK_LBUTTON, 0u);
}

double CpuSeconds() { return (double)std::clock() / CLOCKS_PER_SEC; }

TEST_F(InputTest, PollingLoopSeesPressMovesAndReleaseWithoutDispatch) {
  HWND h = MakeWindow("PollClass");
  InjectMouseDown(h, VK_LBUTTON, 10, 10);
  for (int i = 1; i <= 5; ++i) InjectMouseMove(h, 10 + 10 * i, 10);
  InjectMouseUp(h, VK_LBUTTON, 60, 10);
  ASSERT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000) << "the press is taken by the first query";
  int polls = 0, lastX = -1, moves = 0;
  while (GetAsyncKeyState(VK_LBUTTON) & 0x8000) {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(h, &p);
    if (p.x != lastX) ++moves, lastX = p.x;
    ASSERT_LT(++polls, 1000);
  }
  EXPECT_EQ(lastX, 60);
  EXPECT_GE(moves, 3);
  EXPECT_TRUE(SeenMessages().empty()) << "no window procedure runs while polling";
  // The messages are queued all the same.
  std::vector<MSG> got = Drain(h);
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got.front().message, WM_MOUSEMOVE);
  EXPECT_EQ(got.back().message, WM_LBUTTONUP);
  // The low bit tells of a press since the last query, once.
  InjectClick(h, VK_RBUTTON, 5, 5);
  FlushInjected();
  EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 1);
  EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);
}

// What went wrong: the window layer's reset forgot windows, queue and key states but kept the
// cursor where the last test had left it, so a press at that point came without the move a new
// process sees first, and a test passed or failed by what ran before it.
TEST_F(InputTest, AResetLayerForgetsWhereTheCursorWas) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    HWND h = MakeWindow("ResetCursorClass");
    InjectMouseDown(h, VK_LBUTTON, 10, 10);
    InjectMouseUp(h, VK_LBUTTON, 10, 10);
    FlushInjected();
    std::vector<MSG> got = Drain(h);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front().message, WM_MOUSEMOVE);
    ResetWindowLayer();
  }
}

// Several keys from one pull: one scripted event taken, each key's state as GetAsyncKeyState
// gives it, the press bits cleared.
TEST_F(InputTest, SeveralKeysFromOnePull) {
  HWND h = MakeWindow("PollClass");
  InjectClick(h, VK_RBUTTON, 5, 5);
  FlushInjected();
  InjectMouseDown(h, VK_LBUTTON, 10, 10);
  InjectMouseUp(h, VK_LBUTTON, 10, 10);
  const int keys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  SHORT states[3] = {7, 7, 7};
  GetAsyncKeyStates(keys, states, 3);
  EXPECT_EQ(states[0] & 0x8000, 0x8000) << "the press, the one event taken";
  EXPECT_EQ(states[1], 1) << "pressed and released before";
  EXPECT_EQ(states[2], 0);
  GetAsyncKeyStates(keys, states, 3);
  EXPECT_EQ(states[0] & 0x8000, 0) << "the release, the next event";
  EXPECT_EQ(states[1], 0) << "the press bit told once";
}

// The query a loop makes before every pixel: a scripted press and its release are seen by the
// next query each, as GetAsyncKeyStates sees them; with nothing to come, thousands of queries
// neither wait nor move the clock.
TEST_F(InputTest, PeekedKeysSeeScriptedInputAtOnceAndNeverWait) {
  HWND h = MakeWindow("PeekClass");
  ScopedVirtualClock clock(5000);
  const int keys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  SHORT states[3] = {7, 7, 7};
  InjectMouseDown(h, VK_RBUTTON, 10, 10);
  PeekAsyncKeyStates(keys, states, 3);
  EXPECT_EQ(states[0], 0);
  EXPECT_EQ(states[1] & 0x8000, 0x8000) << "the press, taken by the first query";
  InjectMouseUp(h, VK_RBUTTON, 10, 10);
  PeekAsyncKeyStates(keys, states, 3);
  EXPECT_EQ(states[1] & 0x8000, 0) << "the release";
  Drain(h);
  const uint64_t start = ClockNowMs();
  for (int i = 0; i < 10000; ++i) PeekAsyncKeyStates(keys, states, 3);
  EXPECT_EQ(ClockNowMs(), start) << "no query waited";
  EXPECT_EQ(states[0] | states[1] | states[2], 0);
}

TEST_F(InputTest, IdlePollingDoesNotSpinTheProcessor) {
  MakeWindow("IdleClass");
  struct Case {
    const char* name;
    void (*poll)();
  } cases[] = {
      {"GetAsyncKeyState", [] { GetAsyncKeyState(VK_ESCAPE); }},
      {"GetCursorPos", [] { POINT p; GetCursorPos(&p); }},
      {"PeekMessage", [] { MSG m; PeekMessage(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE | PM_NOYIELD); }},
  };
  // A fixed number of polls rather than polling until a time: each one goes through the idle
  // wait (counted, so that part does not depend on the machine's speed); only the processor
  // share, which is what the test is about, is measured.
  constexpr unsigned long kPolls = 100;
  for (const Case& c : cases) {
    const unsigned long pulls = IdlePullCount();
    auto start = std::chrono::steady_clock::now();
    double cpu0 = CpuSeconds();
    for (unsigned long i = 0; i < kPolls; ++i) c.poll();
    double cpu = CpuSeconds() - cpu0;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(IdlePullCount() - pulls, kPolls) << c.name << ": every idle query yields";
    EXPECT_LT(wall, kPolls * 0.01) << c.name << ": queries still answer quickly";
    EXPECT_LT(cpu, wall * 0.5) << c.name << ": cpu " << cpu << " s over " << wall << " s";
  }
}

TEST_F(InputTest, DoubleClicksOnlyForDblclkClassesWithinTimeAndDistance) {
  struct Case {
    UINT style;
    unsigned gapMs;
    int dx;
    UINT second;
  } cases[] = {
      {CS_DBLCLKS, 100, 0, WM_LBUTTONDBLCLK}, {CS_DBLCLKS, 100, 2, WM_LBUTTONDBLCLK},
      {CS_DBLCLKS, 600, 0, WM_LBUTTONDOWN},   {CS_DBLCLKS, 100, 3, WM_LBUTTONDOWN},
      {0, 100, 0, WM_LBUTTONDOWN},
  };
  ScopedVirtualClock clock(5000);
  int n = 0;
  for (const Case& c : cases) {
    std::string name = "Dbl" + std::to_string(n++);
    HWND h = MakeWindow(name.c_str(), 100, 100, c.style);
    clock.advance(2000);
    InjectClick(h, VK_LBUTTON, 20, 20);
    InjectDelay(c.gapMs);
    InjectClick(h, VK_LBUTTON, 20 + c.dx, 20);
    InjectDelay(50);
    InjectClick(h, VK_LBUTTON, 20 + c.dx, 20);  // a third click starts again
    std::vector<UINT> downs;
    for (const MSG& m : Drain(h))
      if (m.message != WM_MOUSEMOVE && m.message != WM_LBUTTONUP) downs.push_back(m.message);
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0], WM_LBUTTONDOWN);
    EXPECT_EQ(downs[1], c.second) << "gap " << c.gapMs << " dx " << c.dx << " style " << c.style;
    UINT third = !(c.style & CS_DBLCLKS) ? WM_LBUTTONDOWN
                 : c.second == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN
                                                : WM_LBUTTONDBLCLK;
    EXPECT_EQ(downs[2], third);
    DestroyWindow(h);
  }
}

TEST_F(InputTest, DoubleClickSpeedComesFromTheSettings) {
  ScopedVirtualClock clock(5000);
  ASSERT_TRUE(WriteProfileString("windows", "DoubleClickSpeed", "200"));
  EXPECT_EQ(GetDoubleClickTime(), 200u);
  HWND h = MakeWindow("DblSpeed", 100, 100, CS_DBLCLKS);
  InjectClick(h, VK_LBUTTON, 20, 20);
  InjectDelay(300);
  InjectClick(h, VK_LBUTTON, 20, 20);
  int doubles = 0;
  for (const MSG& m : Drain(h)) doubles += m.message == WM_LBUTTONDBLCLK;
  EXPECT_EQ(doubles, 0) << "300 ms is too slow at 200";
}

TEST_F(InputTest, CaptorGetsAllMouseMessagesInItsClientCoordinates) {
  HWND left = MakeWindow("CapLeft", 100, 100);
  HWND right = CreateWindowEx(0, "CapLeft", "", WS_POPUP | WS_VISIBLE, 400, 100, 100, 100, nullptr, nullptr, nullptr,
                              nullptr);
  Pump();
  SetCapture(left);
  EXPECT_EQ(GetCapture(), left);
  InjectMouseDown(right, VK_LBUTTON, 10, 10);  // screen 410,110: left's client 310,10
  InjectMouseUp(left, VK_LBUTTON, -20, -30);
  std::vector<MSG> got = Drain();
  ASSERT_EQ(got.size(), 4u);
  for (const MSG& m : got) EXPECT_EQ(m.hwnd, left);
  EXPECT_EQ(got[1].message, WM_LBUTTONDOWN);
  EXPECT_EQ(GET_X_LPARAM(got[1].lParam), 310);
  EXPECT_EQ(GET_Y_LPARAM(got[1].lParam), 10);
  EXPECT_EQ(got[3].message, WM_LBUTTONUP);
  EXPECT_EQ(GET_X_LPARAM(got[3].lParam), -20);
  EXPECT_EQ(GET_Y_LPARAM(got[3].lParam), -30);
  SeenMessages().clear();
  ReleaseCapture();
  EXPECT_EQ(MessagesOf(left, {WM_CAPTURECHANGED}).size(), 1u);
  InjectMouseMove(right, 10, 10);
  got = Drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].hwnd, right);
}

// A loop holding the capture gets a press made over another window and hands it on: the press is
// made again where it was made, as that window takes it (a button's client press, a menu bar's
// title), with the capture let go and the press counted once.
TEST_F(InputTest, APressTheCaptorTookGoesAgainWhereItWasMade) {
  HWND captor = MakeWindow("RedeliverCaptor", 100, 100);
  HWND button = CreateWindowEx(0, "RedeliverCaptor", "", WS_POPUP | WS_VISIBLE, 400, 100, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_POPUP, (UINT_PTR)CreatePopupMenu(), "&File");
  HWND frame = CreateWindowEx(0, "RedeliverCaptor", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 400, 300, 200,
                              nullptr, bar, nullptr, nullptr);
  Pump();
  RECT title{};
  ASSERT_TRUE(GetMenuItemRect(frame, bar, 0, &title));
  POINT onTitle{title.left + 3, title.top + 3};
  ScreenToClient(frame, &onTitle);
  const struct {
    const char* name;
    HWND over;
    POINT at;  // in `over`'s client coordinates
    UINT message;
    WPARAM hit;  // a non-client press's hit-test code
  } cases[] = {
      {"a press on another window", button, {10, 20}, WM_LBUTTONDOWN, 0},
      {"a press on a menu bar's title", frame, onTitle, WM_NCLBUTTONDOWN, HTMENU},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetCapture(captor);
    InjectMouseDown(c.over, VK_LBUTTON, c.at.x, c.at.y);
    MSG press{};
    ASSERT_TRUE(PeekMessage(&press, captor, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    const DWORD presses = GetKeyPressCount(VK_LBUTTON);
    Drain();
    RedeliverPressWithoutCapture(press);
    EXPECT_EQ(GetCapture(), nullptr);
    MSG again{};
    ASSERT_TRUE(PeekMessage(&again, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(again.hwnd, c.over);
    EXPECT_EQ(again.message, c.message);
    if (c.message == WM_LBUTTONDOWN) {
      EXPECT_EQ(GET_X_LPARAM(again.lParam), c.at.x);
      EXPECT_EQ(GET_Y_LPARAM(again.lParam), c.at.y);
    } else {
      EXPECT_EQ(again.wParam, c.hit);
    }
    EXPECT_EQ(GetKeyPressCount(VK_LBUTTON), presses) << "the same press, counted once";
    EXPECT_NE(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0) << "the button is still held";
    InjectMouseUp(c.over, VK_LBUTTON, c.at.x, c.at.y);
    Drain();
  }
}

TEST_F(InputTest, KeysGoToTheFocusWindowAndKeyStateFollowsRetrieval) {
  HWND h = MakeWindow("KeyClass");
  SetFocus(h);
  InjectKeyDown(VK_CONTROL);
  InjectKeyDown('S');
  FlushInjected();
  EXPECT_TRUE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000) << "nothing retrieved yet";
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(m.hwnd, h);
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.wParam, (WPARAM)VK_CONTROL);
  EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(m.wParam, (WPARAM)'S');
  InjectKeyDown(VK_MENU);
  InjectKeyDown(VK_F4);
  FlushInjected();
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(m.message, WM_SYSKEYDOWN);
  EXPECT_EQ(m.wParam, (WPARAM)VK_MENU);
}

TEST_F(InputTest, WheelGoesToFocusAndDefaultPassesItToTheParent) {
  HWND top = MakeWindow("WheelClass");
  HWND child = CreateWindowEx(0, "WheelClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, (HMENU)1, nullptr, nullptr);
  SetFocus(child);
  InjectWheel(top, -120, 100, 100);
  Pump();
  std::vector<Seen> wheel;
  for (const Seen& s : SeenMessages())
    if (s.message == WM_MOUSEWHEEL) wheel.push_back(s);
  ASSERT_EQ(wheel.size(), 2u);
  EXPECT_EQ(wheel[0].hwnd, child);
  EXPECT_EQ(wheel[1].hwnd, top);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wParam), -120);
  EXPECT_EQ(GET_X_LPARAM(wheel[0].lParam), 200) << "screen coordinates";
}

TEST_F(InputTest, SetCursorPosWarpsAndQueuesAMove) {
  HWND h = MakeWindow("WarpClass");
  SetCursorPos(150, 130);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 150);
  EXPECT_EQ(p.y, 130);
  std::vector<MSG> got = Drain(h);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].lParam, MAKELPARAM(50, 30));
}

TEST_F(InputTest, ClassCursorIsSetOnMovesButNotUnderCapture) {
  HCURSOR cross = LoadCursor(nullptr, IDC_CROSS), arrow = LoadCursor(nullptr, IDC_ARROW);
  HWND withCursor = MakeWindow("CursorClass");
  SetClassLongPtr(withCursor, GCLP_HCURSOR, (LONG_PTR)cross);
  RegisterTestClass("NoCursor");
  HWND bare = CreateWindowEx(0, "NoCursor", "", WS_POPUP | WS_VISIBLE, 500, 100, 50, 50, nullptr, nullptr, nullptr,
                             nullptr);
  SetCursor(arrow);
  InjectMouseMove(withCursor, 5, 5);
  Pump();
  EXPECT_EQ(GetCursor(), cross);
  SetCursor(arrow);
  InjectMouseMove(bare, 5, 5);
  Pump();
  EXPECT_EQ(GetCursor(), arrow) << "a class without cursor keeps SetCursor's choice";
  SetCapture(withCursor);
  SetCursor(arrow);
  InjectMouseMove(withCursor, 6, 6);
  Pump();
  EXPECT_EQ(GetCursor(), arrow) << "no WM_SETCURSOR under capture";
  ReleaseCapture();
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
}


// A step that showed the wait cursor and put the old one back, thousands of times in a rebuild,
// handed Qt a new override cursor each time, and Qt walks every window for each: a rebuild took
// longer the more windows the program had made. A change back to the cursor shown before is now
// handed over when the program next reads its input; any other change goes at once, and what
// GetCursor answers is always the cursor last set.
TEST_F(InputTest, AChangeBackToTheCursorShownBeforeReachesTheScreenWhenInputIsRead) {
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW), wait = LoadCursor(nullptr, IDC_WAIT),
                cross = LoadCursor(nullptr, IDC_CROSS);
  const auto onScreen = [] {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::BitmapCursor;
  };
  SetCursor(arrow);
  MSG m;
  PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
  ASSERT_EQ(onScreen(), Qt::ArrowCursor);
  struct Case {
    const char* what;
    std::vector<HCURSOR> changes;
    Qt::CursorShape before;  // on the screen before the input is read
    Qt::CursorShape after;
  };
  const Case cases[] = {
      {"a new cursor at once", {wait}, Qt::WaitCursor, Qt::WaitCursor},
      {"back to the one before when input is read", {wait, arrow}, Qt::WaitCursor, Qt::ArrowCursor},
      {"many steps, one wait cursor", {wait, arrow, wait, arrow, wait, arrow}, Qt::WaitCursor, Qt::ArrowCursor},
      {"ending busy", {wait, arrow, wait}, Qt::WaitCursor, Qt::WaitCursor},
      {"another cursor after a pending change", {wait, arrow, cross}, Qt::CrossCursor, Qt::CrossCursor},
  };
  for (const Case& c : cases) {
    SetCursor(arrow);
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
    ASSERT_EQ(onScreen(), Qt::ArrowCursor) << c.what;
    for (HCURSOR h : c.changes) SetCursor(h);
    EXPECT_EQ(GetCursor(), c.changes.back()) << c.what;
    EXPECT_EQ(onScreen(), c.before) << c.what;
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(onScreen(), c.after) << c.what;
  }
  // Qt's own loop hands it over too (a modal dialog's, which reads no input of the layer's).
  SetCursor(wait);
  SetCursor(arrow);
  QCoreApplication::processEvents();
  EXPECT_EQ(onScreen(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace casarix::testing
