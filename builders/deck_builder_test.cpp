/*
 * Tests that lay out small decks by hand, run the step check, the curve sampling or the full
 * rebuild on them, and compare the resulting objects with worked numbers. Faces and steps are read
 * back from the deck itself, while posts, railings and flights are read from a ServiceRecorder,
 * which has to exist before the rebuild whose calls it collects. The fixture diverts the program's
 * messages into a list shared by its tests, so it clears the list and restores the handlers around
 * each test. Positions are in plan units with y growing downwards; heights, spacings and risers
 * are mostly in the design's unit.
 */
#include "builders/structure_builders.h"

#include "builders/testing/service_recorder.h"
#include "core/program/builder_steps.h"
#include "core/program/model_events.h"
#include "core/geometry/outline_offsets.h"
#include "core/testing/inch_fixture.h"
#include "core/text/units.h"
#include "platform/base/msgbox.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Bits of a point's flags. Railing and to-ground apply to the edge that starts at the point, the
// post to the point itself, so one point can carry all three.
constexpr int32_t kRailing = 1, kToGround = 4, kPost = 32;

// Decks in an inch design (one inch is two plan units); messages are answered here and kept.
class DeckTest : public InchObjectTest {
 protected:
  // The base set-up runs first because settings() is used below. The handlers are copied whole
  // before one is replaced, so that TearDown can put them back.
  void SetUp() override {
    InchObjectTest::SetUp();
    saved_ = TheModelEvents();
    // The handler captures nothing and reaches the list through a static function. It answers
    // IDOK, so a rebuild that reports something carries on without a dialog.
    TheModelEvents().message = [](const char*, const char* text, UINT type) {
      Messages().push_back(text);
      EXPECT_EQ(type, static_cast<UINT>(MB_ICONINFORMATION | MB_TASKMODAL));
      return IDOK;
    };
    // The list is static and outlives a test; without this, messages of an earlier test would be
    // counted in the next.
    Messages().clear();
    // Six steps cut a curved edge into six pieces, that is five new points between its ends. The
    // counts of 4 + 5 below depend on this value.
    settings()->CurveSteps = 6;
  }
  void TearDown() override {
    TheModelEvents() = saved_;
    InchObjectTest::TearDown();
  }
  static std::vector<std::string>& Messages() {
    static std::vector<std::string> m;
    return m;
  }
  // Follows the unit set at the time of the call: in the inch design Plan(30) is 60. A test that
  // changes the unit must do so before it builds its deck.
  float Plan(float designLength) const { return DesignToPlanPoints(designLength, settings(), 0); }

  // A closed deck through the plan points (x, z), its surface `height` design units up; every point
  // without flags and with a railing of 36. Each material slot, colour and pair is told apart.
  ObjectRecord* Deck(std::initializer_list<std::pair<float, float>> xz, float height = 30) {
    // Up is negative: a surface 30 inches high lies at y = -60, and the ground at 0.
    const float y = -Plan(height);
    ObjectRecord* deck = Make(ObjectKind::Deck, {}, 1);
    for (const auto& [x, z] : xz) AppendOutlinePoint(CreatePointAt(x, y, z), deck);
    // The first value is the surface height and the second the baluster spacing, both in design
    // units.
    deck->kindValues[0] = height;
    deck->kindValues[1] = 4;
    deck->material1 = 101;
    deck->material2 = 102;
    deck->material3 = 103;
    deck->material4 = 104;
    deck->penColour = {1, 1, 1};
    deck->colour2 = {2, 2, 2};
    deck->colour3 = {3, 3, 3};
    deck->colour4 = {4, 4, 4};
    // Pair i starts with i + 1, so a part showing 5 took its pair from slot 4. The numbers differ
    // from slot to slot so that a part fed from the wrong one is noticed.
    for (int16_t i = 0; i < 5; ++i) deck->valuePairs[i] = {static_cast<int16_t>(i + 1), static_cast<int16_t>(50 + i)};
    for (OutlinePoint* p = deck->firstPoint; p; p = p->next) SetRailing(p, 0, 36);
    return deck;
  }
  // The square deck 100 x 100 whose inside lies to the left of its first edge (0, 0) -> (100, 0).
  ObjectRecord* SquareDeck(float height = 30) { return Deck({{0, 0}, {100, 0}, {100, -100}, {0, -100}}, height); }
  // Replaces the whole flag word, so bits set earlier are lost. The height is stored as the bit
  // pattern of a float in an integer slot and must be read back with bit_cast, not converted.
  static void SetRailing(OutlinePoint* p, int32_t flags, float height) {
    p->flags = flags;
    p->values[0] = std::bit_cast<int32_t>(height);
  }
  // A step on the side starting at the deck's point `index`; lengths in plan units.
  ObjectRecord* Step(ObjectRecord* deck, int32_t index, float centre, float width, float height = 200) {
    // The two points are placeholders; fitting the step moves them to its ends on the deck's side.
    ObjectRecord* step = Make(ObjectKind::Steps, {{0, 0, 0}, {1, 0, 0}}, 0, false);
    // Zeroed memory leaves both handrail options off and centreToB at 0 until the step is fitted.
    auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    data->kind = ObjectKind::Steps;
    data->hostPointA = PointAtIndex(deck, index);
    // The last side closes the outline: on a deck of four points, index 3 gives B as the first
    // point.
    data->hostPointB = data->hostPointA->next ? data->hostPointA->next : deck->firstPoint;
    data->centreFromA = centre;
    data->width = width;
    data->height = height;
    step->kindData = data;
    // Steps are appended in the order of the calls, which the tests rely on when they look at
    // firstChild after a removal.
    AppendChildObject(step, deck);
    step->layer = deck->layer;
    return step;
  }
  // A deck's kindData is the head of its list of built parts. The cast is unchecked, so a step,
  // whose kindData is an OpeningData, must not be passed here.
  static std::vector<ObjectRecord*> Parts(const ObjectRecord* o) {
    std::vector<ObjectRecord*> v;
    for (auto* p = static_cast<ObjectRecord*>(o->kindData); p; p = p->next) v.push_back(p);
    return v;
  }

 private:
  ModelEvents saved_;
};

// ----- step fitting -----

struct FitCase {
  const char* what;
  // Plan units, the centres measured from the side's point A: first the step as placed, then as
  // expected after the check.
  float centre, width;
  float fittedCentre, fittedWidth;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }

class StepFitTest : public DeckTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(StepFitTest, NarrowsOrMovesTheStepOntoItsSide) {
  const FitCase& c = GetParam();
  ObjectRecord* deck = Deck({{0, 0}, {40, 0}, {40, -40}, {0, -40}});
  ObjectRecord* step = Step(deck, 0, c.centre, c.width);
  // The result is 0 when no step had to be removed; moving or narrowing a step does not count and
  // gives no message.
  EXPECT_EQ(CheckDeckSteps(deck), 0) << c.what;
  ASSERT_EQ(deck->firstChild, step);
  const OpeningData* d = Opening(step);
  EXPECT_FLOAT_EQ(d->width, c.fittedWidth) << c.what;
  EXPECT_FLOAT_EQ(d->centreFromA, c.fittedCentre) << c.what;
  EXPECT_FLOAT_EQ(d->centreToB, 40 - c.fittedCentre) << c.what;
  const std::vector<XYZ> ends = Positions(step);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_FLOAT_EQ(ends[0].x, c.fittedCentre - c.fittedWidth / 2) << c.what;
  EXPECT_FLOAT_EQ(ends[1].x, c.fittedCentre + c.fittedWidth / 2) << c.what;
  EXPECT_EQ(ends[0].y, 0.0f);
  EXPECT_EQ(step->pointCount, 2);
  EXPECT_TRUE(Messages().empty()) << c.what;
}

// On a side of 40 the widest step is 40 - 5 = 35. A step 10 wide centred at 3 would begin at -2
// and ends up on 5 to 15; centred at 42 it would reach 47 and ends up on 30 to 40.
INSTANTIATE_TEST_SUITE_P(Side40, StepFitTest,
                         ::testing::Values(FitCase{"38 wide narrowed to 35", 20, 38, 20, 35},
                                           FitCase{"centred 3 from A moves to 10", 3, 10, 10, 10},
                                           FitCase{"centred 42 from A moves back to 35", 42, 10, 35, 10},
                                           FitCase{"fits as it is", 20, 10, 20, 10}));

// What went wrong: on a side shorter than 5 plan units the narrowing gave the step a negative
// width, and the step was kept with it instead of being removed.
TEST_F(DeckTest, StepOnSideShorterThanFiveWasKeptWithNegativeWidth) {
  // The first side is 4 long, and 4 - 5 leaves no width for a step, so its step goes although it
  // is only 3 wide. The step on the next side, 40 long, stays and becomes the first child.
  ObjectRecord* deck = Deck({{0, 0}, {4, 0}, {4, -40}, {0, -40}});
  Step(deck, 0, 2, 3);
  ObjectRecord* other = Step(deck, 1, 20, 10);
  EXPECT_EQ(CheckDeckSteps(deck), 1);
  EXPECT_EQ(deck->firstChild, other);
  EXPECT_EQ(other->next, nullptr);
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(DeckTest, DesignReadBackKeepsStepsThatNoLongerFit) {
  ObjectRecord* deck = Deck({{0, 0}, {4, 0}, {4, -40}, {0, -40}});
  ObjectRecord* step = Step(deck, 0, 2, 3);
  {
    // The scope lasts to the closing brace, so the rebuild has to stand inside it. The same deck
    // and step lose the step in a plain check; here it stays, with its width untouched and no
    // message.
    StoredDesignRestoreScope reading;
    RebuildDeck(deck);
  }
  EXPECT_EQ(deck->firstChild, step);
  EXPECT_EQ(Opening(step)->width, 3);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DeckTest, ShorteningASideUnderSeveralStepsTellsOnce) {
  ObjectRecord* deck = Deck({{0, 0}, {100, 0}, {100, -100}, {0, -100}});
  Step(deck, 0, 20, 10);
  Step(deck, 0, 50, 10);
  Step(deck, 0, 80, 10);
  ObjectRecord* kept = Step(deck, 1, 50, 10);
  RebuildDeck(deck);
  EXPECT_TRUE(Messages().empty());
  // The first side shrinks to 3 under its three steps.
  PointAtIndex(deck, 1)->position[0] = 3;
  // Point 2 moves along with point 1, so the second side stays straight and 100 long and its step
  // still fits.
  PointAtIndex(deck, 2)->position[0] = 3;
  RebuildDeck(deck);
  // Three steps go in one rebuild, but the message is given once per rebuild, not once per step.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "A deck side was shortened, or a step was sized larger than the deck side, requiring one or more steps "
            "to be removed.");
  EXPECT_EQ(deck->firstChild, kept);
  EXPECT_EQ(kept->next, nullptr);
  // Nothing is left to remove, so another rebuild stays silent and the count remains 1.
  RebuildDeck(deck);
  EXPECT_EQ(Messages().size(), 1u);
}

// ----- fascias -----

TEST_F(DeckTest, StraightDeckGetsOneFasciaPerEdgeTwelveDeepOrToTheGround) {
  ObjectRecord* deck = SquareDeck();
  // The flag on point 2 concerns the third edge, hence the case i == 2 below.
  PointAtIndex(deck, 2)->flags = kToGround;
  ServiceRecorder recorder;
  RebuildDeck(deck);
  const std::vector<ObjectRecord*> faces = Parts(deck);
  ASSERT_EQ(faces.size(), 4u);
  const float surface = -Plan(30);
  for (size_t i = 0; i < faces.size(); ++i) {
    const ObjectRecord* f = faces[i];
    EXPECT_EQ(f->kind, ObjectKind::DeckEdgeFace);
    EXPECT_EQ(f->closed, 0);
    EXPECT_EQ(f->parent, deck);
    const std::vector<XYZ> p = Positions(f);
    ASSERT_EQ(p.size(), 4u);
    // The depth of 12 is in plan units: with the surface at -60 the lower edge is at -48. The edge
    // flagged to the ground goes down to 0.
    const float bottom = i == 2 ? 0.0f : surface + 12;
    EXPECT_FLOAT_EQ(p[0].y, bottom) << i;
    EXPECT_FLOAT_EQ(p[1].y, bottom) << i;
    EXPECT_FLOAT_EQ(p[2].y, surface) << i;
    EXPECT_FLOAT_EQ(p[3].y, surface) << i;
    const OutlinePoint* start = PointAtIndex(deck, static_cast<int32_t>(i));
    EXPECT_EQ(p[0].x, start->position[0]) << i;
    EXPECT_EQ(p[0].z, start->position[2]) << i;
    for (const OutlinePoint* q = f->firstPoint; q; q = q->next) {
      EXPECT_EQ(q->materials[0], 101);
      EXPECT_EQ(q->materials[1], 101);
      EXPECT_EQ(q->colourA.red, 1);
      EXPECT_EQ(q->valuePairs[0].first, 5);
      EXPECT_EQ(q->valuePairs[1].first, 5);
    }
  }
  // Rebuilding replaces the faces.
  RebuildDeck(deck);
  // Faces added to the old ones would make eight.
  EXPECT_EQ(Parts(deck).size(), 4u);
}

TEST_F(DeckTest, CurvedEdgeGetsCurveStepsLessOneMoreFascias) {
  ObjectRecord* deck = SquareDeck();
  OutlinePoint* a = PointAtIndex(deck, 0);
  a->outHandle[2] = 40;
  a->next->inHandle[2] = -40;
  ServiceRecorder recorder;
  RebuildDeck(deck);
  // The curved edge gives six faces instead of one, so nine in all.
  EXPECT_EQ(Parts(deck).size(), 4u + 5u);
  // The deck's own outline is not sampled.
  EXPECT_EQ(Positions(deck).size(), 4u);
  EXPECT_EQ(a->outHandle[2], 40);
}

TEST_F(DeckTest, SamplingACurvedEdgeCarriesTheFlagsWithoutThePost) {
  ObjectRecord* deck = SquareDeck();
  OutlinePoint* a = deck->firstPoint;
  SetRailing(a, kRailing | kToGround | kPost, 42);
  a->outHandle[2] = 40;
  a->next->inHandle[2] = -40;
  // Called directly, the sampling changes the deck's own outline: the new points take indices 1 to
  // 5 and the old point 1 becomes 6.
  SampleCurvedOutline(deck);
  ASSERT_EQ(Positions(deck).size(), 4u + 5u);
  for (int32_t i = 1; i <= 5; ++i) {
    const OutlinePoint* p = PointAtIndex(deck, i);
    EXPECT_EQ(p->kind, 9) << i;
    // The samples inherit the railing and to-ground bits, but a copied post bit would ask for a
    // post at each of them instead of one at the corner.
    EXPECT_EQ(p->flags, kRailing | kToGround) << i;
    EXPECT_EQ(std::bit_cast<float>(p->values[0]), 42) << i;
    EXPECT_GT(p->position[0], 0) << i;
    EXPECT_LT(p->position[0], 100) << i;
  }
  // The handles are cleared because the short pieces now follow the curve; left in place they
  // would bend the pieces again.
  EXPECT_EQ(a->outHandle[2], 0);
  EXPECT_EQ(PointAtIndex(deck, 6)->inHandle[2], 0);
  EXPECT_EQ(a->flags, kRailing | kToGround | kPost);
}

// ----- posts and railings -----

struct CornerCase {
  // Railing heights in design units: of the edge starting at the corner, and of the edge ending
  // there.
  float own, previous;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const CornerCase& c, std::ostream* os) { *os << "own " << c.own << " previous " << c.previous; }

class CornerPostTest : public DeckTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerPostTest, StandsFourAboveTheHigherRailing) {
  ObjectRecord* deck = SquareDeck();
  SetRailing(PointAtIndex(deck, 0), kRailing | kPost, GetParam().own);
  // The edge from point 3 closes the outline and so ends at point 0, where the post stands.
  SetRailing(PointAtIndex(deck, 3), kRailing, GetParam().previous);
  ServiceRecorder recorder;
  RebuildDeck(deck);
  const std::vector<ServiceCall> posts = ServiceRecorder::CallsOf("post");
  ASSERT_EQ(posts.size(), 1u);
  // Both cases give max(36, 42) + 4 = 46, whichever edge has the higher railing.
  EXPECT_FLOAT_EQ(posts[0].height, 46);
  EXPECT_TRUE(posts[0].flag);
  EXPECT_EQ(posts[0].at[0], 0);
  EXPECT_EQ(posts[0].material, 104);
  EXPECT_EQ(posts[0].colour.red, 4);
  // Material and pair slots are numbered differently: a post takes material4 and colour4 but the
  // pair of slot 2, whose first number is 3.
  EXPECT_EQ(posts[0].pair.first, 3);
}

INSTANTIATE_TEST_SUITE_P(Heights, CornerPostTest, ::testing::Values(CornerCase{36, 42}, CornerCase{42, 36}));

TEST_F(DeckTest, PreviousEdgeWithoutRailingLeavesThePostAtItsOwnHeight) {
  ObjectRecord* deck = SquareDeck();
  SetRailing(PointAtIndex(deck, 0), kPost, 36);
  // The height of 42 is stored, but without the railing bit it is ignored, so the post is 36 + 4 =
  // 40 high.
  SetRailing(PointAtIndex(deck, 3), 0, 42);
  ServiceRecorder recorder;
  RebuildDeck(deck);
  const std::vector<ServiceCall> posts = ServiceRecorder::CallsOf("post");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_FLOAT_EQ(posts[0].height, 40);
  EXPECT_TRUE(ServiceRecorder::CallsOf("run").empty());
}

struct OpeningCase {
  const char* what;
  bool insideLeft;
  int16_t firstFlags[2], secondFlags[2];  // handrail flags of the steps at 30 and at 70
  std::vector<std::string> calls;         // "run a-b" or "post x" along the edge, in order
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.what; }

class OpeningTest : public DeckTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTest, RunsBetweenTheOpeningsAndPostsAtTheirEnds) {
  const OpeningCase& c = GetParam();
  // The two decks mirror each other in z and share the first edge, so the positions along x are
  // the same and only the inside changes sides.
  ObjectRecord* deck = c.insideLeft ? SquareDeck() : Deck({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  ASSERT_EQ(OutlineInsideSide(deck), c.insideLeft ? 1 : -1);
  SetRailing(deck->firstPoint, kRailing, 36);
  // Added out of order: the steps are taken by their distance from A.
  ObjectRecord* far = Step(deck, 0, 70, 10);
  ObjectRecord* near = Step(deck, 0, 30, 10);
  Opening(near)->optionA = c.firstFlags[0];
  Opening(near)->optionB = c.firstFlags[1];
  Opening(far)->optionA = c.secondFlags[0];
  Opening(far)->optionB = c.secondFlags[1];
  ServiceRecorder recorder;
  RebuildDeck(deck);
  std::vector<std::string> seen;
  // The calls are compared in the order they were made, so the order of the posts at an opening is
  // part of the expectation.
  for (const ServiceCall& call : ServiceRecorder::Calls()) {
    if (call.what == "run") {
      seen.push_back("run " + std::to_string(std::lround(call.at[0])) + "-" + std::to_string(std::lround(call.to[0])));
      EXPECT_FLOAT_EQ(call.height, 36);
      EXPECT_FLOAT_EQ(call.spacing, 4);
      EXPECT_EQ(call.material, 103);
      EXPECT_EQ(call.pair.first, 2);
    } else if (call.what == "post") {
      seen.push_back("post " + std::to_string(std::lround(call.at[0])));
      EXPECT_FLOAT_EQ(call.height, 40);
    }
  }
  EXPECT_EQ(seen, c.calls) << c.what;
}

// Steps 10 wide at 30 and 70 open 25 to 35 and 65 to 75, leaving runs 0-25, 35-65 and 75-100. A
// handrail flag drops the post at its end of the opening. With the inside on the left the first
// flag belongs to the end nearer A and the second to the farther end; with the inside on the right
// they change places, as {1, 0} then drops the post at 35 instead of 25.
INSTANTIATE_TEST_SUITE_P(
    TwoSteps, OpeningTest,
    ::testing::Values(
        OpeningCase{"no handrails, inside left", true, {0, 0}, {0, 0},
                    {"run 0-25", "post 35", "post 25", "run 35-65", "post 75", "post 65", "run 75-100"}},
        OpeningCase{"no handrails, inside right", false, {0, 0}, {0, 0},
                    {"run 0-25", "post 25", "post 35", "run 35-65", "post 65", "post 75", "run 75-100"}},
        OpeningCase{"first flag, then second flag, inside left", true, {1, 0}, {0, 1},
                    {"run 0-25", "post 35", "run 35-65", "post 65", "run 75-100"}},
        OpeningCase{"first flag, then second flag, inside right", false, {1, 0}, {0, 1},
                    {"run 0-25", "post 25", "run 35-65", "post 75", "run 75-100"}},
        OpeningCase{"both flags", true, {1, 1}, {1, 1}, {"run 0-25", "run 35-65", "run 75-100"}}));

TEST_F(DeckTest, CurvedEdgePlacesBalustersAtTheSpacingAndTheRailReachesQ) {
  ObjectRecord* deck = SquareDeck();
  OutlinePoint* p = deck->firstPoint;
  SetRailing(p, kRailing, 36);
  p->outHandle[0] = p->next->inHandle[0] = 100;
  p->outHandle[2] = 40;
  p->next->inHandle[2] = -40;
  ServiceRecorder recorder;
  RebuildDeck(deck);
  // A curved edge is reported as a series of rail points instead of one straight run. A point's
  // flag tells whether a baluster stands there.
  EXPECT_TRUE(ServiceRecorder::CallsOf("run").empty());
  const std::vector<ServiceCall> rail = ServiceRecorder::CallsOf("rail");
  ASSERT_GT(rail.size(), 3u);
  EXPECT_TRUE(rail.front().runStartMark);
  EXPECT_FALSE(rail[1].runStartMark);
  EXPECT_TRUE(rail.front().flag);
  EXPECT_FLOAT_EQ(rail.front().at[0], 0);
  EXPECT_FLOAT_EQ(rail.back().at[0], 100);
  EXPECT_FLOAT_EQ(rail.back().at[2], 0);
  EXPECT_FALSE(rail.back().flag);
  const float spacing = Plan(4);
  const ServiceCall* previous = nullptr;
  for (const ServiceCall& c : rail) {
    EXPECT_FLOAT_EQ(c.height, 36);
    EXPECT_EQ(c.material, 103);
    EXPECT_EQ(c.pair.first, 2);
    if (!c.flag) continue;
    // The spacing is the straight distance between successive balusters, 4 inches or 8 plan units.
    // Rail points without a baluster are skipped, and previous stays at the last baluster.
    if (previous) EXPECT_NEAR(std::hypot(c.at[0] - previous->at[0], c.at[2] - previous->at[2]), spacing, 0.05f);
    previous = &c;
  }
}

TEST_F(DeckTest, CurvedEdgeOfWholeSpacingsEndsWithoutABalusterAtQ) {
  ObjectRecord* deck = SquareDeck();
  deck->kindValues[1] = 5;  // 10 plan units along an edge 100 long
  OutlinePoint* p = deck->firstPoint;
  SetRailing(p, kRailing, 36);
  // Handles this small still make the edge count as curved but leave it practically straight, so
  // the balusters fall on round numbers.
  p->outHandle[2] = 1e-3f;
  p->next->inHandle[2] = -1e-3f;
  ServiceRecorder recorder;
  RebuildDeck(deck);
  const std::vector<ServiceCall> rail = ServiceRecorder::CallsOf("rail");
  ASSERT_FALSE(rail.empty());
  std::vector<long> balusters;
  for (const ServiceCall& c : rail)
    if (c.flag) balusters.push_back(std::lround(c.at[0]));
  // Ten spacings of 10 fill the edge of 100 exactly. Ten balusters stand at 0 to 90, and the rail
  // goes on to 100 without an eleventh.
  EXPECT_EQ(balusters, (std::vector<long>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
  EXPECT_NEAR(rail.back().at[0], 100, 1e-3f);
  EXPECT_FALSE(rail.back().flag);
}

// ----- steps -----

TEST_F(DeckTest, FlightOfADeckThirtyHighHasFourRisersOfSevenAndAHalf) {
  ObjectRecord* deck = SquareDeck(30);
  SetRailing(deck->firstPoint, kToGround, 36);
  // The step is 80 plan units high, more than the 60 down to the ground, so the flight is expected
  // to end at y = 0 with a total of 60.
  ObjectRecord* step = Step(deck, 0, 50, 20, Plan(40));
  Opening(step)->optionA = 1;
  Opening(step)->optionB = 0;
  ServiceRecorder recorder;
  RebuildDeck(deck);
  ASSERT_EQ(ServiceRecorder::Flights().size(), 1u);
  const FlightCall& f = ServiceRecorder::Flights()[0];
  const float y = -Plan(30);
  // The inside lies left of the first edge: the flight runs out towards +z, its sides swapped.
  const float reach = 4 * Plan(10);
  const float expected[4][3] = {{40, y, reach}, {40, y, 0}, {60, y, reach}, {60, y, 0}};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(f.lines[i][k], expected[i][k], 1e-3f) << i << " " << k;
  // The total and y0 are in plan units, while the riser, the depth and the handrail height are in
  // design units.
  EXPECT_FLOAT_EQ(f.total, Plan(30));
  EXPECT_FLOAT_EQ(f.y0, 0);
  EXPECT_FLOAT_EQ(f.riser, 7.5f);
  EXPECT_FLOAT_EQ(f.depth, 10);
  EXPECT_EQ(f.leftHandrail, 1);
  EXPECT_EQ(f.rightHandrail, 0);
  // The handrail takes the railing height stored on the edge, although the edge has no railing
  // bit.
  EXPECT_FLOAT_EQ(f.handrailHeight, 36);
  // Treads in material 2, balusters in 3, newels in 4; the stringers' look is the deck's own.
  EXPECT_EQ(f.tread.material, 102);
  EXPECT_EQ(f.tread.colour.red, 2);
  EXPECT_EQ(f.baluster.material, 103);
  EXPECT_EQ(f.baluster.colour.blue, 3);
  EXPECT_EQ(f.newel.material, 104);
  EXPECT_EQ(f.newel.colour.green, 4);
  EXPECT_EQ(f.skirt, 1);
  EXPECT_EQ(f.treadPair.first, 1);
  EXPECT_EQ(f.balusterPair.first, 2);
  EXPECT_EQ(f.newelPair.first, 3);
  EXPECT_EQ(f.flightIndex, 0);
  EXPECT_EQ(f.state.firstStep, 1);
  EXPECT_EQ(f.state.lastRun, 1);
  EXPECT_EQ(f.state.lastStep, 0);
  EXPECT_EQ(f.state.rise, 0);
  EXPECT_EQ(f.state.stringerRise, 0);
  // The recorded state is the one in force during the call; after the rebuild the shared stair
  // state must be back at 0, or it would leak into the next stair.
  EXPECT_EQ(TheStairBuildState().firstStep, 0);
}

TEST_F(DeckTest, LowStepGetsAtLeastOneRiser) {
  ObjectRecord* deck = SquareDeck(30);
  Step(deck, 0, 50, 20, Plan(2));
  ServiceRecorder recorder;
  RebuildDeck(deck);
  ASSERT_EQ(ServiceRecorder::Flights().size(), 1u);
  // 2 inches are less than half a riser of 7, so rounding alone would give none; one riser of 2 is
  // made.
  EXPECT_FLOAT_EQ(ServiceRecorder::Flights()[0].riser, 2);
  // The step's height counts down from the surface: -60 + 4 = -56, so this flight ends above the
  // ground.
  EXPECT_FLOAT_EQ(ServiceRecorder::Flights()[0].y0, -Plan(30) + Plan(2));
}

// What went wrong: the riser of 7, the tread of 10 and the post's 4 above its railing were taken
// in the design's unit, so a millimetre design got 7 mm risers and posts 4 mm above the rail.
TEST_F(DeckTest, DeckSizesWereTakenInTheDesignsUnit) {
  settings()->unitKind = UnitMillimetres;
  ObjectRecord* deck = SquareDeck(762);  // 30 inches
  SetRailing(deck->firstPoint, kRailing | kPost, 900);
  SetRailing(PointAtIndex(deck, 3), 0, 900);
  Step(deck, 0, 50, 20, Plan(1000));
  ServiceRecorder recorder;
  RebuildDeck(deck);
  ASSERT_EQ(ServiceRecorder::Flights().size(), 1u);
  const FlightCall& f = ServiceRecorder::Flights()[0];
  // 762 mm over a riser of 177.8 mm is 4.3, so 4 risers of 190.5 mm.
  EXPECT_NEAR(f.riser, 762.0f / 4, 1e-3f);
  EXPECT_NEAR(f.depth, 254.0f, 1e-3f);
  EXPECT_NEAR(f.lines[0][2], 4 * Plan(254), 1e-2f);
  const std::vector<ServiceCall> posts = ServiceRecorder::CallsOf("post");
  // The step's opening in the railing gets posts of its own, so the number is left open and the
  // corner post is read as the first one recorded.
  ASSERT_FALSE(posts.empty());
  // The 4 inches above the railing are 101.6 mm in this design, giving 1001.6.
  EXPECT_NEAR(posts[0].height, 900 + 101.6f, 1e-3f);
}

TEST_F(DeckTest, OtherKindsAndNullAreLeftAlone) {
  RebuildDeck(nullptr);
  ObjectRecord* floor = Make(ObjectKind::Floor, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);
  RebuildDeck(floor);
  // A null object is accepted, and an object of another kind gets no part list in its kindData.
  EXPECT_EQ(floor->kindData, nullptr);
}

}  // namespace
