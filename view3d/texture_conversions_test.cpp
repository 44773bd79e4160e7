/*
 * Runs the pixel routines on images small enough to write out byte by byte, and the 256 x 256
 * forms on buffers of exactly that size. The converters give back malloc'ed images, which the
 * tests release with std::free; the other routines change the test's own array in place. Texels
 * regroups the bytes into Rgba values, so that a whole image is compared, and printed on failure,
 * in one expectation. No GL context is needed.
 */
#include "view3d/texture_conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/appearance/shared_attributes.h"

namespace {

// Four bytes in the order of a texel in memory and without padding, so the address of `r` can be
// passed as a one-texel image.
struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

std::vector<Rgba> Texels(const uint8_t* rgba, size_t count) {
  std::vector<Rgba> out(count);
  for (size_t k = 0; k < count; ++k) out[k] = {rgba[k * 4], rgba[k * 4 + 1], rgba[k * 4 + 2], rgba[k * 4 + 3]};
  return out;
}

TEST(TextureConversionTest, RgbToRgbaTakesTheIntegerPartOfOpacityTimes255) {
  const uint8_t rgb[6] = {10, 20, 30, 0, 0, 1};
  struct Case {
    float opacity;
    uint8_t alpha;
  };
  // The cases tell cutting off from rounding: 0.5 x 255 = 127.5 gives 127 and 0.999 x 255 =
  // 254.745 gives 254, where rounding would give 128 and 255.
  for (const Case& c : {Case{1.0f, 255}, Case{0.5f, 127}, Case{0.0f, 0}, Case{0.999f, 254}}) {
    uint8_t* rgba = ConvertRgbToRgba(rgb, c.opacity, 2, 1);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(Texels(rgba, 2), (std::vector<Rgba>{{10, 20, 30, c.alpha}, {0, 0, 1, c.alpha}})) << c.opacity;
    std::free(rgba);
  }
  // The temporary vector lives until the end of the full expression, so its pixels last through
  // the call.
  uint8_t* square = ConvertRgbToRgbaSquare(std::vector<uint8_t>(2 * 2 * 3, 9).data(), 0.5f, 2);
  EXPECT_EQ(Texels(square, 4), std::vector<Rgba>(4, {9, 9, 9, 127}));
  std::free(square);
  std::vector<uint8_t> big(256 * 256 * 3, 7);
  uint8_t* texture = AddAlphaToRgbTexture256(big.data(), 1.0f);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(Texels(texture, 65536).back(), (Rgba{7, 7, 7, 255}));
  std::free(texture);
  EXPECT_EQ(ConvertRgbToRgba(nullptr, 1.0f, 2, 1), nullptr);
  EXPECT_EQ(AddAlphaToRgbTexture256(nullptr, 1.0f), nullptr);
  EXPECT_EQ(ConvertRgbToRgba(rgb, 1.0f, 0, 1), nullptr);
}

TEST(TextureConversionTest, OnlyTexelsBlackInAllThreeChannelsAreKeyed) {
  uint8_t rgba[16] = {0, 0, 0, 255, 0, 0, 1, 255, 1, 0, 0, 255, 0, 0, 0, 10};
  SetBlackTexelAlpha(rgba, 0.0f, 2, 2);
  EXPECT_EQ(Texels(rgba, 4), (std::vector<Rgba>{{0, 0, 0, 0}, {0, 0, 1, 255}, {1, 0, 0, 255}, {0, 0, 0, 0}}));
  std::vector<uint8_t> big(256 * 256 * 4, 0);
  // Byte 5 = 1 x 4 + 1 is that texel's green. Its alpha starts at 0 and must still be 0, not 127,
  // afterwards.
  big[5] = 3;  // the second texel is not black
  SetBlackTexelAlpha256(big.data(), 0.5f);
  EXPECT_EQ(Texels(big.data(), 65536)[0], (Rgba{0, 0, 0, 127}));
  EXPECT_EQ(Texels(big.data(), 65536)[1], (Rgba{0, 3, 0, 0}));
  EXPECT_EQ(Texels(big.data(), 65536)[65535], (Rgba{0, 0, 0, 127}));
  SetBlackTexelAlpha(nullptr, 0.0f, 2, 2);
}

// A tint gives every texel with some colour the low bytes of the colour's channels and leaves its
// alpha, pure black texels, and everything without an image or a colour, as they were.
TEST(TextureConversionTest, TintGivesOnlyColouredTexelsTheColoursLowBytes) {
  // The channel 0xFF80 must come out as 0x80: taking the high byte would give 0xFF.
  struct Case {
    RGB16 colour;
    Rgba in, out;
  } cases[] = {
      {{0, 0, 0}, {10, 20, 30, 200}, {0, 0, 0, 200}},         // a shadow's silhouette
      {{0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}},                // one channel above 0 is enough
      {{0x1234, 0xFF80, 0x0001}, {1, 0, 0, 255}, {0x34, 0x80, 0x01, 255}},
      {{0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0, 77}, {0, 0, 0, 77}},  // pure black stays
  };
  for (const Case& c : cases) {
    Rgba texel = c.in;
    TintOpaqueTexels(&texel.r, &c.colour, 1, 1);
    EXPECT_EQ(texel, c.out) << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b);
  }
  // The 256 x 256 form covers exactly its picture: the guard texel after it stays.
  std::vector<uint8_t> big(256 * 256 * 4 + 4, 9);
  const RGB16 black{0, 0, 0};
  TintOpaqueTexels256(big.data(), &black);
  EXPECT_EQ(Texels(big.data(), 65536)[0], (Rgba{0, 0, 0, 9}));
  EXPECT_EQ(Texels(big.data(), 65536)[65535], (Rgba{0, 0, 0, 9}));
  EXPECT_EQ(Texels(big.data() + 65536 * 4, 1)[0], (Rgba{9, 9, 9, 9}));
  Rgba kept{5, 6, 7, 8};
  TintOpaqueTexels(&kept.r, nullptr, 1, 1);
  // A width of 0 covers no texels, so even a valid image and colour change nothing.
  TintOpaqueTexels(&kept.r, &black, 0, 1);
  EXPECT_EQ(kept, (Rgba{5, 6, 7, 8}));
  TintOpaqueTexels256(nullptr, &black);
}

TEST(TextureConversionTest, AlphaFromLuminanceKeepsOnlyTheBrightest) {
  // For a grey the weights add up to 1, so L is the grey itself: 191 gives 764 - 765 = -1, cut to
  // 0; 192 gives 768 - 765 = 3; 255 gives 1020 - 765 = 255. The starting alpha of 9 shows that the
  // old value is replaced and not kept.
  uint8_t rgba[16] = {191, 191, 191, 9, 192, 192, 192, 9, 255, 255, 255, 9, 255, 0, 0, 9};
  SetAlphaFromLuminance(rgba, 2);
  EXPECT_EQ(rgba[3], 0);
  EXPECT_EQ(rgba[7], 3);
  EXPECT_EQ(rgba[11], 255);
  EXPECT_EQ(rgba[15], 0);  // pure red: L = 77
  EXPECT_EQ(rgba[0], 191);  // the colour bytes stay
}

TEST(TextureConversionTest, BorderClearingLeavesOnlyTheInside) {
  struct Case {
    int32_t width, height;
    std::vector<int> kept;  // texel indices left untouched
  };
  // In the 4 x 3 image the middle row is texels 4 to 7 and loses both ends, which leaves 5 and 6.
  // With one row or one column the first is also the last, so nothing is inside.
  const Case cases[] = {
      {4, 3, {5, 6}},
      {3, 1, {}},
      {1, 3, {}},
      {3, 3, {4}},
  };
  for (const Case& c : cases) {
    const size_t count = size_t(c.width) * c.height;
    std::vector<uint8_t> image(count * 4, 200);
    ClearImageBorder(image.data(), c.width, c.height);
    for (size_t k = 0; k < count; ++k) {
      const bool kept = std::find(c.kept.begin(), c.kept.end(), int(k)) != c.kept.end();
      const Rgba expected = kept ? Rgba{200, 200, 200, 200} : Rgba{0, 0, 0, 0};
      EXPECT_EQ(Texels(image.data(), count)[k], expected)
          << c.width << "x" << c.height << " texel " << k;
    }
  }
  ClearImageBorder(nullptr, 4, 3);
}

}  // namespace
