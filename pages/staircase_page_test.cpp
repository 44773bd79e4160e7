/*
 * Drives the staircase page through its controls and checks what reaches the staircases, the
 * design's defaults, the rebuild counts and the undo steps. Each test shows the pane, with
 * staircases of known values or with a tool alone, then types into or clicks the page's controls.
 * Tests that loop call Reset to keep their runs apart.
 */
#include "pages/staircase_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/testing/structure_page_fixture.h"

namespace {

using namespace StaircasePage;

class StaircasePageTest : public StructurePageTest {
 protected:
  // The values go in by index: width 48, step height 7, step depth 10, handrail height 36, total
  // height 96. The right handrail and skirt walls are always on, so staircases differ only in left
  // handrail, stringers and place.
  ObjectRecord* Stair(bool left, bool stringers, float x = 0) {
    ObjectRecord* o = Place(ObjectKind::Staircase, {{x, 0, 1}, {x + 100, 0, 1}});
    const float values[5] = {48, 7, 10, 36, 96};
    for (int i = 0; i < 5; ++i) o->kindValues[i] = values[i];
    o->alignment = left ? 1 : 0;
    o->kindValue = 1;
    o->facingFlag = 1;
    // An age of 1 means that the steps are not open; opening them sets it to 0.
    o->age = 1.0f;
    o->penStyle = stringers ? 1 : 0;
    return o;
  }
};

struct LengthCase {
  int control;
  int value;
  float DesignSettings::*fallback;
  const char* label;
};

// Each length at its bounds, with two staircases selected and with none: the value, the default,
// one rebuild per staircase and the undo step.
TEST_F(StaircasePageTest, LengthsFollowTheTable) {
  // The indices are plain numbers, so renumbering a StairValue constant makes this table fail.
  const std::vector<LengthCase> cases = {
      {kHeight, 4, &DesignSettings::stairHeight, "Staircase Height"},
      {kWidth, 0, &DesignSettings::stairWidth, "Staircase Width"},
      {kStepHeight, 1, &DesignSettings::stairStepHeight, "Step Height"},
      {kStepDepth, 2, &DesignSettings::stairStepDepth, "Step Depth"},
      {kHandrailHeight, 3, &DesignSettings::stairHandrailHeight, "Handrail Height"},
  };
  for (const LengthCase& c : cases) {
    // The first and last lengths are the excluded bounds; 0.0625 is a sixteenth, which a float
    // holds exactly.
    for (const char* typed : {"0.01", "0.0625", "10000"}) {
      for (bool selected : {true, false}) {
        SCOPED_TRACE(std::string(c.label) + " " + typed + (selected ? "" : " (tool)"));
        Reset();
        ActiveToolId = 7059;
        ObjectRecord* a = Stair(true, false);
        ObjectRecord* b = Stair(true, false, 200);
        // Clearing the flag on each outline point deselects both staircases. The active tool still
        // brings up the page, and the edit must then reach the default only.
        if (!selected)
          for (ObjectRecord* o : {a, b})
            for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->selected = 0;
        const float before = a->kindValues[c.value];
        // 5 differs from the typed lengths and from the staircases' own values, so an untouched
        // default can be recognised.
        settings()->*c.fallback = 5.0f;
        HWND page = ShowPane();
        ASSERT_EQ(ShownPage(), 38);
        const int32_t steps = UndoStepCount;
        Commit(page, c.control, typed);
        const bool accepted = std::string(typed) == "0.0625";
        EXPECT_EQ(UndoStepCount, steps + (accepted ? 1 : 0));
        EXPECT_FLOAT_EQ(settings()->*c.fallback, accepted ? 0.0625f : 5.0f);
        const bool changed = accepted && selected;
        EXPECT_FLOAT_EQ(a->kindValues[c.value], changed ? 0.0625f : before);
        EXPECT_FLOAT_EQ(b->kindValues[c.value], changed ? 0.0625f : before);
        EXPECT_EQ(RebuildsOf(a), changed ? 1 : 0);
        EXPECT_EQ(RebuildsOf(b), changed ? 1 : 0);
        if (accepted) EXPECT_STREQ(LastUndoLabel, c.label);
        else EXPECT_EQ(casarix::BeepLog().size(), 1u);
      }
    }
  }
}

// In both orders: "Left" merges (one staircase without a left handrail clears it) while
// "Closed" shows the last staircase filled. Checking "Left" gives both one with one step.
TEST_F(StaircasePageTest, BoxesMergeOrShowTheLastStaircase) {
  for (bool plainFirst : {true, false}) {
    SCOPED_TRACE(plainFirst ? "plain first" : "plain last");
    Reset();
    ObjectRecord* plain = nullptr;
    if (plainFirst) plain = Stair(false, false);
    ObjectRecord* railed = Stair(true, true, 200);
    if (!plainFirst) plain = Stair(false, false, 400);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), 38);
    EXPECT_FALSE(Checked(page, kLeftHandrail));
    EXPECT_TRUE(Checked(page, kRightHandrail));
    EXPECT_TRUE(Checked(page, kSkirtWalls));
    EXPECT_FALSE(Checked(page, kOpenSteps));
    // With plain first, railed is filled last and its stringers leave the box checked; in the
    // other order plain clears it.
    EXPECT_EQ(Checked(page, kClosedStringers), plainFirst);
    const int32_t steps = UndoStepCount;
    // The merged box starts unchecked, so one click turns the rail on for both, including the
    // staircase that already had it.
    Click(page, kLeftHandrail);
    EXPECT_EQ(plain->alignment, 1);
    EXPECT_EQ(railed->alignment, 1);
    EXPECT_EQ(settings()->stairHandrails[0], 1);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Left Handrails");
    Click(page, kOpenSteps);
    EXPECT_EQ(plain->age, 0.0f);
    EXPECT_EQ(settings()->stairOpenSteps, 1);
    Click(page, kLargeBase);
    EXPECT_EQ(railed->fillStyle, 1);
    EXPECT_STREQ(LastUndoLabel, "Long Staircase Stringer Base");
    // Three boxes were clicked, and each click rebuilds a selected staircase once.
    EXPECT_EQ(RebuildsOf(plain), 3);
  }
}

// The tool's page shows the defaults.
TEST_F(StaircasePageTest, DefaultsWithoutAStaircase) {
  ActiveToolId = 7604;
  settings()->stairHeight = 100.0f;
  settings()->stairSkirtWalls = 0;
  settings()->stairStringers = 1;
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), 38);
  EXPECT_EQ(Text(page, kHeight), Length(100.0f));
  EXPECT_FALSE(Checked(page, kSkirtWalls));
  EXPECT_TRUE(Checked(page, kClosedStringers));
  // The default was off, so the click must write 1 although there is no staircase to change.
  Click(page, kSkirtWalls);
  EXPECT_EQ(settings()->stairSkirtWalls, 1);
  EXPECT_STREQ(LastUndoLabel, "Skirt Walls");
}

}  // namespace
