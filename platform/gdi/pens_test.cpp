/*
 * Pins the exact pixels that pens, brushes and raster modes leave on small canvases. The tests
 * draw with a freshly made object, compare single pixels or whole rows with values worked out by
 * hand or by formula, then select a stock object where needed before deleting their own.
 */
#include <gtest/gtest.h>

#include "platform/gdi/testing/canvas.h"

namespace {
// Draws one horizontal line on row 1 and returns that row as 64 characters: # for the black pen, o
// for the red background colour, a dot for anything else, such as untouched canvas.
std::string pattern(int style, int bkMode, int length) {
  Canvas c(64, 4);
  HPEN pen = CreatePen(style, 1, RGB(0, 0, 0));
  SelectObject(c.dc, pen);
  SetBkMode(c.dc, bkMode);
  SetBkColor(c.dc, RGB(255, 0, 0));
  MoveToEx(c.dc, 0, 1, nullptr);
  LineTo(c.dc, length, 1);
  std::string s;
  for (int x = 0; x < 64; ++x) s += c.at(x, 1) == 0xFF000000u ? '#' : (c.at(x, 1) == 0xFFFF0000u ? 'o' : '.');
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  return s;
}
}  // namespace

TEST(GdiPens, StylePatternsArePinned) {
  struct Case { int style, bk; const char* row; };
  for (Case k : {
           Case{PS_DASH, TRANSPARENT, "##################......##################......############...."},
           Case{PS_DOT, TRANSPARENT, "###...###...###...###...###...###...###...###...###...###...."},
           Case{PS_DASHDOT, TRANSPARENT, "#########......###......#########......###......#########...."},
           Case{PS_DASH, OPAQUE, "##################oooooo##################oooooo############...."},
           Case{PS_NULL, OPAQUE, "................................................................"},
       }) {
    std::string row = k.row;
    // Some rows are written shorter than the canvas; padding brings them to the 64 characters that
    // pattern returns.
    row.resize(64, '.');
    // The line covers x = 0 to 59, as LineTo leaves out its end point. A PS_DASH period is 18 on
    // and 6 off, so 60 pixels hold two periods and 12 more.
    EXPECT_EQ(pattern(k.style, k.bk, 60), row) << k.style;
  }
}

TEST(GdiPens, PatternContinuesAlongLinesAndRestartsWithEachFigure) {
  Canvas c(64, 8);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(c.dc, pen);
  MoveToEx(c.dc, 0, 1, nullptr);
  LineTo(c.dc, 4, 1);   // ###.
  LineTo(c.dc, 10, 1);  // continues: ..###.
  EXPECT_EQ(c.row(1).substr(0, 12), "###...###...");
  MoveToEx(c.dc, 2, 3, nullptr);  // a new figure starts the pattern again
  LineTo(c.dc, 10, 3);
  EXPECT_EQ(c.row(3).substr(0, 12), "..###...##..");
  const POINT pl[] = {{0, 5}, {4, 5}, {10, 5}};
  Polyline(c.dc, pl, 3);
  EXPECT_EQ(c.row(5).substr(0, 12), "###...###...");
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(GdiPens, WidePensAreCentredWithRoundEnds) {
  struct Case { int width; int rows; };
  for (Case k : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{5, 5}}) {
    Canvas c(40, 40);
    HPEN pen = CreatePen(PS_SOLID, k.width, RGB(0, 0, 0));
    SelectObject(c.dc, pen);
    MoveToEx(c.dc, 10, 20, nullptr);
    LineTo(c.dc, 30, 20);
    int rows = 0;
    for (int y = 0; y < 40; ++y) rows += c.isSet(20, y);
    EXPECT_EQ(rows, k.rows) << k.width;
    EXPECT_TRUE(c.isSet(20, 20));
    if (k.width >= 3) {
      // Width 5 reaches 2 pixels past the end at x = 30: 32 is set and 33 is clear. For width 3
      // these are 31 and 32.
      EXPECT_TRUE(c.isSet(30 + (k.width - 1) / 2, 20)) << k.width;  // the round cap covers the end
      EXPECT_FALSE(c.isSet(30 + k.width / 2 + 1, 20));
    }
    if (k.width == 5) {
      EXPECT_TRUE(c.isSet(9, 18));    // inside the round cap
      EXPECT_FALSE(c.isSet(8, 18));   // its corner is cut off
    }
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
}

TEST(GdiBrushes, HatchesFollowTheBrushOrigin) {
  for (POINT org : {POINT{0, 0}, POINT{-1, 0}, POINT{2, 0}, POINT{2, 2}, POINT{0, 5}, POINT{4, 5}}) {
    Canvas c(16, 16);
    HBRUSH h = CreateHatchBrush(HS_CROSS, RGB(0, 0, 0));
    SetBrushOrgEx(c.dc, org.x, org.y, nullptr);
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{0, 0, 16, 16};
    FillRect(c.dc, &r, h);
    // HS_CROSS: one full row and one full column per 8 x 8 tile.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Adding 8 before the second % keeps the remainder in 0 to 7 where C++ gives a negative
        // one: with origin x = 2, column 0 gives -2, then 6. Lines fall on offset 4, here columns
        // 6 and 14.
        bool line = ((y - org.y) % 8 + 8) % 8 == 4 || ((x - org.x) % 8 + 8) % 8 == 4;
        EXPECT_EQ(c.isSet(x, y), line) << org.x << "," << org.y << " at " << x << "," << y;
      }
    DeleteObject(h);
  }
}

TEST(GdiBrushes, HatchBackgroundIsPaintedOnlyWhenOpaque) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    Canvas c(8, 8);
    HBRUSH h = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0));
    SetBkColor(c.dc, RGB(0, 255, 0));
    SetBkMode(c.dc, mode);
    SelectObject(c.dc, h);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    Rectangle(c.dc, 0, 0, 9, 9);
    EXPECT_EQ(c.at(0, 4), 0xFF000000u);
    // Row 4 carries the hatch line; row 3 is a gap, showing the green background colour when
    // opaque and the white canvas otherwise.
    EXPECT_EQ(c.at(0, 3), mode == OPAQUE ? 0xFF00FF00u : 0xFFFFFFFFu);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(h);
  }
}

TEST(GdiBrushes, PatternBrushesTileFromTheOrigin) {
  HBITMAP bm = CreateCompatibleBitmap(GdiGetScreenDC(), 2, 2);
  const uint32_t px[4] = {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  SetBitmapBits(bm, sizeof px, px);
  HBRUSH b = CreatePatternBrush(bm);
  DeleteObject(bm);  // the brush keeps its own copy
  Canvas c(4, 4);
  SetBrushOrgEx(c.dc, 1, 0, nullptr);
  RECT r{0, 0, 4, 4};
  FillRect(c.dc, &r, b);
  // With the origin at x = 1, column x takes bitmap column (x - 1) mod 2: x = 0 wraps to column 1,
  // red, and (2, 1) takes the last pixel, blue.
  EXPECT_EQ(c.at(1, 0), 0xFF000000u);
  EXPECT_EQ(c.at(0, 0), 0xFFFF0000u);
  EXPECT_EQ(c.at(2, 1), 0xFF0000FFu);
  DeleteObject(b);
}

TEST(GdiRop2, AllSixteenModesOnAPixel) {
  const uint32_t P = 0x000FA5C3u, D = 0x00A5F00Fu;
  const uint32_t expect[16] = {0, ~(P | D), ~P & D, ~P, P & ~D, ~D, P ^ D, ~(P & D),
                               P & D, ~(P ^ D), D, ~P | D, P, P | ~D, P | D, 0xFFFFFFFFu};
  for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
    Canvas c(4, 4, 0xFF000000u | D);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x0F, 0xA5, 0xC3));
    SelectObject(c.dc, pen);
    SetROP2(c.dc, rop);
    EXPECT_EQ(GetROP2(c.dc), rop);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 3, 0);
    // R2 codes start at 1, hence rop - 1. The mask drops the high byte that ~ sets, and alpha is
    // expected to stay 0xFF. For R2_XORPEN, code 7, P ^ D is 0xAA55CC.
    EXPECT_EQ(c.at(1, 0), 0xFF000000u | (expect[rop - 1] & 0xFFFFFF)) << rop;
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
}
