/*
 * Changes the selected points of one object on the active draw plane, and works out view and grid
 * positions. Move, resize, skew and rotate differ only in the per-point function they hand to one
 * shared loop, which then refreshes what is derived from the points. Projection reads the shared
 * ViewTransform, so that must already describe the wanted view.
 */
#include "apps/shapewright/model/point_transforms.h"

#include <cmath>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"

namespace {

// Each selected, unlocked point of the object as the engine's one-point transforms take it, in
// the draw plane's axes; then the recompute every transform ends with, whatever was changed.
template <typename Transform>
void TransformSelectedPoints(ModelObject* o, const PointTransformRecord* t, Transform transform) {
  if (!o || !t || !ActiveModel || !ActiveModel->settings) return;
  int a = 0, b = 0;
  if (ViewAxesOf(ActiveDrawPlane(), &a, &b)) {
    for (ModelPoint* p = o->firstPoint; p; p = p->next)
      if (p->selected && !p->locked) transform(DragPreviewPoint{p->position, p->inHandle, p->outHandle, true, a, b}, t);
  }
  RecomputeModelObjectExtents(o);
  MapObjectAfterChange(o);
  AssignModelRowValues(o);
}

}  // namespace

int16_t ActiveDrawPlane() {
  // The fallback 2 is the floor plane, whose axes are x and z.
  return ActiveModel && ActiveModel->settings ? ActiveModel->settings->I16(ModelField::kDrawPlane) : 2;
}

void MoveSelectedModelPoints(ModelObject* object, const PointTransformRecord* record) {
  // Handles are relative to their point: a move leaves them as they are.
  TransformSelectedPoints(object, record, [](const DragPreviewPoint& p, const PointTransformRecord* t) {
    // The offset is indexed by axis, so the component off the plane is ignored: (5, 7, 9) on the
    // floor plane moves x by 5 and z by 9.
    OffsetPoint2D(&p.position[p.a], &p.position[p.b], t->offset[p.a], t->offset[p.b]);
  });
}

void ResizeObjectOutlineForModeller(ModelObject* object, const PointTransformRecord* record) {
  TransformSelectedPoints(object, record, ResizePointByParams);
}

void SkewSelectedModelPoints(ModelObject* object, const PointTransformRecord* record) {
  TransformSelectedPoints(object, record, SkewPointByParams);
}

void RotateSelectedModelPoints(ModelObject* object, const PointTransformRecord* record) {
  TransformSelectedPoints(object, record, RotatePointByParams);
}

void ProjectModelPointToView(const float point[3], float view[3]) {
  const ViewTransformState& v = ViewTransform;
  // Working on copies lets point and view be the same array.
  float x = point[0], y = point[1], z = point[2];
  ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  if (v.perspective) ApplyPerspective(&x, &y, &z, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
  view[0] = x, view[1] = y, view[2] = z;
}

// Rounds each coordinate to the nearest multiple of its own spacing, halves going up: with spacing
// 12, 31 gives 36, 6 gives 12 and -6 gives 0.
bool SnapViewPointToGrid(const ModelSettings* s, int32_t viewX, int32_t viewY, float* outX, float* outY) {
  if (!s || !outX || !outY) return false;
  const float s1 = ScaleFromScreen(ScaleToScreen(ModelDesignToPoints(s->F(ModelField::kSnapSpacing), s)));
  const float s2 = ScaleFromScreen(ScaleToScreen(ModelDesignToPoints(s->F(ModelField::kSnapSpacing + 4), s)));
  // Both spacings are divisors below, so zero is refused first; on failure the outputs stay
  // unwritten.
  if (s1 == 0.0f || s2 == 0.0f || !std::isfinite(s1) || !std::isfinite(s2)) return false;
  *outX = s1 * std::floor(static_cast<float>(viewX) / s1 + 0.5f);
  *outY = s2 * std::floor(static_cast<float>(viewY) / s2 + 0.5f);
  return true;
}
