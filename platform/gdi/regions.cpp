// Region objects, clip regions and region painting.
#include "platform/gdi/gdi_internal.h"

using namespace gdi;

namespace {

// addObject takes over the object; the caller gets the handle and ends its life with DeleteObject.
HRGN newRegion(Region r) {
  auto o = std::make_unique<RegionObj>();
  o->rgn = std::move(r);
  return static_cast<HRGN>(addObject(std::move(o)));
}

// Region coordinates are kept well inside int32 so that offsets cannot overflow.
constexpr int kRgnLimit = 1 << 27;
// Holds v within 134217728 either side of zero, so the sum of two such values still fits an int
// with room to spare.
int rc(int v) { return v < -kRgnLimit ? -kRgnLimit : (v > kRgnLimit ? kRgnLimit : v); }

// Polygon regions scan every row they span: their coordinates are held to a range whose
// rows stay cheap.
constexpr int kPolyRgnLimit = 1 << 21;
// Holds v within 2097152 either side of zero, so a shape spans at most 4194304 rows.
int pc(int v) { return v < -kPolyRgnLimit ? -kPolyRgnLimit : (v > kPolyRgnLimit ? kPolyRgnLimit : v); }

// Builds a region from a shape with at most one interval per row, asking row for each y from t up
// to but not including b. If t >= b the result is empty, so callers put the corners in order
// first.
template <class RowFn>
Region regionFromRows(int t, int b, RowFn row) {
  RegionBuilder rb;
  std::vector<int> xs(2);
  for (int y = t; y < b; ++y) {
    int x0, x1;
    // x0 and x1 have no value until row has filled them in, so its result must be tested before
    // they are compared.
    if (row(y, x0, x1) && x0 < x1) {
      xs[0] = x0;
      xs[1] = x1;
      rb.addRow(y, xs);
    }
  }
  return rb.finish();
}

Region shifted(const Region& r, int d, bool across) {
  Region s = r;
  s.offset(across ? d : 0, across ? 0 : d);
  return s;
}

// The pixels whose whole run [p - n, p + n] along one axis lies in r. Built from
// E(k) = {p : [p, p + k] in r} with E(a + b) = E(a) and E(b) moved by a, so the
// number of combinations grows with log n.
Region erode(const Region& r, int n, bool across) {
  if (n <= 0) return r;
  // Keeps 2 * n within an int.
  n = std::min(n, kRgnLimit);
  // Worked for n = 1 on the interval {0, 10}: span is 2, the first pass only grows pow to E(1),
  // and the second joins it to acc, giving E(2) = {0, 8}. The final shift by n centres the run on
  // its pixel: {1, 9}.
  Region acc = r, pow = r;  // acc = E(done), pow = E(2^i - 1)
  int done = 0, span = 2 * n, step = 1;
  while (done < span) {
    if ((span - done) & step) {
      // acc = E(done) and E(step - 1) moved: covers [p, p + done + step].
      acc = combine(acc, shifted(pow, -(done + 1), across), RGN_AND);
      done += step;
    }
    pow = combine(pow, shifted(pow, -step, across), RGN_AND);  // E(2 * step - 1)
    step *= 2;
  }
  return shifted(acc, n, across);
}

void ordered(int& l, int& t, int& r, int& b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
}

// The DC's clip region to change: the selected one, or everything when there is none.
Region& clipForChange(DcObj* dc) {
  // Starting from a huge rectangle gives RGN_AND and RGN_DIFF something to work on: intersecting
  // it with a small rectangle leaves just that rectangle. The reference points into the DC state,
  // so the caller must finish its change before updateClip runs.
  if (!dc->st.hasClip) {
    dc->st.hasClip = true;
    dc->st.clip = rectRegion(-kRgnLimit, -kRgnLimit, kRgnLimit, kRgnLimit);
  }
  dc->clipDirty = true;
  return dc->st.clip;
}

// The result describes the effective clip after the update, which need not have the same
// complexity as the selected region.
int clipResult(DcObj* dc) {
  updateClip(dc);
  return dc->effClip.complexity();
}

}  // namespace

// The region must already be in device coordinates. The recording lambda keeps its own copy, so
// the caller's region may be a temporary.
void gdi::paintRegion(DcObj* dc, const Region& rgn, const Ink& ink) {
  if (isMetaDc(dc) && metaRecord(dc, [rgn, mi = MetaInk(ink)](DcObj* t, const MetaXform& m) {
        // Scaled band by band; monotonic, so the bands stay ordered.
        Region q;
        for (const Band& b : rgn.bands) {
          Band n{m.y(b.y0), m.y(b.y1), {}};
          for (int x : b.xs) n.xs.push_back(m.x(x));
          q.bands.push_back(std::move(n));
        }
        // Scaling can map both edges of a band to the same row or make neighbouring bands alike;
        // combining with an empty region drops the first kind and merges the second.
        q = combine(q, Region(), RGN_OR);
        Ink i = mi.get(m);
        if (t) paintRegion(t, q, i);
      }))
    return;
  Painter p(dc);
  if (!p.ok()) return;
  const RECT& box = p.clipBox();
  for (const Band& b : rgn.bands) {
    int y0 = std::max<int>(b.y0, box.top), y1 = std::min<int>(b.y1, box.bottom);
    for (int y = y0; y < y1; ++y)
      for (size_t i = 0; i < b.xs.size(); i += 2) p.span(y, b.xs[i], b.xs[i + 1], ink);
  }
}

namespace {

// A region in logical coordinates moved to device coordinates.
Region deviceRegion(DcObj* dc, const Region& r) {
  // Works on a copy, so the region object keeps its logical coordinates. With a window origin of
  // 10 and a viewport origin of 0, x = 15 becomes 5.
  Region d = r;
  d.offset(dc->st.viewportOrg.x - dc->st.windowOrg.x, dc->st.viewportOrg.y - dc->st.windowOrg.y);
  return d;
}

}  // namespace

namespace gdi {
Region polygonRegion(const POINT* pts, const int* counts, int polys, int fillMode) {
  // The counts are trusted to match the length of pts, so callers check them first.
  int total = 0;
  for (int i = 0; i < polys; ++i) total += counts[i];
  // The points are clamped in a copy, leaving the caller's array as it was.
  std::vector<POINT> c(pts, pts + total);
  for (POINT& p : c) p = POINT{pc(p.x), pc(p.y)};
  RegionBuilder rb;
  std::vector<int> xs;
  forEachScanRow(scanPolygon(c.data(), counts, polys, fillMode, -kPolyRgnLimit, kPolyRgnLimit),
                 [&](int y, const int* row, int k) {
                   xs.assign(row, row + k);
                   rb.addRow(y, xs);
                 });
  return rb.finish();
}
}  // namespace gdi

HRGN CreateRectRgn(int l, int t, int r, int b) { return newRegion(rectRegion(rc(l), rc(t), rc(r), rc(b))); }

HRGN CreateRectRgnIndirect(const RECT* r) { return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr; }

HRGN CreateEllipticRgn(int l, int t, int r, int b) {
  // The tighter limit applies because the ellipse is built row by row.
  l = pc(l), t = pc(t), r = pc(r), b = pc(b);
  ordered(l, t, r, b);
  return newRegion(regionFromRows(t, b, [&](int y, int& x0, int& x1) {
    // The box is passed in half-pixel units, hence the doubling.
    return ellipseRow(2 * int64_t(l), 2 * int64_t(t), 2 * int64_t(r), 2 * int64_t(b), y, x0, x1);
  }));
}

HRGN CreateEllipticRgnIndirect(const RECT* r) {
  return r ? CreateEllipticRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  l = pc(l), t = pc(t), r = pc(r), b = pc(b);
  ordered(l, t, r, b);
  return newRegion(
      regionFromRows(t, b, [&](int y, int& x0, int& x1) { return roundRectRow(l, t, r, b, w, h, y, x0, x1); }));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  return newRegion(polygonRegion(points, &count, 1, fillMode));
}

HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode) {
  if (!points || !counts || polygons <= 0 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  for (int i = 0; i < polygons; ++i)
    if (counts[i] < 2 || counts[i] > (1 << 24)) return nullptr;
  return newRegion(polygonRegion(points, counts, polygons, fillMode));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  RegionObj* d = getRegion(dest);
  RegionObj* a = getRegion(src1);
  RegionObj* b = getRegion(src2);
  // The range test relies on the modes being consecutive numbers from RGN_AND to RGN_COPY.
  // RGN_COPY ignores src2, so only the other modes need it to be valid.
  if (!d || !a || mode < RGN_AND || mode > RGN_COPY || (mode != RGN_COPY && !b)) return ERROR;
  // combine builds a separate result, so dest may also be one of the sources.
  d->rgn = mode == RGN_COPY ? a->rgn : combine(a->rgn, b->rgn, mode);
  return d->rgn.complexity();
}

BOOL EqualRgn(HRGN a, HRGN b) {
  RegionObj* x = getRegion(a);
  RegionObj* y = getRegion(b);
  if (!x || !y) return ERROR;
  return x->rgn == y->rgn;
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  RegionObj* r = getRegion(rgn);
  return r && r->rgn.contains(x, y);
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
  RegionObj* r = getRegion(rgn);
  if (!r || !rect) return FALSE;
  // intersectsRect takes a reversed rectangle for an empty one, so the corners are put in order
  // first, in a copy that spares the caller's.
  RECT o = *rect;
  if (o.left > o.right) std::swap(o.left, o.right);
  if (o.top > o.bottom) std::swap(o.top, o.bottom);
  return r->rgn.intersectsRect(o);
}

int GetRgnBox(HRGN rgn, RECT* box) {
  RegionObj* r = getRegion(rgn);
  if (!r || !box) return ERROR;
  *box = r->rgn.box();
  return r->rgn.complexity();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  RegionObj* r = getRegion(rgn);
  if (!r) return ERROR;
  r->rgn.offset(dx, dy);
  return r->rgn.complexity();
}

BOOL SetRectRgn(HRGN rgn, int l, int t, int r, int b) {
  RegionObj* o = getRegion(rgn);
  if (!o) return FALSE;
  // The object is refilled in place, so the handle stays valid.
  o->rgn = rectRegion(rc(l), rc(t), rc(r), rc(b));
  return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
  DcObj* dc = getDc(hdc);
  RegionObj* r = getRegion(rgn);
  BrushObj* b = getBrush(brush);
  if (!dc || !r || !b) return FALSE;
  paintRegion(dc, deviceRegion(dc, r->rgn), brushInk(dc, b, R2_COPYPEN));
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN rgn) {
  DcObj* dc = getDc(hdc);
  RegionObj* r = getRegion(rgn);
  if (!dc || !r) return FALSE;
  // Unlike FillRgn, this uses the DC's own brush and raster operation.
  paintRegion(dc, deviceRegion(dc, r->rgn), brushInk(dc, currentBrush(dc), dc->st.rop2));
  return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN rgn) {
  DcObj* dc = getDc(hdc);
  RegionObj* r = getRegion(rgn);
  if (!dc || !r) return FALSE;
  Ink ink;
  ink.rop2 = R2_NOT;
  paintRegion(dc, deviceRegion(dc, r->rgn), ink);
  return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int w, int h) {
  DcObj* dc = getDc(hdc);
  RegionObj* r = getRegion(rgn);
  BrushObj* b = getBrush(brush);
  if (!dc || !r || !b || w < 0 || h < 0) return FALSE;
  // The frame: the region minus its erosion by a (2w+1) x (2h+1) box.
  Region inner = erode(erode(r->rgn, w, true), h, false);
  paintRegion(dc, deviceRegion(dc, combine(r->rgn, inner, RGN_DIFF)), brushInk(dc, b, R2_COPYPEN));
  return TRUE;
}

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
  DcObj* dc = getDc(hdc);
  if (!dc || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  RegionObj* r = getRegion(rgn);
  if (!r) {
    // A null handle with RGN_COPY removes the clip. A bad handle that is not null is an error and
    // leaves the clip as it was.
    if (rgn || mode != RGN_COPY) return ERROR;
    dc->st.hasClip = false;
    dc->st.clip = Region();
    dc->clipDirty = true;
    return clipResult(dc);
  }
  if (mode == RGN_COPY) {
    dc->st.hasClip = true;
    // The DC keeps a copy, so the caller may delete the region afterwards. It is taken as device
    // coordinates, with no origin shift.
    dc->st.clip = r->rgn;
    dc->clipDirty = true;
  } else {
    Region& c = clipForChange(dc);
    c = combine(c, r->rgn, mode);
  }
  return clipResult(dc);
}

namespace {
int clipRect(HDC hdc, int l, int t, int r, int b, int mode) {
  DcObj* dc = getDc(hdc);
  if (!dc) return ERROR;
  Region& c = clipForChange(dc);
  // Unlike a region passed to ExtSelectClipRgn, this rectangle is logical and is converted here.
  // rectRegion accepts its corners in either order.
  c = combine(c, rectRegion(devX(dc, l), devY(dc, t), devX(dc, r), devY(dc, b)), mode);
  return clipResult(dc);
}
}  // namespace

int IntersectClipRect(HDC hdc, int l, int t, int r, int b) { return clipRect(hdc, l, t, r, b, RGN_AND); }
int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) { return clipRect(hdc, l, t, r, b, RGN_DIFF); }

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  DcObj* dc = getDc(hdc);
  if (!dc) return ERROR;
  // Without a selected clip there is nothing to move, and the call just reports the current one.
  if (dc->st.hasClip) {
    dc->st.clip.offset(dx, dy);
    dc->clipDirty = true;
  }
  return clipResult(dc);
}

int GetClipBox(HDC hdc, RECT* box) {
  DcObj* dc = getDc(hdc);
  if (!dc || !box) return ERROR;
  updateClip(dc);
  RECT r = dc->effClip.box();
  // The reverse of the shift in deviceRegion, since effClip is in device coordinates and the
  // caller expects logical ones.
  int ox = dc->st.windowOrg.x - dc->st.viewportOrg.x, oy = dc->st.windowOrg.y - dc->st.viewportOrg.y;
  *box = RECT{r.left + ox, r.top + oy, r.right + ox, r.bottom + oy};
  return dc->effClip.complexity();
}

int GetClipRgn(HDC hdc, HRGN rgn) {
  DcObj* dc = getDc(hdc);
  RegionObj* r = getRegion(rgn);
  if (!dc || !r) return -1;
  // Returns 0 and leaves rgn untouched when no clip is selected, 1 after copying it, and -1 for a
  // bad handle.
  if (!dc->st.hasClip) return 0;
  r->rgn = dc->st.clip;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DcObj* dc = getDc(hdc);
  if (!dc) return FALSE;
  updateClip(dc);
  return dc->effClip.contains(devX(dc, x), devY(dc, y));
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  DcObj* dc = getDc(hdc);
  if (!dc || !rect) return FALSE;
  updateClip(dc);
  RECT d{devX(dc, rect->left), devY(dc, rect->top), devX(dc, rect->right), devY(dc, rect->bottom)};
  // intersectsRect would report a reversed rectangle as not visible.
  if (d.left > d.right) std::swap(d.left, d.right);
  if (d.top > d.bottom) std::swap(d.top, d.bottom);
  return dc->effClip.intersectsRect(d);
}
