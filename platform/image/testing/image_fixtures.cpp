/*
 * Builds small pictures with known pixels and turns them into BMP, TGA, PSD, PCX, TIFF and JPEG
 * bytes, so that a reader's output can be compared with values computed here. The hand-written
 * formats grow front to back in one byte vector: header fields through the Le and Be appenders,
 * then any palette, then pixel data, run-length packed where the format or the caller asks for it.
 * PaletteColour feeds both the stored palettes and the RGB expected from MakeBmp, so changing it
 * moves both sides together. TIFF and JPEG are written to memory by libtiff and libjpeg, and
 * decoded video frames are compared with stored PNG files.
 */
#include "platform/image/testing/image_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace imgtest {

// The pixels depend on nothing but the coordinates, so a second call gives the same picture.
// Values wrap at 256: pixel (1, 2) gets 37 + 22 + 5 = 64, 5 + 106 + 100 = 211, and 3 * 29 + 200 =
// 287, stored as 31.
RgbImage Pattern(int width, int height) {
  RgbImage img;
  ImgAllocate(&img, width, height, nullptr);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = img.row(y) + 3 * x;
      p[0] = uint8_t(x * 37 + y * 11 + 5);
      p[1] = uint8_t(x * 5 + y * 53 + 100);
      p[2] = uint8_t((x ^ y) * 29 + 200);
    }
  return img;
}

RgbImage Gradient(int width, int height) {
  RgbImage img;
  ImgAllocate(&img, width, height, nullptr);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = img.row(y) + 3 * x;
      // The max keeps a picture one pixel wide or high from dividing by zero; its only column or
      // row gets 0.
      p[0] = uint8_t(x * 255 / std::max(1, width - 1));
      p[1] = uint8_t(y * 255 / std::max(1, height - 1));
      // Blue is 128 on the diagonal and moves one step every four pixels; it fits a byte without
      // wrapping while x - y lies between -515 and 511.
      p[2] = uint8_t(128 + (x - y) / 4);
    }
  return img;
}

int MaxDifference(const RgbImage& a, const RgbImage& b) {
  // Two bytes differ by at most 255, so 256 fails every tolerance a byte difference could meet.
  // The check also keeps the loop, which is bounded by a, inside b.
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return 256;
  int worst = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
  return worst;
}

std::unique_ptr<ImgSource> Source(const std::vector<uint8_t>& bytes) { return ImgSource::FromBytes(bytes); }

std::vector<uint8_t> FixtureFile(const std::string& name) {
  // Binary mode and stream buffer iterators keep each byte as stored, whitespace included.
  std::ifstream in(std::string(CASARIX_IMAGE_TESTDATA) + "/files/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FixturePath(const std::string& name) { return std::string(CASARIX_IMAGE_TESTDATA) + "/files/" + name; }

// DifferenceFromFfmpegFrame derives the PNG names from these, so a file name must end in a dot and
// three characters.
const VideoFixture kVideoFixtures[3] = {
    {"video_dib_30x20.avi", 30, 20, 4, 10.0, VideoMatch::Exact},
    {"video_mjpeg420_32x24.avi", 32, 24, 4, 12.0, VideoMatch::LumaAndMean},
    {"video_mjpeg444_32x24.avi", 32, 24, 4, 12.0, VideoMatch::Channels},
};

std::string DifferenceFromFfmpegFrame(const VideoFixture& video, int frame, const RgbImage& decoded) {
  std::string golden = video.file;
  // Frames count from 0 here but from 1 in the file names: frame 0 of video_dib_30x20.avi is
  // compared with video_dib_30x20.ffmpeg1.png.
  golden = golden.substr(0, golden.size() - 4) + ".ffmpeg" + std::to_string(frame + 1) + ".png";
  RgbImage expected;
  ImgStatus status;
  // An unreadable PNG is returned as a difference, so a lost fixture cannot pass for a match.
  if (!ImgReadFile(FixturePath(golden).c_str(), &expected, &status)) return golden + ": " + status.message;
  // The loop below indexes decoded by the size of expected, so the sides must agree first.
  if (decoded.width != expected.width || decoded.height != expected.height)
    return "the frame is " + std::to_string(decoded.width) + " x " + std::to_string(decoded.height) + ", ffmpeg's " +
           std::to_string(expected.width) + " x " + std::to_string(expected.height);
  const size_t n = expected.pixels.size();
  int worst = 0;
  double lumaWorst = 0, sum[3] = {};
  for (size_t i = 0; i < n; i += 3) {
    const uint8_t* a = &decoded.pixels[i];
    const uint8_t* b = &expected.pixels[i];
    for (int c = 0; c < 3; ++c) {
      worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
      sum[c] += std::abs(int(a[c]) - int(b[c]));
    }
    // The channel differences keep their sign, so errors that leave the brightness alone cancel
    // out: red +10 with green -5 gives 2.99 - 2.935, about 0.06.
    lumaWorst = std::max(lumaWorst, std::fabs(0.299 * (a[0] - b[0]) + 0.587 * (a[1] - b[1]) + 0.114 * (a[2] - b[2])));
  }
  const double pixels = double(n / 3);
  // Text left empty means a match; each case writes to it only when its limit is exceeded.
  char text[160] = "";
  switch (video.match) {
    case VideoMatch::Exact:
      if (worst) std::snprintf(text, sizeof text, "a channel differs by %d", worst);
      break;
    case VideoMatch::Channels:
      if (worst > 3) std::snprintf(text, sizeof text, "a channel differs by %d", worst);
      break;
    case VideoMatch::LumaAndMean:
      if (lumaWorst > 3) std::snprintf(text, sizeof text, "a pixel's luma differs by %.1f", lumaWorst);
      // The loop ends at the first message, so a luma failure is not overwritten and only the
      // first channel over the limit is named.
      for (int c = 0; c < 3 && !*text; ++c)
        if (sum[c] / pixels > 8) std::snprintf(text, sizeof text, "channel %d differs by %.1f on average", c, sum[c] / pixels);
      break;
  }
  return *text ? golden + ": " + text : "";
}

std::string TempFolder() {
  // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/casarix_image_XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? made : "/tmp";
}

// Low byte first, with bits above the sixteenth dropped: 0x1234 is stored as 34 12. Le32 sends its
// low half first, so 0x12345678 becomes 78 56 34 12.
void Le16(std::vector<uint8_t>& v, unsigned x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
void Le32(std::vector<uint8_t>& v, uint32_t x) {
  Le16(v, x & 0xffff);
  Le16(v, x >> 16);
}
// High byte first, the order PSD uses: 0x1234 is stored as 12 34, and Be32 sends its upper half
// first.
void Be16(std::vector<uint8_t>& v, unsigned x) {
  v.push_back(uint8_t(x >> 8));
  v.push_back(uint8_t(x));
}
void Be32(std::vector<uint8_t>& v, uint32_t x) {
  Be16(v, x >> 16);
  Be16(v, x & 0xffff);
}

// Values wrap at 256: entry 100 is 701, -45 and 1340, stored as 189, 211 and 60. The multipliers
// are odd, so the entries 0 to 255 differ from each other in every channel and a wrong index shows
// in all three.
void PaletteColour(int i, uint8_t rgb[3]) {
  rgb[0] = uint8_t(i * 7 + 1);
  rgb[1] = uint8_t(255 - i * 3);
  rgb[2] = uint8_t(i * 13 + 40);
}

namespace {

// File header, 40-byte info header and a PaletteColour table of `colours` entries.
std::vector<uint8_t> BmpHeaders(int width, int heightField, int bits, uint32_t compression,
                                size_t dataSize, int colours) {
  std::vector<uint8_t> v = {'B', 'M'};
  // Offset of the pixel data, counted from the start of the file: 54 without a palette, 54 + 4 *
  // 256 = 1078 with 256 colours.
  const uint32_t off = 14 + 40 + 4 * colours;
  Le32(v, uint32_t(off + dataSize));
  Le32(v, 0);
  Le32(v, off);
  // A negative height goes through the cast as two's complement, so -3 is stored as 0xFFFFFFFD.
  Le32(v, 40), Le32(v, uint32_t(width)), Le32(v, uint32_t(heightField));
  Le16(v, 1), Le16(v, unsigned(bits));
  Le32(v, compression);
  Le32(v, uint32_t(dataSize));
  Le32(v, 2835), Le32(v, 2835), Le32(v, 0), Le32(v, 0);
  for (int i = 0; i < colours; ++i) {
    uint8_t rgb[3];
    PaletteColour(i, rgb);
    // BMP palette entries are blue, green, red and a reserved zero byte.
    v.push_back(rgb[2]), v.push_back(rgb[1]), v.push_back(rgb[0]), v.push_back(0);
  }
  return v;
}

}  // namespace

std::vector<uint8_t> MakeBmp(int width, int height, BmpCase c, RgbImage* expected) {
  ImgAllocate(expected, width, height, nullptr);
  const int colours = c.bits <= 8 ? 1 << c.bits : 0;
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take (120 + 31) / 32 * 4 = 16
  // bytes, and 5 pixels of 4 bits take 4.
  const size_t stride = (size_t(width) * c.bits + 31) / 32 * 4;
  // The zero fill matters for the 1 and 4-bit cases, which OR their indices into shared bytes, and
  // it also sets the row padding.
  std::vector<uint8_t> bits(stride * height, 0);
  RgbImage pattern = Pattern(width, height);
  for (int y = 0; y < height; ++y) {
    // y counts display rows from the top, as expected does; only the place in the file changes
    // with the row order.
    uint8_t* row = bits.data() + stride * (c.topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint8_t* want = expected->row(y) + 3 * x;
      // Within a byte the leftmost pixel takes the highest bits: x = 0 goes to the upper four bits
      // at 4 bits per pixel, and to bit 7 at 1 bit.
      if (colours) {
        int index = (x + 3 * y) % colours;
        PaletteColour(index, want);
        if (c.bits == 8) row[x] = uint8_t(index);
        else if (c.bits == 4) row[x / 2] |= uint8_t(x & 1 ? index : index << 4);
        else row[x / 8] |= uint8_t(index << (7 - x % 8));
      } else if (c.bits == 16) {
        // Channels are only 0 or 31, so the expected 0 or 255 does not hinge on how a reader
        // rounds five bits to eight. Pixel (0, 0) has only blue set: v = 0x001F, expected 0, 0,
        // 255.
        unsigned r = (x + y) & 1 ? 31 : 0, g = x & 1 ? 31 : 0, b = y & 1 ? 0 : 31;
        unsigned v = r << 10 | g << 5 | b;
        row[2 * x] = uint8_t(v), row[2 * x + 1] = uint8_t(v >> 8);
        want[0] = uint8_t(r ? 255 : 0), want[1] = uint8_t(g ? 255 : 0), want[2] = uint8_t(b ? 255 : 0);
      } else {
        const uint8_t* p = pattern.row(y) + 3 * x;
        std::memcpy(want, p, 3);
        uint8_t* d = row + x * (c.bits / 8);
        d[0] = p[2], d[1] = p[1], d[2] = p[0];
        // The fourth byte has no counterpart in expected, so a reader has to drop it.
        if (c.bits == 32) d[3] = 0x5A;
      }
    }
  }
  std::vector<uint8_t> v = BmpHeaders(width, c.topDown ? -height : height, c.bits, 0, bits.size(), colours);
  v.insert(v.end(), bits.begin(), bits.end());
  return v;
}

}  // namespace imgtest

#include <jpeglib.h>
#include <tiffio.h>

namespace imgtest {

// Greedy packing, where pixels must hold whole groups of `bytes` bytes. One-byte pixels A A A B
// give 82 A 00 B: a run of three, then a literal of one.
std::vector<uint8_t> PackTga(const std::vector<uint8_t>& pixels, int bytes) {
  std::vector<uint8_t> out;
  const size_t count = pixels.size() / bytes;
  auto same = [&](size_t a, size_t b) { return std::memcmp(&pixels[a * bytes], &pixels[b * bytes], bytes) == 0; };
  size_t i = 0;
  while (i < count) {
    size_t run = 1;
    while (i + run < count && run < 128 && same(i, i + run)) ++run;
    if (run >= 2) {
      // The count is stored less one in the low seven bits, hence the limit of 128; the top bit
      // marks a run.
      out.push_back(uint8_t(0x80 | (run - 1)));
      out.insert(out.end(), &pixels[i * bytes], &pixels[i * bytes] + bytes);
      i += run;
      continue;
    }
    // A literal stops before a pixel equal to its successor, leaving that pair to be packed as a
    // run on the next pass.
    size_t lit = 1;
    while (i + lit < count && lit < 128 && !(i + lit + 1 < count && same(i + lit, i + lit + 1))) ++lit;
    out.push_back(uint8_t(lit - 1));
    out.insert(out.end(), &pixels[i * bytes], &pixels[(i + lit) * bytes]);
    i += lit;
  }
  return out;
}

// The bytes 5 5 5 7 8 become FE 05 01 07 08: header -2 for a run of three, then header 1 for two
// literals.
std::vector<uint8_t> PackBits(const uint8_t* data, size_t n) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < n) {
    size_t run = 1;
    while (i + run < n && run < 128 && data[i + run] == data[i]) ++run;
    if (run >= 2) {
      // Runs of 2 to 128 give headers from -1 to -127, so 0x80, which PackBits readers treat as no
      // operation, is not produced.
      out.push_back(uint8_t(int8_t(1 - int(run))));
      out.push_back(data[i]);
      i += run;
      continue;
    }
    size_t lit = 1;
    while (i + lit < n && lit < 128 && !(i + lit + 1 < n && data[i + lit] == data[i + lit + 1])) ++lit;
    out.push_back(uint8_t(lit - 1));
    out.insert(out.end(), data + i, data + i + lit);
    i += lit;
  }
  return out;
}

std::vector<uint8_t> PackPcx(const uint8_t* data, size_t n) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < n) {
    size_t run = 1;
    while (i + run < n && run < 63 && data[i + run] == data[i]) ++run;
    // Bytes from 0xC0 up would be read as a count, so even a single one needs a count in front: C5
    // is stored as C1 C5, while a lone 07 stays 07. The count has six bits, hence the limit of 63.
    if (run > 1 || data[i] >= 0xC0) out.push_back(uint8_t(0xC0 | run));
    out.push_back(data[i]);
    i += run;
  }
  return out;
}

std::vector<uint8_t> MakeTga(const RgbImage& picture, int type, int depth, bool top,
                             const std::vector<uint8_t>* indices) {
  const bool mapped = type == 1 || type == 9;
  // The first byte is the length of the image id and has to match the four characters added after
  // the 18-byte header.
  std::vector<uint8_t> v = {4, uint8_t(mapped ? 1 : 0), uint8_t(type)};
  Le16(v, 0), Le16(v, mapped ? 256 : 0), v.push_back(mapped ? 24 : 0);
  Le16(v, 0), Le16(v, 0), Le16(v, unsigned(picture.width)), Le16(v, unsigned(picture.height));
  v.push_back(uint8_t(depth));
  // Bit 0x20 says the top row comes first; the low bits give the number of alpha bits, 8 for
  // 32-bit pixels.
  v.push_back(uint8_t((top ? 0x20 : 0) | (depth == 32 ? 8 : 0)));
  v.insert(v.end(), {'t', 'e', 's', 't'});  // image id
  if (mapped)
    for (int i = 0; i < 256; ++i) {
      uint8_t rgb[3];
      PaletteColour(i, rgb);
      v.push_back(rgb[2]), v.push_back(rgb[1]), v.push_back(rgb[0]);
    }
  const int bytes = depth / 8;
  std::vector<uint8_t> pixels;
  for (int i = 0; i < picture.height; ++i) {
    const int y = top ? i : picture.height - 1 - i;
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = picture.row(y) + 3 * x;
      // Mapped types need a non-null `indices` with one entry per pixel, top row first, and a
      // depth of 8, since one byte is pushed per pixel here.
      if (mapped) pixels.push_back((*indices)[size_t(y) * picture.width + x]);
      else if (bytes == 1) pixels.push_back(p[0]);
      else pixels.insert(pixels.end(), {p[2], p[1], p[0]});
      if (bytes == 4) pixels.push_back(0x80);
    }
  }
  // The whole picture is packed as one stream, so a packet may run over the end of a row.
  if (type >= 9) pixels = PackTga(pixels, bytes);
  v.insert(v.end(), pixels.begin(), pixels.end());
  return v;
}

std::vector<uint8_t> MakePsd(const RgbImage& picture, bool rle, bool grey) {
  std::vector<uint8_t> v = {'8', 'B', 'P', 'S'};
  const unsigned channels = grey ? 1 : 3;
  Be16(v, 1);
  v.insert(v.end(), 6, 0);
  Be16(v, channels);
  Be32(v, uint32_t(picture.height)), Be32(v, uint32_t(picture.width));
  Be16(v, 8), Be16(v, grey ? 1 : 3);
  Be32(v, 0);
  // The length is 6 and exactly six bytes follow; the two must change together, or a reader loses
  // its place for the sections after them.
  Be32(v, 6), v.insert(v.end(), {'8', 'B', 'I', 'M', 0, 0});  // some resource bytes to skip
  Be32(v, 0);
  Be16(v, rle ? 1 : 0);
  std::vector<std::vector<uint8_t>> rows;
  // PSD stores whole planes, all rows of red and then green and blue, not interleaved pixels.
  for (unsigned c = 0; c < channels; ++c)
    for (int y = 0; y < picture.height; ++y) {
      std::vector<uint8_t> row;
      for (int x = 0; x < picture.width; ++x) row.push_back(picture.row(y)[3 * x + c]);
      rows.push_back(rle ? PackBits(row.data(), row.size()) : row);
    }
  // The packed lengths of all rows precede the first row's data, which is why the rows are
  // collected before anything is written.
  if (rle)
    for (const auto& row : rows) Be16(v, unsigned(row.size()));
  for (const auto& row : rows) v.insert(v.end(), row.begin(), row.end());
  return v;
}

std::vector<uint8_t> PcxHeader(int width, int height, int planes, int bytesPerLine) {
  std::vector<uint8_t> v = {0x0A, 5, 1, 8};
  // The picture is given as a window with inclusive corners, so the far corner is width - 1,
  // height - 1.
  Le16(v, 0), Le16(v, 0), Le16(v, unsigned(width - 1)), Le16(v, unsigned(height - 1));
  Le16(v, 72), Le16(v, 72);
  // Sixteen bytes are written so far; 49 more put the plane count at offset 65 and the bytes per
  // line at 66.
  v.insert(v.end(), 49, 0);
  v.push_back(uint8_t(planes));
  Le16(v, unsigned(bytesPerLine));
  Le16(v, 1);
  v.resize(128, 0);
  return v;
}

std::vector<uint8_t> MakePcx24(const RgbImage& picture) {
  // Plane rows have an even length, so a width of 5 gives 6 bytes, the last one a zero pad.
  const int bpl = (picture.width + 1) & ~1;
  std::vector<uint8_t> v = PcxHeader(picture.width, picture.height, 3, bpl);
  for (int y = 0; y < picture.height; ++y) {
    std::vector<uint8_t> line(size_t(bpl) * 3, 0);
    for (int c = 0; c < 3; ++c)
      for (int x = 0; x < picture.width; ++x) line[size_t(c) * bpl + x] = picture.row(y)[3 * x + c];
    // A line holds its red, green and blue rows one after another. Packing line by line lets a run
    // cross from one plane to the next but not into the next line.
    std::vector<uint8_t> packed = PackPcx(line.data(), line.size());
    v.insert(v.end(), packed.begin(), packed.end());
  }
  return v;
}

std::vector<uint8_t> MakePcx8(int width, int height, const std::vector<uint8_t>& indices) {
  const int bpl = (width + 1) & ~1;
  std::vector<uint8_t> v = PcxHeader(width, height, 1, bpl);
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> line(size_t(bpl), 0);
    std::memcpy(line.data(), &indices[size_t(y) * width], size_t(width));
    std::vector<uint8_t> packed = PackPcx(line.data(), line.size());
    v.insert(v.end(), packed.begin(), packed.end());
  }
  // The palette has to come last, because readers find it by counting back 769 bytes from the end
  // of the file.
  AppendPcxPalette(v);
  return v;
}

void AppendPcxPalette(std::vector<uint8_t>& v) {
  v.push_back(0x0C);
  for (int i = 0; i < 256; ++i) {
    uint8_t rgb[3];
    PaletteColour(i, rgb);
    v.insert(v.end(), rgb, rgb + 3);
  }
}

namespace {
// A file in memory for libtiff's callbacks. pos may lie beyond the end after a seek: a read there
// gives 0 bytes and a write fills the gap with zeros.
struct TiffBuffer {
  std::vector<uint8_t> bytes;
  size_t pos = 0;
};
tmsize_t TbRead(thandle_t h, void* buf, tmsize_t n) {
  auto* b = static_cast<TiffBuffer*>(h);
  // Clamps the count to what is left: with 10 bytes and pos 8, a request for 5 gets 2.
  size_t count = std::min(size_t(n), b->bytes.size() - std::min(b->pos, b->bytes.size()));
  std::memcpy(buf, b->bytes.data() + b->pos, count);
  b->pos += count;
  return tmsize_t(count);
}
tmsize_t TbWrite(thandle_t h, void* buf, tmsize_t n) {
  auto* b = static_cast<TiffBuffer*>(h);
  // Grows only when the write passes the end, since libtiff also goes back to overwrite offsets it
  // wrote earlier.
  if (b->pos + size_t(n) > b->bytes.size()) b->bytes.resize(b->pos + size_t(n));
  std::memcpy(b->bytes.data() + b->pos, buf, size_t(n));
  b->pos += size_t(n);
  return n;
}
toff_t TbSeek(thandle_t h, toff_t off, int whence) {
  auto* b = static_cast<TiffBuffer*>(h);
  // A negative offset arrives as a huge unsigned toff_t, and the wrapping addition still lands on
  // the right position.
  b->pos = size_t(whence == SEEK_SET ? off : whence == SEEK_CUR ? b->pos + off : b->bytes.size() + off);
  return b->pos;
}
// Nothing to release: the buffer belongs to MakeTiff, which reads it after the close.
int TbClose(thandle_t) { return 0; }
toff_t TbSize(thandle_t h) { return static_cast<TiffBuffer*>(h)->bytes.size(); }
}  // namespace

std::vector<uint8_t> MakeTiff(const std::vector<RgbImage>& pages) {
  TiffBuffer buffer;
  TIFF* tif = TIFFClientOpen("test", "w", &buffer, TbRead, TbWrite, TbSeek, TbClose, TbSize, nullptr, nullptr);
  if (!tif) return {};
  // TIFFWriteDirectory ends a page and starts an empty directory, so all fields are set again for
  // each picture, ahead of its scanlines.
  for (const RgbImage& page : pages) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(page.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(page.height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 4);
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    for (int y = 0; y < page.height; ++y) TIFFWriteScanline(tif, const_cast<uint8_t*>(page.row(y)), uint32_t(y), 0);
    TIFFWriteDirectory(tif);
  }
  // Closing flushes what libtiff still holds, so the bytes may be taken only afterwards.
  TIFFClose(tif);
  return buffer.bytes;
}

std::vector<uint8_t> MakeJpeg(const std::vector<uint8_t>& pixels, int width, int height, int components,
                              bool progressive) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The error manager must be in place before jpeg_create_compress, which may already report
  // through it. The standard one exits the process on a fatal error, so there is no failure path
  // here.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  // The defaults are chosen from in_color_space, so it is set first; quality and progression then
  // adjust them and must follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  // jpeg_write_scanlines advances next_scanline, which drives the loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(pixels.data()) + size_t(cinfo.next_scanline) * width * components;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // jpeg_mem_dest allocates the block with malloc and sets buffer and size for good at
  // jpeg_finish_compress, so the copy comes after it and the block is freed here.
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// Compression is 1 for 8-bit and 2 for 4-bit runs, with a palette of 1 << bits entries. The run
// data is appended unchecked, so a test can pass broken streams too.
std::vector<uint8_t> MakeRleBmp(int width, int height, int bits, const std::vector<uint8_t>& rle) {
  std::vector<uint8_t> v = BmpHeaders(width, height, bits, bits == 8 ? 1 : 2, rle.size(), 1 << bits);
  v.insert(v.end(), rle.begin(), rle.end());
  return v;
}

}  // namespace imgtest
