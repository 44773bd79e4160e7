// Test helpers for the leaf builders: where a leaf's parts must lie, worked out from the free and
// hinge ends the leaf line gives after its rounding steps.
#pragma once

#include "core/testing/object_fixture.h"

#include <cmath>
#include <initializer_list>
#include <vector>

// The ends of a leaf in plan x and z, its bottom y and the half thickness of its solid parts.
struct ExpectedLeaf {
  float freeX, freeZ, hingeX, hingeZ;
  float bottomY;
  float halfThickness;
  double Length() const { return std::hypot(hingeX - freeX, hingeZ - freeZ); }
  // (t, d, h): t from the free end towards the hinge end, d across (along the leaf direction
  // + 90 degrees, that is (uz, -ux) in x and z), h up from the leaf bottom.
  XYZ At(double t, double d, double h) const {
    const double lf = Length();
    const double ux = lf > 0 ? (hingeX - freeX) / lf : 1.0;
    const double uz = lf > 0 ? (hingeZ - freeZ) / lf : 0.0;
    return {static_cast<float>(freeX + t * ux + d * uz), static_cast<float>(bottomY - h),
            static_cast<float>(freeZ + t * uz - d * ux)};
  }
};

// One part of a leaf: a solid box between t0 and t1 and heights h0 and h1 (rows of four corners
// (t0, +d), (t1, +d), (t1, -d), (t0, -d)), or a flat strip in the middle plane whose rows are
// (t0, t1) at h0 and then at h1.
struct ExpectedLeafPart {
  int16_t kind;
  bool box;
  double t0, t1, h0, h1;
};

inline ExpectedLeafPart LeafBox(double t0, double t1, double h0, double h1) { return {20, true, t0, t1, h0, h1}; }
inline ExpectedLeafPart LeafFlat(int16_t kind, double t0, double t1, double h0, double h1) {
  return {kind, false, t0, t1, h0, h1};
}

inline std::vector<XYZ> ExpectedPoints(const ExpectedLeaf& leaf, const ExpectedLeafPart& part) {
  const double d = leaf.halfThickness;
  if (!part.box)
    return {leaf.At(part.t0, 0, part.h0), leaf.At(part.t1, 0, part.h0), leaf.At(part.t0, 0, part.h1),
            leaf.At(part.t1, 0, part.h1)};
  std::vector<XYZ> v;
  for (double h : {part.h0, part.h1})
    for (XYZ p : {leaf.At(part.t0, d, h), leaf.At(part.t1, d, h), leaf.At(part.t1, -d, h), leaf.At(part.t0, -d, h)})
      v.push_back(p);
  return v;
}

// The parts of a panelled leaf of height hl: hinge stile, latch stile, four rails, with a centre
// stile cut by the rails when its half width is not 0, then the infill panel.
inline std::vector<ExpectedLeafPart> PanelledLeafParts(double lf, double hl, double stile, double centre,
                                                       bool centreStile) {
  const double rails[4][2] = {{0, 0.11}, {0.40, 0.49}, {0.78, 0.84}, {0.94, 1}};
  std::vector<ExpectedLeafPart> v = {LeafBox(lf, lf - stile, 0, hl), LeafBox(0, stile, 0, hl)};
  for (const auto& r : rails) v.push_back(LeafBox(stile, lf - stile, r[0] * hl, r[1] * hl));
  if (centreStile)
    for (int i = 0; i < 3; ++i)
      v.push_back(LeafBox(lf / 2 + centre, lf / 2 - centre, rails[i][1] * hl, rails[i + 1][0] * hl));
  v.push_back(LeafFlat(128, lf, 0, hl, 0));
  return v;
}
