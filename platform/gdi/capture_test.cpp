// Capture DCs: every figure drawn on one reaches its sink in device units (the window origin
// applied), with the DC's font for texts, and nothing is painted.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gdi/gdi.h"

namespace {

TEST(GdiCapture, EveryFigureReachesTheSinkInDeviceUnits) {
  std::vector<CapturedFigure> got;
  HDC dc = CreateCaptureDC([&](const CapturedFigure& f) { got.push_back(f); });
  ASSERT_NE(dc, nullptr);
  SetWindowOrgEx(dc, 10, 20, nullptr);
  MoveToEx(dc, 10, 20, nullptr);
  LineTo(dc, 40, 20);
  const POINT triangle[3] = {{10, 20}, {30, 20}, {10, 40}};
  Polygon(dc, triangle, 3);
  Rectangle(dc, 10, 20, 20, 30);
  Ellipse(dc, 10, 20, 30, 40);
  Arc(dc, 10, 20, 30, 40, 30, 30, 20, 20);  // from the right, counter-clockwise to the top
  HFONT font = CreateFont(-20, 0, 900, 900, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Liberation Sans");
  HGDIOBJ old = SelectObject(dc, font);
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  TextOut(dc, 60, 70, "Kitchen", 7);
  SelectObject(dc, old);
  DeleteObject(font);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  LineTo(dc, 90, 90);  // a null pen draws no line
  SelectObject(dc, oldPen);
  DeleteDC(dc);

  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].kind, CapturedFigure::Kind::Lines);
  ASSERT_EQ(got[0].points.size(), 2u);
  EXPECT_EQ(got[0].points[0].x, 0);
  EXPECT_EQ(got[0].points[1].x, 30);
  EXPECT_FALSE(got[0].closed);
  EXPECT_TRUE(got[1].closed);
  EXPECT_EQ(got[1].points.size(), 3u);
  EXPECT_EQ(got[1].points[2].y, 20);
  EXPECT_TRUE(got[2].closed);
  EXPECT_EQ(got[2].points.size(), 4u);
  EXPECT_EQ(got[3].kind, CapturedFigure::Kind::Ellipse);
  EXPECT_EQ(got[3].box.right, 20);
  EXPECT_EQ(got[3].box.bottom, 20);
  EXPECT_EQ(got[4].kind, CapturedFigure::Kind::Arc);
  EXPECT_NEAR(got[4].startAngle, 0.0, 0.01);
  EXPECT_NEAR(got[4].endAngle, M_PI / 2, 0.01);
  EXPECT_FALSE(got[4].fullTurn);
  EXPECT_EQ(got[5].kind, CapturedFigure::Kind::Text);
  EXPECT_EQ(got[5].text, "Kitchen");
  EXPECT_EQ(got[5].at.x, 50);
  EXPECT_EQ(got[5].at.y, 50);
  EXPECT_NEAR(got[5].degrees, 90.0, 0.01);
  EXPECT_GT(got[5].height, 10);
  EXPECT_EQ(got[5].font.lfHeight, -20);
  EXPECT_STREQ(got[5].font.lfFaceName, "Liberation Sans");
}

}  // namespace
