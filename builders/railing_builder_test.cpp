/*
 * Builds small railings and deck edges in the fixture, runs the builders on them and reads back
 * the generated parts by kind and subtype. The railing tests go through RebuildRailing; the last
 * two call the deck edge functions directly. Those also depend on shared state, the
 * DeckCurvedOutline switch and the build state's firstBaluster, which the tests set around their
 * calls. Lengths in design units are compared through Plan, and y grows downward.
 */
#include "builders/railing_builder.h"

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

class RailingTest : public StairTestBase {
 protected:
  // Balusters have the Post kind on straight and curved runs alike, so one filter serves both;
  // rail pieces differ, being Post on a straight run and Rail on a curved one.
  std::vector<ObjectRecord*> Balusters(const ObjectRecord* r) const {
    return PartsOf(r, StairPartKind::Post, kSubtypeBaluster);
  }
};

TEST_F(RailingTest, StraightRunsSpreadTheirGapsEvenly) {
  struct Case {
    float spacings;  // run length in spacings
    size_t gaps;
  };
  // 10.3 spacings give 10 gaps, 10.6 give 11, under half a spacing still 1, exactly 4 give 4.
  for (const Case c : {Case{10.3f, 10}, Case{10.6f, 11}, Case{0.4f, 1}, Case{4, 4}}) {
    ObjectRecord* r = Railing({{0, 0, 0}, {c.spacings * Plan(6), 0, 0}});
    RebuildRailing(r);
    EXPECT_EQ(r->subtype, kSubtypeStraightRailing);
    const std::vector<ObjectRecord*> b = Balusters(r);
    ASSERT_EQ(b.size(), c.gaps + 1) << c.spacings;
    float x0, z0, x1, z1;
    Centre(b[0], &x0, &z0);
    Centre(b[1], &x1, &z1);
    // The gaps share the run's whole length, so 10.3 spacings in 10 gaps stand 1.03 spacings
    // apart, and 0.4 spacings leave one gap of 0.4.
    EXPECT_NEAR(x1 - x0, c.spacings * Plan(6) / c.gaps, 1e-3f) << c.spacings;
    EXPECT_EQ(PartsOf(r, StairPartKind::Post, kSubtypeRailPiece).size(), 2u);
    EXPECT_EQ(b[0]->penColour.red, 3);
    EXPECT_EQ(b[0]->firstPoint->materials[0], 2207);
  }
}

TEST_F(RailingTest, SlopingRunClimbsLinearly) {
  ObjectRecord* r = Railing({{0, 0, 0}, {Plan(60), 0, 0}});
  LastPoint(r)->elevation = 20;
  RebuildRailing(r);
  const std::vector<ObjectRecord*> b = Balusters(r);
  ASSERT_EQ(b.size(), 11u);
  // Ten equal gaps put baluster i at i tenths of the climb, so the sixth one (i = 5) is halfway
  // up. Upward is negative y, hence the minus.
  for (size_t i = 0; i < b.size(); ++i) EXPECT_NEAR(MaxY(b[i]), -Plan(20) * i / 10.0f, 1e-3f) << i;
  const std::vector<ObjectRecord*> rails = PartsOf(r, StairPartKind::Post, kSubtypeRailPiece);
  ASSERT_EQ(rails.size(), 2u);
  EXPECT_NEAR(MaxY(rails[1]), 0, 1e-3f);
  // Posts stand h + 4 above their points.
  const std::vector<ObjectRecord*> posts = PartsOf(r, StairPartKind::Post, kSubtypeNewelPost);
  ASSERT_EQ(posts.size(), 2u);
  float top = 1e30f;
  for (const OutlinePoint* p = posts[1]->firstPoint; p; p = p->next) top = std::min(top, p->position[1]);
  // The least y is the top. The far post starts from its own raised point, 20 up, and the 40 above
  // that is the height of 36 plus 4.
  EXPECT_NEAR(top, -Plan(20) - Plan(40), 1e-3f);
}

TEST_F(RailingTest, PostsStandOnlyAtFlaggedPoints) {
  ObjectRecord* r = Railing({{0, 0, 0}, {60, 0, 0}, {60, 0, 60}});
  PointAtIndex(r, 1)->flags = 0;
  RebuildRailing(r);
  const std::vector<ObjectRecord*> posts = PartsOf(r, StairPartKind::Post, kSubtypeNewelPost);
  ASSERT_EQ(posts.size(), 2u);
  float x, z;
  Centre(posts[0], &x, &z);
  EXPECT_NEAR(x, 0, 1e-3f);
  Centre(posts[1], &x, &z);
  EXPECT_NEAR(z, 60, 1e-3f);
}

TEST_F(RailingTest, CurvedRunMeasuresTheSpacingAlongTheCurve) {
  ObjectRecord* r = Railing({{0, 0, 0}, {200, 0, -200}});
  r->firstPoint->outHandle[0] = 300;
  LastPoint(r)->inHandle[2] = -300;
  RebuildRailing(r);
  EXPECT_EQ(r->subtype, kSubtypeCurvedRailing);
  const std::vector<ObjectRecord*> b = Balusters(r);
  const float length = PatchEdgeLength(r->firstPoint, LastPoint(r));
  // One every spacing along the chords from the first point, and one at the last point.
  ASSERT_GE(b.size(), 3u);
  // The baluster at distance 0 and the closing one are taken off before counting whole spacings;
  // the tolerance of 1 allows for the difference between the edge's length and the sum of its
  // chords.
  EXPECT_NEAR(static_cast<float>(b.size() - 2), std::floor(length / Plan(6)), 1.0f);
  float x, z;
  Centre(b.front(), &x, &z);
  EXPECT_NEAR(x, 0, 1e-3f);
  EXPECT_NEAR(z, 0, 1e-3f);
  Centre(b.back(), &x, &z);
  EXPECT_NEAR(x, 200, 1e-3f);
  EXPECT_NEAR(z, -200, 1e-3f);
  // The first gap is skipped, and so is the last, which is whatever remains of the run. The others
  // are measured straight across, a little short of the spacing where a gap bends over a chord
  // joint.
  for (size_t i = 2; i + 1 < b.size(); ++i) {
    float xa, za, xb, zb;
    Centre(b[i - 1], &xa, &za);
    Centre(b[i], &xb, &zb);
    EXPECT_NEAR(Distance2D(xa, za, xb, zb), Plan(6), 0.05f) << i;
  }
  // Rail pieces join consecutive balusters: two per gap, curved kind.
  EXPECT_EQ(PartsOf(r, StairPartKind::Rail, kSubtypeRailPiece).size(), 2 * (b.size() - 1));
}

// What went wrong: a curved railing read with a baluster spacing of 0 never finished its walk.
TEST_F(RailingTest, CurvedRunWithoutASpacingEnds) {
  for (const float spacing : {0.0f, -2.0f}) {
    ObjectRecord* r = Railing({{0, 0, 0}, {20, 0, -20}}, spacing);
    r->firstPoint->outHandle[0] = 30;
    RebuildRailing(r);
    // One plan point apart instead.
    EXPECT_GT(Balusters(r).size(), 20u) << spacing;
    ObjectRecord* straight = Railing({{0, 0, 0}, {10, 0, 0}}, spacing);
    RebuildRailing(straight);
    EXPECT_EQ(Balusters(straight).size(), 11u) << spacing;
  }
}

TEST_F(RailingTest, RefusedObjectsAreLeftAlone) {
  ObjectRecord* r = Railing({{0, 0, 0}, {10, 0, 0}});
  r->rows = 2;
  RebuildRailing(r);
  EXPECT_EQ(r->kindData, nullptr);
  r->rows = 1;
  r->kind = ObjectKind::Staircase;
  RebuildRailing(r);
  EXPECT_EQ(r->kindData, nullptr);
  RebuildRailing(nullptr);
}

TEST_F(RailingTest, DeckEdgeBalustersStandAtTheStartsHeight) {
  ObjectRecord* deck = Make(ObjectKind::Deck, {{0, 0, 0}, {10, 0, 0}}, 1);
  deck->material5 = 505;
  const ValuePair pair = {7, 8};
  const float a[3] = {0, -10, 0}, b[3] = {Plan(12), -30, 0};
  BuildDeckEdgeRailSection(a, b, 0, deck, 36, 6, 303, PackedChannels({9, 8, 7}), 7, &pair);
  const std::vector<ObjectRecord*> balusters = PartsOf(deck, StairPartKind::Post, kSubtypeBaluster);
  // A run of 12 at a spacing of 6 has two gaps and three balusters; b lies 20 higher than a, yet
  // they keep a's height.
  ASSERT_EQ(balusters.size(), 3u);
  for (ObjectRecord* o : balusters) EXPECT_FLOAT_EQ(MaxY(o), -10);
  EXPECT_EQ(balusters[0]->penColour.blue, 7);
  EXPECT_EQ(PartsOf(deck, StairPartKind::Post, kSubtypeRailPiece).size(), 2u);
  DeckCurvedOutline = 1;
  BuildDeckEdgeRailSection(a, b, 0, deck, 36, 6, 303, 0, 0, &pair);
  // The switch is global, so it goes back before the assertions, where a failure would leave the
  // test early with it still set.
  DeckCurvedOutline = 0;
  const std::vector<ObjectRecord*> curved = PartsOf(deck, StairPartKind::Rail, kSubtypeRailPiece);
  ASSERT_EQ(curved.size(), 2u);
  EXPECT_EQ(curved[0]->firstPoint->materials[0], 505);
}

TEST_F(RailingTest, DeckCurvedBalusterCanBeLeftOutKeepingItsRails) {
  ObjectRecord* deck = Make(ObjectKind::Deck, {{0, 0, 0}, {10, 0, 0}}, 1);
  const ValuePair pair = {7, 8};
  // With this set the first call has no earlier baluster to join and adds no rails; the second
  // joins back to it with two, although its last argument of 0 leaves out its own baluster.
  TheStairBuildState().firstBaluster = 1;
  AddDeckEdgeBaluster(deck, 0, 0, 0, 0, 36, 303, 0, 0, &pair, 1);
  AddDeckEdgeBaluster(deck, 10, 0, 0, 0, 36, 303, 0, 0, &pair, 0);
  EXPECT_EQ(PartsOf(deck, StairPartKind::Post, kSubtypeBaluster).size(), 1u);
  EXPECT_EQ(PartsOf(deck, StairPartKind::Rail, kSubtypeRailPiece).size(), 2u);
}

}  // namespace
