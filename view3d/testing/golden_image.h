// Golden images of the 3D view's drawing: the current GL picture read back and compared with a
// PNG in view3d/testing/golden, within a tolerance, since software renderers differ a little
// between versions. With CASARIX_WRITE_GOLDEN set the PNG is written first
// (view3d/testing/remake_golden_images.sh remakes them all).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gl/gl.h"
#include "platform/image/image.h"

inline std::filesystem::path View3DGoldenFolder() {
  return std::filesystem::path(__FILE__).parent_path() / "golden";
}

// The current GL picture of width x height, top row first.
inline RgbImage ReadGlPicture(int width, int height) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(size_t(width) * height * 3);
  std::vector<uint8_t> rows(image.pixels.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + size_t(height - 1 - y) * width * 3, size_t(width) * 3, image.row(y));
  return image;
}

// Pixels may differ by up to 3 in a channel; at most 0.5 % of them by more. The PNG lies in
// `folder` (a program's own testing folder keeps its own golden images).
inline void ExpectMatchesGoldenIn(const std::filesystem::path& folder, const char* name, const RgbImage& image) {
  const std::filesystem::path file = folder / name;
  if (std::getenv("CASARIX_WRITE_GOLDEN")) {
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(ImgWriteFile(file.string().c_str(), ImgFormat::Png, image)) << file;
  }
  RgbImage golden;
  ASSERT_TRUE(ImgReadFile(file.string().c_str(), &golden)) << file;
  ASSERT_EQ(golden.width, image.width) << name;
  ASSERT_EQ(golden.height, image.height) << name;
  size_t beyond = 0;
  for (size_t i = 0; i < image.pixels.size(); i += 3) {
    bool differs = false;
    for (size_t k = 0; k < 3; ++k) differs = differs || std::abs(int(image.pixels[i + k]) - int(golden.pixels[i + k])) > 3;
    if (differs) ++beyond;
  }
  const size_t pixels = size_t(image.width) * image.height;
  EXPECT_LE(beyond * 200, pixels) << name << ": " << beyond << " of " << pixels << " pixels differ";
}
inline void ExpectMatchesGolden(const char* name, const RgbImage& image) {
  ExpectMatchesGoldenIn(View3DGoldenFolder(), name, image);
}

// The current GL picture of width x height against the golden PNG of that name.
inline void ExpectGoldenPicture(const char* name, int width, int height) {
  glFinish();
  ExpectMatchesGolden(name, ReadGlPicture(width, height));
}
