/*
 * Checks the image writers mostly by reading their output back, and the TIFF, JPEG and PNG readers
 * on files built in memory or taken from a fixture. Lossless formats must return the same pixels,
 * while JPEG gets a tolerance except where flat colours at top quality come back exact. Because a
 * round trip can't notice a mistake shared by writer and reader, the BMP, PNG and WMF tests also
 * look at bytes at fixed offsets. WritePng goes through libpng directly to make colour types other
 * than plain 8-bit RGB.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <png.h>

#include "platform/image/image.h"
#include "platform/image/testing/image_fixtures.h"

using namespace imgtest;

namespace {

// Passing Unknown makes ImgRead work out the format from the bytes. A failed read is recorded but
// doesn't end the test, so callers assert the size before they index single pixels.
RgbImage Decode(const std::vector<uint8_t>& bytes) {
  RgbImage out;
  ImgStatus status;
  EXPECT_TRUE(ImgRead(*Source(bytes), ImgFormat::Unknown, &out, &status)) << status.message;
  return out;
}

TEST(ImageWrite, RoundTripsThroughEveryWriter) {
  struct Case {
    ImgFormat format;
    // Also picks the picture: a non-zero tolerance, used for lossy JPEG, selects Gradient, and the
    // exact formats get Pattern.
    int tolerance;
  } cases[] = {{ImgFormat::Bmp, 0}, {ImgFormat::Png, 0}, {ImgFormat::Tga, 0},
               {ImgFormat::Psd, 0}, {ImgFormat::Jpeg, 6}};
  for (const Case& c : cases)
    for (auto [w, h] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{64, 33}}) {
      SCOPED_TRACE(testing::Message() << ImgFormatName(c.format) << " " << w << "x" << h);
      RgbImage picture = c.tolerance ? Gradient(w, h) : Pattern(w, h);
      std::vector<uint8_t> bytes;
      ImgStatus status;
      ASSERT_TRUE(ImgEncode(c.format, picture, &bytes, &status)) << status.message;
      // Detection is checked on its own because Decode relies on it.
      EXPECT_EQ(ImgDetectFormat(bytes.data(), bytes.size()), c.format);
      EXPECT_LE(MaxDifference(Decode(bytes), picture), c.tolerance);
    }
}

TEST(ImageWrite, FilesWrittenAndReadBackByPath) {
  const std::string folder = TempFolder();
  RgbImage picture = Pattern(10, 4);
  // The last name covers an extension in capitals that maps to BMP; reading back by path then has
  // to cope with it too.
  for (const char* name : {"a.bmp", "b.png", "c.tga", "d.psd", "e.QTX"}) {
    const std::string path = folder + "/" + name;
    ImgStatus status;
    ASSERT_TRUE(ImgWriteFile(path.c_str(), ImgFormatFromExtension(name), picture, &status)) << status.message;
    RgbImage back;
    ASSERT_TRUE(ImgReadFile(path.c_str(), &back, &status)) << status.message;
    EXPECT_EQ(MaxDifference(back, picture), 0) << name;
  }
  ImgStatus status;
  RgbImage back;
  EXPECT_FALSE(ImgReadFile((folder + "/missing.bmp").c_str(), &back, &status));
  EXPECT_EQ(status.code, ImgError::OpenFailed);
  // The parent folder doesn't exist, so opening the file fails although the format can be written.
  EXPECT_FALSE(ImgWriteFile((folder + "/no/such/dir/x.bmp").c_str(), ImgFormat::Bmp, picture, &status));
  EXPECT_EQ(status.code, ImgError::OpenFailed);
  // TIFF can be read but has no writer, so the refusal is about the format and not the path.
  EXPECT_FALSE(ImgWriteFile((folder + "/x.tif").c_str(), ImgFormat::Tiff, picture, &status));
  EXPECT_EQ(status.code, ImgError::Unsupported);
  std::filesystem::remove_all(folder);
}

TEST(ImageWrite, BmpLayoutIs24BitBottomUpPaddedAt2952PixelsPerMetre) {
  RgbImage picture = Pattern(3, 2);  // rows of 9 bytes padded to 12
  std::vector<uint8_t> b;
  ASSERT_TRUE(ImgEncodeBmp(picture, &b));
  // 14 bytes of file header and 40 of info header, then two rows of 12 bytes.
  ASSERT_EQ(b.size(), 54u + 24u);
  // Reads a little-endian value. The top byte is widened to unsigned before its shift, since
  // shifting a large byte by 24 as an int would reach the sign bit.
  auto u32 = [&](size_t at) { return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24); };
  EXPECT_EQ(u32(2), 78u);    // file size
  EXPECT_EQ(u32(10), 54u);   // pixel offset
  EXPECT_EQ(u32(14), 40u);   // header size
  EXPECT_EQ(u32(18), 3u);
  EXPECT_EQ(u32(22), 2u);    // positive height: bottom-up
  EXPECT_EQ(b[28], 24);
  EXPECT_EQ(u32(30), 0u);    // BI_RGB
  EXPECT_EQ(u32(34), 24u);   // image size
  // Pixels per metre across, then down: 2952 x 0.0254 is about 75 per inch.
  EXPECT_EQ(u32(38), 2952u);
  EXPECT_EQ(u32(42), 2952u);
  // First stored row is the bottom one, blue first; then three zero pad bytes.
  const uint8_t* bottom = picture.row(1);
  EXPECT_EQ(b[54], bottom[2]);
  EXPECT_EQ(b[56], bottom[0]);
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 63, b.begin() + 66), (std::vector<uint8_t>{0, 0, 0}));
  // The second stored row starts at 54 + 12 = 66 and is the top one; its red is the third byte.
  EXPECT_EQ(b[66 + 2], picture.row(0)[0]);
}

TEST(ImageWrite, PngIsEightBitRgbAndJpegQualityMatters) {
  RgbImage picture = Gradient(40, 30);
  std::vector<uint8_t> png, best, low;
  ASSERT_TRUE(ImgEncodePng(picture, &png));
  // The 8-byte signature, the chunk's length and type (4 + 4) and the width and height (4 + 4)
  // come first, which puts the depth at offset 24.
  EXPECT_EQ(png[24], 8);  // IHDR bit depth
  EXPECT_EQ(png[25], 2);  // colour type RGB
  ASSERT_TRUE(ImgEncodeJpeg(picture, 100, &best));
  ASSERT_TRUE(ImgEncodeJpeg(picture, 10, &low));
  // Size and error are compared between the two qualities rather than with fixed numbers, which
  // could shift with the JPEG library.
  EXPECT_GT(best.size(), low.size());
  EXPECT_LT(MaxDifference(Decode(best), picture), MaxDifference(Decode(low), picture));
  ImgStatus status;
  // Quality 0 is below the accepted range and must be refused, not raised to the lowest one.
  EXPECT_FALSE(ImgEncodeJpeg(picture, 0, &low, &status));
  EXPECT_EQ(status.code, ImgError::BadArgument);
  RgbImage empty;
  EXPECT_FALSE(ImgEncodeBmp(empty, &png, &status));
  EXPECT_EQ(status.code, ImgError::BadArgument);
}

TEST(ImageWrite, WmfHoldsTheBitmapAndIsReadBackStretched) {
  RgbImage picture = Pattern(4, 2);
  std::vector<uint8_t> wmf;
  ASSERT_TRUE(ImgEncodeWmf(picture, &wmf));
  EXPECT_EQ(ImgDetectFormat(wmf.data(), wmf.size()), ImgFormat::Wmf);
  RgbImage same, stretched;
  // Asked for its own size, the picture must come back unscaled and therefore exact.
  ASSERT_TRUE(ImgReadWmf(*Source(wmf), 4, 2, &same));
  EXPECT_EQ(MaxDifference(same, picture), 0);
  ASSERT_TRUE(ImgRead(*Source(wmf), ImgFormat::Wmf, &stretched));  // the default 100 x 100
  ASSERT_EQ(stretched.width, 100);
  ASSERT_EQ(stretched.height, 100);
  // The opposite corners of the stretched picture must equal those of the 4 x 2 source exactly,
  // which catches a flip or blending at the edges.
  EXPECT_EQ(std::memcmp(stretched.row(99) + 3 * 99, picture.row(1) + 3 * 3, 3), 0);
  EXPECT_EQ(std::memcmp(stretched.row(0), picture.row(0), 3), 0);
  // The checksum of the placeable header is the XOR of its first ten words.
  unsigned sum = 0;
  // Ten little-endian words fill bytes 0 to 19, so the stored checksum follows at 20 and 21.
  for (int i = 0; i < 20; i += 2) sum ^= unsigned(wmf[i] | wmf[i + 1] << 8);
  EXPECT_EQ(sum, unsigned(wmf[20] | wmf[21] << 8));
}

TEST(TiffRead, PageCountAndAnyPage) {
  // The pages differ in size as well as content, so a mixed-up page can't pass.
  RgbImage first = Pattern(6, 9), second = Gradient(5, 3);
  std::vector<uint8_t> file = MakeTiff({first, second});
  ASSERT_FALSE(file.empty());
  // One source serves all the calls below, so no call may depend on being the first to read it.
  auto src = Source(file);
  ImgStatus status;
  EXPECT_EQ(ImgTiffPageCount(*src, &status), 2) << status.message;
  RgbImage page;
  // Without a page index the first page is read; indices count from 0.
  ASSERT_TRUE(ImgReadTiff(*src, &page, &status)) << status.message;
  EXPECT_EQ(MaxDifference(page, first), 0);
  ASSERT_TRUE(ImgReadTiff(*src, &page, &status, 1)) << status.message;
  EXPECT_EQ(MaxDifference(page, second), 0);
  // Index 2 is one past the last page. The output still holds the second page from the call
  // before, so the final check shows that a failure empties it.
  EXPECT_FALSE(ImgReadTiff(*src, &page, &status, 2));
  EXPECT_EQ(status.code, ImgError::BadArgument);
  EXPECT_TRUE(page.empty());
}

TEST(JpegRead, GreyAndCmykBecomeRgb) {
  const uint8_t grey[1] = {100};
  // Adobe-style CMYK (stored inverted, 255 = no ink): no cyan, full magenta, no yellow, no black.
  const uint8_t cmyk[4] = {255, 0, 255, 255};
  struct Case {
    int components;
    const uint8_t* pixel;
    uint8_t rgb[3];
  } cases[] = {{1, grey, {100, 100, 100}}, {4, cmyk, {255, 0, 255}}};
  for (const Case& c : cases) {
    std::vector<uint8_t> pixels;
    // A flat 16 x 8 picture has no edges for the compression to disturb, so a tolerance of 2 is
    // enough.
    for (int i = 0; i < 16 * 8; ++i) pixels.insert(pixels.end(), c.pixel, c.pixel + c.components);
    RgbImage out = Decode(MakeJpeg(pixels, 16, 8, c.components, false));
    ASSERT_EQ(out.width, 16);
    // Samples the pixel at column 5 of row 4, away from the border.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out.pixels[size_t(4 * 16 + 5) * 3 + i], c.rgb[i], 2) << c.components;
  }
}

// PNG files of other colour types, written by libpng's simple API.
std::vector<uint8_t> WritePng(png_uint_32 format, const void* pixels, int w, int h, const void* colormap, int entries) {
  png_image image;
  // libpng expects the control structure to be zeroed, apart from the version, before its first
  // use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = format;
  image.colormap_entries = png_uint_32(entries);
  png_alloc_size_t size = 0;
  // This is a macro that takes the structure itself and not its address. It runs the encoder
  // without a buffer to learn the size; the zeros for conversion and row stride keep 16-bit
  // samples and mean tightly packed rows.
  if (!png_image_write_get_memory_size(image, size, 0, pixels, 0, colormap)) return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colormap)) return {};
  // The second call sets size to the bytes really written, so the vector is cut to match.
  out.resize(size);
  return out;
}

TEST(PngRead, PaletteGreyAlphaAndSixteenBitBecomeRgb) {
  const uint8_t grey[4] = {0, 80, 160, 255};
  // Pairs of grey and alpha. The expected greys ignore the alpha: 10 stays 10 even where alpha is
  // 0, so nothing is blended with a background.
  const uint8_t greyAlpha[8] = {10, 0, 20, 128, 30, 255, 40, 7};
  const uint8_t palette[6] = {200, 10, 20, 5, 250, 60};
  // The first pixel uses entry 1, so a reader that ignored the indices or swapped the entries
  // would fail.
  const uint8_t indices[4] = {1, 0, 0, 1};
  const uint16_t deep[12] = {0x1234, 0xFFFF, 0x0000, 0xABCD, 0x8000, 0x00FF,
                             0x0100, 0x0200, 0x0300, 0xFF00, 0xEE00, 0xDD00};
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::vector<uint8_t> rgb;
  } cases[] = {
      {"grey", WritePng(PNG_FORMAT_GRAY, grey, 2, 2, nullptr, 0), {0, 0, 0, 80, 80, 80, 160, 160, 160, 255, 255, 255}},
      {"grey+alpha", WritePng(PNG_FORMAT_GA, greyAlpha, 2, 2, nullptr, 0), {10, 10, 10, 20, 20, 20, 30, 30, 30, 40, 40, 40}},
      {"palette", WritePng(PNG_FORMAT_RGB_COLORMAP, indices, 2, 2, palette, 2),
       {5, 250, 60, 200, 10, 20, 200, 10, 20, 5, 250, 60}},
      {"16-bit RGB", WritePng(PNG_FORMAT_LINEAR_RGB, deep, 2, 2, nullptr, 0),
       {0x12, 0xFF, 0x00, 0xAB, 0x80, 0x00, 0x01, 0x02, 0x03, 0xFF, 0xEE, 0xDD}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.file.empty());
    RgbImage out = Decode(c.file);
    ASSERT_EQ(out.width, 2);
    ASSERT_EQ(out.height, 2);
    // The expected 16-bit values are the high bytes, and the tolerance of 1 covers rounding:
    // 0x00FF is listed as 0 but rounds to 1. A gamma conversion would miss by far more.
    for (size_t i = 0; i < 12; ++i) EXPECT_NEAR(out.pixels[i], c.rgb[i], 1) << i;
  }
}

// Regression: 16-bit PNG samples were cut to their high byte (0x00FF gave 0, 0xFF00 gave 255)
// where other decoders round to the nearest 8-bit level (1 and 254).
TEST(PngRead, SixteenBitSamplesRoundToTheNearestLevel) {
  // The fixture: RGB 4 x 1 of 00FF FF00 01FF, FE80 7F7F 8080, 0000 FFFF 4100, 0080 0081 FF7F.
  std::vector<uint8_t> file = FixtureFile("png16_rgb_levels.png");
  ASSERT_FALSE(file.empty());
  // 0x0080 and 0x0081 sit on either side of a half: 128 / 257 is 0.498 and gives 0, 129 / 257 is
  // 0.502 and gives 1.
  EXPECT_EQ(Decode(file).pixels, (std::vector<uint8_t>{1, 254, 2, 254, 127, 128, 0, 255, 65, 0, 1, 255}));
  // Every 16-bit grey sample once, 256 x 256.
  std::vector<uint16_t> every(65536);
  // The counter is wider than the samples, since a 16-bit one would wrap to 0 and never end the
  // loop. Sample and pixel index are the same number, so a failure names its input.
  for (unsigned value = 0; value < 65536; ++value) every[value] = uint16_t(value);
  RgbImage out = Decode(WritePng(PNG_FORMAT_LINEAR_Y, every.data(), 256, 256, nullptr, 0));
  ASSERT_EQ(out.pixels.size(), 65536u * 3);
  // 65535 / 255 is 257, so dividing by it scales to 8 bits. As 257 is odd, no sample falls exactly
  // halfway and the rounding is never in doubt.
  for (unsigned value = 0; value < 65536; ++value)
    ASSERT_EQ(out.pixels[3 * value], uint8_t(std::lround(value / 257.0))) << std::hex << value;
}

// Regression: CMYK JPEG colours were mixed with the black rounding down (cyan 3 with black 128
// gave 1, not 2).
TEST(JpegRead, CmykRoundsToTheNearestLevel) {
  // Adobe-style, stored inverted: each colour is its value times the black's over 255. One flat
  // colour per file, which libjpeg at quality 100 keeps exactly.
  struct Case {
    uint8_t cmyk[4];
    // For the first case 201 * 128 / 255 is 100.9 and gives 101, while 250 * 128 / 255 is 125.49
    // and gives 125, so rounding up throughout would fail as well.
    uint8_t rgb[3];
  } cases[] = {
      {{3, 201, 250, 128}, {2, 101, 125}},
      {{100, 150, 200, 77}, {30, 45, 60}},
      {{254, 1, 129, 253}, {252, 1, 128}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16 * 8; ++i) pixels.insert(pixels.end(), c.cmyk, c.cmyk + 4);
    RgbImage out = Decode(MakeJpeg(pixels, 16, 8, 4, false));
    ASSERT_EQ(out.width, 16);
    // Pixel 21 is column 5 of row 1. The comparison is exact, because the difference under test is
    // a single level that a tolerance would hide.
    EXPECT_EQ(std::vector<uint8_t>(out.pixels.begin() + 3 * 21, out.pixels.begin() + 3 * 22),
              std::vector<uint8_t>(c.rgb, c.rgb + 3))
        << int(c.cmyk[0]) << " " << int(c.cmyk[1]) << " " << int(c.cmyk[2]) << " " << int(c.cmyk[3]);
  }
}

}  // namespace
