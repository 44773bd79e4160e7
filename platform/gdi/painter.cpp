// The span writer: clipped spans, pixels and 1-px lines into a DC's surface.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace gdi {
namespace {

// Style patterns of thin pens, one entry per pixel (1 = drawn, 0 = gap).
struct Pattern {
  // Runs handed to makePattern must add up to at most 36, since it doesn't check; the longest
  // pattern below takes 24.
  uint8_t bits[36];
  int period;
};
// The runs alternate, starting with a drawn one: {3, 3} gives 1 1 1 0 0 0 with a period of 6. An
// even number of runs ends on a gap, so repeats don't join up.
Pattern makePattern(std::initializer_list<int> runs) {
  Pattern p{};
  int n = 0, on = 1;
  for (int r : runs) {
    for (int i = 0; i < r; ++i) p.bits[n++] = uint8_t(on);
    on ^= 1;
  }
  p.period = n;
  return p;
}
const Pattern kDash = makePattern({18, 6});
const Pattern kDot = makePattern({3, 3});
const Pattern kDashDot = makePattern({9, 6, 3, 6});
const Pattern kDashDotDot = makePattern({9, 3, 3, 3, 3, 3});

// Hatch masks, row by row, bit 7 = leftmost pixel.
const uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

// Unlike %, the result is never negative for m > 0: -1 with m = 8 gives 7. Patterns thus repeat
// evenly on both sides of their origin.
inline int floorMod(int64_t a, int m) {
  int r = int(a % m);
  return r < 0 ? r + m : r;
}

inline void writePixel(uint32_t* p, const Ink& ink, int x, int y) {
  uint32_t c = ink.color;
  if (ink.pattern) {
    c = ink.pat[floorMod(int64_t(y) - ink.orgY, ink.patH) * ink.patW + floorMod(int64_t(x) - ink.orgX, ink.patW)];
    // A top byte of 0 marks a transparent pattern pixel, such as the gaps of a hatch in
    // transparent mode.
    if ((c >> 24) == 0) return;
  }
  uint32_t a, b;
  // A raster operation is reduced to two masks, new = (old & a) ^ b. With a = 0 the pixel becomes
  // b; with a all ones, b is XORed into it.
  ropMasks(ink.rop2, c, a, b);
  *p = (*p & a) ^ b;
}

// C++ division rounds towards zero, this one downwards: -7 / 2 gives -4, not -3. The clipping in
// line() needs that for negative values.
int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

}  // namespace

// Solid and other unstyled pens give null and a period of 0; line() divides by the period only
// when there is a style.
const uint8_t* penPattern(int style, int& period) {
  const Pattern* p = nullptr;
  switch (style) {
    case PS_DASH: p = &kDash; break;
    case PS_DOT: p = &kDot; break;
    case PS_DASHDOT: p = &kDashDot; break;
    case PS_DASHDOTDOT: p = &kDashDotDot; break;
    default: period = 0; return nullptr;
  }
  period = p->period;
  return p->bits;
}

Ink penInk(DcObj* dc, const PenObj* pen) {
  Ink ink;
  ink.rop2 = dc->st.rop2;
  if (pen->style == PS_NULL) ink.none = true;
  // The stock DC_PEN is recognised by its object's address, so it takes the DC's colour while
  // another pen of equal colour keeps its own.
  COLORREF c = pen == getPen(GetStockObject(DC_PEN)) ? dc->st.dcPenColor : pen->color;
  ink.color = pixelOf(c);
  return ink;
}

// The raster operation comes from the caller, not from the DC. Inks of pattern brushes point at
// the brush's pixels, so the brush must outlive them.
Ink brushInk(DcObj* dc, const BrushObj* brush, int rop2) {
  Ink ink;
  ink.rop2 = rop2;
  ink.orgX = dc->st.brushOrg.x;
  ink.orgY = dc->st.brushOrg.y;
  switch (brush->style) {
    case BS_NULL:
      ink.none = true;
      break;
    case BS_HATCHED: {
      // Hatch tiles are built per use: foreground, and background or transparent.
      static thread_local uint32_t tile[64];
      uint32_t fg = pixelOf(brush->color);
      uint32_t bg = dc->st.bkMode == OPAQUE ? pixelOf(dc->st.bkColor) : 0;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tile[y * 8 + x] = (kHatch[brush->hatch][y] & (0x80 >> x)) ? fg : bg;
      ink.pattern = true;
      ink.pat = tile;
      ink.patW = ink.patH = 8;
      break;
    }
    case BS_PATTERN:
      ink.pattern = true;
      ink.pat = brush->pattern.data();
      ink.patW = brush->patW;
      ink.patH = brush->patH;
      break;
    default: {
      COLORREF c = brush == getBrush(GetStockObject(DC_BRUSH)) ? dc->st.dcBrushColor : brush->color;
      ink.color = pixelOf(c);
    }
  }
  return ink;
}

// An early return leaves surf_ null, and span, pixel and line then draw nothing. The clip is
// brought up to date before it is read, and clip_ points into the DC, so the clip must stay as it
// is while the painter lives.
Painter::Painter(DcObj* dc) : dc_(dc) {
  if (!dc || !dc->surface || !dc->surface->bits) return;
  if (dc->type == DcType::Memory)
    if (BitmapObj* b = getBitmap(dc->st.bitmap)) b->syncFromDib();
  updateClip(dc);
  if (dc->effClip.empty()) return;
  surf_ = dc->surface;
  clip_ = &dc->effClip;
  rectClip_ = dc->effClipIsRect;
  box_ = dc->effBox;
  // An inside-out rectangle, so that the first touch() sets all four sides by plain min and max.
  dirty_ = RECT{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
}

// Changes are reported once, as one rectangle for all that was drawn, and not at all if nothing
// was. Touched areas may be a little too large, so they are cut to the clip box first.
Painter::~Painter() {
  if (!any_) return;
  dirty_.left = std::max(dirty_.left, box_.left);
  dirty_.top = std::max(dirty_.top, box_.top);
  dirty_.right = std::min(dirty_.right, box_.right);
  dirty_.bottom = std::min(dirty_.bottom, box_.bottom);
  changed(dc_, dirty_);
}

void Painter::touch(const RECT& r) {
  any_ = true;
  dirty_.left = std::min(dirty_.left, r.left);
  dirty_.top = std::min(dirty_.top, r.top);
  dirty_.right = std::max(dirty_.right, r.right);
  dirty_.bottom = std::max(dirty_.bottom, r.bottom);
}

// Covers x0 up to but not including x1. With a record set, the span is noted instead of drawn, cut
// to the clip's box but not to its exact shape.
void Painter::span(int y, int x0, int x1, const Ink& ink) {
  if (!surf_ || ink.none || y < box_.top || y >= box_.bottom) return;
  x0 = std::max<int>(x0, box_.left);
  x1 = std::min<int>(x1, box_.right);
  if (x0 >= x1) return;
  if (record) {
    record->add(y, x0, x1);
    return;
  }
  auto fill = [&](int a, int b) {
    uint32_t* row = surf_->bits + ptrdiff_t(y) * surf_->stride;
    if (!ink.pattern) {
      uint32_t ma, mb;
      ropMasks(ink.rop2, ink.color, ma, mb);
      // The masks don't depend on the old pixel, so a plain copy becomes a fill without reading
      // the surface.
      if (ma == 0) {
        std::fill(row + a, row + b, mb);
      } else {
        for (uint32_t *p = row + a, *e = row + b; p < e; ++p) *p = (*p & ma) ^ mb;
      }
    } else {
      // The pattern's row for this line, walked along with the span.
      const uint32_t* prow = ink.pat + floorMod(int64_t(y) - ink.orgY, ink.patH) * ink.patW;
      // With the origin at 3 and a width of 8, a span starting at 1 begins at pattern column
      // floorMod(-2, 8) = 6.
      int i = floorMod(int64_t(a) - ink.orgX, ink.patW);
      for (uint32_t *p = row + a, *e = row + b; p < e; ++p) {
        const uint32_t c = prow[i];
        if (++i == ink.patW) i = 0;
        if ((c >> 24) == 0) continue;
        uint32_t ma, mb;
        ropMasks(ink.rop2, c, ma, mb);
        *p = (*p & ma) ^ mb;
      }
    }
  };
  if (rectClip_) {
    fill(x0, x1);
  } else {
    const Band* b = clip_->bandAt(y);
    if (!b) return;
    bool drew = false;
    // The band's edges come in pairs, start and end, and the span is cut against each pair.
    for (size_t i = 0; i < b->xs.size(); i += 2) {
      int a = std::max(x0, b->xs[i]), e = std::min(x1, b->xs[i + 1]);
      if (a < e) { fill(a, e); drew = true; }
    }
    if (!drew) return;
  }
  touch(RECT{x0, y, x1, y + 1});
}

void Painter::pixel(int x, int y, const Ink& ink) {
  if (!surf_ || ink.none) return;
  if (x < box_.left || x >= box_.right || y < box_.top || y >= box_.bottom) return;
  if (record) {
    record->add(y, x, x + 1);
    return;
  }
  if (!rectClip_ && !clip_->contains(x, y)) return;
  writePixel(surf_->bits + ptrdiff_t(y) * surf_->stride + x, ink, x, y);
  touch(RECT{x, y, x + 1, y + 1});
}

// Bresenham: pixel k (0 <= k < n) lies k steps along the major axis and
// floor((2k*minor + major) / (2*major)) steps along the minor one.
void Painter::line(int x0, int y0, int x1, int y1, const Ink& ink, const Ink* gap, const uint8_t* style,
                   int period, int& dashPos) {
  int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
  int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  int64_t n = std::max(adx, ady);
  int startPos = dashPos;
  // The dash position moves on before any early return, so a segment that is clipped away still
  // shifts the pattern for the next one: 20 + 10 steps at a period of 24 leave 6.
  if (style) dashPos = int((dashPos + n) % period);
  // The end pixel isn't drawn, as steps run from 0 to n - 1, so a line of no length draws nothing.
  if (!surf_ || n == 0) return;
  if (ink.none && (!gap || gap->none)) return;
  bool xMajor = adx >= ady;
  int64_t maj = xMajor ? adx : ady, mnr = xMajor ? ady : adx;
  int smaj = int((xMajor ? dx : dy) < 0 ? -1 : 1), smnr = int((xMajor ? dy : dx) < 0 ? -1 : 1);
  int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  int64_t amin = xMajor ? box_.left : box_.top, amax = (xMajor ? box_.right : box_.bottom) - 1;
  int64_t bmin = xMajor ? box_.top : box_.left, bmax = (xMajor ? box_.bottom : box_.right) - 1;
  // A line with both ends in the box is drawn whole from its first pixel: k0 = 0, m = 0 and the
  // error term starts at maj, as the clipped start would compute them, without dividing.
  int64_t k0 = 0, k1 = n - 1, m = 0, rem = maj;
  const bool inside = x0 >= box_.left && x0 < box_.right && y0 >= box_.top && y0 < box_.bottom &&
                      x1 >= box_.left && x1 < box_.right && y1 >= box_.top && y1 < box_.bottom;
  if (!inside) {
    // Step range inside the clip box along the major axis...
    if (smaj > 0) { k0 = std::max(k0, amin - a0); k1 = std::min(k1, amax - a0); }
    else { k0 = std::max(k0, a0 - amax); k1 = std::min(k1, a0 - amin); }
    // ...and along the minor axis: m(k) must lie in [mlo, mhi].
    int64_t mlo = smnr > 0 ? bmin - b0 : b0 - bmax, mhi = smnr > 0 ? bmax - b0 : b0 - bmin;
    // An axis-parallel line never steps sideways, so m is 0 throughout; testing it here also
    // avoids dividing by zero below.
    if (mnr == 0) {
      if (mlo > 0 || mhi < 0) return;
    } else {
      // Solves m(k) >= mlo for the first step, and takes the last step as one before m reaches mhi
      // + 1. With maj = 10, mnr = 4 and mhi = 1 that is ceil(30 / 8) - 1 = 3: m(3) is 1, m(4)
      // already 2.
      k0 = std::max(k0, ceilDiv(2 * mlo * maj - maj, 2 * mnr));
      k1 = std::min(k1, ceilDiv(2 * (mhi + 1) * maj - maj, 2 * mnr) - 1);
    }
    if (k0 > k1) return;
    // Starts the error term as if all earlier steps had been walked, so a clipped line hits the
    // same pixels as the whole one. For maj = 10, mnr = 4 and k0 = 4: e = 42, m = 2, rem = 2.
    int64_t e = 2 * k0 * mnr + maj;
    m = floorDiv(e, 2 * maj);
    rem = e - m * 2 * maj;
  }
  int x = int(xMajor ? a0 + smaj * k0 : b0 + smnr * m);
  int y = int(xMajor ? b0 + smnr * m : a0 + smaj * k0);
  ptrdiff_t stride = surf_->stride;
  ptrdiff_t stepMaj = xMajor ? smaj : smaj * stride, stepMnr = xMajor ? smnr * stride : smnr;
  int dxMaj = xMajor ? smaj : 0, dyMaj = xMajor ? 0 : smaj, dxMnr = xMajor ? 0 : smnr, dyMnr = xMajor ? smnr : 0;
  uint32_t* p = surf_->bits + ptrdiff_t(y) * stride + x;
  int64_t count = k1 - k0 + 1;
  int64_t twoMaj = 2 * maj, twoMnr = 2 * mnr;
  if (!style && !ink.pattern && rectClip_ && !record) {
    // Fast path: solid colour, rectangular clip.
    uint32_t ma, mb;
    ropMasks(ink.rop2, ink.color, ma, mb);
    int xs = x, ys = y;
    for (int64_t i = 0; i < count; ++i) {
      *p = (*p & ma) ^ mb;
      p += stepMaj;
      rem += twoMnr;
      if (rem >= twoMaj) { rem -= twoMaj; p += stepMnr; y += dyMnr; x += dxMnr; }
    }
    // The loop moved x and y along the minor axis only; the major distance is added here in one go
    // to get the far corner.
    x += dxMaj * int(count - 1);
    y += dyMaj * int(count - 1);
    touch(RECT{std::min(xs, x), std::min(ys, y), std::max(xs, x) + 1, std::max(ys, y) + 1});
    return;
  }
  // Skipped steps count towards the pattern, so clipping doesn't shift the dashes.
  int pos = style ? int((startPos + k0) % period) : 0;
  RECT t{x, y, x + 1, y + 1};
  for (int64_t i = 0; i < count; ++i) {
    // A null gap ink leaves the gaps untouched; otherwise they are drawn with it.
    const Ink* use = (!style || style[pos]) ? &ink : gap;
    if (use && !use->none && record) {
      record->add(y, x, x + 1);
    } else if (use && !use->none && (rectClip_ || clip_->contains(x, y))) {
      writePixel(p, *use, x, y);
      t.left = std::min<LONG>(t.left, x);
      t.right = std::max<LONG>(t.right, x + 1);
      t.top = std::min<LONG>(t.top, y);
      t.bottom = std::max<LONG>(t.bottom, y + 1);
      any_ = true;
    }
    if (style && ++pos == period) pos = 0;
    p += stepMaj;
    x += dxMaj;
    y += dyMaj;
    rem += twoMnr;
    if (rem >= twoMaj) { rem -= twoMaj; p += stepMnr; x += dxMnr; y += dyMnr; }
  }
  if (any_) touch(t);
}

// Sorts each row's intervals and joins those that overlap or touch, so that no pixel is covered
// twice: [5,9) [0,3) [3,6) becomes [0,9). The max keeps the longer end when one interval lies
// inside another.
void RowSpans::normalize() {
  std::vector<std::pair<int, int>> tmp;
  for (auto& r : rows_) {
    if (r.size() <= 2) continue;
    tmp.clear();
    for (size_t i = 0; i + 1 < r.size(); i += 2) tmp.emplace_back(r[i], r[i + 1]);
    std::sort(tmp.begin(), tmp.end());
    r.clear();
    for (auto& iv : tmp) {
      if (!r.empty() && iv.first <= r.back()) r.back() = std::max(r.back(), iv.second);
      else { r.push_back(iv.first); r.push_back(iv.second); }
    }
  }
}

}  // namespace gdi
