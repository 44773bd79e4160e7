#include "apps/shapewright/model/model_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/geometry/geometry.h"
#include "core/records/outline.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"

ModelBox3D DesignBox;

namespace {

// Only surface mapping reads the design box: a recomputation of every object in a design without
// a surface-mapped object leaves it to be made when one first needs it.
bool DesignBoxStale = false;

constexpr float kUnset = kExtentUnset;

bool HasSettings() { return ActiveModel && ActiveModel->settings; }

// Curves belong to the outline kinds 1 to 9.
bool IsCurveKind(const ModelObject* o) { return o->kind >= 1 && o->kind <= 9; }

// The settings' curve pieces per edge (2 to 10 by the smoothness dialog; a damaged file's value is
// kept within 1 to 10).
int BoundsCurveSteps() {
  if (!HasSettings()) return 10;
  return std::clamp<int>(ActiveModel->settings->I16(ModelField::kCurveSteps), 1, kMaxCurvePieces);
}

// Every sample of the Hermite curve from a to b, t = 0, 1/n, ... while t <= 1.01 (summed in single
// precision, so that t = 1 is reached).
template <typename Visit>
void ForEachCurveSample(const ModelPoint* a, const ModelPoint* b, int n, Visit visit) {
  float c[3][4];
  for (int k = 0; k < 3; ++k)
    HermiteCoefficients(a->position[k], a->outHandle[k], b->position[k], b->inHandle[k], &c[k][0], &c[k][1],
                        &c[k][2], &c[k][3]);
  const float dt = 1.0f / static_cast<float>(n);
  for (float t = 0.0f; t <= 1.01f; t += dt) {
    const float u = std::min(t, 1.0f), u2 = u * u, u3 = u2 * u;
    float q[3];
    for (int k = 0; k < 3; ++k) q[k] = EvaluateCubic(c[k][0], c[k][1], c[k][2], c[k][3], u, u2, u3);
    visit(q);
  }
}

bool Passes(const ModelPoint* p, bool selectedOnly) { return !selectedOnly || p->selected; }

// The view's projection of a model point: zoomed, turned into the view, divided in perspective;
// `w` is the divisor (1 in parallel views).
void ProjectZoomed(float zoom, const float* q, float* vx, float* vy, float* w) {
  const ViewTransformState& v = ViewTransform;
  float x = q[0] * zoom, y = q[1] * zoom, z = q[2] * zoom;
  RotateToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1], v.origin[2]);
  *w = 1.0f;
  if (v.perspective) {
    *w = 1.0f - z / v.perspectiveDistance;
    ApplyPerspective(&x, &y, &z, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
  }
  *vx = x, *vy = y;
}

// The same with the zoom read once for a whole walk.
struct ViewProjection {
  float zoom = ScaleToScreen(1.0f);
  void Project(const float* q, float* vx, float* vy) const {
    float w;
    ProjectZoomed(zoom, q, vx, vy, &w);
  }
};

void GrowRectByViewPoint(ModelViewRect* rect, float x, float y) {
  if (rect->left > rect->right) {
    rect->left = rect->right = x;
    rect->top = rect->bottom = y;
    return;
  }
  if (x < rect->left) rect->left = x;
  else if (x > rect->right) rect->right = x;
  if (y < rect->top) rect->top = y;
  else if (y > rect->bottom) rect->bottom = y;
}

void GrowRect(ModelViewRect* rect, const ViewProjection& view, const float* q) {
  float x, y;
  view.Project(q, &x, &y);
  GrowRectByViewPoint(rect, x, y);
}

void GrowBox(ModelBox3D* box, const float* q) { GrowBoxByPoint(q[0], q[1], q[2], box->v); }

}  // namespace

OutlineExtents::OutlineExtents(const ModelObject* o, bool straightOnly, ModelViewRect* rect, ModelBox3D* box)
    : rect_(rect), box_(box) {
  curves_ = o && IsCurveKind(o) && !straightOnly;
  closed_ = o && o->closed;
  steps_ = curves_ ? BoundsCurveSteps() : 1;
  zoom_ = ScaleToScreen(1.0f);
}

void OutlineExtents::Project(const float* q, float* x, float* y, float* w) const { ProjectZoomed(zoom_, q, x, y, w); }

void OutlineExtents::GrowRectBy(const float* q) {
  float x, y, w;
  Project(q, &x, &y, &w);
  GrowRectByViewPoint(rect_, x, y);
}

void OutlineExtents::GrowBoxBy(const float* q) { GrowBoxByPoint(q[0], q[1], q[2], box_->v); }

void OutlineExtents::GrowRectBy(Lanes q) {
  float at[4];
  std::memcpy(at, &q, sizeof at);
  GrowRectBy(at);
}

void OutlineExtents::GrowBoxBy(Lanes q) { GrowBoxByPoint(q[0], q[1], q[2], box_->v); }

void OutlineExtents::Reserve(int64_t edges, int64_t rows) {
  // A run ends at most every kRunEdges edges, and where a row starts or its edges change kind.
  const int64_t runs = edges / kRunEdges + 3 * rows + 8;
  if (edges > 0 && rows > 0 && runs < (int64_t{1} << 24)) runs_.reserve(static_cast<size_t>(runs));
}

namespace {

using Lanes = OutlineExtents::Lanes;

// The three floats from `first` on and the float after them, which the run's bounds carry in a
// fourth lane they never read. Every triple of a point is followed by another float of it.
Lanes LoadLanes(const float* first) {
  Lanes v;
  std::memcpy(&v, first, sizeof v);
  return v;
}
static_assert(offsetof(ModelPoint, position) == offsetof(ModelPoint, inHandle) + 3 * sizeof(float) &&
                  offsetof(ModelPoint, outHandle) == offsetof(ModelPoint, position) + 3 * sizeof(float) &&
                  offsetof(ModelPoint, fourthTriple) == offsetof(ModelPoint, outHandle) + 3 * sizeof(float),
              "a point's triples follow one another");

}  // namespace

OutlineExtents::Ends OutlineExtents::EndsOf(const ModelPoint* a, const ModelPoint* b) {
  return {LoadLanes(a->position), LoadLanes(a->outHandle), LoadLanes(b->inHandle), LoadLanes(b->position)};
}

void OutlineExtents::Edge(const ModelPoint* a, const ModelPoint* b, unsigned copiedAxes) {
  if (!a) {
    // The first point: no edge to it, its position alone.
    if (rect_) GrowRectBy(b->position);
    if (box_) GrowBoxBy(b->position);
    return;
  }
  Edge(a, b, copiedAxes, EndsOf(a, b));
}

void OutlineExtents::Close(const ModelPoint* last, const ModelPoint* first) {
  if (closed_ && curves_ && first && last && last != first) Take(last, first, true, 0, EndsOf(last, first));
}

// The edge from a to b: its end alone where it is straight; a curved one joins the run it
// continues, or starts one, whose first sample is its start a exactly (t = 0).
void OutlineExtents::Take(const ModelPoint* a, const ModelPoint* b, bool closing, unsigned copied, const Ends& ends) {
  const bool boxStraight = !curves_ || ZeroTangents(ends);
  const bool rectStraight = boxStraight || IsCorner(a) || IsCorner(b);
  if (!closing) {
    if (rect_ && rectStraight) GrowRectBy(ends.bPosition);
    if (box_ && boxStraight) GrowBoxBy(ends.bPosition);
  }
  const bool sampleRect = rect_ && !rectStraight, sampleBox = box_ && !boxStraight;
  if (!sampleRect && !sampleBox) return;
  Run* run = runs_.empty() ? nullptr : &runs_.back();
  if (!run || closing || run->closing || a != run->lastB || run->count >= kRunEdges || run->rect != sampleRect ||
      run->box != sampleBox || run->copied != copied) {
    runs_.push_back(Started(a, b, sampleRect, sampleBox, closing, copied, ends.aPosition));
    run = &runs_.back();
    if (sampleRect) GrowRectBy(ends.aPosition);
    if (sampleBox) GrowBoxBy(ends.aPosition);
  }
  Lengthen(run, b, ends);
}

OutlineExtents::Run OutlineExtents::Started(const ModelPoint* a, const ModelPoint* b, bool rect, bool box,
                                            bool closing, unsigned copied, Lanes aPosition) {
  Run run{a, b, b, 0, rect, box, closing, copied, {}, {}, {-1, -1, -1, -1}};
  run.lo = run.hi = aPosition;
  return run;
}

namespace {
// How far the samples of a run's curves may stray from the curves by rounding: their arithmetic
// works on sums of a few coordinates and handles, each sample within a few float steps of them;
// a hundred-thousandth of their size is far beyond that. The handles are bounded by the control
// points' spread (each lies a third of its handle from its point).
float RunMargin(const Lanes& lo, const Lanes& hi) {
  float size = 0;
  for (int k = 0; k < 3; ++k) size += 2 * std::max(std::fabs(lo[k]), std::fabs(hi[k])) + 6 * (hi[k] - lo[k]);
  return 1e-5f * size + 1e-6f;
}
}  // namespace

// No sample of the run's curves can grow the box: on every axis the curves' control points lie
// inside it by more than the margin (a curve lies within its control points), or every edge of the
// run keeps one value there, which is its start's (already grown) exactly, or the run's edges are
// copies there of edges taken before, whose samples on that axis are the same floats (the box
// grows axis by axis, and a copy's samples come after those they repeat).
bool OutlineExtents::BoxHolds(const Run& run) const {
  const ModelBox3D& b = *box_;
  if (b.v[1] > b.v[4]) return false;
  const float margin = RunMargin(run.lo, run.hi);
  const int at[3] = {1, 0, 2};  // {min y, min x, min z, max y, max x, max z}
  for (int k = 0; k < 3; ++k)
    if (!run.flat[k] && !(run.copied & (1u << k)) && !(b.v[at[k]] + margin <= run.lo[k] && run.hi[k] <= b.v[at[k] + 3] - margin)) return false;
  return true;
}

// No sample of the run's curves can grow the view rectangle: the projected corners of the box
// around their control points lie inside it by more than the rounding can move a sample. The
// view's projection maps that box into the shape its projected corners span: a perspective one
// too, as long as the whole box lies on one side of the eye's plane (in front of it, or wholly
// behind it, where a large model reaches past a near eye). Near that plane the divisor w is
// small and its rounding weighs: a sample's view point moves by its own error over w and by the
// error of w times the point over w again, which the terms over `nearest` (the smallest |w|)
// bound, the corners' largest view coordinate standing for the point over w. A box that comes
// within a thousandth of the plane is sampled: there those first-order bounds would not hold.
// (The rectangle of a solid that reaches past the eye is that of its samples nearest the plane,
// far outside any box a little further off, which this leaves out.)
bool OutlineExtents::RectHolds(const Run& run) const {
  const ModelViewRect& r = *rect_;
  if (r.left > r.right) return false;
  const ViewTransformState& v = ViewTransform;
  float left = 0, right = 0, top = 0, bottom = 0, wMin = 1, largest = 0;
  for (int i = 0; i < 8; ++i) {
    const float q[3] = {(i & 1) ? run.hi[0] : run.lo[0], (i & 2) ? run.hi[1] : run.lo[1],
                        (i & 4) ? run.hi[2] : run.lo[2]};
    float x, y, w;
    Project(q, &x, &y, &w);
    if (!(std::fabs(w) > 1e-3f) || !std::isfinite(x) || !std::isfinite(y)) return false;
    if (i == 0) left = right = x, top = bottom = y, wMin = w;
    if ((w > 0) != (wMin > 0)) return false;
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    wMin = w > 0 ? std::min(wMin, w) : std::max(wMin, w);
    largest = std::max(largest, std::max(std::fabs(x), std::fabs(y)));
  }
  const float scale = std::fabs(zoom_) * (v.perspective ? std::fabs(v.viewScale) : 1.0f);
  const float origin = std::fabs(v.origin[0]) + std::fabs(v.origin[1]) + std::fabs(v.origin[2]);
  const float spread = v.perspective ? 1.0f + largest / std::fabs(v.perspectiveDistance) : 1.0f;
  float coordinates = 0;
  for (int k = 0; k < 3; ++k) coordinates += std::max(std::fabs(run.lo[k]), std::fabs(run.hi[k]));
  const float nearest = std::fabs(wMin);
  const float slack = 1e-4f * (1.0f + largest) + 1e-6f * largest / nearest +
                      (1e-5f * (scale * coordinates + scale * origin) + 3.0f * scale * RunMargin(run.lo, run.hi)) *
                          spread / nearest;
  return r.left + slack <= left && right <= r.right - slack && r.top + slack <= top && bottom <= r.bottom - slack;
}

void OutlineExtents::Sample(const ModelPoint* a, const ModelPoint* b, bool rect, bool box) {
  ForEachCurveSample(a, b, steps_, [&](const float* q) {
    if (rect) GrowRectBy(q);
    if (box) GrowBoxBy(q);
  });
}

// The run's edges from a (whose end is b) on, `count` of them: those whose samples may still
// grow the extents are sampled. The run is walked once, each edge given the box around its
// control points, and the boxes of the parts below are made from those.
void OutlineExtents::SampleRun(const ModelPoint* a, const ModelPoint* b, int32_t count, bool rect, bool box,
                               unsigned copied) {
  std::array<Run, kRunEdges> edges;
  int32_t n = 0;
  for (; n < count && n < kRunEdges && a && b; ++n, a = b, b = b->next) {
    edges[static_cast<size_t>(n)] = Started(a, b, false, false, false, copied, LoadLanes(a->position));
    Lengthen(&edges[static_cast<size_t>(n)], b, EndsOf(a, b));
  }
  SampleEdges(edges.data(), n, rect, box);
}

// A long run whose box the extents do not hold is halved, and each half tested by its own box,
// down to a few edges: where a run straddles the eye's plane, or touches the extents, only the
// edges near that are sampled.
void OutlineExtents::SampleEdges(const Run* edges, int32_t count, bool rect, bool box) {
  constexpr int32_t kFewEdges = 2;
  if (count > kFewEdges) {
    const int32_t half = count / 2;
    for (int32_t part = 0; part < 2; ++part) {
      const Run* first = edges + (part == 0 ? 0 : half);
      const int32_t n = part == 0 ? half : count - half;
      Run sub = first[0];
      for (int32_t i = 1; i < n; ++i)
        sub.lo = Least(sub.lo, first[i].lo), sub.hi = Most(sub.hi, first[i].hi), sub.flat &= first[i].flat;
      const bool subBox = box && !BoxHolds(sub);
      const bool subRect = rect && !RectHolds(sub);
      if (subBox || subRect) SampleEdges(first, n, subRect, subBox);
    }
    return;
  }
  // Edge by edge: for the box each edge is tested by its own, which costs little; a projected
  // test would cost as much as the samples.
  for (int32_t i = 0; i < count; ++i) {
    const bool edgeBox = box && !BoxHolds(edges[i]);
    if (edgeBox || rect) Sample(edges[i].firstA, edges[i].firstB, rect, edgeBox);
  }
}

void OutlineExtents::Finish() {
  for (const Run& run : runs_) {
    const bool box = run.box && !BoxHolds(run);
    const bool rect = run.rect && !RectHolds(run);
    if (box || rect) SampleRun(run.firstA, run.firstB, run.count, rect, box, run.copied);
  }
  runs_.clear();
}

namespace {

// The walk every extent of an object shares: its points (selected only) in list order, then the
// closing edge.
void GrowByOutline(const ModelObject* o, bool selectedOnly, bool straightOnly, ModelViewRect* rect, ModelBox3D* box) {
  OutlineExtents extents(o, straightOnly, rect, box);
  const ModelPoint* last = nullptr;
  for (const ModelPoint* p = o->firstPoint; p; p = p->next) {
    last = p;
    if (Passes(p, selectedOnly)) extents.Edge(p->prev, p);
  }
  const ModelPoint* first = o->firstPoint;
  if (first && Passes(first, selectedOnly)) extents.Close(last, first);
  extents.Finish();
}

// The eight corners of a box {min y, min x, min z, max y, max x, max z}.
template <typename Visit>
void ForEachBoxCorner(const ModelBox3D& b, Visit visit) {
  for (int i = 0; i < 8; ++i) {
    const float q[3] = {b.v[(i & 1) ? 4 : 1], b.v[(i & 2) ? 3 : 0], b.v[(i & 4) ? 5 : 2]};
    visit(q);
  }
}

// The points' coordinates of a mapping plane: 1 u = x, v = y; 2 u = x, v = z; 3 u = z, v = y.
int UAxis(int plane) { return plane == 3 ? 2 : 0; }
int VAxis(int plane) { return plane == 2 ? 2 : 1; }
// The same axes as indices of a box {min y, min x, min z, max y, max x, max z}.
int BoxIndex(int axis) { return axis == 0 ? 1 : axis == 1 ? 0 : 2; }

template <typename Visit>
void ForEachObjectInTree(ModelObject* o, Visit visit) {
  for (; o; o = o->next) {
    visit(o);
    ForEachObjectInTree(o->firstMember, visit);
  }
}

}  // namespace

void AddObjectToViewBounds(const ModelObject* object, bool selectedOnly, ModelViewRect* rect, bool straightOnly) {
  if (!object || !rect) return;
  GrowByOutline(object, selectedOnly, straightOnly, rect, nullptr);
  for (const ModelObject* m = object->firstMember; m; m = m->next) AddObjectToViewBounds(m, selectedOnly, rect, straightOnly);
}

void AddObjectToBothBounds(const ModelObject* object, ModelViewRect* rect, ModelBox3D* box) {
  if (!object || !rect || !box) return;
  GrowByOutline(object, false, false, rect, box);
  for (const ModelObject* m = object->firstMember; m; m = m->next) AddObjectToBothBounds(m, rect, box);
}

void AddObjectBoxToViewBounds(const ModelObject* object, bool selectedOnly, ModelViewRect* rect) {
  if (!object || !rect) return;
  const ViewProjection view;
  if (object->kind != ModelObjectKind::Group && (!selectedOnly || IsModelObjectSelected(object)))
    ForEachBoxCorner(object->box3d, [&](const float* q) { GrowRect(rect, view, q); });
  for (const ModelObject* m = object->firstMember; m; m = m->next) AddObjectBoxToViewBounds(m, selectedOnly, rect);
}

void AddObjectToBounds3D(const ModelObject* object, bool selectedOnly, ModelBox3D* box, bool straightOnly) {
  if (!object || !box) return;
  GrowByOutline(object, selectedOnly, straightOnly, nullptr, box);
  for (const ModelObject* m = object->firstMember; m; m = m->next) AddObjectToBounds3D(m, selectedOnly, box, straightOnly);
}

void AddObjectBoxCornersToBounds(const ModelObject* object, bool selectedOnly, ModelBox3D* box) {
  if (!object || !box) return;
  if (object->kind != ModelObjectKind::Group && (!selectedOnly || IsModelObjectSelected(object)))
    ForEachBoxCorner(object->box3d, [&](const float* q) { GrowBox(box, q); });
  for (const ModelObject* m = object->firstMember; m; m = m->next) AddObjectBoxCornersToBounds(m, selectedOnly, box);
}

void AccumulateLayerExtents(const ModelLayer* layer, bool selectedOnly, ModelBox3D* box, bool straightOnly) {
  if (!layer || !layer->visible || !box) return;
  for (const ModelObject* o = layer->firstObject; o; o = o->next) AddObjectToBounds3D(o, selectedOnly, box, straightOnly);
}

void GetAllLayersBounds3D(ModelLayer* first, bool selectedOnly, float box[6], bool straightOnly) {
  if (!box) return;
  ModelBox3D b;
  std::copy(box, box + 6, b.v);
  for (const ModelLayer* l = first; l; l = l->next) AccumulateLayerExtents(l, selectedOnly, &b, straightOnly);
  for (int i = 0; i < 6; ++i) box[i] = RoundModelValue(b.v[i]);
}

void RecomputeDesignBox() {
  if (!HasSettings()) return;
  DesignBoxStale = false;
  DesignBox = ModelBox3D{};
  for (const ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    for (const ModelObject* o = l->firstObject; o; o = o->next) AddObjectToBounds3D(o, false, &DesignBox, false);
}

namespace {

// The mapping of the object from the points of its first row, which `firstRow` visits in list
// order, up to the given count, and answers how many it visited.
template <typename FirstRow>
ObjectTextureMapping MappingOf(ModelObject* o, bool refreshDesignBox, FirstRow firstRow) {
  ObjectTextureMapping m;
  if (!HasSettings() || !o || o->rows < 1 || !o->firstPoint) return m;
  const int count = o->pointCount / o->rows;
  float lo[3] = {kUnset, kUnset, kUnset}, hi[3] = {-kUnset, -kUnset, -kUnset};
  const int i = firstRow(count, [&](const ModelPoint* p) {
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p->position[k]), hi[k] = std::max(hi[k], p->position[k]);
  });
  if (i == 0) lo[0] = lo[1] = lo[2] = hi[0] = hi[1] = hi[2] = 0.0f;
  const float dx = hi[0] - lo[0], dy = hi[1] - lo[1], dz = hi[2] - lo[2];
  int plane = 2;
  if (dy <= dx && dy <= dz) plane = 2;
  else if (dz <= dx && dz <= dy) plane = 1;
  else if (dx <= dz && dx <= dy) plane = 3;
  const int u = UAxis(plane), v = VAxis(plane);
  float minU = lo[u], maxU = hi[u], minV = lo[v], maxV = hi[v];
  if (o->mappingMode == 1) {
    if (refreshDesignBox || DesignBoxStale) RecomputeDesignBox();
    minU = DesignBox.v[BoxIndex(u)], maxU = DesignBox.v[BoxIndex(u) + 3];
    minV = DesignBox.v[BoxIndex(v)], maxV = DesignBox.v[BoxIndex(v) + 3];
  }
  m.rect.v[0] = minV, m.rect.v[1] = minU, m.rect.v[2] = maxV, m.rect.v[3] = maxU;
  m.plane = static_cast<int16_t>(plane);
  m.valid = true;
  m.u = u, m.v = v, m.minU = minU, m.minV = minV;
  m.rangeU = maxU - minU == 0.0f ? 1.0f : maxU - minU;
  m.rangeV = maxV - minV == 0.0f ? 1.0f : maxV - minV;
  return m;
}

}  // namespace

ObjectTextureMapping MakeObjectTextureMapping(ModelObject* o, bool refreshDesignBox) {
  return MappingOf(o, refreshDesignBox, [o](int count, auto visit) {
    int i = 0;
    for (const ModelPoint* p = o->firstPoint; p && i < count; p = p->next, ++i) visit(p);
    return i;
  });
}

ObjectTextureMapping MakeObjectTextureMapping(ModelObject* o, bool refreshDesignBox,
                                              const std::vector<const ModelPoint*>& points) {
  return MappingOf(o, refreshDesignBox, [&points](int count, auto visit) {
    int i = 0;
    for (; i < count && static_cast<size_t>(i) < points.size(); ++i) visit(points[static_cast<size_t>(i)]);
    return i;
  });
}

void ObjectTextureMapping::Store(ModelObject* o) const {
  o->mappingRect = rect;
  o->mappingRectCopy = rect;
  o->mappingPlane = plane;
}

float ObjectTextureMapping::U(const ModelPoint* p) const {
  return std::clamp((p->position[u] - minU) / rangeU, 0.0f, 1.0f);
}

float ObjectTextureMapping::V(const ModelPoint* p) const {
  return std::clamp((p->position[v] - minV) / rangeV, 0.0f, 1.0f);
}

// Both at once, u and v in two lanes: the same division and limits as U and V, one division
// for the two (a large mesh maps every point).
void ObjectTextureMapping::Map(ModelPoint* p) const {
  const Lanes at = {p->position[u] - minU, p->position[v] - minV, 0, 0};
  const Lanes range = {rangeU, rangeV, 1, 1};
  const Lanes q = at / range, zero = {0, 0, 0, 0}, one = {1, 1, 1, 1};
  const Lanes clamped = q < zero ? zero : (one < q ? one : q);
  p->texU = clamped[0], p->texV = clamped[1];
}

void ObjectTextureMapping::MapPair(ModelPoint* p, ModelPoint* q) const {
  const Lanes at = {p->position[u] - minU, p->position[v] - minV, q->position[u] - minU, q->position[v] - minV};
  const Lanes range = {rangeU, rangeV, rangeU, rangeV};
  const Lanes r = at / range, zero = {0, 0, 0, 0}, one = {1, 1, 1, 1};
  const Lanes clamped = r < zero ? zero : (one < r ? one : r);
  p->texU = clamped[0], p->texV = clamped[1];
  q->texU = clamped[2], q->texV = clamped[3];
}

void UpdateObjectTextureMapping(ModelObject* o, bool refreshDesignBox) {
  const ObjectTextureMapping m = MakeObjectTextureMapping(o, refreshDesignBox);
  if (!m.valid) return;
  m.Store(o);
  for (ModelPoint* p = o->firstPoint; p; p = p->next) m.Map(p);
}

namespace {
int MappingBatchDepth = 0;
std::vector<ModelObject*> MappingBatchObjects;
}  // namespace

SurfaceMappingBatch::SurfaceMappingBatch() { ++MappingBatchDepth; }

SurfaceMappingBatch::~SurfaceMappingBatch() {
  if (--MappingBatchDepth > 0 || MappingBatchObjects.empty()) return;
  std::vector<ModelObject*> objects;
  objects.swap(MappingBatchObjects);
  RecomputeDesignBox();
  for (ModelObject* o : objects) UpdateObjectTextureMapping(o, false);
}

void MapObjectAfterChange(ModelObject* o) {
  if (!o) return;
  if (MappingBatchDepth > 0 && o->mappingMode == 1) {
    MappingBatchObjects.push_back(o);
    return;
  }
  UpdateObjectTextureMapping(o, true);
}

void RecomputeAllObjects() {
  if (!HasSettings()) return;
  bool surface = false;
  for (ModelLayer* l = ActiveModel->firstLayer; l && !surface; l = l->next)
    ForEachObjectInTree(l->firstObject, [&](ModelObject* o) { surface |= o->mappingMode == 1; });
  if (surface) RecomputeDesignBox();
  else DesignBoxStale = true;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    ForEachObjectInTree(l->firstObject, [](ModelObject* o) {
      if (o->kind != ModelObjectKind::Group) UpdateObjectTextureMapping(o, false);
    });
}

// Four edges at once, one to a lane: a large outline's row values measure every edge of it. Each
// lane works the engine's coefficients, its cubic at the pieces' ends and the distance between
// them by the same float operations as CurveEdgeLength, and sums the pieces in their order, so
// each length is the very same float; a piece's start is the end of the piece before it, the same
// cubic at the same t, worked once.
void CurveEdgeLengths(const ModelPoint* const from[4], const ModelPoint* const to[4], float lengths[4]) {
  if (!HasSettings()) {
    for (int e = 0; e < 4; ++e) lengths[e] = 0.0f;
    return;
  }
  constexpr int kPieces = 20;
  struct Power {
    Lanes t, t2, t3;
  };
  static const std::array<Power, kPieces + 1> kAt = [] {
    std::array<Power, kPieces + 1> at;
    for (int i = 0; i <= kPieces; ++i) {
      const float t = static_cast<float>(i) / 20.0f, t2 = t * t, t3 = t2 * t;
      at[i] = {Lanes{t, t, t, t}, Lanes{t2, t2, t2, t2}, Lanes{t3, t3, t3, t3}};
    }
    return at;
  }();
  Lanes c[3][4], start[3];
  for (int k = 0; k < 3; ++k) {
    const Lanes p0 = {from[0]->position[k], from[1]->position[k], from[2]->position[k], from[3]->position[k]};
    const Lanes m0 = {from[0]->outHandle[k], from[1]->outHandle[k], from[2]->outHandle[k], from[3]->outHandle[k]};
    const Lanes p1 = {to[0]->position[k], to[1]->position[k], to[2]->position[k], to[3]->position[k]};
    const Lanes m1 = {to[0]->inHandle[k], to[1]->inHandle[k], to[2]->inHandle[k], to[3]->inHandle[k]};
    HermiteCoefficientsOf(p0, m0, p1, m1, &c[k][0], &c[k][1], &c[k][2], &c[k][3]);
    start[k] = EvaluateCubicOf(c[k][0], c[k][1], c[k][2], c[k][3], kAt[0].t, kAt[0].t2, kAt[0].t3);
  }
  Lanes length = {0, 0, 0, 0};
  for (int i = 1; i <= kPieces; ++i) {
    Lanes squares{};
    for (int k = 0; k < 3; ++k) {
      const Lanes end = EvaluateCubicOf(c[k][0], c[k][1], c[k][2], c[k][3], kAt[i].t, kAt[i].t2, kAt[i].t3);
      const Lanes d = end - start[k];
      squares = k == 0 ? d * d : squares + d * d;  // dx dx + dy dy + dz dz, left to right
      start[k] = end;
    }
#if defined(__SSE__)
    const Lanes roots = __builtin_ia32_sqrtps(squares);
#else
    const Lanes roots = {std::sqrt(squares[0]), std::sqrt(squares[1]), std::sqrt(squares[2]), std::sqrt(squares[3])};
#endif
    length = length + roots;
  }
  for (int e = 0; e < 4; ++e) lengths[e] = length[e];
}

// Four pieces at once, one to a lane: a large mesh's row values measure every edge of a row. Each
// lane works the engine's cubic at its piece's two ends and the engine's distance between them by
// the same float operations as one piece at a time, and the lengths are summed in the pieces'
// order, so the sum is the very same float.
float CurveEdgeLength(const ModelPoint* a, const ModelPoint* b) {
  if (!a || !b || !HasSettings()) return 0.0f;
  constexpr int kPieces = 20, kBlocks = kPieces / 4;
  // The pieces' ends t = i / 20 and their powers, worked out once: piece 4 k + j (from 0) ends at
  // lane j of block k and starts at lane j of its `from`.
  struct Ends {
    Lanes t, t2, t3;
  };
  struct Block {
    Ends from, to;
  };
  static const std::array<Block, kBlocks> kEnds = [] {
    std::array<Block, kBlocks> blocks;
    for (int k = 0; k < kBlocks; ++k)
      for (int j = 0; j < 4; ++j)
        for (int end = 0; end < 2; ++end) {
          const float t = static_cast<float>(4 * k + j + end) / 20.0f, t2 = t * t, t3 = t2 * t;
          Ends& e = end == 0 ? blocks[k].from : blocks[k].to;
          e.t[j] = t, e.t2[j] = t2, e.t3[j] = t3;
        }
    return blocks;
  }();
  Lanes c[3][4];
  for (int k = 0; k < 3; ++k) {
    float h[4];
    HermiteCoefficients(a->position[k], a->outHandle[k], b->position[k], b->inHandle[k], &h[0], &h[1], &h[2], &h[3]);
    for (int i = 0; i < 4; ++i) c[k][i] = Lanes{h[i], h[i], h[i], h[i]};
  }
  float length = 0.0f;
  for (const Block& block : kEnds) {
    Lanes squares{};
    for (int k = 0; k < 3; ++k) {
      const Lanes& w = block.from.t;
      const Lanes from = EvaluateCubicOf(c[k][0], c[k][1], c[k][2], c[k][3], w, block.from.t2, block.from.t3);
      const Lanes to = EvaluateCubicOf(c[k][0], c[k][1], c[k][2], c[k][3], block.to.t, block.to.t2, block.to.t3);
      const Lanes d = to - from;
      squares = k == 0 ? d * d : squares + d * d;  // dx dx + dy dy + dz dz, left to right
    }
    // The four roots at once where the processor has them (each as correctly rounded as one).
#if defined(__SSE__)
    const Lanes roots = __builtin_ia32_sqrtps(squares);
#else
    const Lanes roots = {std::sqrt(squares[0]), std::sqrt(squares[1]), std::sqrt(squares[2]), std::sqrt(squares[3])};
#endif
    for (int j = 0; j < 4; ++j) length += roots[j];
  }
  return length;
}
