/*
 * Pins the plan view's arithmetic and the canvas's behaviour: zoom scaling and limits, the way
 * from design lengths to window pixels and back, scrolling, fitting, panning and painting. The
 * PlanZoom tests need just a scoped active design, while the PlanViewTest ones drive a canvas
 * window from the fixture. Scroll and pan checks compare the shared ViewTransform with a value
 * taken at their start, since its origin depends on what the canvas was set to. Expected whole
 * numbers include the rounding, which adds 0.5 and then truncates toward zero.
 */
#include "core/text/units.h"
#include "core/geometry/plan_zoom.h"
#include "plan/testing/plan_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace plan_testing;

namespace {

TEST(PlanZoom, IntegerScalesRoundHalfUpTowardZero) {
  ScopedActiveDesign design;
  struct Case {
    float zoom;
    int value, toScreen, fromScreen;
  };
  // Each row is the value times (or over) the zoom, plus 0.5, truncated: -5 at 0.5 gives -2.5 +
  // 0.5 = -2 on screen, and -10 + 0.5 = -9.5, so -9, the other way. The negative rows fail if the
  // rounding is made symmetric about zero.
  const Case cases[] = {
      {0.5f, -5, -2, -9}, {0.5f, 5, 3, 10}, {1.0f, 7, 7, 7}, {0.6f, 100, 60, 167}, {2.0f, -3, -5, -1},
  };
  for (const Case& c : cases) {
    design.settings()->planZoom = c.zoom;
    EXPECT_EQ(ScaleToScreenInt(c.value), c.toScreen) << c.zoom << " " << c.value;
    EXPECT_EQ(ScaleFromScreenInt(c.value), c.fromScreen) << c.zoom << " " << c.value;
  }
  design.settings()->planZoom = 1.0f;
  EXPECT_EQ(ScaleToScreen(1.25f), 1.25f);  // exactly 1: untouched
}

TEST(PlanZoom, LimitsFollowBoundsAndLot) {
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  EXPECT_EQ(GetMaxViewZoom(), 6.0f);
  // ClampViewZoom reports whether it changed the zoom: 8 is cut to 6 and gives true, 5 is in range
  // and gives false.
  s->planZoom = 8.0f;
  EXPECT_TRUE(ClampViewZoom(s));
  EXPECT_EQ(s->planZoom, 6.0f);
  s->planZoom = 5.0f;
  EXPECT_FALSE(ClampViewZoom(s));
  EXPECT_EQ(s->planZoom, 5.0f);
  // Both ways: nothing below the smallest zoom of the lot, and a zoom that is no number shows the
  // plan at its own size.
  for (float low : {0.0f, -3.0f, 0.001f}) {
    s->planZoom = low;
    EXPECT_TRUE(ClampViewZoom(s));
    EXPECT_EQ(s->planZoom, GetMinViewZoom()) << low;
  }
  // A NaN compares false with both limits, so range tests alone would let it pass; it has to be
  // caught separately to end at 1.
  s->planZoom = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(ClampViewZoom(s));
  EXPECT_EQ(s->planZoom, 1.0f);
  struct Lot {
    float w, d;
    int16_t unit;
    float zoom;
  };
  // The unit counts as well as the size: 100 x 100 has a smallest zoom of 0.045 in unit 1 but 0.05
  // in unit 2. The last row has a side of 0 and still needs a usable limit.
  const Lot lots[] = {{100, 100, 1, 0.045f}, {150, 50, 1, 0.06f}, {1600, 10, 1, 0.01f}, {100, 100, 2, 0.05f},
                      {201, 0, 1, 0.055f}};
  for (const Lot& l : lots) {
    s->lotSize[0] = l.w, s->lotSize[1] = l.d, s->lotSizeUnit = l.unit;
    EXPECT_FLOAT_EQ(GetMinViewZoom(), l.zoom) << l.w << " x " << l.d << " unit " << l.unit;
  }
}

class PlanViewTest : public PlanTest {};

// Design length -> plan points -> window pixel -> back, at several zooms and scrolls.
TEST_F(PlanViewTest, CoordinatesRoundTrip) {
  const float zooms[] = {0.05f, 0.6f, 1.0f, 3.5f};
  const float lengths[][2] = {{0, 0}, {12, -30}, {-250.5f, 96}, {1000, 1000}};
  HDC dc = GetDC(canvas_);
  for (float zoom : zooms) {
    settings()->planZoom = zoom;
    AddPlanScrollOffset(0, 7.0f);
    for (const auto& d : lengths) {
      // The plan lies in x and z. The height y starts at 0 and carries the vertical screen
      // coordinate after the projection.
      float x = DesignToPlanPoints(d[0], settings(), 0), y = 0.0f, z = DesignToPlanPoints(d[1], settings(), 0);
      const ViewTransformState& v = ViewTransform;
      ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                         v.origin[2], 1);
      POINT device = {RoundToDevice(x), RoundToDevice(y)};
      LPtoDP(dc, &device, 1);
      POINT logical = device;
      DPtoLP(dc, &logical, 1);
      // ViewToWorld gets the screen position in bx and by and hands the plan depth back in bz. The
      // result is still in zoomed units, so ScaleFromScreen comes before the conversion to design
      // lengths.
      float bx = float(logical.x), by = float(logical.y), bz = 0.0f;
      ViewToWorld(&bx, &by, &bz, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                  v.origin[2]);
      const float backX = PlanPointsToDesign(ScaleFromScreen(bx), settings(), 0);
      const float backZ = PlanPointsToDesign(ScaleFromScreen(bz), settings(), 0);
      // Rounding adds 0.5 and truncates toward zero: up to 1.5 pixels off for negative values.
      const float tolerance = PlanPointsToDesign(ScaleFromScreen(1.5f), settings(), 0) + 1e-3f;
      EXPECT_NEAR(backX, d[0], tolerance) << zoom;
      EXPECT_NEAR(backZ, d[1], tolerance) << zoom;
    }
  }
  ReleaseDC(canvas_, dc);
}

TEST_F(PlanViewTest, ScrollingStaysInRangeAndMovesTheOffsetsByWhatScrolled) {
  HWND bar = design_->horizontalScrollBar;
  int low = 0, high = 0;
  GetScrollRange(bar, SB_CTL, &low, &high);
  ASSERT_GT(high, 0);
  const float before = ViewTransform.origin[0];
  ScrollPlanAxis(bar, canvas_, 0, 0, 0, true);
  EXPECT_EQ(ViewTransform.origin[0], before);
  const int start = GetScrollPos(bar, SB_CTL);
  ScrollPlanAxis(bar, canvas_, 0, 25, 0, true);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), start + 25);
  EXPECT_EQ(ViewTransform.origin[0], before + 25.0f);
  EXPECT_EQ(PlanScrollOffsets[0], ViewTransform.origin[0]);
  // A step far past the end is cut to the bar's range, and the offset moves by the cut step: the
  // 25 above plus the remaining high - start - 25 make high - start.
  ScrollPlanAxis(bar, canvas_, 0, high * 4, 0, true);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), high);
  EXPECT_EQ(ViewTransform.origin[0], before + float(high - start));
}

TEST_F(PlanViewTest, OriginCentresOnlyAwayFromZeroAndStaysInBounds) {
  HDC dc = GetDC(canvas_);
  POINT origin{};
  // The centring flag has no effect at 0, 0: the window origin stays there instead of moving back
  // by half the client.
  SetViewOrigin(canvas_, settings(), 0.0f, 0.0f, true);
  GetWindowOrgEx(dc, &origin);
  RECT client;
  GetClientRect(canvas_, &client);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  settings()->planZoom = 1.0f;
  SetViewOrigin(canvas_, settings(), 100.0f, 50.0f, true);
  GetWindowOrgEx(dc, &origin);
  EXPECT_EQ(origin.x, 100 - client.right / 2);
  EXPECT_EQ(origin.y, 50 - client.bottom / 2);
  // At zoom 1 each axis is held within 2400 of zero, so both far values end at an edge.
  SetViewOrigin(canvas_, settings(), 90000.0f, -90000.0f, false);
  GetWindowOrgEx(dc, &origin);
  EXPECT_EQ(origin.x, 2400);
  EXPECT_EQ(origin.y, -2399);  // -2400 + 0.5 truncated toward zero
  ReleaseDC(canvas_, dc);
}

// The growth by 5 is in the zoomed units of the zoom before the fit (0.6).
TEST_F(PlanViewTest, FitOfAnEmptyDesignFitsTheBoundsGrownByFive) {
  ZoomViewToFit(canvas_);
  RECT client;
  GetClientRect(canvas_, &client);
  // Worked out: 4800 x 0.6 = 2880 zoomed units, 2890 with 5 on either side, and over 0.6 again
  // about 4816.7 plan points.
  const float span = (4800.0f * 0.6f + 10.0f) / 0.6f;
  const float expected = std::min(client.right / span, client.bottom / span);
  EXPECT_FLOAT_EQ(settings()->planZoom, expected);
  EXPECT_FLOAT_EQ(settings()->zoomValueA, expected);
}

TEST_F(PlanViewTest, FitFramesTheShownObjects) {
  // The corners span 200 x 160 and the wall is 8 thick, half of it outside the corner line: 4 +
  // 200 + 4 = 208 and 4 + 160 + 4 = 168.
  MakeWall(floor(0), {{-100, -80}, {100, -80}, {100, 80}, {-100, 80}}, true, 8);
  ZoomViewToFit(canvas_);
  RECT client;
  GetClientRect(canvas_, &client);
  // The room's body spans 208 x 168 plan points, grown by 5 zoomed units on every side.
  const float w = (208.0f * 0.6f + 10.0f) / 0.6f, d = (168.0f * 0.6f + 10.0f) / 0.6f;
  EXPECT_FLOAT_EQ(settings()->planZoom, std::min(client.right / w, client.bottom / d));
}

TEST_F(PlanViewTest, EdgeScrollingStepsFiveUnitsButNotWithTheViewpointTool) {
  RECT client;
  GetClientRect(canvas_, &client);
  HDC dc = GetDC(canvas_);
  POINT outside = {client.right + 3, client.bottom / 2};
  DPtoLP(dc, &outside, 1);
  ReleaseDC(canvas_, dc);
  const float before = ViewTransform.origin[0];
  // The tool that must not scroll goes first, so both calls can be compared with the same starting
  // origin.
  ActiveToolId = 205;
  EXPECT_FALSE(AutoScrollPlanAtEdge(canvas_, outside));
  EXPECT_EQ(ViewTransform.origin[0], before);
  ActiveToolId = 200;
  EXPECT_TRUE(AutoScrollPlanAtEdge(canvas_, outside));
  EXPECT_EQ(ViewTransform.origin[0], before + 5.0f);
  POINT inside = {0, 0};
  EXPECT_FALSE(AutoScrollPlanAtEdge(canvas_, inside));
}

TEST_F(PlanViewTest, MiddleButtonPansThePlanWithTheCursor) {
  const float x0 = ViewTransform.origin[0], z0 = ViewTransform.origin[2];
  casarix::InjectMouseDown(canvas_, VK_MBUTTON, 100, 100);
  casarix::InjectMouseMove(canvas_, 100, 100);  // the position the loop starts from
  casarix::InjectMouseMove(canvas_, 90, 104);
  casarix::InjectMouseMove(canvas_, 70, 110);
  casarix::InjectMouseUp(canvas_, VK_MBUTTON, 70, 110);
  casarix::testing::Pump();
  // The cursor ends 30 further left and 10 further down, and the origin moves the opposite way:
  // 100 - 70 = 30 in x, 100 - 110 = -10 in z. That keeps the plan under the cursor.
  EXPECT_EQ(ViewTransform.origin[0], x0 + 30.0f);
  EXPECT_EQ(ViewTransform.origin[2], z0 - 10.0f);
  EXPECT_EQ(ActiveToolId, 200);
  EXPECT_EQ(PlanMouseCaptured, 0);
}

TEST_F(PlanViewTest, ViewCommandNamesTheViewAngles) {
  struct Case {
    float tilt, rotation;
    uint8_t perspective;
    float scale;
    int16_t command;
  };
  // Angles alone do not decide the command: 30 and 10 in perspective give 5179 at scale 1, 5155 at
  // scale 6, and 0 (no named view) at scale 2.
  const Case cases[] = {{90, 0, 0, 6, 5149}, {0, 270, 0, 6, 5151}, {0, 90, 0, 6, 5152}, {0.2f, 0, 0, 6, 5153},
                        {0, 180, 0, 6, 5154}, {30, 10, 1, 1, 5179}, {30, 10, 1, 6, 5155}, {45, 45, 0, 6, 5162},
                        {30, 10, 1, 2, 0}};
  for (const Case& c : cases) {
    ViewTransform.tiltAngle = c.tilt, ViewTransform.rotationAngle = c.rotation;
    ViewTransform.perspective = c.perspective, ViewTransform.viewScale = c.scale;
    EXPECT_EQ(GetCurrentViewCommand(), c.command) << c.tilt << " " << c.rotation;
  }
}

}  // namespace

namespace {

TEST_F(PlanViewTest, FitOfAClientWithoutAreaKeepsTheZoom) {
  // A fit divides the client's size by the shown span, which for an empty client would make the
  // zoom 0; the old zoom has to stay.
  MoveWindow(canvas_, 0, 0, 0, 0, FALSE);
  settings()->planZoom = 0.8f;
  ZoomViewToFit(canvas_);
  EXPECT_EQ(settings()->planZoom, 0.8f);
}

TEST_F(PlanViewTest, PanRepaintLeavesTheCanvasDcAsItWas) {
  HDC dc = GetDC(canvas_);
  // The odd text colour is a probe: the canvas class keeps its own DC, so an attribute that the
  // repaint changed and did not put back would still show here.
  SetTextColor(dc, RGB(1, 2, 3));
  ScrollPlanAxisAndRepaint(design_->horizontalScrollBar, canvas_, 0, 10, true);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(PlanOffscreenTarget, nullptr);
  ReleaseDC(canvas_, dc);
}

// A second canvas with its own design paints without changing which design is active.
TEST_F(PlanViewTest, PaintingAnotherCanvasLeavesTheActiveDesignAndViewAngles) {
  DesignRecord* other = CreateDesignRecord(nullptr, nullptr);
  HWND second = CreatePlanCanvas(frame_, other, 0, 330, 200, 150);
  // The tilted perspective view makes a leak visible: the second canvas paints as a flat plan, and
  // these three values must be the same afterwards.
  ViewTransform.tiltAngle = 30.0f;
  ViewTransform.rotationAngle = 45.0f;
  ViewTransform.perspective = 1;
  InvalidateRect(second, nullptr, TRUE);
  UpdateWindow(second);
  EXPECT_EQ(ActiveDesign, design_);
  EXPECT_EQ(ActivePlanCanvas, canvas_);
  EXPECT_EQ(ViewTransform.tiltAngle, 30.0f);
  EXPECT_EQ(ViewTransform.rotationAngle, 45.0f);
  EXPECT_EQ(ViewTransform.perspective, 1);
  // Painted as a plan: the other design's background over the whole client.
  EXPECT_EQ(casarix::WindowPixel(second, 20, 20) & 0xFFFFFF, Rgb(248, 248, 255));
  SetWindowLongPtr(second, 0, 0);
  DestroyWindow(second);
  // The other design is the active one while it is freed. The fixture's design is put back before
  // ResetPlanTransform, which replaces the tilted view set above.
  ActiveDesign = other;
  FreeDesignRecord(other);
  ActiveDesign = design_;
  ResetPlanTransform();
}

TEST_F(PlanViewTest, CanvasClassKeepsItsOwnDcAndThePlanBackground) {
  WNDCLASS wc{};
  ASSERT_TRUE(GetClassInfo(nullptr, kPlanCanvasClass, &wc));
  EXPECT_EQ(wc.style, UINT(0x202B));
  // The press that dismissed another pane's menu is swallowed, and only that one.
  SwallowNextPlanClick = 1;
  SendMessage(canvas_, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(SwallowNextPlanClick, 0);
  EXPECT_NE(GetFocus(), canvas_);
  SendMessage(canvas_, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(GetFocus(), canvas_);
}

}  // namespace
