// The animator's texture files: built-in ids to their files, custom textures and their sizes,
// under the animator's profile and the editor's.
#include "apps/animator/engine/texture_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "apps/animator/testing/path_fixture.h"
#include "core/appearance/custom_texture_size.h"
#include "core/kinds/opening_data.h"
#include "core/appearance/palettes.h"
#include "core/kinds/plant_info.h"
#include "core/kinds/plant_library.h"
#include "core/records/selection.h"
#include "core/appearance/shared_attributes.h"
#include "view3d/sun_shading.h"
#include "core/appearance/texture_table.h"
#include "platform/base/paths.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

class TextureFilesTest : public PathTest {};

// Runs each id through both profiles. Ids 14060 and 14100 tell them apart: both lie in the
// built-in range, but only the editor names a file for them. 15000 is the first id past the range,
// so the animator's wrapper returns null where the editor gives an empty path.
TEST_F(TextureFilesTest, BuiltInIdsNameTheirFiles) {
  struct Case {
    int32_t id;
    const char* animator;  // null: not a built-in id
    const char* editor;
  } cases[] = {
      {7000, "TREES\\TREE1.QTX", "TREES\\TREE1.QTX"},     {1551, "SKY\\SKY2.QTX", "SKY\\SKY2.QTX"},
      {14005, "LIGHT\\LIGHT6.QTX", "LIGHT\\LIGHT6.QTX"},  {7461, "TREES\\TARVO1.QTX", "TREES\\TARVO1.QTX"},
      {3, "", ""},                                        {14060, "", "WIREPLANTS\\WireTree.qtx"},
      {14100, "", "TopPlants\\TopDownTree.qtx"},          {15000, nullptr, ""},
      {0, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The marker text shows whether a refused id wrote to the buffer; an accepted id without a
    // file must replace it with an empty string.
    char path[kTexturePathBytes] = "unchanged";
    const char* result = GetTextureImagePathForAddOns(c.id, path);
    if (c.animator) {
      EXPECT_STREQ(result, c.animator);
    } else {
      EXPECT_EQ(result, nullptr);
      EXPECT_STREQ(path, "unchanged");
    }
    // Declared after the animator's call and ended with each pass of the loop, so the editor's
    // profile covers just the direct call below.
    ScopedProgramProfile casarix(CasarixProfile());
    GetTextureImagePath(c.id, path, sizeof path);
    EXPECT_STREQ(path, c.editor);
  }
  // Id 3 has no file, so its info path stops at the textures folder.
  char info[kTexturePathBytes] = "";
  GetTextureInfoPathForAddOns(3, info);
  EXPECT_EQ(std::string(info), std::string(casarix::GetProgramFolder()) + "\\TEXTURES\\");
}

TEST_F(TextureFilesTest, CustomTexturesAreSizedAndFoundBelowTheirFolder) {
  const int32_t brick = RegisterTextureName("Walls\\Red Brick.QTX");
  EXPECT_EQ(RegisterTextureName("walls\\red brick.qtx"), brick) << "the same name in another case";
  // Registering accepts this name and gives it an id; the refusal comes later, when its path is
  // asked for.
  const int32_t escaping = RegisterTextureName("..\\..\\secret.QTX");
  char path[kTexturePathBytes] = "";
  ASSERT_TRUE(GetCustomTexturePathForAddOns(brick, path));
  // The info file keeps the texture's folder and base name, with QTI in place of QTX.
  EXPECT_EQ(std::string(path), std::string(casarix::GetProgramFolder()) + "\\Textures\\CustomTextures\\Walls\\Red Brick.QTI");
  EXPECT_FALSE(GetCustomTexturePathForAddOns(escaping, path)) << "no file outside the custom textures";
  // Covers a drive, a leading backslash, a climb out and an empty name. In a\..\..\x.QTX the first
  // .. only undoes a, and the second leaves the folder.
  for (const char* name : {"C:\\x.QTX", "\\x.QTX", "a\\..\\..\\x.QTX", ""}) EXPECT_FALSE(IsSafeCustomTextureName(name)) << name;
  EXPECT_TRUE(IsSafeCustomTextureName("Custom Fences\\Iron Ornamental\\orna3.QTX"));
  // Without an info file saying otherwise: 100 by 100 in the animator, 12 by 12 in the editor.
  int32_t width = 0, height = 0;
  ReadCustomTextureSizeForAddOns(brick, &width, &height);
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 100);
  // Stays in force to the end of the test. Width still holds 100 from the animator's read, so 12
  // can only come from the call below.
  ScopedProgramProfile casarix(CasarixProfile());
  ReadCustomTextureSize(brick, &width, &height);
  EXPECT_EQ(width, 12);
}

// A texture id's file name, also through a palette entry that stands for the custom texture;
// none for an id or entry without one.
TEST_F(TextureFilesTest, TextureNamesFoundByIdAndThroughThePalette) {
  const int32_t brick = RegisterTextureName("Walls\\Yellow Brick.QTX");
  PaletteRecord* palette = CreateDefaultPalette();
  palette->selected = 1;
  PaletteEntry* entry = FindEntryInPalette(palette, 7);
  // The entry gets a heap copy of the same name that was registered above, so the id and the
  // reference to entry 7 must lead to one file name.
  entry->kind = kSwatchCustomTexture, entry->itemName = strdup("Walls\\Yellow Brick.QTX");
  ASSERT_NE(FindLoadedTextureData(brick), nullptr);
  EXPECT_STREQ(FindLoadedTextureData(brick), "Walls\\Yellow Brick.QTX");
  ASSERT_NE(FindLoadedTextureData(PaletteReference(7)), nullptr);
  EXPECT_STREQ(FindLoadedTextureData(PaletteReference(7)), "Walls\\Yellow Brick.QTX");
  EXPECT_EQ(FindLoadedTextureData(PaletteReference(8)), nullptr) << "an entry of no texture";
  EXPECT_EQ(FindLoadedTextureData(0), nullptr);
  FreeDesignPalettes();
}

// Descriptions without a height or rate: beside an image 24 inches and 0 (the editor 72 and 20),
// by library id as read, 0 (the editor 24).
TEST_F(TextureFilesTest, PlantDescriptionsTakeTheAnimatorsDefaults) {
  // Both descriptions leave out height and growth rate, so the numbers checked below are the
  // profiles' defaults. The test writes no Fern.QTX: the description is found from the image's
  // path alone.
  folder_.WriteText("Plants\\Fern.qti", "[Description]\nCommonName=Fern\n");
  folder_.WriteText("TEXTURES\\TREES\\TREE1.QTI", "[Description]\nBotanicalName=Quercus\n");
  const std::string image = std::string(casarix::GetProgramFolder()) + "\\Plants\\Fern.QTX";
  struct Case {
    bool animator;
    int16_t besideImage, byId;
    float rate;
  } cases[] = {{true, 24, 0, 0.0f}, {false, 72, 24, 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animator ? "animator" : "editor");
    // Zeroed for each case, so nothing carries over between profiles. As 0 is also an expected
    // height, the name checks below are what prove that the files were read.
    PlantInfo beside{}, byId{};
    if (c.animator) {
      ReadPlantInfoFileForDadaraza(&beside, image.c_str());
      // Plant id 500 leads to the TREE1 description written above, as the check for Quercus
      // confirms.
      ReadPlantInfoByIdForDadaraza(&byId, 500);
    } else {
      ScopedProgramProfile casarix(CasarixProfile());
      ReadPlantInfoFile(&beside, image.c_str());
      ReadPlantInfoById(&byId, 500);
    }
    EXPECT_STREQ(beside.CommonName, "Fern");
    EXPECT_EQ(beside.MaximumGrowthHeight, c.besideImage);
    EXPECT_FLOAT_EQ(beside.AnnualGrowthRate, c.rate);
    EXPECT_STREQ(byId.BotanicalName, "Quercus");
    EXPECT_EQ(byId.MaximumGrowthHeight, c.byId);
  }
}

TEST_F(TextureFilesTest, ElevationsMergeFromKeyPointsAndWallsWithoutTheirOpenings) {
  ObjectRecord* a = AddPath("First Floor", 2);
  ObjectRecord* b = AddPath("First Floor", 3, 100);
  for (ObjectRecord* p : {a, b}) {
    SetObjectPointsSelection(p, 1);
    p->rebuild3D = 0;  // built
  }
  // The state starts as "same" with no elevation taken yet, and gathers over both calls; one
  // differing key point in either path would clear the flag.
  ElevationPaneState state{1, 0, 0.0f};
  for (ObjectRecord* p : {a, b}) MergeElevationStateForDadaraza(&state, p);
  EXPECT_EQ(state.same, 1) << "every key point at the same height";
  EXPECT_FLOAT_EQ(state.elevation, a->firstPoint->elevation);
  // A wall whose door stands on two selected points merges the wall's point elevations alone.
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) p->elevation = 8.0f;
  ObjectRecord* door = Attach(wall, ObjectKind::Door, 0, 50);
  // Set far from the wall's 8, so a merge that took in the door would show in the flag or the
  // elevation.
  Opening(door)->elevation = 40.0f;
  wall->rebuild3D = 0;
  SetObjectPointsSelection(wall, 1);
  // The door is selected as well, so its elevation is not left out merely for want of a selection.
  SetObjectPointsSelection(door, 1);
  // A fresh state is needed here, or the paths' elevation would be compared with the wall's.
  state = ElevationPaneState{1, 0, 0.0f};
  MergeElevationStateForDadaraza(&state, wall);
  EXPECT_EQ(state.same, 1);
  EXPECT_FLOAT_EQ(state.elevation, 8.0f);
}

TEST_F(TextureFilesTest, FacesAreShadedByTheSunAlways) {
  settings()->AmbientBrightness = 1.0f;
  // Points the light along the second axis, so a normal along the first axis has a dot product of
  // 0 with it, and one along the second faces it.
  SunShading.light[0] = 0.0f;
  SunShading.light[1] = 1.0f;
  SunShading.light[2] = 0.0f;
  int32_t hue = 0;
  struct Case {
    float nx, ny, nz;
    uint8_t keepLight;
    // The value expected from a start of 40000. Across the sun, 40000 * 0.6 + 0.5 is cut to 24000,
    // and 24000 * 0.625 gives 15000; the same face with keepLight set drops to 0. The facing
    // normal has length 2 and still gives 40000, so its length does not brighten the face.
    int32_t value;
  } cases[] = {
      {1, 0, 0, 0, static_cast<int32_t>(static_cast<int32_t>(40000 * 0.6 + 0.5) * 0.625)},  // across the sun
      {1, 0, 0, 1, 0},                                                                          // keeping the light
      {0, 2, 0, 1, 40000},                                                                      // facing it
      {0, 0, 0, 0, 40000},  // no direction: left as it is
  };
  for (const Case& c : cases) {
    // Set anew for each case, because the shading changes the value in place.
    int32_t value = 40000;
    ShadeFaceColorForAddOns(1.0f, c.nx, c.ny, c.nz, &hue, &value, c.keepLight);
    EXPECT_EQ(value, c.value) << c.nx << " " << c.ny << " " << c.nz;
  }
  // This normal would lower the value to 15000 if a hue were given, so an unchanged 40000 shows
  // that the call returned early.
  int32_t value = 40000;
  ShadeFaceColorForAddOns(1.0f, 1, 0, 0, nullptr, &value, 0);
  EXPECT_EQ(value, 40000) << "nothing without the hue";
}

}  // namespace
