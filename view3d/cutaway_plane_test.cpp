#include "view3d/cutaway_plane.h"

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/testing/object_fixture.h"
#include "view3d/render_frame.h"

namespace {

double Side(const double plane[4], double x, double y, double z) {
  return plane[0] * x + plane[1] * y + plane[2] * z + plane[3];
}

// For each direction the plane keeps one half-space whose border lies p into the widened box:
// a point one unit inside it is kept, one unit past it is cut.
TEST(CutawayPlaneTable, EachDirectionKeepsItsHalfSpace) {
  // min y, min x, min z, max y, max x, max z
  const float box[6] = {-100, -900, -600, 400, 300, 200};
  const float p = 250;
  struct Case {
    int16_t direction;
    int axis;       // 0 x, 1 y, 2 z
    double border;  // where the kept part ends
    int keptSide;   // -1: the kept part lies below the border, +1 above
  };
  const double R[5] = {800, 1200, 800, 1200, 500};
  const Case cases[] = {
      {0, 2, 200 - p, -1},              // z <= max z - p
      {1, 0, -900 + p, +1},             // x >= min x + p
      {2, 2, -600 + p, +1},             // z >= min z + p
      {3, 0, 300 - p, -1},              // x <= max x - p
      {4, 1, 5 * (R[4] - 100 - p), -1}  // y <= 5 (R - 100 - p)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    const float range = CutawayRangeOf(box, c.direction);
    EXPECT_FLOAT_EQ(range, float(R[c.direction]));
    double plane[4];
    CutawayPlaneFor(c.direction, p, box, range, nullptr, plane);
    for (double offset : {-1.0, 1.0}) {
      double point[3] = {-300, 50, -200};
      point[c.axis] = c.border + offset;
      const bool kept = Side(plane, point[0], point[1], point[2]) >= 0;
      EXPECT_EQ(kept, offset * c.keptSide > 0) << "offset " << offset;
    }
  }
}

TEST(CutawayPlaneTable, ZeroExtentRangesAndTheMirrorHeight) {
  const float flat[6] = {0, -10, 5, 0, 10, 5};
  EXPECT_EQ(CutawayRangeOf(flat, 0), 1.0f) << "no depth along z";
  EXPECT_EQ(CutawayRangeOf(flat, 4), 1.0f) << "no height";
  EXPECT_EQ(CutawayRangeOf(flat, 1), 20.0f);
  // While a mirror image is drawn the cut from above stands at the mirror's height.
  const float box[6] = {0, 0, 0, 300, 100, 100};
  const float mirror = -40;
  double plane[4];
  CutawayPlaneFor(4, 120, box, 300, &mirror, plane);
  EXPECT_GE(Side(plane, 0, 39, 0), 0);
  EXPECT_LT(Side(plane, 0, 41, 0), 0);
}

class CutawayRangeTest : public ObjectTest {};

// An empty design keeps the box's start values, moved in by 100 on every side.
TEST_F(CutawayRangeTest, AnEmptyDesignSpansTheWholeStartBox) {
  for (int16_t d = 0; d <= 4; ++d) {
    settings()->cutawayMode = d;
    ComputeCutawayRange();
    EXPECT_FLOAT_EQ(CutawayRange, 63800.0f) << d;
  }
}

// The range follows the design's objects along the direction, 100 wider at each end, and the
// plane computed from it cuts the design where the position says.
TEST_F(CutawayRangeTest, TheRangeFollowsTheDesignAndThePlaneCutsIt) {
  MakeWall({{0, 0, 0}, {400, 0, 0}, {400, 0, 300}}, 0);
  settings()->cutawayMode = 3;
  settings()->cutawayPosition = 150;
  ComputeCutawayRange();
  EXPECT_NEAR(CutawayRange, 600, 10);
  ComputeCutawayClipPlane();
  const double border = CutawayBox[4] - 150;  // x <= max x - p
  EXPECT_GE(Side(CutawayClipPlane, border - 1, 0, 100), 0);
  EXPECT_LT(Side(CutawayClipPlane, border + 1, 0, 100), 0);
}

}  // namespace
