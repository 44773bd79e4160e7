// ZSoft PCX: 1-bit mono, 1-bit x 4 planes (16 colours), 8-bit with the 256-colour table at
// the end, and 8-bit x 3 or 4 planes (true colour, a fourth plane ignored); RLE or raw.
#include <algorithm>

#include "platform/image/image.h"
#include "platform/image/image_internal.h"

using namespace imgdetail;

bool ImgReadPcx(const ImgSource& src, RgbImage* out, ImgStatus* status) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output image");
  *out = RgbImage();
  if (src.size() < 128) return Fail(status, ImgError::Truncated, "PCX header cut short");
  ByteReader r(src.data(), src.size());
  unsigned maker = r.u8(), version = r.u8(), encoding = r.u8(), bits = r.u8();
  unsigned xmin = r.u16le(), ymin = r.u16le(), xmax = r.u16le(), ymax = r.u16le();
  r.skip(4);
  const uint8_t* egaPalette = r.here();
  r.skip(49);
  unsigned planes = r.u8(), bytesPerLine = r.u16le();
  if (maker != 0x0A || version > 5 || encoding > 1)
    return Fail(status, ImgError::Corrupt, "not a PCX file");
  if (xmax < xmin || ymax < ymin) return Fail(status, ImgError::Corrupt, "PCX window is inverted");
  int64_t width = int64_t(xmax) - xmin + 1, height = int64_t(ymax) - ymin + 1;
  bool mono = bits == 1 && planes == 1, ega = bits == 1 && planes == 4;
  bool indexed = bits == 8 && planes == 1, truecolor = bits == 8 && (planes == 3 || planes == 4);
  if (!mono && !ega && !indexed && !truecolor)
    return Fail(status, ImgError::Unsupported, "PCX with %u planes of %u bits", planes, bits);
  if (!CheckSize(width, height, status)) return false;
  if (uint64_t(bytesPerLine) * 8 < uint64_t(width) * bits ||
      uint64_t(bytesPerLine) * 8 > uint64_t(width) * bits + 64)
    return Fail(status, ImgError::Corrupt, "PCX line of %u bytes for %lld pixels", bytesPerLine,
                (long long)width);

  Palette palette;
  size_t dataEnd = src.size();
  if (indexed) {
    // The 256-colour table: a 0x0C marker and 768 bytes at the very end.
    if (src.size() < 128 + 769 || src.data()[src.size() - 769] != 0x0C)
      return Fail(status, ImgError::Truncated, "PCX colour table missing");
    dataEnd = src.size() - 769;
    std::memcpy(palette.rgb, src.data() + dataEnd + 1, 768);
    palette.count = 256;
  } else if (mono) {
    palette.rgb[1][0] = palette.rgb[1][1] = palette.rgb[1][2] = 255;
    palette.count = 2;
  } else if (ega) {
    std::memcpy(palette.rgb, egaPalette, 48);
    palette.count = 16;
  }

  const size_t line = size_t(planes) * bytesPerLine;
  const size_t total = line * size_t(height);
  const size_t available = dataEnd - 128;
  // The fewest bytes RLE data can hold the block in: a run pair yields up to 63 bytes, a
  // literal byte (below 0xC0) one; a remainder of one byte costs one literal, a longer one a pair.
  const size_t fewest = total / 63 * 2 + std::min<size_t>(total % 63, 2);
  if (encoding == 0 ? available < total : available < fewest)
    return Fail(status, ImgError::Truncated, "PCX data too short for the picture");
  std::vector<uint8_t> plane;
  try {
    plane.resize(total);
  } catch (const std::bad_alloc&) {
    return Fail(status, ImgError::OutOfMemory, "no memory for PCX lines");
  }
  ByteReader data(src.data() + 128, available);
  if (encoding == 0) {
    std::memcpy(plane.data(), data.here(), total);
  } else {
    // Runs may cross line ends (some writers do this); they never pass the end of the block.
    size_t pos = 0;
    while (pos < total) {
      if (!data.has(1)) return Fail(status, ImgError::Truncated, "PCX RLE data ends early");
      unsigned b = data.u8();
      size_t count = 1;
      if ((b & 0xC0) == 0xC0) {
        count = b & 0x3F;
        if (!data.has(1)) return Fail(status, ImgError::Truncated, "PCX RLE run cut short");
        b = data.u8();
      }
      count = std::min(count, total - pos);
      std::memset(plane.data() + pos, int(b), count);
      pos += count;
    }
  }
  if (!ImgAllocate(out, width, height, status)) return false;
  for (int y = 0; y < out->height; ++y) {
    const uint8_t* s = plane.data() + line * size_t(y);
    uint8_t* d = out->row(y);
    for (int x = 0; x < out->width; ++x, d += 3) {
      if (truecolor) {
        d[0] = s[x], d[1] = s[bytesPerLine + x], d[2] = s[2 * bytesPerLine + x];
      } else if (indexed) {
        std::memcpy(d, palette.at(s[x]), 3);
      } else {
        unsigned index = 0;
        for (unsigned p = 0; p < planes; ++p)
          index |= unsigned(s[p * bytesPerLine + (x >> 3)] >> (7 - (x & 7)) & 1) << p;
        std::memcpy(d, palette.at(index), 3);
      }
    }
  }
  return Succeed(status);
}
