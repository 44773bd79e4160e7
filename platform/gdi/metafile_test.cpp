/*
 * Records GDI drawing into enhanced and old-style metafiles, plays the recordings onto in-memory
 * canvases and checks the pixels. The first test sends one drawing routine to a canvas, an
 * enhanced recording and an old-style one, so the direct result serves as the reference. The
 * others play a recording into a rectangle of another size and check where the pixels land or how
 * many there are. A recording DC has to be closed before there is a metafile handle to play, and
 * that handle is deleted separately.
 */
#include <gtest/gtest.h>

#include "platform/gdi/testing/canvas.h"

namespace {

void drawPicture(HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
  HBRUSH brush = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 150));
  // The old pen and brush are kept so that they can go back before the new ones are deleted; the
  // DC is then never left holding a dead handle.
  HGDIOBJ op = SelectObject(dc, pen), ob = SelectObject(dc, brush);
  Rectangle(dc, 2, 3, 20, 15);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 30, 20);
  Ellipse(dc, 10, 10, 28, 19);
  RECT r{22, 1, 29, 6};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  SetPixel(dc, 29, 19, RGB(0, 255, 0));
  SelectObject(dc, op);
  SelectObject(dc, ob);
  DeleteObject(pen);  // the recording keeps its own copy
  DeleteObject(brush);
}

}  // namespace

TEST(GdiMetafile, PlayingAtTheRecordedSizeEqualsDrawingDirectly) {
  Canvas direct(32, 24);
  drawPicture(direct.dc);
  HDC meta = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(meta, nullptr);
  drawPicture(meta);
  HENHMETAFILE mf = CloseEnhMetaFile(meta);
  ASSERT_NE(mf, nullptr);
  ENHMETAHEADER h;
  ASSERT_EQ(GetEnhMetaFileHeader(mf, sizeof h, &h), sizeof h);
  EXPECT_EQ(h.rclBounds.left, 0);
  EXPECT_EQ(h.rclBounds.top, 0);
  EXPECT_EQ(h.rclBounds.right, 30);  // the line's end point counts
  EXPECT_EQ(h.rclBounds.bottom, 20);
  Canvas played(32, 24);
  // The recorded bounds include their last pixel, so 0 to 30 by 0 to 20 is 31 x 21 pixels. A
  // target of just that size plays at scale 1.
  RECT r{0, 0, 31, 21};
  EXPECT_TRUE(PlayEnhMetaFile(played.dc, mf, &r));
  EXPECT_EQ(played.pixels, direct.pixels);
  // Old-style metafiles play at their own coordinates.
  HDC wmf = CreateMetaFile(nullptr);
  drawPicture(wmf);
  HMETAFILE m = CloseMetaFile(wmf);
  HMETAFILE copy = CopyMetaFile(m, nullptr);
  // The original goes before playback, so the copy has to stand on its own.
  DeleteMetaFile(m);
  Canvas again(32, 24);
  EXPECT_TRUE(PlayMetaFile(again.dc, copy));
  EXPECT_EQ(again.pixels, direct.pixels);
  DeleteMetaFile(copy);
  DeleteEnhMetaFile(mf);
}

TEST(GdiMetafile, PlayingIntoARectangleScalesAndMoves) {
  HDC meta = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  SelectObject(meta, GetStockObject(BLACK_BRUSH));
  Rectangle(meta, 0, 0, 10, 5);
  HENHMETAFILE mf = CloseEnhMetaFile(meta);
  Canvas c(64, 64);
  SetViewportOrgEx(c.dc, 4, 0, nullptr);
  RECT r{0, 10, 30, 25};  // three times the size, moved
  PlayEnhMetaFile(c.dc, mf, &r);
  EXPECT_TRUE(c.isSet(4, 10));
  // The target's viewport origin shifts the rectangle too: columns 0 to 29 land on 4 to 33, and
  // rows run from 10 to 24.
  EXPECT_TRUE(c.isSet(4 + 29, 10 + 14));
  EXPECT_FALSE(c.isSet(4 + 30, 10));
  EXPECT_FALSE(c.isSet(4, 10 + 15));
  EXPECT_FALSE(c.isSet(3, 10));
  EXPECT_EQ(c.countSet(), 30 * 15);
  // The target's own state comes back unchanged.
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  DeleteEnhMetaFile(mf);
  // A deleted metafile's handle must fail to play.
  EXPECT_FALSE(PlayEnhMetaFile(c.dc, mf, &r));
}

TEST(GdiMetafile, FramesInHundredthsOfAMillimetreAndText) {
  RECT frame{0, 0, 2540, 1270};  // 1 x 0.5 inch: 96 x 48 pixels
  HDC meta = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
  HFONT f = CreateFont(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(meta, f);
  SetBkMode(meta, TRANSPARENT);
  TextOut(meta, 0, 0, "Kitchen", 7);
  HENHMETAFILE mf = CloseEnhMetaFile(meta);
  DeleteObject(f);
  Canvas small(96, 48), big(192, 96);
  RECT a{0, 0, 96, 48}, b{0, 0, 192, 96};
  PlayEnhMetaFile(small.dc, mf, &a);
  PlayEnhMetaFile(big.dc, mf, &b);
  EXPECT_GT(small.countSet(), 20);
  // Doubling both sides gives about four times the ink; asking for more than three leaves room for
  // glyph rounding.
  EXPECT_GT(big.countSet(), 3 * small.countSet());  // the font was scaled too
  DeleteEnhMetaFile(mf);
}
