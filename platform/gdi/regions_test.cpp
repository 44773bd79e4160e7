/*
 * Checks region building, combining, clipping and painting through the public calls, mostly by
 * comparing whole regions or counting pixels. Regions built in different ways are held against
 * each other, so the half-open edge rule must agree between rectangles and polygons. The clip and
 * paint tests draw on a small canvas and look at the pixels that were set. Each test deletes the
 * regions it makes, and the last one checks that the live object count follows creation and
 * deletion.
 */
#include <gtest/gtest.h>

#include "platform/gdi/testing/canvas.h"
#include "platform/gdi/testing/object_count.h"

namespace {
// CombineRgn needs an existing destination, so an empty one is made first. With out given, the
// caller owns the region and must delete it; otherwise it is deleted here.
int combined(HRGN a, HRGN b, int mode, HRGN* out = nullptr) {
  HRGN d = CreateRectRgn(0, 0, 0, 0);
  int r = CombineRgn(d, a, b, mode);
  if (out) *out = d;
  else DeleteObject(d);
  return r;
}
}  // namespace

TEST(GdiRegions, RectanglePolygonEqualsRectRegion) {
  // The second rectangle is one row high and the third one column wide, where a rounding slip at
  // an edge would lose or double the whole shape.
  for (RECT r : {RECT{0, 0, 10, 10}, RECT{-5, 3, 7, 4}, RECT{100, -20, 101, 300}}) {
    for (int mode : {ALTERNATE, WINDING}) {
      // Both windings of the corner list.
      const POINT cw[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
      const POINT ccw[4] = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}};
      HRGN rect = CreateRectRgnIndirect(&r);
      HRGN a = CreatePolygonRgn(cw, 4, mode), b = CreatePolygonRgn(ccw, 4, mode);
      EXPECT_TRUE(EqualRgn(rect, a)) << r.left << " " << mode;
      EXPECT_TRUE(EqualRgn(rect, b)) << r.left << " " << mode;
      RECT box;
      // SIMPLEREGION also shows that the scanned rows were merged: the third case has 320 rows in
      // a single band.
      EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
      EXPECT_EQ(box.left, r.left);
      EXPECT_EQ(box.bottom, r.bottom);
      DeleteObject(rect);
      DeleteObject(a);
      DeleteObject(b);
    }
  }
}

TEST(GdiRegions, SharedBordersAndTouchingEdges) {
  HRGN left = CreateRectRgn(0, 0, 10, 10), right = CreateRectRgn(10, 0, 20, 10), below = CreateRectRgn(0, 10, 10, 20);
  // Touching along an edge is no overlap.
  EXPECT_EQ(combined(left, right, RGN_AND), NULLREGION);
  EXPECT_EQ(combined(left, below, RGN_AND), NULLREGION);
  // A polygon whose border runs along another one's border: the union equals the whole,
  // so the shared border counts as inside.
  const POINT tri[3] = {{0, 0}, {20, 0}, {0, 10}};
  const POINT rest[3] = {{20, 0}, {20, 10}, {0, 10}};
  HRGN a = CreatePolygonRgn(tri, 3, ALTERNATE), b = CreatePolygonRgn(rest, 3, ALTERNATE), u;
  EXPECT_EQ(combined(a, b, RGN_AND), NULLREGION);  // the diagonal's pixels go to one side only
  combined(a, b, RGN_OR, &u);
  HRGN whole = CreateRectRgn(0, 0, 20, 10);
  EXPECT_TRUE(EqualRgn(u, whole));
  HRGN empty;
  EXPECT_EQ(combined(whole, u, RGN_DIFF, &empty), NULLREGION);
  for (HRGN h : {left, right, below, a, b, u, whole, empty}) DeleteObject(h);
}

TEST(GdiRegions, CombineResultsAndQueries) {
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d;
  // The two 10 by 10 squares share 5 by 5 pixels, so the union has 100 + 100 - 25 = 175, the
  // exclusive or 150 and the difference 75.
  struct Case { int mode, result, pixels; };
  for (Case k : {Case{RGN_AND, SIMPLEREGION, 25}, Case{RGN_OR, COMPLEXREGION, 175}, Case{RGN_XOR, COMPLEXREGION, 150},
                 Case{RGN_DIFF, COMPLEXREGION, 75}, Case{RGN_COPY, SIMPLEREGION, 100}}) {
    EXPECT_EQ(combined(a, b, k.mode, &d), k.result) << k.mode;
    int n = 0;
    // The scan goes past both squares on every side, so stray pixels around them would be counted
    // too.
    for (int y = -2; y < 20; ++y)
      for (int x = -2; x < 20; ++x) n += PtInRegion(d, x, y) ? 1 : 0;
    EXPECT_EQ(n, k.pixels) << k.mode;
    DeleteObject(d);
  }
  EXPECT_TRUE(PtInRegion(a, 0, 0));
  EXPECT_TRUE(PtInRegion(a, 9, 9));
  EXPECT_FALSE(PtInRegion(a, 10, 9));
  // The first rectangle shares just the pixel 9,9 with the square; the second starts at x = 10,
  // the excluded right edge.
  RECT in{9, 9, 12, 12}, out{10, 0, 12, 12};
  EXPECT_TRUE(RectInRegion(a, &in));
  EXPECT_FALSE(RectInRegion(a, &out));
  EXPECT_EQ(OffsetRgn(a, 3, -2), SIMPLEREGION);
  // The moved square spans x 3 to 12 and y -2 to 7, so this is its top-right pixel.
  EXPECT_TRUE(PtInRegion(a, 12, -2));
  SetRectRgn(a, 0, 0, 0, 0);
  RECT box;
  EXPECT_EQ(GetRgnBox(a, &box), NULLREGION);
  EXPECT_EQ(CombineRgn(a, b, nullptr, RGN_OR), ERROR);
  DeleteObject(a);
  DeleteObject(b);
}

TEST(GdiRegions, EllipticAndWindingRegions) {
  HRGN e = CreateEllipticRgn(0, 0, 20, 10);
  RECT box;
  GetRgnBox(e, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(box.bottom, 10);
  // The ellipse must look the same after a half turn about its centre, which takes x, y to 19 - x,
  // 9 - y.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(PtInRegion(e, x, y), PtInRegion(e, 19 - x, 9 - y));
  // A pentagram: the centre is outside under ALTERNATE and inside under WINDING.
  const POINT star[5] = {{50, 0}, {80, 90}, {2, 35}, {98, 35}, {20, 90}};
  HRGN alt = CreatePolygonRgn(star, 5, ALTERNATE), win = CreatePolygonRgn(star, 5, WINDING);
  EXPECT_FALSE(PtInRegion(alt, 50, 45));
  EXPECT_TRUE(PtInRegion(win, 50, 45));
  EXPECT_TRUE(PtInRegion(alt, 50, 10));
  // Huge coordinates build quickly.
  const POINT huge[3] = {{-1000000, -1000000}, {1000000, -1000000}, {0, 1000000}};
  HRGN h = CreatePolygonRgn(huge, 3, WINDING);
  EXPECT_TRUE(PtInRegion(h, 0, 0));
  for (HRGN r : {e, alt, win, h}) DeleteObject(r);
}

TEST(GdiRegions, ClipRegionsLimitDrawing) {
  Canvas c(20, 20);
  HRGN r = CreateRectRgn(5, 5, 10, 10);
  EXPECT_EQ(SelectClipRgn(c.dc, r), SIMPLEREGION);
  DeleteObject(r);  // the DC keeps its own copy
  RECT all{0, 0, 20, 20};
  FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(c.countSet(), 25);
  // Cutting a 2 by 2 corner out of the square leaves an L shape, but its box still runs from 5 to
  // 10.
  EXPECT_EQ(ExcludeClipRect(c.dc, 5, 5, 7, 7), COMPLEXREGION);
  RECT box;
  GetClipBox(c.dc, &box);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.right, 10);
  SelectClipRgn(c.dc, nullptr);
  EXPECT_EQ(IntersectClipRect(c.dc, 0, 0, 3, 2), SIMPLEREGION);
  InvertRect(c.dc, &all);
  // The 3 by 2 clip does not touch the 25 pixels already set, so inverting adds 6.
  EXPECT_EQ(c.countSet(), 25 + 6);
  SelectClipRgn(c.dc, nullptr);
  // Region painting.
  Canvas d(20, 20);
  HRGN rr = CreateRectRgn(2, 2, 12, 12);
  FrameRgn(d.dc, rr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 1);
  // The frame is one row high at the top and two columns wide at the sides, so row 2 is solid and
  // row 3 shows the gap.
  EXPECT_EQ(d.row(2).substr(0, 14), "..##########..");
  EXPECT_EQ(d.row(3).substr(0, 14), "..##......##..");
  InvertRgn(d.dc, rr);
  InvertRgn(d.dc, rr);
  EXPECT_EQ(d.row(3).substr(0, 14), "..##......##..");
  DeleteObject(rr);
}

TEST(GdiRegions, LiveObjectCountFollowsCreationAndDeletion) {
  // Called before the first count, so that setting up stock objects cannot fall between two
  // counts.
  GetStockObject(BLACK_PEN);  // stock objects are not counted
  const int before = GdiLiveObjectCount();
  const POINT tri[3] = {{0, 0}, {20, 0}, {0, 10}};
  HRGN a = CreatePolygonRgn(tri, 3, WINDING), b = CreateRectRgn(0, 0, 5, 5);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  EXPECT_EQ(GdiLiveObjectCount(), before + 3);
  DeleteObject(a);
  DeleteObject(pen);
  // Deleting a stock object must leave the count alone: of the three objects made, only b remains.
  DeleteObject(GetStockObject(BLACK_PEN));
  EXPECT_EQ(GdiLiveObjectCount(), before + 1);
  DeleteObject(b);
  EXPECT_EQ(GdiLiveObjectCount(), before);
}
