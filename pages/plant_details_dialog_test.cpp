// The plant dialogs driven as a user would: the details of plants from item-info fixtures,
// Floraseek's five sets with View All and its refusal, and the zone map that only a click closes.
#include "pages/plant_details_dialog.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/plant_info.h"
#include "core/testing/program_folder.h"
#include "core/appearance/texture_catalogue.h"
#include "pages/modal_dialogs.h"
#include "pages/testing/dialog_fixture.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/ui_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using casarix::testing::DialogDriver;

// Gives each test a scratch program folder for its info files and pictures, answers every message
// box with OK so that a refusal does not wait for a user, and frees the plants the test made.
class PlantDialogsTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    library_ = std::make_unique<ScopedProgramFolder>();
    saved_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(saved_);
    // The base fixture is set up first and torn down last, so the plants and the folder go while
    // it still stands.
    for (ObjectRecord* p : plants_) FreeObject(p);
    library_.reset();
    EngineDialogTest::TearDown();
  }
  // A closed 10 by 10 outline. The texture id goes to material 0 of the first point and the age in
  // years to fillStyle, where 0 reads as a seedling.
  ObjectRecord* Plant(int32_t textureId, int16_t age) {
    ObjectRecord* p = plan_testing::MakeOutline(ObjectKind::Plant, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, nullptr);
    p->firstPoint->materials[0] = textureId;
    p->fillStyle = age;
    // Zeroed, so a name found here later can only have come from the info file.
    p->plantInfo = static_cast<PlantInfo*>(std::calloc(1, sizeof(PlantInfo)));
    plants_.push_back(p);
    return p;
  }
  // The library plant's info file, where the catalogue looks for it.
  void Info(int32_t id, const std::string& text) {
    char info[kTexturePathBytes] = {};
    GetTextureInfoPath(id, info);
    // The catalogue gives a full path but WriteText takes one inside the folder, so the folder and
    // one separator are cut off: a folder name of 7 characters leaves the text from index 8.
    library_->WriteText(std::string(info).substr(casarix::GetProgramFolder().size() + 1), "[Description]\n" + text);
  }
  std::map<int, std::string> Details(ObjectRecord* plant) {
    std::map<int, std::string> shown;
    // The texts are copied while the dialog is open, since its controls are gone after the Cancel
    // click.
    casarix::testing::RunModal([&] { return ShowPlantObjectDetails(settings(), plant); },
                               [&](DialogDriver& d) {
                                 for (int id : {9, 10, 41, 43, 101, 102, 103, 104, 105, 106, 107}) shown[id] = d.Text(id);
                                 d.Click(IDCANCEL);
                               });
    return shown;
  }

  std::unique_ptr<ScopedProgramFolder> library_;
  std::vector<ObjectRecord*> plants_;
  casarix::MessageBoxAnswerer saved_;
};

TEST_F(PlantDialogsTest, DetailsReadTheInfoFileAgain) {
  // Codes are stored as numbers and shown as words, here Propagation 2 as Spring and SoilType 9 as
  // Potting. The zone switches become one list, and a height of 480 inches is 480 / 12 = 40 feet.
  Info(7003,
       "CommonName=Red Maple\nBotanicalName=Acer rubrum\nPropagation=2\nSunLight=4\nWater=1\nSoilType=9\n"
       "Zone3=1\nZone4=1\nZone10=1\nFlowerColor=Red\nTemperature=Cool\nMaximumGrowthHeight=480\n");
  ObjectRecord* maple = Plant(7003, 7);
  std::map<int, std::string> shown = Details(maple);
  EXPECT_EQ(shown[9], "Red Maple");
  EXPECT_EQ(shown[10], "Acer rubrum");
  EXPECT_EQ(shown[101], "Spring");
  EXPECT_EQ(shown[102], "Excessive");
  EXPECT_EQ(shown[103], "Minimal");
  EXPECT_EQ(shown[104], "Potting");
  EXPECT_EQ(shown[106], "3, 4, 10");
  EXPECT_EQ(shown[107], "Red");
  EXPECT_EQ(shown[105], "Cool");
  EXPECT_EQ(shown[41], "7 Years Old");
  EXPECT_EQ(shown[43], "40'-0\"");
  EXPECT_STREQ(maple->plantInfo->CommonName, "Red Maple") << "the record was read again";

  // No info file: the description stays as it was and the words read "n/a".
  ObjectRecord* bare = Plant(7004, 1);
  shown = Details(bare);
  EXPECT_EQ(shown[106], "n/a");
  EXPECT_EQ(shown[107], "n/a");
  EXPECT_EQ(shown[41], "1 Year Old");
  // The age comes from the object, so it is worded even for plants without an info file.
  EXPECT_EQ(Details(Plant(7005, 0))[41], "Seedling");
  // Without settings no dialog opens, so this call needs no driver to close one.
  EXPECT_EQ(ShowPlantObjectDetails(nullptr, maple), 0);
}

TEST_F(PlantDialogsTest, ACustomPlantsInfoFileIsBesideItsPicture) {
  // The last case has a dot only in its folder's name: cutting at the last dot of the whole path
  // would give C:\Plants.qti.
  struct Case {
    const char* picture;
    const char* info;
  } const cases[] = {{"C:\\Plants\\Rose.bmp", "C:\\Plants\\Rose.qti"},
                     {"C:\\Plants\\Rose.jpeg", "C:\\Plants\\Rose.qti"},
                     {"C:\\Plants.new\\Rose", "C:\\Plants.new\\Rose.qti"}};
  for (const Case& c : cases) {
    ObjectRecord* p = Plant(0, 0);
    p->subtype = kSubtypeLibraryPlant;
    p->kindData = strdup(c.picture);
    EXPECT_EQ(PlantDetailsInfoPath(p), c.info) << c.picture;
  }
}

// The three runs share one settings record, so each opens with the sets that the run before it
// left.
TEST_F(PlantDialogsTest, FloraseekSetsTheFiveFilterSets) {
  DesignSettings* s = settings();
  s->PlantFilterZones = s->PlantFilterSunlight = s->PlantFilterSoil = s->PlantFilterWater = s->PlantFilterPropagation = 0;
  // Zone n is bit n - 1, so Zone 5 is 1 << 4 = 16; its check box is control 9.
  s->PlantFilterZones = 1 << 4;  // Zone 5 only
  int result = -1;
  casarix::testing::RunModal([&] { return INT_PTR(result = RunFloraseekDialog(s)); },
                             [](DialogDriver& d) {
                               EXPECT_EQ(IsDlgButtonChecked(d.dialog(), 9), UINT(BST_CHECKED));
                               d.Click(IDOK);
                             });
  EXPECT_EQ(result, 1) << "only Zone 5 is accepted";
  EXPECT_TRUE(casarix::MessageBoxLog().empty());

  // Everything cleared is refused; View All of the soil sets all of its 16 bits.
  casarix::testing::RunModal([&] { return INT_PTR(result = RunFloraseekDialog(s)); },
                             [](DialogDriver& d) {
                               d.Click(9);  // Zone 5 off
                               // With Zone 5 off nothing is selected. The refused OK leaves the
                               // dialog open, so the script goes on in the same window.
                               d.Click(IDOK);
                               EXPECT_EQ(casarix::MessageBoxLog().size(), 1u);
                               d.Click(102);
                               d.Click(16);  // sunlight "Average"
                               d.Click(IDOK);
                             });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(s->PlantFilterZones, 0);
  // Sixteen set bits are 2^16 - 1 = 65535.
  EXPECT_EQ(s->PlantFilterSoil, 65535);
  EXPECT_EQ(s->PlantFilterSunlight, 1 << 1);
  ASSERT_FALSE(casarix::MessageBoxLog().empty());
  EXPECT_EQ(casarix::MessageBoxLog()[0].text,
            "No floraseek options are selected.  Please select at least one floraseek option for viewing plants.");

  casarix::testing::RunModal([&] { return INT_PTR(result = RunFloraseekDialog(s)); },
                             [](DialogDriver& d) {
                               // Changes the choice in the dialog only; the stored zones must
                               // still be 0 after Cancel.
                               d.Click(100);
                               d.Click(IDCANCEL);
                             });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(s->PlantFilterZones, 0) << "Cancel keeps the sets";
}

TEST_F(PlantDialogsTest, TheZoneMapClosesOnAClickOnly) {
  // A 4 by 4 picture of one colour.
  std::vector<uint8_t> b(54 + 4 * 4 * 3, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
  b[0] = 'B';
  b[1] = 'M';
  // The bitmap headers: the file size is 54 + 48 = 102 bytes, and the pixels start at 54, after a
  // file header of 14 bytes and an info header of 40. Width and height are 4, with one plane of 24
  // bits. A row is 4 * 3 = 12 bytes, already a multiple of four, so it needs no padding.
  put32(2, uint32_t(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 4);
  put32(22, 4);
  b[26] = 1;
  b[28] = 24;
  // Pixels are stored blue, green, red, so the third byte of each is the red that GetPixel must
  // find.
  for (size_t i = 54; i + 2 < b.size(); i += 3) b[i + 2] = 200;  // red
  library_->WriteText("ZONES\\USA.HZN", std::string(b.begin(), b.end()));
  // The path is set before the dialog runs, as the dialog procedure gets no other word of which
  // map to show.
  ZoneMapPath = ZoneMapFile(kCmdLibraryZonesUsa);
  EXPECT_EQ(ZoneMapFile(kCmdLibraryZonesCanada), casarix::GetProgramFolder() + "\\ZONES\\CANADA.HZN");
  bool stayedOpen = false;
  const INT_PTR result = casarix::testing::RunModal(
      [&] { return RunProgramDialog(kZoneMapDialogId, ZoneMapDialogProc); },
      [&](DialogDriver& d) {
        RECT r{};
        GetWindowRect(d.dialog(), &r);
        // The expected window size is fixed and does not follow the 4 by 4 picture.
        EXPECT_EQ(r.right - r.left, 506);
        EXPECT_EQ(r.bottom - r.top, 356);
        // Paints at once; otherwise the pixel could be read before the map is drawn.
        UpdateWindow(d.dialog());
        HDC dc = GetDC(d.dialog());
        EXPECT_EQ(GetPixel(dc, 1, 1), RGB(200, 0, 0)) << "the map at the top left";
        ReleaseDC(d.dialog(), dc);
        d.Key(VK_ESCAPE);
        // Noted here because the window is gone by the time RunModal returns.
        stayedOpen = IsWindow(d.dialog()) != 0;
        casarix::InjectClick(d.dialog(), VK_LBUTTON, 100, 100);
        d.Settle();
      });
  EXPECT_TRUE(stayedOpen) << "a key does not close it";
  EXPECT_EQ(result, 1);
}

}  // namespace
