// Creating, deleting and renaming categories through the organizers' members, over library
// folders and category files of the test's own: the folder browser answered by the common-dialog
// script, the name dialog from inside its loop, message boxes by their answerer.
#include "library/organizers/category_operations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "library/library_state.h"
#include "library/organizers/category_organizers.h"
#include "library/testing/library_folder_files.h"
#include "library/testing/organizer_driver.h"
#include "library/testing/library_bar_fixture.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

using casarix::testing::DialogDriver;
namespace fs = std::filesystem;

// Runs the organizers' real New, Delete and Rename commands inside an open organizer, with every
// dialog answered in advance. A test first sets the folder with Choose and the name with
// AnswerName, then calls Run, and afterwards looks at the disk, the category file, the lists and
// the message log.
class CategoryOperationsTest : public LibraryBarFixture {
 protected:
  void SetUp() override {
    LibraryBarFixture::SetUp();
    // Delete questions are answered with Yes unless a test says otherwise.
    answer_ = IDYES;
  }
  void TearDown() override {
    // The hook holds a pointer to shownName_, so it must not stay installed beyond the test.
    casarix::SetModalDialogHook({});
    LibraryBarFixture::TearDown();
  }
  void Write(const std::string& relative, const std::string& text) { folder().WriteText(relative, text); }
  static fs::path Disk(const std::string& relative) { return library_testing::ProgramDisk(relative); }
  static std::set<std::string> Files(const std::string& folder) { return library_testing::FolderEntries(folder); }
  // The tests expect "Done" for a key that is not in the file, the same mark that ends a list in
  // the operations.
  static std::string Ini(const char* file, const std::string& section, const std::string& key) {
    return library_testing::ProgramIniValue(file, section, key);
  }
  static std::string ReadFile(const std::string& relative) { return library_testing::ProgramFileText(relative); }
  // The next name dialog is answered with `name` (null: Cancel); what it showed is kept.
  void AnswerName(const char* name) { pendingName_ = name; }
  // Built from pendingName_ as it stands at this moment, so AnswerName has to come before Run.
  casarix::ModalDialogHook NameHook() { return library_testing::AnswerCategoryName(pendingName_, &shownName_); }
  static void Choose(const std::string& relative, const std::string& name) {
    casarix::AnswerFolderDialog(Disk(relative).string(), name);
  }
  bool Run(bool (*operation)(HWND), OrganizerMember member) {
    // The operations act on the running organizer's member: open it and run inside.
    const OrganizerMemberInfo& m = OrganizerMemberOf(member);
    // Set before the organizer opens, so that the global library kind matches the member under
    // test.
    LibraryKind = int16_t(m.kind);
    bool result = false;
    // The first function opens the organizer and blocks in its modal loop; the second runs from
    // inside that loop, where the command finds a live organizer window as its owner.
    casarix::testing::RunModal([&] { return INT_PTR(ShowOrganizer(member, settings())); },
                               [&](DialogDriver& d) {
                                 // Installed only now that the organizer is open, so that it meets
                                 // the name dialog and not the organizer itself.
                                 casarix::SetModalDialogHook(NameHook());
                                 result = operation(d.dialog());
                                 // Closes the organizer, which lets RunModal return.
                                 d.Click(IDOK);
                               });
    // Taken away again so that it cannot answer a dialog opened later in the test.
    casarix::SetModalDialogHook({});
    return result;
  }
  // Gives whatever the log holds, so a test that counts messages clears the log first.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& r : casarix::MessageBoxLog()) texts.push_back(r.text);
    return texts;
  }
  // Still empty when no name dialog appeared, which the refusal test relies on.
  std::string shownName_;
  // Only the pointer is kept, so the text has to live until the next Run; the tests pass literals.
  const char* pendingName_ = nullptr;
};

TEST(ContainsTextTest, FindsThePatternCaseSignificant) {
  struct Case {
    const char* text;
    const char* pattern;
    bool found;
  };
  // The second case shows that this is a plain text match and not one of whole path components:
  // "\AccessoriesOld" contains "\Accessories". An empty pattern is found in any text.
  const Case cases[] = {
      {"C:\\P\\Textures\\CustomTextures\\Accessories", "\\Accessories", true},
      {"C:\\P\\Textures\\CustomTextures\\AccessoriesOld\\X", "\\Accessories", true},
      {"C:\\P\\Textures\\CustomTextures\\accessories", "\\Accessories", false},
      {"\\Acc", "\\Accessories", false},
      {"abc", "", true},
      {nullptr, "\\Accessories", false},
      {"abc", nullptr, false},
  };
  // The null text is replaced before it is printed, because streaming a null character pointer is
  // not allowed.
  for (const Case& c : cases) EXPECT_EQ(ContainsText(c.text, c.pattern), c.found) << (c.text ? c.text : "null");
}

TEST_F(CategoryOperationsTest, ANewCategoryTakesTheFirstFreeNumberAndASubcategoryTakesItsParentsItems) {
  // Number 3 is missing on purpose. Reading stops after Bath, so two entries are found and the new
  // one is written as number 3, in front of the Attic entry that was there already.
  Write("ObjectCat.ini",
        "[Object]\n1Object=Kitchen\n1ObjectDirectory=Kitchen\n2Object=Bath\n2ObjectDirectory=Bath\n4Object=Attic\n"
        "4ObjectDirectory=Attic\n");
  // One item made of two files, to show later that both move together.
  Write("Objects\\Kitchen\\Sink.QOB", "x");
  Write("Objects\\Kitchen\\Sink.QOD", "x");
  // Exists on disk for the later attempt to create a second Bath.
  fs::create_directories(Disk("Objects/Bath"));
  Choose("Objects", "Objects");
  AnswerName("Garden");
  EXPECT_TRUE(Run(NewCategory, OrganizerMember::Objects));
  // The dialog proposed "New" before the test's answer replaced it.
  EXPECT_EQ(shownName_, "New");
  EXPECT_TRUE(fs::is_directory(Disk("Objects/Garden")));
  EXPECT_EQ(Ini("ObjectCat.ini", "Object", "3Object"), "Garden");
  EXPECT_EQ(Ini("ObjectCat.ini", "Object", "3ObjectDirectory"), "Garden");
  EXPECT_EQ(OrganizerCategoriesOf(OrganizerMember::Objects).right, "Garden");
  // The first subcategory of Kitchen: section [Kitchen] entry 1, Kitchen's items move into it.
  Choose("Objects/Kitchen", "Kitchen");
  AnswerName("Sinks");
  Run(NewCategory, OrganizerMember::Objects);
  EXPECT_EQ(Ini("ObjectCat.ini", "Kitchen", "1Kitchen"), "Sinks");
  EXPECT_EQ(Ini("ObjectCat.ini", "Kitchen", "1KitchenDirectory"), "Sinks");
  // A trailing slash marks a folder in this listing, so Kitchen now holds nothing but its new
  // subcategory.
  EXPECT_EQ(Files("Objects/Kitchen"), (std::set<std::string>{"Sinks/"}));
  EXPECT_EQ(Files("Objects/Kitchen/Sinks"), (std::set<std::string>{"Sink.QOB", "Sink.QOD"}));
  // The right list names a subcategory with its parent in front.
  EXPECT_EQ(OrganizerCategoriesOf(OrganizerMember::Objects).right, "Kitchen\\Sinks");
  // Without a category file the first category is number 1 and the file is made.
  fs::create_directories(Disk("Templates"));
  Choose("Templates", "Templates");
  AnswerName("Rooms");
  Run(NewCategory, OrganizerMember::Templates);
  // With no file to read the list is empty, so the new entry becomes number 1.
  EXPECT_EQ(Ini("TemplateCat.ini", "Template", "1Template"), "Rooms");
  // A folder that exists already: the error, and the file as it was.
  const std::string before = ReadFile("ObjectCat.ini");
  // Messages from the earlier runs must not count in the check below.
  casarix::ClearMessageBoxLog();
  Choose("Objects", "Objects");
  AnswerName("Bath");
  Run(NewCategory, OrganizerMember::Objects);
  ASSERT_EQ(Messages().size(), 1u);
  // rfind with position 0 tests for a prefix, so only the beginning of the long message is
  // compared.
  EXPECT_EQ(Messages()[0].rfind("An error was encountered while attempting to create a the new category.", 0), 0u);
  EXPECT_EQ(ReadFile("ObjectCat.ini"), before);
  // Cancelling the name dialog changes nothing.
  Choose("Objects", "Objects");
  // Null stands for Cancel, which ends the command before any folder is made.
  AnswerName(nullptr);
  Run(NewCategory, OrganizerMember::Objects);
  EXPECT_EQ(ReadFile("ObjectCat.ini"), before);
}

// Each row chooses a folder the operation must turn away and gives the exact text, or null where
// the library refuses without a word. The Objects and Templates rows choose the same kind of
// folder but differ in that.
TEST_F(CategoryOperationsTest, RefusalsOfEachMemberWithTheirTextsOrSilence) {
  fs::create_directories(Disk("Objects/RecycleBin"));
  fs::create_directories(Disk("Templates/RecycleBin"));
  fs::create_directories(Disk("Objects/Kitchen/Sinks"));
  fs::create_directories(Disk("Textures/CustomTextures/Accessories/Lamps"));
  struct Case {
    const char* what;
    bool (*operation)(HWND);
    OrganizerMember member;
    const char* folder;
    const char* name;
    const char* text;  // null: refused silently
  };
  // "Accessories/Lamps" is a subcategory by depth, so a new category there would also be too deep.
  // Getting the accessories text shows that this guard comes before the depth test. Its own name
  // is not reserved; the path alone gives it away.
  const Case cases[] = {
      {"objects: new in the bin", NewCategory, OrganizerMember::Objects, "Objects/RecycleBin", "RecycleBin",
       "You cannot create a new category in the 'Symbol2D', 'Symbol3D', or 'RecycleBin' categories. Please Choose "
       "another location."},
      {"templates: new in the bin, silently", NewCategory, OrganizerMember::Templates, "Templates/RecycleBin",
       "RecycleBin", nullptr},
      {"too deep", NewCategory, OrganizerMember::Objects, "Objects/Kitchen/Sinks", "Sinks",
       "You cannot create a new category this deep. Please Choose another location."},
      {"materials: the accessories", NewCategory, OrganizerMember::CustomMaterials,
       "Textures/CustomTextures/Accessories/Lamps", "Lamps",
       "You cannot add to this category. Please Choose another location."},
      {"objects: delete the root", DeleteCategory, OrganizerMember::Objects, "Objects", "Objects",
       "You cannot delete the 'Objects' category."},
      {"objects: delete the bin", DeleteCategory, OrganizerMember::Objects, "Objects/RecycleBin", "RecycleBin",
       "You cannot delete the 'Symbol2D', 'Symbol3D', or 'RecycleBin' categories."},
      {"templates: rename the root", RenameCategory, OrganizerMember::Templates, "Templates", "Templates",
       "You cannot rename the 'Templates' category. Please Choose another location."},
      {"materials: rename an accessory category", RenameCategory, OrganizerMember::CustomMaterials,
       "Textures/CustomTextures/Accessories/Lamps", "Lamps",
       "You cannot rename this category. Please Choose another location."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    casarix::ClearMessageBoxLog();
    Choose(c.folder, c.name);
    // Should a name dialog open after all, it would be answered and "Never" would show up in
    // shownName_ or on disk.
    AnswerName("Never");
    Run(c.operation, c.member);
    if (c.text) {
      ASSERT_EQ(Messages().size(), 1u);
      EXPECT_EQ(Messages()[0], c.text);
    } else {
      EXPECT_TRUE(Messages().empty());
    }
    EXPECT_TRUE(shownName_.empty()) << "no name was asked for";
    // Keeps one failed row from failing the rows after it.
    shownName_.clear();
  }
  EXPECT_TRUE(fs::exists(Disk("Objects/RecycleBin")));
  EXPECT_FALSE(fs::exists(Disk("Objects/Kitchen/Sinks/Never")));
}

// Covers the check both directly and through the dialog, using the doors library, whose root name
// and key word differ by one letter.
TEST_F(CategoryOperationsTest, TheNameDialogRefusesWhatWouldBreakTheFileOrThePath) {
  const CategoryLibrary l = OrganizerCategoryLibrary(OrganizerMember::Doors, frame_);
  // The last four are the root name and the key word in two letter cases each; the others are
  // empty, blank or hold a character that is not allowed.
  for (const char* bad : {"", "   ", "a.b", "a\\b", "a/b", "c:", "a*", "a?", "a\"b", "<a>", "a|b", "Doors", "DOORS",
                          "Door", "door"})
    EXPECT_FALSE(IsAcceptableCategoryName(bad, l)) << bad;
  // "Doorways" begins with the key word but passes, since only the whole name is compared.
  for (const char* good : {"Entry", "Front Porch", "2nd Floor", "Doorways"}) EXPECT_TRUE(IsAcceptableCategoryName(good, l));
  // A refused OK keeps the dialog open; a good name ends it.
  std::string name = "New";
  int oks = 0;
  casarix::ModalDialogHook hook;
  // Runs while the dialog is open. The first OK offers the key word and must leave the window
  // visible, which raises oks to 1; the second offers a good name and ends the dialog.
  hook.opened = [&](HWND dialog) {
    DialogDriver d(dialog, true);
    d.SetText(10, "Door");
    d.Click(IDOK);
    oks += IsWindowVisible(dialog) ? 1 : 0;
    d.SetText(10, "Entry");
    d.Click(IDOK);
  };
  casarix::SetModalDialogHook(hook);
  EXPECT_EQ(AskCategoryName(frame_, l, &name), 1);
  casarix::SetModalDialogHook({});
  // Exactly 1 means that the refused OK did not close the dialog.
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(name, "Entry");
}

// Deletes a category whose folder and display name differ, first answering No and then Yes.
TEST_F(CategoryOperationsTest, DeletingEntryTwoOfFourClosesUpWithBothValuesAndRescuesInstalledObjects) {
  // The entry to be deleted is "Bath Room" in the folder "Bathroom". The operation has to find it
  // by folder, yet remove the subcategory section that bears the display name.
  Write("ObjectCat.ini",
        "[Object]\n1Object=Kitchen\n1ObjectDirectory=Kitchen\n2Object=Bath Room\n2ObjectDirectory=Bathroom\n"
        "3Object=Garden Things\n3ObjectDirectory=Garden\n4Object=Attic\n4ObjectDirectory=Attic\n"
        "[Bath Room]\n1Bath Room=Taps\n1Bath RoomDirectory=Taps\n");
  fs::create_directories(Disk("Objects/Kitchen"));
  Write("Objects\\Bathroom\\Tub.QOB", "installed");
  // No [Custom] Option here, so the tub counts as installed and is rescued. The other object has
  // one and is deleted with the folder.
  Write("Objects\\Bathroom\\Tub.QOD", "[Description]\nObjectName=Tub\n");
  Write("Objects\\Bathroom\\Mine.QOB", "custom");
  Write("Objects\\Bathroom\\Mine.QOD", "[Custom]\nOption=1\n");
  // An installed item one level down, which must reach the bin as well.
  Write("Objects\\Bathroom\\Taps\\Tap.KSP", "installed");
  // Takes the name "Tub" in the bin, so the rescued one has to become "Tub (2)".
  Write("Objects\\RecycleBin\\Tub.QOB", "an older tub");
  // The library bar shows the category that is about to disappear; it should end on the first
  // remaining one.
  CurrentCategory(kCmdLibraryObjects) = "Bathroom";
  Choose("Objects/Bathroom", "Bathroom");
  // With No the folder has to survive.
  answer_ = IDNO;
  Run(DeleteCategory, OrganizerMember::Objects);
  EXPECT_TRUE(fs::exists(Disk("Objects/Bathroom")));
  answer_ = IDYES;
  // The folder is chosen again because the first run used up the earlier answer.
  Choose("Objects/Bathroom", "Bathroom");
  Run(DeleteCategory, OrganizerMember::Objects);
  EXPECT_FALSE(fs::exists(Disk("Objects/Bathroom")));
  // What should be left in numbers 1 to 3. The old entries 3 and 4 move up by one, each with its
  // own display name and folder.
  const char* names[] = {"Kitchen", "Garden Things", "Attic"};
  const char* folders[] = {"Kitchen", "Garden", "Attic"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Ini("ObjectCat.ini", "Object", std::to_string(i + 1) + "Object"), names[i]);
    EXPECT_EQ(Ini("ObjectCat.ini", "Object", std::to_string(i + 1) + "ObjectDirectory"), folders[i]);
  }
  // The freed last number must be cleared, or Attic would be listed twice.
  EXPECT_EQ(Ini("ObjectCat.ini", "Object", "4Object"), "Done");
  EXPECT_EQ(Ini("ObjectCat.ini", "Bath Room", "1Bath Room"), "Done") << "its section is gone";
  // The installed tub kept under a free name beside the older one; the custom object is gone.
  EXPECT_EQ(Files("Objects/RecycleBin"), (std::set<std::string>{"Tub.QOB", "Tub (2).QOB", "Tub (2).QOD", "Tap.KSP"}));
  // The older file was neither replaced nor renamed.
  EXPECT_EQ(ReadFile("Objects/RecycleBin/Tub.QOB"), "an older tub");
  EXPECT_EQ(OrganizerCategoriesOf(OrganizerMember::Objects).left, "Kitchen");
  EXPECT_EQ(OrganizerCategoriesOf(OrganizerMember::Objects).right, "RecycleBin");
  EXPECT_EQ(CurrentCategory(kCmdLibraryObjects), "Kitchen");
}

// First a subcategory that can be deleted, then one that cannot.
TEST_F(CategoryOperationsTest, ASubcategoryDeletesFromItsParentsSectionAndAStuckFolderKeepsTheFile) {
  Write("TrimCat.ini",
        "[Trim]\n1Trim=Base\n1TrimDirectory=Base\n[Base]\n1Base=Ogee\n1BaseDirectory=Ogee\n2Base=Cove\n"
        "2BaseDirectory=Cove\n");
  Write("Components\\Trim\\Base\\Ogee\\A.QTF", "x");
  Write("Components\\Trim\\Base\\Cove\\B.QTF", "x");
  Choose("Components/Trim/Base/Ogee", "Ogee");
  Run(DeleteCategory, OrganizerMember::Trim);
  EXPECT_FALSE(fs::exists(Disk("Components/Trim/Base/Ogee")));
  // Cove moves up from number 2 to 1 in its parent's section, while the list of categories below
  // keeps Base.
  EXPECT_EQ(Ini("TrimCat.ini", "Base", "1Base"), "Cove");
  EXPECT_EQ(Ini("TrimCat.ini", "Base", "1BaseDirectory"), "Cove");
  EXPECT_EQ(Ini("TrimCat.ini", "Base", "2Base"), "Done");
  EXPECT_EQ(Ini("TrimCat.ini", "Trim", "1Trim"), "Base");
  // A file the program cannot name (a backslash in its name on disk) keeps the folder: the
  // category file stays as it was and the user is told.
  std::ofstream(Disk("Components/Trim/Base/Cove") / "odd\\name.QTF") << "x";
  // Taken after the first deletion, so the comparison shows that the failed one wrote nothing.
  const std::string before = ReadFile("TrimCat.ini");
  casarix::ClearMessageBoxLog();
  Choose("Components/Trim/Base/Cove", "Cove");
  Run(DeleteCategory, OrganizerMember::Trim);
  EXPECT_TRUE(fs::exists(Disk("Components/Trim/Base/Cove")));
  EXPECT_EQ(ReadFile("TrimCat.ini"), before);
  // Asserted first, because back on an empty vector is undefined.
  ASSERT_FALSE(Messages().empty());
  // The delete question is a message box too, so only the last text is compared.
  EXPECT_EQ(Messages().back(), "The category could not be deleted completely.");
}

// Covers a category with subcategories, a subcategory, a change of letter case alone and a name
// already in use, one after the other on the same files.
TEST_F(CategoryOperationsTest, RenamingMovesTheFolderTheEntriesTheSectionAndTheCurrentCategory) {
  // "Lights" stands for three things: a category with its own list, and a subcategory of both
  // Exterior and Interior. Renaming one must leave the other two alone.
  Write("ObjectCat.ini",
        "[Object]\n1Object=Exterior\n1ObjectDirectory=Exterior\n2Object=Lights\n2ObjectDirectory=Lights\n"
        "3Object=Interior\n3ObjectDirectory=Interior\n"
        "[Lights]\n1Lights=Desk\n1LightsDirectory=Desk\n2Lights=Floor\n2LightsDirectory=Floor\n"
        "[Exterior]\n1Exterior=Lights\n1ExteriorDirectory=Lights\n"
        "[Interior]\n1Interior=Lights\n1InteriorDirectory=Lights\n");
  Write("Objects\\Lights\\Desk\\D.QOB", "x");
  fs::create_directories(Disk("Objects/Lights/Floor"));
  fs::create_directories(Disk("Objects/Exterior/Lights"));
  fs::create_directories(Disk("Objects/Interior/Lights"));
  // Lies below the category to be renamed, so only the front part of it may change.
  CurrentCategory(kCmdLibraryObjects) = "Lights\\Desk";
  Choose("Objects/Lights", "Lights");
  AnswerName("Lamps");
  Run(RenameCategory, OrganizerMember::Objects);
  EXPECT_EQ(shownName_, "Lights");
  EXPECT_EQ(Files("Objects/Lamps/Desk"), (std::set<std::string>{"D.QOB"}));
  // The renamed category keeps its number 2.
  EXPECT_EQ(Ini("ObjectCat.ini", "Object", "2Object"), "Lamps");
  EXPECT_EQ(Ini("ObjectCat.ini", "Object", "2ObjectDirectory"), "Lamps");
  // Section and key both carry the new name, while the subcategories keep theirs and their order.
  EXPECT_EQ(Ini("ObjectCat.ini", "Lamps", "1Lamps"), "Desk");
  EXPECT_EQ(Ini("ObjectCat.ini", "Lamps", "2LampsDirectory"), "Floor");
  // The old section must not stay behind beside the new one.
  EXPECT_EQ(Ini("ObjectCat.ini", "Lights", "1Lights"), "Done");
  EXPECT_EQ(Ini("ObjectCat.ini", "Exterior", "1Exterior"), "Lights") << "another category's subcategory stays";
  EXPECT_EQ(CurrentCategory(kCmdLibraryObjects), "Lamps\\Desk");
  EXPECT_EQ(OrganizerCategoriesOf(OrganizerMember::Objects).right, "Lamps");
  // A subcategory: only its parent's section changes.
  Choose("Objects/Exterior/Lights", "Lights");
  AnswerName("Lanterns");
  Run(RenameCategory, OrganizerMember::Objects);
  EXPECT_EQ(Ini("ObjectCat.ini", "Exterior", "1Exterior"), "Lanterns");
  // Interior has a subcategory of the same name, which would change too if the section were chosen
  // by anything but the parent.
  EXPECT_EQ(Ini("ObjectCat.ini", "Interior", "1Interior"), "Lights");
  EXPECT_TRUE(fs::is_directory(Disk("Objects/Exterior/Lanterns")));
  // A letter-case rename keeps the subcategory list.
  Choose("Objects/Lamps", "Lamps");
  // To an INI file [Lamps] and [LAMPS] are one section, so the list survives only if it is read
  // before the old section is deleted and written after that.
  AnswerName("LAMPS");
  Run(RenameCategory, OrganizerMember::Objects);
  EXPECT_EQ(Ini("ObjectCat.ini", "Object", "2ObjectDirectory"), "LAMPS");
  EXPECT_EQ(Ini("ObjectCat.ini", "LAMPS", "1LAMPS"), "Desk");
  EXPECT_EQ(Ini("ObjectCat.ini", "LAMPS", "2LAMPSDirectory"), "Floor");
  // A sibling's name: the error, nothing changes.
  const std::string before = ReadFile("ObjectCat.ini");
  casarix::ClearMessageBoxLog();
  Choose("Objects/Interior", "Interior");
  // The folder Exterior exists, so moving Interior there fails before the file is opened for
  // writing.
  AnswerName("Exterior");
  Run(RenameCategory, OrganizerMember::Objects);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("An error was encountered while attempting to rename a the category.", 0), 0u);
  EXPECT_EQ(ReadFile("ObjectCat.ini"), before);
  EXPECT_TRUE(fs::exists(Disk("Objects/Interior")));
}

}  // namespace
