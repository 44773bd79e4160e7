#include "view3d/terrain_cutters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/geometry/area_measurement.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/profile/view3d.h"
#include "view3d/tessellation.h"

namespace {

constexpr float kNear = 2.0f;          // a segment's box grown by this holds the point
constexpr float kSamePoint = 0.01f;    // two points closer than this on both axes coincide
constexpr float kNoMeeting = 30000.0f; // an intersection this far out means none
constexpr int32_t kSubtypeFoundationLoop = 54;
constexpr int32_t kFoundationPlan = 1;

struct P2 {
  float x, z;
};

P2 Plan(const OutlinePoint* p) { return {p->position[0], p->position[2]}; }
P2 CornerPlan(const OutlineVertex& v) { return {v.x, -v.z}; }

// The closing successor of p in its outline.
const OutlinePoint* NextOf(const OutlinePoint* p, const ObjectRecord* o) { return p->next ? p->next : o->firstPoint; }

void PlanRectangle(const ObjectRecord* o, float* r) {
  r[0] = o->box[1], r[1] = o->box[2], r[2] = o->box[4], r[3] = o->box[5];
}

float PlanArea(const ObjectRecord* o) { return (o->box[4] - o->box[1]) * (o->box[5] - o->box[2]); }

bool Same(P2 a, P2 b) { return std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.z - b.z) < kSamePoint; }

// Where the lines through the two segments meet, when they meet near both segments.
bool SegmentsMeet(P2 a1, P2 a2, P2 b1, P2 b2, P2* at) {
  const float sa1[2] = {a1.x, a1.z}, sa2[2] = {a2.x, a2.z}, sb1[2] = {b1.x, b1.z}, sb2[2] = {b2.x, b2.z};
  if (!SegmentBoxesOverlap(sa1, sa2, sb1, sb2)) return false;
  float x = 0, z = 0;
  IntersectLines(a1.x, a1.z, a2.x, a2.z, b1.x, b1.z, b2.x, b2.z, &x, &z);
  if (!(x < kNoMeeting && z < kNoMeeting)) return false;
  const float p[2] = {x, z};
  if (!PointNearSegments(sa1, sa2, sb1, sb2, p)) return false;
  if (at) *at = {x, z};
  return true;
}

// The outline as plan vertices for the even-odd test (x in x, plan z in y).
std::vector<OutlineVertex> PlanPolygon(const ObjectRecord* o) {
  std::vector<OutlineVertex> v;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
    OutlineVertex q{};
    q.x = p->position[0], q.y = p->position[2];
    v.push_back(q);
  }
  return v;
}

bool Inside(const std::vector<OutlineVertex>& polygon, P2 p) {
  return IsPointInVertexPolygon(p.x, p.z, polygon.data(), int32_t(polygon.size())) != 0;
}

bool Available(const ObjectRecord* o) { return IsTerrainCutter(o) && o->terrainCutMark == 0; }

// The cutters taking part in the drawing under way, in the order the floors and groups give them,
// gathered by the marking so that each cell does not walk every object of every floor; empty
// outside a drawing, when the cell tests walk the floors themselves.
std::vector<const ObjectRecord*> g_drawingCutters;
bool g_drawingUnderWay = false;

void GatherCutters(const ObjectRecord* o) {
  if (IsTerrainCutter(o)) {
    if (o->terrainCutMark == 0 && o->pointCount > 2) g_drawingCutters.push_back(o);
    return;
  }
  if (o->kind == ObjectKind::Group)
    for (const ObjectRecord* c = o->firstChild; c; c = c->next) GatherCutters(c);
}

template <typename Visit>
void ForEachTopLevelObject(Visit visit) {
  if (!ActiveDesign) return;
  // Every floor in chain order, whatever the floors are called.
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (visit(o, floor)) return;
}

// ----- marking -----

bool EdgeCrossesCutter(const OutlinePoint* a1, const OutlinePoint* a2, ObjectRecord* a, ObjectRecord* b) {
  if (Available(b) && b->objectId != a->objectId) {
    float ra[4], rb[4];
    PlanRectangle(a, ra);
    PlanRectangle(b, rb);
    if (RectanglesOverlap(ra, rb)) {
      if (OutlineContainsOutline(a, b)) {
        b->terrainCutMark = kTerrainCutExcluded;
        return false;
      }
      if (OutlineContainsOutline(b, a)) {
        a->terrainCutMark = kTerrainCutExcluded;
        return true;
      }
      for (const OutlinePoint* s = b->firstPoint; s; s = s->next)
        if (SegmentsMeet(Plan(a1), Plan(a2), Plan(s), Plan(NextOf(s, b)), nullptr)) {
          if (PlanArea(a) > PlanArea(b)) {
            b->terrainCutMark = kTerrainCutExcluded;
            return false;
          }
          a->terrainCutMark = kTerrainCutExcluded;
          return true;
        }
    }
  }
  for (ObjectRecord* c = b->firstChild; c; c = c->next)
    if (EdgeCrossesCutter(a1, a2, a, c)) return true;
  return false;
}

}  // namespace

void MarkObjectTerrainCutout(ObjectRecord* o, LayerRecord* floor) {
  if (!o || !floor) return;
  if (Available(o)) {
    if (CurrentView3DProfile().selfCrossingCuttersExcluded && OutlineSelfIntersects(o)) {
      o->terrainCutMark = kTerrainCutExcluded;
      return;
    }
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
      const OutlinePoint* q = NextOf(p, o);
      for (LayerRecord* f = floor; f; f = f->next)
        for (ObjectRecord* other = f->firstObject; other; other = other->next)
          if (EdgeCrossesCutter(p, q, o, other)) {
            for (ObjectRecord* c = o->firstChild; c; c = c->next) MarkObjectTerrainCutout(c, floor);
            return;
          }
    }
  }
  for (ObjectRecord* c = o->firstChild; c; c = c->next) MarkObjectTerrainCutout(c, floor);
}

namespace {

void ClearMarks(ObjectRecord* o) {
  if (IsTerrainCutter(o)) o->terrainCutMark = 0;
  if (CurrentView3DProfile().terrainCutMarksTopLevelOnly) return;
  if (o->kind == ObjectKind::Group || IsTerrainCutter(o))
    for (ObjectRecord* c = o->firstChild; c; c = c->next) ClearMarks(c);
}

// ----- cells -----

void CellRectangle(const OutlineVertex& c1, const OutlineVertex& c2, const OutlineVertex& c3, float* r) {
  const float z1 = -c1.z, z2 = -c2.z;
  r[0] = std::min(c1.x, c3.x), r[2] = std::max(c1.x, c3.x);
  r[1] = std::min(z1, z2), r[3] = std::max(z1, z2);
}

bool CellCutByObject(const ObjectRecord* o, const OutlineVertex* c, uint8_t* inside) {
  if (IsTerrainCutter(o)) {
    if (o->terrainCutMark != 0 || o->pointCount <= 2) return false;
    float cell[4], own[4];
    CellRectangle(c[0], c[1], c[2], cell);
    PlanRectangle(o, own);
    if (!RectanglesOverlap(cell, own)) return false;
    if (CellInsideOutline(c[0], c[1], c[2], c[3], o)) {
      if (inside) *inside = 1;
      return true;
    }
    static constexpr int kEdges[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
    for (const auto& e : kEdges)
      if (SegmentCrossesOutline(c[e[0]], c[e[1]], o)) return true;
    // No edge of the cell crosses the outline and the cell is not inside it: the outline is
    // then wholly inside the cell or wholly outside, and one point tells which. A pit smaller
    // than a cell still opens the ground.
    const float x = o->firstPoint->position[0], z = o->firstPoint->position[2];
    return x > cell[0] && x < cell[2] && z > cell[1] && z < cell[3];
  }
  if (o->kind == ObjectKind::Group)
    for (const ObjectRecord* child = o->firstChild; child; child = child->next)
      if (CellCutByObject(child, c, inside)) return true;
  return false;
}

// The trimming loops of the cutter and its children that reach the cell, appended to `loops`.
void AddObjectTrimLoops(const ObjectRecord* o, const OutlineVertex* c, std::vector<std::vector<float>>* loops) {
  if (Available(o) && o->pointCount > 2) {
    float cell[4], own[4];
    CellRectangle(c[0], c[1], c[2], cell);
    PlanRectangle(o, own);
    // The closing edge's test walks the outline: only for a cutter that reaches the cell.
    if (RectanglesOverlap(cell, own) && ClosingEdgeIsClear(o)) {
      std::vector<float> pairs = TerrainTrimLoop(o, c[0], c[1], c[2]);
      if (!pairs.empty()) loops->push_back(std::move(pairs));
    }
  }
  for (const ObjectRecord* child = o->firstChild; child; child = child->next) AddObjectTrimLoops(child, c, loops);
}

// ----- the answers kept across the passes of a frame -----

// A cell by its corners as they came (every coordinate's bits).
struct CellKey {
  float v[12];
  bool operator==(const CellKey& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};
struct CellKeyHash {
  size_t operator()(const CellKey& k) const {
    uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(k.v);
    for (size_t i = 0; i < sizeof k.v; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return size_t(h);
  }
};
CellKey KeyOf(const OutlineVertex* c) {
  CellKey k{};
  for (int i = 0; i < 4; ++i) k.v[3 * i] = c[i].x, k.v[3 * i + 1] = c[i].y, k.v[3 * i + 2] = c[i].z;
  return k;
}

struct KeptCell {
  bool tested = false, cut = false, looped = false;
  uint8_t inside = 0;
  std::vector<std::vector<float>> loops;
};

struct KeptCuts {
  std::unordered_map<CellKey, KeptCell, CellKeyHash> cells;
  bool drawn = false;        // a drawing of the frame has ended: its answers stand
  bool marksPending = false;  // this drawing has not marked the cutters, as no answer needed it
};
KeptCuts* g_kept = nullptr;

void MarkAndGather() {
  ClearTerrainCutoutMarks();
  ForEachTopLevelObject([](ObjectRecord* o, LayerRecord* floor) {
    MarkObjectTerrainCutout(o, floor);
    return false;
  });
  ForEachTopLevelObject([](ObjectRecord* o, LayerRecord*) {
    GatherCutters(o);
    return false;
  });
  g_drawingUnderWay = true;
}

// The marks a test or a loop about to be made needs, made now when the drawing put them off.
void MarksForAnAnswer() {
  if (!g_kept || !g_kept->marksPending) return;
  g_kept->marksPending = false;
  MarkAndGather();
}

bool TestCell(const OutlineVertex* c, uint8_t* inside) {
  if (g_drawingUnderWay) {
    for (const ObjectRecord* o : g_drawingCutters)
      if (CellCutByObject(o, c, inside)) return true;
    return false;
  }
  bool cut = false;
  ForEachTopLevelObject([&](ObjectRecord* o, LayerRecord*) { return cut = CellCutByObject(o, c, inside); });
  return cut;
}

std::vector<std::vector<float>> CellLoops(const OutlineVertex* c) {
  std::vector<std::vector<float>> loops;
  if (g_drawingUnderWay) {
    for (const ObjectRecord* o : g_drawingCutters) AddObjectTrimLoops(o, c, &loops);
    return loops;
  }
  ForEachTopLevelObject([&](ObjectRecord* o, LayerRecord*) {
    AddObjectTrimLoops(o, c, &loops);
    return false;
  });
  return loops;
}

}  // namespace

TerrainCutsKeptForFrame::TerrainCutsKeptForFrame() : owns_(g_kept == nullptr) {
  if (owns_) g_kept = new KeptCuts;
}

TerrainCutsKeptForFrame::~TerrainCutsKeptForFrame() {
  if (!owns_) return;
  delete g_kept;
  g_kept = nullptr;
}

bool IsTerrainCutter(const ObjectRecord* o) {
  if (!o) return false;
  if (o->kind == ObjectKind::Excavation) return true;
  return o->kind == ObjectKind::Wall && o->subtype == kSubtypeFoundationLoop && o->planCategories == kFoundationPlan;
}

void MarkTerrainCutoutObjects() {
  if (!ActiveSettings()) return;
  if (g_kept && g_kept->drawn) {
    // The answers of the frame's first drawing stand: the marks are made only for a cell it did
    // not meet.
    ClearTerrainCutoutMarks();
    g_kept->marksPending = true;
    return;
  }
  MarkAndGather();
}

void ClearTerrainCutoutMarks() {
  g_drawingCutters.clear();
  if (g_kept && (g_drawingUnderWay || g_kept->marksPending)) g_kept->drawn = true;
  if (g_kept) g_kept->marksPending = false;
  g_drawingUnderWay = false;
  ForEachTopLevelObject([](ObjectRecord* o, LayerRecord*) {
    ClearMarks(o);
    return false;
  });
}

bool AnyCutterOverlapsCell(OutlineVertex c1, OutlineVertex c2, OutlineVertex c3, OutlineVertex c4, uint8_t* inside) {
  if (!ActiveSettings()) return false;
  const OutlineVertex c[4] = {c1, c2, c3, c4};
  if (!g_kept) return TestCell(c, inside);
  KeptCell& kept = g_kept->cells[KeyOf(c)];
  if (!kept.tested) {
    MarksForAnAnswer();
    kept.cut = TestCell(c, &kept.inside);
    kept.tested = true;
  }
  if (kept.inside && inside) *inside = 1;
  return kept.cut;
}

void AddTerrainTrimCurves(GLUnurbs* renderer, OutlineVertex c1, OutlineVertex c2, OutlineVertex c3, OutlineVertex c4) {
  if (!renderer || !ActiveSettings()) return;
  const OutlineVertex c[4] = {c1, c2, c3, c4};
  std::vector<std::vector<float>> made;
  const std::vector<std::vector<float>>* loops = &made;
  if (g_kept) {
    KeptCell& kept = g_kept->cells[KeyOf(c)];
    if (!kept.looped) {
      MarksForAnAnswer();
      kept.loops = CellLoops(c);
      kept.looped = true;
    }
    loops = &kept.loops;
  } else {
    made = CellLoops(c);
  }
  for (const std::vector<float>& pairs : *loops) {
    gluBeginTrim(renderer);
    // GLU takes the pairs as writable and leaves them as they were.
    gluPwlCurve(renderer, GLint(pairs.size() / 2), const_cast<float*>(pairs.data()), 2, GLU_MAP1_TRIM_2);
    gluEndTrim(renderer);
  }
}

std::vector<float> TerrainTrimLoop(const ObjectRecord* o, const OutlineVertex& c1, const OutlineVertex& c2,
                                   const OutlineVertex& c3) {
  std::vector<float> pairs;
  const float dx = c3.x - c1.x, dz = c1.z - c2.z;
  if (!o || !o->firstPoint || dx == 0 || dz == 0) return pairs;
  pairs.reserve(2 * (size_t(o->pointCount) + 1));
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
    pairs.push_back((p->position[0] - c1.x) / dx);
    pairs.push_back((c1.z + p->position[2]) / dz);
  }
  pairs.push_back(pairs[0]);
  pairs.push_back(pairs[1]);
  const size_t n = pairs.size() / 2;
  // Inner loops run clockwise in the parameters: the pairs between the first and its repeat are
  // turned round for an outline that winds the other way.
  if (IsOutlineWindingPositive(o))
    for (size_t i = 1, j = n - 2; i < j; ++i, --j) {
      std::swap(pairs[2 * i], pairs[2 * j]);
      std::swap(pairs[2 * i + 1], pairs[2 * j + 1]);
    }
  return pairs;
}

bool RectanglesOverlap(const float* a, const float* b) {
  return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
}

bool SegmentBoxesOverlap(const float* a1, const float* a2, const float* b1, const float* b2) {
  const float a[4] = {std::min(a1[0], a2[0]), std::min(a1[1], a2[1]), std::max(a1[0], a2[0]), std::max(a1[1], a2[1])};
  const float b[4] = {std::min(b1[0], b2[0]), std::min(b1[1], b2[1]), std::max(b1[0], b2[0]), std::max(b1[1], b2[1])};
  return RectanglesOverlap(a, b);
}

bool PointNearSegments(const float* a1, const float* a2, const float* b1, const float* b2, const float* p) {
  const auto near = [p](const float* s, const float* e) {
    return p[0] >= std::min(s[0], e[0]) - kNear && p[0] <= std::max(s[0], e[0]) + kNear &&
           p[1] >= std::min(s[1], e[1]) - kNear && p[1] <= std::max(s[1], e[1]) + kNear;
  };
  return near(a1, a2) && near(b1, b2);
}

bool SegmentCrossesOutline(const OutlineVertex& from, const OutlineVertex& to, const ObjectRecord* o) {
  if (!o) return false;
  const P2 a = CornerPlan(from), b = CornerPlan(to);
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
    if (SegmentsMeet(a, b, Plan(p), Plan(NextOf(p, o)), nullptr)) return true;
  return false;
}

bool CellInsideOutline(const OutlineVertex& c1, const OutlineVertex& c2, const OutlineVertex& c3,
                       const OutlineVertex& c4, const ObjectRecord* o) {
  if (!o || o->pointCount <= 2) return false;
  const P2 first = CornerPlan(c1), last = CornerPlan(c4);
  if (first.x < o->box[1] || first.z < o->box[2] || last.x > o->box[4] || last.z > o->box[5]) return false;
  const std::vector<OutlineVertex> polygon = PlanPolygon(o);
  for (const OutlineVertex* c : {&c1, &c2, &c3, &c4})
    if (!Inside(polygon, CornerPlan(*c))) return false;
  return true;
}

bool OutlineContainsOutline(const ObjectRecord* a, const ObjectRecord* b) {
  if (!a || !b || !b->firstPoint || !a->firstPoint) return false;
  if (!(a->box[1] <= b->box[1] && a->box[2] <= b->box[2] && a->box[4] >= b->box[4] && a->box[5] >= b->box[5]))
    return false;
  const std::vector<OutlineVertex> polygon = PlanPolygon(a);
  for (const OutlinePoint* p = b->firstPoint; p; p = p->next)
    if (!Inside(polygon, Plan(p))) return false;
  return true;
}

bool EdgeCrossesOutline(const OutlinePoint* a, const OutlinePoint* b, const ObjectRecord* o) {
  if (!a || !b || !o) return false;
  for (const OutlinePoint* s = o->firstPoint; s && s->next; s = s->next) {
    const OutlinePoint* e = s->next;
    if (s == a) continue;                       // the edge itself
    if (e == a || s == b) continue;             // an edge next to it
    P2 at{};
    if (!SegmentsMeet(Plan(a), Plan(b), Plan(s), Plan(e), &at)) continue;
    if (Same(at, Plan(a)) || Same(at, Plan(s)) || Same(at, Plan(b))) continue;
    return true;
  }
  return false;
}

bool OutlineSelfIntersects(const ObjectRecord* o) {
  if (!o || o->pointCount <= 3) return false;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
    if (EdgeCrossesOutline(p, NextOf(p, o), o)) return true;
  return false;
}

bool ClosingEdgeIsClear(const ObjectRecord* o) {
  if (!ActiveSettings()) return false;
  if (!o || !o->firstPoint) return true;
  const OutlinePoint* first = o->firstPoint;
  const OutlinePoint* last = LastPoint(o);
  for (const OutlinePoint* q = first; q && q->next; q = q->next) {
    P2 at{};
    if (!SegmentsMeet(Plan(last), Plan(first), Plan(q), Plan(q->next), &at)) continue;
    if (CurrentView3DProfile().closingEdgeEndsTruncated) {
      // Whole units: a crossing on the column or row that an edge's end and the closing edge's
      // end share counts as meeting at the ends.
      const auto whole = [](float v) { return std::trunc(v); };
      const P2 f = Plan(first), l = Plan(last), a = Plan(q), b = Plan(q->next);
      const float x = whole(at.x), z = whole(at.z);
      if ((x == whole(f.x) && x == whole(a.x)) || (z == whole(f.z) && z == whole(a.z)) ||
          (x == whole(l.x) && x == whole(b.x)) || (z == whole(l.z) && z == whole(b.z)))
        continue;
      return false;
    }
    if (Same(at, Plan(first)) || Same(at, Plan(q)) || Same(at, Plan(last)) || Same(at, Plan(q->next))) continue;
    return false;
  }
  return true;
}
