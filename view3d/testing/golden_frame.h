// Test helper: compares the current GL picture with a golden PNG beside the tests
// (view3d/testing/golden/). A channel may differ by 3 on at most 0.5 % of the pixels, which
// the software rasteriser's rounding needs. With CASARIX_WRITE_GOLDEN set the picture is
// written as the new golden first.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/gl/gl.h"
#include "platform/image/image.h"

inline std::filesystem::path View3dGoldenFolder() {
  return std::filesystem::path(__FILE__).parent_path() / "golden";
}

// The GL picture of width x height, top row first.
inline RgbImage ReadGlPicture(int width, int height) {
  std::vector<uint8_t> rows(size_t(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  RgbImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(rows.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(&rows[size_t(height - 1 - y) * width * 3], size_t(width) * 3, &image.pixels[size_t(y) * width * 3]);
  return image;
}

inline void ExpectGoldenPicture(const char* name, int width, int height) {
  glFinish();
  const RgbImage image = ReadGlPicture(width, height);
  const std::filesystem::path file = View3dGoldenFolder() / name;
  if (std::getenv("CASARIX_WRITE_GOLDEN")) {
    std::filesystem::create_directories(View3dGoldenFolder());
    ASSERT_TRUE(ImgWriteFile(file.string().c_str(), ImgFormat::Png, image));
  }
  RgbImage golden;
  ASSERT_TRUE(ImgReadFile(file.string().c_str(), &golden)) << file;
  ASSERT_EQ(golden.width, width);
  ASSERT_EQ(golden.height, height);
  int differing = 0;
  for (size_t i = 0; i < image.pixels.size(); i += 3) {
    bool off = false;
    for (size_t c = 0; c < 3; ++c) off |= std::abs(int(image.pixels[i + c]) - int(golden.pixels[i + c])) > 3;
    differing += off;
  }
  EXPECT_LE(differing, width * height / 200) << name << ": " << differing << " pixels differ";
}
