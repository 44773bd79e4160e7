// Rendering through a window context: what the 3D view relies on from the rasteriser.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gl/gl.h"
#include "platform/gl/testing/gl_test_window.h"

namespace {

// Each test gets a new window and context, so state one test leaves set cannot reach the next.
// TearDown deletes the context while the window member still exists.
class GlRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc = window.CreateCurrentContext();
    ASSERT_NE(rc, nullptr);
    UsePixelProjection(kWidth, kHeight);
  }
  void TearDown() override { wglDeleteContext(rc); }

  static constexpr int kWidth = 10;  // rows of 30 bytes: padding shows with alignment 4
  static constexpr int kHeight = 6;
  TestGlWindow window{kWidth, kHeight};
  HGLRC rc = nullptr;
};

TEST_F(GlRenderTest, TrianglePixelsReadBackInEveryLayout) {
  glClearColor(40 / 255.0f, 50 / 255.0f, 60 / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3ub(10, 200, 30);
  glBegin(GL_TRIANGLES);  // the lower-left half
  glVertex2f(0, 0);
  glVertex2f(kWidth, 0);
  glVertex2f(0, kHeight);
  glEnd();

  struct Row {
    GLenum format;
    GLint alignment;
    size_t rowBytes;
  };
  // A row is 10 x 3 = 30 bytes; alignment 4 rounds it up to 32, so row 5 starts at byte 160
  // instead of 150.
  for (const Row& row : {Row{GL_RGB, 1, 30}, Row{GL_RGB, 4, 32}, Row{GL_BGR, 1, 30}, Row{GL_BGR, 4, 32}}) {
    std::vector<GLubyte> bytes(row.rowBytes * kHeight, 0xEE);
    glPixelStorei(GL_PACK_ALIGNMENT, row.alignment);
    glReadPixels(0, 0, kWidth, kHeight, row.format, GL_UNSIGNED_BYTE, bytes.data());
    ASSERT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    const bool bgr = row.format == GL_BGR;
    auto pixel = [&](int x, int y) {
      const GLubyte* p = &bytes[y * row.rowBytes + x * 3];
      return bgr ? (uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]) : (uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
    };
    // 0x0AC81E is the drawn colour 10, 200, 30, and 0x28323C the cleared 40, 50, 60. The lambda
    // puts both layouts into the same 0xRRGGBB, so one expected value serves all rows.
    EXPECT_EQ(pixel(1, 1), 0x0AC81Eu) << row.format << "/" << row.alignment;
    EXPECT_EQ(pixel(9, 5), 0x28323Cu) << row.format << "/" << row.alignment;
    // The centre (0.5, 5.5) is just inside the slanted edge: 0.5 / 10 + 5.5 / 6 is about 0.97,
    // below 1. A wrong row stride shows most in this last row.
    EXPECT_EQ(pixel(0, 5), 0x0AC81Eu) << row.format << "/" << row.alignment;  // last row, first pixel
  }
}

TEST_F(GlRenderTest, DepthTestKeepsTheNearerSurface) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3ub(0, 255, 0);
  FillRect(0, 0, 6, 6, 0.5f);  // depth 0.25
  glColor3ub(255, 0, 0);
  FillRect(3, 0, 10, 6, -0.5f);  // depth 0.75: hidden where the green one is
  // Drawn second but farther away: 0.75 is not less than the 0.25 stored here, so green stays. At
  // x = 8 only the cleared depth 1.0 is stored, and red passes.
  EXPECT_EQ(ReadGlPixel(4, 3), 0x00FF00u);
  EXPECT_EQ(ReadGlPixel(8, 3), 0xFF0000u);
  GLfloat depth = 0;
  glReadPixels(4, 3, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_NEAR(depth, 0.25f, 1e-5f);
  glDisable(GL_DEPTH_TEST);
}

TEST_F(GlRenderTest, StencilReferenceIsClampedAndMasksLaterDrawing) {
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  // The reference is clamped to what 8 stencil bits hold, so 300 becomes 255 and GL_REPLACE writes
  // 255. Taking only the low bits would give 44.
  glStencilFunc(GL_ALWAYS, 300, 0xFFFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glColor3ub(255, 0, 0);
  FillRect(2, 2, 6, 6);
  // Both start at a value the checks reject, so a read that writes nothing cannot pass.
  GLubyte inside = 0, outside = 1;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(3, 3, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &inside);
  glReadPixels(0, 0, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &outside);
  EXPECT_EQ(inside, 255);
  EXPECT_EQ(outside, 0);

  // 300 is clamped to 255 again here: inside the rectangle 255 equals 255 and blue is refused,
  // while outside 0 differs and blue is drawn.
  glStencilFunc(GL_NOTEQUAL, 300, 0xFFFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glColor3ub(0, 0, 255);
  FillRect(0, 0, kWidth, kHeight);
  glDisable(GL_STENCIL_TEST);
  EXPECT_EQ(ReadGlPixel(3, 3), 0xFF0000u);
  EXPECT_EQ(ReadGlPixel(0, 0), 0x0000FFu);
}

TEST_F(GlRenderTest, AccumulationMixesLinearly) {
  GLint accumulationBits = 0;
  glGetIntegerv(GL_ACCUM_RED_BITS, &accumulationBits);
  // Calling glAccum without the buffer would only raise a GL error, so the test is skipped
  // instead.
  if (accumulationBits == 0) GTEST_SKIP() << "no accumulation buffer (EGL); accumulation_test covers its sum";
  struct Row {
    const char* what;
    std::vector<int> reds;  // red of each pass, 0 or 255
    float weight;
    int expected;
  };
  const std::vector<Row> rows = {
      {"half red, half black", {255, 0}, 0.5f, 127},
      {"a quarter red", {255, 0, 0, 0}, 0.25f, 64},
      {"four reds", {255, 255, 255, 255}, 0.25f, 255},
      {"eight of sixteen", {255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0}, 1 / 16.0f, 127},
  };
  for (const Row& row : rows) {
    glClearAccum(0, 0, 0, 0);
    // Emptied for each row, or the sums of the row before would be added in. The colour clear
    // below does not touch this buffer.
    glClear(GL_ACCUM_BUFFER_BIT);
    for (int red : row.reds) {
      glClearColor(red / 255.0f, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glAccum(GL_ACCUM, row.weight);
    }
    glAccum(GL_RETURN, 1.0f);
    const int red = static_cast<int>(ReadGlPixel(5, 3) >> 16);
    // The exact sums fall between whole numbers, such as 8 x 255 / 16 = 127.5 and 255 / 4 = 63.75,
    // so a difference of 1 is allowed for rounding.
    EXPECT_NEAR(red, row.expected, 1) << row.what;
  }
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(GlRenderTest, DrawPixelsAndTexturesNamedByTheProgram) {
  // An image put at the origin comes back unchanged.
  const GLubyte image[3 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  // Rows of 3 RGB pixels are 9 bytes. The default alignment of 4 would step 12 and read the second
  // row from the wrong place; the 3-pixel-wide texture below relies on this setting too.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glRasterPos2i(0, 0);
  glDrawPixels(3, 2, GL_RGB, GL_UNSIGNED_BYTE, image);
  EXPECT_EQ(ReadGlPixel(1, 0), 0x00FF00u);
  // The first row of the image is the bottom one, so (2, 1) is its last pixel: 3, 2, 1.
  EXPECT_EQ(ReadGlPixel(2, 1), 0x030201u);

  // Texture names chosen by the program, without glGenTextures, and a 3 x 5 image.
  std::vector<GLubyte> texels(3 * 5 * 3, 0);
  // Only blue is set: 200 is the 0xC8 read back at the end.
  for (size_t i = 0; i < texels.size(); i += 3) texels[i + 2] = 200;
  for (GLuint name : {1u, 14001u, 50000u}) {
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 3, 5, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    // The default minifying filter wants mipmaps. With level 0 alone the texture would be
    // incomplete and the quad drawn as if texturing were off.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    EXPECT_TRUE(glIsTexture(name)) << name;
  }
  glEnable(GL_TEXTURE_2D);
  // GL_REPLACE takes the texel as it is, so the current colour does not matter. The texture used
  // is the last one bound, 50000.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2f(4, 0);
  glTexCoord2f(1, 0), glVertex2f(10, 0);
  glTexCoord2f(1, 1), glVertex2f(10, 6);
  glTexCoord2f(0, 1), glVertex2f(4, 6);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  EXPECT_EQ(ReadGlPixel(7, 3), 0x0000C8u);

  GLboolean mask[4] = {};
  glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  EXPECT_EQ(mask[1], GL_FALSE);
  EXPECT_EQ(mask[0], GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

// Picks the way the 3D view does: a 2 x 2 pick box at a window point (rows top-down),
// one name on the stack, the nearest hit wins.
GLuint PickAt(int x, int y, void (*draw)()) {
  std::vector<GLuint> buffer(10000, 0);
  glSelectBuffer(10000, buffer.data());
  // The select buffer has to be given before this mode is entered. From here until GL_RENDER,
  // drawing writes hit records and no pixels.
  glRenderMode(GL_SELECT);
  glInitNames();
  // glLoadName replaces the top of the name stack and is an error on an empty one, so the scene
  // needs this entry.
  glPushName(0);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Goes before glOrtho, so that it narrows the finished projection to the box. GL counts rows
  // from the bottom: window row 85 of 100 becomes 15.
  gluPickMatrix(x, viewport[3] - y, 2, 2, viewport);
  glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
  glMatrixMode(GL_MODELVIEW);
  draw();
  // Leaving select mode returns the number of hit records, or a negative number if the buffer
  // overflowed; the loop then does not run and the result is 0.
  const GLint hits = glRenderMode(GL_RENDER);
  GLuint best = 0, bestDepth = 0xFFFFFFFFu;
  // A record is the count of names, the nearest and farthest depth scaled to the whole unsigned
  // range, then the names. With one name on the stack each takes 3 + 1 = 4 entries.
  const GLuint* record = buffer.data();
  for (GLint i = 0; i < hits; ++i) {
    const GLuint count = record[0];
    // Smaller is nearer; at equal depth the later record wins.
    if (count > 0 && record[1] <= bestDepth) {
      bestDepth = record[1];
      best = record[3 + count - 1];
    }
    record += 3 + count;
  }
  return best;
}

// Only their addresses matter, as keys for PickNameFor.
int g_left, g_right;  // two render items

void DrawPickScene() {
  // Names are loaded between primitives, since glLoadName is not allowed between glBegin and
  // glEnd. The ground lies behind both items and reaches past the window, so it is hit everywhere
  // but wins only where no item is.
  glLoadName(kGroundPickName);
  FillRect(-100, -100, 200, 200, -0.9f);
  glLoadName(PickNameFor(&g_left));
  glBegin(GL_TRIANGLES);
  glVertex3f(0, 0, 0.5f);
  glVertex3f(40, 0, 0.5f);
  glVertex3f(0, 40, 0.5f);
  glEnd();
  glLoadName(PickNameFor(&g_right));
  FillRect(60, 60, 100, 100, 0.2f);
}

TEST(GlPickTest, SelectionReturnsTheNameUnderThePointEvenAboveTheSignedRange) {
  TestGlWindow window(100, 100);
  HGLRC rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  glViewport(0, 0, 100, 100);
  ClearPickNames();
  // Starts the names near the top of the unsigned range, where one kept in a signed int on the way
  // would turn negative.
  SeedPickNames(0xFFFFFFF0u);
  ASSERT_GT(PickNameFor(&g_left), 0x7FFFFFFFu);

  struct Row {
    int x, y;  // window point, rows top-down
    const void* item;
    GLuint name;
  };
  // In GL rows the points are (10, 15), inside the triangle as 10 + 15 < 40; (80, 80), inside the
  // square; and (80, 20), where only the ground lies, whose name belongs to no item.
  const Row rows[] = {
      {10, 85, &g_left, PickNameFor(&g_left)},
      {80, 20, &g_right, PickNameFor(&g_right)},
      {80, 80, nullptr, kGroundPickName},
  };
  for (const Row& row : rows) {
    const GLuint name = PickAt(row.x, row.y, DrawPickScene);
    EXPECT_EQ(name, row.name) << row.x << "," << row.y;
    EXPECT_EQ(ItemForPickName(name), row.item) << row.x << "," << row.y;
  }
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
  ClearPickNames();
  wglDeleteContext(rc);
}

}  // namespace
