/*
 * Finds what lies under a press and writes it into the same record that carries the press
 * position. The search goes from layers to objects to edges, and cheap rectangle tests come before
 * the sampling of curves. Selection and the point-selection setting decide whether an object's box
 * corners are tried, and the global HitOrdinal decides which hit of a layer is returned. The 3D
 * pick is separate: it walks a list of projected faces and turns the press back into a model
 * position.
 */
#include "apps/shapewright/editor/hit_tests.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_geometry.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/geometry/geometry.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"
#include "view3d/tessellation.h"

namespace {

constexpr int kEdgeSamples = 200;

// Read from the active settings at each call, with 5 when there are none.
int32_t Tolerance() {
  const ModelSettings* s = ActiveModelSettings();
  return s ? s->I16(ModelField::kSelectionSensitivity) : 5;
}
int32_t HandleGrowth() { return std::max(Tolerance(), 2); }
int32_t BoxGrowth() { return std::max(Tolerance() - 1, 1); }

bool PointSelectionOn() {
  const ModelSettings* s = ActiveModelSettings();
  return s && s->U8(ModelField::kPointSelection);
}

// Left and top edges hold, right and bottom ones do not.
bool Inside(int32_t left, int32_t top, int32_t right, int32_t bottom, const ModelToolHitRecord* hit) {
  return hit->viewX >= left && hit->viewX < right && hit->viewY >= top && hit->viewY < bottom;
}
// The two corners may come in any order. The growth also gives a level or upright piece an area:
// with y1 = y2 = 20 and a growth of 1, the rows 19 and 20 are hit.
bool InsideGrown(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t grow, const ModelToolHitRecord* hit) {
  return Inside(std::min(x1, x2) - grow, std::min(y1, y2) - grow, std::max(x1, x2) + grow, std::max(y1, y2) + grow,
                hit);
}

// The projection is rounded before the square is laid around it. For x = 10 and a half-size of 4,
// the columns 6 to 13 hit and 14 does not.
bool InSquare(const float point[3], int32_t half, const ModelToolHitRecord* hit) {
  float view[3];
  ProjectModelPointToView(point, view);
  const int32_t x = RoundToViewUnit(view[0]), y = RoundToViewUnit(view[1]);
  return Inside(x - half, y - half, x + half, y + half, hit);
}

// No list, or a count of 0, admits every kind.
bool KindListed(int16_t kind, const int16_t* kinds, int32_t count) {
  if (!kinds || count <= 0) return true;
  return std::find(kinds, kinds + count, kind) != kinds + count;
}

// Objects of these kinds are reported by their first point as soon as the press is in their grown
// box; their edges are not tried.
bool HitWhole(const ModelObject* o) {
  return o->kind == 15 || o->kind == 301;
}

// Reports the point's own model position, not the place of the press.
void RecordPointHit(ModelToolHitRecord* hit, ModelObject* object, ModelPoint* point) {
  hit->pointHit = 1;
  hit->hitPoint = point;
  hit->hitObject = object;
  std::copy(point->position, point->position + 3, hit->hitPosition);
}

// The piece of the edge under the press: its two view samples, their parameters and the later
// sample's model point.
bool HitEdgeSamples(const ModelPoint* a, const ModelPoint* b, bool rung, ModelToolHitRecord* hit) {
  static const float kStraight[3] = {0, 0, 0};
  const float* p = a->position;
  const float* q = b->position;
  const float* pOut = rung ? kStraight : a->outHandle;
  const float* qIn = rung ? kStraight : b->inHandle;
  const int32_t grow = BoxGrowth();
  // The curve lies inside the hull of its control points: a press outside the hull's rectangle
  // misses every piece.
  RECT span;
  EdgeControlRect(p[0], pOut[0], qIn[0], q[0], p[1], pOut[1], qIn[1], q[1], p[2], pOut[2], qIn[2], q[2], &span);
  // One unit wider than the test of the single pieces below, which leaves slack for rounding in
  // this early exit.
  if (!InsideGrown(span.left, span.top, span.right, span.bottom, grow + 1, hit)) return false;
  const bool straight = IsStraightEdge(pOut, qIn);
  float previousView[3] = {}, previousT = 0.0f;
  int32_t px = 0, py = 0;
  // Sample 0 only primes the previous values, so 201 samples make 200 pieces and both ends are
  // included. Piece 100 runs from t = 0.495 to 0.5.
  for (int i = 0; i <= kEdgeSamples; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kEdgeSamples);
    float sample[3], view[3];
    if (straight) {
      for (int k = 0; k < 3; ++k) sample[k] = p[k] + (q[k] - p[k]) * t;
    } else {
      EvaluateHermiteEdge(p, pOut, q, qIn, t, sample);
    }
    ProjectModelPointToView(sample, view);
    const int32_t x = RoundToViewUnit(view[0]), y = RoundToViewUnit(view[1]);
    // The first piece that holds the press wins, counted from a, even if a later one passes
    // closer. The view samples are stored unrounded.
    if (i > 0 && InsideGrown(px, py, x, y, grow, hit)) {
      std::copy(previousView, previousView + 3, hit->segment);
      std::copy(view, view + 3, hit->segment + 3);
      hit->segmentT[0] = previousT;
      hit->segmentT[1] = t;
      std::copy(sample, sample + 3, hit->hitPosition);
      return true;
    }
    px = x, py = y;
    previousT = t;
    std::copy(view, view + 3, previousView);
  }
  return false;
}

}  // namespace

// The press position is kept, so the same record can go on to the next candidate.
void ClearModelHit(ModelToolHitRecord* hit) {
  if (!hit) return;
  hit->hit = 0;
  hit->pointHit = hit->edgeHit = hit->faceHit = hit->handleHit = 0;
  hit->handleIndex = -1;
  hit->hitPoint = hit->hitPoint2 = nullptr;
  hit->hitObject = nullptr;
  std::fill(hit->hitPosition, hit->hitPosition + 3, 0.0f);
}

bool HitTestPointHandleForModeller(const ModelPoint* point, const ModelToolHitRecord* hit) {
  return point && hit && InSquare(point->position, HandleGrowth(), hit);
}

bool HitTestBoxCorner(ModelObject* object, int corner, ModelToolHitRecord* hit) {
  if (!object || !hit || corner < 1 || corner > 8) return false;
  const float* b = object->box3d.v;  // min y, min x, min z, max y, max x, max z
  // Indices into b for corners 1 to 8. Corner 3 takes b[4], b[3] and b[2]: max x, max y, min z.
  static const int kX[8] = {1, 4, 4, 1, 1, 4, 4, 1}, kY[8] = {0, 0, 3, 3, 0, 0, 3, 3}, kZ[8] = {2, 2, 2, 2, 5, 5, 5, 5};
  const int i = corner - 1;
  const float point[3] = {b[kX[i]], b[kY[i]], b[kZ[i]]};
  if (!InSquare(point, Tolerance(), hit)) return false;
  hit->handleHit = 1;
  hit->handleIndex = static_cast<int16_t>(corner);
  hit->hitObject = object;
  std::copy(point, point + 3, hit->hitPosition);
  return true;
}

// The pieces are tried first, so an end counts only when the press is also on the edge. The
// segment fields are already written by then, even when the edge is refused afterwards.
bool HitTestEdge(ModelObject* object, ModelPoint* a, ModelPoint* b, ModelToolHitRecord* hit, bool rung) {
  if (!object || !a || !b || !hit) return false;
  if (!HitEdgeSamples(a, b, rung, hit)) return false;
  for (ModelPoint* end : {a, b}) {
    if (!HitTestPointHandleForModeller(end, hit)) continue;
    // An undetectable end under the press fails the whole edge at once. When the squares of both
    // ends hold the press, a decides and b is not looked at.
    if (!end->detectable) return false;
    RecordPointHit(hit, object, end);
    return true;
  }
  // Away from its ends, an edge stays hittable as long as one end is detectable.
  if (!a->detectable && !b->detectable) return false;
  hit->edgeHit = 1;
  hit->hitPoint = a;
  hit->hitPoint2 = b;
  hit->hitObject = object;
  return true;
}

namespace {

// The object's points by index with their projections, made once for the edge walk: a straight
// edge (or rung) whose ends' rectangle, grown by the tolerance, misses the press is passed over
// without sampling.
struct ProjectedPoints {
  std::vector<ModelPoint*> points;
  std::vector<int32_t> xy;
  explicit ProjectedPoints(ModelObject* o) {
    // The stored count only sizes the reservation. The linked list decides how many points there
    // are, and the edge walk bounds its indices by that number.
    points.reserve(static_cast<size_t>(std::max<int32_t>(o->pointCount, 0)));
    for (ModelPoint* p = o->firstPoint; p; p = p->next) points.push_back(p);
    xy.resize(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
      float v[3];
      ProjectModelPointToView(points[i]->position, v);
      xy[2 * i] = RoundToViewUnit(v[0]), xy[2 * i + 1] = RoundToViewUnit(v[1]);
    }
  }
  // A curved edge is let through untested, since its curve can leave the rectangle of its two
  // ends; HitEdgeSamples then checks it against its control points. The growth here matches that
  // check.
  bool MayHit(size_t a, size_t b, bool rung, const ModelToolHitRecord* hit) const {
    if (!rung && !IsStraightEdge(points[a]->outHandle, points[b]->inHandle)) return true;
    return InsideGrown(xy[2 * a], xy[2 * a + 1], xy[2 * b], xy[2 * b + 1], BoxGrowth() + 1, hit);
  }
  bool Edge(ModelObject* o, size_t a, size_t b, ModelToolHitRecord* hit, bool rung = false) const {
    return MayHit(a, b, rung, hit) && HitTestEdge(o, points[a], points[b], hit, rung);
  }
};

}  // namespace

bool HitTestObjectEdgesForModeller(ModelObject* o, ModelToolHitRecord* hit) {
  if (!o || !hit || !o->firstPoint) return false;
  const ProjectedPoints p(o);
  const size_t count = p.points.size();
  if (o->rows <= 1) {
    for (size_t i = 0; i + 1 < count; ++i)
      if (p.Edge(o, i, i + 1, hit)) return true;
    // The closing edge comes last and needs two points. The loop above relies on i + 1 < count,
    // which also holds for an empty list without unsigned wraparound.
    return o->closed && count > 1 && p.Edge(o, count - 1, 0, hit);
  }
  // At least 2 rows here, so the division is defined. Six points in 2 rows give 3 columns, with
  // points 0 to 2 in the first row and 3 to 5 in the second.
  const int32_t n = o->pointCount / o->rows;
  if (n < 1) return false;
  const size_t columns = static_cast<size_t>(n);
  // Limited to the complete rows the list really holds, so no index passes its end. With 3 columns
  // and only 5 points linked, one row remains and no pair is walked.
  const size_t rows = std::min<size_t>(static_cast<size_t>(o->rows), count / columns);
  for (size_t r = 0; r + 1 < rows; ++r) {
    const size_t upper = r * columns, lower = upper + columns;
    for (size_t c = 0; c + 1 < columns; ++c) {
      // Only the first pair tests its upper row; for later pairs that row was the lower one of the
      // pair before.
      if (r == 0 && p.Edge(o, upper + c, upper + c + 1, hit)) return true;
      if (p.Edge(o, lower + c, lower + c + 1, hit)) return true;
      if (p.Edge(o, upper + c, lower + c, hit, true)) return true;
    }
    if (o->closed && columns > 1) {
      if (r == 0 && p.Edge(o, upper + columns - 1, upper, hit)) return true;
      if (p.Edge(o, lower + columns - 1, lower, hit)) return true;
    }
    // The column loop stops one short, since its row edges need a right neighbour, so the last
    // column's rung is tested here. This also covers a mesh of a single column, which has rungs
    // only.
    if (p.Edge(o, upper + columns - 1, lower + columns - 1, hit, true)) return true;
  }
  return false;
}

bool HitTestObjectForModeller(ModelObject* o, ModelToolHitRecord* hit, bool selectedOnly, const int16_t* kinds,
                              int32_t kindCount) {
  if (!o || !hit) return false;
  const bool tested = KindListed(o->kind, kinds, kindCount) && (!selectedOnly || IsModelObjectSelected(o));
  if (tested) {
    ModelViewRect box;
    AddObjectBoxToViewBounds(o, false, &box);
    const int32_t grow = BoxGrowth();
    // A box whose left lies past its right is treated as empty and cannot be hit.
    if (box.left <= box.right &&
        Inside(RoundToViewUnit(box.left) - grow, RoundToViewUnit(box.top) - grow, RoundToViewUnit(box.right) + grow,
               RoundToViewUnit(box.bottom) + grow, hit)) {
      if (HitWhole(o)) {
        if (o->firstPoint) {
          RecordPointHit(hit, o, o->firstPoint);
          return true;
        }
      } else if (HitTestObjectEdgesForModeller(o, hit)) {
        return true;
      }
    }
  }
  // Members are tried even when the object itself failed the kind, selection or box test, so a
  // group left out of the kind list still yields its members. They go from first to last, unlike
  // the objects of a layer.
  for (ModelObject* m = o->firstMember; m; m = m->next)
    if (HitTestObjectForModeller(m, hit, selectedOnly, kinds, kindCount)) return true;
  return false;
}

bool HitTestLayer(ModelLayer* layer, ModelToolHitRecord* hit, bool selectedOnly, const int16_t* kinds,
                  int32_t kindCount) {
  if (!layer || !hit || !layer->visible || !layer->selectable) return false;
  ModelObject* last = layer->firstObject;
  while (last && last->next) last = last->next;
  // Counts the hits of this layer alone. With HitOrdinal 2 the topmost hit is cleared and the next
  // object hit is returned; a layer with a single hit returns false, and the next layer counts
  // from 1 again. One object gives at most one hit, however many of its edges lie under the press.
  int16_t count = 1;
  const bool pointMode = PointSelectionOn();
  for (ModelObject* o = last; o; o = o->prev) {
    bool found = false;
    if (!IsModelObjectSelected(o) || pointMode) {
      found = HitTestObjectForModeller(o, hit, selectedOnly, kinds, kindCount);
    } else {
      for (int corner = 1; corner <= 8 && !found; ++corner) found = HitTestBoxCorner(o, corner, hit);
      // With selectedOnly, a selected object in object mode answers to its box corners alone.
      if (!found && !selectedOnly) found = HitTestObjectForModeller(o, hit, selectedOnly, kinds, kindCount);
    }
    if (!found) continue;
    if (count == HitOrdinal) return true;
    // Without this, the flags of a skipped hit would mix with those of the next one.
    ClearModelHit(hit);
    ++count;
  }
  return false;
}

bool HitTestObjectsOnLayers(ModelLayer* firstLayer, ModelToolHitRecord* hit, bool selectedOnly, const int16_t* kinds,
                            int32_t kindCount) {
  ModelLayer* last = firstLayer;
  while (last && last->next) last = last->next;
  // The walk ends at firstLayer itself, not at the head of the chain, so layers before it are left
  // out.
  for (ModelLayer* l = last; l; l = l == firstLayer ? nullptr : l->prev)
    if (HitTestLayer(l, hit, selectedOnly, kinds, kindCount)) return true;
  return false;
}

// ===================================================================== the 3D view's pick
bool PickFrontFaceAtPoint(SceneItem* firstItem, ModelToolHitRecord* hit, int16_t* side) {
  if (!hit) return false;
  const float px = static_cast<float>(hit->viewX), py = static_cast<float>(hit->viewY);
  const SceneFace* best = nullptr;
  float bestDepth = 0.0f;
  for (SceneItem* item = firstItem; item; item = item->next) {
    for (const SceneFace* f = item->firstFace; f; f = f->next) {
      // A face without a key skips this test and can still win the pick.
      if (f->key && HasHiddenPoint(f->key)) continue;
      const int32_t left = RoundToViewUnit(f->box.v[1]), top = RoundToViewUnit(f->box.v[0]);
      const int32_t right = RoundToViewUnit(f->box.v[4]), bottom = RoundToViewUnit(f->box.v[3]);
      // A cheap rejection before the polygon test. All four sides count as inside here, unlike the
      // half-open rectangles of the design view.
      if (hit->viewX < left || hit->viewX > right || hit->viewY < top || hit->viewY > bottom) continue;
      if (!IsPointInVertexPolygonForModeller(f->vertices, f->vertexCount, px, py)) continue;
      // Depth is taken on the face's plane at the press itself, so tilted faces are compared where
      // the press meets them. The strict comparison below keeps the first of equal depths.
      const float depth = PlaneHeightAt(px, py, f->normal[0], f->normal[1], f->normal[2], f->planeD);
      if (!best || depth > bestDepth) best = f, bestDepth = depth;
    }
  }
  if (!best) return false;
  if (side) *side = best->side;
  // When the winning face has no key, the side is still written and the result is true, but the
  // record gets no face hit.
  if (ModelObject* key = best->key) {
    hit->faceHit = 1;
    hit->hitPoint = key->firstPoint;
    hit->hitObject = key;
    float x = px, y = py, z = bestDepth;
    // The order matters: the perspective step works on view coordinates, so it precedes the turn
    // into world axes, and the screen scale comes off last.
    const ViewTransformState& v = ViewTransform;
    if (v.perspective) ApplyPerspectiveScale(&x, &y, &z, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
    ViewToWorld(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1], v.origin[2]);
    hit->hitPosition[0] = ScaleFromScreen(x), hit->hitPosition[1] = ScaleFromScreen(y);
    hit->hitPosition[2] = ScaleFromScreen(z);
  }
  return true;
}
