// Truevision TGA: colour-mapped (8-bit indices), true-colour (15/16/24/32-bit) and grey
// pictures, uncompressed or run-length encoded, with either vertical origin; writing
// uncompressed 24-bit with the origin at the bottom left.
#include <algorithm>

#include "platform/image/image.h"
#include "platform/image/image_internal.h"
#include "platform/image/image_ops.h"

using namespace imgdetail;

namespace {

// Converts one stored pixel of `bytes` bytes (little-endian BGR order) to RGB.
void StoredToRgb(const uint8_t* p, int bytes, uint8_t* rgb) {
  if (bytes >= 3) {
    rgb[0] = p[2], rgb[1] = p[1], rgb[2] = p[0];
  } else if (bytes == 2) {
    unsigned v = p[0] | p[1] << 8;
    rgb[0] = uint8_t((((v >> 10) & 31) * 255 + 15) / 31);
    rgb[1] = uint8_t((((v >> 5) & 31) * 255 + 15) / 31);
    rgb[2] = uint8_t(((v & 31) * 255 + 15) / 31);
  } else {
    rgb[0] = rgb[1] = rgb[2] = p[0];
  }
}

}  // namespace

bool ImgReadTga(const ImgSource& src, RgbImage* out, ImgStatus* status) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output image");
  *out = RgbImage();
  ByteReader r(src.data(), src.size());
  unsigned idLength = r.u8(), cmapType = r.u8(), type = r.u8();
  unsigned cmapFirst = r.u16le(), cmapLength = r.u16le(), cmapBits = r.u8();
  r.skip(4);  // origin
  unsigned width = r.u16le(), height = r.u16le(), depth = r.u8(), descriptor = r.u8();
  if (!r.ok()) return Fail(status, ImgError::Truncated, "TGA header cut short");

  bool rle = type >= 9;
  unsigned kind = rle ? type - 8 : type;  // 1 colour-mapped, 2 true colour, 3 grey
  if (cmapType > 1 || (kind != 1 && kind != 2 && kind != 3))
    return Fail(status, ImgError::Unsupported, "TGA image type %u", type);
  if (kind == 1 && (cmapType != 1 || depth != 8))
    return Fail(status, ImgError::Unsupported, "TGA colour map with %u-bit indices", depth);
  if (kind == 2 && depth != 15 && depth != 16 && depth != 24 && depth != 32)
    return Fail(status, ImgError::Unsupported, "TGA true colour of %u bits", depth);
  if (kind == 3 && depth != 8) return Fail(status, ImgError::Unsupported, "TGA grey of %u bits", depth);
  if (!CheckSize(width, height, status)) return false;

  if (!r.skip(idLength)) return Fail(status, ImgError::Truncated, "TGA image id cut short");
  Palette palette;
  if (cmapType == 1) {
    if (cmapBits != 15 && cmapBits != 16 && cmapBits != 24 && cmapBits != 32)
      return Fail(status, ImgError::Corrupt, "TGA colour map of %u-bit entries", cmapBits);
    size_t entry = (cmapBits + 7) / 8;
    if (!r.has(entry * cmapLength)) return Fail(status, ImgError::Truncated, "TGA colour map cut short");
    // Index i refers to map entry i - first; entries beyond 256 indices are never used.
    for (unsigned i = 0; i < cmapLength; ++i, r.skip(entry)) {
      unsigned index = cmapFirst + i;
      if (index < 256) StoredToRgb(r.here(), int(entry), palette.rgb[index]);
    }
    palette.count = int(std::min(256u, cmapFirst + cmapLength));
  }

  const int bytes = int(depth + 7) / 8;
  const size_t pixelCount = size_t(width) * height;
  if (!rle && !r.has(pixelCount * bytes))
    return Fail(status, ImgError::Truncated, "TGA pixels cut short");
  // Each RLE packet covers at most 128 pixels with at least 2 bytes.
  if (rle && r.remaining() < (pixelCount + 127) / 128 * 2)
    return Fail(status, ImgError::Truncated, "TGA RLE data too short for the picture");
  if (!ImgAllocate(out, width, height, status)) return false;

  auto toRgb = [&](const uint8_t* p, uint8_t* dst) {
    if (kind == 1) std::memcpy(dst, palette.at(p[0]), 3);
    else StoredToRgb(p, bytes, dst);
  };
  // Pixels arrive in storage order; they are placed in display order at the end.
  uint8_t* dst = out->pixels.data();
  size_t done = 0;
  while (done < pixelCount) {
    if (!rle) {
      toRgb(r.here(), dst);
      r.skip(size_t(bytes));
      dst += 3, ++done;
      continue;
    }
    unsigned header = r.u8();
    size_t count = std::min<size_t>((header & 0x7F) + 1, pixelCount - done);
    if (header & 0x80) {
      if (!r.has(size_t(bytes))) return FailImage(out, status, ImgError::Truncated, "TGA RLE run cut short");
      uint8_t rgb[3];
      toRgb(r.here(), rgb);
      r.skip(size_t(bytes));
      for (size_t i = 0; i < count; ++i, dst += 3) std::memcpy(dst, rgb, 3);
    } else {
      if (!r.ok() || !r.has(count * bytes))
        return FailImage(out, status, ImgError::Truncated, "TGA RLE literal cut short");
      for (size_t i = 0; i < count; ++i, dst += 3, r.skip(size_t(bytes))) toRgb(r.here(), dst);
    }
    done += count;
  }
  if (descriptor & 0x10) ImgFlipHorizontal(out);  // stored right to left
  if (!(descriptor & 0x20)) FlipRows(out);  // stored from the bottom row up
  return Succeed(status);
}

bool ImgEncodeTga(const RgbImage& image, std::vector<uint8_t>* out, ImgStatus* status) {
  if (!CheckWritable(image, out, status)) return false;
  if (image.width > 0xFFFF || image.height > 0xFFFF)
    return Fail(status, ImgError::BadArgument, "TGA sides are limited to 65535");
  std::vector<uint8_t>& v = *out;
  v.reserve(18 + image.pixels.size());
  Put8(v, 0), Put8(v, 0), Put8(v, 2);    // no id, no colour map, uncompressed true colour
  Put16le(v, 0), Put16le(v, 0), Put8(v, 0);
  Put16le(v, 0), Put16le(v, 0);          // origin
  Put16le(v, unsigned(image.width)), Put16le(v, unsigned(image.height));
  Put8(v, 24), Put8(v, 0);               // 24 bits, bottom-left origin, no alpha
  for (int y = image.height - 1; y >= 0; --y) {
    const uint8_t* s = image.row(y);
    for (int x = 0; x < image.width; ++x, s += 3) Put8(v, s[2]), Put8(v, s[1]), Put8(v, s[0]);
  }
  return Succeed(status);
}
