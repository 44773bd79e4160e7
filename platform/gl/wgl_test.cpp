#include "platform/gl/wgl.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gl/gl_backend.h"
#include "platform/gl/testing/gl_test_window.h"

namespace {

// Gives readable text in place of a null string, so a failed check prints a cause instead of
// crashing.
std::string GlString(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "(none: gl* calls do not reach OSMesa)";
}

// The offsets follow from the field sizes: two WORDs put dwFlags at 4, that DWORD puts iPixelType
// at 8, and ten single bytes later comes cAccumBits at 18. The flags add up as 1 + 4 + 8 + 16 + 32
// = 61 = 0x3D.
TEST(PixelFormatTest, DescriptorHasTheWin32Layout) {
  EXPECT_EQ(offsetof(PIXELFORMATDESCRIPTOR, dwFlags), 4u);
  EXPECT_EQ(offsetof(PIXELFORMATDESCRIPTOR, iPixelType), 8u);
  EXPECT_EQ(offsetof(PIXELFORMATDESCRIPTOR, cAccumBits), 18u);
  EXPECT_EQ(offsetof(PIXELFORMATDESCRIPTOR, cDepthBits), 23u);
  EXPECT_EQ(offsetof(PIXELFORMATDESCRIPTOR, iLayerType), 26u);
  EXPECT_EQ(offsetof(PIXELFORMATDESCRIPTOR, dwLayerMask), 28u);
  EXPECT_EQ(PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL, 0x3Du);
}

// Runs a table of requests through ChoosePixelFormat; expected is the format number, 0 where no
// format fits. The two bitmap rows with PFD_DOUBLEBUFFER differ in PFD_DOUBLEBUFFER_DONTCARE,
// which alone turns a refusal into format 2.
TEST(PixelFormatTest, ChooseFindsAFormatOnlyForWhatIsOffered) {
  struct Row {
    const char* what;
    DWORD flags;
    BYTE pixelType;
    BYTE layer;
    int expected;
  };
  const Row rows[] = {
      {"3D window", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, PFD_MAIN_PLANE, 1},
      {"single-buffered window", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, PFD_TYPE_RGBA, PFD_MAIN_PLANE, 1},
      {"bitmap with GDI", PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI, PFD_TYPE_RGBA, PFD_MAIN_PLANE, 2},
      {"bitmap, any buffering", PFD_DRAW_TO_BITMAP | PFD_DOUBLEBUFFER | PFD_DOUBLEBUFFER_DONTCARE, PFD_TYPE_RGBA,
       PFD_MAIN_PLANE, 2},
      {"double-buffered bitmap", PFD_DRAW_TO_BITMAP | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, PFD_MAIN_PLANE, 0},
      {"window and bitmap", PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP, PFD_TYPE_RGBA, PFD_MAIN_PLANE, 0},
      {"colour index", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, PFD_TYPE_COLORINDEX, PFD_MAIN_PLANE, 0},
      {"stereo", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_STEREO, PFD_TYPE_RGBA, PFD_MAIN_PLANE, 0},
      {"overlay", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, PFD_TYPE_RGBA, PFD_OVERLAY_PLANE, 0},
  };
  TestGlWindow window(8, 8);
  for (const Row& row : rows) {
    // Starts afresh for each row, so that depths and sizes stay as the 3D windows ask and just the
    // three fields below vary.
    PIXELFORMATDESCRIPTOR pfd = WindowPixelFormatRequest();
    pfd.dwFlags = row.flags;
    pfd.iPixelType = row.pixelType;
    pfd.iLayerType = row.layer;
    EXPECT_EQ(ChoosePixelFormat(window.dc(), &pfd), row.expected) << row.what;
  }
  const PIXELFORMATDESCRIPTOR pfd = WindowPixelFormatRequest();
  EXPECT_EQ(ChoosePixelFormat(nullptr, &pfd), 0);
}

// Follows one window from no format to a fixed one. The order matters: the refused calls come
// first and must leave the window free to take its real format afterwards.
TEST(PixelFormatTest, WindowKeepsItsFirstFormatAndDescribesIt) {
  TestGlWindow window(8, 8);
  EXPECT_EQ(GetPixelFormat(window.dc()), 0);
  EXPECT_EQ(wglCreateContext(window.dc()), nullptr);  // no format yet
  const PIXELFORMATDESCRIPTOR request = WindowPixelFormatRequest();
  EXPECT_FALSE(SetPixelFormat(window.dc(), 2, &request));  // a bitmap format
  EXPECT_FALSE(SetPixelFormat(window.dc(), 0, &request));
  const int format = ChoosePixelFormat(window.dc(), &request);
  ASSERT_NE(format, 0);
  EXPECT_TRUE(SetPixelFormat(window.dc(), format, &request));
  EXPECT_TRUE(SetPixelFormat(window.dc(), format, &request));
  // format + 1 is the bitmap format, refused for windows whatever was set before.
  EXPECT_FALSE(SetPixelFormat(window.dc(), format + 1, &request));
  EXPECT_EQ(GetPixelFormat(window.dc()), format);

  PIXELFORMATDESCRIPTOR pfd{};
  const int count = DescribePixelFormat(window.dc(), format, sizeof pfd, &pfd);
  EXPECT_GE(count, format);
  EXPECT_EQ(pfd.nSize, sizeof pfd);
  EXPECT_EQ(pfd.dwFlags & (PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER),
            DWORD{PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER});
  EXPECT_EQ(pfd.cDepthBits, 24);  // 32 asked, 24 given
  EXPECT_EQ(pfd.cStencilBits, 8);
  EXPECT_EQ(pfd.cAccumRedBits, 16);
  // Format numbers run from 1 to count, so both neighbours of that range give 0.
  EXPECT_EQ(DescribePixelFormat(window.dc(), 0, sizeof pfd, &pfd), 0);
  EXPECT_EQ(DescribePixelFormat(window.dc(), count + 1, sizeof pfd, &pfd), 0);
  // With a null descriptor the call returns the count alone.
  EXPECT_EQ(DescribePixelFormat(window.dc(), 1, 0, nullptr), count);
}

class GlWindowTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the context is deleted while its window still
  // exists. A test that deletes the context itself must set rc to null.
  void TearDown() override {
    if (rc) wglDeleteContext(rc);
  }
  TestGlWindow window{64, 48};
  HGLRC rc = nullptr;
};

TEST_F(GlWindowTest, ContextIsMesaAndGluCallsReachIt) {
  rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(wglGetCurrentContext(), rc);
  EXPECT_EQ(wglGetCurrentDC(), window.dc());

  const std::string renderer = GlString(GL_RENDERER);
  const std::string version = GlString(GL_VERSION);
  EXPECT_TRUE(renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos)
      << renderer;
  EXPECT_NE(version.find("Mesa"), std::string::npos) << version;

  // The global symbol scope, which libGLU's calls go through, resolves gl* to OSMesa (with the
  // EGL backend, to the GL dispatcher, which calls the current EGL context).
  Dl_info info{};
  // Looks the function up as a separately loaded library would and asks which shared object holds
  // it. If GLU's calls ended up in another GL library, its drawing would miss the context made
  // here.
  ASSERT_NE(dladdr(dlsym(RTLD_DEFAULT, "glGetTexLevelParameteriv"), &info), 0);
  // The same test program runs on either backend; the renderer says which one it was linked with.
  const bool egl = std::string(GlBackendName()) == "EGL";
  EXPECT_NE(std::string(info.dli_fname).find(egl ? "libOpenGL" : "OSMesa"), std::string::npos)
      << info.dli_fname;
  // An EGL framebuffer object has no accumulation buffer (platform/gl/accumulation.h sums instead).
  const GLint accumulationBits = egl ? 0 : 16;

  struct Bits {
    GLenum what;
    GLint expected;
  };
  // The request asked for 32 depth bits; the context is expected to have the 24 that the format
  // describes.
  for (const Bits& bits : {Bits{GL_DEPTH_BITS, 24}, Bits{GL_STENCIL_BITS, 8}, Bits{GL_ACCUM_RED_BITS, accumulationBits},
                           Bits{GL_ACCUM_ALPHA_BITS, accumulationBits}, Bits{GL_RED_BITS, 8}}) {
    GLint value = 0;
    glGetIntegerv(bits.what, &value);
    EXPECT_EQ(value, bits.expected) << std::hex << bits.what;
  }

  // Mipmaps of a non-power-of-two image: GLU scales it and loads every level through GL.
  const GLubyte image[5 * 3 * 3] = {};
  glBindTexture(GL_TEXTURE_2D, 14001);
  // GLU picks a power of two near each side, so 5 x 3 becomes 4 x 4. The levels are then 4, 2 and
  // 1 wide, which is why level 2 is expected to have width 1.
  ASSERT_EQ(gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, 5, 3, GL_RGB, GL_UNSIGNED_BYTE, image), 0);
  GLint width0 = 0, width2 = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width0);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &width2);
  EXPECT_EQ(width0, 4);
  EXPECT_EQ(width2, 1);

  // A quadric drawn by GLU lands in the picture.
  UsePixelProjection(64, 48);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3ub(0, 255, 0);
  // Moves the disk's centre to (32, 24). With radius 10 it covers that pixel and stays well clear
  // of (2, 2).
  glTranslatef(32, 24, 0);
  GLUquadric* quadric = gluNewQuadric();
  gluDisk(quadric, 0, 10, 16, 1);
  gluDeleteQuadric(quadric);
  EXPECT_EQ(ReadGlPixel(32, 24), 0x00FF00u);
  EXPECT_EQ(ReadGlPixel(2, 2), 0x000000u);
  // Also catches errors raised by the GLU calls above, as GL keeps an error until it is asked for.
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(GlWindowTest, MakeCurrentAndDeleteFollowWgl) {
  rc = window.CreateContext();
  ASSERT_NE(rc, nullptr);
  TestGlWindow plain(8, 8);  // no pixel format
  EXPECT_FALSE(wglMakeCurrent(plain.dc(), rc));
  // Handles are counted up from 1, so this value stands for one that was not handed out.
  EXPECT_FALSE(wglMakeCurrent(window.dc(), reinterpret_cast<HGLRC>(0x7777)));
  // Neither refused call may leave a context current.
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_TRUE(wglMakeCurrent(window.dc(), rc));
  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(wglGetCurrentDC(), nullptr);
  EXPECT_TRUE(wglMakeCurrent(window.dc(), rc));
  EXPECT_TRUE(wglDeleteContext(rc));
  // Deleting the current context must also unbind it.
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_FALSE(wglDeleteContext(rc));
  EXPECT_FALSE(SwapBuffers(window.dc()));  // no context any more
  // Keeps TearDown from deleting the context a second time.
  rc = nullptr;
}

TEST_F(GlWindowTest, CurrentWindowAndItsSizeFollowTheContext) {
  int w = 0, h = 0;
  EXPECT_FALSE(GetGLWindowSize(window.hwnd(), &w, &h));  // no context yet
  EXPECT_EQ(GlCurrentWindow(), nullptr);
  rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(GlCurrentWindow(), window.hwnd());
  ASSERT_TRUE(GetGLWindowSize(window.hwnd(), &w, &h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  // No GL call follows the resize: GetGLWindowSize itself must bring the current context up to
  // date.
  window.Resize(30, 20);
  ASSERT_TRUE(GetGLWindowSize(window.hwnd(), &w, &h));
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 20);
  HGLRC off = CreateOffscreenGLContext(4, 4);
  ASSERT_TRUE(MakeOffscreenGLContextCurrent(off));
  // An off-screen context is current but belongs to no window.
  EXPECT_EQ(GlCurrentWindow(), nullptr);
  DeleteOffscreenGLContext(off);
}

// Top half red, bottom half blue, a green pixel at GL (1, 0) = bottom-left area.
void DrawTestPicture(int width, int height) {
  UsePixelProjection(width, height);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3ub(255, 0, 0);
  FillRect(0, height / 2.0f, width, height);
  glColor3ub(0, 255, 0);
  FillRect(1, 0, 2, 1);
}

TEST_F(GlWindowTest, SwapBuffersPresentsThePictureTopDown) {
  rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  DrawTestPicture(64, 48);
  // glFlush does not wait for the drawing to end; the swap has to do that before it copies.
  glFlush();
  ASSERT_TRUE(SwapBuffers(window.dc()));
  EXPECT_EQ(window.Pixel(0, 0), 0xFFFF0000u);
  // The last red row: surface row 23 is GL row 47 - 23 = 24, where the red half begins. Row 24 is
  // GL row 23, the first blue one.
  EXPECT_EQ(window.Pixel(63, 23), 0xFFFF0000u);
  EXPECT_EQ(window.Pixel(0, 24), 0xFF0000FFu);
  EXPECT_EQ(window.Pixel(1, 47), 0xFF00FF00u);
  EXPECT_EQ(GetPixel(window.dc(), 1, 47), RGB(0, 255, 0));  // what the window's DC reads
  // One swap reports one rectangle, the whole 64 x 48 copy.
  ASSERT_EQ(window.changes.size(), 1u);
  EXPECT_EQ(window.changes[0].right, 64);
  EXPECT_EQ(window.changes[0].bottom, 48);

  // After the swap both buffers read the presented frame.
  for (GLenum buffer : {GL_FRONT, GL_BACK}) {
    glReadBuffer(buffer);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    EXPECT_EQ(ReadGlPixel(1, 0), 0x00FF00u);
    EXPECT_EQ(ReadGlPixel(5, 47), 0xFF0000u);
  }
}

TEST_F(GlWindowTest, ResizedWindowGetsANewBufferAndKeepsListsAndTextures) {
  rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glColor3ub(255, 255, 0);
  // Compiled, not drawn. At x = 70 to 80 it lies outside the 64-wide window, so it can show only
  // once the buffer has grown.
  FillRect(70, 30, 80, 40);
  glEndList();
  glBindTexture(GL_TEXTURE_2D, 20001);
  const GLubyte texel[3] = {1, 2, 3};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
  // Presents a frame at the old size, so the resize below meets a context already in use.
  SwapBuffers(window.dc());

  window.Resize(100, 60);
  GLint viewport[4] = {};
  // Must come before the clear: glViewport swaps in the new buffer, and anything drawn earlier
  // would be lost with the old one.
  UsePixelProjection(100, 60);  // the frame's viewport takes the new client size
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(glIsList(list));
  EXPECT_TRUE(glIsTexture(20001));
  glCallList(list);
  EXPECT_EQ(ReadGlPixel(75, 35), 0xFFFF00u);  // outside the old 64 x 48
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 100);
  window.changes.clear();
  ASSERT_TRUE(SwapBuffers(window.dc()));
  // GL row 35 of 60 is surface row 24.
  EXPECT_EQ(window.Pixel(75, 59 - 35), 0xFFFFFF00u);
  ASSERT_EQ(window.changes.size(), 1u);
  EXPECT_EQ(window.changes[0].right, 100);

  // So do making the context current and a swap (for the frame after it).
  struct Step {
    int width, height;
    bool (*take)(HDC dc, HGLRC rc);
  };
  // Each step resizes the window and then makes one call that should notice it. No glViewport is
  // issued here, so the new size can come from that call alone.
  const Step steps[] = {
      {20, 10, [](HDC dc, HGLRC rc) { return wglMakeCurrent(dc, rc) == TRUE; }},
      {30, 12, [](HDC dc, HGLRC) { return SwapBuffers(dc) == TRUE; }},
  };
  for (const Step& step : steps) {
    window.Resize(step.width, step.height);
    ASSERT_TRUE(step.take(window.dc(), rc));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SwapBuffers(window.dc());
    // The far corner turns green only if the buffer has the full new size.
    EXPECT_EQ(window.Pixel(step.width - 1, step.height - 1), 0xFF00FF00u) << step.width;
  }
}

TEST_F(GlWindowTest, HiddenWindowPictureCanBeReadBack) {
  rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  window.SetHidden(true);
  DrawTestPicture(64, 48);
  // Succeeds although there is no surface to copy to, and so nothing is reported as changed.
  EXPECT_TRUE(SwapBuffers(window.dc()));
  EXPECT_TRUE(window.changes.empty());
  glReadBuffer(GL_FRONT);
  std::vector<GLubyte> rgb(64 * 48 * 3);
  // Rows of 64 * 3 = 192 bytes divide by 4, so this alignment adds no padding and the indices
  // below need no correction.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, 64, 48, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // glReadPixels gives rows bottom-up: index 4 is the green byte of (1, 0), and 3 * (64 * 47 + 5)
  // is the red byte of (5, 47) in the top row.
  EXPECT_EQ(rgb[3 * 1 + 1], 255);           // green at (1, 0)
  EXPECT_EQ(rgb[3 * (64 * 47 + 5)], 255);   // red at the top
  EXPECT_EQ(rgb[3 * 10 + 2], 255);          // blue at the bottom
}

TEST(OffscreenGlTest, RendersAnySizeAndReadsTopDown) {
  // An odd width gives rows of 903 bytes, not a multiple of 4, so any row padding in the read-back
  // would shift the later rows.
  HGLRC rc = CreateOffscreenGLContext(301, 7);
  ASSERT_NE(rc, nullptr);
  ASSERT_TRUE(MakeOffscreenGLContextCurrent(rc));
  EXPECT_EQ(wglGetCurrentContext(), rc);
  EXPECT_EQ(wglGetCurrentDC(), nullptr);
  DrawTestPicture(301, 7);  // rows 4-6 red, 0-3 blue
  int width = 0, height = 0;
  ASSERT_TRUE(GetOffscreenGLSize(rc, &width, &height));
  std::vector<BYTE> rgb(static_cast<size_t>(width) * height * 3);
  // One byte short must be refused before anything is written.
  EXPECT_FALSE(ReadOffscreenGLRGB(rc, rgb.data(), rgb.size() - 1));
  ASSERT_TRUE(ReadOffscreenGLRGB(rc, rgb.data(), rgb.size()));
  EXPECT_EQ(rgb[0], 255);                                  // top-left red
  // Row 6 is the last of 7, and so GL row 0, where DrawTestPicture put its green pixel at x = 1.
  EXPECT_EQ(rgb[(6 * 301 + 1) * 3 + 1], 255);              // bottom row green pixel
  EXPECT_EQ(rgb[(6 * 301 + 300) * 3 + 2], 255);            // bottom-right blue

  std::vector<uint32_t> bits(4 * 4);
  // Smaller than the picture, so the copy is clipped to the top-left 4 x 4 pixels, which are red.
  GdiSurface surface{bits.data(), 4, 4, 4};
  ASSERT_TRUE(ReadOffscreenGLPixels(rc, &surface));
  EXPECT_EQ(bits[0], 0xFFFF0000u);
  EXPECT_TRUE(DeleteOffscreenGLContext(rc));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);

  // A zero side, a negative side, and a width expected to be above the renderer's limit.
  for (SIZE bad : {SIZE{0, 5}, SIZE{5, -1}, SIZE{100000, 2}}) {
    EXPECT_EQ(CreateOffscreenGLContext(bad.cx, bad.cy), nullptr) << bad.cx << "x" << bad.cy;
  }
}

TEST_F(GlWindowTest, OffscreenRenderLeavesTheWindowPictureAndSharesLists) {
  rc = window.CreateCurrentContext();
  ASSERT_NE(rc, nullptr);
  DrawTestPicture(64, 48);
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glColor3ub(255, 0, 255);
  FillRect(0, 0, 4, 4);
  glEndList();

  // Passing rc shares its display lists; without it the glCallList below would find no such list
  // in the new context.
  HGLRC offscreen = CreateOffscreenGLContext(16, 16, rc);
  ASSERT_NE(offscreen, nullptr);
  ASSERT_TRUE(MakeOffscreenGLContextCurrent(offscreen));
  UsePixelProjection(16, 16);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glCallList(list);
  EXPECT_EQ(ReadGlPixel(1, 1), 0xFF00FFu);

  ASSERT_TRUE(wglMakeCurrent(window.dc(), rc));
  // The window's picture must survive the detour: its buffer was finished when the off-screen
  // context took over and is bound again unchanged.
  EXPECT_EQ(ReadGlPixel(1, 0), 0x00FF00u);
  EXPECT_EQ(ReadGlPixel(5, 47), 0xFF0000u);
  std::vector<BYTE> rgb(16 * 16 * 3);
  ASSERT_TRUE(ReadOffscreenGLRGB(offscreen, rgb.data(), rgb.size()));  // not current: still readable
  // Top-down row 15 of 16 is GL row 0, where the list drew magenta: red 255, green 0.
  EXPECT_EQ(rgb[(15 * 16 + 1) * 3], 255);
  EXPECT_EQ(rgb[(15 * 16 + 1) * 3 + 1], 0);
  EXPECT_TRUE(DeleteOffscreenGLContext(offscreen));
  EXPECT_FALSE(DeleteOffscreenGLContext(rc));  // a window context is not an off-screen one
  // Neither deleting the other context nor the refused call may unbind the window's context.
  EXPECT_EQ(wglGetCurrentContext(), rc);
}

// Two windows of different sizes, so a mix-up of buffers shows in the size as well as in the
// colour.
TEST(GlTwoWindowsTest, EachWindowPresentsItsOwnPicture) {
  TestGlWindow first(8, 8), second(12, 6);
  HGLRC firstRc = first.CreateCurrentContext();
  ASSERT_NE(firstRc, nullptr);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Making the second context current finishes the first one's clear, which the first swap below
  // depends on.
  HGLRC secondRc = second.CreateCurrentContext();
  ASSERT_NE(secondRc, nullptr);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);

  // The first window's context is not current; its finished picture is still presented.
  ASSERT_TRUE(SwapBuffers(first.dc()));
  ASSERT_TRUE(SwapBuffers(second.dc()));
  EXPECT_EQ(first.Pixel(7, 7), 0xFFFF0000u);
  EXPECT_EQ(second.Pixel(11, 5), 0xFF0000FFu);
  // Swapping the first window must not change which context is current.
  EXPECT_EQ(wglGetCurrentContext(), secondRc);
  EXPECT_TRUE(wglDeleteContext(firstRc));
  EXPECT_TRUE(wglDeleteContext(secondRc));
}

}  // namespace
