// Polygon scan conversion: a pixel is inside when its centre is, under the fill rule;
// a centre exactly on an edge belongs to the edge's right-hand side (top-left rule).
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace gdi {
namespace {

struct Edge {
  int64_t x0, y0, x1, y1;  // y0 < y1
  int dir;
};

int64_t ceilDiv64(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

}  // namespace

void scanPolygon(const POINT* pts, const int* counts, int polys, int fillMode, int yMin, int yMax,
                 const std::function<void(int, const std::vector<int>&)>& emit) {
  std::vector<Edge> edges;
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
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  int64_t y0 = std::max<int64_t>(lo, yMin), y1 = std::min<int64_t>(hi, yMax);
  std::vector<const Edge*> active;
  std::vector<std::pair<int64_t, int>> cross;
  std::vector<int> xs;
  size_t next = 0;
  for (int64_t y = y0; y < y1; ++y) {
    while (next < edges.size() && edges[next].y0 <= y) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->y1 <= y; }),
                 active.end());
    cross.clear();
    for (const Edge* e : active) {
      if (e->y0 > y) continue;
      int64_t d = 2 * (e->y1 - e->y0);
      int64_t num = (2 * y + 1 - 2 * e->y0) * (e->x1 - e->x0);
      cross.emplace_back(ceilDiv64(2 * e->x0 * d + 2 * num - d, 2 * d), e->dir);
    }
    std::sort(cross.begin(), cross.end());
    xs.clear();
    int wind = 0;
    for (size_t i = 0; i < cross.size(); ++i) {
      bool was = fillMode == WINDING ? wind != 0 : (wind & 1) != 0;
      wind += fillMode == WINDING ? cross[i].second : 1;
      bool now = fillMode == WINDING ? wind != 0 : (wind & 1) != 0;
      if (was == now) continue;
      int x = int(std::clamp<int64_t>(cross[i].first, -kCoordLimit, kCoordLimit));
      if (now) {
        if (!xs.empty() && xs.back() >= x) xs.pop_back();  // touching the previous span
        else xs.push_back(x);
      } else {
        if (xs.back() >= x) xs.pop_back();  // empty span
        else xs.push_back(x);
      }
    }
    if (!xs.empty()) emit(int(y), xs);
  }
}

}  // namespace gdi
