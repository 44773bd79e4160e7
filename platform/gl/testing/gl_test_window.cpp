#include "platform/gl/testing/gl_test_window.h"

#include <map>

namespace {

std::map<HWND, TestGlWindow*>& Registry() {
  static std::map<HWND, TestGlWindow*> windows;
  return windows;
}

// The services in force before the first stand-in window: real windows of the same program keep
// their surfaces through them while stand-ins exist.
WindowSurfaceServices g_outer;

GdiSurface* SurfaceOf(HWND hwnd) {
  auto it = Registry().find(hwnd);
  if (it != Registry().end()) return it->second->surface();
  return g_outer.surfaceOf ? g_outer.surfaceOf(hwnd) : nullptr;
}

void SurfaceChanged(HWND hwnd, const RECT* changed) {
  auto it = Registry().find(hwnd);
  if (it == Registry().end()) {
    if (g_outer.surfaceChanged) g_outer.surfaceChanged(hwnd, changed);
    return;
  }
  if (changed) it->second->changes.push_back(*changed);
}

uintptr_t g_nextWindow = 0x5000;

}  // namespace

TestGlWindow::TestGlWindow(int width, int height)
    : previous_(GetWindowSurfaceServices()), hwnd_(reinterpret_cast<HWND>(g_nextWindow++)) {
  if (Registry().empty()) g_outer = previous_;
  WindowSurfaceServices services;
  services.surfaceOf = SurfaceOf;
  services.surfaceChanged = SurfaceChanged;
  SetWindowSurfaceServices(services);
  Registry()[hwnd_] = this;
  Resize(width, height);
  dc_ = GdiCreateSurfaceDC(&surface_, hwnd_);
}

TestGlWindow::~TestGlWindow() {
  GdiDestroySurfaceDC(dc_);
  Registry().erase(hwnd_);
  SetWindowSurfaceServices(previous_);
}

void TestGlWindow::Resize(int width, int height) {
  pixels_.assign(static_cast<size_t>(width) * height, 0xFF000000u);
  // assign may move the storage, so the pointer is taken again.
  surface_.bits = pixels_.data();
  surface_.width = width;
  surface_.height = height;
  surface_.stride = width;
}

HGLRC TestGlWindow::CreateContext() {
  const PIXELFORMATDESCRIPTOR pfd = WindowPixelFormatRequest();
  const int format = ChoosePixelFormat(dc_, &pfd);
  if (format == 0 || !SetPixelFormat(dc_, format, &pfd)) return nullptr;
  return wglCreateContext(dc_);
}

HGLRC TestGlWindow::CreateCurrentContext() {
  HGLRC rc = CreateContext();
  if (rc && !wglMakeCurrent(dc_, rc)) {
    wglDeleteContext(rc);
    return nullptr;
  }
  return rc;
}

PIXELFORMATDESCRIPTOR WindowPixelFormatRequest() {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cAccumBits = 32;
  pfd.cDepthBits = 32;
  pfd.cStencilBits = 8;
  pfd.iLayerType = PFD_MAIN_PLANE;
  return pfd;
}

uint32_t ReadGlPixel(int x, int y) {
  GLubyte rgb[4] = {};
  // Stays set after the call.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  return (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
}

void UsePixelProjection(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  // Left on the modelview matrix, so a caller's glTranslatef moves the drawing.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void FillRect(float x0, float y0, float x1, float y1, float z) {
  glBegin(GL_QUADS);
  glVertex3f(x0, y0, z);
  glVertex3f(x1, y0, z);
  glVertex3f(x1, y1, z);
  glVertex3f(x0, y1, z);
  glEnd();
}
