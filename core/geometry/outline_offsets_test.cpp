/*
 * Checks the outline offset, thickening, inside-side and reversal functions on small outlines
 * whose results can be worked out by hand. Each test builds its objects through the fixture, calls
 * the function and then reads the point chain back, as positions or through the links themselves.
 * Geometry is compared within a tolerance, except where two routes to the same copy must agree bit
 * for bit. Several steps depend on the state left by the ones before, such as an object's index on
 * the floor or an outline already reversed, so their order matters.
 */
#include "core/geometry/outline_offsets.h"

#include "core/geometry/geometry.h"
#include "core/testing/object_fixture.h"
#include "core/text/units.h"

#include <cstring>
#include <vector>

namespace {

class OutlineOffsetsTest : public ObjectTest {
 protected:
  // A count mismatch ends only this helper, because ASSERT_EQ returns from the function it stands
  // in; the calling test carries on with its next statement.
  static void ExpectPlan(const ObjectRecord* o, const std::vector<XYZ>& expected, const char* what) {
    const std::vector<XYZ> got = Positions(o);
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, expected[i].x, 1e-3) << what << " point " << i;
      EXPECT_NEAR(got[i].y, expected[i].y, 1e-3) << what << " point " << i;
      EXPECT_NEAR(got[i].z, expected[i].z, 1e-3) << what << " point " << i;
    }
  }
};

// Parallel copies by 10 plan units. A square and an L shape are traversed counter-clockwise
// as seen on screen (z grows downwards), so side 7 (left of the direction of travel) lies
// inside them.
struct OffsetCase {
  const char* what;
  std::vector<XYZ> points;
  uint8_t closed;
  int16_t side;
  std::vector<XYZ> expected;
};

TEST_F(OutlineOffsetsTest, ParallelCopies) {
  // In the y case the source heights 4, 6, 8 become 4, 4, 6: an open outline's first point keeps
  // its own y, and later points take the y of the point before them. In the L case the notch
  // corner (50, 50) moves to (40, 60), where the edge shifted to z = 60 meets the edge shifted to
  // x = 40.
  const OffsetCase cases[] = {
      {"line left", {{0, 0, 0}, {100, 0, 0}}, 0, kSideLeft, {{0, 0, -10}, {100, 0, -10}}},
      {"line right", {{0, 0, 0}, {100, 0, 0}}, 0, kSideRight, {{0, 0, 10}, {100, 0, 10}}},
      {"other code is left", {{0, 0, 0}, {100, 0, 0}}, 0, 3, {{0, 0, -10}, {100, 0, -10}}},
      {"collinear", {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}, 0, kSideLeft, {{0, 0, -10}, {50, 0, -10}, {100, 0, -10}}},
      {"y is carried", {{0, 4, 0}, {50, 6, 0}, {100, 8, 0}}, 0, kSideRight, {{0, 4, 10}, {50, 4, 10}, {100, 6, 10}}},
      {"square outside",
       {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}},
       1,
       kSideRight,
       {{-10, 0, -10}, {-10, 0, 110}, {110, 0, 110}, {110, 0, -10}}},
      {"square inside",
       {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}},
       1,
       kSideLeft,
       {{10, 0, 10}, {10, 0, 90}, {90, 0, 90}, {90, 0, 10}}},
      {"L inside",
       {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 50}, {50, 0, 50}, {50, 0, 0}},
       1,
       kSideLeft,
       {{10, 0, 10}, {10, 0, 90}, {90, 0, 90}, {90, 0, 60}, {40, 0, 60}, {40, 0, 10}}},
  };
  for (const OffsetCase& c : cases) {
    ObjectRecord* source = Make(ObjectKind::Floor, {}, c.closed);
    for (const XYZ& p : c.points) AppendOutlinePoint(CreatePointAt(p.x, p.y, p.z), source);
    const int32_t before = CountOnFloor();
    ObjectRecord* copy = OffsetOutline(source, c.side, 10, false);
    ASSERT_NE(copy, nullptr) << c.what;
    EXPECT_EQ(CountOnFloor(), before) << c.what;  // not appended
    EXPECT_EQ(copy->kind, source->kind);
    EXPECT_EQ(copy->closed, c.closed);
    EXPECT_EQ(copy->firstPoint->selected, 1);
    ExpectPlan(copy, c.expected, c.what);
    // With append false the copy belongs to the caller, so the test has to free it.
    FreeObject(copy);
  }
}

// The copies at many distances at once are the copies one at a time, to
// the bit: an opening's casing offsets its outline once for every point of the trim's profile.
TEST_F(OutlineOffsetsTest, ManyDistancesAtOnceGiveEachCopyToTheBit) {
  // A negative distance shifts to the opposite side and zero leaves the edges in place. Values
  // such as 0.3 and 1.7 have no exact binary form, so a different order of arithmetic could show
  // up in the last bits.
  const float distances[] = {0.3f, 1.7f, 2.25f, 11.0f, -4.5f, 0.0f};
  constexpr int kCount = int(sizeof distances / sizeof distances[0]);
  struct Shape {
    std::vector<XYZ> points;
    uint8_t closed;
  };
  // The single point has no edge and is copied unmoved. The two closed points give two edges along
  // the same line in opposite directions, so their shifted edges are parallel and have no proper
  // corner.
  const Shape shapes[] = {
      {{{3.1f, 0, 7.3f}}, 0},                                                          // one point
      {{{0, 0, 0}, {37.7f, 2, 11.9f}}, 1},                                             // two, closed
      {{{12.5f, 0, 3.25f}, {12.5f, 0, 87.75f}, {48.3f, 0, 121.1f}, {84.1f, 0, 87.75f}, {84.1f, 0, 3.25f}}, 0},
      {{{1003.7f, 0, -77.1f}, {1003.7f, 0, 18.4f}, {1061.9f, 3, 18.4f}, {1032.2f, 0, -30.6f}}, 1},
  };
  for (const Shape& shape : shapes)
    for (const int16_t side : {kSideLeft, kSideRight}) {
      ObjectRecord* source = Make(ObjectKind::Floor, {}, shape.closed);
      for (const XYZ& p : shape.points) AppendOutlinePoint(CreatePointAt(p.x, p.y, p.z), source);
      ObjectRecord* copies[kCount];
      OffsetOutlines(source, side, distances, kCount, copies);
      for (int k = 0; k < kCount; ++k) {
        ObjectRecord* one = OffsetOutline(source, side, distances[k], false);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(copies[k], nullptr);
        const std::vector<XYZ> a = Positions(copies[k]), b = Positions(one);
        ASSERT_EQ(a.size(), b.size());
        // Comparing bytes is stricter than comparing floats, which would treat 0.0 and -0.0 as
        // equal.
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(XYZ)), 0) << shape.points.size() << " " << k;
        EXPECT_EQ(std::memcmp(copies[k]->box, one->box, sizeof one->box), 0);
        FreeObject(one);
        FreeObject(copies[k]);
      }
    }
  // An empty outline gives no copies, and says so in every place.
  ObjectRecord* placeholder = Make(ObjectKind::Floor, {{0, 0, 0}});
  // Both places start with a non-null pointer, so the nulls checked below must have been written
  // by the call. OffsetOutlines clears the array before it looks at the source outline.
  ObjectRecord* none[2] = {placeholder, placeholder};
  ObjectRecord* empty = Make(ObjectKind::Wall, {});
  OffsetOutlines(empty, kSideLeft, distances, 2, none);
  EXPECT_EQ(none[0], nullptr);
  EXPECT_EQ(none[1], nullptr);
}

TEST_F(OutlineOffsetsTest, OpenAndClosedFormsAppendAndRefuseTheOtherShape) {
  ObjectRecord* line = Make(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* square = Make(ObjectKind::Floor, {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, 1);
  EXPECT_EQ(OffsetOpenOutline(square, 1, kSideLeft), nullptr);
  EXPECT_EQ(OffsetClosedOutline(line, 1, kSideLeft), nullptr);
  ObjectRecord* copy = OffsetOpenOutline(line, 1, kSideLeft);  // one inch at the default scale
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->layer, floor());
  // The line and the square hold places 0 and 1, and the two refused calls add nothing, so the
  // appended copy is at 2.
  EXPECT_EQ(FloorObject(2), copy);
  // Left of an edge running towards +x is -z, so the negated z is the distance after conversion to
  // plan units.
  const float d = -copy->firstPoint->position[2];
  EXPECT_GT(d, 0.0f);
  EXPECT_FLOAT_EQ(copy->viewRect[0], -d);  // extents follow the new points
  EXPECT_EQ(OffsetOutline(nullptr, 7, 1, true), nullptr);
  EXPECT_EQ(OffsetOutline(Make(ObjectKind::Wall, {}), 7, 1, true), nullptr);
}

TEST_F(OutlineOffsetsTest, ThickenedCentredLineBecomesOneClosedBand) {
  ObjectRecord* line = Make(ObjectKind::Pathway, {{0, 0, 0}, {100, 0, 0}});
  line->alignment = 0;
  const float w = DesignToPlanPoints(10, settings(), 0);
  // Alignment 0 builds a copy half the width to each side and frees the source, so line must not
  // be used after this call. The right copy carries the band and takes the left copy's points from
  // last to first.
  ObjectRecord* band = ThickenOutline(line, 10, true);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(CountOnFloor(), 1);  // the source was freed, the second side too
  EXPECT_EQ(FloorObject(0), band);
  EXPECT_EQ(band->closed, 1);
  EXPECT_EQ(band->rows, 1);
  EXPECT_EQ(band->pointCount, 4);
  ExpectPlan(band, {{0, 0, w / 2}, {100, 0, w / 2}, {100, 0, -w / 2}, {0, 0, -w / 2}}, "band");
}

TEST_F(OutlineOffsetsTest, ThickenedClosedOutlineJoinsBothSidesAtTheirStarts) {
  ObjectRecord* square = Make(ObjectKind::Floor, {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, 1);
  square->alignment = 1;
  const float w = DesignToPlanPoints(10, settings(), 0);
  // Alignment 1 keeps the square itself as one side of the band. The left copy B runs (w, w), (w,
  // 100 - w), (100 - w, 100 - w), (100 - w, w) and then its start again, so read backwards it
  // begins and ends at (w, w).
  ObjectRecord* band = ThickenOutline(square, 10, false);
  EXPECT_EQ(band, square);
  // 4 own points, the own start again, then B's start and B's points backwards.
  EXPECT_EQ(band->pointCount, 4 + 1 + 1 + 4);
  EXPECT_NEAR(PointAtIndex(band, 4)->position[0], 0, 1e-3);
  EXPECT_NEAR(PointAtIndex(band, 5)->position[0], w, 1e-3);  // the inner side, to the left
  EXPECT_NEAR(PointAtIndex(band, 6)->position[0], 100 - w, 1e-3);  // B's last corner
  EXPECT_NEAR(LastPoint(band)->position[0], w, 1e-3);
  EXPECT_NEAR(LastPoint(band)->position[2], w, 1e-3);
  // An alignment without a case makes no second side, so the call returns before it changes any
  // points and the ten from the first call remain.
  square->alignment = 5;
  EXPECT_EQ(ThickenOutline(square, 10, false), square);
  EXPECT_EQ(square->pointCount, 10);
}

TEST_F(OutlineOffsetsTest, InsideSideAndItsRepair) {
  ObjectRecord* ccw = Make(ObjectKind::Floor, {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, 1);
  ObjectRecord* cw = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 1);
  // The probe lies 2 units left of the middle of the first edge: here (2, 50), inside the square.
  // For cw it is (50, -2), which is outside.
  EXPECT_EQ(OutlineInsideSide(ccw), 1);
  EXPECT_EQ(OutlineInsideSide(cw), -1);
  EXPECT_FALSE(EnsureOutlineInsideSide(cw, false));
  EXPECT_EQ(OutlineInsideSide(cw), -1);
  // The result describes the side found before the reversal, so the call that repairs the outline
  // still returns false; only the next call returns true.
  EXPECT_FALSE(EnsureOutlineInsideSide(cw, true));
  EXPECT_EQ(OutlineInsideSide(cw), 1);
  EXPECT_TRUE(EnsureOutlineInsideSide(cw, true));
  EXPECT_EQ(OutlineInsideSide(nullptr), 1);
  // Beyond the 16-bit range the corners keep their places instead of wrapping around.
  ObjectRecord* far = Make(ObjectKind::Floor, {{32700, 0, 0}, {32700, 0, 100}, {32800, 0, 100}, {32800, 0, 0}}, 1);
  EXPECT_EQ(OutlineInsideSide(far), 1);
  // One point has no first edge to probe from, which counts as undecided and gives 1.
  EXPECT_EQ(OutlineInsideSide(Make(ObjectKind::Floor, {{5, 0, 5}})), 1);
  // In a front view the same test runs on x and y.
  settings()->viewOrientation = 1;
  // The plan cases must run before the view changes: their points all have y = 0 and would
  // collapse onto one line when read on x and y.
  ObjectRecord* front = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}}, 1);
  EXPECT_EQ(OutlineInsideSide(front), 1);
}

TEST_F(OutlineOffsetsTest, RowsAreReversedInPlace) {
  // Seven points in two rows give 7 / 2 = 3 points a row; the seventh belongs to neither row and
  // stays at the end.
  ObjectRecord* o = Make(ObjectKind::Wall, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 5, 0}, {1, 5, 0}, {2, 5, 0}, {9, 9, 9}});
  o->rows = 2;
  o->firstPoint->outHandle[0] = 4;
  ReverseOutlineRows(o);
  EXPECT_EQ(Xs(o), (std::vector<float>{2, 1, 0, 2, 1, 0, 9}));
  EXPECT_FLOAT_EQ(PointAtIndex(o, 2)->outHandle[0], 4);  // handles stay
  EXPECT_EQ(o->firstPoint->prev, nullptr);
  // The leftover point's prev link must lead to the new end of the second row, so the backward
  // links are checked as well as the forward order.
  EXPECT_EQ(LastPoint(o)->prev->position[1], 5);
  ObjectRecord* plant = Make(ObjectKind::Plant, {{0, 0, 0}, {1, 0, 0}});
  ReverseOutlineRows(plant);
  EXPECT_EQ(Xs(plant), (std::vector<float>{0, 1}));
}

TEST_F(OutlineOffsetsTest, ReversedDirectionKeepsTheDrawnCurve) {
  ObjectRecord* stair = Make(ObjectKind::Staircase, {{0, 0, 0}, {100, 0, 0}});
  // Reversal relinks the same point records instead of copying them, so a and b stay valid and
  // simply swap places.
  OutlinePoint* a = stair->firstPoint;
  OutlinePoint* b = a->next;
  a->outHandle[2] = -60;  // asymmetric handles
  b->inHandle[2] = 140;
  b->outHandle[2] = 5;
  float before[3];
  EvaluateHermiteEdge(a->position, a->outHandle, b->position, b->inHandle, 0.3f, before);
  ReverseOutlineDirection(stair);
  ASSERT_EQ(stair->firstPoint, b);
  float after[3];
  // Travelling from b to a, parameter 0.7 is the place that 0.3 was from a to b. The handles there
  // are now -140 out of b and 60 into a on z, the old ones swapped and negated.
  EvaluateHermiteEdge(b->position, b->outHandle, a->position, a->inHandle, 0.7f, after);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(after[k], before[k], 1e-3);
}

TEST_F(OutlineOffsetsTest, ReversingAChain) {
  ObjectRecord* o = Make(ObjectKind::OpenPolyline, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0, false);
  OutlinePoint* first = o->firstPoint;
  OutlinePoint* last = LastPoint(o);
  // This returns before any link is touched, so the chain is still whole for the next call.
  EXPECT_EQ(ReverseOutlinePoints(last, 3), nullptr);  // no successor
  OutlinePoint* head = ReverseOutlinePoints(first, 3);
  EXPECT_EQ(head, last);
  EXPECT_EQ(head->prev, nullptr);
  EXPECT_EQ(head->next->next, first);
  EXPECT_EQ(first->next, nullptr);
  // The function sees only the chain, so the object still points at its old first point, now the
  // tail. Without this line, following next from firstPoint would reach just one of the three
  // points.
  o->firstPoint = head;
  FreeObject(o);
}

}  // namespace
