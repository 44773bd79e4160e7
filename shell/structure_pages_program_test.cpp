// The structure pages in the running program: a deck's height and handrails changed on its page
// are rebuilt by the deck builder and each is undone as one step.
#include <gtest/gtest.h>

#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "pages/deck_page.h"
#include "pages/properties_pane.h"
#include "pages/structure_page_support.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/ui_fixture.h"
#include "shell/testing/program_run.h"
#include "shell/tool_groups.h"

namespace {

using casarix::testing::DialogDriver;

class StructurePagesProgramTest : public casarix::testing::ProgramRunTest {
 protected:
  // The deck of the working floor: the design is a new one after every undo.
  static ObjectRecord* Deck() {
    for (ObjectRecord* o = FloorAtPosition(0)->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Deck) return o;
    return nullptr;
  }
  // Counts the records chained from the deck's kindData, which is where the deck builder hangs the
  // parts it makes; a null kindData counts as 0.
  static int32_t Parts(const ObjectRecord* deck) {
    int32_t n = 0;
    for (const ObjectRecord* p = static_cast<const ObjectRecord*>(deck->kindData); p; p = p->next) ++n;
    return n;
  }
  // Selects the deck, refreshes the properties pane and returns the page it then shows. The test
  // calls this again after an edit instead of keeping the earlier window handle.
  static HWND ShowDeckPage() {
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SelectPlanObject(Deck(), 1, false);
    CurrentToolGroup = 0;
    UpdatePropertiesPane(1);
    return PropertyPageWindow;
  }
};

// Height goes from 24 to 30, then the handrails go off; two undos must take these back one at a
// time, in reverse order.
TEST_F(StructurePagesProgramTest, DeckHeightAndHandrailsAreEachOneUndoStep) {
  InProgram([](HWND) {
    // An outline point's y is the negated height in plan points, so a higher deck has a smaller y.
    const float y24 = -DesignToPlanPoints(24.0f, ActiveDesign->settings, 0);
    const float y30 = -DesignToPlanPoints(30.0f, ActiveDesign->settings, 0);
    ObjectRecord* deck =
        plan_testing::MakeOutline(ObjectKind::Deck, {{0, 0}, {240, 0}, {240, 240}, {0, 240}}, true, FloorAtPosition(0));
    deck->kindValues[0] = 24.0f;
    deck->kindValues[1] = 6.0f;
    deck->age = 1.0f;
    // Every edge gets a handrail, which the page later has to show as a checked box.
    for (OutlinePoint* p = deck->firstPoint; p; p = p->next) {
      p->position[1] = y24;
      p->flags = DeckEdgeFlags::kHandrail | DeckEdgeFlags::kPost;
      SetEdgeHandrailHeight(p, 36.0f);
    }
    TheBuilderSteps().rebuildDeck(deck);
    // Records the finished deck as the state that the second undo must come back to.
    PushUndoState("Setup");
    const int32_t parts = Parts(Deck());
    EXPECT_GT(parts, 0) << "the deck builder made its fascias";

    HWND page = ShowDeckPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(StoredPageKind(page), ObjectKind::Deck);
    DialogDriver driver(page);
    SetFocus(driver.Item(DeckPage::kHeight));
    driver.Settle();
    // The tab leaves the height field and so ends the entry; the checks that follow expect the new
    // height to be applied and recorded by then.
    driver.Type("30\t");
    EXPECT_STREQ(LastUndoLabel, "Deck Height");
    EXPECT_EQ(Deck()->kindValues[0], 30.0f);
    EXPECT_EQ(Deck()->firstPoint->position[1], y30);
    EXPECT_GT(Parts(Deck()), 0);

    page = ShowDeckPage();
    ASSERT_EQ(IsDlgButtonChecked(page, DeckPage::kHandrails), BST_CHECKED);
    DialogDriver(page).Click(DeckPage::kHandrails);
    EXPECT_STREQ(LastUndoLabel, "Deck Handrails");
    EXPECT_EQ(Deck()->firstPoint->flags & DeckEdgeFlags::kHandrail, 0);

    // The first undo brings back only the handrail: the height must still be 30, or both edits
    // would have shared one step.
    UndoLastAction();
    EXPECT_EQ(Deck()->firstPoint->flags & DeckEdgeFlags::kHandrail, DeckEdgeFlags::kHandrail);
    EXPECT_EQ(Deck()->kindValues[0], 30.0f);
    // The second undo restores the height in both places that hold it, the deck's value and its
    // outline points.
    UndoLastAction();
    EXPECT_EQ(Deck()->kindValues[0], 24.0f);
    EXPECT_EQ(Deck()->firstPoint->position[1], y24);
  });
}

}  // namespace
