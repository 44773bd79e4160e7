// The side pane's tabs of the real frame: presses on the strip switch the column's content and
// move the activation button; the current tab again and presses below the fifth change nothing;
// the activation menu opens only on the object tab.
#include "apps/shapewright/editor/side_pane_tabs.h"

#include <gtest/gtest.h>

#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/program/command_ids.h"
#include "library/library_state.h"
#include "services/program_services.h"

namespace {

class SidePaneTabsTest : public ModellerRunTest {
 protected:
  static HWND Strip() { return GetDlgItem(TheProgram().frame, 200); }
  static HWND ActivationButton() { return GetDlgItem(TheProgram().frame, 201); }
  static int ButtonTop() {
    RECT r;
    GetWindowRect(ActivationButton(), &r);
    MapWindowPoints(nullptr, TheProgram().frame, reinterpret_cast<POINT*>(&r), 2);
    return r.top;
  }
};

TEST_F(SidePaneTabsTest, PressesOnTheStripSwitchTheColumn) {
  Run([&](HWND frame) {
    EXPECT_EQ(SidePaneTab, 4) << "the side pane starts on the materials";
    EXPECT_EQ(LibraryKind, 3001);
    RECT client;
    GetClientRect(frame, &client);
    struct Case {
      int y;                 // pressed at, in the strip
      int16_t colorChoice;   // ColorTabChoice
      int tab;               // afterwards
      int16_t barMode, kind;
      bool applyModesShown;
    };
    const Case cases[] = {
        {10, 0, 0, 11, 0, false},   {70, 0, 1, 10, 0, false},    {130, 0, 2, 3, 3003, false},
        {190, 0, 3, 1, 3002, true}, {250, 0, 4, 2, 3001, true},  {260, 0, 4, 2, 3001, true},  // the current one again
        {310, 0, 4, 2, 3001, true},                                                            // below the fifth
        {30, 0, 0, 11, 0, false},   {200, 1, 3, 11, 0, false},   // the colour tab only moves the button
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.y);
      ColorTabChoice = c.colorChoice;
      casarix::InjectDelay(2000);  // not a double click
      casarix::InjectClick(Strip(), VK_LBUTTON, 8, c.y);
      Pump();
      EXPECT_EQ(SidePaneTab, c.tab);
      EXPECT_EQ(LibraryBarMode, c.barMode);
      EXPECT_EQ(LibraryKind, c.kind);
      EXPECT_EQ(IsWindowVisible(ModellerToolGroupWindow(kModelToolNormalApply)) != 0, c.applyModesShown);
      EXPECT_EQ(ButtonTop(), client.top + 28 + 61 * c.tab);
    }
    ColorTabChoice = 0;
  });
}

TEST_F(SidePaneTabsTest, TheActivationMenuOpensOnlyOnTheObjectTab) {
  Run([&](HWND) {
    struct Case {
      int tab;
      UINT choice;  // scripted
      int16_t manualAfter;
      bool menuShown;
    };
    const Case cases[] = {{0, 10001, 1, true}, {0, 0, 1, true}, {0, 10000, 0, true}, {2, 10001, 0, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.choice);
      SidePaneTab = static_cast<int16_t>(c.tab);
      SelectSidePaneTab(c.tab);
      casarix::ClearMenuScript();
      casarix::SetMenuScripted(true);
      casarix::ScriptMenuChoice(c.choice);
      casarix::InjectDelay(2000);
      casarix::InjectClick(ActivationButton(), VK_LBUTTON, 8, 30);
      Pump();
      EXPECT_EQ(ManualPaneActivation, c.manualAfter);
      EXPECT_EQ(casarix::MenuTrackLog().size(), c.menuShown ? 1u : 0u);
      EXPECT_EQ(ActivationMenuOpen, 0);
    }
  });
}

TEST_F(SidePaneTabsTest, ASwitchByTheProgramMakesTheTabCurrent) {
  // The drawing tools switched the column to the object pane but left the materials tab current,
  // so the activation button stood beside the object tab with the materials' face.
  Run([&](HWND) {
    ASSERT_EQ(SidePaneTab, 4);
    SelectSidePaneTab(0);
    EXPECT_EQ(SidePaneTab, 0);
    EXPECT_EQ(LibraryBarMode, 11);
  });
}

TEST_F(SidePaneTabsTest, TheStripsTabByHeight) {
  const std::pair<int, int> cases[] = {{0, 0}, {60, 0}, {61, 1}, {244, 4}, {304, 4}, {305, -1}, {400, -1}};
  for (const auto& [y, tab] : cases) EXPECT_EQ(SidePaneTabAt(y), tab) << y;
}

// The hidden toolbar window loads the library's category tables at start, the first category of
// the objects and of the custom materials current; the category rereading answers "Objects" and
// the first object category, or "CustomTextures".
TEST_F(SidePaneTabsTest, TheCategoryTablesAreLoadedAtStartAndReread) {
  folder_.write("ObjectCat.ini",
                "[Object]\n1Object=Kitchens\n1ObjectDirectory=Kitchen\n2Object=Bath\n2ObjectDirectory=Bath\n");
  folder_.write("CustomMaterialsCat.ini",
                "[Custom Materials]\n1Custom Materials=Woods\n1Custom MaterialsDirectory=Wood\n");
  CurrentCategory(kCmdLibraryObjects) = "Stale";
  CurrentCategory(kCmdLibraryCustomMaterials) = "Stale";
  Run([&](HWND) {
    EXPECT_EQ(CurrentCategory(kCmdLibraryObjects), "Kitchen");
    EXPECT_EQ(CurrentCategory(kCmdLibraryCustomMaterials), "Wood");
    ASSERT_NE(CategoryTable(kCmdLibraryObjects)[1], nullptr);
    EXPECT_STREQ(CategoryTable(kCmdLibraryObjects)[1], "Bath");
    EXPECT_EQ(LibraryKind, 3001) << "the materials tab it starts on";
    CurrentCategory(kCmdLibraryObjects) = "Bath";
    const struct {
      int16_t kind;
      const char* buffer;
    } cases[] = {{kObjectCategoriesKind, "Kitchen"}, {kCustomMaterialCategoriesKind, "CustomTextures"}};
    for (const auto& c : cases) {
      char buffer[64] = "";
      BuildCategoryMenuForLibrary(c.kind, buffer, sizeof buffer);
      EXPECT_STREQ(buffer, c.buffer);
      EXPECT_EQ(LibraryKind, c.kind);
    }
    EXPECT_EQ(CurrentCategory(kCmdLibraryObjects), "Kitchen") << "the first category current again";
    char untouched[8] = "x";
    BuildCategoryMenuForLibrary(3001, untouched, sizeof untouched);
    EXPECT_STREQ(untouched, "x");
    EXPECT_EQ(LibraryKind, kCustomMaterialCategoriesKind) << "another kind changes nothing";
    SelectSidePaneTab(4);
  });
}

}  // namespace
