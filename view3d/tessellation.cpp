#include "view3d/tessellation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/geometry/geometry.h"
#include "platform/gl/gl.h"

namespace {

// One corner handed to the tessellator; its address is the vertex data GLU gives back.
struct TessCornerRecord {
  const OutlineVertex* vertices;
  int32_t index;
  GLdouble coords[3];
};

// One corner of a triangle the tessellator gave: the polygon's corner and its edge flag.
struct CutCorner {
  int32_t index;
  int16_t hiddenEdge;
};

// The state of one VertexPolygonTessellator::Tessellate call.
struct TessellationState {
  GLenum primitive;
  int32_t count;
  OutlineVertex a, b, c;
  int32_t ia, ib, ic;  // their corner numbers
  bool newVertex;
  GLboolean edgeFlag;
  TriangleSink sink;
  void* context;
  std::vector<CutCorner>* cut;  // where the triangles' corners are noted, when asked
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

// A copy of a face with its tags turned into hidden-edge flags; null when memory runs out. The
// faces of four corners or fewer, nearly all of them, are one block each.
RenderFace* CopySmallFace(const RenderFace* face) {
  OutlineVertex small[4];
  const bool inBlock = face->count >= 1 && face->count <= 4;
  auto* vertices = inBlock ? small : static_cast<OutlineVertex*>(std::malloc(sizeof(OutlineVertex) * size_t(face->count)));
  if (!vertices) return nullptr;
  for (int32_t i = 0; i < face->count; ++i) {
    vertices[i] = face->vertices[i];
    vertices[i].hiddenEdge = SmallFaceEdgeFlag(face->vertices[i].hiddenEdge);
  }
  const float* n = face->normal;
  if (inBlock) return NewSmallRenderFace(vertices, face->count, n[0], n[1], n[2]);
  RenderFace* copy = NewRenderFace(vertices, face->count, n[0], n[1], n[2]);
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
  if (Tess.cut)
    Tess.cut->insert(Tess.cut->end(), {{Tess.ia, Tess.a.hiddenEdge}, {Tess.ib, Tess.b.hiddenEdge}, {Tess.ic, Tess.c.hiddenEdge}});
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
  const int32_t i = record->index;
  auto setA = [&] { Tess.a = v, Tess.ia = i; };
  auto setB = [&] { Tess.b = v, Tess.ib = i; };
  auto setC = [&] { Tess.c = v, Tess.ic = i; };
  switch (Tess.primitive) {
    case GL_TRIANGLES:
      if (Tess.count == 0) {
        setA();
        Tess.count = 1;
      } else if (Tess.count == 1) {
        setB();
        Tess.count = 2;
      } else {
        setC();
        EmitTriangle();
        Tess.count = 0;
      }
      break;
    case GL_TRIANGLE_STRIP:
      if (Tess.count < 2) {
        Tess.count == 0 ? setA() : setB();
        ++Tess.count;
      } else if (Tess.count == 2) {
        setC();
        EmitTriangle();
        Tess.count = 3;
      } else if (Tess.count == 3) {
        Tess.a = Tess.c, Tess.ia = Tess.ic;
        setC();
        EmitTriangle();
        Tess.count = 4;
      } else {
        Tess.b = Tess.c, Tess.ib = Tess.ic;
        setC();
        EmitTriangle();
        Tess.count = 3;
      }
      break;
    case GL_TRIANGLE_FAN:
      if (Tess.count < 2) {
        Tess.count == 0 ? setA() : setB();
        ++Tess.count;
      } else if (Tess.count == 2) {
        setC();
        EmitTriangle();
        Tess.count = 3;
      } else {
        Tess.b = Tess.c, Tess.ib = Tess.ic;
        setC();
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

// Where Tessellate notes the corners of the triangles it gives; null when nobody asks.
std::vector<CutCorner>* NotedCut = nullptr;

// GLU's cuts of faces, by corner number, kept to cut faces of the same shape: a rebuild makes
// thousands of faces that are one outline moved (a trim profile's end caps at every wall end, an
// opening casing's at every opening), a cut of an outline is a cut of it wherever it lies, and GLU
// takes tens of thousands of instructions a face where reading the cut again takes a few hundred.
// (GLU itself may cut a moved copy of an outline with corners in one line otherwise: the kept cut
// is then another whole cut of the same polygon.)
//
// A face is of a kept shape when every corner less its first matches the kept one within the
// rounding of the coordinates, and the cut is taken only when each of its triangles turns about
// the face's normal as it did on the face it was made for.
class RememberedCuts {
 public:
  static constexpr int32_t kMostCorners = 64;
  static constexpr size_t kMostShapes = 32;

  // The kept cut of the face's shape, or null.
  const std::vector<CutCorner>* Find(const RenderFace* face) {
    Shape& shape = looked_;
    if (!Describe(face, &shape)) return nullptr;
    for (size_t k = 0; k < cuts_.size(); ++k) {
      Cut& cut = cuts_[k];
      if (!SameShape(cut, shape) || !SameTurns(cut.corners, cut.turns, face, shape.extent)) continue;
      // The shapes in use stay at the front, where the search starts.
      if (k > 0) std::swap(cuts_[k], cuts_[k - 1]);
      return &cuts_[k > 0 ? k - 1 : 0].corners;
    }
    return nullptr;
  }

  // Keeps GLU's cut of the face (the corners it gave, three a triangle).
  void Keep(const RenderFace* face, std::vector<CutCorner>&& corners) {
    Cut cut;
    if (!Describe(face, &cut.shape) || corners.size() % 3 != 0) return;
    cut.turns.reserve(corners.size() / 3);
    for (size_t t = 0; t < corners.size(); t += 3) cut.turns.push_back(Turn(face, &corners[t], cut.shape.extent));
    cut.corners = std::move(corners);
    if (cuts_.size() < kMostShapes)
      cuts_.push_back(std::move(cut));
    else
      cuts_.back() = std::move(cut);
  }

 private:
  struct Shape {
    std::vector<double> offsets;  // every corner less the first, x, y and z
    double extent = 0;            // the largest of the offsets
    double rounding = 0;          // how far two placings of one shape can differ
  };
  struct Cut {
    Shape shape;
    std::vector<CutCorner> corners;
    std::vector<int8_t> turns;  // each triangle's: 1, -1, or 0 for a sliver
  };

  static bool Describe(const RenderFace* face, Shape* shape) {
    const int32_t n = face->count;
    if (n < 3 || n > kMostCorners) return false;
    const OutlineVertex& o = face->vertices[0];
    double largest = 0;
    shape->extent = 0;
    shape->offsets.resize(size_t(3 * (n - 1)));
    for (int32_t i = 1; i < n; ++i) {
      const OutlineVertex& v = face->vertices[i];
      const double d[3] = {double(v.x) - o.x, double(v.y) - o.y, double(v.z) - o.z};
      for (int k = 0; k < 3; ++k) {
        shape->offsets[size_t(3 * (i - 1) + k)] = d[k];
        shape->extent = std::max(shape->extent, std::fabs(d[k]));
      }
      largest = std::max({largest, std::fabs(double(v.x)), std::fabs(double(v.y)), std::fabs(double(v.z))});
    }
    largest = std::max({largest, std::fabs(double(o.x)), std::fabs(double(o.y)), std::fabs(double(o.z))});
    // Each coordinate is rounded once where the shape was placed: an offset moves by at most
    // two of the largest coordinate's float steps.
    shape->rounding = 4.0 * FLT_EPSILON * largest;
    // A shape its own rounding blurs is not matched.
    return shape->extent > 0 && shape->rounding < 1e-3 * shape->extent;
  }

  static bool SameShape(const Cut& cut, const Shape& shape) {
    if (cut.shape.offsets.size() != shape.offsets.size()) return false;
    const double within = cut.shape.rounding + shape.rounding;
    for (size_t k = 0; k < shape.offsets.size(); ++k)
      if (std::fabs(cut.shape.offsets[k] - shape.offsets[k]) > within) return false;
    return true;
  }

  // The sense the triangle of the three corners turns about the face's normal.
  static int8_t Turn(const RenderFace* face, const CutCorner* t, double extent) {
    const OutlineVertex &a = face->vertices[t[0].index], &b = face->vertices[t[1].index],
                        &c = face->vertices[t[2].index];
    const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
    const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
    const double turn = (uy * vz - uz * vy) * face->normal[0] + (uz * vx - ux * vz) * face->normal[1] +
                        (ux * vy - uy * vx) * face->normal[2];
    const double sliver = 1e-6 * extent * extent;
    return turn > sliver ? 1 : turn < -sliver ? -1 : 0;
  }

  static bool SameTurns(const std::vector<CutCorner>& corners, const std::vector<int8_t>& turns,
                        const RenderFace* face, double extent) {
    for (size_t t = 0; t < turns.size(); ++t)
      if (turns[t] != 0 && Turn(face, &corners[3 * t], extent) != turns[t]) return false;
    return true;
  }

  std::vector<Cut> cuts_;
  Shape looked_;  // the face being looked up, its lists kept from face to face
};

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
  Tess.cut = NotedCut;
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
  static RememberedCuts& cuts = *new RememberedCuts;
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
    if (const std::vector<CutCorner>* cut = cuts.Find(face)) {
      for (size_t t = 0; t < cut->size(); t += 3) {
        OutlineVertex corners[3];
        for (int k = 0; k < 3; ++k) {
          corners[k] = face->vertices[(*cut)[t + size_t(k)].index];
          corners[k].hiddenEdge = (*cut)[t + size_t(k)].hiddenEdge;
        }
        AppendRenderTriangle(&sink, corners[0], corners[1], corners[2]);
      }
      continue;
    }
    std::vector<CutCorner> noted;
    NotedCut = &noted;
    const bool whole = tessellator.Tessellate(face->vertices, face->count, &AppendRenderTriangle, &sink);
    NotedCut = nullptr;
    if (whole) cuts.Keep(face, std::move(noted));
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
