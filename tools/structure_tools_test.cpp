// The structure tools by injected input on a virtual clock through the plan canvas: floors,
// stairs, decks and railings drawn corner by corner, and the curved stairway's drag and click.
#include "builders/stair_parts.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "plan/plan_canvas.h"
#include "tools/plan_tool_drag.h"
#include "tools/testing/outline_gestures.h"
#include "tools/tool_dispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Corners = std::vector<POINT>;

// A structure's built parts hang as a list from its kindData; this picks those of one kind in list
// order.
std::vector<ObjectRecord*> PartsOf(const ObjectRecord* o, int16_t kind) {
  std::vector<ObjectRecord*> v;
  for (auto* p = static_cast<ObjectRecord*>(o->kindData); p; p = p->next)
    if (p->kind == kind) v.push_back(p);
  return v;
}

class StructureToolTest : public tool_testing::OutlineGestureTest {
 protected:
  // The drag state is cleared here because the base fixture does not do it. The clock moves 10 on
  // each read instead of the fixture's 1.
  void SetUp() override {
    OutlineGestureTest::SetUp();
    PlanToolDrag = ToolDragState{};
    clock_.setAutoStep(10);
  }
  // The head is cleared after the list is freed, so that Objects() does not walk freed records.
  // Tests that draw repeatedly need this because Only() accepts a single object.
  void ClearFloor() {
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
  }
  // The tool, a press and release on the first corner, a click on every other and Enter.
  void DrawOutline(int32_t tool, const Corners& corners) {
    ActiveToolId = tool;
    undoBefore_ = UndoStepCount;
    // The first corner is the press that Run makes itself, so the clicks start at the second. All
    // input is queued before the gesture runs and reads it.
    Run(corners[0], [&] {
      for (size_t i = 1; i < corners.size(); ++i) ClickAt(corners[i]);
      Key(VK_RETURN);
    });
  }
  // Null for an empty floor and also for more than one object, so a stray extra object fails the
  // test.
  ObjectRecord* Only() const {
    const auto all = Objects();
    return all.size() == 1 ? all[0] : nullptr;
  }
  int undoBefore_ = 0;
};

// Centred on the origin with sides of 200, so the middle of anything drawn from it is (0, 0).
const Corners kSquare = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};

// Literal ids and plan bits pin the stored numbers. The same four corners serve closed and open
// tools, and both must keep exactly four points: closing an outline adds none.
TEST_F(StructureToolTest, EachOutlineToolMakesItsObjectInOneUndoStep) {
  struct Case {
    int32_t tool;
    int16_t kind;
    int32_t subtype, planCategories;
  } cases[] = {
      {7063, ObjectKind::Floor, 0, 2},       {7064, ObjectKind::FloorCutout, 0, 2},
      {7606, ObjectKind::FloorCutout, 51, 64}, {7600, ObjectKind::Deck, 0, 64},
      {7601, ObjectKind::Deck, 0, 64},       {7306, ObjectKind::FreehandRoof, 0, 16},
      {7061, ObjectKind::Railing, 802, 2},   {7602, ObjectKind::Railing, 802, 64},
      {7062, ObjectKind::Railing, 803, 2},   {7059, ObjectKind::Staircase, 800, 2},
      {7604, ObjectKind::Staircase, 800, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ClearFloor();
    DrawOutline(c.tool, kSquare);
    ObjectRecord* o = Only();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, c.kind);
    EXPECT_EQ(o->subtype, c.subtype);
    EXPECT_EQ(o->planCategories, c.planCategories);
    EXPECT_EQ(o->pointCount, 4);
    EXPECT_EQ(UndoStepCount - undoBefore_, 1);
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

TEST_F(StructureToolTest, AFloorOfTwoCornersLeavesNothingAndSaysNothing) {
  casarix::ClearMessageBoxLog();
  // One corner short of the three that a closed outline needs.
  DrawOutline(7063, {{-100, -100}, {100, -100}});
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
}

TEST_F(StructureToolTest, AFloorTakesTheFloorDefaults) {
  DrawOutline(7063, kSquare);
  ObjectRecord* o = Only();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->material2, 1700);
  EXPECT_EQ(o->alignment & 1, 1);
  EXPECT_FLOAT_EQ(o->kindValues[2], settings()->flooringThickness);
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) EXPECT_EQ(p->materials[0], 1700);
}

// The L turns at one inner corner and the U at two, so the U must have exactly twice the landing
// boards.
TEST_F(StructureToolTest, StraightStairsTurnOnOneLandingPerCorner) {
  // Short flights, so that the stair reaches its last corner below its top.
  const Corners l = {{-100, -80}, {100, -80}, {100, 80}};
  const Corners u = {{-100, -80}, {100, -80}, {100, 80}, {-100, 80}};
  DrawOutline(7059, l);
  ObjectRecord* lStair = Only();
  ASSERT_TRUE(lStair);
  const size_t perLanding = PartsOf(lStair, StairPartKind::LandingBoard).size();
  // Without this the comparison below would also hold for 0 and 0.
  EXPECT_GT(perLanding, 0u);
  ClearFloor();
  DrawOutline(7059, u);
  ObjectRecord* uStair = Only();
  ASSERT_TRUE(uStair);
  EXPECT_EQ(PartsOf(uStair, StairPartKind::LandingBoard).size(), 2 * perLanding);
  EXPECT_EQ(uStair->material3, 1700);
}

TEST_F(StructureToolTest, DeckStairsLieInTheDeckPlanWithDeckTreads) {
  DrawOutline(7604, {{-250, -150}, {250, -150}});
  ObjectRecord* o = Only();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->planCategories, 64);
  EXPECT_EQ(o->material3, 2207);
  // A stair drawn with the floor tool has 0 here.
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) EXPECT_EQ(p->flags, 1);
}

TEST_F(StructureToolTest, ADeckWithRailingHasAPostAtEveryCorner) {
  // Converted just as the deck maker does it, so the expected corner height follows the settings.
  const float height = DesignToPlanPoints(settings()->deckHeight, settings(), 0);
  // Tool 7600 draws the deck with a railing and 7601 the one without; skirting adds its bit to
  // either.
  for (int32_t tool : {7600, 7601}) {
    SCOPED_TRACE(tool);
    ClearFloor();
    DrawOutline(tool, kSquare);
    ObjectRecord* o = Only();
    ASSERT_TRUE(o);
    const int32_t want = (tool == 7600 ? (1 | 0x20) : 0) | (settings()->deckSkirting ? 4 : 0);
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
      EXPECT_EQ(p->flags, want);
      EXPECT_FLOAT_EQ(p->position[1], -height);
    }
    // Every corner's post and railing run are parts of the deck.
    const size_t parts = PartsOf(o, StairPartKind::Post).size();
    // A lower limit only, one for each corner of the square; further posts along the edges are
    // allowed. Without a railing there must be none.
    if (tool == 7600) EXPECT_GE(parts, 4u);
    else EXPECT_EQ(parts, 0u);
  }
}

TEST_F(StructureToolTest, ARailingsPointsCarryItsElevation) {
  // Set before drawing, since the outline takes its elevation as it is entered. It must end up on
  // the points, with the object itself at 0.
  settings()->workingElevation = 12.0f;
  DrawOutline(7061, {{-100, 0}, {100, 0}});
  ObjectRecord* o = Only();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->elevation, 0.0f);
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
    EXPECT_EQ(p->flags, 0x20);
    EXPECT_FLOAT_EQ(p->elevation, 12.0f);
  }
}

TEST_F(StructureToolTest, AFreehandRoofPointsItsSlopeArrowAlong270Degrees) {
  DrawOutline(7306, kSquare);
  ObjectRecord* o = Only();
  ASSERT_TRUE(o);
  EXPECT_FLOAT_EQ(o->kindValues[0], 270.0f);
  // The arrow belongs to the roof as its first child, not to the floor's list, which is why Only()
  // still finds a single object.
  ObjectRecord* arrow = o->firstChild;
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->kind, ObjectKind::RoofPlane);
  EXPECT_EQ(arrow->parent, o);
  // 80 long about the roof's middle: x stays 0 and z runs from -40 to 40.
  ExpectPoints(arrow, {{0, 0, -40}, {0, 0, 40}});
}

// ----- the curved stairway -----

class CurvedStairTest : public StructureToolTest {
 protected:
  // A press and release at the foot, the cursor to `head`, then what `finish` injects.
  void Place(POINT foot, POINT head, const std::function<void()>& finish) {
    ActiveToolId = 7060;
    undoBefore_ = UndoStepCount;
    Run(foot, [&] {
      const POINT c = Client(head);
      // The pause keeps the next click from pairing with the press. The repeated moves after it
      // give the loop events to read while the preview is drawn.
      casarix::InjectDelay(1000);
      casarix::InjectMouseMove(canvas_, c.x, c.y);
      Still(c);
      finish();
    });
  }
  void ClickHead(POINT head) { ClickAt(head); }
};

// The four heads cover the four start angles, including the two whose points are turned round
// afterwards.
TEST_F(CurvedStairTest, RunsFromThePressToTheClickInEveryQuarter) {
  const POINT foot{0, 0};
  for (POINT head : {POINT{150, 100}, POINT{150, -100}, POINT{-150, 100}, POINT{-150, -100}}) {
    SCOPED_TRACE(testing::Message() << head.x << "," << head.y);
    ClearFloor();
    Place(foot, head, [&] { ClickHead(head); });
    ObjectRecord* o = Only();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, ObjectKind::Staircase);
    EXPECT_EQ(o->subtype, 801);
    // A sweep of 90 degrees in steps of 30.
    ASSERT_EQ(o->pointCount, 4);
    const OutlinePoint* first = o->firstPoint;
    const OutlinePoint* last = LastPoint(o);
    // The first point must be the foot whichever end the arc was sampled from.
    EXPECT_NEAR(first->position[0], foot.x, 0.5f);
    EXPECT_NEAR(first->position[2], foot.y, 0.5f);
    EXPECT_NEAR(last->position[0], head.x, 0.5f);
    EXPECT_NEAR(last->position[2], head.y, 0.5f);
    // A quarter of the ellipse about (head x, foot z): every point on it.
    for (const OutlinePoint* p = first; p; p = p->next) {
      // Offsets from the centre as shares of the half axes 150 and 100. For head (150, 100) the
      // foot gives u = -1, v = 0 and the head u = 0, v = 1, both summing to 1.
      const float u = (p->position[0] - head.x) / 150.0f, v = (p->position[2] - foot.y) / 100.0f;
      EXPECT_NEAR(u * u + v * v, 1.0f, 0.02f);
    }
    EXPECT_EQ(UndoStepCount - undoBefore_, 1);
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

TEST_F(CurvedStairTest, ShiftMakesACircleQuarter) {
  // Shift goes down before the gesture and its key messages are drained, so only the held state
  // reaches the tool.
  casarix::InjectKeyDown(VK_SHIFT);
  casarix::FlushInjected();
  MSG m;
  while (PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {}
  // The cursor rests at x = 120 but the click lands at 121, so the result shows that the click's
  // place counts. Its z of 60 is squared to 121.
  Place({0, 0}, {120, 60}, [&] { ClickHead({121, 60}); });
  // Released before the checks, so a failing one cannot leave the key held for later tests.
  casarix::InjectKeyUp(VK_SHIFT);
  casarix::FlushInjected();
  while (PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {}
  ObjectRecord* o = Only();
  ASSERT_TRUE(o);
  const OutlinePoint* last = LastPoint(o);
  EXPECT_NEAR(last->position[0], 121.0f, 0.5f);
  EXPECT_NEAR(last->position[2], 121.0f, 0.5f);
}

TEST_F(CurvedStairTest, AClickOnTheFootOrEscapeMakesNothingAndLeavesTheCanvasAsItWas) {
  const std::vector<uint32_t> before = Paint();
  // The preview to (150, 100) is drawn first, then the click returns to the foot, so there is an
  // arc to erase.
  Place({0, 0}, {150, 100}, [&] { ClickHead({0, 0}); });
  EXPECT_TRUE(Objects().empty());
  // Compares the window as the gesture left it; an arc erased with the wrong shape would show
  // here.
  EXPECT_TRUE(casarix::CaptureWindowImage(canvas_) == before);
  // Escape ends the loop with the cursor away from the foot, so only the cancel keeps the stair
  // from being made.
  Place({0, 0}, {150, 100}, [&] { Key(VK_ESCAPE); });
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(PlanMouseCaptured, 0);
  EXPECT_TRUE(Paint() == before);
}

}  // namespace
