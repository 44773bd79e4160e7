// Polygon scan conversion: a pixel is inside when its centre is, under the fill rule;
// a centre exactly on an edge belongs to the edge's right-hand side (top-left rule).
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace gdi {
namespace {

int64_t floorDiv64(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// An edge crosses row y (y0 <= y < y1) at the pixel column ceil(N(y) / D), where
// N(y) = 2 x0 d + 2 (2y + 1 - 2 y0)(x1 - x0) - d and D = 2d, d = 2 (y1 - y0): the first column
// whose centre lies right of the edge at the row's centre. N grows by 4 (x1 - x0) a row, so the
// crossing is kept as N = q D + r (0 <= r < D) and stepped without dividing.
struct Edge {
  int64_t x0, y0, x1, y1;  // y0 < y1
  int dir;
  int64_t q = 0, r = 0, D = 0, dq = 0, dr = 0;
  void start(int64_t y) {
    const int64_t d = 2 * (y1 - y0);
    D = 2 * d;
    const int64_t n = 2 * x0 * d + 2 * (2 * y + 1 - 2 * y0) * (x1 - x0) - d;
    q = floorDiv64(n, D);
    r = n - q * D;
    const int64_t step = 4 * (x1 - x0);
    dq = floorDiv64(step, D);
    dr = step - dq * D;
  }
  int64_t crossing() const { return r != 0 ? q + 1 : q; }
  void next() {
    q += dq;
    r += dr;
    if (r >= D) r -= D, ++q;
  }
};

struct Crossing {
  int64_t x;
  int dir;
  bool operator<(const Crossing& o) const { return x != o.x ? x < o.x : dir < o.dir; }
};

// The working lists of a scan, kept from one polygon to the next: a plan fills tens of thousands
// of small polygons, and lists made afresh for each cost more than filling them.
struct Scratch {
  std::vector<Edge> edges;
  std::vector<Edge*> active;
  std::vector<Crossing> cross;
  std::vector<int> rows;
};

// The sides of a four-cornered polygon whose edges run along the axes: [x0, x1) x [y0, y1),
// or false for any other polygon. Its scan is its rows, each from x0 to x1: every pixel whose
// centre lies inside (no centre lies on a side with whole-pixel corners), which is what the
// edge walk below gives it. Plans fill such boxes by the ten thousand (labels, openings' bands).
bool axisBox(const POINT* p, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) {
  const bool acrossFirst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool downFirst = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  if (!acrossFirst && !downFirst) return false;
  x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
  y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
  return true;
}

}  // namespace

const std::vector<int>& scanPolygon(const POINT* pts, const int* counts, int polys, int fillMode, int yMin,
                                    int yMax) {
  static Scratch s;
  std::vector<Edge>& edges = s.edges;
  std::vector<int>& rows = s.rows;
  edges.clear();
  rows.clear();
  if (rows.capacity() > (size_t(1) << 20)) std::vector<int>().swap(rows);  // a huge region's rows are not kept
  int64_t bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
  if (polys == 1 && counts[0] == 4 && axisBox(pts, bx0, by0, bx1, by1)) {
    const int left = int(std::clamp<int64_t>(bx0, -kCoordLimit, kCoordLimit));
    const int right = int(std::clamp<int64_t>(bx1, -kCoordLimit, kCoordLimit));
    if (left >= right) return rows;  // an empty span on every row
    for (int64_t y = std::max<int64_t>(by0, yMin), end = std::min<int64_t>(by1, yMax); y < end; ++y)
      rows.insert(rows.end(), {int(y), 2, left, right});
    return rows;
  }
  int64_t lo = INT64_MAX, hi = INT64_MIN;
  const POINT* base = pts;
  for (int k = 0; k < polys; ++k) {
    int n = counts[k];
    for (int i = 0; i < n; ++i) {
      const POINT& a = base[i];
      const POINT& b = base[(i + 1) % n];
      if (a.y == b.y) continue;
      Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1};
      lo = std::min(lo, e.y0);
      hi = std::max(hi, e.y1);
      edges.push_back(e);
    }
    base += n;
  }
  if (edges.empty()) return rows;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  int64_t y0 = std::max<int64_t>(lo, yMin), y1 = std::min<int64_t>(hi, yMax);
  std::vector<Edge*>& active = s.active;
  std::vector<Crossing>& cross = s.cross;
  active.clear();
  size_t next = 0;
  for (int64_t y = y0; y < y1; ++y) {
    while (next < edges.size() && edges[next].y0 <= y) {
      edges[next].start(y);
      active.push_back(&edges[next++]);
    }
    active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->y1 <= y; }),
                 active.end());
    cross.clear();
    for (Edge* e : active) {
      cross.push_back(Crossing{e->crossing(), e->dir});
      e->next();
    }
    // Rows cross a few edges: sorted in place.
    for (size_t i = 1; i < cross.size(); ++i)
      for (size_t j = i; j > 0 && cross[j] < cross[j - 1]; --j) std::swap(cross[j], cross[j - 1]);
    const size_t head = rows.size();
    rows.push_back(int(y));
    rows.push_back(0);
    int wind = 0;
    for (size_t i = 0; i < cross.size(); ++i) {
      bool was = fillMode == WINDING ? wind != 0 : (wind & 1) != 0;
      wind += fillMode == WINDING ? cross[i].dir : 1;
      bool now = fillMode == WINDING ? wind != 0 : (wind & 1) != 0;
      if (was == now) continue;
      int x = int(std::clamp<int64_t>(cross[i].x, -kCoordLimit, kCoordLimit));
      const bool open = rows.size() > head + 2;
      if (now) {
        if (open && rows.back() >= x) rows.pop_back();  // touching the previous span
        else rows.push_back(x);
      } else {
        if (rows.back() >= x) rows.pop_back();  // empty span
        else rows.push_back(x);
      }
    }
    if (rows.size() == head + 2) rows.resize(head);  // nothing in this row
    else rows[head + 1] = int(rows.size() - head - 2);
  }
  return rows;
}

}  // namespace gdi
