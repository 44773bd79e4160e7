#include "apps/shapewright/model/placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/point_transforms.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/geometry/flip.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"

namespace {

constexpr float kUnset = 32000.0f;

// The box indexes of the axes (min y, min x, min z, max y, max x, max z).
constexpr int kMinY = 0, kMinX = 1, kMinZ = 2, kMaxY = 3, kMaxX = 4, kMaxZ = 5;

bool CanPlace(ModelViewRect* rect) {
  if (rect) *rect = ModelViewRect{0, 0, 0, 0};
  return ActiveModel && ActiveModel->settings && ActiveModel->firstLayer;
}

// The 3D box of the objects to place.
void PlacedBox(uint8_t selectedOnly, float box[6]) {
  for (int i = 0; i < 6; ++i) box[i] = i < 3 ? kUnset : -kUnset;
  GetAllLayersBounds3D(ActiveModel->firstLayer, selectedOnly != 0,
                       box, ActiveModel->settings->U8(ModelField::kPointSelection) != 0);
}

float Mid(const float box[6], int low, int high) { return box[low] + (box[high] - box[low]) / 2; }

// The whole-unit centre of one range of the working volume: each bound plus 0.5 cut toward zero,
// kept to 16 bits, then the middle in whole numbers.
int16_t WholeCentre(float low, float high) {
  const auto whole = [](float v) { return static_cast<int16_t>(static_cast<int32_t>(v + 0.5f)); };
  const int32_t lo = whole(low), hi = whole(high);
  return static_cast<int16_t>(lo + (hi - lo) / 2);
}

float WorkingVolume(int index) { return ActiveModel->settings->F(ModelField::kWorkingArea + 4 * index); }

// The move through the door, then the objects' view box into `rect`.
void MoveAndMeasure(uint8_t selectedOnly, float dx, float dy, float dz, ModelViewRect* rect) {
  PointTransformRecord move{};
  move.offset[0] = dx, move.offset[1] = dy, move.offset[2] = dz;
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  ApplyOperationToLayers(ActiveModel->firstLayer, selectedOnly, kOperationMove, &move);
  if (!rect) return;
  ModelViewRect box;
  for (const ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) {
    if (!l->visible) continue;
    for (const ModelObject* o = l->firstObject; o; o = o->next) AddObjectToViewBounds(o, selectedOnly != 0, &box, false);
  }
  *rect = box;
}

}  // namespace

namespace {
// The move that centres the objects' box on the working volume's whole-unit centre on each axis;
// the vertical centre is that of (m, -m), m the volume's least y: 0.
void CentringDelta(uint8_t selectedOnly, float delta[3]) {
  float b[6];
  PlacedBox(selectedOnly, b);
  const float m = static_cast<float>(static_cast<int32_t>(WorkingVolume(kMinY) + 0.5f));
  delta[0] = WholeCentre(WorkingVolume(kMinX), WorkingVolume(kMaxX)) - Mid(b, kMinX, kMaxX);
  delta[1] = WholeCentre(m, -m) - Mid(b, kMinY, kMaxY);
  delta[2] = WholeCentre(WorkingVolume(kMinZ), WorkingVolume(kMaxZ)) - Mid(b, kMinZ, kMaxZ);
}
}  // namespace

void CenterObjectsInWorkArea(uint8_t selectedOnly, ModelViewRect* rect) {
  if (!CanPlace(rect)) return;
  float d[3];
  CentringDelta(selectedOnly, d);
  MoveAndMeasure(selectedOnly, d[0], 0.0f, d[2], rect);
}

void CenterPastedObjects(uint8_t selectedOnly, ModelViewRect* rect) {
  if (!CanPlace(rect)) return;
  float d[3];
  CentringDelta(selectedOnly, d);
  for (int k = 0; k < 3; ++k) d[k] += ScaleFromScreen(RotationOrigin[k]);
  switch (ActiveDrawPlane()) {
    case 1: MoveAndMeasure(selectedOnly, d[0], d[1], 0.0f, rect); break;
    case 3: MoveAndMeasure(selectedOnly, 0.0f, d[1], d[2], rect); break;
    default: MoveAndMeasure(selectedOnly, d[0], 0.0f, d[2], rect); break;
  }
}

void DropObjectsToFloor(uint8_t selectedOnly, ModelViewRect* rect) {
  if (!CanPlace(rect)) return;
  float b[6];
  PlacedBox(selectedOnly, b);
  // The front plane carries the y component of the move; the user's plane comes back after.
  ModelSettings* s = ActiveModel->settings;
  const int16_t plane = s->I16(ModelField::kDrawPlane);
  s->Set<int16_t>(ModelField::kDrawPlane, 1);
  MoveAndMeasure(selectedOnly, 0.0f, -b[kMaxY], 0.0f, rect);
  s->Set<int16_t>(ModelField::kDrawPlane, plane);
}

bool SetFacingFromFirstPoints(ModelObject* o, uint8_t store) {
  if (!o || !o->firstPoint || !o->firstPoint->next || !o->firstPoint->next->next) return true;
  const ModelPoint* p = o->firstPoint;
  float a, b, c, d;
  PlaneFromPoints(p->position, p->next->position, p->next->next->position, &a, &b, &c, &d);
  if (c > 0.0f) {
    if (store) o->facing = -1;
    return false;
  }
  o->facing = 1;
  return true;
}

void UpdateObjectFacing(ModelObject* o) {
  if (!o) return;
  if (o->capped && o->closed && o->pointCount > 2 && o->rows > 1 && o->firstPoint && o->firstPoint->next &&
      o->firstPoint->next->next) {
    const ModelPoint* p = o->firstPoint;
    o->facing = ViewFacingOfPoints(p->position, p->next->position, p->next->next->position);
  }
  for (ModelObject* m = o->firstMember; m; m = m->next) UpdateObjectFacing(m);
}

namespace {
void RecomputeTreeExtents(ModelObject* o) {
  for (ModelObject* m = o->firstMember; m; m = m->next) RecomputeTreeExtents(m);
  RecomputeModelObjectExtents(o);
}
}  // namespace

bool SetObjectElevation(float elevation, ModelObject* object, const ModelSettings* settings) {
  if (!object || !settings || !std::isfinite(elevation)) return false;
  float lowest = -3.0e38f;
  bool any = false;
  ForEachPointInTree(object, [&](const ModelPoint* p) {
    lowest = std::max(lowest, p->position[1]);
    any = true;
  });
  if (!any) return false;
  // Handles are relative to their points: only the positions move.
  const float dy = -ModelDesignToPoints(elevation, settings) - lowest;
  if (dy == 0) return false;
  ForEachPointInTree(object, [&](ModelPoint* p) { p->position[1] += dy; });
  RecomputeTreeExtents(object);
  return true;
}
