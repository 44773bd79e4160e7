// The modeller's textures: the catalogue's three lookups with the modeller's bounds, the custom
// names (one id per name whatever its case, from 50000), the info files' sizes and opacity, the
// repeat factors, and the custom images uploaded at 512 x 512, from "\Content\" or the placeholder
// when missing.
#include "apps/shapewright/editor/scene_textures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/testing/model_fixture.h"
#include "core/program/program_profile.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "platform/base/paths.h"
#include "platform/gl/gl.h"
#include "platform/gl/testing/gl_test_window.h"
#include "apps/casarix/program/casarix_profile.h"
#include "view3d/content_path.h"
#include "view3d/testing/texture_folder.h"

namespace {

class SceneTexturesTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    ClearModelCustomTextureNames();
  }
  void TearDown() override {
    ClearModelCustomTextureNames();
    ModelFixture::TearDown();
  }
  ScopedTextureFolder folder_;
};

std::string Lookup(void (*lookup)(int32_t, char*, size_t), int32_t id) {
  char buffer[kTexturePathBytes] = "unchanged";
  lookup(id, buffer, sizeof buffer);
  return buffer;
}

TEST_F(SceneTexturesTest, TheCatalogueWithTheModellersBounds) {
  const std::string folder = casarix::GetProgramFolder() + "\\TEXTURES\\";
  struct Case {
    int32_t id;
    const char *image, *info, *preview;  // info and preview after the folder; null: untouched
  };
  const Case cases[] = {
      {3, "", "", ""},  // between the fixed sky, ground and wood rows
      {7470, "TREES\\TARVO10.QTX", "TREES\\TARVO10.QTI", ""},  // no preview of its own
      {13022, "EDIBLES\\EDIBLES23.QTX", "EDIBLES\\EDIBLES23.QTI", "EDIBLES\\EDIBLES23.QPV"},
      {13023, "", "", ""},
      {14000, nullptr, nullptr, nullptr},
      {1525, "DECK\\DECK1.QTX", "DECK\\DECK1.QTI", "DECK\\DECK1.QPV"},
      {2300, "DECK\\DECK1.QTX", "DECK\\DECK1.QTI", "DECK\\DECK1.QPV"},
      {1, "SKY\\SKY1.QTX", "SKY\\SKY1.QTI", "SKY\\SKY1.QPV"},
      {0, nullptr, nullptr, nullptr},
      {-1, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Lookup(GetTextureImagePathForModeller, c.id), c.image ? c.image : "unchanged");
    EXPECT_EQ(Lookup(GetTexturePreviewPathForModeller, c.id), c.info ? folder + c.info : "unchanged");
    EXPECT_EQ(Lookup(GetTexturePreviewPathForModeller2, c.id), c.preview ? folder + c.preview : "unchanged");
  }
  GetTextureImagePathForModeller(1, nullptr, 10);
  // The same table under Casarix's profile: built-in ids up to 14999, previews of every row.
  ScopedProgramProfile casarix(CasarixProfile());
  char buffer[kTexturePathBytes] = "unchanged";
  GetTextureImagePath(14000, buffer);
  EXPECT_STREQ(buffer, "LIGHT\\LIGHT1.QTX");
  GetTexturePreviewPath(7470, buffer);
  EXPECT_EQ(std::string(buffer), folder + "TREES\\TARVO10.QPV");
  GetTextureInfoPath(14999, buffer);
  EXPECT_EQ(std::string(buffer), folder);
  EXPECT_EQ(FirstCustomTextureId(), 20000);
}

// One id per name whatever its letter case, from the object files' first custom id; the info
// file's path beside the image, and none for ids without a name.
TEST_F(SceneTexturesTest, CustomNamesAndTheirInfoFiles) {
  EXPECT_EQ(FirstCustomTextureId(), kFirstCustomModelMaterial);
  EXPECT_EQ(LastBuiltInTextureId(), 13999);
  const int32_t brick = RegisterModelTextureName("Brick.bmp");
  EXPECT_EQ(brick, 50000);
  EXPECT_EQ(RegisterModelTextureName("BRICK.BMP"), brick);
  AddCustomTextureName(brick + 1, "slate.bmp");
  AddCustomTextureName(brick + 5, "skipped.bmp");  // not the next id: nothing
  EXPECT_STREQ(FindCustomTextureName(brick + 1), "slate.bmp");
  EXPECT_EQ(FindCustomTextureName(brick + 5), nullptr);
  char path[kTexturePathBytes] = "";
  ASSERT_EQ(BuildCustomTextureInfoPath(brick, path, sizeof path), path);
  EXPECT_EQ(std::string(path), casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\Brick.QTI");
  EXPECT_EQ(BuildCustomTextureInfoPath(850, path, sizeof path), nullptr);
  EXPECT_EQ(BuildCustomTextureInfoPath(brick + 9, path, sizeof path), nullptr);
  // Ids between the built-in and the custom ones are no texture here.
  EXPECT_EQ(ResolveTextureId(14000), 0);
  EXPECT_EQ(ResolveTextureId(20000), 0);
}

// The sizes and repeats of textures: a custom texture without an info file repeats every 12 design
// units with v negative; a built-in one without [Size] every 100; -1 and -1 give 1 and 1; the
// opacity key of custom textures (true for built-in ones).
TEST_F(SceneTexturesTest, RepeatScalesAndOpacityFromTheInfoFiles) {
  const int32_t plain = RegisterModelTextureName("plain.bmp");
  const int32_t keyed = RegisterModelTextureName("keyed.bmp");
  folder_.WriteText("Textures\\CustomTextures\\keyed.QTI", "[Size]\nWidth=24\nHeight=6\n[Opacity]\nAlpha=1\n");
  // One texture folder on the disk, whichever way a path spells it ("\TEXTURES\" for built-in
  // textures, "\Textures\CustomTextures\" for custom ones).
  folder_.WriteText("Textures\\BRICK\\BRICK1.QTI", "[Other]\nKey=1\n");
  folder_.WriteText("Textures\\BRICK\\BRICK2.QTI", "[Size]\nWidth=-1\nHeight=-1\n");
  const float unit = ModelDesignToPoints(1.0f, settings());
  struct Case {
    int32_t id;
    float u, v;
  };
  const float w = 120.0f, h = 60.0f;
  const Case cases[] = {
      {plain, w / (12 * unit), -h / (12 * unit)},
      {keyed, w / (24 * unit), -h / (6 * unit)},
      {850, w / (100 * unit), -h / (100 * unit)},
      {851, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    float u = 7, v = 7;
    TextureRepeatScale(c.id, w, h, &u, &v);
    EXPECT_NEAR(u, c.u, 1e-4);
    EXPECT_NEAR(v, c.v, 1e-4);
  }
  float u = 7, v = 7;
  TextureRepeatScale(14500, w, h, &u, &v);
  EXPECT_EQ(u, 7.0f) << "an id of neither range leaves the outputs";
  int32_t width = 100, height = 100;
  ReadCustomTextureSize(plain, &width, &height);
  EXPECT_EQ(width, 12);
  ReadBuiltInTextureSize(851, &width, &height);
  EXPECT_EQ(width, -1);
  width = 5;
  ReadBuiltInTextureSize(14000, &width, &height);
  EXPECT_EQ(width, 5);
  EXPECT_TRUE(CustomTextureHasAlpha(keyed));
  EXPECT_FALSE(CustomTextureHasAlpha(plain));
  EXPECT_TRUE(CustomTextureHasAlpha(850));
}

class SceneTextureUploadTest : public SceneTexturesTest {
 protected:
  void SetUp() override {
    SceneTexturesTest::SetUp();
    rc_ = window_.CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
  }
  void TearDown() override {
    DeleteCustomTextures();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
    SceneTexturesTest::TearDown();
  }
  // Width, height and the RGBA texels of level 0 of texture `id`, bottom row first; 0 x 0 when it
  // is no texture.
  static std::vector<uint8_t> Texels(int32_t id, int* width, int* height) {
    *width = *height = 0;
    if (!glIsTexture(GLuint(id))) return {};
    glBindTexture(GL_TEXTURE_2D, GLuint(id));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, height);
    std::vector<uint8_t> texels(size_t(*width) * *height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!texels.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
  }
  static uint32_t Rgb(const std::vector<uint8_t>& t, int width, int x, int y) {
    const uint8_t* p = &t[(size_t(y) * width + x) * 4];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  }
  TestGlWindow window_{16, 16};
  HGLRC rc_ = nullptr;
};

// A 256 x 256 image becomes a 512 x 512 texture whose one-texel frame was cleared before scaling;
// black texels go transparent only when the info file asks for it.
TEST_F(SceneTextureUploadTest, CustomImagesAreUploadedAt512WithTheirFrame) {
  // A white picture with a black square in its middle.
  const auto picture = [](int x, int y) { return x >= 96 && x < 160 && y >= 96 && y < 160 ? 0x000000u : 0xFFFFFFu; };
  folder_.WritePicture("Textures\\CustomTextures\\tile.bmp", 256, 256, picture);
  folder_.WritePicture("Textures\\CustomTextures\\mask.bmp", 256, 256, picture);
  folder_.WriteText("Textures\\CustomTextures\\mask.QTI", "[Opacity]\nAlpha=1\n");
  // The library's paint mode spells the folder "\TEXTURES\CustomTextures\": the same file.
  for (const char* spelling : {"\\Textures\\CustomTextures\\tile.bmp", "\\TEXTURES\\CustomTextures\\tile.bmp"}) {
    char path[kTexturePathSize];
    std::snprintf(path, sizeof path, "%s%s", casarix::GetProgramFolder().c_str(), spelling);
    EXPECT_TRUE(FindTextureFile(path, sizeof path, false, false)) << spelling;
  }
  const std::pair<const char*, uint8_t> cases[] = {{"tile.bmp", 255}, {"mask.bmp", 0}};
  for (const auto& [name, middleAlpha] : cases) {
    SCOPED_TRACE(name);
    const int32_t id = RegisterModelTextureName(name);
    LoadCustomTexture(id, name);
    int w = 0, h = 0;
    const std::vector<uint8_t> t = Texels(id, &w, &h);
    ASSERT_EQ(w, 512);
    ASSERT_EQ(h, 512);
    EXPECT_EQ(t[3], 0) << "the corner of the frame";
    EXPECT_EQ(t[(size_t(256) * w + 0) * 4 + 3], 0) << "the frame's left edge";
    EXPECT_EQ(Rgb(t, w, 40, 40), 0xFFFFFFu);
    EXPECT_EQ(t[(size_t(40) * w + 40) * 4 + 3], 255);
    EXPECT_EQ(Rgb(t, w, 256, 256), 0u);
    EXPECT_EQ(t[(size_t(256) * w + 256) * 4 + 3], middleAlpha);
  }
}

// A missing image comes from "\Content\", then the placeholder; without either nothing is made,
// and whatever draws it goes on without a texture. Below 50000 nothing is loaded.
TEST_F(SceneTextureUploadTest, MissingImagesFallBackThenLeaveNoTexture) {
  folder_.WritePicture("Content\\moss.bmp", 4, 4, Plain(0x00FF00));
  const int32_t moss = RegisterModelTextureName("moss.bmp");
  const int32_t lost = RegisterModelTextureName("lost.bmp");
  LoadCustomTexture(lost, "lost.bmp");
  int w = 0, h = 0;
  Texels(lost, &w, &h);
  EXPECT_EQ(w, 0) << "no placeholder: no texture";
  folder_.WritePicture("Textures\\CustomTextures\\NA.QTX", 4, 4, Plain(0xFF0000));
  struct Case {
    int32_t id;
    const char* name;
    uint32_t colour;
  };
  for (const Case& c : {Case{moss, "moss.bmp", 0x00FF00}, Case{lost, "lost.bmp", 0xFF0000}}) {
    SCOPED_TRACE(c.name);
    LoadCustomTexture(c.id, c.name);
    const std::vector<uint8_t> t = Texels(c.id, &w, &h);
    ASSERT_EQ(w, 512);
    EXPECT_EQ(Rgb(t, w, 256, 256), c.colour);
  }
  LoadCustomTexture(850, "moss.bmp");
  EXPECT_FALSE(glIsTexture(850));
  DeleteCustomTextures();
  EXPECT_FALSE(glIsTexture(GLuint(moss)));
  EXPECT_FALSE(glIsTexture(GLuint(lost)));
}

}  // namespace
