/*
 * Cuts the skylights and dormers among a roof's children out of a roof face. For each opening it
 * adds a hole, as a sub-item of CurrentRenderItem, and then has the lining faces built for the
 * side being drawn. A nonzero upper means the roof's upper surface, zero the underside.
 * CurrentRenderItem must be the roof face's item at that time, since holes and linings attach
 * through it.
 */
#include "view3d/roof_openings.h"

#include <cstdlib>

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/roof_attachment.h"
#include "view3d/roof_linings.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"

namespace {

constexpr int16_t kSkylightPartKind = 61;
constexpr int16_t kMultiPartSkylight = 806;

// Reads kindData without a check, so callers test it first.
void CutSkylight(ObjectRecord* skylight, RenderFace* face, int upper) {
  const auto* d = static_cast<const SkylightData*>(skylight->kindData);
  if (d->shape == kMultiPartSkylight) {
    for (ObjectRecord* part = d->generatedParts; part; part = part->next) {
      // A skylight of several parts gets one hole and one set of faces for each part of this kind;
      // its own outline is not cut.
      if (part->kind != kSkylightPartKind) continue;
      BuildRoofOpeningHole3D(part, face, upper, ObjectKind::Skylight);
      if (upper)
        BuildCustomSkylightRimFaces(skylight, part);
      else
        BuildCustomSkylightLiningFaces(skylight, part);
    }
    return;
  }
  BuildRoofOpeningHole3D(skylight, face, upper, ObjectKind::Skylight);
  if (upper)
    BuildSkylightRimFaces(skylight);
  else
    BuildSkylightLiningFaces(skylight);
}

// The hole is cut on both sides, but the lining is built only with the underside, so it is not
// made twice.
void CutDormer(ObjectRecord* dormer, RenderFace* face, int upper) {
  BuildRoofOpeningHole3D(dormer, face, upper, ObjectKind::Dormer);
  if (!upper) BuildDormerLiningFaces(dormer);
}

int32_t PlaneOf(const ObjectRecord* o) { return static_cast<const RoofAttachmentData*>(o->kindData)->planeSubtype; }

}  // namespace

// Cuts only the openings whose stored plane equals planeId, for a roof drawn plane by plane.
void CutRoofPlaneOpenings3D(ObjectRecord* roof, RenderFace* face, int32_t planeId, int upper) {
  if (!roof || !face) return;
  for (ObjectRecord* child = roof->firstChild; child; child = child->next) {
    // PlaneOf and CutSkylight both read kindData, so children without it are passed over.
    if (!child->kindData) continue;
    if (child->kind == ObjectKind::Skylight && PlaneOf(child) == planeId) CutSkylight(child, face, upper);
    else if (child->kind == ObjectKind::Dormer && PlaneOf(child) == planeId) CutDormer(child, face, upper);
  }
}

void CutRoofOpenings3D(ObjectRecord* roof, RenderFace* face, int upper) {
  if (!roof || !face) return;
  for (ObjectRecord* child = roof->firstChild; child; child = child->next) {
    // Only the skylight needs kindData here. A dormer without it still gets its hole, which uses
    // just the outline, and the lining builder returns early.
    if (child->kind == ObjectKind::Skylight && child->kindData) CutSkylight(child, face, upper);
    else if (child->kind == ObjectKind::Dormer) CutDormer(child, face, upper);
  }
}

// Makes the hole from the object's outline and the face's normal. Any failure frees what was made
// so far and leaves the roof face uncut.
void BuildRoofOpeningHole3D(ObjectRecord* object, RenderFace* face, int upper, int16_t ownerKind) {
  if (!object || !face || !ActiveSettings() || object->pointCount < 1) return;
  RenderItem* item = NewRenderItem();
  if (!item) return;
  item->elevation = object->elevation;
  auto* v = static_cast<OutlineVertex*>(std::malloc(sizeof(OutlineVertex) * size_t(object->pointCount)));
  if (!v) {
    FreeRenderItem(item);
    return;
  }
  // The vertex count is what was written: a point list shorter than its count gives fewer.
  int32_t n = 0;
  for (const OutlinePoint* p = object->firstPoint; p && n < object->pointCount; p = p->next, ++n) {
    // Subtracting moves the hole up, from the underside to the upper surface.
    const float y = upper ? p->position[1] - kRoofPlaneAboveUnderside : p->position[1];
    v[n] = {p->position[0], y, p->position[2], 0, 1.0f, 1.0f};
  }
  // The vertices stay this function's until a face is made from them, which is why the failure
  // branch frees them.
  RenderFace* hole = IsSoundFace(v, n) ? NewRenderFace(v, n, face->normal[0], face->normal[1], face->normal[2]) : nullptr;
  if (!hole) {
    std::free(v);
    FreeRenderItem(item);
    return;
  }
  // The normal is the roof face's own, already within range: no rescaling.
  for (int k = 0; k < 3; ++k) hole->normal[k] = face->normal[k];
  // From here the item carries the hole, and the two are handed on or freed together.
  item->faces = hole;
  item->part = item->owner = item->host = CurrentRebuildObject;
  if (CurrentRebuildObject) item->hostKind = CurrentRebuildObject->kind;
  item->kind = ownerKind;
  TessellateRenderItemFaces(item);
  // With no current item there is nothing to cut, so the finished hole is discarded.
  if (CurrentRenderItem)
    AppendRenderSubItem(item, CurrentRenderItem);
  else
    FreeRenderItem(item);
}
