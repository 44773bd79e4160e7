#include "view3d/trim_profiles.h"

#include "core/design.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/opening_data.h"
#include "core/outline.h"
#include "core/transforms.h"
#include "core/view_transform.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"
#include "view3d/wall_trims.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979323846f;

bool IsCustomStyle(int16_t style) { return style == 512 || style == 626; }

// One quad of four (x, y, z) points as a face of the item, its normal from the first three.
void AddQuadFace(RenderItem* item, const float (&p)[4][3]) {
  auto* v = static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex)));
  if (!v) return;
  static constexpr float kUV[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (int k = 0; k < 4; ++k) v[k] = {p[k][0], p[k][1], p[k][2], 0, kUV[k][0], kUV[k][1]};
  float a = 0, b = 0, c = 0, d = 0;
  PlaneFromPoints(p[0], p[1], p[2], &a, &b, &c, &d);
  if (!AppendRenderFace(v, 4, a, b, c, item)) std::free(v);
}

RenderItem* NewSweepItem(int16_t kind) {
  RenderItem* item = NewRenderItem();
  if (!item) return nullptr;
  item->part = item->owner = item->host = CurrentRebuildObject;
  item->kind = kind;
  return item;
}

void AttachSweep(RenderItem* item) {
  if (item->faces && CurrentRenderItem) AddRenderSubItem(item, CurrentRenderItem);
  else FreeRenderItem(item);
}

}  // namespace

TemporaryObjectIds::TemporaryObjectIds(DesignSettings* settings) : settings_(settings) {
  if (!settings_) return;
  savedObjectId_ = settings_->nextObjectId;
  savedPointId_ = settings_->nextPointId;
}
TemporaryObjectIds::~TemporaryObjectIds() {
  if (!settings_) return;
  settings_->nextObjectId = savedObjectId_;
  settings_->nextPointId = savedPointId_;
}

ObjectRecord* CreateProfileShapeObject(OpeningData* opening, const OutlineVertex* vertices, int n, float angle,
                                       float floorOffset, const float* centre, int side) {
  DesignSettings* s = ActiveSettings();
  if (!s || !opening || !vertices || n <= 0 || !centre || IsCustomStyle(opening->style)) return nullptr;
  TemporaryObjectIds ids(s);
  ObjectRecord* shape = CreateObject(ObjectKind::Detail, 1, 0, nullptr, nullptr, 1.0f, 0, 0, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
  if (!shape) return nullptr;
  for (int k = 0; k < n; ++k) {
    float x = vertices[k].x, z = vertices[k].z;
    const float y = vertices[k].y + opening->elevation + floorOffset;
    if (side != 0) RotatePointAboutCenter(&x, &z, centre[0], centre[2], kPi);
    RotatePointAboutCenter(&x, &z, centre[0], centre[2], 2 * kPi - angle);
    OutlinePoint* p = CreatePointAt(x - centre[0], y, z - centre[2]);
    if (!p || AppendOutlinePoint(p, shape) < 0) {
      std::free(p);
      break;
    }
  }
  FreeProfileShapeObject(opening);
  opening->partLists[0] = shape;
  return shape;
}

void FreeProfileShapeObject(OpeningData* opening) {
  if (!opening || IsCustomStyle(opening->style)) return;
  ObjectRecord* old = opening->partLists[0];
  if (old && old->kind == ObjectKind::Detail && !old->layer && !old->parent) {
    FreeObject(old);
    opening->partLists[0] = nullptr;
  }
}

void BuildOpeningAttachment3D(OpeningData*, float, float, int) {}

void BuildTrimProfileVariant(OpeningData* opening, ObjectRecord* path, const float* profile, int count, float angle,
                             const float* centre, float halfThickness, float lift, int side) {
  if (!opening || !path || !profile || count < 2 || !centre || !CurrentRenderItem) return;
  std::vector<const OutlinePoint*> points;
  for (const OutlinePoint* p = path->firstPoint; p; p = p->next) points.push_back(p);
  if (points.size() < 2) return;
  const bool openPath = opening->style >= 500 && opening->style <= 511;
  const size_t edges = openPath ? points.size() - 1 : points.size();
  RenderItem* item = NewSweepItem(opening->kind);
  if (!item) return;
  const float across = side != 0 ? -halfThickness : halfThickness;
  auto place = [&](const OutlinePoint* at, float nx, float ny, const float* pr, float* out) {
    float x = at->position[0] + nx * pr[0];
    float z = at->position[2] + pr[2] + across;
    out[1] = at->position[1] + ny * pr[0] - lift;
    RotatePointAboutCenter(&x, &z, 0, 0, angle);
    out[0] = x + centre[0];
    out[2] = z + centre[2];
  };
  for (size_t e = 0; e < edges; ++e) {
    const OutlinePoint* a = points[e];
    const OutlinePoint* b = points[(e + 1) % points.size()];
    const float dx = b->position[0] - a->position[0], dy = b->position[1] - a->position[1];
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) continue;
    const float nx = -dy / len, ny = dx / len;
    for (int k = 0; k < count; ++k) {
      const float* p0 = profile + 3 * k;
      const float* p1 = profile + 3 * ((k + 1) % count);
      if (k + 1 == count && count < 3) break;
      float q[4][3];
      place(a, nx, ny, p0, q[0]);
      place(b, nx, ny, p0, q[1]);
      place(b, nx, ny, p1, q[2]);
      place(a, nx, ny, p1, q[3]);
      AddQuadFace(item, q);
    }
  }
  AttachSweep(item);
}

void MeasureAttachmentPartExtent(const OpeningData* opening, int side, float* value) {
  if (!value) return;
  *value = 0;
  const ObjectRecord* trim = opening ? opening->sides[side != 0 ? 1 : 0].attachment : nullptr;
  if (!trim || !trim->firstPoint) return;
  float minZ = FLT_MAX, maxZ = -FLT_MAX;
  for (const OutlinePoint* p = trim->firstPoint; p; p = p->next) {
    minZ = std::min(minZ, p->position[2]);
    maxZ = std::max(maxZ, p->position[2]);
  }
  *value = minZ - maxZ;
}

ObjectRecord* GetOpeningAttachmentGroup(const OpeningData* data) {
  if (data) {
    if (data->style == 512 || data->style == 626) {  // a custom door or window
      // The cut shapes, the glazing, the custom parts, then the four further lists.
      static constexpr int kOrder[kOpeningPartLists] = {0, 2, 1, 3, 4, 5, 6};
      for (int list : kOrder)
        if (const ObjectRecord* first = data->partLists[list]; first && first->parent) return first->parent;
    } else if (data->bodyParts && data->bodyParts->parent) {
      return data->bodyParts->parent;
    }
  }
  return CurrentRebuildObject;
}
