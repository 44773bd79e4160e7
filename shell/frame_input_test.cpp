// The frame's activation and mouse wheel: a visible pane under the cursor scrolls, the plan zooms by a tenth
// per notch within its limits and the cursor goes to the canvas centre.
#include <gtest/gtest.h>

#include <cstring>

#include "library/library_state.h"
#include "core/geometry/plan_zoom.h"
#include "plan/testing/plan_fixture.h"
#include "library/library_navigator.h"
#include "pages/properties_pane.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "core/program/tool_state.h"
#include "shell/testing/frame_record.h"

namespace {

// Adds a pane to the plan fixture's frame and registers it as PlantBarWindow, one of the windows
// the wheel handler offers the notch to before the plan. It covers x 0 to 199 and y 340 to 399 of
// the frame, so a test picks scrolling or zooming by its point.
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
    // Wheel messages carry screen coordinates, so the client point is converted first.
    ClientToScreen(frame_, &client);
    // The delta travels as a signed 16-bit value in the high word: -120 is stored as 0xFF88 and
    // read back as -120 by the handler.
    return HandleFrameMouseWheel(MAKEWPARAM(0, (WORD)(int16_t)delta), MAKELPARAM(client.x, client.y));
  }
  std::vector<UINT> PaneScrolls() const { return casarix::testing::MessagesOf(pane_, {WM_HSCROLL, WM_VSCROLL}); }
  HWND pane_ = nullptr;
};

// The handler divides the delta by 12 in whole numbers and adds that many hundredths: 120 gives
// 0.10, and 30 gives 2 and so 0.02, not 0.025. At either limit a further turn leaves the zoom
// where it was.
TEST_F(FrameWheelTest, OneNotchZoomsByATenthWithinTheLimits) {
  const float top = GetMaxViewZoom(), bottom = GetMinViewZoom();
  struct Case {
    float from;
    int delta;
    float to;
  } cases[] = {{1.0f, 120, 1.1f}, {1.0f, -120, 0.9f}, {1.0f, 30, 1.02f}, {top, 120, top}, {bottom, -240, bottom}};
  for (const Case& c : cases) {
    settings()->planZoom = c.from;
    // Parks the cursor away from the centre, so the check below can pass only if the zoom moved
    // it.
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

// PlantBarWindow is the one pane in the handler's table that gets WM_HSCROLL, and a negative delta
// becomes SB_LINEDOWN even though the scroll is horizontal.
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

// Deactivation (0) drops HoverWindow and leaves PanePopupMenuOpen at 1; activation (1) keeps the
// hover and sets that flag to 0.
TEST_F(FrameWheelTest, LosingActivationEndsTheHoverAndGainingItClosesNoPopup) {
  RECT hovered{2, 2, 8, 8};
  struct Case {
    WPARAM active;
    uint8_t expectActive;
    bool hoverKept;
    uint8_t popupAfter;
  } cases[] = {{0, 0, false, 1}, {1, 1, true, 0}};
  for (const Case& c : cases) {
    // Both globals are set again for each case, since the message handled in the case before
    // changes one of them.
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

namespace {

// The right-hand panes of a frame 800 x 600 in its client area.
class RightPanesTest : public casarix::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    casarix::testing::RegisterTestClass("RightPanesFrame");
    frame_ = CreateWindowEx(0, "RightPanesFrame", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                            nullptr, nullptr);
    // The panes start at 1 x 1, so any size a test measures comes from the placement code.
    auto child = [this] {
      return CreateWindowEx(0, "RightPanesFrame", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, frame_, nullptr, nullptr,
                            nullptr);
    };
    TheProgram().frame = frame_;
    PropertyPageWindow = child();
    LibraryItemBar = child();
  }
  // The library page, navigation lines and tool all feed the layout, so they are reset here to
  // keep one test's choices out of the next.
  void TearDown() override {
    TheProgram().frame = PropertyPageWindow = LibraryItemBar = nullptr;
    ResetLibraryState();
    for (char* line : {NavLibraryText, NavCategoryText, NavSubcategoryText}) line[0] = 0;
    ActiveToolId = 200;
    UiTest::TearDown();
  }
  static RECT Placed(HWND window) {
    RECT rc;
    GetWindowRect(window, &rc);
    // Maps both corners of the rectangle at once, from the screen to the frame's client area.
    MapWindowPoints(nullptr, TheProgram().frame, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
  }
  HWND frame_ = nullptr;
};

// In each case the item bar ends at 578: 43 + 535, 59 + 519 and 285 + 293 all give it. For kinds
// 13 and 14 the bar starts where the short pane ends, as 25 + 180 = 205 and 25 + 260 = 285. Full
// height stretches the pane to 553 but leaves the bar in place, so the two then overlap. Three
// navigation lines push the bar from 43 to 92, or to 90 with tool 5332.
TEST_F(RightPanesTest, TheLibraryKindAndNavigationLinesSetTheHeights) {
  struct Case {
    int16_t kind;
    bool fullHeight;
    int lines;
    int32_t tool;
    int paneHeight, barTop, barHeight;
  } cases[] = {
      {3, false, 0, 200, 553, 43, 535},  {3, false, 1, 200, 553, 59, 519}, {3, false, 3, 200, 553, 92, 486},
      {3, false, 3, 5332, 553, 90, 488}, {13, false, 0, 200, 180, 205, 373}, {13, true, 0, 200, 553, 205, 373},
      {14, false, 2, 200, 260, 285, 293},
  };
  for (const Case& c : cases) {
    LibraryPage = c.kind;
    char* rows[3] = {NavLibraryText, NavCategoryText, NavSubcategoryText};
    for (int i = 0; i < 3; ++i) std::strcpy(rows[i], i < c.lines ? "Level" : "");
    ActiveToolId = c.tool;
    PlaceFrameRightPanes(c.fullHeight);
    const RECT pane = Placed(PropertyPageWindow), bar = Placed(LibraryItemBar);
    EXPECT_EQ(pane.top, 25);
    EXPECT_EQ(pane.bottom - pane.top, c.paneHeight) << c.kind << " " << c.fullHeight;
    EXPECT_EQ(bar.top, c.barTop) << c.kind << " " << c.lines << " " << c.tool;
    EXPECT_EQ(bar.bottom - bar.top, c.barHeight) << c.kind << " " << c.lines << " " << c.tool;
  }
}

}  // namespace

namespace {

TEST_F(RightPanesTest, TheDefaultViewPlacementTakesTheRightOfThePlanAndLessOnANarrowScreen) {
  // A 400 x 300 MDI client: W / 2 - 31 = 169, or 139 on a narrow screen.
  MdiClientWindow = CreateWindowEx(0, "RightPanesFrame", "", WS_CHILD | WS_VISIBLE, 26, 25, 400, 300, frame_,
                                   nullptr, nullptr, nullptr);
  // Created without WS_VISIBLE, so the check at the end of each case can tell moving the window
  // from showing it.
  ViewFrameWindow = CreateWindowEx(0, "RightPanesFrame", "", WS_CHILD, 0, 0, 100, 100, frame_, nullptr, nullptr,
                                   nullptr);
  // The command needs an open design.
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  ActivePlanCanvas = MdiClientWindow;
  // The command reads the screen width from this global, so the test changes it to get the narrow
  // case and restores it afterwards.
  const int32_t savedWidth = ScreenWidth;
  // Scroll bar sizes come from the system, so the expected width and height are worked out from
  // them and not fixed.
  const int scroll = GetSystemMetrics(SM_CXVSCROLL) + 2, bar = GetSystemMetrics(SM_CYHSCROLL) + 2;
  struct Case {
    int32_t screen;
    int a;
  } cases[] = {{1024, 169}, {800, 139}};
  for (const Case& c : cases) {
    ScreenWidth = c.screen;
    HandleFrameCommand(frame_, 5321, 0);
    // The cast drops the fraction: 169 * 0.7 = 118.3 gives 118, so the window's top is 147, and
    // 139 gives 97 and a top of 126.
    const int b = (int)(c.a * 0.7);
    const RECT placed = Placed(ViewFrameWindow);
    EXPECT_EQ(placed.left, 24 + c.a) << c.screen;
    EXPECT_EQ(placed.top, 29 + b) << c.screen;
    EXPECT_EQ(placed.right - placed.left, 400 - c.a + 3 - scroll) << c.screen;
    EXPECT_EQ(placed.bottom - placed.top, 300 - b - 3 - bar) << c.screen;
    EXPECT_FALSE(IsWindowVisible(ViewFrameWindow)) << "only moved";
  }
  ScreenWidth = savedWidth;
  ClearRecordedFrameCommands();
  ActivePlanCanvas = nullptr;
  FreeDesignRecord(design);
  MdiClientWindow = ViewFrameWindow = nullptr;
}

}  // namespace
