// Splitting render faces into triangles and the planar polygon tests the ear clipping, the plan
// hit tests, terrain trimming and the plant fill use. Faces of up to four corners stay whole;
// larger ones go through the GLU tessellator, or through ear clipping when the tessellator would
// have to invent a vertex (a self-crossing outline).
//
// Hidden edges: on faces handed in only the flag 10000 hides the edge from a vertex to the next;
// on faces made here any flag that is not 0 hides it.
#pragma once

#include <cstdint>

#include "view3d/render_items.h"

inline constexpr int16_t kHiddenEdgeTag = 10000;
// The most corners of a self-crossing outline that is cut into triangles by ear clipping.
inline constexpr int32_t kMostEarClippedCorners = 2048;

// Appends the ear-clipping triangulation of the face to the face list and returns the list's
// head. The face's own edge flags are rewritten on the way (its corners numbered, clipped ones
// negated); the face is meant to be freed afterwards.
RenderFace* TriangulateFaceByEars(RenderFace* face, RenderFace* list);

// True when the three 2D corners (x, y of the triangle's vertices) form an ear of the outline.
bool IsEarOfPolygon(const OutlineVertex* triangle, const OutlineVertex* outline, int32_t count);

// 1 when (px, py) lies inside the polygon of the vertices' x and y by the crossing count, else 0.
// An edge is crossed when py is above its lower end and at most its upper end, px at most its
// larger x and at most where the edge passes height py; horizontal edges never count.
int16_t IsPointInVertexPolygon(float px, float py, const OutlineVertex* vertices, int32_t count);

// True when the segment p-q crosses the segment from the triangle's first corner to its third,
// strictly inside both segments' boxes; segments sharing an end and collinear ones never cross.
bool SegmentsOverlap2D(const OutlineVertex* p, const OutlineVertex* q, const OutlineVertex* triangle);

// The box of a segment (minimum x, minimum y, maximum x, maximum y), widened by 0.5 on either
// side in an axis in which the segment has no extent.
void SegmentBoundingBox(const OutlineVertex* p, const OutlineVertex* q, float box[4]);
