#include "view3d/design_textures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/appearance/custom_texture_size.h"
#include "core/testing/design_fixture.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "platform/base/folder_listings.h"
#include "platform/base/paths.h"

namespace {

namespace fs = std::filesystem;

int64_t HourAhead() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count() +
         int64_t(3600) * 1000000000;
}

fs::path Fixture(const char* name) { return fs::path(__FILE__).parent_path() / "testing" / "texture_info" / name; }

// A program folder of its own with custom texture info files: one beside its image, one only in
// "\Content\", one whose sizes are -1.
class CustomTextureInfoTest : public ::testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override {
    InstallTextureTableSteps();
    savedFolder_ = casarix::GetProgramFolder();
    root_ = fs::temp_directory_path() / ("casarix_texture_info_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Textures" / "CustomTextures" / "Walls");
    fs::create_directories(root_ / "Content");
    fs::copy_file(Fixture("brick.QTI"), root_ / "Textures" / "CustomTextures" / "Walls" / "brick.QTI");
    fs::copy_file(Fixture("unsized.QTI"), root_ / "Textures" / "CustomTextures" / "unsized.QTI");
    fs::copy_file(Fixture("moved.QTI"), root_ / "Content" / "moved.QTI");
    const std::string folder = casarix::ToProgramPath(root_.string());
    casarix::SetProgramFolder(folder.c_str());
  }
  void TearDown() override {
    casarix::SetProgramFolder(savedFolder_.c_str());
    fs::remove_all(root_);
    ResetTextureTableSteps();
  }
  std::string savedFolder_;
  fs::path root_;
};

TEST_P(CustomTextureInfoTest, SizesOpacityAndRepeats) {
  ScopedActiveDesign active(GetParam());
  const DesignSettings* s = active.settings();
  struct Case {
    const char* name;
    int32_t width, height;
    bool alpha;
  };
  const Case cases[] = {
      {"Walls\\brick.bmp", 24, 36, true},
      {"moved.png", 48, 6, false},     // only in "\Content\"
      {"unsized.jpg", -1, -1, false},
      {"absent.bmp", 12, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t id = RegisterTextureName(c.name);
    int32_t w = 0, h = 0;
    ReadCustomTextureSize(id, &w, &h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(TextureHasAlphaKey(id), c.alpha);
    float u = 0, v = 0;
    GetTextureRepeat(id, 480, 240, &u, &v);
    if (c.width == -1) {
      // Unsized: one copy across, and the v factor stays negative.
      EXPECT_EQ(u, 1.0f);
      EXPECT_EQ(v, -1.0f);
    } else {
      EXPECT_FLOAT_EQ(u, 480 / DesignToPlanPoints(float(c.width), s, 0));
      EXPECT_FLOAT_EQ(v, -240 / DesignToPlanPoints(float(c.height), s, 0));
    }
  }
}

// Within a read scope each texture's info file is read once, so an edit to it shows only once
// the outermost scope has ended; without a scope every read sees the file as it is.
TEST_P(CustomTextureInfoTest, ReadScopeKeepsEachSizeUntilItEnds) {
  ScopedActiveDesign active(GetParam());
  const int32_t id = RegisterTextureName("Walls\\brick.bmp");
  const fs::path info = root_ / "Textures" / "CustomTextures" / "Walls" / "brick.QTI";
  const auto rewrite = [&](int width) {
    FILE* f = std::fopen(info.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "[Size]\nWidth=%d\nHeight=36\n", width);
    std::fclose(f);
  };
  const auto width = [&] {
    int32_t w = 0, h = 0;
    ReadCustomTextureSize(id, &w, &h);
    return w;
  };
  {
    TextureSizeReadScope outer;
    EXPECT_EQ(width(), 24);
    rewrite(240);
    {
      TextureSizeReadScope inner;
      EXPECT_EQ(width(), 24);
    }
    EXPECT_EQ(width(), 24);  // the outer scope still keeps it
  }
  EXPECT_EQ(width(), 240);
  rewrite(48);
  EXPECT_EQ(width(), 48);
}

// A later scope takes a size kept from an earlier one only while the info file is the same: the
// same entry, size and last write, written long enough before. Each case writes the file as it
// says between two scopes; a rewrite of the same length with the old write time put back is kept
// (it cannot be told apart), every other change is read.
TEST_P(CustomTextureInfoTest, ALaterScopeTakesAKeptSizeOnlyFromTheSameFile) {
  ScopedActiveDesign active(GetParam());
  const int32_t id = RegisterTextureName("Walls\\brick.bmp");
  const fs::path info = root_ / "Textures" / "CustomTextures" / "Walls" / "brick.QTI";
  const auto write = [](const fs::path& path, int width) {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "[Size]\nWidth=%d\nHeight=36\n", width);
    std::fclose(f);
  };
  const auto age = [&] { fs::last_write_time(info, fs::file_time_type::clock::now() - std::chrono::seconds(10)); };
  const auto width = [&] {
    TextureSizeReadScope scope;
    int32_t w = 0, h = 0;
    ReadCustomTextureSize(id, &w, &h);
    return w;
  };
  enum Change { kSameStamp, kLonger, kReplaced, kRecent, kRemoved, kMadeAgain, kMadeInStillFolder };
  struct Case {
    const char* what;
    Change change;
    int32_t expected;
  };
  const Case cases[] = {
      {"rewritten in place, same length, old write time put back", kSameStamp, 24},
      {"rewritten longer", kLonger, 240},
      {"replaced whole by a file of the same length and write time", kReplaced, 36},
      {"rewritten in place within the write time it was read at, just now", kRecent, 12},
      {"removed", kRemoved, 12},
      {"made again", kMadeAgain, 24},
      {"made again in a folder still since it was found missing", kMadeInStillFolder, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(info, 24);
    age();
    ASSERT_EQ(width(), 24);
    const fs::file_time_type written = fs::last_write_time(info);
    switch (c.change) {
      case kSameStamp:
        write(info, 99);
        fs::last_write_time(info, written);
        break;
      case kLonger:
        write(info, 240);
        age();
        break;
      case kReplaced: {
        const fs::path other = info.string() + ".new";
        write(other, 36);
        fs::last_write_time(other, written);
        fs::rename(other, info);
        break;
      }
      case kRecent: {
        // Read while just written, then written again within the same write time.
        write(info, 24);
        const fs::file_time_type now = fs::file_time_type::clock::now();
        fs::last_write_time(info, now);
        EXPECT_EQ(width(), 24);
        write(info, 12);
        fs::last_write_time(info, now);
        break;
      }
      case kRemoved:
        fs::remove(info);
        break;
      case kMadeAgain:
        fs::remove(info);
        ASSERT_EQ(width(), 12);
        write(info, 24);
        break;
      case kMadeInStillFolder: {
        // The miss is kept over scopes while the folder stays as it was (the folder's clock an
        // hour ahead: it has long been still), and dropped once the file is made in it.
        fs::remove(info);
        fs::last_write_time(info.parent_path(), fs::file_time_type::clock::now() - std::chrono::seconds(60));
        casarix::SetFolderListingClock(HourAhead);
        ASSERT_EQ(width(), 12);
        ASSERT_EQ(width(), 12);
        write(info, 24);
        age();
        EXPECT_EQ(width(), c.expected);
        casarix::SetFolderListingClock(nullptr);
        continue;
      }
    }
    EXPECT_EQ(width(), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(ImperialAndMetric, CustomTextureInfoTest, ::testing::Values(1, 0));

class DeleteDesignTexturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallTextureTableSteps();
    context_ = CreateOffscreenGLContext(8, 8);
    ASSERT_NE(context_, nullptr);
    ASSERT_TRUE(MakeOffscreenGLContextCurrent(context_));
  }
  void TearDown() override {
    RenderWindowGLContext = nullptr;
    DeleteOffscreenGLContext(context_);
    ResetTextureTableSteps();
  }
  static void Upload(GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    const unsigned char texel[4] = {1, 2, 3, 4};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  HGLRC context_ = nullptr;
};

TEST_F(DeleteDesignTexturesTest, DeletesTheTablesTexturesOnTheRenderWindowsContext) {
  ScopedActiveDesign active;
  const int32_t a = RegisterTextureName("a.bmp"), b = RegisterTextureName("b.bmp");
  Upload(GLuint(a));
  Upload(GLuint(b));
  Upload(7);  // a built-in texture stays
  DeleteDesignTextures();  // no render window yet: nothing
  EXPECT_TRUE(glIsTexture(GLuint(a)));
  RenderWindowGLContext = context_;
  DeleteDesignTextures();
  EXPECT_FALSE(glIsTexture(GLuint(a)));
  EXPECT_FALSE(glIsTexture(GLuint(b)));
  EXPECT_TRUE(glIsTexture(7));
  EXPECT_STREQ(GetTextureName(a), "a.bmp");

  Upload(GLuint(a));
  FreeTextureTable();
  EXPECT_FALSE(glIsTexture(GLuint(a)));
  EXPECT_EQ(active.design()->textureTable, nullptr);
  DeleteDesignTextures();  // an empty table deletes nothing
  EXPECT_TRUE(glIsTexture(7));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
