#include <gtest/gtest.h>

#include "view3d/jittered_frustum.h"
#include "platform/gl/gl.h"

namespace {

class JitteredFrustumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = CreateOffscreenGLContext(200, 100);
    ASSERT_NE(context_, nullptr);
    ASSERT_TRUE(MakeOffscreenGLContextCurrent(context_));
    glViewport(0, 0, 200, 100);
  }
  void TearDown() override { DeleteOffscreenGLContext(context_); }

  static void Matrix(GLenum which, GLfloat m[16]) { glGetFloatv(which, m); }

  HGLRC context_ = nullptr;
};

// glFrustum(l, r, b, t, n, f): m[0] = 2n / (r - l), m[5] = 2n / (t - b), m[8] = (r + l) / (r - l),
// m[9] = (t + b) / (t - b) in column order.
TEST_F(JitteredFrustumTest, PixelJitterShiftsTheFrustumByAFractionOfAPixel) {
  // A half-pixel shift of a 2-wide frustum over 200 pixels moves it by -0.005 in x; a quarter
  // pixel of a 2-high frustum over 100 pixels by -0.005 in y.
  JitteredFrustum(-1, 1, -1, 1, 1, 100, 0.5, 0.25, 0, 0, 10);
  GLfloat p[16], mv[16];
  Matrix(GL_PROJECTION_MATRIX, p);
  EXPECT_NEAR(p[0], 1.0f, 1e-6f);
  EXPECT_NEAR(p[5], 1.0f, 1e-6f);
  EXPECT_NEAR(p[8], -0.005f, 1e-6f);
  EXPECT_NEAR(p[9], -0.005f, 1e-6f);
  Matrix(GL_MODELVIEW_MATRIX, mv);
  EXPECT_EQ(mv[12], 0.0f);
  EXPECT_EQ(mv[13], 0.0f);
}

TEST_F(JitteredFrustumTest, EyeJitterMovesTheEyeAndKeepsTheFocusPlane) {
  // Eye offset 0.2 with near 2 and focus 10: the frustum shifts by -0.04, the eye by -0.2.
  JitteredFrustum(-1, 1, -1, 1, 2, 100, 0, 0, 0.2, -0.1, 10);
  GLfloat p[16], mv[16];
  Matrix(GL_PROJECTION_MATRIX, p);
  EXPECT_NEAR(p[8], -0.04f, 1e-6f);
  EXPECT_NEAR(p[9], 0.02f, 1e-6f);
  Matrix(GL_MODELVIEW_MATRIX, mv);
  EXPECT_NEAR(mv[12], -0.2f, 1e-6f);
  EXPECT_NEAR(mv[13], 0.1f, 1e-6f);
}

TEST_F(JitteredFrustumTest, PerspectiveOfAFieldOfView) {
  // 90 degrees at near 1: top 1, right = aspect 2.
  SetJitteredPerspective(90, 2, 1, 100, 0, 0, 0, 0, 1);
  GLfloat p[16];
  Matrix(GL_PROJECTION_MATRIX, p);
  EXPECT_NEAR(p[0], 0.5f, 1e-6f);
  EXPECT_NEAR(p[5], 1.0f, 1e-6f);
  EXPECT_NEAR(p[8], 0.0f, 1e-6f);
}

TEST_F(JitteredFrustumTest, ZeroFocusIsNotAnEyeJitter) {
  JitteredFrustum(-1, 1, -1, 1, 1, 100, 0, 0, 0.5, 0.5, 0);
  GLfloat p[16];
  Matrix(GL_PROJECTION_MATRIX, p);
  EXPECT_NEAR(p[8], 0.0f, 1e-6f);
  GLfloat mv[16];
  Matrix(GL_MODELVIEW_MATRIX, mv);
  EXPECT_NEAR(mv[12], -0.5f, 1e-6f);  // the eye still moves
}

}  // namespace
