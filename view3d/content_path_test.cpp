#include "view3d/content_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/base/paths.h"

namespace {

namespace fs = std::filesystem;

fs::path Fixture(const char* name) { return fs::path(__FILE__).parent_path() / "testing" / "textures" / name; }

// A program folder of its own: a read-only texture beside it, a texture only in "\Content\" and
// the stock "not available" texture.
class TextureLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFolder_ = casarix::GetProgramFolder();
    root_ = fs::temp_directory_path() / ("casarix_textures_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "Textures" / "CustomTextures");
    fs::create_directories(root_ / "Content");
    fs::create_directories(root_ / "Designs");
    fs::copy_file(Fixture("brick.bmp"), root_ / "Designs" / "brick.bmp");
    fs::permissions(root_ / "Designs" / "brick.bmp", fs::perms::owner_read | fs::perms::group_read |
                                                         fs::perms::others_read);
    fs::copy_file(Fixture("moved.qtx"), root_ / "Content" / "moved.qtx");
    fs::copy_file(Fixture("na.qtx"), root_ / "Textures" / "CustomTextures" / "NA.QTX");
    folder_ = casarix::ToProgramPath(root_.string());
    casarix::SetProgramFolder(folder_.c_str());
  }
  void TearDown() override {
    casarix::SetProgramFolder(savedFolder_.c_str());
    fs::remove_all(root_);
  }

  // A path buffer as the callers keep them.
  struct Buffer {
    char text[kTexturePathSize] = {};
  };
  Buffer Path(const std::string& programPath) const {
    Buffer b;
    std::strncpy(b.text, programPath.c_str(), sizeof b.text - 1);
    return b;
  }
  std::string Readonly() const { return folder_ + "\\Designs\\brick.bmp"; }
  // Missing where it was, present in "\Content\".
  std::string Moved() const { return folder_ + "\\E\\moved.qtx"; }
  std::string Missing() const { return folder_ + "\\E\\gone.bmp"; }
  std::string Content() const { return folder_ + "\\Content\\moved.qtx"; }
  std::string Fallback() const { return folder_ + "\\Textures\\CustomTextures\\NA.QTX"; }

  std::string savedFolder_;
  fs::path root_;
  std::string folder_;
};

TEST(FileNamePartTest, PointsAfterTheLastSeparator) {
  const char* withFolders = "C:\\Textures\\Wood\\oak.bmp";
  EXPECT_STREQ(FindFileNamePart(withFolders), "oak.bmp");
  const char* bare = "oak.bmp";
  EXPECT_EQ(FindFileNamePart(bare), bare);
  EXPECT_STREQ(FindFileNamePart("C:\\Textures\\"), "");
  EXPECT_EQ(FindFileNamePart(""), nullptr);
  EXPECT_EQ(FindFileNamePart(nullptr), nullptr);
}

// Installed textures are read-only; asking to open them for writing made every one of them count
// as missing, so that they all fell back to NA.QTX.
TEST_F(TextureLookupTest, ReadOnlyTextureCountedAsMissing) {
  Buffer b = Path(Readonly());
  EXPECT_TRUE(FindTextureFile(b.text, sizeof b.text, true, true));
  EXPECT_EQ(b.text, Readonly());
  ResolveContentPath(b.text, sizeof b.text);
  EXPECT_EQ(b.text, Readonly());
  AUX_RGBImageRec* image = LoadTextureImage(Readonly().c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sizeX, 2);
  EXPECT_EQ(image->sizeY, 2);
  FreeRgbImageRec(image);
}

TEST_F(TextureLookupTest, FindTextureFileFollowsItsFiveSteps) {
  struct Case {
    const char* what;
    std::string path;
    bool tryContent, useFallback;
    bool found;
    std::string after;
  };
  const Case cases[] = {
      {"present path", Readonly(), false, false, true, Readonly()},
      {"no file name", folder_ + "\\Elsewhere\\", true, true, false, folder_ + "\\Elsewhere\\"},
      {"moved into the content folder", Moved(), true, false, true, Content()},
      {"content not tried, fallback wanted", Moved(), false, true, false, Fallback()},
      {"in neither place, fallback wanted", Missing(), true, true, false, Fallback()},
      {"in neither place, no fallback", Missing(), true, false, false, Missing()},
      {"both flags clear", Moved(), false, false, false, Moved()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Buffer b = Path(c.path);
    EXPECT_EQ(FindTextureFile(b.text, sizeof b.text, c.tryContent, c.useFallback), c.found);
    EXPECT_EQ(b.text, c.after);
  }
  EXPECT_FALSE(FindTextureFile(nullptr, kTexturePathSize, true, true));
}

TEST_F(TextureLookupTest, ResolveContentPathRewritesOnlyToAPresentContentFile) {
  Buffer moved = Path(Moved());
  ResolveContentPath(moved.text, sizeof moved.text);
  EXPECT_EQ(moved.text, Content());
  Buffer missing = Path(Missing());
  ResolveContentPath(missing.text, sizeof missing.text);
  EXPECT_EQ(missing.text, Missing());
}

// Paths were composed into fixed 512-character buffers without a length check. A composed path
// that does not fit the caller's buffer must leave the buffer as it was.
TEST_F(TextureLookupTest, ComposedPathOverranTheCallersBuffer) {
  const size_t tight = Moved().size() + 1;  // the content path is longer than the moved one
  ASSERT_LT(tight, Content().size() + 1);
  Buffer b = Path(Moved());
  ResolveContentPath(b.text, tight);
  EXPECT_EQ(b.text, Moved());
  EXPECT_FALSE(FindTextureFile(b.text, tight, true, false));
  EXPECT_EQ(b.text, Moved());
  const size_t belowFallback = Fallback().size();
  Buffer m = Path(Missing());
  ASSERT_LT(Missing().size() + 1, belowFallback + 1);
  EXPECT_FALSE(FindTextureFile(m.text, belowFallback, true, true));
  EXPECT_EQ(m.text, Missing());
}

TEST_F(TextureLookupTest, LoadTextureImageTakesThePathTheContentFileOrTheFallback) {
  // The caller's path is left as it is in every case.
  const std::string moved = Moved();
  AUX_RGBImageRec* fromContent = LoadTextureImage(moved.c_str());
  EXPECT_EQ(moved, Moved());
  ASSERT_NE(fromContent, nullptr);
  EXPECT_EQ(fromContent->sizeX, 1);
  EXPECT_EQ(fromContent->data[0], 4);  // the PNG under a .qtx name, read by its bytes
  FreeRgbImageRec(fromContent);

  AUX_RGBImageRec* fallback = LoadTextureImage(Missing().c_str());
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->data[0], 128);
  FreeRgbImageRec(fallback);

  EXPECT_EQ(LoadTextureImage(nullptr), nullptr);
  EXPECT_EQ(LoadTextureImage((folder_ + "\\Elsewhere\\").c_str()), nullptr);
}

TEST_F(TextureLookupTest, LoadTextureImageGivesRowsBottomFirst) {
  AUX_RGBImageRec* image = LoadTextureImage(Readonly().c_str());
  ASSERT_NE(image, nullptr);
  // The bottom row (blue, white) comes first, then the top row (red, green).
  const unsigned char expected[12] = {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0};
  EXPECT_EQ(std::memcmp(image->data, expected, sizeof expected), 0);
  FreeRgbImageRec(image);
}

TEST_F(TextureLookupTest, UnreadableFallbackGivesNoImage) {
  const fs::path na = root_ / "Textures" / "CustomTextures" / "NA.QTX";
  fs::remove(na);
  { std::FILE* f = std::fopen(na.c_str(), "wb"); std::fputs("not a picture", f); std::fclose(f); }
  EXPECT_EQ(LoadTextureImage(Missing().c_str()), nullptr);
  // FindTextureFile names the fallback without testing it.
  Buffer b = Path(Missing());
  EXPECT_FALSE(FindTextureFile(b.text, sizeof b.text, true, true));
  EXPECT_EQ(b.text, Fallback());
}

}  // namespace
