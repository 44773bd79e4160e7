/*
 * Keeps a copy of the current GL frame in a memory DC, releasing the previous copy before making
 * the next.
 */
#include "view3d/window/least_rendered_image.h"

#include <cstdlib>

#include "core/design.h"
#include "platform/gdi/gdi.h"
#include "platform/gl/gl.h"
#include "view3d/window/frame_capture.h"

RenderedImageRecord RenderedImage = {nullptr, nullptr, nullptr};

void FreeRenderedImage() {
  if (RenderedImage.dc && RenderedImage.bitmap) {
    // A bitmap cannot be deleted while selected into a DC, so the old one goes back first.
    SelectObject(RenderedImage.dc, RenderedImage.oldBitmap);
    DeleteObject(RenderedImage.bitmap);
    DeleteDC(RenderedImage.dc);
  }
  RenderedImage = {nullptr, nullptr, nullptr};
}

void BlitRenderedImage() {
  // Without a design or a current context the previous image is kept.
  if (!ActiveDesign || !ActiveDesign->settings || !wglGetCurrentContext()) return;
  FreeRenderedImage();
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] <= 0 || viewport[3] <= 0) return;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = dc ? CreateCompatibleBitmap(dc, viewport[2], viewport[3]) : nullptr;
  if (!bitmap) {
    if (dc) DeleteDC(dc);
    return;
  }
  // Recorded before the capture, so the next free releases both handles even if no pixels arrive.
  RenderedImage = {dc, bitmap, static_cast<HBITMAP>(SelectObject(dc, bitmap))};
  BITMAPINFOHEADER* header = nullptr;
  BYTE* pixels = CaptureFrameToDib(&header);
  if (!pixels) return;
  SetDIBitsToDevice(dc, 0, 0, header->biWidth, header->biHeight, 0, 0, 0, header->biHeight, pixels,
                    reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS);
  // The pixels and the header are separate allocations, both released here.
  std::free(pixels);
  std::free(header);
}
