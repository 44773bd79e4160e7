// Reading the 3D view's picture back as a 24-bit device-independent bitmap, and writing such a
// bitmap as a .BMP file.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi.h"

// Bytes per row of a 24-bit image `width` pixels wide: 3 per pixel, rounded up to 4.
inline int32_t DibStride(int32_t width) { return (3 * width + 3) & ~3; }
inline constexpr int32_t kDibPixelsPerMetre = 2952;

// The header of a bottom-up, uncompressed 24-bit image of that size (its image size the rows'
// bytes; no resolution).
inline BITMAPINFOHEADER Dib24Header(int32_t width, int32_t height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(DibStride(width)) * static_cast<DWORD>(height);
  return header;
}

// Reads the front buffer over the viewport into a new header (*header, malloc'd) and a new pixel
// block (returned, malloc'd, rows bottom-up, BGR, rows padded with zeros): both the caller's to
// free. Null (and *header null) without a viewport or when memory runs out.
BYTE* CaptureFrameToDib(BITMAPINFOHEADER** header);

// Writes the 14-byte file header, the 40-byte header and the pixels to the path (created or
// replaced). False when the file cannot be created or written.
bool WriteDibFile(const char* path, const BITMAPINFOHEADER* header, const BYTE* pixels);
// The window's client area as the screen shows it, copied onto white from the logical point
// `from` of the window's device context (its top-left corner), written as a 24-bit .BMP. False
// when the window is empty or the file cannot be written.
bool WriteWindowPictureFile(HWND window, POINT from, const char* path);
