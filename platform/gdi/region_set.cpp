// Regions as pixel sets: bands of rows, each with sorted half-open x intervals. The form
// is canonical (touching intervals and equal neighbouring bands are merged), so two
// regions hold the same pixels exactly when their bands are equal.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace gdi {
namespace {

// Combines two interval lists under a boolean operation.
void combineRow(const std::vector<int>* a, const std::vector<int>* b, int mode, std::vector<int>& out) {
  // Walks the ends of both lists from left to right, flipping an inside flag at each one. For {0,
  // 10} and {5, 15} under RGN_AND, the result turns on at 5 and off at 10, giving {5, 10}.
  out.clear();
  size_t i = 0, j = 0;
  // A null list stands for a row without pixels.
  size_t na = a ? a->size() : 0, nb = b ? b->size() : 0;
  bool inA = false, inB = false, inOut = false;
  while (i < na || j < nb) {
    int xa = i < na ? (*a)[i] : INT32_MAX;
    int xb = j < nb ? (*b)[j] : INT32_MAX;
    int x = std::min(xa, xb);
    // Ends at the same x are taken from both lists before the mode is applied, so {0, 5} or {5,
    // 10} has no break at 5.
    if (xa == x) { inA = !inA; ++i; }
    if (xb == x) { inB = !inB; ++j; }
    bool now = false;
    switch (mode) {
      case RGN_AND: now = inA && inB; break;
      case RGN_OR: now = inA || inB; break;
      case RGN_XOR: now = inA != inB; break;
      case RGN_DIFF: now = inA && !inB; break;
      default: now = inA; break;
    }
    if (now != inOut) {
      if (now && !out.empty() && out.back() == x) out.pop_back();  // touching: merge
      else out.push_back(x);
      inOut = now;
    }
  }
}

// Only the last band is compared, so bands must arrive from top to bottom. Rows 0 to 5 followed by
// rows 5 to 8 with the same intervals become one band, 0 to 8.
void appendBand(Region& r, int y0, int y1, const std::vector<int>& xs) {
  if (xs.empty() || y0 >= y1) return;
  if (!r.bands.empty() && r.bands.back().y1 == y0 && r.bands.back().xs == xs) {
    r.bands.back().y1 = y1;
    return;
  }
  r.bands.push_back(Band{y0, y1, xs});
}

}  // namespace

// The band order gives top and bottom directly, but left and right need a look at every band. A
// band without intervals would break front() and back(); appendBand drops those.
RECT Region::box() const {
  if (bands.empty()) return RECT{0, 0, 0, 0};
  RECT r{INT32_MAX, bands.front().y0, INT32_MIN, bands.back().y1};
  for (const Band& b : bands) {
    r.left = std::min<LONG>(r.left, b.xs.front());
    r.right = std::max<LONG>(r.right, b.xs.back());
  }
  return r;
}

int Region::complexity() const {
  if (bands.empty()) return NULLREGION;
  // This relies on merged bands: a rectangle kept as two equal bands would count as complex.
  return (bands.size() == 1 && bands[0].xs.size() == 2) ? SIMPLEREGION : COMPLEXREGION;
}

const Band* Region::bandAt(int y) const {
  // Finds the first band that ends below y; the y0 test then rejects a y in the gap above that
  // band. The pointer returned is good until bands changes.
  auto it = std::upper_bound(bands.begin(), bands.end(), y, [](int v, const Band& b) { return v < b.y1; });
  if (it == bands.end() || y < it->y0) return nullptr;
  return &*it;
}

bool Region::contains(int x, int y) const {
  const Band* b = bandAt(y);
  if (!b) return false;
  auto it = std::upper_bound(b->xs.begin(), b->xs.end(), x);
  // An odd number of ends at or before x means inside. With {0, 5, 8, 12}, x = 5 has passed two
  // ends and is outside, while x = 8 has passed three and is inside.
  return ((it - b->xs.begin()) & 1) != 0;
}

bool Region::intersectsRect(const RECT& r) const {
  if (r.left >= r.right || r.top >= r.bottom) return false;
  for (const Band& b : bands) {
    if (b.y1 <= r.top || b.y0 >= r.bottom) continue;
    for (size_t i = 0; i < b.xs.size(); i += 2)
      if (b.xs[i] < r.right && b.xs[i + 1] > r.left) return true;
  }
  return false;
}

void Region::setRect(int l, int t, int r, int b) {
  bands.clear();
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (l == r || t == b) return;
  bands.push_back(Band{t, b, {l, r}});
}

void Region::offset(int dx, int dy) {
  for (Band& b : bands) {
    // The sum is made in 64 bits, so it cannot overflow before it is clamped.
    b.y0 = clampCoord(int64_t(b.y0) + dy);
    b.y1 = clampCoord(int64_t(b.y1) + dy);
    for (int& x : b.xs) x = clampCoord(int64_t(x) + dx);
  }
  // Clamping can squeeze bands or intervals to nothing: rebuild the canonical form.
  Region copy = std::move(*this);
  *this = combine(copy, Region(), RGN_OR);
}

bool Region::operator==(const Region& o) const {
  if (bands.size() != o.bands.size()) return false;
  for (size_t i = 0; i < bands.size(); ++i)
    if (bands[i].y0 != o.bands[i].y0 || bands[i].y1 != o.bands[i].y1 || bands[i].xs != o.bands[i].xs) return false;
  return true;
}

Region rectRegion(int l, int t, int r, int b) {
  Region g;
  g.setRect(l, t, r, b);
  return g;
}

Region combine(const Region& a, const Region& b, int mode) {
  if (mode == RGN_COPY) return a;
  // The edges of all bands cut the rows into slabs in which neither input changes, so one
  // combineRow call serves a whole slab. Rows 0 to 10 and 5 to 15 give the slabs 0 to 5, 5 to 10
  // and 10 to 15.
  std::vector<int> ys;
  ys.reserve((a.bands.size() + b.bands.size()) * 2);
  for (const Band& x : a.bands) { ys.push_back(x.y0); ys.push_back(x.y1); }
  for (const Band& x : b.bands) { ys.push_back(x.y0); ys.push_back(x.y1); }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  Region out;
  std::vector<int> row;
  size_t ia = 0, ib = 0;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    int y0 = ys[k], y1 = ys[k + 1];
    while (ia < a.bands.size() && a.bands[ia].y1 <= y0) ++ia;
    while (ib < b.bands.size() && b.bands[ib].y1 <= y0) ++ib;
    // A band that starts at or above y0 covers the whole slab, since its own edges are among the
    // cuts.
    const std::vector<int>* ra = (ia < a.bands.size() && a.bands[ia].y0 <= y0) ? &a.bands[ia].xs : nullptr;
    const std::vector<int>* rb = (ib < b.bands.size() && b.bands[ib].y0 <= y0) ? &b.bands[ib].xs : nullptr;
    if (!ra && !rb) continue;
    combineRow(ra, rb, mode, row);
    appendBand(out, y0, y1, row);
  }
  return out;
}

// Rows must come in ascending y. Equal neighbouring rows join into one band, and an empty row
// leaves a gap.
void RegionBuilder::addRow(int y, const std::vector<int>& xs) { appendBand(r_, y, y + 1, xs); }

Region RegionBuilder::finish() { return std::move(r_); }

}  // namespace gdi
