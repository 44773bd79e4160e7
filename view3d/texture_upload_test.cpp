/*
 * Uploads small generated pictures from a scoped texture folder into a real GL context and checks
 * what arrived. Two kinds of evidence are used: Texels reads level 0 back from GL, and GlRecorder
 * keeps the calls with their arguments, to count them or check their order. Custom pictures are
 * registered first, since UploadTextureOnFirstUse finds the file name through the id. Textures
 * that were made are deleted at the end of their case.
 */
#include "view3d/texture_upload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "view3d/testing/emitter_fixture.h"
#include "view3d/testing/texture_folder.h"

namespace {

constexpr int32_t kWood = 4;  // a built-in material with a catalogue picture

using TextureUploadTest = EmitterTest;

// The RGBA texels of level 0 of the texture, bottom row first.
std::vector<uint8_t> Texels(int32_t id, int* width, int* height) {
  // Leaves the texture bound. The read-back asks for RGBA whatever is stored, so a texture without
  // alpha gives 255 there.
  glBindTexture(GL_TEXTURE_2D, GLuint(id));
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, height);
  std::vector<uint8_t> texels(size_t(*width) * *height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}
// Each texel takes four bytes with alpha last: at width 512 the texel (256, 256) has its alpha at
// (256 x 512 + 256) x 4 + 3 = 525315.
uint8_t AlphaAt(const std::vector<uint8_t>& texels, int width, int x, int y) { return texels[(size_t(y) * width + x) * 4 + 3]; }

// While the name exists UploadTextureOnFirstUse skips the id; deleting it lets the id be uploaded
// afresh.
void DeleteTexture(int32_t id) {
  const GLuint name = GLuint(id);
  glDeleteTextures(1, &name);
}

TEST_F(TextureUploadTest, CustomImagesAre512SquareWithTheBorderClearedOnlyWhenScaled) {
  ScopedTextureFolder folder;
  struct Case {
    const char* file;
    int width, height;
    uint8_t cornerAlpha;
  };
  // The first picture already has the final size, so it isn't scaled and its corner stays opaque.
  // The second is 12 texels too narrow; it goes through ScaleRgbaToSquare, whose border clearing
  // leaves the corner at alpha 0.
  const Case cases[] = {{"square.bmp", 512, 512, 255}, {"narrow.bmp", 500, 512, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    folder.WritePicture(std::string("Textures\\CustomTextures\\") + c.file, c.width, c.height, Plain(0x808080));
    const int32_t id = RegisterTextureName(c.file);
    GlRecorder recorder;
    UploadTextureOnFirstUse(id);
    const auto images = ArgsOf(recorder, "glTexImage2D");
    ASSERT_EQ(images.size(), 1u);
    // The arguments follow glTexImage2D's order: target, level, internal format, width, height.
    EXPECT_EQ(images[0][2], 4);  // RGBA
    EXPECT_EQ(images[0][3], 512);
    EXPECT_EQ(images[0][4], 512);
    int w = 0, h = 0;
    const auto texels = Texels(id, &w, &h);
    EXPECT_EQ(AlphaAt(texels, w, 0, 0), c.cornerAlpha);
    EXPECT_EQ(AlphaAt(texels, w, 256, 256), 255);
    DeleteTexture(id);
  }
}

TEST_F(TextureUploadTest, BlackTexelsAreKeyedOnlyWhenTheInfoFileAsksForIt) {
  ScopedTextureFolder folder;
  // Columns 0 to 255 are black and the rest white, so x = 10 and x = 400 lie well inside their
  // halves. At 512 x 512 nothing is scaled, so an alpha of 0 can come only from the keying, not
  // from a cleared border.
  const auto halfBlack = [](int x, int) { return x < 256 ? 0x000000u : 0xFFFFFFu; };
  folder.WritePicture("Textures\\CustomTextures\\keyed.bmp", 512, 512, halfBlack);
  folder.WritePicture("Textures\\CustomTextures\\plain.bmp", 512, 512, halfBlack);
  folder.WriteText("Textures\\CustomTextures\\keyed.QTI", "[Opacity]\nAlpha=1\n");
  folder.WriteText("Textures\\CustomTextures\\plain.QTI", "[Opacity]\nAlpha=0\n");
  for (const char* file : {"keyed.bmp", "plain.bmp"}) {
    SCOPED_TRACE(file);
    const int32_t id = RegisterTextureName(file);
    UploadTextureOnFirstUse(id);
    int w = 0, h = 0;
    const auto texels = Texels(id, &w, &h);
    EXPECT_EQ(AlphaAt(texels, w, 10, 10), std::string(file) == "keyed.bmp" ? 0 : 255);
    EXPECT_EQ(AlphaAt(texels, w, 400, 10), 255);
    DeleteTexture(id);
  }
}

// Rows of an RGB image whose width is not a multiple of 4 bytes were read with the default
// alignment of 4: skewed, and past the end of the pixels.
TEST_F(TextureUploadTest, OddWidthBuiltInImageUploadsUnskewedAtItsOwnSize) {
  ScopedTextureFolder folder;
  char relative[kTexturePathBytes] = "";
  // The file name is asked of the catalogue, so the picture lands where the upload will look for
  // it.
  GetTextureImagePath(kWood, relative, sizeof relative);
  ASSERT_NE(relative[0], 0);
  // 3 x 3 texels: each column its own colour.
  const uint32_t columns[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  folder.WritePicture(std::string("TEXTURES\\") + relative, 3, 3, [&](int x, int) { return columns[x]; });
  // Sets GL's default on purpose: a row is 3 x 3 = 9 bytes, which an alignment of 4 would step
  // over as 12. The upload has to set 1 itself, and before glTexImage2D reads the rows.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  GlRecorder recorder;
  UploadMaterialTexture(kWood);
  std::vector<std::string> order;
  for (const GlCall& call : recorder.calls())
    if ((call.name == "glPixelStorei" && call.args[0] == GL_UNPACK_ALIGNMENT && call.args[1] == 1) ||
        call.name == "glTexImage2D")
      order.push_back(call.name);
  // Exactly one call of each kind, in this order; a setting made after the image would come too
  // late.
  EXPECT_EQ(order, (std::vector<std::string>{"glPixelStorei", "glTexImage2D"}));
  EXPECT_EQ(ArgsOf(recorder, "glTexImage2D")[0][2], 3);  // RGB at its own size
  int w = 0, h = 0;
  const auto texels = Texels(kWood, &w, &h);
  ASSERT_EQ(w, 3);
  ASSERT_EQ(h, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      const uint8_t* t = &texels[(size_t(y) * 3 + x) * 4];
      // Packs the bytes as 0xRRGGBB, the form in which the columns were given.
      const uint32_t rgb = (uint32_t(t[0]) << 16) | (uint32_t(t[1]) << 8) | t[2];
      EXPECT_EQ(rgb, columns[x]) << x << ", " << y;
    }
  DeleteTexture(kWood);
}

// Neither name has a file in the custom folder: stone.bmp is found in Content, and lost.bmp, found
// nowhere, gets the picture of NA.QTX. The two plain colours tell which file was loaded.
TEST_F(TextureUploadTest, MissingCustomImageComesFromContentThenThePlaceholder) {
  ScopedTextureFolder folder;
  folder.WritePicture("Content\\stone.bmp", 4, 4, Plain(0x00FF00));
  folder.WritePicture("Textures\\CustomTextures\\NA.QTX", 4, 4, Plain(0xFF0000));
  struct Case {
    const char* file;
    uint32_t colour;
  };
  for (const Case& c : {Case{"stone.bmp", 0x00FF00}, Case{"lost.bmp", 0xFF0000}}) {
    SCOPED_TRACE(c.file);
    const int32_t id = RegisterTextureName(c.file);
    UploadTextureOnFirstUse(id);
    int w = 0, h = 0;
    const auto texels = Texels(id, &w, &h);
    ASSERT_EQ(w, 512);
    // The middle texel is read because the 4 x 4 picture is scaled and loses its border: the two
    // inner texels of each row cover about 128 to 383 of 512.
    const uint8_t* t = &texels[(size_t(256) * w + 256) * 4];
    EXPECT_EQ((uint32_t(t[0]) << 16) | (uint32_t(t[1]) << 8) | t[2], c.colour);
    DeleteTexture(id);
  }
}

TEST_F(TextureUploadTest, EachIdIsUploadedOnceAndNothingWithoutAPicture) {
  ScopedTextureFolder folder;
  folder.WritePicture("Textures\\CustomTextures\\once.bmp", 8, 8, Plain(0x123456));
  const int32_t id = RegisterTextureName("once.bmp");
  GlRecorder recorder;
  UploadTextureOnFirstUse(id);
  // By now the id is a GL texture, so this call returns before it looks for a file.
  UploadTextureOnFirstUse(id);
  EXPECT_EQ(recorder.Count("glTexImage2D"), 1u);
  DeleteTexture(id);
  // No placeholder either: nothing loads, nothing is defined.
  recorder.Clear();
  // This folder has no NA.QTX, so the load fails and the upload ends before it binds or defines
  // the texture.
  UploadTextureOnFirstUse(RegisterTextureName("gone.bmp"));
  UploadMaterialTexture(kWood);      // its picture is not in this folder
  UploadMaterialTexture(15000);      // outside the built-in range
  UploadCustomTexture(20001, "");    // no name
  UploadCustomTexture(19999, "x");   // not a custom id
  EXPECT_EQ(recorder.Count("glTexImage2D"), 0u);
}

}  // namespace
