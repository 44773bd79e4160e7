/*
 * Works out which objects and mesh parts act as mirrors, then filters what is drawn while their
 * reflections are made. ObjectMirror and MeshPartMirror give a plane and a blend share. The
 * filters compare items, faces and triangles with MirrorObject, MirrorPart and MirrorPlane, so
 * those globals and the pass flags must be set before a drawer asks. Stored heights are negated: a
 * smaller y is higher up, and a vertex above the mirror has a y below the plane's value.
 */
#include "view3d/reflection_filters.h"

#include <algorithm>
#include <cmath>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/geometry/mesh.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/profile/view3d.h"
#include "core/text/units.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"

uint8_t MirrorOnlyDepthPass = 0;
ObjectRecord* MirrorObject = nullptr;
MeshPart* MirrorPart = nullptr;

namespace {

constexpr int16_t kKindFloor158 = 158;
constexpr int32_t kSubtypeFloor170 = 170;
constexpr int32_t kSubtypeReflectiveSlab = 4023;
constexpr int32_t kSubtypeImportedMesh = 194;
constexpr int16_t kOwnerDeckSurface = 39;
constexpr int16_t kOwnerWallFloor = 36;
constexpr int16_t kOwnerMirrorKind47 = 47;
constexpr int16_t kHostKind139 = 139;
// Margin a vertex must clear to count as above the plane, so that faces lying in the plane itself
// are not reflected.
constexpr float kAbove = 0.001f;

float Dtp(float length, const DesignSettings* s) { return DesignToPlanPoints(length, s, 0); }

}  // namespace

// Rounding is floor(x + 0.5), so with a mirror at -20 a y from -20.5 up to, but not including,
// -19.5 matches.
bool AtMirrorHeight(float y, float mirror, bool exact) {
  return exact ? y == mirror : std::floor(y + 0.5f) == std::floor(mirror + 0.5f);
}

namespace {

float GroupElevation(ObjectRecord* o, const DesignSettings* s) {
  const ObjectRecord* g = FindOutermostGroup(o);
  return g ? Dtp(g->elevation, s) : 0.0f;
}

// A capped, closed modelled part whose outline has a row lying wholly at its lowest height.
bool FlatCappedPart(const ObjectRecord* o, float* lowest) {
  if (!o->facingFlag || !o->closed || !o->firstPoint || o->pointCount <= 0) return false;
  float low = o->firstPoint->position[1];
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) low = std::min(low, p->position[1]);
  const int32_t rows = std::max<int32_t>(1, o->rows);
  const int32_t perRow = o->pointCount / rows;
  if (perRow <= 0) return false;
  const float level = std::floor(low + 0.5f);
  const OutlinePoint* p = o->firstPoint;
  for (int32_t r = 0; r < rows && p; ++r) {
    bool flat = true;
    // The row is walked to its end even after an uneven point, since p must reach the first point
    // of the next row.
    for (int32_t k = 0; k < perRow && p; ++k, p = p->next) flat &= std::floor(p->position[1] + 0.5f) == level;
    if (flat) {
      *lowest = low;
      return true;
    }
  }
  return false;
}


}  // namespace

// The caller's spec is written only when the result is true. For most kinds the blend is
// reflectivity / 200, so 100 gives an even mix of 0.5. A wall at elevation 10 with 12 in
// kindValues[2] has its plane at minus the plan points of 22.
bool ObjectMirror(ObjectRecord* o, const DesignSettings* s, MirrorSpec* mirror) {
  if (!o || !s || !mirror) return false;
  const float r = ObjectReflectivity(o);
  switch (o->kind) {
    case ObjectKind::Wall:
      if (!(r > 0) || !(o->kindValues[2] > 0) || o->interiorFlag == 1) return false;
      *mirror = {-Dtp(o->elevation + o->kindValues[2], s), r / 200.0f};
      return true;
    case ObjectKind::Floor:
      if (!(r > 0)) return false;
      *mirror = {-Dtp(o->elevation + o->kindValues[2], s), r / 200.0f};
      // Only a height of exactly -1 counts, and adding 1 lowers the plane, as less negative is
      // lower.
      if (o->firstPoint && o->firstPoint->position[1] == -1.0f) mirror->plane += 1.0f;
      return true;
    case ObjectKind::Deck:
      if (!(r > 0)) return false;
      *mirror = {-Dtp(o->elevation + o->kindValues[0], s), r / 200.0f};
      return true;
    case ObjectKind::ModellerPart: {
      float lowest = 0;
      if (!(r > 0) || !FlatCappedPart(o, &lowest)) return false;
      *mirror = {lowest - GroupElevation(o, s), r / 200.0f};
      return true;
    }
    case ObjectKind::Slab: {
      ObjectRecord* g = FindOutermostGroup(o);
      const float gr = g ? ObjectReflectivity(g) : 0.0f;
      // The slab's own reflectivity is not used: its outermost group must reflect, and that
      // group's elevation goes into the plane together with the slab's value and first point.
      if (o->subtype != kSubtypeReflectiveSlab || !(gr > 0) || !o->firstPoint) return false;
      *mirror = {-Dtp(o->kindValues[2], s) + o->firstPoint->position[1] - GroupElevation(o, s), gr / 200.0f};
      return true;
    }
    case kKindFloor158:
      // r is not consulted here; this floor gets a fixed blend of 0.2, the share a reflectivity of
      // 40 gives a wall or deck.
      if (o->subtype != kSubtypeFloor170) return false;
      *mirror = {-Dtp(o->elevation, s) - GroupElevation(o, s), 0.2f};
      return true;
    default:
      return false;
  }
}

bool MeshPartMirror(ObjectRecord* group, const MeshPart* part, const DesignSettings* s, MirrorSpec* mirror) {
  if (!group || !part || !s || !mirror || group->kind != ObjectKind::Group || group->subtype != kSubtypeImportedMesh)
    return false;
  const float r = MeshPartReflectivity(part);
  if (!(r > 0) || part->vertexCount < 1 || !part->positions) return false;
  const float y = part->positions[1];
  for (int32_t i = 1; i < part->vertexCount; ++i)
    if (part->positions[3 * i + 1] != y) return false;
  *mirror = {y - Dtp(group->elevation, s), r / 200.0f};
  return true;
}

// The clamp comes before the cast because a share outside 0..1 can push the sum out of the byte's
// range, where the conversion is undefined.
uint8_t BlendReflectionChannel(uint8_t saved, uint8_t reflection, float a) {
  const double v = std::trunc(double(a) * reflection + (1.0 - double(a)) * saved);
  return uint8_t(std::clamp(v, 0.0, 255.0));
}

// The flags are tested in a fixed order: mirrored scene, then mirror depth. With neither set, the
// rules for the scene without its mirror apply, and SceneWithoutMirrorPass is not read.
bool ShouldDrawItemInReflection(RenderItem* item) {
  if (!ReflectionPassActive) return true;
  if (!item || !ActiveDesign || !item->owner) return false;
  const bool ofMirror = item->owner == MirrorObject && MirrorObject;
  const int16_t mirrorKind = MirrorObject ? MirrorObject->kind : 0;
  if (MirrorRenderActive) {
    if (!ofMirror) return true;
    if (mirrorKind == ObjectKind::Floor || mirrorKind == kOwnerMirrorKind47 || mirrorKind == ObjectKind::Slab ||
        (mirrorKind == kKindFloor158 && MirrorObject->subtype == kSubtypeFloor170))
      return false;
    if (mirrorKind == ObjectKind::Deck) return item->kind == kOwnerDeckSurface;
    return true;
  }
  if (MirrorOnlyDepthPass) {
    if (!ofMirror) return false;
    switch (item->kind) {
      case ObjectKind::Floor:
      case ObjectKind::ModellerPart:
      case kOwnerWallFloor:
      case ObjectKind::Deck:
      case kKindFloor158: return true;
      case ObjectKind::Slab: return item->hostKind != kHostKind139;
      default: return false;
    }
  }
  if (!ofMirror) return true;
  if (mirrorKind == ObjectKind::Wall) return item->kind != kOwnerWallFloor;
  if (mirrorKind == ObjectKind::Deck) return item->kind == kOwnerDeckSurface;
  return false;
}

// In the mirrored scene one vertex above the plane is enough, so a face crossing it is passed
// whole. In the depth drawing every vertex has to fit, and kinds other than modelled parts and
// decks are not checked.
bool IsFaceInReflectionRange(RenderItem* item, RenderFace* face) {
  if (!ReflectionPassActive) return true;
  if (!item || !face || !ActiveDesign || !item->owner) return false;
  if (!MirrorRenderActive && !MirrorOnlyDepthPass) return true;
  const float m = MirrorPlane;
  if (MirrorRenderActive) {
    for (int32_t i = 0; i < face->count; ++i)
      if (face->vertices[i].y + kAbove < m) return true;
    return false;
  }
  const bool exact = CurrentView3DProfile().mirrorDepthExactHeight;
  for (int32_t i = 0; i < face->count; ++i) {
    const float y = face->vertices[i].y;
    if (item->kind == ObjectKind::ModellerPart && !AtMirrorHeight(y, m, exact)) return false;
    if (item->kind == ObjectKind::Deck && y > m) return false;
  }
  return true;
}

bool IsMeshTriangleInReflectionRange(RenderItem* item, MeshPart* part, int32_t first) {
  if (!ReflectionPassActive) return true;
  if (!item || !part || !ActiveDesign || !part->positions || first < 0 || first + 2 >= part->vertexCount)
    return false;
  if (!MirrorRenderActive && !MirrorOnlyDepthPass) return true;
  // The heights as the mesh drawer sends them: lowered by the owner's elevation.
  const DesignSettings* s = ActiveSettings();
  const float lift = item->owner && s ? Dtp(item->owner->elevation, s) : 0.0f;
  const float m = MirrorPlane;
  if (MirrorRenderActive) {
    for (int32_t k = first; k < first + 3; ++k)
      if (part->positions[3 * k + 1] - lift + kAbove < m) return true;
    return false;
  }
  // The comparison is exact, which works when MirrorPlane comes from MeshPartMirror for the same
  // group, since both subtract the same converted elevation from y.
  if (item->kind == kSubtypeImportedMesh)
    for (int32_t k = first; k < first + 3; ++k)
      if (part->positions[3 * k + 1] - lift != m) return false;
  return true;
}

bool ShouldDrawMeshPartInReflection(MeshPart* part) {
  if (!ReflectionPassActive) return true;
  if (!part || !ActiveDesign) return false;
  if (MirrorOnlyDepthPass) return part == MirrorPart;
  // With no mirror part set, MirrorPart is null and differs from every part that gets this far, so
  // all are drawn.
  if (MirrorRenderActive || SceneWithoutMirrorPass) return part != MirrorPart;
  return true;
}
