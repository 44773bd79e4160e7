// What a snap mode snaps to. The programs number their snap buttons alike (500 on), but a number
// means a different snap in each, so code that acts on a kind of snap asks the program's table
// (the profile's snap modes) for the mode's kind instead of comparing the number.
#pragma once

#include <cstdint>

enum class SnapKind : int8_t {
  kNone,
  kEndpoint,
  kOnSegment,
  kObjectCenter,
  kObjectCorner,
  kIntersection,
  kPerpendicular,
  kSegmentCenter,
  kSegmentOffset,
  kSegmentPercentage,
  kSegmentDistance,
};

// The program's snap modes: the first mode (500) and the kind of each mode from it on.
struct SnapModeTable {
  int32_t firstMode = 500;
  const SnapKind* kinds = nullptr;
  int32_t count = 0;
  constexpr int32_t LastMode() const { return firstMode + count - 1; }
  // kNone for a mode outside the table.
  constexpr SnapKind KindOf(int32_t mode) const {
    return kinds && mode >= firstMode && mode < firstMode + count ? kinds[mode - firstMode] : SnapKind::kNone;
  }
};
