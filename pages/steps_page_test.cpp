#include "pages/steps_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/units.h"
#include "pages/testing/structure_page_fixture.h"

namespace {

using namespace StepsPage;

class StepsPageTest : public StructurePageTest {
 protected:
  // A closed square deck, nothing of it selected.
  ObjectRecord* Deck(float x) { return Square(ObjectKind::Deck, x, 0, 100, false); }
  static OpeningData* Data(ObjectRecord* steps) { return static_cast<OpeningData*>(steps->kindData); }
};

struct LengthCase {
  const char* typed;
  bool accepted;
};

// Width and total height at their bounds: an accepted value goes in plan points into every
// selected step of the working floor's decks, each deck with a changed step is rebuilt once, the
// default keeps the typed value, and the step is recorded.
TEST_F(StepsPageTest, LengthsGoToTheSelectedStepsOfEveryDeck) {
  for (int field : {kWidth, kTotalHeight}) {
    for (const LengthCase& c : {LengthCase{"0.01", false}, LengthCase{"10000", false}, LengthCase{"9999", true},
                                LengthCase{"30", true}}) {
      SCOPED_TRACE(std::string(field == kWidth ? "width " : "height ") + c.typed);
      Reset();
      settings()->deckStepWidth = 60.0f;
      settings()->deckStepHeight = 24.0f;
      ObjectRecord* d1 = Deck(0);
      ObjectRecord* d2 = Deck(300);
      ObjectRecord* d3 = Deck(600);
      ObjectRecord* s1 = Steps(d1, d1->firstPoint, d1->firstPoint->next, true);
      ObjectRecord* s2 = Steps(d1, d1->firstPoint->next, d1->firstPoint->next->next, true);
      ObjectRecord* s3 = Steps(d2, d2->firstPoint, d2->firstPoint->next, true);
      ObjectRecord* unselected = Steps(d3, d3->firstPoint, d3->firstPoint->next, false);
      Steps(d2, d2->firstPoint->next, d2->firstPoint->next->next, true, false);  // damaged: no data
      HWND page = ShowPane();
      ASSERT_EQ(ShownPage(), ObjectKind::Steps);
      const int32_t steps = UndoStepCount;
      Commit(page, field, c.typed);
      const float v = std::stof(c.typed);
      const auto value = [&](ObjectRecord* s) { return field == kWidth ? Data(s)->width : Data(s)->height; };
      const float before = field == kWidth ? 40.0f : 20.0f;
      if (!c.accepted) {
        EXPECT_EQ(UndoStepCount, steps);
        EXPECT_EQ(value(s1), before);
        EXPECT_EQ(casarix::BeepLog().size(), 1u);
        EXPECT_TRUE(Rebuilds().empty());
        continue;
      }
      const float points = DesignToPlanPoints(v, settings(), 0);
      for (ObjectRecord* s : {s1, s2, s3}) EXPECT_EQ(value(s), points);
      EXPECT_EQ(value(unselected), before);
      EXPECT_EQ(RebuildsOf(d1), 1);
      EXPECT_EQ(RebuildsOf(d2), 1);
      EXPECT_EQ(RebuildsOf(d3), 0);
      EXPECT_EQ(field == kWidth ? settings()->deckStepWidth : settings()->deckStepHeight, v);
      EXPECT_EQ(UndoStepCount, steps + 1);
      EXPECT_STREQ(LastUndoLabel, field == kWidth ? "Step Width" : "Total Height");
    }
  }
}

// The fill shows design lengths and merges the handrail boxes; a click sets the option of every
// selected step and its default.
TEST_F(StepsPageTest, HandrailBoxes) {
  ObjectRecord* d = Deck(0);
  ObjectRecord* a = Steps(d, d->firstPoint, d->firstPoint->next, true);
  ObjectRecord* b = Steps(d, d->firstPoint->next, d->firstPoint->next->next, true);
  Data(b)->optionA = 0;
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), ObjectKind::Steps);
  EXPECT_EQ(Text(page, kWidth), Length(PlanPointsToDesign(40.0f, settings(), 0)));
  EXPECT_FALSE(Checked(page, kLeftHandrail));
  EXPECT_TRUE(Checked(page, kRightHandrail));
  const int32_t steps = UndoStepCount;
  Click(page, kLeftHandrail);
  EXPECT_EQ(Data(a)->optionA, 1);
  EXPECT_EQ(Data(b)->optionA, 1);
  EXPECT_EQ(settings()->deckStepHandrails[0], 1);
  EXPECT_EQ(RebuildsOf(d), 1);
  Click(page, kRightHandrail);
  EXPECT_EQ(Data(a)->optionB, 0);
  EXPECT_EQ(settings()->deckStepHandrails[1], 0);
  EXPECT_EQ(UndoStepCount, steps + 2);
  EXPECT_STREQ(LastUndoLabel, "Right Handrails");
}

}  // namespace
