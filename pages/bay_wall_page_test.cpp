/*
 * Drives the bay tool's property page by typing into its fields and clicking its style button,
 * then reads back the shared BayDefaults record, the page's text, and the logs of beeps and menus.
 * SetUp resets those defaults and makes tool 7055 active before each test, because the record is
 * global and a size typed in one test would show in the next. Menus are scripted, so a choice has
 * to be queued before the click that opens the menu.
 */
#include "pages/bay_wall_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/testing/wall_page_fixture.h"
#include "platform/ui/testing/menu_script.h"

namespace {

using casarix::testing::DialogDriver;
using namespace BayWallPage;

class BayWallPageTest : public WallFamilyPageTest {
 protected:
  void SetUp() override {
    WallFamilyPageTest::SetUp();
    BayDefaults() = {};
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    ActiveToolId = 7055;
  }
  void TearDown() override {
    BayDefaults() = {};
    casarix::ClearMenuScript();
    WallFamilyPageTest::TearDown();
  }
};

TEST_F(BayWallPageTest, FillShowsTheDefaults) {
  HWND page = ShowPane();
  ASSERT_EQ(ShownPage(), 7055);
  EXPECT_EQ(GetDialogLength(page, kWidth), 90.0f);
  EXPECT_EQ(GetDialogLength(page, kDepth), 36.0f);
  EXPECT_EQ(BayWallPageStylePicture(), 680);
  EXPECT_EQ(GetFocus(), ActivePlanCanvas);
}

// Values above 0.01 and below 10000 inches become the next bay's; nothing is ever recorded.
TEST_F(BayWallPageTest, TypedSizes) {
  // The limits themselves are refused: 0.01 and 10000 fail while 9999 passes. The expected width
  // and depth are both listed, so a value stored under the wrong field is caught too.
  struct Case {
    int field;
    const char* typed;
    bool accepted;
    float width, depth;
  } cases[] = {
      {kWidth, "0", false, 90, 36},     {kWidth, "-5", false, 90, 36}, {kWidth, "10000", false, 90, 36},
      {kWidth, "9999", true, 9999, 36}, {kDepth, "48", true, 90, 48},  {kDepth, "0.01", false, 90, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
    BayDefaults() = {};
    HWND page = ShowPane();
    Focus(page, c.field);
    const std::string before = Text(page, c.field);
    const int32_t steps = UndoStepCount;
    // The tab leaves the field, which is what makes the page take or refuse the typed text.
    DialogDriver(page).Type(std::string(c.typed) + "\t");
    EXPECT_EQ(BayDefaults().width, c.width);
    EXPECT_EQ(BayDefaults().depth, c.depth);
    EXPECT_EQ(UndoStepCount, steps);
    EXPECT_EQ(casarix::BeepLog().size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(Text(page, c.field), before);
    } else {
      EXPECT_EQ(GetFocus(), ActivePlanCanvas);
    }
    Reset();
  }
}

// The style menu: both pictures with a separator, the current one checked, opened to the left
// of the button; closing it without a choice changes nothing.
TEST_F(BayWallPageTest, StyleMenu) {
  HWND page = ShowPane();
  const int32_t steps = UndoStepCount;
  casarix::ScriptMenuChoice(0);
  DialogDriver(page).Click(kStyle);
  EXPECT_EQ(BayDefaults().style, 0);
  EXPECT_EQ(BayWallPageStylePicture(), 680);
  casarix::ScriptMenuChoice(681);
  DialogDriver(page).Click(kStyle);
  EXPECT_EQ(BayDefaults().style, 1);
  EXPECT_EQ(BayWallPageStylePicture(), 681);
  ASSERT_EQ(casarix::MenuTrackLog().size(), 2u);
  const casarix::MenuTrackRecord& m = casarix::MenuTrackLog()[1];
  EXPECT_EQ(m.flags & (TPM_RIGHTALIGN | TPM_VCENTERALIGN | TPM_RETURNCMD),
            TPM_RIGHTALIGN | TPM_VCENTERALIGN | TPM_RETURNCMD);
  // Two pictures and the separator between them at index 1.
  ASSERT_EQ(m.items.size(), 3u);
  EXPECT_EQ(m.items[0].id, 680u);
  EXPECT_EQ(m.items[2].id, 681u);
  // This is the second opening, recorded while style 0 was still set, so 680 carries the check
  // although 681 was then picked.
  EXPECT_NE(m.items[0].state & MF_CHECKED, 0u);
  EXPECT_EQ(m.items[2].state & MF_CHECKED, 0u);
  EXPECT_EQ(UndoStepCount, steps);
}

// The defaults outlast a switch to another tool and back.
TEST_F(BayWallPageTest, DefaultsSurviveAToolSwitch) {
  HWND page = ShowPane();
  Focus(page, kDepth);
  DialogDriver(page).Type("40\t");
  ActiveToolId = 7050;
  ShowPane();
  EXPECT_EQ(ShownPage(), 12);
  ActiveToolId = 7055;
  // The pane showed another page in between, so the handle is fetched again.
  page = ShowPane();
  EXPECT_EQ(GetDialogLength(page, kDepth), 40.0f);
}

}  // namespace
