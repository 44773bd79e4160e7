// The starter 3D objects as the programs find them: every object file reads back in the
// modeller and in Casarix with the size, the floor height and the materials its row gives; the
// object library's category file and folders agree and every item has its info and preview; and
// two runs give the same bytes.
#include "apps/content_maker/files/starter_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/records/design.h"
#include "core/appearance/texture_catalogue.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/testing/design_fixture.h"
#include "core/text/units.h"
#include "files/object_exchange_file.h"
#include "library/category_menu.h"
#include "library/library_state.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/image/texture_bitmap.h"
#include "platform/ui/menu.h"

namespace {

// The objects are made and written once for the suite: their drawing is the costly part.
class StarterObjectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new casarix::TempFolder;
    files_ = new std::vector<ContentFile>(MakeStarterObjectFiles());
    ASSERT_TRUE(WriteContentFiles(folder_->disk(""), *files_));
  }
  static void TearDownTestSuite() {
    delete folder_;
    delete files_;
    folder_ = nullptr;
    files_ = nullptr;
  }
  void SetUp() override {
    casarix::SetProgramFolder(folder_->program().c_str());
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(nullptr);
    casarix::SetProgramFolder(nullptr);
  }
  static std::string Program(const std::string& relative) {
    std::string path = casarix::GetProgramFolder() + "\\" + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  static casarix::TempFolder* folder_;
  static std::vector<ContentFile>* files_;
};
casarix::TempFolder* StarterObjectsTest::folder_ = nullptr;
std::vector<ContentFile>* StarterObjectsTest::files_ = nullptr;

constexpr float kSlack = 0.6f;  // inches: a part's rim or a handle may stand proud of the size

// Every category the issue names has its objects, and there are about sixty in all.
TEST_F(StarterObjectsTest, EveryCategoryOffersObjects) {
  const std::vector<StarterObjectFacts> table = StarterObjectTable();
  EXPECT_GE(table.size(), 55u);
  for (const char* c : {"Living", "Dining", "Bedroom", "Kitchen", "Bath", "Office", "Outdoor", "Lighting", "People", "Cars"})
    EXPECT_GE(std::count_if(table.begin(), table.end(), [&](const StarterObjectFacts& f) { return f.category == c; }), 3)
        << c;
  const auto bed = std::find_if(table.begin(), table.end(), [](const StarterObjectFacts& f) { return f.name == "Double Bed"; });
  ASSERT_NE(bed, table.end());
  EXPECT_EQ(bed->width - 2, 54) << "its mattress is 54 by 75 inches";
  EXPECT_EQ(bed->depth - 4, 75);
  const auto wardrobe = std::find_if(table.begin(), table.end(), [](const StarterObjectFacts& f) { return f.name == "Wardrobe"; });
  ASSERT_NE(wardrobe, table.end());
  EXPECT_GE(wardrobe->height, 80);
}

// The modeller opens each object as the user's double click would: its points span the row's
// size, centred on x and z, standing at the row's height.
TEST_F(StarterObjectsTest, EveryObjectReadsBackInTheModeller) {
  for (const StarterObjectFacts& f : StarterObjectTable()) {
    SCOPED_TRACE(f.path);
    ModelDocument* document = CreateModelDocument();
    ActiveModel = document;
    MergeReadFlag = false;
    ASSERT_TRUE(ReadModelObjectFile(Program(f.path).c_str()));
    const float unit = ModelUnitsPerInch(document->settings);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    int objects = 0;
    for (ModelLayer* layer = document->firstLayer; layer; layer = layer->next)
      for (ModelObject* o = layer->firstObject; o; o = o->next) {
        ++objects;
        EXPECT_GE(o->rows, 2);
        EXPECT_EQ(o->pointCount % o->rows, 0);
        for (ModelPoint* p = o->firstPoint; p; p = p->next)
          for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p->position[k] / unit), hi[k] = std::max(hi[k], p->position[k] / unit);
      }
    EXPECT_GT(objects, 0);
    EXPECT_NEAR(hi[0] - lo[0], f.width, kSlack);
    EXPECT_NEAR(hi[2] - lo[2], f.depth, kSlack);
    EXPECT_NEAR(-lo[1], f.base + f.height, kSlack);  // up is negative y
    EXPECT_NEAR(-hi[1], f.base, 0.01f);
    EXPECT_NEAR(hi[0] + lo[0], 0, 2 * kSlack);
    EXPECT_NEAR(hi[2] + lo[2], 0, 2 * kSlack);
    ActiveModel = nullptr;
    FreeModelDocument(document);
  }
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
}

// Casarix's insert reads each object onto the working floor as parts of the same size, wearing
// the row's catalogue materials.
TEST_F(StarterObjectsTest, EveryObjectInsertsInCasarixWithItsSizeAndMaterials) {
  for (const StarterObjectFacts& f : StarterObjectTable()) {
    SCOPED_TRACE(f.path);
    ScopedActiveDesign design;
    ASSERT_TRUE(ReadObjectExchangeFile(Program(f.path).c_str()));
    LayerRecord* floor = ActiveDesign->workingFloor;
    float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
    AccumulateLayerBoxExtents(floor, true, box);
    const float perInch = DesignToPlanPoints(ConvertInchesToDesignUnits(1.0f, ActiveSettings()), ActiveSettings(), 0);
    EXPECT_NEAR((box[4] - box[1]) / perInch, f.width, kSlack);
    EXPECT_NEAR((box[5] - box[2]) / perInch, f.depth, kSlack);
    EXPECT_NEAR(-box[0] / perInch, f.base + f.height, kSlack);
    EXPECT_NEAR(-box[3] / perInch, f.base, 0.05f);
    std::set<int32_t> materials;
    int parts = 0;
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      EXPECT_EQ(o->kind, ObjectKind::ModellerPart);
      ++parts;
      for (OutlinePoint* p = o->firstPoint; p; p = p->next)
        if (p->materials[0]) materials.insert(p->materials[0]);
    }
    EXPECT_GT(parts, 0);
    EXPECT_EQ(std::vector<int32_t>(materials.begin(), materials.end()), f.materials);
  }
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
}

// The object library's own reading of "\ObjectCat.ini" gives the table's categories, each a
// folder whose every object has its info (named as its file) and a 128-pixel preview.
TEST_F(StarterObjectsTest, TheCategoryFileAgreesWithTheFolders) {
  ScopedActiveDesign design;
  const LibraryFolderKind* kind = FindLibraryFolderKind(5248);
  ASSERT_NE(kind, nullptr);
  LibraryKind = 5248;
  char** table = CategoryTable(5248);
  HMENU menu = BuildCategoryMenu("", table);
  ASSERT_NE(menu, nullptr);
  DestroyMenu(menu);
  std::vector<std::string> listed;
  for (int i = 0; i < kCategorySlots && table[i]; ++i) listed.push_back(table[i]);
  EXPECT_EQ(listed, StarterObjectCategories());
  size_t items = 0;
  for (const std::string& category : listed) {
    const std::string folder = casarix::GetProgramFolder() + kind->root + category;
    const std::filesystem::path disk = casarix::ResolvePath(folder);
    ASSERT_TRUE(std::filesystem::is_directory(disk)) << folder;
    for (const auto& entry : std::filesystem::directory_iterator(disk)) {
      const std::string name = entry.path().filename().string();
      if (name.size() < 4 || name.substr(name.size() - 4) != ".QOB") continue;
      ++items;
      const std::string base = folder + "\\" + name.substr(0, name.size() - 4);
      char text[128] = "";
      GetPrivateProfileString("Description", "ObjectName", "", text, sizeof text, (base + ".QOD").c_str());
      EXPECT_EQ(text, name.substr(0, name.size() - 4));
      GetPrivateProfileString("Description", "ObjectDescription", "", text, sizeof text, (base + ".QOD").c_str());
      EXPECT_GT(std::string(text).size(), 10u) << base;
      TextureImage image;
      ASSERT_TRUE(ImgLoadTextureBitmap(casarix::ResolvePath(base + ".QPV").c_str(), &image)) << base;
      EXPECT_EQ(image.width, 128);
      EXPECT_EQ(image.height, 128);
    }
  }
  EXPECT_EQ(items, StarterObjectTable().size());
  ResetLibraryState();
}

// The armchair was green in the library's preview and blue-striped in 3D: its cloth's catalogue
// picture was of another colour than the preview's. Each look's material, drawn as the catalogue
// draws it, is on average near the colour its preview gives it.
TEST_F(StarterObjectsTest, EachMaterialLooksAboutTheColourOfItsPreview) {
  std::set<int32_t> checked;
  for (const StarterObjectFacts& f : StarterObjectTable())
    for (const StarterLook& look : f.looks) {
      if (!checked.insert(look.material).second) continue;
      char path[kTexturePathBytes] = "";
      GetTextureImagePath(look.material, path);
      std::string relative = std::string("Textures/") + path;
      std::replace(relative.begin(), relative.end(), '\\', '/');
      const std::vector<ContentFile> files = MakeContentFiles(relative.substr(0, relative.size() - 4));
      const auto picture = std::find_if(files.begin(), files.end(), [&](const ContentFile& c) { return c.path == relative; });
      ASSERT_NE(picture, files.end()) << f.name << " " << relative;
      casarix::TempFolder folder;
      ASSERT_TRUE(WriteContentFiles(folder.disk(""), {*picture}));
      TextureImage image;
      ASSERT_TRUE(ImgLoadTextureBitmap(folder.disk(relative).c_str(), &image)) << relative;
      double sum[3] = {0, 0, 0};
      for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        for (int c = 0; c < 3; ++c) sum[c] += image.rgb[i + size_t(c)];
      const double n = double(image.rgb.size() / 3);
      const int want[3] = {look.r, look.g, look.b};
      double distance = 0;
      for (int c = 0; c < 3; ++c) distance += (sum[c] / n - want[c]) * (sum[c] / n - want[c]);
      EXPECT_LT(std::sqrt(distance), 70.0) << f.name << ": material " << look.material << " (" << relative
                                           << ") averages " << int(sum[0] / n) << "," << int(sum[1] / n) << ","
                                           << int(sum[2] / n) << " for " << want[0] << "," << want[1] << "," << want[2];
    }
  EXPECT_GT(checked.size(), 5u);
}

// The same bytes every run, and the files stay small.
TEST_F(StarterObjectsTest, TwoRunsGiveTheSameBytes) {
  const std::vector<ContentFile> again = MakeStarterObjectFiles();
  ASSERT_EQ(again.size(), files_->size());
  size_t bytes = 0;
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].path, (*files_)[i].path);
    EXPECT_TRUE(again[i].bytes == (*files_)[i].bytes) << again[i].path;
    bytes += again[i].bytes.size();
  }
  EXPECT_LT(bytes, size_t(8) << 20);
}

}  // namespace
