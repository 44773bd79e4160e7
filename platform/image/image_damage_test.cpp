// Damaged and hostile files of every format are refused with an error, never a crash, an
// overrun or a huge allocation. Run under AddressSanitizer to see the overruns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <zlib.h>

#include "platform/image/image.h"
#include "platform/image/testing/image_fixtures.h"

using namespace imgtest;

namespace {

// Feeds the image readers valid files cut short, patched or randomly altered, and checks how each
// read ends. ValidFiles builds the small intact files that the truncation and random tests start
// from, while the header test patches chosen fields in encodings it makes itself. Where a refusal
// is certain, ExpectRefused judges it: an error code, a message and an empty image. The random
// test makes its own checks, since a damaged file may still read. The file builders come from the
// fixtures header, and the only state carried from one file to the next is the random seed.
struct ValidFile {
  const char* name;
  std::vector<uint8_t> bytes;
  size_t tolerantTail;  // trailing bytes whose loss does not spoil the picture
};

std::vector<ValidFile> ValidFiles() {
  // Rows 3 to 8 become a single colour, the first pixel of row 2, so the run-length encoded files
  // made from this copy hold long runs as well as varied rows.
  RgbImage picture = Pattern(21, 13);
  RgbImage runs = picture;
  for (int y = 3; y < 9; ++y)
    for (int x = 0; x < 21; ++x) std::memcpy(runs.row(y) + 3 * x, runs.row(2), 3);
  auto encoded = [&](ImgFormat f) {
    std::vector<uint8_t> v;
    ImgEncode(f, picture, &v);
    return v;
  };
  // In each group of seven, four indices are 9 and three keep their own value (0 to 3 give 9, 4 to
  // 6 stay), so short runs and literals alternate.
  std::vector<uint8_t> indices(21 * 13);
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint8_t(i % 7 < 4 ? 9 : i);
  RgbImage unused;
  // Two zero bytes, then width 21 and height 13. At one bit per pixel a row takes 3 bytes, so the
  // file is 4 + 39 = 43 bytes.
  std::vector<uint8_t> wbmp = {0, 0, 21, 13};
  wbmp.resize(4 + 3 * 13, 0x5A);
  // The last number follows from each layout. 24-bit rows are 63 bytes padded to 64, so 1 byte may
  // go; 8-bit rows are 21 padded to 24, so 3; 4-bit rows are 11 padded to 12, so 1. The rle8 file
  // can lose its two-byte end marker, and the WMF its final 6-byte record. A picture of another
  // size needs these worked out again.
  return {
      {"bmp24", encoded(ImgFormat::Bmp), 1},  // the last row's padding may be missing
      {"bmp8", MakeBmp(21, 13, {8, false}, &unused), 3},
      {"bmp4 top-down", MakeBmp(21, 13, {4, true}, &unused), 1},
      {"bmp rle8", MakeRleBmp(6, 3, 8, {3, 2, 0, 3, 7, 8, 9, 0, 0, 0, 0, 2, 2, 0, 2, 5, 0, 0, 9, 4, 0, 1}), 2},
      {"png", encoded(ImgFormat::Png), 0},
      {"jpeg", encoded(ImgFormat::Jpeg), 0},
      {"tga", encoded(ImgFormat::Tga), 0},
      {"tga rle", MakeTga(runs, 10, 24, false), 0},
      {"tga mapped rle", MakeTga(runs, 9, 8, true, &indices), 0},
      {"tiff", MakeTiff({picture}), 0},
      {"pcx24", MakePcx24(runs), 0},
      {"pcx8", MakePcx8(21, 13, indices), 0},
      {"psd", encoded(ImgFormat::Psd), 0},
      {"psd rle", MakePsd(runs, true, false), 0},
      {"wbmp", wbmp, 0},
      {"wmf", encoded(ImgFormat::Wmf), 6},
  };
}

void ExpectRefused(const std::vector<uint8_t>& bytes, ImgFormat format, const std::string& what,
                   ImgError expected = ImgError::None) {
  // The image starts with a stale width, so a reader that fails without resetting its output is
  // caught by the last check.
  RgbImage out;
  out.width = 7;  // must come back empty
  ImgStatus status;
  EXPECT_FALSE(ImgRead(*Source(bytes), format, &out, &status)) << what;
  EXPECT_NE(status.code, ImgError::None) << what;
  // None as the expected code means that any error will do; a specific code is compared only when
  // the caller names one.
  if (expected != ImgError::None) {
    EXPECT_EQ(status.code, expected) << what << ": " << status.message;
  }
  EXPECT_FALSE(status.message.empty()) << what;
  EXPECT_TRUE(out.empty() && out.pixels.empty()) << what;
}

TEST(ImageDamage, ValidFilesReadAndEveryTruncationIsRefused) {
  for (const ValidFile& f : ValidFiles()) {
    ASSERT_GT(f.bytes.size(), 20u) << f.name;
    // The format comes from the whole file and is passed along with each shortened copy, so a cut
    // that destroys the signature still reaches the same reader.
    const ImgFormat format = ImgDetectFormat(f.bytes.data(), f.bytes.size());
    ASSERT_NE(format, ImgFormat::Unknown) << f.name;
    RgbImage whole;
    ImgStatus status;
    ASSERT_TRUE(ImgRead(*Source(f.bytes), format, &whole, &status)) << f.name << ": " << status.message;
    const size_t n = f.bytes.size();
    // The cuts fall in signatures, headers, the middle of the data and just before the end. In a
    // file shorter than 40 bytes, n - 40 wraps round to a huge value, which the cut >= n test
    // below discards.
    for (size_t cut : {size_t(0), size_t(1), size_t(3), size_t(8), size_t(17), size_t(30), size_t(60), n / 3,
                       n / 2, n - 40, n - 7, n - 1}) {
      // With a tolerant tail of 6, n - 7 is tried and n - 1 is skipped; with 0, even the loss of
      // one byte must be refused. The second test also drops fixed cuts beyond a small file, such
      // as 60 in the 43-byte WBMP.
      if (cut >= n - f.tolerantTail || cut >= n) continue;
      std::vector<uint8_t> part(f.bytes.begin(), f.bytes.begin() + cut);
      ExpectRefused(part, format, std::string(f.name) + " cut at " + std::to_string(cut));
    }
  }
}

// Overwrites bytes in a copy without changing its length. at() throws when the patch would run
// past the end, so a wrong offset fails the test instead of corrupting memory.
std::vector<uint8_t> Patched(std::vector<uint8_t> v, size_t at, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) v.at(at++) = b;
  return v;
}

// Returns v.size() when the sequence is absent; a Patched call at or beyond that offset then
// throws.
size_t Find(const std::vector<uint8_t>& v, std::initializer_list<uint8_t> what) {
  auto it = std::search(v.begin(), v.end(), what.begin(), what.end());
  return size_t(it - v.begin());
}

// Sets the width and height of a PNG's IHDR and fixes its checksum, so that our limits and not
// the checksum refuse it.
std::vector<uint8_t> PngWithSize(std::vector<uint8_t> v, uint32_t w, uint32_t h) {
  // PNG stores numbers high byte first: 40000 is written as 00 00 9C 40.
  for (int i = 0; i < 4; ++i) v[16 + i] = uint8_t(w >> (24 - 8 * i)), v[20 + i] = uint8_t(h >> (24 - 8 * i));
  // The checksum covers the 4-byte chunk type and the 13 bytes of IHDR data, 17 in all from offset
  // 12, and is stored right after them at 29.
  uLong crc = crc32(0, v.data() + 12, 17);
  for (int i = 0; i < 4; ++i) v[29 + i] = uint8_t(crc >> (24 - 8 * i));
  return v;
}

// Patches the value of a TIFF tag in the first directory of a little-endian file.
std::vector<uint8_t> TiffTag(std::vector<uint8_t> v, unsigned tag, uint32_t value) {
  uint32_t ifd = v[4] | v[5] << 8 | v[6] << 16 | uint32_t(v[7]) << 24;
  unsigned count = v[ifd] | v[ifd + 1] << 8;
  for (size_t i = 0; i < count; ++i) {
    // A directory is a 2-byte count followed by 12-byte entries: tag, type, count and, at offset
    // 8, the value.
    size_t e = ifd + 2 + 12 * i;
    if (unsigned(v[e] | v[e + 1] << 8) != tag) continue;
    // The type is widened because a SHORT entry would have only two of the four value bytes read.
    // The entry's count is left alone, so this suits tags with a single value. An absent tag
    // leaves the file unchanged.
    v[e + 2] = 4, v[e + 3] = 0;  // LONG
    for (int k = 0; k < 4; ++k) v[e + 8 + k] = uint8_t(value >> (8 * k));
  }
  return v;
}

TEST(ImageDamage, HostileHeadersAreRefusedBeforeAllocating) {
  RgbImage picture = Pattern(21, 13), unused;
  auto encoded = [&](ImgFormat f) {
    std::vector<uint8_t> v;
    ImgEncode(f, picture, &v);
    return v;
  };
  const std::vector<uint8_t> bmp = encoded(ImgFormat::Bmp), bmp8 = MakeBmp(21, 13, {8, false}, &unused);
  const std::vector<uint8_t> png = encoded(ImgFormat::Png), jpeg = encoded(ImgFormat::Jpeg);
  const std::vector<uint8_t> tga = encoded(ImgFormat::Tga), psd = encoded(ImgFormat::Psd);
  const std::vector<uint8_t> psdRle = MakePsd(picture, true, false), pcx = MakePcx24(picture);
  const std::vector<uint8_t> tiff = MakeTiff({picture}), wmf = encoded(ImgFormat::Wmf);
  // Start of the baseline frame header. After the marker (2 bytes), length (2) and precision (1)
  // come height at +5 and width at +7, two bytes each.
  const size_t sof = Find(jpeg, {0xFF, 0xC0});
  // This comes to 46. The row table holds a 2-byte length for each of 13 rows in 3 channels, 78
  // bytes, so the first packed byte is at 124. Patching it to 0x7F announces 128 literal bytes for
  // a row of 21.
  const size_t psdTable = 26 + 4 + 10 + 4 + 2;  // header, the three sections, compression
  // Sizes are chosen to hit one check at a time. 40000 exceeds the side limit; 30000 x 30000
  // passes it but exceeds the pixel limit; 8000 x 4000 is 32,000,000 pixels, just under the limit
  // of 33,554,432, so only the missing data can refuse it. In the WMF, 22 + 18 header bytes and
  // two 10-byte records put the bitmap record at 60, its bitmap header 28 further on and the width
  // 4 after that.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    ImgFormat format;
    // None accepts any refusal, for cases where the test does not fix which check must fire first.
    ImgError code;
  } cases[] = {
      {"bmp width 2^31-1", Patched(bmp, 18, {0xFF, 0xFF, 0xFF, 0x7F}), ImgFormat::Bmp, ImgError::TooLarge},
      {"bmp height -2^31", Patched(bmp, 22, {0, 0, 0, 0x80}), ImgFormat::Bmp, ImgError::TooLarge},
      {"bmp 40000 wide", Patched(bmp, 18, {0x40, 0x9C, 0, 0}), ImgFormat::Bmp, ImgError::TooLarge},
      {"bmp 30000 x 30000", Patched(Patched(bmp, 18, {0x30, 0x75, 0, 0}), 22, {0x30, 0x75, 0, 0}), ImgFormat::Bmp, ImgError::TooLarge},
      {"bmp 4000 x 4000 in a tiny file", Patched(Patched(bmp, 18, {0xA0, 0x0F, 0, 0}), 22, {0xA0, 0x0F, 0, 0}), ImgFormat::Bmp, ImgError::Truncated},
      {"bmp zero width", Patched(bmp, 18, {0, 0, 0, 0}), ImgFormat::Bmp, ImgError::Corrupt},
      {"bmp pixel offset past the end", Patched(bmp, 10, {0xF0, 0xFF, 0xFF, 0xFF}), ImgFormat::Bmp, ImgError::Truncated},
      {"bmp pixel offset inside the header", Patched(bmp, 10, {10, 0, 0, 0}), ImgFormat::Bmp, ImgError::Corrupt},
      {"bmp 7 bits", Patched(bmp, 28, {7, 0}), ImgFormat::Bmp, ImgError::Corrupt},
      {"bmp header size 2^32-1", Patched(bmp, 14, {0xFF, 0xFF, 0xFF, 0xFF}), ImgFormat::Bmp, ImgError::Unsupported},
      {"bmp8 colour count 2^32-1 past the pixels", Patched(Patched(bmp8, 46, {0xFF, 0xFF, 0xFF, 0xFF}), 10, {0xFF, 0xFF, 0, 0}), ImgFormat::Bmp, ImgError::None},
      {"bmp rle8 literal longer than the data", MakeRleBmp(6, 3, 8, {0, 200, 1, 2, 3}), ImgFormat::Bmp, ImgError::Truncated},
      {"bmp rle4 without end of picture", MakeRleBmp(6, 3, 4, {6, 0x12}), ImgFormat::Bmp, ImgError::Truncated},
      {"bmp rle top-down", Patched(MakeRleBmp(6, 3, 8, {0, 1}), 22, {0xFD, 0xFF, 0xFF, 0xFF}), ImgFormat::Bmp, ImgError::Corrupt},
      {"png 40000 wide", PngWithSize(png, 40000, 13), ImgFormat::Png, ImgError::None},
      {"png 30000 x 30000", PngWithSize(png, 30000, 30000), ImgFormat::Png, ImgError::TooLarge},
      {"png damaged data", Patched(png, png.size() / 2, {0x00, 0xFF, 0x13}), ImgFormat::Png, ImgError::Corrupt},
      {"jpeg 40000 x 40000", Patched(jpeg, sof + 5, {0x9C, 0x40, 0x9C, 0x40}), ImgFormat::Jpeg, ImgError::TooLarge},
      {"jpeg zero height", Patched(jpeg, sof + 5, {0, 0}), ImgFormat::Jpeg, ImgError::None},
      {"tga 65535 x 65535", Patched(tga, 12, {0xFF, 0xFF, 0xFF, 0xFF}), ImgFormat::Tga, ImgError::TooLarge},
      {"tga 5000 x 4000 in a tiny file", Patched(tga, 12, {0x88, 0x13, 0xA0, 0x0F}), ImgFormat::Tga, ImgError::Truncated},
      {"tga id longer than the file", Patched(tga, 0, {255}), ImgFormat::Tga, ImgError::None},
      {"tga colour map longer than the file", Patched(Patched(tga, 1, {1, 1, 0, 0, 0xFF, 0xFF, 24}), 16, {8}), ImgFormat::Tga, ImgError::Truncated},
      {"tga rle 5000 x 4000 in a tiny file", Patched(MakeTga(picture, 10, 24, false), 12, {0x88, 0x13, 0xA0, 0x0F}), ImgFormat::Tga, ImgError::Truncated},
      {"tiff 30000 x 30000", TiffTag(TiffTag(tiff, 256, 30000), 257, 30000), ImgFormat::Tiff, ImgError::TooLarge},
      {"tiff 20000 x 1000 in a tiny file", TiffTag(TiffTag(tiff, 256, 20000), 257, 1000), ImgFormat::Tiff, ImgError::None},
      {"tiff strip offset past the end", TiffTag(tiff, 273, 0x7FFFFFF0), ImgFormat::Tiff, ImgError::None},
      {"pcx 65536 wide", Patched(pcx, 8, {0xFF, 0xFF}), ImgFormat::Pcx, ImgError::TooLarge},
      {"pcx zero bytes per line", Patched(pcx, 66, {0, 0}), ImgFormat::Pcx, ImgError::Corrupt},
      {"pcx 8000 x 4000 in a tiny file", Patched(Patched(pcx, 8, {0x3F, 0x1F, 0x9F, 0x0F}), 66, {0x40, 0x1F}), ImgFormat::Pcx, ImgError::Truncated},
      {"psd no channels", Patched(psd, 12, {0, 0}), ImgFormat::Psd, ImgError::Corrupt},
      {"psd 2^32-1 wide", Patched(psd, 18, {0xFF, 0xFF, 0xFF, 0xFF}), ImgFormat::Psd, ImgError::TooLarge},
      {"psd section longer than the file", Patched(psd, 26, {0x7F, 0xFF, 0xFF, 0xFF}), ImgFormat::Psd, ImgError::Truncated},
      {"psd rle row table past the data", Patched(psdRle, psdTable, {0xFF, 0xFF}), ImgFormat::Psd, ImgError::None},
      {"psd rle row that overruns", Patched(psdRle, psdTable + 2 * 3 * 13, {0x7F}), ImgFormat::Psd, ImgError::Corrupt},
      {"psd 5000 x 5000 in a tiny file", Patched(psd, 14, {0, 0, 0x13, 0x88, 0, 0, 0x13, 0x88}), ImgFormat::Psd, ImgError::Truncated},
      {"wbmp endless width", {0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0}, ImgFormat::Wbmp, ImgError::Truncated},
      {"wbmp 2^28-1 wide", {0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0}, ImgFormat::Wbmp, ImgError::TooLarge},
      {"wbmp rows missing", {0, 0, 16, 4, 0xFF, 0xFF}, ImgFormat::Wbmp, ImgError::Truncated},
      {"wmf record of zero words", Patched(wmf, 22 + 18, {0, 0, 0, 0}), ImgFormat::Wmf, ImgError::Corrupt},
      {"wmf record longer than the file", Patched(wmf, 22 + 18 + 10 + 10, {0xFF, 0xFF, 0xFF, 0x0F}), ImgFormat::Wmf, ImgError::Corrupt},
      {"wmf bitmap 2^31-1 wide", Patched(wmf, 22 + 18 + 10 + 10 + 28 + 4, {0xFF, 0xFF, 0xFF, 0x7F}), ImgFormat::Wmf, ImgError::TooLarge},
      {"emf", std::vector<uint8_t>(100, 0), ImgFormat::Emf, ImgError::Unsupported},
  };
  for (const Case& c : cases) ExpectRefused(c.bytes, c.format, c.name, c.code);
}

// A progressive JPEG whose last scan is repeated `copies` times: libjpeg only warns about it,
// so without a limit the decoder would work through every copy.
std::vector<uint8_t> JpegWithRepeatedScans(int copies) {
  std::vector<uint8_t> file = MakeJpeg(Pattern(16, 16).pixels, 16, 16, 3, true);
  size_t lastScan = 0;
  // Inside compressed JPEG data an FF byte is followed by a stuffed 00, so FF DA there cannot be
  // mistaken for a scan header.
  for (size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xDA) lastScan = i;
  // The scan is copied without the two-byte end marker, which is removed from the file and put
  // back after the last copy. A separate vector is needed because inserting may move the file's
  // own storage.
  std::vector<uint8_t> scan(file.begin() + lastScan, file.end() - 2);
  file.resize(file.size() - 2);
  for (int i = 0; i < copies; ++i) file.insert(file.end(), scan.begin(), scan.end());
  file.insert(file.end(), {0xFF, 0xD9});
  return file;
}

TEST(ImageDamage, JpegWithEndlessScansIsRefused) {
  RgbImage out;
  ImgStatus status;
  // A modest number of extra scans must still decode, so the decoder's limit cannot simply ban
  // repetition; it has to lie between these two cases.
  EXPECT_TRUE(ImgRead(*Source(JpegWithRepeatedScans(5)), ImgFormat::Jpeg, &out, &status)) << status.message;
  ExpectRefused(JpegWithRepeatedScans(400), ImgFormat::Jpeg, "400 scans", ImgError::Corrupt);
}

TEST(ImageDamage, RandomlyDamagedFilesNeverOverrun) {
  // Seeded, so every run damages the same bytes. Whether a damaged file still reads is not the
  // point: reading must end cleanly, and a success must give a consistent picture.
  const int rounds = std::getenv("CASARIX_IMAGE_DAMAGE_ROUNDS") ? std::atoi(std::getenv("CASARIX_IMAGE_DAMAGE_ROUNDS")) : 60;
  // The sequence runs on across all files. Another round count, or one more or fewer draw, changes
  // the damage done to everything after it, so repeating a failure needs the same count.
  uint32_t seed = 12345;
  // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence the same on each platform.
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (const ValidFile& f : ValidFiles()) {
    // Detected before the damage, so a broken signature does not keep the file from its reader.
    const ImgFormat format = ImgDetectFormat(f.bytes.data(), f.bytes.size());
    for (int round = 0; round < rounds; ++round) {
      std::vector<uint8_t> bytes = f.bytes;
      const int changes = 1 + int(next() % 4);
      for (int i = 0; i < changes; ++i) {
        // Headers are where damage hurts most: aim half of the changes at the first 64 bytes.
        size_t at = next() % 2 ? next() % std::min<size_t>(64, bytes.size()) : next() % bytes.size();
        // Besides arbitrary values, 0xFF and 0x00 are written on purpose, as they push lengths and
        // counts to their extremes.
        bytes[at] = next() % 3 ? uint8_t(next()) : uint8_t(next() % 2 ? 0xFF : 0x00);
      }
      RgbImage out;
      ImgStatus status;
      if (ImgRead(*Source(bytes), format, &out, &status)) {
        // Damage may legitimately change the dimensions, so the buffer is checked against the size
        // the reader reports, not against 21 x 13.
        EXPECT_EQ(out.pixels.size(), size_t(out.width) * out.height * 3) << f.name << " round " << round;
      } else {
        EXPECT_TRUE(out.empty()) << f.name << " round " << round;
        EXPECT_FALSE(status.message.empty()) << f.name << " round " << round;
      }
    }
  }
}

}  // namespace
