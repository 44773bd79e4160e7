#include "view3d/tessellation.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/geometry.h"
#include "platform/gl/gl.h"

namespace {

// One corner handed to the tessellator; its address is the vertex data GLU gives back.
struct TessCornerRecord {
  const OutlineVertex* vertices;
  int32_t index;
  GLdouble coords[3];
};

// The state of one VertexPolygonTessellator::Tessellate call.
struct TessellationState {
  GLenum primitive;
  int32_t count;
  OutlineVertex a, b, c;
  bool newVertex;
  GLboolean edgeFlag;
  TriangleSink sink;
  void* context;
};
TessellationState Tess = {};

// The engine's render faces: the triangles of one item, appended to a list.
struct RenderFaceSink {
  RenderFace* head;
  RenderFace* tail;
  const float* normal;
  TrianglePool* pool;  // where the call's triangles come from; null outside an item's run
};

void AppendFace(RenderFace*& head, RenderFace*& tail, RenderFace* face) {
  face->prev = tail;
  face->next = nullptr;
  if (tail)
    tail->next = face;
  else
    head = face;
  tail = face;
}

RenderFace* LastFace(RenderFace* face) {
  while (face && face->next) face = face->next;
  return face;
}

bool CornersAreNear(const RenderFace* face) {
  for (int32_t i = 0; i < face->count; ++i) {
    const OutlineVertex& v = face->vertices[i];
    for (float c : {v.x, v.y, v.z})
      if (!std::isfinite(c) || std::fabs(c) > kFarthestFaceCoordinate) return false;
  }
  return true;
}

// A copy of a small face with its tags turned into hidden-edge flags; null when memory runs out.
RenderFace* CopySmallFace(const RenderFace* face) {
  auto* vertices = static_cast<OutlineVertex*>(std::malloc(sizeof(OutlineVertex) * size_t(face->count)));
  if (!vertices) return nullptr;
  for (int32_t i = 0; i < face->count; ++i) {
    vertices[i] = face->vertices[i];
    vertices[i].hiddenEdge = SmallFaceEdgeFlag(face->vertices[i].hiddenEdge);
  }
  RenderFace* copy = NewRenderFace(vertices, face->count, face->normal[0], face->normal[1], face->normal[2]);
  if (!copy) std::free(vertices);
  return copy;
}

// A triangle of the corners; none (null) when they lie on one line or are no numbers: the
// tessellator and the ear clipping cut such slivers where an outline doubles back on itself, and
// they are nothing to draw.
RenderFace* Triangle(const OutlineVertex& a, const OutlineVertex& b, const OutlineVertex& c, const float* normal,
                     TrianglePool* pool) {
  const OutlineVertex corners[3] = {a, b, c};
  if (!IsSoundFace(corners, 3)) return nullptr;
  if (pool) return pool->NewTriangle(a, b, c, normal[0], normal[1], normal[2]);
  auto* vertices = static_cast<OutlineVertex*>(std::malloc(sizeof(OutlineVertex) * 3));
  if (!vertices) return nullptr;
  vertices[0] = a;
  vertices[1] = b;
  vertices[2] = c;
  RenderFace* face = NewRenderFace(vertices, 3, normal[0], normal[1], normal[2]);
  if (!face) std::free(vertices);
  return face;
}

void AppendRenderTriangle(void* context, const OutlineVertex& a, const OutlineVertex& b, const OutlineVertex& c) {
  auto* sink = static_cast<RenderFaceSink*>(context);
  if (RenderFace* face = Triangle(a, b, c, sink->normal, sink->pool)) AppendFace(sink->head, sink->tail, face);
}

void EmitTriangle() {
  if (Tess.sink) Tess.sink(Tess.context, Tess.a, Tess.b, Tess.c);
}

void TessBeginCallback(GLenum type) {
  Tess.primitive = type;
  Tess.count = 0;
}

void TessEdgeFlagCallback(GLboolean flag) { Tess.edgeFlag = flag; }

void TessCombineCallback(GLdouble[3], void*[4], GLfloat[4], void** out) {
  Tess.newVertex = true;
  *out = nullptr;
}

void TessErrorCallback(GLenum) {}

void TessEndCallback() {
  Tess.primitive = 0;
  Tess.count = 0;
}

void TessVertexCallback(void* data) {
  const auto* record = static_cast<const TessCornerRecord*>(data);
  if (Tess.newVertex || !record || !record->vertices) return;
  OutlineVertex v = record->vertices[record->index];
  v.hiddenEdge = Tess.edgeFlag ? 0 : kHiddenEdgeTag;
  switch (Tess.primitive) {
    case GL_TRIANGLES:
      if (Tess.count == 0) {
        Tess.a = v;
        Tess.count = 1;
      } else if (Tess.count == 1) {
        Tess.b = v;
        Tess.count = 2;
      } else {
        Tess.c = v;
        EmitTriangle();
        Tess.count = 0;
      }
      break;
    case GL_TRIANGLE_STRIP:
      if (Tess.count < 2) {
        (Tess.count == 0 ? Tess.a : Tess.b) = v;
        ++Tess.count;
      } else if (Tess.count == 2) {
        Tess.c = v;
        EmitTriangle();
        Tess.count = 3;
      } else if (Tess.count == 3) {
        Tess.a = Tess.c;
        Tess.c = v;
        EmitTriangle();
        Tess.count = 4;
      } else {
        Tess.b = Tess.c;
        Tess.c = v;
        EmitTriangle();
        Tess.count = 3;
      }
      break;
    case GL_TRIANGLE_FAN:
      if (Tess.count < 2) {
        (Tess.count == 0 ? Tess.a : Tess.b) = v;
        ++Tess.count;
      } else if (Tess.count == 2) {
        Tess.c = v;
        EmitTriangle();
        Tess.count = 3;
      } else {
        Tess.b = Tess.c;
        Tess.c = v;
        EmitTriangle();
      }
      break;
    default:
      break;
  }
}

using GluCallback = void (*)();

// The outline's corner numbers i and j (1-based, negated when clipped) are neighbours.
int16_t EdgeFlagBetween(int16_t i, int16_t j, int32_t n) {
  const int32_t a = std::abs(int32_t(i)), b = std::abs(int32_t(j));
  const bool neighbours = std::abs(a - b) == 1 || (a == 1 && b == n) || (a == n && b == 1);
  return neighbours ? 0 : 1;
}

int32_t NextUnclipped(const OutlineVertex* corners, int32_t n, int32_t from) {
  int32_t k = from;
  for (int32_t step = 0; step < n; ++step) {
    k = (k + 1) % n;
    if (corners[k].hiddenEdge >= 0) return k;
  }
  return from;
}

// The point a third of the way, or any share, from (x1, y1) to (x2, y2).
OutlineVertex PointAlong(const OutlineVertex& from, const OutlineVertex& to, float share) {
  float length = 0.0f;
  const float angle = PolarFromPoints(from.x, from.y, to.x, to.y, &length);
  float dx = 0.0f, dy = 0.0f;
  OffsetByPolar(angle, length * share, &dx, &dy);
  OutlineVertex p = {};
  p.x = from.x + dx;
  p.y = from.y + dy;
  return p;
}

}  // namespace

VertexPolygonTessellator::VertexPolygonTessellator() {
  GLUtesselator* tess = gluNewTess();
  tess_ = tess;
  if (!tess) return;
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<GluCallback>(&TessVertexCallback));
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<GluCallback>(&TessBeginCallback));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<GluCallback>(&TessEndCallback));
  gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<GluCallback>(&TessCombineCallback));
  gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<GluCallback>(&TessErrorCallback));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<GluCallback>(&TessEdgeFlagCallback));
  gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, 0);
}

VertexPolygonTessellator::~VertexPolygonTessellator() {
  if (tess_) gluDeleteTess(static_cast<GLUtesselator*>(tess_));
}

bool VertexPolygonTessellator::Tessellate(const OutlineVertex* vertices, int32_t count, TriangleSink sink,
                                          void* context) {
  if (!tess_ || !vertices || count < 3 || !sink) return false;
  auto* tess = static_cast<GLUtesselator*>(tess_);
  auto* records = static_cast<TessCornerRecord*>(std::malloc(sizeof(TessCornerRecord) * size_t(count)));
  Tess = {};
  Tess.edgeFlag = GL_TRUE;
  Tess.sink = sink;
  Tess.context = context;
  gluTessBeginPolygon(tess, nullptr);
  gluTessBeginContour(tess);
  if (records)
    for (int32_t i = 0; i < count; ++i) {
      TessCornerRecord& r = records[i];
      r.vertices = vertices;
      r.index = i;
      r.coords[0] = vertices[i].x;
      r.coords[1] = vertices[i].y;
      r.coords[2] = vertices[i].z;
      gluTessVertex(tess, r.coords, &r);
    }
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  std::free(records);
  const bool crossed = Tess.newVertex;
  Tess = {};
  return !crossed;
}

void TessellateRenderItemFaces(RenderItem* item) {
  if (!item) return;
  // One tessellator serves every item: a rebuild tessellates thousands of items of a few faces
  // each, and making and deleting GLU's tessellator for each was a sixth of the rebuild. It is
  // idle between polygons (every Tessellate ends its polygon, an error included), and the items
  // are tessellated on one thread, as the callbacks' shared state already asks.
  static VertexPolygonTessellator& tessellator = *new VertexPolygonTessellator;
  if (!tessellator.Ready()) return;
  // An item's triangles are made in one block: one allocation per item rather than two per
  // triangle, and one free when the item goes.
  int32_t expected = 0;
  for (const RenderFace* face = item->faces; face; face = face->next)
    if (face->count > 4) expected += face->count - 2;
  TrianglePool pool(expected);
  RenderFaceSink sink = {nullptr, nullptr, nullptr, &pool};
  for (RenderFace* face = item->faces; face; face = face->next) {
    // GLU's tessellator takes no corner that is not a number or far beyond any design (it
    // crashes on them): such a face, which no builder makes, stays whole.
    if (face->count <= 4 || !CornersAreNear(face)) {
      if (RenderFace* copy = CopySmallFace(face)) AppendFace(sink.head, sink.tail, copy);
      continue;
    }
    sink.normal = face->normal;
    const bool whole = tessellator.Tessellate(face->vertices, face->count, &AppendRenderTriangle, &sink);
    // Ear clipping takes time of the cube of the corners: an outline beyond kMostEarClippedCorners
    // keeps the tessellator's triangles.
    if (!whole && face->count <= kMostEarClippedCorners)
      // Triangles emitted before the crossing was found belong to the fallback's face too.
      TriangulateVerticesByEars(face->vertices, face->count, face->normal, kRenderFaceEarClip, &AppendRenderTriangle,
                                &sink);
  }
  if (sink.head) {
    FreeRenderFaceList(item->faces);
    item->faces = sink.head;
  }
}

RenderFace* TriangulateFaceByEars(RenderFace* face, RenderFace* list) {
  if (!face || !face->vertices) return list;
  RenderFaceSink sink = {list, LastFace(list), face->normal, nullptr};
  if (face->count <= 4) {
    if (RenderFace* copy = CopySmallFace(face)) AppendFace(sink.head, sink.tail, copy);
    return sink.head;
  }
  TriangulateVerticesByEars(face->vertices, face->count, face->normal, kRenderFaceEarClip, &AppendRenderTriangle,
                            &sink);
  return sink.head;
}

bool TriangulateVerticesByEars(OutlineVertex* corners, int32_t n, const float normal[3],
                               const EarClipOptions& options, TriangleSink sink, void* context) {
  if (!corners || n < 3 || !sink) return false;
  auto* projected = static_cast<OutlineVertex*>(std::malloc(sizeof(OutlineVertex) * size_t(n)));
  if (!projected) return false;
  const float ax = normal ? std::fabs(normal[0]) : 0.0f, ay = normal ? std::fabs(normal[1]) : 0.0f,
              az = normal ? std::fabs(normal[2]) : 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    const OutlineVertex& v = corners[i];
    projected[i] = v;
    float px = v.x, py = v.y;
    if (options.dominantPlane && ax > ay && ax > az) {
      px = v.z;
      py = v.y;
    } else if (options.dominantPlane && ay > ax && ay > az) {
      px = v.x;
      py = v.z;
    }
    projected[i].x = px * options.scale;
    projected[i].y = py * options.scale;
  }
  for (int32_t i = 0; i < n; ++i)
    if (corners[i].hiddenEdge != kHiddenEdgeTag) corners[i].hiddenEdge = int16_t(i + 1);

  bool finished = true;
  int32_t a = 0, b = 1, c = 2, wraps = 0;
  for (;;) {
    const OutlineVertex ear[3] = {projected[a], projected[b], projected[c]};
    if (IsEarOfPolygon(ear, projected, n, options)) {
      OutlineVertex ta = corners[a], tb = corners[b], tc = corners[c];
      ta.hiddenEdge = EdgeFlagBetween(corners[a].hiddenEdge, corners[b].hiddenEdge, n);
      tb.hiddenEdge = EdgeFlagBetween(corners[b].hiddenEdge, corners[c].hiddenEdge, n);
      tc.hiddenEdge = EdgeFlagBetween(corners[c].hiddenEdge, corners[a].hiddenEdge, n);
      sink(context, ta, tb, tc);
      corners[b].hiddenEdge = int16_t(-corners[b].hiddenEdge);
      b = c;
      c = NextUnclipped(corners, n, c);
    } else {
      const int32_t before = a;
      a = b;
      if (a < before && ++wraps >= options.wrapLimit) {
        finished = false;
        break;
      }
      b = c;
      c = NextUnclipped(corners, n, c);
    }
    if (c == a) break;
  }
  std::free(projected);
  return finished;
}

bool IsEarOfPolygon(const OutlineVertex* triangle, const OutlineVertex* outline, int32_t count,
                    const EarClipOptions& options) {
  if (!triangle || !outline || count <= 2) return false;
  for (int32_t i = 1; i <= count; ++i) {
    const OutlineVertex& p = outline[i - 1];
    const OutlineVertex& q = outline[i % count];
    if (SegmentsOverlap2D(&p, &q, triangle)) return false;
  }
  const OutlineVertex& a = triangle[0];
  const OutlineVertex& b = triangle[1];
  const OutlineVertex& c = triangle[2];
  const OutlineVertex p1 = PointAlong(a, c, options.diagonalShare);
  if (!IsPointInVertexPolygon(p1.x, p1.y, outline, count)) return false;
  const OutlineVertex p2 = PointAlong(b, p1, options.cornerShare);
  if (!IsPointInVertexPolygon(p2.x, p2.y, outline, count)) return false;
  if (!options.noCornerInside) return true;
  for (int32_t i = 0; i < count; ++i) {
    const OutlineVertex& v = outline[i];
    bool sharesAxis = false;
    for (int k = 0; k < 3; ++k)
      if (v.x == triangle[k].x || v.y == triangle[k].y) sharesAxis = true;
    if (sharesAxis) continue;
    if (IsPointInVertexPolygon(v.x, v.y, triangle, 3)) return false;
  }
  return true;
}

int16_t IsPointInVertexPolygon(float px, float py, const OutlineVertex* vertices, int32_t count) {
  if (!vertices || count < 1) return 0;
  int32_t crossings = 0;
  for (int32_t j = 1; j <= count; ++j) {
    const OutlineVertex& e1 = vertices[j - 1];
    const OutlineVertex& e2 = vertices[j % count];
    const float x1 = e1.x, y1 = e1.y, x2 = e2.x, y2 = e2.y;
    if (y1 == y2) continue;
    if (!(py > std::fmin(y1, y2) && py <= std::fmax(y1, y2) && px <= std::fmax(x1, x2))) continue;
    if (x1 != x2 && px > x1 + (py - y1) * (x2 - x1) / (y2 - y1)) continue;
    ++crossings;
  }
  return crossings % 2 ? 1 : 0;
}

void SegmentBoundingBox(const OutlineVertex* p, const OutlineVertex* q, float box[4]) {
  if (!p || !q || !box) return;
  box[0] = std::fmin(p->x, q->x);
  box[1] = std::fmin(p->y, q->y);
  box[2] = std::fmax(p->x, q->x);
  box[3] = std::fmax(p->y, q->y);
  if (box[0] == box[2]) {
    box[0] -= 0.5f;
    box[2] += 0.5f;
  }
  if (box[1] == box[3]) {
    box[1] -= 0.5f;
    box[3] += 0.5f;
  }
}

bool SegmentsOverlap2D(const OutlineVertex* p, const OutlineVertex* q, const OutlineVertex* triangle) {
  if (!p || !q || !triangle) return false;
  const OutlineVertex& d0 = triangle[0];
  const OutlineVertex& d2 = triangle[2];
  auto same = [](const OutlineVertex& u, const OutlineVertex& v) { return u.x == v.x && u.y == v.y; };
  if (same(*p, *q) || same(*p, d0) || same(*p, d2) || same(*q, d0) || same(*q, d2)) return false;
  float s[4], d[4];
  SegmentBoundingBox(p, q, s);
  SegmentBoundingBox(&d0, &d2, d);
  if (s[2] < d[0] || d[2] < s[0] || s[3] < d[1] || d[3] < s[1]) return false;
  float x = 0.0f, y = 0.0f;
  IntersectLinesExact(p->x, p->y, q->x, q->y, d0.x, d0.y, d2.x, d2.y, &x, &y);
  auto strictlyInside = [x, y](const float* box) { return x > box[0] && x < box[2] && y > box[1] && y < box[3]; };
  return strictlyInside(s) && strictlyInside(d);
}
