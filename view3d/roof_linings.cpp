/*
 * Builds the quads that line skylight and dormer holes. The public builders choose the outline,
 * heights and selector; BuildSkylightFaces or BuildDormerLiningFaces works out the corners, and
 * AddQuad copies them into vertices for AddRoofOpeningFace, which makes each quad a render item of
 * its own. The items join the part of CurrentRenderItem, so that and CurrentRebuildObject must be
 * set beforehand, or the quads are dropped. y decreases upwards throughout.
 */
#include "view3d/roof_linings.h"

#include <cstdlib>
#include <vector>

#include "builders/roof_fitting.h"
#include "core/geometry/area_measurement.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/geometry/outline_vertices.h"
#include "core/program/profile/view3d.h"
#include "core/kinds/roof_attachment.h"
#include "core/geometry/view_transform.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"

namespace {

// A plane's four coefficients and an offset f, which is taken off the height the coefficients
// give.
struct Plane {
  float a = 0, b = 0, c = 0, d = 0, f = 0;
  float HeightAt(float x, float z) const { return PlaneHeightAt(x, z, a, b, c, d) - f; }
};

// The plane under the skylight: its own plane of a rectangle roof, else the first derived part
// its parent keeps.
bool FindPlane(ObjectRecord* skylight, Plane* plane) {
  ObjectRecord* parent = skylight->parent;
  if (!parent || !parent->kindData) return false;
  // The search by skylight runs only for a roof parent; when it finds nothing, or for another
  // parent, the parent's kindData is read as the surface.
  ObjectRecord* surface = parent->kind == ObjectKind::Roof ? FindSkylightRoofPlane(skylight, parent) : nullptr;
  if (!surface) surface = static_cast<ObjectRecord*>(parent->kindData);
  if (!surface) return false;
  const float* k = surface->kindValues;
  *plane = {k[0], k[1], k[2], k[3], k[4]};
  return true;
}

// Lists the outline's points without copying them, so the result is valid only while the outline
// lives. A null outline gives an empty list, and the cap ends the walk even on a list that loops.
std::vector<const OutlinePoint*> PointsOf(const ObjectRecord* o) {
  std::vector<const OutlinePoint*> v;
  int32_t n = 0;
  for (const OutlinePoint* p = o ? o->firstPoint : nullptr; p && n < kMaxOutlinePoints; p = p->next, ++n)
    v.push_back(p);
  return v;
}

// The vertices are on the heap because AddRoofOpeningFace takes them over, whether it succeeds or
// not; nothing is freed here. If the allocation fails, this quad is left out.
void AddQuad(RoofAttachmentData* d, const float (&c)[4][3], int16_t selector, uint8_t band) {
  auto* v = static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex)));
  if (!v) return;
  for (int k = 0; k < 4; ++k) v[k] = {c[k][0], c[k][1], c[k][2], 0, 0, 0};
  AddRoofOpeningFace(d, v, 4, selector, band);
}

// The three parts of a skylight's faces on the outline O: its band from `top` to `bottom` above
// the outline (y decreasing upwards), the curb's band, the ring at `bottom`.
void BuildSkylightFaces(ObjectRecord* skylight, ObjectRecord* outline, float top, float bottom, int16_t selector) {
  // The skylight gives the data and the plane, while the outline may be a separate cut-out part.
  // Without a plane no faces are built at all, not even the outline's band.
  if (!skylight || !skylight->kindData || !outline || !ActiveDesign || !ActiveDesign->settings) return;
  auto* d = static_cast<RoofAttachmentData*>(skylight->kindData);
  Plane plane;
  if (!FindPlane(skylight, &plane)) return;
  // The outward side depends on which way the outline winds, so the curb surrounds the hole for
  // either winding.
  const int16_t outward = IsOutlineWindingPositive(outline) ? kSideLeft : kSideRight;
  ObjectRecord* curb = OffsetOutline(outline, outward, d->trimWidth, false);
  const std::vector<const OutlinePoint*> o = PointsOf(outline);
  const std::vector<const OutlinePoint*> c = PointsOf(curb);
  if (o.size() >= 2 && c.size() >= 2) {
    for (size_t i = 0; i < o.size(); ++i) {
      const float* p = o[i]->position;
      // The index wraps, so the last point joins the first and the band closes.
      const float* q = o[(i + 1) % o.size()]->position;
      const float face[4][3] = {{p[0], p[1] + top, p[2]},
                                {q[0], q[1] + top, q[2]},
                                {q[0], q[1] + bottom, q[2]},
                                {p[0], p[1] + bottom, p[2]}};
      AddQuad(d, face, selector, 1);
    }
    // The curb band and the ring pair the curb's edges with the outline's; a curb that lost or
    // gained a corner cannot be paired and gives its band alone.
    const bool paired = c.size() == o.size();
    for (size_t i = 0; i < c.size(); ++i) {
      const float* r0 = c[i]->position;
      const float* s0 = c[(i + 1) % c.size()]->position;
      // The curb's corners take their y from the roof plane, not from the offset outline. Where
      // the plane gives y = -100, the rim's band runs from -112 to -116 and the lining's from -112
      // to -98.
      const float r[3] = {r0[0], plane.HeightAt(r0[0], r0[2]), r0[2]};
      const float s[3] = {s0[0], plane.HeightAt(s0[0], s0[2]), s0[2]};
      const float bandFace[4][3] = {{r[0], r[1] + top, r[2]},
                                    {s[0], s[1] + top, s[2]},
                                    {s[0], s[1] + bottom, s[2]},
                                    {r[0], r[1] + bottom, r[2]}};
      AddQuad(d, bandFace, selector, 1);
      if (!paired) continue;
      const float* p = o[i]->position;
      const float* q = o[(i + 1) % o.size()]->position;
      const float ring[4][3] = {{r[0], r[1] + bottom, r[2]},
                                {s[0], s[1] + bottom, s[2]},
                                {q[0], q[1] + bottom, q[2]},
                                {p[0], p[1] + bottom, p[2]}};
      // The ring is passed with band 0, which gives it a different item kind from the bands.
      AddQuad(d, ring, selector, 0);
    }
  }
  // Freed only now, as the list c points into the curb's points up to the end of the loop.
  if (curb) FreeObject(curb);
}

}  // namespace

// Owns the vertices from the call on: each early return frees them, and once
// AppendPlanarRenderFace succeeds they belong to the item's face.
void AddRoofOpeningFace(RoofAttachmentData* d, OutlineVertex* vertices, int32_t count, int16_t selector,
                        uint8_t band) {
  if (!CurrentRebuildObject || !CurrentRenderItem || !CurrentRenderItem->part || !d || !vertices || count <= 0) {
    std::free(vertices);
    return;
  }
  RenderItem* item = NewRenderItem();
  if (!item) {
    std::free(vertices);
    return;
  }
  // On failure the vertices are not yet the item's, so both are freed separately.
  if (!AppendPlanarRenderFace(vertices, count, item)) {
    std::free(vertices);
    FreeRenderItem(item);
    return;
  }
  if (d->kind == ObjectKind::Skylight) {
    const bool first = selector == 1;
    int32_t* material = first ? &d->material : &d->secondMaterial;
    int16_t* scale = first ? &d->textureWidth : &d->secondTextureWidth;
    RGB16* colour = first ? &d->firstColour : &d->secondColour;
    // Both looks get the same values, along with pointers into d, so d has to outlive the item.
    for (SurfaceLook* look : {&item->look1, &item->look2}) {
      look->materialId = *material;
      look->scaleU = scale[0];
      look->scaleV = scale[1];
      look->materialRef = material;
      look->scaleRef = scale;
      look->colourRef = colour;
    }
    item->colour1 = item->colour2 = *colour;
    item->kind = first ? (band ? 4 : 1) : (band ? 5 : 2);
  } else if (d->kind == ObjectKind::Dormer) {
    item->colour1 = item->colour2 = RGB16{65535, 65535, 65535};
    item->kind = CurrentView3DProfile().dormerFaceOwnerKind;
  }
  AddRenderItem(item, CurrentRenderItem->part);
  if (d->attachment) item->host = d->attachment;
}

// The rim lies wholly above the outline; the lining below it reaches from the same top, -12, down
// to 2 under the outline.
void BuildSkylightRimFaces(ObjectRecord* skylight) { BuildSkylightFaces(skylight, skylight, -12, -16, 1); }
void BuildSkylightLiningFaces(ObjectRecord* skylight) { BuildSkylightFaces(skylight, skylight, -12, 2, 0); }
// The part supplies only the outline; plane, curb width and appearance still come from the
// skylight.
void BuildCustomSkylightRimFaces(ObjectRecord* skylight, ObjectRecord* part) {
  BuildSkylightFaces(skylight, part, -12, -16, 1);
}
void BuildCustomSkylightLiningFaces(ObjectRecord* skylight, ObjectRecord* part) {
  BuildSkylightFaces(skylight, part, -12, 2, 0);
}

// Needs no roof plane or curb: the band rises 12 straight up from the outline's own heights. Fewer
// than two points give nothing.
void BuildDormerLiningFaces(ObjectRecord* dormer) {
  if (!dormer || !dormer->kindData || !ActiveDesign || !ActiveDesign->settings) return;
  const std::vector<const OutlinePoint*> o = PointsOf(dormer);
  if (o.size() < 2) return;
  auto* d = static_cast<RoofAttachmentData*>(dormer->kindData);
  for (size_t i = 0; i < o.size(); ++i) {
    const float* p = o[i]->position;
    const float* q = o[(i + 1) % o.size()]->position;
    const float face[4][3] = {{p[0], p[1], p[2]}, {q[0], q[1], q[2]}, {q[0], q[1] - 12, q[2]}, {p[0], p[1] - 12, p[2]}};
    // The selector has no effect for data of the dormer kind, which gets a fixed white.
    AddQuad(d, face, 0, 1);
  }
}
