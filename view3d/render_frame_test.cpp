// The render frame's pass counts, jitter tables and parallel window, and the capture of the
// picture as a 24-bit bitmap file.
#include "view3d/render_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/testing/design_fixture.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/gl/gl.h"
#include "platform/gl/testing/gl_test_window.h"
#include "platform/image/image.h"
#include "view3d/frame_capture.h"

namespace {

TEST(RenderFrameTest, PassCountsComeToOneTheTablesHave) {
  const struct {
    int32_t stored, used;
  } cases[] = {{0, 8}, {4, 4}, {8, 8}, {15, 15}, {24, 24}, {1, 4}, {6, 4}, {7, 8}, {11, 8},
               {12, 15}, {19, 15}, {20, 24}, {1000, 24}, {-3, 4}};
  for (const auto& c : cases) EXPECT_EQ(NormalisedPassCount(c.stored), c.used) << c.stored;
}

TEST(RenderFrameTest, JitterTablesStartWithTheirPublishedEntriesAndEndAtTheirLength) {
  const struct {
    int32_t passes;
    double x, y;
  } cases[] = {{4, -0.208147, 0.353730}, {8, -0.334818, 0.435331}, {15, 0.285561, 0.188437}, {24, 0.030245, 0.136384}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.passes);
    EXPECT_DOUBLE_EQ(JitterForPass(c.passes, 0).x, c.x);
    EXPECT_DOUBLE_EQ(JitterForPass(c.passes, 0).y, c.y);
    // Every entry lies within half a pixel; past the end nothing is read.
    for (int32_t i = 0; i < c.passes; ++i) {
      EXPECT_LE(std::abs(JitterForPass(c.passes, i).x), 0.5);
      EXPECT_LE(std::abs(JitterForPass(c.passes, i).y), 0.5);
    }
    EXPECT_EQ(JitterForPass(c.passes, c.passes).x, 0.0);
  }
  // A stored count of 30 uses the 24 table and stops at its end.
  EXPECT_DOUBLE_EQ(JitterForPass(30, 23).x, JitterForPass(24, 23).x);
  EXPECT_EQ(JitterForPass(30, 24).x, 0.0);
}

TEST(RenderFrameTest, ParallelViewOfAnEmptyDesignHasAFixedWindow) {
  ScopedActiveDesign design;
  for (int16_t view = 1; view <= 4; ++view) {
    const ParallelWindow w = ParallelViewWindow(view);
    EXPECT_DOUBLE_EQ(w.left, -kEmptyParallelHalfSpan);
    EXPECT_DOUBLE_EQ(w.right, kEmptyParallelHalfSpan);
    EXPECT_DOUBLE_EQ(w.shift, 0.0);
  }
}

// Odd widths: the stride rounds 3 bytes a pixel up to 4 and the padding is zero; the file reads
// back through the platform's image reader pixel for pixel.
TEST(FrameCaptureTest, OddWidthsWriteBitmapsThatReadBackPixelForPixel) {
  casarix::TempFolder folder;
  for (int width : {101, 7, 1, 64}) {
    SCOPED_TRACE(width);
    const int height = 5;
    TestGlWindow window(width, height);
    HGLRC rc = window.CreateCurrentContext();
    ASSERT_NE(rc, nullptr);
    UsePixelProjection(width, height);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3ub(200, 100, 50);
    FillRect(0, 0, 1, 1);                   // bottom-left pixel
    FillRect(width - 1, height - 1, width, height);  // top-right pixel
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
    wglDeleteContext(rc);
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
