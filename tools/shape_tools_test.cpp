// The line, multigon, arc, switch connector, circular arc and sprinkler head tools through the
// real canvas: what each makes, the perpendicular start of the line, the sweep stage with and
// without Shift and its cancel, and the arc feedback shared with the curved wall tool.
#include "tools/shape_tools.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "platform/ui/input_inject.h"
#include "tools/arc_drag_preview.h"
#include "tools/modal_stage.h"
#include "tools/plan_drag_protocol.h"
#include "tools/testing/tool_canvas.h"
#include "tools/tool_cleanup.h"
#include "tools/tool_handlers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Corners = std::vector<std::array<float, 3>>;

// Fixture for tests that drive the tools through a real canvas. The tools take their options from
// globals that outlive a test, so the fixture puts them into a known state on the way in and again
// on the way out.
class ShapeToolsTest : public tool_testing::ToolCanvasTest {
 protected:
  void SetUp() override {
    ToolCanvasTest::SetUp();
    Reset();
    // ExpectDetail looks for this same 256 in planCategories. The switch connector and sprinkler
    // head tests expect 4 and 128 under the same setting, so those two tools do not take their
    // category from it.
    settings()->currentPlan = 256;
    settings()->objectAutoDimensions = 2;
    settings()->objectEditLevel = 1;
  }
  void TearDown() override {
    Reset();
    ToolCanvasTest::TearDown();
  }
  // Runs at both ends of a test, so a test that fails halfway cannot hand a closed outline, a
  // circular arc or a live snap reference to the next one. A new global option read by these tools
  // belongs here too.
  static void Reset() {
    LineFromCentreOption = PolygonClosedOption = CurveClosedOption = 0;
    ArcCircularOption = 0;
    ActiveSnapMode = kNoSnapMode;
    TheSnapContext = SnapContext{};
  }
  // Checks the fields the detail plan's shapes share. The callers pass flags 2 for lines,
  // multigons and polygons, and 3 for arcs and curves. It reads the object without a null check,
  // so assert the object first.
  static void ExpectDetail(const ObjectRecord* o, int32_t subtype, int32_t flags) {
    EXPECT_EQ(o->kind, ObjectKind::Detail);
    EXPECT_EQ(o->subtype, subtype);
    EXPECT_FLOAT_EQ(o->width, -1.0f);
    EXPECT_EQ(o->planCategories, 256);
    EXPECT_EQ(o->alignment, flags);
    EXPECT_EQ(o->kindValue, 1);
  }
  // Compares exactly, without a tolerance: a handle counts as absent only when its three
  // components are 0.
  static bool Zero(const float* h) { return h[0] == 0.0f && h[1] == 0.0f && h[2] == 0.0f; }
  // Null only for an outline without points; otherwise the point whose next link is null.
  static const OutlinePoint* LastPoint(const ObjectRecord* o) {
    const OutlinePoint* p = o->firstPoint;
    while (p && p->next) p = p->next;
    return p;
  }
};

// From the centre, the press is the midpoint of the line. With a press at (10, 10) and a release
// at (40, 40) the start is 2 * 10 - 40 = -20 on both axes.
TEST_F(ShapeToolsTest, ALineRunsFromThePressOrAroundItFromTheCentre) {
  struct Case {
    uint8_t fromCentre;
    POINT press, release;
    Corners want;
  } cases[] = {
      {0, {0, 0}, {40, 40}, {{0, 0, 0}, {40, 0, 40}}},
      {1, {10, 10}, {40, 40}, {{-20, 0, -20}, {40, 0, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.fromCentre));
    // Without this the previous case's line would still be on the floor and the count of one
    // object below would fail.
    ClearWorkingFloor();
    LineFromCentreOption = c.fromCentre;
    Drag(7702, c.press, {c.release});
    ObjectRecord* o = LastObject();
    ASSERT_TRUE(o);
    EXPECT_EQ(Objects().size(), 1u);
    ExpectPoints(o, c.want);
    ExpectDetail(o, 6, 2);
    EXPECT_EQ(o->fillStyle, 0);
    EXPECT_EQ(o->closed, 0);
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) EXPECT_TRUE(Zero(p->inHandle) && Zero(p->outHandle));
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
  // A click makes nothing and goes back to the select tool.
  ClearWorkingFloor();
  // Five units each way is too short to count as a drag.
  Drag(7702, {0, 0}, {{5, 5}});
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(ActiveToolId, 200);
}

TEST_F(ShapeToolsTest, ALineStartsPerpendicularOnAStraightReference) {
  Drag(7702, {-150, 50}, {{150, 50}});
  ObjectRecord* edge = LastObject();
  ASSERT_TRUE(edge);
  // Set only after the reference line exists, so that line is drawn from its own press and just
  // the next one starts perpendicular.
  ActiveSnapMode = 506;
  // The start slides along the reference with the pointer. The foot of the perpendicular from the
  // release (40, -30) on the line z = 50 is (40, 50), so neither the pressed x of 20 nor the 30
  // passed on the way may remain.
  Drag(7702, {20, 50}, {{30, 0}, {40, -30}});
  ObjectRecord* o = LastObject();
  ASSERT_NE(o, edge);
  ExpectPoints(o, Corners{{40, 0, 50}, {40, 0, -30}});
}

TEST_F(ShapeToolsTest, ALineFollowsTheNearestEdgeOfACurvedReference) {
  Drag(7701, {-50, -50}, {{0, 0}, {50, 50}});
  ObjectRecord* circle = LastObject();
  ASSERT_TRUE(circle);
  ActiveSnapMode = 506;
  // Pressed on the circle's lower right quarter, released beyond its upper right one: the line
  // starts on the circle where the pointer's radius crosses it.
  Drag(7702, {35, 35}, {{90, 20}, {100, -60}});
  ObjectRecord* o = LastObject();
  ASSERT_NE(o, circle);
  const auto got = Points(o);
  ASSERT_EQ(got.size(), 2u);
  // The pointer is about 116.6 from the centre, which scales the expected start on the radius 50
  // circle to about (42.9, -25.7). The tolerance is a whole unit because the start is taken from
  // samples of the curve.
  const float r = std::hypot(100.0f, 60.0f);
  EXPECT_NEAR(got[0][0], 50.0f * 100.0f / r, 1.0f);
  EXPECT_NEAR(got[0][2], -50.0f * 60.0f / r, 1.0f);
  EXPECT_NEAR(got[1][0], 100.0f, 0.01f);
  EXPECT_NEAR(got[1][2], -60.0f, 0.01f);
}

TEST_F(ShapeToolsTest, AReferenceWithoutLengthKeepsTheAnchor) {
  ObjectRecord* lone = plan_testing::MakeOutline(ObjectKind::OpenPolyline, {{20, 50}}, false, nullptr);
  OutlinePoint* single = lone->firstPoint;
  // The same point at both ends makes an edge of zero length, which has no direction to be
  // perpendicular to. The tool is called directly because this state is set up by hand.
  TheSnapContext.perpendicularReference[0] = TheSnapContext.perpendicularReference[1] = single;
  TheSnapContext.perpendicularActive = 1;
  float* a = TheDragContext.anchorPoint;
  a[0] = 20, a[1] = 0, a[2] = 50;
  LineTool(0, 0, 40, 0, -30, 2);
  EXPECT_FLOAT_EQ(a[0], 20.0f);
  EXPECT_FLOAT_EQ(a[2], 50.0f);
  // The context still points into the outline, so it is cleared before the object is freed.
  TheSnapContext = SnapContext{};
  FreeObject(lone);
}

// Settings of 3 to 100 are taken as they are; 0, 2 and 101 fall outside and give the default of 6.
TEST_F(ShapeToolsTest, AMultigonHasTheSettingsSidesWithItsLastCornerAtThePointer) {
  struct Case {
    int16_t setting;
    int32_t sides;
  } cases[] = {{3, 3}, {8, 8}, {100, 100}, {0, 6}, {2, 6}, {101, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    ClearWorkingFloor();
    settings()->multigonSides = c.setting;
    Drag(7706, {0, 0}, {{30, 10}, {60, 0}});
    ObjectRecord* o = LastObject();
    ASSERT_TRUE(o);
    ExpectDetail(o, 4, 2);
    EXPECT_EQ(o->closed, 1);
    const auto got = Points(o);
    ASSERT_EQ(int32_t(got.size()), c.sides);
    EXPECT_NEAR(got.back()[0], 60.0f, 0.01f);
    EXPECT_NEAR(got.back()[2], 0.0f, 0.01f);
    // The chord of a regular polygon is 2 * r * sin(pi / n): 60 for six sides at radius 60, about
    // 103.9 for three.
    const float side = 2.0f * 60.0f * std::sin(3.14159265f / float(c.sides));
    for (size_t i = 0; i < got.size(); ++i) {
      const auto& p = got[i];
      // The modulo wraps the last corner to the first, so the closing edge is measured as well.
      const auto& q = got[(i + 1) % got.size()];
      EXPECT_NEAR(std::hypot(p[0], p[2]), 60.0f, 0.01f);
      EXPECT_NEAR(std::hypot(q[0] - p[0], q[2] - p[2]), side, 0.01f);
    }
  }
}

TEST_F(ShapeToolsTest, AnArcIsAQuarterEllipseBetweenThePressAndThePointerInEveryQuadrant) {
  // The arc is sampled from its end angle back to its start: below right and above left of the
  // press it begins at the press, in the other two quadrants at the pointer.
  struct Case {
    POINT release;
    uint8_t circular;
    std::array<float, 3> end;
    bool pressFirst;
  } cases[] = {
      {{60, 40}, 0, {60, 0, 40}, true},     {{60, -40}, 0, {60, 0, -40}, false},
      {{-60, 40}, 0, {-60, 0, 40}, false},  {{-60, -40}, 0, {-60, 0, -40}, true},
      {{60, 40}, 1, {60, 0, 60}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.release.x << " " << c.release.y << " " << int(c.circular));
    ClearWorkingFloor();
    // In the circular case the release at (60, 40) must end at (60, 60), with the same extent on
    // both axes.
    ArcCircularOption = c.circular;
    Drag(7704, {0, 0}, {{c.release.x / 2, c.release.y / 2}, c.release});
    ObjectRecord* o = LastObject();
    ASSERT_TRUE(o);
    ExpectDetail(o, 5, 3);
    EXPECT_EQ(o->fillStyle, 0);
    EXPECT_EQ(o->closed, 0);
    const std::array<float, 3> press{0, 0, 0};
    ExpectPoints(o, c.pressFirst ? Corners{press, c.end} : Corners{c.end, press});
    const OutlinePoint* first = o->firstPoint;
    const OutlinePoint* last = LastPoint(o);
    EXPECT_TRUE(Zero(first->inHandle));
    EXPECT_TRUE(Zero(last->outHandle));
    // It leaves the press along z and reaches the pointer along x.
    const float* atPress = c.pressFirst ? first->outHandle : last->inHandle;
    const float* atPointer = c.pressFirst ? last->inHandle : first->outHandle;
    EXPECT_NEAR(atPress[0], 0.0f, 0.01f);
    EXPECT_GT(std::fabs(atPress[2]), 1.0f);
    EXPECT_NEAR(atPointer[2], 0.0f, 0.01f);
    EXPECT_GT(std::fabs(atPointer[0]), 1.0f);
  }
}

// This tool takes the circular form from the key alone: ArcCircularOption stays 0 from Reset, and
// Shift turns the end from (60, 40) into (60, 60).
TEST_F(ShapeToolsTest, TheSwitchConnectorIsCircularOnlyWithShift) {
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift);
    ClearWorkingFloor();
    Drag(7108, {0, 0}, {{30, 20}, {60, 40}}, shift ? std::vector<int>{VK_SHIFT} : std::vector<int>{});
    ObjectRecord* o = LastObject();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, ObjectKind::Detail);
    EXPECT_EQ(o->subtype, 112);
    EXPECT_EQ(o->planCategories, 4);
    ExpectPoints(o, Corners{{0, 0, 0}, {60, 0, shift ? 60.0f : 40.0f}});
    EXPECT_TRUE(Zero(o->firstPoint->inHandle));
    EXPECT_TRUE(Zero(LastPoint(o)->outHandle));
  }
}

// The drag sets the centre and a radius of 100 with the start at (100, 0), and the stage's click
// sets the other end. Without Shift that is one quarter, two points; with it the remaining three
// quarters, four points. The sprinkler adds the centre as a last corner and closes the outline.
TEST_F(ShapeToolsTest, TheSweepStageChoosesTheArcAndShiftTurnsItTheOtherWay) {
  struct Case {
    int32_t tool;
    bool shift;
    float spray;
    Corners arc;
  } cases[] = {
      {7705, false, 0, {{0, 0, -100}, {100, 0, 0}}},
      {7705, true, 0, {{0, 0, -100}, {-100, 0, 0}, {0, 0, 100}, {100, 0, 0}}},
      {7508, false, 90, {{0, 0, -100}, {100, 0, 0}, {0, 0, 0}}},
      {7508, true, 270, {{0, 0, -100}, {-100, 0, 0}, {0, 0, 100}, {100, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool << " " << c.shift);
    ClearWorkingFloor();
    Drag(7705 == c.tool ? 7705 : 7508, {0, 0}, {{50, 0}, {100, 0}}, {}, [&] {
      // Shift goes down only in the stage's input, so the radius drag runs without it, and comes
      // up after the click so that the next case does not start with it held.
      if (c.shift) casarix::InjectKeyDown(VK_SHIFT);
      StageMoveTo({70, -70});
      StageClickAt({0, -100});
      if (c.shift) casarix::InjectKeyUp(VK_SHIFT);
    });
    ObjectRecord* o = LastObject();
    ASSERT_TRUE(o);
    EXPECT_EQ(Objects().size(), 1u);
    ExpectPoints(o, c.arc);
    EXPECT_TRUE(Zero(o->firstPoint->inHandle));
    EXPECT_TRUE(Zero(LastPoint(o)->outHandle));
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
    EXPECT_EQ(PlanMouseCaptured, 0);
    if (c.tool == 7705) {
      ExpectDetail(o, 5, 3);
      EXPECT_EQ(o->closed, 0);
    } else {
      EXPECT_EQ(o->kind, ObjectKind::Sprinkler);
      EXPECT_EQ(o->planCategories, 128);
      EXPECT_EQ(o->closed, 1);
      EXPECT_FLOAT_EQ(o->kindValues[0], c.spray);
      EXPECT_TRUE(Zero(LastPoint(o)->inHandle));
    }
    // The extents were taken from the outline.
    EXPECT_NEAR(o->box[1], c.shift ? -100.0f : 0.0f, 0.5f);
    EXPECT_NEAR(o->box[4], 100.0f, 0.5f);
  }
}

TEST_F(ShapeToolsTest, TheSweepStageFollowsThePointerAtAnyZoom) {
  SetZoom(2.0f);
  // Logical units are plan points times two: a radius of 50 and a quarter turn.
  Drag(7705, {0, 0}, {{50, 0}, {100, 0}}, {}, [&] { StageClickAt({0, -100}); });
  ObjectRecord* o = LastObject();
  ASSERT_TRUE(o);
  ExpectPoints(o, Corners{{0, 0, -50}, {50, 0, 0}});
}

TEST_F(ShapeToolsTest, PolygonsAndCurvesAreFinishedFromTheOutlineEntry) {
  struct Case {
    int32_t tool;
    uint8_t closed;
    int32_t subtype, flags;
    bool curvedEdges;
  } cases[] = {{7703, 1, 3, 2, false}, {7703, 0, 3, 2, false}, {7707, 1, 7, 3, true}, {7707, 0, 7, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool << " " << int(c.closed));
    ClearWorkingFloor();
    // Both options get the value, so one table serves both tools.
    PolygonClosedOption = CurveClosedOption = c.closed;
    Drag(c.tool, {0, 0}, {{0, 0}}, {}, [&] {
      StageClickAt({100, 0});
      StageClickAt({100, 100});
      casarix::InjectDelay(1000);
      casarix::InjectKey(VK_RETURN);
      StageMoveTo({0, 0});
    });
    ObjectRecord* o = LastObject();
    ASSERT_TRUE(o);
    ExpectDetail(o, c.subtype, c.flags);
    EXPECT_EQ(o->closed, c.closed);
    if (!c.closed) EXPECT_EQ(o->fillStyle, 0);
    bool curved = false;
    // One handle anywhere makes the outline curved, so a polygon passes only if none of its points
    // has one.
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) curved |= !Zero(p->outHandle);
    EXPECT_EQ(curved, c.curvedEdges);
  }
}

TEST_F(ShapeToolsTest, EscapeInTheSweepStageMakesNothingAndLeavesTheCanvasClean) {
  for (int32_t tool : {7705, 7508}) ExpectEscapeInStageMakesNothing(tool, {{50, 0}, {100, 0}}, {0, -100});
}

// The sweep is in degrees from the start direction towards the pointer, with negative z upwards:
// (0, -100) gives 90. Shift goes the other way round, 90 - 360 = -270.
TEST_F(ShapeToolsTest, TheArcPreviewReturnsTheSweepAndDrawnTwiceLeavesNothing) {
  struct Case {
    int16_t h, v;
    bool shift;
    float sweep;
  } cases[] = {
      {0, -100, false, 90},  {-100, 0, false, 180}, {0, 100, false, 270},
      {0, -100, true, -270}, {0, 100, true, -90},   {71, 71, false, 315},
  };
  const std::vector<uint32_t> before = Paint();
  HDC dc = GetDC(canvas_);
  // With this mode a stroke drawn twice restores the pixels, which is what the comparison with the
  // first image depends on.
  SetROP2(dc, R2_NOTXORPEN);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << " " << c.v << " " << c.shift);
    PlanConstraintKeys = c.shift ? kShiftKeyBit : 0;
    const float sweep = DrawArcDragPreview(0, 0, 100, 0, c.h, c.v, 0.0, 100.0f, 7705);
    EXPECT_NEAR(sweep, c.sweep, 0.5f);
    EXPECT_FALSE(casarix::CaptureWindowImage(canvas_) == before);
    EXPECT_FLOAT_EQ(DrawArcDragPreview(0, 0, 100, 0, c.h, c.v, 0.0, 100.0f, 7705), sweep);
    EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == before);
  }
  SetROP2(dc, R2_COPYPEN);
  ReleaseDC(canvas_, dc);
  PlanConstraintKeys = 0;
  // A start angle past half a turn counts from below.
  EXPECT_NEAR(DrawArcDragPreview(0, 0, 0, 100, 100, 0, 1.5 * 3.14159265, 100.0f, 0), 90.0f, 0.5f);
}

TEST_F(ShapeToolsTest, AStageLeavesTheKeysItDoesNotHandleInTheQueue) {
  // The key is queued ahead of the click, so the stage has to get past it to finish and must still
  // leave it for the PeekMessage below.
  casarix::InjectKey('A');
  casarix::InjectDelay(1000);
  const POINT c = Client({10, 10});
  casarix::InjectClick(canvas_, VK_LBUTTON, c.x, c.y);
  POINT tracked{-1, -1};
  PointerStage stage;
  stage.track = [&](POINT at) { tracked = at; };
  EXPECT_TRUE(RunPointerStage(stage));
  EXPECT_EQ(tracked.x, 10);
  EXPECT_EQ(tracked.y, 10);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(m.wParam, WPARAM('A'));
  // Drains what is left, so that no input reaches the next test.
  while (PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {}
  while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
}

}  // namespace
