// Bitmaps, DIB sections and device-independent bits.
#include <cstring>

#include "platform/gdi/gdi_internal.h"

namespace gdi {
namespace {

constexpr int kMaxSide = 32768;
// Limits the area separately from the sides: 32768 x 32768 passes the side check but is 2^30
// pixels, four times this limit.
constexpr int64_t kMaxPixels = int64_t(1) << 28;

// rgbReserved is dropped and alpha set to 0xFF, since table entries usually carry zero there and
// surface pixels are kept opaque.
uint32_t fromQuad(const RGBQUAD& q) { return 0xFF000000u | (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue; }

// Writes one row of 32-bit pixels as 24- or 32-bit DIB bytes.
void encodeRow(const uint32_t* src, int n, int bits, uint8_t* dst) {
  for (int x = 0; x < n; ++x) {
    uint32_t c = src[x];
    if (bits == 32) {
      // A little-endian 0xAARRGGBB word already lies in memory as blue, green, red, alpha, so it
      // can be copied as it is. Padding at the row's end is not written here; GetDIBits clears it
      // beforehand.
      std::memcpy(dst + size_t(x) * 4, &c, 4);
    } else {
      dst[size_t(x) * 3] = uint8_t(c);
      dst[size_t(x) * 3 + 1] = uint8_t(c >> 8);
      dst[size_t(x) * 3 + 2] = uint8_t(c >> 16);
    }
  }
}

HBITMAP addBitmap(std::unique_ptr<BitmapObj> b) { return static_cast<HBITMAP>(addObject(std::move(b))); }

std::unique_ptr<BitmapObj> makeBitmap(int w, int h, int bitsPixel) {
  // The product is taken in 64 bits, and a null result is the one failure signal that callers
  // test.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || int64_t(w) * h > kMaxPixels) return nullptr;
  auto b = std::make_unique<BitmapObj>();
  b->width = w;
  b->height = h;
  b->bitsPixel = bitsPixel;
  // Monochrome bitmaps start white and 32-bit ones black, both with full alpha.
  b->store.assign(size_t(w) * size_t(h), bitsPixel == 1 ? 0xFFFFFFFFu : 0xFF000000u);
  // The surface points into store, so store must not be resized after this. Moving the unique_ptr
  // is harmless, because the object itself stays where it is.
  b->surface = GdiSurface{b->store.data(), w, h, w};
  return b;
}

}  // namespace

// Validates a DIB header and works out its geometry. The outputs may be partly written on failure,
// so use them only after true is returned. The height comes back positive; callers take the row
// order from the sign of biHeight.
bool dibLayout(const BITMAPINFO* info, int& width, int& height, int& bits, size_t& rowBytes, int& colors) {
  if (!info) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1) return false;
  // The lower bound on biHeight also makes the negation below well defined, as the most negative
  // LONG has no positive counterpart.
  if (h.biWidth <= 0 || h.biWidth > kMaxSide || h.biHeight == 0 || h.biHeight < -kMaxSide || h.biHeight > kMaxSide)
    return false;
  width = h.biWidth;
  height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (int64_t(width) * height > kMaxPixels) return false;
  bits = h.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  if (h.biCompression != BI_RGB) return false;
  colors = 0;
  if (bits <= 8) {
    // A zero biClrUsed means a full table, so 4 bits give 16 entries. Larger counts than the depth
    // can index are refused, which keeps colors within the 256 entries decodeDib has room for.
    colors = h.biClrUsed ? int(h.biClrUsed) : (1 << bits);
    if (h.biClrUsed > (1u << bits)) return false;
  }
  // Rows are rounded up to 32-bit units: 33 pixels at 1 bit give (33 + 31) / 32 = 2 units, so 8
  // bytes.
  rowBytes = ((size_t(width) * size_t(bits) + 31) / 32) * 4;
  if (h.biSizeImage != 0 && h.biSizeImage < rowBytes * size_t(height)) return false;  // too short a buffer
  return true;
}

// Unpacks any accepted DIB into opaque 32-bit pixels with the top row first, whatever the stored
// order. The caller must supply rowBytes * h bytes; a biSizeImage of zero says nothing about the
// real buffer length.
bool decodeDib(const BITMAPINFO* info, const void* bits, UINT usage, DibImage& out) {
  int w, h, bpp, colors;
  size_t rowBytes;
  if (!bits || usage != DIB_RGB_COLORS || !dibLayout(info, w, h, bpp, rowBytes, colors)) return false;
  bool bottomUp = info->bmiHeader.biHeight > 0;
  uint32_t table[256];
  // The table is filled to 256 entries, so a pixel index beyond the supplied colours yields black
  // instead of reading past the caller's table.
  for (int i = 0; i < 256; ++i) table[i] = i < colors ? fromQuad(info->bmiColors[i]) : 0xFF000000u;
  out.width = w;
  out.height = h;
  out.pixels.assign(size_t(w) * size_t(h), 0xFF000000u);
  const uint8_t* base = static_cast<const uint8_t*>(bits);
  for (int r = 0; r < h; ++r) {
    const uint8_t* row = base + size_t(r) * rowBytes;
    // For a bottom-up DIB with h = 3, stored row 0 lands in image row 2 and stored row 2 in image
    // row 0.
    uint32_t* dst = out.pixels.data() + size_t(bottomUp ? h - 1 - r : r) * size_t(w);
    for (int x = 0; x < w; ++x) {
      switch (bpp) {
        case 32: dst[x] = 0xFF000000u | (uint32_t(row[x * 4 + 2]) << 16) | (uint32_t(row[x * 4 + 1]) << 8) | row[x * 4]; break;
        case 24: dst[x] = 0xFF000000u | (uint32_t(row[x * 3 + 2]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3]; break;
        case 8: dst[x] = table[row[x]]; break;
        // The high nibble is the left pixel: x = 3 reads the low nibble of byte 1.
        case 4: dst[x] = table[(row[x / 2] >> ((x & 1) ? 0 : 4)) & 15]; break;
        // The top bit is the leftmost pixel: x = 10 reads byte 1 shifted right by 5.
        default: dst[x] = table[(row[x / 8] >> (7 - (x & 7))) & 1]; break;
      }
    }
  }
  return true;
}

// Builds a header, with its colour table, that describes just the scan lines in the caller's
// buffer, so that decodeDib does not read the full picture's height from it. The info must have
// passed dibLayout, which supplies colors.
std::vector<uint8_t> bandHeader(const BITMAPINFO* info, int colors, UINT scanLines) {
  std::vector<uint8_t> head(sizeof(BITMAPINFOHEADER) + size_t(colors) * sizeof(RGBQUAD));
  std::memcpy(head.data(), info, head.size());
  BITMAPINFOHEADER* h = reinterpret_cast<BITMAPINFOHEADER*>(head.data());
  // The sign is carried over because decodeDib takes the row order from it.
  h->biHeight = info->bmiHeader.biHeight > 0 ? LONG(scanLines) : -LONG(scanLines);
  // Zero skips the size check in dibLayout; the copied value described the whole picture, not this
  // band.
  h->biSizeImage = 0;
  return head;
}

// Copies the caller's 24-bit section bytes into store, where drawing works. The caller can write
// those bytes at any moment without a call, so code that reads pixels runs this first. Other
// bitmaps return at once, and 32-bit sections need no copy because both sides share store.
void BitmapObj::syncFromDib() {
  if (!dib || dibStore.empty()) return;
  size_t rowBytes = ((size_t(width) * size_t(dibBits) + 31) / 32) * 4;
  for (int r = 0; r < height; ++r) {
    const uint8_t* row = dibStore.data() + size_t(r) * rowBytes;
    uint32_t* dst = store.data() + size_t(dibTopDown ? r : height - 1 - r) * size_t(width);
    for (int x = 0; x < width; ++x)
      dst[x] = 0xFF000000u | (uint32_t(row[x * 3 + 2]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3];
  }
}

// Carries drawn pixels back to the section's bytes, for the given area or, with null, the whole
// bitmap. The area is cut to the bitmap first.
void BitmapObj::syncToDib(const RECT* area) {
  if (!dib) return;
  int x0 = 0, y0 = 0, x1 = width, y1 = height;
  if (area) {
    x0 = std::max<int>(0, area->left), y0 = std::max<int>(0, area->top);
    x1 = std::min<int>(width, area->right), y1 = std::min<int>(height, area->bottom);
  }
  // Only the columns need a test: with an empty row range the loops below simply do not run.
  if (x0 >= x1) return;
  if (dibStore.empty()) {
    // Shared 32-bit bits: keep the alpha byte as the surface contract wants it.
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) surface.bits[ptrdiff_t(y) * surface.stride + x] |= 0xFF000000u;
    return;
  }
  size_t rowBytes = ((size_t(width) * size_t(dibBits) + 31) / 32) * 4;
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = dibStore.data() + size_t(dibTopDown ? y : height - 1 - y) * rowBytes;
    // The column offset is 3 bytes per pixel because dibStore is filled for 24-bit sections only.
    // Row padding is left alone.
    encodeRow(store.data() + size_t(y) * size_t(width) + size_t(x0), x1 - x0, dibBits, row + size_t(x0) * 3);
  }
}

}  // namespace gdi

using namespace gdi;

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  // The DC is only checked for validity; the new bitmap is 32-bit whatever is selected there.
  if (!getDc(dc)) return nullptr;
  auto b = makeBitmap(width, height, 32);
  return b ? addBitmap(std::move(b)) : nullptr;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  auto b = makeBitmap(width, height, int(bitsPerPixel));
  if (!b) return nullptr;
  HBITMAP h = addBitmap(std::move(b));
  if (bits) {
    // Monochrome rows are padded to 16 bits, not to 32 as in a DIB: 17 pixels take 2 words, so 4
    // bytes a row.
    LONG size = bitsPerPixel == 1 ? LONG(((width + 15) / 16) * 2 * height) : LONG(width * 4 * height);
    SetBitmapBits(h, DWORD(size), bits);
  }
  return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
  if (!bm) return nullptr;
  return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
  // Cleared before any check, so a failed call leaves the caller with null and not a stale
  // pointer.
  if (bits) *bits = nullptr;
  int w, h, bpp, colors;
  size_t rowBytes;
  if (usage != DIB_RGB_COLORS || !dibLayout(info, w, h, bpp, rowBytes, colors)) return nullptr;
  if (bpp != 24 && bpp != 32) return nullptr;
  auto b = makeBitmap(w, h, 32);
  if (!b) return nullptr;
  b->dib = true;
  b->dibBits = bpp;
  b->dibTopDown = info->bmiHeader.biHeight < 0;
  b->dibHeader = info->bmiHeader;
  b->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
  b->dibHeader.biSizeImage = DWORD(rowBytes * size_t(h));
  void* mem;
  // Example with w = 4 and h = 3: the surface starts at store + 8 with stride -4, so y = 0 is the
  // last stored row and y = 2 reaches offset 0.
  if (bpp == 32) {
    // The caller's bytes are the surface: bottom-up sections walk it with a negative stride.
    if (!b->dibTopDown) b->surface = GdiSurface{b->store.data() + size_t(h - 1) * size_t(w), w, h, -w};
    mem = b->store.data();
  } else {
    // Zero bytes are black, which matches the black that makeBitmap put in store, so both copies
    // agree from the start.
    b->dibStore.assign(rowBytes * size_t(h), 0);
    mem = b->dibStore.data();
  }
  if (bits) *bits = mem;
  return addBitmap(std::move(b));
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  if (!header) return nullptr;
  int h = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  HBITMAP bm = CreateCompatibleBitmap(dc ? dc : GdiGetScreenDC(), header->biWidth, h);
  if (!bm) return nullptr;
  // Without CBM_INIT, or with bits or info missing, the bitmap is returned black.
  if ((init & CBM_INIT) && bits && info) SetDIBits(dc, bm, 0, UINT(h), bits, info, usage);
  return bm;
}

int SetDIBits(HDC, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
  BitmapObj* b = getBitmap(bitmap);
  int w, h, bpp, colors;
  size_t rowBytes;
  if (!b || !bits || !dibLayout(info, w, h, bpp, rowBytes, colors)) return 0;
  if (startScan >= UINT(h) || scanLines == 0) return 0;
  scanLines = std::min<UINT>(scanLines, UINT(h) - startScan);
  std::vector<uint8_t> head = bandHeader(info, colors, scanLines);
  const BITMAPINFO* band = reinterpret_cast<const BITMAPINFO*>(head.data());
  bool bottomUp = info->bmiHeader.biHeight > 0;
  DibImage img;
  if (!decodeDib(band, bits, usage, img)) return 0;
  // Must come before the write. The syncToDib call at the end rewrites the whole section from
  // store, so bytes the caller had changed in rows outside this band would otherwise be lost.
  b->syncFromDib();
  // With h = 10, startScan = 2 and scanLines = 3, top is 5: the band covers DIB rows 2..4, which
  // are bitmap rows 7 down to 5.
  int top = bottomUp ? h - int(startScan) - int(scanLines) : int(startScan);  // bitmap row of img row 0
  for (int r = 0; r < img.height; ++r) {
    int y = top + r;
    if (y < 0 || y >= b->height) continue;
    for (int x = 0; x < std::min(w, b->width); ++x)
      b->surface.bits[ptrdiff_t(y) * b->surface.stride + x] = img.pixels[size_t(r) * size_t(w) + size_t(x)];
  }
  b->syncToDib(nullptr);
  return int(scanLines);
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info, UINT usage) {
  BitmapObj* b = getBitmap(bitmap);
  if (!b || !info || !getDc(dc) || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& hd = info->bmiHeader;
  if (hd.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  if (!bits) {
    // Fill in the header only.
    hd.biWidth = b->width;
    hd.biHeight = b->height;
    hd.biPlanes = 1;
    // A requested depth of 24 or 32 is kept, and anything else becomes 32, so the header can be
    // passed straight back to fetch the bits.
    if (hd.biBitCount != 24 && hd.biBitCount != 32) hd.biBitCount = 32;
    hd.biCompression = BI_RGB;
    hd.biSizeImage = DWORD(((size_t(b->width) * hd.biBitCount + 31) / 32) * 4 * size_t(b->height));
    hd.biClrUsed = 0;
    return b->height;
  }
  int w, h, bpp, colors;
  size_t rowBytes;
  if (!dibLayout(info, w, h, bpp, rowBytes, colors) || (bpp != 24 && bpp != 32)) return 0;
  if (startScan >= UINT(h) || scanLines == 0) return 0;
  scanLines = std::min<UINT>(scanLines, UINT(h) - startScan);
  b->syncFromDib();
  bool bottomUp = hd.biHeight > 0;
  // Rows follow the layout the caller described; parts beyond the bitmap come out black.
  std::vector<uint32_t> row(size_t(w), 0xFF000000u);
  for (UINT r = 0; r < scanLines; ++r) {
    int dibRow = int(startScan + r);  // from the origin row
    // The row is counted against the height the caller described, not the bitmap's. A taller
    // bottom-up request therefore gets black in its first stored rows.
    int y = bottomUp ? h - 1 - dibRow : dibRow;
    std::fill(row.begin(), row.end(), 0xFF000000u);
    if (y >= 0 && y < b->height)
      for (int x = 0; x < std::min(w, b->width); ++x) row[size_t(x)] = b->surface.bits[ptrdiff_t(y) * b->surface.stride + x];
    // The first requested line goes to the start of the buffer, whatever startScan is.
    uint8_t* out = static_cast<uint8_t*>(bits) + size_t(r) * rowBytes;
    // Clears the padding bytes, which encodeRow does not touch.
    std::memset(out, 0, rowBytes);
    encodeRow(row.data(), w, bpp, out);
  }
  return int(scanLines);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
  BitmapObj* b = getBitmap(bitmap);
  if (!b || !bits || size <= 0) return 0;
  b->syncFromDib();
  if (b->bitsPixel == 1) {
    size_t rowBytes = size_t((b->width + 15) / 16) * 2;
    size_t n = std::min(size_t(size), rowBytes * size_t(b->height));
    uint8_t* out = static_cast<uint8_t*>(bits);
    std::memset(out, 0, n);
    for (size_t i = 0; i < n; ++i) {
      // With a width of 17 a row has 4 bytes, so byte 5 is y = 1 and its first pixel is x = 8.
      int y = int(i / rowBytes), x0 = int(i % rowBytes) * 8;
      // Bits past the width stay zero from the memset. Any colour other than black counts as a set
      // bit.
      for (int k = 0; k < 8 && x0 + k < b->width; ++k)
        if (b->surface.bits[ptrdiff_t(y) * b->surface.stride + x0 + k] & 0xFFFFFF) out[i] |= uint8_t(0x80 >> k);
    }
    return LONG(n);
  }
  // Whole pixels only: a size of 10 bytes transfers 2 pixels and reports 8.
  size_t n = std::min(size_t(size) / 4, size_t(b->width) * size_t(b->height));
  uint32_t* out = static_cast<uint32_t*>(bits);
  for (size_t i = 0; i < n; ++i)
    out[i] = b->surface.bits[ptrdiff_t(i / size_t(b->width)) * b->surface.stride + ptrdiff_t(i % size_t(b->width))];
  return LONG(n * 4);
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, LPCVOID bits) {
  BitmapObj* b = getBitmap(bitmap);
  if (!b || !bits) return 0;
  b->syncFromDib();
  if (b->bitsPixel == 1) {
    size_t rowBytes = size_t((b->width + 15) / 16) * 2;
    size_t n = std::min(size_t(size), rowBytes * size_t(b->height));
    const uint8_t* in = static_cast<const uint8_t*>(bits);
    for (size_t i = 0; i < n; ++i) {
      int y = int(i / rowBytes), x0 = int(i % rowBytes) * 8;
      // The width test keeps padding bits from being written as pixels beyond the row.
      for (int k = 0; k < 8 && x0 + k < b->width; ++k)
        b->surface.bits[ptrdiff_t(y) * b->surface.stride + x0 + k] = (in[i] & (0x80 >> k)) ? 0xFFFFFFFFu : 0xFF000000u;
    }
    b->syncToDib(nullptr);
    return LONG(n);
  }
  size_t n = std::min(size_t(size) / 4, size_t(b->width) * size_t(b->height));
  const uint32_t* in = static_cast<const uint32_t*>(bits);
  for (size_t i = 0; i < n; ++i)
    b->surface.bits[ptrdiff_t(i / size_t(b->width)) * b->surface.stride + ptrdiff_t(i % size_t(b->width))] =
        in[i] | 0xFF000000u;
  b->syncToDib(nullptr);
  return LONG(n * 4);
}

BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size) {
  BitmapObj* b = getBitmap(bitmap);
  if (!b || !size) return FALSE;
  *size = SIZE{0, 0};
  return TRUE;
}
