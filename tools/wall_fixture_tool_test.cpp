// The wall fixture tools through the plan canvas on a fixture wall: the table of tools in English
// and metric designs, the face chosen by the pointer's side, the wall break in each snap mode,
// the wall-spacing dimension's length, the hints and width messages, and the select tool's slide.
#include "tools/wall_fixture_tool.h"

#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/text/units.h"
#include "tools/testing/wall_gestures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using tool_testing::WallGestureTest;

// StraightWall runs 300 points along x on z = 0, from A at -150 to B at 150, so a fixture centred
// at x must report x + 150 as its distance from A: 190 for a release at 40.
class WallFixtureToolTest : public WallGestureTest {
 protected:
  ObjectRecord* StraightWall() { return Wall({{-150, 0}, {150, 0}}); }
  float Plan(float design) const { return DesignToPlanPoints(design, settings(), 0); }
  // Null stands for none as well as for several, so the ASSERT_TRUE after each call proves that
  // the gesture left exactly one fixture on the wall.
  ObjectRecord* OnlyFixture(const ObjectRecord* wall) const {
    const auto all = Children(wall, ObjectKind::WallFixture);
    return all.size() == 1 ? all[0] : nullptr;
  }
};

// Rows of one tool show what its choice depends on: 7101 gives sub-kind 66 with style 9 and 67
// with style 10, while 7107 gives 78 and then 77, the opposite way round. The metric elevations of
// all but the heater are centimetres over 2.54, as 30 / 2.54 = 11.811024 and 110 / 2.54 =
// 43.307087.
TEST_F(WallFixtureToolTest, EachToolPlacesItsSubKindWithItsSizeCategoryAndElevation) {
  struct Case {
    int32_t tool;
    int16_t readout;
    int32_t style;  // the receptacle, switch and dimmer styles
    int16_t subKind;
    int32_t category;
    float width, depth;  // design units
    float elevation;     // design units
    const char* label;
  } cases[] = {
      {7100, kReadoutEnglish, 8, 55, PlanElectrical, 3, 12, 12.0f, "110v Receptacle Tool"},
      {7100, kReadoutMetric, 8, 55, PlanElectrical, 3, 12, 11.811024f, "110v Receptacle Tool"},
      {7101, kReadoutEnglish, 9, 66, PlanElectrical, 3, 12, 12.0f, "110v Receptacle Tool"},
      {7101, kReadoutEnglish, 10, 67, PlanElectrical, 3, 12, 12.0f, "110v Receptacle Tool"},
      {7105, kReadoutEnglish, 8, 73, PlanElectrical, 3, 16, 42.0f, "Switch Tool"},
      {7105, kReadoutMetric, 8, 73, PlanElectrical, 3, 16, 43.307087f, "Switch Tool"},
      {7106, kReadoutEnglish, 10, 76, PlanElectrical, 3, 16, 42.0f, "3/4/5-Way Switch Tool"},
      {7107, kReadoutEnglish, 9, 78, PlanElectrical, 3, 16, 42.0f, "Dimmer/Weather Proof Switch Tool"},
      {7107, kReadoutEnglish, 10, 77, PlanElectrical, 3, 16, 42.0f, "Dimmer/Weather Proof Switch Tool"},
      {7110, kReadoutMetric, 8, 83, PlanElectrical, 4, 11, 84.251968f, "Flood Light Tool"},
      {7115, kReadoutMetric, 8, 87, PlanElectrical, 4, 14, 55.118111f, "Thermostat Tool"},
      {7201, kReadoutMetric, 8, 109, PlanPlumbing, 3, 12, 19.685039f, "Gas Bib Tool"},
      {7203, kReadoutEnglish, 8, 90, PlanPlumbing, 24, 30, 0.0f, "Toilet Tool"},
      {7206, kReadoutMetric, 8, 93, PlanPlumbing, 36, 24, 35.433071f, "Triple Sink Tool"},
      {7407, kReadoutMetric, 8, 124, PlanHVAC, 48, 6, 6.0f, "Baseboard Heater Tool"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool << " readout " << c.readout << " style " << c.style);
    settings()->readoutSystem = c.readout;
    for (int32_t& style : settings()->fixtureToolValues) style = c.style;
    ObjectRecord* wall = StraightWall();
    Gesture(c.tool, {0, 0}, {{20, 10}});
    ObjectRecord* f = OnlyFixture(wall);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->subtype, c.subKind);
    EXPECT_EQ(f->planCategories, c.category);
    EXPECT_EQ(f->closed, 1);
    // Two points on the wall line mark the width and the third lies out at the depth; the face
    // test below checks where they stand.
    EXPECT_EQ(f->pointCount, 3);
    const OpeningData* d = Data(f);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->kind, c.subKind);
    EXPECT_EQ(d->optionA, 1);
    EXPECT_FLOAT_EQ(d->width, Plan(c.width));
    // The record's height holds the fixture's depth from the wall, not an upright measure; how
    // high it sits is in elevation alone.
    EXPECT_FLOAT_EQ(d->height, Plan(c.depth));
    EXPECT_FLOAT_EQ(d->elevation, Plan(c.elevation));
    EXPECT_EQ(d->sides[0].material, 0);
    EXPECT_EQ(d->sides[0].textureWidth, 100);
    EXPECT_STREQ(LastUndoLabel, c.label);
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
    FreeObject(wall);
  }
}

// The two shower sizes differ so that a swap would show: entry 0 is the width along the wall and
// entry 1 the depth.
TEST_F(WallFixtureToolTest, TubsTakeTheirSizesFromTheSettingsAndSitJustAboveTheFloor) {
  settings()->showerSize[0] = 40, settings()->showerSize[1] = 32;
  ObjectRecord* wall = StraightWall();
  Gesture(7210, {0, 0}, {{0, 10}});
  ObjectRecord* f = OnlyFixture(wall);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->subtype, 97);
  EXPECT_FLOAT_EQ(Data(f)->width, Plan(40));
  EXPECT_FLOAT_EQ(Data(f)->height, Plan(32));
  // Compared without Plan, unlike the sizes: 0.1 is already in plan points.
  EXPECT_FLOAT_EQ(Data(f)->elevation, 0.1f);
}

// Both drags go first to (20, 0), on the wall line itself, so only the release tells the sides
// apart: below 0 it must give flip 1 and a depth point at negative z, above 0 flip 0 and a
// positive one.
TEST_F(WallFixtureToolTest, ThePointersSideOfTheWallChoosesTheFace) {
  const float depth = Plan(12);
  struct Case {
    POINT release;
    uint8_t flip;
    float depthZ;
  } cases[] = {{{40, -20}, 1, -depth}, {{40, 20}, 0, depth}};
  for (const Case& c : cases) {
    ObjectRecord* wall = StraightWall();
    Gesture(7100, {0, 0}, {{20, 0}, c.release});
    ObjectRecord* f = OnlyFixture(wall);
    ASSERT_TRUE(f);
    EXPECT_EQ(Data(f)->flip, c.flip);
    const float w = Plan(3);
    ExpectPoints(f, {{40 - w / 2, 0, 0}, {40 + w / 2, 0, 0}, {40, 0, c.depthZ}});
    EXPECT_FLOAT_EQ(Data(f)->centreFromA, 190.0f);
    FreeObject(wall);
  }
}

TEST_F(WallFixtureToolTest, AWallBreakInsertsAPointUnlessAPointSnapIsOn) {
  // Nine modes are tried; 501, 503 and 504 must leave the wall with its two points and the other
  // six must add a third.
  for (int32_t mode = 500; mode <= 508; ++mode) {
    SCOPED_TRACE(mode);
    ObjectRecord* wall = StraightWall();
    ActiveSnapMode = mode;
    Gesture(7056, {0, 0}, {{30, 0}, {50, 0}});
    // Put back straight after the gesture, so that the mode cannot reach the next row or the next
    // test.
    ActiveSnapMode = kNoSnapMode;
    const bool refused = mode == 501 || mode == 503 || mode == 504;
    EXPECT_EQ(wall->pointCount, refused ? 2 : 3);
    EXPECT_EQ(wall->firstChild, nullptr);
    EXPECT_STREQ(LastUndoLabel, "Wall Break Tool");
    if (mode == 500) {
      // The new point belongs where the drag ends, at 50, and not at 30 where it passed; it falls
      // between the two old ends in the list.
      ExpectPoints(wall, {{-150, 0, 0}, {50, 0, 0}, {150, 0, 0}});
      EXPECT_EQ(wall->firstPoint->next->kind, 10);
    }
    FreeObject(wall);
  }
}

// What went wrong: the plan drew the dimension's elevation, never its measured length, so every
// wall-spacing dimension read 0"; and one with no wall in front of it took the drag's length for
// a measurement. A dimension shows the distance to the next wall its ray meets, or nothing.
TEST_F(WallFixtureToolTest, AWallSpacingDimensionShowsTheDistanceToTheNextWallOrNothing) {
  struct Case {
    const char* name;
    bool wallAhead;
    int side;      // +1 or -1: the side of the wall the drag goes to, and the other wall stands on
    float height;  // the measured length; 0 for none
    uint8_t flip;
  } cases[] = {{"nothing beside the wall", false, 1, 0.0f, 0},
               {"a wall 100 away", true, 1, 100.0f, 0},
               {"a wall 100 away on the other side", true, -1, 100.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A wall left by the row before could stop the dimension's ray, so each row starts on an empty
    // floor.
    ClearWorkingFloor();
    ObjectRecord* wall = StraightWall();
    if (c.wallAhead) Wall({{-150, 100.0f * c.side}, {150, 100.0f * c.side}});
    int w = 0, h = 0;
    const std::vector<uint32_t> before = Paint(&w, &h);
    // The drag ends 60 from the wall while the other wall stands at 100, so a height taken from
    // the drag would read 60 and fail.
    Gesture(208, {0, 0}, {{0, 30 * c.side}, {0, 60 * c.side}});
    ObjectRecord* f = OnlyFixture(wall);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->subtype, 138);
    EXPECT_EQ(f->planCategories, int32_t(settings()->currentPlan));
    // A dimension takes up no length of wall; the measured distance is kept in height.
    EXPECT_FLOAT_EQ(Data(f)->width, 0.0f);
    EXPECT_FLOAT_EQ(Data(f)->height, c.height);
    EXPECT_EQ(Data(f)->flip, c.flip);
    EXPECT_STREQ(LastUndoLabel, "Dimension Wall Tool");
    // The band between the walls, clear of both wall bodies: the dimension line runs through it.
    const std::vector<uint32_t> after = Paint();
    const POINT top = Client({-12, 20 * c.side}), bottom = Client({12, 80 * c.side});
    int changed = 0;
    for (int y = std::min(top.y, bottom.y); y <= std::max(top.y, bottom.y); ++y)
      for (int x = std::min(top.x, bottom.x); x <= std::max(top.x, bottom.x); ++x)
        changed += before[size_t(y) * w + x] != after[size_t(y) * w + x];
    if (c.wallAhead)
      EXPECT_GT(changed, 10) << "the dimension line to the other wall";
    else
      EXPECT_EQ(changed, 0) << "no dimension without a wall to measure to";
  }
}

// The wall is 40 points long at z = 100, so a press at (0, -100) misses it and one at (0, 100)
// hits its middle. The toilet, 24 design units wide, must not fit there.
TEST_F(WallFixtureToolTest, HintsAndWidthMessagesByTool) {
  ObjectRecord* shortWall = Wall({{-20, 100}, {20, 100}});
  struct Case {
    int32_t tool;
    POINT press;
    int alert;
    bool switchOn;
    std::vector<std::string> shown;
  } cases[] = {
      {7056, {0, -100}, kAlertWallBreakPlacement, true, {"Please click-and-drag on a wall section to break the wall."}},
      {208, {0, -100}, kAlertDimPlacement, true, {"Please click-and-drag on a wall section to place a dimension."}},
      {7100, {0, -100}, kAlertComponentPlacement, true,
       {"Please click-and-drag on a wall section to place this component."}},
      {7100, {0, -100}, kAlertComponentPlacement, false, {}},
      {7203, {0, 100}, kAlertComponentPlacement, true,
       {"The wall section is not wide enough for this component.  Please click-and-drag on a longer wall section to "
        "place this component."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ClearMessages();
    Prefs().alerts[c.alert] = c.switchOn;
    Gesture(c.tool, c.press, {c.press});
    EXPECT_EQ(MessageTexts(), c.shown);
    EXPECT_EQ(shortWall->firstChild, nullptr);
  }
  // No width to check: the wall break works on the short wall.
  ClearMessages();
  Gesture(7056, {0, 100}, {{0, 100}});
  EXPECT_EQ(shortWall->pointCount, 3);
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(WallFixtureToolTest, TheSelectToolSlidesAFixtureAndTurnsItToThePointersFace) {
  ObjectRecord* wall = StraightWall();
  Gesture(7100, {0, 0}, {{0, 10}});
  ObjectRecord* f = OnlyFixture(wall);
  ASSERT_TRUE(f);
  ASSERT_EQ(Data(f)->flip, 0);
  const float w = Plan(3);
  // A known spacing, so that the check after the drag can show the slide left the setting as it
  // was.
  settings()->gridSpacing[0] = 6;
  // The select tool slides what is selected; a press on anything else only selects it.
  SelectPlanObject(f, 1, false);
  Gesture(200, {0, 0}, {{30, -5}, {60, -10}});
  EXPECT_EQ(Data(f)->flip, 1);
  ExpectPoints(f, {{60 - w / 2, 0, 0}, {60 + w / 2, 0, 0}, {60, 0, -Plan(12)}});
  // 60 + 150 = 210 from A and 150 - 60 = 90 to B, together the wall's 300 points.
  EXPECT_FLOAT_EQ(Data(f)->centreFromA, 210.0f);
  EXPECT_FLOAT_EQ(Data(f)->centreToB, 90.0f);
  EXPECT_EQ(settings()->gridSpacing[0], 6.0f);
  const auto before = Points(f);
  // A click with no movement, right on the wall line, favours neither face, so the fixture must
  // keep the flip 1 face it has.
  Gesture(200, {60, 0}, {{60, 0}});
  ExpectPoints(f, before);
}

}  // namespace
