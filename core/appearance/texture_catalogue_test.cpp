/*
 * Checks the id-to-path lookups against a second, hand-written copy of the range table and against
 * single ids on the edges of ranges. Small helpers turn the buffer interface into strings that can
 * be compared. Trim and custom texture cases depend on the active design, so they create one for
 * the length of the test; the other cases work without one. The expected plant symbols and id
 * limits are those of the profile in force during the run.
 */
#include "core/appearance/texture_catalogue.h"

#include "core/records/design.h"
#include "core/testing/design_fixture.h"
#include "core/appearance/texture_table.h"
#include "platform/base/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The buffer starts with a marker text, so a lookup that fails to write shows up as "unchanged"
// instead of passing for an empty path.
std::string Image(int32_t id) {
  char buffer[kTexturePathBytes] = "unchanged";
  GetTextureImagePath(id, buffer);
  return buffer;
}
std::string Info(int32_t id) {
  char buffer[kTexturePathBytes] = "unchanged";
  GetTextureInfoPath(id, buffer);
  return buffer;
}
std::string Preview(int32_t id) {
  char buffer[kTexturePathBytes] = "unchanged";
  GetTexturePreviewPath(id, buffer);
  return buffer;
}
// Built from the program folder at run time, so the expectations hold wherever the program is
// located.
std::string Folder() { return casarix::GetProgramFolder() + "\\TEXTURES\\"; }

// Probes each range at both ends and one past the end, where an off-by-one in the bounds or in the
// numbering would show.
TEST(TextureCatalogueTest, EveryRowAtItsFirstLastAndNextId) {
  struct Row {
    int32_t first, last;
    const char* stem;
    // True where the following id opens another range, as 1 does before 2 and 7460 before 7461.
    // The test for a gap would be wrong there and is skipped.
    bool nextIsAnotherRow;
  } rows[] = {
      {1, 1, "SKY\\SKY", true},           {2, 2, "GROUND\\GROUND", false},     {4, 4, "WOOD\\WOOD", false},
      {300, 326, "SHRUBS\\SHRUB", false}, {400, 425, "ANNUALS\\ANNUAL", false}, {500, 551, "TREES\\TREE", false},
      {800, 822, "BLOCK\\BLOCK", false},  {850, 915, "BRICK\\BRICK", false},    {950, 955, "CONCRETE\\CONCRE", false},
      {1000, 1040, "FABRICS\\FABRIC", false}, {1100, 1129, "FILLS\\FILL", false}, {1150, 1170, "GROUND\\GROUND", false},
      {1200, 1215, "PAVERS\\PAVER", false}, {1250, 1285, "ROOFING\\ROOF", false}, {1300, 1347, "SIDING\\SIDING", false},
      {1350, 1391, "STONE\\STONE", false}, {1400, 1408, "STUCCO\\STUCCO", false}, {1450, 1481, "TILE\\TILE", false},
      {1500, 1519, "WOOD\\WOOD", false},  {1525, 1542, "DECK\\DECK", false},     {1550, 1551, "SKY\\SKY", false},
      {1600, 1630, "WALLCVRS\\COVER", false}, {1700, 1834, "FABRICS\\FABRIC", false}, {1900, 1955, "CARPET\\CARPET", false},
      {2000, 2014, "GRAVEL\\GRAVEL", false}, {2050, 2151, "TILE\\TILE", false},  {2200, 2247, "WOOD\\WOOD", false},
      {2300, 2344, "DECK\\DECK", false},  {3000, 3230, "SHRUBS\\SHRUB", false},  {3300, 3371, "ANNUALS\\ANNUAL", false},
      {3400, 3550, "TREES\\TREE", false}, {3600, 3609, "BULBS\\BULB", false},    {3650, 3659, "CACTI\\CACTI", false},
      {3700, 3733, "GROUNDCOVER\\GRDCVR", false}, {3750, 3759, "HEDGES\\HEDGE", false}, {3800, 3809, "GRASSES\\ORNAM", false},
      {3850, 3952, "PERENNIALS\\PEREN", false}, {4000, 4034, "TROPICALS\\TROP", false}, {4050, 4066, "WILDFLOWERS\\WILDF", false},
      {5000, 5681, "SHRUBS\\SHRUB", false}, {6000, 6213, "ANNUALS\\ANNUAL", false}, {7000, 7460, "TREES\\TREE", true},
      {7461, 7474, "TREES\\TARVO", false}, {8000, 8082, "BULBS\\BULB", false},  {9000, 9085, "CACTI\\CACTI", false},
      {10000, 10055, "HEDGES\\HEDGE", false}, {11000, 11098, "GRASSES\\ORNAM", false},
      {12000, 12504, "PERENNIALS\\PEREN", false}, {13000, 13022, "EDIBLES\\EDIBLES", false},
      {14000, 14005, "LIGHT\\LIGHT", false},
  };
  int32_t total = 0;
  for (const Row& row : rows) {
    // Adds the row's first id to a failure message, since the same expectations run for all rows.
    SCOPED_TRACE(row.first);
    const std::string stem = row.stem;
    // The last file number equals the size of the range: 300 to 326 ends at SHRUB27.
    const std::string last = stem + std::to_string(row.last - row.first + 1);
    EXPECT_EQ(Image(row.first), stem + "1.QTX");
    EXPECT_EQ(Image(row.last), last + ".QTX");
    EXPECT_EQ(Info(row.last), Folder() + last + ".QTI");
    EXPECT_EQ(Preview(row.first), Folder() + stem + "1.QPV");
    if (!row.nextIsAnotherRow) {
      EXPECT_EQ(Image(row.last + 1), "");
      // A gap inside the built-in range gives an empty image path but the bare folder as info
      // path.
      EXPECT_EQ(Info(row.last + 1), Folder());
    }
    total += row.last - row.first + 1;
  }
  // The first total comes from the rows above, the second from the catalogue itself. A range added
  // to the catalogue alone breaks the second, which is the signal to extend this table too.
  EXPECT_EQ(total, 3862);
  EXPECT_EQ(CountCatalogueTextures(), 3862);
}

TEST(TextureCatalogueTest, NamedCases) {
  // 12504 - 12000 + 1 = 505, the highest number in the perennial range.
  EXPECT_EQ(Image(12504), "PERENNIALS\\PEREN505.QTX");
  // Id 3 lies in the gap between the single-id rows 2 and 4.
  EXPECT_EQ(Image(3), "");
  EXPECT_EQ(Image(7461), "TREES\\TARVO1.QTX");
  EXPECT_EQ(Image(7475), "");
  EXPECT_EQ(Image(14065), "WIREPLANTS\\WireGroundCover.qtx");
  EXPECT_EQ(Image(14070), "WIREPLANTS\\WireWildFlower.qtx");
  EXPECT_EQ(Image(14100), "TopPlants\\TopDownTree.qtx");
  EXPECT_EQ(Image(14111), "TopPlants\\TopDownEdible.qtx");
  // 14060 + 12 is one past the last wire symbol, so no name may be found.
  EXPECT_EQ(Image(14072), "");
  EXPECT_EQ(Image(0), "");
  EXPECT_EQ(Image(15000), "");
  EXPECT_EQ(Info(14065), Folder()) << "the plant symbols have no info files";
  EXPECT_EQ(Info(14003), Folder() + "LIGHT\\LIGHT4.QTI");
  EXPECT_EQ(Info(0), "");
  // 15000 is just outside the built-in ids, so the path is empty and not the bare folder.
  EXPECT_EQ(Info(15000), "");
  EXPECT_EQ(Info(20000), "");
}

TEST(TextureCatalogueTest, InfoPathNamesThePlantForThePlantDetailsDialog) {
  // The name is a global that other lookups may have filled, so it is cleared before the first
  // check.
  PlantDetailsItemName[0] = '\0';
  Info(508);
  EXPECT_STREQ(PlantDetailsItemName, "") << "only while the flag is set";
  PlantDetailsNameWanted = true;
  Info(508);
  // The flag is global as well and is taken back before the checks, so a failure here does not
  // affect later tests.
  PlantDetailsNameWanted = false;
  // Id 508 is the ninth of the range that starts at 500.
  EXPECT_STREQ(PlantDetailsItemName, "TREES\\TREE9");
  Preview(300);
  EXPECT_STREQ(PlantDetailsItemName, "TREES\\TREE9") << "the preview path has no side effect";
}

// Takes ids from the plant ranges, mostly their ends, plus ids that belong to no plant. Ids 1,
// 3734 and 14999 have no category row and fall back to the tree symbol, while 15000, 0 and
// negatives have no symbol.
TEST(TextureCatalogueTest, PlantSymbolsOfEachCategory) {
  struct Case {
    int32_t id;
    int32_t topDown;
  } cases[] = {
      {7000, 14100}, {1, 14100},     {300, 14101},   {5681, 14101}, {6213, 14102}, {3600, 14103}, {9085, 14104},
      {3700, 14105}, {3734, 14100},  {10055, 14106}, {3800, 14107}, {12504, 14108}, {4000, 14109}, {4066, 14110},
      {13022, 14111}, {14999, 14100}, {15000, 0},    {0, 0},        {-5, 0},       {15001, 14100}, {20001, 14100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(GetTopDownPlantTexture(c.id), c.topDown);
    // Wire and top-down ids list the categories in the same order, 14060 against 14100, so they
    // differ by 40. For 15001 and 20001 this also needs a profile that allows wire symbols above
    // the built-in ids.
    EXPECT_EQ(GetWirePlantTexture(c.id), c.topDown ? c.topDown - 40 : 0);
  }
}

TEST(TextureCatalogueTest, TrimPathsFollowTheReadoutSystem) {
  char buffer[kTexturePathBytes];
  // Runs before a design exists, so it covers the branch without settings; the order of this call
  // and the next declaration matters.
  GetTrimTextureInfoPath(402, buffer);
  EXPECT_EQ(std::string(buffer), Folder() + "CROWNTRIM\\CROWNTRIM3.QTI") << "imperial without a design";
  ScopedActiveDesign active;
  GetTrimTexturePreviewPath(100, buffer);
  EXPECT_EQ(std::string(buffer), Folder() + "BASETRIM\\BASETRIM1.QPV");
  // The unit is read at each lookup, so changing it on the open design is enough to get the "M"
  // names.
  active.settings()->readoutSystem = kReadoutMetric;
  struct Case {
    int32_t id;
    // The ids 99, 105 and 405 sit right beside a trim range and expect the folder with nothing
    // after it.
    const char* name;
  } cases[] = {{402, "CROWNTRIM\\CROWNTRIM3M.QTI"}, {204, "LIBPANEL\\LIBPANEL5M.QTI"}, {300, "WC\\WC1M.QTI"},
               {105, ""}, {99, ""}, {405, ""}};
  for (const Case& c : cases) {
    GetTrimTextureInfoPath(c.id, buffer);
    EXPECT_EQ(std::string(buffer), Folder() + c.name) << c.id;
  }
}

TEST(TextureCatalogueTest, CustomTexturePathNamesItsInfoFile) {
  ScopedActiveDesign active;
  // The lookup goes from id to name through the design's table, so the name has to be registered
  // first.
  const int32_t id = RegisterTextureName("Bricks\\Red.QTX");
  const std::string folder = casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\";
  char buffer[kTexturePathBytes] = "kept";
  GetCustomTexturePath(id, buffer);
  EXPECT_EQ(std::string(buffer), folder + "Bricks\\Red.QTI");
  // The fresh table holds one entry, so an id 50 higher is in the custom range but has no name.
  GetCustomTexturePath(id + 50, buffer);
  EXPECT_EQ(std::string(buffer), folder) << "a texture the table does not know";
  // The marker is put back because the lookups above have overwritten it; without it the last
  // check could not show that nothing was written.
  std::strcpy(buffer, "kept");
  GetCustomTexturePath(19999, buffer);
  EXPECT_STREQ(buffer, "kept") << "a built-in id leaves the buffer alone";
}

}  // namespace
