#include "apps/shapewright/model/point_transforms.h"

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_settings.h"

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
  return ActiveModel && ActiveModel->settings ? ActiveModel->settings->I16(ModelField::kDrawPlane) : 2;
}

void MoveSelectedModelPoints(ModelObject* object, const PointTransformRecord* record) {
  // Handles are relative to their point: a move leaves them as they are.
  TransformSelectedPoints(object, record, [](const DragPreviewPoint& p, const PointTransformRecord* t) {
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
