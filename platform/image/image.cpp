// Sources, destinations, format detection and the dispatch to the readers and writers.
#include "platform/image/image.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <new>

#include "platform/image/image_internal.h"

namespace imgdetail {

// Returns false in every case, so a caller can report and leave in one statement. The status may
// be null. Text beyond 255 characters, such as a long path, is cut off by vsnprintf.
bool Fail(ImgStatus* status, ImgError code, const char* format, ...) {
  if (status) {
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    status->code = code;
    status->message = text;
  }
  return false;
}

bool Succeed(ImgStatus* status) {
  if (status) {
    status->code = ImgError::None;
    status->message.clear();
  }
  return true;
}

// what is passed as an argument and not as the format, so a percent sign in it is printed as it
// is.
bool FailImage(RgbImage* out, ImgStatus* status, ImgError code, const char* what) {
  if (out) *out = RgbImage();
  return Fail(status, code, "%s", what);
}

// Common gate for encoders. The buffer is emptied after the last check, so a refused image leaves
// its contents alone, and an accepted one starts from nothing, which matters because ImgEncodeBmp
// appends.
bool CheckWritable(const RgbImage& image, std::vector<uint8_t>* out, ImgStatus* status) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output buffer");
  if (image.empty() || image.width > kImgMaxDimension || image.height > kImgMaxDimension)
    return Fail(status, ImgError::BadArgument, "image size %d x %d cannot be written", image.width,
                image.height);
  // The pixel vector can be changed apart from the dimensions; an encoder that walks it by width
  // and height would read past a short one.
  if (image.pixels.size() != size_t(image.width) * image.height * 3)
    return Fail(status, ImgError::BadArgument, "pixel block does not match %d x %d", image.width,
                image.height);
  out->clear();
  return true;
}

// Swaps rows from both ends towards the middle using one spare row. With 5 rows, 0 and 4 then 1
// and 3 change places and row 2 stays; with none, the loop does not run.
void FlipRows(RgbImage* image) {
  std::vector<uint8_t> tmp(image->rowBytes());
  for (int top = 0, bottom = image->height - 1; top < bottom; ++top, --bottom) {
    std::memcpy(tmp.data(), image->row(top), tmp.size());
    std::memcpy(image->row(top), image->row(bottom), tmp.size());
    std::memcpy(image->row(bottom), tmp.data(), tmp.size());
  }
}

}  // namespace imgdetail

using namespace imgdetail;

bool imgdetail::CheckSize(int64_t width, int64_t height, ImgStatus* status) {
  if (width <= 0 || height <= 0)
    return Fail(status, ImgError::Corrupt, "image size %lld x %lld", (long long)width,
                (long long)height);
  // The sides are tested first, so the product is formed from two bounded numbers. Two acceptable
  // sides can still give too many pixels.
  if (width > kImgMaxDimension || height > kImgMaxDimension || width * height > kImgMaxPixels)
    return Fail(status, ImgError::TooLarge, "image size %lld x %lld is too large",
                (long long)width, (long long)height);
  return true;
}

// Dimensions are set after the pixels exist, so when the size is refused or memory runs out the
// image stays empty. Pixels start black. Success leaves the status untouched; ImgReadBmp calls
// Succeed at its own end.
bool ImgAllocate(RgbImage* image, int64_t width, int64_t height, ImgStatus* status) {
  if (!image) return Fail(status, ImgError::BadArgument, "no image");
  *image = RgbImage();
  if (!CheckSize(width, height, status)) return false;
  try {
    image->pixels.assign(size_t(width * height * 3), 0);
  } catch (const std::bad_alloc&) {
    return Fail(status, ImgError::OutOfMemory, "no memory for %lld x %lld pixels",
                (long long)width, (long long)height);
  }
  image->width = int(width);
  image->height = int(height);
  return true;
}

std::unique_ptr<ImgSource> ImgSource::OpenFile(const char* path, ImgStatus* status) {
  if (!path || !*path) {
    Fail(status, ImgError::BadArgument, "no path");
    return nullptr;
  }
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    Fail(status, ImgError::OpenFailed, "cannot open %s: %s", path, std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<ImgSource> src(new ImgSource);
  // The length comes from seeking to the end and back, so something that cannot seek, such as a
  // pipe, is refused as unreadable.
  bool good = std::fseek(file, 0, SEEK_END) == 0;
  long length = good ? std::ftell(file) : -1;
  good = good && length >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
  if (good && size_t(length) > kImgMaxFileBytes) {
    std::fclose(file);
    Fail(status, ImgError::TooLarge, "%s is too large (%ld bytes)", path, length);
    return nullptr;
  }
  if (good) {
    try {
      src->bytes_.resize(size_t(length));
    } catch (const std::bad_alloc&) {
      std::fclose(file);
      Fail(status, ImgError::OutOfMemory, "no memory to read %s", path);
      return nullptr;
    }
    // An empty file passes, as 0 bytes read equals 0 wanted; ImgRead then detects no format in it
    // and refuses.
    good = std::fread(src->bytes_.data(), 1, src->bytes_.size(), file) == src->bytes_.size();
  }
  std::fclose(file);
  if (!good) {
    Fail(status, ImgError::OpenFailed, "cannot read %s", path);
    return nullptr;
  }
  Succeed(status);
  return src;
}

std::unique_ptr<ImgSource> ImgSource::FromBytes(std::vector<uint8_t> bytes) {
  std::unique_ptr<ImgSource> src(new ImgSource);
  src->bytes_ = std::move(bytes);
  return src;
}

std::unique_ptr<ImgDest> ImgDest::OpenFile(const char* path, ImgStatus* status) {
  if (!path || !*path) {
    Fail(status, ImgError::BadArgument, "no path");
    return nullptr;
  }
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    Fail(status, ImgError::OpenFailed, "cannot create %s: %s", path, std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<ImgDest> dest(new ImgDest);
  dest->file_ = file;
  Succeed(status);
  return dest;
}

ImgDest::~ImgDest() {
  if (file_) std::fclose(file_);
}

// Success means that the C library took the bytes; they may still sit in its buffer, and a full
// disk can come to light in Close.
bool ImgDest::Write(const std::vector<uint8_t>& bytes, ImgStatus* status) {
  if (!file_) return Fail(status, ImgError::WriteFailed, "destination is closed");
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    return Fail(status, ImgError::WriteFailed, "write failed: %s", std::strerror(errno));
  return Succeed(status);
}

bool ImgDest::Close(ImgStatus* status) {
  if (!file_) return Succeed(status);
  bool good = std::fclose(file_) == 0;
  // Cleared whatever fclose returned, since the handle is gone even after a failure. A second
  // Close then succeeds and the destructor does nothing.
  file_ = nullptr;
  return good ? Succeed(status) : Fail(status, ImgError::WriteFailed, "closing failed");
}

namespace {

// TGA has no signature at its start, so the 18-byte header must make sense as a whole: a known
// type with a depth and colour map that fit it. Types 9, 10 and 11 are the run-length forms of 1,
// 2 and 3.
bool LooksLikeTga(const uint8_t* d, size_t n) {
  if (n < 18) return false;
  unsigned cmapType = d[1], type = d[2], cmapLen = d[5] | d[6] << 8, cmapBits = d[7];
  unsigned width = d[12] | d[13] << 8, height = d[14] | d[15] << 8, depth = d[16];
  if (cmapType > 1 || width == 0 || height == 0) return false;
  bool mapped = type == 1 || type == 9, truecolor = type == 2 || type == 10,
       grey = type == 3 || type == 11;
  if (!mapped && !truecolor && !grey) return false;
  if (mapped) {
    if (cmapType != 1 || depth != 8 || cmapLen == 0) return false;
    if (cmapBits != 15 && cmapBits != 16 && cmapBits != 24 && cmapBits != 32) return false;
  } else if (truecolor) {
    if (depth != 15 && depth != 16 && depth != 24 && depth != 32) return false;
  } else if (depth != 8) {
    return false;
  }
  return (d[17] & 0xC0) == 0;
}

// WBMP type 0: 0x00, 0x00, width and height as multi-byte integers, then exactly the rows.
bool LooksLikeWbmp(const uint8_t* d, size_t n) {
  if (n < 4 || d[0] != 0 || d[1] != 0) return false;
  size_t pos = 2;
  uint64_t dims[2];
  for (uint64_t& v : dims) {
    v = 0;
    for (int i = 0;; ++i) {
      // At most 4 bytes of 7 bits each, high part first: 0x81 0x20 is 1 * 128 + 32 = 160.
      if (pos >= n || i == 4) return false;
      uint8_t b = d[pos++];
      v = v << 7 | (b & 0x7F);
      if (!(b & 0x80)) break;
    }
    if (v == 0 || v > uint64_t(kImgMaxDimension)) return false;
  }
  // Rows are whole bytes: 160 x 2 needs exactly 20 * 2 = 40 bytes after the sizes. The exact match
  // makes up for two zero bytes being a weak signature.
  return n - pos == (dims[0] + 7) / 8 * dims[1];
}

}  // namespace

// Tries distinct signatures first and the two guesses by header last. A true-colour TGA often
// starts 0, 0, 2, 0, which reads as a WBMP of width 2 and height 0 and is refused there, so it
// still reaches the TGA test.
ImgFormat ImgDetectFormat(const uint8_t* d, size_t n) {
  if (!d) return ImgFormat::Unknown;
  if (n >= 2 && d[0] == 'B' && d[1] == 'M') return ImgFormat::Bmp;
  if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImgFormat::Jpeg;
  if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) return ImgFormat::Png;
  // memcmp with a length, because these signatures contain a zero byte where a string comparison
  // would stop.
  if (n >= 4 && (std::memcmp(d, "II*\0", 4) == 0 || std::memcmp(d, "MM\0*", 4) == 0))
    return ImgFormat::Tiff;
  if (n >= 4 && std::memcmp(d, "8BPS", 4) == 0) return ImgFormat::Psd;
  if (n >= 4 && std::memcmp(d, "\xD7\xCD\xC6\x9A", 4) == 0) return ImgFormat::Wmf;
  if (n >= 44 && d[0] == 1 && d[1] == 0 && d[2] == 0 && d[3] == 0 &&
      std::memcmp(d + 40, " EMF", 4) == 0)
    return ImgFormat::Emf;
  if (n >= 6 && (d[0] == 1 || d[0] == 2) && d[1] == 0 && d[2] == 9 && d[3] == 0 &&
      (d[4] == 0 || d[4] == 1) && d[5] == 3)
    return ImgFormat::Wmf;
  if (n >= 128 && d[0] == 0x0A && d[1] <= 5 && d[2] == 1 &&
      (d[3] == 1 || d[3] == 2 || d[3] == 4 || d[3] == 8))
    return ImgFormat::Pcx;
  if (LooksLikeWbmp(d, n)) return ImgFormat::Wbmp;
  if (LooksLikeTga(d, n)) return ImgFormat::Tga;
  return ImgFormat::Unknown;
}

ImgFormat ImgFormatFromExtension(const char* path) {
  if (!path) return ImgFormat::Unknown;
  const char* dot = std::strrchr(path, '.');
  // A slash after the last dot means that the dot belongs to a folder, as in "a.b/picture".
  if (!dot || std::strpbrk(dot, "/\\")) return ImgFormat::Unknown;
  std::string ext;
  for (const char* p = dot + 1; *p; ++p) ext += char(*p >= 'A' && *p <= 'Z' ? *p + 32 : *p);
  static const struct {
    const char* ext;
    ImgFormat format;
  } kTable[] = {{"bmp", ImgFormat::Bmp},  {"dib", ImgFormat::Bmp},  {"qtx", ImgFormat::Bmp},
                {"jpg", ImgFormat::Jpeg}, {"jpeg", ImgFormat::Jpeg}, {"jpe", ImgFormat::Jpeg},
                {"png", ImgFormat::Png},  {"tga", ImgFormat::Tga},  {"tif", ImgFormat::Tiff},
                {"tiff", ImgFormat::Tiff}, {"pcx", ImgFormat::Pcx}, {"psd", ImgFormat::Psd},
                {"wbmp", ImgFormat::Wbmp}, {"wmf", ImgFormat::Wmf}, {"emf", ImgFormat::Emf}};
  for (const auto& row : kTable)
    if (ext == row.ext) return row.format;
  return ImgFormat::Unknown;
}

const char* ImgFormatName(ImgFormat format) {
  switch (format) {
    case ImgFormat::Bmp: return "BMP";
    case ImgFormat::Jpeg: return "JPEG";
    case ImgFormat::Png: return "PNG";
    case ImgFormat::Tga: return "TGA";
    case ImgFormat::Tiff: return "TIFF";
    case ImgFormat::Pcx: return "PCX";
    case ImgFormat::Psd: return "PSD";
    case ImgFormat::Wbmp: return "WBMP";
    case ImgFormat::Wmf: return "WMF";
    case ImgFormat::Emf: return "EMF";
    case ImgFormat::Unknown: break;
  }
  return "unknown";
}

bool ImgRead(const ImgSource& src, ImgFormat format, RgbImage* out, ImgStatus* status) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output image");
  if (format == ImgFormat::Unknown) format = ImgDetectFormat(src.data(), src.size());
  switch (format) {
    case ImgFormat::Bmp: return ImgReadBmp(src, out, status);
    case ImgFormat::Jpeg: return ImgReadJpeg(src, out, status);
    case ImgFormat::Png: return ImgReadPng(src, out, status);
    case ImgFormat::Tga: return ImgReadTga(src, out, status);
    case ImgFormat::Tiff: return ImgReadTiff(src, out, status);
    case ImgFormat::Pcx: return ImgReadPcx(src, out, status);
    case ImgFormat::Psd: return ImgReadPsd(src, out, status);
    case ImgFormat::Wbmp: return ImgReadWbmp(src, out, status);
    case ImgFormat::Wmf:
    case ImgFormat::Emf: return ImgReadWmf(src, 100, 100, out, status);
    case ImgFormat::Unknown:
      *out = RgbImage();
      return Fail(status, ImgError::Unsupported, "unknown image format");
  }
  *out = RgbImage();
  return Fail(status, ImgError::Unsupported, "%s files cannot be read", ImgFormatName(format));
}

// The contents decide the format and the file name is ignored, so a PNG named .jpg still reads. If
// the file cannot be opened, out is emptied so that an older picture does not pass for the new
// one.
bool ImgReadFile(const char* path, RgbImage* out, ImgStatus* status) {
  std::unique_ptr<ImgSource> src = ImgSource::OpenFile(path, status);
  if (!src) {
    if (out) *out = RgbImage();
    return false;
  }
  return ImgRead(*src, ImgFormat::Unknown, out, status);
}

// Formats without a case, such as TIFF and PCX, can be read but not written; out is then left as
// it was. Of these encoders the JPEG one alone takes a setting from options.
bool ImgEncode(ImgFormat format, const RgbImage& image, std::vector<uint8_t>* out,
               ImgStatus* status, const ImgWriteOptions& options) {
  switch (format) {
    case ImgFormat::Bmp: return ImgEncodeBmp(image, out, status);
    case ImgFormat::Jpeg: return ImgEncodeJpeg(image, options.jpegQuality, out, status);
    case ImgFormat::Png: return ImgEncodePng(image, out, status);
    case ImgFormat::Tga: return ImgEncodeTga(image, out, status);
    case ImgFormat::Psd: return ImgEncodePsd(image, out, status);
    case ImgFormat::Wmf: return ImgEncodeWmf(image, out, status);
    default: break;
  }
  return Fail(status, ImgError::Unsupported, "%s files cannot be written", ImgFormatName(format));
}

bool ImgWrite(ImgDest& dest, ImgFormat format, const RgbImage& image, ImgStatus* status,
              const ImgWriteOptions& options) {
  std::vector<uint8_t> bytes;
  if (!ImgEncode(format, image, &bytes, status, options)) return false;
  return dest.Write(bytes, status);
}

// The picture is encoded before the file is opened, since opening would empty an existing file
// even if the encoding then failed.
bool ImgWriteFile(const char* path, ImgFormat format, const RgbImage& image, ImgStatus* status,
                  const ImgWriteOptions& options) {
  std::vector<uint8_t> bytes;
  if (!ImgEncode(format, image, &bytes, status, options)) return false;
  std::unique_ptr<ImgDest> dest = ImgDest::OpenFile(path, status);
  if (!dest) return false;
  if (!dest->Write(bytes, status)) return false;
  // The result of Close counts, because buffered bytes may reach the disk here for the first time.
  // When Write failed, the destructor closes the file and what was written remains.
  return dest->Close(status);
}
