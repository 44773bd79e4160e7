// The jamb rules of the wall slides on a segment from A (0, 0) to B (300, 0): a new opening
// centred on the pointer's distance from A and kept 2.0 inside the bounds, a dragged jamb at the
// pointer and at least 18.0 from the held one, and the projected rule of the wall attachments
// with its side and depth.
#include "tools/wall_slide.h"

#include "core/records/outline.h"

#include <gtest/gtest.h>


namespace {

class JambRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a.position[0] = 0;
    b.position[0] = 300;
  }
  OutlinePoint a{}, b{};
  OutlinePoint* a_ = &a;
  OutlinePoint* b_ = &b;
};

TEST_F(JambRuleTest, OpeningJambs) {
  struct Case {
    const char* what;
    float lower, upper;
    int32_t x, z;
    uint8_t hold1, hold2;
    float jamb1, jamb2;  // x before and after
    float want1, want2;
  } cases[] = {
      {"centred on the pointer", 0, 300, 100, 0, 0, 0, 0, 0, 70, 130},
      {"the straight distance counts, not its projection", 0, 300, 100, 80, 0, 0, 0, 0, 98.062f, 158.062f},
      {"2.0 inside A", 0, 300, 10, 0, 0, 0, 0, 0, 2, 62},
      {"2.0 inside B", 0, 300, 295, 0, 0, 0, 0, 0, 238, 298},
      {"the second jamb dragged, the first held", -30, 330, 200, 0, 1, 0, 70, 130, 70, 200},
      {"the second jamb stops 18 from the first", -30, 330, 40, 0, 1, 0, 70, 130, 70, 88},
      {"the first jamb dragged stops 18 from the second", -30, 330, 150, 0, 0, 1, 70, 130, 112, 130},
      {"a dragged jamb 2.0 inside A", -30, 330, 0, 0, 0, 1, 70, 130, 2, 130},
  };
  const float size[2] = {60, 80};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float j1[2] = {c.jamb1, 0}, j2[2] = {c.jamb2, 0};
    ComputeOpeningJambs(a_, b_, size, 305, c.lower, c.upper, c.x, c.z, j1, j2, c.hold1, c.hold2);
    EXPECT_NEAR(j1[0], c.want1, 0.01f);
    EXPECT_NEAR(j2[0], c.want2, 0.01f);
    EXPECT_NEAR(j1[1], 0, 0.01f);
  }
}

TEST_F(JambRuleTest, FixtureJambsFollowTheFootAndTellTheSide) {
  const float size[2] = {6, 24};
  struct Case {
    float x, z;
    uint8_t side;
    float foot;
  } cases[] = {{100, -40, 1, 100}, {100, 40, 0, 100}, {310, 5, 0, 295}};
  for (const Case& c : cases) {
    float j1[2] = {0, 0}, j2[2] = {0, 0}, angle = -1, foot[2] = {0, 0};
    EXPECT_EQ(ComputeFixtureJambs(a_, b_, size, 305, 0, 300, c.x, c.z, j1, j2, 0, 0, &angle, foot), c.side);
    EXPECT_NEAR(angle, 0, 0.0001f);
    EXPECT_NEAR(foot[0], c.foot, 0.01f);
    EXPECT_NEAR(foot[1], 0, 0.01f);
    EXPECT_NEAR(j2[0] - j1[0], 6, 0.01f);
  }
}

TEST_F(JambRuleTest, TheDimensionRuleMeasuresThePointersDistanceFromTheWall) {
  float size[2] = {0, 200};
  float j1[2] = {0, 0}, j2[2] = {0, 0}, angle = 0, foot[2] = {0, 0};
  const float pointer[2] = {120, 37.5f};
  EXPECT_EQ(ComputeDimensionJambs(a_, b_, size, 305, 0, 300, pointer, j1, j2, 0, 0, &angle, foot), 0);
  EXPECT_FLOAT_EQ(size[1], 37.5f);
  EXPECT_NEAR(j1[0], 120, 0.01f);
}

}  // namespace
