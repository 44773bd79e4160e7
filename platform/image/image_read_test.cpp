#include <gtest/gtest.h>

#include <cstring>

#include "platform/image/image.h"
#include "platform/image/testing/image_fixtures.h"

using namespace imgtest;

namespace {

RgbImage ReadOk(const std::vector<uint8_t>& bytes, ImgFormat format = ImgFormat::Unknown) {
  RgbImage out;
  ImgStatus status;
  EXPECT_TRUE(ImgRead(*Source(bytes), format, &out, &status)) << status.message;
  return out;
}

// A picture made of PaletteColour entries, and its indices.
RgbImage Indexed(int width, int height, int colours, std::vector<uint8_t>* indices) {
  RgbImage img;
  ImgAllocate(&img, width, height, nullptr);
  indices->clear();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int i = (x * 5 + y * 3) % colours;
      indices->push_back(uint8_t(i));
      PaletteColour(i, img.row(y) + 3 * x);
    }
  return img;
}

TEST(BmpRead, EveryDepthTopDownAndBottomUp) {
  for (int bits : {1, 4, 8, 16, 24, 32})
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, top-down " << topDown);
      RgbImage expected;
      std::vector<uint8_t> file = MakeBmp(13, 7, {bits, topDown}, &expected);
      EXPECT_EQ(MaxDifference(ReadOk(file), expected), 0);
    }
}

TEST(BmpRead, Rle8AndRle4WithRunsLiteralsDeltaAndEndOfLine) {
  // 6 x 3, bottom row first. Row 0: run of 3 x index 2, literal 7 8 9. Row 1: delta (2, 0),
  // then run of 2 x 5, end of line. Row 2: a run of 9 x 4 clipped at the row end, end of picture.
  std::vector<uint8_t> rle8 = {3, 2, 0, 3, 7, 8, 9, 0, 0, 0, 0, 2, 2, 0, 2, 5, 0, 0, 9, 4, 0, 1};
  // The same picture with 4-bit indices (a run alternates the two nibbles of its value).
  std::vector<uint8_t> rle4 = {3, 0x22, 0, 3, 0x78, 0x90, 0, 0, 0, 2, 2, 0, 2, 0x55, 0, 0, 9, 0x44, 0, 1};
  const int rows[3][6] = {{4, 4, 4, 4, 4, 4}, {0, 0, 5, 5, 0, 0}, {2, 2, 2, 7, 8, 9}};  // top first
  for (int bits : {8, 4}) {
    SCOPED_TRACE(bits);
    RgbImage out = ReadOk(MakeRleBmp(6, 3, bits, bits == 8 ? rle8 : rle4));
    ASSERT_EQ(out.width, 6);
    ASSERT_EQ(out.height, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 6; ++x) {
        uint8_t want[3];
        PaletteColour(rows[y][x], want);
        EXPECT_EQ(std::memcmp(out.row(y) + 3 * x, want, 3), 0) << x << "," << y;
      }
  }
}

TEST(BmpRead, BitFields565And32Bit) {
  struct Case {
    int bits;
    uint32_t masks[3];
    uint32_t pixel;
    uint8_t rgb[3];
  } cases[] = {
      {16, {0xF800, 0x07E0, 0x001F}, 0xF800 | (63 << 5), {255, 255, 0}},
      {16, {0xF800, 0x07E0, 0x001F}, 0x001F, {0, 0, 255}},
      {32, {0x000000FF, 0x0000FF00, 0x00FF0000}, 0x00332211, {0x11, 0x22, 0x33}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> v = {'B', 'M'};
    Le32(v, 0), Le32(v, 0), Le32(v, 14 + 40 + 12);
    Le32(v, 40), Le32(v, 1), Le32(v, 1), Le16(v, 1), Le16(v, unsigned(c.bits)), Le32(v, 3);
    Le32(v, 0), Le32(v, 0), Le32(v, 0), Le32(v, 0), Le32(v, 0);
    for (uint32_t m : c.masks) Le32(v, m);
    Le32(v, c.pixel);  // padded row of 4 bytes
    RgbImage out = ReadOk(v);
    ASSERT_EQ(out.pixels.size(), 3u);
    EXPECT_EQ(out.pixels, std::vector<uint8_t>(c.rgb, c.rgb + 3)) << std::hex << c.pixel;
  }
}

TEST(TgaRead, TypesDepthsAndOrigins) {
  std::vector<uint8_t> indices;
  RgbImage mapped = Indexed(9, 5, 256, &indices);
  RgbImage picture = Pattern(9, 5);
  // Rows with runs for the RLE cases.
  RgbImage runs = picture;
  for (int x = 0; x < 9; ++x) std::memcpy(runs.row(1) + 3 * x, runs.row(0), 3);
  RgbImage grey = picture;
  for (size_t i = 0; i < grey.pixels.size(); i += 3) grey.pixels[i + 1] = grey.pixels[i + 2] = grey.pixels[i];
  struct Case {
    int type, depth;
    bool top;
    const RgbImage* picture;
  } cases[] = {
      {2, 24, false, &picture}, {2, 24, true, &picture}, {2, 32, false, &picture},
      {10, 24, false, &runs},   {10, 32, true, &runs},   {3, 8, false, &grey},
      {1, 8, false, &mapped},   {9, 8, true, &mapped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " depth " << c.depth << " top " << c.top);
    std::vector<uint8_t> file = MakeTga(*c.picture, c.type, c.depth, c.top, &indices);
    EXPECT_EQ(ImgDetectFormat(file.data(), file.size()), ImgFormat::Tga);
    EXPECT_EQ(MaxDifference(ReadOk(file), *c.picture), 0);
  }
}

TEST(TgaRead, SixteenBitAndRightToLeft) {
  // 2 x 1, 16-bit: pure red then pure blue, stored right to left.
  std::vector<uint8_t> v(18, 0);
  v[2] = 2, v[12] = 2, v[14] = 1, v[16] = 16, v[17] = 0x10;
  Le16(v, 0x001F);  // blue, leftmost stored = rightmost shown
  Le16(v, 0x7C00);  // red
  RgbImage out = ReadOk(v, ImgFormat::Tga);
  EXPECT_EQ(out.pixels, (std::vector<uint8_t>{255, 0, 0, 0, 0, 255}));
}

TEST(PcxRead, EightBitPaletteAndTrueColourPlanes) {
  std::vector<uint8_t> indices;
  RgbImage mapped = Indexed(7, 4, 256, &indices);
  EXPECT_EQ(MaxDifference(ReadOk(MakePcx8(7, 4, indices)), mapped), 0);
  RgbImage picture = Pattern(7, 4);
  for (int x = 0; x < 7; ++x) std::memcpy(picture.row(2) + 3 * x, picture.row(0), 3);  // runs
  std::vector<uint8_t> file = MakePcx24(picture);
  EXPECT_EQ(ImgDetectFormat(file.data(), file.size()), ImgFormat::Pcx);
  EXPECT_EQ(MaxDifference(ReadOk(file), picture), 0);
}

TEST(PsdRead, RgbRawAndPackBitsAndGrey) {
  RgbImage picture = Pattern(11, 6);
  for (int x = 0; x < 11; ++x) std::memcpy(picture.row(3) + 3 * x, picture.row(0), 3);
  RgbImage grey = picture;
  for (size_t i = 0; i < grey.pixels.size(); i += 3) grey.pixels[i + 1] = grey.pixels[i + 2] = grey.pixels[i];
  EXPECT_EQ(MaxDifference(ReadOk(MakePsd(picture, false, false)), picture), 0);
  EXPECT_EQ(MaxDifference(ReadOk(MakePsd(picture, true, false)), picture), 0);
  EXPECT_EQ(MaxDifference(ReadOk(MakePsd(grey, true, true)), grey), 0);
}

TEST(WbmpRead, OneBitRowsPaddedToBytes) {
  // 10 x 2: row 0 = 1010101010, row 1 = 0000000001; 1 is white.
  std::vector<uint8_t> v = {0, 0, 10, 2, 0xAA, 0x80, 0x00, 0x40};
  EXPECT_EQ(ImgDetectFormat(v.data(), v.size()), ImgFormat::Wbmp);
  RgbImage out = ReadOk(v);
  ASSERT_EQ(out.width, 10);
  ASSERT_EQ(out.height, 2);
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(out.row(0)[3 * x], x % 2 == 0 ? 255 : 0) << x;
    EXPECT_EQ(out.row(1)[3 * x + 2], x == 9 ? 255 : 0) << x;
  }
}

TEST(ImageFormat, DetectedByContent) {
  struct Case {
    std::vector<uint8_t> bytes;
    ImgFormat format;
  } cases[] = {
      {{'B', 'M', 0, 0}, ImgFormat::Bmp},
      {{0xFF, 0xD8, 0xFF, 0xE0}, ImgFormat::Jpeg},
      {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, ImgFormat::Png},
      {{'I', 'I', '*', 0}, ImgFormat::Tiff},
      {{'M', 'M', 0, '*'}, ImgFormat::Tiff},
      {{'8', 'B', 'P', 'S'}, ImgFormat::Psd},
      {{0xD7, 0xCD, 0xC6, 0x9A}, ImgFormat::Wmf},
      {{'G', 'I', 'F', '8', '9', 'a'}, ImgFormat::Unknown},
      {{}, ImgFormat::Unknown},
      {{0, 0, 10, 2, 0xAA}, ImgFormat::Unknown},  // WBMP-like but too short for its rows
  };
  for (const Case& c : cases) EXPECT_EQ(ImgDetectFormat(c.bytes.data(), c.bytes.size()), c.format);
}

TEST(ImageFormat, ByExtensionWithoutCase) {
  struct Case {
    const char* path;
    ImgFormat format;
  } cases[] = {
      {"/a/b/PIC.JPG", ImgFormat::Jpeg}, {"x.jpeg", ImgFormat::Jpeg}, {"t.Qtx", ImgFormat::Bmp},
      {"t.bmp", ImgFormat::Bmp},         {"p.TIFF", ImgFormat::Tiff}, {"p.tif", ImgFormat::Tiff},
      {"w.wbmp", ImgFormat::Wbmp},       {"m.EMF", ImgFormat::Emf},   {"a.gif", ImgFormat::Unknown},
      {"dir.png/noext", ImgFormat::Unknown}, {"", ImgFormat::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(ImgFormatFromExtension(c.path), c.format) << c.path;
}

}  // namespace
