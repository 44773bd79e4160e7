#include <gtest/gtest.h>

#include <cmath>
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

RgbImage ReadFixture(const char* name) {
  std::vector<uint8_t> file = FixtureFile(name);
  EXPECT_FALSE(file.empty()) << "missing fixture " << name;
  return ReadOk(file);
}

// A channel value of `top` levels scaled to 8 bits and rounded to the nearest level.
uint8_t Nearest(double value, double top) { return uint8_t(std::lround(value * 255.0 / top)); }

// A PSD of raw (uncompressed) planes, one after another.
std::vector<uint8_t> RawPsd(int width, int height, unsigned channels, unsigned depth, unsigned mode,
                            const std::vector<uint8_t>& planes) {
  std::vector<uint8_t> v = {'8', 'B', 'P', 'S'};
  Be16(v, 1);
  v.insert(v.end(), 6, 0);
  Be16(v, channels);
  Be32(v, uint32_t(height)), Be32(v, uint32_t(width));
  Be16(v, depth), Be16(v, mode);
  Be32(v, 0), Be32(v, 0), Be32(v, 0);  // no colour data, resources or layers
  Be16(v, 0);
  v.insert(v.end(), planes.begin(), planes.end());
  return v;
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

// Regression: 16-bit BMP channels were scaled to 8 bits rounding down (a 5-bit 3 gave 24, not
// 25; a 6-bit 13 gave 52, not 53), unlike other decoders, which round to the nearest level.
TEST(BmpRead, SixteenBitChannelsRoundToTheNearestLevel) {
  // Fixtures: 5-6-5 bit fields, 64 x 1 (red x & 31, green x, blue 31 - (x & 31)); 5-5-5 without
  // bit fields, 32 x 2 (top row blue x; bottom row red x, green 31 - x).
  struct Spot {
    const char* file;
    int x, y;
    uint8_t rgb[3];
  } spots[] = {
      {"bmp16_565_levels.bmp", 3, 0, {25, 12, 230}},  {"bmp16_565_levels.bmp", 13, 0, {107, 53, 148}},
      {"bmp16_565_levels.bmp", 40, 0, {66, 162, 189}}, {"bmp16_565_levels.bmp", 63, 0, {255, 255, 0}},
      {"bmp16_555_levels.bmp", 3, 1, {25, 230, 0}},   {"bmp16_555_levels.bmp", 13, 0, {0, 0, 107}},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(testing::Message() << s.file << " at " << s.x << "," << s.y);
    RgbImage out = ReadFixture(s.file);
    ASSERT_GT(out.width, s.x);
    ASSERT_GT(out.height, s.y);
    EXPECT_EQ(std::vector<uint8_t>(out.row(s.y) + 3 * s.x, out.row(s.y) + 3 * s.x + 3),
              std::vector<uint8_t>(s.rgb, s.rgb + 3));
  }
  RgbImage fields = ReadFixture("bmp16_565_levels.bmp");
  ASSERT_EQ(fields.width, 64);
  for (int x = 0; x < 64; ++x) {
    const uint8_t* p = fields.row(0) + 3 * x;
    EXPECT_EQ(p[0], Nearest(x & 31, 31)) << x;
    EXPECT_EQ(p[1], Nearest(x, 63)) << x;
    EXPECT_EQ(p[2], Nearest(31 - (x & 31), 31)) << x;
  }

  // Hand-built: every 16-bit value once, 256 x 256 with bit fields 5-6-5.
  std::vector<uint8_t> v = {'B', 'M'};
  Le32(v, 0), Le32(v, 0), Le32(v, 14 + 40 + 12);
  Le32(v, 40), Le32(v, 256), Le32(v, uint32_t(-256)), Le16(v, 1), Le16(v, 16), Le32(v, 3);
  Le32(v, 0), Le32(v, 0), Le32(v, 0), Le32(v, 0), Le32(v, 0);
  Le32(v, 0xF800), Le32(v, 0x07E0), Le32(v, 0x001F);
  for (unsigned pixel = 0; pixel < 65536; ++pixel) Le16(v, pixel);
  RgbImage every = ReadOk(v);
  ASSERT_EQ(every.pixels.size(), 65536u * 3);
  for (unsigned pixel = 0; pixel < 65536; ++pixel) {
    const uint8_t* p = every.pixels.data() + 3 * pixel;
    ASSERT_EQ(p[0], Nearest(pixel >> 11, 31)) << std::hex << pixel;
    ASSERT_EQ(p[1], Nearest(pixel >> 5 & 63, 63)) << std::hex << pixel;
    ASSERT_EQ(p[2], Nearest(pixel & 31, 31)) << std::hex << pixel;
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

// Regression: 16-bit TGA channels were scaled rounding down, as BMP's were.
TEST(TgaRead, SixteenBitChannelsRoundToTheNearestLevel) {
  // 32 x 1, 16-bit, top first: red x, green 31 - x, blue (x * 7) & 31.
  std::vector<uint8_t> v(18, 0);
  v[2] = 2, v[12] = 32, v[14] = 1, v[16] = 16, v[17] = 0x20;
  for (unsigned x = 0; x < 32; ++x) Le16(v, x << 10 | (31 - x) << 5 | (x * 7 & 31));
  RgbImage out = ReadOk(v, ImgFormat::Tga);
  ASSERT_EQ(out.width, 32);
  for (int x = 0; x < 32; ++x) {
    const uint8_t* p = out.row(0) + 3 * x;
    EXPECT_EQ(p[0], Nearest(x, 31)) << x;
    EXPECT_EQ(p[1], Nearest(31 - x, 31)) << x;
    EXPECT_EQ(p[2], Nearest(x * 7 & 31, 31)) << x;
  }
  EXPECT_EQ(out.row(0)[3 * 3], 25);  // 3 of 31 is 24.7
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

// Regression: an 8-bit PCX whose last run is one literal byte (a 1 x 1 picture of one byte per
// line) was refused as "PCX data too short for the picture": the length check counted two
// bytes for every run, though a literal below 0xC0 is one byte.
TEST(PcxRead, LastRunOfOneLiteralByteIsNotTooShort) {
  RgbImage one = ReadFixture("pcx8_1x1_single_literal.pcx");
  ASSERT_EQ(one.width, 1);
  ASSERT_EQ(one.height, 1);
  EXPECT_EQ(one.pixels, (std::vector<uint8_t>{0x12, 0x34, 0x56}));

  // Hand-built 8-bit files of one line as wide as its bytes; the RLE data, and the indices of
  // the first and the last pixel (-1: the data is too short and the file is refused).
  struct Case {
    const char* name;
    int width;
    std::vector<uint8_t> data;
    int first, last;
  } cases[] = {
      {"one literal", 1, {0x05}, 5, 5},
      {"a full run then a literal", 64, {0xFF, 7, 0x09}, 7, 9},
      {"two full runs", 126, {0xFF, 1, 0xFF, 2}, 1, 2},
      {"two literals", 2, {3, 4}, 3, 4},
      {"a run of two", 2, {0xC2, 3}, 3, 3},
      {"one literal for two", 2, {3}, -1, -1},
      {"a full run for 64", 64, {0xFF, 7}, -1, -1},
      {"a run pair cut short", 64, {0xFF, 7, 0xC1}, -1, -1},
      {"no data", 1, {}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = PcxHeader(c.width, 1, 1, c.width);
    file.insert(file.end(), c.data.begin(), c.data.end());
    AppendPcxPalette(file);
    RgbImage out;
    ImgStatus status;
    bool read = ImgRead(*Source(file), ImgFormat::Pcx, &out, &status);
    if (c.first < 0) {
      EXPECT_FALSE(read);
      EXPECT_EQ(status.code, ImgError::Truncated) << status.message;
      continue;
    }
    ASSERT_TRUE(read) << status.message;
    ASSERT_EQ(out.width, c.width);
    uint8_t first[3], last[3];
    PaletteColour(c.first, first);
    PaletteColour(c.last, last);
    EXPECT_EQ(std::memcmp(out.row(0), first, 3), 0);
    EXPECT_EQ(std::memcmp(out.row(0) + 3 * (c.width - 1), last, 3), 0);
  }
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

// Regression: 16-bit PSD samples were cut to their high byte and CMYK was mixed rounding down
// (0x00FF gave 0, not 1; cyan 3 with black 128 gave 1, not 2), unlike other decoders.
TEST(PsdRead, SixteenBitSamplesAndCmykRoundToTheNearestLevel) {
  struct Fixture {
    const char* file;
    std::vector<uint8_t> rgb;
  } fixtures[] = {
      // RGB 4 x 1: 00FF FF00 01FF, FE80 7F7F 8080, 0000 FFFF 4100, 0080 0081 FF7F.
      {"psd16_rgb_levels.psd", {1, 254, 2, 254, 127, 128, 0, 255, 65, 0, 1, 255}},
      // CMYK 3 x 1, stored inverted: (3 201 250 128), (255 0 128 255), (100 150 200 77).
      {"psd8_cmyk_levels.psd", {2, 101, 125, 255, 0, 128, 30, 45, 60}},
      // CMYK 2 x 1: (0300 C9C9 FAFA 8080), (FFFF 0101 8000 7FFF).
      {"psd16_cmyk_levels.psd", {2, 101, 125, 127, 0, 64}},
  };
  for (const Fixture& f : fixtures) EXPECT_EQ(ReadFixture(f.file).pixels, f.rgb) << f.file;

  // Hand-built: a 16-bit grey 256 x 256 holding every sample once, big-endian.
  std::vector<uint8_t> samples;
  for (unsigned value = 0; value < 65536; ++value) Be16(samples, value);
  RgbImage grey = ReadOk(RawPsd(256, 256, 1, 16, 1, samples));
  ASSERT_EQ(grey.pixels.size(), 65536u * 3);
  for (unsigned value = 0; value < 65536; ++value)
    ASSERT_EQ(grey.pixels[3 * value], Nearest(value, 65535)) << std::hex << value;

  // Hand-built: 8-bit CMYK 256 x 256, cyan x, magenta 255 - x, yellow x ^ y, black y.
  std::vector<uint8_t> planes(4 * 65536);
  for (unsigned y = 0; y < 256; ++y)
    for (unsigned x = 0; x < 256; ++x) {
      const size_t i = y * 256 + x;
      planes[i] = uint8_t(x), planes[65536 + i] = uint8_t(255 - x);
      planes[2 * 65536 + i] = uint8_t(x ^ y), planes[3 * 65536 + i] = uint8_t(y);
    }
  RgbImage cmyk = ReadOk(RawPsd(256, 256, 4, 8, 4, planes));
  ASSERT_EQ(cmyk.pixels.size(), 65536u * 3);
  for (size_t i = 0; i < 65536; ++i)
    for (size_t c = 0; c < 3; ++c)
      ASSERT_EQ(cmyk.pixels[3 * i + c], Nearest(double(planes[c * 65536 + i]) * planes[3 * 65536 + i] / 255, 255))
          << i << " channel " << c;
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
