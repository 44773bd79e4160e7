// TIFF through libtiff, read from memory: page count and any page as RGB. libtiff's
// warnings are dropped and its errors become the status message; nothing is printed.
#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "platform/image/image.h"
#include "platform/image/image_internal.h"

using namespace imgdetail;

namespace {

// Decodes TIFF pages from a caller's byte buffer by giving libtiff read, seek and size callbacks
// over a TiffMemory cursor. Both entry points check the signature, open a handle on a stack
// TiffMemory, and take error text from its message field. Counting pages stops there; reading a
// page goes on to select the directory, compare the announced size with the stored bytes, decode
// to a packed raster and copy out RGB. The TiffMemory must outlive the handle, because libtiff
// keeps a pointer to it until TIFFClose.
struct TiffMemory {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  char message[256] = {};
};

tmsize_t TiffRead(thandle_t h, void* buf, tmsize_t n) {
  auto* m = static_cast<TiffMemory*>(h);
  if (n <= 0) return 0;
  // TiffSeek keeps pos at or below size, so the subtraction cannot wrap. A read near the end
  // returns fewer bytes than asked, which libtiff takes as a short read.
  size_t count = std::min(size_t(n), m->size - m->pos);
  std::memcpy(buf, m->data + m->pos, count);
  m->pos += count;
  return tmsize_t(count);
}

tmsize_t TiffWrite(thandle_t, void*, tmsize_t) { return 0; }

toff_t TiffSeek(thandle_t h, toff_t offset, int whence) {
  auto* m = static_cast<TiffMemory*>(h);
  uint64_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
  // With pos 100, an offset of -20 arrives as 2^64 - 20 and the sum wraps to 80. Moving before the
  // start wraps to a huge value instead, which the next check refuses with pos unchanged.
  uint64_t target = base + offset;  // wraps for negative offsets given as unsigned
  if (target > m->size) return toff_t(-1);
  m->pos = size_t(target);
  return target;
}

// The bytes are borrowed from the image source, so closing the handle has nothing to release.
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t h) { return static_cast<TiffMemory*>(h)->size; }

int TiffOnError(TIFF*, void* user, const char* module, const char* fmt, va_list args) {
  auto* m = static_cast<TiffMemory*>(user);
  // The first error is kept, since later ones often follow from it. ImgReadTiff also treats a
  // non-empty message as failure.
  if (!m->message[0]) {
    char text[200];
    vsnprintf(text, sizeof text, fmt, args);
    std::snprintf(m->message, sizeof m->message, "%s%s%s", module ? module : "", module ? ": " : "", text);
  }
  return 1;  // handled: libtiff's global handler is not called
}

int TiffOnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TIFF* OpenTiff(TiffMemory* mem) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return nullptr;
  // Caps one libtiff allocation at four bytes for each of kImgMaxPixels pixels, plus 4096.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(kImgMaxPixels) * 4 + 4096);
  TIFFOpenOptionsSetErrorHandlerExtR(options, TiffOnError, mem);
  TIFFOpenOptionsSetWarningHandlerExtR(options, TiffOnWarning, mem);
  // The "m" in the mode turns memory mapping off, which is why the two mapping callbacks can be
  // null.
  TIFF* tif = TIFFClientOpenExt("memory", "rm", mem, TiffRead, TiffWrite, TiffSeek, TiffClose,
                                TiffSize, nullptr, nullptr, options);
  TIFFOpenOptionsFree(options);
  return tif;
}

bool IsTiff(const ImgSource& src) {
  // Both byte orders of classic TIFF, version 42, are accepted. BigTIFF carries 43 and is refused
  // here.
  return src.size() >= 8 && (std::memcmp(src.data(), "II*\0", 4) == 0 ||
                             std::memcmp(src.data(), "MM\0*", 4) == 0);
}

}  // namespace

int ImgTiffPageCount(const ImgSource& src, ImgStatus* status) {
  if (!IsTiff(src)) {
    Fail(status, src.size() < 8 ? ImgError::Truncated : ImgError::Corrupt, "not a TIFF file");
    return -1;
  }
  TiffMemory mem{src.data(), src.size()};
  TIFF* tif = OpenTiff(&mem);
  if (!tif) {
    Fail(status, ImgError::Corrupt, "TIFF: %s", mem.message[0] ? mem.message : "cannot open");
    return -1;
  }
  int count = int(std::min<tdir_t>(TIFFNumberOfDirectories(tif), 65535));
  TIFFClose(tif);
  Succeed(status);
  return count;
}

bool ImgReadTiff(const ImgSource& src, RgbImage* out, ImgStatus* status, int page) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output image");
  *out = RgbImage();
  if (!IsTiff(src))
    return Fail(status, src.size() < 8 ? ImgError::Truncated : ImgError::Corrupt, "not a TIFF file");
  TiffMemory mem{src.data(), src.size()};
  TIFF* tif = OpenTiff(&mem);
  if (!tif) return Fail(status, ImgError::Corrupt, "TIFF: %s", mem.message[0] ? mem.message : "cannot open");
  // Closes the handle on each return below. Being declared after mem, it is destroyed first, while
  // the callbacks' data still exists.
  struct Closer {
    TIFF* tif;
    ~Closer() { TIFFClose(tif); }
  } closer{tif};

  // Page 0 is already current after opening. The sign is tested before the cast, which would turn
  // -1 into a large directory number.
  if (page < 0 || (page > 0 && !TIFFSetDirectory(tif, tdir_t(page))))
    return Fail(status, ImgError::BadArgument, "TIFF has no page %d", page);
  uint32_t width = 0, height = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  if (!CheckSize(width, height, status)) return false;
  // The stored strips or tiles must be able to hold the picture: a tiny file announcing a
  // huge page is refused before the page buffer is allocated.
  uint16_t samples = 1, bits = 1, compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  uint64_t* counts = nullptr;
  bool tiled = TIFFIsTiled(tif);
  uint32_t chunks = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  // The array belongs to libtiff and must not be freed here.
  if (!TIFFGetField(tif, tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &counts) || !counts)
    return Fail(status, ImgError::Corrupt, "TIFF without strip sizes");
  uint64_t stored = 0;
  for (uint32_t i = 0; i < chunks && stored <= src.size(); ++i) stored += counts[i];
  if (stored > src.size()) return Fail(status, ImgError::Truncated, "TIFF strips extend past the file");
  // Bits are rounded up to whole bytes per row: 10 pixels of one 1-bit sample take (10 + 7) / 8 =
  // 2 bytes, then times height.
  uint64_t raw = (uint64_t(width) * samples * bits + 7) / 8 * height;
  // Uncompressed data must match almost byte for byte; compressed data may expand up to 4096
  // times.
  uint64_t ratio = compression == COMPRESSION_NONE ? 1 : 4096;
  if (raw > stored * ratio + 64)
    return Fail(status, ImgError::Truncated, "TIFF holds %llu bytes for a %u x %u page",
                (unsigned long long)stored, width, height);
  char why[1024] = {};
  if (!TIFFRGBAImageOK(tif, why)) return Fail(status, ImgError::Unsupported, "TIFF: %s", why);

  std::vector<uint32_t> raster;
  try {
    raster.resize(size_t(width) * height);
  } catch (const std::bad_alloc&) {
    return Fail(status, ImgError::OutOfMemory, "no memory for a %u x %u TIFF", width, height);
  }
  // The last argument 0 lets decoding go on past damaged data, so the message check below is
  // needed as well.
  if (!TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 0))
    return Fail(status, ImgError::Corrupt, "TIFF: %s", mem.message[0] ? mem.message : "cannot decode");
  // libtiff reports damaged strips as errors yet may still return success.
  if (mem.message[0]) return Fail(status, ImgError::Corrupt, "TIFF: %s", mem.message);
  if (!ImgAllocate(out, width, height, status)) return false;
  uint8_t* d = out->pixels.data();
  // Rows already run from the top, so one pass in order fills the image; alpha is dropped.
  for (uint32_t v : raster) {
    *d++ = uint8_t(TIFFGetR(v));
    *d++ = uint8_t(TIFFGetG(v));
    *d++ = uint8_t(TIFFGetB(v));
  }
  return Succeed(status);
}
