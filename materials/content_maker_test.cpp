// The built-in content as the program finds it: every id of the texture catalogue names an image
// that decodes, a preview and an info file whose keys read back in range; the plant symbols,
// the plants' views from above, the trims of both unit systems and the stock texture are there;
// and the maker gives the same bytes every time.
#include "materials/content_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/appearance/custom_texture_size.h"
#include "core/kinds/plant_info.h"
#include "core/kinds/plant_library.h"
#include "library/category_menu.h"
#include "library/library_state.h"
#include "platform/ui/menu.h"
#include "core/records/design.h"
#include "core/testing/design_fixture.h"
#include "core/appearance/texture_catalogue.h"
#include "core/text/units.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "files/object_exchange_file.h"
#include "files/symbol_file.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/image/texture_bitmap.h"

namespace {

class ContentMakerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { folder_ = new casarix::TempFolder; }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
    Written().clear();
  }
  // The part of the content a test reads (a prefix of the relative names, or "starter" or
  // "symbols"), written into the suite's program folder when a test first needs it, so that a
  // test run on its own makes and writes only what it reads.
  static void Need(const std::string& part) {
    if (!Written().insert(part).second) return;
    ASSERT_TRUE(WriteContentFiles(folder_->disk(""), MakeContentFiles(part))) << part;
  }
  static std::set<std::string>& Written() {
    static std::set<std::string> written;
    return written;
  }
  void SetUp() override { casarix::SetProgramFolder(folder_->program().c_str()); }
  void TearDown() override { casarix::SetProgramFolder(nullptr); }

  // A texture of the program folder, decoded as the 3D view reads it.
  static bool Decodes(const std::string& programPath, int* width = nullptr) {
    TextureImage image;
    if (!ImgLoadTextureBitmap(casarix::ResolvePath(programPath).c_str(), &image)) return false;
    if (width) *width = image.width;
    return image.width > 0 && image.height > 0 && image.rgb.size() == size_t(image.width) * image.height * 3;
  }
  static bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }
  static int Key(const char* section, const char* key, const std::string& path) {
    return (int)GetPrivateProfileInt(section, key, -1, path.c_str());
  }

  static casarix::TempFolder* folder_;
};
casarix::TempFolder* ContentMakerTest::folder_ = nullptr;

bool IsPlantFolder(const std::string& rel) {
  for (const char* f : {"SHRUBS", "ANNUALS", "TREES", "BULBS", "CACTI", "GROUNDCOVER", "HEDGES", "GRASSES",
                        "PERENNIALS", "TROPICALS", "WILDFLOWERS", "EDIBLES"})
    if (rel.rfind(std::string(f) + "\\", 0) == 0) return true;
  return false;
}

TEST_F(ContentMakerTest, EveryCatalogueIdHasItsImagePreviewAndInfo) {
  Need("Textures/");
  const std::string textures = casarix::GetProgramFolder() + "\\TEXTURES\\";
  int entries = 0, plants = 0;
  for (int32_t id = 1; id <= 14999; ++id) {
    char image[kTexturePathBytes] = {}, info[kTexturePathBytes] = {}, preview[kTexturePathBytes] = {};
    GetTextureImagePath(id, image);
    if (!image[0]) continue;
    SCOPED_TRACE(image);
    int width = 0;
    ASSERT_TRUE(Decodes(textures + image, &width));
    EXPECT_TRUE(PowerOfTwo(width));
    if (id >= kFirstWirePlantTexture && id < kFirstTopDownPlantTexture + 12) continue;  // symbols: images only
    ++entries;
    GetTextureInfoPath(id, info);
    GetTexturePreviewPath(id, preview);
    ASSERT_TRUE(Decodes(preview));
    char name[64] = "";
    GetPrivateProfileString("Description", "Name", "", name, sizeof name, info);
    EXPECT_GT(std::strlen(name), 3u);
    const int w = Key("Size", "Width", info), h = Key("Size", "Height", info);
    EXPECT_TRUE(w >= 1 && w <= 10000 && h >= 1 && h <= 10000) << w << " x " << h;
    if (!IsPlantFolder(image)) continue;
    ++plants;
    // The plant keys, each in the range its reader takes.
    const struct {
      const char* key;
      int low, high;
    } keys[] = {{"Type", 1, 3},         {"Propagation", 1, 4},        {"Water", 1, 4},
                {"SunLight", 1, 4},     {"MaximumGrowthHeight", 1, 2000}, {"SoilType", 1, 9},
                {"AnnualGrowthRate", 5, 20}, {"Zone1", 0, 1},          {"Zone10", 0, 1}};
    for (const auto& k : keys) {
      const int v = Key("Description", k.key, info);
      EXPECT_TRUE(v >= k.low && v <= k.high) << k.key << " " << v;
    }
    char common[64] = "", botanical[64] = "";
    GetPrivateProfileString("Description", "CommonName", "", common, sizeof common, info);
    GetPrivateProfileString("Description", "BotanicalName", "", botanical, sizeof botanical, info);
    EXPECT_TRUE(common[0] && std::strlen(common) <= 59 && botanical[0] && std::strlen(botanical) <= 59);
    // The view from above: the image path with "AV.qtx" for its last four characters.
    std::string above = textures + image;
    above.replace(above.size() - 4, 4, "AV.qtx");
    EXPECT_TRUE(Decodes(above));
  }
  EXPECT_EQ(entries, CountCatalogueTextures());
  EXPECT_GT(plants, 2000);
  // A built-in texture's tile size is read from its info file, not the default.
  int32_t w = 0, h = 0;
  ReadMaterialTextureSize(850, &w, &h);
  EXPECT_EQ(w, Key("Size", "Width", textures + "BRICK\\BRICK1.QTI"));
}

TEST_F(ContentMakerTest, TrimsOfBothUnitSystemsAndTheStockTextureAreThere) {
  for (const char* part : {"Textures/BASETRIM/", "Textures/LIBPANEL/", "Textures/WC/", "Textures/CROWNTRIM/",
                           "Textures/CustomTextures/NA", "Textures/CustomTextures/error"})
    Need(part);
  ScopedActiveDesign design;
  for (int16_t system : {kReadoutEnglish, kReadoutMetric}) {
    ActiveDesign->settings->readoutSystem = system;
    for (int first : {100, 200, 300, 400})
      for (int32_t trim = first; trim < first + 5; ++trim) {
        char info[kTexturePathBytes] = {}, preview[kTexturePathBytes] = {};
        GetTrimTextureInfoPath(trim, info);
        GetTrimTexturePreviewPath(trim, preview);
        SCOPED_TRACE(info);
        char name[64] = "";
        GetPrivateProfileString("Description", "Name", "", name, sizeof name, info);
        EXPECT_GT(std::strlen(name), 3u);
        EXPECT_TRUE(Decodes(preview));
      }
  }
  EXPECT_TRUE(Decodes(casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\NA.QTX"));
  EXPECT_TRUE(Decodes(casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\error.bmp"));
}

// The appliance symbols stand on the floor and rise above it: a height is a negative y, as in every
// design of the suite.
TEST_F(ContentMakerTest, ApplianceSymbolsStandOnTheFloor) {
  Need("symbols");
  for (const char* file : {"DoubleOven.qtm", "dishwasher.qtm", "sidebysidefridge.qtm", "Range.qtm"}) {
    SCOPED_TRACE(file);
    ScopedActiveDesign design;
    std::vector<ObjectRecord*> made;
    ASSERT_TRUE(InsertObjectFileForAddOns((folder_->program() + "\\OBJECTS\\SYMBOL3D\\" + file).c_str(), &made));
    ASSERT_FALSE(made.empty());
    float lowest = -1e9f, highest = 1e9f;
    for (ObjectRecord* o : made)
      for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
        lowest = std::max(lowest, p->position[1]);
        highest = std::min(highest, p->position[1]);
      }
    EXPECT_NEAR(lowest, 0.0f, 1e-3) << "on the floor";
    EXPECT_LT(highest, -1.0f) << "up is negative y";
  }
}

// The 3D symbols of the fixtures the placing tools hang from the ceiling: their group stands 0.5
// under the ceiling (a pendant 3.5), so the symbol's top lies that far above the group's elevation.
// Their heights were measured from the floor as well, and a ceiling light showed a storey above its
// room (its glow, drawn at the group's elevation, hung in the air under it).
TEST_F(ContentMakerTest, CeilingFixtureSymbolsHangFromTheirGroupUnderTheCeiling) {
  Need("symbols");
  struct Case {
    int16_t kind;
    float top;     // above the group's elevation, inches
    float bottom;  // the same, negative below it
  };
  const Case cases[] = {{79, 0.5f, -5.5f},  {80, 0.5f, 0.0f},   {81, 0.5f, -7.5f}, {82, 0.5f, -11.5f},
                        {88, 0.5f, -11.5f}, {119, 0.5f, 0.0f},  {151, 0.5f, -7.5f}, {69, 0.5f, 0.0f},
                        {72, 0.5f, 0.0f},   {148, 3.5f, -16.5f}, {147, 14.0f, 0.0f}};
  for (const Case& c : cases) {
    const char* file = nullptr;
    for (const SymbolFileName& row : kSymbolFiles)
      if (row.kind == c.kind) file = row.file3D;
    ASSERT_TRUE(file) << c.kind;
    SCOPED_TRACE(file);
    ScopedActiveDesign design;
    ObjectRecord* holder =
        CreateObject(c.kind, 0, 0, nullptr, nullptr, 0.0f, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(holder);
    BeginSymbolLoad();
    ASSERT_TRUE(ReadSymbolFile((folder_->program() + "\\OBJECTS\\SYMBOL3D\\" + file).c_str(), holder));
    ASSERT_TRUE(holder->firstChild);
    float lowest = -1e9f, highest = 1e9f;
    for (ObjectRecord* part = holder->firstChild; part; part = part->next)
      for (ObjectRecord* o : {part, part->firstChild})
        for (OutlinePoint* p = o ? o->firstPoint : nullptr; p; p = p->next) {
          lowest = std::max(lowest, p->position[1]);
          highest = std::min(highest, p->position[1]);
        }
    FreeObject(holder);
    const DesignSettings* s = ActiveDesign->settings;
    EXPECT_NEAR(highest, -DesignToPlanPoints(c.top, s, 0), 1e-3);
    EXPECT_NEAR(lowest, -DesignToPlanPoints(c.bottom, s, 0), 1e-3);
  }
}

TEST_F(ContentMakerTest, TheMakerGivesTheSameBytesEveryTime) {
  for (const char* part : {"Textures/BRICK", "Textures/TREES/TREE1", "Textures/SKY", "Textures/WIREPLANTS"}) {
    const std::vector<ContentFile> a = MakeContentFiles(part), b = MakeContentFiles(part);
    ASSERT_FALSE(a.empty()) << part;
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].path, b[i].path);
      EXPECT_TRUE(a[i].bytes == b[i].bytes) << a[i].path;
    }
  }
  const std::vector<ContentFile> a = MakeContentFiles("starter"), b = MakeContentFiles("starter");
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].path == b[i].path && a[i].bytes == b[i].bytes) << a[i].path;
  // The whole catalogue stays small.
  size_t bytes = 0;
  for (const ContentFile& f : MakeContentFiles()) bytes += f.bytes.size();
  EXPECT_LT(bytes, size_t(60) << 20);
}

// The starter library: every category a category file offers is a folder that holds items, and
// every item has its data, info and preview files.
TEST_F(ContentMakerTest, TheStarterLibraryOffersFilledCategoriesOfEachKind) {
  Need("starter");
  ScopedActiveDesign design;
  struct Case {
    int16_t kind;
    const char* data;  // the data file's extension
    const char* info;
    const char* preview;
    int categories;
  } cases[] = {{5410, ".QTX", ".QTI", ".QPV", 6},
               {5411, ".QSY", ".QTI", ".QPV", 5},
               {5408, ".qtx", ".qti", ".qpv", 4},
               {5250, ".qtf", ".QTD", ".QTP", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const LibraryFolderKind* kind = FindLibraryFolderKind(c.kind);
    LibraryKind = c.kind;
    char** table = CategoryTable(c.kind);
    HMENU menu = BuildCategoryMenu("", table);
    ASSERT_NE(menu, nullptr);
    DestroyMenu(menu);
    int categories = 0;
    for (; categories < kCategorySlots && table[categories]; ++categories) {
      std::string folder = casarix::GetProgramFolder() + kind->root + table[categories];
      const std::filesystem::path disk = casarix::ResolvePath(folder);
      ASSERT_TRUE(std::filesystem::is_directory(disk)) << folder;
      int items = 0;
      for (const auto& entry : std::filesystem::directory_iterator(disk)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 4 || name.compare(name.size() - 4, 4, c.data) != 0 ||
            (name.size() > 6 && name.compare(name.size() - 6, 6, "AV.qtx") == 0))
          continue;
        ++items;
        const std::string base = folder + "\\" + name.substr(0, name.size() - 4);
        EXPECT_TRUE(std::filesystem::exists(casarix::ResolvePath(base + c.info))) << base;
        EXPECT_TRUE(Decodes(base + c.preview)) << base;
        if (c.kind == 5410 || c.kind == 5408) EXPECT_TRUE(Decodes(base + c.data)) << base;
        if (c.kind == 5250) {
          int width = 0;
          EXPECT_TRUE(Decodes(base + c.preview, &width));
          EXPECT_EQ(width, 100);
        }
        if (c.kind == 5250 || c.kind == 5411) {
          // A template-format file: the header of version 11200 and the end of the floors.
          std::ifstream in(disk / name, std::ios::binary);
          std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          ASSERT_GT(bytes.size(), 8u);
          EXPECT_EQ((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3], 11200);
          EXPECT_EQ((bytes[bytes.size() - 2] << 8) | bytes[bytes.size() - 1], 400);
          char text[64] = "";
          GetPrivateProfileString("Description", "ObjectName", "", text, sizeof text, (base + c.info).c_str());
          EXPECT_EQ(text, name.substr(0, name.size() - 4));
        }
        if (c.kind == 5408) {
          PlantInfo* info = NewPlantInfoFromFile((base + c.data).c_str());
          ASSERT_NE(info, nullptr);
          EXPECT_GT(std::strlen(info->CommonName), 3u);
          EXPECT_GE(info->Type, 1);
          EXPECT_LE(info->Type, 3);
          for (int16_t code : {info->Propagation, info->Water, info->SunLight}) {
            EXPECT_GE(code, 1);
            EXPECT_LE(code, 4);
          }
          EXPECT_GE(info->SoilType, 1);
          EXPECT_LE(info->SoilType, 9);
          EXPECT_GE(info->AnnualGrowthRate, 5.0f);
          EXPECT_LE(info->AnnualGrowthRate, 20.0f);
          EXPECT_GT(info->MaximumGrowthHeight, 12);
          int zones = 0;
          for (uint8_t z : info->Zones) zones += z;
          EXPECT_GT(zones, 0);
          EXPECT_TRUE(Decodes(base + "AV.qtx")) << base;
          FreePlantInfo(info);
        }
      }
      EXPECT_GT(items, 0) << folder;
    }
    EXPECT_EQ(categories, c.categories);
  }
  ResetLibraryState();
}

}  // namespace
