// Rectangle fills, frames, inversion and single pixels: brushes as they are, no ROP2.
#include "platform/gdi/gdi_internal.h"

using namespace gdi;

namespace {

// A logical rectangle to device coordinates, ordered.
RECT deviceRect(DcObj* dc, const RECT& r) {
  // Ordering comes after the conversion, so callers may pass the corners either way round and the
  // fills below still get left <= right.
  RECT d{devX(dc, r.left), devY(dc, r.top), devX(dc, r.right), devY(dc, r.bottom)};
  if (d.left > d.right) std::swap(d.left, d.right);
  if (d.top > d.bottom) std::swap(d.top, d.bottom);
  return d;
}

// Rows are cut to the clip box here, while span gets the full column range. A rectangle wholly
// above or below the box gives y0 >= y1 and paints nothing.
void fillDeviceRect(Painter& p, const RECT& r, const Ink& ink) {
  int y0 = std::max<int>(r.top, p.clipBox().top), y1 = std::min<int>(r.bottom, p.clipBox().bottom);
  for (int y = y0; y < y1; ++y) p.span(y, r.left, r.right, ink);
}

}  // namespace

namespace gdi {
void fillRectInk(DcObj* dc, const RECT& deviceR, const Ink& ink) {
  // The lambda holds copies of the rectangle and ink, then maps both through m and calls this
  // function again on t. When metaRecord returns false, the painting goes on below.
  if (isMetaDc(dc) && metaRecord(dc, [deviceR, mi = MetaInk(ink)](DcObj* t, const MetaXform& m) {
        RECT r = m.rect(deviceR);
        Ink i = mi.get(m);
        if (t) fillRectInk(t, r, i);
      }))
    return;
  Painter p(dc);
  if (p.ok()) fillDeviceRect(p, deviceR, ink);
}
}  // namespace gdi

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DcObj* dc = getDc(hdc);
  if (!dc || !rect) return 0;
  // A small integer names a system colour brush: COLOR_x + 1.
  uintptr_t v = reinterpret_cast<uintptr_t>(brush);
  // This must come before getBrush, which would otherwise get the small integer as a handle: 16
  // becomes the brush of system colour 15. Zero is left alone, so a null brush is not taken for a
  // colour.
  if (v > 0 && v <= COLOR_MENUBAR + 1) brush = GetSysColorBrush(int(v - 1));
  BrushObj* b = getBrush(brush);
  if (!b) return 0;
  fillRectInk(dc, deviceRect(dc, *rect), brushInk(dc, b, R2_COPYPEN));
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DcObj* dc = getDc(hdc);
  BrushObj* b = getBrush(brush);
  if (!dc || !rect || !b) return 0;
  RECT r = deviceRect(dc, *rect);
  if (r.left >= r.right || r.top >= r.bottom) return 1;
  Ink ink = brushInk(dc, b, R2_COPYPEN);
  fillRectInk(dc, RECT{r.left, r.top, r.right, r.top + 1}, ink);
  if (r.bottom - r.top > 1) fillRectInk(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, ink);
  // The sides leave out the top and bottom rows, so no pixel is painted twice: a 4 by 3 frame
  // takes 4 + 4 + 1 + 1 = 10 pixels.
  fillRectInk(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, ink);
  if (r.right - r.left > 1) fillRectInk(dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, ink);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  DcObj* dc = getDc(hdc);
  if (!dc || !rect) return FALSE;
  Ink ink;
  ink.rop2 = R2_NOT;
  fillRectInk(dc, deviceRect(dc, *rect), ink);
  return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  DcObj* dc = getDc(hdc);
  if (!dc || !rect) return FALSE;
  // A dotted XOR frame: every other pixel, so drawing it twice removes it.
  RECT r = deviceRect(dc, *rect);
  Ink ink;
  ink.rop2 = R2_NOT;
  Painter p(dc);
  for (int x = r.left; x < r.right; x += 2) {
    p.pixel(x, r.top, ink);
    // In a rectangle one row high this would be the top row again, and a second inversion would
    // undo the first.
    if (r.bottom - 1 > r.top) p.pixel(x, r.bottom - 1, ink);
  }
  // The corners belong to the two rows above, so the sides start two rows down, in step with the
  // top-left dot, and stop before the bottom row.
  for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
    p.pixel(r.left, y, ink);
    if (r.right - 1 > r.left) p.pixel(r.right - 1, y, ink);
  }
  return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DcObj* dc = getDc(hdc);
  if (!dc) return CLR_INVALID;
  int dx = devX(dc, x), dy = devY(dc, y);
  Ink ink;
  ink.color = pixelOf(color);
  // The pixel is recorded as a 1 by 1 rectangle, so a scaled replay can cover more than one pixel.
  // No clip test is made on this path.
  if (isMetaDc(dc) && metaRecord(dc, [=](DcObj* t, const MetaXform& m) {
        RECT r = m.rect(RECT{dx, dy, dx + 1, dy + 1});
        if (t) fillRectInk(t, r, ink);
      }))
    return color & 0x00FFFFFF;
  Painter p(dc);
  const RECT& b = p.clipBox();
  if (!p.ok() || dx < b.left || dx >= b.right || dy < b.top || dy >= b.bottom) return CLR_INVALID;
  // The clip box alone settles a rectangular clip; any other shape can have holes inside its box.
  if (!dc->effClipIsRect && !dc->effClip.contains(dx, dy)) return CLR_INVALID;
  p.pixel(dx, dy, ink);
  return color & 0x00FFFFFF;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
  DcObj* dc = getDc(hdc);
  if (!dc) return CLR_INVALID;
  if (dc->type == DcType::Memory) {
    if (BitmapObj* b = getBitmap(dc->st.bitmap)) b->syncFromDib();
  }
  GdiSurface* s = dc->surface;
  int dx = devX(dc, x), dy = devY(dc, y);
  if (!s || !s->bits || dx < 0 || dy < 0 || dx >= s->width || dy >= s->height) return CLR_INVALID;
  updateClip(dc);
  if (!dc->effClip.contains(dx, dy)) return CLR_INVALID;
  // The stride counts pixels, not bytes: with a stride of 100, the pixel at x 5, y 2 is element
  // 205.
  return colorOf(s->bits[ptrdiff_t(dy) * s->stride + dx]);
}

// Classic 3D edges: each of the two borders has a top-left and a bottom-right colour; the
// bottom-right lines own the corners they share with the top-left ones, except the
// top-left corner.
BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
  DcObj* dc = getDc(hdc);
  if (!dc || !rect) return FALSE;
  if (flags & BF_DIAGONAL) return TRUE;
  RECT r = *rect;
  struct Border { UINT raised, sunken; int raisedTL, raisedBR, sunkenTL, sunkenBR; };
  const Border borders[2] = {
      {BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
      {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
  };
  // The outer border comes first, and each border drawn insets r on the sides named in flags, so
  // the inner one lands inside it. A border with neither bit set in edge takes up no room.
  for (int k = 0; k < 2; ++k) {
    const Border& b = borders[k];
    int tl, br;
    if (edge & b.raised) { tl = b.raisedTL; br = b.raisedBR; }
    else if (edge & b.sunken) { tl = b.sunkenTL; br = b.sunkenBR; }
    else continue;
    if (flags & BF_MONO) tl = br = k == 0 ? COLOR_WINDOWFRAME : COLOR_WINDOW;
    else if (flags & BF_FLAT) tl = br = k == 0 ? COLOR_BTNSHADOW : COLOR_BTNFACE;
    HBRUSH tlb = GetSysColorBrush(tl), brb = GetSysColorBrush(br);
    RECT s;
    if (flags & BF_TOP) { s = RECT{r.left, r.top, r.right - 1, r.top + 1}; FillRect(hdc, &s, tlb); }
    if (flags & BF_LEFT) { s = RECT{r.left, r.top, r.left + 1, r.bottom - 1}; FillRect(hdc, &s, tlb); }
    if (flags & BF_BOTTOM) { s = RECT{r.left, r.bottom - 1, r.right, r.bottom}; FillRect(hdc, &s, brb); }
    if (flags & BF_RIGHT) { s = RECT{r.right - 1, r.top, r.right, r.bottom}; FillRect(hdc, &s, brb); }
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
  }
  // With both borders on all four sides, a 10 by 10 rectangle leaves 2,2 to 8,8 here. BF_ADJUST
  // hands that same rectangle back to the caller.
  if (flags & BF_MIDDLE) FillRect(hdc, &r, GetSysColorBrush((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}
