// Bitmaps, DIB sections and device-independent bits.
#include <cstring>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

void BitmapObj::syncFromDib() {}
void BitmapObj::syncToDib(const RECT*) {}

}  // namespace gdi

using namespace gdi;

namespace {

HBITMAP newBitmap(int w, int h, int bitsPixel) {
  if (w <= 0 || h <= 0 || w > 32768 || h > 32768 || int64_t(w) * h > (int64_t(1) << 28)) return nullptr;
  auto b = std::make_unique<BitmapObj>();
  b->width = w;
  b->height = h;
  b->bitsPixel = bitsPixel;
  b->store.assign(size_t(w) * size_t(h), bitsPixel == 1 ? 0xFFFFFFFFu : 0xFF000000u);
  b->surface = GdiSurface{b->store.data(), w, h, w};
  return static_cast<HBITMAP>(addObject(std::move(b)));
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!getDc(dc)) return nullptr;
  return newBitmap(width, height, 32);
}
