// Carcassa's texture catalogue and plant descriptions against the editor's: its rows of the one
// table (no top-down plant pictures, no wire texture above the built-in ids) and its plant
// readers' defaults.
#include "apps/carcassa/engine/texture_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/appearance/custom_texture_size.h"
#include "core/kinds/plant_info.h"
#include "core/kinds/plant_library.h"
#include "core/program/program_profile.h"
#include "core/testing/design_fixture.h"
#include "core/testing/program_folder.h"
#include "core/appearance/texture_table.h"
#include "platform/base/paths.h"
#include "apps/casarix/program/casarix_profile.h"
#include "view3d/design_textures.h"

namespace {

// Each id's image path under Carcassa's rows and the editor's; null where the lookup refuses the
// id and leaves the buffer as it was.
TEST(CabinetTextureCatalogueTest, TheImagePathsOfCarcassasRowsAndTheEditors) {
  struct Case {
    int32_t id;
    const char* cabinet;
    const char* editor;
  };
  const Case cases[] = {
      {2050, "TILE\\TILE1.QTX", "TILE\\TILE1.QTX"},  // the countertop's and backsplash's default
      {2200, "WOOD\\WOOD1.QTX", "WOOD\\WOOD1.QTX"},  // every other piece's
      {14060, "WIREPLANTS\\WireTree.qtx", "WIREPLANTS\\WireTree.qtx"},
      {14071, "WIREPLANTS\\WireEdible.qtx", "WIREPLANTS\\WireEdible.qtx"},
      {14100, "", "TopPlants\\TopDownTree.qtx"},
      {14111, "", "TopPlants\\TopDownEdible.qtx"},
      {0, nullptr, ""},
      {15000, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    char buffer[kTexturePathBytes] = "untouched";
    EXPECT_EQ(GetTextureImagePathForCabinet(c.id, buffer), c.cabinet ? buffer : nullptr);
    EXPECT_STREQ(buffer, c.cabinet ? c.cabinet : "untouched");
    ScopedProgramProfile editor(CasarixProfile());
    char engine[kTexturePathBytes] = "";
    GetTextureImagePath(c.id, engine, sizeof engine);
    EXPECT_STREQ(engine, c.editor);
  }
  EXPECT_EQ(GetTextureImagePathForCabinet(2200, nullptr), nullptr);
}

// The info paths are the editor's for every id, and no name is left behind for the plant
// details; ids outside 1..14999 leave the buffer alone.
TEST(CabinetTextureCatalogueTest, TheInfoPathsAreTheEditors) {
  for (const int32_t id : {1, 2200, 14060, 14100, 14998}) {
    SCOPED_TRACE(id);
    char cabinet[kTexturePathBytes], engine[kTexturePathBytes];
    std::strcpy(PlantDetailsItemName, "before");
    PlantDetailsNameWanted = true;
    ASSERT_EQ(GetTextureInfoPathForCabinet(id, cabinet), cabinet);
    PlantDetailsNameWanted = false;
    EXPECT_STREQ(PlantDetailsItemName, "before") << "no copy of the name";
    ScopedProgramProfile editor(CasarixProfile());
    GetTextureInfoPath(id, engine, sizeof engine);
    EXPECT_STREQ(cabinet, engine);
  }
  char bare[kTexturePathBytes];
  GetTextureInfoPathForCabinet(14998, bare);
  EXPECT_EQ(std::string(bare), casarix::GetProgramFolder() + "\\TEXTURES\\") << "an id without an info file";
  char buffer[kTexturePathBytes] = "untouched";
  EXPECT_EQ(GetTextureInfoPathForCabinet(15000, buffer), nullptr);
  EXPECT_EQ(GetTextureInfoPathForCabinet(0, buffer), nullptr);
  EXPECT_STREQ(buffer, "untouched");
}

// The wire texture of a plant's category: the editor's within the built-in ids, none above them
// (the editor gives a custom plant the first family's).
TEST(CabinetTextureCatalogueTest, TheWireTexturesOfCarcassasRowsAndTheEditors) {
  struct Case {
    int32_t id, cabinet, editor;
  };
  const Case cases[] = {{1, 14060, 14060},     {300, 14061, 14061}, {0, 0, 0},
                        {15000, 0, 0},         {15001, 0, 14060},   {20000, 0, 14060}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(GetWirePlantTextureForCabinet(c.id), c.cabinet);
    ScopedProgramProfile editor(CasarixProfile());
    EXPECT_EQ(GetWirePlantTexture(c.id), c.editor);
  }
}

class CabinetPlantInfoTest : public ::testing::Test {
 protected:
  ScopedProgramFolder folder_;
  ScopedActiveDesign design_;
};

// Beside an image: a missing or non-positive height is 24 and a missing rate 0; "Done" keeps the
// name the record held. By id: the height as read (0 when missing). Without a ".qti" nothing but
// the defaults; without a design nothing at all.
TEST_F(CabinetPlantInfoTest, TheReadersDefaults) {
  folder_.WriteText("Plants\\Fern.qti", "[Description]\nCommonName=Done\nBotanicalName=Filix\nType=3\n");
  folder_.WriteText("Plants\\Low.qti", "[Description]\nMaximumGrowthHeight=-5\nAnnualGrowthRate=7\n");
  const std::string fern = casarix::GetProgramFolder() + "\\Plants\\Fern.qtx";
  const std::string low = casarix::GetProgramFolder() + "\\Plants\\Low.qtx";
  const std::string none = casarix::GetProgramFolder() + "\\Plants\\None.qtx";
  struct Case {
    const std::string* image;
    const char* common;
    int16_t type, height;
    float rate;
  };
  const Case cases[] = {{&fern, "kept", 3, 24, 0.0f}, {&low, "kept", 0, 24, 7.0f}, {&none, "kept", 0, 24, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.image);
    PlantInfo info{};
    std::strcpy(info.CommonName, "kept");
    ReadPlantInfoFileForCabinet(&info, c.image->c_str());
    EXPECT_STREQ(info.CommonName, c.common);
    EXPECT_EQ(info.Type, c.type);
    EXPECT_EQ(info.MaximumGrowthHeight, c.height);
    EXPECT_EQ(info.AnnualGrowthRate, c.rate);
  }
  // By id, the file the catalogue names for it.
  char path[kTexturePathBytes];
  ASSERT_NE(GetTextureInfoPathForCabinet(1, path), nullptr);
  const std::string relative = std::string(path).substr(casarix::GetProgramFolder().size() + 1);
  folder_.WriteText(relative, "[Description]\nCommonName=Oak\n");
  PlantInfo byId{};
  byId.MaximumGrowthHeight = 99;
  ReadPlantInfoByIdForCabinet(&byId, 1);
  EXPECT_STREQ(byId.CommonName, "Oak");
  EXPECT_EQ(byId.MaximumGrowthHeight, 0) << "kept as read";
  EXPECT_EQ(byId.AnnualGrowthRate, 0.0f);
  PlantInfo untouched{};
  untouched.MaximumGrowthHeight = 99;
  ReadPlantInfoByIdForCabinet(&untouched, 15000);
  EXPECT_EQ(untouched.MaximumGrowthHeight, 99) << "nothing read for 15000";
  ReadPlantInfoFileForCabinet(nullptr, fern.c_str());
  ReadPlantInfoFileForCabinet(&untouched, nullptr);
  EXPECT_EQ(untouched.MaximumGrowthHeight, 99);
}

}  // namespace

namespace {

std::string FixtureText(const char* name) {
  std::ifstream in(std::string(CARCASSA_TESTDATA) + "/texture_info/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A custom texture's size: Width=48 without Height gives 48 and -1, no info file -1 and -1 (the
// editor's reader gives its 12 for what is missing), and an id below 20000 leaves the outputs
// alone.
TEST(CabinetCustomTextureSizeTest, AMissingSizeIsMinusOne) {
  ScopedProgramFolder folder;
  ScopedActiveDesign design;
  InstallTextureTableSteps();
  folder.WriteText("Textures\\CustomTextures\\oak.QTI", FixtureText("width_only.QTI"));
  const int32_t oak = RegisterTextureName("oak.bmp");
  const int32_t absent = RegisterTextureName("absent.bmp");
  struct Case {
    const char* what;
    int32_t id;
    int32_t width, height;  // Carcassa's
    int32_t editorWidth, editorHeight;
  };
  const Case cases[] = {
      {"width only", oak, 48, -1, 48, 12},
      {"no info file", absent, -1, -1, 12, 12},
      {"a built-in id", 19999, 7, 7, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t w = 7, h = 7;
    ReadCustomTextureSizeForCabinet(c.id, &w, &h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    ScopedProgramProfile editor(CasarixProfile());
    w = 7, h = 7;
    ReadCustomTextureSize(c.id, &w, &h);
    EXPECT_EQ(w, c.editorWidth);
    EXPECT_EQ(h, c.editorHeight);
  }
  ReadCustomTextureSizeForCabinet(oak, nullptr, nullptr);  // no outputs: nothing
  ResetTextureTableSteps();
}

}  // namespace
