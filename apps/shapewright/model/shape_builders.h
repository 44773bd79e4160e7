// The builders that turn what a drawing tool drew into model objects: closed and open paths from
// arrays of points and their curve tangents (one row, or two for a prism or a plane pulled to a
// depth), paths built point by point, the regular polygon and arc outlines the tools copy their
// points from, and the grid patch. Every builder gives the new object its extents; the path
// builders also its facing, texture mapping and row values.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/model_records.h"

using ModelTriple = float[3];

// With settings, the object's colour and fill colour are the settings' fill colour and its line
// width and pen style the settings'; without, white on black, width 1, pen style 6.
ModelObject* BuildObjectFromPoints(const ModelTriple* positions1, const ModelTriple* positions2,
                                   const ModelTriple* inHandles1, const ModelTriple* outHandles1,
                                   const ModelTriple* inHandles2, const ModelTriple* outHandles2, int32_t count,
                                   ModelLayer* layer, const ModelSettings* settings, int16_t kind, uint8_t closed);
// Kind 8, closed; facing, mapping and row values.
ModelObject* BuildClosedPath(const ModelTriple* positions1, const ModelTriple* positions2,
                             const ModelTriple* inHandles1, const ModelTriple* outHandles1,
                             const ModelTriple* inHandles2, const ModelTriple* outHandles2, int32_t count,
                             ModelLayer* layer, const ModelSettings* settings);
// Kind 9, open; mapping and row values.
ModelObject* BuildOpenPath(const ModelTriple* positions1, const ModelTriple* positions2,
                           const ModelTriple* inHandles1, const ModelTriple* outHandles1,
                           const ModelTriple* inHandles2, const ModelTriple* outHandles2, int32_t count,
                           ModelLayer* layer, const ModelSettings* settings);

// The temporary regular polygon (kind 4, closed, on the layer) of `sides` points on the circle
// about (cx, cy) through (px, py) in the local frame, z = depth; the last point falls on (px, py).
// Fewer than three sides make a triangle. The caller frees it.
ModelObject* BuildRegularPolygon(float cx, float cy, float px, float py, ModelLayer* layer, int32_t sides,
                                 const ModelSettings* settings, float depth);
// The temporary arc (kind 5, on no layer) of the ellipse inscribed in the rectangle, from
// startAngle + sweep down to startAngle (degrees), its points carrying circular tangents, turned
// into the draw plane (1 front, 2 floor, 3 side). Null for an empty rectangle; no points for a
// zero sweep. The caller frees it.
ModelObject* BuildArcOutline(float left, float top, float right, float bottom, float startAngle, float sweepAngle,
                             float depth, int16_t plane);

// A path built point by point while the user clicks: step 1 starts a one-point open path on the
// layer, step 2 adds a point, step 3 finishes it (selected). Returns the object being built;
// null without a layer, and steps 2 and 3 do nothing without the object.
ModelObject* BuildPolylineStep(ModelObject* object, float x, float y, float z, ModelLayer* layer, int16_t step,
                               const ModelSettings* settings);
// The same, the finished path smoothed into a curve on the draw plane (1 front, 2 floor, 3 side).
ModelObject* BuildCurveStep(ModelObject* object, float x, float y, float z, ModelLayer* layer, int16_t step,
                            const ModelSettings* settings, int16_t plane);

// The "Grid Patch" mesh on the active layer: rows + 1 rows of columns + 1 points, cells of the
// given size in the design's unit, centred on the origin of the draw plane. Null without an
// active design, settings or layer, or for a count below one or over 1000.
ModelObject* BuildGridPatchObject(int32_t columns, int32_t rows, float cellWidth, float cellHeight);
