// The pixel surfaces that device contexts draw into, and the few services the GDI and GL
// code need from the window layer. A window's backing image, a memory bitmap and an
// off-screen GL buffer are all surfaces.
#pragma once

#include "platform/wintypes.h"

// 32-bit pixels 0xFFRRGGBB (alpha always 0xFF), rows top-down, stride in pixels.
struct GdiSurface {
  uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Installed by the window layer at start-up; until then surfaceOf returns nullptr and
// surfaceChanged does nothing.
struct WindowSurfaceServices {
  GdiSurface* (*surfaceOf)(HWND hwnd) = nullptr;                   // client-area backing image
  void (*surfaceChanged)(HWND hwnd, const RECT* changed) = nullptr;  // pixels changed: show them
};
void SetWindowSurfaceServices(const WindowSurfaceServices& services);
const WindowSurfaceServices& GetWindowSurfaceServices();

// Device contexts on a surface owned by someone else (the window layer). The surface
// pointer must stay valid while the DC lives; its bits may be reallocated on resize.
HDC GdiCreateSurfaceDC(GdiSurface* surface, HWND owner);
void GdiDestroySurfaceDC(HDC dc);
// Puts every attribute back to the defaults (black pen, white brush, system font,
// R2_COPYPEN, OPAQUE, TA_LEFT|TA_TOP, origins 0, no clip region).
void GdiResetDC(HDC dc);
// The window layer's clip (the update rectangle inside BeginPaint), in device pixels;
// nullptr removes it. Combined with the region chosen by SelectClipRgn.
void GdiSetSystemClip(HDC dc, const RECT* clip);
HWND WindowFromDC(HDC dc);
