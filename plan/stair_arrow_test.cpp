#include "plan/stair_arrow.h"

#include "core/records/object.h"
#include "plan/plan_lines.h"
#include "plan/selection_marks.h"
#include "plan/testing/plan_fixture.h"
#include "platform/gdi/testing/canvas.h"

#include <gtest/gtest.h>

using namespace plan_testing;

namespace {

class StairArrowTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    settings()->planZoom = 1.0f;
  }
};

TEST_F(StairArrowTest, TwoStrokesAtTwentyFiveDegreesFiftyPixelsLong) {
  Canvas canvas(200, 120);
  DrawStairArrow(canvas.dc, nullptr, 20, 60, 120, 60);
  // 50 cos 25 = 45.3 along, 50 sin 25 = 21.1 to either side.
  EXPECT_TRUE(canvas.isSet(20, 60));
  EXPECT_TRUE(canvas.isSet(42, 50) || canvas.isSet(42, 49) || canvas.isSet(42, 51));
  EXPECT_TRUE(canvas.isSet(42, 70) || canvas.isSet(42, 71) || canvas.isSet(42, 69));
  EXPECT_FALSE(canvas.isSet(70, 60));
  EXPECT_FALSE(canvas.isSet(10, 60));
  EXPECT_FALSE(canvas.isSet(66, 60));
  EXPECT_FALSE(canvas.isSet(66, 39));
  // At zoom 2 the strokes are twice as long: they reach 90 pixels along.
  settings()->planZoom = 2.0f;
  Canvas zoomed(200, 120);
  DrawStairArrow(zoomed.dc, nullptr, 10, 60, 190, 60);
  EXPECT_TRUE(zoomed.isSet(95, 20) || zoomed.isSet(95, 21) || zoomed.isSet(95, 19));
  EXPECT_TRUE(zoomed.isSet(95, 100) || zoomed.isSet(95, 101) || zoomed.isSet(95, 99));
}

TEST_F(StairArrowTest, PrintingDrawsOnThePrinterAtItsScale) {
  Canvas canvas(200, 120), printer(400, 240);
  PlanPrintState.printing = 1;
  PlanPrintState.printDC = printer.dc;
  PlanPrintState.factorX = PlanPrintState.factorY = 2.0f;
  DrawStairArrow(canvas.dc, nullptr, 20, 60, 120, 60);
  EXPECT_EQ(canvas.countSet(), 0);
  EXPECT_TRUE(printer.isSet(40, 120));
  // (20 + 22.7, 60 - 10.6) scaled by 2.
  EXPECT_TRUE(printer.isSet(85, 99) || printer.isSet(85, 98) || printer.isSet(85, 100));
  EXPECT_TRUE(printer.isSet(85, 141) || printer.isSet(85, 140) || printer.isSet(85, 142));
}

// The plan's edge drawer heads a straight staircase's edge (subtype 800) at its end, and a
// curved one's (801) on its last piece; other objects get no head.
TEST_F(StairArrowTest, StaircaseEdgesGetTheirHeadAtTheirEnd) {
  ObjectRecord stair{};
  OutlinePoint a{}, b{};
  a.position[0] = 20;
  b.position[0] = 220;
  a.position[2] = b.position[2] = 60;
  float ex = 0, ey = 0, sx = 0, sy = 0;
  ProjectPlanPoint(b.position[0], b.position[1], b.position[2], &ex, &ey);
  ProjectPlanPoint(a.position[0], a.position[1], a.position[2], &sx, &sy);
  ASSERT_GT(ex, sx);
  ASSERT_GT(ey, 30);
  // 40 pixels back along the edge the strokes stand 40 tan 25 = 18.7 to either side.
  const int x = int(ex) - 40, y = int(ey);
  const auto headAt = [&](int16_t subtype, bool curved) {
    stair.subtype = subtype;
    a.outHandle[2] = curved ? 1.0f : 0.0f;
    Canvas canvas(int(ex) + 20, int(ey) + 60);
    DrawOutlineEdge(canvas.dc, &stair, &a, &b, 0, nullptr);
    bool above = false, below = false;
    for (int dy = -2; dy <= 2; ++dy) {
      above = above || canvas.isSet(x, y - 19 + dy);
      below = below || canvas.isSet(x, y + 19 + dy);
    }
    return above && below;
  };
  EXPECT_TRUE(headAt(800, false));
  EXPECT_FALSE(headAt(0, false));
  EXPECT_FALSE(headAt(801, false));
  EXPECT_TRUE(headAt(801, true));
  EXPECT_FALSE(headAt(800, true));
}

}  // namespace
