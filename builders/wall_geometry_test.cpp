/*
 * Tests the wall geometry on small plans of straight walls, where the expected numbers can be
 * worked out by hand. Two table-driven suites cover the moving of a segment's end and the removal
 * of points. Single tests cover the crossing list, the choice among crossings and the attachments
 * of a removed point. Walls are built through the fixture, and the results are read from their
 * point records or from the returned list.
 */
#include "builders/wall_geometry.h"

#include "builders/testing/wall_fixture.h"

#include <utility>
#include <vector>

namespace {

class WallGeometryTest : public WallTest {};

struct ExtendCase {
  const char* what;
  float wallX;      // a crossing wall from (wallX, -50) to (wallX, 50)
  float thickness;  // of the crossing wall
  float endZ;       // B starts at (100, endZ); A is (0, 0)
  float x, z;       // where B ends
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const ExtendCase& c, std::ostream* os) { *os << c.what; }

class ExtendTest : public WallGeometryTest, public ::testing::WithParamInterface<ExtendCase> {};

TEST_P(ExtendTest, SegmentStopsAtTheNearFaceOfTheWallItMeets) {
  const ExtendCase& c = GetParam();
  ObjectRecord* crossing = Wall({{c.wallX, 0, -50}, {c.wallX, 0, 50}});
  crossing->width = c.thickness;
  ObjectRecord* moving = Wall({{0, 0, 0}, {100, 0, c.endZ}});
  ExtendSegmentToNearestWall(moving, moving->firstPoint, moving->firstPoint->next, floor());
  // x comes out of a polar offset, so it gets a tolerance; z is compared exactly because the snap
  // copies A's coordinate.
  EXPECT_NEAR(moving->firstPoint->next->position[0], c.x, 1e-3f) << c.what;
  EXPECT_EQ(moving->firstPoint->next->position[2], c.z) << c.what;
}

// A wall 10 thick at 60 stops B at 60 - 5 = 55, and one at 115 draws B out from 100 to 110, as 115
// is within 100 + 20. At 125 it is out of reach. The wall 40 thick at 25 would leave 25 - 20 = 5,
// which is raised to 10.
INSTANTIATE_TEST_SUITE_P(Cases, ExtendTest,
                         ::testing::Values(ExtendCase{"shortened to the face", 60, 10, 0, 55, 0},
                                           ExtendCase{"shortened at exactly 24", 24, 10, 0, 19, 0},
                                           ExtendCase{"unchanged under 24", 20, 10, 0, 100, 0},
                                           ExtendCase{"extended by up to 20", 115, 10, 0, 110, 0},
                                           ExtendCase{"unchanged beyond 20", 125, 10, 0, 100, 0},
                                           ExtendCase{"kept at least 10 long", 25, 40, 0, 10, 0},
                                           ExtendCase{"made exactly axial within 1.0", 60, 10, 0.8f, 55, 0}));

TEST_F(WallGeometryTest, NearestCrossingOnEachSideOfThePoint) {
  const float start[2] = {0, 0}, end[2] = {100, 0};
  // The reference points are (5, 0) and (-5, 0). Ahead, 2 wins with a distance of 3 against 25 for
  // 30; behind, -3 wins with 2 against 15 for -20.
  const float crossings[] = {-20, 0, -3, 0, 2, 0, 30, 0};
  float ahead[2], behind[2];
  NearestCandidatesAroundPoint(crossings, start, end, ahead, behind, 4);
  EXPECT_EQ(ahead[0], 2);
  EXPECT_EQ(behind[0], -3);
  // A crossing on start itself is 5 from both reference points, so it goes to behind and ahead
  // stays unset.
  const float tie[] = {0, 0};
  NearestCandidatesAroundPoint(tie, start, end, ahead, behind, 1);
  EXPECT_EQ(behind[0], 0);
  EXPECT_EQ(ahead[0], 32000);
  EXPECT_EQ(ahead[1], 32000);
}

// The crossing list stopped at 998 entries, so on a big plan the walls beyond were never found
// and the nearest wall could be missed.
TEST_F(WallGeometryTest, CrossingsOverTwoThousandWallsAreComplete) {
  // 2000 crossings make the list grow past its first 1000 pairs. The probe is just 1 long, so the
  // walls are found through its unbounded line.
  for (int i = 0; i < 2000; ++i) Wall({{i * 10.0f, 0, -50}, {i * 10.0f, 0, 50}});
  const float start[2] = {0, 0}, end[2] = {1, 0};
  int32_t count = 0;
  float* list = CollectSegmentCrossings(start, end, nullptr, nullptr, &count);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(count, 2000);
  EXPECT_EQ(list[2 * 1999], 19990.0f);
  FreeCrossingList(list);
  ObjectRecord* first = floor()->firstObject;
  list = CollectSegmentCrossings(start, end, first->firstPoint, first->firstPoint->next, &count);
  EXPECT_EQ(count, 1999);
  FreeCrossingList(list);
}

TEST_F(WallGeometryTest, CrossingsLieInsideTheSegmentBoxWidenedByOne) {
  Wall({{0, 0, -50}, {0, 0, 50}});
  Wall({{20, 0, 0}, {60, 0, 40}, {20, 0, 40}}, 1);  // the closing segment counts too
  int32_t count = -1;
  // At z 50.5 only the first wall counts, its box reaching to 51; at 52 nothing does. At 20 the
  // line meets that wall at x 0, the closing side at 20 and the sloping side at 40, while the side
  // along z 40 is parallel to it.
  for (auto [z, expected] : {std::pair{50.5f, 1}, std::pair{52.0f, 0}, std::pair{20.0f, 3}}) {
    const float start[2] = {-100, z}, end[2] = {-90, z};
    float* list = CollectSegmentCrossings(start, end, nullptr, nullptr, &count);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(count, expected) << z;
    FreeCrossingList(list);
  }
}

}  // namespace

namespace {

using Plan = std::vector<std::pair<float, float>>;

Plan PlanOf(const ObjectRecord* w) {
  Plan v;
  for (const OutlinePoint* p = w->firstPoint; p; p = p->next) v.push_back({p->position[0], p->position[2]});
  return v;
}

struct CollinearCase {
  const char* what;
  std::vector<XYZ> points;
  uint8_t closed;
  int insertedAt;  // a point of kind 10 (-1 none)
  Plan kept;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const CollinearCase& c, std::ostream* os) { *os << c.what; }

class CollinearTest : public WallGeometryTest, public ::testing::WithParamInterface<CollinearCase> {};

TEST_P(CollinearTest, PointsThatMakeNoCornerGo) {
  const CollinearCase& c = GetParam();
  ObjectRecord* w = MakeWall({}, c.closed);
  w->width = 10;
  for (const XYZ& p : c.points) AppendOutlinePoint(CreatePointAt(p.x, p.y, p.z), w);
  // Index 1 is the middle one of three points on a straight line, which would go if its kind did
  // not keep it.
  if (c.insertedAt >= 0) PointAtIndex(w, c.insertedAt)->kind = 10;
  RemoveCollinearWallPoints(w);
  EXPECT_EQ(PlanOf(w), c.kept) << c.what;
  EXPECT_EQ(w->pointCount, static_cast<int32_t>(c.kept.size())) << c.what;
}

// A rise of 1.7 over 100 is a turn of about 0.97 degrees, which rounds to 1, so the point goes;
// 3.5 over 100 rounds to 2 and the point stays. In the last case the first point (50, 0) goes, so
// the list begins at (100, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, CollinearTest,
    ::testing::Values(
        CollinearCase{"straight on", {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}, 0, -1, {{0, 0}, {100, 0}}},
        CollinearCase{"a turn of 1 degree", {{0, 0, 0}, {100, 0, 0}, {200, 0, 1.7f}}, 0, -1, {{0, 0}, {200, 1.7f}}},
        CollinearCase{"a turn of 2 degrees stays", {{0, 0, 0}, {100, 0, 0}, {200, 0, 3.5f}}, 0, -1,
                      {{0, 0}, {100, 0}, {200, 3.5f}}},
        CollinearCase{"doubling back", {{0, 0, 0}, {100, 0, 0}, {50, 0, 0}}, 0, -1, {{0, 0}, {50, 0}}},
        CollinearCase{"an inserted point stays", {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}, 0, 1,
                      {{0, 0}, {50, 0}, {100, 0}}},
        CollinearCase{"two in a row", {{0, 0, 0}, {30, 0, 0}, {60, 0, 0}, {100, 0, 0}, {100, 0, 80}}, 0, -1,
                      {{0, 0}, {100, 0}, {100, 80}}},
        CollinearCase{"a corner stays", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 0, -1,
                      {{0, 0}, {100, 0}, {100, 100}}},
        CollinearCase{"a closed wall's last point on its closing side",
                      {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}, {0, 0, 50}}, 1, -1,
                      {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
        CollinearCase{"a closed wall's first point on a side",
                      {{50, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}, {0, 0, 0}}, 1, -1,
                      {{100, 0}, {100, 100}, {0, 100}, {0, 0}}}));

TEST_F(WallGeometryTest, AttachmentsOfARemovedPointMoveToTheJoinedSegment) {
  ObjectRecord* w = Wall({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
  OutlinePoint* a = w->firstPoint;
  OutlinePoint* middle = a->next;
  OutlinePoint* c = middle->next;
  const OpeningData* d = Opening(Attach(w, ObjectKind::Window, 0, 20.0f));
  const OpeningData* e = Opening(Attach(w, ObjectKind::Window, 1, 20.0f));
  // The windows sit on either side of the middle point: one has it as its end, the other as its
  // start, and both references have to change.
  ASSERT_EQ(e->hostPointA, middle);
  RemoveCollinearWallPoints(w);
  ASSERT_EQ(w->pointCount, 2);
  EXPECT_EQ(d->hostPointA, a);
  EXPECT_EQ(d->hostPointB, c);
  EXPECT_EQ(e->hostPointA, a);
  EXPECT_EQ(e->hostPointB, c);
}

}  // namespace
