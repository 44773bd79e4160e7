/*
 * Checks that GL calls made while a GlRecorder lives are logged by name with their arguments as
 * doubles, including those GLU makes itself. By default the calls also reach the renderer, so the
 * first test reads a pixel back; with kRecordOnly the picture must stay as SetUp cleared it. The
 * recorder's scope sets what is logged, so each test creates it only after the fixture has made a
 * context current.
 */
#include "platform/gl/testing/gl_recorder.h"

#include <gtest/gtest.h>

#include "platform/gl/testing/gl_test_window.h"

namespace {

class GlRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc = window.CreateCurrentContext();
    ASSERT_NE(rc, nullptr);
    UsePixelProjection(16, 16);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void TearDown() override { wglDeleteContext(rc); }
  TestGlWindow window{16, 16};
  HGLRC rc = nullptr;
};

TEST_F(GlRecorderTest, LogsProgramAndGluCallsWithTheirArgumentsAndStillDraws) {
  GlRecorder recorder;
  glViewport(0, 0, 16, 16);
  glColor3ub(255, 0, 0);
  glBegin(GL_QUADS);
  glVertex4f(0, 0, 0, 1);
  glVertex4f(8, 0, 0, 1);
  glVertex4f(8, 8, 0, 0.5f);  // w = 1 - z/D puts this corner at (16, 16)
  glVertex4f(0, 8, 0, 1);
  glEnd();
  const GLdouble plane[4] = {1, 0, 0, -2};
  glClipPlane(GL_CLIP_PLANE0, plane);
  GLUquadric* quadric = gluNewQuadric();
  gluDisk(quadric, 0, 2, 6, 1);
  gluDeleteQuadric(quadric);

  const std::vector<GlCall> vertices = recorder.CallsNamed("glVertex4f");
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_EQ(vertices[2].args, (std::vector<double>{8, 8, 0, 0.5}));
  // Index 0 is glViewport: the fixture's own calls came before the recorder and are not in the
  // log.
  EXPECT_EQ(recorder.calls()[0].args, (std::vector<double>{0, 0, 16, 16}));
  EXPECT_EQ(recorder.calls()[1].args, (std::vector<double>{255, 0, 0}));
  EXPECT_EQ(recorder.CallsNamed("glClipPlane")[0].args, (std::vector<double>{GL_CLIP_PLANE0, 1, 0, 0, -2}));
  EXPECT_GE(recorder.Count("glBegin"), 2u);  // the quad and GLU's disk
  // Counts both vertex calls together, so the test does not depend on which one GLU's disk uses.
  EXPECT_GT(recorder.Count("glVertex2f") + recorder.Count("glVertex3f"), 6u);
  // This pixel is outside the 8 x 8 square and is red only because w = 0.5 moved the corner out to
  // 8 / 0.5 = 16.
  EXPECT_EQ(ReadGlPixel(13, 13), 0xFF0000u);  // the calls reached the renderer
}

TEST_F(GlRecorderTest, RecordOnlyLeavesThePictureAndEndsWithTheRecorder) {
  {
    GlRecorder recorder(GlRecorder::kRecordOnly);
    glColor3ub(255, 255, 255);
    FillRect(0, 0, 16, 16);
    EXPECT_EQ(recorder.Count("glVertex3f"), 4u);
    recorder.Clear();
    EXPECT_TRUE(recorder.calls().empty());
  }
  // Still the black of SetUp, though a white rectangle was recorded over it.
  EXPECT_EQ(ReadGlPixel(5, 5), 0x000000u);
  GlRecorder later;
  glFinish();
  // One call, the glFinish: nothing carries over from the recorder that ended above.
  EXPECT_EQ(later.calls().size(), 1u);
}

}  // namespace
