// The plane geometry the modeller's operations, drawing and 3D view share: the slope and meeting
// point of 2D lines (the engine's line maths with the modeller's tolerances: a line is vertical
// within half a unit either way, slopes within 0.1 are parallel and meet at the first line's
// second point), the scaled normal of the plane through three points, and the axis plane three
// points span best.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/model_records.h"
#include "core/geometry/outline_vertices.h"

// kVerticalSlope (1234567) when |x2 - x1| < 0.5.
float LineSlope2D(float x1, float y1, float x2, float y2);
void IntersectLines2D(const float p1[2], const float p2[2], const float p3[2], const float p4[2], float* x, float* y);
// 1 front (x-y), 2 floor (x-z), 3 side (z-y): across the smallest range of the three positions.
int16_t ChooseProjectionPlane(const ModelPoint* a, const ModelPoint* b, const ModelPoint* c);
// Whether the three positions turn counter-clockwise as their best axis plane shows them.
bool IsCounterClockwiseInBestPlane(const ModelPoint* a, const ModelPoint* b, const ModelPoint* c);
// The normal of the plane through the three positions with its largest component |s| (negated for
// a counter-clockwise turn); false for points on one line.
bool ScalePlaneNormal(float s, const ModelPoint* p1, const ModelPoint* p2, const ModelPoint* p3, float normal[3]);

// A view coordinate made whole, as the design views draw, hit and read out their points: kept
// within 32767 either way, 0.5 added and the fraction cut toward zero.
int32_t RoundToViewUnit(float value);

// Even-odd rule over the vertices' x and y (the engine's crossing count).
bool IsPointInVertexPolygonForModeller(const OutlineVertex* vertices, int32_t count, float x, float y);
