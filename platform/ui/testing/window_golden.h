// Window pictures against golden PNGs: a picture grabbed from a window (pixels 0xRRGGBB, top row
// first) must equal the PNG of its name in a golden folder pixel for pixel. With
// CASARIX_WRITE_GOLDEN set the PNG is written first, so a changed look is remade on purpose.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "platform/ui/ui.h"

namespace casarix::testing {

// Window pixels as an RGB image.
inline RgbImage WindowPixelsAsImage(const std::vector<uint32_t>& pixels, int w, int h) {
  RgbImage image;
  ImgAllocate(&image, w, h, nullptr);
  for (int i = 0; i < w * h; ++i) {
    image.pixels[3 * i] = uint8_t(pixels[i] >> 16);
    image.pixels[3 * i + 1] = uint8_t(pixels[i] >> 8);
    image.pixels[3 * i + 2] = uint8_t(pixels[i]);
  }
  return image;
}

// Moves `outer` to the screen's corner, sized so that `inner` (itself or a window within it that
// grows with it) gets a client area of w x h.
inline void SizeWindowForClient(HWND outer, HWND inner, int w, int h) {
  RECT frame, client;
  GetWindowRect(outer, &frame);
  GetClientRect(inner, &client);
  MoveWindow(outer, 0, 0, (frame.right - frame.left) - client.right + w, (frame.bottom - frame.top) - client.bottom + h,
             TRUE);
}

// `mayWrite` false compares only, for a picture that must equal one written before it.
inline void ExpectWindowPicture(const std::filesystem::path& folder, const std::string& name,
                                const std::vector<uint32_t>& pixels, int w, int h, bool mayWrite = true) {
  const std::filesystem::path file = folder / name;
  if (mayWrite && std::getenv("CASARIX_WRITE_GOLDEN")) {
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(ImgWriteFile(file.string().c_str(), ImgFormat::Png, WindowPixelsAsImage(pixels, w, h))) << file;
  }
  RgbImage golden;
  ASSERT_TRUE(ImgReadFile(file.string().c_str(), &golden)) << file;
  ASSERT_EQ(golden.width, w) << name;
  ASSERT_EQ(golden.height, h) << name;
  int differing = 0;
  for (int i = 0; i < w * h; ++i) {
    const uint32_t want =
        (uint32_t(golden.pixels[3 * i]) << 16) | (uint32_t(golden.pixels[3 * i + 1]) << 8) | golden.pixels[3 * i + 2];
    if (want != (pixels[i] & 0xFFFFFF) && differing++ < 5) ADD_FAILURE() << name << " pixel " << i % w << ", " << i / w;
  }
  EXPECT_EQ(differing, 0) << name;
}

}  // namespace casarix::testing
