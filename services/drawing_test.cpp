// The dash patterns of plan lines and the small drawing routines.
#include <gtest/gtest.h>

#include "core/testing/object_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/app.h"
#include "services/drawing.h"

namespace {

TEST(DashPattern, StylesWidenTheirGapsWithThickLines) {
  // From width 1 to width 8, style 11 keeps its dashes of 8 while its gaps grow from 6 and 12 to
  // 18 and 36.
  struct Case {
    int16_t style, width, count;
    std::vector<float> lengths;
  } cases[] = {
      {11, 8, 4, {8, 18, 8, 36}}, {11, 1, 4, {8, 6, 8, 12}}, {7, 4, 4, {60, 12, 7, 12}},
      {13, 0, 2, {2, 6}},         {8, 2, 6, {60, 6, 7, 6, 7, 6}},
  };
  for (const Case& c : cases) {
    DashPattern p{};
    // A stale phase, so that the checks below show that building a pattern also restarts it.
    p.current = 1;
    p.consumed = 3;
    BuildDashPattern(c.style, &p, c.width);
    ASSERT_EQ(p.count, c.count) << c.style;
    for (int i = 0; i < c.count; ++i) EXPECT_FLOAT_EQ(p.lengths[i], c.lengths[i]) << c.style << " " << i;
    EXPECT_EQ(p.current, 0);
    EXPECT_EQ(p.consumed, 0.0f);
  }
  DashPattern solid{};
  solid.count = 2;
  BuildDashPattern(6, &solid, 1);
  EXPECT_EQ(solid.count, 2);  // the solid style takes no pattern
}

class DashedLineTest : public ObjectTest {};

TEST_F(DashedLineTest, PhaseRunsOnFromOneSegmentToTheNext) {
  casarix::PlatformInit();
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 64, 64);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DashPattern p{};
  BuildDashPattern(10, &p, 1);  // 8 on, 6 off
  DrawDashedLine(dc, 0, 0, 10, 0, &p, false);
  // The 10 units use up the dash of 8 and reach 2 into the gap of 6.
  EXPECT_EQ(p.current, 1);
  EXPECT_NEAR(p.consumed, 2.0f, 1e-4);
  DrawDashedLine(dc, 10, 0, 20, 0, &p, true);
  // The remaining 4 of the gap come first, then 6 of the next dash; a restarted pattern would end
  // in entry 1 again.
  EXPECT_EQ(p.current, 0);
  EXPECT_NEAR(p.consumed, 6.0f, 1e-4);
  // GDI does not delete a bitmap still selected into a context, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(DrawingRoutines, SmallAnswers) {
  casarix::PlatformInit();
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(MeasureTextWidth(dc, ""), 2);
  EXPECT_EQ(MeasureTextWidth(dc, nullptr), 2);
  EXPECT_GT(MeasureTextWidth(dc, "Wall"), 2);
  DeleteDC(dc);
  // The second rectangle is 4 wide but 0 high: one empty side does not make a point.
  RECT point{5, 5, 5, 5}, line{5, 5, 9, 5};
  EXPECT_TRUE(IsPointRect(nullptr));
  EXPECT_TRUE(IsPointRect(&point));
  EXPECT_FALSE(IsPointRect(&line));
  double whole = 0;
  EXPECT_DOUBLE_EQ(FloatSplit(3.25, &whole), 0.25);
  EXPECT_DOUBLE_EQ(whole, 3.0);
}

}  // namespace
