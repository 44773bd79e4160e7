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
// The edge flag a face of four corners or fewer keeps of a corner's tag, as the tessellation
// copies it: 1 for a hidden edge, 0 for any other.
inline int16_t SmallFaceEdgeFlag(int16_t tag) { return tag == kHiddenEdgeTag ? 1 : 0; }
// The most corners of a self-crossing outline that is cut into triangles by ear clipping.
inline constexpr int32_t kMostEarClippedCorners = 2048;

// Appends the ear-clipping triangulation of the face to the face list and returns the list's
// head. The face's own edge flags are rewritten on the way (its corners numbered, clipped ones
// negated); the face is meant to be freed afterwards.
RenderFace* TriangulateFaceByEars(RenderFace* face, RenderFace* list);

// ----- the plain vertex-array form both the engine's render faces and the modeller's scene faces
// are cut through.

// How ear clipping works on an outline. Its x and y are multiplied by `scale` first, so that the
// inside tests of a small outline stay clear of float rounding; after `wrapLimit` rounds of the
// outline without finishing it gives up. 3D faces are projected onto the plane they lie most
// nearly across; faces already in view coordinates keep their x and y. A diagonal a-c is an ear
// when the point `diagonalShare` of the way from a to c lies inside the outline, and so does the
// point `cornerShare` of the way from b to that point, and (with `noCornerInside`) no outline
// corner lies inside the triangle.
struct EarClipOptions {
  float scale = 15.0f;
  int32_t wrapLimit = 50;
  bool dominantPlane = true;
  float diagonalShare = 1.0f / 3.0f;
  float cornerShare = 2.0f / 3.0f;
  bool noCornerInside = true;
};
// The render faces' ear clipping.
inline constexpr EarClipOptions kRenderFaceEarClip = {};

// Where the triangles of a polygon go: three vertex copies whose hiddenEdge says whether the edge
// from each to the next is an outline edge (0) or a cut (not 0).
using TriangleSink = void (*)(void* context, const OutlineVertex& a, const OutlineVertex& b, const OutlineVertex& c);

// Ear-clips the polygon of `count` vertices (normal: the face's plane normal, for the projection)
// into the sink. The vertices' hiddenEdge fields are used while it works (corner numbers; a
// vertex tagged kHiddenEdgeTag keeps its tag). False when it gave up after the wrap limit (the
// triangles found by then have been given) or could not start; true when it finished.
bool TriangulateVerticesByEars(OutlineVertex* vertices, int32_t count, const float normal[3],
                               const EarClipOptions& options, TriangleSink sink, void* context);

// The GLU tessellator over polygons of plain vertices, one tessellator for a run of polygons.
class VertexPolygonTessellator {
 public:
  VertexPolygonTessellator();
  ~VertexPolygonTessellator();
  VertexPolygonTessellator(const VertexPolygonTessellator&) = delete;
  VertexPolygonTessellator& operator=(const VertexPolygonTessellator&) = delete;
  bool Ready() const { return tess_ != nullptr; }
  // The triangles of the polygon into the sink, each vertex copied from the polygon with its
  // hiddenEdge set to 0 on an outline edge and kHiddenEdgeTag on a cut. False when the outline
  // crosses itself (the tessellator would have to invent a vertex there): the triangles given
  // before the crossing was met belong to the polygon, and the rest is the caller's to cut.
  bool Tessellate(const OutlineVertex* vertices, int32_t count, TriangleSink sink, void* context);

 private:
  void* tess_ = nullptr;
};

// True when the three 2D corners (x, y of the triangle's vertices) form an ear of the outline.
bool IsEarOfPolygon(const OutlineVertex* triangle, const OutlineVertex* outline, int32_t count,
                    const EarClipOptions& options = kRenderFaceEarClip);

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
