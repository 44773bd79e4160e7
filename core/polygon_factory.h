// Point-list objects made from arrays of coordinates.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;

// A closed object of kind 8 whose first row takes the positions and handles (arrays of x, y, z
// per point) and, when the second-row arrays are given, a second row; with the flag's low byte
// set it takes the active design's plan drawing style, else line width 1 and pen style 6. It is
// appended to the floor, its row count, row values and extents set. Null when an array, the
// floor or memory is missing, or for a count outside 1 .. the point bound.
ObjectRecord* CreatePolygonObject(const float* positions, const float* secondPositions, const float* inHandles,
                                  const float* outHandles, const float* secondInHandles,
                                  const float* secondOutHandles, int32_t count, LayerRecord* floor, int32_t flag);
