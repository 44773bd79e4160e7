// Lines and polylines: thin pens by Bresenham with the end pixel left out, wide pens as
// round-capped strokes whose pixels are those with centres closer than half the width.
#include <cmath>

#include "platform/gdi/gdi_internal.h"

namespace gdi {
namespace {

struct Iv {
  double lo, hi;  // open interval
  bool ok;
};

// Empty intervals are dropped here, so callers may pass lo >= hi to mean "no pixels". Bridging a
// gap is harmless because a capsule is convex: its two end discs and the rectangle between them
// cut a row in one unbroken run.
inline void hull(Iv& acc, double lo, double hi) {
  if (!(lo < hi)) return;
  if (!acc.ok) acc = Iv{lo, hi, true};
  else { acc.lo = std::min(acc.lo, lo); acc.hi = std::max(acc.hi, hi); }
}

// Calls f(y, x0, x1) for every row of a round-capped stroke of width w from a to b,
// restricted to rows [yMin, yMax).
template <class F>
void capsuleRows(POINT a, POINT b, int w, int yMin, int yMax, F f) {
  // Even widths shift by half a pixel to stay symmetric: width 2 at (5,5) has its centre at
  // (4.5,4.5) and covers columns and rows 4 and 5.
  double off = (w & 1) ? 0.0 : -0.5;  // odd widths centre on pixel centres
  double ax = a.x + off, ay = a.y + off, bx = b.x + off, by = b.y + off;
  double r = w / 2.0, r2 = r * r;
  double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy, rl = r * std::sqrt(len2);
  double idx = dx != 0 ? 1.0 / dx : 0, idy = dy != 0 ? 1.0 / dy : 0;
  int y0 = int(std::max<double>(yMin, std::floor(std::min(ay, by) - r)));
  int y1 = int(std::min<double>(yMax - 1, std::ceil(std::max(ay, by) + r)));
  for (int y = y0; y <= y1; ++y) {
    Iv acc{0, 0, false};
    double ya = y - ay, yb = y - by;
    if (ya * ya < r2) { double h = std::sqrt(r2 - ya * ya); hull(acc, ax - h, ax + h); }
    if (yb * yb < r2) { double h = std::sqrt(r2 - yb * yb); hull(acc, bx - h, bx + h); }
    if (len2 > 0) {
      // Along the segment, 0 < (X-A).d < len2, and across it |(X-A) x d| < r*len: both
      // linear in x.
      double lo = -1e300, hi = 1e300;
      // bs and bc are the dot and cross products at x = 0; they grow by dx and dy for each step in
      // x, so dividing by those slopes gives the limits. A negative slope swaps the two limits,
      // hence the min and max.
      double bs = -ax * dx + ya * dy, bc = -ax * dy - ya * dx;
      if (dx != 0) {
        double u = -bs * idx, v = (len2 - bs) * idx;
        lo = std::min(u, v), hi = std::max(u, v);
      } else if (!(bs > 0 && bs < len2)) {
        // An empty interval marks the whole row as outside. It stays empty through the narrowing
        // below, which can only raise lo and lower hi.
        lo = 1, hi = 0;
      }
      if (dy != 0) {
        double u = (-rl - bc) * idy, v = (rl - bc) * idy;
        lo = std::max(lo, std::min(u, v)), hi = std::min(hi, std::max(u, v));
      } else if (!(bc > -rl && bc < rl)) {
        lo = 1, hi = 0;
      }
      hull(acc, lo, hi);
    }
    if (!acc.ok) continue;
    // The interval is open, so xl is the first integer above lo, and xr is one past the last
    // integer below hi. Width 3 at x = 5 gives (3.5, 6.5) on its middle row, hence xl = 4, xr = 7
    // and pixels 4 to 6.
    double xl = std::floor(acc.lo) + 1, xr = std::ceil(acc.hi);
    if (xl < xr) f(y, int(std::max(xl, -2e9)), int(std::min(xr, 2e9)));
  }
}

}  // namespace

void strokeFigure(Painter& p, DcObj* dc, const POINT* pts, int n, bool closed, RowSpans* outline) {
  if (n < 1) return;
  PenObj* pen = currentPen(dc);
  if (pen->style == PS_NULL) return;
  Ink ink = penInk(dc, pen);
  // Every return below leaves p.record null, so the painter does not keep a pointer to the
  // caller's rows.
  p.record = outline;
  if (pen->width <= 1) {
    int period = 0;
    const uint8_t* style = penPattern(pen->style, period);
    Ink gap = ink;
    gap.color = pixelOf(dc->st.bkColor);
    gap.none = dc->st.bkMode != OPAQUE;
    int pos = dc->dashPos;
    // A closed figure has one more segment, from the last point back to the first: with n = 3 the
    // final pair is 2 and 0, which the modulo below yields.
    int segs = closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
      const POINT& a = pts[i];
      const POINT& b = pts[(i + 1) % n];
      p.line(a.x, a.y, b.x, b.y, ink, style ? &gap : nullptr, style, period, pos);
    }
    if (outline) {
      p.record = nullptr;
      return;  // the pattern position moves on when the figure is drawn
    }
    dc->dashPos = pos;
    return;
  }
  const RECT& box = p.clipBox();
  // One capsule gives at most one span per row, so no pixel is painted twice and no union is
  // needed. A closed pair runs there and back over the same pixels and must take the union path.
  if (n == 1 || (n == 2 && !closed)) {
    POINT b = n == 1 ? pts[0] : pts[1];
    if (p.solidFast(ink)) {
      // One capsule, solid colour, rectangular clip: write the rows straight through.
      uint32_t ma, mb;
      ropMasks(ink.rop2, ink.color, ma, mb);
      // Starts inside out, so left < right holds only once a row has been written.
      RECT t{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
      capsuleRows(pts[0], b, pen->width, box.top, box.bottom, [&](int y, int x0, int x1) {
        if (p.rawSpan(y, x0, x1, ma, mb)) {
          t.left = std::min<LONG>(t.left, x0), t.right = std::max<LONG>(t.right, x1);
          t.top = std::min<LONG>(t.top, y), t.bottom = std::max<LONG>(t.bottom, y + 1);
        }
      });
      if (t.left < t.right) p.touch(t);
    } else {
      capsuleRows(pts[0], b, pen->width, box.top, box.bottom, [&](int y, int x0, int x1) { p.span(y, x0, x1, ink); });
    }
    p.record = nullptr;
    return;
  }
  // Several segments: one union, so joins are painted once.
  int ylo = INT32_MAX, yhi = INT32_MIN;
  for (int i = 0; i < n; ++i) { ylo = std::min<int>(ylo, pts[i].y); yhi = std::max<int>(yhi, pts[i].y); }
  // Deliberately generous: it must cover the radius and the half-pixel shift of even widths. Width
  // 5 reaches 2.5 rows and gets 4.
  int half = pen->width / 2 + 2;
  ylo = std::max<int>(box.top, ylo - half);
  yhi = std::min<int>(box.bottom, yhi + half + 1);
  if (ylo >= yhi) { p.record = nullptr; return; }
  // Overlapping strokes are merged before painting because a raster operation such as XOR would
  // undo itself where two segments meet.
  RowSpans rows(ylo, yhi);
  int segs = closed ? n : n - 1;
  for (int i = 0; i < segs; ++i)
    capsuleRows(pts[i], pts[(i + 1) % n], pen->width, ylo, yhi, [&](int y, int x0, int x1) { rows.add(y, x0, x1); });
  rows.normalize();
  for (int y = ylo; y < yhi; ++y) {
    const std::vector<int>& r = rows.row(y);
    // A row is a flat list of start and end pairs, with the end exclusive.
    for (size_t i = 0; i + 1 < r.size(); i += 2) p.span(y, r[i], r[i + 1], ink);
  }
  p.record = nullptr;
}

}  // namespace gdi

using namespace gdi;

namespace {

// Logical points to device points (clamped).
std::vector<POINT> toDevice(DcObj* dc, const POINT* pts, int n) {
  std::vector<POINT> out(size_t(std::max(n, 0)));
  for (int i = 0; i < n; ++i) out[size_t(i)] = POINT{devX(dc, pts[i].x), devY(dc, pts[i].y)};
  return out;
}

BOOL polyline(DcObj* dc, const POINT* pts, int n, bool continues) {
  // Short figures, LineTo among them, avoid a heap allocation; big has to live as long as dev
  // points into it.
  POINT small[4];
  std::vector<POINT> big;
  POINT* dev = small;
  if (n > 4) {
    big = toDevice(dc, pts, n);
    dev = big.data();
  } else {
    for (int i = 0; i < n; ++i) small[i] = POINT{devX(dc, pts[i].x), devY(dc, pts[i].y)};
  }
  if (pathAdd(dc, dev, n, false, continues)) return TRUE;
  polylineDevice(dc, dev, n, continues);
  return TRUE;
}

}  // namespace

void gdi::polylineDevice(DcObj* dc, const POINT* dev, int n, bool continues) {
  if (dc->capture) {
    if (currentPen(dc)->style == PS_NULL) return;  // nothing of it is drawn as a line
    CapturedFigure f;
    f.points.assign(dev, dev + n);
    (*dc->capture)(f);
    return;
  }
  if (dc->type == DcType::Meta) {
    // The recorded call outlives the caller's array, so it owns a copy. It also runs once with a
    // null t just to measure, which is why the points are mapped before t is tested.
    std::vector<POINT> pts(dev, dev + n);
    metaRecord(dc, [pts, continues](DcObj* t, const MetaXform& m) {
      std::vector<POINT> q;
      for (const POINT& p : pts) q.push_back(m.pt(p));
      if (t) polylineDevice(t, q.data(), int(q.size()), continues);
    });
    return;
  }
  // LineTo and PolylineTo pass continues, so dashes run on across successive calls instead of
  // restarting at each one.
  if (!continues) dc->dashPos = 0;
  Painter p(dc);
  strokeFigure(p, dc, dev, n, false);
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
  DcObj* dc = getDc(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->st.cp;
  dc->st.cp = POINT{x, y};
  dc->dashPos = 0;
  if (dc->inPath) {
    POINT d{devX(dc, x), devY(dc, y)};
    pathAdd(dc, &d, 1, false, false);
  }
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* position) {
  DcObj* dc = getDc(hdc);
  if (!dc || !position) return FALSE;
  *position = dc->st.cp;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DcObj* dc = getDc(hdc);
  if (!dc) return FALSE;
  POINT pts[2] = {dc->st.cp, POINT{x, y}};
  dc->st.cp = pts[1];
  return polyline(dc, pts, 2, true);
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  DcObj* dc = getDc(hdc);
  if (!dc || !points || count < 2) return FALSE;
  return polyline(dc, points, count, false);
}

BOOL PolylineTo(HDC hdc, const POINT* points, int count) {
  DcObj* dc = getDc(hdc);
  if (!dc || !points || count < 1) return FALSE;
  std::vector<POINT> all(size_t(count) + 1);
  all[0] = dc->st.cp;
  std::copy(points, points + count, all.begin() + 1);
  dc->st.cp = points[count - 1];
  return polyline(dc, all.data(), count + 1, true);
}

BOOL PolyPolyline(HDC hdc, const POINT* points, const DWORD* counts, DWORD polylines) {
  DcObj* dc = getDc(hdc);
  if (!dc || !points || !counts) return FALSE;
  // All counts are checked before anything is drawn, so a bad one leaves no partial output. The
  // upper limit also keeps the cast to int positive.
  for (DWORD i = 0; i < polylines; ++i)
    if (counts[i] < 2 || counts[i] > 0x7FFFFFF) return FALSE;
  for (DWORD i = 0; i < polylines; ++i) {
    polyline(dc, points, int(counts[i]), false);
    points += counts[i];
  }
  return TRUE;
}
