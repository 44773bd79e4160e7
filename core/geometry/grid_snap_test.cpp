// Snapping plan points to the design's grid.
#include "core/geometry/grid_snap.h"

#include "core/program/program_profile.h"
#include "core/testing/inch_fixture.h"

#include <gtest/gtest.h>

namespace {

class GridSnapTest : public InchObjectTest {
 protected:
  void SetUp() override {
    InchObjectTest::SetUp();
    settings()->snapToGrid = 1;
    // Six inches: 12 plan units along both axes.
    settings()->snapIncrement[0] = 6.0f;
    settings()->snapIncrement[1] = 6.0f;
  }
};

TEST_F(GridSnapTest, HalfWayPointsGoToTheLowerMultiple) {
  // std::round sent an exact half-way point up (18 to 24, -6 to -12); the lower multiple is
  // the one the grid keeps.
  const struct { float in, out; } cases[] = {
      {17.9f, 12.0f}, {18.0f, 12.0f}, {18.1f, 24.0f}, {0.0f, 0.0f},  {6.0f, 0.0f},
      {-6.0f, -12.0f}, {-5.9f, 0.0f}, {-6.1f, -12.0f}, {30.0f, 24.0f}, {1206.0f, 1200.0f},
  };
  for (const auto& c : cases) {
    float x = c.in, y = 5.0f, z = c.in;
    ASSERT_TRUE(SnapToGrid(settings(), &x, &y, &z));
    EXPECT_FLOAT_EQ(x, c.out) << c.in;
    EXPECT_FLOAT_EQ(z, c.out) << c.in;
    EXPECT_FLOAT_EQ(y, 5.0f);
  }
}

// The nearer line against the line at or below (a program whose profile rounds down). Points
// beyond 32767 plan units once wrapped round: the cut to a whole unit was to 16 bits, so 40000.5
// went to 4464 - 65536 and came out on the far side of the plan.
TEST_F(GridSnapTest, NearerLineOrTheLineAtOrBelowByTheProfile) {
  const struct {
    float in, nearer, below;
  } cases[] = {
      {23.9f, 24.0f, 12.0f},       {-0.5f, 0.0f, 0.0f},       {-1.5f, 0.0f, -12.0f},
      {12.0f, 12.0f, 12.0f},       {0.0f, 0.0f, 0.0f},        {-12.0f, -12.0f, -12.0f},
      {17.0f, 12.0f, 12.0f},       {-13.0f, -12.0f, -24.0f},  {40000.5f, 39996.0f, 39996.0f},
      {-40000.5f, -39996.0f, -40008.0f},
  };
  for (bool down : {false, true}) {
    ProgramProfile profile = CurrentProgramProfile();
    profile.model.gridSnapRoundsDown = down;
    ScopedProgramProfile running(profile);
    for (const auto& c : cases) {
      float x = c.in, y = 5.0f, z = c.in;
      ASSERT_TRUE(SnapToGrid(settings(), &x, &y, &z));
      EXPECT_FLOAT_EQ(x, down ? c.below : c.nearer) << c.in << (down ? " down" : " nearer");
      EXPECT_FLOAT_EQ(z, down ? c.below : c.nearer) << c.in << (down ? " down" : " nearer");
      EXPECT_FLOAT_EQ(y, 5.0f);
    }
  }
}

TEST_F(GridSnapTest, EachAxisUsesItsOwnSpacing) {
  settings()->snapIncrement[1] = 10.0f;  // 20 plan units along z
  float x = 17.0f, y = 0.0f, z = 31.0f;
  ASSERT_TRUE(SnapToGrid(settings(), &x, &y, &z));
  EXPECT_FLOAT_EQ(x, 12.0f);
  EXPECT_FLOAT_EQ(z, 40.0f);
}

TEST_F(GridSnapTest, NothingMovesWithoutAGrid) {
  float y = 0.0f;
  struct Case {
    uint8_t flag;
    float spacingX, spacingZ;
  } cases[] = {{0, 6.0f, 6.0f}, {1, 0.0f, 6.0f}, {1, 6.0f, 0.0f}};
  for (const Case& c : cases) {
    settings()->snapToGrid = c.flag;
    settings()->snapIncrement[0] = c.spacingX;
    settings()->snapIncrement[1] = c.spacingZ;
    float x = 17.0f, z = 19.0f;
    EXPECT_FALSE(SnapToGrid(settings(), &x, &y, &z));
    EXPECT_FLOAT_EQ(x, 17.0f);
    EXPECT_FLOAT_EQ(z, 19.0f);
  }
  float x = 1.0f;
  EXPECT_FALSE(SnapToGrid(nullptr, &x, &y, &x));
  EXPECT_FALSE(SnapToGrid(settings(), nullptr, &y, &x));
}

}  // namespace
