/*
 * Draws paths on a small canvas and checks the pixels or the region that result. Each test
 * brackets ordinary drawing calls with BeginPath and EndPath, then uses the recorded path up with
 * a fill, a stroke or PathToRegion.
 */
#include <gtest/gtest.h>

#include "platform/gdi/testing/canvas.h"

TEST(GdiPaths, FillPathOfARectangleMatchesTheRegion) {
  Canvas c;
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  BeginPath(c.dc);
  MoveToEx(c.dc, 3, 4, nullptr);
  LineTo(c.dc, 20, 4);
  LineTo(c.dc, 20, 15);
  LineTo(c.dc, 3, 15);
  CloseFigure(c.dc);
  EndPath(c.dc);
  EXPECT_EQ(c.countSet(), 0);  // recorded, not drawn
  EXPECT_TRUE(FillPath(c.dc));
  // Right and bottom sides are excluded: columns 3 to 19 make 17, rows 4 to 14 make 11.
  EXPECT_EQ(c.countSet(), 17 * 11);
  EXPECT_TRUE(c.isSet(3, 4));
  EXPECT_FALSE(c.isSet(20, 4));
  EXPECT_FALSE(FillPath(c.dc));  // the path is used up
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

TEST(GdiPaths, TextOutlinesFillUnderRop2AndCancelTwice) {
  Canvas c(120, 40);
  HFONT f = CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(c.dc, f);
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  // This mode gives ~(P ^ D); with black, P = 0, that inverts the pixel, so the second fill undoes
  // the first.
  SetROP2(c.dc, R2_NOTXORPEN);
  auto draw = [&] {
    BeginPath(c.dc);
    TextOut(c.dc, 4, 4, "Plan", 4);
    EndPath(c.dc);
    FillPath(c.dc);
  };
  draw();
  int n = c.countSet();
  EXPECT_GT(n, 100);
  draw();
  EXPECT_EQ(c.countSet(), 0);
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(f);
}

TEST(GdiPaths, StrokeAndRegion) {
  Canvas c;
  BeginPath(c.dc);
  Rectangle(c.dc, 2, 2, 12, 12);
  EndPath(c.dc);
  StrokePath(c.dc);
  EXPECT_TRUE(c.isSet(2, 2));
  EXPECT_FALSE(c.isSet(5, 5));
  BeginPath(c.dc);
  Ellipse(c.dc, 0, 0, 20, 20);
  EndPath(c.dc);
  HRGN r = PathToRegion(c.dc);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(PtInRegion(r, 10, 10));
  EXPECT_FALSE(PtInRegion(r, 0, 0));
  DeleteObject(r);
}
