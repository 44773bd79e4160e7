// The dimension tools through the real canvas: the offset dimension's choice of kind by the
// pointer, the 15-degree rule with and without Shift, the leader's bend, the diameter tool on
// circles and ovals, short drags, Escape in a second stage and the Tab key.
#include "tools/dimension_tools.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "platform/ui/input_inject.h"
#include "tools/modal_stage.h"
#include "tools/plan_drag_protocol.h"
#include "tools/testing/tool_canvas.h"
#include "tools/tool_cleanup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Corners = std::vector<std::array<float, 3>>;

class DimensionToolsTest : public tool_testing::ToolCanvasTest {
 protected:
  void SetUp() override {
    ToolCanvasTest::SetUp();
    settings()->currentPlan = 256;
    // Without snapping, the points in the records can be compared with the positions the tests
    // press and click.
    ActiveSnapMode = kNoSnapMode;
  }
  static std::vector<int> Keys(bool shift) { return shift ? std::vector<int>{VK_SHIFT} : std::vector<int>{}; }
};

// The pairs from (0, 0) to (60, 40) have their middle at (30, 20). A click at (130, 30) is 100
// away across and 10 down, hence kind 141; one at (20, 110) is 10 across and 90 down, hence 142.
TEST_F(DimensionToolsTest, TheOffsetDimensionTakesItsKindFromWhereThePointerPlacesIt) {
  struct Case {
    const char* what;
    POINT end, stage;
    int16_t kind;
    // Points run from the measured end to its corner on the dimension line, then the other corner,
    // then the start. In the last case the line lies on the pair itself, so the corners coincide
    // with the ends.
    Corners points;
  } cases[] = {
      {"above a slanted pair", {60, 40}, {30, -60}, 142, {{60, 0, 40}, {60, 0, -60}, {0, 0, -60}, {0, 0, 0}}},
      {"below it", {60, 40}, {20, 110}, 142, {{60, 0, 40}, {60, 0, 110}, {0, 0, 110}, {0, 0, 0}}},
      {"beside it", {60, 40}, {130, 30}, 141, {{60, 0, 40}, {130, 0, 40}, {130, 0, 0}, {0, 0, 0}}},
      {"a pair of equal x", {0, 60}, {20, 140}, 141, {{0, 0, 60}, {20, 0, 60}, {20, 0, 0}, {0, 0, 0}}},
      {"a pair of equal z beside it", {60, 0}, {130, 0}, 142, {{60, 0, 0}, {60, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorkingFloor();
    Drag(210, {0, 0}, {c.end}, {}, [&] { StageClickAt(c.stage); });
    ObjectRecord* o = LastObject();
    ASSERT_TRUE(o);
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_EQ(o->kind, c.kind);
    EXPECT_EQ(o->planCategories, 256);
    ExpectPoints(o, c.points);
    // The drag and its stage click together count as one undo step.
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
    EXPECT_STREQ(LastUndoLabel, "Offset Dimension Tool");
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

TEST_F(DimensionToolsTest, TheLengthDimensionSetsItsLineOffOnThePointersSide) {
  for (int side : {-1, 1}) {
    SCOPED_TRACE(side);
    ClearWorkingFloor();
    Drag(211, {0, 0}, {{100, 0}}, {}, [&] { StageClickAt({50, 30 * side}); });
    ObjectRecord* o = LastObject();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, 143);
    const float off = 30.0f * float(side);
    // The corners keep the x of their ends and differ only in z, by the clicked distance of 30 to
    // either side.
    ExpectPoints(o, Corners{{100, 0, 0}, {100, 0, off}, {0, 0, off}, {0, 0, 0}});
  }
}

TEST_F(DimensionToolsTest, DirectionsStepBy15DegreesUnlessShiftForZeroOffsetAndWithShiftForTheOthers) {
  // The release lies at 36.87 degrees from the press: a step makes it 30, the length kept.
  const std::array<float, 2> free{80, -60}, stepped{86.6025f, -50};
  // The drag is 100 long, so at 30 degrees its end is 100 cos 30 = 86.6025 across and 100 sin 30 =
  // 50 up, and up is negative z.
  struct Case {
    int32_t tool;
    bool shift;
    std::array<float, 2> end;
  } cases[] = {
      {209, false, stepped}, {209, true, free}, {210, false, free},
      {210, true, stepped},  {211, false, free}, {211, true, stepped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool << " " << c.shift);
    ClearWorkingFloor();
    Drag(c.tool, {0, 0}, {{40, -30}, {80, -60}}, Keys(c.shift), [&] {
      // The zero-offset tool has no second stage, so a click queued for it would find nothing to
      // take it.
      if (c.tool != 209) StageClickAt({150, -100});
    });
    ObjectRecord* o = LastObject();
    ASSERT_TRUE(o);
    // The zero-offset dimension runs from the press to the end; the others start at the end.
    const OutlinePoint* end = c.tool == 209 ? o->firstPoint->next : o->firstPoint;
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->position[0], c.end[0], 0.05f);
    EXPECT_NEAR(end->position[2], c.end[1], 0.05f);
    if (c.tool == 209) {
      EXPECT_EQ(o->kind, 137);
      EXPECT_EQ(o->planCategories, 256);
      ExpectPoints(o, Corners{{0, 0, 0}, {c.end[0], 0, c.end[1]}});
    }
  }
}

TEST_F(DimensionToolsTest, TheLeaderBendsAtTheReleaseAndItsSecondLegStepsUnlessShift) {
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift);
    ClearWorkingFloor();
    Drag(213, {0, 0}, {{30, 0}, {60, 0}}, Keys(shift), [&] { StageClickAt({100, 100}); });
    ObjectRecord* o = LastObject();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, 108);
    EXPECT_EQ(o->subtype, 108);
    // From the bend the pointer lies at 291.8 degrees, stepped to 285 with its length kept.
    const float length = std::hypot(40.0f, 100.0f), a = 285.0f * 3.14159265f / 180.0f;
    // The leg from (60, 0) to (100, 100) is 107.7 long; at 285 degrees it ends near (87.9, 104.0).
    // The sine is negated because angles grow anticlockwise while z grows down the plan.
    const std::array<float, 3> end =
        shift ? std::array<float, 3>{100, 0, 100} : std::array<float, 3>{60 + length * std::cos(a), 0, -length * std::sin(a)};
    ExpectPoints(o, Corners{{0, 0, 0}, {60, 0, 0}, end});
  }
}

TEST_F(DimensionToolsTest, EscapeInASecondStageMakesNothingAndLeavesTheCanvasClean) {
  // Only the tools that run a second stage are listed; the zero-offset tool ends at its release
  // and the diameter tool follows the held button.
  for (int32_t tool : {210, 211, 213}) ExpectEscapeInStageMakesNothing(tool, {{30, 20}, {60, 40}}, {100, -50});
}

TEST_F(DimensionToolsTest, AShortDragMakesNothingAndGoesBackToTheSelectTool) {
  for (int32_t tool : {209, 210, 211, 213}) {
    SCOPED_TRACE(tool);
    ClearWorkingFloor();
    // The picture before the drag is compared with the one after it: a feedback line drawn an odd
    // number of times would show as a difference.
    const std::vector<uint32_t> before = Paint();
    // The release at (12, 15) is beyond the click slack of 3, so the offset and length tools do
    // not take it for the first of three clicks, yet it is short of the drag threshold.
    Drag(tool, {0, 0}, {{6, 8}, {12, 15}});
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(ActiveToolId, 200);
    EXPECT_EQ(PlanMouseCaptured, 0);
    EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == before);
  }
}

TEST_F(DimensionToolsTest, TheDiameterToolMeasuresCirclesOnlyInThePointersDirection) {
  struct Case {
    const char* what;
    POINT corner;
    bool made;
  } cases[] = {{"a circle", {50, 50}, true}, {"an oval", {50, 30}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorkingFloor();
    // The shape is dragged between opposite corners, which puts its centre at (0, 0): 100 by 100
    // for the circle, 100 by 60 for the oval.
    Drag(7701, {-c.corner.x, -c.corner.y}, {{0, 0}, c.corner});
    ASSERT_EQ(Objects().size(), 1u);
    // The press is on the circle's rim and the release straight above the centre, 120 away. The
    // line must turn upright and still reach only 50 either side.
    Drag(212, {50, 0}, {{60, -20}, {0, -120}});
    EXPECT_EQ(Objects().size(), c.made ? 2u : 1u);
    EXPECT_EQ(PlanMouseCaptured, 0);
    if (!c.made) continue;
    ObjectRecord* o = LastObject();
    EXPECT_EQ(o->kind, 104);
    EXPECT_EQ(o->planCategories, 256);
    ExpectPoints(o, Corners{{0, 0, -50}, {0, 0, 50}});
  }
  // A press away from every circle makes nothing.
  Drag(212, {150, 100}, {{120, 80}});
  // The floor was last cleared for the oval, so the one object left is that oval.
  EXPECT_EQ(Objects().size(), 1u);
}

// The last case is a tie, 50 away from the middle on both axes, and must come out horizontal.
TEST_F(DimensionToolsTest, TheOffsetFeedbackChoosesItsAxisByTheRawPointer) {
  struct Case {
    POINT a, e, c;
    int vertical;
  } cases[] = {
      {{0, 0}, {60, 40}, {30, -60}, 0}, {{0, 0}, {60, 40}, {130, 20}, 1}, {{0, 0}, {0, 60}, {0, 200}, 1},
      {{0, 0}, {60, 0}, {200, 0}, 0},   {{0, 0}, {60, 40}, {80, 70}, 0},
  };
  HDC dc = GetDC(canvas_);
  // In this mode a second identical drawing restores the pixels, which is why each case is drawn
  // twice before the image is compared.
  SetROP2(dc, R2_NOTXORPEN);
  const std::vector<uint32_t> before = casarix::CaptureWindowImage(canvas_);
  for (const Case& c : cases) {
    EXPECT_EQ(DrawOffsetDimensionFeedback(c.a, c.e, c.c, c.c), c.vertical);
    EXPECT_EQ(DrawOffsetDimensionFeedback(c.a, c.e, c.c, c.c), c.vertical);
  }
  EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == before);
  SetROP2(dc, R2_COPYPEN);
  ReleaseDC(canvas_, dc);
}

TEST_F(DimensionToolsTest, TabInAStageIsTakenOnlyWhereItCyclesTheSnap) {
  for (bool cycles : {true, false}) {
    SCOPED_TRACE(cycles);
    // RunPointerStage blocks until the click, so the moves, the Tab and the click are all injected
    // before it starts.
    const POINT c = Client({10, 10});
    for (int i = 0; i < 4; ++i) casarix::InjectMouseMove(canvas_, c.x, c.y);
    casarix::InjectDelay(1000);
    casarix::InjectKey(VK_TAB);
    for (int i = 0; i < 4; ++i) casarix::InjectMouseMove(canvas_, c.x, c.y);
    casarix::InjectDelay(1000);
    casarix::InjectClick(canvas_, VK_LBUTTON, c.x, c.y);
    int passes = 0;
    PointerStage stage;
    stage.tabCyclesSnap = cycles;
    stage.track = [&](POINT) { ++passes; };
    EXPECT_TRUE(RunPointerStage(stage));
    // A pass for the pointer (or the redraw the Tab asked for) and the click's own.
    EXPECT_EQ(passes, 2);
    MSG m;
    bool tabLeft = false;
    while (PeekMessage(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) tabLeft |= m.wParam == VK_TAB;
    // A stage that cycles the snap takes the Tab off the queue; any other leaves it there for the
    // program.
    EXPECT_EQ(tabLeft, !cycles);
    // Whatever keys and mouse messages remain are removed, so the next round starts with an empty
    // queue.
    while (PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {}
    while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
  }
}

}  // namespace

namespace {

// Three clicks, as the status line asks, make the offset and the length dimensions: both ends,
// then the offset (three clicks drew nothing and recorded no step). A short drag still makes
// nothing and goes back to the select tool.
TEST_F(DimensionToolsTest, ThreeClicksMakeTheOffsetAndLengthDimensions) {
  const struct {
    int32_t tool;
    int16_t kind;
    const char* step;
  } cases[] = {{210, 142, "Offset Dimension Tool"}, {211, 143, "Length Dimension Tool"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    ClearWorkingFloor();
    // Press and release on the same spot make a click, which opens the extra stage: its click at
    // (100, 0) sets the other end, and the click at (50, 30) sets the offset.
    Drag(c.tool, {0, 0}, {{0, 0}}, {}, [&] {
      StageClickAt({100, 0});
      StageClickAt({50, 30});
    });
    ObjectRecord* o = LastObject();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, c.kind);
    ExpectPoints(o, Corners{{100, 0, 0}, {100, 0, 30}, {0, 0, 30}, {0, 0, 0}});
    // All three clicks are handled inside one tool call and must give a single undo step.
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
    EXPECT_STREQ(LastUndoLabel, c.step);
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

}  // namespace
