/*
 * Reads uncompressed BMP files into one shared buffer, laid out as a 40-byte header, the colour
 * table and then the pixel rows, and paints that buffer on a device context through GDI. Loading
 * checks every size first, because the drawers find the table and the rows from the header alone.
 * The drawers work on whatever was loaded last and draw nothing while the buffer is empty. The
 * variants that take a path load, draw and empty the buffer again, so they also discard an image
 * loaded earlier.
 */
#include "plan/plan_bitmap.h"

#include "platform/base/files.h"
#include "platform/gdi/gdi.h"

#include <cstring>

namespace {

constexpr uint16_t kBmpSignature = 19778;  // "BM"
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kFileHeaderSize = 14;
constexpr int64_t kMaxImageBytes = int64_t(1) << 28;
constexpr int32_t kMaxSide = 32767;

// The palette of the drawing in progress, null between drawings.
HPALETTE CachedPalette = nullptr;

// Copies the bytes out because a header field may lie unaligned, such as the 32-bit one at offset
// 10.
template <typename T>
T Read(const uint8_t* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// A short read counts as failure. 70000 bytes are read as 32768, 32768 and 4464; a count of 0
// succeeds, which images without a colour table rely on.
bool ReadExactly(HFILE file, void* out, uint32_t count) {
  auto* bytes = static_cast<uint8_t*>(out);
  while (count > 0) {
    const uint32_t chunk = count > 32768 ? 32768 : count;
    if (_lread(file, bytes, chunk) != chunk) return false;
    bytes += chunk;
    count -= chunk;
  }
  return true;
}

// Reads and checks the file; the buffer is filled only when all of it is sound.
bool LoadInto(HFILE file, std::vector<uint8_t>& out) {
  uint8_t fileHeader[kFileHeaderSize];
  if (!ReadExactly(file, fileHeader, kFileHeaderSize) || Read<uint16_t>(fileHeader) != kBmpSignature) return false;
  const uint32_t bitsOffset = Read<uint32_t>(fileHeader + 10);
  BITMAPINFOHEADER h;
  if (!ReadExactly(file, &h, kInfoHeaderSize) || h.biSize < kInfoHeaderSize) return false;
  // A negative height marks an image stored top row first. It is widened before the sign change,
  // since the lowest 32-bit value has no positive counterpart.
  const int64_t rows = h.biHeight < 0 ? -int64_t(h.biHeight) : int64_t(h.biHeight);
  if (h.biWidth <= 0 || h.biWidth > kMaxSide || rows == 0 || rows > kMaxSide) return false;
  if (h.biCompression != BI_RGB || h.biPlanes != 1) return false;
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  uint32_t colours = h.biClrUsed & 0xFFFF;
  // A count of 0 stands for the full table at low depths: 16 entries at 4 bits, 256 at 8. Above 8
  // bits it stays 0 and no palette is made.
  if (colours == 0 && h.biBitCount <= 8) colours = 1u << h.biBitCount;
  if (h.biBitCount <= 8 ? colours > (1u << h.biBitCount) : colours > 256) return false;
  // The buffer keeps exactly the table it read: the palette and the bits are found by this count.
  h.biClrUsed = colours;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, giving 16 bytes a row. The
  // 64-bit product cannot overflow with the sides limited above.
  const int64_t needed = (int64_t(h.biBitCount) * h.biWidth + 31) / 32 * 4 * rows;
  if (needed > kMaxImageBytes) return false;
  if (h.biSizeImage == 0) h.biSizeImage = static_cast<DWORD>(needed);
  // A stated size below the computed one would let GDI read past the buffer's end.
  if (h.biSizeImage < needed || h.biSizeImage > kMaxImageBytes) return false;
  // The colour table follows the file's own header, however long it is.
  if (h.biSize != kInfoHeaderSize &&
      _llseek(file, static_cast<LONG>(kFileHeaderSize + h.biSize), 0) != LONG(kFileHeaderSize + h.biSize))
    return false;
  const uint32_t tableBytes = 4 * colours;
  std::vector<uint8_t> buffer(kInfoHeaderSize + tableBytes + h.biSizeImage);
  // The buffer holds just 40 header bytes, and CreateDibPalette finds the table by this size.
  h.biSize = kInfoHeaderSize;
  std::memcpy(buffer.data(), &h, kInfoHeaderSize);
  if (!ReadExactly(file, buffer.data() + kInfoHeaderSize, tableBytes)) return false;
  // With an offset of 0 the pixels are read straight after the colour table.
  if (bitsOffset != 0 && _llseek(file, static_cast<LONG>(bitsOffset), 0) != LONG(bitsOffset)) return false;
  if (!ReadExactly(file, buffer.data() + kInfoHeaderSize + tableBytes, h.biSizeImage)) return false;
  out.swap(buffer);
  return true;
}

// Null while nothing is loaded. The helpers below use the result unchecked, so callers test it
// first.
const BITMAPINFOHEADER* Header() {
  auto& b = SharedBitmapBuffer();
  return b.size() >= kInfoHeaderSize ? reinterpret_cast<const BITMAPINFOHEADER*>(b.data()) : nullptr;
}
const BITMAPINFO* Info() { return reinterpret_cast<const BITMAPINFO*>(Header()); }
uint8_t* Bits() {
  auto& b = SharedBitmapBuffer();
  return b.data() + kInfoHeaderSize + 4 * Header()->biClrUsed;
}
int Width() { return Header()->biWidth; }
int Rows() { return Header()->biHeight < 0 ? -Header()->biHeight : Header()->biHeight; }

// The shared frame of the drawers: palette in and out around the drawing.
template <typename Draw>
void WithPalette(HDC dc, Draw draw) {
  if (!dc || !Header()) return;
  // Drops any palette still cached, so that the assignment below cannot leak one.
  DeleteBitmapPalette();
  HPALETTE old = nullptr;
  const bool palette = Header()->biClrUsed != 0;
  if (palette) {
    CachedPalette = CreateDibPalette(Header());
    if (!CachedPalette) return;
    old = SelectPalette(dc, CachedPalette, FALSE);
    RealizePalette(dc);
  }
  draw();
  if (palette) {
    // The old palette goes back first, because one still selected into a device context must not
    // be deleted.
    SelectPalette(dc, old, FALSE);
    DeleteBitmapPalette();
  }
  RealizePalette(dc);
}

template <typename Draw>
void LoadAndDraw(const char* path, Draw draw) {
  if (LoadBitmapFile(path)) draw();
  SharedBitmapBuffer().clear();
  // Clearing alone would keep the memory allocated.
  SharedBitmapBuffer().shrink_to_fit();
}

}  // namespace

std::vector<uint8_t>& SharedBitmapBuffer() {
  static std::vector<uint8_t> buffer;
  return buffer;
}

bool LoadBitmapFile(const char* path) {
  // Emptied before anything can fail, so after a failed load the drawers find no image instead of
  // the previous one.
  SharedBitmapBuffer().clear();
  if (!path) return false;
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return false;
  const bool ok = LoadInto(file, SharedBitmapBuffer());
  _lclose(file);
  return ok;
}

// The colour table must follow the header directly. The caller deletes the result, except for the
// stock palette returned when the count is 0.
HPALETTE CreateDibPalette(const BITMAPINFOHEADER* header) {
  if (!header) return nullptr;
  const uint32_t count = header->biClrUsed;
  if (count == 0) return static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(count);
  const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(header) + header->biSize);
  for (uint32_t i = 0; i < count; ++i) {
    // RGBQUAD stores blue first and PALETTEENTRY red first, so the channels are copied by name.
    palette->palPalEntry[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
  }
  return CreatePalette(palette);
}

void DeleteBitmapPalette() {
  if (CachedPalette && CachedPalette != GetStockObject(DEFAULT_PALETTE)) DeleteObject(CachedPalette);
  CachedPalette = nullptr;
}

void DrawDibAtOrigin(HDC dc) { DrawDibAt(dc, 0, 0); }

void DrawDibAt(HDC dc, int x, int y) {
  WithPalette(dc, [&] {
    SetDIBitsToDevice(dc, static_cast<int16_t>(x), static_cast<int16_t>(y), Width(), Rows(), 0, 0, 0, Rows(), Bits(),
                      Info(), DIB_RGB_COLORS);
  });
}

void DrawDibStretched(HDC dc, int width, int height, int x, int y) {
  // Width and height both 0 ask for the image's own size.
  if (width == 0 && height == 0) return DrawDibAt(dc, x, y);
  WithPalette(dc, [&] {
    StretchDIBits(dc, x, y, width, height, 0, 0, Width(), Rows(), Bits(), Info(), DIB_RGB_COLORS, SRCCOPY);
  });
}

// Upside down: a negative source height runs back from its origin row, which is counted in, so
// the origin is the image's last row and every row read is one of its own.
void DrawDibFlipped(HDC dc, int width, int height, int x, int y) {
  if (width == 0 && height == 0) return DrawDibAt(dc, x, y);
  WithPalette(dc, [&] {
    StretchDIBits(dc, x, y, width, height, 0, Rows() - 1, Width(), -Rows(), Bits(), Info(), DIB_RGB_COLORS, SRCCOPY);
  });
}

// Pure black pixels of a 24-bit image are recoloured in the shared buffer itself, so the change
// lasts until the next load. Other depths are stretched as they are, and no palette is selected.
void DrawDibStretchedKeyed(HDC dc, int width, int height, int x, int y) {
  if (!dc || !Header()) return;
  if (Header()->biBitCount == 24) {
    const size_t rowBytes = (size_t(24) * Width() + 31) / 32 * 4;
    for (int r = 0; r < Rows(); ++r) {
      uint8_t* row = Bits() + rowBytes * r;
      for (int c = 0; c < Width(); ++c) {
        uint8_t* px = row + 3 * c;
        // Bytes are stored blue, green, red, so black becomes red 157, green 172, blue 193.
        if (px[0] == 0 && px[1] == 0 && px[2] == 0) px[0] = 193, px[1] = 172, px[2] = 157;
      }
    }
  }
  StretchDIBits(dc, x, y, width, height, 0, 0, Width(), Rows(), Bits(), Info(), DIB_RGB_COLORS, SRCCOPY);
}

void DrawBitmapFile(HDC dc, const char* path) {
  // Without a device context the file is not opened and the shared buffer keeps its content.
  if (dc) LoadAndDraw(path, [&] { DrawDibAtOrigin(dc); });
}
void DrawBitmapFileAt(HDC dc, const char* path, int x, int y) {
  if (dc) LoadAndDraw(path, [&] { DrawDibAt(dc, x, y); });
}
void DrawBitmapFileStretched(HDC dc, const char* path, int width, int height, int x, int y) {
  if (dc) LoadAndDraw(path, [&] { DrawDibStretched(dc, width, height, x, y); });
}
void DrawBitmapFileKeyed(HDC dc, const char* path, int width, int height, int x, int y) {
  if (dc) LoadAndDraw(path, [&] { DrawDibStretchedKeyed(dc, width, height, x, y); });
}
void DrawBitmapFileFlipped(HDC dc, const char* path, int width, int height, int x, int y) {
  if (dc) LoadAndDraw(path, [&] { DrawDibFlipped(dc, width, height, x, y); });
}
