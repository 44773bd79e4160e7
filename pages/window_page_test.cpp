/*
 * Opens the window page on selected windows or on the tool defaults, works its fields, menus, bars
 * and buttons with simulated input, then checks the results. An edit is followed to four places:
 * the window records, the defaults in the design settings, the undo count with its label, and the
 * refits counted per wall. The page, the settings, WindowPageGrill and the library bar's state are
 * shared globals, so a test sets its defaults and windows before PageFor opens the page, and loops
 * call Reset between cases. The last test draws the grill preview into a bitmap and reads its
 * pixels.
 */
#include "library/library_bar.h"
#include "library/library_state.h"
#include "core/testing/program_folder.h"
#include "pages/window_page.h"

#include "library/library_entry_window.h"
#include "library/testing/library_shelves.h"

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"

#include <functional>
#include <string>
#include <vector>

#include "pages/opening_pages.h"
#include "pages/testing/opening_page_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"

namespace {

using casarix::testing::DialogDriver;
using namespace WindowPage;

// Adds known window defaults and a way to work the grill bars to the opening page fixture. Tests
// that need other defaults overwrite them before they open the page.
class WindowPageTest : public OpeningPageTest {
 protected:
  // The base set-up comes first because settings() is written right after it. In the defaults
  // windowFlipFlags holds the grill columns and windowStyleOption the rows, so each test starts
  // from a 0 x 1 default grill. The sizes differ from those the tests expect of the windows, which
  // shows whether a value came from a window or from a default.
  void SetUp() override {
    OpeningPageTest::SetUp();
    DesignSettings* s = settings();
    s->windowStyle = 603;
    s->windowWidth = 30.0f;
    s->windowHeight = 40.0f;
    s->windowElevation = 24.0f;
    s->windowTrimWidth = 3.0f;
    s->windowFlipFlags = 0;
    s->windowStyleOption = 1;
  }
  // Sends the message a scroll bar control sends its parent: the code in the low word, the thumb
  // position in the high word and the bar's handle in lParam. Only kGrillColumns goes out as
  // WM_HSCROLL; another id becomes WM_VSCROLL.
  static void Scroll(HWND page, int bar, WORD code, int thumb = 0) {
    SendMessage(page, bar == kGrillColumns ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, thumb),
                reinterpret_cast<LPARAM>(GetDlgItem(page, bar)));
  }
};

// One typed value and its outcome. A refused value has null for expect and label, which is allowed
// because the loop reads them only when accepted is true.
struct EditCase {
  const char* name;
  int field;
  const char* typed;
  bool accepted;
  std::function<void(const OpeningData* d, const DesignSettings* s)> expect;
  const char* label;
  int16_t style = 603;
};

// Typed values: their ranges, plan points for the sizes and the elevation, the trim as typed,
// the default stored, each wall refitted once and one step.
TEST_F(WindowPageTest, TypedEditsFollowTheTable) {
  // The limits are tested from both sides where the edge itself is legal: elevation -1200 is taken
  // and -1201 refused. For the width, 0.01 and 10000 are both refused, and a trim of 0 is refused
  // too.
  const std::vector<EditCase> cases = {
      {"width", kWidth, "40", true,
       [&](const OpeningData* d, const DesignSettings* s) {
         EXPECT_EQ(d->width, Points(40));
         // A 603 window keeps its height when its width changes, while the 601 window of the next
         // case takes the new width as its height.
         EXPECT_EQ(d->height, 48.0f);
         EXPECT_EQ(s->windowWidth, 40.0f);
       },
       "Window Width"},
      {"width of a round window sets its height", kWidth, "40", true,
       [&](const OpeningData* d, const DesignSettings*) { EXPECT_EQ(d->height, Points(40)); }, "Window Width", 601},
      {"width 0.01", kWidth, "0.01", false, nullptr, nullptr},
      {"width 10000", kWidth, "10000", false, nullptr, nullptr},
      {"height", kHeight, "50", true,
       [&](const OpeningData* d, const DesignSettings* s) {
         EXPECT_EQ(d->height, Points(50));
         EXPECT_EQ(s->windowHeight, 50.0f);
       },
       "Window Height"},
      {"elevation -1200", kElevation, "-1200", true,
       [&](const OpeningData* d, const DesignSettings* s) {
         EXPECT_EQ(d->elevation, Points(-1200));
         EXPECT_EQ(s->windowElevation, -1200.0f);
       },
       "Window Elevation"},
      {"elevation -1201", kElevation, "-1201", false, nullptr, nullptr},
      {"trim as typed", kTrim, "4", true,
       [&](const OpeningData* d, const DesignSettings* s) {
         // The trim is not converted: a typed 4 is 4 in the record as well as in the settings,
         // whereas a typed width of 40 is stored as Points(40) in the record and as 40 in the
         // settings.
         EXPECT_EQ(d->trimWidth, 4.0f);
         EXPECT_EQ(s->windowTrimWidth, 4.0f);
       },
       "Window Trim Width"},
      {"trim 0", kTrim, "0", false, nullptr, nullptr},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two selected windows share the first wall and a third stands in another. A refit per window
    // would count 2 for the first wall, so the expected 1 and 1 show that the walls are gathered
    // before they are refitted.
    ObjectRecord* wall = Wall({0, 0});
    ObjectRecord* window = WindowIn(wall, true, c.style);
    WindowIn(wall, true, c.style);
    ObjectRecord* other = Wall({0, 0});
    ObjectRecord* second = WindowIn(other, true, c.style);
    // Command 200 brings up the page for the selected windows; the tests of the tool's defaults
    // use 7058 instead.
    HWND page = PageFor(200);
    ASSERT_EQ(ShownPage(), ObjectKind::Window);
    Focus(page, c.field);
    const std::string before = Text(page, c.field);
    const OpeningData was = *DataOf(window);
    const int32_t steps = UndoStepCount;
    // Cleared after the page is open, so that the counts below belong to the typed edit alone.
    Refits().clear();
    // The tab ends the entry. After an accepted value the focus is expected on the plan canvas,
    // not on the page's next field.
    DialogDriver(page).Type(std::string(c.typed) + "\t");
    if (c.accepted) {
      EXPECT_EQ(UndoStepCount, steps + 1);
      EXPECT_STREQ(LastUndoLabel, c.label);
      c.expect(DataOf(window), settings());
      c.expect(DataOf(second), settings());
      EXPECT_EQ(Refits(), (std::map<ObjectRecord*, int>{{wall, 1}, {other, 1}}));
      EXPECT_EQ(GetFocus(), ActivePlanCanvas);
    } else {
      EXPECT_EQ(UndoStepCount, steps);
      EXPECT_EQ(Text(page, c.field), before);
      // The count is for this case alone, so the beep log has to be empty again when each case
      // starts. The field must also show its former text, not the refused one.
      EXPECT_EQ(casarix::BeepLog().size(), 1u);
      EXPECT_EQ(DataOf(window)->width, was.width);
      EXPECT_EQ(DataOf(window)->elevation, was.elevation);
      EXPECT_EQ(DataOf(window)->trimWidth, was.trimWidth);
      EXPECT_TRUE(Refits().empty());
    }
    Reset();
  }
}

// With no window selected an edit sets the tool default and still records its step.
TEST_F(WindowPageTest, WithoutSelectionAnEditSetsTheDefault) {
  // The false leaves this window unselected. It must keep its width of 36 while the default goes
  // from 30 to 44.
  ObjectRecord* idle = WindowIn(Wall({0, 0}), false, 603);
  HWND page = PageFor(7058);
  ASSERT_EQ(ShownPage(), ObjectKind::Window);
  EXPECT_EQ(Text(page, kWidth), Length(30));
  Focus(page, kWidth);
  const int32_t steps = UndoStepCount;
  DialogDriver(page).Type("44\t");
  EXPECT_EQ(settings()->windowWidth, 44.0f);
  EXPECT_EQ(DataOf(idle)->width, 36.0f);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Window Width");
  EXPECT_TRUE(Refits().empty());
}

// The fill: sizes in design lengths, the trim as stored; a fixed-height style disables the
// height; the style picture and the grill pair of two windows.
TEST_F(WindowPageTest, FillShowsTheWindowsAndMixesTheirStyles) {
  ObjectRecord* wall = Wall({0, 0});
  WindowIn(wall, true, 603, 2, 3, 36.0f, 48.0f);
  HWND page = PageFor(200);
  EXPECT_EQ(Text(page, kWidth), Length(PlanPointsToDesign(36.0f, settings(), 0)));
  // The 3.5 is the window's own trim; the default was set to 3, so a page filled from the defaults
  // would fail here.
  EXPECT_EQ(Text(page, kTrim), Length(3.5f));
  EXPECT_TRUE(Enabled(page, kHeight));
  EXPECT_EQ(ButtonPictureId(page, kStyle), 358);
  EXPECT_EQ(WindowStyleIcon, 358);
  EXPECT_EQ(GetScrollPos(GetDlgItem(page, kGrillColumns), SB_CTL), 2);
  EXPECT_EQ(GetScrollPos(GetDlgItem(page, kGrillRows), SB_CTL), 3);

  // The second window differs in style but has the same 2 x 3 grill. Style and grill are compared
  // separately: the picture becomes 299 for mixed styles while the pair and the bars stay at 2 and
  // 3.
  WindowIn(wall, true, 604, 2, 3);
  page = ShowPane();
  EXPECT_EQ(WindowStyleIcon, -1);
  EXPECT_EQ(ButtonPictureId(page, kStyle), 299);
  EXPECT_EQ(WindowPageGrill[0], 2);
  EXPECT_EQ(WindowPageGrill[1], 3);
  EXPECT_EQ(GetScrollPos(GetDlgItem(page, kGrillRows), SB_CTL), 3);

  // A 1 x 1 grill differs from 2 x 3 in both counts, so both become -1. A bar cannot stand at -1
  // and shows 0 instead.
  WindowIn(wall, true, 604, 1, 1);
  page = ShowPane();
  EXPECT_EQ(WindowPageGrill[0], -1);
  EXPECT_EQ(WindowPageGrill[1], -1);
  EXPECT_EQ(GetScrollPos(GetDlgItem(page, kGrillColumns), SB_CTL), 0);
  EXPECT_EQ(GetScrollPos(GetDlgItem(page, kGrillRows), SB_CTL), 0);
  Reset();

  WindowIn(Wall({0, 0}), true, 618);
  page = PageFor(200);
  EXPECT_FALSE(Enabled(page, kHeight));
  EXPECT_EQ(ButtonPictureId(page, kStyle), 363);
}

// Every item of the style menu: the style it gives, the picture shown, the height field, the
// controls of the style and the height of a fixed-height window.
TEST_F(WindowPageTest, StyleMenuItemsGiveTheirStyles) {
  struct Item {
    UINT item;
    int16_t style;
    bool heightField;
  };
  // Items 350 and 351 both give style 600 and differ only in the grill pair. A false in the last
  // column marks a style whose height follows its width, which also disables the height field.
  const std::vector<Item> items = {
      {350, 600, true},  {351, 600, true},  {352, 601, false}, {353, 609, false}, {354, 604, true},
      {355, 605, true},  {356, 602, false}, {357, 624, false}, {358, 603, true},  {359, 607, true},
      {360, 613, true},  {361, 611, true},  {362, 614, true},  {363, 618, false}, {364, 616, false},
      {365, 619, true},  {366, 620, false}, {367, 622, false}, {368, 623, false}, {369, 626, true},
  };
  for (const Item& c : items) {
    SCOPED_TRACE(c.item);
    // The 0 x 1 grill lets the first two items show different pictures: 350 keeps 0 x 1, and 351
    // makes it 2 x 2. The unequal 36 and 48 make a height taken from the width visible, as 36 in
    // place of 48.
    ObjectRecord* window = WindowIn(Wall({0, 0}), true, 603, 0, 1, 36.0f, 48.0f);
    HWND page = PageFor(200);
    const int32_t steps = UndoStepCount;
    ChooseFromMenu(page, kStyle, c.item);
    const UINT shown = c.item;
    EXPECT_EQ(DataOf(window)->style, c.style);
    EXPECT_EQ(settings()->windowStyle, c.style);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Window Style");
    // The pane is built again from the selection.
    page = PropertyPageWindow;
    EXPECT_EQ(ButtonPictureId(page, kStyle), static_cast<int32_t>(shown));
    EXPECT_EQ(Enabled(page, kHeight), c.heightField);
    EXPECT_EQ(DataOf(window)->height, c.heightField ? 48.0f : 36.0f);
    // The style picks one of three sets of controls: the grill's label, bars and preview for 600,
    // the categories with the library bar for 626, and the flips for the rest.
    const bool grill = c.style == kGrillStyle, custom = c.style == kCustomStyle;
    EXPECT_EQ(Visible(page, kGrillPreview), grill);
    EXPECT_EQ(Visible(page, kGrillRows), grill);
    EXPECT_EQ(Visible(page, kGrillLabel), grill);
    EXPECT_EQ(Visible(page, kFlipHorizontally), !grill && !custom);
    EXPECT_EQ(Visible(page, kCategories), custom);
    EXPECT_EQ(LibraryBarShown(), custom);
    EXPECT_EQ(ComponentLoadCount(), custom ? 1 : 0);
    Reset();
    // The load count is cleared for each item, so the 0 or 1 expected above is for one menu
    // choice.
    ClearComponentLoads();
  }
}

// The menu: twenty pictures with a separator before the last, the current one checked, opened
// at the left of the button; cancelling changes nothing.
TEST_F(WindowPageTest, StyleMenuShowsThePictures) {
  ObjectRecord* window = WindowIn(Wall({0, 0}), true, 603);
  HWND page = PageFor(200);
  const int32_t steps = UndoStepCount;
  // An item of 0 stands for a menu closed without a choice, which is what TrackPopupMenu returns
  // then under TPM_RETURNCMD.
  ChooseFromMenu(page, kStyle, 0);
  const casarix::MenuTrackRecord* menu = LastMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items.size(), 21u);
  // Items 350 to 368 fill places 0 to 18, so an id less 350 is its place. The separator at 19
  // breaks this: 369 is at place 20.
  for (int i = 0; i < 19; ++i) EXPECT_EQ(menu->items[i].id, static_cast<UINT>(350 + i));
  EXPECT_EQ(menu->items[19].id, 0u);
  EXPECT_EQ(menu->items[20].id, 369u);
  EXPECT_TRUE(menu->items[358 - 350].state & MF_CHECKED);
  EXPECT_FALSE(menu->items[0].state & MF_CHECKED);
  // TPM_RIGHTALIGN puts the menu's right edge at the given point, so the menu extends to the left
  // from there.
  EXPECT_EQ(menu->flags, static_cast<UINT>(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTALIGN | TPM_VCENTERALIGN));
  RECT r{};
  GetWindowRect(GetDlgItem(page, kStyle), &r);
  EXPECT_EQ(menu->rect.left <= r.left, true);
  EXPECT_EQ(DataOf(window)->style, 603);
  EXPECT_EQ(UndoStepCount, steps);
}

// Item 351 makes a 0 x 1 grill 2 x 2 and keeps any other pair, for the default by the
// default's own pair and for each window by its own; item 350 gives 0 x 1.
TEST_F(WindowPageTest, GrillPairsOfTheMenuItems) {
  struct Case {
    UINT item;
    int16_t columns, rows, defaultColumns, defaultRows;
    int16_t wantColumns, wantRows, wantDefaultColumns, wantDefaultRows;
  };
  // The window and the default are worked out apart. In the second row a 3 x 1 window keeps its
  // pair under item 351 while the 0 x 1 default becomes 2 x 2. Item 352 is no grill item and
  // leaves both pairs alone.
  const std::vector<Case> cases = {
      {351, 0, 1, 0, 1, 2, 2, 2, 2},
      {351, 3, 1, 0, 1, 3, 1, 2, 2},
      {351, 0, 1, 4, 4, 2, 2, 4, 4},
      {350, 3, 2, 1, 1, 0, 1, 0, 1},
      {352, 3, 2, 1, 1, 3, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.columns << "x" << c.rows);
    settings()->windowFlipFlags = c.defaultColumns;
    settings()->windowStyleOption = c.defaultRows;
    ObjectRecord* window = WindowIn(Wall({0, 0}), true, 600, c.columns, c.rows);
    HWND page = PageFor(200);
    ChooseFromMenu(page, kStyle, c.item);
    // In a window record optionA holds the columns and optionB the rows.
    EXPECT_EQ(DataOf(window)->optionA, c.wantColumns);
    EXPECT_EQ(DataOf(window)->optionB, c.wantRows);
    EXPECT_EQ(settings()->windowFlipFlags, c.wantDefaultColumns);
    EXPECT_EQ(settings()->windowStyleOption, c.wantDefaultRows);
    Reset();
  }
}

// The scroll codes of the grill bars: the up arrow takes one away, the counts stay within 0-4,
// only grill windows change, and no step is recorded.
TEST_F(WindowPageTest, GrillBarsStepTheCounts) {
  struct Code {
    int bar;
    WORD code;
    int thumb;
    int16_t columns, rows;
  };
  // Each case starts from 2 x 2. A page code moves by one, like an arrow; a thumb position sets
  // the count and is held to 4, so 9 gives 4. Thumb tracking and the end of scrolling change
  // nothing.
  const std::vector<Code> codes = {
      {kGrillRows, SB_LINEUP, 0, 2, 1},      {kGrillRows, SB_LINEDOWN, 0, 2, 3},
      {kGrillRows, SB_PAGEUP, 0, 2, 1},      {kGrillColumns, SB_LINERIGHT, 0, 3, 2},
      {kGrillColumns, SB_LINELEFT, 0, 1, 2}, {kGrillColumns, SB_PAGERIGHT, 0, 3, 2},
      {kGrillColumns, SB_THUMBPOSITION, 4, 4, 2}, {kGrillColumns, SB_THUMBPOSITION, 9, 4, 2},
      {kGrillRows, SB_THUMBTRACK, 4, 2, 2},  {kGrillRows, SB_ENDSCROLL, 0, 2, 2},
  };
  for (const Code& c : codes) {
    SCOPED_TRACE(testing::Message() << c.bar << " code " << c.code);
    ObjectRecord* wall = Wall({0, 0});
    ObjectRecord* grill = WindowIn(wall, true, 600, 2, 2);
    // This window has the same pair as the grill window, so the page shows 2 x 2 and not a mixed
    // pair, and a change applied to every selected window would show up here.
    ObjectRecord* plain = WindowIn(wall, true, 603, 2, 2);
    HWND page = PageFor(200);
    const int32_t steps = UndoStepCount;
    Scroll(page, c.bar, c.code, c.thumb);
    EXPECT_EQ(DataOf(grill)->optionA, c.columns);
    EXPECT_EQ(DataOf(grill)->optionB, c.rows);
    EXPECT_EQ(DataOf(plain)->optionA, 2);
    EXPECT_EQ(DataOf(plain)->optionB, 2);
    EXPECT_EQ(UndoStepCount, steps);
    Reset();
  }
  // At 0 the up arrow stays at 0; the default takes the page's pair.
  WindowIn(Wall({0, 0}), true, 600, 0, 0);
  HWND page = PageFor(200);
  Scroll(page, kGrillRows, SB_LINEUP);
  EXPECT_EQ(WindowPageGrill[1], 0);
  // The default rows were 1 from the set-up, so the 0 shows that the page's pair is stored even
  // when the arrow could not lower the count.
  EXPECT_EQ(settings()->windowStyleOption, 0);
  EXPECT_EQ(settings()->windowFlipFlags, 0);
}

// A grill change with only windows of another style selected changes the default pair alone.
TEST_F(WindowPageTest, GrillChangeOnOtherStylesSetsOnlyTheDefault) {
  ObjectRecord* wall = Wall({0, 0});
  ObjectRecord* window = WindowIn(wall, true, 602, 1, 1);
  HWND page = PageFor(200);
  const int32_t steps = UndoStepCount;
  Scroll(page, kGrillColumns, SB_LINERIGHT);
  EXPECT_EQ(DataOf(window)->optionA, 1);
  // The 2 is the page's 1 plus one. Stepping the default's own 0 would have given 1.
  EXPECT_EQ(settings()->windowFlipFlags, 2);
  EXPECT_EQ(settings()->windowStyleOption, 1);
  EXPECT_EQ(UndoStepCount, steps);
}

// The flips toggle the selected windows, one step each.
TEST_F(WindowPageTest, FlipsToggleTheWindows) {
  ObjectRecord* wall = Wall({0, 0});
  ObjectRecord* window = WindowIn(wall, true, 603);
  HWND page = PageFor(200);
  ASSERT_TRUE(Visible(page, kFlipHorizontally));
  DialogDriver(page).Click(kFlipHorizontally);
  EXPECT_EQ(DataOf(window)->flip, 1);
  EXPECT_STREQ(LastUndoLabel, "Flip Window Horizontally");
  DialogDriver(page).Click(kFlipVertically);
  EXPECT_EQ(DataOf(window)->swingSideOrVFlip, 1);
  EXPECT_STREQ(LastUndoLabel, "Flip Window Vertically");
  DialogDriver(page).Click(kFlipHorizontally);
  EXPECT_EQ(DataOf(window)->flip, 0);
  // Three clicks give three refits, the one that turns the flip back included.
  EXPECT_EQ(Refits()[wall], 3);
}

// With the custom default style the tool's page opens shortened above the window components.
TEST_F(WindowPageTest, CustomDefaultShowsTheLibraryBelowAShortPage) {
  settings()->windowStyle = kCustomStyle;
  SavedSelection(13) = 0;
  ScopedProgramFolder folder;
  CurrentCategory(kCmdLibraryWindows) = "Classic";
  library_testing::WriteShelfItem(kCmdLibraryWindows, "Classic");
  // The class has to be registered before the page opens the library bar, since Windows cannot
  // create a window of an unregistered class.
  WNDCLASS entries{};
  entries.lpfnWndProc = LibraryEntryWindowProc;
  entries.lpszClassName = "SymEntryClass";
  RegisterClass(&entries);
  // The frame serves as the plan canvas only while the page opens; the saved handle goes back
  // before anything is checked.
  HWND canvas = ActivePlanCanvas;
  ActivePlanCanvas = TheProgram().frame;
  HWND page = PageFor(7058);
  ActivePlanCanvas = canvas;
  ASSERT_EQ(ShownPage(), ObjectKind::Window);
  EXPECT_TRUE(LibraryBarShown());
  EXPECT_EQ(LibraryPage, 13);
  EXPECT_EQ(PaneContentId, 5414);
  // The saved selection was set to 0 above, so the 1 comes from opening the page.
  EXPECT_EQ(SavedSelection(13), 1);
  EXPECT_EQ(SelectedEntryNumber, 1);
  ASSERT_NE(library_testing::BarEntry(), nullptr) << "the window components fill the bar";
  EXPECT_EQ(library_testing::BarEntry()->kind, 10);
  EXPECT_TRUE(library_testing::BarShowsCategory("Classic"));
  EXPECT_EQ(PageHeight(), 180);
  EXPECT_TRUE(Visible(page, kCategories));
  EXPECT_FALSE(Visible(page, kGrillPreview));
  EXPECT_FALSE(Visible(page, kFlipHorizontally));
  // Another default style: the page at full height and the bar hidden.
  settings()->windowStyle = 603;
  page = PageFor(7058);
  EXPECT_FALSE(LibraryBarShown());
  EXPECT_GT(PageHeight(), 180);
  EXPECT_TRUE(Visible(page, kFlipHorizontally));
}

// The categories button: the menu ends with the organizer; a category becomes the folder shown.
TEST_F(WindowPageTest, CategoriesButtonChoosesTheFolder) {
  settings()->windowStyle = kCustomStyle;
  HWND page = PageFor(7058);
  ScopedProgramFolder folder;
  // The list is written after the page has opened, so the categories must be read when the button
  // is used.
  folder.WriteText("WindowCat.ini",
                   "[Window]\n1Window=Casement\n1WindowDirectory=Casement\n2Window=Picture\n2WindowDirectory=Picture\n"
                   "3Window=Bay\n3WindowDirectory=Bay\n");
  // A value other than 0 is needed to see that a new category scrolls the bar back to its start.
  SavedScrollPosition(13) = 144;
  ChooseFromMenu(page, kCategories, 3);
  EXPECT_EQ(CurrentCategory(kCmdLibraryWindows), "Bay");
  EXPECT_EQ(SavedScrollPosition(13), 0);
  EXPECT_EQ(SavedSelection(13), -1);
  EXPECT_EQ(PaneContentId, 5414);
  const casarix::MenuTrackRecord* menu = LastMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_GE(menu->items.size(), 2u);
  EXPECT_EQ(menu->items.back().id, 610u);
  EXPECT_EQ(menu->items.back().text, "Custom Window Organizer...");
  // The organizer item opens the window organizer over the frame.
  std::string caption;
  // The organizer is modal and would hold up ChooseFromMenu until closed, so the hook notes its
  // caption and ends it at once.
  casarix::ModalDialogHook hook;
  hook.opened = [&](HWND dialog) {
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    EndDialog(dialog, 1);
  };
  casarix::SetModalDialogHook(hook);
  ChooseFromMenu(page, kCategories, 610);
  // The hook refers to the local caption and ends whatever dialog opens, so it must not stay set
  // beyond this call.
  casarix::SetModalDialogHook({});
  EXPECT_EQ(caption, "Window Organizer");
  // An empty slot changes nothing.
  SavedScrollPosition(13) = 72;
  // The file lists three categories, so 9 has none. The scroll position would fall to 0 if a
  // category were taken, and it stays at 72.
  ChooseFromMenu(page, kCategories, 9);
  EXPECT_EQ(SavedScrollPosition(13), 72);
  EXPECT_EQ(GetFocus(), ActivePlanCanvas);
}

// The grill preview as pixels: cyan inside a black frame, 2-pixel lines at the rounded
// fractions of the size; a mixed pair leaves the inside unpainted.
TEST_F(WindowPageTest, GrillPreviewPixels) {
  struct Case {
    int16_t columns, rows;
  };
  for (const Case& c : std::vector<Case>{{0, 1}, {2, 2}, {3, 1}, {4, 4}, {-1, -1}}) {
    SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows);
    const int w = 46, h = 40;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's DC because a new memory DC holds a monochrome bitmap, and one
    // compatible with it could not keep the cyan.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, w, h};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    // White is used neither for the frame nor for the inside, so pixels the preview leaves alone
    // can be recognised.
    FillRect(dc, &all, white);
    DeleteObject(white);
    WindowIn(Wall({0, 0}), true, 600, c.columns < 0 ? 1 : c.columns, c.rows < 0 ? 1 : c.rows);
    HWND page = PageFor(200);
    // Set after PageFor, which fills the pair from the window. A -1 stands for windows that
    // differ, so the window itself gets 1 in its place.
    WindowPageGrill[0] = c.columns;
    WindowPageGrill[1] = c.rows;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = kGrillPreview;
    item.hwndItem = GetDlgItem(page, kGrillPreview);
    item.hDC = dc;
    item.rcItem = all;
    // Owner-drawn buttons have their parent paint them, so the message goes to the page and not to
    // the button.
    SendMessage(page, WM_DRAWITEM, kGrillPreview, reinterpret_cast<LPARAM>(&item));
    auto expected = [&](int x, int y) -> COLORREF {
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return RGB(0, 0, 0);
      if (c.columns < 0) return RGB(255, 255, 255);
      return RGB(0, 255, 255);
    };
    // Sample the middle of each cell and the frame.
    for (int x : {0, w - 1})
      for (int y : {1, h / 3, h - 2}) EXPECT_EQ(GetPixel(dc, x, y), expected(x, y)) << x << "," << y;
    if (c.columns >= 0) {
      for (int i = 1; i <= c.columns; ++i) {
        // With 2 columns in 46 pixels the lines fall at 15.33 and 30.67, rounded to 15 and 31. The
        // points between are at 7 and 23.
        const int x = static_cast<int>(i * static_cast<float>(w) / (c.columns + 1) + 0.5f);
        const int between = static_cast<int>((i - 0.5f) * w / (c.columns + 1));
        // Row 3 lies inside the frame and above the first horizontal line, which is at 8 even with
        // 4 rows, so a black pixel here belongs to a column line.
        EXPECT_EQ(GetPixel(dc, x, 3), RGB(0, 0, 0)) << "column " << i;
        EXPECT_EQ(GetPixel(dc, between, 3), RGB(0, 255, 255)) << "between " << i;
      }
      for (int i = 1; i <= c.rows; ++i) {
        // With 2 rows in 40 pixels the lines are at 13 and 27. Column 3 is left of the first
        // vertical line, at 9 with 4 columns.
        const int y = static_cast<int>(i * static_cast<float>(h) / (c.rows + 1) + 0.5f);
        EXPECT_EQ(GetPixel(dc, 3, y), RGB(0, 0, 0)) << "row " << i;
      }
      // The column loop does not run for 0 columns, so the middle is checked here to be free of a
      // vertical line.
      if (c.columns == 0) {
        EXPECT_EQ(GetPixel(dc, w / 2, 3), RGB(0, 255, 255));
      }
    } else {
      EXPECT_EQ(GetPixel(dc, w / 2, h / 2), RGB(255, 255, 255));
    }
    // The old bitmap goes back first, because a bitmap still selected into a DC must not be
    // deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    Reset();
  }
}

}  // namespace
