// The frame's activation and mouse wheel: a visible pane under the cursor scrolls, the plan zooms by a tenth
// per notch within its limits and the cursor goes to the canvas centre.
#include <gtest/gtest.h>

#include "plan/plan_zoom.h"
#include "plan/testing/plan_fixture.h"
#include "shell/frame.h"

namespace {

class FrameWheelTest : public plan_testing::PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    casarix::testing::RegisterTestClass("WheelPaneClass");
    pane_ = CreateWindowEx(0, "WheelPaneClass", "", WS_CHILD | WS_VISIBLE, 0, 340, 200, 60, frame_, nullptr, nullptr,
                           nullptr);
    PlantBarWindow = pane_;
  }
  void TearDown() override {
    PlantBarWindow = nullptr;
    PlanTest::TearDown();
  }
  // Turns the wheel at a client point of the frame.
  bool Wheel(POINT client, int delta) {
    ClientToScreen(frame_, &client);
    return HandleFrameMouseWheel(MAKEWPARAM(0, (WORD)(int16_t)delta), MAKELPARAM(client.x, client.y));
  }
  std::vector<UINT> PaneScrolls() const { return casarix::testing::MessagesOf(pane_, {WM_HSCROLL, WM_VSCROLL}); }
  HWND pane_ = nullptr;
};

TEST_F(FrameWheelTest, OneNotchZoomsByATenthWithinTheLimits) {
  const float top = GetMaxViewZoom(), bottom = GetMinViewZoom();
  struct Case {
    float from;
    int delta;
    float to;
  } cases[] = {{1.0f, 120, 1.1f}, {1.0f, -120, 0.9f}, {1.0f, 30, 1.02f}, {top, 120, top}, {bottom, -240, bottom}};
  for (const Case& c : cases) {
    settings()->planZoom = c.from;
    SetCursorPos(5, 5);
    EXPECT_TRUE(Wheel({100, 80}, c.delta));
    EXPECT_NEAR(settings()->planZoom, c.to, 1e-5f) << c.from << " " << c.delta;
    EXPECT_FLOAT_EQ(settings()->zoomValueA, settings()->planZoom);
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(canvas_, &cursor);
    const POINT centre = Centre();
    EXPECT_EQ(cursor.x, centre.x);
    EXPECT_EQ(cursor.y, centre.y);
  }
  EXPECT_TRUE(PaneScrolls().empty());
}

TEST_F(FrameWheelTest, AVisiblePaneUnderTheWheelScrollsInsteadOfZooming) {
  settings()->planZoom = 1.0f;
  EXPECT_TRUE(Wheel({50, 360}, -120));
  EXPECT_EQ(PaneScrolls(), std::vector<UINT>{WM_HSCROLL});
  EXPECT_EQ(casarix::testing::SeenMessages().back().wParam, (WPARAM)SB_LINEDOWN);
  EXPECT_FLOAT_EQ(settings()->planZoom, 1.0f);
  // Hidden, the pane lets the wheel through to whatever lies beneath: here nothing.
  ShowWindow(pane_, SW_HIDE);
  EXPECT_FALSE(Wheel({50, 360}, 120));
  EXPECT_FLOAT_EQ(settings()->planZoom, 1.0f);
  // Without an active canvas the wheel does nothing.
  ActivePlanCanvas = nullptr;
  EXPECT_FALSE(Wheel({100, 80}, 120));
  EXPECT_FLOAT_EQ(settings()->planZoom, 1.0f);
}

TEST_F(FrameWheelTest, LosingActivationEndsTheHoverAndGainingItClosesNoPopup) {
  RECT hovered{2, 2, 8, 8};
  struct Case {
    WPARAM active;
    uint8_t expectActive;
    bool hoverKept;
    uint8_t popupAfter;
  } cases[] = {{0, 0, false, 1}, {1, 1, true, 0}};
  for (const Case& c : cases) {
    HoverWindow = pane_;
    HoverRect = hovered;
    PanePopupMenuOpen = 1;
    FrameWindowProc(frame_, WM_ACTIVATEAPP, c.active, 0);
    EXPECT_EQ(ApplicationActive, c.expectActive);
    EXPECT_EQ(HoverWindow == pane_, c.hoverKept) << c.active;
    EXPECT_EQ(PanePopupMenuOpen, c.popupAfter) << c.active;
  }
  HoverWindow = nullptr;
  PanePopupMenuOpen = 0;
  ApplicationActive = 0;
}

}  // namespace
