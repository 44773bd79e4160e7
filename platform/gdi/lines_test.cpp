#include <gtest/gtest.h>

#include "platform/gdi/testing/canvas.h"

TEST(GdiLines, LineToLeavesOutItsEndAndMovesThePosition) {
  Canvas c;
  MoveToEx(c.dc, 2, 3, nullptr);
  LineTo(c.dc, 8, 3);
  EXPECT_EQ(c.row(3).substr(0, 10), "..######..");
  POINT p;
  GetCurrentPositionEx(c.dc, &p);
  EXPECT_EQ(p.x, 8);
  EXPECT_EQ(p.y, 3);
  EXPECT_EQ(c.countSet(), 6);
  EXPECT_EQ(c.at(2, 3), 0xFF000000u);
}

TEST(GdiLines, DiagonalAndSteepLinesHitOnePixelPerMajorStep) {
  struct Case { int x0, y0, x1, y1, pixels; };
  for (Case k : {Case{0, 0, 10, 10, 10}, Case{5, 20, 7, 2, 18}, Case{30, 1, 1, 4, 29}, Case{4, 4, 4, 4, 0}}) {
    Canvas c;
    MoveToEx(c.dc, k.x0, k.y0, nullptr);
    LineTo(c.dc, k.x1, k.y1);
    EXPECT_EQ(c.countSet(), k.pixels) << k.x0 << "," << k.y0;
    EXPECT_FALSE(c.isSet(k.x1, k.y1));
    if (k.pixels) {
      EXPECT_TRUE(c.isSet(k.x0, k.y0));
    }
  }
}

TEST(GdiLines, HugeCoordinatesAreClippedWithoutWalkingThem) {
  Canvas c;
  MoveToEx(c.dc, -2000000000, 5, nullptr);
  LineTo(c.dc, 2000000000, 5);
  EXPECT_EQ(c.row(5), std::string(32, '#'));
  MoveToEx(c.dc, -1000000, -1000000, nullptr);
  LineTo(c.dc, 1000000, 1000000);
  EXPECT_TRUE(c.isSet(10, 10));
  EXPECT_TRUE(c.isSet(20, 20));
}

TEST(GdiLines, ALineCutByTheEdgeKeepsThePixelsOfTheWholeLine) {
  // Lines with both ends in view are walked from their first pixel, the others from where they
  // enter the view: both must land on the same pixels.
  struct Case { int x0, y0, x1, y1; };
  for (Case k : {Case{2, 3, 29, 17}, Case{29, 30, 1, 2}, Case{14, 1, 17, 30}, Case{30, 8, 3, 25}}) {
    Canvas whole, cut;
    MoveToEx(whole.dc, k.x0, k.y0, nullptr);
    LineTo(whole.dc, k.x1, k.y1);
    SetWindowOrgEx(cut.dc, 10, 6, nullptr);  // the line now starts or ends outside the view
    MoveToEx(cut.dc, k.x0, k.y0, nullptr);
    LineTo(cut.dc, k.x1, k.y1);
    for (int y = 6; y < 32; ++y)
      for (int x = 10; x < 32; ++x) EXPECT_EQ(whole.isSet(x, y), cut.isSet(x - 10, y - 6)) << k.x0 << " " << x << "," << y;
  }
}
