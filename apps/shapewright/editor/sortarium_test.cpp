// The Sortarium and its category operations over an object library the test writes: two
// categories side by side, items moved both ways and deleted (installed ones into the recycle
// bin) with every one of their files, failures told once, and categories created, deleted and
// renamed in the folders and the category file Casarix reads. Dialogs are driven from inside their
// loops, the folder browser by the common-dialog script, message boxes by their answerer.
#include "apps/shapewright/editor/sortarium.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/shapewright/program/shapewright_profile.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/program/model_commands.h"
#include "platform/ui/testing/ui_fixture.h"
#include "core/program/command_ids.h"
#include "core/testing/program_folder.h"
#include "library/category_menu.h"
#include "library/library_state.h"
#include "library/organizers/category_organizers.h"
#include "library/testing/library_folder_files.h"
#include "library/testing/organizer_driver.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/resource.h"
#include "services/program_services.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

using casarix::testing::DialogDriver;
using library_testing::ClickMoveArrow;
using library_testing::ListNames;
using library_testing::PickNames;
namespace fs = std::filesystem;

// The library of the tests: Chairs (installed and user-made items, one with a .KSP), Tables, and
// Kitchen with a subcategory Chairs of its own.
constexpr const char* kCategoryFile =
    "[Object]\n1Object=Chairs\n1ObjectDirectory=Chairs\n2Object=Tables\n2ObjectDirectory=Tables\n"
    "3Object=Kitchen\n3ObjectDirectory=Kitchen\n"
    "[Kitchen]\n1Kitchen=Chairs\n1KitchenDirectory=Chairs\n";

class SortariumTest : public casarix::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ActiveModel = document_ = CreateModelDocument();
    ASSERT_NE(document_, nullptr);
    SetProgramProfile(ShapewrightProfile());
    folder_ = std::make_unique<ScopedProgramFolder>();
    frame_ = CreateWindowEx(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    TheProgram().frame = frame_;
    saved_ = casarix::SetMessageBoxResponder([this](const casarix::MessageBoxRecord&) { return answer_; });
    casarix::ClearMessageBoxLog();
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    LibraryKind = 3003;  // the modeller's bar on its objects
    Write("ObjectCat.ini", kCategoryFile);
    Item("Chairs", "Office", false, true);
    Item("Chairs", "Stool", false, false);
    Item("Chairs", "Mine", true, true);
    fs::create_directories(Disk("Objects/Tables"));
    Item("Kitchen/Chairs", "Bar", false, false);
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
  }
  void TearDown() override {
    casarix::SetModalDialogHook({});
    casarix::ClearMenuScript();
    casarix::SetMessageBoxResponder(saved_);
    TheProgram().frame = nullptr;
    DestroyWindow(frame_);
    CurrentCategory(kCmdLibraryObjects).clear();
    folder_.reset();
    SetProgramProfile(CasarixProfile());
    ActiveModel = document_;
    FreeModelDocument(document_);
    ActiveModel = nullptr;
    UiTest::TearDown();
  }
  void Write(const std::string& relative, const std::string& text) { folder_->WriteText(relative, text); }
  // An item's files: object, info (a [Custom] Option for a user-made one), preview, and a .KSP.
  void Item(const std::string& category, const std::string& name, bool userMade, bool ksp) {
    std::string folder = "Objects\\" + category + "\\";
    for (char& c : folder)
      if (c == '/') c = '\\';
    Write(folder + name + ".QOB", "object " + name);
    Write(folder + name + ".QOD",
          "[Description]\nObjectName=" + name + "\n" + (userMade ? "[Custom]\nOption=1\n" : std::string()));
    Write(folder + name + ".QPV", "preview");
    if (ksp) Write(folder + name + ".KSP", "kit " + name);
  }
  static fs::path Disk(const std::string& relative) { return library_testing::ProgramDisk(relative); }
  static std::set<std::string> Files(const std::string& folder) { return library_testing::FolderEntries(folder); }
  static std::string Ini(const std::string& section, const std::string& key) {
    return library_testing::ProgramIniValue("ObjectCat.ini", section, key);
  }
  static std::string ReadFile(const std::string& relative) { return library_testing::ProgramFileText(relative); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& r : casarix::MessageBoxLog()) texts.push_back(r.text);
    return texts;
  }
  INT_PTR Sort(const std::function<void(DialogDriver&)>& script) {
    return casarix::testing::RunModal([&] { return INT_PTR(ShowSortarium(settings())); }, script);
  }
  // The right list on the category of the menu's item `n` (1 Chairs, 2 Tables, 3 Kitchen\Chairs).
  static void RightOn(DialogDriver& d, int n, const char* shown) {
    casarix::ScriptMenuChoice(n);
    d.Click(kOrganizerRightButton);
    ASSERT_EQ(d.Text(kOrganizerRightTitle), shown);
  }
  // The next name dialog is answered with `name` (null: Cancel); every OK it refused is counted.
  void AnswerName(const char* name) { pendingName_ = name; }
  void HookName() {
    casarix::SetModalDialogHook(library_testing::AnswerCategoryName(pendingName_, &shownName_, &nameRefused_));
  }
  static void Choose(const std::string& relative) {
    const std::string name = fs::path(relative).filename().string();
    casarix::AnswerFolderDialog(Disk(relative).string(), name);
  }
  // One category operation from the Sortarium's buttons.
  void Button(int id) {
    Sort([&](DialogDriver& d) {
      HookName();
      d.Click(id);
      d.Click(IDOK);
    });
    casarix::SetModalDialogHook({});
    pendingName_ = nullptr;
  }

  ModelSettings* settings() const { return document_->settings; }
  ModelDocument* document_ = nullptr;
  std::unique_ptr<ScopedProgramFolder> folder_;
  HWND frame_ = nullptr;
  int answer_ = IDYES;
  casarix::MessageBoxAnswerer saved_;
  std::string shownName_;
  const char* pendingName_ = nullptr;
  bool nameRefused_ = false;
};

TEST_F(SortariumTest, ShowsTwoCategoriesAndMovesItemsBothWaysWithEveryFile) {
  Sort([&](DialogDriver& d) {
    EXPECT_EQ(d.Text(kOrganizerLeftTitle), "Chairs");
    const std::vector<std::string> left = ListNames(d, kOrganizerLeftList);
    EXPECT_EQ(std::set<std::string>(left.begin(), left.end()), (std::set<std::string>{"Office", "Stool", "Mine"}));
    RightOn(d, 2, "Tables");
    EXPECT_TRUE(ListNames(d, kOrganizerRightList).empty());
    PickNames(d, kOrganizerLeftList, {"Office", "Mine"});
    ClickMoveArrow(d, kOrganizerArrows, true);
    EXPECT_EQ(ListNames(d, kOrganizerLeftList), (std::vector<std::string>{"Stool"}));
    EXPECT_EQ(ListNames(d, kOrganizerRightList).size(), 2u);
    // And back: the recycle bin's items are restored the same way.
    PickNames(d, kOrganizerRightList, {"Mine"});
    ClickMoveArrow(d, kOrganizerArrows, false);
    d.Click(IDOK);
  });
  EXPECT_EQ(Files("Objects/Tables"), (std::set<std::string>{"Office.QOB", "Office.QOD", "Office.QPV", "Office.KSP"}))
      << "the .KSP goes with its item";
  EXPECT_EQ(Files("Objects/Chairs"), (std::set<std::string>{"Stool.QOB", "Stool.QOD", "Stool.QPV", "Mine.QOB",
                                                             "Mine.QOD", "Mine.QPV", "Mine.KSP"}));
  EXPECT_TRUE(Messages().empty());
}

// An item with a .KSP beside its .QOB was listed twice, once per file, and the second entry was
// a ghost that Delete and the moves could not remove.
TEST_F(SortariumTest, AnItemWithAKspBesideItsObjectFileIsListedOnce) {
  Sort([&](DialogDriver& d) {
    std::vector<std::string> left = ListNames(d, kOrganizerLeftList);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Mine", "Office", "Stool"}));
    d.Click(IDOK);
  });
}

// The heading menus read the category file of the kind the library bar showed, and the
// modeller's bar shows its objects as a kind of its own: the menus were empty.
TEST_F(SortariumTest, TheHeadingMenusListTheObjectCategoriesWhateverTheBarShows) {
  for (int16_t shown : {int16_t(3003), int16_t(3001), int16_t(kCmdLibraryObjects)}) {
    SCOPED_TRACE(shown);
    LibraryKind = shown;
    Sort([&](DialogDriver& d) {
      RightOn(d, 3, "Kitchen\\Chairs");
      EXPECT_EQ(ListNames(d, kOrganizerRightList), (std::vector<std::string>{"Bar"}));
      d.Click(IDOK);
    });
    EXPECT_EQ(LibraryKind, shown) << "the bar's kind is left as it was";
  }
}

// Moves that could not be made were passed over in silence: each item that stayed is named,
// once, after the run.
TEST_F(SortariumTest, ItemsThatCouldNotMoveAreToldInOneMessage) {
  Item("Tables", "Office", false, false);
  Item("Tables", "Stool", false, false);
  Sort([&](DialogDriver& d) {
    RightOn(d, 2, "Tables");
    PickNames(d, kOrganizerLeftList, {"Office", "Stool", "Mine"});
    ClickMoveArrow(d, kOrganizerArrows, true);
    d.Click(IDOK);
  });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Office"), std::string::npos);
  EXPECT_NE(Messages()[0].find("Stool"), std::string::npos);
  EXPECT_EQ(Messages()[0].find("Mine"), std::string::npos);
  EXPECT_EQ(ReadFile("Objects/Chairs/Office.KSP"), "kit Office") << "an item that stayed keeps all its files";
  EXPECT_TRUE(fs::exists(Disk("Objects/Tables/Mine.KSP")));
}

// Delete removed the selected items without asking, and left their .KSP files behind as ghost
// items of the list.
TEST_F(SortariumTest, DeleteAsksFirstAndTakesEveryFileOfTheItems) {
  struct Case {
    int answer;
    std::set<std::string> chairs, bin;
  };
  const std::set<std::string> all = {"Office.QOB", "Office.QOD", "Office.QPV", "Office.KSP", "Stool.QOB",
                                     "Stool.QOD",  "Stool.QPV",  "Mine.QOB",   "Mine.QOD",   "Mine.QPV",
                                     "Mine.KSP"};
  const Case cases[] = {
      {IDNO, all, {}},
      {IDYES,
       {"Stool.QOB", "Stool.QOD", "Stool.QPV"},
       {"Office.QOB", "Office.QOD", "Office.QPV", "Office.KSP"}},  // the user-made item is gone for good
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    casarix::ClearMessageBoxLog();
    answer_ = c.answer;
    std::vector<std::string> left;
    Sort([&](DialogDriver& d) {
      PickNames(d, kOrganizerLeftList, {"Office", "Mine"});
      d.Click(kOrganizerDeleteButton);
      left = ListNames(d, kOrganizerLeftList);
      d.Click(IDOK);
    });
    ASSERT_FALSE(Messages().empty()) << "Delete asks first";
    EXPECT_NE(Messages()[0].find("Are you sure"), std::string::npos);
    EXPECT_EQ(Files("Objects/Chairs"), c.chairs);
    EXPECT_EQ(Files("Objects/RecycleBin"), c.bin);
    EXPECT_EQ(left.size(), c.answer == IDYES ? 1u : 3u) << "no ghost items in the list";
  }
  // Deleting the installed item again from the recycle bin changes nothing.
  answer_ = IDYES;
  Sort([&](DialogDriver& d) {
    d.Click(kOrganizerRecycleBin);
    EXPECT_EQ(d.Text(kOrganizerRightTitle), "RecycleBin");
    PickNames(d, kOrganizerRightList, {"Office"});
    d.Click(kOrganizerDeleteButton);
    d.Click(IDOK);
  });
  EXPECT_EQ(Files("Objects/RecycleBin"), (std::set<std::string>{"Office.QOB", "Office.QOD", "Office.QPV", "Office.KSP"}));
}

// Deletes that failed were passed over in silence: an item that stayed is named after the run,
// whole.
TEST_F(SortariumTest, AnItemThatCouldNotBeDeletedIsToldAndKeepsEveryFile) {
  fs::permissions(Disk("Objects/Chairs/Mine.KSP"), fs::perms::owner_read | fs::perms::group_read);
  Sort([&](DialogDriver& d) {
    PickNames(d, kOrganizerLeftList, {"Mine", "Stool"});
    d.Click(kOrganizerDeleteButton);
    d.Click(IDOK);
  });
  fs::permissions(Disk("Objects/Chairs/Mine.KSP"), fs::perms::owner_all);
  ASSERT_EQ(Messages().size(), 2u) << "the question, then one message";
  EXPECT_NE(Messages()[1].find("Mine"), std::string::npos);
  EXPECT_EQ(Messages()[1].find("Stool"), std::string::npos);
  EXPECT_EQ(Files("Objects/Chairs"), (std::set<std::string>{"Office.QOB", "Office.QOD", "Office.QPV", "Office.KSP",
                                                             "Mine.QOB", "Mine.QOD", "Mine.QPV", "Mine.KSP"}));
  EXPECT_EQ(Files("Objects/RecycleBin"), (std::set<std::string>{"Stool.QOB", "Stool.QOD", "Stool.QPV"}));
}

TEST_F(SortariumTest, InfoEditsTheItemsDescription) {
  casarix::ModalDialogHook hook;
  hook.opened = [](HWND dialog) {
    DialogDriver d(dialog, true);
    EXPECT_EQ(d.Text(10), "Stool");
    d.SetText(10, "Bar stool");
    d.SetText(11, "Tall and round");
    d.Click(IDOK);
  };
  Sort([&](DialogDriver& d) {
    PickNames(d, kOrganizerLeftList, {"Stool"});
    EXPECT_TRUE(IsWindowEnabled(d.Item(kOrganizerInfoButton)));
    casarix::SetModalDialogHook(hook);
    d.Click(kOrganizerInfoButton);
    casarix::SetModalDialogHook({});
    d.Click(IDOK);
  });
  char name[64] = {}, description[64] = {};
  const std::string info = casarix::GetProgramFolder() + "\\Objects\\Chairs\\Stool.QOD";
  GetPrivateProfileString("Description", "ObjectName", "", name, sizeof name, info.c_str());
  GetPrivateProfileString("Description", "ObjectDescription", "", description, sizeof description, info.c_str());
  EXPECT_STREQ(name, "Bar stool");
  EXPECT_STREQ(description, "Tall and round");
}

TEST_F(SortariumTest, NothingOpensWithoutAModel) {
  EXPECT_EQ(ShowSortarium(nullptr), 0);
  ModelDocument* open = ActiveModel;
  ActiveModel = nullptr;
  EXPECT_EQ(ShowOrganizer(OrganizerMember::Objects, nullptr), 0);
  ActiveModel = open;
}

// The name dialog took an empty name, so that creating failed on the library's own folder and
// renaming moved a category onto its parent.
TEST_F(SortariumTest, TheCategoryNameDialogRefusesWhatCannotNameACategory) {
  struct Case {
    const char* name;
    bool refused;
  };
  const Case cases[] = {{"", true},        {"   ", true},  {"objects", true}, {"OBJECTS", true},
                        {"Chairs/2", true}, {"a.b", true},  {"New", false},    {"Lamps and Lights", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nameRefused_ = false;
    AnswerName(c.name);
    HookName();
    char name[250] = "New";
    const int ok = ShowCategoryNameDialog(frame_, name, sizeof name);
    casarix::SetModalDialogHook({});
    EXPECT_EQ(nameRefused_, c.refused);
    EXPECT_EQ(ok, c.refused ? 0 : 1);
    if (!c.refused) {
      EXPECT_STREQ(name, c.name);
    }
    EXPECT_EQ(shownName_, "New");
  }
}

TEST_F(SortariumTest, NewCategoriesAtTheTopAndInACategoryWithItems) {
  // At the top: the first free entry, both keys, the right list on it.
  Choose("Objects");
  AnswerName("Lamps");
  Button(kOrganizerNewCategory);
  EXPECT_TRUE(fs::is_directory(Disk("Objects/Lamps")));
  EXPECT_EQ(Ini("Object", "4Object"), "Lamps");
  EXPECT_EQ(Ini("Object", "4ObjectDirectory"), "Lamps");
  // In Chairs, which holds items: they all go into the new subcategory, every file of them.
  Choose("Objects/Chairs");
  AnswerName("Office Chairs");
  Button(kOrganizerNewCategory);
  EXPECT_EQ(Ini("Chairs", "1Chairs"), "Office Chairs");
  EXPECT_EQ(Ini("Chairs", "1ChairsDirectory"), "Office Chairs");
  EXPECT_EQ(Files("Objects/Chairs"), (std::set<std::string>{"Office Chairs/"}));
  EXPECT_EQ(Files("Objects/Chairs/Office Chairs").size(), 11u);
  EXPECT_EQ(OrganizerCategoriesOf(OrganizerMember::Objects).left, "Chairs\\Office Chairs");
  // A subcategory chosen as the place: too deep, nothing made.
  casarix::ClearMessageBoxLog();
  Choose("Objects/Kitchen/Chairs");
  AnswerName("Deeper");
  Button(kOrganizerNewCategory);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "You cannot create a new category this deep. Please Choose another location.");
  EXPECT_EQ(Files("Objects/Kitchen/Chairs"), (std::set<std::string>{"Bar.QOB", "Bar.QOD", "Bar.QPV"}));
}

TEST_F(SortariumTest, DeletingTheThirdOfFiveRenumbersTheRest) {
  Write("ObjectCat.ini",
        "[Object]\n1Object=A\n1ObjectDirectory=A\n2Object=B\n2ObjectDirectory=B\n3Object=Chairs\n"
        "3ObjectDirectory=Chairs\n4Object=D\n4ObjectDirectory=D\n5Object=E\n5ObjectDirectory=E\n");
  for (const char* f : {"A", "B", "D", "E"}) fs::create_directories(Disk(std::string("Objects/") + f));
  Choose("Objects/Chairs");
  Button(kOrganizerDeleteCategory);
  EXPECT_FALSE(fs::exists(Disk("Objects/Chairs")));
  const char* expected[] = {"A", "B", "D", "E"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Ini("Object", std::to_string(i + 1) + "Object"), expected[i]);
    EXPECT_EQ(Ini("Object", std::to_string(i + 1) + "ObjectDirectory"), expected[i]);
  }
  EXPECT_EQ(Ini("Object", "5Object"), "Done");
  // Its installed items were rescued into the recycle bin with their .KSP files; the user's is gone.
  EXPECT_EQ(Files("Objects/RecycleBin"), (std::set<std::string>{"Office.QOB", "Office.QOD", "Office.QPV",
                                                                 "Office.KSP", "Stool.QOB", "Stool.QOD", "Stool.QPV"}));
}

// Deleting a category matched its entry by the display name against the folder name (a shipped
// category's differ), and changed the category file even when files stayed behind.
TEST_F(SortariumTest, DeletingACategoryFindsItsEntryByFolderAndKeepsItWhenFilesStay) {
  Write("ObjectCat.ini",
        "[Object]\n1Object=Chairs\n1ObjectDirectory=Chairs\n2Object=Living Room\n2ObjectDirectory=Living\n");
  Item("Living", "Sofa", true, true);
  Choose("Objects/Living");
  Button(kOrganizerDeleteCategory);
  EXPECT_FALSE(fs::exists(Disk("Objects/Living")));
  EXPECT_EQ(Ini("Object", "1Object"), "Chairs");
  EXPECT_EQ(Ini("Object", "2Object"), "Done") << "found by its Directory key";
  // A read-only file that cannot go: the user is told and the entry stays.
  Item("Tables", "Desk", true, false);
  Write("ObjectCat.ini", "[Object]\n1Object=Chairs\n1ObjectDirectory=Chairs\n2Object=Desks\n2ObjectDirectory=Tables\n");
  fs::permissions(Disk("Objects/Tables/Desk.QOB"), fs::perms::owner_read | fs::perms::group_read);
  casarix::ClearMessageBoxLog();
  Choose("Objects/Tables");
  Button(kOrganizerDeleteCategory);
  fs::permissions(Disk("Objects/Tables/Desk.QOB"), fs::perms::owner_all);
  EXPECT_TRUE(fs::exists(Disk("Objects/Tables/Desk.QOB")));
  EXPECT_EQ(Ini("Object", "2Object"), "Desks");
  EXPECT_EQ(Ini("Object", "2ObjectDirectory"), "Tables");
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), "The category could not be deleted completely.");
}

TEST_F(SortariumTest, RenamingChairsToSeatsKeepsTheOtherChairs) {
  Write("ObjectCat.ini", std::string(kCategoryFile) + "[Chairs]\n1Chairs=Office Chairs\n1ChairsDirectory=Office Chairs\n");
  fs::create_directories(Disk("Objects/Chairs/Office Chairs"));
  Choose("Objects/Chairs");
  AnswerName("Seats");
  Button(kOrganizerRenameCategory);
  EXPECT_EQ(shownName_, "Chairs") << "the old name is proposed";
  EXPECT_TRUE(fs::is_directory(Disk("Objects/Seats/Office Chairs")));
  EXPECT_FALSE(fs::exists(Disk("Objects/Chairs")));
  EXPECT_EQ(Ini("Object", "1Object"), "Seats");
  EXPECT_EQ(Ini("Object", "1ObjectDirectory"), "Seats");
  EXPECT_EQ(Ini("Seats", "1Seats"), "Office Chairs");
  EXPECT_EQ(Ini("Chairs", "1Chairs"), "Done");
  EXPECT_EQ(Ini("Kitchen", "1Kitchen"), "Chairs") << "the subcategory of another category keeps its name";
  EXPECT_TRUE(fs::is_directory(Disk("Objects/Kitchen/Chairs")));
  EXPECT_EQ(CurrentCategory(kCmdLibraryObjects), "Seats");
}

TEST_F(SortariumTest, TheReservedFoldersAndTheRootAreRefused) {
  struct Case {
    int button;
    const char* folder;
    const char* told;
  };
  const Case cases[] = {
      {kOrganizerNewCategory, "Objects/RecycleBin",
       "You cannot create a new category in the 'Symbol2D', 'Symbol3D', or 'RecycleBin' categories. Please Choose "
       "another location."},
      {kOrganizerDeleteCategory, "Objects/RecycleBin",
       "You cannot delete the 'Symbol2D', 'Symbol3D', or 'RecycleBin' categories."},
      {kOrganizerDeleteCategory, "Objects", "You cannot delete the 'Objects' category."},
      {kOrganizerRenameCategory, "Objects/Symbol3D",
       "You cannot rename the 'Symbol2D', 'Symbol3D', or 'RecycleBin' categories. Please Choose another location."},
      {kOrganizerRenameCategory, "Objects", "You cannot rename the 'Objects' category. Please Choose another location."},
  };
  fs::create_directories(Disk("Objects/RecycleBin"));
  fs::create_directories(Disk("Objects/Symbol3D"));
  const std::string before = ReadFile("ObjectCat.ini");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    casarix::ClearMessageBoxLog();
    Choose(c.folder);
    AnswerName("X");
    Button(c.button);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], c.told);
    EXPECT_EQ(ReadFile("ObjectCat.ini"), before);
  }
}

// What the modeller changes is what Casarix's category menu and object bar read: the same
// category file and folders, no copy.
TEST_F(SortariumTest, CasarixSeesTheSameCategoriesAndItems) {
  auto menuPaths = [] {
    // Casarix's own kind of the objects shown, as its bar shows them.
    const int16_t shown = LibraryKind;
    LibraryKind = kCmdLibraryObjects;
    std::vector<std::string> paths;
    char** table = CategoryTable(kCmdLibraryObjects);
    HMENU menu = BuildCategoryMenu("", table);
    for (int i = 0; i < 500 && table[i]; ++i) paths.push_back(table[i]);
    if (menu) DestroyMenu(menu);
    LibraryKind = shown;
    return paths;
  };
  Choose("Objects");
  AnswerName("Lamps");
  Button(kOrganizerNewCategory);
  EXPECT_EQ(menuPaths(), (std::vector<std::string>{"Chairs", "Tables", "Kitchen\\Chairs", "Lamps"}));
  Choose("Objects/Lamps");
  AnswerName("Lights");
  Button(kOrganizerRenameCategory);
  EXPECT_EQ(menuPaths(), (std::vector<std::string>{"Chairs", "Tables", "Kitchen\\Chairs", "Lights"}));
  Choose("Objects/Lights");
  Button(kOrganizerDeleteCategory);
  EXPECT_EQ(menuPaths(), (std::vector<std::string>{"Chairs", "Tables", "Kitchen\\Chairs"}));
}

}  // namespace
