// Carcassa's Select All through the frame: what the deck plan allows, and a Delete after it that
// leaves the cabinet whole.
#include <gtest/gtest.h>

#include "apps/carcassa/testing/carcassa_run_fixture.h"

namespace {

using namespace carcassa_testing;

// Select All (Ctrl+A) takes what the deck plan allows, on every floor of the plan view: decks,
// steps, and railings and staircases drawn in the deck plan alone; a railing of the floor plan and
// the cabinet's pieces stay unselected, though the floor plan is shown.
TEST_F(CarcassaTest, SelectAllTakesWhatTheDeckPlanAllows) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    MakeBaseCabinetWithFreshUndo();
    ActiveSettings()->visiblePlans |= PlanDeck | PlanFloor;
    std::vector<ObjectRecord*> pieces;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) pieces.push_back(o);
    ASSERT_FALSE(pieces.empty());
    struct Case {
      const char* what;
      int16_t kind;
      uint32_t plans;
      bool taken;
    };
    const Case cases[] = {
        {"a deck", ObjectKind::Deck, PlanDeck, true},
        {"steps", ObjectKind::Steps, PlanDeck, true},
        {"a railing of the deck plan", ObjectKind::Railing, PlanDeck, true},
        {"a staircase of the deck plan", ObjectKind::Staircase, PlanDeck, true},
        {"a railing of the floor plan", ObjectKind::Railing, PlanFloor, false},
        {"a railing of both plans", ObjectKind::Railing, PlanFloor | PlanDeck, false},
    };
    std::vector<ObjectRecord*> made;
    float z = 200;
    for (const Case& c : cases) {
      ObjectRecord* o = AddDeckPlanObject(c.kind, {{0, z}, {60, z}, {60, z + 20}, {0, z + 20}});
      o->planCategories = c.plans;
      made.push_back(o);
      z += 40;
    }
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SendMessage(frame, WM_COMMAND, kCmdEditSelectAll, 0);
    Pump();
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(HasSelectedPoint(made[i]), cases[i].taken) << cases[i].what;
    for (ObjectRecord* piece : pieces) EXPECT_FALSE(IsObjectSelected(piece)) << "a piece of the cabinet";
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    for (ObjectRecord* o : made) FreeObject(o);
    if (ActiveSettings()) ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

// Select All reaches the deck plan only: Ctrl+A then Delete takes a deck put in beside the cabinet
// and leaves every cabinet piece, one undo step; on the cabinet alone nothing goes, though the
// table still records Delete's step.
TEST_F(CarcassaTest, SelectAllThenDeleteLeavesTheCabinetWhole) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    MakeBaseCabinetWithFreshUndo();
    ActiveSettings()->visiblePlans |= PlanDeck;
    const int cabinetObjects = CountObjects();
    ASSERT_GT(cabinetObjects, 0);
    for (const bool withDeck : {false, true}) {
      SCOPED_TRACE(withDeck);
      if (withDeck) AddDeckOfTheDeckPlan();
      const int before = CountObjects();
      const int32_t step = CabinetUndoRing.current;
      EXPECT_TRUE(HandleFrameCommandForCabinet(frame, kCmdEditSelectAll, 0));
      EXPECT_TRUE(HandleFrameCommandForCabinet(frame, kCmdEditDelete, 0));
      EXPECT_EQ(CountObjects(), cabinetObjects) << "the cabinet whole, the deck gone";
      EXPECT_EQ(before - CountObjects(), withDeck ? 1 : 0);
      EXPECT_EQ(CabinetUndoRing.current - step, 1) << "one step";
      EXPECT_STREQ(UndoStepLabel(CabinetUndoRing), "Delete");
    }
    if (ActiveSettings()) ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

}  // namespace
