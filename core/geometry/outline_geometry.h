// Lengths, points and surface patches over the edges of object outlines. An edge runs from
// a point P to its successor Q along the cubic Hermite curve from P's position (tangent P's
// out-handle) to Q's position (tangent Q's in-handle); it is straight when both handles are
// zero.
#pragma once

#include "core/geometry/geometry.h"
#include "core/records/outline.h"

// The edge curve at t. Nothing when P, Q, x or y is null; z may be null.
void EvaluateCurveEdge(const OutlinePoint* p, const OutlinePoint* q, float t, float* x, float* y, float* z);

// Plan length of the edge; 0 when a pointer is null.
float CurveSegmentLength(const ObjectRecord* object, const OutlinePoint* p, const OutlinePoint* q);

// Plan length of a one-row outline of a wall, pathway, edging, fence, retaining wall,
// staircase or railing kind (with its closing edge when closed); 0 for any other object.
float OutlineLength(const ObjectRecord* object);

// The plan point (x, z) at a distance along the edge. A straight edge answers false beyond
// its end but still writes the point there. A curved edge shorter than the distance leaves
// out unchanged, answers false and stores the rest in EdgeLeftoverDistance.
bool PointAtDistanceOnEdge(const OutlinePoint* p, const OutlinePoint* q, float out[2], float distance);

// The geometry matrices of the patch over the points A, B, C, D (flag 0: handles; 1: fourth
// triples) and the coefficient matrices M G M^T. Nothing when a pointer is null.
void BuildPatchCoefficients(float* gx, float* gy, float* gz, const float* m, const float* mt, float* scratch,
                            float* cx, float* cy, float* cz, const OutlinePoint* a, const OutlinePoint* b,
                            const OutlinePoint* c, const OutlinePoint* d, int flag);
