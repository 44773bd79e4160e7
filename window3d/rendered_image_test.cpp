/*
 * Draws a known three-colour picture with OpenGL in a real window, has BlitRenderedImage copy the
 * frame, and reads pixels back through GDI to check that colours, rows and columns are in place.
 * The test sets View3DWindow and makes the GL context current before the copy, and clears both
 * again before the context and window are destroyed.
 */
#include "window3d/rendered_image.h"

#include <gtest/gtest.h>

#include "core/testing/design_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/gl/gl.h"
#include "platform/ui/app.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/window.h"
#include "services/view3d_window.h"

namespace {

TEST(RenderedImageTest, CopyKeepsTheFramesPixels) {
  casarix::PlatformInit();  // the window layer serves the windows' pictures to GL
  ScopedActiveDesign design;
  casarix::testing::RegisterTestClass("RenderedImageTest3D", CS_OWNDC);
  HWND window = CreateWindowEx(0, "RenderedImageTest3D", "3D", WS_POPUP | WS_VISIBLE, 0, 0, 41, 30, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  UpdateWindow(window);
  HDC dc = GetDC(window);
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 32;
  pfd.cStencilBits = 8;
  const int format = ChoosePixelFormat(dc, &pfd);
  ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
  HGLRC rc = wglCreateContext(dc);
  ASSERT_TRUE(wglMakeCurrent(dc, rc));
  View3DWindow = window;
  RECT client{};
  GetClientRect(window, &client);
  const int w = client.right, h = client.bottom;
  // The popup style adds no border, so the client keeps all 41 columns; in a 24-bit bitmap such a
  // row takes 123 bytes and is padded to 124.
  ASSERT_EQ(w % 4, 1);
  // Left half red, right half blue, one green pixel at the top left (an odd width tests the
  // padding of the rows).
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit is one pixel and y grows upward, so the strip from h - 1 to h is the row that GDI
  // reads as y = 0.
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3ub(255, 0, 0);
  glRecti(0, 0, w / 2, h);
  glColor3ub(0, 255, 0);
  glRecti(0, h - 1, 1, h);
  SwapBuffers(dc);
  BlitRenderedImage();
  ASSERT_NE(RenderedImage.dc, nullptr);
  EXPECT_EQ(GetPixel(RenderedImage.dc, 0, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(RenderedImage.dc, 1, h / 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(RenderedImage.dc, w - 1, h - 1), RGB(0, 0, 255));
  FreeRenderedImage();
  EXPECT_EQ(RenderedImage.dc, nullptr);
  View3DWindow = nullptr;
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
  ReleaseDC(window, dc);
  DestroyWindow(window);
}

}  // namespace
