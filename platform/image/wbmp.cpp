// Wireless bitmaps, type 0: one bit per pixel, rows padded to bytes, 1 = white.
#include "platform/image/image.h"
#include "platform/image/image_internal.h"

using namespace imgdetail;

namespace {

// A multi-byte integer: 7 bits per byte, high bit set on every byte but the last.
bool ReadMultiByte(ByteReader& r, uint32_t* value) {
  *value = 0;
  // Four bytes of 7 bits bound the value to 28 bits, so the shifts cannot overflow. For example,
  // 0x81 0x00 gives 1 << 7 | 0 = 128.
  for (int i = 0; i < 4; ++i) {
    if (!r.has(1)) return false;
    uint8_t b = r.u8();
    *value = *value << 7 | (b & 0x7F);
    if (!(b & 0x80)) return true;
  }
  return false;
}

}  // namespace

bool ImgReadWbmp(const ImgSource& src, RgbImage* out, ImgStatus* status) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output image");
  *out = RgbImage();
  ByteReader r(src.data(), src.size());
  uint32_t type = 0, width = 0, height = 0;
  // The extra has(1) covers the header byte read after the type check.
  if (!ReadMultiByte(r, &type) || !r.has(1))
    return Fail(status, ImgError::Truncated, "WBMP header cut short");
  if (type != 0) return Fail(status, ImgError::Unsupported, "WBMP type %u", type);
  if (r.u8() & 0x80) return Fail(status, ImgError::Unsupported, "WBMP with extension headers");
  if (!ReadMultiByte(r, &width) || !ReadMultiByte(r, &height))
    return Fail(status, ImgError::Truncated, "WBMP size cut short");
  if (!CheckSize(width, height, status)) return false;
  const size_t rowBytes = (size_t(width) + 7) / 8;
  // One check covers the whole picture, so the loops below read without testing bounds.
  if (!r.has(rowBytes * height)) return Fail(status, ImgError::Truncated, "WBMP pixels cut short");
  if (!ImgAllocate(out, width, height, status)) return false;
  const uint8_t* s = r.here();
  for (uint32_t y = 0; y < height; ++y, s += rowBytes) {
    uint8_t* d = out->row(int(y));
    // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 7 - 2 = 5. The
    // bit becomes 0 or 255 in all three channels.
    for (uint32_t x = 0; x < width; ++x, d += 3) d[0] = d[1] = d[2] = (s[x >> 3] >> (7 - (x & 7)) & 1) ? 255 : 0;
  }
  return Succeed(status);
}
