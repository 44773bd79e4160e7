// The platform accumulation: the read-back sum, and glAccum where the context has the buffer and
// it is asked for; both give the same picture.
#include "platform/gl/accumulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gl/gl.h"
#include "platform/gl/testing/gl_test_window.h"

namespace {

class GlAccumulationTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    rc = window.CreateCurrentContext();
    ASSERT_NE(rc, nullptr);
    UsePixelProjection(kWidth, kHeight);
    SetGlAccumBufferForced(!GetParam());
  }
  void TearDown() override {
    SetGlAccumBufferForced(false);
    wglDeleteContext(rc);
  }
  static constexpr int kWidth = 11;  // odd: rows are not a multiple of 4 bytes
  static constexpr int kHeight = 5;
  TestGlWindow window{kWidth, kHeight};
  HGLRC rc = nullptr;
};

TEST_P(GlAccumulationTest, PassesSumWithTheirWeights) {
  if (!GetParam() && GlAccumUsesReadBack()) GTEST_SKIP() << "this context has no accumulation buffer";
  struct Row {
    const char* what;
    std::vector<int> reds;
    float weight;
    float scale;
    int expected;
  };
  const Row rows[] = {
      {"half red, half black", {255, 0}, 0.5f, 1.0f, 127},
      {"a quarter red", {255, 0, 0, 0}, 0.25f, 1.0f, 64},
      {"four reds", {255, 255, 255, 255}, 0.25f, 1.0f, 255},
      {"returned doubled", {255, 0}, 0.25f, 2.0f, 127},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GlAccumClear();
    for (int red : row.reds) {
      glClearColor(red / 255.0f, 0, 0.5f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      GlAccumAdd(row.weight);
    }
    glClearColor(0, 1, 0, 1);  // the return replaces whatever the buffer holds
    glClear(GL_COLOR_BUFFER_BIT);
    GlAccumReturn(row.scale);
    for (int x : {0, kWidth - 1}) {
      const uint32_t pixel = ReadGlPixel(x, kHeight - 1);
      EXPECT_NEAR(static_cast<int>(pixel >> 16), row.expected, 1);
      EXPECT_EQ((pixel >> 8) & 0xFF, 0u);
    }
  }
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

// A drawn shape keeps its place: the written-back sum lands on the viewport, not shifted by the
// projection the passes used.
TEST_P(GlAccumulationTest, ReturnedImageKeepsThePassesPlaces) {
  GlAccumClear();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  FillRect(2, 1, 5, 3);
  GlAccumAdd(1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  GlAccumReturn(1.0f);
  EXPECT_EQ(ReadGlPixel(3, 2), 0xFFFFFFu);
  EXPECT_EQ(ReadGlPixel(6, 2), 0x000000u);
  EXPECT_EQ(ReadGlPixel(3, 4), 0x000000u);
}

// Passes of different weights, and more passes than the plain 16-bit sums hold, sum as glAccum
// sums them; with the read-back sum a viewport inside the window sums and returns its own part
// only.
TEST_P(GlAccumulationTest, MixedWeightsManyPassesAndAPartOfTheWindow) {
  if (!GetParam() && GlAccumUsesReadBack()) GTEST_SKIP() << "this context has no accumulation buffer";
  struct Row {
    const char* what;
    std::vector<std::pair<int, float>> passes;  // red, weight
    int expected;
  };
  std::vector<std::pair<int, float>> many(300, {255, 1.0f / 300});
  const Row rows[] = {
      {"a half then two quarters", {{200, 0.5f}, {100, 0.25f}, {0, 0.25f}}, 125},
      {"equal weights, then another", {{255, 0.25f}, {255, 0.25f}, {51, 0.5f}}, 153},
      {"three hundred passes", many, 255},
  };
  glViewport(3, 1, 5, 3);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(3, 1, 5, 3);
    GlAccumClear();
    for (const auto& [red, weight] : row.passes) {
      glColor3ub(GLubyte(red), 0, 0);
      FillRect(0, 0, kWidth, kHeight);
      GlAccumAdd(weight);
    }
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(3, 1, 5, 3);
    GlAccumReturn(1.0f);
    glViewport(0, 0, kWidth, kHeight);
    const uint32_t inside = ReadGlPixel(4, 2);
    EXPECT_NEAR(static_cast<int>(inside >> 16), row.expected, 1);
    EXPECT_EQ((inside >> 8) & 0xFF, 0u);
    if (!GetParam()) continue;  // glAccum takes the whole buffer, not the viewport
    EXPECT_EQ(ReadGlPixel(1, 2), 0x00FF00u);  // outside the viewport: as the buffer was
    EXPECT_EQ(ReadGlPixel(9, 2), 0x00FF00u);
  }
}

// A return before any add gives black, as an emptied accumulation buffer does.
TEST_P(GlAccumulationTest, ReturnWithoutAddsIsBlack) {
  GlAccumClear();
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GlAccumReturn(1.0f);
  EXPECT_EQ(ReadGlPixel(3, 2), 0x000000u);
}

// Every pixel comes back as it was summed, whatever state the last pass left (a texture bound
// with its own matrix and generated coordinates, a clip plane, lines, culling), and that state is
// there again after the return; a smaller viewport after it in the same context too.
TEST_P(GlAccumulationTest, ReturnGivesEveryPixelAndLeavesTheDrawingState) {
  if (!GetParam()) GTEST_SKIP() << "the renderer's own buffer";
  const auto colourAt = [](int x, int y) { return uint32_t(x * 23) << 16 | uint32_t(y * 51) << 8 | uint32_t(x * y + 7); };
  const auto sumAndReturn = [&](int x0, int y0, int w, int h) {
    glViewport(x0, y0, w, h);
    UsePixelProjection(kWidth, kHeight);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_TEXTURE_2D);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint32_t c = colourAt(x, y);
        glColor3ub(GLubyte(c >> 16), GLubyte(c >> 8), GLubyte(c));
        FillRect(float(x), float(y), float(x + 1), float(y + 1));
      }
    glViewport(x0, y0, w, h);
    GlAccumClear();
    GlAccumAdd(1.0f);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(x0, y0, w, h);
    // What a pass may leave behind.
    const GLubyte texel[4] = {10, 20, 30, 255};
    glBindTexture(GL_TEXTURE_2D, 7);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_GEN_S);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(3, 3, 1);
    glMatrixMode(GL_MODELVIEW);
    const GLdouble everything[4] = {-1, 0, 0, -1000};
    glClipPlane(GL_CLIP_PLANE0, everything);
    glEnable(GL_CLIP_PLANE0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT_AND_BACK);
    glColor3ub(128, 128, 128);
    GlAccumReturn(1.0f);
    GLint polygon[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, polygon);
    EXPECT_EQ(polygon[0], GL_LINE);
    EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
        EXPECT_EQ(ReadGlPixel(x, y), inside ? colourAt(x, y) : 0x00FF00u) << x << "," << y;
      }
  };
  sumAndReturn(0, 0, kWidth, kHeight);
  GLint binding = 0, env = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
  EXPECT_EQ(binding, 7);
  EXPECT_EQ(env, GL_MODULATE);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
  GLfloat texture[16];
  glGetFloatv(GL_TEXTURE_MATRIX, texture);
  EXPECT_EQ(texture[0], 3.0f);
  sumAndReturn(3, 1, 5, 3);
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

// The return draws only where the buffer does not show its picture already: every pixel comes out
// right whether the last pass left it as returned, different (in blocks and bands at the edges,
// in the last partial block and band) or drawn over after the last add; outside a smaller viewport
// the buffer keeps what it had.
TEST(GlAccumulationReturn, EveryPixelRightWhereTheBufferShowedPartOfIt) {
  constexpr int kW = 53, kH = 37;
  TestGlWindow window{kW, kH};
  HGLRC rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  SetGlAccumBufferForced(false);
  const auto pattern = [](int x, int y) { return uint32_t(x * 4) << 16 | uint32_t(y * 6) << 8 | uint32_t(x * y % 251); };
  const auto fill = [](int x, int y, uint32_t c) {
    glColor3ub(GLubyte(c >> 16), GLubyte(c >> 8), GLubyte(c));
    FillRect(float(x), float(y), float(x + 1), float(y + 1));
  };
  const auto average = [](uint32_t a, uint32_t b) {
    uint32_t c = 0;
    for (int shift : {0, 8, 16}) c |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + 1) / 2) << shift;
    return c;
  };
  // Changed in the second pass, and drawn over after it.
  const std::vector<std::pair<int, int>> changed = {{0, 0}, {52, 36}, {16, 16}, {15, 20}, {31, 5}, {48, 33}, {20, 35}};
  const std::vector<std::pair<int, int>> drawnOver = {{5, 30}, {47, 2}, {1, 36}, {33, 17}};
  struct Case {
    const char* what;
    int x0, y0, w, h;
  };
  for (const Case& c : {Case{"the whole window", 0, 0, kW, kH}, Case{"a viewport inside it", 3, 2, 45, 32}}) {
    SCOPED_TRACE(c.what);
    UsePixelProjection(kW, kH);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto inside = [&](int x, int y) { return x >= c.x0 && x < c.x0 + c.w && y >= c.y0 && y < c.y0 + c.h; };
    const auto drawPass = [&](bool second) {
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const bool altered = second && std::find(changed.begin(), changed.end(), std::pair{x, y}) != changed.end();
          fill(x, y, altered ? 0xFFFFFFu : pattern(x, y));
        }
    };
    drawPass(false);
    glViewport(c.x0, c.y0, c.w, c.h);
    GlAccumClear();
    GlAccumAdd(0.5f);
    glViewport(0, 0, kW, kH);
    drawPass(true);
    glViewport(c.x0, c.y0, c.w, c.h);
    GlAccumAdd(0.5f);
    glViewport(0, 0, kW, kH);
    for (const auto& [x, y] : drawnOver) fill(x, y, 0x102030u);
    glViewport(c.x0, c.y0, c.w, c.h);
    GlAccumReturn(1.0f);
    glViewport(0, 0, kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool altered = std::find(changed.begin(), changed.end(), std::pair{x, y}) != changed.end();
        const bool over = std::find(drawnOver.begin(), drawnOver.end(), std::pair{x, y}) != drawnOver.end();
        uint32_t expected = altered ? average(pattern(x, y), 0xFFFFFFu) : pattern(x, y);
        if (!inside(x, y)) expected = over ? 0x102030u : altered ? 0xFFFFFFu : pattern(x, y);
        EXPECT_EQ(ReadGlPixel(x, y), expected) << x << "," << y;
      }
  }
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
  wglDeleteContext(rc);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, GlAccumulationTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ReadBack" : "AccumBuffer"; });

}  // namespace
