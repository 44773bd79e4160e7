// The outline of a custom skylight (style 806): the plan rectangle of its generated footprint
// parts (kind 61).
#pragma once

struct ObjectRecord;

inline constexpr int kSkylightRectangleStyle = 806;
inline constexpr int kSkylightPartKind = 61;

// The view rectangle (top, left, bottom, right) and 3D box (min y, min x, min z, max y, max x,
// max z) of the skylight's generated parts of kind 61, grown from 32000 / -32000; false (both
// untouched) when it has none. Either output may be null.
bool MeasureSkylightPartBounds(const ObjectRecord* skylight, float* viewRect, float* box);

// Replaces the object's outline by the four plan corners of the 3D box at height 0: (min x,
// min z), (max x, min z), (max x, max z), (min x, max z). Nothing when a corner cannot be made.
void SetRectangleOutline(ObjectRecord* object, const float* box);
