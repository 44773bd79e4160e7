/*
 * Checks the DIB and blit calls by drawing on small surfaces and comparing exact pixels. The DIB
 * tests build headers with dibHeader, then follow bytes into a bitmap or canvas and back, covering
 * row order, padding, colour tables and refused headers. The blit tests compare results with
 * values worked out independently, or use a property such as an inversion undoing itself. Random
 * pictures come from fixed seeds, so a failure repeats. GDI objects are created and released
 * within each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/gdi/testing/canvas.h"

namespace {

// The table follows the header directly, as in BITMAPINFO, whose own declaration has room for one
// colour. That layout is what lets info() cast the whole struct, so no field may be put between
// the two.
struct Dib {
  BITMAPINFOHEADER header{};
  RGBQUAD colors[256]{};
  BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// Fields not set here stay zero, which means BI_RGB, no stated image size and a full colour table.
Dib dibHeader(int w, int h, int bits) {
  Dib d;
  d.header.biSize = sizeof(BITMAPINFOHEADER);
  d.header.biWidth = w;
  d.header.biHeight = h;
  d.header.biPlanes = 1;
  d.header.biBitCount = WORD(bits);
  return d;
}

}  // namespace

TEST(GdiDib, TwentyFourBitRowsRoundTripThroughABitmap) {
  const int w = 5, h = 3, stride = 16;  // 15 bytes padded to 16
  // The padding byte of each row must be zero here, because GetDIBits writes zeros there and the
  // whole buffers are compared.
  std::vector<uint8_t> bytes(stride * h, 0);
  std::mt19937 rng(3);
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < w * 3; ++i) bytes[size_t(y * stride + i)] = uint8_t(rng());
  Dib d = dibHeader(w, h, 24);
  HDC screen = GdiGetScreenDC();
  HBITMAP bm = CreateDIBitmap(screen, &d.header, CBM_INIT, bytes.data(), d.info(), DIB_RGB_COLORS);
  ASSERT_NE(bm, nullptr);
  // Filled with a value other than zero, so padding that was left unwritten would show up in the
  // comparison.
  std::vector<uint8_t> back(bytes.size(), 0xEE);
  EXPECT_EQ(GetDIBits(screen, bm, 0, h, back.data(), d.info(), DIB_RGB_COLORS), h);
  EXPECT_EQ(back, bytes);
  // Bottom-up: the first stored row is the bottom row of the picture.
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, bm);
  // DIB bytes are stored blue, green, red, hence the indexes 2, 1, 0.
  COLORREF bottomLeft = RGB(bytes[2], bytes[1], bytes[0]);
  EXPECT_EQ(GetPixel(mem, 0, h - 1), bottomLeft);
  // A bitmap has to be deselected before it can be deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bm);
}

TEST(GdiDib, StretchDIBitsOrientationAndColourTables) {
  // 2 x 2, 8-bit with a table: stored rows (first = bottom when bottom-up) are 1 2 / 3 4.
  Dib d = dibHeader(2, 2, 8);
  d.header.biClrUsed = 5;
  // Each channel has its own factor, so a swap of channels changes the result. RGBQUAD starts with
  // blue: entry 3 is blue 30, green 60, red 120.
  for (int i = 0; i < 5; ++i) d.colors[i] = RGBQUAD{BYTE(i * 10), BYTE(i * 20), BYTE(i * 40), 0};
  const uint8_t bytes[8] = {1, 2, 0, 0, 3, 4, 0, 0};
  auto colour = [&](int i) { return 0xFF000000u | uint32_t(i * 40) << 16 | uint32_t(i * 20) << 8 | uint32_t(i * 10); };
  struct Case { LONG height; int srcHeight; int topLeft, bottomLeft; };
  // Bottom-up puts 3 over 1, while top-down puts 1 over 3. A negative source height mirrors the
  // bottom-up picture, which gives 1 over 3 again.
  for (Case k : {Case{2, 2, 3, 1}, Case{-2, 2, 1, 3}, Case{2, -2, 1, 3}}) {
    Canvas c(4, 4);
    d.header.biHeight = k.height;
    // A negative height counts back from its start inclusively: from 1 with -2 it covers rows 0
    // and 1.
    int y0 = k.srcHeight < 0 ? 1 : 0;
    EXPECT_NE(StretchDIBits(c.dc, 0, 0, 2, 2, 0, y0, 2, k.srcHeight, bytes, d.info(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(c.at(0, 0), colour(k.topLeft)) << k.height << " " << k.srcHeight;
    EXPECT_EQ(c.at(0, 1), colour(k.bottomLeft)) << k.height << " " << k.srcHeight;
  }
  // Doubling by nearest pixel.
  Canvas c(4, 4);
  d.header.biHeight = -2;
  StretchDIBits(c.dc, 0, 0, 4, 4, 0, 0, 2, 2, bytes, d.info(), DIB_RGB_COLORS, SRCCOPY);
  // Column 1 of 4 samples source column (2 * 1 + 1) * 2 / 8 = 0, and column 3 samples 7 * 2 / 8 =
  // 1; rows work the same way.
  EXPECT_EQ(c.at(1, 1), colour(1));
  EXPECT_EQ(c.at(3, 3), colour(4));
}

TEST(GdiDib, BadHeadersAreRefused) {
  const uint8_t bytes[64] = {};
  struct Case { LONG w, h; WORD bits; DWORD compression, sizeImage, clrUsed; };
  // Each case breaks one rule: zero width, a compressed format, a side over the limit, too many
  // pixels though both sides fit (30000 x 30000), a stated size of 10 where 48 bytes are needed,
  // 300 colours for 8 bits, and an unknown depth.
  for (Case k : {Case{0, 2, 24, BI_RGB, 0, 0}, Case{2, 2, 24, BI_RLE8, 0, 0}, Case{100000, 1, 24, BI_RGB, 0, 0},
                 Case{30000, -30000, 32, BI_RGB, 0, 0}, Case{4, 4, 24, BI_RGB, 10, 0}, Case{2, 2, 8, BI_RGB, 0, 300},
                 Case{2, 2, 7, BI_RGB, 0, 0}}) {
    Canvas c(4, 4);
    Dib d = dibHeader(k.w, k.h, k.bits);
    d.header.biCompression = k.compression;
    d.header.biSizeImage = k.sizeImage;
    d.header.biClrUsed = k.clrUsed;
    EXPECT_EQ(StretchDIBits(c.dc, 0, 0, 2, 2, 0, 0, 2, 2, bytes, d.info(), DIB_RGB_COLORS, SRCCOPY), 0) << k.w;
    EXPECT_EQ(SetDIBitsToDevice(c.dc, 0, 0, 2, 2, 0, 0, 0, 2, bytes, d.info(), DIB_RGB_COLORS), 0) << k.w;
    // A refused call must also leave the canvas untouched, not just return 0.
    EXPECT_EQ(c.countSet(), 0);
  }
}

TEST(GdiDib, ThirtyTwoBitSectionSharesItsBitsWithTheDc) {
  Dib d = dibHeader(4, 3, 32);  // bottom-up
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, d.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bm, nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, bm);
  SetPixel(mem, 1, 0, RGB(1, 2, 3));  // top row = last stored row
  EXPECT_EQ(static_cast<uint32_t*>(bits)[2 * 4 + 1], 0xFF010203u);
  // 24-bit sections are kept in step too.
  Dib e = dibHeader(3, 2, 24);
  // Top-down, so y = 1 is the second stored row.
  e.header.biHeight = -2;
  void* bits24 = nullptr;
  HBITMAP bm24 = CreateDIBSection(nullptr, e.info(), DIB_RGB_COLORS, &bits24, nullptr, 0);
  SelectObject(mem, bm24);
  RECT r{0, 1, 3, 2};
  HBRUSH b = CreateSolidBrush(RGB(10, 20, 30));
  FillRect(mem, &r, b);
  const uint8_t* p = static_cast<uint8_t*>(bits24);
  EXPECT_EQ(p[12], 30);  // second row starts at byte 12 (9 padded to 12): blue first
  EXPECT_EQ(p[14], 10);
  static_cast<uint8_t*>(bits24)[0] = 200;  // written by the caller, seen by GDI
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0, 0, 200));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(b);
  DeleteObject(bm);
  DeleteObject(bm24);
}

TEST(GdiBlit, InvertingBlitsTwiceRestoreThePicture) {
  Canvas src(16, 16);
  std::mt19937 rng(5);
  // Alpha is forced to 0xFF because blits write opaque pixels; a random alpha would not survive
  // the round trip.
  for (uint32_t& p : src.pixels) p = 0xFF000000u | (rng() & 0xFFFFFF);
  struct Case { const char* name; std::function<void(HDC)> draw; };
  HBRUSH gray = CreateHatchBrush(HS_CROSS, RGB(128, 128, 128));
  const Case cases[] = {
      {"SRCINVERT", [&](HDC dc) { BitBlt(dc, 2, 3, 12, 9, src.dc, 1, 1, SRCINVERT); }},
      {"PATINVERT", [&](HDC dc) { PatBlt(dc, -3, 4, 30, 7, PATINVERT); }},
      {"DSTINVERT", [&](HDC dc) { PatBlt(dc, 1, 1, 5, 5, DSTINVERT); }},
      {"InvertRect", [&](HDC dc) { RECT r{3, 3, 10, 10}; InvertRect(dc, &r); }},
      {"StretchSRCINVERT", [&](HDC dc) { StretchBlt(dc, 0, 0, 32, 20, src.dc, 0, 0, 16, 16, SRCINVERT); }},
  };
  for (const Case& k : cases) {
    Canvas c(32, 32);
    for (uint32_t& p : c.pixels) p = 0xFF000000u | (rng() & 0xFFFFFF);
    SelectObject(c.dc, gray);
    // With a transparent background the gaps of the hatch are skipped, and they must be the same
    // pixels in both passes.
    SetBkMode(c.dc, TRANSPARENT);
    std::vector<uint32_t> before = c.pixels;
    k.draw(c.dc);
    // Guards against a blit that does nothing, which would pass the comparison after the second
    // draw.
    EXPECT_NE(c.pixels, before) << k.name;
    k.draw(c.dc);
    EXPECT_EQ(c.pixels, before) << k.name;
    // Takes the hatch brush out of the DC, so that it is not still selected when it is deleted
    // after the loop.
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  }
  DeleteObject(gray);
}

TEST(GdiBlit, RopsCombineSourceAndDestination) {
  struct Case { DWORD rop; uint32_t expect; };
  // The masks leave s = 0xFF00000F. In the blue byte SRCAND gives 0x0F & 0x55 = 0x05 and SRCINVERT
  // gives 0x5A.
  const uint32_t s = 0xFF0F0F0Fu & 0xFFF0F00Fu, d = 0xFF33CC55u;
  for (Case k : {Case{SRCCOPY, s}, Case{SRCAND, s & d}, Case{SRCPAINT, s | d}, Case{SRCINVERT, 0xFF000000u | (s ^ d)},
                 Case{SRCERASE, 0xFF000000u | (s & ~d)}, Case{NOTSRCCOPY, 0xFF000000u | ~s},
                 Case{MERGEPAINT, 0xFF000000u | (~s | d)}, Case{BLACKNESS, 0xFF000000u}, Case{WHITENESS, 0xFFFFFFFFu},
                 Case{DSTINVERT, 0xFF000000u | ~d}}) {
    Canvas src(2, 2, s), dst(2, 2, d);
    BitBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, k.rop);
    EXPECT_EQ(dst.at(1, 1), k.expect) << std::hex << k.rop;
  }
}

TEST(GdiBlit, OverlappingCopyOnOneSurfaceReadsTheOldPixels) {
  Canvas c(8, 1);
  for (int x = 0; x < 8; ++x) c.pixels[size_t(x)] = 0xFF000000u | uint32_t(x);
  // Copying left to right in place would smear pixel 0 over the whole row.
  BitBlt(c.dc, 1, 0, 7, 1, c.dc, 0, 0, SRCCOPY);
  for (int x = 1; x < 8; ++x) EXPECT_EQ(c.at(x, 0), 0xFF000000u | uint32_t(x - 1));
}

// A copy at its own size takes, for each destination pixel that lies on the surface, the source
// pixel at the same offset, where the source has one; every other pixel stays as it was.
TEST(GdiBlit, APlainCopyTakesThePixelAtTheSameOffsetWhereTheSourceHasOne) {
  Canvas src(16, 12);
  std::mt19937 rng(9);
  for (uint32_t& p : src.pixels) p = 0xFF000000u | (rng() & 0xFFFFFF);
  struct Case { int dx, dy, w, h, sx, sy; };
  // The cases are a full copy, one inside both surfaces, one starting off the destination, one
  // starting before the source, one running past both far edges, and one whose source lies wholly
  // outside.
  for (const Case& k : {Case{0, 0, 16, 12, 0, 0}, Case{3, 2, 8, 5, 4, 6}, Case{-2, -3, 10, 9, 1, 1},
                        Case{5, 4, 12, 10, -3, -2}, Case{12, 8, 20, 20, 10, 9}, Case{1, 1, 4, 4, 20, 0}}) {
    SCOPED_TRACE(testing::Message() << k.dx << "," << k.dy << " " << k.w << "x" << k.h << " from " << k.sx << ","
                                    << k.sy);
    // Over black, SRCPAINT must give the same pixels as SRCCOPY, but it goes through the general
    // raster op loop instead of the plain copy loop.
    for (DWORD rop : {SRCCOPY, SRCPAINT}) {
      Canvas dst(18, 14, 0xFF000000u);
      const std::vector<uint32_t> before = dst.pixels;
      BitBlt(dst.dc, k.dx, k.dy, k.w, k.h, src.dc, k.sx, k.sy, rop);
      for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 18; ++x) {
          // For the case starting at source -3 and destination 5, x = 5 gives qx = -3 and keeps
          // its old pixel; x = 8 is the first one copied.
          const int qx = x - k.dx + k.sx, qy = y - k.dy + k.sy;
          const bool inside = x >= k.dx && x < k.dx + k.w && y >= k.dy && y < k.dy + k.h && qx >= 0 && qx < 16 &&
                              qy >= 0 && qy < 12;
          const uint32_t want = inside ? src.at(qx, qy) : before[size_t(y) * 18 + size_t(x)];
          ASSERT_EQ(dst.at(x, y), want) << std::hex << rop << " at " << std::dec << x << "," << y;
        }
    }
  }
}

TEST(GdiBlit, StretchModesNearestAndHalftone) {
  Canvas src(2, 2);
  src.pixels = {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u};
  struct Case { int mode; int w, h; std::vector<uint32_t> expect; };
  // Halftone averages two black and two white pixels to 127.5, which rounds to 128, or 0x80.
  for (const Case& k : {Case{COLORONCOLOR, 4, 2, {0xFF000000u, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu}},
                        Case{HALFTONE, 1, 1, {0xFF808080u}},
                        Case{COLORONCOLOR, -2, 2, {0xFFFFFFFFu, 0xFF000000u}}}) {
    Canvas c(4, 2, 0xFF123456u);
    SetStretchBltMode(c.dc, k.mode);
    int x = k.w < 0 ? 1 : 0;  // a negative width mirrors, ending at x
    StretchBlt(c.dc, x, 0, k.w, k.h, src.dc, 0, 0, 2, 2, SRCCOPY);
    for (size_t i = 0; i < k.expect.size(); ++i)
      EXPECT_EQ(c.at(int(i), 0), k.expect[i]) << k.mode << " " << k.w << " @" << i;
  }
}
