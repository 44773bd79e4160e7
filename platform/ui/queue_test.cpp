/*
 * Calls the public message functions on two small popup windows and checks which messages come
 * out, in what order and at what time. Posted messages go straight to the queue, while injected
 * input is scripted and comes in when a test peeks, waits or flushes. The fixture paints both
 * windows and clears the record first, so a test sees only what it caused itself. Tests that
 * measure time install a virtual clock before they inject delays or set timers, because due times
 * are computed from the current clock.
 */
#include "platform/base/clock.h"
#include "platform/ui/testing/ui_fixture.h"


namespace casarix::testing {
namespace {

class QueueTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterTestClass("QueueClass");
    a = CreateWindowEx(0, "QueueClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    // Starts at x = 60, clear of the first window, which ends at 50, so a point lies in one of
    // them at most.
    b = CreateWindowEx(0, "QueueClass", "", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    // Paint both so only what the tests post is pending.
    Pump();
    SeenMessages().clear();
  }
  HWND a = nullptr, b = nullptr;
};

// The wParam numbers the posts from 1 to 5, which tells apart posts that share a message number.
// The window filter takes 2 and the range takes 3, so the peek for WM_USER + 2 finds 5, and 1, 4
// and 5 are left in order.
TEST_F(QueueTest, FilteredPeekRemovesOnlyWhatItNames) {
  PostMessage(a, WM_USER + 1, 1, 0);
  PostMessage(b, WM_USER + 2, 2, 0);
  PostMessage(a, WM_USER + 3, 3, 0);
  PostMessage(b, WM_USER + 1, 4, 0);
  PostMessage(a, WM_USER + 2, 5, 0);
  MSG m;
  // By window.
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 2u);
  // By range.
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u);
  // Not removed.
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
  EXPECT_EQ(m.wParam, 5u);
  // A filter without a match must leave the queue as it is.
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_USER + 9, WM_USER + 9, PM_REMOVE));
  std::vector<WPARAM> rest;
  while (PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE)) rest.push_back(m.wParam);
  EXPECT_EQ(rest, (std::vector<WPARAM>{1, 4, 5}));
}

TEST_F(QueueTest, FilteredPollingReachesScriptedInputBehindOtherInput) {
  // A polling routine that looks only for presses must get them although moves wait unread.
  InjectMouseMove(a, 1, 1);
  InjectKey(VK_SPACE);
  InjectClick(a, VK_LBUTTON, 3, 3);
  MSG m;
  // The limit turns input that never arrives into a failure instead of an endless loop.
  int polls = 0;
  while (!PeekMessage(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) ASSERT_LT(++polls, 100);
  EXPECT_EQ(m.lParam, MAKELPARAM(3, 3));
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_MOUSEMOVE) << "the rest stays in order";
}

TEST_F(QueueTest, PaintComesAfterPostedMessagesAndStaysUntilValidated) {
  // Invalidated before the posts, yet its WM_PAINT must come out last.
  InvalidateRect(a, nullptr, FALSE);
  PostMessage(b, WM_USER, 0, 0);
  PostMessage(a, WM_USER + 1, 0, 0);
  MSG m;
  std::vector<UINT> order;
  // Bounded because WM_PAINT would be returned again and again while the window is not validated.
  for (int i = 0; i < 3 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) order.push_back(m.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_PAINT}));
  // PeekMessage never removes WM_PAINT: only validation does.
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_PAINT);
  EXPECT_EQ(m.hwnd, a);
  DispatchMessage(&m);  // DefWindowProc validates
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, QuitEndsGetMessageWithItsCode) {
  PostMessage(a, WM_USER, 0, 0);
  // The quit does not overtake WM_USER: the first GetMessage returns 1, the second 0.
  PostQuitMessage(3);
  MSG m;
  EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), 1);
  EXPECT_EQ(m.message, WM_USER);
  EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), 0);
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
}

// Time is the layer's virtual clock: waiting moves it to the next due event, so the test does
// not depend on how fast the machine is.
TEST_F(QueueTest, GetMessageWaitsForTimedInputAndTimers) {
  ScopedVirtualClock clock(5000);
  InjectDelay(30);
  InjectClick(a, VK_LBUTTON, 5, 5);
  const uint64_t start = clock.nowMs();
  MSG m;
  do {
    // Any message before the press, such as a move, is read and skipped.
    ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), 1);
  } while (m.message != WM_LBUTTONDOWN);
  EXPECT_GE(clock.nowMs() - start, 30u);
  Pump();
  // Static because a lambda without captures, as a plain function pointer requires, can only reach
  // static variables. It is reset below so that a repeated run starts from 0.
  static int fired;
  fired = 0;
  const uint64_t set = clock.nowMs();
  // With no window the id 0 is replaced by a new one. The 20 ms lie above the 10 ms minimum, so
  // the interval is used as given.
  SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) { ++fired; });
  ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), 1);
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_GE(clock.nowMs() - set, 20u);
  DispatchMessage(&m);
  EXPECT_EQ(fired, 1) << "a thread timer calls its procedure";
}

TEST_F(QueueTest, WaitMessageReturnsWhenSomethingArrives) {
  ScopedVirtualClock clock(5000);
  // Already queued, so the wait returns without any input.
  PostMessage(a, WM_USER, 0, 0);
  EXPECT_TRUE(WaitMessage());
  Pump();
  InjectDelay(20);
  InjectKey(VK_SPACE);
  const uint64_t start = clock.nowMs();
  EXPECT_TRUE(WaitMessage());
  EXPECT_GE(clock.nowMs() - start, 20u);
  MSG m;
  // WaitMessage only peeks, so the key that ended the wait is still there to be read.
  EXPECT_TRUE(PeekMessage(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
}

// A wait for input with a time limit: what waited before does not end it, new input does, and
// the limit passes on the program's clock, at once when nothing is scripted to come.
TEST_F(QueueTest, MsgWaitEndsAtNewInputOrWhenItsTimeHasPassed) {
  ScopedVirtualClock clock(5000);
  InjectKey(VK_SPACE);
  // Moves the key into the queue before the wait begins, so it does not count as new input.
  FlushInjected();
  uint64_t start = clock.nowMs();
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 40, QS_INPUT), WAIT_TIMEOUT) << "the key waited already";
  EXPECT_EQ(clock.nowMs() - start, 40u);
  InjectDelay(25);
  InjectClick(a, VK_LBUTTON, 5, 5);
  start = clock.nowMs();
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_INPUT), WAIT_OBJECT_0);
  // Exactly 25, because the virtual clock jumps to the scripted click, which comes before the
  // limit of 100.
  EXPECT_EQ(clock.nowMs() - start, 25u);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  // The message is stamped with its scripted arrival, not with the time of reading.
  EXPECT_EQ(m.time, DWORD(start + 25));
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) << "the waiting key stays";
  EXPECT_EQ(MsgWaitForMultipleObjects(1, nullptr, FALSE, 10, QS_INPUT), WAIT_FAILED) << "only the queue is waited on";
}

// Sending 4 makes nested calls with 4, 3, 2, 1 and 0, five levels deep. The innermost returns 0
// and each of the four above adds 1, which gives 4.
TEST_F(QueueTest, SendIsDirectAndReentrant) {
  static int depth = 0, deepest = 0;
  auto proc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) {
      ++depth;
      deepest = std::max(deepest, depth);
      LRESULT r = w > 0 ? SendMessage(h, WM_USER, w - 1, l) + 1 : 0;
      --depth;
      return r;
    }
    return DefWindowProc(h, m, w, l);
  };
  RegisterTestClass("SendClass", 0, nullptr, proc);
  HWND h = CreateWindowEx(0, "SendClass", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SendMessage(h, WM_USER, 4, 0), 4);
  EXPECT_EQ(deepest, 5);
  EXPECT_FALSE(InSendMessage());
}

// Set at 1000, the timer is due at 1500. Read at 3000 it gives one message and is next due at
// 3500, so the peek right after finds nothing. At 3600 it is due again but waits behind the posted
// message.
TEST_F(QueueTest, TimersFireWhenDueAndCoalesce) {
  ScopedVirtualClock clock(1000);
  ASSERT_EQ(SetTimer(a, 9001, 500, nullptr), 9001u);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  clock.advance(2000);  // four periods late: still one WM_TIMER
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(m.wParam, 9001u);
  EXPECT_EQ(m.hwnd, a);
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  // A posted message comes before a due timer.
  clock.advance(600);
  PostMessage(a, WM_USER, 0, 0);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_TIMER);
  // The last read moved the due time to 4100, so without this the timer would fire after the next
  // advance, to 4200.
  EXPECT_TRUE(KillTimer(a, 9001));
  clock.advance(600);
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(QueueTest, TranslateMessagePutsTheCharacterNext) {
  struct Case {
    int vk;
    char typed;  // character given with the key, 0: from the key table
    bool shift;
    WPARAM expected;
  } cases[] = {
      {'A', 0, false, 'a'},  {'A', 0, true, 'A'}, {'1', 0, true, '!'},
      {VK_RETURN, 0, false, '\r'}, {VK_ESCAPE, 0, false, 27}, {'E', (char)0xE9, false, 0xE9},
  };
  // Injected keys need a window with the focus, and the loop below reads only messages for this
  // one.
  SetFocus(a);
  for (const Case& c : cases) {
    Pump();
    // Comes before the key, so Shift has been read and counts as held when the key is translated.
    if (c.shift) InjectKeyDown(VK_SHIFT);
    InjectKeyDown(c.vk, c.typed);
    MSG m;
    FlushInjected();
    std::vector<MSG> got;
    while (PeekMessage(&m, a, 0, 0, PM_REMOVE)) {
      got.push_back(m);
      // The WM_KEYDOWN of Shift arrives here too and is passed over.
      if (m.message == WM_KEYDOWN && (int)m.wParam == c.vk) {
        TranslateMessage(&m);
        // The unconditional read shows that the character comes next.
        ASSERT_TRUE(PeekMessage(&m, a, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, WM_CHAR);
        // For the typed 0xE9 this also shows that the value was not sign-extended.
        EXPECT_EQ(m.wParam, c.expected) << c.vk;
        break;
      }
    }
    // Releases what was pressed, since a Shift still held would change the characters of later
    // cases.
    InjectKeyUp(c.vk);
    if (c.shift) InjectKeyUp(VK_SHIFT);
    Pump();
  }
}

}  // namespace
}  // namespace casarix::testing
