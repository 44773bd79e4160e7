// Deck steps put on one edge of a deck: centred, as wide as the design asks but never wider than
// the edge less 5 plan points, and none on an edge too short for any.
#include "core/kinds/deck_steps.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/testing/design_fixture.h"
#include "core/text/units.h"

#include <gtest/gtest.h>

namespace {

// The default width fits the longest edge and is used whole. An edge of 40 cuts it to 35 and one
// of 6 to 1, while 5 and 4 leave 0 and -1, which make no steps.
TEST(DeckStepsTest, StepsAreCentredAndNoWiderThanTheEdgeLessFive) {
  ScopedActiveDesign active;
  DesignSettings* s = active.settings();
  // Converted the same way as in AddDeckStepOnEdge, so the expected width follows whatever default
  // the fixture's design holds.
  const float wide = DesignToPlanPoints(s->deckStepWidth, s, 0);
  struct Case {
    float edge;
    bool made;
    float width;
  } cases[] = {{wide + 40, true, wide}, {40, true, 35}, {6, true, 1}, {5, false, 0}, {4, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    ObjectRecord* deck = CreateObject(ObjectKind::Deck, 1, 1, nullptr, nullptr, 1, 0, 0, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    ASSERT_TRUE(deck);
    OutlinePoint* a = CreatePointAt(10, -36, 20);
    // The edge runs along +x, so differences in x are distances along it.
    OutlinePoint* b = CreatePointAt(10 + c.edge, -36, 20);
    AppendOutlinePoint(a, deck);
    AppendOutlinePoint(b, deck);
    // The third point only makes the deck an outline; the steps go on the edge from a to b.
    AppendOutlinePoint(CreatePointAt(10, -36, 200), deck);
    AddDeckStepOnEdge(deck, a, b);
    ObjectRecord* steps = deck->firstChild;
    if (!c.made) {
      EXPECT_EQ(steps, nullptr);
      FreeObject(deck);
      continue;
    }
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->kind, ObjectKind::Steps);
    EXPECT_EQ(steps->parent, deck);
    EXPECT_EQ(steps->pointCount, 2);
    EXPECT_EQ(steps->penColour.red, s->windowColour.red);
    const OutlinePoint* start = steps->firstPoint;
    const OutlinePoint* end = start->next;
    EXPECT_NEAR(end->position[0] - start->position[0], c.width, 1e-3f);
    // The free length is shared equally: 20 on each side of the longest edge, 2.5 on the edge of
    // 40.
    EXPECT_NEAR(start->position[0] - 10, (c.edge - c.width) / 2, 1e-3f);
    // The outline of the steps lies at height 0 although the deck edge is at -36.
    EXPECT_FLOAT_EQ(start->position[1], 0);
    const auto* data = static_cast<const OpeningData*>(steps->kindData);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->hostPointA, a);
    EXPECT_EQ(data->hostPointB, b);
    EXPECT_NEAR(data->width, c.width, 1e-3f);
    EXPECT_NEAR(data->centreFromA, c.edge / 2, 1e-3f);
    EXPECT_NEAR(data->centreToB, c.edge / 2, 1e-3f);
    EXPECT_EQ(data->sides[0].textureWidth, 100);
    // The steps are the deck's child, so only the deck is freed here.
    FreeObject(deck);
  }
}

}  // namespace
