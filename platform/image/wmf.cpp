// Windows metafiles holding one picture: the writer makes a placeable metafile with a window
// origin and extent and a single StretchDIB record of a 24-bit bitmap. Metafiles are read by
// the player (metafile_player.cpp).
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
