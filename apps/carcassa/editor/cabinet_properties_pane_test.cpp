// Carcassa's properties pane in the running program: no page, whatever is selected or chosen.
#include <gtest/gtest.h>

#include "apps/carcassa/testing/carcassa_run_fixture.h"

namespace {

using namespace carcassa_testing;

// The properties pane shows no page in Carcassa, whatever is selected or chosen (a deck selected
// with Ctrl+A, and a deck tool with nothing selected, once brought the engine's deck page over the
// side panel): the side panel is the one editor and stays shown throughout.
TEST_F(CarcassaTest, ThePropertiesPaneShowsNoPageWhateverIsSelected) {
  int asked = 0;
  std::string question;
  Answer({IDNO}, &asked, &question);
  RunCarcassa("E", [&](HWND frame) {
    MakeBaseCabinetWithFreshUndo();
    ActiveSettings()->visiblePlans |= PlanDeck;
    ObjectRecord* deck = AddDeckPlanObject(ObjectKind::Deck, {{0, 0}, {60, 0}, {60, 60}, {0, 60}});
    ObjectRecord* steps = nullptr;  // put in for the cases that want it
    struct Case {
      const char* what;
      bool withSteps;  // in the design beside the deck
      bool selectAll;    // Ctrl+A, else nothing selected
      int tool;
    };
    const Case cases[] = {
        {"the deck selected", false, true, kToolSelect},
        {"the deck and steps selected", true, true, kToolSelect},
        {"nothing selected, the select tool", false, false, kToolSelect},
        {"nothing selected, the deck tool", false, false, kToolDeckWithRailing},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      if (c.withSteps && !steps)
        steps = AddDeckPlanObject(ObjectKind::Steps, {{0, 100}, {60, 100}, {60, 130}, {0, 130}});
      SetListSelection(ActiveDesign->firstFloor, 2, false);
      ActiveToolId = c.tool;
      if (c.selectAll) {
        SendMessage(frame, WM_COMMAND, kCmdEditSelectAll, 0);  // Edit > Select All, Ctrl+A
        Pump();
        EXPECT_TRUE(deck->firstPoint->selected) << "Ctrl+A took the deck";
        if (c.withSteps) EXPECT_TRUE(steps->firstPoint->selected) << "and the steps";
      } else {
        UpdatePropertiesPaneForCabinet(false);
      }
      Pump();
      EXPECT_FALSE(PropertyPageWindow && IsWindow(PropertyPageWindow)) << "no page";
      ASSERT_NE(CabinetPanelWindow, nullptr);
      EXPECT_TRUE(IsWindowVisible(CabinetPanelWindow));
    }
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    ActiveToolId = kToolSelect;
    if (ActiveSettings()) ActiveSettings()->modified = 0;
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
}

}  // namespace
