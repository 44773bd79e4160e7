// Raster image files: reading BMP, JPEG, PNG, TGA, TIFF, PCX, PSD, WBMP, Windows and
// enhanced metafiles into 24-bit RGB, and writing BMP, JPEG, PNG, TGA, PSD and WMF.
//
// Pixels are always 24-bit RGB (red first), rows of width * 3 bytes without padding, top row
// first. A source is the whole file held in memory, so every reader checks each length and
// offset against the bytes actually there; a damaged file gives an error, never a crash.
// No message boxes: failures come back as an ImgStatus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Largest accepted width or height, and the largest number of pixels of one image. A header
// asking for more is refused before anything is allocated.
constexpr int kImgMaxDimension = 32768;
constexpr int64_t kImgMaxPixels = int64_t(1) << 25;  // 32 Mpx, 96 MB of RGB
// Files larger than this are not read.
constexpr size_t kImgMaxFileBytes = size_t(1) << 30;

enum class ImgFormat { Unknown, Bmp, Jpeg, Png, Tga, Tiff, Pcx, Psd, Wbmp, Wmf, Emf };

enum class ImgError {
  None,
  OpenFailed,    // the file could not be opened or read
  WriteFailed,   // the destination could not be written
  Truncated,     // the file ends before the data it announces
  Corrupt,       // a header field or compressed stream is inconsistent
  Unsupported,   // a valid file of a kind this code does not read
  TooLarge,      // dimensions or pixel count beyond the limits above
  OutOfMemory,
  BadArgument,   // the caller passed an empty image, a bad size or a null pointer
};

struct ImgStatus {
  ImgError code = ImgError::None;
  std::string message;
  bool ok() const { return code == ImgError::None; }
};

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 3 bytes, top row first
  bool empty() const { return width <= 0 || height <= 0; }
  size_t rowBytes() const { return size_t(width) * 3; }
  uint8_t* row(int y) { return pixels.data() + size_t(y) * rowBytes(); }
  const uint8_t* row(int y) const { return pixels.data() + size_t(y) * rowBytes(); }
};

// Sizes the image to width x height (black), checking the limits. False with TooLarge,
// BadArgument or OutOfMemory in the status; the image is left empty then.
bool ImgAllocate(RgbImage* image, int64_t width, int64_t height, ImgStatus* status);

// An image file held in memory, opened from a path (UTF-8, already resolved) or from bytes.
class ImgSource {
 public:
  static std::unique_ptr<ImgSource> OpenFile(const char* path, ImgStatus* status = nullptr);
  static std::unique_ptr<ImgSource> FromBytes(std::vector<uint8_t> bytes);
  const uint8_t* data() const { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
};

// A file opened for writing (created or truncated at once). Writers add to it; Close flushes.
class ImgDest {
 public:
  static std::unique_ptr<ImgDest> OpenFile(const char* path, ImgStatus* status = nullptr);
  ~ImgDest();
  bool Write(const std::vector<uint8_t>& bytes, ImgStatus* status = nullptr);
  bool Close(ImgStatus* status = nullptr);

 private:
  ImgDest() = default;
  std::FILE* file_ = nullptr;
};

// Format by the first bytes of the file (TGA and WBMP, which have no signature, by a
// plausible header). Unknown when nothing fits.
ImgFormat ImgDetectFormat(const uint8_t* data, size_t size);
// Format by the path's extension, without regard to case: .bmp/.dib/.qtx, .jpg/.jpeg/.jpe,
// .png, .tga, .tif/.tiff, .pcx, .psd, .wbmp, .wmf, .emf.
ImgFormat ImgFormatFromExtension(const char* path);
const char* ImgFormatName(ImgFormat format);

// Readers. Each fills *out (top row first) and returns true, or returns false with the
// reason in *status and *out empty.
bool ImgReadBmp(const ImgSource& src, RgbImage* out, ImgStatus* status = nullptr);
bool ImgReadJpeg(const ImgSource& src, RgbImage* out, ImgStatus* status = nullptr);
bool ImgReadPng(const ImgSource& src, RgbImage* out, ImgStatus* status = nullptr);
bool ImgReadTga(const ImgSource& src, RgbImage* out, ImgStatus* status = nullptr);
// TIFF pages count from 0; the first page is read by default. -1 when the file is not a TIFF.
int ImgTiffPageCount(const ImgSource& src, ImgStatus* status = nullptr);
bool ImgReadTiff(const ImgSource& src, RgbImage* out, ImgStatus* status = nullptr, int page = 0);
bool ImgReadPcx(const ImgSource& src, RgbImage* out, ImgStatus* status = nullptr);
bool ImgReadPsd(const ImgSource& src, RgbImage* out, ImgStatus* status = nullptr);
bool ImgReadWbmp(const ImgSource& src, RgbImage* out, ImgStatus* status = nullptr);
// Plays a Windows metafile (placeable or plain) or an enhanced metafile through the GDI onto
// an outWidth x outHeight white picture: the picture's box fills it. Unknown records are
// passed over; a damaged record ends the picture with what was drawn before it.
bool ImgReadWmf(const ImgSource& src, int outWidth, int outHeight, RgbImage* out,
                ImgStatus* status = nullptr);
// Reads with the reader of the given format (WMF at 100 x 100); Unknown detects by content.
bool ImgRead(const ImgSource& src, ImgFormat format, RgbImage* out, ImgStatus* status = nullptr);
// Opens the file and reads it, detecting the format by content.
bool ImgReadFile(const char* path, RgbImage* out, ImgStatus* status = nullptr);

struct ImgWriteOptions {
  int jpegQuality = 100;  // 1..100
};

// Encoders, into bytes:
// BMP: 24-bit, 40-byte header, 2952 pixels per metre both ways, rows bottom-up padded to 4.
// JPEG: baseline, YCbCr (no chroma halving from quality 90 up), at the given quality. PNG: 8-bit RGB (colour type 2), no interlace.
// TGA: uncompressed 24-bit, bottom-left origin. PSD: 3 channels of 8 bits, raw composite.
// WMF: placeable metafile with one StretchDIB record of a 24-bit bitmap (at most 32767 a side).
bool ImgEncode(ImgFormat format, const RgbImage& image, std::vector<uint8_t>* out,
               ImgStatus* status = nullptr, const ImgWriteOptions& options = {});
bool ImgEncodeBmp(const RgbImage& image, std::vector<uint8_t>* out, ImgStatus* status = nullptr);
bool ImgEncodeJpeg(const RgbImage& image, int quality, std::vector<uint8_t>* out,
                   ImgStatus* status = nullptr);
bool ImgEncodePng(const RgbImage& image, std::vector<uint8_t>* out, ImgStatus* status = nullptr);
bool ImgEncodeTga(const RgbImage& image, std::vector<uint8_t>* out, ImgStatus* status = nullptr);
bool ImgEncodePsd(const RgbImage& image, std::vector<uint8_t>* out, ImgStatus* status = nullptr);
bool ImgEncodeWmf(const RgbImage& image, std::vector<uint8_t>* out, ImgStatus* status = nullptr);
// Encodes and writes to an open destination.
bool ImgWrite(ImgDest& dest, ImgFormat format, const RgbImage& image, ImgStatus* status = nullptr,
              const ImgWriteOptions& options = {});
// Opens, encodes, writes and closes. On failure the file may be left empty.
bool ImgWriteFile(const char* path, ImgFormat format, const RgbImage& image,
                  ImgStatus* status = nullptr, const ImgWriteOptions& options = {});
