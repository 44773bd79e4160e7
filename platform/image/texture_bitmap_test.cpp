/*
 * Checks the texture loader on files written to a temporary folder, through both the TextureImage
 * and the record interface. Readable bitmaps must give the expected rows in reverse order, and
 * unreadable paths must give an error and no pixels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/image/texture_bitmap.h"
#include "platform/image/testing/image_fixtures.h"

using namespace imgtest;

namespace {

// If the file cannot be opened the path is still returned, and the load that follows fails its
// assertion.
std::string WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

TEST(TextureBitmap, PalettisedAndTrueColourFilesComeBottomRowFirst) {
  const std::string folder = TempFolder();
  for (BmpCase c : {BmpCase{8, false}, BmpCase{4, true}, BmpCase{24, false}, BmpCase{24, true}, BmpCase{32, false}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, top-down " << c.topDown);
    RgbImage expected;
    // Each pass overwrites the same file. A width of 5 gives 24-bit rows of 15 bytes padded to 16,
    // so padding left in the texture would show.
    const std::string path = WriteFile(folder + "/wood.QTX", MakeBmp(5, 3, c, &expected));
    TextureImage texture;
    ImgStatus status;
    ASSERT_TRUE(ImgLoadTextureBitmap(path.c_str(), &texture, &status)) << status.message;
    ASSERT_EQ(texture.width, 5);
    ASSERT_EQ(texture.height, 3);
    // Row 0 of the texture is the picture's bottom row.
    for (int y = 0; y < 3; ++y)
      EXPECT_EQ(std::vector<uint8_t>(texture.rgb.begin() + 15 * y, texture.rgb.begin() + 15 * (y + 1)),
                std::vector<uint8_t>(expected.row(2 - y), expected.row(2 - y) + 15));

    AUX_RGBImageRec* rec = auxDIBImageLoad(path.c_str());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->sizeX, 5);
    EXPECT_EQ(rec->sizeY, 3);
    // 45 is 5 * 3 pixels of 3 bytes.
    EXPECT_EQ(std::vector<uint8_t>(rec->data, rec->data + 45), texture.rgb);
    FreeRgbImageRec(rec);
  }
  std::filesystem::remove_all(folder);
}

TEST(TextureBitmap, MissingAndNonBitmapFilesGiveNothing) {
  const std::string folder = TempFolder();
  std::vector<uint8_t> png;
  ASSERT_TRUE(ImgEncodePng(Pattern(2, 2), &png));
  const std::string pngPath = WriteFile(folder + "/photo.bmp", png);
  const std::string cut = WriteFile(folder + "/cut.bmp", {'B', 'M', 0, 0, 0});
  // The cases are no file, a PNG under a .bmp name, a header cut after five bytes, and an empty
  // path.
  for (const std::string& path : {folder + "/missing.bmp", pngPath, cut, std::string()}) {
    TextureImage texture;
    ImgStatus status;
    EXPECT_FALSE(ImgLoadTextureBitmap(path.c_str(), &texture, &status)) << path;
    EXPECT_NE(status.code, ImgError::None) << path;
    EXPECT_TRUE(texture.rgb.empty());
    EXPECT_EQ(auxDIBImageLoad(path.c_str()), nullptr) << path;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
