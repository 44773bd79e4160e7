#include "apps/shapewright/model/extrude_revolve.h"

#include <new>
#include <vector>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_geometry.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/shell/model_settings.h"

namespace {

bool CanExtrude(const ModelObject* object) {
  return object && object->rows == 1 && object->firstPoint && ActiveModel && ActiveModel->settings;
}

// The new rows are made apart and appended only when every point of them could be made: a mesh
// whose point count is not a whole number of rows would be corrupt.
class NewRows {
 public:
  explicit NewRows(ModelObject* object) : object_(object) {}
  ~NewRows() {
    for (ModelPoint* p : points_) delete p;
  }
  NewRows(const NewRows&) = delete;
  NewRows& operator=(const NewRows&) = delete;
  bool Reserve(size_t n) {
    try {
      points_.reserve(n);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  // A copy of the point moved by the offset, with its materials and texture values.
  bool AddMoved(const ModelPoint* source, const float offset[3]) {
    ModelPoint* p = NewModelPoint(source->kind, source->selected, source->locked, source->inHandle,
                                  source->position, source->outHandle, source->fourthTriple, object_);
    if (!p) return false;
    for (int k = 0; k < 3; ++k) p->position[k] += offset[k];
    p->materialA = source->materialA, p->materialB = source->materialB;
    p->texU = source->texU, p->texV = source->texV;
    points_.push_back(p);  // reserved: does not allocate
    return true;
  }
  const ModelPoint* At(size_t i) const { return points_[i]; }
  // All of them onto the object, its rows counted and its extents, mapping and row values made anew.
  void AppendAll(int16_t rows) {
    for (ModelPoint* p : points_) AppendModelPoint(p, object_);
    points_.clear();
    object_->rows = rows;
    if (rows > 2) object_->smooth = 1;
    RecomputeModelObjectExtents(object_);
    UpdateObjectTextureMapping(object_, true);
    AssignModelRowValues(object_);
    OperationChangedFlag = 1;
  }

 private:
  ModelObject* object_;
  std::vector<ModelPoint*> points_;
};

std::vector<const ModelPoint*> Outline(const ModelObject* object) {
  std::vector<const ModelPoint*> points;
  for (const ModelPoint* p = object->firstPoint; p; p = p->next) points.push_back(p);
  return points;
}

}  // namespace

void ExtrudeObjectByDistance(ModelObject* object, float distance) {
  if (!CanExtrude(object)) return;
  const int16_t plane = ActiveModel->settings->I16(ModelField::kDrawPlane);
  float offset[3] = {0, 0, 0};
  // Along the draw plane's normal: z for the front plane, x for the side plane, y for the floor.
  offset[plane == 1 ? 2 : plane == 3 ? 0 : 1] = distance;
  const std::vector<const ModelPoint*> outline = Outline(object);
  NewRows rows(object);
  if (!rows.Reserve(outline.size())) return;
  for (const ModelPoint* p : outline)
    if (!rows.AddMoved(p, offset)) return;
  rows.AppendAll(2);
}

void ExtrudeModelObject(ModelObject* object, float spacing, int32_t segments) {
  if (!CanExtrude(object) || segments < 1 || segments > 32000) return;
  const std::vector<const ModelPoint*> outline = Outline(object);
  const size_t n = outline.size();
  float offset[3] = {0, 0, 0};
  if (n <= 2 || !ScalePlaneNormal(spacing, outline[0], outline[1], outline[2], offset)) {
    // No plane through the outline: along the axis of its mapping plane.
    offset[0] = offset[1] = offset[2] = 0;
    if (object->mappingPlane == 1) offset[2] = spacing;
    else if (object->mappingPlane == 3) offset[0] = -spacing;
    else offset[1] = -spacing;
  }
  NewRows rows(object);
  if (!rows.Reserve(n * static_cast<size_t>(segments))) return;
  // Each row is the one before it moved once more.
  for (int32_t i = 0; i < segments; ++i)
    for (size_t k = 0; k < n; ++k)
      if (!rows.AddMoved(i == 0 ? outline[k] : rows.At((i - 1) * n + k), offset)) return;
  rows.AppendAll(static_cast<int16_t>(segments + 1));
}

void RevolveModelObject(ModelObject*, ModelRevolveRecord*) {}
