/*
 * Cuts a click's hit test on a floor down to the walls near it, while keeping the order in which
 * the floor's objects are tried. Build parts the objects into walls held by view rectangle and a
 * rest that is always tried; Candidates looks up the cells round the click and merges both runs.
 * While a WallDrawingHitIndex lives, IndexedFloor stands in PlanFloorHitCandidates, keeps a grid
 * for each layer asked for and builds it again when Fits turns it down. A null list leaves the hit
 * test to walk the whole floor.
 */
#include "tools/wall_hit_grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_hits.h"
#include "core/geometry/plan_zoom.h"
#include "core/records/selection.h"
#include "core/geometry/snap_rules.h"
#include "core/program/tool_state.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"

namespace {

// The first test is turned round so that NaN, which fails every comparison, also ends at -32767
// and never reaches the cell arithmetic.
float ClampToCanvas(float value) {
  if (!(value >= -32767.0f)) return -32767.0f;
  return value > 32767.0f ? 32767.0f : value;
}

bool SameFloats(const float* a, const float* b, size_t n) { return std::memcmp(a, b, n * sizeof(float)) == 0; }

// Cells a side at most, and the smallest cell, in pixels.
constexpr int32_t kMaxCells = 512;
constexpr double kMinCell = 8.0;

}  // namespace

// The six floats from tiltAngle on are compared as one run, so those fields must stay adjacent in
// ViewTransformState.
bool WallHitGrid::SameView() const {
  const ViewTransformState& v = ViewTransform;
  return zoom_ == ScaleToScreen(1.0f) && v.perspective == view_.perspective &&
         SameFloats(&v.tiltAngle, &view_.tiltAngle, 6) && SameFloats(v.origin, view_.origin, 3) &&
         v.perspectiveDistance == view_.perspectiveDistance && v.viewScale == view_.viewScale;
}

// Only the ends of the list are looked at, so the cost does not grow with the floor; the objects
// between them must stay as they are while a grid is in use. An empty floor has no last_ and never
// fits.
bool WallHitGrid::Fits(const LayerRecord* layer) const {
  return layer && layer == layer_ && layer->firstObject == first_ && last_ && !last_->next && SameView();
}

void WallHitGrid::Build(LayerRecord* layer) {
  *this = WallHitGrid{};
  layer_ = layer;
  view_ = ViewTransform;
  zoom_ = ScaleToScreen(1.0f);
  if (!layer || !layer->firstObject) return;
  first_ = layer->firstObject;
  ObjectRecord* o = layer->firstObject;
  while (o->next) o = o->next;
  last_ = o;
  for (; o; o = o->prev) order_.push_back(o);
  // Positions go up through both lists, which the merge in Candidates depends on.
  for (uint32_t i = 0; i < order_.size(); ++i) {
    ObjectRecord* w = order_[i];
    float v[4];
    // What the walk may turn away unseen: a wall with nothing under it and no box handles shown,
    // whose box bound lies away from the click (the hit test's first step).
    if (w->kind == ObjectKind::Wall && !w->firstChild && !IsObjectSelected(w) && BoundBoxViewExtents(w, v)) {
      gridded_.push_back(i);
      rects_.push_back({ClampToCanvas(v[0]), ClampToCanvas(v[1]), ClampToCanvas(v[2]), ClampToCanvas(v[3])});
    } else {
      always_.push_back(i);
    }
  }
  seen_.assign(rects_.size(), 0);
  if (rects_.empty()) return;
  double maxX = rects_[0].right, maxY = rects_[0].bottom;
  minX_ = rects_[0].left, minY_ = rects_[0].top;
  for (const Rect& r : rects_) {
    minX_ = std::min<double>(minX_, r.left), maxX = std::max<double>(maxX, r.right);
    minY_ = std::min<double>(minY_, r.top), maxY = std::max<double>(maxY, r.bottom);
  }
  const double width = maxX - minX_, height = maxY - minY_;
  // About one wall a cell.
  const double side = std::max(kMinCell, std::sqrt(std::max(width * height, 1.0) / double(rects_.size())));
  columns_ = std::clamp(int32_t(std::ceil(width / side)), 1, kMaxCells);
  rows_ = std::clamp(int32_t(std::ceil(height / side)), 1, kMaxCells);
  // A bound without width would make column divide by zero, so its single cell is given a width of
  // 1.
  cellW_ = width > 0 ? width / columns_ : 1.0;
  cellH_ = height > 0 ? height / rows_ : 1.0;
  auto column = [this](double x) { return std::clamp(int32_t(std::floor((x - minX_) / cellW_)), 0, columns_ - 1); };
  auto row = [this](double y) { return std::clamp(int32_t(std::floor((y - minY_) / cellH_)), 0, rows_ - 1); };
  // One slot more than there are cells: each count goes in one place late, and the running sum
  // turns counts into starts. Counts of 2, 0 and 3 become 0, 2, 2, 5, so the last cell runs from 2
  // up to 5.
  cellStart_.assign(size_t(columns_) * rows_ + 1, 0);
  auto forCells = [&](const Rect& r, auto&& step) {
    const int32_t c0 = column(r.left), c1 = column(r.right), r0 = row(r.top), r1 = row(r.bottom);
    for (int32_t y = r0; y <= r1; ++y)
      for (int32_t x = c0; x <= c1; ++x) step(size_t(y) * columns_ + x);
  };
  for (const Rect& r : rects_) forCells(r, [&](size_t cell) { ++cellStart_[cell + 1]; });
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellItems_.resize(cellStart_.back());
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (uint32_t i = 0; i < rects_.size(); ++i) forCells(rects_[i], [&](size_t cell) { cellItems_[fill[cell]++] = i; });
}

const std::vector<ObjectRecord*>& WallHitGrid::Candidates(int32_t x, int32_t y, int32_t grow) {
  out_.clear();
  found_.clear();
  // Wider by half a pixel than the hit test's own bound, which rounds the click's box.
  const double reach = double(grow) + 1.0;
  const double x0 = x - reach, x1 = x + reach, y0 = y - reach, y1 = y + reach;
  if (!rects_.empty() && x1 >= minX_ && y1 >= minY_ && x0 <= minX_ + cellW_ * columns_ &&
      y0 <= minY_ + cellH_ * rows_) {
    // A stamp equal to query_ means taken in this call, so seen_ needs clearing only when the
    // counter wraps to 0.
    if (++query_ == 0) std::fill(seen_.begin(), seen_.end(), 0), query_ = 1;
    const int32_t c0 = std::clamp(int32_t(std::floor((x0 - minX_) / cellW_)), 0, columns_ - 1);
    const int32_t c1 = std::clamp(int32_t(std::floor((x1 - minX_) / cellW_)), 0, columns_ - 1);
    const int32_t r0 = std::clamp(int32_t(std::floor((y0 - minY_) / cellH_)), 0, rows_ - 1);
    const int32_t r1 = std::clamp(int32_t(std::floor((y1 - minY_) / cellH_)), 0, rows_ - 1);
    for (int32_t r = r0; r <= r1; ++r)
      for (int32_t c = c0; c <= c1; ++c) {
        const size_t cell = size_t(r) * columns_ + c;
        for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          const uint32_t i = cellItems_[k];
          if (seen_[i] == query_) continue;
          seen_[i] = query_;
          const Rect& b = rects_[i];
          // A cell is coarser than the walls in it, so the rectangle itself decides; touching
          // edges count as near.
          if (x1 < b.left || b.right < x0 || y1 < b.top || b.bottom < y0) continue;
          found_.push_back(gridded_[i]);
        }
      }
    std::sort(found_.begin(), found_.end());
  }
  // Both runs are in the walk's order: merged, they keep it.
  size_t a = 0, g = 0;
  while (a < always_.size() || g < found_.size()) {
    const bool fromAlways = g == found_.size() || (a < always_.size() && always_[a] < found_[g]);
    out_.push_back(order_[fromAlways ? always_[a++] : found_[g++]]);
  }
  return out_;
}

namespace {

struct IndexState {
  int depth = 0;
  int32_t tool = -1;
  FloorHitCandidates before = nullptr;
  std::vector<std::unique_ptr<WallHitGrid>> grids;
};

IndexState& State() {
  static IndexState state;
  return state;
}

// The active tool must still be the one in force when the outermost index was made.
bool DrawsNewWall() {
  const SnapRules& rules = CurrentSnapRules();
  return ActiveToolId == State().tool && !SnapTemporarySelect &&
         ToolInRanges(ActiveToolId, rules.wallTools, rules.wallToolCount);
}

const std::vector<ObjectRecord*>* IndexedFloor(LayerRecord* layer, const ToolDragState* drag, int32_t grow) {
  IndexState& state = State();
  if (!layer || !drag || !DrawsNewWall()) return state.before ? state.before(layer, drag, grow) : nullptr;
  WallHitGrid* grid = nullptr;
  for (auto& g : state.grids)
    if (g->Layer() == layer) grid = g.get();
  if (!grid) {
    state.grids.push_back(std::make_unique<WallHitGrid>());
    grid = state.grids.back().get();
  }
  // A grid just made has no layer yet, so it fails Fits and is built here too.
  if (!grid->Fits(layer)) grid->Build(layer);
  return &grid->Candidates(drag->clickX, drag->clickY, grow);
}

}  // namespace

// Indexes may nest: only the outermost saves the hook and puts IndexedFloor in, as a second save
// would make IndexedFloor its own fallback and have it call itself without end.
WallDrawingHitIndex::WallDrawingHitIndex() {
  IndexState& state = State();
  if (state.depth++ > 0) return;
  state.tool = ActiveToolId;
  state.before = PlanFloorHitCandidates;
  PlanFloorHitCandidates = IndexedFloor;
}

WallDrawingHitIndex::~WallDrawingHitIndex() {
  IndexState& state = State();
  if (--state.depth > 0) return;
  PlanFloorHitCandidates = state.before;
  state.before = nullptr;
  state.tool = -1;
  // The grids hold plain pointers to the floor's objects, so none is kept past the outermost
  // index.
  state.grids.clear();
}
