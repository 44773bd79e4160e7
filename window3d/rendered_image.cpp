/*
 * Keeps one copy of the presented 3D picture in a memory DC. BlitRenderedImage sizes the bitmap to
 * the GL viewport, then fills it from the presented picture or, failing that, from the colour
 * buffer. FreeRenderedImage empties the shared record, which is also the state left when no bitmap
 * can be made.
 */
#include "window3d/rendered_image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/records/design.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/gl/gl.h"

RenderedImageCopy RenderedImage = {nullptr, nullptr, nullptr};

void FreeRenderedImage() {
  if (RenderedImage.dc && RenderedImage.bitmap) {
    // A bitmap cannot be deleted while selected into a DC, so the original one goes back first.
    SelectObject(RenderedImage.dc, RenderedImage.oldBitmap);
    DeleteObject(RenderedImage.bitmap);
    DeleteDC(RenderedImage.dc);
  }
  RenderedImage = {nullptr, nullptr, nullptr};
}

void BlitRenderedImage() {
  if (!ActiveDesign || !ActiveDesign->settings || !wglGetCurrentContext()) return;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int width = viewport[2], height = viewport[3];
  if (width <= 0 || height <= 0) {
    FreeRenderedImage();
    return;
  }
  // The bitmap of the previous frame is kept when the size has not changed.
  BITMAP kept{};
  if (!RenderedImage.bitmap || !GetObject(RenderedImage.bitmap, sizeof kept, &kept) || kept.bmWidth != width ||
      kept.bmHeight != height) {
    FreeRenderedImage();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = dc ? CreateCompatibleBitmap(dc, width, height) : nullptr;
    if (!bitmap) {
      if (dc) DeleteDC(dc);
      return;
    }
    // The displaced bitmap is kept because FreeRenderedImage must select it again.
    RenderedImage = {dc, bitmap, static_cast<HBITMAP>(SelectObject(dc, bitmap))};
  }
  // The picture the frame just presented (this is called right after the swap) goes straight into
  // the bitmap's pixels; else the colour buffer is read from GL as 32-bit rows, turned top-down.
  glFinish();
  HWND window = GlCurrentWindow();
  GdiSurface* pixels = GdiSurfaceOfBitmap(RenderedImage.bitmap);
  // The direct copy needs a viewport at the origin and a surface of exactly its size.
  if (viewport[0] == 0 && viewport[1] == 0 && window && pixels && pixels->width == width && pixels->height == height &&
      GetPresentedGLPicture(window, pixels->bits, width, height, pixels->stride))
    return;
  std::vector<uint32_t> rows(static_cast<size_t>(width) * height);
  GLint alignment = 4, rowLength = 0;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
  // Pack settings left by other code would shift or pad the rows and could overrun the vector;
  // they are restored after the read.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(viewport[0], viewport[1], width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
  // With height 5, rows 0 and 1 trade places with 4 and 3, and row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rows.begin() + static_cast<ptrdiff_t>(y) * width, rows.begin() + static_cast<ptrdiff_t>(y + 1) * width,
                     rows.begin() + static_cast<ptrdiff_t>(height - 1 - y) * width);
  // Forces full alpha whatever the buffer held: 0x00336699 becomes 0xFF336699.
  for (uint32_t& pixel : rows) pixel |= 0xFF000000u;
  SetBitmapBits(RenderedImage.bitmap, static_cast<DWORD>(rows.size() * sizeof(uint32_t)), rows.data());
}
