// Photoshop files: the merged (composite) picture of RGB, greyscale, indexed, CMYK and
// bitmap documents, 8 or 16 bits per channel, raw or PackBits; writing 24-bit RGB raw.
#include <algorithm>

#include "platform/image/image.h"
#include "platform/image/image_internal.h"

using namespace imgdetail;

namespace {

// The values are the mode numbers stored in the file, compared directly with the header field.
enum PsdMode { kBitmap = 0, kGrey = 1, kIndexed = 2, kRgb = 3, kCmyk = 4, kDuotone = 8 };

// Unpacks one PackBits row into exactly `length` bytes. False when the row is damaged.
bool UnpackRow(const uint8_t* s, size_t n, uint8_t* dst, size_t length) {
  size_t in = 0, outPos = 0;
  while (in < n && outPos < length) {
    // The signed header picks the case: 0 to 127 copies header + 1 bytes, -1 to -127 repeats the
    // next byte 1 - header times, and -128 does nothing. So 02 41 42 43 copies three bytes, while
    // FE 41 (header -2) writes 41 three times.
    int header = int8_t(s[in++]);
    if (header >= 0) {
      size_t count = size_t(header) + 1;
      // Comparing with what is left on both sides avoids overflow; a count that does not fit fails
      // the row instead of being clipped.
      if (count > n - in || count > length - outPos) return false;
      std::memcpy(dst + outPos, s + in, count);
      in += count, outPos += count;
    } else if (header != -128) {
      size_t count = size_t(1 - header);
      if (in >= n || count > length - outPos) return false;
      std::memset(dst + outPos, s[in++], count);
      outPos += count;
    }
  }
  // Input left over after a full row is ignored, but a short row fails.
  return outPos == length;
}

}  // namespace

// Walks the file's sections in order, gathers the needed channels into one block of consecutive
// planes, then converts that block to RGB. Raw and PackBits data end up in the same layout, so the
// final loop does not depend on the compression.
bool ImgReadPsd(const ImgSource& src, RgbImage* out, ImgStatus* status) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output image");
  *out = RgbImage();
  ByteReader r(src.data(), src.size());
  uint32_t signature = r.u32be();
  unsigned version = r.u16be();
  r.skip(6);
  unsigned channels = r.u16be();
  uint32_t height = r.u32be(), width = r.u32be();
  unsigned depth = r.u16be(), mode = r.u16be();
  if (!r.ok()) return Fail(status, ImgError::Truncated, "PSD header cut short");
  if (signature != 0x38425053) return Fail(status, ImgError::Corrupt, "not a PSD file");
  if (version != 1) return Fail(status, ImgError::Unsupported, "PSD version %u", version);
  // Only the first channels feed the picture; further ones, such as alpha, are accepted but not
  // used.
  unsigned needed = mode == kRgb ? 3 : mode == kCmyk ? 4 : 1;
  if (mode != kBitmap && mode != kGrey && mode != kIndexed && mode != kRgb && mode != kCmyk &&
      mode != kDuotone)
    return Fail(status, ImgError::Unsupported, "PSD colour mode %u", mode);
  if (channels < needed || channels > 56) return Fail(status, ImgError::Corrupt, "PSD with %u channels", channels);
  if (mode == kBitmap ? depth != 1 : depth != 8 && depth != 16)
    return Fail(status, ImgError::Unsupported, "PSD of %u bits per channel", depth);
  if (!CheckSize(width, height, status)) return false;

  Palette palette;
  uint32_t modeData = r.u32be();
  if (!r.has(modeData)) return Fail(status, ImgError::Truncated, "PSD colour data cut short");
  if (mode == kIndexed) {
    if (modeData < 768) return Fail(status, ImgError::Corrupt, "PSD colour table of %u bytes", modeData);
    const uint8_t* p = r.here();
    // The table holds all reds, then all greens, then all blues: entry 5 comes from bytes 5, 261
    // and 517.
    for (int i = 0; i < 256; ++i)
      palette.rgb[i][0] = p[i], palette.rgb[i][1] = p[256 + i], palette.rgb[i][2] = p[512 + i];
    palette.count = 256;
  }
  // Skips the whole section in every mode, since reading the table through here() did not advance
  // the reader.
  r.skip(modeData);
  for (const char* section : {"image resources", "layer data"}) {
    uint32_t length = r.u32be();
    if (!r.ok() || !r.skip(length)) return Fail(status, ImgError::Truncated, "PSD %s cut short", section);
  }
  unsigned compression = r.u16be();
  if (!r.ok()) return Fail(status, ImgError::Truncated, "PSD image data missing");
  if (compression > 1) return Fail(status, ImgError::Unsupported, "PSD compression %u", compression);

  // Rounds up to whole bytes: 10 pixels take 2 bytes at 1 bit and 20 at 16 bits.
  const size_t rowBytes = (size_t(width) * depth + 7) / 8;
  const size_t planeBytes = rowBytes * height;
  std::vector<uint8_t> planes;
  if (compression == 0) {
    if (!r.has(planeBytes * needed)) return Fail(status, ImgError::Truncated, "PSD pixels cut short");
    planes.assign(r.here(), r.here() + planeBytes * needed);
  } else {
    // A table of compressed row lengths (channels x rows), then the rows.
    size_t rows = size_t(channels) * height;
    // The table covers all channels, even unused ones, and the rows start only after it. Lengths
    // are stored channel by channel, so the first needed x height entries are the ones to read.
    if (!r.has(rows * 2)) return Fail(status, ImgError::Truncated, "PSD row table cut short");
    ByteReader table(r.here(), rows * 2);
    r.skip(rows * 2);
    uint64_t neededBytes = 0;
    std::vector<uint16_t> lengths(size_t(needed) * height);
    for (uint16_t& length : lengths) neededBytes += length = table.u16be();
    // Checking the sum once keeps s inside the data for the whole unpacking loop.
    if (neededBytes > r.remaining()) return Fail(status, ImgError::Truncated, "PSD rows cut short");
    // A PackBits pair yields at most 128 bytes.
    if (neededBytes * 64 < uint64_t(planeBytes) * needed)
      return Fail(status, ImgError::Corrupt, "PSD rows too short for the picture");
    try {
      planes.resize(planeBytes * needed);
    } catch (const std::bad_alloc&) {
      return Fail(status, ImgError::OutOfMemory, "no memory for PSD channels");
    }
    const uint8_t* s = r.here();
    // Index i runs through the channels in turn: with 100 rows, 205 is row 5 of channel 2, the
    // place c[k] addresses below.
    for (size_t i = 0; i < lengths.size(); ++i) {
      if (!UnpackRow(s, lengths[i], planes.data() + i * rowBytes, rowBytes))
        return Fail(status, ImgError::Corrupt, "PSD row %zu is damaged", i);
      s += lengths[i];
    }
  }
  if (!ImgAllocate(out, width, height, status)) return false;
  // 16-bit samples are big-endian; every sample is rounded to the nearest 8-bit level.
  const bool wide = depth == 16;
  const uint64_t top = wide ? 65535 : 255;
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* d = out->row(int(y));
    const uint8_t* c[4];
    for (unsigned k = 0; k < needed; ++k) c[k] = planes.data() + k * planeBytes + y * rowBytes;
    auto sample = [&](unsigned k, uint32_t x) -> uint64_t {
      return wide ? unsigned(c[k][2 * x] << 8 | c[k][2 * x + 1]) : c[k][x];
    };
    // Adding half of top rounds to nearest: the 16-bit sample 32768 gives 8388607 / 65535, so 128.
    // An 8-bit sample comes out unchanged.
    auto level = [&](unsigned k, uint32_t x) { return uint8_t((sample(k, x) * 255 + top / 2) / top); };
    for (uint32_t x = 0; x < width; ++x, d += 3) {
      if (mode == kBitmap) {
        // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
        uint8_t v = (c[0][x >> 3] >> (7 - (x & 7)) & 1) ? 0 : 255;  // 1 is black
        d[0] = d[1] = d[2] = v;
      } else if (mode == kIndexed) {
        std::memcpy(d, palette.at(c[0][x]), 3);
      } else if (mode == kRgb) {
        d[0] = level(0, x), d[1] = level(1, x), d[2] = level(2, x);
      } else if (mode == kCmyk) {
        // Stored inverted (the top value is no ink): each colour times the black, rounded.
        const uint64_t k = sample(3, x), whole = top * top;
        // At 8 bits, ink 128 with black 128 gives (4177920 + 32512) / 65025 = 64. The 16-bit
        // product exceeds 32 bits, hence the uint64_t samples.
        for (unsigned i = 0; i < 3; ++i) d[i] = uint8_t((sample(i, x) * k * 255 + whole / 2) / whole);
      } else {
        // Duotone is shown as plain grey; its colour data was skipped.
        d[0] = d[1] = d[2] = level(0, x);
      }
    }
  }
  return Succeed(status);
}

bool ImgEncodePsd(const RgbImage& image, std::vector<uint8_t>* out, ImgStatus* status) {
  if (!CheckWritable(image, out, status)) return false;
  std::vector<uint8_t>& v = *out;
  // 26 header bytes, three empty section lengths of 4 and the 2-byte compression field make 40.
  v.reserve(40 + image.pixels.size());
  Put32be(v, 0x38425053);  // "8BPS"
  Put16be(v, 1);
  for (int i = 0; i < 6; ++i) Put8(v, 0);
  Put16be(v, 3);
  Put32be(v, uint32_t(image.height));
  Put32be(v, uint32_t(image.width));
  Put16be(v, 8);
  Put16be(v, kRgb);
  Put32be(v, 0);  // colour mode data
  Put32be(v, 0);  // image resources
  Put32be(v, 0);  // layers
  Put16be(v, 0);  // raw
  // The file wants whole planes, so the interleaved pixels are walked three times in steps of 3:
  // bytes 0, 3, 6 for red, then 1, 4, 7, then 2, 5, 8.
  for (int channel = 0; channel < 3; ++channel)
    for (size_t i = size_t(channel); i < image.pixels.size(); i += 3) Put8(v, image.pixels[i]);
  return Succeed(status);
}
