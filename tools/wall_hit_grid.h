// The walls of a floor as a uniform grid of their boxes' view rectangles. While a wall tool draws
// a new wall, every move hit-tests the plan under the pointer twice (the object snap and the wall
// pick-up), and each test walked every object of the floor; the grid gives the walk only the
// objects whose rectangles lie near the pointer, with every object it does not hold, in the
// walk's order, so that every hit is the one the whole walk finds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/geometry/view_transform.h"

struct LayerRecord;
struct ObjectRecord;

class WallHitGrid {
 public:
  // Made from the floor's objects under the view in force: the walls without children that are
  // not selected go into the grid by the bound of their box's view rectangle, and every other
  // object is given to every test.
  void Build(LayerRecord* layer);
  // True when made for this floor under the view in force and the floor's list still begins and
  // ends with the objects it did.
  bool Fits(const LayerRecord* layer) const;
  // The floor's objects, the last drawn first, that a click at (x, y) with boxes grown by `grow`
  // may reach; the list is kept until the next call.
  const std::vector<ObjectRecord*>& Candidates(int32_t x, int32_t y, int32_t grow);
  const LayerRecord* Layer() const { return layer_; }
  // How many objects are in the grid and how many are given to every test.
  size_t GriddedCount() const { return rects_.size(); }
  size_t AlwaysCount() const { return always_.size(); }

 private:
  struct Rect {
    float top, left, bottom, right;
  };
  bool SameView() const;

  const LayerRecord* layer_ = nullptr;
  const ObjectRecord* first_ = nullptr;
  const ObjectRecord* last_ = nullptr;
  ViewTransformState view_{};
  float zoom_ = 0.0f;
  std::vector<ObjectRecord*> order_;     // the walk's order: the last drawn first
  std::vector<uint32_t> always_;         // positions in order_ tested at every click
  std::vector<uint32_t> gridded_;        // positions in order_ of the gridded walls
  std::vector<Rect> rects_;              // their rectangles, clamped as the hit test clamps them
  std::vector<uint32_t> cellStart_;      // cells' runs in cellItems_ (columns, then rows)
  std::vector<uint32_t> cellItems_;      // indices into rects_, ascending in each cell
  std::vector<uint32_t> seen_;           // the query that last took each gridded wall
  uint32_t query_ = 0;
  int32_t columns_ = 0, rows_ = 0;
  double minX_ = 0, minY_ = 0, cellW_ = 1, cellH_ = 1;
  std::vector<uint32_t> found_;
  std::vector<ObjectRecord*> out_;
};

// The index a drag's moves use is WallDrawingHitIndex (tools/plan_drag_protocol.h).
