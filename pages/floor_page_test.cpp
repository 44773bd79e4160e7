#include "pages/floor_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "pages/testing/structure_page_fixture.h"

namespace {

using namespace FloorPage;
using namespace StructurePage;

class FloorPageTest : public StructurePageTest {};

struct ThicknessCase {
  const char* name;
  int32_t tool;
  const char* typed;
  bool accepted;
  bool selected;  // a floor and a cut-out, or nothing
};

// Typed thicknesses at the bounds: each accepted one goes to every selected floor and cut-out,
// rebuilds each once, becomes the default of the tool shown (the deck cut-out tool keeps it as the
// deck height) and is one undo step, whether or not anything is selected.
TEST_F(FloorPageTest, ThicknessFollowsItsBounds) {
  const std::vector<ThicknessCase> cases = {
      {"0.01", 200, "0.01", false, true},          {"1/16", 200, "0.0625", true, true},
      {"9999", 200, "9999", true, true},           {"10000", 200, "10000", false, true},
      {"nothing selected", 7063, "8", true, false}, {"deck cut-out tool", 7606, "30", true, false},
  };
  for (const ThicknessCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    settings()->flooringThickness = 12.0f;
    settings()->deckHeight = 24.0f;
    ActiveToolId = c.tool;
    ObjectRecord* floor = Square(ObjectKind::Floor, 0, 0, 100, c.selected);
    ObjectRecord* cutout = Square(ObjectKind::FloorCutout, 10, 10, 20, c.selected);
    floor->kindValues[2] = cutout->kindValues[2] = 6.0f;
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), 13);
    if (!c.selected) EXPECT_EQ(Text(page, kTitle), c.tool == 7606 ? "Deck" : "Flooring");
    const int32_t steps = UndoStepCount;
    Commit(page, kThickness, c.typed);
    const float v = std::stof(c.typed);
    if (!c.accepted) {
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_EQ(floor->kindValues[2], 6.0f);
      EXPECT_EQ(settings()->flooringThickness, 12.0f);
      EXPECT_EQ(casarix::BeepLog().size(), 1u);
      EXPECT_TRUE(Rebuilds().empty());
      continue;
    }
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Flooring Thickness");
    EXPECT_EQ(floor->kindValues[2], c.selected ? v : 6.0f);
    EXPECT_EQ(cutout->kindValues[2], c.selected ? v : 6.0f);
    EXPECT_EQ(RebuildsOf(floor), c.selected ? 1 : 0);
    EXPECT_EQ(RebuildsOf(cutout), c.selected ? 1 : 0);
    EXPECT_EQ(settings()->deckHeight, c.tool == 7606 ? v : 24.0f);
    EXPECT_EQ(settings()->flooringThickness, c.tool == 7606 ? 12.0f : v);
    EXPECT_EQ(GetFocus(), ActivePlanCanvas);
  }
}

// A floor of 400 square feet with a 50 square feet cut-out inside, both selected: the net area.
TEST_F(FloorPageTest, AreaSubtractsTheCutouts) {
  const float big = SideFor(400.0f), small = SideFor(50.0f);
  Square(ObjectKind::Floor, 0, 0, big);
  Square(ObjectKind::FloorCutout, 10, 10, small);
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), 13);
  EXPECT_FALSE(Visible(page, kAreaText));
  const int32_t steps = UndoStepCount;
  Click(page, kCalcArea);
  EXPECT_EQ(Text(page, kAreaText), "350 sq.ft.(\xB1)");
  EXPECT_TRUE(Visible(page, kAreaLabel));
  EXPECT_TRUE(Visible(page, kAreaText));
  EXPECT_EQ(UndoStepCount, steps);

  settings()->readoutSystem = kReadoutMetric;
  Click(page, kCalcArea);
  EXPECT_EQ(Text(page, kAreaText), "33 sq.m.(\xB1)");  // 350 sq ft is 32.5 sq m
}

// Each fill hides the reflectivity group first, so it follows the last object filled; a deck
// cut-out titles the page "Deck".
TEST_F(FloorPageTest, ReflectivityGroupFollowsTheLastObjectFilled) {
  struct Case {
    bool floorFirst;
    bool shown;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.floorFirst ? "floor, then cut-out" : "cut-out, then floor");
    Reset();
    if (c.floorFirst) Square(ObjectKind::Floor, 0, 0, 100);
    ObjectRecord* cutout = Square(ObjectKind::FloorCutout, 10, 10, 20);
    cutout->subtype = ObjectKind::Deck;
    if (!c.floorFirst) Square(ObjectKind::Floor, 0, 0, 100);
    HWND page = ShowPane();
    ASSERT_EQ(ShownPage(), c.floorFirst ? ObjectKind::Floor : ObjectKind::FloorCutout);
    EXPECT_EQ(Visible(page, kReflectivity), c.shown);
    EXPECT_EQ(Visible(page, kReflectivityGroup), c.shown);
    EXPECT_TRUE(Visible(page, kAutoDim));
    EXPECT_EQ(Text(page, kTitle), c.floorFirst ? "Deck" : "Flooring");
  }
}

// Mixed reflectivities leave the text empty and the thumb at 0; a step right gives every selected
// floor 1 without an undo step; the cut-out keeps its own.
TEST_F(FloorPageTest, ScrollingMixedReflectivities) {
  ObjectRecord* a = Square(ObjectKind::Floor, 0, 0, 100);
  ObjectRecord* b = Square(ObjectKind::Floor, 200, 0, 100);
  ObjectRecord* cut = Square(ObjectKind::FloorCutout, 10, 10, 20);
  SetObjectReflectivity(a, 30);
  SetObjectReflectivity(b, 60);
  SetObjectReflectivity(cut, 5);
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), 13);
  EXPECT_EQ(Text(page, kReflectivityText), "");
  EXPECT_EQ(GetScrollPos(GetDlgItem(page, kReflectivity), SB_CTL), 0);
  EXPECT_EQ(ShownReflectivity, -1);
  const int32_t steps = UndoStepCount;
  Scroll(page, SB_LINERIGHT);
  EXPECT_EQ(ObjectReflectivity(a), 1.0f);
  EXPECT_EQ(ObjectReflectivity(b), 1.0f);
  EXPECT_EQ(ObjectReflectivity(cut), 5.0f);
  EXPECT_EQ(a->rebuild3D, 1);
  EXPECT_EQ(SceneRenderPending, 1);
  EXPECT_EQ(Text(page, kReflectivityText), "1");
  Scroll(page, SB_PAGELEFT);
  EXPECT_EQ(ObjectReflectivity(a), 0.0f);
  Scroll(page, SB_THUMBPOSITION, 80);
  EXPECT_EQ(ObjectReflectivity(b), 80.0f);
  Scroll(page, SB_ENDSCROLL);
  EXPECT_EQ(ObjectReflectivity(b), 80.0f);
  EXPECT_EQ(UndoStepCount, steps);
  EXPECT_TRUE(Rebuilds().empty());
}

// Auto-Dim merges over the selection and sets or clears the bit of every floor and cut-out with
// one step; the curve buttons hand their commands to the frame.
TEST_F(FloorPageTest, AutoDimensionsAndCurveButtons) {
  ObjectRecord* a = Square(ObjectKind::Floor, 0, 0, 100);
  ObjectRecord* b = Square(ObjectKind::FloorCutout, 10, 10, 20);
  SetAutoDimensions(a, true);
  SetAutoDimensions(b, false);
  HWND page = ShowPane();
  EXPECT_FALSE(Checked(page, kAutoDim));
  const int32_t steps = UndoStepCount;
  Click(page, kAutoDim);
  EXPECT_TRUE(HasAutoDimensions(a));
  EXPECT_TRUE(HasAutoDimensions(b));
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Floor Auto-Dimensions");
  Click(page, kAdjust);
  Click(page, kStraighten);
  EXPECT_EQ(Commands(), (std::vector<int>{kCmdEditSmoothDialog, kCmdEditUnsmooth}));
  EXPECT_EQ(UndoStepCount, steps + 1);
}

}  // namespace
