/*
 * Turns an RGB image into the padded BGR rows GDI expects, then stretches such a picture into a
 * box. The converted picture owns its bytes, so it can be drawn repeatedly and outlive the image.
 * An empty image yields an empty picture, which drawing skips.
 */
#include "platform/image/picture_draw.h"

#include <algorithm>

FittedPicture ImgToFittedPicture(const RgbImage& image) {
  FittedPicture picture;
  if (image.empty()) return picture;
  const int w = image.width, h = image.height;
  // Rounds up to a multiple of 4: 5 pixels need 15 bytes and take 16.
  const size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
  picture.width = w, picture.height = h;
  picture.dibRows.assign(row * size_t(h), 0);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = image.row(y);
    uint8_t* dst = picture.dibRows.data() + size_t(h - 1 - y) * row;
    for (int x = 0; x < w; ++x, src += 3, dst += 3) dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
  }
  return picture;
}

void ImgDrawFitted(HDC dc, const RECT& box, const FittedPicture& picture, int stretchMode) {
  const int bw = box.right - box.left, bh = box.bottom - box.top;
  if (picture.empty() || bw <= 0 || bh <= 0) return;
  // The smaller ratio fits both sides: 200 x 100 in a 100 x 100 box becomes 100 x 50, 25 below the
  // top.
  const double scale = std::min(double(bw) / picture.width, double(bh) / picture.height);
  const int w = std::max(1, int(picture.width * scale)), h = std::max(1, int(picture.height * scale));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(dc, stretchMode);
  StretchDIBits(dc, box.left + (bw - w) / 2, box.top + (bh - h) / 2, w, h, 0, 0, picture.width, picture.height,
                picture.dibRows.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}
