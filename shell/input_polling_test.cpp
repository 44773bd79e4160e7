// Which queued input the polling routines take, and the dash patterns of plan lines.
#include <gtest/gtest.h>

#include "core/testing/object_fixture.h"
#include "core/view_transform.h"
#include "platform/ui/app.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "shell/drawing.h"
#include "shell/input_polling.h"

namespace {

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
  EXPECT_EQ(Waiting(), std::vector<UINT>{WM_KEYDOWN});
}

TEST_F(PollingTest, TabIsTakenWithoutCounting) {
  Post(WM_KEYDOWN, VK_TAB);
  MSG msg{};
  EXPECT_FALSE(CheckUserInterruptWithDoubleClick(&msg));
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
    EXPECT_EQ(Waiting().size(), c.taken ? 0u : 1u) << c.queued;
  }
}

TEST_F(PollingTest, CharacterInFrontHidesTheEscapeKey) {
  Post(WM_CHAR, 'x');
  Post(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_FALSE(IsEscapePressed());
  EXPECT_TRUE(IsEscapePressed());
  Post(WM_KEYDOWN, 'A');
  Post(WM_KEYUP, 'A');
  Post(WM_LBUTTONDOWN);
  DiscardKeyboardMessages();
  EXPECT_EQ(Waiting(), std::vector<UINT>{WM_LBUTTONDOWN});
}

TEST(DashPattern, StylesWidenTheirGapsWithThickLines) {
  struct Case {
    int16_t style, width, count;
    std::vector<float> lengths;
  } cases[] = {
      {11, 8, 4, {8, 18, 8, 36}}, {11, 1, 4, {8, 6, 8, 12}}, {7, 4, 4, {60, 12, 7, 12}},
      {13, 0, 2, {2, 6}},         {8, 2, 6, {60, 6, 7, 6, 7, 6}},
  };
  for (const Case& c : cases) {
    DashPattern p{};
    p.current = 1;
    p.consumed = 3;
    BuildDashPattern(c.style, &p, c.width);
    ASSERT_EQ(p.count, c.count) << c.style;
    for (int i = 0; i < c.count; ++i) EXPECT_FLOAT_EQ(p.lengths[i], c.lengths[i]) << c.style << " " << i;
    EXPECT_EQ(p.current, 0);
    EXPECT_EQ(p.consumed, 0.0f);
  }
  DashPattern solid{};
  solid.count = 2;
  BuildDashPattern(6, &solid, 1);
  EXPECT_EQ(solid.count, 2);  // the solid style takes no pattern
}

class DashedLineTest : public ObjectTest {};

TEST_F(DashedLineTest, PhaseRunsOnFromOneSegmentToTheNext) {
  casarix::PlatformInit();
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 64, 64);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DashPattern p{};
  BuildDashPattern(10, &p, 1);  // 8 on, 6 off
  DrawDashedLine(dc, 0, 0, 10, 0, &p, false);
  EXPECT_EQ(p.current, 1);
  EXPECT_NEAR(p.consumed, 2.0f, 1e-4);
  DrawDashedLine(dc, 10, 0, 20, 0, &p, true);
  EXPECT_EQ(p.current, 0);
  EXPECT_NEAR(p.consumed, 6.0f, 1e-4);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(DrawingRoutines, SmallAnswers) {
  casarix::PlatformInit();
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(MeasureTextWidth(dc, ""), 2);
  EXPECT_EQ(MeasureTextWidth(dc, nullptr), 2);
  EXPECT_GT(MeasureTextWidth(dc, "Wall"), 2);
  DeleteDC(dc);
  RECT point{5, 5, 5, 5}, line{5, 5, 9, 5};
  EXPECT_TRUE(IsPointRect(nullptr));
  EXPECT_TRUE(IsPointRect(&point));
  EXPECT_FALSE(IsPointRect(&line));
  double whole = 0;
  EXPECT_DOUBLE_EQ(FloatSplit(3.25, &whole), 0.25);
  EXPECT_DOUBLE_EQ(whole, 3.0);
}

}  // namespace
