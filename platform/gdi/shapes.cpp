// Filled shapes: polygons, rectangles, rounded rectangles, ellipses, pies and chords, and
// arcs. Each shape paints every pixel once: the outline with the pen, the rest of the
// inside with the brush, both under ROP2.
#include <array>
#include <cmath>

#include "platform/gdi/gdi_internal.h"

using namespace gdi;

namespace {

// One row of a convex shape grown by [grow] half-pixels (negative shrinks).
using RowFn = std::function<bool(int y, int grow, int& x0, int& x1)>;
// Keeps a pixel of the outline or fill (arcs, pies, chords); null keeps all.
using PixelFilter = std::function<bool(int x, int y)>;

struct Interval {
  int x0 = 0, x1 = 0;
  bool ok = false;
};

Interval rowOf(const RowFn& f, int y, int grow) {
  Interval iv;
  iv.ok = f(y, grow, iv.x0, iv.x1) && iv.x0 < iv.x1;
  return iv;
}

// Pixels of row y whose four neighbours are all inside.
Interval interiorOf(const RowFn& f, int y, int grow) {
  Interval a = rowOf(f, y, grow), b = rowOf(f, y - 1, grow), c = rowOf(f, y + 1, grow);
  Interval r;
  if (!a.ok || !b.ok || !c.ok) return r;
  r.x0 = std::max({a.x0 + 1, b.x0, c.x0});
  r.x1 = std::min({a.x1 - 1, b.x1, c.x1});
  r.ok = r.x0 < r.x1;
  return r;
}

// Emits the kept runs of [x0, x1) that lie inside the clip box's columns.
template <class Emit>
void emitFiltered(int y, int x0, int x1, const RECT& box, const PixelFilter& keep, Emit emit) {
  x0 = std::max<int>(x0, box.left);
  x1 = std::min<int>(x1, box.right);
  if (x0 >= x1) return;
  if (!keep) {
    emit(y, x0, x1);
    return;
  }
  int run = INT32_MIN;
  for (int x = x0; x < x1; ++x) {
    bool k = keep(x, y);
    if (k && run == INT32_MIN) run = x;
    if (!k && run != INT32_MIN) { emit(y, run, x); run = INT32_MIN; }
  }
  if (run != INT32_MIN) emit(y, run, x1);
}

struct ShapeSpec {
  RowFn rows;
  int top = 0, bottom = 0;  // rows of the ungrown shape
  bool fill = true;
  PixelFilter outlineKeep, fillKeep;
  std::vector<std::array<POINT, 2>> extraLines;  // pie radii, chord line (device)
  // Styled thin outlines run their pattern counter-clockwise around this centre (half
  // pixels) from this angle.
  double cx2 = 0, cy2 = 0, startAngle = 0;
};

// Splits an outline drawn with a style pattern into its drawn and gap pixels, taking
// the pixels in counter-clockwise order around the shape's centre.
void splitStyled(RowSpans& outline, const ShapeSpec& s, const uint8_t* style, int period, RowSpans& on,
                 RowSpans& gap) {
  struct Px {
    double angle;
    int x, y;
  };
  std::vector<Px> px;
  for (int y = outline.y0(); y < outline.y1(); ++y) {
    const std::vector<int>& r = outline.row(y);
    for (size_t i = 0; i + 1 < r.size(); i += 2)
      for (int x = r[i]; x < r[i + 1]; ++x) {
        double a = std::atan2(-(2.0 * y + 1 - s.cy2), 2.0 * x + 1 - s.cx2) - s.startAngle;
        a = std::fmod(a + 4 * M_PI, 2 * M_PI);
        px.push_back(Px{a, x, y});
      }
  }
  std::sort(px.begin(), px.end(), [](const Px& a, const Px& b) {
    if (a.angle != b.angle) return a.angle < b.angle;
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  for (size_t i = 0; i < px.size(); ++i) (style[i % size_t(period)] ? on : gap).add(px[i].y, px[i].x, px[i].x + 1);
  on.normalize();
  gap.normalize();
}

void drawShape(DcObj* dc, ShapeSpec& s) {
  Painter p(dc);
  if (!p.ok()) return;
  PenObj* pen = currentPen(dc);
  bool hasPen = pen->style != PS_NULL;
  int w = std::max(pen->width, 1);
  int grow = hasPen ? w - 1 : 0;
  const RECT& box = p.clipBox();
  int margin = grow / 2 + 2;
  int y0 = std::max<int>(box.top, s.top - margin), y1 = std::min<int>(box.bottom, s.bottom + margin);
  if (y0 >= y1) return;
  RowSpans outline(y0, y1);
  if (hasPen) {
    for (int y = y0; y < y1; ++y) {
      Interval o = rowOf(s.rows, y, grow);
      if (!o.ok) continue;
      Interval in = interiorOf(s.rows, y, -grow);
      auto add = [&](int yy, int a, int b) { outline.add(yy, a, b); };
      if (!in.ok || in.x0 >= o.x1 || in.x1 <= o.x0) {
        emitFiltered(y, o.x0, o.x1, box, s.outlineKeep, add);
      } else {
        if (o.x0 < in.x0) emitFiltered(y, o.x0, in.x0, box, s.outlineKeep, add);
        if (in.x1 < o.x1) emitFiltered(y, in.x1, o.x1, box, s.outlineKeep, add);
      }
    }
    for (auto& l : s.extraLines) {
      POINT seg[2] = {l[0], l[1]};
      strokeFigure(p, dc, seg, 2, false, &outline);
      // Thin lines leave out their end: add it, so radii reach the centre.
      p.record = &outline;
      if (pen->width <= 1) p.pixel(l[1].x, l[1].y, Ink());
      p.record = nullptr;
    }
    outline.normalize();
  }
  int period = 0;
  const uint8_t* style = pen->width <= 1 ? penPattern(pen->style, period) : nullptr;
  RowSpans on(y0, style ? y1 : y0), gap(y0, style ? y1 : y0);
  bool opaqueGaps = dc->st.bkMode == OPAQUE;
  if (hasPen && style) {
    splitStyled(outline, s, style, period, on, gap);
    if (!opaqueGaps) outline = on;  // the brush shows through transparent gaps
  }
  if (s.fill) {
    BrushObj* brush = currentBrush(dc);
    Ink ink = brushInk(dc, brush, dc->st.rop2);
    if (!ink.none) {
      for (int y = y0; y < y1; ++y) {
        Interval f = rowOf(s.rows, y, 0);
        if (!f.ok) continue;
        emitFiltered(y, f.x0, f.x1, box, s.fillKeep, [&](int yy, int a, int b) {
          subtractSpans(a, b, outline.row(yy), [&](int u, int v) { p.span(yy, u, v, ink); });
        });
      }
    }
  }
  if (hasPen) {
    Ink ink = penInk(dc, pen);
    Ink gapInk = ink;
    gapInk.color = pixelOf(dc->st.bkColor);
    auto draw = [&](RowSpans& rows, const Ink& k) {
      for (int y = y0; y < y1; ++y) {
        const std::vector<int>& r = rows.row(y);
        for (size_t i = 0; i + 1 < r.size(); i += 2) p.span(y, r[i], r[i + 1], k);
      }
    };
    if (!style) {
      draw(outline, ink);
    } else {
      draw(on, ink);
      if (opaqueGaps) draw(gap, gapInk);
    }
  }
}

struct Box {
  int l, t, r, b;
};

// The device box of a shape, ordered; a shape drawn without a pen is one pixel smaller
// at the right and bottom.
Box orderedBox(DcObj* dc, int l, int t, int r, int b) {
  Box x{devX(dc, l), devY(dc, t), devX(dc, r), devY(dc, b)};
  if (x.l > x.r) std::swap(x.l, x.r);
  if (x.t > x.b) std::swap(x.t, x.b);
  return x;
}

Box shrinkForNullPen(DcObj* dc, Box x) {
  if (currentPen(dc)->style == PS_NULL) {
    x.r = std::max(x.l, x.r - 1);
    x.b = std::max(x.t, x.b - 1);
  }
  return x;
}

RowFn ellipseRows(Box b) {
  return [b](int y, int grow, int& x0, int& x1) {
    return ellipseRow(2 * int64_t(b.l) - grow, 2 * int64_t(b.t) - grow, 2 * int64_t(b.r) + grow,
                      2 * int64_t(b.b) + grow, y, x0, x1);
  };
}

RowFn roundRectRows(Box b, int cw, int ch) {
  return [b, cw, ch](int y, int grow, int& x0, int& x1) {
    int lo = grow >= 0 ? grow / 2 : -((-grow + 1) / 2), hi = grow - lo;
    int ew = cw > 0 ? std::max(0, cw + grow) : 0, eh = ch > 0 ? std::max(0, ch + grow) : 0;
    return roundRectRow(b.l - lo, b.t - lo, b.r + hi, b.b + hi, ew, eh, y, x0, x1);
  };
}

// Angles are counter-clockwise on screen: y is flipped into the usual orientation.
struct Sweep {
  double sx, sy, ex, ey;
  bool full;
  double cx2, cy2;  // centre in half-pixel units
  bool contains(int x, int y) const {
    if (full) return true;
    double vx = 2.0 * x + 1 - cx2, vy = -(2.0 * y + 1 - cy2);
    double se = sx * ey - sy * ex;
    double sv = sx * vy - sy * vx, ve = vx * ey - vy * ex;
    if (se > 0) return sv >= 0 && ve >= 0;
    if (se == 0 && sx * ex + sy * ey < 0) return sv >= 0;
    return sv >= 0 || ve >= 0;
  }
};

Sweep makeSweep(const Box& b, int xs, int ys, int xe, int ye) {
  Sweep s;
  s.cx2 = double(b.l) + b.r;
  s.cy2 = double(b.t) + b.b;
  s.sx = 2.0 * xs - s.cx2;
  s.sy = -(2.0 * ys - s.cy2);
  s.ex = 2.0 * xe - s.cx2;
  s.ey = -(2.0 * ye - s.cy2);
  if (s.sx == 0 && s.sy == 0) s.sx = 1;
  if (s.ex == 0 && s.ey == 0) s.ex = 1;
  double cross = s.sx * s.ey - s.sy * s.ex, dot = s.sx * s.ex + s.sy * s.ey;
  s.full = cross == 0 && dot > 0;
  return s;
}

// Where the radial towards (x, y) leaves the ellipse.
POINT onEllipse(const Box& b, int x, int y) {
  double cx = (double(b.l) + b.r) / 2, cy = (double(b.t) + b.b) / 2;
  double a = std::max(0.5, (double(b.r) - b.l) / 2), c = std::max(0.5, (double(b.b) - b.t) / 2);
  double dx = x - cx, dy = y - cy;
  if (dx == 0 && dy == 0) dx = 1;
  double k = 1.0 / std::sqrt((dx / a) * (dx / a) + (dy / c) * (dy / c));
  // Inside the box by half a pixel, where the outline pixels are.
  double px = cx + dx * k, py = cy + dy * k;
  return POINT{LONG(std::lround(std::clamp(px - 0.5, double(b.l), double(b.r) - 1))),
               LONG(std::lround(std::clamp(py - 0.5, double(b.t), double(b.b) - 1)))};
}

void arcImpl(DcObj* dc, ArcKind kind, const RECT& r, int dxs, int dys, int dxe, int dye) {
  // Arcs have no inside: the pen changes nothing about their box.
  Box box{int(r.left), int(r.top), int(r.right), int(r.bottom)};
  if (kind != ArcKind::Arc) box = shrinkForNullPen(dc, box);
  Sweep sw = makeSweep(box, dxs, dys, dxe, dye);
  POINT ps = onEllipse(box, dxs, dys), pe = onEllipse(box, dxe, dye);
  if (box.l >= box.r || box.t >= box.b) return;
  if (dc->inPath) {
    // Flattened into the path.
    std::vector<POINT> pts;
    double cx = (double(box.l) + box.r) / 2, cy = (double(box.t) + box.b) / 2;
    double a = (double(box.r) - box.l) / 2, c = (double(box.b) - box.t) / 2;
    double a0 = std::atan2(sw.sy, sw.sx), a1 = std::atan2(sw.ey, sw.ex);
    if (a1 <= a0) a1 += 2 * M_PI;
    if (sw.full) a1 = a0 + 2 * M_PI;
    int steps = std::clamp(int((a1 - a0) * std::max(a, c) / 4), 8, 256);
    if (kind == ArcKind::Pie) pts.push_back(POINT{LONG(std::lround(cx)), LONG(std::lround(cy))});
    for (int i = 0; i <= steps; ++i) {
      double ang = a0 + (a1 - a0) * i / steps;
      pts.push_back(POINT{LONG(std::lround(cx + a * std::cos(ang))), LONG(std::lround(cy - c * std::sin(ang)))});
    }
    pathAdd(dc, pts.data(), int(pts.size()), kind != ArcKind::Arc, false);
    return;
  }
  if (dc->capture) {
    if (currentPen(dc)->style == PS_NULL) return;  // nothing of it is drawn as a line
    // A pie's or chord's straight edges are left out: the arc is what it draws of the ellipse.
    CapturedFigure f;
    f.kind = CapturedFigure::Kind::Arc;
    f.box = RECT{box.l, box.t, box.r, box.b};
    f.startAngle = std::atan2(sw.sy, sw.sx);
    f.endAngle = std::atan2(sw.ey, sw.ex);
    f.fullTurn = sw.full;
    (*dc->capture)(f);
    return;
  }
  if (isMetaDc(dc) && metaRecord(dc, [=](DcObj* t, const MetaXform& m) {
        RECT q = m.rect(r);
        int a = m.x(dxs), b = m.y(dys), c = m.x(dxe), d = m.y(dye);
        if (t) arcImpl(t, kind, q, a, b, c, d);
      }))
    return;
  ShapeSpec s;
  s.rows = ellipseRows(box);
  s.top = box.t;
  s.bottom = box.b;
  s.cx2 = sw.cx2;
  s.cy2 = sw.cy2;
  s.startAngle = std::atan2(sw.sy, sw.sx);
  s.fill = kind != ArcKind::Arc;
  if (kind == ArcKind::Arc) {
    s.fill = false;
    PenObj* pen = currentPen(dc);
    if (pen->style == PS_NULL) return;
    // Wide pens end an open arc with round caps.
    if (pen->width > 1 && !sw.full) {
      s.extraLines.push_back({ps, ps});
      s.extraLines.push_back({pe, pe});
    }
  }
  s.outlineKeep = [sw](int x, int y) { return sw.contains(x, y); };
  if (kind == ArcKind::Pie) {
    s.fillKeep = s.outlineKeep;
    POINT c{LONG((int64_t(box.l) + box.r) / 2), LONG((int64_t(box.t) + box.b) / 2)};
    if (!sw.full) {
      s.extraLines.push_back({ps, c});
      s.extraLines.push_back({pe, c});
    }
  } else if (kind == ArcKind::Chord) {
    double dx = double(pe.x) - ps.x, dy = double(pe.y) - ps.y;
    POINT a = ps;
    if (!sw.full) {
      // The arc runs counter-clockwise on screen, so its side of the chord is the one
      // with a non-negative cross product in screen coordinates.
      s.fillKeep = [a, dx, dy](int x, int y) { return dx * (double(y) - a.y) - dy * (double(x) - a.x) >= 0; };
      s.outlineKeep = [sw, f = s.fillKeep](int x, int y) { return sw.contains(x, y) && f(x, y); };
      s.extraLines.push_back({pe, ps});
    }
  }
  drawShape(dc, s);
}

BOOL arcShape(HDC hdc, ArcKind kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  DcObj* dc = getDc(hdc);
  if (!dc) return FALSE;
  Box box = orderedBox(dc, l, t, r, b);
  arcImpl(dc, kind, RECT{box.l, box.t, box.r, box.b}, devX(dc, xs), devY(dc, ys), devX(dc, xe), devY(dc, ye));
  return TRUE;
}

}  // namespace

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  return PolyPolygon(hdc, points, &count, 1);
}

namespace gdi {

void fillAndStroke(DcObj* dc, const std::vector<Figure>& figs, bool fill, bool stroke) {
  if (dc->capture) {
    if (currentPen(dc)->style == PS_NULL) return;  // nothing of it is drawn as a line
    for (const Figure& fig : figs) {
      CapturedFigure f;
      f.points = fig.pts;
      f.closed = fig.closed;
      (*dc->capture)(f);
    }
    return;
  }
  if (isMetaDc(dc) && metaRecord(dc, [figs, fill, stroke](DcObj* t, const MetaXform& m) {
        std::vector<Figure> q = figs;
        for (Figure& f : q)
          for (POINT& p : f.pts) p = m.pt(p);
        if (t) fillAndStroke(t, q, fill, stroke);
      }))
    return;
  Painter p(dc);
  if (!p.ok()) return;
  const RECT& box = p.clipBox();
  PenObj* pen = currentPen(dc);
  stroke = stroke && pen->style != PS_NULL;
  // The rows the figures reach, their pen included: the outline is kept for these only.
  int ylo = INT32_MAX, yhi = INT32_MIN;
  for (const Figure& f : figs)
    for (const POINT& q : f.pts) ylo = std::min<int>(ylo, q.y), yhi = std::max<int>(yhi, q.y);
  const int reach = stroke ? pen->width / 2 + 2 : 0;
  ylo = std::max<int>(box.top, ylo - reach);
  yhi = std::min<int>(box.bottom, yhi + reach + 1);
  if (ylo >= yhi) return;
  Ink ink = brushInk(dc, currentBrush(dc), dc->st.rop2);
  const bool filling = fill && !ink.none;
  // Under a raster op that ignores what is beneath, the outline painted over the whole inside
  // gives the same pixels as the inside without the outline: only the other ops need the outline
  // taken out of the fill, so that no pixel is painted twice.
  const int rop = dc->st.rop2;
  const bool overwrites = rop == R2_COPYPEN || rop == R2_NOTCOPYPEN || rop == R2_BLACK || rop == R2_WHITE;
  const bool cutOutline = stroke && filling && !overwrites;
  RowSpans outline(ylo, cutOutline ? yhi : ylo);
  if (cutOutline) {
    for (const Figure& f : figs) {
      dc->dashPos = 0;
      strokeFigure(p, dc, f.pts.data(), int(f.pts.size()), f.closed, &outline);
    }
    outline.normalize();
  }
  if (filling) {
    // One figure (nearly every call) is scanned where it lies; several are put end to end.
    std::vector<POINT> joined;
    std::vector<int> counts;
    const POINT* pts = nullptr;
    const int* sizes = nullptr;
    int polys = 0, single = 0;
    if (figs.size() == 1) {
      pts = figs[0].pts.data();
      single = int(figs[0].pts.size());
      sizes = &single;
      polys = single >= 2 ? 1 : 0;
    } else {
      for (const Figure& f : figs) {
        if (f.pts.size() < 2) continue;
        joined.insert(joined.end(), f.pts.begin(), f.pts.end());
        counts.push_back(int(f.pts.size()));
      }
      pts = joined.data();
      sizes = counts.data();
      polys = int(counts.size());
    }
    forEachScanRow(scanPolygon(pts, sizes, polys, dc->st.polyFill, ylo, yhi), [&](int y, const int* xs, int k) {
      for (int i = 0; i + 1 < k; i += 2) {
        if (!cutOutline) {
          p.span(y, xs[i], xs[i + 1], ink);
          continue;
        }
        subtractSpans(xs[i], xs[i + 1], outline.row(y), [&](int a, int b) { p.span(y, a, b, ink); });
      }
    });
  }
  if (stroke) {
    for (const Figure& f : figs) {
      dc->dashPos = 0;
      strokeFigure(p, dc, f.pts.data(), int(f.pts.size()), f.closed);
    }
  }
}

}  // namespace gdi

BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons) {
  DcObj* dc = getDc(hdc);
  if (!dc || !points || !counts || polygons <= 0) return FALSE;
  for (int i = 0; i < polygons; ++i)
    if (counts[i] < 2 || counts[i] > (1 << 24)) return FALSE;
  // The figures are put in lists kept from one call to the next: a plan draws tens of thousands
  // of small polygons (label boxes, end marks, fills), and lists made afresh cost more than most
  // of them take to fill. A call made while another is drawing has lists of its own.
  static std::vector<Figure> kept;
  static bool busy = false;
  std::vector<Figure> own;
  std::vector<Figure>& figs = busy ? own : kept;
  const bool owner = !busy;
  busy = true;
  struct Release {
    bool owner;
    ~Release() {
      if (!owner) return;
      busy = false;
      size_t points = 0;
      for (const Figure& f : kept) points += f.pts.capacity();
      if (points > 65536) std::vector<Figure>().swap(kept);  // a huge polygon's room is not kept
    }
  } release{owner};
  figs.resize(static_cast<size_t>(polygons));
  for (int i = 0; i < polygons; ++i) {
    Figure& f = figs[size_t(i)];
    f.closed = true;
    f.pts.resize(size_t(counts[i]));
    for (int k = 0; k < counts[i]; ++k) f.pts[size_t(k)] = POINT{devX(dc, points[k].x), devY(dc, points[k].y)};
    points += counts[i];
  }
  if (dc->inPath) {
    for (const Figure& f : figs) pathAdd(dc, f.pts.data(), int(f.pts.size()), true, false);
    return TRUE;
  }
  fillAndStroke(dc, figs, true, true);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int l, int t, int r, int b) { return RoundRect(hdc, l, t, r, b, 0, 0); }

namespace {

void roundRectImpl(DcObj* dc, const RECT& r, int cw, int ch) {
  Box box = shrinkForNullPen(dc, Box{int(r.left), int(r.top), int(r.right), int(r.bottom)});
  if (dc->inPath) {
    POINT pts[4] = {{box.l, box.t}, {box.r, box.t}, {box.r, box.b}, {box.l, box.b}};
    pathAdd(dc, pts, 4, true, false);
    return;
  }
  if (dc->capture) {
    if (currentPen(dc)->style == PS_NULL) return;  // nothing of it is drawn as a line
    CapturedFigure f;
    f.points = {{box.l, box.t}, {box.r - 1, box.t}, {box.r - 1, box.b - 1}, {box.l, box.b - 1}};
    f.closed = true;
    (*dc->capture)(f);
    return;
  }
  if (isMetaDc(dc) && metaRecord(dc, [=](DcObj* t, const MetaXform& m) {
        RECT q = m.rect(r);
        int a = cw > 0 ? m.w(cw) : cw, b = ch > 0 ? m.w(ch) : ch;
        if (t) roundRectImpl(t, q, a, b);
      }))
    return;
  if (box.l >= box.r || box.t >= box.b) return;
  PenObj* pen = currentPen(dc);
  int period = 0;
  if (cw <= 0 && ch <= 0 && pen->width <= 1 && penPattern(pen->style, period)) {
    // Styled thin frame: the pattern runs around the rectangle.
    Painter p(dc);
    if (!p.ok()) return;
    Ink ink = brushInk(dc, currentBrush(dc), dc->st.rop2);
    for (int y = std::max<int>(box.t + 1, p.clipBox().top); y < std::min<int>(box.b - 1, p.clipBox().bottom); ++y)
      p.span(y, box.l + 1, box.r - 1, ink);
    POINT pts[4] = {{box.l, box.t}, {box.r - 1, box.t}, {box.r - 1, box.b - 1}, {box.l, box.b - 1}};
    dc->dashPos = 0;
    strokeFigure(p, dc, pts, 4, true);
    return;
  }
  ShapeSpec s;
  s.rows = roundRectRows(box, cw, ch);
  s.top = box.t;
  s.bottom = box.b;
  s.cx2 = double(box.l) + box.r;
  s.cy2 = double(box.t) + box.b;
  drawShape(dc, s);
}

void ellipseImpl(DcObj* dc, const RECT& r) {
  if (dc->inPath) {
    int mid = int((int64_t(r.top) + r.bottom) / 2);
    arcImpl(dc, ArcKind::Chord, r, r.right, mid, r.right, mid);
    return;
  }
  if (dc->capture) {
    if (currentPen(dc)->style == PS_NULL) return;  // nothing of it is drawn as a line
    CapturedFigure f;
    f.kind = CapturedFigure::Kind::Ellipse;
    f.box = r;
    (*dc->capture)(f);
    return;
  }
  if (isMetaDc(dc) && metaRecord(dc, [=](DcObj* t, const MetaXform& m) {
        RECT q = m.rect(r);
        if (t) ellipseImpl(t, q);
      }))
    return;
  Box box = shrinkForNullPen(dc, Box{int(r.left), int(r.top), int(r.right), int(r.bottom)});
  if (box.l >= box.r || box.t >= box.b) return;
  ShapeSpec s;
  s.rows = ellipseRows(box);
  s.top = box.t;
  s.bottom = box.b;
  s.cx2 = double(box.l) + box.r;
  s.cy2 = double(box.t) + box.b;
  drawShape(dc, s);
}

RECT logicalBox(DcObj* dc, int l, int t, int r, int b) {
  Box x = orderedBox(dc, l, t, r, b);
  return RECT{x.l, x.t, x.r, x.b};
}

}  // namespace

BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int cw, int ch) {
  DcObj* dc = getDc(hdc);
  if (!dc) return FALSE;
  roundRectImpl(dc, logicalBox(dc, l, t, r, b), cw, ch);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int l, int t, int r, int b) {
  DcObj* dc = getDc(hdc);
  if (!dc) return FALSE;
  ellipseImpl(dc, logicalBox(dc, l, t, r, b));
  return TRUE;
}

BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return arcShape(hdc, ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
}

BOOL ArcTo(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  DcObj* dc = getDc(hdc);
  if (!dc) return FALSE;
  POINT end, start;
  Box box = orderedBox(dc, l, t, r, b);
  start = onEllipse(box, devX(dc, xs), devY(dc, ys));
  end = onEllipse(box, devX(dc, xe), devY(dc, ye));
  // A line from the current position to the arc's start, then the arc.
  POINT toStart{start.x + dc->st.windowOrg.x - dc->st.viewportOrg.x, start.y + dc->st.windowOrg.y - dc->st.viewportOrg.y};
  LineTo(hdc, toStart.x, toStart.y);
  arcShape(hdc, ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
  dc->st.cp = POINT{end.x + dc->st.windowOrg.x - dc->st.viewportOrg.x, end.y + dc->st.windowOrg.y - dc->st.viewportOrg.y};
  return TRUE;
}

BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return arcShape(hdc, ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
}

BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return arcShape(hdc, ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
}
