// The outline of a skylight that keeps the rectangle of its generated parts (style 806).
#pragma once

struct ObjectRecord;

inline constexpr int kSkylightRectangleStyle = 806;
inline constexpr int kSkylightPartKind = 61;

// The view rectangle (top, left, bottom, right) and plan rectangle (min x, min z, max x, max z)
// of the skylight's generated parts of kind 61; false (bounds untouched) when it has none.
bool MeasureSkylightPartBounds(const ObjectRecord* skylight, float* viewBounds, float* planBounds);

// Replaces the skylight's outline by the four corners of the plan rectangle (min x, min z,
// max x, max z), at the height of its first point. Nothing when a corner cannot be made.
void SetRectangleOutline(ObjectRecord* skylight, const float* planBounds);
