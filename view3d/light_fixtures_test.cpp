/*
 * Checks the falloff arithmetic, the two pixel block helpers, and the step counting and switching
 * of light fixtures. The first two tests call free functions on plain arrays and a rectangle. The
 * others build groups through Fixture on the design of the ObjectTest base and hand its first
 * floor to the functions, so whatever an earlier step left on that floor counts in the next
 * result.
 */
#include "view3d/light_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/records/layer.h"
#include "core/kinds/light_fields.h"
#include "core/testing/object_fixture.h"

namespace {

TEST(LightFalloffTable, TypesCountsAndOutside) {
  const RECT window{0, 0, 100, 60};
  // Type 1 from the centre: half the radius (30) away.
  EXPECT_FLOAT_EQ(LightFalloff(50 + 15, 30, &window, 0, 1), 0.5f);
  // 15 of the 30 units give 1 - 0.5 = 0.5, and two squarings take that to 0.25 and then 0.0625.
  EXPECT_FLOAT_EQ(LightFalloff(50 + 15, 30, &window, 2, 1), 0.0625f);
  EXPECT_EQ(LightFalloff(50 + 30, 30, &window, 0, 1), -1.0f) << "at the radius: outside";
  // At y = 15 of 60, type 2 starts from 0.75 and type 3 from 0.25. One squaring gives 0.5625 and
  // 0.0625, and type 4 halves 0.5625 to 0.28125. A count of -1 squares nothing.
  struct Case {
    int type;
    float y;
    int32_t count;
    float f;
  } cases[] = {
      {2, 15, 0, 0.75f}, {2, 15, 1, 0.5625f}, {3, 15, 1, 0.0625f},
      {4, 15, 1, 0.28125f}, {5, 30, 1, 0.125f}, {3, 30, -1, 0.5f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(LightFalloff(10, c.y, &window, c.count, c.type), c.f) << c.type;
  EXPECT_EQ(LightFalloff(10, 60, &window, 0, 2), -1.0f) << "below the window";
  EXPECT_EQ(LightFalloff(10, 10, nullptr, 0, 2), -1.0f) << "no rectangle";
}

TEST(LightPixelBlocks, BelowOneAndCopies) {
  std::vector<float> image(6 * 4, 1.0f);
  image[2 * 6 + 4] = 0.5f;
  // The low value sits at column 4, row 2, inside columns 3 to 5 and rows 1 to 2.
  EXPECT_TRUE(AnyValueBelowOne(6, 3, 6, 1, 3, image.data()));
  EXPECT_FALSE(AnyValueBelowOne(6, 0, 4, 0, 4, image.data())) << "the block ends before column 4";
  EXPECT_FALSE(AnyValueBelowOne(6, 0, 6, 3, 4, image.data()));
  EXPECT_FALSE(AnyValueBelowOne(6, 0, 6, 0, 4, nullptr));
  std::vector<float> map(8 * 4, 9.0f);
  const float block[2 * 3] = {1, 2, 3, 4, 5, 6};
  // Three columns from column 5 end exactly at the map's right edge, column 7. The block's second
  // row lands in map row 3, so its 5 is at column 6.
  CopyPixelBlock(map.data(), 8, block, 5, 2, 3, 2);
  EXPECT_EQ(map[2 * 8 + 5], 1);
  EXPECT_EQ(map[2 * 8 + 7], 3);
  EXPECT_EQ(map[3 * 8 + 6], 5);
  EXPECT_EQ(map[3 * 8 + 4], 9) << "left of the block";
}

class LightFixturesTest : public ObjectTest {
 protected:
  // A fixture group with its light part.
  ObjectRecord* Fixture(int16_t kind, bool beam, bool ambient, LayerRecord* on = nullptr) {
    ObjectRecord* group = Make(ObjectKind::Group, {}, 0, false);
    ObjectRecord* light = Make(kind, {{0, 0, 0}}, 0, false);
    AppendChildObject(light, group);
    // The two switches run opposite ways: a zero switch word means the beam is on, a zero ambient
    // switch means ambient light is off.
    LightSwitchWord(light) = beam ? 0 : 1;
    LightAmbientSwitch(light) = ambient ? 1 : 0;
    AppendObjectToLayer(group, on ? on : floor());
    return group;
  }
};

TEST_F(LightFixturesTest, StepsByKindSwitchAndPassCount) {
  struct Case {
    int16_t kind;
    bool beam, ambient;
    int32_t n, steps;
  } cases[] = {
      {79, true, false, 1, 4},   {79, false, true, 1, 0},  {80, false, true, 1, 4},  {80, true, true, 8, 33},
      {146, true, false, 1, 1},  {147, true, true, 1, 1},  {149, false, true, 1, 0}, {152, true, true, 1, 10},
      {152, true, false, 4, 2},  {151, false, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ObjectRecord* group = Fixture(c.kind, c.beam, c.ambient);
    EXPECT_EQ(FixtureLightSteps(design()->firstFloor, settings(), c.n), c.steps);
    // The count covers the whole floor, so each fixture has to leave it before the next case.
    UnlinkObject(group);
    FreeObject(group);
  }
  Fixture(80, true, true);
  settings()->DisplayToggles3D = 0x80;
  EXPECT_EQ(FixtureLightSteps(design()->firstFloor, settings(), 1), 0) << "fixtures take no part";
  settings()->DisplayToggles3D = 0;
  floor()->shown = 0;
  EXPECT_EQ(FixtureLightSteps(design()->firstFloor, settings(), 1), 0) << "a hidden floor";
}

TEST_F(LightFixturesTest, SwitchingAllReachesHiddenFloorsAndWallLights) {
  ObjectRecord* lamp = Fixture(79, true, false);
  ObjectRecord* ceiling = Fixture(80, false, false);
  floor()->shown = 0;
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* sconce = Make(ObjectKind::WallFixture, {{50, 0, 0}}, 0, false);
  sconce->subtype = 83;
  AppendChildObject(sconce, wall);
  // The ceiling light starts with beam and ambient off, so the later switching on must set its
  // values, not bring back earlier ones.
  SwitchAllLightFixtures(design()->firstFloor, true);
  for (ObjectRecord* light : {lamp->firstChild, ceiling->firstChild, sconce}) {
    EXPECT_FALSE(LightBeamOn(light));
    EXPECT_EQ(LightGlowValue(light), 1.0f);
  }
  EXPECT_EQ(LightAmbientSwitch(ceiling->firstChild), 0);
  SwitchAllLightFixtures(design()->firstFloor, false);
  for (ObjectRecord* light : {lamp->firstChild, ceiling->firstChild, sconce}) {
    EXPECT_TRUE(LightBeamOn(light));
    EXPECT_EQ(LightGlowValue(light), 0.0f);
  }
  EXPECT_EQ(LightAmbientSwitch(ceiling->firstChild), 1) << "a kind with ambient light";
  EXPECT_EQ(LightAmbientSwitch(lamp->firstChild), 0) << "kind 79 has none to switch";
}

}  // namespace
