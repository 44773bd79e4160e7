// The navigation strip and its menus through real windows and category files of the test's own:
// the rows each library shows (display names from the category file, folder names otherwise,
// search labels, groups), their shortening, layout and tool tips, the menus of each row with their
// checks, and what each command does to the library state and the bar.
#include "library/library_nav_strip.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/testing/program_folder.h"
#include "files/toolpod_categories.h"
#include "library/item_info_dialogs.h"
#include "library/library_bar.h"
#include "library/library_dialogs.h"
#include "library/library_entries.h"
#include "library/library_entry_window.h"
#include "library/library_nav_menus.h"
#include "library/library_navigator.h"
#include "library/library_services.h"
#include "library/library_state.h"
#include "library/object_search.h"
#include "library/organizers/category_organizers.h"
#include "library/testing/library_shelves.h"
#include "library/testing/navigation_tips.h"
#include "plan/testing/plan_fixture.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/frame_panes.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "services/shell_requests.h"

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Display names and folder names differ on purpose: a category path holds the folders
// ("Kitchen\Cabinets"), while a subcategory section is headed by the group's display name,
// [Kitchens]. Outdoor has no section of its own, so it is a group without subcategories. Pantry
// and Garage are absent, which lets a test reach the fallback to folder names.
constexpr const char* kObjectCategories =
    "[Object]\n1Object=Kitchens\n1ObjectDirectory=Kitchen\n2Object=Outdoor\n2ObjectDirectory=Outdoor\n"
    "3Object=Bath\n3ObjectDirectory=Bath\n"
    "[Kitchens]\n1Kitchens=Base Cabinets\n1KitchensDirectory=Base\n2Kitchens=Wall Cabinets\n2KitchensDirectory=Cabinets\n"
    "[Bath]\n1Bath=Tubs\n1BathDirectory=Tubs\n";

// The strip, the bar and the library state live in globals, so each test starts from what SetUp
// puts there and TearDown must take its windows and texts out again. Tests drive the strip through
// Show and MenuOfRow and read the result back from the same globals.
class LibraryNavTest : public plan_testing::PlanTest {
 protected:
  // The base SetUp comes first because the windows below are created with its frame_ as their
  // parent or owner.
  void SetUp() override {
    PlanTest::SetUp();
    folder_ = std::make_unique<ScopedProgramFolder>();
    folder_->WriteText("ObjectCat.ini", kObjectCategories);
    // Window classes last for the whole process. From the second test on RegisterClass fails for
    // these names and the first registration goes on serving, which is why its result is not
    // looked at.
    for (const char* name : {"SymEntryClass", "SymbarClass", "libraryNavClass"}) {
      WNDCLASS wc{};
      wc.lpfnWndProc = std::strcmp(name, "SymEntryClass") == 0 ? LibraryEntryWindowProc
                       : std::strcmp(name, "SymbarClass") == 0  ? LibraryBarWindowProc
                                                                : LibraryNavWindowProc;
      wc.style = CS_OWNDC;
      wc.lpszClassName = name;
      RegisterClass(&wc);
    }
    tips_ = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, frame_, nullptr, nullptr,
                           nullptr);
    TheProgram().toolTip = tips_;
    TheProgram().frame = frame_;
    LibraryItemBar = CreateWindowEx(0, "SymbarClass", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 600, 100, 90, 300, frame_,
                                    nullptr, nullptr, nullptr);
    // Created without WS_VISIBLE, unlike the bar, so the strip is seen only once an update has
    // shown it.
    LibraryNavWindow = CreateWindowEx(WS_EX_TOOLWINDOW, "libraryNavClass", "library navigation", WS_CHILD, 580, 24, 104,
                                      25, frame_, nullptr, nullptr, nullptr);
    ResetLibraryState();
    // Groups 0 and 1 are special to the strip (hidden, and the add-on category alone), so tests
    // start in a group that shows the library rows.
    CurrentToolGroup = 2;
    // A choice still queued by an earlier test would otherwise answer the first menu opened here.
    casarix::ClearMenuScript();
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    // The measure is a plain function pointer kept outside the fixture, so one set by a test would
    // go on measuring in the next.
    SetNavigationTextMeasure(nullptr);
    // The three windows hang from frame_, so they go before PlanTest::TearDown, and the globals
    // are emptied at once so that nothing keeps a handle to a destroyed window.
    DestroyWindow(LibraryNavWindow);
    DestroyWindow(LibraryItemBar);
    DestroyWindow(tips_);
    LibraryNavWindow = LibraryItemBar = nullptr;
    TheProgram().toolTip = TheProgram().frame = nullptr;
    ObjectSearchText.clear();
    PlantSearchText.clear();
    CustomPlantSearchText.clear();
    ResetLibraryState();
    CurrentToolGroup = 1;
    folder_.reset();
    PlanTest::TearDown();
  }
  // Kind, page and category must all be in place before the update, which derives the rows from
  // them. Leaving out the category writes an empty one for a kind that has folders, so a path from
  // an earlier Show does not survive.
  void Show(int16_t kind, int16_t page, const char* category = "") {
    SetLibraryKindAndPage(kind, page);
    if (FindLibraryFolderKind(kind)) CurrentCategory(kind) = category;
    UpdateLibraryNavigation();
  }
  static std::vector<std::string> Rows() { return {NavLibraryText, NavCategoryText, NavSubcategoryText}; }
  // A hidden window keeps its rectangle, so visibility is asked separately and a hidden strip
  // counts as 0. IsWindowVisible also needs every parent to be visible.
  static int Height() {
    RECT r{};
    GetWindowRect(LibraryNavWindow, &r);
    return IsWindowVisible(LibraryNavWindow) ? r.bottom - r.top : 0;
  }
  // The items of the menu the row opens (separators "-", "*" before a checked one, "!" before a
  // disabled one), answered with `choice`.
  std::vector<std::string> MenuOfRow(int row, UINT choice = 0) {
    // The answer is queued before the menu opens, because the call below returns only after the
    // menu has closed. The default 0 is what a menu gives when it is dismissed without a choice.
    casarix::ScriptMenuChoice(choice);
    // The log keeps the menus of earlier calls. If its size has not grown, this row opened none,
    // and the empty list is returned instead of the previous menu's items.
    const size_t before = casarix::MenuTrackLog().size();
    // The row's rectangle in client pixels: row 2 runs from 17 to 33.
    RECT rect{0, 17 * (row - 1), 100, 17 * row - 1};
    ShowLibraryNavigationMenu(&rect, LibraryNavWindow, row);
    std::vector<std::string> items;
    if (casarix::MenuTrackLog().size() == before) return items;
    for (const casarix::MenuItemSeen& i : casarix::MenuTrackLog().back().items) {
      if (i.state & MF_SEPARATOR) {
        items.push_back("-");
        continue;
      }
      // The check mark comes before the disabled mark, so an item that is both reads "*!Kitchens".
      items.push_back(std::string((i.state & MF_CHECKED) ? "*" : "") + ((i.state & MF_DISABLED) ? "!" : "") + i.text);
    }
    return items;
  }

  // Held by pointer so that TearDown can end the program folder before the base fixture is taken
  // down.
  std::unique_ptr<ScopedProgramFolder> folder_;
  HWND tips_ = nullptr;
};

using Strings = std::vector<std::string>;

// "Kitchen\Cabinets" is looked up in two steps: Kitchen gives Kitchens in [Object], then Cabinets
// gives Wall Cabinets in [Kitchens]. With "Kitchen\Pantry" the second step finds nothing and both
// rows fall back, so row 2 reads "Kitchen" although its group has a display name.
TEST_F(LibraryNavTest, RowsTakeTheCategoryFilesNamesOrTheFolders) {
  struct Case {
    const char* category;
    Strings rows;
  };
  for (const Case& c : {Case{"Kitchen\\Cabinets", {"3D Object Library", "Kitchens", "Wall Cabinets"}},
                        Case{"Outdoor", {"3D Object Library", "Outdoor", ""}},
                        Case{"Kitchen\\Pantry", {"3D Object Library", "Kitchen", "Pantry"}},
                        Case{"Garage\\Tools", {"3D Object Library", "Garage", "Tools"}}}) {
    Show(kCmdLibraryObjects, 3, c.category);
    EXPECT_EQ(Rows(), c.rows) << c.category;
  }
  // The last case was "Garage\Tools", so the rows keep their menus even when the category file
  // does not know the path.
  EXPECT_EQ(NavRowHasMenu[0] + NavRowHasMenu[1] + NavRowHasMenu[2], 3);
  EXPECT_EQ(Height(), 17 * 3 + 17) << "three rows and Snapdrop";

  // Search mode shows the label while there is a word.
  ObjectSearchShown = 1;
  Show(kCmdLibraryObjects, 3, "Outdoor");
  EXPECT_EQ(Rows(), (Strings{"3D Object Library", "Outdoor", ""})) << "no word: the category";
  ObjectSearchText = "sofa";
  UpdateLibraryNavigation();
  EXPECT_EQ(Rows(), (Strings{"3D Object Library", "Search: \"sofa\"", ""}));
  EXPECT_EQ(NavRowHasMenu[1], 1);
}

TEST_F(LibraryNavTest, RowsOfTheBuiltInLibrariesAndTheToolGroups) {
  struct Case {
    int16_t kind, page;
    int32_t group;  // the page's first id
    Strings rows;
  };
  const std::vector<Case> cases = {
      {kCmdLibraryCustomColors, 1, 24, {"Custom Colors", "Summer Colors", ""}},
      {kCmdLibraryMaterials, 2, 1700, {"Tarvo Library", "Fabric", ""}},
      {kCmdLibraryPlants, 4, 5000, {"Tarvo Library", "Shrubs", ""}},
      {kCmdLibraryMouldings, 7, 300, {"Wainscot", "", ""}},
      {kCmdLibraryTrim, 7, 100, {"Base Trim Library", "Standard Base Trim", ""}},
      {kCmdLibraryTrim, 7, 400, {"Crown Trim Library", "Standard Crown Trim", ""}},
  };
  for (const Case& c : cases) {
    // The first id picks the group's name. Colour groups hold 12 ids each, so 24 is the third,
    // Summer Colors. Trim and mouldings share mouldingFirst on page 7, where 100 is base trim, 300
    // wainscot and 400 crown trim.
    LibraryGroups.colourFirst = c.kind == kCmdLibraryCustomColors ? c.group : 0;
    if (c.kind == kCmdLibraryMaterials) LibraryGroups.materialFirst = c.group;
    if (c.kind == kCmdLibraryPlants) LibraryGroups.plantFirst = c.group;
    if (c.page == 7) LibraryGroups.mouldingFirst = c.group;
    Show(c.kind, c.page);
    EXPECT_EQ(Rows(), c.rows) << c.kind;
  }
  // The built-in plant search: its label with the lowered word.
  PlantSearchText = "maple";
  LibraryGroups.plantFirst = PlantSearchGroupId;
  Show(kCmdLibraryPlants, 4);
  EXPECT_EQ(Rows()[1], "Search: \"maple\"");

  // The colour ramp's letter follows its hue.
  for (const auto& [hue, text] : std::vector<std::pair<int, std::string>>{{0, "Color Ramp - A"}, {50, "Color Ramp - F"},
                                                                          {240, "Color Ramp - Y"}, {55, "Color Ramp"}}) {
    // One letter for every 10 degrees of hue: 50 / 10 = 5 gives F and 240 / 10 = 24 gives Y. A hue
    // between the steps, such as 55, gets no letter.
    settings()->ColourRampHue = hue;
    Show(kCmdLibraryColorRamp, 8);
    EXPECT_EQ(Rows()[0], text) << hue;
  }
  // Tool group 0 has no library: the strip hides. Group 1 shows the add-on category, no Snapdrop.
  CurrentToolGroup = 0;
  Show(0, 0);
  EXPECT_EQ(Height(), 0);
  CurrentToolGroup = 1;
  ToolpodCategoryFilter = "Kitchen";
  Show(0, 0);
  EXPECT_EQ(Rows(), (Strings{"Kitchen", "", ""}));
  EXPECT_EQ(Height(), 17);
  ToolpodCategoryFilter.clear();
}

// The checks in the command table are lambdas without captures, so they cannot call the fixture's
// settings() and go through this free function instead.
DesignSettings* Settings() { return ActiveSettings(); }

TEST_F(LibraryNavTest, LongTextsEndInDotsUntilTheyFit) {
  // Six pixels a character plus the 2 of the measure.
  SetNavigationTextMeasure([](HWND, const char* text) { return int(std::strlen(text)) * 6 + 2; });
  struct Case {
    const char* text;
    int width;
    const char* shown;
  };
  // The text must stay below the width less 14. For 100 the limit is 86: 13 characters measure 13
  // * 6 + 2 = 80 and pass, while 14 measure exactly 86 and do not. At width 10 nothing can fit, so
  // only the five-character floor ends the shortening.
  for (const Case& c : {Case{"Kitchen Cabinets", 200, "Kitchen Cabinets"},  // 98 < 186
                        Case{"Kitchen Cabinets", 100, "Kitchen Cabi..."},   // "Kitchen Cabi." is 80 < 86
                        Case{"Kitchen Cabinets", 40, "Ki..."},
                        Case{"Bath!", 10, "Bath!"},                         // five characters stay
                        Case{"Garden", 10, "Ga..."}}) {                    // down to five characters
    // The text is shortened in place, so each case works on its own writable copy.
    char text[kNavigationTextBytes];
    std::strcpy(text, c.text);
    ShortenNavigationText(LibraryNavWindow, text, c.width);
    EXPECT_STREQ(text, c.shown) << c.text << " " << c.width;
  }
}

// Tip ids are 100 plus the row, with 104 for the toggle. Row 3 starts at 2 * 17 = 34; the toggle's
// tip starts at 53, 2 pixels below the end of the rows at 51.
TEST_F(LibraryNavTest, ToolTipsCoverTheRowsShown) {
  Show(kCmdLibraryObjects, 3, "Kitchen\\Cabinets");
  auto tip = [&](UINT id, RECT* rect) { return library_testing::NavigationTipText(tips_, LibraryNavWindow, id, rect); };
  RECT r{};
  EXPECT_EQ(tip(101, &r), "3D Object Library");
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(tip(103, &r), "Wall Cabinets");
  EXPECT_EQ(r.top, 34);
  EXPECT_EQ(tip(104, &r), "Snapdrop Toggle (Ctrl+D)");
  EXPECT_EQ(r.top, 53);
}

TEST_F(LibraryNavTest, TheMenusOfEachLibrary) {
  struct Case {
    int16_t kind, page;
    int row;
    Strings items;
  };
  // With the filter on, the plant menu checks "View Floraseek Selection" instead of "View All
  // Plants".
  settings()->PlantFilterOn = 1;
  const std::vector<Case> cases = {
      {kCmdLibraryObjects, 3, 1, {"*3D Object Library", "2D Symbol Library", "Accessories Library", "-", "3D Sortarium..."}},
      {kCmdLibrarySymbols, 12, 1, {"3D Object Library", "*2D Symbol Library", "Accessories Library", "-", "Symbol Organizer..."}},
      {kCmdLibraryTemplates, 6, 1, {"Template Organizer...", "Create Template..."}},
      {kCmdLibraryCustomColors, 1, 2,
       {"*Winter Colors", "Spring Colors", "Summer Colors", "Fall Colors", "-", "Contemporary", "Gray Tones"}},
      {kCmdLibraryMouldings, 7, 2, {}},
      {kCmdLibraryPlants, 4, 1,
       {"*Tarvo Library", "Custom Library", "-", "Floraseek...", "*View Floraseek Selection", "View All Plants", "-",
        "U.S. (Cont.) Hardiness Zones...", "Alaska/Hawaii Hardiness Zones...", "Canadian Hardiness Zones...",
        "European Hardiness Zones...", "Australian Hardiness Zones..."}},
      {kCmdLibraryMaterials, 2, 1, {"*Tarvo Material Library", "Custom Material Library"}},
  };
  for (const Case& c : cases) {
    Show(c.kind, c.page);
    EXPECT_EQ(MenuOfRow(c.row), c.items) << c.kind << " row " << c.row;
  }
  // Objects: the group holding the current category is checked and cannot be chosen again; the
  // search item follows the categories.
  ObjectSearchText = "sofa";
  Show(kCmdLibraryObjects, 3, "Kitchen\\Cabinets");
  EXPECT_EQ(MenuOfRow(2), (Strings{"*!Kitchens", "Outdoor", "Bath", "-", "Search Word: \"sofa\"", "-",
                                   "Search 3D Objects..."}));
  EXPECT_EQ(MenuOfRow(3), (Strings{"Base Cabinets", "*Wall Cabinets"}));
}

TEST_F(LibraryNavTest, ChoosingACategoryOrGroupFillsItsPage) {
  // The two categories chosen below need an item on their shelves, or the bar would have nothing
  // to show for them.
  library_testing::WriteShelfItem(kCmdLibraryObjects, "Bath\\Tubs");
  library_testing::WriteShelfItem(kCmdLibraryObjects, "Outdoor");
  Show(kCmdLibraryObjects, 3, "Kitchen\\Cabinets");
  // A scroll position left from the old category must be dropped when another one is chosen.
  SavedScrollPosition(3) = 50;
  // The group item leads to the group's first subcategory.
  MenuOfRow(2, 3);
  EXPECT_EQ(CurrentCategory(kCmdLibraryObjects), "Bath\\Tubs");
  EXPECT_EQ(SavedScrollPosition(3), 0);
  EXPECT_TRUE(library_testing::BarShowsCategory("Tubs"));
  EXPECT_EQ(Rows(), (Strings{"3D Object Library", "Bath", "Tubs"}));
  // Choosing a category leaves search mode.
  ObjectSearchShown = 1;
  ObjectSearchText = "sofa";
  MenuOfRow(2, 2);
  EXPECT_EQ(ObjectSearchShown, 0);
  EXPECT_EQ(CurrentCategory(kCmdLibraryObjects), "Outdoor");
  EXPECT_TRUE(library_testing::BarShowsCategory("Outdoor"));

  struct Case {
    int16_t kind, page;
    UINT id;
    int32_t first, count;  // the page's group after the command
    int16_t entryKind;
  };
  // For the built-in groups the command is the group's first id, except that Winter Colors, which
  // starts at 0, is command 1, because 0 means that nothing was chosen. The colour cases stand
  // last because the kind is checked after the loop.
  for (const Case& c : {Case{kCmdLibraryMaterials, 2, 1700, 1700, 135, 5}, Case{kCmdLibraryCustomTextures, 9, 1200, 1200, 16, 5},
                        Case{kCmdLibraryPlants, 4, 3700, 3700, 34, 6}, Case{kCmdLibraryCustomColors, 1, 1, 0, 12, 4},
                        Case{kCmdLibraryCustomColors, 1, 48, 48, 12, 4}}) {
    Show(c.kind, c.page);
    MenuOfRow(2, c.id);
    const int32_t first = c.kind == kCmdLibraryPlants      ? LibraryGroups.plantFirst
                          : c.kind == kCmdLibraryCustomColors ? LibraryGroups.colourFirst
                                                              : LibraryGroups.materialFirst;
    const int32_t count = c.kind == kCmdLibraryPlants ? LibraryGroups.plantCount
                          : c.kind == kCmdLibraryCustomColors ? 12
                                                              : LibraryGroups.materialCount;
    EXPECT_EQ(first, c.first) << c.id;
    EXPECT_EQ(count, c.count) << c.id;
    ASSERT_NE(library_testing::BarEntry(), nullptr) << c.id;
    EXPECT_EQ(library_testing::BarEntry()->kind, c.entryKind) << c.id;
  }
  EXPECT_EQ(LibraryKind, kCmdLibraryCustomColors);
  // Both libraries keep their group in materialFirst, so the group chosen also decides the kind
  // and page: 1700 is a material group and leads from page 9 to page 2.
  Show(kCmdLibraryCustomTextures, 9);
  MenuOfRow(2, 1700);
  EXPECT_EQ(LibraryKind, kCmdLibraryMaterials) << "a material group makes the material library current";
  EXPECT_EQ(LibraryPage, 2);
}

// Category commands run from 1 by position, so a file this long checks that 500 is still taken as
// a category and not as a fixed command. The two extra items are a separator and the search item.
TEST_F(LibraryNavTest, TheFiveHundredthCategoryCanBeChosen) {
  std::string file = "[Object]\n";
  for (int n = 1; n <= 500; ++n)
    file += std::to_string(n) + "Object=C" + std::to_string(n) + "\n" + std::to_string(n) + "ObjectDirectory=C" +
            std::to_string(n) + "\n";
  folder_->WriteText("ObjectCat.ini", file);
  Show(kCmdLibraryObjects, 3, "C1");
  const Strings items = MenuOfRow(2, 500);
  EXPECT_EQ(items.size(), 500u + 2u) << "500 categories, then the search item";
  EXPECT_EQ(CurrentCategory(kCmdLibraryObjects), "C500");
}

// Shared storage for the dialog hook, which writes the caption, and the check that reads it;
// neither lambda captures anything.
std::string& OpenedDialogCaption() {
  static std::string caption;
  return caption;
}

TEST_F(LibraryNavTest, FixedCommandsOfTheRowOneMenus) {
  struct Case {
    int16_t kind, page;
    int row;
    UINT id;
    void (*check)();
  };
  const std::vector<Case> cases = {
      {kCmdLibraryObjects, 3, 1, kNavSymbolLibrary, [] { EXPECT_EQ(ObjectLibraryChoice, 0); EXPECT_EQ(CurrentToolGroup, 2); }},
      {kCmdLibraryCustomColors, 1, 1, kNavColorRamp, [] { EXPECT_EQ(PaintLibraryChoice, 1); EXPECT_EQ(CurrentToolGroup, 6); }},
      {kCmdLibraryMaterials, 2, 1, kNavCustomMaterialLibrary, [] { EXPECT_EQ(MaterialLibraryChoice, 0); }},
      {kCmdLibraryTrim, 15, 1, kNavPanelingLibrary,
       [] {
         EXPECT_EQ(LibraryKind, kCmdLibraryMouldings);
         EXPECT_EQ(LibraryGroups.mouldingFirst, 200);
         EXPECT_EQ(PanelingChoice, 1);
         ASSERT_NE(library_testing::BarEntry(), nullptr);
         EXPECT_EQ(library_testing::BarEntry()->kind, 7);
       }},
      {kCmdLibraryTrim, 15, 2, kNavStandardBaseTrim,
       [] {
         EXPECT_EQ(LibraryPage, 7);
         EXPECT_EQ(StandardTrimChoice, 1);
         EXPECT_EQ(SavedSelection(7), -1);
       }},
      {kCmdLibraryPlants, 4, 1, kNavPlantFilterOff, [] { EXPECT_EQ(Settings()->PlantFilterOn, 0); }},
      {kCmdLibraryCustomPlants, 10, 1, kNavCustomPlantFilterOn,
       [] {
         EXPECT_EQ(Settings()->PlantFilterOn, 1);
         EXPECT_EQ(PlantSearchShown, 0);
       }},
      {kCmdLibraryTemplates, 6, 1, kNavTemplateOrganizer, [] { EXPECT_EQ(OpenedDialogCaption(), "Template Organizer"); }},
  };
  // An organizer the menus open is noted by its caption and closed.
  casarix::ModalDialogHook hook;
  hook.opened = [](HWND dialog) {
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    OpenedDialogCaption() = text;
    // Ending the dialog as soon as it opens lets its modal loop return; otherwise the menu command
    // would wait for a user.
    EndDialog(dialog, 1);
  };
  casarix::SetModalDialogHook(hook);
  for (const Case& c : cases) {
    // Group ids chosen by one case, such as 200 for paneling, must not decide the rows and menus
    // of the next.
    LibraryGroups = BuiltInLibraryGroups{};
    Show(c.kind, c.page);
    // The filter starts opposite to what the command should leave: on for kNavPlantFilterOff, off
    // for the others. A command that did nothing would therefore fail its check. PlantSearchShown
    // starts at 1 for the same reason.
    settings()->PlantFilterOn = c.id == kNavPlantFilterOff;
    PlantSearchShown = 1;
    // A failure inside check() is reported at the lambda's line, so the trace adds which command
    // was running.
    SCOPED_TRACE(c.id);
    const Strings items = MenuOfRow(c.row, c.id);
    ASSERT_FALSE(items.empty());
    c.check();
  }
  casarix::SetModalDialogHook({});
  PaintLibraryChoice = 2;
}

TEST_F(LibraryNavTest, AHardinessZoneItemGoesToTheFrameAndLeavesTheStrip) {
  std::vector<UINT> commands;
  // A window procedure cannot capture, so it reaches the test's list through a static pointer.
  static std::vector<UINT>* seen = &commands;
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_COMMAND) seen->push_back(LOWORD(w));
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "NavZoneCommands";
  RegisterClass(&wc);
  HWND commandSink = CreateWindowEx(0, "NavZoneCommands", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  // From here on commands meant for the frame arrive at the sink, which records them.
  TheProgram().frame = commandSink;
  Show(kCmdLibraryPlants, 4);
  // Written after Show, which fills the rows itself. Any later update would replace this marker,
  // so its survival proves that none ran.
  std::strcpy(NavLibraryText, "untouched");
  MenuOfRow(1, kCmdLibraryZonesEurope);
  EXPECT_EQ(commands, (std::vector<UINT>{kCmdLibraryZonesEurope}));
  EXPECT_STREQ(NavLibraryText, "untouched") << "no update after a map";
  EXPECT_EQ(PopupMenuActive, 0);
  // The real frame is put back before the sink is destroyed, so the program does not hold a dead
  // handle.
  TheProgram().frame = frame_;
  DestroyWindow(commandSink);
}

TEST_F(LibraryNavTest, PressesOpenTheRowsMenuAndTurnSnapdropOver) {
  Show(kCmdLibraryObjects, 3, "Kitchen\\Cabinets");
  // Queued before the press, because SendMessage returns only after the menu opened by the press
  // has closed.
  casarix::ScriptMenuChoice(kNavSymbolLibrary);
  SendMessage(LibraryNavWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 8));
  EXPECT_EQ(ObjectLibraryChoice, 0);
  EXPECT_EQ(NavRowPressed[0], 0) << "unmarked when the menu closed";
  SnapdropMode = 0;
  // Three rows end at 3 * 17 = 51, so y = 59 falls in the toggle's band below them, while y = 8
  // above falls in row 1.
  SendMessage(LibraryNavWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 54 + 5));
  EXPECT_EQ(SnapdropMode, 1);
  SendMessage(LibraryNavWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 54 + 5));
  EXPECT_EQ(SnapdropMode, 0);
  ActiveDesign = nullptr;
  SendMessage(LibraryNavWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 54 + 5));
  EXPECT_EQ(SnapdropMode, 0) << "nothing without a design";
  // The fixture's own design is made active again before TearDown runs.
  ActiveDesign = design_;
}

}  // namespace
