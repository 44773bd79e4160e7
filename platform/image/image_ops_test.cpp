/*
 * Checks the image operations on tiny pictures whose expected pixels can be worked out by hand.
 * FromRows and Numbered build the input, the operation under test writes or changes a picture, and
 * Values reduces the result to one number per pixel for comparison. Refused arguments are checked
 * by their status code as well as by the false result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/image/image_ops.h"
#include "platform/image/testing/image_fixtures.h"

using namespace imgtest;

namespace {

// Doesn't compare the vector's length with the size; a mismatch would be refused by operations
// that use CheckSource.
RgbImage FromRows(int width, int height, std::vector<uint8_t> pixels) {
  RgbImage img;
  img.width = width;
  img.height = height;
  img.pixels = std::move(pixels);
  return img;
}

// One channel per pixel is enough to follow where pixels go: grey values 1..n.
RgbImage Numbered(int width, int height) {
  // Values go into bytes, so pixels stay distinguishable only up to 255 of them.
  std::vector<uint8_t> p;
  for (int i = 1; i <= width * height; ++i) p.insert(p.end(), {uint8_t(i), uint8_t(i), uint8_t(i)});
  return FromRows(width, height, p);
}

// Reads the first channel alone, so a fault in green or blue needs a separate check.
std::vector<int> Values(const RgbImage& img) {
  std::vector<int> v;
  for (size_t i = 0; i < img.pixels.size(); i += 3) v.push_back(img.pixels[i]);
  return v;
}

TEST(ImageOps, QuarterTurnsClockwise) {
  // 3 x 2:  1 2 3
  //         4 5 6
  struct Case {
    // -1 must match 3 and 5 must match 1, which covers the reduction of the count to 0..3.
    int turns;
    int width, height;
    std::vector<int> values;
  } cases[] = {
      {0, 3, 2, {1, 2, 3, 4, 5, 6}}, {1, 2, 3, {4, 1, 5, 2, 6, 3}}, {2, 3, 2, {6, 5, 4, 3, 2, 1}},
      {3, 2, 3, {3, 6, 2, 5, 1, 4}}, {-1, 2, 3, {3, 6, 2, 5, 1, 4}}, {5, 2, 3, {4, 1, 5, 2, 6, 3}},
  };
  for (const Case& c : cases) {
    RgbImage out;
    ASSERT_TRUE(ImgRotateQuarter(Numbered(3, 2), c.turns, &out)) << c.turns;
    EXPECT_EQ(out.width, c.width);
    EXPECT_EQ(out.height, c.height);
    EXPECT_EQ(Values(out), c.values) << c.turns;
    RgbImage byAngle;
    // The same turn given in degrees must take the exact path and agree byte for byte.
    ASSERT_TRUE(ImgRotate(Numbered(3, 2), 90.0 * c.turns, {}, &byAngle));
    EXPECT_EQ(byAngle.pixels, out.pixels) << c.turns;
  }
}

TEST(ImageOps, ArbitraryAngleGrowsTheCanvasAndFillsTheCorners) {
  // A single flat colour makes the centre check independent of which source pixel is sampled.
  RgbImage square = FromRows(10, 10, std::vector<uint8_t>(300, 200));
  RgbImage out;
  ASSERT_TRUE(ImgRotate(square, 45.0, {0, 0, 255}, &out));
  EXPECT_EQ(out.width, 15);  // ceil(10 * sqrt 2)
  EXPECT_EQ(out.height, 15);
  // Canvas pixel (0, 0) lies 7 left of and 7 above the centre; turned back it falls near x = -4.9,
  // outside the square, so it takes the fill.
  const uint8_t* corner = out.row(0);
  EXPECT_EQ(std::vector<uint8_t>(corner, corner + 3), (std::vector<uint8_t>{0, 0, 255}));
  const uint8_t* centre = out.row(7) + 3 * 7;
  EXPECT_EQ(std::vector<uint8_t>(centre, centre + 3), (std::vector<uint8_t>{200, 200, 200}));
  ImgStatus status;
  EXPECT_FALSE(ImgRotate(square, NAN, {}, &out, &status));
  EXPECT_EQ(status.code, ImgError::BadArgument);
}

TEST(ImageOps, ResizeNearestAndBilinear) {
  RgbImage two = FromRows(2, 1, {0, 0, 0, 200, 100, 50});
  RgbImage out;
  ASSERT_TRUE(ImgResize(two, 4, 2, ImgResample::Nearest, &out));
  EXPECT_EQ(Values(out), (std::vector<int>{0, 0, 200, 200, 0, 0, 200, 200}));
  ASSERT_TRUE(ImgResize(two, 4, 1, ImgResample::Bilinear, &out));
  EXPECT_EQ(Values(out), (std::vector<int>{0, 50, 150, 200}));  // centres at -0.25, .25, .75, 1.25
  // The green of the second pixel: a quarter of the way from 0 to 100. It shows that channels are
  // mixed separately.
  EXPECT_EQ(out.pixels[4], 25);
  // Shrinking a picture to its own size changes nothing.
  RgbImage picture = Pattern(7, 5);
  // At equal sizes the centres fall exactly on source pixels, so even the bilinear weights are 0.
  for (ImgResample mode : {ImgResample::Nearest, ImgResample::Bilinear}) {
    ASSERT_TRUE(ImgResize(picture, 7, 5, mode, &out));
    EXPECT_EQ(MaxDifference(out, picture), 0);
  }
  ImgStatus status;
  EXPECT_FALSE(ImgResize(picture, 0, 5, ImgResample::Nearest, &out, &status));
  EXPECT_EQ(status.code, ImgError::BadArgument);
  // Each side passes the dimension check here; it is the product that exceeds the pixel limit.
  EXPECT_FALSE(ImgResize(picture, 30000, 30000, ImgResample::Nearest, &out, &status));
  EXPECT_EQ(status.code, ImgError::TooLarge);
  EXPECT_FALSE(ImgResize(RgbImage(), 5, 5, ImgResample::Nearest, &out, &status));
}

TEST(ImageOps, FillFlipAndSwap) {
  RgbImage img = Numbered(3, 2);
  // The steps below share one picture, so each expectation starts from the result of the step
  // before.
  ImgFillRect(&img, 1, -5, 99, 1, {9, 9, 9});  // clipped to x 1..2 of row 0
  EXPECT_EQ(Values(img), (std::vector<int>{1, 9, 9, 4, 5, 6}));
  ImgFlipVertical(&img);
  EXPECT_EQ(Values(img), (std::vector<int>{4, 5, 6, 1, 9, 9}));
  ImgFlipHorizontal(&img);
  EXPECT_EQ(Values(img), (std::vector<int>{6, 5, 4, 9, 9, 1}));
  RgbImage rgb = FromRows(1, 1, {1, 2, 3});
  ImgSwapRedBlue(&rgb);
  EXPECT_EQ(rgb.pixels, (std::vector<uint8_t>{3, 2, 1}));
}

}  // namespace
