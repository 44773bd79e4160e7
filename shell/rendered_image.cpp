/*
 * Keeps an off-screen copy of the front GL buffer in RenderedImage. BlitRenderedImage drops the
 * previous copy, makes a new DC for the 3D window, reads the pixels through ReadFrame and draws
 * them into that DC. RenderedImage holds the DC until FreeRenderedImage releases it and nulls both
 * handles, so a second call does nothing.
 */
#include "shell/rendered_image.h"

#include <cstdlib>
#include <vector>

#include "core/design.h"
#include "platform/gdi/gdi.h"
#include "platform/gl/gl.h"
#include "shell/drawing.h"
#include "view3d/window/view3d_window.h"

RenderedImageCopy RenderedImage{nullptr, nullptr};

namespace {

// The GL picture as a bottom-up 24-bit DIB (BGR, rows padded to 4 bytes).
bool ReadFrame(BITMAPINFO* info, std::vector<BYTE>* bits) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  int width = 0, height = 0;
  if (HWND window = GlCurrentWindow(); !window || !GetGLWindowSize(window, &width, &height)) return false;
  if (width <= 0 || height <= 0) return false;
  // Rounds the row up to a multiple of 4 bytes: width 5 has 15 bytes of pixels and a stride of 16.
  // The pack alignment set below makes GL write the same padding.
  const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
  bits->assign(stride * size_t(height), 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadBuffer(GL_FRONT);
  glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, bits->data());
  *info = BITMAPINFO{};
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = width;
  info->bmiHeader.biHeight = height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = 24;
  info->bmiHeader.biSizeImage = DWORD(bits->size());
  return true;
}

}  // namespace

void FreeRenderedImage() {
  if (RenderedImage.dc && RenderedImage.oldBitmap) {
    FreeOffscreenDC(RenderedImage.dc, RenderedImage.oldBitmap);
    RenderedImage = {nullptr, nullptr};
  }
}

void BlitRenderedImage() {
  if (!ActiveSettings() || !View3DWindow) return;
  FreeRenderedImage();
  HBITMAP old = nullptr;
  HDC dc = CreateOffscreenDC(View3DWindow, &old, true);
  // Stored before the read, so that after a failed read the next FreeRenderedImage can still
  // release the DC.
  RenderedImage = {dc, old};
  if (!dc || !wglGetCurrentContext()) return;
  BITMAPINFO info{};
  std::vector<BYTE> bits;
  if (!ReadFrame(&info, &bits)) return;
  SetDIBitsToDevice(dc, 0, 0, DWORD(info.bmiHeader.biWidth), DWORD(info.bmiHeader.biHeight), 0, 0, 0,
                    UINT(info.bmiHeader.biHeight), bits.data(), &info, DIB_RGB_COLORS);
}
