// The extents of the modeller's objects: the view rectangle of an object as the current design
// view shows it and its box in model space, both with curved edges sampled; the bounds of layers
// and of the whole design; the planar and surface texture mapping; and the length of a curved
// edge. The projection and the curve maths are the engine's.
#pragma once

#include <vector>

#include "apps/shapewright/model/model_records.h"

// The extent of every object of every layer of the active design, visible or not, as the last
// RecomputeDesignBox left it; surface mapping reads it (after RecomputeAllObjects of a design
// without a surface-mapped object, it is made again when surface mapping first needs it).
extern ModelBox3D DesignBox;

// The most pieces a curved edge is drawn or measured in (the smoothness dialog's limit).
inline constexpr int kMaxCurvePieces = 10;

// The extents of one object's own outline (not its members') grown edge by edge in list order:
// the walk every extent of an object makes, which the builders of many rows follow as they make
// their points, each while it is at hand. A straight edge grows them by its end at once; a run of
// curved edges by its first sample (its start), and at `Finish` the samples of the runs that do
// not lie well inside what has grown by then are taken: on a large mesh of curved rows nearly
// every run does, and the extents come out as if every sample had been taken.
class OutlineExtents {
 public:
  // `rect` or `box` may be null; `straightOnly` takes every edge straight.
  OutlineExtents(const ModelObject* object, bool straightOnly, ModelViewRect* rect, ModelBox3D* box);
  // Room for the runs of about `edges` curved edges in `rows` rows, made at once: a builder of a
  // large mesh would otherwise grow the list a dozen times.
  void Reserve(int64_t edges, int64_t rows);
  // A point's triple x, y, z in lanes, and a fourth lane that is never read.
  using Lanes = float __attribute__((vector_size(16)));
  using LaneMask = int32_t __attribute__((vector_size(16)));
  // What an edge reads of its ends' floats: a's position and out handle, b's in handle and
  // position.
  struct Ends {
    Lanes aPosition, aOut, bIn, bPosition;
  };
  // The edge from a (null for the first point) to b. `copiedAxes` (bit k for axis k) are the axes
  // on which a and b hold the very floats, positions and handles, of the ends of an edge taken
  // before, whose samples there are the same: a builder's row moved or turned from one before it.
  void Edge(const ModelPoint* a, const ModelPoint* b, unsigned copiedAxes = 0);
  // The same for a builder that has the ends' floats at hand as it makes b (they must be the
  // points' own; a is not null): read back from a point whose stores have not settled, a triple
  // waits on them.
  void Edge(const ModelPoint* a, const ModelPoint* b, unsigned copiedAxes, const Ends& ends) {
    // Here, inline, the edge of a large mesh's rows nearly every time: curved, and continuing the
    // run before it.
    if (!runs_.empty()) {
      Run& run = runs_.back();
      if (a == run.lastB && run.count < kRunEdges && run.copied == (copiedAxes & 7u) && !run.closing &&
          run.rect == (rect_ != nullptr) && run.box == (box_ != nullptr) && curves_ && !IsCorner(a) && !IsCorner(b) &&
          !ZeroTangents(ends)) {
        Lengthen(&run, b, ends);
        return;
      }
    }
    Take(a, b, false, copiedAxes & 7u, ends);
  }
  // The closing edge from the last point to the first, which only a closed curved outline has.
  void Close(const ModelPoint* last, const ModelPoint* first);
  // The samples still wanted. Until then the points stay as they were given, each edge's end
  // linked to the next edge's (b->next).
  void Finish();

 private:
  struct Run {
    const ModelPoint* firstA;
    const ModelPoint* firstB;
    const ModelPoint* lastB;
    int32_t count;
    bool rect, box, closing;
    unsigned copied;  // the edges' copied axes, which the box need not be tested on
    // Lane by lane x, y, z (the fourth lane is not read): around the curves' control points, and
    // nonzero where every edge keeps one value of the axis, without handles along it.
    Lanes lo, hi;
    LaneMask flat;
  };
  // The longest run of curved edges whose samples are kept for `Finish`.
  static constexpr int32_t kRunEdges = 256;
  // A point of kind 2 or 4 ends a straight edge in the view rectangle (not in the 3D box).
  static bool IsCorner(const ModelPoint* p) { return p->kind == ModelPointKind::Corner || p->kind == ModelPointKind::ArcEnd; }
  // An edge without tangents, a's out handle and b's in handle zero on every axis, is straight.
  static bool ZeroTangents(const Ends& ends) {
    const Lanes zero = {0, 0, 0, 0};
    const LaneMask both = (ends.aOut == zero) & (ends.bIn == zero);
    return both[0] && both[1] && both[2];
  }
  static Ends EndsOf(const ModelPoint* a, const ModelPoint* b);
  void Take(const ModelPoint* a, const ModelPoint* b, bool closing, unsigned copied, const Ends& ends);
  static Run Started(const ModelPoint* a, const ModelPoint* b, bool rect, bool box, bool closing, unsigned copied,
                     Lanes aPosition);
  // The three axes at once: a run of curved edges on a large mesh is lengthened by every one.
  static void Lengthen(Run* run, const ModelPoint* b, const Ends& ends) {
    run->lastB = b;
    ++run->count;
    // The control points need not be exact: the margins are far wider than a rounding.
    constexpr float kThird = 1.0f / 3.0f;
    const Lanes third = {kThird, kThird, kThird, kThird}, zero = {0, 0, 0, 0};
    const Lanes p0 = ends.aPosition, out = ends.aOut, p1 = ends.bPosition, in = ends.bIn;
    const Lanes c1 = p0 + out * third, c2 = p1 - in * third;
    const Lanes least = Least(p1, Least(c1, c2)), most = Most(p1, Most(c1, c2));
    run->lo = Least(run->lo, least);
    run->hi = Most(run->hi, most);
    run->flat &= (p0 == p1) & (out == zero) & (in == zero);
  }
  // std::min's and std::max's choices, lane by lane.
  static Lanes Least(Lanes a, Lanes b) { return b < a ? b : a; }
  static Lanes Most(Lanes a, Lanes b) { return a < b ? b : a; }
  bool BoxHolds(const Run& run) const;
  bool RectHolds(const Run& run) const;
  void Project(const float* q, float* x, float* y, float* w) const;
  void GrowRectBy(const float* q);
  void GrowBoxBy(const float* q);
  void GrowRectBy(Lanes q);
  void GrowBoxBy(Lanes q);
  void Sample(const ModelPoint* a, const ModelPoint* b, bool rect, bool box);
  void SampleRun(const ModelPoint* a, const ModelPoint* b, int32_t count, bool rect, bool box, unsigned copied);
  // `edges` each a run of one edge.
  void SampleEdges(const Run* edges, int32_t count, bool rect, bool box);
  bool curves_ = false;
  bool closed_ = false;
  int steps_ = 1;
  float zoom_ = 1;
  ModelViewRect* rect_;
  ModelBox3D* box_;
  std::vector<Run> runs_;
};

// Grows the rectangle by the object and its members (selected points only with `selectedOnly`;
// every edge straight with `straightOnly`).
void AddObjectToViewBounds(const ModelObject* object, bool selectedOnly, ModelViewRect* rect, bool straightOnly);
// Grows the rectangle by the eight corners of the 3D boxes of the object (not a group) and its
// members.
void AddObjectBoxToViewBounds(const ModelObject* object, bool selectedOnly, ModelViewRect* rect);
void AddObjectToBounds3D(const ModelObject* object, bool selectedOnly, ModelBox3D* box, bool straightOnly);
// Both of the above over all points, curves sampled, in one walk (each curve sampled once).
void AddObjectToBothBounds(const ModelObject* object, ModelViewRect* rect, ModelBox3D* box);
void AddObjectBoxCornersToBounds(const ModelObject* object, bool selectedOnly, ModelBox3D* box);
// Every top-level object of each visible layer from `first` on into the box, then each value
// rounded (RoundModelValue). A box passed in unset stays at its unset values when nothing is
// visible.
void GetAllLayersBounds3D(ModelLayer* first, bool selectedOnly, float box[6], bool straightOnly);
void AccumulateLayerExtents(const ModelLayer* layer, bool selectedOnly, ModelBox3D* box, bool straightOnly);

// The object's mapping rectangles, plane and every point's u and v: planar from the first row,
// or (mapping mode 1) from the design box, recomputed first with `refreshDesignBox`.
void UpdateObjectTextureMapping(ModelObject* object, bool refreshDesignBox);
// The same in steps, for a builder that maps its points as it makes them: the mapping of the
// object (from its first row, or the design box), nothing stored yet; then its rectangles and
// plane, and each point's u and v. Invalid without a design or points.
struct ObjectTextureMapping {
  bool valid = false;
  int u = 0, v = 1;
  float minU = 0, minV = 0, rangeU = 1, rangeV = 1;
  ModelMappingRect rect;
  int16_t plane = 2;
  // The rectangles and plane into the object.
  void Store(ModelObject* object) const;
  void Map(ModelPoint* p) const;
  // Two points at once, in one division of four lanes; the same values as Map of each.
  void MapPair(ModelPoint* p, ModelPoint* q) const;
  float U(const ModelPoint* p) const;
  float V(const ModelPoint* p) const;
};
ObjectTextureMapping MakeObjectTextureMapping(ModelObject* object, bool refreshDesignBox);
// The same for a builder that holds the object's points from the first on in list order: read
// from there, not along the list (on a large outline a walk of its own).
ObjectTextureMapping MakeObjectTextureMapping(ModelObject* object, bool refreshDesignBox,
                                              const std::vector<const ModelPoint*>& points);
void RecomputeDesignBox();
// An operation over many objects (a move of the whole selection) maps its surface-mapped objects
// once it is done, over the design box as the operation left it: each object's mapping made as it
// moved would read the box of a design half moved, and would measure the whole design again for
// every object. While a batch lives, `MapObjectAfterChange` keeps a surface-mapped object for
// its end; batches nest, the outermost maps.
class SurfaceMappingBatch {
 public:
  SurfaceMappingBatch();
  ~SurfaceMappingBatch();
  SurfaceMappingBatch(const SurfaceMappingBatch&) = delete;
  SurfaceMappingBatch& operator=(const SurfaceMappingBatch&) = delete;
};
// The object's mapping after its points changed: at once (the design box measured again for a
// surface-mapped object), or, for a surface-mapped object inside a batch, at the batch's end.
void MapObjectAfterChange(ModelObject* object);
// The design box once, then the mapping of every object that is not a group, members included.
void RecomputeAllObjects();

// The length of the curved edge from a to b in 20 straight pieces; 0 without a design.
float CurveEdgeLength(const ModelPoint* a, const ModelPoint* b);
// The lengths of four curved edges, from[e] to to[e], at once: each the same float as
// CurveEdgeLength gives.
void CurveEdgeLengths(const ModelPoint* const from[4], const ModelPoint* const to[4], float lengths[4]);
