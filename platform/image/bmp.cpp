// Windows bitmap files: reading 1, 4, 8, 16, 24 and 32-bit pictures (uncompressed, RLE8,
// RLE4 and bit fields; top-down and bottom-up) and writing 24-bit ones.
#include <algorithm>
#include <bit>

#include "platform/image/image.h"
#include "platform/image/image_internal.h"

using namespace imgdetail;

namespace {

constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;

// One colour channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  // A zero mask has no lowest set bit: countr_zero would give 32, too far to shift a 32-bit value,
  // so the shift stays 0.
  explicit Channel(uint32_t m) : mask(m), shift(m ? std::countr_zero(m) : 0) {}
  uint8_t get(uint32_t pixel) const {
    if (!mask) return 0;
    // Rounded to the nearest 8-bit level, for narrow and wide fields alike (a mask with gaps
    // scales by the largest value it can hold).
    uint64_t v = (pixel & mask) >> shift, top = mask >> shift;
    // For a 5-bit field top is 31, so 16 becomes (4080 + 15) / 31 = 132 and 31 becomes 255. The
    // sums are 64-bit because a wide mask times 255 outgrows 32 bits.
    return uint8_t((v * 255 + top / 2) / top);
  }
};

// Decodes RLE8 or RLE4 data into palette indices, bottom row first. Runs that go past the end
// of a row are clipped; the decoder never writes outside the index block.
bool DecodeRle(ByteReader& r, bool four, int width, int height, std::vector<uint8_t>* indices,
               ImgStatus* status) {
  int x = 0, y = 0;
  // x stops at width, so surplus pixels of a run are dropped until an end-of-row code starts the
  // next row.
  auto put = [&](unsigned value) {
    if (x < width && y < height) (*indices)[size_t(y) * width + x] = uint8_t(value);
    if (x < width) ++x;
  };
  while (y < height) {
    if (!r.has(2)) return Fail(status, ImgError::Truncated, "RLE data ends before the picture");
    unsigned count = r.u8(), value = r.u8();
    if (count > 0) {
      // An RLE4 run alternates the two halves of its byte: count 5 with value 0x12 gives 1 2 1 2
      // 1.
      for (unsigned i = 0; i < count; ++i) put(four ? (i & 1 ? value & 15 : value >> 4) : value);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      // End of picture: pixels not reached keep index 0, which the caller filled in.
      break;
    } else if (value == 2) {
      unsigned dx = r.u8(), dy = r.u8();
      if (!r.ok()) return Fail(status, ImgError::Truncated, "RLE delta cut short");
      // A delta moves right and up without drawing. x is held to the width; y may pass the height,
      // and the loop then ends.
      x = std::min(width, x + int(dx));
      y += int(dy);
    } else {
      // Two RLE4 pixels share a byte, the odd one rounding up: 5 pixels take 3 bytes, and the pad
      // makes 4.
      size_t bytes = four ? (value + 1) / 2 : value;
      if (!r.has(bytes)) return Fail(status, ImgError::Truncated, "RLE literal run cut short");
      const uint8_t* p = r.here();
      for (unsigned i = 0; i < value; ++i) put(four ? (i & 1 ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i]);
      r.skip(bytes);
      if (bytes & 1) r.skip(1);  // literal runs are padded to 16 bits; a missing pad is harmless
    }
  }
  return true;
}

}  // namespace

// Reads the headers, then the colour table, then the rows, checking them against the file's length
// on the way. Compressed data goes through DecodeRle and an index block; other pictures are
// unpacked straight into the image. A failure returns false with out empty, once out itself is
// known to exist.
bool ImgReadBmp(const ImgSource& src, RgbImage* out, ImgStatus* status) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output image");
  *out = RgbImage();
  ByteReader r(src.data(), src.size());
  if (src.size() < 2 || src.data()[0] != 'B' || src.data()[1] != 'M')
    return Fail(status, src.size() < 2 ? ImgError::Truncated : ImgError::Corrupt, "not a BMP file");
  r.skip(10);
  uint32_t offBits = r.u32le();
  uint32_t headerSize = r.u32le();
  if (!r.ok()) return Fail(status, ImgError::Truncated, "BMP file header cut short");

  int64_t width, height;
  unsigned planes, bits;
  uint32_t compression = kBiRgb, colorsUsed = 0;
  uint32_t masks[3] = {0, 0, 0};
  if (headerSize == 12) {
    width = r.u16le();
    height = r.u16le();
    planes = r.u16le();
    bits = r.u16le();
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
             headerSize == 124) {
    // Signed here: a negative height marks a top-down picture. The 64-bit variable lets it be
    // negated below even at the smallest 32-bit value.
    width = int32_t(r.u32le());
    height = int32_t(r.u32le());
    planes = r.u16le();
    bits = r.u16le();
    compression = r.u32le();
    r.skip(12);  // image size, resolution
    colorsUsed = r.u32le();
    r.skip(4);
    if (headerSize > 40) {
      // Larger headers hold the masks themselves, whatever the compression; uncompressed pictures
      // get the standard masks further down instead.
      for (uint32_t& m : masks) m = r.u32le();
    } else if (compression == kBiBitfields) {
      for (uint32_t& m : masks) m = r.u32le();  // the masks follow a 40-byte header
    }
  } else {
    return Fail(status, ImgError::Unsupported, "BMP header of %u bytes", headerSize);
  }
  // A plain 40-byte header gives 54; with bit-field masks behind it the start moves to 66.
  size_t paletteStart = 14 + size_t(headerSize) + (headerSize == 40 && compression == kBiBitfields ? 12 : 0);
  if (!r.ok() || paletteStart > src.size())
    return Fail(status, ImgError::Truncated, "BMP info header cut short");

  bool topDown = height < 0;
  if (topDown) height = -height;
  if (planes != 1) return Fail(status, ImgError::Corrupt, "BMP with %u planes", planes);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return Fail(status, ImgError::Corrupt, "BMP with %u bits per pixel", bits);
  bool rle = compression == kBiRle8 || compression == kBiRle4;
  if (compression == kBiRle8 ? bits != 8
      : compression == kBiRle4 ? bits != 4
      : compression == kBiBitfields ? bits != 16 && bits != 32
      : compression != kBiRgb)
    return Fail(status, ImgError::Unsupported, "BMP compression %u with %u bits", compression, bits);
  if (rle && topDown) return Fail(status, ImgError::Corrupt, "top-down RLE bitmap");
  if (!CheckSize(width, height, status)) return false;

  // Colour table: between the headers and the pixels.
  Palette palette;
  if (bits <= 8) {
    size_t entry = headerSize == 12 ? 3 : 4;
    size_t count = colorsUsed ? colorsUsed : size_t(1) << bits;
    count = std::min<size_t>(count, 256);
    // The table cannot reach into the pixels: with the table at 54 and pixels at 118, 4-byte
    // entries leave room for 16 colours even if the header asks for 256.
    if (offBits >= paletteStart) count = std::min(count, (offBits - paletteStart) / entry);
    if (paletteStart + count * entry > src.size())
      return Fail(status, ImgError::Truncated, "BMP colour table cut short");
    const uint8_t* p = src.data() + paletteStart;
    for (size_t i = 0; i < count; ++i, p += entry) {
      palette.rgb[i][0] = p[2];
      palette.rgb[i][1] = p[1];
      palette.rgb[i][2] = p[0];
    }
    palette.count = int(count);
  }
  if (offBits < paletteStart) return Fail(status, ImgError::Corrupt, "BMP pixel offset %u inside the headers", offBits);
  // Past this check src.size() - offBits is at least 1, so the unsigned subtractions below cannot
  // wrap.
  if (offBits >= src.size()) return Fail(status, ImgError::Truncated, "BMP pixel offset %u past the end", offBits);

  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16 bytes.
  uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
  if (!rle) {
    // The last row may lack its padding: two such rows need 16 + 15 = 31 bytes, not 32.
    uint64_t need = stride * uint64_t(height - 1) + (uint64_t(width) * bits + 7) / 8;
    if (need > src.size() - offBits)
      return Fail(status, ImgError::Truncated, "BMP pixels cut short (%llu of %llu bytes)",
                  (unsigned long long)(src.size() - offBits), (unsigned long long)need);
  }
  if (!ImgAllocate(out, width, height, status)) return false;

  const int w = out->width, h = out->height;
  if (rle) {
    std::vector<uint8_t> indices;
    try {
      indices.assign(size_t(w) * h, 0);
    } catch (const std::bad_alloc&) {
      return FailImage(out, status, ImgError::OutOfMemory, "no memory for RLE indices");
    }
    ByteReader data(src.data() + offBits, src.size() - offBits);
    if (!DecodeRle(data, compression == kBiRle4, w, h, &indices, status)) {
      *out = RgbImage();
      return false;
    }
    for (int y = 0; y < h; ++y) {
      uint8_t* dst = out->row(h - 1 - y);
      const uint8_t* idx = indices.data() + size_t(y) * w;
      for (int x = 0; x < w; ++x, dst += 3) std::memcpy(dst, palette.at(idx[x]), 3);
    }
    return Succeed(status);
  }

  if (compression == kBiRgb && bits == 16) {
    // Without bit fields, 16-bit pixels are 5 bits per channel with the top bit unused.
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (compression == kBiRgb && bits == 32) {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  }
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = src.data() + offBits + stride * y;
    uint8_t* d = out->row(topDown ? y : h - 1 - y);
    for (int x = 0; x < w; ++x, d += 3) {
      switch (bits) {
        // The leftmost pixel is the highest bit: x = 10 reads byte 1, bit 5.
        case 1: std::memcpy(d, palette.at(s[x >> 3] >> (7 - (x & 7)) & 1), 3); break;
        case 4: std::memcpy(d, palette.at(x & 1 ? s[x >> 1] & 15 : s[x >> 1] >> 4), 3); break;
        case 8: std::memcpy(d, palette.at(s[x]), 3); break;
        case 24:
          d[0] = s[3 * x + 2], d[1] = s[3 * x + 1], d[2] = s[3 * x];
          break;
        default: {
          const uint8_t* p = s + x * (bits / 8);
          uint32_t v = bits == 16 ? uint32_t(p[0] | p[1] << 8)
                                  : uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
          d[0] = red.get(v), d[1] = green.get(v), d[2] = blue.get(v);
        }
      }
    }
  }
  return Succeed(status);
}

// Writes a 54-byte header (14 + 40) and bottom-up rows, in the plain form ImgReadBmp takes as
// compression 0 with 24 bits.
bool ImgEncodeBmp(const RgbImage& image, std::vector<uint8_t>* out, ImgStatus* status) {
  if (!CheckWritable(image, out, status)) return false;
  const uint32_t stride = (uint32_t(image.width) * 3 + 3) & ~3u;
  const uint32_t imageBytes = stride * uint32_t(image.height);
  std::vector<uint8_t>& v = *out;
  v.reserve(54 + size_t(imageBytes));
  Put8(v, 'B'), Put8(v, 'M');
  Put32le(v, 54 + imageBytes);
  Put32le(v, 0);
  Put32le(v, 54);
  Put32le(v, 40);
  Put32le(v, uint32_t(image.width));
  // A positive height declares the rows bottom-up, which the loop below has to match.
  Put32le(v, uint32_t(image.height));
  Put16le(v, 1);
  Put16le(v, 24);
  Put32le(v, kBiRgb);
  Put32le(v, imageBytes);
  Put32le(v, 2952);
  Put32le(v, 2952);
  Put32le(v, 0);
  Put32le(v, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    const uint8_t* s = image.row(y);
    for (int x = 0; x < image.width; ++x, s += 3) Put8(v, s[2]), Put8(v, s[1]), Put8(v, s[0]);
    // A width of 5 leaves 15 bytes of pixels and needs one zero byte to reach the stride of 16.
    for (uint32_t pad = uint32_t(image.width) * 3; pad < stride; ++pad) Put8(v, 0);
  }
  return Succeed(status);
}
