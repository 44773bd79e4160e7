// The curved wall tool by injected input through the plan canvas: the chord's drag, then the
// sweep chosen with the pointer and ended by a click (or given up with Escape); the sampled
// points, their values, and the joins and closing at the new wall's ends.
#include "builders/wall_segment.h"
#include "core/records/design.h"
#include "core/records/outline.h"
#include "core/text/units.h"
#include "tools/testing/outline_gestures.h"
#include "tools/tool_cleanup.h"
#include "tools/wall_tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979;

class CurvedWallTest : public tool_testing::OutlineGestureTest {
 protected:
  void SetUp() override {
    OutlineGestureTest::SetUp();
    PlanToolDrag = ToolDragState{};
    clock_.setAutoStep(10);
    ActiveSnapMode = kNoSnapMode;
  }
  void ClearFloor() {
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
  }
  // The chord's drag from a to b, then the pointer to `sweepTo` and what `finish` injects.
  void Sweep(POINT a, POINT b, POINT sweepTo, const std::function<void()>& finish) {
    ActiveToolId = 7054;
    undoBefore_ = UndoStepCount;
    const POINT pa = Client(a), pb = Client(b);
    casarix::InjectDelay(2000);
    casarix::InjectMouseDown(canvas_, VK_LBUTTON, pa.x, pa.y);
    for (int i = 0; i < kRepeats; ++i) casarix::InjectMouseMove(canvas_, pb.x, pb.y);
    casarix::InjectMouseUp(canvas_, VK_LBUTTON, pb.x, pb.y);
    Still(pb);
    const POINT c = Client(sweepTo);
    casarix::InjectDelay(1000);
    casarix::InjectMouseMove(canvas_, c.x, c.y);
    Still(c);
    finish();
    casarix::testing::Pump();
  }
  ObjectRecord* Only() const {
    const auto all = Objects();
    return all.size() == 1 ? all[0] : nullptr;
  }
  // The angular step of the sampling for a circle of radius r (plan points).
  float Step(float r) const {
    const float s = DesignToPlanPoints(settings()->curvedWallValue, settings(), 0);
    if (s / 2 > r) return 5.0f;
    return std::fmin(90.0f, std::fmax(5.0f, float(2 * std::asin((s / 2) / r) * 180.0 / kPi)));
  }
  int undoBefore_ = 0;
};

TEST_F(CurvedWallTest, AHalfTurnRunsFromTheChordsEndRoundToItsStart) {
  Sweep({-100, 0}, {100, 0}, {-100, 2}, [&] { ClickAt({-100, 2}); });
  ObjectRecord* w = Only();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->kind, ObjectKind::Wall);
  EXPECT_EQ(w->subtype, 0);
  EXPECT_EQ(w->interiorFlag, 1);
  EXPECT_EQ(w->planCategories, 2);
  EXPECT_FLOAT_EQ(w->kindValues[kWallFootingWidth], settings()->footingWidth);
  const OutlinePoint* first = w->firstPoint;
  const OutlinePoint* last = LastPoint(w);
  EXPECT_NEAR(first->position[0], 100, 0.5f);
  EXPECT_NEAR(first->position[2], 0, 0.5f);
  EXPECT_NEAR(last->position[0], -100, 1.0f);
  EXPECT_NEAR(last->position[2], 2, 0.5f);
  const int spans = int(std::ceil(180.0f / Step(100) - 0.001f));
  EXPECT_NEAR(w->pointCount, spans + 1, 1);
  int index = 0;
  for (const OutlinePoint* p = first; p; p = p->next, ++index) {
    SCOPED_TRACE(index);
    EXPECT_NEAR(std::hypot(p->position[0], p->position[2]), 100.0f, 1.0f);
    EXPECT_EQ(p->inHandle[0], 0.0f);
    EXPECT_EQ(p->outHandle[2], 0.0f);
    if (p->prev && p->next) EXPECT_EQ(p->kind, 9);
    if (index == 1) EXPECT_EQ(p->flags, settings()->wallDimensionFlags);
    else EXPECT_EQ(p->flags & 3, 3);
    EXPECT_EQ(p->shortValues[1], index % 2);
    for (void* side : p->sides) ASSERT_TRUE(side);
    EXPECT_EQ(static_cast<const WallSideRecord*>(p->sides[0])->lowerCode, 0);
  }
  EXPECT_EQ(UndoStepCount - undoBefore_, 1);
  EXPECT_EQ(PlanMouseCaptured, 0);
}

TEST_F(CurvedWallTest, SweepsOfEverySizeAndSenseLieOnTheCircle) {
  const struct {
    POINT pointer;
    bool shift;
    float endX, endZ;
  } cases[] = {
      {{0, 100}, false, 0, 100},   {{0, -100}, false, 0, -100}, {{-100, 2}, true, -100, 2},
      {{0, 100}, true, 0, 100},    {{70, -70}, false, 70.7f, -70.7f}, {{70, -70}, true, 70.7f, -70.7f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y << (c.shift ? " shift" : ""));
    ClearFloor();
    if (c.shift) casarix::InjectKeyDown(VK_SHIFT);
    Sweep({-100, 0}, {100, 0}, c.pointer, [&] { ClickAt(c.pointer); });
    if (c.shift) {
      casarix::InjectKeyUp(VK_SHIFT);
      casarix::FlushInjected();
      casarix::testing::Pump();
    }
    ObjectRecord* w = Only();
    ASSERT_TRUE(w);
    const OutlinePoint* last = LastPoint(w);
    EXPECT_NEAR(last->position[0], c.endX, 1.5f);
    EXPECT_NEAR(last->position[2], c.endZ, 1.5f);
    // The second point tells which way round the arc went: towards -z, or with Shift towards +z.
    const OutlinePoint* second = w->firstPoint->next;
    ASSERT_TRUE(second);
    EXPECT_EQ(second->position[2] > 0, c.shift);
    for (const OutlinePoint* p = w->firstPoint; p; p = p->next)
      EXPECT_NEAR(std::hypot(p->position[0], p->position[2]), 100.0f, 1.0f);
  }
}

TEST_F(CurvedWallTest, TooSmallSweepsAndEscapeMakeNothing) {
  const std::vector<uint32_t> before = Paint();
  // Angles grow towards -z, as the plan shows them: just above the chord's end is a small sweep.
  Sweep({-100, 0}, {100, 0}, {100, -4}, [&] { ClickAt({100, -4}); });
  EXPECT_TRUE(Objects().empty());
  Sweep({-100, 0}, {100, 0}, {0, 100}, [&] { Key(VK_ESCAPE); });
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(PlanMouseCaptured, 0);
  EXPECT_TRUE(Paint() == before);
  // The right button does not end the sweep: the left click after it does.
  Sweep({-100, 0}, {100, 0}, {0, 100}, [&] {
    ClickAt({0, 100}, VK_RBUTTON);
    ClickAt({0, 100});
  });
  EXPECT_EQ(Objects().size(), 1u);
}

TEST_F(CurvedWallTest, AFullTurnClosesTheWall) {
  casarix::InjectKeyDown(VK_SHIFT);
  Sweep({-100, 0}, {100, 0}, {140, 0}, [&] { ClickAt({140, 0}); });
  casarix::InjectKeyUp(VK_SHIFT);
  casarix::FlushInjected();
  casarix::testing::Pump();
  ObjectRecord* w = Only();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->closed, 1);
  for (const OutlinePoint* p = w->firstPoint; p; p = p->next)
    EXPECT_NEAR(std::hypot(p->position[0], p->position[2]), 100.0f, 1.0f);
  // No two points in one place: the last one went.
  EXPECT_GT(std::hypot(LastPoint(w)->position[0] - 100, LastPoint(w)->position[2]), 5.0f);
}

TEST_F(CurvedWallTest, AnEndNextToAnOpenWallsEndJoinsThatWall) {
  // An open wall ending at (0, 100), from (0, 140).
  ActiveToolId = 7052;
  const POINT a = Client({0, 140}), b = Client({0, 100});
  casarix::InjectDelay(2000);
  casarix::InjectMouseDown(canvas_, VK_LBUTTON, a.x, a.y);
  for (int i = 0; i < kRepeats; ++i) casarix::InjectMouseMove(canvas_, b.x, b.y);
  casarix::InjectMouseUp(canvas_, VK_LBUTTON, b.x, b.y);
  casarix::testing::Pump();
  ASSERT_EQ(Objects().size(), 1u);
  ObjectRecord* open = Objects()[0];
  ASSERT_EQ(open->pointCount, 2);
  Sweep({-100, 0}, {100, 0}, {4, 100}, [&] { ClickAt({4, 100}); });
  ASSERT_EQ(Objects().size(), 1u);
  ObjectRecord* w = Objects()[0];
  EXPECT_EQ(w->closed, 0);
  // One wall through (0, 140), the joint and the arc's points back to (100, 0).
  bool hasTop = false, hasStart = false;
  for (const OutlinePoint* p = w->firstPoint; p; p = p->next) {
    hasTop = hasTop || (std::fabs(p->position[0]) < 0.5f && std::fabs(p->position[2] - 140) < 0.5f);
    hasStart = hasStart || (std::fabs(p->position[0] - 100) < 0.5f && std::fabs(p->position[2]) < 0.5f);
  }
  EXPECT_TRUE(hasTop);
  EXPECT_TRUE(hasStart);
}

TEST_F(CurvedWallTest, TheStepIsTheChordOfTheOptimalLengthKeptBetween5And90Degrees) {
  HDC dc = GetDC(canvas_);
  const float s = DesignToPlanPoints(settings()->curvedWallValue, settings(), 0);
  const struct {
    float radius;
    int32_t points;  // over a quarter turn
  } cases[] = {
      {s / 2 - 1, 19},                                                              // longer than the diameter: 5
      {2000 * s, 19},                                                               // very large: at least 5
      {s * 0.6f, 2},                                                                // wide: at most 90
      {s / 2 / float(std::sin(8 * kPi / 180)), 7},  // 16 degrees: 6 pieces
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    const float rect[4] = {-c.radius, -c.radius, c.radius, c.radius};
    int32_t count = 0;
    SampleCurvedWallArcPoints(dc, rect, 0, 90, 2, 0, nullptr, nullptr, nullptr, false, &count, false,
                              settings()->curvedWallValue);
    EXPECT_EQ(count, c.points);
    SampleCurvedWallArcPoints(dc, rect, 0, 90, 2, 0, nullptr, nullptr, nullptr, false, &count, true,
                              settings()->curvedWallValue);
    EXPECT_EQ(count, c.points - 1);
  }
  ReleaseDC(canvas_, dc);
}

}  // namespace
