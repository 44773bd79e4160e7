#include "builders/wall_join.h"

#include "builders/testing/wall_fixture.h"
#include "builders/wall_builder.h"

#include <vector>

namespace {

class JoinTest : public WallTest {
 protected:
  // Walls along z = 0: W from x 0 to 100 through 50, V from 100 to 200 (or the other way round).
  ObjectRecord* Straight(std::initializer_list<XYZ> points) { return Wall(points); }
  ObjectRecord* Window(ObjectRecord* wall, int32_t index, float centre) {
    ObjectRecord* o = Attach(wall, ObjectKind::Window, index, centre);
    OpeningData* d = Opening(o);
    d->width = 10;
    const OutlinePoint* a = d->hostPointA;
    const OutlinePoint* b = d->hostPointB;
    d->centreToB = Distance2D(a->position[0], a->position[2], b->position[0], b->position[2]) - centre;
    return o;
  }
  static float StartX(const OpeningData* d) { return d->hostPointA->position[0]; }
  static std::vector<float> PointXs(const ObjectRecord* o) { return Xs(o); }
};

struct JoinCase {
  const char* what;
  bool wReversed;  // W drawn from 100 back to 0
  bool vReversed;  // V drawn from 200 back to 100
  bool dLast, pLast;
  bool vRemains;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.what; }

class JoinCaseTest : public JoinTest, public ::testing::WithParamInterface<JoinCase> {};

// Whatever the ends, the joined wall runs through 0, 50, 100, 150, 200 (or back), every window
// keeps its place along the wall, and each segment keeps the values it had.
TEST_P(JoinCaseTest, OpeningsAndSegmentValuesStayOnTheirSegments) {
  const JoinCase& c = GetParam();
  ObjectRecord* w = c.wReversed ? Straight({{100, 0, 0}, {50, 0, 0}, {0, 0, 0}}) : Straight({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
  ObjectRecord* v =
      c.vReversed ? Straight({{200, 0, 0}, {150, 0, 0}, {100, 0, 0}}) : Straight({{100, 0, 0}, {150, 0, 0}, {200, 0, 0}});
  w->subtype = kSubtypeExteriorWall;
  // Style 2 (shed rising from the start) on the segment 0-50, whichever end it is stored at.
  OutlinePoint* shedStart = c.wReversed ? w->firstPoint->next : w->firstPoint;
  SetWallStyle(shedStart, c.wReversed ? 3 : 2);
  shedStart->materials[0] = c.wReversed ? 7 : 0;
  shedStart->materials[1] = c.wReversed ? 0 : 7;
  // The window on W centred at x = 20 and the one on V centred at x = 170.
  ObjectRecord* onW = Window(w, c.wReversed ? 1 : 0, c.wReversed ? 30 : 20);
  ObjectRecord* onV = Window(v, c.vReversed ? 0 : 1, c.vReversed ? 30 : 20);
  const uint8_t flipBefore = Opening(onW)->flip;
  OutlinePoint* d = c.dLast ? LastPoint(w) : w->firstPoint;
  OutlinePoint* p = c.pLast ? LastPoint(v) : v->firstPoint;
  ObjectRecord* joined = JoinWallsAtEnds(w, d, v, p);
  ASSERT_EQ(joined, c.vRemains ? v : w) << c.what;
  EXPECT_EQ(CountOnFloor(), 1);
  std::vector<float> xs = PointXs(joined);
  ASSERT_EQ(xs.size(), 5u);
  const bool forwards = xs.front() == 0;
  EXPECT_EQ(xs, forwards ? std::vector<float>({0, 50, 100, 150, 200}) : std::vector<float>({200, 150, 100, 50, 0}));
  EXPECT_EQ(joined->subtype, kSubtypeExteriorWall);
  ASSERT_EQ(joined->firstChild, c.vRemains ? onV : onW);
  for (ObjectRecord* o : {onW, onV}) {
    EXPECT_EQ(o->parent, joined);
    const OpeningData* od = Opening(o);
    EXPECT_EQ(od->hostPointA->owner, joined);
    EXPECT_EQ(od->hostPointB, od->hostPointA->next);
    const float centre = od->hostPointA->position[0] + (forwards ? od->centreFromA : -od->centreFromA);
    EXPECT_FLOAT_EQ(centre, o == onW ? 20.0f : 170.0f) << c.what;
    EXPECT_FLOAT_EQ(od->centreFromA + od->centreToB, 50.0f);
  }
  // The shed on 0-50 still rises from x = 0, and the material of its side at z < 0 stays there.
  OutlinePoint* start = forwards ? joined->firstPoint : PointAtIndex(joined, 3);
  EXPECT_EQ(WallStyleOf(start), forwards ? 2 : 3) << c.what;
  EXPECT_EQ(start->materials[forwards ? 1 : 0], 7) << c.what;
  const bool wTurned = forwards == c.wReversed;
  EXPECT_EQ(Opening(onW)->flip, wTurned ? 1 - flipBefore : flipBefore) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, JoinCaseTest,
                         ::testing::Values(JoinCase{"last to last", false, true, true, true, true},
                                           JoinCase{"last to first", false, false, true, false, false},
                                           JoinCase{"first to first", true, false, false, false, true},
                                           JoinCase{"first to last", true, true, false, true, true}));

TEST_F(JoinTest, MiddlePointChangesNothing) {
  ObjectRecord* w = Straight({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
  ObjectRecord* v = Straight({{100, 0, 0}, {200, 0, 0}});
  EXPECT_EQ(JoinWallsAtEnds(w, w->firstPoint->next, v, v->firstPoint), v);
  EXPECT_EQ(JoinWallsAtEnds(w, LastPoint(w), v, nullptr), v);
  EXPECT_EQ(CountOnFloor(), 2);
  EXPECT_EQ(w->pointCount, 3);
  EXPECT_EQ(v->pointCount, 2);
}

TEST_F(JoinTest, ShiftMovesOnlyTheSegmentsOpenings) {
  ObjectRecord* w = Straight({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
  ObjectRecord* first = Window(w, 0, 20);
  ObjectRecord* second = Window(w, 1, 20);
  ShiftAttachmentsOnSegment(w, w->firstPoint, 5);
  EXPECT_FLOAT_EQ(Opening(first)->centreFromA, 25);
  EXPECT_FLOAT_EQ(Opening(first)->centreToB, 30);
  EXPECT_FLOAT_EQ(Opening(second)->centreFromA, 20);
}

TEST_F(JoinTest, ReversalMirrorsSlopedStylesAndExchangesHeights) {
  ObjectRecord* w = Straight({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
  WallTop gable;
  gable.style = 1;
  gable.base = 90;
  gable.heightC = 110;
  gable.pitchA = 6;
  gable.pitchB = 8;
  SetTop(w->firstPoint, gable);
  SetWallStyle(w->firstPoint->next, 8);
  std::vector<OutlinePoint*> points = {w->firstPoint, w->firstPoint->next, LastPoint(w)};
  ShiftSegmentValuesForReversal(points.data(), points.size());
  EXPECT_EQ(WallStyleOf(points[1]), 1);
  EXPECT_FLOAT_EQ(WallSegmentFloat(points[1], kWallBaseHeight), 110);
  EXPECT_FLOAT_EQ(WallSegmentFloat(points[1], kWallHeightC), 90);
  EXPECT_FLOAT_EQ(WallSegmentFloat(points[1], kWallPitchA), 8);
  EXPECT_FLOAT_EQ(WallSegmentFloat(points[1], kWallPitchB), 6);
  EXPECT_EQ(WallStyleOf(points[2]), 10);
  EXPECT_EQ(WallStyleOf(points[0]), settings()->wallStyle);
  EXPECT_EQ(points[0]->shortValues[1], 0);
}

}  // namespace
