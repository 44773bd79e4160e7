// Which queued input the polling routines take.
#include <gtest/gtest.h>

#include "core/geometry/view_transform.h"
#include "platform/ui/app.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"

namespace {

// Gives each test a window of its own that is not shown, so that messages posted to it wait in the
// thread's queue until a check or Waiting takes them.
class PollingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::PlatformInit();
    casarix::testing::RegisterTestClass("PollingTestClass");
    window_ = CreateWindowEx(0, "PollingTestClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { casarix::ResetWindowLayer(); }
  void Post(UINT message, WPARAM wParam = 0) { PostMessage(window_, message, wParam, 0); }
  // The messages still waiting, in order.
  std::vector<UINT> Waiting() {
    // Removes what it reports, so it also empties the queue for the next case. PeekMessage does
    // not remove a WM_PAINT, so this is for use with no paint pending; otherwise the loop would
    // keep finding it.
    std::vector<UINT> out;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) out.push_back(msg.message);
    return out;
  }
  HWND window_ = nullptr;
};

TEST_F(PollingTest, ButtonPressWinsOverAnEarlierKey) {
  Post(WM_KEYDOWN, 'A');
  Post(WM_LBUTTONDOWN);
  MSG msg{};
  EXPECT_TRUE(CheckUserInterrupt(&msg));
  EXPECT_EQ(msg.message, (UINT)WM_LBUTTONDOWN);
  // The key was posted first, yet it is the one left, because presses are searched for before
  // keys.
  EXPECT_EQ(Waiting(), std::vector<UINT>{WM_KEYDOWN});
}

TEST_F(PollingTest, TabIsTakenWithoutCounting) {
  Post(WM_KEYDOWN, VK_TAB);
  MSG msg{};
  EXPECT_FALSE(CheckUserInterruptWithDoubleClick(&msg));
  // The empty queue tells a Tab that was taken from one that was merely passed over, as both
  // return false.
  EXPECT_TRUE(Waiting().empty());
}

TEST_F(PollingTest, EachCheckTakesOnlyItsKinds) {
  struct Case {
    bool (*check)(MSG*);
    UINT queued;
    bool taken;
  } cases[] = {
      {CheckUserInterrupt, WM_LBUTTONDBLCLK, true},         {CheckUserInterruptNoDoubleClick, WM_LBUTTONDBLCLK, false},
      {CheckUserInterruptNoDoubleClick, WM_RBUTTONDOWN, true}, {CheckClickInterrupt, WM_NCRBUTTONDOWN, true},
      {CheckClickInterrupt, WM_KEYDOWN, false},             {CheckUserInterrupt, WM_MOUSEMOVE, false},
  };
  for (const Case& c : cases) {
    Post(c.queued);
    MSG msg{};
    EXPECT_EQ(c.check(&msg), c.taken) << c.queued;
    // Each row posts one message: a check that takes it leaves none, a check that does not want it
    // leaves one. Waiting then drains it before the next row.
    EXPECT_EQ(Waiting().size(), c.taken ? 0u : 1u) << c.queued;
  }
}

TEST_F(PollingTest, CharacterInFrontHidesTheEscapeKey) {
  Post(WM_CHAR, 'x');
  Post(WM_KEYDOWN, VK_ESCAPE);
  // This call takes the character and answers false; the next one finds the Escape at the front.
  EXPECT_FALSE(IsEscapePressed());
  EXPECT_TRUE(IsEscapePressed());
  Post(WM_KEYDOWN, 'A');
  Post(WM_KEYUP, 'A');
  Post(WM_LBUTTONDOWN);
  // The key down and the key up both fall in the keyboard range; the mouse press lies outside it
  // and survives.
  DiscardKeyboardMessages();
  EXPECT_EQ(Waiting(), std::vector<UINT>{WM_LBUTTONDOWN});
}

// A click whose press and release both came within one pull of the input (as a scripted click
// comes, or a quick one between two polls of a render) was missed: the buttons were read as they
// were after the pull, up again. The latched read sees the press once, in the form's marking; a
// button held is seen at every read; presses forgotten at a loop's start do not count.
TEST_F(PollingTest, TheLatchedReadSeesAClickMadeBetweenTwoReads) {
  // Visible, unlike the fixture's window, so that the injected presses have a window on screen to
  // land on.
  HWND shown = CreateWindowEx(0, "PollingTestClass", "", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(shown, nullptr);
  struct Case {
    const char* what;
    int button;
    bool release, forget;
    MouseButtonPoll form;
    // The results of two latched reads in a row: a finished click shows in the first only, a held
    // button in both.
    int first, second;
  };
  const Case cases[] = {
      {"left click", VK_LBUTTON, true, false, MouseButtonPoll::kLeftMarked, 0x8001, 0},
      {"right click", VK_RBUTTON, true, false, MouseButtonPoll::kLeftMarked, 1, 0},
      {"middle click, not looked at", VK_MBUTTON, true, false, MouseButtonPoll::kLeftMarked, 0, 0},
      {"middle click", VK_MBUTTON, true, false, MouseButtonPoll::kAnyButton, 1, 0},
      {"left held", VK_LBUTTON, false, false, MouseButtonPoll::kLeftMarked, 0x8001, 0x8001},
      {"left click forgotten", VK_LBUTTON, true, true, MouseButtonPoll::kLeftMarked, 0, 0},
  };
  // Presses counted earlier in the process would otherwise show up in the first row.
  ForgetMouseButtonPresses();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    casarix::InjectMouseDown(shown, c.button, 5, 5);
    if (c.release) casarix::InjectMouseUp(shown, c.button, 5, 5);
    casarix::FlushInjected();  // the press and the release within one pull
    // With the button already up for the plain read, a nonzero latched result can come only from
    // the press count.
    if (c.release) EXPECT_EQ(PeekMouseButtons(c.form), 0) << "no button is down";
    if (c.forget) ForgetMouseButtonPresses();
    EXPECT_EQ(PeekMouseButtonsOrPresses(c.form), c.first);
    EXPECT_EQ(PeekMouseButtonsOrPresses(c.form), c.second) << "the press is seen once";
    // The held button is let go only after both reads, since an earlier release would turn the
    // second result into 0.
    if (!c.release) casarix::InjectMouseUp(shown, c.button, 5, 5), casarix::FlushInjected();
    // Starts the next row from the current counts, and the loop below clears the mouse messages
    // this row left behind.
    ForgetMouseButtonPresses();
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
  }
}

}  // namespace

namespace {

// The checks of a loop that looks at every message: input is taken and judged, anything else is
// set aside and posted again when the loop ends, a paint stays pending.
TEST_F(PollingTest, LoopChecksKeepWhatTheyDoNotHandle) {
  const UINT registered = RegisterWindowMessage("POLLING TEST NOTICE");
  // Stands for the messages a loop does not handle; the 7 lets the end of the test recognise it
  // when it comes back.
  Post(registered, 7);
  Post(WM_KEYDOWN, 'A');
  ShowWindow(window_, SW_SHOW);
  // Clears whatever showing the window invalidated, so that the next line alone decides that a
  // paint is pending.
  ValidateRect(window_, nullptr);
  InvalidateRect(window_, nullptr, FALSE);
  {
    // The inner block ends the scope, and so posts the set-aside message again, before the queue
    // is examined below.
    InterruptLoopScope loop;
    EXPECT_TRUE(InterruptLoopRunning());
    MSG msg{};
    EXPECT_FALSE(CheckFirstMessageInterrupts(&msg, InterruptKinds::kPressesAndKeys));
    EXPECT_EQ(msg.message, registered) << "taken into the caller's record";
    EXPECT_TRUE(CheckFirstMessageInterrupts(&msg, InterruptKinds::kPressesAndKeys));
    EXPECT_EQ(msg.message, (UINT)WM_KEYDOWN);
    // Posted messages come ahead of paints, so the paint is met only now that the notice and the
    // key are gone.
    EXPECT_FALSE(CheckFirstMessageInterrupts(&msg, InterruptKinds::kPressesAndKeys));
    EXPECT_EQ(msg.message, (UINT)WM_PAINT);
    EXPECT_FALSE(CheckFirstMessageInterrupts(&msg, InterruptKinds::kPressesAndKeys)) << "the paint stays pending";
  }
  EXPECT_FALSE(InterruptLoopRunning());
  MSG msg{};
  // The notice comes out before the paint although it was posted again later, because a paint is
  // delivered only when no posted message waits.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, registered) << "posted again after the loop";
  EXPECT_EQ(msg.wParam, 7u);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, (UINT)WM_PAINT);
}

// Each row posts one input message and checks the verdict for its kinds. The message must reach
// the caller's record even when the verdict is false, as with the mouse move.
TEST_F(PollingTest, LoopChecksJudgeByTheirKinds) {
  struct Case {
    InterruptKinds kinds;
    UINT message;
    WPARAM wParam;
    bool interrupts;
  } cases[] = {
      {InterruptKinds::kPressesAndKeys, WM_LBUTTONDBLCLK, 0, true},
      {InterruptKinds::kPressesAndKeys, WM_MOUSEMOVE, 0, false},
      {InterruptKinds::kPressesAndKeysButTab, WM_KEYDOWN, VK_TAB, false},
      {InterruptKinds::kPressesAndKeysButTab, WM_KEYDOWN, 'A', true},
      {InterruptKinds::kNoDoubleClick, WM_LBUTTONDBLCLK, 0, false},
      {InterruptKinds::kPressesOnly, WM_KEYDOWN, 'A', false},
      {InterruptKinds::kPressesOnly, WM_NCRBUTTONDOWN, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Post(c.message, c.wParam);
    MSG msg{};
    EXPECT_EQ(CheckFirstMessageInterrupts(&msg, c.kinds), c.interrupts);
    EXPECT_EQ(msg.message, c.message);
    EXPECT_TRUE(Waiting().empty()) << "input is taken whatever its kind";
  }
  MSG msg{};
  EXPECT_FALSE(CheckFirstMessageInterrupts(&msg, InterruptKinds::kPressesAndKeys)) << "nothing waits";
}

}  // namespace
