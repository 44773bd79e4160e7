#include "view3d/sun_shading.h"
#include "platform/base/msgbox.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/testing/design_fixture.h"

namespace {

class ShadeFaceColorTest : public ::testing::Test {
 protected:
  void SetUp() override { UpdateSunDirection(); }
  int32_t Shade(float nx, float ny, float nz, int32_t value, float brightness, bool noFloor = false) {
    active_.settings()->AmbientBrightness = brightness;
    ShadeFaceColor(nx, ny, nz, &value, noFloor ? 1 : 0);
    return value;
  }
  ScopedActiveDesign active_;
};

TEST(SunDirectionTest, LightVectorIsTheCosinesOfTheFixedAngles) {
  UpdateSunDirection();
  EXPECT_EQ(SunShading.angles[0], 90.0f);
  EXPECT_EQ(SunShading.angles[1], 150.0f);
  EXPECT_EQ(SunShading.angles[2], 0.0f);
  EXPECT_NEAR(SunShading.light[0], 0.0f, 1e-6f);
  EXPECT_NEAR(SunShading.light[1], -0.8660254f, 1e-6f);
  EXPECT_EQ(SunShading.light[2], 1.0f);
}

TEST_F(ShadeFaceColorTest, DefaultBrightnessFiguresAlongTheAxes) {
  // At 1.12 the factor is 1.12 x 0.775 = 0.868.
  struct Case { float nx, ny, nz; double share; };
  const Case cases[] = {{0, 0, 1, 0.868}, {0, 1, 0, 0.866 * 0.868}, {1, 0, 0, 0.6 * 0.868}};
  for (const Case& c : cases) {
    const int32_t shaded = Shade(c.nx, c.ny, c.nz, 60000, 1.12f);
    EXPECT_NEAR(shaded, 60000 * c.share, 60000 * 0.0005) << c.nx << " " << c.ny << " " << c.nz;
  }
  // Along the light vector the factor cannot darken beyond the value itself.
  EXPECT_EQ(Shade(0, -0.8660254f, 1, 60000, 1.12f), 60000);
}

TEST_F(ShadeFaceColorTest, BrightnessFactorAtTheEndsOfTheDialogsRange) {
  // A face across the light keeps the 60% floor times the factor: 0.26 at 0.52, the brightness
  // itself from 1.3 up (capped at the value).
  EXPECT_NEAR(Shade(1, 0, 0, 50000, 0.52f), 30000 * 0.26, 2);
  EXPECT_NEAR(Shade(1, 0, 0, 50000, 1.3f), 30000 * 1.3, 2);
  EXPECT_NEAR(Shade(1, 0, 0, 50000, 1.5f), 30000 * 1.5, 2);
  EXPECT_NEAR(Shade(0, 1, 0, 40000, 1.0f), static_cast<int32_t>(40000 * 0.8660254 + 0.5) * (0.5 / 0.8), 2);
}

TEST_F(ShadeFaceColorTest, OverManyNormalsAndBrightnesses) {
  for (float b = 0.52f; b <= 2.5f; b += 0.02f)
    for (int i = 0; i < 64; ++i) {
      const float nx = std::sin(i * 0.7f) * 3, ny = std::cos(i * 1.3f) * 2, nz = std::sin(i * 0.31f + 1);
      const int32_t value = 1000 * i + 345;
      const int32_t shaded = Shade(nx, ny, nz, value, b);
      EXPECT_LE(shaded, value);
      EXPECT_GE(shaded, 0);
      EXPECT_EQ(Shade(-nx, -ny, -nz, value, b), shaded);
    }
}

TEST_F(ShadeFaceColorTest, NoFloorGivesThePlainCosine) {
  EXPECT_EQ(Shade(1, 0, 0, 50000, 1.12f, true), 0);
  EXPECT_EQ(Shade(0, 0, 2, 50000, 0.52f, true), 50000);
  EXPECT_EQ(Shade(0, 1, 0, 50000, 2.5f, true), static_cast<int32_t>(50000 * 0.8660254 + 0.5));
}

TEST_F(ShadeFaceColorTest, ZeroLengthNormalNoLongerDividesByZero) {
  // A degenerate face divided by a zero length and shaded by NaN: its value must stay as it is.
  EXPECT_EQ(Shade(0, 0, 0, 41234, 1.12f), 41234);
  EXPECT_EQ(Shade(0, 0, 0, 41234, 1.12f, true), 41234);
}

TEST(ShadeWithoutDesignTest, ChangesNothing) {
  UpdateSunDirection();
  int32_t value = 30000;
  ShadeFaceColor(0, 0, 1, &value, 0);
  EXPECT_EQ(value, 30000);
}

TEST(ColourConversionTest, PrimariesAndGrey) {
  struct Case { Colour16 rgb; HsvColour hsv; };
  const Case cases[] = {
      {{65535, 0, 0}, {0, 65535, 65535}},
      {{0, 65535, 0}, {21845, 65535, 65535}},
      {{0, 0, 65535}, {43690, 65535, 65535}},
      {{30000, 30000, 30000}, {kGreyHue, 0, 30000}},
      {{0, 0, 0}, {kGreyHue, 0, 0}},
  };
  for (const Case& c : cases) {
    HsvColour hsv{};
    ConvertRgbToHsv(&c.rgb, &hsv);
    EXPECT_EQ(hsv.hue, c.hsv.hue);
    EXPECT_EQ(hsv.saturation, c.hsv.saturation);
    EXPECT_EQ(hsv.value, c.hsv.value);
    Colour16 back{};
    ConvertHsvToRgb(&hsv, &back);
    EXPECT_EQ(back.red, c.rgb.red);
    EXPECT_EQ(back.green, c.rgb.green);
    EXPECT_EQ(back.blue, c.rgb.blue);
  }
}

TEST(ColourConversionTest, RoundTripsOverAGrid) {
  // Hue goes through whole degrees on the way back, so a channel may move by up to one
  // degree's share of the spread between the largest and smallest channel.
  for (int r = 0; r <= 65535; r += 4369)
    for (int g = 0; g <= 65535; g += 4369)
      for (int b = 0; b <= 65535; b += 4369) {
        const Colour16 rgb{uint16_t(r), uint16_t(g), uint16_t(b)};
        HsvColour hsv{};
        ConvertRgbToHsv(&rgb, &hsv);
        Colour16 back{};
        ConvertHsvToRgb(&hsv, &back);
        const int spread = std::max({r, g, b}) - std::min({r, g, b});
        const int step = spread / 60 + 2;
        EXPECT_NEAR(back.red, r, step);
        EXPECT_NEAR(back.green, g, step);
        EXPECT_NEAR(back.blue, b, step);
        EXPECT_EQ(back.red == back.green && back.green == back.blue, r == g && g == b);
      }
}

TEST(ColourConversionTest, HueOf360WholeDegreesIsSectorZero) {
  // 65534 steps round to 360 degrees, which is red's sector, not a sixth sector.
  const HsvColour hsv{65534, 65535, 65535};
  Colour16 rgb{};
  ConvertHsvToRgb(&hsv, &rgb);
  EXPECT_EQ(rgb.red, 65535);
  EXPECT_EQ(rgb.blue, 0);
  EXPECT_EQ(rgb.green, 0);
}

TEST(ColourConversionTest, MissingArgumentsWriteNothing) {
  const Colour16 red{65535, 0, 0};
  HsvColour hsv{1, 2, 3};
  ConvertRgbToHsv(nullptr, &hsv);
  ConvertRgbToHsv(&red, nullptr);
  EXPECT_EQ(hsv.hue, 1);
  Colour16 out{7, 8, 9};
  ConvertHsvToRgb(nullptr, &out);
  ConvertColorToGrey(nullptr, &out);
  EXPECT_EQ(out.red, 7);
  ConvertColorToGrey(&red, &out);
  EXPECT_EQ(out.red, 19660);
  EXPECT_EQ(out.green, 19660);
  EXPECT_EQ(out.blue, 19660);
}

// The 3 x 3 sums times 0.11111111, truncated, in place: the second pixel of the middle row sums
// the first one as already smoothed (16, not 90); an even field of 255 becomes 254.
TEST(SmoothingTest, ImageBoxSmoothsInPlaceRowByRow) {
  uint8_t pixels[3][12];
  const uint8_t red[3][4] = {{9, 9, 9, 9}, {9, 90, 0, 9}, {9, 9, 9, 9}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) pixels[y][3 * x] = red[y][x], pixels[y][3 * x + 1] = 255, pixels[y][3 * x + 2] = 0;
  uint8_t* rows[3] = {pixels[0], pixels[1], pixels[2]};
  casarix::ClearBeepLog();
  SmoothImageBox(rows, 10, 20, 14, 23);
  EXPECT_EQ(casarix::BeepLog().size(), 1u);
  EXPECT_EQ(pixels[1][3], 16);
  EXPECT_EQ(pixels[1][6], 8);
  EXPECT_EQ(pixels[1][4], 254);  // green, even
  EXPECT_EQ(pixels[1][5], 0);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels[0][3 * x], 9) << "the border stays";
  EXPECT_EQ(pixels[1][9], 9);
  // Too small to have an inside: only the beep.
  SmoothImageBox(rows, 0, 0, 2, 3);
  EXPECT_EQ(casarix::BeepLog().size(), 2u);
  EXPECT_EQ(pixels[1][3], 16);
}

}  // namespace
