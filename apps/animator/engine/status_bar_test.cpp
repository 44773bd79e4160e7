// The animator's status bar on a virtual clock: the waving texts and the dots at most every
// 100 ms, the progress carried on from where it stopped, no help line while the frame loop
// plays; and the plan's reset to its bounds with the working floor's elevation.
#include "apps/animator/engine/status_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/model/path_curves.h"
#include "core/records/layer.h"
#include "core/program/program_profile.h"
#include "platform/base/clock.h"
#include "plan/testing/plan_fixture.h"
#include "services/status_bar.h"
#include "apps/animator/engine/readouts.h"
#include "platform/ui/input_inject.h"
#include "services/status_readouts.h"

using namespace plan_testing;

namespace {

class AnimatorStatusBarTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    casarix::testing::RegisterTestClass("AnimatorStatusBarTest", 0, nullptr, StatusBarWindowProcForDadaraza);
    bar_ = CreateWindowEx(0, "AnimatorStatusBarTest", "", WS_CHILD | WS_VISIBLE, 0, 500, 400, 17, frame_, nullptr,
                          nullptr, nullptr);
    kept_ = StatusBarWindow;
    StatusBarWindow = bar_;
    ResetStatusBarForAddOns();
  }
  void TearDown() override {
    StatusBarWindow = kept_;
    FrameLoopRunning = 0;
    FinalRenderRunning = 0;
    CountingRenderSteps = 0;
    PlanTest::TearDown();
  }
  HWND bar_ = nullptr, kept_ = nullptr;
  casarix::ScopedVirtualClock clock_{100000};
};

TEST_F(AnimatorStatusBarTest, TheRenderingTextWavesAtMostEveryTenthOfASecond) {
  std::vector<std::string> shown;
  for (int i = 0; i < 17; ++i) {
    clock_.advance(101);
    AnimateRenderingText();
    shown.push_back(StatusBarShown.text);
    AnimateRenderingText();  // at once again: no step
  }
  const std::vector<std::string> expected = {
      "Rendering", "rEndering", "reNdering", "renDering", "rendEring", "rendeRing", "renderIng", "renderiNg", "renderinG",
      "renderiNg", "renderIng", "rendeRing", "rendEring", "renDering", "reNdering", "rEndering", "Rendering"};
  EXPECT_EQ(shown, expected);
  // Not while the frame loop plays or a final render runs.
  FrameLoopRunning = 1;
  clock_.advance(101);
  AnimateRenderingText();
  EXPECT_EQ(StatusBarShown.text, "Rendering");
  FrameLoopRunning = 0;
  // The second word stays as it is.
  ResetStatusBarForAddOns();
  clock_.advance(101);
  AnimatePreparingViewText();
  clock_.advance(101);
  AnimatePreparingViewText();
  EXPECT_EQ(StatusBarShown.text, "pReparing Vivascope");
  // The dots: the text and its growing row of them.
  ResetStatusBarForAddOns();
  for (int i = 0; i < 3; ++i) {
    clock_.advance(101);
    AnimateBusyText("Working");
  }
  EXPECT_EQ(StatusBarShown.text, "Working..");
  FinalRenderRunning = 1;
  EXPECT_EQ(AnimateBusyText("Working"), 0);
}

TEST_F(AnimatorStatusBarTest, TheProgressCarriesOnFromWhereItStopped) {
  RECT rc;
  GetClientRect(bar_, &rc);
  const int width = rc.right - 4;
  ShowPressEscapeText(1, 4);
  EXPECT_EQ(StatusBarShown.text, "Press ESC to Cancel");
  EXPECT_EQ(StatusBarShown.progressRight, width / 4 + 2);
  ShowPressEscapeText(2, 4);
  EXPECT_EQ(StatusBarShown.progressRight, width / 2 + 2);
  // Counting passes: the total times the passes but one (8 passes: 7).
  ResetStatusBarForAddOns();
  CountingRenderSteps = 1;
  settings()->finalQualityLevel = 8;
  ShowPressEscapeText(7, 1);
  EXPECT_EQ(StatusBarShown.progressRight, width + 2);
  CountingRenderSteps = 0;
  // A total of 0 counts as 1; nothing while a final render runs.
  ResetStatusBarForAddOns();
  ShowPressEscapeText(1, 0);
  EXPECT_EQ(StatusBarShown.progressRight, width + 2);
  ResetStatusBarForAddOns();
  FinalRenderRunning = 1;
  ShowPressEscapeText(1, 2);
  EXPECT_EQ(StatusBarShown.progressRight, -1);
}

TEST_F(AnimatorStatusBarTest, NoHelpLineWhileTheFrameLoopPlays) {
  ScopedProgramProfile animator(DadarazaProfile());
  for (bool playing : {false, true}) {
    FrameLoopRunning = playing;
    StatusBarShown = StatusBarContents{};
    StatusBarShown.text = "before";
    InvalidateRect(bar_, nullptr, TRUE);
    UpdateWindow(bar_);
    EXPECT_EQ(StatusBarShown.text, playing ? "" : "Press F1 for Help");
  }
}

// Regression: with roofs on the working floor and the roofing plan hidden, the status line told
// the user the roofs are on the Roofing tab, which the animator does not have. It names the
// animator's own way to them; with the roofing plan shown it says nothing of them.
TEST_F(AnimatorStatusBarTest, TheIdleLineSaysWhereTheRoofsShow) {
  ScopedProgramProfile animator(DadarazaProfile());
  ObjectRecord* roof = MakeOutline(ObjectKind::Roof, {{0, 0}, {100, 0}, {100, 100}}, true, design_->workingFloor);
  ASSERT_NE(roof, nullptr);
  settings()->visiblePlans = PlanFloor;
  EXPECT_EQ(IdleStatusText(), "Roofs of this floor show with View > Visible Plans > Roofing Plan - Press F1 for Help");
  settings()->visiblePlans |= PlanRoofing;
  EXPECT_EQ(IdleStatusText(), "Press F1 for Help");
}

// The plan's reset shows the bounds centred whatever was scrolled, and takes the working
// elevation from the working floor.
TEST_F(AnimatorStatusBarTest, TheResetCentresTheBoundsAndTakesTheFloorsElevation) {
  design_->workingFloor = floor(1);
  settings()->workingElevation = 12345;
  settings()->viewReference[1] = 50;
  ResetPlanViewForAddOns();
  EXPECT_FLOAT_EQ(settings()->workingElevation, LayerElevation(floor(1)));
  EXPECT_FLOAT_EQ(settings()->viewReference[1], 0);
  HDC dc = GetDC(canvas_);
  POINT origin{};
  GetWindowOrgEx(dc, &origin);
  ReleaseDC(canvas_, dc);
  RECT client;
  GetClientRect(canvas_, &client);
  EXPECT_EQ(origin.x, int(settings()->planLeft + (settings()->planRight - settings()->planLeft - client.right) / 2));
  EXPECT_EQ(origin.y, int(settings()->planTop + (settings()->planBottom - settings()->planTop - client.bottom) / 2));
}

}  // namespace

namespace {

// The angle in the readout strip: blue text on the plan's background framed in black; no angle
// leaves the field in the strip's own colour, without a frame or text.
class AnimatorAngleReadoutTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    strip_ = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 500, 310, 17, frame_, nullptr, nullptr,
                            nullptr);
    design_->readoutStrip = strip_;
  }
  void TearDown() override {
    design_->readoutStrip = nullptr;
    DestroyWindow(strip_);
    PlanTest::TearDown();
  }
  // How many pixels of the strip's text area have the colour (0x00RRGGBB).
  int Pixels(uint32_t colour) const {
    int w = 0, h = 0;
    const std::vector<uint32_t> image = casarix::CaptureWindowImage(strip_, &w, &h);
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 40; x < w; ++x) n += (image[size_t(y) * w + x] & 0xFFFFFF) == colour;
    return n;
  }
  AsAnimator animator_;
  HWND strip_ = nullptr;
};

TEST_F(AnimatorAngleReadoutTest, TheAngleIsBlueOnAFramedField) {
  ShowAngleInStatusBarForAddOns(45.0f);
  EXPECT_NE(ReadoutStripShown.find("Angle:  45"), std::string::npos) << ReadoutStripShown;
  EXPECT_GT(Pixels(0x0000FF), 10) << "the text in blue";
  EXPECT_GT(Pixels(0x000000), 2 * (310 - 40)) << "the black frame";
  ShowAngleInStatusBarForAddOns(32000.0f);
  EXPECT_TRUE(ReadoutStripShown.empty());
  EXPECT_EQ(Pixels(0x0000FF), 0);
  EXPECT_EQ(Pixels(0x000000), 0);
}

}  // namespace
