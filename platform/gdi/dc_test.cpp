/*
 * Exercises DCs through the public calls alone: object selection and deletion, memory bitmaps,
 * attribute state, origins, capabilities, surface DCs and bad handles. Tests that draw on a
 * general target use Canvas, while the surface test supplies its own pixel vector so that it can
 * check memory directly and swap the size. Screen size and the window-surface callbacks are
 * process-wide, so the tests that change them put them back. Handles made in a test are deselected
 * or their DC reset before deletion where the test depends on deletion succeeding.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/testing/canvas.h"

// Follows one pen through selection, replacement and deletion, then shows that stock objects
// answer queries even after DeleteObject.
TEST(GdiDc, SelectObjectReturnsThePreviousObjectAndStockObjectsSurviveDeletion) {
  Canvas c;
  HPEN red = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
  EXPECT_EQ(SelectObject(c.dc, red), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), red);
  // Selecting the white pen hands red back and leaves it free, so the deletion below can succeed.
  EXPECT_EQ(SelectObject(c.dc, GetStockObject(WHITE_PEN)), red);
  LOGPEN lp{};
  EXPECT_EQ(GetObject(red, sizeof lp, &lp), int(sizeof lp));
  EXPECT_EQ(lp.lopnWidth.x, 2);
  EXPECT_EQ(lp.lopnColor, RGB(255, 0, 0));
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_EQ(GetObject(red, sizeof lp, &lp), 0);  // gone: a stale handle fails, never crashes
  EXPECT_FALSE(DeleteObject(red));
  // Deleting a stock object reports success but does nothing; the queries that follow rely on the
  // brush still being there.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  LOGBRUSH lb{};
  EXPECT_EQ(GetObject(GetStockObject(BLACK_BRUSH), sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(0, 0, 0));
  EXPECT_EQ(GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbStyle, UINT(BS_NULL));
  for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT,
                ANSI_VAR_FONT, DEFAULT_PALETTE})
    EXPECT_NE(GetStockObject(i), nullptr) << i;
}

TEST(GdiDc, MemoryDcsDrawIntoTheirBitmap) {
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(GdiGetScreenDC(), 20, 10);
  HGDIOBJ old = SelectObject(mem, bm);
  ASSERT_NE(old, nullptr);
  BITMAP info{};
  EXPECT_EQ(GetObject(bm, sizeof info, &info), int(sizeof info));
  EXPECT_EQ(info.bmWidth, 20);
  EXPECT_EQ(info.bmBitsPixel, 32);
  RECT r{0, 0, 20, 10};
  FillRect(mem, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  // The fill excludes right and bottom, so (19, 9) is the last pixel painted in a 20x10 bitmap,
  // and x = 20 is already outside it.
  EXPECT_EQ(GetPixel(mem, 19, 9), RGB(192, 192, 192));
  EXPECT_EQ(GetPixel(mem, 20, 9), CLR_INVALID);
  EXPECT_FALSE(DeleteObject(bm));  // still selected
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, bm), nullptr);  // one DC at a time
  // Putting the old bitmap back releases bm, which is why the same DeleteObject that failed above
  // now succeeds.
  EXPECT_EQ(SelectObject(mem, old), bm);
  EXPECT_TRUE(DeleteObject(bm));
  DeleteDC(other);
  DeleteDC(mem);
}

TEST(GdiDc, ResetGivesDefaultsAndNoResetKeepsState) {
  // A window's own DC keeps pen, modes, alignment, position and origin between uses; the
  // window layer calls GdiResetDC for the others.
  Canvas c;
  HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
  SelectObject(c.dc, pen);
  SetROP2(c.dc, R2_NOTXORPEN);
  SetBkMode(c.dc, TRANSPARENT);
  SetTextAlign(c.dc, TA_BASELINE | TA_CENTER);
  SetWindowOrgEx(c.dc, -5, 7, nullptr);
  MoveToEx(c.dc, 11, 12, nullptr);
  SetTextColor(c.dc, RGB(9, 9, 9));
  // Packs handle, modes, position, origin and colour into one vector, so that two snapshots
  // compare in a single check.
  auto state = [&] {
    POINT cp, org;
    GetCurrentPositionEx(c.dc, &cp);
    GetWindowOrgEx(c.dc, &org);
    return std::vector<long>{long(reinterpret_cast<intptr_t>(GetCurrentObject(c.dc, OBJ_PEN))), GetROP2(c.dc),
                             GetBkMode(c.dc), long(GetTextAlign(c.dc)), cp.x, cp.y, org.x, org.y,
                             long(GetTextColor(c.dc))};
  };
  std::vector<long> kept = state();
  // Reading the state alters none of it, and without a reset every attribute stays.
  EXPECT_EQ(kept, state());
  GdiResetDC(c.dc);
  // The five zeros are the current position, the window origin and the black text colour, in the
  // order state() lists them.
  std::vector<long> defaults{long(reinterpret_cast<intptr_t>(GetStockObject(BLACK_PEN))), R2_COPYPEN, OPAQUE,
                             long(TA_LEFT | TA_TOP), 0, 0, 0, 0, 0};
  EXPECT_EQ(state(), defaults);
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
}

// The stack holds R2_NOT at level 1 and R2_XORPEN at level 2. R2_WHITE is never saved, so the
// first restore discards it.
TEST(GdiDc, SaveAndRestore) {
  Canvas c;
  SetROP2(c.dc, R2_NOT);
  int one = SaveDC(c.dc);
  SetROP2(c.dc, R2_XORPEN);
  SaveDC(c.dc);
  SetROP2(c.dc, R2_WHITE);
  // -1 takes level 2 and removes it, leaving one saved state.
  EXPECT_TRUE(RestoreDC(c.dc, -1));
  EXPECT_EQ(GetROP2(c.dc), R2_XORPEN);
  // The absolute level returned by the first SaveDC is still valid here; restoring it empties the
  // stack, so the same level fails at the end.
  EXPECT_TRUE(RestoreDC(c.dc, one));
  EXPECT_EQ(GetROP2(c.dc), R2_NOT);
  EXPECT_FALSE(RestoreDC(c.dc, one));
}

TEST(GdiDc, OriginsAreIntegerOffsets) {
  Canvas c;
  SetWindowOrgEx(c.dc, 100, -200, nullptr);
  SetViewportOrgEx(c.dc, 10, 20, nullptr);
  OffsetWindowOrgEx(c.dc, 1, 1, nullptr);
  SetWindowExtEx(c.dc, 1000, 1000, nullptr);  // no effect in MM_TEXT
  SetMapMode(c.dc, MM_ANISOTROPIC);
  // After the offset the window origin is (101, -199), so the first point is that origin and must
  // land on the viewport origin, (10, 20).
  POINT p[2] = {{101, -199}, {-3, 7}};
  LPtoDP(c.dc, p, 2);
  EXPECT_EQ(p[0].x, 10);
  EXPECT_EQ(p[0].y, 20);
  // -3 - 101 + 10 = -94: negative device coordinates are kept, not cut off at zero, and so the way
  // back gives the original point.
  EXPECT_EQ(p[1].x, 10 - 3 - 101);
  DPtoLP(c.dc, p, 2);
  EXPECT_EQ(p[1].x, -3);
  EXPECT_EQ(p[1].y, 7);
  // Drawing and reading go through the same mapping: the logical point appears at device (10, 20).
  SetPixel(c.dc, 101, -199, RGB(0, 0, 0));
  EXPECT_TRUE(c.isSet(10, 20));
  EXPECT_EQ(GetPixel(c.dc, 101, -199), RGB(0, 0, 0));
}

TEST(GdiDc, CapabilitiesAndSystemColours) {
  HDC s = GdiGetScreenDC();
  // The screen size is shared by the whole process, so it is set back to 1024x768 once the checks
  // are done.
  GdiSetScreenSize(1280, 1024);
  EXPECT_EQ(GetDeviceCaps(s, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(s, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(s, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(s, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(s, HORZRES), 1280);
  EXPECT_EQ(GetDeviceCaps(s, VERTRES), 1024);
  EXPECT_TRUE(GetDeviceCaps(s, RASTERCAPS) & RC_STRETCHDIB);
  GdiSetScreenSize(1024, 768);
  struct Case { int index; COLORREF color; };
  for (Case k : {Case{COLOR_BTNFACE, RGB(192, 192, 192)}, Case{COLOR_3DFACE, RGB(192, 192, 192)},
                 Case{COLOR_BTNSHADOW, RGB(128, 128, 128)}, Case{COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
                 Case{COLOR_3DLIGHT, RGB(223, 223, 223)}, Case{COLOR_3DDKSHADOW, RGB(64, 64, 64)},
                 Case{COLOR_BTNTEXT, 0}, Case{COLOR_WINDOWTEXT, 0}, Case{COLOR_WINDOW, RGB(255, 255, 255)},
                 Case{COLOR_HIGHLIGHT, RGB(0, 0, 128)}, Case{COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
                 Case{COLOR_APPWORKSPACE, RGB(128, 128, 128)}, Case{COLOR_GRAYTEXT, RGB(128, 128, 128)},
                 Case{COLOR_INFOBK, RGB(255, 255, 225)}}) {
    EXPECT_EQ(GetSysColor(k.index), k.color) << k.index;
    LOGBRUSH lb{};
    // The brush must agree with GetSysColor, since callers mix the two when painting the same
    // control.
    GetObject(GetSysColorBrush(k.index), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, k.color) << k.index;
  }
  // The numbers matter as well as the names, because window classes encode a background as the
  // colour's index plus one.
  EXPECT_EQ(COLOR_BTNFACE, 15);
  EXPECT_EQ(COLOR_INFOBK, 24);
  // A system colour brush is not deleted.
  EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_BTNFACE)));
  EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_BTNFACE)), DWORD(OBJ_BRUSH));
  // The palette marker in the top byte is dropped, leaving the plain colour.
  EXPECT_EQ(GetNearestColor(s, PALETTERGB(1, 2, 3)), RGB(1, 2, 3));
}

namespace {
// Record of the latest report and the number of reports; the test sets the count to zero before it
// draws.
HWND changedWindow;
RECT changedRect;
int changes;
void onChanged(HWND w, const RECT* r) {
  changedWindow = w;
  // Copies the rectangle, since the pointer is only sure to be valid during the callback.
  changedRect = *r;
  ++changes;
}
}  // namespace

TEST(GdiDc, SurfaceDcsReportChangedPixelsAndHonourTheSystemClip) {
  WindowSurfaceServices saved = GetWindowSurfaceServices();
  WindowSurfaceServices s;
  s.surfaceChanged = onChanged;
  SetWindowSurfaceServices(s);
  std::vector<uint32_t> px(32 * 32, 0xFFFFFFFFu);
  GdiSurface surface{px.data(), 32, 32, 32};
  // A made-up value that is just passed along and compared; there is no window behind it.
  HWND owner = reinterpret_cast<HWND>(intptr_t(77));
  HDC dc = GdiCreateSurfaceDC(&surface, owner);
  EXPECT_EQ(WindowFromDC(dc), owner);
  changes = 0;
  MoveToEx(dc, 2, 3, nullptr);
  LineTo(dc, 9, 3);
  // MoveToEx paints nothing and so reports nothing. The line leaves out its end point, so pixels 2
  // to 8 on row 3 change, reported as left 2, right 9, top 3, bottom 4.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(changedWindow, owner);
  EXPECT_EQ(changedRect.left, 2);
  EXPECT_EQ(changedRect.right, 9);
  EXPECT_EQ(changedRect.top, 3);
  EXPECT_EQ(changedRect.bottom, 4);
  RECT clip{0, 0, 5, 5};
  GdiSetSystemClip(dc, &clip);
  RECT all{0, 0, 32, 32};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Pixels are found at y * 32 + x: (4, 4) is the last one inside the 5x5 system clip, (5, 5) lies
  // just outside it and stays white.
  EXPECT_EQ(px[4 * 32 + 4], 0xFF000000u);
  EXPECT_EQ(px[5 * 32 + 5], 0xFFFFFFFFu);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 5);
  // The window layer resizes the surface under the DC: drawing follows the new size.
  GdiSetSystemClip(dc, nullptr);
  std::vector<uint32_t> small(8 * 4, 0xFFFFFFFFu);
  // Assigned in place because the DC holds this object's address. The fill still asks for 32x32,
  // so only the clip to the new 8x4 size keeps it within the smaller buffer.
  surface = GdiSurface{small.data(), 8, 4, 8};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(small.back(), 0xFF000000u);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 8);
  EXPECT_EQ(box.bottom, 4);
  GdiDestroySurfaceDC(dc);
  SetWindowSurfaceServices(saved);
}

TEST(GdiDc, StaleAndForeignHandlesFailWithoutHarm) {
  HDC mem = CreateCompatibleDC(nullptr);
  DeleteDC(mem);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HDC fake = reinterpret_cast<HDC>(pen);  // a pen is not a DC
  RECT r{0, 0, 5, 5};
  POINT pts[3] = {{0, 0}, {5, 0}, {0, 5}};
  // Three kinds of bad handle: deleted, of another type, and null. Each call must return its own
  // failure value, which is 0, FALSE, CLR_INVALID or null depending on the function.
  for (HDC dc : {mem, fake, static_cast<HDC>(nullptr)}) {
    EXPECT_FALSE(LineTo(dc, 1, 1));
    EXPECT_FALSE(Rectangle(dc, 0, 0, 4, 4));
    EXPECT_FALSE(Polygon(dc, pts, 3));
    EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 2, 2, dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(SetROP2(dc, R2_NOT), 0);
    EXPECT_EQ(SaveDC(dc), 0);
    EXPECT_FALSE(DeleteDC(dc));
  }
  Canvas c;
  EXPECT_EQ(SelectObject(c.dc, reinterpret_cast<HGDIOBJ>(intptr_t(12345))), nullptr);
  EXPECT_FALSE(Polygon(c.dc, nullptr, 3));
  EXPECT_FALSE(Polyline(c.dc, pts, 1));
  EXPECT_FALSE(TextOut(c.dc, 0, 0, "abc", -1));
  // The first count is valid and the second negative, so accepting the first polygon is not
  // enough: the whole call must fail.
  const INT bad[2] = {3, -1};
  EXPECT_FALSE(PolyPolygon(c.dc, pts, bad, 2));
  EXPECT_EQ(CreatePolyPolygonRgn(pts, bad, 2, ALTERNATE), nullptr);
  EXPECT_EQ(CreateHatchBrush(9, 0), nullptr);
  // 100000 x 100000 is 10,000,000,000 pixels, more than a 32-bit int can hold, so the size must be
  // refused, not wrapped to something small.
  EXPECT_EQ(CreateCompatibleBitmap(c.dc, 100000, 100000), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(c.dc, -1, 5), nullptr);
  DeleteObject(pen);
}

TEST(GdiDc, ADeletedObjectsHandleFindsNothingOnceAnotherTakesItsPlace) {
  // Objects are kept in slots that deleted objects leave free; a handle names its slot's
  // generation too, so a handle kept past DeleteObject never reaches the object made after it.
  std::vector<HPEN> gone;
  // As many brushes are made as pens deleted, so freed slots can be taken again by objects of
  // another type.
  for (int i = 0; i < 8; ++i) gone.push_back(CreatePen(PS_SOLID, i, RGB(i, 0, 0)));
  for (HPEN pen : gone) ASSERT_TRUE(DeleteObject(pen));
  std::vector<HBRUSH> made;
  for (int i = 0; i < 8; ++i) made.push_back(CreateSolidBrush(RGB(0, i, 0)));
  for (HPEN pen : gone) {
    EXPECT_EQ(GetObjectType(pen), 0u);
    // Deleting through the old handle must fail without hitting the slot's new owner; the loop at
    // the end confirms that each brush still has its colour.
    EXPECT_FALSE(DeleteObject(pen));
    for (HBRUSH brush : made) EXPECT_NE(static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush));
  }
  Canvas c;
  EXPECT_EQ(SelectObject(c.dc, gone.front()), nullptr);
  for (int i = 0; i < 8; ++i) {
    LOGBRUSH lb{};
    ASSERT_EQ(GetObject(made[size_t(i)], sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(0, i, 0));
    EXPECT_TRUE(DeleteObject(made[size_t(i)]));
  }
  // The values (HBRUSH)(COLOR_x + 1) that classes give as backgrounds are never handles.
  for (int colour = 0; colour <= COLOR_MENUBAR + 1; ++colour)
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(intptr_t(colour + 1))), 0u);
}
