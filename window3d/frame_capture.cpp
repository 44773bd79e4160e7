/*
 * Turns pictures on screen into bottom-up 24-bit bitmaps and writes them as .BMP files.
 * CaptureFrameToDib reads the OpenGL front buffer into a header and pixel block, which the caller
 * can hand to WriteDibFile and must free. WriteWindowPictureFile goes through GDI instead, copying
 * a window's client area, and ends in the same writer. Both paths pad rows as DibStride says, so
 * the pixel block holds exactly biSizeImage bytes.
 */
#include "window3d/frame_capture.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/handles.h"
#include "platform/gl/gl.h"
#include "platform/ui/ui.h"

BYTE* CaptureFrameToDib(BITMAPINFOHEADER** header) {
  if (!header) return nullptr;
  *header = nullptr;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int32_t width = viewport[2], height = viewport[3];
  if (width <= 0 || height <= 0) return nullptr;
  const int32_t stride = DibStride(width);
  const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(height);
  auto* info = static_cast<BITMAPINFOHEADER*>(std::calloc(1, sizeof(BITMAPINFOHEADER)));
  // Zeroed memory matters: glReadPixels skips the padding at the end of a row, so those bytes keep
  // calloc's zeros. Width 7 uses 21 bytes of a 24-byte row.
  BYTE* pixels = info ? static_cast<BYTE*>(std::calloc(size, 1)) : nullptr;
  if (!pixels) {
    std::free(info);
    return nullptr;
  }
  glFinish();
  // The pack state belongs to the whole context, so it is saved here and put back after the read.
  // ReadFrameColour, for one, leaves the alignment at 1.
  GLint alignment = 4, rowLength = 0, skipRows = 0, skipPixels = 0, readBuffer = GL_FRONT;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
  glGetIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
  glGetIntegerv(GL_PACK_SKIP_PIXELS, &skipPixels);
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  // Alignment 4 makes OpenGL pad rows exactly as DibStride does; with 1, a 7-pixel row would
  // advance 21 bytes, not 24, and the picture would shear.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadBuffer(GL_FRONT);
  glReadPixels(viewport[0], viewport[1], width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
  glReadBuffer(static_cast<GLenum>(readBuffer));
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
  glPixelStorei(GL_PACK_SKIP_ROWS, skipRows);
  glPixelStorei(GL_PACK_SKIP_PIXELS, skipPixels);
  // OpenGL delivers RGB, bottom row first. That row order already suits a positive biHeight, so
  // only red and blue change places.
  for (int32_t y = 0; y < height; ++y) {
    BYTE* row = pixels + static_cast<size_t>(y) * stride;
    for (int32_t x = 0; x < width; ++x) std::swap(row[3 * x], row[3 * x + 2]);
  }
  info->biSize = sizeof(BITMAPINFOHEADER);
  info->biWidth = width;
  info->biHeight = height;
  info->biPlanes = 1;
  info->biBitCount = 24;
  info->biCompression = 0;
  info->biSizeImage = static_cast<DWORD>(size);
  info->biXPelsPerMeter = kDibPixelsPerMetre;
  info->biYPelsPerMeter = kDibPixelsPerMetre;
  *header = info;
  return pixels;
}

namespace {
// Low byte first, whatever the machine's byte order: 19778 is 0x4D42 and becomes 0x42, 0x4D.
void PutU16(BYTE* at, uint16_t v) {
  at[0] = static_cast<BYTE>(v);
  at[1] = static_cast<BYTE>(v >> 8);
}
void PutU32(BYTE* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(v >> (8 * i));
}
}  // namespace

bool WriteDibFile(const char* path, const BITMAPINFOHEADER* header, const BYTE* pixels) {
  if (!path || !*path || !header || !pixels) return false;
  BYTE fileHeader[14] = {};
  PutU16(fileHeader, 19778);  // "BM"
  // 54 is the 14-byte file header plus the 40-byte info header: the pixels start there, and 120
  // pixel bytes make a 174-byte file.
  PutU32(fileHeader + 2, header->biSizeImage + 54);
  PutU32(fileHeader + 10, 54);
  HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE || !file) return false;
  DWORD done = 0;
  // Each write runs only if the one before it succeeded in full; a failure leaves the partial file
  // on disk.
  bool ok = WriteFile(file, fileHeader, sizeof fileHeader, &done, nullptr) && done == sizeof fileHeader;
  ok = ok && WriteFile(file, header, sizeof(BITMAPINFOHEADER), &done, nullptr) && done == sizeof(BITMAPINFOHEADER);
  ok = ok && WriteFile(file, pixels, header->biSizeImage, &done, nullptr) && done == header->biSizeImage;
  CloseHandle(file);
  return ok;
}

bool WriteWindowPictureFile(HWND window, POINT from, const char* path) {
  RECT client{};
  if (!window || !GetClientRect(window, &client)) return false;
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return false;
  HDC windowDc = GetDC(window);
  HDC memory = CreateCompatibleDC(windowDc);
  HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width, height);
  HGDIOBJ kept = SelectObject(memory, bitmap);
  PatBlt(memory, 0, 0, width, height, WHITENESS);
  BitBlt(memory, 0, 0, width, height, windowDc, from.x, from.y, SRCCOPY);
  // GetDIBits needs the bitmap not selected into a device context, so the old one goes back first.
  SelectObject(memory, kept);
  BITMAPINFOHEADER header = Dib24Header(width, height);
  header.biXPelsPerMeter = header.biYPelsPerMeter = kDibPixelsPerMetre;
  std::vector<BYTE> pixels(header.biSizeImage);
  const int rows = GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                             reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, windowDc);
  return rows == height && WriteDibFile(path, &header, pixels.data());
}
