// What the frame's and the 3D view's status bars show: help texts, animated texts, progress.
#include <gtest/gtest.h>

#include <string>

#include "core/testing/design_fixture.h"
#include "core/text/format_input.h"
#include "core/text/units.h"
#include "files/plan_output.h"
#include "platform/base/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/app.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/plan_shell_services.h"
#include "services/status_readouts.h"
#include "services/status_bar.h"
#include "services/vivascope_status_bar.h"

namespace {

// A COLORREF holds red in its low byte, while WindowPixel's values hold blue there and an opaque
// alpha on top, so red and blue change places: 0x00D77800 becomes 0xFF0078D7.
uint32_t Screen(COLORREF c) {
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Gives each test two live bars, 200 x 17 and 100 x 10 pixels, on which text and pixels can be
// read back. The bars' state is global and outlives a test, so whatever a test sets has to be put
// back in TearDown or at its own end.
class StatusBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::PlatformInit();
    // CS_OWNDC lets a window keep one device context for life, so what the bar sets up in it at
    // WM_CREATE still holds for later drawing.
    casarix::testing::RegisterTestClass("StatusBarTestClass", CS_OWNDC, nullptr, StatusBarWindowProc);
    casarix::testing::RegisterTestClass("VivascopeStatusBarTestClass", CS_OWNDC, nullptr,
                                        VivascopeStatusBarWindowProc);
    StatusBarWindow = CreateWindowEx(0, "StatusBarTestClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 17, nullptr,
                                     nullptr, nullptr, nullptr);
    VivascopeStatusBarWindow = CreateWindowEx(0, "VivascopeStatusBarTestClass", "", WS_POPUP | WS_VISIBLE, 0, 30,
                                              100, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(StatusBarWindow, nullptr);
    ASSERT_NE(VivascopeStatusBarWindow, nullptr);
    ResetStatusBars();
  }
  void TearDown() override {
    // The handles are dropped before the window layer is reset, so none is left pointing at a
    // window that is gone.
    StatusBarWindow = VivascopeStatusBarWindow = nullptr;
    // The help test counts on starting with the idle id as the one on show.
    StatusHelpShown = kDefaultStatusHelp;
    PlanPrintState.printing = 0;
    ReflectionPassRunning = FinalRenderRunning = CountingRenderSteps = BusyIndicatorActive = 0;
    RenderStepsPerPass = RenderStepNumber = RenderTickDivider = 0;
    FinalRenderQuality = 4;
    BusyStyle = 0;
    casarix::ResetWindowLayer();
  }
  // Built before SetUp runs, so the bars already see the virtual time when they are created and
  // reset.
  casarix::ScopedVirtualClock clock_{100000};
};

// Each advance adds to the time since the last change, not since the last call: 50 ms changes
// nothing, and 51 more make 101 and bring the first dot. Exactly 100 ms is still too early, as the
// last two steps show, and after five dots the row starts again from none.
TEST_F(StatusBarTest, AnimatedTextGainsADotEveryTenthOfASecondAndStartsOver) {
  struct Step {
    uint64_t advance;
    const char* shown;
  } steps[] = {{0, "Saving"},        {50, "Saving"},       {51, "Saving."},     {101, "Saving.."},
               {101, "Saving..."},   {101, "Saving...."},  {101, "Saving....."}, {100, "Saving....."},
               {1, "Saving"}};
  for (const Step& s : steps) {
    clock_.advance(s.advance);
    ShowAnimatedStatusText("Saving");
    EXPECT_EQ(StatusBarShown.text, s.shown) << s.advance;
  }
  ReflectionPassRunning = 1;
  // Half a second is well past the dot interval, so only the reflection pass can be what holds the
  // text back.
  clock_.advance(500);
  ShowAnimatedStatusText("Other");
  EXPECT_EQ(StatusBarShown.text, "Saving") << "left alone during the reflection pass";
}

TEST_F(StatusBarTest, HelpTextsShowOnceAndNotWhilePrinting) {
  ShowStatusHelp(kDefaultStatusHelp);
  EXPECT_EQ(StatusBarShown.text, "") << "the id on show is skipped";
  // This id, 0, has no string but still becomes the id on show; without it the next call would be
  // skipped as a repeat and the idle text never written.
  ShowStatusHelp(kDefaultStatusHelp + 1);
  ShowStatusHelp(kDefaultStatusHelp);
  EXPECT_EQ(StatusBarShown.text, "Press F1 for Help");
  ShowStatusHelp(kDefaultStatusHelp + 1);
  EXPECT_EQ(StatusBarShown.text, "Press F1 for Help") << "an id without a string leaves the bar as it was";
  ShowStatusHelp(9101);  // the program's description in the string table
  EXPECT_EQ(StatusBarShown.text.rfind("Casarix designs houses", 0), 0u) << StatusBarShown.text;
  // The hover texts of the bars and palette entries.
  SetStatusTextMinus3("Red Oak");
  SetStatusTextMinus4("");
  ShowStatusHelp(kBarHoverStatusHelp);
  EXPECT_EQ(StatusBarShown.text, "Red Oak");
  ShowStatusHelp(kPaletteEntryStatusHelp);
  EXPECT_EQ(StatusBarShown.text, "Red Oak") << "no text: the bar is left as it was";
  // Room for three characters and the terminator, so the length returned is that of the cut text,
  // not of the stored one.
  char cut[4];
  EXPECT_EQ(GetStatusTextMinus3(cut, sizeof cut), 3);
  EXPECT_STREQ(cut, "Red");
  ShowStatusHelp(kDefaultStatusHelp);
  EXPECT_EQ(StatusHelpShown, kDefaultStatusHelp);
  PlanPrintState.printing = 1;
  // Clearing works during printing too and empties the text; the write after it is the part that
  // is suppressed.
  ClearStatusBar();
  SetStatusBarText("Width: 10'");
  EXPECT_EQ(StatusBarShown.text, "") << "text output is suppressed while printing";
  PlanPrintState.printing = 0;
  SendMessage(StatusBarWindow, WM_PAINT, 0, 0);
  // Gives WM_PAINT an update region to work on; UpdateWindow then sends the message at once, as no
  // message loop runs here.
  InvalidateRect(StatusBarWindow, nullptr, FALSE);
  UpdateWindow(StatusBarWindow);
  EXPECT_EQ(StatusBarShown.text, "Press F1 for Help") << "painting shows the idle text";
}

TEST_F(StatusBarTest, AreaShowsAsANumberWithItsSquareUnit) {
  struct Case {
    int32_t imperial;
    float width, depth;  // inches
    const char* shown;
  } cases[] = {{1, 0, 0, "Press F1 for Help"},
               {1, 120, 120, "Width: 10'-0\", Depth: 10'-0\", Area: 100 sq ft"},
               {1, 18, 12, "Width: 1'-6\", Depth: 1'-0\", Area: 1.5 sq ft"}};
  for (const Case& c : cases) {
    ScopedActiveDesign design(c.imperial);
    // The readout converts its arguments back from plan units, so the inches of the case go in
    // converted: 18 x 12 is 216 square inches, and 216 / 144 gives 1.5 sq ft.
    ShowAreaInStatusBar(DesignToPlanPoints(c.width, design.settings(), 0),
                        DesignToPlanPoints(c.depth, design.settings(), 0));
    EXPECT_EQ(StatusBarShown.text, c.shown) << c.width << " x " << c.depth;
  }
  ScopedActiveDesign metric(0);
  char area[64];
  // With 39.37 inches to the metre this is two square metres; the formatted "2.00" loses its
  // trailing zeros.
  FormatAreaFor(39.37f * 39.37f * 2, area, sizeof area, metric.settings());
  EXPECT_STREQ(area, "2 sq m");
}

TEST_F(StatusBarTest, ReadoutCellShowsTheLengthWhateverThePlanZoom) {
  ScopedActiveDesign design(1);
  // Any window will do, since the readout only returns early for a null one. The cell starts at x
  // = 310, beyond this 200-pixel bar, so the test reads the kept text and not pixels.
  ReadoutPaneWindow = StatusBarWindow;
  char expected[64];
  FormatNumberByPrecision(18, expected, design.settings(), true);
  // An empty expectation would also match a cell that was never written.
  ASSERT_STRNE(expected, "");
  for (float zoom : {1.0f, 2.0f, 0.5f}) {
    design.settings()->planZoom = zoom;
    ShowReadoutCellNumber(18);
    EXPECT_STREQ(ReadoutCellShown, expected) << zoom;
  }
  ShowReadoutCellNumber(0);
  EXPECT_STREQ(ReadoutCellShown, "");
  ReadoutPaneWindow = nullptr;
}

TEST_F(StatusBarTest, SavedViewsButtonMovesRightWhileTheDesignIsSeeThrough) {
  ScopedActiveDesign design(1);
  VivascopeWindow = CreateWindowEx(0, "StatusBarTestClass", "", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300, nullptr,
                                   nullptr, nullptr, nullptr);
  // Starts at the corner and 5 x 5, so the place and size checked below can only come from the
  // placing call.
  VivascopeSavedViewsButton = CreateWindowEx(0, "StatusBarTestClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5,
                                             VivascopeWindow, nullptr, nullptr, nullptr);
  RECT client;
  GetClientRect(VivascopeWindow, &client);
  for (uint8_t seeThrough : {0, 1}) {
    design.settings()->seeThrough = seeThrough;
    PlaceVivascopeStatusButton();
    RECT button;
    GetWindowRect(VivascopeSavedViewsButton, &button);
    // GetWindowRect answers in screen coordinates; taking off the client origin makes the
    // distances independent of where the window stands.
    POINT origin{0, 0};
    ClientToScreen(VivascopeWindow, &origin);
    EXPECT_EQ(button.left - origin.x, seeThrough ? 256 : 184);
    EXPECT_EQ(button.top - origin.y, client.bottom - 35);
    EXPECT_EQ(button.right - button.left, 28);
    EXPECT_EQ(button.bottom - button.top, 24);
  }
  // TearDown does not reset these two handles.
  VivascopeWindow = VivascopeSavedViewsButton = nullptr;
}

TEST_F(StatusBarTest, ProgressFillsToTheFractionAndAZeroMaximumCountsAsOne) {
  const uint32_t highlight = Screen(GetSysColor(COLOR_HIGHLIGHT)), face = Screen(GetSysColor(COLOR_BTNFACE));
  RECT rc;
  GetClientRect(StatusBarWindow, &rc);
  // Two pixels stay free at each end: 200 - 4 = 196, a quarter is 49, and the fill ends at 49 + 2
  // = 51. That edge is exclusive, and pixel 52 still has the face colour.
  const int inner = rc.right - 4;
  DrawStatusProgress(1, 4);
  EXPECT_EQ(StatusBarShown.progressRight, inner / 4 + 2);
  EXPECT_EQ(casarix::WindowPixel(StatusBarWindow, 3, 8), highlight);
  EXPECT_EQ(casarix::WindowPixel(StatusBarWindow, inner / 4 + 3, 8), face);
  ClearStatusBar();
  DrawStatusProgress(1, 0);
  EXPECT_EQ(StatusBarShown.progressRight, inner + 2);
}

// Eleven ticks make one step, so 550 ticks count 50 steps. At quality 24 the bar is full after 23
// passes' worth, 23 x 50 = 1150.
TEST_F(StatusBarTest, FinalRenderOfQuality24With50StepsPerPassIsFullAfter1150Steps) {
  FinalRenderQuality = 24;
  CountingRenderSteps = 1;
  for (int i = 0; i < 50 * 11; ++i) TickRenderProgress();
  EXPECT_EQ(RenderStepsPerPass, 50) << "the first tick counts, then every eleventh";
  CountingRenderSteps = 0;
  FinalRenderRunning = 1;
  for (int i = 0; i < 1150 * 11; ++i) TickRenderProgress();
  EXPECT_EQ(RenderStepNumber, 1150);
  RECT rc;
  GetClientRect(VivascopeStatusBarWindow, &rc);
  EXPECT_EQ(VivascopeStatusBarProgressRight, rc.right + 2);
  EXPECT_EQ(casarix::WindowPixel(VivascopeStatusBarWindow, rc.right - 1, 5), Screen(GetSysColor(COLOR_HIGHLIGHT)));
  // Only the beginning is compared; what may follow it is left open.
  EXPECT_EQ(StatusBarShown.text.rfind("Rendering Final (Press ESC Key To Cancel)", 0), 0u);
}

// The wait must exceed the interval: 25 ms is too short for style 0 and 26 enough, 15 and 16 for
// style 3. Style 4 draws nothing here even after 100 ms.
TEST_F(StatusBarTest, BusyAnimationStepsOnlyWhenActiveAndAfterItsInterval) {
  const uint32_t face = Screen(GetSysColor(COLOR_BTNFACE));
  struct Case {
    int style;
    uint8_t active;
    uint64_t wait;
    bool drawn;
  } cases[] = {{0, 0, 100, false}, {0, 1, 25, false}, {0, 1, 26, true},
               {3, 1, 15, false},  {3, 1, 16, true},  {4, 1, 100, false}};
  for (const Case& c : cases) {
    BusyStyle = c.style;
    StartBusyIndicator();
    if (c.style == 3) BusyHeadPosition = 50;  // the waves run from the centre outward
    // Set after the start call, so that the case's value stands whatever the start left in it.
    BusyIndicatorActive = c.active;
    clock_.advance(c.wait);
    TickBusyIndicator();
    bool painted = false;
    // One differing pixel in the row counts as drawn. A case expecting none can follow one that
    // drew, so the row must have been blanked in between.
    for (int x = 0; x < 100; ++x) painted |= casarix::WindowPixel(VivascopeStatusBarWindow, x, 5) != face;
    EXPECT_EQ(painted, c.drawn) << c.style << " " << c.wait;
  }
}

}  // namespace
