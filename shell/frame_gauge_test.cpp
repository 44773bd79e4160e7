// Presses on the frame's own surface: the growth gauge's arrows and value box on the landscape
// tab, and the tips button, which acts only when released over it.
#include <gtest/gtest.h>

#include "core/geometry/plan_view_state.h"
#include "core/testing/design_fixture.h"
#include "services/program_services.h"
#include "platform/ui/testing/ui_fixture.h"
#include "shell/frame.h"
#include "shell/frame_gauge.h"
#include "shell/plan_tabs.h"

namespace {

using casarix::testing::MessagesOf;
using casarix::testing::SeenMessages;

// Gives each test a visible 800 x 600 frame with a child canvas and starts it on the landscape
// tab. The frame, canvas, tab and hover are program globals, so TearDown puts them back for the
// next test.
class FrameGaugeTest : public casarix::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    casarix::testing::RegisterTestClass("GaugeFrame");
    frame_ = CreateWindowEx(0, "GaugeFrame", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                            nullptr);
    canvas_ = CreateWindowEx(0, "GaugeFrame", "", WS_CHILD | WS_VISIBLE, 0, 30, 400, 300, frame_, nullptr, nullptr,
                             nullptr);
    TheProgram().frame = frame_;
    ActivePlanCanvas = canvas_;
    savedTab_ = CurrentPlanTab;
    // Must match kLandscapeTab, which is private to frame_gauge.cpp; on another tab the gauge
    // ignores presses.
    CurrentPlanTab = 7;
  }
  void TearDown() override {
    TheProgram().frame = nullptr;
    ActivePlanCanvas = nullptr;
    CurrentPlanTab = savedTab_;
    HoverWindow = nullptr;
    UiTest::TearDown();
  }
  // The commands the frame was sent since the last call.
  std::vector<WPARAM> Commands() {
    std::vector<WPARAM> out;
    for (const auto& seen : SeenMessages())
      if (seen.hwnd == frame_ && seen.message == WM_COMMAND) out.push_back(seen.wParam);
    // Emptying the record makes each call report just the commands sent since the one before.
    SeenMessages().clear();
    return out;
  }
  HWND frame_ = nullptr;
  HWND canvas_ = nullptr;
  int32_t savedTab_ = 1;
};

// Ages are rounded before the step, so 17.5 becomes 18 and then 19, while 18.4 also ends at 19.
// The presses at 23 and 1 leave the age alone, which pins the upper and lower limits. The point
// (565, 30) lies below the gauge's bottom edge of 21, and tab 0 has no gauge, so both are left
// unhandled.
TEST_F(FrameGaugeTest, ArrowsStepTheYearsWithinLimitsAndTheBoxOpensTheDialog) {
  ScopedActiveDesign design;
  struct Case {
    int tab;
    float age;
    POINT at;
    bool handled;
    float ageAfter;
    std::vector<WPARAM> commands;
  } cases[] = {
      {7, 18.0f, {565, 10}, true, 17.0f, {}},   {7, 18.4f, {640, 10}, true, 19.0f, {}},
      {7, 23.0f, {640, 10}, true, 23.0f, {}},   {7, 1.0f, {565, 10}, true, 1.0f, {}},
      {7, 17.5f, {640, 10}, true, 19.0f, {}},
      {7, 18.0f, {600, 10}, true, 18.0f, {5236}}, {7, 18.0f, {565, 30}, false, 18.0f, {}},
      {0, 18.0f, {565, 10}, false, 18.0f, {}},
  };
  for (const Case& c : cases) {
    CurrentPlanTab = c.tab;
    ActiveSettings()->PlantGrowthStep = c.age;
    SeenMessages().clear();
    EXPECT_EQ(HandleFrameButtonDown(frame_, c.at), c.handled) << c.at.x << "," << c.at.y;
    EXPECT_FLOAT_EQ(ActiveSettings()->PlantGrowthStep, c.ageAfter) << c.age << " at " << c.at.x;
    EXPECT_EQ(Commands(), c.commands) << c.at.x;
    // The value box merely sends a command, so the hover is checked for the arrows alone.
    if (c.handled && c.commands.empty()) {
      EXPECT_EQ(HoverWindow, frame_) << "the gauge is redrawn highlighted";
    }
  }
}

// The second point is inside the tips button, which shows that it too needs an open design.
TEST_F(FrameGaugeTest, WithoutADesignThePressIsLeftToTheDefault) {
  EXPECT_FALSE(HandleFrameButtonDown(frame_, {565, 10}));
  EXPECT_FALSE(HandleFrameButtonDown(frame_, {5, 5}));
}

TEST_F(FrameGaugeTest, TheTipsButtonActsOnlyWhenReleasedOverIt) {
  ScopedActiveDesign design;
  struct Case {
    POINT release;
    std::vector<WPARAM> commands;
  } cases[] = {{{8, 8}, {5383}}, {{100, 100}, {}}};
  for (const Case& c : cases) {
    // The whole drag is injected before the call because HandleFrameButtonDown does not return
    // until the buttons are up. The press counts as handled in both cases; the release point
    // decides whether the command follows.
    casarix::InjectMouseDown(frame_, VK_LBUTTON, 5, 5);
    casarix::InjectMouseMove(frame_, 60, 60);
    casarix::InjectMouseUp(frame_, VK_LBUTTON, c.release.x, c.release.y);
    SeenMessages().clear();
    EXPECT_TRUE(HandleFrameButtonDown(frame_, {5, 5}));
    EXPECT_EQ(Commands(), c.commands) << c.release.x;
    casarix::testing::Pump();
  }
}

// The second move is outside the gauge, which takes the branch that calls FlushPendingRedraws and
// leaves no window hovered.
TEST_F(FrameGaugeTest, TheGaugeHoldsTheHoverOnlyWhileTheCursorIsOverIt) {
  ScopedActiveDesign design;
  HandleFrameMouseMove(frame_, {600, 10});
  EXPECT_EQ(HoverWindow, frame_);
  EXPECT_TRUE(EqualRect(&HoverRect, &kGrowthGauge));
  HandleFrameMouseMove(frame_, {300, 300});
  EXPECT_EQ(HoverWindow, nullptr);
}

}  // namespace
