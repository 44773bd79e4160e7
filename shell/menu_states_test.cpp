// The main menu's states from the design, the Undo and Redo texts, the design window captions.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/records/layer.h"
#include "core/records/outline.h"
#include "core/testing/object_fixture.h"
#include "files/design_stream.h"
#include "files/undo_ring.h"
#include "plan/plan_canvas.h"
#include "platform/ui/menu.h"
#include "platform/ui/testing/ui_fixture.h"
#include "shell/menu_states.h"
#include "shell/frame.h"
#include "shell/plan_shell_services.h"
#include "core/program/program_identity.h"
#include "shell/startup.h"

namespace {

// A small bar of the same shape: File, Edit, Design, 3D view, View, Window, Help, holding the
// items the checks below look at.
HMENU MakeBar(bool systemMenuInFront) {
  HMENU bar = CreateMenu();
  if (systemMenuInFront) AppendMenu(bar, MF_POPUP, (UINT_PTR)CreatePopupMenu(), "");
  // The order of the titles fixes the positions on the bar: Edit is at 1 and Help at 6 without a
  // system menu in front, and each lies one place further with it.
  const char* titles[] = {"&File", "&Edit", "&Design", "&3D View", "&View", "&Window", "&Help"};
  for (const char* t : titles) {
    HMENU popup = CreatePopupMenu();
    if (std::strcmp(t, "&Edit") == 0) {
      // Ten commands fill positions 0 to 9, so the popups appended after them start at position
      // 10.
      const UINT ids[] = {5367, 5368, 18, 19, 20, 5199, 5215, 5216, 5271, 5326};
      for (UINT id : ids) AppendMenu(popup, MF_STRING, id, "x");
      // Fourteen empty popups take positions 10 to 23, which leaves 24 to 27 to the four commands
      // that follow.
      for (int pos = 10; pos < 24; ++pos) AppendMenu(popup, MF_POPUP, (UINT_PTR)CreatePopupMenu(), "sub");
      AppendMenu(popup, MF_STRING, 5168, "x");
      AppendMenu(popup, MF_STRING, 5169, "x");
      AppendMenu(popup, MF_STRING, 5170, "x");
      AppendMenu(popup, MF_STRING, 5171, "x");
    }
    if (std::strcmp(t, "&View") == 0)
      for (UINT id : {5044u, 5045u, 5275u, 5276u, 5277u, 5278u, 5279u, 5291u, 5292u, 5293u, 5294u, 5189u, 5190u,
                      5442u})
        AppendMenu(popup, MF_STRING, id, "x");
    // The bar owns the popup from here on, so the DestroyMenu(bar) at the end of a test frees the
    // popups too.
    AppendMenu(bar, MF_POPUP, (UINT_PTR)popup, t);
  }
  return bar;
}

// The main menu as Casarix loads it from its resources, with a maximised design window's system
// menu in front when asked.
HMENU LoadProgramBar(bool systemMenuInFront) {
  HMENU bar = LoadMenu(GetModuleHandle(nullptr), MAKEINTRESOURCE(128));
  // Inserting at position 0 moves every popup of the loaded bar one place to the right, as a
  // maximised design window does.
  if (bar && systemMenuInFront) InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP, (UINT_PTR)CreatePopupMenu(), "");
  return bar;
}

// The position of the item with this text in the menu, or -1.
int PositionOf(HMENU menu, const std::string& text) {
  // The whole text has to match, with its ampersand, its tab and its shortcut: "&Select
  // All\tCtrl+A" is found, "Select All" is not.
  for (int pos = 0, n = GetMenuItemCount(menu); pos < n; ++pos) {
    char buffer[128] = {};
    // Reading by position reaches the popups as well, which have no command number to ask for.
    GetMenuString(menu, pos, buffer, sizeof buffer, MF_BYPOSITION);
    if (text == buffer) return pos;
  }
  return -1;
}

// By command the search goes down into the popups, so the tests can pass the bar itself. By
// position it looks at the given menu alone.
bool Grayed(HMENU menu, UINT item, UINT by = MF_BYCOMMAND) { return GetMenuState(menu, item, by) & MF_GRAYED; }
bool Checked(HMENU menu, UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED; }
// The buffer starts zeroed, so an item that is not in the menu gives an empty text.
std::string Text(HMENU menu, UINT id) {
  char buffer[128] = {};
  GetMenuString(menu, id, buffer, sizeof buffer, MF_BYCOMMAND);
  return buffer;
}

// Gives each test a running user interface from the base class and a design from ObjectTest, which
// is held as a member. The global undo ring is saved and put back, so a test may overwrite its
// slots and labels.
class MenuStatesTest : public casarix::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The design is made after the user interface is up, and TearDown takes the two away in the
    // reverse order.
    objects_ = std::make_unique<Objects>();
    objects_->SetUp();
    savedRing_ = ActiveUndoRing;
    ResetMemoryStream();  // nothing copied, whatever ran before
  }
  void TearDown() override {
    ActiveUndoRing = savedRing_;
    objects_->TearDown();
    objects_.reset();
    UiTest::TearDown();
  }
  struct Objects : ObjectTest {
    // The test framework's base class leaves TestBody pure virtual; the empty body lets this
    // struct be created as an ordinary object. The using lines below open the fixture's members to
    // the tests here.
    void TestBody() override {}
    using ObjectTest::design;
    using ObjectTest::Make;
    using ObjectTest::SetUp;
    using ObjectTest::TearDown;
  };
  std::unique_ptr<Objects> objects_;
  UndoRing savedRing_;
};

// Each bar layout meets both selection states and both end floors. The items are looked up by
// command, so the answers must be the same with and without the system menu in front.
TEST_F(MenuStatesTest, SelectionFloorsAndPasteByBarLayout) {
  // The floors are known by their place: renamed ones behave the same.
  struct Case {
    bool systemMenu;
    bool selection;
    int workingFloor;  // place of the working floor
  } cases[] = {{false, false, 0}, {false, true, 2}, {true, true, 0}, {true, false, 2}};
  DesignRecord* d = objects_->design();
  const char* names[3] = {"Erdgeschoss", "Obergeschoss", "Dachgeschoss"};
  for (int i = 0; i < 3; ++i) std::strcpy(LayerAtPosition(i)->name, names[i]);
  // Kept so that every round, and the fixture's TearDown, finds the design with the working floor
  // it started with.
  LayerRecord* const first = d->workingFloor;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.workingFloor) + (c.systemMenu ? " maximised" : "") + (c.selection ? " selected" : ""));
    ObjectRecord* o = c.selection ? objects_->Make(1, {{0, 0, 0}}) : nullptr;
    // One selected point is enough for the object to count as a selection.
    if (o) o->firstPoint->selected = 1;
    d->workingFloor = LayerAtPosition(c.workingFloor);
    // Loaded afresh in each round, so no grey state is carried over from the case before.
    HMENU bar = LoadProgramBar(c.systemMenu);
    ASSERT_NE(bar, nullptr);
    UpdateMenuStates(bar, d);
    for (UINT id : {18u, 19u, 5199u, 5215u, 5216u, 5271u, 5326u}) EXPECT_EQ(Grayed(bar, id), !c.selection) << id;
    EXPECT_TRUE(Grayed(bar, 20));  // nothing copied
    // The cases use places 0 and 2 of three floors, so "not lowest" means the highest here. At
    // place 0 the items 5169 and 5171 are grey, at place 2 the items 5168 and 5170 are. A case
    // with the middle floor would need other expectations.
    const bool lowest = c.workingFloor == 0;
    EXPECT_EQ(Text(bar, 5169), "Lower Floor");
    EXPECT_EQ(Text(bar, 5170), "Upper Floor");
    EXPECT_EQ(Grayed(bar, 5169), lowest);
    EXPECT_EQ(Grayed(bar, 5171), lowest);
    EXPECT_EQ(Grayed(bar, 5168), !lowest);
    EXPECT_EQ(Grayed(bar, 5170), !lowest);
    d->workingFloor = first;
    // The object stays in the design after its round. Were its point left selected, the case
    // {true, false, 2}, which follows {true, true, 0}, would still find a selection.
    if (o) o->firstPoint->selected = 0;
    DestroyMenu(bar);
  }
}

TEST_F(MenuStatesTest, EditPopupsGreyedByPositionMissedTheProgramsMenu) {
  // The Edit popups that act on the selection were greyed at fixed positions that the program's
  // own menu does not have: with nothing selected Align To Grid, Copy To Floor and Move To Floor
  // stayed enabled and Move Entire Plan... was greyed.
  struct Item {
    const char* text;
    bool followsSelection;
  } items[] = {
      {"&Nudge", true},          {"Mo&ve...", true},          {"&Rotate...", true},
      {"F&lip", true},           {"M&irror", true},           {"Align To &Grid", true},
      {"Cop&y To Floor", true},  {"&Move To Floor", true},    {"Move To Pl&an", true},
      {"Undo Preferences...", false}, {"&Select All\tCtrl+A", false}, {"Move &Entire Plan...", false},
      {"R&otate Entire Plan...", false}, {"Flip Entire &Plan", false},
  };
  DesignRecord* d = objects_->design();
  for (bool systemMenu : {false, true}) {
    for (bool selection : {false, true}) {
      SCOPED_TRACE(std::string(systemMenu ? "maximised" : "") + (selection ? " selected" : " nothing selected"));
      ObjectRecord* o = selection ? objects_->Make(1, {{0, 0, 0}}) : nullptr;
      if (o) o->firstPoint->selected = 1;
      HMENU bar = LoadProgramBar(systemMenu);
      ASSERT_NE(bar, nullptr);
      // Edit is the second popup of the loaded bar, and the third when the system menu stands in
      // front.
      HMENU edit = GetSubMenu(bar, systemMenu ? 2 : 1);
      UpdateMenuStates(bar, d);
      for (const Item& item : items) {
        // Found by text, so items may be added to or moved within the Edit menu without touching
        // this test, while a changed text stops it at the assertion.
        const int pos = PositionOf(edit, item.text);
        ASSERT_GE(pos, 0) << item.text;
        // Grey is expected in one combination alone: an item that follows the selection, with
        // nothing selected. "Move &Entire Plan..." must therefore stay enabled in all four rounds.
        EXPECT_EQ(Grayed(edit, pos, MF_BYPOSITION), item.followsSelection && !selection) << item.text;
      }
      if (o) o->firstPoint->selected = 0;
      DestroyMenu(bar);
    }
  }
}

// Nothing is selected here, so an update that did run would grey item 18 and replace the text "x"
// of item 5367. Finding both as they were made shows that the call returned early.
TEST_F(MenuStatesTest, NothingChangesWithoutADesignOrCanvas) {
  HMENU bar = MakeBar(false);
  // BuildUndoRedoMenuTexts takes no menu but works on the global one, so the small bar stands in
  // for it during the test.
  HMENU savedMenu = MainMenu;
  MainMenu = bar;
  DesignRecord* saved = ActiveDesign;
  ActiveDesign = nullptr;
  BuildUndoRedoMenuTexts();
  EXPECT_FALSE(Grayed(bar, 18));
  EXPECT_EQ(Text(bar, 5367), "x");
  // The design comes back before the canvas is taken away, so the second call has the missing
  // canvas as its one reason to do nothing.
  ActiveDesign = saved;
  ActivePlanCanvas = nullptr;
  BuildUndoRedoMenuTexts();
  EXPECT_FALSE(Grayed(bar, 18));
  // The global gets its own menu back first, so it does not name a destroyed bar.
  MainMenu = savedMenu;
  DestroyMenu(bar);
}

TEST_F(MenuStatesTest, ChecksFromTheDesignSettings) {
  DesignRecord* d = objects_->design();
  // Quality 4, 10, 15 and 24 each belong to an item of their own. The viewing methods 0 and 3
  // share one: both check 5442.
  struct Case {
    int32_t quality;
    int16_t viewing;
    UINT qualityItem, viewingItem;
  } cases[] = {{4, 1, 5291, 5189}, {10, 2, 5292, 5190}, {24, 3, 5294, 5442}, {15, 0, 5293, 5442}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    // Grid on and snap off: with equal values, two swapped checks would go unnoticed.
    d->settings->gridVisible = 1;
    d->settings->snapToGrid = 0;
    d->settings->finalQualityLevel = c.quality;
    d->settings->viewingMethod = c.viewing;
    HMENU bar = MakeBar(false);
    UpdateMenuStates(bar, d);
    EXPECT_TRUE(Checked(bar, 5044));
    EXPECT_FALSE(Checked(bar, 5045));
    EXPECT_TRUE(Checked(bar, 5275));
    EXPECT_FALSE(Checked(bar, 5276));
    // Going through the whole group also proves that the other items are unchecked.
    for (UINT id : {5291u, 5292u, 5293u, 5294u}) EXPECT_EQ(Checked(bar, id), id == c.qualityItem) << id;
    for (UINT id : {5189u, 5190u, 5442u}) EXPECT_EQ(Checked(bar, id), id == c.viewingItem) << id;
    DestroyMenu(bar);
  }
}

TEST_F(MenuStatesTest, FloorChecksFromShownAndWorkingFlags) {
  // The second and fourth cases show one floor, and it is the working one, so `onlyWorking` holds.
  // In the third, two of three floors are shown, so neither `all` nor `onlyWorking` does.
  struct Case {
    uint8_t shown[3], active[3];
    UINT working;
    bool all, onlyWorking;
  } cases[] = {{{1, 1, 1}, {1, 0, 0}, 5275, true, false},
               {{0, 1, 0}, {0, 1, 0}, 5276, false, true},
               {{1, 1, 0}, {0, 1, 0}, 5276, false, false},
               {{0, 0, 1}, {1, 0, 1}, 5277, false, true},  // the last working floor counts
               {{1, 0, 0}, {0, 0, 0}, 5275, false, true}};  // none working: the first floor
  const char* names[3] = {"First Floor", "Second Floor", "Third Floor"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.working);
    for (int i = 0; i < 3; ++i) {
      // The fixture's floors must carry these three names; the assertion stops the test before a
      // null floor is written to.
      LayerRecord* floor = FindLayerByName(names[i]);
      ASSERT_NE(floor, nullptr);
      floor->shown = c.shown[i];
      // Only the flags change; the design's workingFloor pointer is left alone, so the expected
      // checks follow from the flags.
      floor->active = c.active[i];
    }
    HMENU bar = MakeBar(false);
    UpdateMenuStates(bar, objects_->design());
    for (UINT id : {5275u, 5276u, 5277u}) EXPECT_EQ(Checked(bar, id), id == c.working) << id;
    EXPECT_EQ(Checked(bar, 5278), c.all);
    EXPECT_EQ(Checked(bar, 5279), c.onlyWorking);
    DestroyMenu(bar);
  }
}

TEST_F(MenuStatesTest, HighlightShowsTheCommandsHelp) {
  // In `shown`, -1 is the default text. For a popup `id` is its position on the menu and not a
  // command, so 3 must not be looked up as one. The last case has a plain command, and the open
  // pane popup alone turns it to the default.
  struct Case {
    UINT flags, id;
    uint8_t panePopup;
    int32_t shown;
  } cases[] = {{MF_HILITE, 5044, 0, 5044},
               {MF_HILITE | MF_POPUP, 3, 0, -1},
               {MF_HILITE | MF_SYSMENU, 0xF060, 0, -1},
               {0xFFFF, 0, 0, -1},  // the menu closed
               {MF_HILITE, 5045, 1, -1}};
  const uint8_t savedPopup = PanePopupMenuOpen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A value that no case expects, so a handler that leaves the field untouched fails.
    StatusHelpShown = 12345;
    PanePopupMenuOpen = c.panePopup;
    // The message carries the item in the low word and the flags in the high word. 0xFFFF with a
    // zero lParam is how a closing menu reports itself.
    HandleMenuSelect(MAKEWPARAM(c.id, c.flags), 0);
    EXPECT_EQ(StatusHelpShown, c.shown);
  }
  PanePopupMenuOpen = savedPopup;
  StatusHelpShown = kDefaultStatusHelp;
}

TEST_F(MenuStatesTest, AboutStaysTheLastHelpItem) {
  HMENU bar = MakeBar(false);
  HMENU help = GetSubMenu(bar, 6);
  AppendMenu(help, MF_STRING, 5113, "About");
  // Placed after About on purpose: the update has to bring About back to the end.
  AppendMenu(help, MF_STRING, 9, "Other");
  // The second round starts with About already last. The count must still be 2, so opening the
  // menu repeatedly neither adds nor loses an item.
  for (int open = 0; open < 2; ++open) {
    UpdateMenuStates(bar, objects_->design());
    const int n = GetMenuItemCount(help);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(GetMenuItemID(help, n - 1), 5113u);
    EXPECT_EQ(Text(bar, 5113), std::string("About ") + ProgramTitle + "...");
  }
  DestroyMenu(bar);
}

TEST_F(MenuStatesTest, UndoAndRedoTextsFollowTheRing) {
  // With current 2 and last 3, Undo names the step of slot 1, "Move", and Redo that of slot 2,
  // "Rotate". Undo is grey when current equals first, Redo when current equals last.
  struct Case {
    int32_t first, current, last;
    const char* undo;
    bool undoGrayed;
    const char* redo;
    bool redoGrayed;
  } cases[] = {
      {1, 1, 1, "&Undo\tCtrl+Z", true, "&Redo\tCtrl+Y", true},
      {1, 2, 2, "&Undo Move\tCtrl+Z", false, "&Redo\tCtrl+Y", true},
      {1, 2, 3, "&Undo Move\tCtrl+Z", false, "&Redo Rotate\tCtrl+Y", false},
      {24, 1, 1, "&Undo Wrap\tCtrl+Z", false, "&Redo\tCtrl+Y", true},  // the step before slot 1 is the last slot's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.undo);
    UndoRing& ring = ActiveUndoRing;
    // Slots run from 1 to the capacity, so one step back from slot 1 is slot 25, labelled "Wrap".
    ring.capacity = 25;
    ring.first = c.first;
    ring.current = c.current;
    ring.last = c.last;
    // The labels are filled in every case, also where no step exists. In the first one slot 1 says
    // "Move", yet Redo must show its bare text.
    std::strcpy(ring.labels[1], "Move");
    std::strcpy(ring.labels[2], "Rotate");
    std::strcpy(ring.labels[25], "Wrap");
    HMENU bar = MakeBar(false);
    UpdateMenuStates(bar, objects_->design());
    EXPECT_EQ(Text(bar, 5367), c.undo);
    EXPECT_EQ(Grayed(bar, 5367), c.undoGrayed);
    EXPECT_EQ(Text(bar, 5368), c.redo);
    EXPECT_EQ(Grayed(bar, 5368), c.redoGrayed);
    DestroyMenu(bar);
  }
}

TEST_F(MenuStatesTest, CaptionsByViewMode) {
  DesignRecord* d = objects_->design();
  std::strcpy(d->workingFloor->name, "Second Floor");
  const std::string longPath(245, 'a');
  // The path counts only in modes 5100 and 5101. There a missing path and one of 245 characters
  // both give "Untitled", while modes 5102 and 5103 ignore the path they are given.
  struct Case {
    const char* path;
    int16_t mode;
    const char* caption;  // null: the caption is kept
  } cases[] = {{"/home/a/house.cxd", 5100, "/home/a/house.cxd"},
               {nullptr, 5101, "Untitled (X-Y)"},
               {longPath.c_str(), 5100, "Untitled"},
               {"/home/a/house.cxd", 5102, "X-Y"},
               {"/home/a/house.cxd", 5103, "Second Floor"},
               {"/home/a/house.cxd", 4000, nullptr}};
  char* savedPath = d->filePath;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The design merely borrows the case's text, which it must not free; its own pointer is put
    // back after the loop, before TearDown takes the design.
    d->filePath = const_cast<char*>(c.path);
    d->settings->planViewMode = c.mode;
    // Reset in each round, so a true value can come only from this call.
    bool keep = false;
    const std::string caption = DesignWindowCaption(d, &keep);
    EXPECT_EQ(keep, c.caption == nullptr);
    if (c.caption) {
      EXPECT_EQ(caption, c.caption);
    }
  }
  d->filePath = savedPath;
}

}  // namespace
