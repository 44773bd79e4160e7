#include "apps/shapewright/model/model_bounds.h"

#include <algorithm>

#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/shell/model_settings.h"
#include "core/geometry.h"
#include "core/outline.h"
#include "core/plan_zoom.h"
#include "core/view_transform.h"

ModelBox3D DesignBox;

namespace {

// Only surface mapping reads the design box: a recomputation of every object in a design without
// a surface-mapped object leaves it to be made when one first needs it.
bool DesignBoxStale = false;

constexpr float kUnset = kExtentUnset;

bool HasSettings() { return ActiveModel && ActiveModel->settings; }

// Curves belong to the outline kinds 1 to 9; a point of kind 2 or 4 ends a straight edge in the
// view rectangle (not in the 3D box).
bool IsCurveKind(const ModelObject* o) { return o->kind >= 1 && o->kind <= 9; }
bool IsCornerPoint(const ModelPoint* p) { return p->kind == ModelPointKind::Corner || p->kind == ModelPointKind::ArcEnd; }
bool HasZeroTangents(const ModelPoint* a, const ModelPoint* b) {
  for (int k = 0; k < 3; ++k)
    if (a->outHandle[k] != 0.0f || b->inHandle[k] != 0.0f) return false;
  return true;
}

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

// The walk both extents share: the points (selected only), curved edges sampled, each sample
// handed to the view rectangle's and the box's growth (either may do nothing). The view
// rectangle takes an edge at a point of kind 2 or 4 straight; the box samples it.
template <typename GrowRect, typename GrowBox>
void GrowByOutline(const ModelObject* o, bool selectedOnly, bool straightOnly, GrowRect growRect, GrowBox growBox) {
  const bool curves = IsCurveKind(o) && !straightOnly;
  const int n = curves ? BoundsCurveSteps() : 1;
  // The edge from a to b: its end alone where it is straight, else its samples.
  const auto edge = [&](const ModelPoint* a, const ModelPoint* b, bool closing) {
    const bool boxStraight = !curves || !a || HasZeroTangents(a, b);
    const bool rectStraight = boxStraight || IsCornerPoint(a) || IsCornerPoint(b);
    if (!closing) {
      if (rectStraight) growRect(b->position);
      if (boxStraight) growBox(b->position);
    }
    if (rectStraight && boxStraight) return;
    ForEachCurveSample(a, b, n, [&](const float* q) {
      if (!rectStraight) growRect(q);
      if (!boxStraight) growBox(q);
    });
  };
  const ModelPoint* last = nullptr;
  for (const ModelPoint* p = o->firstPoint; p; p = p->next) {
    last = p;
    if (Passes(p, selectedOnly)) edge(p->prev, p, false);
  }
  const ModelPoint* first = o->firstPoint;
  if (o->closed && curves && first && last && last != first && Passes(first, selectedOnly)) edge(last, first, true);
}

// The view's projection of model points: zoomed, turned into the view, divided in perspective
// (the zoom read once for a whole walk).
struct ViewProjection {
  float zoom = ScaleToScreen(1.0f);
  void Project(const float* q, float* vx, float* vy) const {
    const ViewTransformState& v = ViewTransform;
    float x = q[0] * zoom, y = q[1] * zoom, z = q[2] * zoom;
    ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                       v.origin[2], 0);
    if (v.perspective) ApplyPerspective(&x, &y, &z, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
    *vx = x, *vy = y;
  }
};

void GrowRect(ModelViewRect* rect, const ViewProjection& view, const float* q) {
  float x, y;
  view.Project(q, &x, &y);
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

void GrowBox(ModelBox3D* box, const float* q) { GrowBoxByPoint(q[0], q[1], q[2], box->v); }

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
  const ViewProjection view;
  GrowByOutline(object, selectedOnly, straightOnly, [&](const float* q) { GrowRect(rect, view, q); },
                [](const float*) {});
  for (const ModelObject* m = object->firstMember; m; m = m->next) AddObjectToViewBounds(m, selectedOnly, rect, straightOnly);
}

void AddObjectToBothBounds(const ModelObject* object, ModelViewRect* rect, ModelBox3D* box) {
  if (!object || !rect || !box) return;
  const ViewProjection view;
  GrowByOutline(object, false, false, [&](const float* q) { GrowRect(rect, view, q); },
                [&](const float* q) { GrowBox(box, q); });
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
  GrowByOutline(object, selectedOnly, straightOnly, [](const float*) {}, [&](const float* q) { GrowBox(box, q); });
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

void UpdateObjectTextureMapping(ModelObject* o, bool refreshDesignBox) {
  if (!HasSettings() || !o || o->rows < 1 || !o->firstPoint) return;
  const int count = o->pointCount / o->rows;
  float lo[3] = {kUnset, kUnset, kUnset}, hi[3] = {-kUnset, -kUnset, -kUnset};
  int i = 0;
  for (const ModelPoint* p = o->firstPoint; p && i < count; p = p->next, ++i)
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p->position[k]), hi[k] = std::max(hi[k], p->position[k]);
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
  o->mappingRect.v[0] = minV, o->mappingRect.v[1] = minU, o->mappingRect.v[2] = maxV, o->mappingRect.v[3] = maxU;
  o->mappingRectCopy = o->mappingRect;
  o->mappingPlane = static_cast<int16_t>(plane);
  const float rangeU = maxU - minU == 0.0f ? 1.0f : maxU - minU;
  const float rangeV = maxV - minV == 0.0f ? 1.0f : maxV - minV;
  for (ModelPoint* p = o->firstPoint; p; p = p->next) {
    p->texU = std::clamp((p->position[u] - minU) / rangeU, 0.0f, 1.0f);
    p->texV = std::clamp((p->position[v] - minV) / rangeV, 0.0f, 1.0f);
  }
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

float CurveEdgeLength(const ModelPoint* a, const ModelPoint* b) {
  if (!a || !b || !HasSettings()) return 0.0f;
  float c[3][4];
  for (int k = 0; k < 3; ++k)
    HermiteCoefficients(a->position[k], a->outHandle[k], b->position[k], b->inHandle[k], &c[k][0], &c[k][1],
                        &c[k][2], &c[k][3]);
  const auto at = [&](int i, float* q) {
    const float t = static_cast<float>(i) / 20.0f, t2 = t * t, t3 = t2 * t;
    for (int k = 0; k < 3; ++k) q[k] = EvaluateCubic(c[k][0], c[k][1], c[k][2], c[k][3], t, t2, t3);
  };
  float length = 0.0f, p[3], q[3];
  at(0, p);
  for (int i = 0; i < 20; ++i) {
    at(i + 1, q);
    length += Distance3D(p[0], p[1], p[2], q[0], q[1], q[2]);
    std::copy(q, q + 3, p);
  }
  return length;
}
