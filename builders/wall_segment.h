// The parameters of a wall segment, kept in the outline point at which the segment starts: the
// WallStyle, the five floats (base height, pitch A, pitch B, height C, height D; heights in design
// units, pitches as rise per 12) and the segment elevation.
#pragma once

#include "core/records/design.h"
#include "core/records/outline.h"

#include <bit>
#include <cstdint>

enum WallSegmentValue : int {
  kWallBaseHeight = 0,
  kWallPitchA = 1,
  kWallPitchB = 2,
  kWallHeightC = 3,
  kWallHeightD = 4,
};

inline int32_t WallStyleOf(const OutlinePoint* p) { return p->value; }
inline void SetWallStyle(OutlinePoint* p, int32_t style) { p->value = style; }
inline float WallSegmentFloat(const OutlinePoint* p, WallSegmentValue which) {
  return std::bit_cast<float>(p->values[which]);
}
inline void SetWallSegmentFloat(OutlinePoint* p, WallSegmentValue which, float v) {
  p->values[which] = std::bit_cast<int32_t>(v);
}

// The shape of a segment's top as its start point keeps it: the WallStyle, the top's height at
// the start (A), at the end (B) and at the peak, all in design units, and the pitch on the A side
// and on the B side (rise per 12).
struct WallTopProfile {
  int32_t style;
  float heightA;
  float heightB;
  float peakHeight;
  float pitchA;
  float pitchB;
};
inline WallTopProfile WallTopProfileOf(const OutlinePoint* a) {
  return {WallStyleOf(a),
          WallSegmentFloat(a, kWallBaseHeight),
          WallSegmentFloat(a, kWallHeightC),
          WallSegmentFloat(a, kWallHeightD),
          WallSegmentFloat(a, kWallPitchA),
          WallSegmentFloat(a, kWallPitchB)};
}

// The per-kind floats of a wall record.
inline constexpr int kWallAutoFlooringDepth = 2;
inline constexpr int kWallFootingWidth = 3;

// Calls visit on every object of the floor when the floor is shown (walls are picked by the
// callee).
template <typename Visit>
void ForEachObjectOfShownFloor(LayerRecord* floor, Visit visit) {
  if (!floor || !floor->shown) return;
  for (ObjectRecord* o = floor->firstObject; o; o = o->next) visit(o);
}
