// The accessory organizer over a fixture accessory tree of the test's own (two categories, one
// with a subcategory; accessories with and without previews and info files): the lists and the
// preview, moving accessories (a name clash leaves the accessory whole), deleting them, the
// Accessory Info dialog, and creating, deleting and renaming categories through the folder
// browser with the category list kept in step. Every dialog is driven from inside its own loop.
#include "library/organizers/accessory_organizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "library/category_menu.h"
#include "library/item_info_dialogs.h"
#include "library/library_state.h"
#include "library/testing/organizer_driver.h"
#include "library/organizers/accessory_categories.h"
#include "library/testing/library_bar_fixture.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/window_golden.h"

namespace {

using casarix::testing::DialogDriver;
namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  // Binary mode keeps line ends as they are, so two readings can be compared byte for byte.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path GoldenFolder() { return fs::path(__FILE__).parent_path() / "testing" / "golden"; }

// A small picture of one colour, as the library's pictures are BMP files.
std::string Bmp(uint8_t r, uint8_t g, uint8_t b) {
  // A 14-byte file header and a 40-byte info header make 54, followed by 8 rows of 8 pixels at 3
  // bytes, 246 in all. A row is 24 bytes, already a multiple of four, so no row needs padding.
  std::vector<uint8_t> bytes(54 + 8 * 8 * 3, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, uint32_t(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 8);
  put32(22, 8);
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, 8 * 8 * 3);
  // BMP stores each pixel as blue, green, red.
  for (size_t i = 54; i + 2 < bytes.size(); i += 3) bytes[i] = b, bytes[i + 1] = g, bytes[i + 2] = r;
  return std::string(bytes.begin(), bytes.end());
}

// Builds the same accessory tree for each test and offers short ways to read the disk, the
// category list and the dialog. Paths given to its helpers are relative to the accessory root,
// except in Write, which takes them from the program folder.
class AccessoryOrganizerTest : public LibraryBarFixture {
 protected:
  void SetUp() override {
    LibraryBarFixture::SetUp();
    Write("AccessoriesCat.ini",
          "[Accessories]\n1Accessories=Exterior\n1AccessoriesDirectory=Exterior\n2Accessories=Interior\n"
          "2AccessoriesDirectory=Interior\n[Exterior]\n1Exterior=Lamps\n1ExteriorDirectory=Lamps\n");
    // The tests count on these files: Exterior\Lamps holds five (three for Lantern, two for
    // Sconce), and Interior seven (two each for Print and Mirror, three for Lantern). Lantern
    // stands in both on purpose, to clash when it is moved.
    Item("Exterior\\Lamps\\Lantern", true, "[Description]\nName=Lantern\n");
    Item("Exterior\\Lamps\\Sconce", false, "[Opacity]\nAlpha=1\n");
    Item("Interior\\Print", false, "[Description]\nName=Print\n[Size]\nWidth=24\nHeight=18\n");
    Item("Interior\\Mirror", true, nullptr);
    Item("Interior\\Lantern", true, "[Description]\nName=Other lantern\n");
    CurrentCategory(kCmdLibraryAccessories) = "Interior";
    // The state is static and would otherwise carry categories and the texture flag from one test
    // into the next.
    TheAccessoryOrganizer() = AccessoryOrganizerState{};
    casarix::ClearMenuScript();
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    LibraryBarFixture::TearDown();
  }
  void Write(const std::string& relative, const std::string& text) { folder().WriteText(relative, text); }
  // An accessory: its picture, a preview when asked, an info file when given.
  void Item(const std::string& base, bool preview, const char* info) {
    const std::string root = "Textures\\CustomTextures\\Accessories\\";
    // Picture and preview differ in colour, red against blue, so a drawn preview shows which file
    // was used.
    Write(root + base + ".QTX", Bmp(200, 40, 40));
    if (preview) Write(root + base + ".QPV", Bmp(40, 40, 200));
    if (info) Write(root + base + ".QTI", info);
  }
  static fs::path Disk(const std::string& relative = "") {
    const std::string path = relative.empty() ? AccessoryRoot() : AccessoryRoot() + "\\" + relative;
    // Turns the program's backslash path into the one std::filesystem can open.
    return casarix::ResolvePath(path);
  }
  static bool Has(const std::string& relative) { return fs::exists(Disk(relative)); }
  // Subfolders are marked with a trailing slash, as in "Walls/". A missing folder gives an empty
  // set just as an empty one does, so an empty result alone does not prove that the folder exists.
  static std::set<std::string> Files(const std::string& category) {
    std::set<std::string> names;
    if (!fs::exists(Disk(category))) return names;
    for (const auto& e : fs::directory_iterator(Disk(category)))
      names.insert(e.is_directory() ? e.path().filename().string() + "/" : e.path().filename().string());
    return names;
  }
  static std::vector<std::string> Items(DialogDriver& d, int list) { return library_testing::ListNames(d, list); }
  static void Pick(DialogDriver& d, int list, const std::vector<std::string>& names) {
    library_testing::PickNames(d, list, names);
  }
  static void Arrow(DialogDriver& d, bool right) { library_testing::ClickMoveArrow(d, kAccessoryArrows, right); }
  static std::string Ini(const char* section, const std::string& key) {
    // A missing entry reads as "Done", which tells it apart from an entry that is present but
    // empty.
    char value[260] = {};
    GetPrivateProfileString(section, key.c_str(), "Done", value, sizeof value,
                            (casarix::GetProgramFolder() + "\\AccessoriesCat.ini").c_str());
    return value;
  }
  // The menu id the category menu gives the category.
  static UINT MenuIdOf(const std::string& category) {
    LibraryKind = kCmdLibraryAccessories;
    char** table = CategoryTable(kCmdLibraryAccessories);
    HMENU menu = BuildCategoryMenu("", table);
    DestroyMenu(menu);
    // The builder does not report the ids it gives, so they are tried in turn until one answers
    // with the category. The lookup needs no menu handle, so the menu is already destroyed. 0
    // means that the category is not offered.
    for (UINT id = 1; id <= 499; ++id)
      if (const char* c = CategoryOfCommand(kCmdLibraryAccessories, int32_t(id)); c && category == c) return id;
    return 0;
  }
  // The script runs while the dialog is open and has to close it, or the modal call would not
  // return.
  INT_PTR Organize(const std::function<void(DialogDriver&)>& script) {
    return casarix::testing::RunModal([this] { return ShowAccessoryOrganizer(settings()); }, script);
  }
};

TEST_F(AccessoryOrganizerTest, TheListsShowTheCategoryAndInfoIsOfferedForExactlyOneAccessory) {
  Organize([&](DialogDriver& d) {
    EXPECT_EQ(d.Text(kAccessoryLeftCaption), "Interior");
    EXPECT_EQ(d.Text(kAccessoryRightCaption), "Interior");
    const std::vector<std::string> left = Items(d, kAccessoryLeftList);
    // Compared as a set, because the list keeps whatever order the folder gives.
    EXPECT_EQ(std::set<std::string>(left.begin(), left.end()), (std::set<std::string>{"Print", "Mirror", "Lantern"}));
    EXPECT_FALSE(IsWindowEnabled(d.Item(kAccessoryInfoButton)));
    Pick(d, kAccessoryLeftList, {"Print"});
    EXPECT_TRUE(IsWindowEnabled(d.Item(kAccessoryInfoButton)));
    Pick(d, kAccessoryLeftList, {"Print", "Mirror"});
    EXPECT_FALSE(IsWindowEnabled(d.Item(kAccessoryInfoButton)));
    // The other list taking the focus drops the first list's selection.
    d.Choose(kAccessoryRightList, 0);
    EXPECT_EQ(SendMessage(d.Item(kAccessoryLeftList), LB_GETSELCOUNT, 0, 0), 0);
    // Two were selected on the left and one is now on the right. Info is enabled only because the
    // left selection was dropped; otherwise the count would be three.
    EXPECT_TRUE(IsWindowEnabled(d.Item(kAccessoryInfoButton)));
    d.Click(IDOK);
  });
  // Without settings no dialog opens, so this needs no script.
  EXPECT_EQ(ShowAccessoryOrganizer(nullptr), 0);
}

TEST_F(AccessoryOrganizerTest, ThePreviewShowsNoneOneOrSeveralAccessories) {
  struct Shot {
    std::vector<std::string> picked;
    const char* golden;
  };
  // Mirror has a preview file, so the second picture comes from its ".QPV". Several selected
  // accessories show the common sign, whatever their own pictures are.
  const Shot shots[] = {{{}, "accessory_preview_none.png"},
                        {{"Mirror"}, "accessory_preview_one.png"},
                        {{"Mirror", "Print"}, "accessory_preview_several.png"}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.golden);
    Organize([&](DialogDriver& d) {
      Pick(d, kAccessoryLeftList, s.picked);
      HWND preview = d.Item(kAccessoryPreview);
      InvalidateRect(preview, nullptr, TRUE);
      // Paints at once, so that the capture below sees the new selection and not the earlier
      // picture.
      UpdateWindow(preview);
      int w = 0, h = 0;
      const std::vector<uint32_t> image = casarix::CaptureWindowImage(preview, &w, &h);
      casarix::testing::ExpectWindowPicture(GoldenFolder(), s.golden, image, w, h);
      d.Click(IDOK);
    });
  }
}

TEST_F(AccessoryOrganizerTest, MovingLeavesAnAccessoryWhoseNameIsTakenWholeAndSaysSo) {
  // The id is worked out before the organizer runs, because the scripted menu is answered by id
  // and not by name.
  const UINT lamps = MenuIdOf("Exterior\\Lamps");
  ASSERT_NE(lamps, 0u);
  std::vector<std::string> right;
  Organize([&](DialogDriver& d) {
    casarix::SetMenuScripted(true);
    casarix::ScriptMenuChoice(lamps);
    d.Click(kAccessoryRightMenu);
    EXPECT_EQ(d.Text(kAccessoryRightCaption), "Exterior\\Lamps");
    // The left list still shows Interior, so the three go to Exterior\Lamps, where a Lantern
    // exists already.
    Pick(d, kAccessoryLeftList, {"Print", "Lantern", "Mirror"});
    Arrow(d, true);
    right = Items(d, kAccessoryRightList);
    d.Click(IDOK);
  });
  EXPECT_EQ(std::set<std::string>(right.begin(), right.end()),
            (std::set<std::string>{"Lantern", "Sconce", "Print", "Mirror"}));
  // Seven files less two for Print and two for Mirror leave the three of Lantern. All three must
  // remain, though the clash could have been found on any one of them.
  EXPECT_EQ(Files("Interior"), (std::set<std::string>{"Lantern.QTX", "Lantern.QPV", "Lantern.QTI"}));
  EXPECT_EQ(Files("Exterior\\Lamps"),
            (std::set<std::string>{"Lantern.QTX", "Lantern.QPV", "Lantern.QTI", "Sconce.QTX", "Sconce.QTI", "Print.QTX",
                                   "Print.QTI", "Mirror.QTX", "Mirror.QPV"}));
  const auto log = casarix::MessageBoxLog();
  // One message covers the whole move and quotes the name that stayed.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].text.find("\"Lantern\""), std::string::npos) << log[0].text;
  // The category picked in the organizer's menu stays the current one after the dialog has closed.
  EXPECT_EQ(CurrentCategory(kCmdLibraryAccessories), "Exterior\\Lamps");
}

TEST_F(AccessoryOrganizerTest, DeletingAsksAndRemovesEveryFileOfTheSelectedAccessories) {
  // No comes first and must leave all seven files, so the second run starts from the same tree.
  // Yes then removes two for Print and two for Mirror, leaving three.
  for (int answer : {IDNO, IDYES}) {
    answer_ = answer;
    Organize([&](DialogDriver& d) {
      Pick(d, kAccessoryLeftList, {"Print", "Mirror"});
      d.Click(kAccessoryDeleteButton);
      d.Click(IDOK);
    });
    EXPECT_EQ(Files("Interior").size(), answer == IDYES ? 3u : 7u) << answer;
  }
  const auto log = casarix::MessageBoxLog();
  ASSERT_FALSE(log.empty());
  // The question is the last box logged, so no message about accessories left behind came after
  // it.
  EXPECT_EQ(log.back().text, "Deleting a Accessory cannot be undone. Are you sure you want to delete this Accessory?");
}

TEST_F(AccessoryOrganizerTest, AccessoryInfoShowsTheDefaultsAndSavesWholeInchesOfAtLeastOne) {
  struct Case {
    const char* name;
    const char* info;  // null: no file
    std::function<void(DialogDriver&)> edit;
    const char* width;
    const char* height;
    const char* alpha;
    const char* description;
  };
  // The expected width, height and alpha are the texts written to the info file, not those shown
  // in the dialog. A stretched side is written as -1. An absent name is written as an empty entry,
  // since a missing one would read as "Done".
  const std::vector<Case> cases = {
      {"no size: 100 inches each way", "[Description]\nName=Vine\n", [](DialogDriver&) {}, "100", "100", "0", "Vine"},
      {"a width of 0 is saved as 1", "[Size]\nWidth=30\nHeight=20\n",
       [](DialogDriver& d) { d.SetText(kAccessoryWidth, "0"); }, "1", "20", "0", ""},
      {"Stretch and Transparent Black", "[Size]\nWidth=30\nHeight=20\n",
       [](DialogDriver& d) {
         d.Click(kAccessoryWidthStretch);
         EXPECT_FALSE(IsWindowEnabled(d.Item(kAccessoryWidth)));
         d.Click(kAccessoryTransparent);
       },
       "-1", "20", "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("Textures\\CustomTextures\\Accessories\\Interior\\Vine.QTI", c.info);
    // Set directly, as the organizer does before it opens the dialog. No picture named Vine
    // exists; the dialog is run on the info file alone.
    ItemInfoPath = AccessoryRoot() + "\\Interior\\Vine.QTI";
    // Lowered for each case, so that the check after OK proves this save raised it.
    TheAccessoryOrganizer().texturesChanged = false;
    std::string shownWidth;
    const INT_PTR result = casarix::testing::RunModal(
        [this] { return INT_PTR(ShowAccessoryInfoDialog(frame_, settings())); }, [&](DialogDriver& d) {
          shownWidth = d.Text(kAccessoryWidth);
          c.edit(d);
          d.Click(IDOK);
        });
    EXPECT_EQ(result, 1);
    // The default of 100 inches is shown in feet and inches: 8 times 12 plus 4.
    if (std::string(c.name).rfind("no size", 0) == 0) EXPECT_EQ(shownWidth, "8'-4\"");
    auto read = [&](const char* section, const char* key) {
      char v[260] = {};
      GetPrivateProfileString(section, key, "Done", v, sizeof v, ItemInfoPath.c_str());
      return std::string(v);
    };
    EXPECT_EQ(read("Size", "Width"), c.width);
    EXPECT_EQ(read("Size", "Height"), c.height);
    EXPECT_EQ(read("Opacity", "Alpha"), c.alpha);
    EXPECT_EQ(read("Description", "Name"), c.description);
    EXPECT_TRUE(TheAccessoryOrganizer().texturesChanged);
  }
  // Cancel writes nothing.
  const std::string before = read_file(Disk("Interior/Vine.QTI"));
  casarix::testing::RunModal([this] { return INT_PTR(ShowAccessoryInfoDialog(frame_, settings())); },
                             [&](DialogDriver& d) {
                               d.SetText(kAccessoryWidth, "5");
                               d.Click(IDCANCEL);
                             });
  // The width was changed before Cancel, so equal bytes show that the edit was dropped and that no
  // defaults were written either.
  EXPECT_EQ(read_file(Disk("Interior/Vine.QTI")), before);
  EXPECT_EQ(ShowAccessoryInfoDialog(nullptr, settings()), 0);
}

// ----- categories -----

TEST_F(AccessoryOrganizerTest, NewCategoriesAtTheRootAndBelowACategoryThatTakesItsAccessories) {
  // At the root: the third category.
  casarix::AnswerFolderDialog(Disk().string(), "Accessories");
  // The name dialog is modal inside the call that creates the category, so the script must be
  // hooked in before that call.
  casarix::ModalDialogHook name;
  int seen = 0;
  name.opened = [&](HWND dialog) {
    // Counts the openings. One in all shows that the refused name was corrected in the same dialog
    // and not in a second one.
    ++seen;
    DialogDriver d(dialog, true);
    EXPECT_EQ(d.Text(10), "New");
    d.SetText(10, "Gar/den");
    d.Click(IDOK);
    EXPECT_TRUE(IsWindow(dialog)) << "a name with a slash keeps the dialog open";
    d.SetText(10, "Garden");
    d.Click(IDOK);
  };
  casarix::SetModalDialogHook(name);
  CreateAccessoryCategory(frame_);
  // Taken out again so that the script does not drive a later dialog.
  casarix::SetModalDialogHook({});
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(fs::is_directory(Disk("Garden")));
  // Two categories are listed already, so the new one takes number 3, in both the name and the
  // directory entry.
  EXPECT_EQ(Ini("Accessories", "3Accessories"), "Garden");
  EXPECT_EQ(Ini("Accessories", "3AccessoriesDirectory"), "Garden");
  // The right list turns to the category just created.
  EXPECT_EQ(TheAccessoryOrganizer().right, "Garden");

  // Below Interior: its accessories move into the new subcategory; a second one starts empty.
  TheAccessoryOrganizer().left = "Interior";
  // The order matters: Walls is the first subcategory and takes over Interior's accessories, so by
  // the time Doors is made Interior has no files of its own left to hand on.
  for (const char* sub : {"Walls", "Doors"}) {
    casarix::AnswerFolderDialog(Disk("Interior").string(), "Interior");
    name.opened = [&](HWND dialog) {
      DialogDriver d(dialog, true);
      d.SetText(10, sub);
      d.Click(IDOK);
    };
    casarix::SetModalDialogHook(name);
    CreateAccessoryCategory(frame_);
    casarix::SetModalDialogHook({});
  }
  EXPECT_EQ(Files("Interior\\Walls").size(), 7u);
  EXPECT_TRUE(Files("Interior\\Doors").empty());
  EXPECT_EQ(Files("Interior"), (std::set<std::string>{"Walls/", "Doors/"}));
  EXPECT_EQ(Ini("Interior", "1Interior"), "Walls");
  EXPECT_EQ(Ini("Interior", "2InteriorDirectory"), "Doors");
  // The left list was on Interior and follows its accessories into Walls, while the right list
  // shows Doors, the last one created.
  EXPECT_EQ(TheAccessoryOrganizer().left, "Interior\\Walls");
  EXPECT_EQ(TheAccessoryOrganizer().right, "Interior\\Doors");

  // Below a subcategory: too deep.
  casarix::ClearMessageBoxLog();
  casarix::AnswerFolderDialog(Disk("Exterior\\Lamps").string(), "Lamps");
  CreateAccessoryCategory(frame_);
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_EQ(casarix::MessageBoxLog()[0].caption, "Invalid Location");
  // "New" is the name the dialog proposes, so a folder of that name would show that creation had
  // begun before the refusal.
  EXPECT_FALSE(fs::exists(Disk("Exterior\\Lamps\\New")));
}

TEST_F(AccessoryOrganizerTest, DeletingTheThirdOfFiveCategoriesRenumbersTheRest) {
  std::string list = "[Accessories]\n";
  const char* names[] = {"A", "B", "C", "D", "E"};
  // Writes numbers 1 to 5 for A to E, each with one accessory, so that a renumbering shows up as a
  // changed pair of number and name.
  for (int i = 0; i < 5; ++i) {
    list += std::to_string(i + 1) + "Accessories=" + names[i] + "\n" + std::to_string(i + 1) + "AccessoriesDirectory=" +
            names[i] + "\n";
    Item(std::string(names[i]) + "\\Thing", true, "[Description]\nName=Thing\n");
  }
  list += "[C]\n1C=Deep\n1CDirectory=Deep\n";
  // Replaces the fixture's list entirely; Exterior and Interior remain on disk but are no longer
  // listed.
  Write("AccessoriesCat.ini", list);
  Item("C\\Deep\\Inner", false, nullptr);
  // The folder is chosen anew for each answer, since each call opens the folder browser. Only the
  // files left after Yes are checked.
  for (int answer : {IDNO, IDYES}) {
    answer_ = answer;
    casarix::AnswerFolderDialog(Disk("C").string(), "C");
    DeleteAccessoryCategory(frame_);
  }
  EXPECT_FALSE(fs::exists(Disk("C")));
  const char* left[] = {"A", "B", "D", "E"};
  // D moves from 4 to 3 and E from 5 to 4, while A and B keep their numbers. Number 5 must then be
  // gone, or E would be listed twice.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Ini("Accessories", std::to_string(i + 1) + "Accessories"), left[i]);
    EXPECT_EQ(Ini("Accessories", std::to_string(i + 1) + "AccessoriesDirectory"), left[i]);
  }
  EXPECT_EQ(Ini("Accessories", "5Accessories"), "Done");
  // The section that listed C's subcategories goes with the category.
  EXPECT_EQ(Ini("C", "1C"), "Done");
  // Both lists end on the first category of those that remain.
  EXPECT_EQ(TheAccessoryOrganizer().left, "A");
  EXPECT_EQ(TheAccessoryOrganizer().right, "A");
  // The root is never deleted.
  casarix::ClearMessageBoxLog();
  casarix::AnswerFolderDialog(Disk().string(), "Accessories");
  DeleteAccessoryCategory(frame_);
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_EQ(casarix::MessageBoxLog()[0].text, "You cannot delete the 'Accessories' category.");
  EXPECT_TRUE(fs::exists(Disk("A")));
}

TEST_F(AccessoryOrganizerTest, RenamingACategoryMovesItsFolderItsEntryAndItsSubcategories) {
  casarix::AnswerFolderDialog(Disk("Exterior").string(), "Exterior");
  casarix::ModalDialogHook name;
  // The name dialog opens with the present name, so the user edits it instead of typing it afresh.
  name.opened = [&](HWND dialog) {
    DialogDriver d(dialog, true);
    EXPECT_EQ(d.Text(10), "Exterior");
    d.SetText(10, "Outside");
    d.Click(IDOK);
  };
  casarix::SetModalDialogHook(name);
  // Only the left list is on the category to be renamed; the right one is still empty. Both are
  // expected on the new name afterwards.
  TheAccessoryOrganizer().left = "Exterior";
  RenameAccessoryCategory(frame_);
  casarix::SetModalDialogHook({});
  EXPECT_FALSE(fs::exists(Disk("Exterior")));
  // The subcategory moved along with its five files.
  EXPECT_EQ(Files("Outside\\Lamps").size(), 5u);
  EXPECT_EQ(Ini("Accessories", "1Accessories"), "Outside");
  EXPECT_EQ(Ini("Accessories", "1AccessoriesDirectory"), "Outside");
  // A subcategory section is named after its category, and so are its keys: "1Exterior" in
  // [Exterior] has to become "1Outside" in [Outside], or Lamps would no longer be found.
  EXPECT_EQ(Ini("Outside", "1Outside"), "Lamps");
  EXPECT_EQ(Ini("Outside", "1OutsideDirectory"), "Lamps");
  EXPECT_EQ(Ini("Exterior", "1Exterior"), "Done");
  EXPECT_EQ(TheAccessoryOrganizer().left, "Outside");
  EXPECT_EQ(TheAccessoryOrganizer().right, "Outside");
  // A name taken already: the folder and the list stay.
  casarix::ClearMessageBoxLog();
  casarix::AnswerFolderDialog(Disk("Outside").string(), "Outside");
  name.opened = [&](HWND dialog) {
    DialogDriver d(dialog, true);
    d.SetText(10, "Interior");
    d.Click(IDOK);
  };
  casarix::SetModalDialogHook(name);
  RenameAccessoryCategory(frame_);
  casarix::SetModalDialogHook({});
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  // Finding the text at position 0 tests how the message begins, leaving the rest of its wording
  // open.
  EXPECT_EQ(casarix::MessageBoxLog()[0].text.rfind("An error was encountered while attempting to rename", 0), 0u);
  EXPECT_TRUE(fs::exists(Disk("Outside")));
  // The list must still say Outside; an entry changed before the folder could be renamed would
  // point at Interior's folder.
  EXPECT_EQ(Ini("Accessories", "1Accessories"), "Outside");
}

TEST_F(AccessoryOrganizerTest, NamesAndFoldersThatWouldLeaveTheAccessoryRootAreRefused) {
  // Covers the empty name, dots, both slashes, a colon, wildcards, the bar, and the root's own
  // name in either case. Spaces and a leading digit are allowed, as the accepted names show.
  for (const char* bad : {"", "..", "a.b", "a\\b", "a/b", "c:", "Accessories", "ACCESSORIES", "a*", "a?", "a|b"})
    EXPECT_FALSE(IsAcceptableCategoryName(bad)) << bad;
  for (const char* good : {"Garden", "Front Porch", "2nd Floor"}) EXPECT_TRUE(IsAcceptableCategoryName(good)) << good;
  // A crafted list entry that climbs out is never offered by the category menu.
  Write("AccessoriesCat.ini",
        "[Accessories]\n1Accessories=Escape\n1AccessoriesDirectory=..\\..\\Data\n2Accessories=Interior\n"
        "2AccessoriesDirectory=Interior\n");
  EXPECT_EQ(MenuIdOf("..\\..\\Data"), 0u);
  // The entry after the refused one is still offered, so one bad entry does not end the reading of
  // the list.
  EXPECT_NE(MenuIdOf("Interior"), 0u);
  // A folder chosen outside the accessory root changes nothing.
  const fs::path outside = fs::path(casarix::ResolvePath(casarix::GetProgramFolder())) / "Elsewhere";
  // The folder has to exist beforehand, or its survival could not be checked.
  fs::create_directories(outside);
  casarix::AnswerFolderDialog(outside.string(), "Elsewhere");
  // With Yes as the answer, a folder that survives was spared by the check on its place and not by
  // the user's refusal.
  answer_ = IDYES;
  DeleteAccessoryCategory(frame_);
  EXPECT_TRUE(fs::exists(outside));
}

}  // namespace
