#include "files/image_files.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <strings.h>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/handles.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "platform/image/image_ops.h"

ImageFileState LastImageConversion;

namespace {

// The path's last three characters, when the path is longer than four; else empty.
std::string Extension(const char* path) {
  const size_t n = path ? std::strlen(path) : 0;
  return n > 4 ? std::string(path + n - 3) : std::string();
}

bool Is(const std::string& extension, const char* letters) { return strcasecmp(extension.c_str(), letters) == 0; }

bool EndsWith(const char* path, const char* tail) {
  const size_t n = std::strlen(path), t = std::strlen(tail);
  return n >= t && strcasecmp(path + n - t, tail) == 0;
}

// The source read by its extension; false (with the unsupported flag for an unknown one) when it
// gives no picture.
bool ReadByExtension(const char* source, RgbImage* image) {
  if (!source) return false;
  const std::string extension = Extension(source);
  std::unique_ptr<ImgSource> src = ImgSource::OpenFile(casarix::ResolvePath(source).c_str());
  if (Is(extension, "WMF") || Is(extension, "EMF")) return src && ImgReadWmf(*src, 100, 100, image);
  if (!src) return false;
  if (Is(extension, "JPG")) return ImgReadJpeg(*src, image);
  if (Is(extension, "PNG")) return ImgReadPng(*src, image);
  if (Is(extension, "TGA")) return ImgReadTga(*src, image);
  if (Is(extension, "TIF")) return ImgTiffPageCount(*src) > 0 && ImgReadTiff(*src, image, nullptr, 0);
  if (EndsWith(source, ".wbmp")) return ImgReadWbmp(*src, image);
  if (Is(extension, "BMP") || Is(extension, "QTX") || Is(extension, "QPV")) return ImgReadBmp(*src, image);
  if (Is(extension, "PCX")) return ImgReadPcx(*src, image);
  if (Is(extension, "PSD")) return ImgReadPsd(*src, image);
  LastImageConversion.unsupported = true;
  return false;
}

// The format a target's last three characters ask for; Unknown for any other.
ImgFormat TargetFormat(const char* target) {
  const std::string extension = Extension(target);
  if (Is(extension, "JPG")) return ImgFormat::Jpeg;
  if (Is(extension, "PNG")) return ImgFormat::Png;
  if (Is(extension, "TGA")) return ImgFormat::Tga;
  if (Is(extension, "BMP")) return ImgFormat::Bmp;
  if (Is(extension, "PSD")) return ImgFormat::Psd;
  if (Is(extension, "WMF")) return ImgFormat::Wmf;
  return ImgFormat::Unknown;
}

// Encodes the picture into a temporary file beside the target, which then takes the target's
// place in one step (a link at the target stays, and the file it leads to is replaced). Pictures
// are made again from their sources, so the write is not forced to the disk before the rename,
// as a design file's is.
bool WritePicture(const RgbImage& image, ImgFormat format, const char* target) {
  std::vector<uint8_t> bytes;
  ImgWriteOptions options;
  options.jpegQuality = 100;
  if (!ImgEncode(format, image, &bytes, nullptr, options)) return false;
  const std::string_view encoded(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return casarix::ReplaceFileAtomically(casarix::ResolvePathForWriting(target), encoded, false);
}

bool Convert(const char* source, const char* target, ImgFormat format) {
  LastImageConversion = ImageFileState{};
  if (!target) return false;
  RgbImage image;
  if (!ReadByExtension(source, &image) || image.empty()) return false;
  if (format == ImgFormat::Unknown) {
    LastImageConversion.unsupported = true;
    return false;
  }
  if (!WritePicture(image, format, target)) return false;
  LastImageConversion.width = image.width;
  LastImageConversion.height = image.height;
  return true;
}

}  // namespace

bool ReadImageFile(const char* source, RgbImage* image) {
  LastImageConversion = ImageFileState{};
  return image && ReadByExtension(source, image) && !image->empty();
}

bool ConvertImageToBmp(const char* source, const char* bmp) { return Convert(source, bmp, ImgFormat::Bmp); }

bool ConvertImageToNewBmp(const char* source, const char* bmp) {
  LastImageConversion = ImageFileState{};
  if (!bmp) return (SetLastError(ERROR_INVALID_PARAMETER), false);
  RgbImage image;
  std::vector<uint8_t> bytes;
  if (!ReadByExtension(source, &image) || image.empty() || !ImgEncode(ImgFormat::Bmp, image, &bytes, nullptr, {}))
    return (SetLastError(ERROR_READ_FAULT), false);
  // Made new or not at all: whatever stands at the name, a link included, is left alone.
  HANDLE file = CreateFile(bmp, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  ok = CloseHandle(file) && ok;
  if (!ok) {
    const DWORD error = GetLastError();
    DeleteFile(bmp);
    return (SetLastError(error ? error : ERROR_WRITE_FAULT), false);
  }
  LastImageConversion.width = image.width;
  LastImageConversion.height = image.height;
  return true;
}

bool ConvertImageFile(const char* source, const char* target) {
  return Convert(source, target, target ? TargetFormat(target) : ImgFormat::Unknown);
}

bool ScaleImageFile(const char* source, const char* target, int32_t width, int32_t height) {
  LastImageConversion = ImageFileState{};
  if (!target || width < 1 || height < 1) return false;
  RgbImage image, scaled;
  if (!ReadByExtension(source, &image) || image.empty()) return false;
  if (!ImgResize(image, width, height, ImgResample::Bilinear, &scaled)) return false;
  if (!WritePicture(scaled, ImgFormat::Bmp, target)) return false;
  LastImageConversion.width = width;
  LastImageConversion.height = height;
  return true;
}

bool GetBmpImageSize(const char* path, int32_t* width, int32_t* height) {
  if (!path || !width || !height) return false;
  std::unique_ptr<ImgSource> src = ImgSource::OpenFile(casarix::ResolvePath(path).c_str());
  RgbImage image;
  if (!src || !ImgReadBmp(*src, &image) || image.empty()) return false;
  *width = image.width;
  *height = image.height;
  return true;
}

void ShutdownImagingKit() {}
