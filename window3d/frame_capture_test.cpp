// The capture of the 3D picture as a 24-bit bitmap and its .BMP file.
#include "window3d/frame_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/testing/temp_folder.h"
#include "platform/gl/gl.h"
#include "platform/image/image.h"

namespace {

// Paints one pixel (GL coordinates) with the clear colour.
void PaintPixel(int x, int y, float r, float g, float b) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, 1, 1);
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

// Odd widths: the stride rounds 3 bytes a pixel up to 4 and the padding is zero; the file reads
// back through the platform's image reader pixel for pixel.
TEST(FrameCaptureTest, OddWidthsWriteBitmapsThatReadBackPixelForPixel) {
  casarix::TempFolder folder;
  for (int width : {101, 7, 1, 64}) {
    SCOPED_TRACE(width);
    const int height = 5;
    HGLRC rc = CreateOffscreenGLContext(width, height);
    ASSERT_NE(rc, nullptr);
    ASSERT_TRUE(MakeOffscreenGLContextCurrent(rc));
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    PaintPixel(0, 0, 200 / 255.0f, 100 / 255.0f, 50 / 255.0f);
    PaintPixel(width - 1, height - 1, 10 / 255.0f, 20 / 255.0f, 30 / 255.0f);
    BITMAPINFOHEADER* header = nullptr;
    BYTE* pixels = CaptureFrameToDib(&header);
    ASSERT_NE(pixels, nullptr);
    const int stride = DibStride(width);
    EXPECT_EQ(stride % 4, 0);
    EXPECT_GE(stride, 3 * width);
    EXPECT_LT(stride, 3 * width + 4);
    if (width == 101) EXPECT_EQ(stride, 304);
    EXPECT_EQ(header->biSize, 40u);
    EXPECT_EQ(header->biWidth, width);
    EXPECT_EQ(header->biHeight, height);
    EXPECT_EQ(header->biBitCount, 24);
    EXPECT_EQ(header->biSizeImage, static_cast<DWORD>(stride * height));
    EXPECT_EQ(header->biXPelsPerMeter, kDibPixelsPerMetre);
    // The bottom row comes first, blue first in each pixel.
    EXPECT_EQ(pixels[0], 50);
    EXPECT_EQ(pixels[1], 100);
    EXPECT_EQ(pixels[2], 200);
    for (int y = 0; y < height; ++y)
      for (int pad = 3 * width; pad < stride; ++pad) EXPECT_EQ(pixels[y * stride + pad], 0);

    const std::string path = folder.disk("view" + std::to_string(width) + ".bmp");
    ASSERT_TRUE(WriteDibFile(path.c_str(), header, pixels));
    RgbImage image;
    ASSERT_TRUE(ImgReadFile(path.c_str(), &image));
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint8_t* got = image.row(y) + 3 * x;
        const BYTE* want = pixels + (height - 1 - y) * stride + 3 * x;
        ASSERT_EQ(got[0], want[2]) << x << "," << y;
        ASSERT_EQ(got[1], want[1]) << x << "," << y;
        ASSERT_EQ(got[2], want[0]) << x << "," << y;
      }
    }
    std::free(pixels);
    std::free(header);
    wglMakeCurrent(nullptr, nullptr);
    DeleteOffscreenGLContext(rc);
  }
}

TEST(FrameCaptureTest, AFileThatCannotBeCreatedIsReported) {
  BITMAPINFOHEADER header{};
  header.biSizeImage = 4;
  const BYTE pixels[4] = {};
  EXPECT_FALSE(WriteDibFile("/no/such/folder/view.bmp", &header, pixels));
  EXPECT_FALSE(WriteDibFile("", &header, pixels));
}

}  // namespace
