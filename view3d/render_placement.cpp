// The vertical placement of render items as they are added: lifted to their base height, draped
// over the terrain or set on it, and property lines laid on the ground's slope.
#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "view3d/render_items.h"
#include "view3d/terrain_heights.h"

namespace {

// Group sub-kinds whose members are lifted by their host's elevation.
constexpr int32_t kGroupLiftedByHost = 170;
constexpr int32_t kGroupLiftedByLinked = 185;
constexpr float kPi = std::numbers::pi_v<float>;
// Items set this far above the ground at every vertex (pathways, ground fills, areas).
constexpr float kDrapeLift = 6.0f;
// Property lines lie this far above the ground's plane.
constexpr float kPropertyLineLift = 3.0f;

template <typename F>
void ForEachVertex(RenderItem* item, F f) {
  for (RenderFace* face = item->faces; face; face = face->next)
    if (face->vertices)
      for (int32_t k = 0; k < face->count; ++k) f(face->vertices[k]);
}

float ToPlan(float length, const DesignSettings* s) { return DesignToPlanPoints(length, s, 0); }

// How far a member of a host-lifted group (sub-kind 170) is lifted by its host's kind.
float HostLift(float b, const ObjectRecord* host, const DesignSettings* s) {
  switch (host->kind) {
    case ObjectKind::Floor:
    case 135:
    case 158:
    case 170:
    case 47:
    case ObjectKind::DeckEdgeFace:
      return b + ToPlan(host->elevation, s);
    case ObjectKind::WallBodyClosed:
      if (host->subtype == 170 || (host->subtype >= 173 && host->subtype <= 176)) return b + ToPlan(host->elevation, s);
      return b;
    case ObjectKind::Excavation:
      return ToPlan(host->elevation, s);
    default:
      return b;
  }
}

// The base height of an item not following the terrain, in 3D units.
float BaseHeight(const RenderItem* item, const ObjectRecord* top, const DesignSettings* s) {
  const ObjectRecord* host = item->host;
  if (top->kind == ObjectKind::Wall) {
    if (host && host->kind == ObjectKind::WallAccessory && host->kindData)
      return ToPlan(item->elevation, s) - static_cast<const OpeningData*>(host->kindData)->height;
    if (host && item->role == RenderRole::kWallOffsetTop && item->kind == ObjectKind::WallBodyClosed)
      return ToPlan(item->elevation + top->elevation, s);
    return ToPlan(item->elevation, s);
  }
  float b = ToPlan(top->elevation, s);
  if (top->kind == ObjectKind::Group && host) {
    if (top->subtype == kGroupLiftedByHost) b = HostLift(b, host, s);
    else if (top->subtype == kGroupLiftedByLinked && host->kindPointer)
      b += ToPlan(static_cast<const ObjectRecord*>(host->kindPointer)->elevation, s);
  }
  return b;
}

void FollowTerrain(RenderItem* item) {
  switch (item->kind) {
    case ObjectKind::Pathway:
    case 23:
    case ObjectKind::GroundFill:
    case ObjectKind::Area:
      ForEachVertex(item, [](OutlineVertex& v) { v.y = GetTerrainHeightAt(v.x, v.z) - kDrapeLift; });
      return;
    case ObjectKind::ModellerPart:
    case ObjectKind::Edging:
    case ObjectKind::Slab:
      return;
    default: {
      // The highest ground point under the item (the smallest stored height).
      float h = 10000.0f;
      ForEachVertex(item, [&h](const OutlineVertex& v) { h = std::min(h, GetTerrainHeightAt(v.x, v.z)); });
      ForEachVertex(item, [h](OutlineVertex& v) { v.y += h; });
      return;
    }
  }
}

// The first slope object with two outline points over the floors of the active design.
const ObjectRecord* FindSlopeObject() {
  for (const LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (const ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::SlopeLot && o->firstPoint && o->firstPoint->next) return o;
  return nullptr;
}

}  // namespace

void PlaceRenderItem(RenderItem* item, ObjectRecord* rebuildObject) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !item || !rebuildObject) return;
  const ObjectRecord* top = FindOutermostGroup(rebuildObject);
  if (!top) return;
  if (item->kind == ObjectKind::PropertyLine) {
    PlacePropertyLineItem(item);
    return;
  }
  if (top->floatFlag) {
    // The generated parts of a modeller part or a slab in a terrain-following group follow their
    // owner, which the group has set on the ground already.
    const int16_t k = rebuildObject->kind;
    const bool lifted = top->kind == ObjectKind::Group && (k == ObjectKind::ModellerPart || k == ObjectKind::Slab);
    if (!lifted) FollowTerrain(item);
    return;
  }
  const float b = BaseHeight(item, top, s);
  ForEachVertex(item, [b](OutlineVertex& v) { v.y -= b; });
}

void PlacePropertyLineItem(RenderItem* item) {
  if (!item || !ActiveDesign) return;
  const ObjectRecord* slope = FindSlopeObject();
  if (!slope) {
    ForEachVertex(item, [](OutlineVertex& v) { v.y = -kPropertyLineLift; });
    return;
  }
  const OutlinePoint* p1 = slope->firstPoint;
  const OutlinePoint* p2 = p1->next;
  float length;
  const float a = PolarFromPoints(p1->position[0], p1->position[2], p2->position[0], p2->position[2], &length);
  // The slope angle in degrees is kept in the first point's per-point float.
  const float slopeAngle = std::bit_cast<float>(p1->values[0]) * kPi / 180.0f;
  float dx, dz;
  const float q1[3] = {p1->position[0], p1->position[2], 0.0f};
  OffsetByPolar(a, 1000.0f, &dx, &dz);
  const float q2[3] = {q1[0] + dx, q1[1] + dz, -1000.0f * std::tan(slopeAngle)};
  OffsetByPolar(a + kPi / 2.0f, 1000.0f, &dx, &dz);
  const float q3[3] = {q1[0] + dx, q1[1] + dz, 0.0f};
  float pa, pb, pc, pd;
  PlaneFromPoints(q1, q2, q3, &pa, &pb, &pc, &pd);
  ForEachVertex(item, [&](OutlineVertex& v) {
    const float h = PlaneHeightAt(v.x, v.z, pa, pb, pc, pd);
    if (h > -10000.0f && h < 10000.0f) v.y = -(h + kPropertyLineLift);
  });
}
