// The plain fill: a colour clear held to the viewport gives the pixels of a flat quad over it,
// and steps aside wherever the drawing state would change the quad's fragments.
#include "platform/gl/plain_fill.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gl/gl.h"
#include "platform/gl/testing/gl_test_window.h"

namespace {

constexpr int kWidth = 13, kHeight = 7;

class PlainFillTest : public ::testing::Test {
 protected:
  // The depth test is off because GlFlatQuadIsAClear() refuses while it is on. Dithering, which
  // may shift colours by pixel position, is off so that the two fills can be compared byte for
  // byte.
  void SetUp() override {
    rc = window.CreateCurrentContext();
    ASSERT_NE(rc, nullptr);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_DITHER);
  }
  void TearDown() override { wglDeleteContext(rc); }

  std::vector<uint8_t> Pixels() {
    std::vector<uint8_t> p(size_t(kWidth) * kHeight * 4);
    // Rows are packed without padding, so pixel (x, y) starts at byte 4 * (y * 13 + x), with y
    // counted from the bottom row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
  }
  // The background, then the viewport filled one way or the other.
  std::vector<uint8_t> Filled(const std::function<void()>& fill) {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
    glClear(GL_COLOR_BUFFER_BIT);
    // This viewport covers columns 2 to 8 and rows 1 to 4, leaving a border on every side where a
    // fill that spills over would show. The clear above is not limited by the viewport and reaches
    // the border too.
    glViewport(2, 1, 7, 4);
    fill();
    glFinish();
    return Pixels();
  }
  static void Quad(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100, 100, -100, 100, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4ub(r, g, b, a);
    glBegin(GL_QUADS);
    // The corners reach y = 150 and -150 where the projection ends at 100 and -100, so clipping
    // trims the quad to the viewport's exact height.
    glVertex3f(-100, 150, 0);
    glVertex3f(100, 150, 0);
    glVertex3f(100, -150, 0);
    glVertex3f(-100, -150, 0);
    glEnd();
  }
  TestGlWindow window{kWidth, kHeight};
  HGLRC rc = nullptr;
};

TEST_F(PlainFillTest, ClearGivesTheQuadsPixelsInsideTheViewportOnly) {
  const uint8_t colours[][4] = {{0, 0, 0, 255}, {117, 156, 233, 255}, {255, 1, 128, 235}, {3, 250, 77, 0}};
  for (const auto& c : colours) {
    const auto quad = Filled([&] { Quad(c[0], c[1], c[2], c[3]); });
    bool cleared = false;
    const auto fill = Filled([&] { cleared = GlFillViewportWithColour(c[0], c[1], c[2], c[3]); });
    ASSERT_TRUE(cleared);
    EXPECT_EQ(fill, quad) << int(c[0]) << " " << int(c[1]) << " " << int(c[2]) << " " << int(c[3]);
    // Outside the viewport (the corner pixel) the background stays.
    const auto background = Filled([] {});
    EXPECT_EQ(std::vector<uint8_t>(fill.begin(), fill.begin() + 4),
              std::vector<uint8_t>(background.begin(), background.begin() + 4));
    // Pixel 13 + 2 = 15 is column 2 of row 1, the viewport's first pixel, at bytes 60 to 63. None
    // of the four colours equals the background, so a fill that did nothing would fail here.
    EXPECT_NE(std::vector<uint8_t>(fill.begin() + 4 * (kWidth + 2), fill.begin() + 4 * (kWidth + 3)),
              std::vector<uint8_t>(background.begin() + 4 * (kWidth + 2), background.begin() + 4 * (kWidth + 3)));
  }
}

TEST_F(PlainFillTest, ClearColourAndScissorArePutBack) {
  glScissor(1, 2, 3, 4);
  glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  ASSERT_TRUE(GlFillViewportWithColour(9, 8, 7, 6));
  GLint box[4];
  GLfloat clear[4];
  glGetIntegerv(GL_SCISSOR_BOX, box);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{1, 2, 3, 4}));
  // These values are exact in binary floating point, so the restored colour can be compared for
  // equality.
  EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(PlainFillTest, StateThatChangesTheQuadLeavesTheFillToIt) {
  const std::vector<std::function<void()>> states = {
      [] { glEnable(GL_LIGHTING); },
      [] { glEnable(GL_BLEND); },
      [] { glEnable(GL_FOG); },
      [] { glEnable(GL_STENCIL_TEST); },
      [] { glEnable(GL_TEXTURE_2D); },
      [] { glEnable(GL_CULL_FACE); },
      [] { glEnable(GL_CLIP_PLANE0); },
      [] { glEnable(GL_SCISSOR_TEST); },
      [] { glEnable(GL_DEPTH_TEST); },
      [] { glPolygonMode(GL_BACK, GL_LINE); },
  };
  for (size_t i = 0; i < states.size(); ++i) {
    // Each case starts again from the fixture's settings, as the matching pop also undoes the
    // viewport and clear colour set in Filled().
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    states[i]();
    // The reference image is made under the same changed state, so whatever that state does to the
    // background clear is in both images.
    const auto before = Filled([] {});
    bool cleared = true;
    const auto after = Filled([&] { cleared = GlFillViewportWithColour(200, 100, 50, 255); });
    glPopAttrib();
    EXPECT_FALSE(cleared) << i;
    EXPECT_EQ(after, before) << i;
  }
  // While a list records, a clear would be replayed under whatever state the replay finds.
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  // State queries run at once even while a list is being compiled, so the check sees the list's
  // number and refuses.
  EXPECT_FALSE(GlFillViewportWithColour(200, 100, 50, 255));
  glEndList();
  glDeleteLists(list, 1);
  EXPECT_TRUE(GlFlatQuadIsAClear());
}

}  // namespace
