// Carcassa's staircase, railing, post and deck-step generators: step and tread counts, railing
// subtypes, spacing and posts, the post's footprint, the parts counted that could not be made,
// and the same objects built under Casarix's values and Carcassa's differing by those values
// alone.
#include "apps/carcassa/engine/stair_generators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "apps/carcassa/program/carcassa_program.h"
#include "builders/generated_parts.h"
#include "builders/railing_builder.h"
#include "builders/stair_parts.h"
#include "builders/stair_state.h"
#include "builders/stair_services.h"
#include "builders/staircase_builder.h"
#include "builders/structure_builders.h"
#include "builders/testing/stair_fixture.h"
#include "core/kinds/deck_steps.h"
#include "core/program/program_profile.h"
#include "core/text/units.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

using namespace stair_testing;

// The width of a part's footprint across x (posts are 8 plan points, balusters 2).
float WidthX(const ObjectRecord* o) {
  float lo = std::numeric_limits<float>::max(), hi = -lo;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
    lo = std::min(lo, p->position[0]);
    hi = std::max(hi, p->position[0]);
  }
  return hi - lo;
}

// Objects in an inch design at plan scale 36 (one inch is two plan points), built under
// Carcassa's values unless a test says otherwise.
class CabinetStairTest : public StairTestBase {
 protected:
  // The engine's test staircase with the step height and total height given, materials 2 to 5
  // apart (1002 to 1005) and colour 2 of its own.
  ObjectRecord* Stair(std::initializer_list<XYZ> points, int32_t subtype, float step = 7.75f, float height = 108) {
    ObjectRecord* s = StairTestBase::Stair(points, subtype);
    s->kindValues[1] = step;
    s->kindValues[4] = height;
    s->material2 = 1002;
    s->material3 = 1003;
    s->material4 = 1004;
    s->material5 = 1005;
    s->colour2 = {2, 2, 2};
    return s;
  }
  // The engine's test railing at the spacing (inches), materials 2, 3 and 5 apart, with posts
  // where the flags say.
  ObjectRecord* Railing(std::initializer_list<XYZ> points, float spacing, std::initializer_list<bool> posts = {}) {
    ObjectRecord* r = StairTestBase::Railing(points, spacing);
    r->material2 = 1002;
    r->material3 = 1003;
    r->material5 = 1005;
    r->colour2 = {2, 2, 2};
    auto flag = posts.begin();
    for (OutlinePoint* p = r->firstPoint; p; p = p->next)
      p->flags = flag != posts.end() && *flag++ ? kRailingPostBit : 0;
    return r;
  }
  // The build state as a rebuild leaves it at its start, for a generator called on its own.
  static void FreshBuildState() {
    TheStairBuildState() = StairBuildState{};
    TheStairBuildState().firstStep = 1;
    TheStairBuildState().lastRun = 1;
  }
  ScopedProgramProfile carcassa_{CarcassaProfile()};
};

TEST_F(CabinetStairTest, RisersShareTheTotalHeightWithTheFractionDropped) {
  struct Case {
    float step, height;
    size_t treads;
    float riser;  // inches
  };
  // 100 / 7 = 14.28: 14 risers of 100 / 14 + 0.01; a height below one step is still one step.
  for (const Case c : {Case{7, 100, 14, 100.0f / 14 + 0.01f}, Case{7, 5, 1, 5.01f}}) {
    ObjectRecord* s = Stair({{0, 0, 0}, {1000, 0, 0}}, kSubtypeStraightStair, c.step, c.height);
    RebuildFlightStaircaseForCabinet(s);
    const std::vector<ObjectRecord*> treads = PartsOf(s, StairPartKind::Tread);
    ASSERT_EQ(treads.size(), c.treads) << c.height;
    for (size_t i = 0; i < treads.size(); ++i)
      EXPECT_NEAR(-MinY(treads[i]), Plan(c.riser) * static_cast<float>(i + 1), 1e-3f) << c.height << " " << i;
    EXPECT_FLOAT_EQ(s->kindValues[1], c.step) << "the step height is put back";
    EXPECT_EQ(SkippedStairParts(), 0);
  }
}

TEST_F(CabinetStairTest, AFlightIsLaidOverItsShorterSideInWholeTreads) {
  struct Case {
    float left, right;  // side lengths, inches
    size_t treads;
    float run;  // inches
  };
  // 45 / 10 = 4.5 rounds up to 5 treads of 9; 4 gives none; unequal sides lay 30 in 3 of 10.
  for (const Case c : {Case{45, 45, 5, 9}, Case{4, 4, 0, 0}, Case{45, 30, 3, 10}}) {
    ObjectRecord* s = Stair({{0, 0, 0}, {1, 0, 0}}, kSubtypeStraightStair);
    FreshBuildState();
    float L0[3] = {0, 0, 0}, R0[3] = {0, 0, 80};
    const float L1[3] = {Plan(c.left), 0, 0}, R1[3] = {Plan(c.right), 0, 80};
    const ValuePair pair = kNeutralPair;
    BuildStairFlightForCabinet(s, L0, L1, R0, R1, Plan(1000), 0, 7, 10, 0, 0, 36, 1003, 0, 0, 1002, 0, 0, 0, &pair,
                               &pair, 1002, 0, 0, &pair, 0);
    const std::vector<ObjectRecord*> treads = PartsOf(s, StairPartKind::Tread);
    ASSERT_EQ(treads.size(), c.treads) << c.left;
    if (c.treads == 0) {
      EXPECT_NEAR(TheStairBuildState().rise, -Plan(7), 1e-4f) << "the riser is given back";
      continue;
    }
    float x0, z0, x1, z1;
    Centre(treads[0], &x0, &z0);
    Centre(treads[1], &x1, &z1);
    EXPECT_NEAR(x1 - x0, Plan(c.run), 1e-3f) << c.left;
    EXPECT_NEAR(L0[0], Plan(std::min(c.left, c.right)), 1e-3f) << "the start points return the flight's end";
    EXPECT_NEAR(R0[0], Plan(std::min(c.left, c.right)), 1e-3f);
  }
}

// A flight lays its treads and its handrails through Carcassa's own steps: one tread step per
// tread, one handrail step per side with a handrail.
int TreadSteps = 0, HandrailSteps = 0;
TEST_F(CabinetStairTest, AFlightTakesItsTreadAndHandrailSteps) {
  EXPECT_EQ(CarcassaProfile().builders.flightTreadStep, &BuildFlightTreadForCabinet);
  EXPECT_EQ(CarcassaProfile().builders.flightHandrailStep, &BuildFlightHandrailForCabinet);
  ProgramProfile counting = CarcassaProfile();
  counting.builders.flightTreadStep = [](const FlightParts& f, const float* p, const float* q, const float* l,
                                const float* r) {
    ++TreadSteps;
    BuildFlightTreadForCabinet(f, p, q, l, r);
  };
  counting.builders.flightHandrailStep = [](const FlightParts& f, const float* a, const float* b, const float* c,
                                   const float* d, float h1, float h2) {
    ++HandrailSteps;
    BuildFlightHandrailForCabinet(f, a, b, c, d, h1, h2);
  };
  struct Case {
    int32_t left, right;  // handrails
    int handrails;
  };
  for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{1, 1, 2}}) {
    SCOPED_TRACE(testing::Message() << c.left << c.right);
    ObjectRecord* s = Stair({{0, 0, 0}, {1, 0, 0}}, kSubtypeStraightStair);
    FreshBuildState();
    float L0[3] = {0, 0, 0}, R0[3] = {0, 0, 80};
    const float L1[3] = {Plan(45), 0, 0}, R1[3] = {Plan(45), 0, 80};
    const ValuePair pair = kNeutralPair;
    TreadSteps = HandrailSteps = 0;
    {
      ScopedProgramProfile as(counting);
      BuildStraightFlight(s, L0, L1, R0, R1, Plan(1000), 0, 7, 10, c.left, c.right, 36, 1003, 0, 0, 1002, 0, 0, 0,
                          &pair, &pair, 1002, 0, 0, &pair, 0);
    }
    EXPECT_EQ(TreadSteps, 5) << "45 inches in treads of 9";
    EXPECT_EQ(PartsOf(s, StairPartKind::Tread).size(), 5u);
    EXPECT_EQ(HandrailSteps, c.handrails);
  }
}

TEST_F(CabinetStairTest, OpenStepsAndSkirtWallsShapeThePathStaircase) {
  const std::vector<int16_t> own = {StairPartKind::Tread, StairPartKind::SidePiece, StairPartKind::Post,
                                    StairPartKind::Rail, StairPartKind::LandingBoard};
  auto risers = [&](const ObjectRecord* s) {
    size_t n = 0;
    for (const ObjectRecord* p : Parts(s)) n += std::find(own.begin(), own.end(), p->kind) == own.end();
    return n;
  };
  struct Case {
    float steps;  // 0 open, 1 closed
    uint8_t skirt;
    float treadHeight;  // in risers
    bool risers;
  };
  for (const Case c : {Case{1, 0, 1, true}, Case{0, 0, 0.25f, false}, Case{1, 1, 1, false}}) {
    ObjectRecord* s = Stair({{0, 0, 0}, {400, 0, 0}}, 801, 8, 40);
    s->age = c.steps;
    s->facingFlag = c.skirt;
    RebuildStaircaseForCabinet(s);
    const std::vector<ObjectRecord*> treads = PartsOf(s, StairPartKind::Tread);
    ASSERT_FALSE(treads.empty());
    // 40 / 8 is 5 risers of 40 / 5 + 0.01.
    EXPECT_NEAR(MaxY(treads[0]) - MinY(treads[0]), c.treadHeight * Plan(8.01f), 1e-3f) << c.steps;
    EXPECT_EQ(risers(s) > 0, c.risers) << c.steps << " " << int(c.skirt);
  }
}

TEST_F(CabinetStairTest, RailingsTakeTheirSubtypeSpacingAndPosts) {
  // Every handle nothing: a straight railing; one component of one handle: a curved one.
  for (const float handle : {0.0f, 3.0f}) {
    ObjectRecord* r = Railing({{0, 0, 0}, {60, 0, 0}}, 4);
    r->firstPoint->outHandle[1] = handle;
    RebuildRailingForCabinet(r);
    EXPECT_EQ(r->subtype, handle == 0.0f ? kSubtypeStraightRailing : kSubtypeCurvedRailing);
  }
  struct Case {
    float length;  // inches
    size_t balusters;
    float apart;  // inches
  };
  // 30 at 4 is 7.5 gaps, 8 of 3.75; under half a spacing still one gap, both ends standing.
  for (const Case c : {Case{30, 9, 3.75f}, Case{1.5f, 2, 1.5f}}) {
    ObjectRecord* r = Railing({{0, 0, 0}, {Plan(c.length), -20, 0}}, 4);
    RebuildRailingForCabinet(r);
    std::vector<ObjectRecord*> balusters;
    for (ObjectRecord* p : Parts(r))
      if (std::fabs(WidthX(p) - 2) < 1e-3f) balusters.push_back(p);
    ASSERT_EQ(balusters.size(), c.balusters) << c.length;
    float x0, z0, x1, z1;
    Centre(balusters[0], &x0, &z0);
    Centre(balusters[1], &x1, &z1);
    EXPECT_NEAR(x1 - x0, Plan(c.apart), 1e-3f) << c.length;
    for (const ObjectRecord* b : balusters) EXPECT_FLOAT_EQ(MaxY(b), 0) << "every baluster at the start's y";
  }
  // Posts only at the points whose post bit is set.
  struct PostCase {
    std::initializer_list<bool> bits;
    size_t posts;
  };
  for (const PostCase c : {PostCase{{false, true, false}, 1}, PostCase{{true, false, true}, 2},
                           PostCase{{false, false, false}, 0}}) {
    ObjectRecord* r = Railing({{0, 0, 0}, {60, 0, 0}, {120, 0, 0}}, 4, c.bits);
    RebuildRailingForCabinet(r);
    size_t posts = 0;
    for (const ObjectRecord* p : Parts(r)) posts += std::fabs(WidthX(p) - 8) < 1e-3f;
    EXPECT_EQ(posts, c.posts);
  }
}

TEST_F(CabinetStairTest, ACurvedRailingStartsOnItsFirstPoint) {
  ObjectRecord* r = Railing({{10, 0, 20}, {110, 0, 20}}, 4);
  r->firstPoint->outHandle[2] = 60;
  RebuildRailingForCabinet(r);
  ASSERT_EQ(r->subtype, kSubtypeCurvedRailing);
  const std::vector<ObjectRecord*> parts = Parts(r);
  ASSERT_FALSE(parts.empty());
  float x, z;
  Centre(parts[0], &x, &z);
  EXPECT_NEAR(x, 10, 1e-3f);
  EXPECT_NEAR(z, 20, 1e-3f);
  EXPECT_EQ(SkippedStairParts(), 0);
}

// A curved railing's rails were made of the deck rails' kind 44: every part of a railing,
// balusters, posts and rails alike, is of kind 39, under Casarix's values its rails stay 44.
TEST_F(CabinetStairTest, ACurvedRailingsRailsAreOfTheBalustersKind) {
  struct Case {
    void (*rebuild)(ObjectRecord*);
    int16_t railKind;
  };
  for (const Case c : {Case{RebuildRailingForCabinet, StairPartKind::Post}, Case{RebuildRailing, StairPartKind::Rail}}) {
    ScopedProgramProfile as(CasarixProfile());
    ObjectRecord* r = Railing({{0, 0, 0}, {60, 0, 0}, {60, 0, 60}}, 4);
    r->firstPoint->outHandle[0] = 20;
    c.rebuild(r);
    ASSERT_EQ(r->subtype, kSubtypeCurvedRailing);
    size_t balusters = 0, rails = 0;
    for (const ObjectRecord* p : Parts(r)) {
      if (MaxY(p) - MinY(p) > 10) {
        ++balusters;
        EXPECT_EQ(p->kind, StairPartKind::Post);
      } else {
        ++rails;
        EXPECT_EQ(p->kind, c.railKind);
      }
    }
    EXPECT_GT(balusters, 10u);
    EXPECT_EQ(rails, 2 * (balusters - 1));
  }
}

// A railing's rebuild runs Carcassa's own steps: all straight runs in one step for a railing
// without curve handles, one step per curved run otherwise, and the parts are those of the rebuild.
int StraightSteps = 0, CurvedSteps = 0;
TEST_F(CabinetStairTest, ARailingsRebuildTakesItsStraightAndCurvedSteps) {
  EXPECT_EQ(CarcassaProfile().builders.straightRailingStep, &RebuildStraightRailingForCabinet);
  EXPECT_EQ(CarcassaProfile().builders.railingEdgeSampler, &LayRailingSegmentForCabinet);
  ProgramProfile counting = CarcassaProfile();
  counting.builders.straightRailingStep = [](ObjectRecord* r) {
    ++StraightSteps;
    RebuildStraightRailingForCabinet(r);
  };
  counting.builders.railingEdgeSampler = [](ObjectRecord* r, const OutlinePoint* p, const OutlinePoint* q) {
    ++CurvedSteps;
    LayRailingSegmentForCabinet(r, p, q);
  };
  struct Case {
    float handle;
    int straight, curved;
  };
  for (const Case c : {Case{0, 1, 0}, Case{20, 0, 2}}) {
    SCOPED_TRACE(c.handle);
    ObjectRecord* plain = Railing({{0, 0, 0}, {60, 0, 0}, {60, 0, 60}}, 4, {true, false, true});
    ObjectRecord* counted = Railing({{0, 0, 0}, {60, 0, 0}, {60, 0, 60}}, 4, {true, false, true});
    plain->firstPoint->outHandle[0] = counted->firstPoint->outHandle[0] = c.handle;
    RebuildRailingForCabinet(plain);
    StraightSteps = CurvedSteps = 0;
    {
      ScopedProgramProfile as(counting);
      RebuildRailing(counted);
    }
    EXPECT_EQ(StraightSteps, c.straight);
    EXPECT_EQ(CurvedSteps, c.curved);
    const std::vector<ObjectRecord*> a = Parts(plain), b = Parts(counted);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->kind, b[i]->kind) << i;
  }
}

// Every part on one chord was once measured from the chord's start, so the second and later parts
// of a long chord all stood at start + one spacing, one on another. They stand a spacing apart.
TEST_F(CabinetStairTest, PartsAlongALongChordStandOneSpacingApart) {
  ObjectRecord* r = Railing({{0, 0, 0}, {100, 0, 0}}, 4);
  FreshBuildState();
  SetRailingDefaultPart(&TheStairBuildState().spacingWalk, r);
  TheStairBuildState().firstBaluster = 1;
  const float from[3] = {0, 0, 0}, to[3] = {100, 0, 0};
  PlaceRailingPartsAlongChordForCabinet(r, from, to);
  std::vector<float> xs;
  for (const ObjectRecord* p : Parts(r))
    if (std::fabs(WidthX(p) - 2) < 1e-3f) {
      float x, z;
      Centre(p, &x, &z);
      xs.push_back(x);
    }
  // 100 plan points at 8: parts at 0, 8, ... 96.
  ASSERT_EQ(xs.size(), 13u);
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 8.0f * static_cast<float>(i), 1e-3f) << i;
  EXPECT_NEAR(TheStairBuildState().spacingWalk.walked, 4, 1e-3f) << "the rest of the chord carries on";
}

TEST_F(CabinetStairTest, APostIsEightWideAndAsHighAsAsked) {
  ObjectRecord* owner = Railing({{0, 0, 0}, {60, 0, 0}}, 4);
  const ValuePair pair = kNeutralPair;
  struct Case {
    float angle;
    float reach;  // of a corner from the centre along x
  };
  for (const Case c : {Case{0, 4}, Case{0.7853982f, 4 * std::sqrt(2.0f)}}) {
    FreeGeneratedParts(owner);
    const float at[3] = {10, -30, 20};
    BuildPostFacesForCabinet(at, c.angle, owner, 36, 1, 1002, 0, 0, &pair);
    const std::vector<ObjectRecord*> parts = Parts(owner);
    ASSERT_EQ(parts.size(), 1u);
    const ObjectRecord* post = parts[0];
    EXPECT_FLOAT_EQ(MaxY(post), 0) << "from the ground";
    EXPECT_FLOAT_EQ(MinY(post), -30 - 72) << "36 inches at plan scale 36 are 72 plan points";
    EXPECT_NEAR(WidthX(post), 2 * c.reach, 1e-3f) << c.angle;
    EXPECT_NE(post->subtype, kSubtypeNewelPost);
    EXPECT_EQ(post->firstPoint->materials[0], 1002);
  }
}

// A part that could not be made was left out without a word: the rebuild now counts it.
TEST_F(CabinetStairTest, PartsThatCannotBeMadeAreCounted) {
  struct Case {
    float handrailHeight;
    bool skipped;
  };
  for (const Case c : {Case{36, false}, Case{std::numeric_limits<float>::quiet_NaN(), true}}) {
    ObjectRecord* r = Railing({{0, 0, 0}, {60, 0, 0}}, 4, {true, true});
    r->kindValues[0] = c.handrailHeight;
    RebuildRailingForCabinet(r);
    EXPECT_EQ(SkippedStairParts() > 0, c.skipped) << c.handrailHeight;
    // Every part is either made or counted: 9 balusters, 2 rails and 2 posts.
    EXPECT_EQ(Parts(r).size() + static_cast<size_t>(SkippedStairParts()), 13u) << c.handrailHeight;
  }
}

// The same staircase (with a landing), railing and deck with steps built under Casarix's values
// and Carcassa's: part for part the same kinds and corners; Casarix's posts, balusters and rails
// carry its subtypes where Carcassa's carry none, and take materials 4 and 5 where Carcassa's
// take material 2 (a deck's step handrails take the balusters' material the deck passes).
TEST_F(CabinetStairTest, BothProgramsBuildTheSamePartsButForTheirValues) {
  auto build = [&](const ProgramProfile& profile, std::vector<ObjectRecord*>* owners) {
    ScopedProgramProfile as(profile);
    ObjectRecord* stair = Stair({{0, 0, 0}, {300, 0, 0}, {300, 0, 300}}, kSubtypeStraightStair);
    ObjectRecord* railing = Railing({{0, 0, 400}, {60, 0, 400}, {120, 0, 400}}, 4, {true, false, true});
    ObjectRecord* deck = Make(ObjectKind::Deck, {{500, 0, 0}, {700, 0, 0}, {700, 0, 200}, {500, 0, 200}}, 1);
    deck->kindValues[0] = 24;
    deck->material2 = 2002;
    deck->material3 = 2003;
    deck->material4 = 2004;
    deck->material5 = 2005;
    AddDeckStepOnEdge(deck, deck->firstPoint, deck->firstPoint->next);
    if (deck->firstChild && deck->firstChild->kindData) {
      auto* data = static_cast<OpeningData*>(deck->firstChild->kindData);
      data->optionA = data->optionB = 1;
    }
    RebuildStaircase(stair);
    RebuildRailing(railing);
    RebuildDeck(deck);
    *owners = {stair, railing, deck};
  };
  std::vector<ObjectRecord*> casarix, carcassa;
  build(CasarixProfile(), &casarix);
  build(CarcassaProfile(), &carcassa);
  for (size_t k = 0; k < casarix.size(); ++k) {
    const ObjectRecord* owner = carcassa[k];
    const std::vector<ObjectRecord*> a = Parts(casarix[k]), b = Parts(owner);
    ASSERT_EQ(a.size(), b.size()) << owner->kind;
    ASSERT_FALSE(a.empty()) << owner->kind;
    size_t changed = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "owner " << owner->kind << " part " << i);
      EXPECT_EQ(a[i]->kind, b[i]->kind);
      ASSERT_EQ(a[i]->pointCount, b[i]->pointCount);
      for (const OutlinePoint *p = a[i]->firstPoint, *q = b[i]->firstPoint; p && q; p = p->next, q = q->next)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p->position[c], q->position[c], 1e-3f);
      const int32_t s = a[i]->subtype;
      const bool engineSubtype = s == kSubtypeNewelPost || s == kSubtypeBaluster || s == kSubtypeRailPiece;
      if (engineSubtype) EXPECT_EQ(b[i]->subtype, 0);
      else EXPECT_EQ(b[i]->subtype, s);
      const int32_t m = a[i]->firstPoint->materials[0];
      int32_t expected = m;
      if (owner->kind == ObjectKind::Deck) {
        if (m == owner->material5 && s == kSubtypeRailPiece) expected = owner->material3;
      } else if (engineSubtype && (m == owner->material3 || m == owner->material4 || m == owner->material5)) {
        expected = owner->material2;
      }
      EXPECT_EQ(b[i]->firstPoint->materials[0], expected) << m;
      changed += engineSubtype;
    }
    EXPECT_GT(changed, 0u) << owner->kind;
  }
}

}  // namespace
