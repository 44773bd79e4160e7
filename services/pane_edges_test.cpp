// The pane edges' pixels and the Shift key's release clearing the 3D view's status bar.
#include <gtest/gtest.h>

#include "core/testing/design_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/app.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "shell/frame.h"
#include "services/pane_edges.h"
#include "services/vivascope_status_bar.h"
#include "core/program/tool_state.h"

namespace {

// Gives each test its own visible 60 by 40 popup. SetUp uses a fatal assertion, so a test body
// never runs with a null window_.
class PaneEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::PlatformInit();
    casarix::testing::RegisterTestClass("PaneEdgeTestClass");
    window_ = CreateWindowEx(0, "PaneEdgeTestClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    // These two are globals that outlive the fixture. The Shift test points the first at its own
    // window_, so a value left behind would reach the next test.
    VivascopeStatusBarWindow = nullptr;
    ReflectionPassRunning = 0;
    casarix::ResetWindowLayer();
  }
  HWND window_ = nullptr;
};

TEST_F(PaneEdgeTest, EdgesColourTheirFourSidesIncludingRightAndBottom) {
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW),
                 face = GetSysColor(COLOR_BTNFACE);
  struct Case {
    void (*draw)(HWND, HDC, const RECT*);
    COLORREF topLeft, bottomRight;
  } cases[] = {{DrawRaisedEdge, light, dark}, {DrawSunkenEdge, dark, light}, {DrawFlatEdge, face, face}};
  for (const Case& c : cases) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 20, 20);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 20, 20};
    FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    // The edge's lines are x = 2, x = 10, y = 3 and y = 8. The corners (10, 3) and (2, 8) are
    // shared by two sides and must take the right and bottom colour, so the top line ends at x = 9
    // and the left line at y = 7.
    RECT edge{2, 3, 10, 8};
    c.draw(window_, dc, &edge);
    EXPECT_EQ(GetPixel(dc, 2, 3), c.topLeft);
    EXPECT_EQ(GetPixel(dc, 9, 3), c.topLeft);
    EXPECT_EQ(GetPixel(dc, 2, 7), c.topLeft);
    EXPECT_EQ(GetPixel(dc, 10, 3), c.bottomRight);
    EXPECT_EQ(GetPixel(dc, 10, 8), c.bottomRight);
    EXPECT_EQ(GetPixel(dc, 2, 8), c.bottomRight);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0)) << "the inside is left alone";
    c.draw(nullptr, dc, &edge);  // nothing without a window
    // GDI does not delete a bitmap that is still selected, so the old one goes back into the
    // context first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}

TEST_F(PaneEdgeTest, OnlyTheShiftKeyClearsTheBarAndNotDuringTheReflectionPass) {
  struct Case {
    int key;
    uint8_t reflecting;
    bool cleared;
  } cases[] = {{VK_SHIFT, 0, true}, {'A', 0, false}, {VK_SHIFT, 1, false}};
  VivascopeStatusBarWindow = window_;
  for (const Case& c : cases) {
    HDC dc = GetDC(window_);
    RECT all{0, 0, 60, 40};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(window_, dc);
    // The pixel is compared with its own earlier value, so the test does not depend on the colour
    // that clearing paints.
    const uint32_t before = casarix::WindowPixel(window_, 30, 20);
    ReflectionPassRunning = c.reflecting;
    HandleShiftKeyUp(c.key);
    EXPECT_EQ(casarix::WindowPixel(window_, 30, 20) != before, c.cleared) << c.key << " " << (int)c.reflecting;
  }
}

TEST_F(PaneEdgeTest, TheFrameEdgeFollowsItsStateAndLeavesTheNavigationToolsArea) {
  ScopedActiveDesign design;
  TheProgram().frame = window_;
  int scroll = GetSystemMetrics(SM_CXVSCROLL);
  if (scroll < 1) scroll = 15;
  // With a scroll bar of 15 the x is 60 - 16 - 90 = -46, left of the client.
  const POINT corner{60 - (scroll + 1) - 90, 24};  // the edge's top left in a 60-wide client
  struct Case {
    int state;
    int32_t tool;
    COLORREF expected;
  } cases[] = {{1, 200, GetSysColor(COLOR_BTNHIGHLIGHT)}, {2, 200, GetSysColor(COLOR_BTNSHADOW)},
               {0, 200, GetSysColor(COLOR_BTNFACE)},      {0, 5332, RGB(0, 0, 0)},
               {2, 5332, GetSysColor(COLOR_BTNSHADOW)}};
  for (const Case& c : cases) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 60);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Logical x = -100 becomes the bitmap's column 0, so an edge at x = -46 lands in column 54 and
    // can be read back.
    SetWindowOrgEx(dc, -100, 0, nullptr);  // the edge lies left of the client's origin here
    RECT all{-100, 0, 100, 60};
    FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    // The pair of state 0 and tool 5332 expects the black fill to survive, while state 2 still
    // draws with the same tool.
    ActiveToolId = c.tool;
    DrawFrameEdge(dc, c.state);
    EXPECT_EQ(GetPixel(dc, corner.x, corner.y), c.expected) << c.state << " " << c.tool;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  ActiveToolId = 200;
  // The frame must not go on naming a window that belongs to this test.
  TheProgram().frame = nullptr;
}

}  // namespace
