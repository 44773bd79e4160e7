// Extents over points, objects, floors and designs: view rectangles (top, left, bottom, right)
// and 3D boxes (min y, min x, min z, max y, max x, max z).
#include "core/records/design.h"
#include "core/geometry/mesh.h"
#include "core/records/outline.h"
#include "core/geometry/plan_zoom.h"
#include "core/records/selection.h"
#include "core/geometry/view_transform.h"
#include "core/records/object_visibility.h"
#include "core/program/profile/model.h"

#include <algorithm>
#include <cmath>

template <typename F>
static void ForShownObjects(LayerRecord* first, bool wholeChain, F f) {
  for (LayerRecord* l = first; l; l = wholeChain ? l->next : nullptr) {
    if (l->shown)
      for (ObjectRecord* o = l->firstObject; o; o = o->next) f(o);
  }
}

void ResetViewRect(float* rect) {
  rect[0] = rect[1] = kExtentUnset;
  rect[2] = rect[3] = -kExtentUnset;
}

void ResetBox(float* box) {
  box[0] = box[1] = box[2] = kExtentUnset;
  box[3] = box[4] = box[5] = -kExtentUnset;
}

bool IsViewRectUnset(const float* rect) { return rect[1] > rect[3]; }
bool IsBoxUnset(const float* box) { return box[1] > box[4]; }

// The point as seen in the current view: zoomed, turned by the view angles and, in perspective
// views, divided by its depth.
static void ProjectToView(float x, float y, float z, float* vx, float* vy) {
  const ViewTransformState& v = ViewTransform;
  ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  if (v.perspective) ApplyPerspective(&x, &y, &z, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
  *vx = x;
  *vy = y;
}

// ProjectToView with the zoom read once: an object's extents project every point, and looking
// the zoom up (the profile's step or the design's settings) for each coordinate of each point was
// most of their cost. The same sums in the same order as ProjectToView.
class ViewProjector {
 public:
  ViewProjector() : zoom_(ScaleToScreen(1.0f)) {}
  void operator()(float x, float y, float z, float* vx, float* vy) const {
    const ViewTransformState& v = ViewTransform;
    if (zoom_ != 1.0f) x *= zoom_, y *= zoom_, z *= zoom_;
    RotateToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                 v.origin[2]);
    if (v.perspective) ApplyPerspective(&x, &y, &z, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
    *vx = x;
    *vy = y;
  }

 private:
  float zoom_;
};

// Inline wherever it is called: the extents of every object grow by it at every point.
[[gnu::always_inline]] static inline void GrowViewRectByViewPoint(float vx, float vy, float* rect) {
  if (IsViewRectUnset(rect)) {
    rect[1] = rect[3] = vx;
    rect[0] = rect[2] = vy;
    return;
  }
  if (vx < rect[1])
    rect[1] = vx;
  else if (vx > rect[3])
    rect[3] = vx;
  if (vy < rect[0])
    rect[0] = vy;
  else if (vy > rect[2])
    rect[2] = vy;
}

void GrowViewRectByPoint(float x, float y, float z, float* rect) {
  float vx, vy;
  ProjectToView(x, y, z, &vx, &vy);
  GrowViewRectByViewPoint(vx, vy, rect);
}

void GrowBoxByPoint(float x, float y, float z, float* box) {
  if (IsBoxUnset(box)) {
    box[0] = box[3] = y;
    box[1] = box[4] = x;
    box[2] = box[5] = z;
    return;
  }
  const float v[3] = {y, x, z};
  for (int i = 0; i < 3; ++i) {
    if (v[i] < box[i])
      box[i] = v[i];
    else if (v[i] > box[i + 3])
      box[i + 3] = v[i];
  }
}

int32_t CurveStepCount() {
  DesignSettings* settings = ActiveSettings();
  int32_t n = settings ? settings->CurveSteps : 10;
  return std::clamp<int32_t>(n, 1, 1000);
}

// Calls sample(x, y, z) at t = 0, 1/n, 2/n ... while t is not above 1.01 on the cubic Hermite
// curve from p's position (tangent: p's out-handle) to q's position (tangent: q's in-handle).
template <typename Sample>
static int32_t EvaluateCurveSamples(const OutlinePoint* p, const OutlinePoint* q, Sample sample) {
  if (!p || !q) return 0;
  float a[3], b[3], c[3], d[3];
  for (int i = 0; i < 3; ++i) {
    float p0 = p->position[i], m0 = p->outHandle[i], p1 = q->position[i], m1 = q->inHandle[i];
    a[i] = 2 * p0 - 2 * p1 + m0 + m1;
    b[i] = -3 * p0 + 3 * p1 - 2 * m0 - m1;
    c[i] = m0;
    d[i] = p0;
  }
  float step = 1.0f / static_cast<float>(CurveStepCount());
  int32_t count = 0;
  for (float t = 0.0f; t <= 1.01f; t += step, ++count) {
    float v[3];
    for (int i = 0; i < 3; ++i) v[i] = ((a[i] * t + b[i]) * t + c[i]) * t + d[i];
    sample(v[0], v[1], v[2]);
  }
  return count;
}

int32_t SampleCurvedEdge(const OutlinePoint* p, const OutlinePoint* q, float (*samples)[3], int32_t capacity) {
  int32_t stored = 0;
  return EvaluateCurveSamples(p, q, [&](float x, float y, float z) {
    if (samples && stored < capacity) {
      samples[stored][0] = x;
      samples[stored][1] = y;
      samples[stored][2] = z;
      ++stored;
    }
  });
}

template <typename Grow>
static void ForEachCurveSample(const OutlinePoint* p, const OutlinePoint* q, Grow grow) {
  EvaluateCurveSamples(p, q, grow);
}

void GrowBoxByCurveEdge(const OutlinePoint* p, const OutlinePoint* q, float* box) {
  ForEachCurveSample(p, q, [box](float x, float y, float z) { GrowBoxByPoint(x, y, z, box); });
}

void GrowViewRectByCurveEdge(const OutlinePoint* p, const OutlinePoint* q, float* rect) {
  ForEachCurveSample(p, q, [rect](float x, float y, float z) { GrowViewRectByPoint(x, y, z, rect); });
}

// Walks the outline of one object: each point (all, or the selected ones) adds its curved
// incoming edge or itself, and a closed outline adds its curved closing edge.
template <typename AddPoint, typename AddEdge>
static void WalkOutline(const ObjectRecord* object, bool selectedOnly, bool noCurves, AddPoint addPoint,
                        AddEdge addEdge) {
  for (const OutlinePoint* p = object->firstPoint; p; p = p->next) {
    if (selectedOnly && !p->selected) continue;
    if (p->prev && !noCurves && IsCurvedEdge(p->prev, p))
      addEdge(p->prev, p);
    else
      addPoint(p);
  }
  if (object->closed && !noCurves) {
    const OutlinePoint* last = LastPoint(object);
    const OutlinePoint* first = object->firstPoint;
    if (last && first && last != first && IsCurvedEdge(last, first) && (!selectedOnly || first->selected))
      addEdge(last, first);
  }
}

// A wall is measured by its body outline (its kind data) when it has one.
static ObjectRecord* MeasuredOutline(ObjectRecord* object) {
  if (object->kind == ObjectKind::Wall && object->kindData) return static_cast<ObjectRecord*>(object->kindData);
  return object;
}

void AccumulateViewExtents(ObjectRecord* object, bool selectedOnly, float* rect, bool noCurves, bool widen) {
  if (!object || !rect) return;
  ObjectRecord* measured = object;
  bool pointsSelectedOnly = selectedOnly;
  if (object->kind == ObjectKind::Wall) {
    if (selectedOnly && !IsObjectSelected(object)) return;
    measured = MeasuredOutline(object);
    if (measured != object) pointsSelectedOnly = false;
  }
  int16_t half = 0;
  if (widen) {
    int16_t w = GetObjectPenWidth(object, false);
    if (w >= 2) half = static_cast<int16_t>(w / 2);
  }
  const ViewProjector project;
  auto add = [rect, half, &project](float x, float y, float z) {
    float vx, vy;
    project(x, y, z, &vx, &vy);
    if (half) {
      GrowViewRectByViewPoint(vx + half, vy + half, rect);
      GrowViewRectByViewPoint(vx - half, vy - half, rect);
    } else {
      GrowViewRectByViewPoint(vx, vy, rect);
    }
  };
  WalkOutline(
      measured, pointsSelectedOnly, noCurves, [&](const OutlinePoint* p) { add(p->position[0], p->position[1], p->position[2]); },
      [&](const OutlinePoint* p, const OutlinePoint* q) { ForEachCurveSample(p, q, add); });
  if ((object->kind == ObjectKind::Roof || object->kind == ObjectKind::FreehandRoof) &&
      !CurrentModelProfile().extentsTakeRoofChildren)
    return;
  for (ObjectRecord* c = object->firstChild; c; c = c->next) AccumulateViewExtents(c, selectedOnly, rect, noCurves, widen);
}

bool ShiftObjectExtents(ObjectRecord* object, float dx, float dy, float dz) {
  if (!object || object->kind == ObjectKind::Wall || object->firstChild || IsBoxUnset(object->box)) return false;
  if (IsMeshGroup(object) && object->kindData && CurrentModelProfile().meshGroupExtents) return false;
  const OutlinePoint* p = object->firstPoint;
  if (!p) return false;
  for (; p->next; p = p->next)
    if (IsCurvedEdge(p, p->next)) return false;
  if (object->closed && IsCurvedEdge(p, object->firstPoint)) return false;
  float* box = object->box;
  box[0] += dy, box[3] += dy;
  box[1] += dx, box[4] += dx;
  box[2] += dz, box[5] += dz;
  // Every edge straight: the walk of AccumulateViewExtents adds each point, in order.
  float* rect = object->viewRect;
  ResetViewRect(rect);
  const ViewProjector project;
  for (const OutlinePoint* q = object->firstPoint; q; q = q->next) {
    float vx, vy;
    project(q->position[0], q->position[1], q->position[2], &vx, &vy);
    GrowViewRectByViewPoint(vx, vy, rect);
  }
  return true;
}

void AccumulateLayerViewExtents(LayerRecord* layer, bool selectedOnly, float* rect, bool noCurves, bool widen) {
  ForShownObjects(layer, false, [&](ObjectRecord* o) { AccumulateViewExtents(o, selectedOnly, rect, noCurves, widen); });
}

void AccumulateLevelViewExtents(LayerRecord* first, bool selectedOnly, float* rect, bool noCurves, bool widen) {
  ForShownObjects(first, true, [&](ObjectRecord* o) { AccumulateViewExtents(o, selectedOnly, rect, noCurves, widen); });
}

void GrowBoxByObjectPoints(ObjectRecord* object, bool selectedOnly, float* box, bool noCurves) {
  if (!object || !box) return;
  WalkOutline(
      object, selectedOnly, noCurves,
      [box](const OutlinePoint* p) { GrowBoxByPoint(p->position[0], p->position[1], p->position[2], box); },
      [box](const OutlinePoint* p, const OutlinePoint* q) { GrowBoxByCurveEdge(p, q, box); });
  for (ObjectRecord* c = object->firstChild; c; c = c->next)
    if (c->kind != ObjectKind::RoofPlane) AccumulateObjectExtents(c, selectedOnly, box, noCurves);
}

void AccumulateObjectExtents(ObjectRecord* object, bool selectedOnly, float* box, bool noCurves) {
  if (!object || !box) return;
  if (object->kind == ObjectKind::Wall) {
    if (selectedOnly && !IsObjectSelected(object)) return;
    ObjectRecord* body = MeasuredOutline(object);
    if (body != object) {
      GrowBoxByObjectPoints(body, false, box, noCurves);
      return;
    }
    GrowBoxByObjectPoints(object, selectedOnly, box, noCurves);
    return;
  }
  if (IsMeshGroup(object) && object->kindData && CurrentModelProfile().meshGroupExtents) {
    GrowBoxByMesh(object, selectedOnly, box);
    for (ObjectRecord* c = object->firstChild; c; c = c->next)
      if (c->kind == ObjectKind::ModellerPart) AccumulateObjectExtents(c, selectedOnly, box, noCurves);
    return;
  }
  GrowBoxByObjectPoints(object, selectedOnly, box, noCurves);
}

void AccumulateLayerExtents(LayerRecord* layer, bool selectedOnly, float* box, bool noCurves) {
  ForShownObjects(layer, false, [&](ObjectRecord* o) { AccumulateObjectExtents(o, selectedOnly, box, noCurves); });
}

void AccumulateLevelExtents(LayerRecord* first, bool selectedOnly, float* box, bool noCurves) {
  ForShownObjects(first, true, [&](ObjectRecord* o) { AccumulateObjectExtents(o, selectedOnly, box, noCurves); });
}

void AccumulateObjectBuiltExtents(ObjectRecord* object, bool selectedOnly, float* box) {
  if (!object || !box) return;
  if (object->kind == ObjectKind::Wall && object->kindData) {
    if (selectedOnly && !IsObjectSelected(object)) return;
    GrowBoxByObjectPoints(static_cast<ObjectRecord*>(object->kindData), false, box, false);
    return;
  }
  if ((object->kind == ObjectKind::Roof || object->kind == ObjectKind::FreehandRoof) && object->kindData) {
    if (selectedOnly && !IsObjectSelected(object)) return;
    for (ObjectRecord* part = static_cast<ObjectRecord*>(object->kindData); part; part = part->next)
      GrowBoxByObjectPoints(part, false, box, false);
    return;
  }
  GrowBoxByObjectPoints(object, selectedOnly, box, false);
}

void AccumulateLayerBuiltExtents(LayerRecord* layer, bool selectedOnly, float* box) {
  ForShownObjects(layer, false, [&](ObjectRecord* o) { AccumulateObjectBuiltExtents(o, selectedOnly, box); });
}

void AccumulateLevelBuiltExtents(LayerRecord* first, bool selectedOnly, float* box) {
  ForShownObjects(first, true, [&](ObjectRecord* o) { AccumulateObjectBuiltExtents(o, selectedOnly, box); });
}

// The eight corners of an object's stored box (walls: the box of their body outline).
template <typename Grow>
static void ForEachStoredBoxCorner(ObjectRecord* object, Grow grow) {
  const float* b = MeasuredOutline(object)->box;
  for (int i = 0; i < 8; ++i) {
    float y = (i & 1) ? b[3] : b[0];
    float x = (i & 2) ? b[4] : b[1];
    float z = (i & 4) ? b[5] : b[2];
    grow(x, y, z);
  }
}

void AccumulateObjectBoxExtents(ObjectRecord* object, bool selectedOnly, float* box) {
  if (!object || !box) return;
  const ModelProfile& profile = CurrentModelProfile();
  if (IsMeshGroup(object) && object->kindData && profile.meshGroupExtents) {
    GrowBoxByMesh(object, selectedOnly, box);
    return;
  }
  const bool counted = object->kind != ObjectKind::Group || profile.groupBoxExtents;
  if (counted && (!selectedOnly || IsObjectSelected(object)))
    ForEachStoredBoxCorner(object, [box](float x, float y, float z) { GrowBoxByPoint(x, y, z, box); });
  for (ObjectRecord* c = object->firstChild; c; c = c->next) AccumulateObjectBoxExtents(c, selectedOnly, box);
}

void AccumulateLayerBoxExtents(LayerRecord* layer, bool selectedOnly, float* box) {
  ForShownObjects(layer, false, [&](ObjectRecord* o) { AccumulateObjectBoxExtents(o, selectedOnly, box); });
}

void AccumulateLevelBoxExtents(LayerRecord* first, bool selectedOnly, float* box) {
  ForShownObjects(first, true, [&](ObjectRecord* o) { AccumulateObjectBoxExtents(o, selectedOnly, box); });
}

// The zoom read once for the object and everything under it: a hit test under the pointer
// projects the stored box of every object on the floor at every move of a drag.
static void AccumulateBoxViewExtentsWith(const ViewProjector& project, ObjectRecord* object, bool selectedOnly,
                                         float* rect) {
  if (!selectedOnly || IsObjectSelected(object))
    ForEachStoredBoxCorner(object, [rect, &project](float x, float y, float z) {
      float vx, vy;
      project(x, y, z, &vx, &vy);
      GrowViewRectByViewPoint(vx, vy, rect);
    });
  for (ObjectRecord* c = object->firstChild; c; c = c->next) AccumulateBoxViewExtentsWith(project, c, selectedOnly, rect);
}

void AccumulateBoxViewExtents(ObjectRecord* object, bool selectedOnly, float* rect) {
  if (!object || !rect) return;
  AccumulateBoxViewExtentsWith(ViewProjector(), object, selectedOnly, rect);
}

bool BoundBoxViewExtents(ObjectRecord* object, float* rect) {
  const ViewTransformState& v = ViewTransform;
  if (!object || !rect || object->firstChild || v.perspective) return false;
  const float* b = MeasuredOutline(object)->box;  // min y, min x, min z, max y, max x, max z
  if (!(b[1] <= b[4] && b[0] <= b[3] && b[2] <= b[5])) return false;
  // Without perspective the view is linear in the design point, so the box's corners project
  // into its centre's image widened by the absolute coefficients times its half sizes.
  const double zoom = ScaleToScreen(1.0f);
  const double px = zoom * (double(b[1]) + b[4]) / 2 - v.origin[0], hx = zoom * (double(b[4]) - b[1]) / 2;
  const double py = zoom * (double(b[0]) + b[3]) / 2 - v.origin[1], hy = zoom * (double(b[3]) - b[0]) / 2;
  const double pz = zoom * (double(b[2]) + b[5]) / 2 - v.origin[2], hz = zoom * (double(b[5]) - b[2]) / 2;
  const double cosR = v.cosRotation, sinR = v.sinRotation, cosT = v.cosTilt, sinT = v.sinTilt;
  const double vx = cosR * px - sinR * pz, wx = std::abs(cosR) * hx + std::abs(sinR) * hz;
  const double vy = cosT * py + sinT * (sinR * px + cosR * pz),
               wy = std::abs(cosT) * hy + std::abs(sinT * sinR) * hx + std::abs(sinT * cosR) * hz;
  // The corners' own sums are in single precision: a pixel and a few hundred of their rounding
  // steps beyond the exact bound hold them.
  const double size = std::abs(px) + hx + std::abs(py) + hy + std::abs(pz) + hz + std::abs(v.origin[0]) +
                      std::abs(v.origin[1]) + std::abs(v.origin[2]);
  const double margin = 1.0 + 1e-5 * size;
  if (!std::isfinite(vx + wx + vy + wy + margin)) return false;
  rect[0] = float(vy - wy - margin), rect[1] = float(vx - wx - margin);
  rect[2] = float(vy + wy + margin), rect[3] = float(vx + wx + margin);
  return true;
}

void AccumulateLayerBoxViewExtents(LayerRecord* layer, bool selectedOnly, float* rect) {
  ForShownObjects(layer, false, [&](ObjectRecord* o) { AccumulateBoxViewExtents(o, selectedOnly, rect); });
}

void AccumulateLevelBoxViewExtents(LayerRecord* first, bool selectedOnly, float* rect) {
  ForShownObjects(first, true, [&](ObjectRecord* o) { AccumulateBoxViewExtents(o, selectedOnly, rect); });
}
