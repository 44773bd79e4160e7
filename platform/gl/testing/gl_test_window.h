// A stand-in for a GL window in tests: a client-area surface owned by the test, served to
// the GL code through WindowSurfaceServices, with a DC that names the window. The window layer's
// own services come back when it goes, so later windows of the test program draw as usual; while
// it lives, the windows it does not stand in for keep their surfaces through those services.
#pragma once

#include <vector>

#include "platform/gdi/surface.h"
#include "platform/gl/gl.h"

class TestGlWindow {
 public:
  TestGlWindow(int width, int height);
  ~TestGlWindow();
  TestGlWindow(const TestGlWindow&) = delete;
  TestGlWindow& operator=(const TestGlWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  HDC dc() const { return dc_; }
  // Changes the client size (the backing image is reallocated, as a window's is).
  void Resize(int width, int height);
  // A hidden window shows no surface.
  void SetHidden(bool hidden) { hidden_ = hidden; }
  // The surface pixel at (x, y), top-down, 0xFFRRGGBB.
  uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * surface_.stride + x]; }
  GdiSurface* surface() { return hidden_ ? nullptr : &surface_; }
  // The rectangles reported as changed.
  std::vector<RECT> changes;

  // Chooses the format the 3D windows ask for, sets it and creates a context; null on failure.
  HGLRC CreateContext();
  // The same, and makes the context current.
  HGLRC CreateCurrentContext();

 private:
  // The services before this window's, given back when it goes.
  WindowSurfaceServices previous_;
  HWND hwnd_;
  HDC dc_ = nullptr;
  bool hidden_ = false;
  std::vector<uint32_t> pixels_;
  GdiSurface surface_;
};

// The descriptor the 3D windows pass to ChoosePixelFormat.
PIXELFORMATDESCRIPTOR WindowPixelFormatRequest();

// The current GL picture's pixel at (x, y) in GL coordinates (bottom-up), as 0xRRGGBB.
uint32_t ReadGlPixel(int x, int y);
// A viewport of width x height with one unit per pixel, origin bottom-left, z in [-1, 1].
void UsePixelProjection(int width, int height);
// An axis-aligned rectangle at depth z, in the current projection.
void FillRect(float x0, float y0, float x1, float y1, float z = 0.0f);
