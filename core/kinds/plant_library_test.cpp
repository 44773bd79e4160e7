/*
 * Tests the description readers against item-info files written into a scoped program folder, then
 * the refresh of plants already on a floor. The reader tests need no open design and cover
 * defaults, 16-bit wrapping, the path rule and the id range. The refresh test creates its plants
 * first, rewrites a file and refreshes, so that a changed rate or width can only come from the
 * second reading.
 */
#include "core/kinds/plant_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/records/group.h"
#include "core/kinds/plant_factory.h"
#include "core/kinds/plant_growth_size.h"
#include "core/kinds/plant_info.h"
#include "core/records/selection.h"
#include "core/testing/object_fixture.h"
#include "core/testing/program_folder.h"

namespace {

// The records come from calloc, so they must go back through FreePlantInfo and not through delete.
struct InfoDeleter {
  void operator()(PlantInfo* info) const { FreePlantInfo(info); }
};
using Info = std::unique_ptr<PlantInfo, InfoDeleter>;

class PlantLibraryTest : public ::testing::Test {
 protected:
  ScopedProgramFolder folder_;
  // A custom plant's image path whose item-info file holds the text (none for null).
  std::string ImageWithInfo(const char* name, const char* info) {
    const std::string base = std::string("Textures\\CustomPlants\\Trees\\") + name;
    // Only the item-info file is written: the readers work from the image's path and do not open
    // the image.
    if (info) folder_.WriteText(base + ".qti", info);
    return casarix::GetProgramFolder() + "\\" + base + ".qtx";
  }
};

// The readers work with or without an open design: a record is never left ungrown.
TEST_F(PlantLibraryTest, TheFileReaderTakesEachKeyAndItsDefaults) {
  const std::string seventy(70, 'x');
  struct Case {
    const char* name;
    std::string info;  // empty: no file
    const char* common;
    int16_t type, water, height, soil;
    uint8_t zone3;
    float rate;
  } cases[] = {
      {"full", "[Description]\nCommonName=Red Maple\nBotanicalName=Acer rubrum\nType=3\nWater=2\n"
               "MaximumGrowthHeight=480\nSoilType=3\nZone3=1\nAnnualGrowthRate=15\n",
       "Red Maple", 3, 2, 480, 3, 1, 15},
      {"missing file", "", "", 0, 0, 72, 0, 0, 20},
      {"name Done", "[Description]\nCommonName=Done\n", "", 0, 0, 72, 0, 0, 20},
      {"long name", "[Description]\nCommonName=" + seventy + "\n", nullptr, 0, 0, 72, 0, 0, 20},
      {"height 0", "[Description]\nMaximumGrowthHeight=0\n", "", 0, 0, 72, 0, 0, 20},
      {"height -5", "[Description]\nMaximumGrowthHeight=-5\n", "", 0, 0, 72, 0, 0, 20},
      {"height 1", "[Description]\nMaximumGrowthHeight=1\n", "", 0, 0, 1, 0, 0, 20},
      {"height 40000", "[Description]\nMaximumGrowthHeight=40000\n", "", 0, 0, 72, 0, 0, 20},
      {"zone 2", "[Description]\nZone3=2\n", "", 0, 0, 72, 0, 2, 20},
      {"type 65537", "[Description]\nType=65537\n", "", 1, 0, 72, 0, 0, 20},
      {"rate 70000", "[Description]\nAnnualGrowthRate=70000\n", "", 0, 0, 72, 0, 0, 4464},
  };
  // Numbers keep their low 16 bits: 65537 - 65536 = 1 and 70000 - 65536 = 4464. A height below 1
  // gives 72 instead, while a height of 1 stays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case name is also the file name, so no case reads the file of another.
    const std::string image = ImageWithInfo(c.name, c.info.empty() ? nullptr : c.info.c_str());
    Info info(NewPlantInfoFromFile(image.c_str()));
    ASSERT_NE(info, nullptr);
    if (c.common) EXPECT_STREQ(info->CommonName, c.common);
    else EXPECT_EQ(std::string(info->CommonName), std::string(59, 'x'));
    EXPECT_EQ(info->Type, c.type);
    EXPECT_EQ(info->Water, c.water);
    EXPECT_EQ(info->MaximumGrowthHeight, c.height);
    EXPECT_EQ(info->SoilType, c.soil);
    // Keys count from 1 and the array from 0, so Zone3 is Zones[2]. The number itself is kept: 2
    // stays 2 and is not reduced to a yes or no.
    EXPECT_EQ(info->Zones[2], c.zone3);
    EXPECT_EQ(info->AnnualGrowthRate, c.rate);
  }
  EXPECT_EQ(NewPlantInfoFromFile(nullptr), nullptr);
}

TEST_F(PlantLibraryTest, TheInfoPathDropsThreeCharactersAndFallsBackToTheContentFolder) {
  char path[512];
  PlantInfoPathOfImage("ab", path, sizeof path);
  EXPECT_STREQ(path, "abqti");
  PlantInfoPathOfImage("C:\\p\\Fern.qtx", path, sizeof path);
  EXPECT_STREQ(path, "C:\\p\\Fern.qti");
  // A plant whose info file is missing beside it but present in "\Content\".
  folder_.WriteText("Content\\Fern.qti", "[Description]\nCommonName=Content Fern\nAnnualGrowthRate=5\n");
  // Nothing is written under Elsewhere, so the file name alone must lead to the content folder.
  const std::string image = casarix::GetProgramFolder() + "\\Elsewhere\\Fern.qtx";
  Info info(NewPlantInfoFromFile(image.c_str()));
  EXPECT_STREQ(info->CommonName, "Content Fern");
  EXPECT_EQ(info->AnnualGrowthRate, 5.0f);
  // Names already read stay when the file lacks them.
  std::strcpy(info->BotanicalName, "kept");
  ReadPlantInfoFile(info.get(), image.c_str());
  EXPECT_STREQ(info->BotanicalName, "kept");
  ReadPlantInfoFile(nullptr, image.c_str());
  ReadPlantInfoFile(info.get(), nullptr);
}

TEST_F(PlantLibraryTest, TheReaderByIdHasItsOwnDefaultsAndRange) {
  // Out of range the reader returns before any default is applied, hence a height limit of 0 and
  // not 24.
  for (int32_t id : {0, 15000, -3}) {
    Info info(NewPlantInfoById(id));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->MaximumGrowthHeight, 0) << id;
    EXPECT_EQ(info->AnnualGrowthRate, 0.0f) << id;
  }
  // An id the catalogue has no entry for reads as a missing file: the defaults by id.
  Info unknown(NewPlantInfoById(14998));
  EXPECT_EQ(unknown->MaximumGrowthHeight, 24);
  EXPECT_EQ(unknown->AnnualGrowthRate, 0.0f);
}

class PlantRefreshTest : public ObjectTest {
 protected:
  ScopedProgramFolder folder_;
};

TEST_F(PlantRefreshTest, OnlyThePlantsShowingThePlantAreReadAgainAndRegrown) {
  settings()->unitKind = UnitInches;
  settings()->planScale = 36.0f;
  settings()->PlantGrowthStep = 4.0f;
  const std::string image = casarix::GetProgramFolder() + "\\Textures\\CustomPlants\\Trees\\Oak.qtx";
  // A rate of 0 keeps this plant at 12 high and 10.2 wide, whatever the growth step.
  folder_.WriteText("Textures\\CustomPlants\\Trees\\Oak.qti", "[Description]\nAnnualGrowthRate=0\n");
  ObjectRecord* oak = CreateCustomPlantObject(floor(), false, image.c_str());
  // The added letter shifts the cut: Oak.qtxx gives Oak.qqti, which is not written, so this plant
  // gets the default rate.
  ObjectRecord* other = CreateCustomPlantObject(floor(), false, (image + "x").c_str());
  ObjectRecord* library = CreateLibraryPlantObject(floor(), false, 1234);
  ASSERT_TRUE(oak && other && library);
  EXPECT_EQ(oak->plantInfo->AnnualGrowthRate, 0.0f);
  folder_.WriteText("Textures\\CustomPlants\\Trees\\Oak.qti", "[Description]\nAnnualGrowthRate=20\n");
  std::string upper = image;
  // The path in upper case shows that the match ignores case; toupper needs the unsigned value of
  // a char.
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  SelectPlanObject(oak, 0, false);
  // Id 0 is not the library plant's texture, so only the path can match here.
  RefreshPlantInfoOfObjects(0, upper.c_str());
  EXPECT_EQ(oak->plantInfo->AnnualGrowthRate, 20.0f);
  EXPECT_EQ(other->plantInfo->AnnualGrowthRate, 20.0f) << "the default of a missing file";
  RecomputeObjectExtents(oak);
  // Four steps at 20 percent: 12 * 1.2^4 = 24.883 high, and 0.85 of that is 21.151 wide.
  EXPECT_NEAR(oak->box[4] - oak->box[1], 21.150723f, 1e-3);
  EXPECT_FALSE(IsObjectSelected(oak));
  // A library plant by its id: its file lacks the rate, read beside the image it grows at 20.
  RefreshPlantInfoOfObjects(1234, nullptr);
  // Creation by id had given this plant a rate of 0 and a limit of 24, so both values show the new
  // reading.
  EXPECT_EQ(library->plantInfo->AnnualGrowthRate, 20.0f);
  EXPECT_EQ(library->plantInfo->MaximumGrowthHeight, 72);
}

}  // namespace
