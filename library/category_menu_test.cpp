/*
 * Writes category files into the test's program folder, builds the menu from them through the real
 * entry point, and compares the menu and the kind's table as short strings. The kind, page, search
 * flags, current categories and tables are program-wide state, so the fixture resets them before
 * and after each test, and the tests set the ones they depend on before building. Later tests
 * follow the same files through the toolbar window's creation and the reset to a first category.
 * The last one checks folder names and the paths of files lying beside an item's data file.
 */
#include "library/category_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "library/library_state.h"
#include "library/library_toolbar.h"
#include "platform/ui/menu.h"
#include "platform/ui/testing/ui_fixture.h"
#include "core/testing/program_folder.h"

namespace {

// The menu as text: items "name=id", checked ones with "*", submenus "name*{...}".
std::string Describe(HMENU menu) {
  std::string out;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    char text[256] = "";
    GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    if (!out.empty()) out += " ";
    out += text;
    // For an item that opens a submenu, GetMenuState puts the submenu's item count in the high
    // byte and the flags in the low one. MF_CHECKED lies in the low byte, so the same mask serves
    // both sorts of item.
    const bool checked = (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_CHECKED) != 0;
    // A submenu has no command id of its own, so it is described by its contents, nested to
    // whatever depth the menu has.
    if (HMENU sub = GetSubMenu(menu, i)) {
      out += std::string(checked ? "*" : "") + "{" + Describe(sub) + "}";
    } else {
      out += "=" + std::to_string(GetMenuItemID(menu, i)) + (checked ? "*" : "");
    }
  }
  return out;
}

std::string Table(char** table) {
  std::string out;
  // Stops at the first null slot, so a gap in the table would show up as missing paths. The bound
  // matters for a full table, which has no null to stop at.
  for (int i = 0; i < kCategorySlots && table[i]; ++i) out += (out.empty() ? "" : "|") + std::string(table[i]);
  return out;
}

class CategoryMenuTest : public casarix::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetLibraryState();
  }
  void TearDown() override {
    // Reset while the base fixture is still up, in the reverse of the order in SetUp.
    ResetLibraryState();
    UiTest::TearDown();
  }
  ScopedProgramFolder folder_;
};

TEST_F(CategoryMenuTest, TheMenuFollowsTheCategoryFile) {
  struct Case {
    const char* name;
    int16_t kind;
    const char* file;  // null: no category file
    // Matched without regard to case: "kitchen\\CABINETS" checks Cabinets and also the Kitchen
    // submenu that holds it.
    const char* current;
    // Ids count the choices offered, not the numbers in the file. In the Garden case Beds has no
    // directory, so Paths gets 1, Ponds 2, and Rooms, after the submenu, 3.
    const char* menu;
    // The filled slots joined with "|". A group with subcategories has no slot itself; its name is
    // the first part of its subcategories' paths.
    const char* table;
  } cases[] = {
      {"the example", 5248,
       "[Object]\n1Object=Kitchen\n1ObjectDirectory=Kitchen\n2Object=Bath\n2ObjectDirectory=Bath\n"
       "[Kitchen]\n1Kitchen=Cabinets\n1KitchenDirectory=Cabinets\n",
       "kitchen\\CABINETS", "Kitchen*{Cabinets=1*} Bath=2", "Kitchen\\Cabinets|Bath"},
      {"no file", 5248, nullptr, "", "", ""},
      {"empty file", 5248, "", "", "", ""},
      {"damaged file", 5248, "\x01\x02[[[=\n\xff\xfe", "", "", ""},
      {"numbering must start at 1", 5248, "[Object]\n2Object=Bath\n2ObjectDirectory=Bath\n", "", "", ""},
      {"a missing directory skips the entry", 5248,
       "[Object]\n1Object=Kitchen\n2Object=Bath\n2ObjectDirectory=Bath\n[Kitchen]\n1Kitchen=Cabinets\n"
       "1KitchenDirectory=Cabinets\n",
       "Bath", "Bath=1*", "Bath"},
      {"a skipped subcategory keeps the ids consecutive", 5250,
       "[Template]\n1Template=Garden\n1TemplateDirectory=Garden\n2Template=Rooms\n2TemplateDirectory=Rooms\n"
       "[Garden]\n1Garden=Beds\n2Garden=Paths\n2GardenDirectory=Paths\n3Garden=Ponds\n3GardenDirectory=Ponds\n",
       "", "Garden{Paths=1 Ponds=2} Rooms=3", "Garden\\Paths|Garden\\Ponds|Rooms"},
      {"the blank of the key word", 5410,
       "[Custom Materials]\n1Custom Materials=Brick\n1Custom MaterialsDirectory=Brick\n", "brick", "Brick=1*", "Brick"},
      {"Done ends the list", 5411,
       "[Symbol]\n1Symbol=Furniture\n1SymbolDirectory=Furniture\n2Symbol=Done\n3Symbol=Garden\n3SymbolDirectory=Garden\n",
       "", "Furniture=1", "Furniture"},
      {"unsafe directories are skipped", 5408,
       "[Plant]\n1Plant=Up\n1PlantDirectory=..\\..\\etc\n2Plant=Drive\n2PlantDirectory=C:Trees\n3Plant=Root\n"
       "3PlantDirectory=\\Trees\n4Plant=Star\n4PlantDirectory=Tr*es\n5Plant=Trees\n5PlantDirectory=Trees\n",
       "", "Trees=1", "Trees"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LibraryFolderKind* kind = FindLibraryFolderKind(c.kind);
    ASSERT_NE(kind, nullptr);
    // The file of the case before must go, or a case with a null file would read that one instead
    // of finding none.
    std::filesystem::remove(casarix::ResolvePath(casarix::GetProgramFolder() + kind->categoryFile));
    // categoryFile begins with the separator that joins it to the program folder; WriteText is
    // given the name without it.
    if (c.file) folder_.WriteText(kind->categoryFile + 1, c.file);
    LibraryKind = c.kind;
    // Set to the kind's own folder page, since on other pages the current category would go
    // unchecked.
    LibraryPage = kind->page;
    char** table = CategoryTable(c.kind);
    table[7] = static_cast<char*>(std::calloc(8, 1));  // a stale slot is freed
    HMENU menu = BuildCategoryMenu(c.current, table);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Describe(menu), c.menu);
    EXPECT_EQ(Table(table), c.table);
    // No case fills more than three slots, so a null here shows that the whole table was emptied
    // and not just the slots refilled.
    EXPECT_EQ(table[7], nullptr);
    DestroyMenu(menu);
  }
}

TEST_F(CategoryMenuTest, MarkingOnlyOnFolderPagesWithoutSearchResults) {
  folder_.WriteText("PlantCat.ini", "[Plant]\n1Plant=Trees\n1PlantDirectory=Trees\n");
  struct Case {
    int16_t page;
    // A search flag counts for its own page alone: the plant flag unmarks page 10 and the object
    // flag page 3, while page 6 stays marked with both set.
    uint8_t plantSearch, objectSearch;
    bool marked;
  } cases[] = {{10, 0, 0, true}, {10, 1, 0, false}, {3, 0, 1, false}, {3, 0, 0, true}, {17, 0, 0, true},
               {2, 0, 0, false}, {4, 0, 0, false}, {7, 0, 0, false}, {6, 1, 1, true}};
  // The kind and the file stay the same through all cases, so a difference in marking can come
  // from the page and the flags alone.
  LibraryKind = 5408;
  for (const Case& c : cases) {
    LibraryPage = c.page;
    PlantSearchShown = c.plantSearch;
    ObjectSearchShown = c.objectSearch;
    HMENU menu = BuildCategoryMenu("Trees", CategoryTable(5408));
    EXPECT_EQ(Describe(menu), c.marked ? "Trees=1*" : "Trees=1") << c.page;
    DestroyMenu(menu);
  }
}

TEST_F(CategoryMenuTest, NullArgumentsAndAnUnsetFolderChangeNothing) {
  folder_.WriteText("ObjectCat.ini", "[Object]\n1Object=Bath\n1ObjectDirectory=Bath\n");
  LibraryKind = 5248;
  char** table = CategoryTable(5248);
  table[0] = static_cast<char*>(std::calloc(4, 1));
  char* kept = table[0];
  EXPECT_EQ(BuildCategoryMenu(nullptr, table), nullptr);
  EXPECT_EQ(BuildCategoryMenu("", nullptr), nullptr);
  const std::string folder = casarix::GetProgramFolder();
  casarix::SetProgramFolder("");
  const bool unset = casarix::GetProgramFolder().empty();
  // Setting an empty folder may leave a folder in place, so the null result is expected just when
  // it really became empty. The table check below holds either way.
  if (unset) EXPECT_EQ(BuildCategoryMenu("", table), nullptr);
  casarix::SetProgramFolder(folder.c_str());
  // Compares the pointer, not the text: the slot must be neither freed nor replaced by any of the
  // refused calls.
  EXPECT_EQ(table[0], kept);
}

TEST_F(CategoryMenuTest, BeyondFiveHundredChoicesNothingMoreIsOffered) {
  std::string file = "[Door]\n";
  for (int n = 1; n <= 520; ++n)
    file += std::to_string(n) + "Door=D" + std::to_string(n) + "\n" + std::to_string(n) + "DoorDirectory=D" +
            std::to_string(n) + "\n";
  folder_.WriteText("DoorCat.ini", file);
  LibraryKind = 5413;
  HMENU menu = BuildCategoryMenu("", CategoryTable(5413));
  EXPECT_EQ(GetMenuItemCount(menu), kCategorySlots);
  // Id n leads to slot n - 1, so 500 is the last slot and gives the 500th entry. Ids 0 and 501
  // fall outside the table on either side.
  EXPECT_STREQ(CategoryOfCommand(5413, 500), "D500");
  EXPECT_EQ(CategoryOfCommand(5413, 501), nullptr);
  EXPECT_EQ(CategoryOfCommand(5413, 0), nullptr);
  EXPECT_TRUE(IsCategoryCommand(500));
  EXPECT_FALSE(IsCategoryCommand(501));
  DestroyMenu(menu);
}

// Start-up: the toolbar window's creation makes every kind's first category current.
TEST_F(CategoryMenuTest, TheToolbarWindowLoadsEveryKindAndTheResetGoesBackToTheFirstCategory) {
  folder_.WriteText("ObjectCat.ini",
                    "[Object]\n1Object=Kitchen\n1ObjectDirectory=Kitchen\n2Object=Bath\n2ObjectDirectory=Bath\n"
                    "[Kitchen]\n1Kitchen=Cabinets\n1KitchenDirectory=Cabinets\n");
  folder_.WriteText("AccessoriesCat.ini", "[Accessories]\n1Accessories=Shutters\n1AccessoriesDirectory=Shutters\n");
  folder_.WriteText("PaintCat.ini", "[Paint]\n1Paint=Warm\n1PaintDirectory=Warm\n");
  // A kind that has no folder to load here. Finding it unchanged afterwards shows that the
  // loading, which goes through the other kinds, puts the shown kind back.
  LibraryKind = 5251;
  // Values no reset would produce, so that a page that was reset can be told from one that was
  // left alone.
  SavedScrollPosition(3) = 90;
  SavedSelection(3) = 4;
  SavedScrollPosition(12) = 30;
  SavedSelection(12) = 2;
  WNDCLASS wc{};
  wc.lpfnWndProc = LibraryToolbarWindowProc;
  wc.lpszClassName = "ToolbarClassTest";
  RegisterClass(&wc);
  // CreateWindowEx sends WM_CREATE before it returns, so the results can be checked at once
  // without running a message loop.
  HWND toolbar = CreateWindowEx(0, "ToolbarClassTest", "", WS_POPUP, -1, -1, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(LibraryKind, 5251);
  // Kitchen is a group, so the first category is its first subcategory and not the group's own
  // folder.
  EXPECT_EQ(CurrentCategory(5248), "Kitchen\\Cabinets");
  EXPECT_EQ(SavedScrollPosition(3), 0);
  EXPECT_EQ(SavedSelection(3), -1);
  EXPECT_EQ(CurrentCategory(5417), "Shutters");
  EXPECT_EQ(SavedSelection(16), 1);
  EXPECT_EQ(CurrentCategory(5433), "Warm");
  EXPECT_EQ(SavedSelection(17), 1);
  // A kind without categories keeps its values.
  EXPECT_EQ(CurrentCategory(5411), "");
  EXPECT_EQ(SavedScrollPosition(12), 30);
  EXPECT_EQ(SavedSelection(12), 2);
  DestroyWindow(toolbar);

  struct Case {
    int32_t kind;
    const char* buffer;
    int16_t page;
    int32_t selection;  // the page's saved selection afterwards
  } cases[] = {{5248, "Kitchen\\Cabinets", 3, -1}, {5417, "Shutters", 16, 1}, {5411, "2DSymbols", 12, 5},
               {5408, "CustomPlants", 10, 5},   {5410, "CustomTextures", 11, 5}, {5433, "Warm", 17, 1}};
  for (const Case& c : cases) {
    // Spoiled anew in each round, so that the first case has to bring back Kitchen\Cabinets
    // itself. A selection still at 5 afterwards means the kind had no category file and kept its
    // values.
    CurrentCategory(5248) = "Bath";
    SavedSelection(c.page) = 5;
    char buffer[64] = "";
    GetLibraryKindFolder(c.kind, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.buffer);
    EXPECT_EQ(LibraryKind, c.kind);
    EXPECT_EQ(SavedSelection(c.page), c.selection) << c.kind;
  }
  char untouched[8] = "x";
  GetLibraryKindFolder(5251, untouched, sizeof untouched);
  EXPECT_STREQ(untouched, "x");
  // 5433 is the kind of the last case above, so the refused call left both the buffer and the kind
  // as they were.
  EXPECT_EQ(LibraryKind, 5433) << "another kind changes nothing";
}

TEST(LibraryStateTest, CategoryFoldersAndSidePaths) {
  // A folder must be one plain name: separators, drive colons, wildcards and two dots in a row are
  // refused even inside a name, while a single dot, as in "a.b", is allowed.
  for (const char* bad : {"", "..", "a..b", "C:", "\\x", "/x", "a/b", "a\\b", "a?", "a*", "a|b", "a<b", "a\"b"})
    EXPECT_FALSE(IsSafeCategoryFolder(bad)) << bad;
  for (const char* good : {"Kitchen", "Bath Rooms", "Trees & Shrubs", "a.b"}) EXPECT_TRUE(IsSafeCategoryFolder(good)) << good;
  ScopedProgramFolder folder;
  folder.WriteText("Objects\\Bath\\Tub.QOD", "[Description]\n");
  // The data file itself is never written; the side path depends on the side file, so QOD is found
  // and QPV gives an empty string.
  const std::string data = casarix::GetProgramFolder() + "\\Objects\\Bath\\Tub.KSP";
  EXPECT_EQ(LibraryItemSidePath(data, "QOD"), casarix::GetProgramFolder() + "\\Objects\\Bath\\Tub.QOD");
  EXPECT_EQ(LibraryItemSidePath(data, "QPV"), "");
  EXPECT_EQ(LibraryItemSidePath(".KSP", "QOD"), "");
}

}  // namespace
