// The category organizers over library folders of the test's own: the lists and their order, the
// preview and size fields, deleting (installed objects into the recycle bin), moving items
// between the two categories (each item whole), moving a whole category's items, and the item
// info dialogs. Every dialog is driven from inside its own loop.
#include "library/organizers/category_organizers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/text/format.h"
#include "library/item_info_dialogs.h"
#include "library/library_state.h"
#include "library/testing/library_folder_files.h"
#include "library/testing/organizer_driver.h"
#include "library/testing/library_bar_fixture.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/testing/menu_script.h"
#include "view3d/design_model.h"

namespace {

using casarix::testing::DialogDriver;
using library_testing::ClickMoveArrow;
using library_testing::ListNames;
using library_testing::PickNames;
using library_testing::SelectedIndexes;
namespace fs = std::filesystem;

// A small picture of one colour with a black square in its middle, as the library's pictures are
// BMP files.
std::string Bmp(uint8_t r, uint8_t g, uint8_t b) {
  // The 54 bytes are the two BMP headers. A row is 8 * 3 = 24 bytes, already a multiple of 4, so
  // the rows need no padding; a width such as 7 would need it, and the size and offset sums here
  // would no longer hold.
  std::vector<uint8_t> bytes(54 + 8 * 8 * 3, 0);
  // The header fields start at offsets such as 2 and 10 that are not aligned for a 32-bit value,
  // so the value is copied bytewise instead of being stored through a cast pointer.
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, uint32_t(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 8);
  // A positive height stores the rows from the bottom up. The black square is symmetrical, so the
  // loop below can ignore that.
  put32(22, 8);
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, 8 * 8 * 3);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const size_t at = 54 + size_t(y * 8 + x) * 3;
      // Columns and rows 2 to 5 are black, a 4 by 4 block round the centre. However far the
      // picture is stretched, its centre pixel lies in the block and its border keeps the colour,
      // which is what the preview checks sample.
      const bool middle = x >= 2 && x < 6 && y >= 2 && y < 6;
      // BMP stores a pixel as blue, green, red, so the parameters are written in reverse order.
      bytes[at] = middle ? 0 : b, bytes[at + 1] = middle ? 0 : g, bytes[at + 2] = middle ? 0 : r;
    }
  return std::string(bytes.begin(), bytes.end());
}

// Fixture for tests that run a real organizer dialog on a folder tree of their own. Files are
// written first, then Organize opens the dialog and runs the script inside its modal loop, and the
// disk and the message log are checked once it has closed. Menu choices and message box answers
// are prepared beforehand, because a menu or a question runs inside the click that opens it.
class OrganizerTest : public LibraryBarFixture {
 protected:
  void SetUp() override {
    LibraryBarFixture::SetUp();
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    // A global that a saved material info sets to 1 and the material organizer's close sets back
    // to 0, so it must start from a known value.
    CustomMaterialsChanged = 0;
    // The answer given to the organizers' questions. Tests agree by default; one that wants a
    // refusal sets IDNO before it opens the dialog.
    answer_ = IDYES;
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    LibraryBarFixture::TearDown();
  }
  void Write(const std::string& relative, const std::string& text) { folder().WriteText(relative, text); }
  static fs::path Disk(const std::string& relative) { return library_testing::ProgramDisk(relative); }
  static std::set<std::string> Files(const std::string& folder) { return library_testing::FolderEntries(folder); }
  // Opens the member's organizer on the category, both lists on it.
  INT_PTR Organize(OrganizerMember member, const std::string& category, const std::function<void(DialogDriver&)>& script) {
    const OrganizerMemberInfo& m = OrganizerMemberOf(member);
    // The kind and its current category have to be set before the dialog opens, since the opening
    // dialog fills both lists and titles from them.
    LibraryKind = int16_t(m.kind);
    CurrentCategory(m.kind) = category;
    // The result is the dialog's own: 0 after IDCANCEL, for example. The call returns only when
    // the dialog has closed, so each script has to end with a click on IDOK or IDCANCEL.
    return casarix::testing::RunModal([&] { return INT_PTR(ShowOrganizer(member, settings())); }, script);
  }
  // The categories of the objects' file, the second chosen for the right list by its menu item.
  void TwoObjectCategories() {
    // The number in front of the keys is the entry's place in the category menu, so Bath is choice
    // 2. Its folder is created separately because a test may put no file in it, while Kitchen's
    // appears with the first file written there.
    Write("ObjectCat.ini", "[Object]\n1Object=Kitchen\n1ObjectDirectory=Kitchen\n2Object=Bath\n2ObjectDirectory=Bath\n");
    fs::create_directories(Disk("Objects/Bath"));
  }
  static void RightOnBath(DialogDriver& d) {
    // The choice is queued before the click, because the click itself opens the menu and waits for
    // it.
    casarix::ScriptMenuChoice(2);
    d.Click(kOrganizerRightButton);
    // A failed ASSERT leaves only this helper; the calling script goes on with its next step.
    ASSERT_EQ(d.Text(kOrganizerRightTitle), "Bath");
  }
  // The preview control's centre pixel, 0xRRGGBB.
  static uint32_t PreviewCentre(DialogDriver& d) {
    HWND preview = d.Item(kOrganizerPreview);
    // The paint is forced at once, since a repaint left in the queue would let the capture show
    // the previous selection's picture.
    InvalidateRect(preview, nullptr, TRUE);
    UpdateWindow(preview);
    int w = 0, h = 0;
    const std::vector<uint32_t> image = casarix::CaptureWindowImage(preview, &w, &h);
    if (image.empty()) return 0;
    // The image is stored row by row, so the centre is half the rows times the width plus half a
    // row. The mask drops the top byte, leaving a plain colour to compare.
    return image[size_t(h / 2) * size_t(w) + size_t(w / 2)] & 0xFFFFFFu;
  }
};

TEST_F(OrganizerTest, ListsOpenOnTheCurrentCategoryInSearchOrderWithTheirFirstSelectionRule) {
  Write("Objects\\Kitchen\\a.QOB", "x");
  Write("Objects\\Kitchen\\b.KSP", "x");
  Write("Objects\\Kitchen\\c.QOB", "x");
  // A file name that is nothing but the extension is listed uncut as ".QOB", where cutting it
  // would leave an empty entry.
  Write("Objects\\Kitchen\\.QOB", "x");
  // Not one of the objects' data files, so the list has four entries for the five files.
  Write("Objects\\Kitchen\\note.txt", "x");
  Organize(OrganizerMember::Objects, "Kitchen", [](DialogDriver& d) {
    const std::vector<std::string> left = ListNames(d, kOrganizerLeftList);
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(left[0], "b") << "the .KSP items come first";
    // The order among the .QOB files is whatever the folder search gives, so they are compared as
    // a set; only the place of the .KSP item is fixed.
    EXPECT_EQ(std::set<std::string>(left.begin() + 1, left.end()), (std::set<std::string>{"a", "c", ".QOB"}));
    EXPECT_EQ(ListNames(d, kOrganizerRightList), left);
    EXPECT_EQ(d.Text(kOrganizerLeftTitle), "Kitchen");
    EXPECT_EQ(d.Text(kOrganizerRightTitle), "Kitchen");
    // The objects open with nothing selected, and without exactly one selected item there is
    // nothing for the info button to describe, hence the disabled button checked next.
    EXPECT_TRUE(SelectedIndexes(d, kOrganizerLeftList).empty());
    EXPECT_FALSE(IsWindowEnabled(d.Item(kOrganizerInfoButton)));
    EXPECT_NE(d.Item(kOrganizerRecycleBin), nullptr);
    d.Click(IDOK);
  });
  // The symbols select their first item, so its info can be opened at once.
  Write("2DSymbols\\Garden\\Bench.QSY", "x");
  Write("2DSymbols\\Garden\\Pond.QSY", "x");
  const INT_PTR closed = Organize(OrganizerMember::Symbols, "Garden", [](DialogDriver& d) {
    EXPECT_EQ(SelectedIndexes(d, kOrganizerLeftList), (std::vector<int>{0}));
    EXPECT_TRUE(IsWindowEnabled(d.Item(kOrganizerInfoButton)));
    EXPECT_EQ(d.Item(kOrganizerRecycleBin), nullptr);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(closed, 0);
  // A category whose folder is missing shows empty lists.
  Organize(OrganizerMember::Templates, "Gone", [](DialogDriver& d) {
    EXPECT_TRUE(ListNames(d, kOrganizerLeftList).empty());
    EXPECT_EQ(d.Text(kOrganizerLeftTitle), "Gone");
    d.Click(IDOK);
  });
  // Without settings no dialog opens, so this call needs no script to close one.
  EXPECT_EQ(ShowOrganizer(OrganizerMember::Objects, nullptr), 0);
}

TEST_F(OrganizerTest, PreviewRulesAndTheSizeFields) {
  Write("Components\\Trim\\Base\\Ogee.QTF", "x");
  Write("Components\\Trim\\Base\\Ogee.QPV", Bmp(0, 0, 255));
  Write("Components\\Trim\\Base\\Ogee.QTI", "[Description]\nTrimWidth=3.5\n");
  Write("Components\\Trim\\Base\\Cove.QTF", "x");
  char width[64] = {};
  // The expected text comes from the same formatter the program uses, so the check does not depend
  // on the length format in force.
  FormatLength(3.5f, width);
  Organize(OrganizerMember::Trim, "Base", [&](DialogDriver& d) {
    PickNames(d, kOrganizerLeftList, {"Ogee"});
    // Only the blue byte is tested: it is 255 in the picture's border and 0 in its middle, so 0
    // means that the black centre was drawn.
    EXPECT_EQ(PreviewCentre(d) & 0xFF, 0u) << "the preview's black middle";
    EXPECT_EQ(d.Text(kOrganizerWidth), width);
    EXPECT_EQ(d.Text(kOrganizerHeight), "") << "no TrimHeight";
    // With two items selected, neither the info nor the size can belong to one of them, so the
    // button is disabled and the fields are emptied, although Ogee has a width.
    PickNames(d, kOrganizerLeftList, {"Ogee", "Cove"});
    EXPECT_FALSE(IsWindowEnabled(d.Item(kOrganizerInfoButton)));
    EXPECT_EQ(d.Text(kOrganizerWidth), "") << "several selected";
    EXPECT_NE(PreviewCentre(d), 0x0000FFu);
    d.Click(IDOK);
  });
  // Plants and custom materials without a preview show their picture, black keyed out for a plant
  // and for a material whose [Opacity] Alpha is 1.
  struct Keyed {
    // One picture, three expectations. The centre of Oak is black: where black is keyed out, the
    // centre shows 0x9DACC1 from behind the picture, and where it is not, it stays 0x000000.
    OrganizerMember member;
    const char* root;
    const char* info;
    uint32_t middle;
  };
  const Keyed cases[] = {
      {OrganizerMember::Plants, "Textures\\CustomPlants\\Trees\\", "", 0x9DACC1u},
      {OrganizerMember::CustomMaterials, "Textures\\CustomTextures\\Trees\\", "[Opacity]\nAlpha=1\n", 0x9DACC1u},
      {OrganizerMember::CustomMaterials, "Textures\\CustomTextures\\Trees\\", "[Opacity]\nAlpha=0\n", 0x000000u},
  };
  for (const Keyed& c : cases) {
    SCOPED_TRACE(c.info);
    Write(std::string(c.root) + "Oak.QTX", Bmp(0, 200, 0));
    // The two material cases share one folder, so each pass overwrites the info file. Alpha is the
    // only difference between them and so decides the result alone.
    Write(std::string(c.root) + "Oak.QTI", c.info);
    Organize(c.member, "Trees", [&](DialogDriver& d) {
      PickNames(d, kOrganizerLeftList, {"Oak"});
      EXPECT_EQ(PreviewCentre(d), c.middle);
      d.Click(IDOK);
    });
  }
}

TEST_F(OrganizerTest, DeletingObjectsAsksOnceAndSendsInstalledOnesToTheRecycleBin) {
  // Two items that differ in the one mark that matters: Mine has a [Custom] Option and is deleted
  // for good, Stock has none and counts as installed. It is a lambda because the last part needs
  // the same files back after they have been removed.
  const auto items = [&] {
    Write("Objects\\Kitchen\\Mine.QOB", "x");
    Write("Objects\\Kitchen\\Mine.QPV", "x");
    Write("Objects\\Kitchen\\Mine.QOD", "[Custom]\nOption=1\n");
    Write("Objects\\Kitchen\\Stock.KSP", "x");
    Write("Objects\\Kitchen\\Stock.QOD", "[Description]\nObjectName=Stock\n");
  };
  items();
  // A complete script, closing click included, so it can be handed to Organize as it is or called
  // as the body of another script.
  const auto deleteBoth = [&](DialogDriver& d) {
    PickNames(d, kOrganizerLeftList, {"Mine", "Stock"});
    d.Click(kOrganizerDeleteButton);
    d.Click(IDOK);
  };
  answer_ = IDNO;
  Organize(OrganizerMember::Objects, "Kitchen", deleteBoth);
  // Two data files, one preview and two info files: all five are still there.
  EXPECT_EQ(Files("Objects/Kitchen").size(), 5u) << "No deletes nothing";
  // Nothing selected: no question at all.
  casarix::ClearMessageBoxLog();
  Organize(OrganizerMember::Objects, "Kitchen", [](DialogDriver& d) {
    d.Click(kOrganizerDeleteButton);
    d.Click(IDOK);
  });
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  answer_ = IDYES;
  Organize(OrganizerMember::Objects, "Kitchen", deleteBoth);
  EXPECT_TRUE(Files("Objects/Kitchen").empty());
  // Stock arrives with its info file, and nothing of Mine is left in either folder.
  EXPECT_EQ(Files("Objects/RecycleBin"), (std::set<std::string>{"Stock.KSP", "Stock.QOD"}));
  ASSERT_FALSE(casarix::MessageBoxLog().empty());
  EXPECT_EQ(casarix::MessageBoxLog().front().text,
            "Tarvo installed objects will be moved to the object recycle bin.\nDeletion of custom objects cannot be "
            "undone. Are you sure you want to continue?");
  // The recycle bin holds a Stock already: the second one stays whole where it is, and is named.
  items();
  casarix::ClearMessageBoxLog();
  std::vector<std::string> bin;
  Organize(OrganizerMember::Objects, "Kitchen", [&](DialogDriver& d) {
    deleteBoth(d);
  });
  EXPECT_EQ(Files("Objects/Kitchen"), (std::set<std::string>{"Stock.KSP", "Stock.QOD"}));
  // First the question, then the one message about the item left behind. Mine has no counterpart
  // in the way and is deleted in the same run, so only Stock's files remain in Kitchen.
  ASSERT_EQ(casarix::MessageBoxLog().size(), 2u);
  EXPECT_NE(casarix::MessageBoxLog().back().text.find("\"Stock\""), std::string::npos);
  // The recycle bin button shows the bin in the right list; deleting an installed item there
  // leaves it in the bin.
  Organize(OrganizerMember::Objects, "Kitchen", [&](DialogDriver& d) {
    d.Click(kOrganizerRecycleBin);
    EXPECT_EQ(d.Text(kOrganizerRightTitle), "RecycleBin");
    bin = ListNames(d, kOrganizerRightList);
    PickNames(d, kOrganizerRightList, {"Stock"});
    d.Click(kOrganizerDeleteButton);
    d.Click(IDOK);
  });
  EXPECT_EQ(bin, (std::vector<std::string>{"Stock"}));
  EXPECT_EQ(Files("Objects/RecycleBin"), (std::set<std::string>{"Stock.KSP", "Stock.QOD"}));
}

TEST_F(OrganizerTest, MovingSelectedItemsAndTheSelectionAfterwards) {
  struct Case {
    const char* what;
    // Indexes into the list as shown, not numbers from the file names.
    std::vector<int> picked;         // entries of the six-entry left list
    std::vector<int> selectedAfter;  // in the refilled left list
  };
  // The selection falls on the entry before the first one moved: moving 2 and 3 selects 1. With
  // entry 0 moved there is none before it, so the new entry 0 is taken, as it is when nothing was
  // selected. When all six move, the list is empty and no selection is possible.
  const std::vector<Case> cases = {
      {"entries 2 and 3", {2, 3}, {1}},
      {"entry 0 alone", {0}, {0}},
      {"nothing selected", {}, {0}},
      {"every entry", {0, 1, 2, 3, 4, 5}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty tree, since the files the previous case moved to Bath would
    // block the same names here and spoil the comparison of the folder's contents.
    fs::remove_all(Disk("Objects"));
    TwoObjectCategories();
    for (int i = 0; i < 6; ++i) {
      Write("Objects\\Kitchen\\i" + std::to_string(i) + ".QOB", "x");
      Write("Objects\\Kitchen\\i" + std::to_string(i) + ".QPV", "x");
    }
    std::vector<int> after;
    std::set<std::string> moved;
    size_t leftAfter = 0;
    Organize(OrganizerMember::Objects, "Kitchen", [&](DialogDriver& d) {
      RightOnBath(d);
      // The names are read back from the list because the folder search decides their order;
      // assuming that index 2 is "i2" could expect the wrong files in Bath.
      const std::vector<std::string> names = ListNames(d, kOrganizerLeftList);
      ASSERT_EQ(names.size(), 6u);
      std::vector<std::string> picked;
      for (int i : c.picked) picked.push_back(names[size_t(i)]);
      // An item is its whole set of files, so every picked name must bring its preview along with
      // its data file.
      for (const std::string& n : picked) moved.insert({n + ".QOB", n + ".QPV"});
      PickNames(d, kOrganizerLeftList, picked);
      ClickMoveArrow(d, kOrganizerArrows, true);
      // Read while the dialog is still open, after the arrow has refilled the list; the controls
      // are gone once it closes.
      after = SelectedIndexes(d, kOrganizerLeftList);
      leftAfter = ListNames(d, kOrganizerLeftList).size();
      d.Click(IDOK);
    });
    EXPECT_EQ(Files("Objects/Bath"), moved);
    EXPECT_EQ(leftAfter, 6 - c.picked.size());
    EXPECT_EQ(after, c.selectedAfter);
  }
}

TEST_F(OrganizerTest, AnItemWhoseNameIsTakenStaysWholeAndAKspOnlyObjectMoves) {
  TwoObjectCategories();
  Write("Objects\\Kitchen\\Sink.QOB", "x");
  Write("Objects\\Kitchen\\Sink.QPV", "x");
  Write("Objects\\Kitchen\\Sink.QOD", "x");
  // One taken name is enough to hold back all three of Sink's files. The other two could be moved,
  // but that would split the item between the categories.
  Write("Objects\\Bath\\Sink.QPV", "theirs");
  Write("Objects\\Kitchen\\Tap.KSP", "x");
  Write("Objects\\Kitchen\\Tap.QPV", "x");
  Write("Objects\\Kitchen\\Tap.QOD", "x");
  casarix::ClearMessageBoxLog();
  Organize(OrganizerMember::Objects, "Kitchen", [](DialogDriver& d) {
    RightOnBath(d);
    PickNames(d, kOrganizerLeftList, {"Sink", "Tap"});
    ClickMoveArrow(d, kOrganizerArrows, true);
    // Sink's preview in Bath makes no entry, because only data files are listed.
    EXPECT_EQ(ListNames(d, kOrganizerRightList), (std::vector<std::string>{"Tap"}));
    d.Click(IDOK);
  });
  EXPECT_EQ(Files("Objects/Kitchen"), (std::set<std::string>{"Sink.QOB", "Sink.QPV", "Sink.QOD"}));
  EXPECT_EQ(Files("Objects/Bath"), (std::set<std::string>{"Sink.QPV", "Tap.KSP", "Tap.QPV", "Tap.QOD"}));
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_NE(casarix::MessageBoxLog()[0].text.find("\"Sink\""), std::string::npos);
  // The left arrow brings Tap back.
  Organize(OrganizerMember::Objects, "Kitchen", [](DialogDriver& d) {
    // Opening the organizer puts both lists on Kitchen again, so the right side has to be switched
    // once more before Tap can be found there.
    RightOnBath(d);
    PickNames(d, kOrganizerRightList, {"Tap"});
    ClickMoveArrow(d, kOrganizerArrows, false);
    d.Click(IDOK);
  });
  EXPECT_EQ(Files("Objects/Bath"), (std::set<std::string>{"Sink.QPV"}));
}

TEST_F(OrganizerTest, MovingAWholeCategoryInstalledOnlyKeepsCustomItemsAndSubfolders) {
  Write("Textures\\CustomPlants\\Trees\\Mine.QTX", "x");
  // This Option is what marks the item as custom and keeps it in place when only installed items
  // are moved.
  Write("Textures\\CustomPlants\\Trees\\Mine.QTI", "[Custom]\nOption=1\n");
  Write("Textures\\CustomPlants\\Trees\\Stock.QTX", "x");
  Write("Textures\\CustomPlants\\Trees\\Stock.QPV", "x");
  Write("Textures\\CustomPlants\\Trees\\Stock.QTI", "[Description]\nName=Stock\n");
  // An item without an info file has no [Custom] Option either, so it counts as installed and goes
  // with Stock.
  Write("Textures\\CustomPlants\\Trees\\Bare.QTX", "x");
  Write("Textures\\CustomPlants\\Trees\\Oaks\\Red.QTX", "x");
  fs::create_directories(Disk("Textures/CustomPlants/RecycleBin"));
  const std::string root = casarix::GetProgramFolder() + "\\Textures\\CustomPlants\\";
  EXPECT_TRUE(MoveCategoryItems(OrganizerMember::Plants, root + "Trees", root + "RecycleBin", true));
  // Folder entries are reported with a trailing slash, so "Oaks/" shows that the subfolder itself
  // stayed; its content is checked separately below.
  EXPECT_EQ(Files("Textures/CustomPlants/Trees"), (std::set<std::string>{"Mine.QTX", "Mine.QTI", "Oaks/"}));
  EXPECT_EQ(Files("Textures/CustomPlants/RecycleBin"),
            (std::set<std::string>{"Stock.QTX", "Stock.QPV", "Stock.QTI", "Bare.QTX"}));
  EXPECT_EQ(Files("Textures/CustomPlants/Trees/Oaks"), (std::set<std::string>{"Red.QTX"}));
  // Everything else, but a name the destination holds keeps its item whole in the source.
  Write("Textures\\CustomPlants\\Shrubs\\Mine.QPV", "theirs");
  // Mine has no preview in Trees, yet a Mine.QPV in Shrubs holds it back. The check covers the
  // names an item could have in the destination, not just the files it brings, so a moved item
  // cannot pick up a stranger's preview.
  EXPECT_FALSE(MoveCategoryItems(OrganizerMember::Plants, root + "Trees", root + "Shrubs", false));
  EXPECT_EQ(Files("Textures/CustomPlants/Trees"), (std::set<std::string>{"Mine.QTX", "Mine.QTI", "Oaks/"}));
}

TEST_F(OrganizerTest, InfoDialogsShowAndWriteTheirMembersKeys) {
  // One row for each member whose info dialog has just a name and a description. The keys differ
  // between members, so a dialog run with another member's row would read and write the wrong
  // ones.
  struct Case {
    OrganizerMember member;
    const char* data;  // the item's data file under the program folder
    const char* info;
    const char* nameKey;
    const char* descriptionKey;
  };
  const Case cases[] = {
      {OrganizerMember::Objects, "Objects\\Kitchen\\Sink.QOB", "Objects\\Kitchen\\Sink.QOD", "ObjectName",
       "ObjectDescription"},
      {OrganizerMember::Symbols, "2DSymbols\\Kitchen\\Sink.QSY", "2DSymbols\\Kitchen\\Sink.QTI", "ObjectName",
       "ObjectDescription"},
      {OrganizerMember::Templates, "Templates\\Kitchen\\Sink.QTF", "Templates\\Kitchen\\Sink.QTD", "ObjectName",
       "ObjectDescription"},
      {OrganizerMember::Trim, "Components\\Trim\\Kitchen\\Sink.QTF", "Components\\Trim\\Kitchen\\Sink.QTI",
       "TrimName", "TrimDescription"},
      {OrganizerMember::Windows, "Components\\Windows\\Kitchen\\Sink.QTF", "Components\\Windows\\Kitchen\\Sink.QTI",
       "AttachmentName", "AttachmentDescription"},
      {OrganizerMember::Doors, "Components\\Doors\\Kitchen\\Sink.QTF", "Components\\Doors\\Kitchen\\Sink.QTI",
       "AttachmentName", "AttachmentDescription"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    Write(c.data, "x");
    Write(c.info, std::string("[Description]\n") + c.nameKey + "=Done\n" + c.descriptionKey + "=Deep sink\n");
    const std::string file = casarix::GetProgramFolder() + "\\" + c.info;
    // Starts as "?" so that an empty name read from the dialog can be told from a dialog that did
    // not open.
    std::string shownName = "?", shownDescription;
    Organize(c.member, "Kitchen", [&](DialogDriver& d) {
      PickNames(d, kOrganizerLeftList, {"Sink"});
      // Cancel first: nothing is written.
      casarix::ModalDialogHook cancel;
      // The info dialog runs its own modal loop inside the click on the info button, so its steps
      // go into a hook that is set before that click. The click returns only after the hook has
      // closed the inner dialog.
      cancel.opened = [&](HWND info) {
        DialogDriver inner(info, true);
        shownName = inner.Text(kInfoName);
        shownDescription = inner.Text(kInfoDescription);
        inner.SetText(kInfoDescription, "changed");
        inner.Click(IDCANCEL);
      };
      casarix::SetModalDialogHook(cancel);
      d.Click(kOrganizerInfoButton);
      casarix::ModalDialogHook ok;
      ok.opened = [&](HWND info) {
        DialogDriver inner(info, true);
        inner.SetText(kInfoName, "");
        inner.SetText(kInfoDescription, "Steel sink");
        inner.Click(IDOK);
      };
      casarix::SetModalDialogHook(ok);
      d.Click(kOrganizerInfoButton);
      // The hook is removed before the organizer closes, so it cannot act on a dialog opened
      // later.
      casarix::SetModalDialogHook({});
      d.Click(IDOK);
    });
    // The path is a global that the organizer sets for the info dialog; it still names the item's
    // file after both have closed.
    EXPECT_EQ(ItemInfoPath, file);
    EXPECT_EQ(shownName, "") << "\"Done\" shows as empty";
    EXPECT_EQ(shownDescription, "Deep sink");
    char value[260] = {};
    // The default "missing" separates a key that is absent from one written with an empty value,
    // which is what the cleared name must leave.
    GetPrivateProfileString("Description", c.nameKey, "missing", value, sizeof value, file.c_str());
    EXPECT_STREQ(value, "") << "both keys are written, the empty name too";
    GetPrivateProfileString("Description", c.descriptionKey, "missing", value, sizeof value, file.c_str());
    EXPECT_STREQ(value, "Steel sink");
  }
}

TEST_F(OrganizerTest, MaterialInfoSizesStretchAndTheCloseThatRebuildsOnce) {
  struct Case {
    const char* what;
    const char* info;
    std::function<void(DialogDriver&)> edit;
    const char* width;
    const char* height;
    const char* alpha;
  };
  std::string shownWidth, shownHeight;
  // Both start at the opposite of what is expected below, so the checks fail if the edit step is
  // not run.
  bool widthEnabled = true, stretchTicked = false;
  const std::vector<Case> cases = {
      {"a stretched width shows 72 inches, disabled, and stays -1", "[Size]\nWidth=-1\nHeight=30\n",
       [&](DialogDriver& d) {
         shownWidth = d.Text(kInfoWidth);
         widthEnabled = IsWindowEnabled(d.Item(kInfoWidth));
         stretchTicked = IsDlgButtonChecked(d.dialog(), kInfoWidthStretch) == BST_CHECKED;
       },
       "-1", "30", "0"},
      {"no size section: 100 each way", "[Description]\nName=Oak\n",
       [&](DialogDriver& d) { shownHeight = d.Text(kInfoHeight); }, "100", "100", "0"},
      {"a width of 0 is written as 1, Transparent Black as 1", "[Size]\nWidth=30\nHeight=20\n",
       [](DialogDriver& d) {
         // Zero would give a material without width, so the smallest size written is 1. The height
         // is left alone and shows that only the edited field changes.
         d.SetText(kInfoWidth, "0");
         d.Click(kInfoTransparent);
       },
       "1", "20", "1"},
      // A field that does not read as a length (garbled, or empty where the program has no
      // length format) used to be written as 1 inch: the file's size stays.
      {"a width that is no length keeps the file's", "[Size]\nWidth=30\nHeight=20\n",
       [](DialogDriver& d) {
         // Neither text reads as a length, so the file's 30 and 20 must survive the save.
         d.SetText(kInfoWidth, "abc");
         d.SetText(kInfoHeight, "");
       },
       "30", "20", "0"},
  };
  Write("Textures\\CustomTextures\\Woods\\Oak.QTX", "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("Textures\\CustomTextures\\Woods\\Oak.QTI", c.info);
    // The dialog is opened directly here, without an organizer to choose the item, so the path it
    // reads and writes has to be set by hand.
    ItemInfoPath = casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\Woods\\Oak.QTI";
    // Cleared for each case, so the 1 expected after OK comes from this save.
    CustomMaterialsChanged = 0;
    const INT_PTR result = casarix::testing::RunModal(
        [&] { return INT_PTR(ShowMaterialInfoDialog(frame_, settings())); }, [&](DialogDriver& d) {
          c.edit(d);
          d.Click(IDOK);
        });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(CustomMaterialsChanged, 1);
    const auto read = [&](const char* section, const char* key) {
      char v[260] = {};
      GetPrivateProfileString(section, key, "missing", v, sizeof v, ItemInfoPath.c_str());
      return std::string(v);
    };
    EXPECT_EQ(read("Size", "Width"), c.width);
    EXPECT_EQ(read("Size", "Height"), c.height);
    EXPECT_EQ(read("Opacity", "Alpha"), c.alpha);
  }
  EXPECT_FALSE(widthEnabled);
  EXPECT_TRUE(stretchTicked);
  // 72 inches are 6 feet exactly; the default 100 inches below are 8 feet (96 inches) and 4
  // inches.
  EXPECT_EQ(shownWidth, "6'-0\"");
  EXPECT_EQ(shownHeight, "8'-4\"");
  EXPECT_EQ(ShowMaterialInfoDialog(nullptr, settings()), 0);

  // The material organizer's close rebuilds the 3D model after a save, and a second close does not.
  const auto saveAndClose = [&](bool save) {
    // Cleared first, so the returned value tells whether this one close asked for a rebuild.
    Design3DRebuildPending = false;
    Organize(OrganizerMember::CustomMaterials, "Woods", [&](DialogDriver& d) {
      if (save) {
        casarix::ModalDialogHook ok;
        ok.opened = [](HWND info) {
          DialogDriver inner(info, true);
          inner.Click(IDOK);
        };
        casarix::SetModalDialogHook(ok);
        d.Click(kOrganizerInfoButton);  // the first material is selected when the dialog opens
        casarix::SetModalDialogHook({});
      }
      d.Click(IDOK);
    });
    return Design3DRebuildPending;
  };
  // The order of the two calls matters: the close after the save uses up the change flag, and only
  // because it is back at 0 does the second close leave the model alone.
  EXPECT_TRUE(saveAndClose(true));
  EXPECT_EQ(CustomMaterialsChanged, 0);
  EXPECT_FALSE(saveAndClose(false));
}

}  // namespace
