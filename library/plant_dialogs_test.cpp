// The plant dialogs over item-info fixtures of the test's own program folder: what the editor
// shows for a table of files and what OK writes, the top view chosen and then kept or dropped, and
// a new plant made from a picture and found by the library bar.
#include "library/plant_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "files/image_files.h"
#include "library/item_info_dialogs.h"
#include "library/library_bar.h"
#include "library/library_state.h"
#include "library/testing/library_bar_fixture.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "platform/ui/testing/dialog_driver.h"
#include "services/shell_requests.h"

namespace {

using casarix::testing::DialogDriver;
namespace fs = std::filesystem;

// Points the shared item-info globals at one plant, Trees\Oak, and drives the real dialogs with
// scripts. The files it needs are written by the tests themselves.
class PlantDialogsTest : public LibraryBarFixture {
 protected:
  void SetUp() override {
    LibraryBarFixture::SetUp();
    fs::create_directories(Disk("Data"));
    fs::create_directories(Disk("Textures/CustomPlants/Trees"));
    CurrentCategory(kCmdLibraryCustomPlants) = "Trees";
    // Key reads from this path, so a test that looks at another plant's file has to point it there
    // first.
    ItemInfoPath = Program("Textures\\CustomPlants\\Trees\\Oak.qti");
    PlantItemName = "Trees\\Oak";
    PlantEditorTextureId = -1;
    // The hook is shared by the whole process. One test replaces it, so it is kept here and put
    // back in TearDown.
    saved_ = TheShellRequests().chooseImageFile;
  }
  void TearDown() override {
    TheShellRequests().chooseImageFile = saved_;
    LibraryBarFixture::TearDown();
  }
  static std::string Program(const std::string& relative) { return casarix::GetProgramFolder() + "\\" + relative; }
  // Takes forward or back slashes, as the result goes through ResolvePath before std::filesystem
  // sees it.
  static fs::path Disk(const std::string& relative) { return casarix::ResolvePath(Program(relative)); }
  // Writes BMP data whatever the extension says, so it also makes the .qtx files. A failed ASSERT
  // here leaves only this helper, not the calling test.
  static void Picture(const std::string& relative, int w, int h, uint8_t shade) {
    RgbImage image;
    ASSERT_TRUE(ImgAllocate(&image, w, h, nullptr));
    std::memset(image.pixels.data(), shade, image.pixels.size());
    fs::create_directories(Disk(relative).parent_path());
    ASSERT_TRUE(ImgWriteFile(Disk(relative).c_str(), ImgFormat::Bmp, image));
  }
  // An absent key comes back as "missing", which keeps it apart from a key written as "0".
  static std::string Key(const char* key) {
    char value[260] = {};
    GetPrivateProfileString("Description", key, "missing", value, sizeof value, ItemInfoPath.c_str());
    return value;
  }
  // Binary mode, so that two reads compare byte for byte without line-end translation.
  static std::string Read(const std::string& relative) {
    std::ifstream in(Disk(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Runs the editor modally while the script works its controls. The result is the dialog's own: 1
  // after OK and 0 after Cancel in these tests.
  INT_PTR Edit(const std::function<void(DialogDriver&)>& script) {
    return casarix::testing::RunModal([] { return INT_PTR(EditPlantDetails(TheProgram().frame)); }, script);
  }
  static bool Checked(DialogDriver& d, int id) { return IsDlgButtonChecked(d.dialog(), id) == BST_CHECKED; }
  bool (*saved_)(HWND, char*, char*) = nullptr;
};

TEST_F(PlantDialogsTest, TheEditorShowsWhatTheFileHoldsAndLeavesMissingChoicesOpen) {
  struct Case {
    const char* what;
    const char* info;
    std::function<void(DialogDriver&)> check;
  };
  const std::vector<Case> cases = {
      {"no growth rate: Fastest 20%; no height: 48 inches; no soil: none chosen", "[Description]\nCommonName=Oak\n",
       [](DialogDriver& d) {
         EXPECT_EQ(d.Text(kPlantCommonName), "Oak");
         EXPECT_TRUE(Checked(d, kPlantGrowthRate + 3));
         // The rate field is open only while Custom is the chosen rate; the next case shows it
         // enabled.
         EXPECT_FALSE(IsWindowEnabled(d.Item(kPlantCustomRateField)));
         EXPECT_EQ(d.Text(kPlantMaximumHeight), "4'-0\"");
         for (int i = 0; i < 9; ++i) EXPECT_FALSE(Checked(d, kPlantSoil + i)) << i;
         for (int i = 0; i < 3; ++i) EXPECT_FALSE(Checked(d, kPlantKind + i)) << i;
       }},
      {"a growth rate of 0: Custom with 5", "[Description]\nAnnualGrowthRate=0\nMaximumGrowthHeight=0\n",
       [](DialogDriver& d) {
         // A rate of 0 is not the same as no rate: the missing key above picks a preset, the 0
         // picks Custom and shows 5.
         EXPECT_TRUE(Checked(d, kPlantCustomRate));
         EXPECT_TRUE(IsWindowEnabled(d.Item(kPlantCustomRateField)));
         EXPECT_EQ(d.Text(kPlantCustomRateField), "5");
         // A height of 0 does count as missing and falls back to 48 inches, shown as 4 feet.
         EXPECT_EQ(d.Text(kPlantMaximumHeight), "4'-0\"");
       }},
      {"Potting, Shrub, Autumn, zones 3 and 7; a name of Done shows empty",
       "[Description]\nCommonName=Done\nSoilType=9\nType=2\nPropagation=4\nZone3=1\nZone7=1\nZone8=0\n",
       [](DialogDriver& d) {
         EXPECT_EQ(d.Text(kPlantCommonName), "");
         // Stored choices count from 1 and the buttons from 0: SoilType 9 is button 8, Type 2 is
         // button 1, Propagation 4 is button 3.
         EXPECT_TRUE(Checked(d, kPlantSoil + 8));
         EXPECT_TRUE(Checked(d, kPlantKind + 1));
         EXPECT_TRUE(Checked(d, kPlantPropagation + 3));
         // Zones are the exception: the zone number is added to the base id directly, from 1 to
         // 10. Zone8=0 shows unticked, just like a zone without a key.
         for (int n = 1; n <= 10; ++n) EXPECT_EQ(Checked(d, kPlantZone + n), n == 3 || n == 7) << n;
       }},
      {"a propagation of 7 is no season", "[Description]\nPropagation=7\n",
       [](DialogDriver& d) {
         // Only 1 to 4 name a season, so a value out of range must leave all four buttons clear
         // rather than tick a control past the group.
         for (int i = 0; i < 4; ++i) EXPECT_FALSE(Checked(d, kPlantPropagation + i)) << i;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder().WriteText("Textures\\CustomPlants\\Trees\\Oak.qti", c.info);
    EXPECT_EQ(Edit([&](DialogDriver& d) {
                EXPECT_EQ(d.Text(kPlantPath), "Trees\\Oak");
                c.check(d);
                // The script has to close the dialog itself, or the modal call would not return.
                d.Click(IDCANCEL);
              }),
              0);
  }
  // No script is running here, so a missing owner must return 0 without opening a dialog.
  EXPECT_EQ(EditPlantDetails(nullptr), 0);
}

TEST_F(PlantDialogsTest, OkWritesTheKeysInOrderAndOnlyTheChoicesMade) {
  folder().WriteText("Textures\\CustomPlants\\Trees\\Oak.qti", "[Description]\nCommonName=Oak\nWater=2\n");
  // Longer than the editor keeps: of these 80 characters, the first 59 reach the file.
  const std::string longName(80, 'q');
  EXPECT_EQ(Edit([&](DialogDriver& d) {
              d.SetText(kPlantCommonName, longName.c_str());
              d.Click(kPlantCustomRate);
              // A custom rate of 0 is not written as typed; it becomes 10, unlike the 5 shown when
              // a 0 is read from the file.
              d.SetText(kPlantCustomRateField, "0");
              d.Click(kPlantKind + 2);
              d.Click(IDOK);
            }),
            1);
  EXPECT_EQ(Key("CommonName"), longName.substr(0, 59));
  EXPECT_EQ(Key("AnnualGrowthRate"), "10");
  // The height was neither in the file nor typed, so the default the dialog showed is what gets
  // written.
  EXPECT_EQ(Key("MaximumGrowthHeight"), "48");
  EXPECT_EQ(Key("Type"), "3");
  // Already in the file and not touched in the dialog, so the value survives the rewrite.
  EXPECT_EQ(Key("Water"), "2");
  EXPECT_EQ(Key("SunLight"), "missing") << "no choice made, none written";
  EXPECT_EQ(Key("SoilType"), "missing");
  // Zones are tick boxes, so an unticked one is written as 0, while a group without a choice
  // writes no key.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(Key(("Zone" + std::to_string(n)).c_str()), "0") << n;
  // Keys the file had keep their places; the others follow in the dialog's order.
  const std::string text = Read("Textures/CustomPlants/Trees/Oak.qti");
  const std::vector<const char*> order = {"CommonName=", "BotanicalName=", "MaximumGrowthHeight=", "AnnualGrowthRate=",
                                          "Type=",       "Usage=",         "FlowerColor=",
                                          "Region=",     "Zone1=",         "Zone10="};
  size_t at = 0;
  for (const char* key : order) {
    // The leading newline ties the match to the start of a line; otherwise "Type=" could match
    // inside "SoilType=". Searching on from the last match is what proves the order.
    const size_t found = text.find(std::string("\n") + key, at);
    ASSERT_NE(found, std::string::npos) << key;
    at = found + 1;
  }
}

TEST_F(PlantDialogsTest, AChosenTopViewWaitsForOkAndCancelDropsIt) {
  folder().WriteText("Textures\\CustomPlants\\Trees\\Oak.qti", "[Description]\nCommonName=Oak\n");
  Picture("Textures/CustomPlants/Trees/Oak.qtx", 16, 16, 100);
  Picture("Textures/CustomPlants/Trees/OakAV.qtx", 16, 16, 100);
  // The new picture is 256 wide and the old top view 16, so the width alone tells which of them is
  // on disk.
  Picture("Pictures/top.bmp", 256, 256, 200);
  // The hook is a plain function pointer, so its lambda cannot capture; a static gives it the
  // path. The assignment is separate because a static is initialised only once.
  static std::string chosen;
  chosen = Program("Pictures\\top.bmp");
  TheShellRequests().chooseImageFile = [](HWND, char* file, char*) {
    std::strcpy(file, chosen.c_str());
    return true;
  };
  const std::string before = Read("Textures/CustomPlants/Trees/OakAV.qtx");
  const std::string info = Read("Textures/CustomPlants/Trees/Oak.qti");
  Edit([](DialogDriver& d) {
    d.Click(kPlantChooseTopView);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(Read("Textures/CustomPlants/Trees/OakAV.qtx"), before);
  EXPECT_EQ(Read("Textures/CustomPlants/Trees/Oak.qti"), info);
  // The flag follows the latest edit: 0 after Cancel, 1 once a new top view is saved, and 0 again
  // after the unreadable picture below.
  EXPECT_EQ(PlantImageChanged, 0);
  // Cancel must not leave a pending choice behind in the Data folder.
  EXPECT_FALSE(fs::exists(Disk("Data/TopViewChoice.qtx")));
  Edit([](DialogDriver& d) {
    d.Click(kPlantChooseTopView);
    d.Click(IDOK);
  });
  int32_t w = 0, h = 0;
  ASSERT_TRUE(GetBmpImageSize(Program("Textures\\CustomPlants\\Trees\\OakAV.qtx").c_str(), &w, &h));
  EXPECT_EQ(w, 256);
  EXPECT_EQ(PlantImageChanged, 1);
  // A picture that cannot be read is told and changes nothing.
  chosen = Program("Pictures\\missing.bmp");
  casarix::ClearMessageBoxLog();
  Edit([](DialogDriver& d) {
    d.Click(kPlantChooseTopView);
    d.Click(IDOK);
  });
  // An ASSERT, because the next line indexes the log.
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_EQ(casarix::MessageBoxLog()[0].text, "Image could not be opened.");
  EXPECT_EQ(PlantImageChanged, 0);
}

TEST_F(PlantDialogsTest, ANewPlantFromAPictureAppearsInTheLibrary) {
  // Deliberately not square: 300 by 200 must still come out as a 256 by 256 texture and a preview
  // 50 wide.
  Picture("Pictures/red oak.bmp", 300, 200, 90);
  const std::string picture = Program("Pictures\\red oak.bmp");
  // Runs the new-plant dialog once. `answer` is set as the fixture's reply before the dialog
  // opens, and the script first tries a refused name, so a run logs at least one message.
  const auto create = [&](const char* name, int answer) {
    answer_ = answer;
    return casarix::testing::RunModal(
        [&] { return INT_PTR(ShowPlantDetails(settings(), picture.c_str(), "red oak.bmp")); }, [&](DialogDriver& d) {
          EXPECT_EQ(d.Text(kPlantFileName), "red oak");
          EXPECT_EQ(d.Text(kPlantCategory), "Trees");
          EXPECT_EQ(d.Text(kPlantCommonName), "Common Name");
          // The preview is a temporary file while the dialog is open; it must be gone once the
          // plant is saved.
          EXPECT_TRUE(fs::exists(Disk("Textures/CustomPlants/Trees/tempQPVFileDeleteMe.qpv")));
          d.SetText(kPlantFileName, "oak.tree");
          d.Click(IDOK);
          EXPECT_TRUE(IsWindowVisible(d.dialog())) << "a full stop is refused";
          d.SetText(kPlantFileName, name);
          d.SetText(kPlantCommonName, "Red Oak");
          d.Click(IDOK);
          // Still open here means the save was turned down, as after No, so Cancel ends the run
          // with 0.
          if (IsWindowVisible(d.dialog())) d.Click(IDCANCEL);
        });
  };
  casarix::ClearMessageBoxLog();
  EXPECT_EQ(create("red oak", IDOK), 1);
  EXPECT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_EQ(casarix::MessageBoxLog()[0].text, "The plants file name contains invalid characters.");
  int32_t w = 0, h = 0;
  ASSERT_TRUE(GetBmpImageSize(Program("Textures\\CustomPlants\\Trees\\red oak.qtx").c_str(), &w, &h));
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 256);
  ASSERT_TRUE(GetBmpImageSize(Program("Textures\\CustomPlants\\Trees\\red oak.qpv").c_str(), &w, &h));
  EXPECT_EQ(w, 50);
  // Key would otherwise go on reading Oak.qti, the path from SetUp.
  ItemInfoPath = Program("Textures\\CustomPlants\\Trees\\red oak.qti");
  EXPECT_EQ(Key("CommonName"), "Red Oak");
  // A new plant starts from its own defaults, 80 and 15, not from the 48 inches the editor shows
  // for a missing height.
  EXPECT_EQ(Key("MaximumGrowthHeight"), "80");
  EXPECT_EQ(Key("AnnualGrowthRate"), "15");
  EXPECT_EQ(Key("Type"), "1");
  EXPECT_FALSE(fs::exists(Disk("Textures/CustomPlants/Trees/tempQPVFileDeleteMe.qpv")));
  // The same name again is asked about; No keeps the plant as it was.
  const std::string info = Read("Textures/CustomPlants/Trees/red oak.qti");
  casarix::ClearMessageBoxLog();
  EXPECT_EQ(create("red oak", IDNO), 0);
  // The first message is the refused full stop, the second the question about replacing.
  ASSERT_EQ(casarix::MessageBoxLog().size(), 2u);
  EXPECT_EQ(casarix::MessageBoxLog()[1].text, "This plant already exists. Replace it?");
  EXPECT_EQ(Read("Textures/CustomPlants/Trees/red oak.qti"), info);
  // The custom plant library lists it.
  SetLibraryKindAndPage(kCmdLibraryCustomPlants, 10);
  FillPlantLibraryBar();
  ASSERT_FALSE(Entries().empty());
  EXPECT_EQ(ShowPlantDetails(nullptr, picture.c_str(), "x.bmp"), 0);
}

}  // namespace
