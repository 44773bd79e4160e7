#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/gdi/testing/canvas.h"

namespace {

HFONT sans(int height, int escapement = 0, int weight = FW_NORMAL) {
  return CreateFont(height, 0, escapement, escapement, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0x22, "Arial");
}

struct Box {
  int l = 9999, t = 9999, r = -1, b = -1;
};
Box inkBox(const Canvas& c) {
  Box k;
  for (int y = 0; y < c.surface.height; ++y)
    for (int x = 0; x < c.surface.width; ++x)
      if (c.isSet(x, y)) k.l = std::min(k.l, x), k.t = std::min(k.t, y), k.r = std::max(k.r, x), k.b = std::max(k.b, y);
  return k;
}

}  // namespace

TEST(GdiText, LogfontIsTheSixtyByteFileRecord) {
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  std::strcpy(lf.lfFaceName, "Arial");
  uint8_t raw[60];
  std::memcpy(raw, &lf, 60);
  EXPECT_EQ(raw[0], 0xF4);
  EXPECT_EQ(raw[3], 0xFF);
  EXPECT_EQ(raw[16] | raw[17] << 8, 700);
  EXPECT_EQ(raw[20], 1);
  EXPECT_EQ(raw[28], 'A');
  HFONT f = CreateFontIndirect(&lf);
  LOGFONT back{};
  EXPECT_EQ(GetObject(f, sizeof back, &back), 60);
  EXPECT_EQ(std::memcmp(&back, &lf, 60), 0);
  DeleteObject(f);
}

TEST(GdiText, HeightsAndMetricsFollowTheSignConvention) {
  Canvas c;
  for (int h : {-9, -13, -28, 16, 30}) {
    HFONT f = sans(h);
    HGDIOBJ old = SelectObject(c.dc, f);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    if (h < 0) EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -h) << h;
    else EXPECT_NEAR(tm.tmHeight, h, 1) << h;
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);  // weight 0 would read 400 too
    SIZE s;
    GetTextExtentPoint32(c.dc, "Wall 12", 7, &s);
    EXPECT_EQ(s.cy, tm.tmHeight);
    SIZE again;
    GetTextExtentPoint32(c.dc, "Wall 12", 7, &again);
    EXPECT_EQ(s.cx, again.cx);
    SelectObject(c.dc, old);
    DeleteObject(f);
  }
}

TEST(GdiText, ExtentIsStableAndAdditive) {
  Canvas c;
  HFONT f = sans(-13);
  SelectObject(c.dc, f);
  SIZE a, b, ab;
  GetTextExtentPoint32(c.dc, "Door", 4, &a);
  GetTextExtentPoint32(c.dc, "Frame", 5, &b);
  GetTextExtentPoint32(c.dc, "DoorFrame", 9, &ab);
  EXPECT_GT(a.cx, 20);
  EXPECT_LT(a.cx, 40);
  EXPECT_NEAR(ab.cx, a.cx + b.cx, 1);
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

// Character extra widens or packs every measure and the drawn text alike.
TEST(GdiText, CharacterExtraSpacesMeasuresAndInkAlike) {
  Canvas c(200, 40);
  HFONT f = sans(-13);
  SelectObject(c.dc, f);
  SetBkMode(c.dc, TRANSPARENT);
  SIZE plain;
  GetTextExtentPoint32(c.dc, "Spacing", 7, &plain);
  RECT wide{0, 0, 400, 40};
  TextOut(c.dc, 10, 10, "Spacing", 7);
  const Box plainInk = inkBox(c);
  for (int extra : {-1, 2}) {
    SCOPED_TRACE(extra);
    std::fill(c.pixels.begin(), c.pixels.end(), 0xFFFFFFFFu);
    EXPECT_EQ(SetTextCharacterExtra(c.dc, extra), 0);
    SIZE s;
    GetTextExtentPoint32(c.dc, "Spacing", 7, &s);
    EXPECT_EQ(s.cx, plain.cx + 7 * extra);
    RECT r = wide;
    DrawText(c.dc, "Spacing", 7, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right - r.left, plain.cx + 7 * extra);
    TextOut(c.dc, 10, 10, "Spacing", 7);
    const Box ink = inkBox(c);
    EXPECT_EQ(ink.l, plainInk.l);
    EXPECT_EQ(ink.r - plainInk.r, 6 * extra);  // the last glyph moves by the six gaps before it
    EXPECT_EQ(SetTextCharacterExtra(c.dc, 0), extra);
  }
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(GdiText, AlignmentPlacesTheCellAroundTheReferencePoint) {
  HFONT f = sans(-20);
  struct Case { UINT align; int xLo, xHi, yLo, yHi; };  // where the ink may lie relative to (50, 40)
  for (Case k : {Case{TA_LEFT | TA_TOP, 0, 60, 0, 30}, Case{TA_RIGHT | TA_BOTTOM, -60, 0, -30, 0},
                 Case{TA_CENTER | TA_BASELINE, -30, 30, -22, 0}}) {
    Canvas c(100, 80);
    SelectObject(c.dc, f);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextAlign(c.dc, k.align);
    TextOut(c.dc, 50, 40, "Hall", 4);
    Box b = inkBox(c);
    ASSERT_GE(b.r, 0) << k.align;
    EXPECT_GE(b.l - 50, k.xLo) << k.align;
    EXPECT_LE(b.r - 50, k.xHi) << k.align;
    EXPECT_GE(b.t - 40, k.yLo) << k.align;
    EXPECT_LE(b.b - 40, k.yHi) << k.align;
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  }
  DeleteObject(f);
}

TEST(GdiText, OpaqueFillsTheCellAndTextIgnoresRop2) {
  Canvas c(100, 40);
  HFONT f = sans(-16);
  SelectObject(c.dc, f);
  SetBkColor(c.dc, RGB(0, 0, 255));
  SetROP2(c.dc, R2_NOTXORPEN);
  TextOut(c.dc, 5, 5, "Ab", 2);
  SIZE s;
  GetTextExtentPoint32(c.dc, "Ab", 2, &s);
  EXPECT_EQ(c.at(5, 5), 0xFF0000FFu);
  EXPECT_EQ(c.at(5 + s.cx - 1, 5 + s.cy - 1), 0xFF0000FFu);
  EXPECT_EQ(c.at(5 + s.cx, 5), 0xFFFFFFFFu);
  std::vector<uint32_t> once = c.pixels;
  TextOut(c.dc, 5, 5, "Ab", 2);
  EXPECT_EQ(c.pixels, once);  // drawn again, not inverted
  int black = 0;
  for (uint32_t p : c.pixels) black += p == 0xFF000000u;
  EXPECT_GT(black, 10);
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(GdiText, RotatedTextDrawsAboutItsReferencePoint) {
  Canvas c(120, 120);
  HFONT f = sans(-16, 900);  // 90 degrees counter-clockwise: reads upwards
  SelectObject(c.dc, f);
  SetBkMode(c.dc, TRANSPARENT);
  TextOut(c.dc, 60, 60, "Stair", 5);
  Box b = inkBox(c);
  ASSERT_GE(b.r, 0);
  EXPECT_LT(b.b, 62);       // the text runs up from the reference point
  EXPECT_LT(b.t, 40);
  EXPECT_GE(b.l, 58);       // the cell lies to the right of the reference point (top = left)
  EXPECT_LT(b.r - b.l, b.b - b.t);
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(GdiText, UpdateCpAdvancesThePosition) {
  Canvas c(100, 40);
  SetTextAlign(c.dc, TA_UPDATECP);
  MoveToEx(c.dc, 3, 4, nullptr);
  SIZE s;
  GetTextExtentPoint32(c.dc, "Roof", 4, &s);
  TextOut(c.dc, 80, 30, "Roof", 4);
  POINT p;
  GetCurrentPositionEx(c.dc, &p);
  EXPECT_EQ(p.x, 3 + s.cx);
  EXPECT_EQ(p.y, 4);
}

TEST(GdiText, DrawTextPrefixesWrapAndCalcRect) {
  Canvas c(200, 100);
  HFONT f = sans(-13);
  SelectObject(c.dc, f);
  SIZE amp, plain;
  GetTextExtentPoint32(c.dc, "A&B", 3, &amp);
  GetTextExtentPoint32(c.dc, "AB", 2, &plain);
  struct Case { const char* text; UINT fmt; int width; };
  for (Case k : {Case{"&&", 0, 0}, Case{"A&&B", 0, amp.cx}, Case{"&AB", 0, plain.cx}, Case{"&AB", DT_NOPREFIX, 0}}) {
    RECT r{0, 0, 200, 0};
    int h = DrawText(c.dc, k.text, -1, &r, k.fmt | DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(h, 0);
    if (k.width) {
      EXPECT_EQ(r.right, k.width) << k.text;
    }
  }
  RECT r{0, 0, 60, 0};
  int one = DrawText(c.dc, "x", 1, &r, DT_CALCRECT);
  r = RECT{0, 0, 60, 0};
  int h = DrawText(c.dc, "one two three four five six", -1, &r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_GE(h, 3 * one);
  EXPECT_LE(r.right, 60);
  // '&' underlines the next character.
  Canvas d(60, 30);
  SelectObject(d.dc, f);
  RECT box{0, 0, 60, 30};
  DrawText(d.dc, "&M", -1, &box, DT_SINGLELINE);
  Canvas e(60, 30);
  SelectObject(e.dc, f);
  DrawText(e.dc, "M", -1, &box, DT_SINGLELINE);
  EXPECT_GT(d.countSet(), e.countSet());
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  SelectObject(d.dc, GetStockObject(SYSTEM_FONT));
  SelectObject(e.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(GdiText, Cp1252SymbolsHaveGlyphs) {
  Canvas c;
  SIZE deg, pm, ord;
  GetTextExtentPoint32(c.dc, "\xB0", 1, &deg);
  GetTextExtentPoint32(c.dc, "\xB1", 1, &pm);
  GetTextExtentPoint32(c.dc, "\xBA", 1, &ord);
  EXPECT_GT(deg.cx, 0);
  EXPECT_GT(pm.cx, 0);
  EXPECT_GT(ord.cx, 0);
}

TEST(GdiText, ExtentExPointAndEllipsis) {
  Canvas c(200, 40);
  HFONT f = sans(-13);
  SelectObject(c.dc, f);
  SIZE whole, part;
  GetTextExtentPoint32(c.dc, "Bedroom", 7, &whole);
  GetTextExtentPoint32(c.dc, "Bed", 3, &part);
  int fit = -1;
  INT dx[7];
  SIZE s;
  ASSERT_TRUE(GetTextExtentExPoint(c.dc, "Bedroom", 7, part.cx, &fit, dx, &s));
  EXPECT_EQ(fit, 3);
  EXPECT_EQ(dx[2], part.cx);
  EXPECT_EQ(dx[6], whole.cx);
  EXPECT_EQ(s.cx, whole.cx);
  RECT r{0, 0, whole.cx / 2 + 10, 20};
  DrawText(c.dc, "Bedroom", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_LE(r.right, whole.cx / 2 + 10);
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(GdiText, FontsOfOneDescriptionShareTheirMeasuresAndOutliveEachOther) {
  // Fonts made again and again from one LOGFONT (a label per draw) measure alike; deleting one
  // leaves the others working.
  Canvas c;
  SIZE first{};
  HFONT kept = sans(-15, 450);
  for (int i = 0; i < 600; ++i) {
    HFONT f = i % 2 ? sans(-15, 450) : sans(-11 - i % 7);
    SelectObject(c.dc, f);
    SIZE s{};
    GetTextExtentPoint32(c.dc, "Stair", 5, &s);
    if (i == 1) first = s;
    if (i % 2) EXPECT_EQ(s.cx, first.cx) << i;
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
  }
  SelectObject(c.dc, kept);
  SIZE s{};
  GetTextExtentPoint32(c.dc, "Stair", 5, &s);
  EXPECT_EQ(s.cx, first.cx);
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(kept);
}

namespace {

// The pixels a text sets, relative to (x, y), on a fresh canvas.
std::vector<std::pair<int, int>> inkOf(const char* text, int x, int y, int escapement, UINT align,
                                       COLORREF colour = RGB(0, 0, 0), int w = 220, int h = 120) {
  Canvas c(w, h);
  HFONT f = sans(-15, escapement);
  SelectObject(c.dc, f);
  SetBkMode(c.dc, TRANSPARENT);
  SetTextAlign(c.dc, align);
  SetTextColor(c.dc, colour);
  TextOut(c.dc, x, y, text, int(std::strlen(text)));
  std::vector<std::pair<int, int>> ink;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (c.isSet(px, py)) {
        EXPECT_EQ(c.at(px, py), 0xFF000000u | GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour));
        ink.push_back({px - x, py - y});
      }
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
  return ink;
}

}  // namespace

TEST(GdiText, ALabelDrawnAgainAndAmongOthersReadsTheSame) {
  // A plan draws the same lengths thousands of times: each text's pixels are kept for its font and
  // alignment and drawn again wherever it goes, so they must not depend on what was drawn before,
  // nor be taken for another text's, another alignment's or another colour's.
  const UINT centre = TA_BASELINE | TA_CENTER;
  for (int escapement : {0, 300, 900, 2700}) {
    const auto first = inkOf("7'-6\"", 80, 60, escapement, centre);
    ASSERT_FALSE(first.empty()) << escapement;
    EXPECT_NE(inkOf("7'-7\"", 80, 60, escapement, centre), first) << escapement;
    EXPECT_NE(inkOf("7'-6\"", 80, 60, escapement, TA_LEFT | TA_TOP), first) << escapement;
    EXPECT_EQ(inkOf("7'-6\"", 80, 60, escapement, centre), first) << escapement;
    EXPECT_EQ(inkOf("7'-6\"", 140, 70, escapement, centre), first) << escapement;  // somewhere else
    EXPECT_EQ(inkOf("7'-6\"", 80, 60, escapement, centre, RGB(200, 30, 30)), first) << escapement;
  }
  // Upright, the alignments differ by whole pixels only: the centred text is the left-aligned one
  // moved by half its width.
  Canvas m(10, 10);
  HFONT f = sans(-15);
  SelectObject(m.dc, f);
  SIZE s{};
  GetTextExtentPoint32(m.dc, "12'-0\"", 6, &s);
  SelectObject(m.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
  const auto left = inkOf("12'-0\"", 40, 60, 0, TA_LEFT | TA_BASELINE);
  auto centred = inkOf("12'-0\"", 40 + s.cx / 2, 60, 0, TA_CENTER | TA_BASELINE);
  for (auto& p : centred) p.first += s.cx / 2;
  EXPECT_EQ(centred, left);
}

TEST(GdiText, ATextCutByTheLeftEdgeShowsTheRestOfItsPixels) {
  // Upright text is drawn alike at any whole-pixel place, also where part of it lies outside.
  const auto whole = inkOf("Stair", 30, 40, 0, TA_LEFT | TA_BASELINE);
  const auto cut = inkOf("Stair", -3, 40, 0, TA_LEFT | TA_BASELINE);
  std::vector<std::pair<int, int>> seen;
  for (const auto& p : whole)
    if (p.first - 3 >= 0) seen.push_back(p);
  EXPECT_EQ(cut, seen);
  EXPECT_LT(cut.size(), whole.size());
}

TEST(GdiText, AKeptTextIsPlacedByItsOwnWidthAfterOthersWereMeasured) {
  // A text drawn again takes its width from what was kept with its pixels, and a text measured
  // just before shares its conversion with the one drawn next: neither may lend one text's width
  // or letters to another of the same length.
  const struct {
    const char* measured;
    const char* drawn;
  } cases[] = {{"7'-6\"", "9'-1\""}, {"WWWW", "iiii"}, {"\x80 12", "\x99 12"}, {"Room", "Room"}};
  for (const auto& c : cases) {
    const UINT right = TA_RIGHT | TA_BASELINE;
    const auto alone = inkOf(c.drawn, 150, 60, 0, right);
    Canvas m(10, 10);
    HFONT f = sans(-15);
    SelectObject(m.dc, f);
    SIZE measured{}, drawn{};
    GetTextExtentPoint32(m.dc, c.drawn, int(std::strlen(c.drawn)), &drawn);
    GetTextExtentPoint32(m.dc, c.measured, int(std::strlen(c.measured)), &measured);
    SelectObject(m.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    EXPECT_EQ(inkOf(c.drawn, 150, 60, 0, right), alone) << c.drawn;
    // Right-aligned, the text is the left-aligned one moved back by its own width.
    auto left = inkOf(c.drawn, 150 - drawn.cx, 60, 0, TA_LEFT | TA_BASELINE);
    for (auto& p : left) p.first -= drawn.cx;
    EXPECT_EQ(alone, left) << c.drawn << " after " << c.measured << " (" << measured.cx << ")";
  }
}

TEST(GdiText, AnUprightTextMetFirstCutIsKeptWhole) {
  // An upright text cut by the clip's left or top keeps its whole pixels for the next places it
  // is drawn: met first cut, it still shows there just the part inside, and whole afterwards.
  const struct {
    const char* text;
    int x, y;
    int dx, dy;  // where the cut place lies from the whole one
  } cases[] = {{"Landing 7", -4, 40, -34, 0}, {"Hall 12", 30, 6, 0, -34}};
  for (const auto& c : cases) {
    const auto cut = inkOf(c.text, c.x, c.y, 0, TA_LEFT | TA_BASELINE);
    const auto whole = inkOf(c.text, c.x - c.dx, c.y - c.dy, 0, TA_LEFT | TA_BASELINE);
    std::vector<std::pair<int, int>> seen;
    for (const auto& p : whole)
      if (p.first + c.x >= 0 && p.second + c.y >= 0) seen.push_back(p);
    EXPECT_EQ(cut, seen) << c.text;
    EXPECT_LT(cut.size(), whole.size()) << c.text;
    EXPECT_FALSE(cut.empty()) << c.text;
  }
}
