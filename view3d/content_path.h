// Finding texture and picture files: a path that is missing on this machine is looked for in the
// program's shared "\Content\" folder, and a picture wanted at any price falls back to the stock
// "not available" texture. A file counts as present when it is a file that opens for reading.
#pragma once

#include <cstddef>

#include "core/program/content_files.h"
#include "platform/image/texture_bitmap.h"

// The size of the path buffers the callers keep (with the NUL).
inline constexpr size_t kTexturePathSize = 512;

// True when a file was found for `path` (a buffer of `size` bytes):
// 1. a null path gives false;
// 2. a present path gives true, unchanged;
// 3. a path without a file name gives false;
// 4. with tryContent, a present file of the name in "\Content\" replaces the path: true;
// 5. otherwise false, and with useFallback the path becomes the fallback texture (not tested).
// A composed path that does not fit the buffer counts as not found and never replaces it.
bool FindTextureFile(char* path, size_t size, bool tryContent, bool useFallback);

// Loads the image of the path, of the file of its name in "\Content\" when it is missing, or else
// of the fallback texture (read without testing it first): width, height and RGB rows without
// padding, bottom row first. A content path longer than the path buffers hold counts as missing.
// Null for a null path, a path without a file name, a fallback path too long for the buffers, or
// a file that cannot be read as an image. The caller frees the result with FreeRgbImageRec.
AUX_RGBImageRec* LoadTextureImage(const char* path);
// The picture at the path alone: null when it is not there, with no other picture in its place.
AUX_RGBImageRec* LoadTextureImageAlone(const char* path);
