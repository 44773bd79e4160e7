#include "apps/shapewright/model/extrude_revolve.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_geometry.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/shell/model_settings.h"
#include "core/transforms.h"

namespace {

bool CanExtrude(const ModelObject* object) {
  return object && object->rows == 1 && object->firstPoint && ActiveModel && ActiveModel->settings;
}

// One ring's turn by an angle about the centre in the plane's axes (a, b), its sine and cosine
// taken once for the whole ring: the angle grows from the first axis towards minus the second,
// as the polar angles do.
struct RingTurn {
  int a = 0, b = 1;
  float centreA = 0, centreB = 0, cosine = 1, sine = 0;
  // A position about the centre, a handle (relative to its point) about nothing.
  void Apply(float* q, bool position) const {
    const float ca = position ? centreA : 0, cb = position ? centreB : 0;
    const float da = q[a] - ca, db = q[b] - cb;
    if (da == 0 && db == 0) return;
    q[a] = ca + da * cosine + db * sine;
    q[b] = cb - da * sine + db * cosine;
  }
};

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
    ModelPoint* p = Copy(source);
    if (!p) return false;
    for (int k = 0; k < 3; ++k) p->position[k] += offset[k];
    p->materialA = source->materialA, p->materialB = source->materialB;
    p->texU = source->texU, p->texV = source->texV;
    return true;
  }
  // A copy of the point turned about the centre in the plane's axes (a, b), handles too.
  bool AddTurned(const ModelPoint* source, const RingTurn& turn) {
    ModelPoint* p = Copy(source);
    if (!p) return false;
    turn.Apply(p->position, true);
    turn.Apply(p->inHandle, false);
    turn.Apply(p->outHandle, false);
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
    AssignModelRowValues(object_, true);
    OperationChangedFlag = 1;
  }

 private:
  ModelPoint* Copy(const ModelPoint* source) {
    ModelPoint* p = NewModelPoint(source->kind, source->selected, source->locked, source->inHandle,
                                  source->position, source->outHandle, source->fourthTriple, object_);
    if (p) points_.push_back(p);  // reserved: does not allocate
    return p;
  }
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

void RevolveModelObject(ModelObject* object, ModelRevolveRecord* record) {
  int a = 0, b = 0;
  if (!CanExtrude(object) || !record || !ViewAxesOf(ActiveDrawPlane(), &a, &b)) return;
  // Four segments for every started quarter turn.
  const double degrees = static_cast<double>(record->sweep) * 57.29577951308232;
  if (!std::isfinite(degrees) || std::fabs(degrees) > 3600) return;
  // A quarter turn given in float radians is a hair over 90 degrees: that hair starts no quarter.
  const int32_t quarters = std::max(1, static_cast<int32_t>(std::ceil(std::fabs(degrees / 90) - 1e-5)));
  const int32_t segments = 4 * quarters;
  const float step = static_cast<float>(degrees / segments * 0.017453292519943295);
  RingTurn turn;
  turn.a = a, turn.b = b, turn.centreA = record->centre[a], turn.centreB = record->centre[b];
  const std::vector<const ModelPoint*> outline = Outline(object);
  NewRows rows(object);
  if (!rows.Reserve(outline.size() * static_cast<size_t>(segments))) return;
  // Every ring is the outline itself turned once more; the mapping and row values are made anew
  // for the whole solid.
  float angle = record->startAngle;
  for (int32_t i = 0; i < segments; ++i) {
    angle += step;
    record->currentAngle = angle;
    const float turned = AngleDifference(record->startAngle, angle);
    turn.cosine = std::cos(turned), turn.sine = std::sin(turned);
    for (const ModelPoint* p : outline)
      if (!rows.AddTurned(p, turn)) return;
  }
  rows.AppendAll(static_cast<int16_t>(segments + 1));
}
