/*
 * Tests the door page by typing into it, clicking its buttons and choosing from its menus as a
 * user would, then checks the door data, the defaults, the undo steps and the wall refits.
 * PageFor(200) is used with selected doors and PageFor(7057) where the tool defaults are shown.
 * Tests that run through a table build new walls and doors for each row and call Reset at its end.
 * Refit counts are cleared just before the action they are meant to measure.
 */
#include "library/library_state.h"
#include "core/testing/program_folder.h"
#include "pages/door_page.h"

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "pages/opening_pages.h"
#include "pages/testing/opening_page_fixture.h"

namespace {

using casarix::testing::DialogDriver;
using namespace DoorPage;

// The default width of 32 differs from the 36 of the doors made by DoorIn, so a test can tell
// which of the two the page shows.
class DoorPageTest : public OpeningPageTest {
 protected:
  void SetUp() override {
    OpeningPageTest::SetUp();
    DesignSettings* s = settings();
    s->doorStyle = 501;
    s->doorWidth = 32.0f;
    s->doorHeight = 80.0f;
    s->doorElevation = 0.0f;
    s->doorTrimWidth = 3.0f;
  }
  // Takes the swing in degrees and stores it in radians as the page does: 90 becomes about 1.5708.
  ObjectRecord* DoorIn(ObjectRecord* wall, bool selected, int16_t style, float swingDegrees = 90.0f) {
    ObjectRecord* d = Opening(wall, ObjectKind::Door, selected, style, 36.0f, 80.0f);
    DataOf(d)->swingOrOffset = static_cast<float>(swingDegrees * 0.017453292519943295);
    return d;
  }
};

// One typed edit. The expect function may be null where the refit, undo and focus checks are
// enough, and the label is null for refused input, which records no step. The style comes last so
// that rows for a hinged door can leave it out.
struct EditCase {
  const char* name;
  int field;
  const char* typed;
  bool accepted;
  std::function<void(const OpeningData* d, const DesignSettings* s)> expect;
  const char* label;
  int16_t style = 501;
};

// Typed values: ranges, plan points for width, height and elevation, the trim as typed with its
// minimum by style, the default stored, each wall refitted once and one step.
TEST_F(DoorPageTest, TypedEditsFollowTheTable) {
  // The limits are tested at their edges: 0.01 is refused for the width and 10000 for the height.
  // A trim of 0 depends on the style: 500, 504 and 505 take it, 501 and 503 refuse it.
  const std::vector<EditCase> cases = {
      {"width", kWidth, "30", true,
       [&](const OpeningData* d, const DesignSettings* s) {
         EXPECT_EQ(d->width, Points(30));
         EXPECT_EQ(s->doorWidth, 30.0f);
       },
       "Door Width"},
      {"width 0.01", kWidth, "0.01", false, nullptr, nullptr},
      {"height", kHeight, "84", true,
       [&](const OpeningData* d, const DesignSettings* s) {
         EXPECT_EQ(d->height, Points(84));
         EXPECT_EQ(s->doorHeight, 84.0f);
       },
       "Door Height"},
      {"height 10000", kHeight, "10000", false, nullptr, nullptr},
      {"elevation -1200", kElevation, "-1200", true,
       [&](const OpeningData* d, const DesignSettings* s) {
         EXPECT_EQ(d->elevation, Points(-1200));
         EXPECT_EQ(s->doorElevation, -1200.0f);
       },
       "Door Elevation"},
      {"elevation -1201", kElevation, "-1201", false, nullptr, nullptr},
      {"trim as typed", kTrim, "2", true,
       [&](const OpeningData* d, const DesignSettings* s) {
         EXPECT_EQ(d->trimWidth, 2.0f);
         EXPECT_EQ(s->doorTrimWidth, 2.0f);
       },
       "Door Trim Width"},
      {"trim 0 on a hinged door", kTrim, "0", false, nullptr, nullptr},
      {"trim 0 on an opening", kTrim, "0", true,
       [&](const OpeningData* d, const DesignSettings*) { EXPECT_EQ(d->trimWidth, 0.0f); }, "Door Trim Width", 500},
      {"trim 0 on an arched opening", kTrim, "0", true, nullptr, "Door Trim Width", 504},
      {"trim 0 on a cased opening", kTrim, "0", true, nullptr, "Door Trim Width", 505},
      {"trim 0 on a pocket door", kTrim, "0", false, nullptr, nullptr, 503},
      {"swing", kSwing, "45", true,
       [&](const OpeningData* d, const DesignSettings*) {
         EXPECT_FLOAT_EQ(d->swingOrOffset, static_cast<float>(45 * 0.017453292519943295));
       },
       "Door Swing Angle"},
      {"swing 361", kSwing, "361", false, nullptr, nullptr},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* wall = Wall({0, 0});
    // Two doors share the first wall and a third stands in another, so a refit per door instead of
    // per wall would show up as a count of 2.
    ObjectRecord* door = DoorIn(wall, true, c.style);
    DoorIn(wall, true, c.style);
    ObjectRecord* other = Wall({0, 0});
    DoorIn(other, true, c.style);
    HWND page = PageFor(200);
    ASSERT_EQ(ShownPage(), ObjectKind::Door);
    Focus(page, c.field);
    // The text as shown before typing, which a refused edit must bring back.
    const std::string before = Text(page, c.field);
    const OpeningData was = *DataOf(door);
    const int32_t steps = UndoStepCount;
    // Drops refits counted while the doors and the page were set up.
    Refits().clear();
    // The tab leaves the field, and that commits the typed value.
    DialogDriver(page).Type(std::string(c.typed) + "\t");
    if (c.accepted) {
      EXPECT_EQ(UndoStepCount, steps + 1);
      EXPECT_STREQ(LastUndoLabel, c.label);
      if (c.expect) c.expect(DataOf(door), settings());
      // Comparing the whole map also fails if some other wall was refitted.
      EXPECT_EQ(Refits(), (std::map<ObjectRecord*, int>{{wall, 1}, {other, 1}}));
      EXPECT_EQ(GetFocus(), ActivePlanCanvas);
    } else {
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_EQ(Text(page, c.field), before);
      // One beep per refused row: the log has to be empty when a row starts.
      EXPECT_EQ(casarix::BeepLog().size(), 1u);
      // Of the door's data these three members are compared, together with the refits, to show
      // that a refused value got no further than the field.
      EXPECT_EQ(DataOf(door)->width, was.width);
      EXPECT_EQ(DataOf(door)->trimWidth, was.trimWidth);
      EXPECT_EQ(DataOf(door)->swingOrOffset, was.swingOrOffset);
      EXPECT_TRUE(Refits().empty());
    }
    Reset();
  }
}

// Typed swings in whole degrees against the stored radians and swing side.
TEST_F(DoorPageTest, SwingTable) {
  struct Swing {
    const char* typed;
    int32_t degrees;
    int16_t side;
  };
  // The rows sit on both sides of each limit: 180 gives 4 and 181 gives 0, -180 gives 0 and -181
  // gives 4. Both full turns give 0, while no turn gives 4.
  const std::vector<Swing> swings = {{"90", 90, 4},   {"-90", -90, 0}, {"-270", -270, 4}, {"270", 270, 0},
                                     {"360", 360, 0}, {"-360", -360, 0}, {"0", 0, 4},     {"180", 180, 4},
                                     {"-180", -180, 0}, {"-181", -181, 4}, {"181", 181, 0}};
  for (const Swing& c : swings) {
    SCOPED_TRACE(c.typed);
    ObjectRecord* door = DoorIn(Wall({0, 0}), true, 501, 10.0f);
    // 7 is neither of the two sides, so a match proves that the edit wrote the member. The 10
    // degrees the door starts with are likewise in no row.
    DataOf(door)->swingSideOrVFlip = 7;
    HWND page = PageFor(200);
    Focus(page, kSwing);
    DialogDriver(page).Type(std::string(c.typed) + "\t");
    // Exact equality holds because the page computes the same product in double and narrows it to
    // float in the same way.
    EXPECT_EQ(DataOf(door)->swingOrOffset, static_cast<float>(c.degrees * 0.017453292519943295));
    EXPECT_EQ(DataOf(door)->swingSideOrVFlip, c.side);
    EXPECT_EQ(DoorSwingSide(c.degrees), c.side);
    EXPECT_STREQ(LastUndoLabel, "Door Swing Angle");
    Reset();
  }
}

// Without a door selected an edit sets the default only and still records its step; the swing
// field is disabled.
TEST_F(DoorPageTest, WithoutSelectionAnEditSetsTheDefault) {
  ObjectRecord* idle = DoorIn(Wall({0, 0}), false, 501);
  HWND page = PageFor(7057);
  ASSERT_EQ(ShownPage(), ObjectKind::Door);
  // 32 is the default; the unselected door is 36 wide and must not be shown.
  EXPECT_EQ(Text(page, kWidth), Length(32));
  EXPECT_FALSE(Enabled(page, kSwing));
  Focus(page, kWidth);
  const int32_t steps = UndoStepCount;
  DialogDriver(page).Type("34\t");
  EXPECT_EQ(settings()->doorWidth, 34.0f);
  // The door is not selected, so it keeps its width although the default changes.
  EXPECT_EQ(DataOf(idle)->width, 36.0f);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Door Width");
}

// The style groups show their controls; two styles mix the picture; the swing stays shown
// where the doors agree.
TEST_F(DoorPageTest, FillShowsTheGroupsAndMixes) {
  struct Group {
    int16_t style;
    bool swing, flip, categories;
    int32_t picture;
  };
  // Pictures follow the order of the style table, not the style numbers: 510 is at index 8 and
  // shows 458, while 503 is at index 11 and shows 461. Style 520 is in no table, so it shows no
  // extra controls and the picture 299.
  const std::vector<Group> groups = {{501, true, true, false, 453},  {509, true, true, false, 457},
                                     {510, false, true, false, 458}, {503, false, true, false, 461},
                                     {500, false, false, false, 450}, {502, false, false, false, 460},
                                     {512, true, true, true, 462},   {520, false, false, false, 299}};
  for (const Group& g : groups) {
    SCOPED_TRACE(g.style);
    DoorIn(Wall({0, 0}), true, g.style, 90.0f);
    HWND page = PageFor(200);
    EXPECT_EQ(Visible(page, kSwing), g.swing);
    EXPECT_EQ(Visible(page, kDegreeLabel), g.swing);
    EXPECT_EQ(Visible(page, kFlip), g.flip);
    EXPECT_EQ(Visible(page, kUpperLine), g.flip);
    EXPECT_EQ(Visible(page, kCategories), g.categories);
    EXPECT_EQ(Visible(page, kLowerLine), g.categories);
    // Each row has one selected door, so a door left over from an earlier row with another style
    // would turn this into the mixed picture.
    EXPECT_EQ(ButtonPictureId(page, kStyle), g.picture);
    EXPECT_EQ(LibraryBarShown(), g.categories);
    if (g.categories) {
      EXPECT_EQ(PageHeight(), 260);
      EXPECT_EQ(LibraryPage, 14);
      EXPECT_EQ(PaneContentId, 5413);
    }
    Reset();
  }
  ObjectRecord* wall = Wall({0, 0});
  // These two doors differ in style but not in angle, so the picture mixes while the swing field
  // keeps its 90 degrees.
  DoorIn(wall, true, 501, 90.0f);
  DoorIn(wall, true, 506, 90.0f);
  HWND page = PageFor(200);
  EXPECT_EQ(DoorStyleIcon, -1);
  EXPECT_EQ(ButtonPictureId(page, kStyle), 299);
  EXPECT_NE(Text(page, kSwing), "");
  EXPECT_FLOAT_EQ(GetDialogAngle(page, kSwing, false), 90.0f);
  DoorIn(wall, true, 501, 45.0f);
  // The page was filled before the third door existed, so it has to be shown again to take in the
  // 45 degrees, which then clear the field.
  page = ShowPane();
  EXPECT_EQ(Text(page, kSwing), "");
}

// The style menu: the thirteen pictures with separators, none checked for mixed doors; a choice
// sets each selected door, refits each wall once and loads the component for the custom style.
TEST_F(DoorPageTest, StyleMenuSetsTheDoors) {
  // Styles 501 and 506 make the selection mixed, which leaves the menu without a check mark.
  ObjectRecord* wall = Wall({0, 0});
  ObjectRecord* a = DoorIn(wall, true, 501);
  ObjectRecord* b = DoorIn(wall, true, 506);
  ObjectRecord* other = Wall({0, 0});
  ObjectRecord* c = DoorIn(other, true, 501);
  HWND page = PageFor(200);
  Refits().clear();
  ChooseFromMenu(page, kStyle, 462);
  const casarix::MenuTrackRecord* menu = LastMenu();
  ASSERT_NE(menu, nullptr);
  // Thirteen pictures and twelve separators; no separator follows the last picture.
  ASSERT_EQ(menu->items.size(), 25u);
  for (int i = 0; i < 13; ++i) {
    // Separators take the odd positions, so picture 450 + i is item 2 * i.
    EXPECT_EQ(menu->items[2 * i].id, static_cast<UINT>(450 + i));
    EXPECT_FALSE(menu->items[2 * i].state & MF_CHECKED);
  }
  for (ObjectRecord* d : {a, b, c}) EXPECT_EQ(DataOf(d)->style, 512);
  EXPECT_EQ(settings()->doorStyle, 512);
  EXPECT_EQ(DoorStyleIcon, 462);
  EXPECT_EQ(Refits(), (std::map<ObjectRecord*, int>{{wall, 1}, {other, 1}}));
  // The component is loaded once per door, three in all, while the two walls are refitted once
  // each.
  EXPECT_EQ(ComponentLoadCount(), 3);
  EXPECT_STREQ(LastUndoLabel, "Door Style");
  EXPECT_TRUE(Visible(page, kCategories));
  EXPECT_TRUE(LibraryBarShown());
  EXPECT_EQ(PageHeight(), 260);

  // Then a plain style: the custom and swing controls go, the page is at full height again.
  ChooseFromMenu(page, kStyle, 452);
  // Picture 452 is the third in the table, which is style 505.
  EXPECT_EQ(DataOf(a)->style, 505);
  EXPECT_FALSE(Visible(page, kCategories));
  EXPECT_FALSE(Visible(page, kSwing));
  EXPECT_FALSE(LibraryBarShown());
  EXPECT_GT(PageHeight(), 260);
  // The count still stands at 3, as a plain style loads no component.
  EXPECT_EQ(ComponentLoadCount(), 3);
  // The current picture is checked; cancelling changes nothing.
  const int32_t steps = UndoStepCount;
  // A choice of 0 is what a dismissed menu returns.
  ChooseFromMenu(page, kStyle, 0);
  // Picture 452 is item 2 * (452 - 450) = 4.
  EXPECT_TRUE(LastMenu()->items[4].state & MF_CHECKED);
  EXPECT_EQ(DataOf(a)->style, 505);
  EXPECT_EQ(UndoStepCount, steps);
}

// Flip Door toggles the selected doors.
TEST_F(DoorPageTest, FlipTogglesTheDoors) {
  ObjectRecord* door = DoorIn(Wall({0, 0}), true, 501);
  // Starting from 3 shows that any nonzero flip is cleared first, and the second click then gives
  // 1, not 3.
  DataOf(door)->flip = 3;
  HWND page = PageFor(200);
  DialogDriver(page).Click(kFlip);
  EXPECT_EQ(DataOf(door)->flip, 0);
  DialogDriver(page).Click(kFlip);
  EXPECT_EQ(DataOf(door)->flip, 1);
  EXPECT_STREQ(LastUndoLabel, "Flip Door");
}

// The categories button of the custom style.
TEST_F(DoorPageTest, CategoriesButtonChoosesTheFolder) {
  // The custom style is set as the default, so the library bar appears without any door in the
  // plan.
  settings()->doorStyle = kCustomStyle;
  HWND page = PageFor(7057);
  EXPECT_TRUE(LibraryBarShown());
  EXPECT_EQ(PageHeight(), 260);
  ScopedProgramFolder folder;
  folder.WriteText("DoorCat.ini", "[Door]\n1Door=Entry Doors\n1DoorDirectory=Entry\n");
  // A scroll position other than 0, so that the reset by the new category can be seen.
  SavedScrollPosition(14) = 72;
  ChooseFromMenu(page, kCategories, 1);
  EXPECT_EQ(LastMenu()->items.front().text, "Entry Doors");
  EXPECT_EQ(CurrentCategory(kCmdLibraryDoors), "Entry");
  EXPECT_EQ(SavedScrollPosition(14), 0);
  EXPECT_EQ(SavedSelection(14), -1);
  EXPECT_EQ(PaneContentId, 5413);
  EXPECT_EQ(LastMenu()->items.back().text, "Custom Door Organizer...");
  // The organizer item opens the door organizer over the frame.
  std::string caption;
  casarix::ModalDialogHook hook;
  // The hook closes the dialog itself; a modal dialog left open would keep the menu call below
  // from returning.
  hook.opened = [&](HWND dialog) {
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    EndDialog(dialog, 1);
  };
  casarix::SetModalDialogHook(hook);
  ChooseFromMenu(page, kCategories, 610);
  // The hook refers to the local caption, so it is removed before that goes out of scope.
  casarix::SetModalDialogHook({});
  EXPECT_EQ(caption, "Door Organizer");
}

}  // namespace
