// The animator's upkeep of walls and decks after a change: a wall-spacing dimension measures to
// the facing surface of the wall opposite (its own half thickness added without the surfaces
// flag, never below 10), a refit or a deck check that had to remove something tells the user
// once with the cursor shown, two walls joined end to end leave one wall carrying the other's
// attachments, and a deck's railing leaves the stretch in front of each step open. The editor
// keeps its own measure.
#include "apps/animator/engine/wall_refits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "builders/structure_builders.h"
#include "builders/testing/service_recorder.h"
#include "builders/testing/wall_fixture.h"
#include "builders/wall_links.h"
#include "core/program/model_events.h"
#include "platform/base/msgbox.h"
#include "platform/ui/cursor.h"
#include "plan/plan_lines.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

constexpr int32_t kWallDimension = 138;
const char kWallMessage[] =
    "The wall is not long enough to fit all of the attachments, requiring one or more windows, doors, or "
    "electrical/plumbing fixtures to be removed.";

// One design unit is one plan point. Messages are answered here and kept, with whether the cursor
// showed when each came.
class AnimatorRefitTest : public WallTest {
 protected:
  void SetUp() override {
    WallTest::SetUp();
    saved_ = TheModelEvents();
    TheModelEvents().message = Answer;
    Messages().clear();
    CursorShown().clear();
  }
  static int Answer(const char*, const char* text, UINT) {
    const int count = ShowCursor(FALSE) + 1;
    ShowCursor(TRUE);
    Messages().push_back(text);
    CursorShown().push_back(count >= 0);
    return IDOK;
  }
  void TearDown() override {
    TheModelEvents() = saved_;
    SetCursorVisible(true);
    WallTest::TearDown();
  }
  static std::vector<std::string>& Messages() {
    static std::vector<std::string> m;
    return m;
  }
  static std::vector<bool>& CursorShown() {
    static std::vector<bool> c;
    return c;
  }
  ObjectRecord* StraightWall(float x1, float z1, float x2, float z2, float thickness) {
    ObjectRecord* w = Wall({{x1, 0, z1}, {x2, 0, z2}});
    w->width = thickness;
    return w;
  }
  // A dimension at `centre` along the wall's first segment, measuring towards +z.
  ObjectRecord* Dimension(ObjectRecord* wall, float centre, bool surfaces) {
    ObjectRecord* d = Attach(wall, ObjectKind::WallFixture, 0, centre);
    d->subtype = kWallDimension;
    AppendOutlinePoint(CreatePointAt(0, 0, 0), d);
    Opening(d)->height = 77;
    for (OutlinePoint* p = d->firstPoint; p; p = p->next) p->shortValues[0] = surfaces ? 1 : 0;
    return d;
  }

 private:
  ModelEvents saved_;
};

struct LinkCase {
  const char* name;
  bool surfaces;    // the dimension's surfaces flag
  float opposite;   // the centre line of the wall opposite, 6 thick, from this one's, 4 thick
  float animator;   // what the animator measures
  float editor;     // what the editor measures
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

const LinkCase kLinkCases[] = {
    {"ToTheFacingSurface", true, 100, 97, 95},
    {"WithoutTheSurfacesFlagTheOwnHalfIsAdded", false, 100, 99, 100},
    {"NeverNearerThanTen", true, 8, 10, 10},
    {"NeverNearerThanTenPlusTheOwnHalf", false, 8, 12, 10},
};

class AnimatorWallLinks : public AnimatorRefitTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AnimatorWallLinks, MeasureToTheWallOpposite) {
  const LinkCase& c = GetParam();
  ObjectRecord* near = StraightWall(0, 0, 200, 0, 4);
  StraightWall(0, c.opposite, 200, c.opposite, 6);
  ObjectRecord* d = Dimension(near, 100, c.surfaces);
  RepositionWallLinkedObjectForAddOns(d, near);
  EXPECT_NEAR(Opening(d)->height, c.animator, 1e-3f);
  EXPECT_NEAR(Positions(d)[2].z, c.animator, 1e-3f);
  // The ray's end stops at the facing surface, at least 10 out.
  const float start[3] = {100, 0, 0};
  float end[3] = {100, 0, 32002};
  FindNearestWallSegmentForDadaraza(start, end, floor(), near->firstPoint, near->firstPoint->next);
  EXPECT_NEAR(end[2], std::max(c.opposite - 3, 10.0f), 1e-3f);
  EXPECT_EQ(end[0], 100.0f);
  RepositionWallLinkedObject(d, near);
  EXPECT_NEAR(Opening(d)->height, c.editor, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorWallLinks, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A refit that removes an attachment tells the user once, the cursor the crosshairs hid shown for
// it; one that removes nothing says nothing. The working floor's wall links are measured the
// animator's way on the way.
TEST_F(AnimatorRefitTest, ARefitThatRemovesTellsOnceWithTheCursorShown) {
  settings()->crossHairsShown = 1;
  ObjectRecord* wall = StraightWall(0, 0, 40, 0, 4);
  StraightWall(-100, 100, 300, 100, 6);
  ObjectRecord* window = Attach(wall, ObjectKind::Window, 0, 20);
  Opening(window)->width = 36;
  ObjectRecord* d = Dimension(wall, 10, false);
  SetCursorVisible(false);
  EXPECT_EQ(FitWallAttachmentsForAddOns(wall), 0);
  EXPECT_TRUE(Messages().empty());
  EXPECT_NEAR(Opening(d)->height, 99, 1e-3f);
  wall->firstPoint->next->position[0] = 32;  // now too short for the window
  EXPECT_EQ(FitWallAttachmentsForAddOns(wall), 1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], kWallMessage);
  EXPECT_TRUE(CursorShown()[0]);
  EXPECT_EQ(wall->firstChild, d);
  EXPECT_EQ(d->next, nullptr);
}

// Wall b's end dropped on wall a's end: one wall remains with every point and both walls'
// attachments, rebuilt and refitted; the other is gone from the floor.
TEST_F(AnimatorRefitTest, WallsJoinedAtTheirEndsLeaveOneWall) {
  ObjectRecord* a = StraightWall(0, 0, 100, 0, 4);
  ObjectRecord* b = StraightWall(100, 0, 100, 80, 4);
  ObjectRecord* door = Attach(b, ObjectKind::Door, 0, 40);
  ObjectRecord* window = Attach(a, ObjectKind::Window, 0, 30);
  ObjectRecord* remaining = JoinWallsAtEndsForDadaraza(b, b->firstPoint, a, a->firstPoint->next);
  ASSERT_EQ(remaining, a);
  EXPECT_EQ(CountOnFloor(), 1);
  EXPECT_EQ(FloorObject(0), a);
  const std::vector<XYZ> p = Positions(a);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[2].x, 100.0f);
  EXPECT_EQ(p[2].z, 80.0f);
  EXPECT_EQ(window->parent, a);
  EXPECT_EQ(door->parent, a);
  EXPECT_EQ(Opening(door)->hostPointA, a->firstPoint->next);
  EXPECT_NE(a->kindData, nullptr);  // its body built again
  EXPECT_TRUE(Messages().empty());
  // A middle point is no end: nothing is joined.
  ObjectRecord* c = StraightWall(300, 0, 400, 0, 4);
  EXPECT_EQ(JoinWallsAtEndsForDadaraza(c, c->firstPoint, a, a->firstPoint->next), a);
  EXPECT_EQ(CountOnFloor(), 2);
}

// Decks: a side shortened under its step removes the step and tells once with the cursor shown;
// the railing of a straight side runs up to each step and on after it, steps taken in the order
// of their places whatever order they were found in.
class AnimatorDeckTest : public AnimatorRefitTest {
 protected:
  ObjectRecord* Deck(float side) {
    ObjectRecord* deck = Make(ObjectKind::Deck, {{0, -30, 0}, {side, -30, 0}, {side, -30, -100}, {0, -30, -100}}, 1);
    deck->kindValues[0] = 30;
    deck->kindValues[1] = 4;
    for (OutlinePoint* p = deck->firstPoint; p; p = p->next) {
      p->flags = 0;
      p->values[0] = std::bit_cast<int32_t>(36.0f);
    }
    deck->firstPoint->flags = 1;  // the first side alone has a railing
    return deck;
  }
  ObjectRecord* Step(ObjectRecord* deck, float centre, float width) {
    ObjectRecord* step = Attach(deck, ObjectKind::Steps, 0, centre);
    Opening(step)->width = width;
    Opening(step)->height = 60;
    return step;
  }
  static std::vector<std::string> Runs() {
    std::vector<std::string> seen;
    for (const ServiceCall& call : ServiceRecorder::CallsOf("run"))
      seen.push_back(std::to_string(std::lround(call.at[0])) + "-" + std::to_string(std::lround(call.to[0])));
    return seen;
  }
};

TEST_F(AnimatorDeckTest, AStepThatNoLongerFitsIsRemovedAndTold) {
  settings()->crossHairsShown = 1;
  ObjectRecord* deck = Deck(120);
  Step(deck, 60, 36);
  SetCursorVisible(false);
  EXPECT_EQ(CheckDeckStepsFitForDadaraza(deck), 0);
  EXPECT_TRUE(Messages().empty());
  deck->firstPoint->next->position[0] = 4;
  EXPECT_EQ(CheckDeckStepsFitForDadaraza(deck), 1);
  EXPECT_EQ(deck->firstChild, nullptr);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(CursorShown()[0]);
}

struct DeckRailCase {
  const char* name;
  std::vector<std::pair<float, float>> steps;  // centre and width, in the order found
  std::vector<std::string> runs;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const DeckRailCase& c, std::ostream* os) { *os << c.name; }

class AnimatorDeckRails : public AnimatorDeckTest, public ::testing::WithParamInterface<DeckRailCase> {};

TEST_P(AnimatorDeckRails, TheRailingStopsAtEachStep) {
  const DeckRailCase& c = GetParam();
  ObjectRecord* deck = Deck(120);
  for (const auto& [centre, width] : c.steps) Step(deck, centre, width);
  ServiceRecorder recorder;
  {
    AsAnimator animator;
    RebuildDeck(deck);
  }
  EXPECT_EQ(Runs(), c.runs);
  EXPECT_EQ(deck->pointCount, 4) << "the deck's own outline is not cut";
  for (ObjectRecord* step = deck->firstChild; step; step = step->next)
    EXPECT_EQ(Opening(step)->hostPointA, deck->firstPoint) << "each step stands where it stood";
}

struct DeckEdgeCase {
  const char* name;
  std::vector<std::pair<float, float>> steps;  // centre and width, in the order found
  std::vector<std::pair<float, bool>> points;  // x along the first side and railing from it
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const DeckEdgeCase& c, std::ostream* os) { *os << c.name; }

class AnimatorDeckEdges : public AnimatorDeckTest, public ::testing::WithParamInterface<DeckEdgeCase> {};

// The first side of a deck 120 long, cut at its steps: the points along it, each with the railing
// of the piece from it; the stretch in front of each step has none, and no new point has a post.
TEST_P(AnimatorDeckEdges, AStraightSideIsCutAtItsSteps) {
  const DeckEdgeCase& c = GetParam();
  ObjectRecord* deck = Deck(120);
  deck->firstPoint->flags |= 32 | 4;  // a post and the fascia to the ground
  for (const auto& [centre, width] : c.steps) Step(deck, centre, width);
  OutlinePoint* start = deck->firstPoint;
  OutlinePoint* end = start->next;
  FlattenDeckEdgeForDadaraza(deck, start, end);
  std::vector<std::pair<float, bool>> seen;
  for (OutlinePoint* p = start; p != end; p = p->next) {
    seen.emplace_back(std::round(p->position[0] * 100) / 100, (p->flags & 1) != 0);
    EXPECT_FLOAT_EQ(p->position[1], -30.0f);
    EXPECT_FLOAT_EQ(p->position[2], 0.0f);
    if (p == start) continue;
    EXPECT_EQ(p->flags & 32, 0);
    EXPECT_EQ(p->flags & 4, 4);
    EXPECT_EQ(p->values[0], start->values[0]);
    EXPECT_EQ(p->kind, 9);
  }
  EXPECT_EQ(seen, c.points);
  EXPECT_EQ(deck->pointCount, 4 + int(c.points.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorDeckEdges,
    ::testing::Values(
        DeckEdgeCase{"NoStep", {}, {{0, true}}},
        DeckEdgeCase{"OneStep", {{60, 36}}, {{0, true}, {42, false}, {78, true}}},
        // A step wider than its side takes the whole side.
        DeckEdgeCase{"StepWiderThanTheSide", {{60, 200}}, {{0, true}, {0, false}, {120, true}}},
        DeckEdgeCase{"TwoStepsFoundOutOfOrder", {{80, 20}, {20, 20}},
                     {{0, true}, {10, false}, {30, true}, {70, false}, {90, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A curved side is sampled along its curve, at least in two pieces; in Casarix a straight side
// with a step keeps its two points.
TEST_F(AnimatorDeckTest, ACurvedSideIsSampledAndCasarixLeavesAStraightOne) {
  settings()->CurveSteps = 1;
  ObjectRecord* deck = Deck(120);
  deck->firstPoint->outHandle[2] = 40;
  FlattenDeckEdgeForDadaraza(deck, deck->firstPoint, deck->firstPoint->next);
  EXPECT_EQ(deck->pointCount, 5);
  EXPECT_EQ(deck->firstPoint->outHandle[2], 0.0f);
  ObjectRecord* other = Deck(120);
  Step(other, 60, 36);
  {
    ScopedProgramProfile casarix(CasarixProfile());
    FlattenDeckCurves(other);
  }
  EXPECT_EQ(other->pointCount, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorDeckRails,
    ::testing::Values(DeckRailCase{"OneStep", {{60, 36}}, {"0-42", "78-120"}},
                      DeckRailCase{"TwoStepsFoundOutOfOrder", {{80, 20}, {20, 20}}, {"0-10", "30-70", "90-120"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
