#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/gdi/testing/canvas.h"

namespace {

struct PenCase {
  const char* name;
  int style, width;
};
const PenCase kPens[] = {{"solid1", PS_SOLID, 1}, {"solid3", PS_SOLID, 3}, {"dash", PS_DASH, 1},
                         {"dot", PS_DOT, 1},      {"null", PS_NULL, 1}};

struct Primitive {
  const char* name;
  bool filled;
  std::function<void(HDC)> draw;
};
const POINT kStar[] = {{5, 5}, {40, 30}, {8, 40}, {36, 4}, {22, 44}};
const POINT kZig[] = {{2, 2}, {45, 10}, {3, 20}, {44, 44}, {20, 1}};
const Primitive kPrimitives[] = {
    {"LineTo", false, [](HDC dc) { MoveToEx(dc, 3, 40, nullptr); LineTo(dc, 44, 7); LineTo(dc, 10, 2); }},
    {"Polyline", false, [](HDC dc) { Polyline(dc, kZig, 5); }},
    {"PolygonAlternate", true, [](HDC dc) { SetPolyFillMode(dc, ALTERNATE); Polygon(dc, kStar, 5); }},
    {"PolygonWinding", true, [](HDC dc) { SetPolyFillMode(dc, WINDING); Polygon(dc, kStar, 5); }},
    {"Rectangle", true, [](HDC dc) { Rectangle(dc, 4, 6, 40, 30); }},
    {"RoundRect", true, [](HDC dc) { RoundRect(dc, 4, 6, 40, 30, 12, 9); }},
    {"Ellipse", true, [](HDC dc) { Ellipse(dc, 3, 5, 44, 37); }},
    {"Arc", false, [](HDC dc) { Arc(dc, 3, 5, 44, 37, 44, 5, 3, 40); }},
    {"Pie", true, [](HDC dc) { Pie(dc, 3, 5, 44, 37, 3, 5, 44, 20); }},
    {"Chord", true, [](HDC dc) { Chord(dc, 3, 5, 44, 37, 44, 30, 10, 0); }},
};

void noise(Canvas& c) {
  std::mt19937 rng(7);
  for (uint32_t& p : c.pixels) p = 0xFF000000u | (rng() & 0xFFFFFFu);
}

}  // namespace

// Drawing a figure twice in an inverting mode restores the picture byte for byte.
TEST(GdiXor, EveryPrimitiveRopAndPenDrawnTwiceRestoresThePicture) {
  for (const Primitive& prim : kPrimitives) {
    for (int rop : {R2_NOTXORPEN, R2_NOT, R2_XORPEN}) {
      for (const PenCase& pc : kPens) {
        for (bool hatched : {false, true}) {
          Canvas c(48, 48);
          noise(c);
          std::vector<uint32_t> before = c.pixels;
          HPEN pen = CreatePen(pc.style, pc.width, RGB(10, 200, 90));
          HBRUSH brush = hatched ? CreateHatchBrush(HS_DIAGCROSS, RGB(250, 3, 70)) : CreateSolidBrush(RGB(7, 7, 200));
          SelectObject(c.dc, pen);
          SelectObject(c.dc, brush);
          SetROP2(c.dc, rop);
          SetBkMode(c.dc, hatched ? TRANSPARENT : OPAQUE);
          prim.draw(c.dc);
          bool changed = c.pixels != before;
          prim.draw(c.dc);
          EXPECT_TRUE(c.pixels == before) << prim.name << " rop " << rop << " " << pc.name << " hatch " << hatched;
          EXPECT_EQ(changed, pc.style != PS_NULL || prim.filled) << prim.name << " rop " << rop << " " << pc.name;
          SelectObject(c.dc, GetStockObject(BLACK_PEN));
          SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
          DeleteObject(pen);
          DeleteObject(brush);
        }
      }
    }
  }
}

TEST(GdiXor, ClosedNotXorFiguresKeepTheirVertices) {
  Canvas c(48, 48);
  SetROP2(c.dc, R2_NOTXORPEN);
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));
  Polygon(c.dc, kStar, 5);
  for (const POINT& p : kStar) EXPECT_EQ(c.at(p.x, p.y), 0xFF000000u) << p.x << "," << p.y;
  Canvas d(48, 48);
  SetROP2(d.dc, R2_NOTXORPEN);
  const POINT closed[] = {{5, 5}, {30, 8}, {20, 30}, {5, 5}};
  Polyline(d.dc, closed, 4);
  for (const POINT& p : closed) EXPECT_EQ(d.at(p.x, p.y), 0xFF000000u) << p.x << "," << p.y;
}

TEST(GdiShapes, RectangleCoversLeftToRightMinusOne) {
  Canvas c;
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(c.dc, red);
  Rectangle(c.dc, 0, 0, 10, 10);
  EXPECT_EQ(c.row(0).substr(0, 12), "##########..");
  EXPECT_EQ(c.row(9).substr(0, 12), "##########..");
  EXPECT_FALSE(c.isSet(0, 10));
  EXPECT_EQ(c.at(0, 5), 0xFF000000u);  // pen
  EXPECT_EQ(c.at(9, 5), 0xFF000000u);
  EXPECT_EQ(c.at(5, 5), 0xFFFF0000u);  // brush inside
  // Without a pen the filled area is one pixel smaller at the right and bottom.
  Canvas d;
  SelectObject(d.dc, red);
  SelectObject(d.dc, GetStockObject(NULL_PEN));
  Rectangle(d.dc, 0, 0, 10, 10);
  EXPECT_EQ(d.row(0).substr(0, 12), "#########...");
  EXPECT_FALSE(d.isSet(0, 9));
  SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(GdiShapes, EllipseStaysInsideItsBoxAndIsSymmetric) {
  for (RECT b : {RECT{0, 0, 10, 10}, RECT{3, 2, 28, 13}, RECT{1, 1, 4, 30}}) {
    Canvas c;
    Ellipse(c.dc, b.left, b.top, b.right, b.bottom);
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (c.isSet(x, y)) {
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
          EXPECT_TRUE(c.isSet(b.left + b.right - 1 - x, y)) << x << "," << y;
          EXPECT_TRUE(c.isSet(x, b.top + b.bottom - 1 - y)) << x << "," << y;
        }
    EXPECT_EQ(minX, b.left);
    EXPECT_EQ(maxX, b.right - 1);
    EXPECT_EQ(minY, b.top);
    EXPECT_EQ(maxY, b.bottom - 1);
  }
}

TEST(GdiShapes, ArcRunsCounterClockwiseFromStartToEnd) {
  Canvas c;
  // From the right (3 o'clock) to the top (12 o'clock): the upper right quarter.
  Arc(c.dc, 0, 0, 32, 32, 32, 16, 16, 0);
  int upperRight = 0, others = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (c.isSet(x, y)) (x >= 16 && y < 16 ? upperRight : others)++;
  EXPECT_GT(upperRight, 15);
  EXPECT_EQ(others, 0);
}

TEST(GdiShapes, HugeShapesAreClippedNotWalked) {
  Canvas c;
  Ellipse(c.dc, -1000000, -1000000, 1000000, 1000000);
  const POINT tri[] = {{-1000000, -1000000}, {1000000, -999999}, {0, 1000000}};
  Polygon(c.dc, tri, 3);
  RoundRect(c.dc, -2000000000, -2000000000, 2000000000, 2000000000, 50, 50);
  Pie(c.dc, -1000000, -1000000, 1000000, 1000000, 5, 0, 0, 5);
  EXPECT_EQ(c.at(16, 16), 0xFFFFFFFFu);
}

TEST(GdiShapes, StyledPensBreakCurvedOutlinesToo) {
  auto count = [](int style, int bkMode) {
    Canvas c(48, 48);
    HPEN pen = CreatePen(style, 1, RGB(0, 0, 0));
    SelectObject(c.dc, pen);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    SetBkMode(c.dc, bkMode);
    SetBkColor(c.dc, RGB(255, 0, 0));
    Ellipse(c.dc, 2, 2, 46, 40);
    int black = 0, gaps = 0;
    for (uint32_t p : c.pixels) black += p == 0xFF000000u, gaps += p == 0xFFFF0000u;
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    return std::pair<int, int>(black, gaps);
  };
  auto solid = count(PS_SOLID, TRANSPARENT), dot = count(PS_DOT, TRANSPARENT), opaque = count(PS_DOT, OPAQUE);
  EXPECT_NEAR(dot.first, solid.first / 2, 3);
  EXPECT_EQ(dot.second, 0);
  EXPECT_EQ(opaque.first + opaque.second, solid.first);
}

// A stock or created brush is never taken for a system colour number (COLOR_x + 1).
TEST(GdiShapes, FillRectTellsBrushesFromSystemColourNumbers) {
  struct Case {
    HBRUSH brush;
    uint32_t expected;
  };
  const Case cases[] = {
      {static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 0xFFFFFFFFu},
      {static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 0xFF000000u},
      {reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)), 0xFFC0C0C0u},
      {reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_HIGHLIGHT + 1)), 0xFF000080u},
  };
  for (const Case& k : cases) {
    Canvas c;
    noise(c);
    RECT r{2, 2, 8, 8};
    FillRect(c.dc, &r, k.brush);
    EXPECT_EQ(c.at(5, 5), k.expected);
  }
}

TEST(GdiShapes, PolygonsFillThePixelsWhoseCentresAreInside) {
  // Random polygons, crossing themselves, under both fill rules, against the rule itself: a pixel
  // is filled when the edges at or left of its centre wind round it (ALTERNATE: an odd number of
  // times), counted exactly in integers.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(-6, 40);
  for (int round = 0; round < 40; ++round) {
    const int n = 3 + round % 6;
    std::vector<POINT> pts;
    for (int i = 0; i < n; ++i) pts.push_back(POINT{coord(rng), coord(rng)});
    const int mode = round % 2 ? WINDING : ALTERNATE;
    Canvas c;
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    SetPolyFillMode(c.dc, mode);
    Polygon(c.dc, pts.data(), n);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        int wind = 0, crossings = 0;
        for (int i = 0; i < n; ++i) {
          POINT a = pts[size_t(i)], b = pts[size_t((i + 1) % n)];
          if (a.y == b.y) continue;
          const int dir = a.y < b.y ? 1 : -1;
          if (a.y > b.y) std::swap(a, b);
          if (y < a.y || y >= b.y) continue;
          // The edge's x at the row's centre is at or left of the pixel's centre.
          const int64_t lhs = 2 * int64_t(a.x) * (b.y - a.y) + int64_t(2 * y + 1 - 2 * a.y) * (b.x - a.x);
          if (lhs <= int64_t(2 * x + 1) * (b.y - a.y)) wind += dir, ++crossings;
        }
        const bool inside = mode == WINDING ? wind != 0 : (crossings & 1) != 0;
        EXPECT_EQ(c.isSet(x, y), inside) << "round " << round << " pixel " << x << "," << y;
      }
  }
}

TEST(GdiShapes, AnOutlinedFillEqualsTheFillWithItsOutlineOver) {
  // Under a raster op that ignores what is beneath, a filled polygon is its inside with the
  // outline drawn over it, for thin, styled and wide pens alike.
  const POINT shape[] = {{3, 4}, {28, 9}, {20, 29}, {6, 22}};
  for (const PenCase& pc : kPens) {
    for (int bk : {TRANSPARENT, OPAQUE}) {
      Canvas together, apart;
      HPEN pen = CreatePen(pc.style, pc.width, RGB(200, 0, 0));
      HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 200));
      for (Canvas* c : {&together, &apart}) {
        SetBkMode(c->dc, bk);
        SetBkColor(c->dc, RGB(0, 200, 0));
        SelectObject(c->dc, brush);
      }
      SelectObject(together.dc, pen);
      Polygon(together.dc, shape, 4);
      SelectObject(apart.dc, GetStockObject(NULL_PEN));
      Polygon(apart.dc, shape, 4);
      SelectObject(apart.dc, pen);
      const POINT ring[] = {shape[0], shape[1], shape[2], shape[3], shape[0]};
      Polyline(apart.dc, ring, 5);
      EXPECT_EQ(together.pixels, apart.pixels) << pc.name << " " << bk;
      for (Canvas* c : {&together, &apart}) {
        SelectObject(c->dc, GetStockObject(BLACK_PEN));
        SelectObject(c->dc, GetStockObject(WHITE_BRUSH));
      }
      DeleteObject(pen);
      DeleteObject(brush);
    }
  }
}

TEST(GdiShapes, AnUprightBoxFillsAsTheSamePolygonWithAnExtraCorner) {
  // A four-cornered polygon with sides along the axes is scanned as its rows: what it paints
  // must be what the general edge walk paints for the same box (given here with its first corner
  // twice, which that walk meets as an edge of no height), whatever its pen, fill rule, corner
  // order or place against the clip.
  const struct {
    const char* name;
    POINT corners[4];
  } boxes[] = {{"across first", {{4, 6}, {30, 6}, {30, 21}, {4, 21}}},
               {"down first", {{30, 21}, {30, 6}, {4, 6}, {4, 21}}},
               {"beyond the left and top", {{-9, -5}, {12, -5}, {12, 9}, {-9, 9}}},
               {"beyond the right and bottom", {{20, 25}, {60, 25}, {60, 70}, {20, 70}}},
               {"no width", {{10, 4}, {10, 4}, {10, 30}, {10, 30}}},
               {"no height", {{3, 12}, {28, 12}, {28, 12}, {3, 12}}},
               {"one pixel", {{7, 7}, {8, 7}, {8, 8}, {7, 8}}},
               {"far out", {{-400000000, 2}, {400000000, 2}, {400000000, 9}, {-400000000, 9}}}};
  for (const auto& b : boxes)
    for (const PenCase& pen : kPens)
      for (int mode : {ALTERNATE, WINDING}) {
        const POINT* c = b.corners;
        const POINT five[5] = {c[0], c[0], c[1], c[2], c[3]};
        std::vector<uint32_t> seen[2];
        for (int k = 0; k < 2; ++k) {
          Canvas canvas(36, 32);
          HPEN p = CreatePen(pen.style, pen.width, RGB(200, 0, 0));
          HBRUSH brush = CreateSolidBrush(RGB(0, 0, 160));
          SelectObject(canvas.dc, p);
          SelectObject(canvas.dc, brush);
          SetPolyFillMode(canvas.dc, mode);
          if (k == 0) Polygon(canvas.dc, c, 4);
          else Polygon(canvas.dc, five, 5);
          SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
          SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
          DeleteObject(p);
          DeleteObject(brush);
          seen[k] = canvas.pixels;
        }
        EXPECT_EQ(seen[0], seen[1]) << b.name << " " << pen.name << " " << mode;
      }
}
