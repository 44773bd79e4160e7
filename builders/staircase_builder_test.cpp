/*
 * Builds staircases in an inch design and measures the parts they get: tread heights, spacing
 * along the walking line, rails, newels, side pieces, soffits, stringers and landings. The usual
 * path is to set the staircase's fields, call RebuildStaircase and pick the resulting parts out by
 * kind and subtype. The flight tests that call BuildStraightFlight directly fill the shared build
 * state by hand first, because no rebuild has prepared it. Expected heights are multiples of the
 * adjusted riser in plan points, and they are compared with negated y because up is the smaller y.
 * Path staircases are checked against a walking line that the test samples for itself.
 */
#include "builders/staircase_builder.h"

#include "builders/stair_parts.h"
#include "builders/stair_services.h"
#include "builders/structure_builders.h"
#include "builders/testing/stair_fixture.h"
#include "core/geometry/curve_rows.h"
#include "core/geometry/geometry.h"
#include "core/testing/inch_fixture.h"
#include "core/text/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace stair_testing;

// Staircases in an inch design (one inch is two plan points).
class StaircaseTest : public StairTestBase {
 protected:
  // The walking surfaces of the treads (43 parts without landings), in build order.
  static std::vector<float> TreadTops(const ObjectRecord* s) {
    // Up is the smaller y, so a tread's walking surface is its smallest y with the sign turned: a
    // top at y = -15.45 is returned as 15.45.
    std::vector<float> v;
    for (ObjectRecord* p : PartsOf(s, StairPartKind::Tread)) v.push_back(-MinY(p));
    return v;
  }
};

TEST_F(StaircaseTest, RefusedObjectsKeepTheirParts) {
  ObjectRecord* one = Stair({{0, 0, 0}, {200, 0, 0}}, 801);
  RebuildStaircase(one);
  const size_t built = Parts(one).size();
  // An empty part list would make the comparisons below hold for nothing, so the good build has to
  // yield parts first.
  ASSERT_GT(built, 0u);
  struct Case {
    int16_t kind;
    int16_t rows;
    int32_t points;
  };
  // Each case breaks one condition only: the wrong kind, two rows, or a single point. A refused
  // rebuild must leave the old parts hanging on the object instead of freeing them first.
  for (const Case c : {Case{ObjectKind::Railing, 1, 2}, Case{ObjectKind::Staircase, 2, 2},
                       Case{ObjectKind::Staircase, 1, 1}}) {
    one->kind = c.kind;
    one->rows = c.rows;
    // Only the count changes; the outline still has both of its points, so it is the stored count
    // that has to cause the refusal.
    one->pointCount = c.points;
    RebuildStaircase(one);
    EXPECT_EQ(Parts(one).size(), built) << c.kind << " " << c.rows << " " << c.points;
  }
  one->kind = ObjectKind::Staircase;
  one->rows = 1;
  one->pointCount = 2;
  // A null object has to be taken quietly; returning from the call is the whole check.
  RebuildStaircase(nullptr);
}

TEST_F(StaircaseTest, RisersShareTheHeightAndTheStepHeightIsPutBack) {
  // 108 / 7.75 = 13.94: 14 risers of 108 / 14 + 0.01.
  EXPECT_EQ(StaircaseRiserCount(108, 7.75f), 14);
  // The line is 1000 plan points long and 14 treads of 20 need only 280, so the height ends this
  // stair and not the path.
  ObjectRecord* s = Stair({{0, 0, 0}, {1000, 0, 0}}, 801);
  RebuildStaircase(s);
  // The adjusted riser sits in this field while the rebuild runs; reading 7.75 again shows that it
  // was put back.
  EXPECT_FLOAT_EQ(s->kindValues[1], 7.75f);
  const std::vector<float> tops = TreadTops(s);
  ASSERT_EQ(tops.size(), 14u);
  // 108 / 14 + 0.01 is 7.7243 inches, or 15.4486 plan points. The added 0.01 is part of every
  // riser, so the last tread lies 0.28 plan points above the nominal 216.
  const float r = Plan(108.0f / 14 + 0.01f);
  for (size_t k = 0; k < tops.size(); ++k) EXPECT_NEAR(tops[k], (k + 1) * r, 1e-3f) << k;
  EXPECT_NEAR(r / 2, 7.7243f, 1e-4f);
}

// What went wrong: a step height of 0 from a file divided the staircase height by zero.
TEST_F(StaircaseTest, StepHeightOfNothingGivesOneRiser) {
  for (const float r : {0.0f, -3.0f}) {
    EXPECT_EQ(StaircaseRiserCount(108, r), 1);
    ObjectRecord* s = Stair({{0, 0, 0}, {1000, 0, 0}}, 801);
    s->kindValues[1] = r;
    RebuildStaircase(s);
    EXPECT_EQ(TreadTops(s).size(), 1u);
    // The unusable step height itself also comes back unchanged; the rebuild does not replace it
    // with a usable one.
    EXPECT_FLOAT_EQ(s->kindValues[1], r);
  }
  // 3 / 7 is 0.43 and rounds to 0, which the lower limit raises to 1.
  EXPECT_EQ(StaircaseRiserCount(3, 7), 1);  // below half a step
}

// Arc length along a polyline up to the point nearest to (x, z).
float DistanceAlong(const std::vector<std::pair<float, float>>& line, float x, float z) {
  float best = 1e30f, at = 0, walked = 0;
  for (size_t i = 1; i < line.size(); ++i) {
    const auto [ax, az] = line[i - 1];
    const auto [bx, bz] = line[i];
    const float dx = bx - ax, dz = bz - az, len2 = dx * dx + dz * dz;
    // The point's projection on the segment as a fraction of its length, held to 0..1 so that a
    // point beyond an end is measured from that end. A segment of no length takes 0 and so avoids
    // a division by zero.
    const float t = len2 > 0 ? std::clamp(((x - ax) * dx + (z - az) * dz) / len2, 0.0f, 1.0f) : 0.0f;
    const float px = ax + t * dx - x, pz = az + t * dz - z;
    const float d = px * px + pz * pz;
    // Distances are compared squared, while the position needs the true length, hence the root
    // here. On a tie the earlier segment stays; at a shared corner both would give the same
    // position.
    if (d < best) best = d, at = walked + t * std::sqrt(len2);
    walked += std::sqrt(len2);
  }
  return at;
}

// A walking line as points with one pair of handles for each. The handles are vectors relative to
// their point and must be as many as the points, since the test indexes them by point number.
struct PathCase {
  const char* name;
  std::vector<XYZ> points;
  std::vector<std::pair<XYZ, XYZ>> handles;  // in, out of each point
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathStairTest : public StaircaseTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathStairTest, TreadsLieOneDepthApartAlongTheChordsAndRiseOneRiserEach) {
  const PathCase& c = GetParam();
  ObjectRecord* s = Make(ObjectKind::Staircase, {});
  for (const XYZ& p : c.points) AppendOutlinePoint(CreatePointAt(p.x, p.y, p.z), s);
  s->subtype = 801;
  // Width, step height, tread depth, handrail height and total height in inches. 70 / 7 gives 10
  // risers, so the treads need 10 * 20 = 200 plan points of path.
  const float values[5] = {40, 7, 10, 36, 70};
  std::copy(values, values + 5, s->kindValues);
  // Both handrail switches are off here, and age 1 on the next line asks for closed steps, so the
  // case is about the treads alone.
  s->alignment = s->kindValue = 0;
  s->age = 1;
  s->penStyle = s->fillStyle = 0;
  int i = 0;
  for (OutlinePoint* p = s->firstPoint; p; p = p->next, ++i) {
    const auto& [in, out] = c.handles[i];
    // Only x and z are set, so the curve bends in plan and the walking line stays level.
    p->inHandle[0] = in.x, p->inHandle[2] = in.z, p->outHandle[0] = out.x, p->outHandle[2] = out.z;
  }
  RebuildStaircase(s);
  // The walking line as the builder samples it.
  std::vector<std::pair<float, float>> line;
  // The step count has to match the builder's sampling: tread depths are measured along the
  // chords, and a finer line would be slightly longer on curves.
  const int32_t n = 60;
  for (OutlinePoint* p = s->firstPoint; p->next; p = p->next) {
    const OutlinePoint* q = p->next;
    float a[3], b[3], cc[3], d[3];
    for (int k = 0; k < 3; ++k)
      HermiteCoefficients(p->position[k], p->outHandle[k], q->position[k], q->inHandle[k], &a[k], &b[k], &cc[k],
                          &d[k]);
    const float dt = 1.0f / n;
    // Edges after the first start at dt, because their first point is the previous edge's last
    // one. The limit of 1.01 lets the sample at 1 through even when the summed steps land slightly
    // above it; the next, at about 1.017, is kept out.
    for (float t = line.empty() ? 0.0f : dt; t <= 1.01f; t += dt)
      line.emplace_back(EvaluateCubic(a[0], b[0], cc[0], d[0], t, t * t, t * t * t),
                        EvaluateCubic(a[2], b[2], cc[2], d[2], t, t * t, t * t * t));
  }
  const std::vector<ObjectRecord*> treads = PartsOf(s, StairPartKind::Tread);
  ASSERT_EQ(treads.size(), 10u) << c.name;
  // 70 / 10 + 0.01 is 7.01 inches, or 14.02 plan points for each riser.
  const float r = Plan(7.01f);
  // Starting at 0 puts the first tread under the same rule: its far line must lie one depth, 20
  // plan points, from the foot of the path.
  float previous = 0;
  for (size_t k = 0; k < treads.size(); ++k) {
    // The tread's second step line is its third and fourth corners' middle.
    const OutlinePoint* p3 = PointAtIndex(treads[k], 2);
    const OutlinePoint* p4 = PointAtIndex(treads[k], 3);
    const OutlinePoint* p1 = PointAtIndex(treads[k], 0);
    const OutlinePoint* p2 = PointAtIndex(treads[k], 1);
    // The prism may run either way round: take the line farther along the path.
    const float a1 = DistanceAlong(line, (p1->position[0] + p2->position[0]) / 2, (p1->position[2] + p2->position[2]) / 2);
    const float a2 = DistanceAlong(line, (p3->position[0] + p4->position[0]) / 2, (p3->position[2] + p4->position[2]) / 2);
    const float far = std::max(a1, a2);
    // Successive far lines lie at 20, 40, 60 and so on along the line. Comparing each with the
    // measured previous one keeps a small error from adding up over ten treads.
    EXPECT_NEAR(far - previous, Plan(10), 2e-2f) << c.name << " tread " << k;
    previous = far;
    EXPECT_NEAR(-MinY(treads[k]), (k + 1) * r, 1e-3f) << c.name << " " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathStairTest,
    ::testing::Values(PathCase{"straight", {{0, 0, 0}, {300, 0, 0}}, {{{}, {}}, {{}, {}}}},
                      PathCase{"quarter arc",
                               {{0, 0, 0}, {200, 0, -200}},
                               {{{0, 0, 0}, {300, 0, 0}}, {{0, 0, -300}, {0, 0, 0}}}},
                      PathCase{"S path",
                               {{0, 0, 0}, {100, 0, -100}, {200, 0, -200}},
                               {{{}, {150, 0, 0}}, {{0, 0, -150}, {0, 0, -150}}, {{150, 0, 0}, {}}}},
                      PathCase{"straight curve straight",
                               {{0, 0, 0}, {80, 0, 0}, {160, 0, -80}, {160, 0, -200}},
                               {{{}, {}}, {{}, {120, 0, 0}}, {{0, 0, -120}, {}}, {{}, {}}}}),
    [](const ::testing::TestParamInfo<PathCase>& i) {
      // Test names may hold only letters, digits and underscores, so "quarter arc" becomes
      // "quarter_arc".
      std::string n = i.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST_F(StaircaseTest, ShortPathEndsEarlyWithoutAHeadNewel) {
  // 101 plan points hold five treads of 20 with one point left over, far short of the 14 risers
  // the height asks for.
  ObjectRecord* s = Stair({{0, 0, 0}, {Plan(10) * 5 + 1, 0, 0}}, 801);
  RebuildStaircase(s);
  EXPECT_EQ(TreadTops(s).size(), 5u);
  // The two foot newels only.
  EXPECT_EQ(PartsOf(s, StairPartKind::Post, kSubtypeNewelPost).size(), 2u);
  ObjectRecord* full = Stair({{0, 0, 0}, {1000, 0, 0}}, 801);
  RebuildStaircase(full);
  // A stair that reaches its height has newels at foot and head on both sides. With 14 treads and
  // two sides there are 28 rail pieces, one per tread and side, and 56 balusters, two per tread
  // and side.
  EXPECT_EQ(PartsOf(full, StairPartKind::Post, kSubtypeNewelPost).size(), 4u);
  EXPECT_EQ(PartsOf(full, StairPartKind::Rail, kSubtypeRailPiece).size(), 28u);
  EXPECT_EQ(PartsOf(full, StairPartKind::Post, kSubtypeBaluster).size(), 56u);
}

TEST_F(StaircaseTest, OneRiserGetsItsNewelsAtTheFootOnly) {
  ObjectRecord* s = Stair({{0, 0, 0}, {1000, 0, 0}}, 801);
  // 3 / 7.75 rounds to 0 and is raised to one riser, so the only tread is both first and last. The
  // foot newel takes precedence there, and no head newel follows.
  s->kindValues[4] = 3;
  RebuildStaircase(s);
  ASSERT_EQ(TreadTops(s).size(), 1u);
  const std::vector<ObjectRecord*> newels = PartsOf(s, StairPartKind::Post, kSubtypeNewelPost);
  ASSERT_EQ(newels.size(), 2u);
  for (ObjectRecord* n : newels) EXPECT_FLOAT_EQ(MaxY(n), 0);  // standing at the foot
}

TEST_F(StaircaseTest, OptionsShapeTheTreadsSidesAndSoffits) {
  struct Case {
    const char* name;
    // Goes into age, where 0 means open steps and 1 closed ones, so the value reads the other way
    // round from its name.
    float open;
    uint8_t skirt;
    int16_t stringers;
    int16_t longBase;
    size_t soffits;
  };
  const float r = Plan(108.0f / 14 + 0.01f);
  for (const Case c : {Case{"closed", 1, 0, 0, 0, 13}, Case{"open", 0, 0, 0, 0, 0}, Case{"skirt", 1, 1, 0, 0, 0},
                       Case{"stringers", 1, 0, 1, 0, 13}, Case{"long base", 1, 0, 0, 1, 13}}) {
    ObjectRecord* s = Stair({{0, 0, 0}, {1000, 0, 0}}, 801);
    s->age = c.open;
    s->facingFlag = c.skirt;
    s->penStyle = c.stringers;
    s->fillStyle = c.longBase;
    RebuildStaircase(s);
    const std::vector<ObjectRecord*> treads = PartsOf(s, StairPartKind::Tread);
    ASSERT_EQ(treads.size(), 14u) << c.name;
    // Open steps are slabs a quarter riser thick.
    EXPECT_NEAR(MaxY(treads[3]) - MinY(treads[3]), c.open == 0 ? 0.25f * r : r, 1e-3f) << c.name;
    // Soffits are one fewer than the treads, 13 for 14; open steps and skirt walls have none.
    EXPECT_EQ(PartsOf(s, StairPartKind::Soffit).size(), c.soffits) << c.name;
    const std::vector<ObjectRecord*> sides = PartsOf(s, StairPartKind::SidePiece);
    ASSERT_EQ(sides.size(), 28u) << c.name;
    // Side pieces come in pairs per tread with the left one first, so index 8 is tread 8 / 2 = 4
    // counted from zero.
    const ObjectRecord* fifth = sides[8];  // the left piece of the fifth tread: a = 4 r'
    // With r = 15.4486 the piece's top is at 92.69 with stringers, one riser above its tread, and
    // otherwise at 74.24, 3 points below the tread's surface. Its bottom is at 3 r = 46.35, or at
    // 0 with skirt walls.
    const float expectTop = c.stringers ? 6 * r : 5 * r - 3;
    EXPECT_NEAR(-MinY(fifth), expectTop, 1e-3f) << c.name;
    EXPECT_NEAR(-MaxY(fifth), c.skirt ? 0 : 3 * r, 1e-3f) << c.name;
    if (c.longBase) EXPECT_NEAR(-MaxY(sides[2]), 0, 1e-3f);  // the second tread rests on the base
    EXPECT_EQ(fifth->firstPoint->materials[0], 77);
  }
}

TEST_F(StaircaseTest, FramingPhaseBuildsTreadsOnlyAndPutsTheFieldsBack) {
  settings()->FramingPhase = 1;
  ObjectRecord* s = Stair({{0, 0, 0}, {1000, 0, 0}}, 801);
  // Three different channels, so that a colour overwritten for the framing treads and not restored
  // would show.
  s->colour3 = {1, 2, 3};
  RebuildStaircase(s);
  const std::vector<ObjectRecord*> treads = PartsOf(s, StairPartKind::Tread);
  ASSERT_EQ(treads.size(), 14u);
  EXPECT_EQ(treads[0]->firstPoint->materials[0], kFramingTreadMaterial);
  EXPECT_TRUE(PartsOf(s, StairPartKind::SidePiece).empty());
  // The framing phase switches the handrails off while it builds, so neither balusters nor newels
  // appear although the stair asks for both sides.
  EXPECT_TRUE(PartsOf(s, StairPartKind::Post).empty());
  EXPECT_EQ(PartsOf(s, StairPartKind::Soffit).size(), 13u);
  // From here on the fields that the rebuild overwrote are read back: both handrail switches, the
  // tread material and colour, and the step height.
  EXPECT_EQ(s->alignment, 1);
  EXPECT_EQ(s->kindValue, 1);
  EXPECT_EQ(s->material3, 1700);
  EXPECT_EQ(s->colour3.blue, 3);
  EXPECT_FLOAT_EQ(s->kindValues[1], 7.75f);
}

TEST_F(StaircaseTest, LevelsRebuildOnlyShownFloors) {
  ObjectRecord* s = Stair({{0, 0, 0}, {1000, 0, 0}}, 801);
  // A hidden floor is passed over entirely, so the new stair stays without parts until the floor
  // is shown and the levels are rebuilt again.
  floor()->shown = 0;
  RebuildStaircasesOfAllLevels(design()->firstFloor);
  EXPECT_TRUE(Parts(s).empty());
  floor()->shown = 1;
  RebuildStaircasesOfAllLevels(design()->firstFloor);
  EXPECT_FALSE(Parts(s).empty());
}

TEST_F(StaircaseTest, PostsStandFromTheirPointOrFromTheBase) {
  ObjectRecord* owner = Stair({{0, 0, 0}, {10, 0, 0}}, 801);
  const ValuePair pair = {50, 60};
  const float at[3] = {10, -30, 20};
  // The fifth argument chooses the foot: 1 stands the post on the base at y = 0, 0 on the given
  // point at y = -30. The top is the same for both, -30 - 20 = -50.
  BuildPostFaces(at, 0.5f, owner, 10, 1, 123, PackedChannels({1, 2, 3}), 3, &pair);
  BuildPostFaces(at, 0.5f, owner, 10, 0, 123, PackedChannels({1, 2, 3}), 3, &pair);
  BuildPostFaces(at, 0.5f, owner, 10, 0, 123, 0, 0, nullptr);  // no pair: nothing
  const std::vector<ObjectRecord*> posts = Parts(owner);
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_FLOAT_EQ(MaxY(posts[0]), 0);
  EXPECT_FLOAT_EQ(MaxY(posts[1]), -30);
  for (ObjectRecord* p : posts) {
    EXPECT_FLOAT_EQ(MinY(p), -30 - Plan(10));
    EXPECT_EQ(p->kind, StairPartKind::Post);
    EXPECT_EQ(p->subtype, kSubtypeNewelPost);
    EXPECT_EQ(p->penColour.green, 2);
    EXPECT_EQ(p->penColour.blue, 3);
    EXPECT_EQ(p->firstPoint->valuePairs[1].second, 60);
    EXPECT_EQ(p->firstPoint->materials[1], 123);
    // Half-width 4 turned by the angle.
    const OutlinePoint* a = p->firstPoint;
    // Turning does not change a corner's distance from the centre: 4 * sqrt(2) = 5.66 for any
    // angle.
    EXPECT_NEAR(Distance2D(a->position[0], a->position[2], 10, 20), 4 * std::sqrt(2.0f), 1e-4f);
  }
}

TEST_F(StaircaseTest, ReversingTheOutlineReturnsTheOldFirstPoint) {
  ObjectRecord* s = Stair({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 801);
  OutlinePoint* first = s->firstPoint;
  // The same point record is returned, not a copy: the outline is relinked, and the caller's
  // pointer now names its last point.
  EXPECT_EQ(ReverseObjectOutline(s), first);
  EXPECT_EQ(LastPoint(s), first);
  EXPECT_EQ(s->firstPoint->prev, nullptr);
  EXPECT_FLOAT_EQ(s->firstPoint->position[0], 20);
  ObjectRecord* single = Stair({{0, 0, 0}}, 801);
  EXPECT_EQ(ReverseObjectOutline(single), nullptr);
  EXPECT_EQ(ReverseObjectOutline(nullptr), nullptr);
}

TEST_F(StaircaseTest, ANestedRebuildStopsTheProgram) {
  // The build state is shared by the whole program, so a second scope inside the first must end
  // the program. The death test runs this in a child process, and the other tests go on.
  EXPECT_DEATH(
      {
        StairBuildScope outer;
        StairBuildScope inner;
      },
      "inside another");
}

// ----- straight staircases -----

TEST_F(StaircaseTest, FlightLengthSetsTheTreadCount) {
  struct Case {
    float length;  // inches
    size_t treads;
    size_t newels;
  };
  // 14 risers: 130 gives 13 treads of 10; 124 gives 12 of 10.33; 200 stops after 14. The last
  // tread built gets the head newels.
  for (const Case c : {Case{130, 13, 4}, Case{124, 12, 4}, Case{200, 14, 4}}) {
    ObjectRecord* s = Stair({{0, 0, 0}, {Plan(c.length), 0, 0}}, kSubtypeStraightStair);
    RebuildStaircase(s);
    const std::vector<ObjectRecord*> treads = PartsOf(s, StairPartKind::Tread);
    ASSERT_EQ(treads.size(), c.treads) << c.length;
    float x0, z0, x1, z1;
    Centre(treads[0], &x0, &z0);
    Centre(treads[1], &x1, &z1);
    // The flight's length is shared evenly among the rounded tread count: 248 / 12 = 20.67 plan
    // points for 124 inches. For 200 inches the divisor is 20 although only 14 treads are built,
    // because the height stops the flight without stretching its treads.
    EXPECT_NEAR(x1 - x0, Plan(c.length) / static_cast<int>(c.length / 10 + 0.5f), 1e-3f) << c.length;
    EXPECT_EQ(PartsOf(s, StairPartKind::Post, kSubtypeNewelPost).size(), c.newels) << c.length;
    EXPECT_EQ(PartsOf(s, StairPartKind::Stringer).size(), 3u) << c.length;  // two stringers, one soffit
    // A straight flight has one continuous handrail per side, kept under the Post kind, unlike the
    // path stair's piece per tread under the Rail kind.
    EXPECT_EQ(PartsOf(s, StairPartKind::Post, kSubtypeRailPiece).size(), 2u) << c.length;
    EXPECT_FLOAT_EQ(s->kindValues[1], 7.75f);
  }
}

TEST_F(StaircaseTest, StraightFramingPhaseLaysBasePlatesAndKeepsTheFields) {
  settings()->FramingPhase = 1;
  ObjectRecord* s = Stair({{0, 0, 0}, {Plan(130), 0, 0}}, kSubtypeStraightStair);
  // Handles that would bend the edge are set on purpose; the rebuild has to clear them on the
  // outline itself.
  s->firstPoint->outHandle[0] = 30;
  LastPoint(s)->inHandle[2] = 12;
  RebuildStaircase(s);
  // Straight stairs keep straight edges.
  for (const OutlinePoint* p = s->firstPoint; p; p = p->next)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(p->inHandle[k] + p->outHandle[k], 0.0f);
  const std::vector<ObjectRecord*> treads = PartsOf(s, StairPartKind::Tread);
  ASSERT_EQ(treads.size(), 13u);
  EXPECT_EQ(treads[0]->firstPoint->materials[0], kFramingTreadMaterial);
  EXPECT_TRUE(PartsOf(s, StairPartKind::Post, kSubtypeNewelPost).empty());
  EXPECT_TRUE(PartsOf(s, StairPartKind::Post, kSubtypeBaluster).empty());
  size_t plates = 0;
  for (ObjectRecord* p : PartsOf(s, StairPartKind::Post))
    if (p->firstPoint->materials[0] == kFramingMaterial) {
      ++plates;
      EXPECT_NEAR(MaxY(p) - MinY(p), 2.5f, 1e-4f);
    }
  EXPECT_EQ(plates, 2u);
  EXPECT_EQ(s->alignment, 1);
  EXPECT_EQ(s->kindValue, 1);
  EXPECT_EQ(s->material3, 1700);
  EXPECT_FLOAT_EQ(s->kindValues[1], 7.75f);
}

TEST_F(StaircaseTest, StringersNotchedOrStraight) {
  for (const int16_t word : {0, 1}) {
    ObjectRecord* s = Stair({{0, 0, 0}, {Plan(130), 0, 0}}, kSubtypeStraightStair);
    s->penStyle = word;
    RebuildStaircase(s);
    const std::vector<ObjectRecord*> stringers = PartsOf(s, StairPartKind::Stringer);
    // The soffit is stored under the Stringer kind too, which makes three parts for one flight.
    ASSERT_EQ(stringers.size(), 3u);
    // Notched: the start, two points per tread and two lower points; straight: four and two.
    EXPECT_EQ(stringers[0]->pointCount, word ? 5 : 1 + 2 * 13 + 2) << word;
    EXPECT_EQ(stringers[0]->firstPoint->materials[0], 77);
  }
}

TEST_F(StaircaseTest, FlightUnderHalfATreadGivesItsRiserBack) {
  ObjectRecord* s = Stair({{0, 0, 0}, {10, 0, 0}}, kSubtypeStraightStair);
  TheStairBuildState() = StairBuildState{};
  // A rise that already includes the riser the flight is about to climb. Any value above one riser
  // would do; it only has to show the subtraction.
  TheStairBuildState().rise = 30;
  float L0[3] = {0, 0, -20}, R0[3] = {0, 0, 20};
  // 4.9 / 10 rounds to no tread at all, while 5.1 / 10 below rounds to one.
  const float L1[3] = {Plan(4.9f), 0, -20}, R1[3] = {Plan(4.9f), 0, 20};
  const ValuePair pair = kNeutralPair;
  BuildStraightFlight(s, L0, L1, R0, R1, 200, 0, 7, 10, 1, 1, 36, 1700, 0, 0, 2206, 0, 0, 0, &pair, &pair, 2206, 0,
                      0, &pair, 1);
  // 30 - 14 = 16: a flight without treads must return its riser, or everything after it would
  // stand one step too high. Its start points stay where they were, so the next flight begins
  // there.
  EXPECT_FLOAT_EQ(TheStairBuildState().rise, 30 - Plan(7));
  EXPECT_EQ(s->kindData, nullptr);
  EXPECT_FLOAT_EQ(L0[0], 0);
  EXPECT_FLOAT_EQ(R0[0], 0);
  // Just over half a tread makes one.
  const float L2[3] = {Plan(5.1f), 0, -20}, R2[3] = {Plan(5.1f), 0, 20};
  BuildStraightFlight(s, L0, L2, R0, R2, 200, 0, 7, 10, 1, 1, 36, 1700, 0, 0, 2206, 0, 0, 0, &pair, &pair, 2206, 0,
                      0, &pair, 1);
  EXPECT_EQ(PartsOf(s, StairPartKind::Tread).size(), 1u);
  // Once a tread is built, the start points move to the flight's end, 10.2 plan points along,
  // ready for what follows.
  EXPECT_FLOAT_EQ(L0[0], Plan(5.1f));
}

struct TurnCase {
  const char* name;
  float turn;  // z of the third point: negative turns left (plan z grows to the right)
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class LandingTest : public StaircaseTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(LandingTest, LShapedStairTurnsOnALandingOneRiserUp) {
  const float W = Plan(40);
  ObjectRecord* s =
      Stair({{0, 0, 0}, {Plan(80), 0, 0}, {Plan(80), 0, GetParam().turn * Plan(80)}}, kSubtypeStraightStair);
  s->alignment = 1;
  s->kindValue = 1;
  RebuildStaircase(s);
  const std::vector<ObjectRecord*> slabs = PartsOf(s, StairPartKind::Tread);
  const float r = Plan(108.0f / 14 + 0.01f);
  // Flight 1: (80 - 20) / 10 = 6 treads; the landing the seventh riser.
  ASSERT_GE(slabs.size(), 8u);
  // Landings are stored under the Tread kind in build order, so index 6 comes right after the six
  // treads of the first flight.
  ObjectRecord* landing = slabs[6];
  EXPECT_NEAR(-MinY(landing), 7 * r, 1e-3f);
  float lx, lz;
  Centre(landing, &lx, &lz);
  EXPECT_NEAR(lx, Plan(80), 1e-2f);
  EXPECT_NEAR(lz, 0, 1e-2f);
  EXPECT_EQ(PartsOf(s, StairPartKind::LandingBoard).size(), 2u);
  // Flight 2 starts one width past the inner corner, across the landing.
  float fx, fz;
  Centre(slabs[7], &fx, &fz);
  // Half the landing is 40 plan points and half a tread 10, so the first tread of the second
  // flight is centred 50 from the corner, to whichever side the stair turns.
  EXPECT_NEAR(std::fabs(fz), W / 2 + Plan(10) / 2, 0.5f);
  EXPECT_NEAR(fx, Plan(80), 1e-2f);
  // The inner newel stands on the turn side, inside the landing, on the landing.
  const float innerZ = GetParam().turn < 0 ? -W / 2 : W / 2;
  bool innerNewel = false;
  for (ObjectRecord* p : PartsOf(s, StairPartKind::Post, kSubtypeNewelPost)) {
    float px, pz;
    Centre(p, &px, &pz);
    // The inner corner is at x = 160 - 40 = 120 and z = -40 or 40. The newel is set in from it by
    // 5 / 1.5 = 3.33 both ways, so for a left turn it stands at (123.33, -36.67).
    if (std::fabs(px - (Plan(80) - W / 2 + 5 / 1.5f)) < 0.1f &&
        std::fabs(pz - (innerZ - (innerZ > 0 ? 1 : -1) * 5 / 1.5f)) < 0.1f) {
      innerNewel = true;
      // The largest y is the newel's foot, which stands on the landing seven risers up and not on
      // the base.
      EXPECT_NEAR(MaxY(p), -7 * r, 1e-3f);
    }
  }
  EXPECT_TRUE(innerNewel) << GetParam().name;
  // The outer rail runs along both outer edges: balusters near x = 80 + W/2 and near the outer
  // side line of flight 1.
  bool alongFirst = false, alongSecond = false;
  for (ObjectRecord* b : PartsOf(s, StairPartKind::Post, kSubtypeRailPiece)) {
    if (b->pointCount != 8) continue;
    float bx, bz;
    Centre(b, &bx, &bz);
    // The line lies 5 points inside the edge, at 40 - 5 = 35 from the axis. Requiring x above 120
    // leaves out the parts that belong to the first flight.
    if (std::fabs(std::fabs(bz) - (W / 2 - 5)) < 0.2f && bx > Plan(80) - W / 2) alongFirst = true;
    if (std::fabs(bx - (Plan(80) + W / 2 - 5)) < 0.2f) alongSecond = true;
  }
  EXPECT_TRUE(alongFirst) << GetParam().name;
  EXPECT_TRUE(alongSecond) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Turns, LandingTest, ::testing::Values(TurnCase{"left", -1}, TurnCase{"right", 1}),
                         [](const ::testing::TestParamInfo<TurnCase>& i) { return std::string(i.param.name); });

TEST_F(StaircaseTest, FramedLandingOnSkirtWallsGetsStudsAndPlates) {
  settings()->FramingPhase = 1;
  ObjectRecord* s = Stair({{0, 0, 0}, {Plan(80), 0, 0}, {Plan(80), 0, -Plan(80)}}, kSubtypeStraightStair);
  s->facingFlag = 1;
  RebuildStaircase(s);
  const float r = Plan(108.0f / 14 + 0.01f);
  size_t studs = 0, plates = 0;
  for (ObjectRecord* p : PartsOf(s, StairPartKind::Post)) {
    ASSERT_EQ(p->firstPoint->materials[0], kFramingMaterial);
    const float h = MaxY(p) - MinY(p);
    // Plates and studs have the same kind and material, so height separates them: 2.5 for a plate,
    // and seven risers, 108.14, for a stud reaching from the base to the landing.
    if (std::fabs(h - 2.5f) < 1e-4f) ++plates;
    if (std::fabs(h - 7 * r) < 1e-3f) {
      ++studs;
      EXPECT_FLOAT_EQ(MaxY(p), 0);  // standing on the base under the landing
    }
  }
  EXPECT_EQ(plates, 2u * 2 + 2);  // two per flight, one per landing run
  EXPECT_EQ(studs, 4u);  // two runs of about one width, a stud every 16
  EXPECT_TRUE(PartsOf(s, StairPartKind::LandingBoard).empty());
}

TEST_F(StaircaseTest, UShapedStairHasTwoLandingsAndNRisers) {
  const float W = Plan(40);
  ObjectRecord* s = Stair({{0, 0, 0}, {Plan(80), 0, 0}, {Plan(80), 0, -W - Plan(10)}, {0, 0, -W - Plan(10)}},
                         kSubtypeStraightStair);
  RebuildStaircase(s);
  const std::vector<ObjectRecord*> slabs = PartsOf(s, StairPartKind::Tread);
  EXPECT_EQ(PartsOf(s, StairPartKind::LandingBoard).size(), 4u);
  // Six treads, a landing, one tread, a landing and five treads make 14. The last flight has room
  // for six, but the height is reached first.
  ASSERT_EQ(slabs.size(), 14u);
  const float r = Plan(108.0f / 14 + 0.01f);
  // Treads and landings count alike: each lies one riser above the slab before it, so no step is
  // lost or doubled at a corner.
  for (size_t k = 0; k < slabs.size(); ++k) EXPECT_NEAR(-MinY(slabs[k]), (k + 1) * r, 1e-3f) << k;
}

TEST_F(StaircaseTest, DeckFlightsHaveNotchedStringersInTheDecksLookAndNoSoffit) {
  ObjectRecord* deck = Make(ObjectKind::Deck, {{0, 0, 0}, {100, 0, 0}}, 1);
  deck->material1 = 101;
  deck->penColour = {1, 1, 1};
  deck->valuePairs[4] = {5, 55};
  deck->penStyle = 1;  // would ask for straight stringers on a staircase
  deck->age = 1;
  deck->facingFlag = 0;
  // The flight is built without a staircase rebuild around it, so the state is cleared and the
  // marks for the first step and the last run are set by hand.
  TheStairBuildState() = StairBuildState{};
  TheStairBuildState().firstStep = 1;
  TheStairBuildState().lastRun = 1;
  float L0[3] = {0, 0, 80}, R0[3] = {40, 0, 80};
  const float L1[3] = {0, 0, 0}, R1[3] = {40, 0, 0};
  const ValuePair pair = {100, 100};
  // 80 plan points at 20 per tread give four treads, and 28 inches at 7 per riser give the same
  // four, so length and height end together.
  BuildStraightFlight(deck, L0, L1, R0, R1, Plan(28), 0, 7, 10, 0, 0, 36, 102, 0, 0, 103, 0, 0, 0, &pair, &pair,
                      104, 0, 0, &pair, 0);
  EXPECT_EQ(PartsOf(deck, StairPartKind::Tread).size(), 4u);
  const std::vector<ObjectRecord*> stringers = PartsOf(deck, StairPartKind::Stringer);
  ASSERT_EQ(stringers.size(), 2u);
  // 1 + 2 * 4 + 2 = 11 points is the notched outline, so the deck's penStyle of 1 was not read as
  // a wish for straight stringers.
  EXPECT_EQ(stringers[0]->pointCount, 1 + 2 * 4 + 2);
  EXPECT_EQ(stringers[0]->firstPoint->materials[0], 101);
  // The stringer takes its material, colour and fifth value pair from the deck, while the treads
  // take the material passed in the call.
  EXPECT_EQ(stringers[0]->firstPoint->valuePairs[0].second, 55);
  EXPECT_EQ(stringers[0]->firstPoint->colourA.red, 1);
  EXPECT_EQ(PartsOf(deck, StairPartKind::Tread)[0]->firstPoint->materials[0], 102);
  EXPECT_FLOAT_EQ(L0[2], 0);
  EXPECT_FLOAT_EQ(R0[2], 0);
}

}  // namespace
