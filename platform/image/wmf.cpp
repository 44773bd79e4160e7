// Windows metafiles holding one picture: the writer makes a placeable metafile with a window
// origin and extent and a single StretchDIB record of a 24-bit bitmap; the reader takes the
// bitmap of the first StretchDIB record of such a file and stretches it to the asked size.
// Metafiles that draw anything else are not rendered.
#include "platform/image/image.h"
#include "platform/image/image_internal.h"
#include "platform/image/image_ops.h"

using namespace imgdetail;

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint16_t kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C, kStretchDib = 0x0F43, kEof = 0;
constexpr uint32_t kSrcCopy = 0x00CC0020;

void PutRecordHead(std::vector<uint8_t>& v, uint32_t words, uint16_t function) {
  Put32le(v, words);
  Put16le(v, function);
}

}  // namespace

bool ImgEncodeWmf(const RgbImage& image, std::vector<uint8_t>* out, ImgStatus* status) {
  if (!CheckWritable(image, out, status)) return false;
  if (image.width > 32767 || image.height > 32767)
    return Fail(status, ImgError::BadArgument, "metafile sides are limited to 32767");
  std::vector<uint8_t> bmp;
  if (!ImgEncodeBmp(image, &bmp, status)) return false;
  const size_t dibBytes = bmp.size() - 14;  // the bitmap without its file header
  const uint32_t dibWords = uint32_t((28 + dibBytes) / 2);
  const uint32_t totalWords = 9 + 5 + 5 + dibWords + 3;
  std::vector<uint8_t>& v = *out;
  v.reserve(22 + size_t(totalWords) * 2);

  Put32le(v, kPlaceableKey);
  Put16le(v, 0);  // handle
  Put16le(v, 0), Put16le(v, 0);
  Put16le(v, unsigned(image.width)), Put16le(v, unsigned(image.height));
  Put16le(v, 96);  // logical units per inch: one unit per pixel at 96 dpi
  Put32le(v, 0);
  unsigned checksum = 0;
  for (size_t i = 0; i < 20; i += 2) checksum ^= unsigned(v[i] | v[i + 1] << 8);
  Put16le(v, checksum);

  Put16le(v, 1);  // memory metafile
  Put16le(v, 9);
  Put16le(v, 0x0300);
  Put32le(v, totalWords);
  Put16le(v, 0);
  Put32le(v, dibWords);
  Put16le(v, 0);

  PutRecordHead(v, 5, kSetWindowOrg);
  Put16le(v, 0), Put16le(v, 0);
  PutRecordHead(v, 5, kSetWindowExt);
  Put16le(v, unsigned(image.height)), Put16le(v, unsigned(image.width));
  PutRecordHead(v, dibWords, kStretchDib);
  Put32le(v, kSrcCopy);
  Put16le(v, 0);  // DIB_RGB_COLORS
  Put16le(v, unsigned(image.height)), Put16le(v, unsigned(image.width));  // source size
  Put16le(v, 0), Put16le(v, 0);                                           // source origin
  Put16le(v, unsigned(image.height)), Put16le(v, unsigned(image.width));  // target size
  Put16le(v, 0), Put16le(v, 0);                                           // target origin
  v.insert(v.end(), bmp.begin() + 14, bmp.end());
  PutRecordHead(v, 3, kEof);
  return Succeed(status);
}

bool ImgReadWmf(const ImgSource& src, int outWidth, int outHeight, RgbImage* out, ImgStatus* status) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output image");
  *out = RgbImage();
  if (outWidth <= 0 || outHeight <= 0 || outWidth > kImgMaxDimension || outHeight > kImgMaxDimension)
    return Fail(status, ImgError::BadArgument, "metafile target size %d x %d", outWidth, outHeight);
  ByteReader r(src.data(), src.size());
  if (src.size() >= 4 && r.u32le() == kPlaceableKey) r.skip(18);
  else r.seek(0);
  unsigned type = r.u16le(), headerWords = r.u16le();
  r.skip(14);
  if (!r.ok()) return Fail(status, ImgError::Truncated, "metafile header cut short");
  if ((type != 1 && type != 2) || headerWords != 9) return Fail(status, ImgError::Unsupported, "not a Windows metafile");

  while (r.has(6)) {
    const size_t start = r.pos();
    uint32_t words = r.u32le();
    uint16_t function = r.u16le();
    if (words < 3 || uint64_t(words) * 2 > r.size() - start)
      return Fail(status, ImgError::Corrupt, "metafile record of %u words at %zu", words, start);
    if (function == kEof) break;
    if (function == kStretchDib) {
      const size_t paramBytes = 4 + 2 + 16;
      if (uint64_t(words) * 2 < 6 + paramBytes + 40)
        return Fail(status, ImgError::Corrupt, "metafile bitmap record too short");
      r.skip(paramBytes);
      // Give the bitmap a file header so the BMP reader can check and decode it.
      ByteReader info(r.here(), size_t(words) * 2 - 6 - paramBytes);
      uint32_t infoSize = info.u32le();
      info.skip(10);
      unsigned bits = info.u16le();
      uint32_t compression = info.u32le();
      info.skip(12);
      uint32_t used = info.u32le();
      if (!info.ok() || infoSize < 40 || infoSize > info.size())
        return Fail(status, ImgError::Corrupt, "metafile bitmap header damaged");
      uint64_t colours = bits <= 8 ? (used ? used : 1u << bits) : used;
      uint64_t offBits = 14 + uint64_t(infoSize) + (compression == 3 && infoSize == 40 ? 12 : 0) +
                         std::min<uint64_t>(colours, 256) * 4;
      std::vector<uint8_t> file;
      Put8(file, 'B'), Put8(file, 'M');
      Put32le(file, uint32_t(14 + info.size()));
      Put32le(file, 0);
      Put32le(file, uint32_t(offBits));
      file.insert(file.end(), r.here(), r.here() + info.size());
      RgbImage picture;
      if (!ImgReadBmp(*ImgSource::FromBytes(std::move(file)), &picture, status)) return false;
      return ImgResize(picture, outWidth, outHeight, ImgResample::Nearest, out, status);
    }
    r.seek(start + size_t(words) * 2);
  }
  return Fail(status, ImgError::Unsupported, "metafile holds no bitmap");
}
