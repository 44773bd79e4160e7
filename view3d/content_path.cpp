/*
 * Turns a texture path into a usable file path or a decoded image. FindTextureFile and
 * LoadTextureImage share one search order: the path itself, its file name in the content folder,
 * then the fallback. The first rewrites the caller's buffer, while the second works on local
 * strings. LoadImageRecord does the decoding for both loaders and hands over malloc'd memory.
 */
#include "view3d/content_path.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/paths.h"
#include "platform/image/image.h"

namespace {

constexpr const char* kFallbackTexture = "\\Textures\\CustomTextures\\NA.QTX";

std::string ContentPath(const char* name) { return ContentFolderPath(name); }
bool IsPresent(const std::string& programPath) { return IsFilePresent(programPath); }
std::string FallbackPath() { return casarix::GetProgramFolder() + kFallbackTexture; }

// Copies the text into the buffer when it fits with its NUL.
bool CopyIfFits(const std::string& text, char* buffer, size_t size) {
  // The 1 is for the NUL: 511 characters fit a buffer of 512, 512 do not.
  if (text.size() + 1 > size) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

// The file-name part of a non-empty path, or null when it has none.
const char* NamePartOrNull(const char* path) {
  const char* name = FindFileNamePart(path);
  // A path ending in a separator yields an empty name, which is treated like no name at all.
  return name && *name ? name : nullptr;
}

// Composed paths must fit the path buffers the rest of the program keeps.
bool FitsPathBuffer(const std::string& path) { return path.size() + 1 <= kTexturePathSize; }

AUX_RGBImageRec* LoadImageRecord(const std::string& programPath) {
  RgbImage image;
  if (!ImgReadFile(casarix::ResolvePath(programPath).c_str(), &image) || image.empty()) return nullptr;
  auto* rec = static_cast<AUX_RGBImageRec*>(std::malloc(sizeof(AUX_RGBImageRec)));
  auto* data = static_cast<unsigned char*>(std::malloc(image.pixels.size()));
  // Freeing null does nothing, so this covers either allocation failing alone.
  if (!rec || !data) {
    std::free(rec);
    std::free(data);
    return nullptr;
  }
  // Textures are uploaded bottom row first.
  const size_t row = image.rowBytes();
  // With a height of 3, output rows 0, 1, 2 take image rows 2, 1, 0.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(data + size_t(y) * row, image.row(image.height - 1 - y), row);
  rec->sizeX = image.width;
  rec->sizeY = image.height;
  rec->data = data;
  return rec;
}

}  // namespace

bool FindTextureFile(char* path, size_t size, bool tryContent, bool useFallback) {
  if (!path) return false;
  if (IsPresent(path)) return true;
  const char* name = NamePartOrNull(path);
  if (!name) return false;
  if (tryContent) {
    const std::string candidate = ContentPath(name);
    // Testing the length first means the copy cannot fail, so true is never returned over an
    // unchanged path.
    if (candidate.size() + 1 <= size && IsPresent(candidate)) return CopyIfFits(candidate, path, size);
  }
  // The result is false whether or not the fallback fitted; only the buffer shows it.
  if (useFallback) CopyIfFits(FallbackPath(), path, size);
  return false;
}

AUX_RGBImageRec* LoadTextureImageAlone(const char* path) {
  return path && IsPresent(path) ? LoadImageRecord(path) : nullptr;
}

AUX_RGBImageRec* LoadTextureImage(const char* path) {
  if (!path) return nullptr;
  if (IsPresent(path)) return LoadImageRecord(path);
  const char* name = NamePartOrNull(path);
  if (!name) return nullptr;
  const std::string candidate = ContentPath(name);
  // A content file that is present but cannot be decoded gives null, without trying the fallback.
  if (FitsPathBuffer(candidate) && IsPresent(candidate)) return LoadImageRecord(candidate);
  const std::string fallback = FallbackPath();
  return FitsPathBuffer(fallback) ? LoadImageRecord(fallback) : nullptr;
}
