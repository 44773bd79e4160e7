#include "view3d/trim_profiles.h"
#include "core/program/profile/view3d.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/geometry/transforms.h"
#include "core/geometry/view_transform.h"
#include "builders/custom_components.h"
#include "core/geometry/area_measurement.h"
#include "core/geometry/curve_rows.h"
#include "core/records/duplicate.h"
#include "core/geometry/outline_offsets.h"
#include "core/text/units.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"
#include "view3d/wall_trims.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979323846f;

bool IsCustomStyle(int16_t style) { return style == 512 || style == 626; }

}  // namespace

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
      FreeUnlinkedPoint(p);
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

namespace {

// A face item of the opening with one four-vertex face (normal from its first three corners);
// null when it cannot be made.
RenderItem* OpeningFaceItem(const float (&c)[4][3], int16_t kind) {
  RenderItem* item = NewRenderItem();
  if (!item) return nullptr;
  // The face and its corners in one block: the sweeps make tens of thousands of them.
  static constexpr float kUV[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  OutlineVertex v[4];
  for (int k = 0; k < 4; ++k) v[k] = {c[k][0], c[k][1], c[k][2], 0, kUV[k][0], kUV[k][1]};
  if (!AppendPlanarSmallRenderFace(v, 4, item)) {
    FreeRenderItem(item);
    return nullptr;
  }
  item->kind = kind;
  return item;
}

// The side's appearance, by reference, so that painting the face changes the side.
void TakeSideLook(RenderItem* item, OpeningData::Side& side) {
  for (SurfaceLook* look : {&item->look1, &item->look2}) {
    look->materialId = side.material;
    look->scaleU = side.textureWidth;
    look->scaleV = side.textureHeight;
    look->scaleRef = &side.textureWidth;
    look->materialRef = &side.material;
    look->colourRef = &side.colour;
  }
  item->colour1 = item->colour2 = side.colour;
}

void TakeNeutralLook(RenderItem* item) {
  for (SurfaceLook* look : {&item->look1, &item->look2}) {
    look->materialId = 2203;
    look->scaleU = look->scaleV = 100;
  }
  item->colour1 = item->colour2 = RGB16{65535, 65535, 65535};
}

// A point of the opening's frame placed into the model: turned by the wall angle about the
// origin, moved to the opening's centre.
void PlaceInModel(float* c, float angle, float cx, float cz) {
  RotatePointAboutCenter(&c[0], &c[2], 0, 0, angle);
  c[0] += cx;
  c[2] += cz;
}

void AddOpeningFace(RenderItem* item, OpeningData* d) {
  AddRenderItem(item, CurrentRebuildObject);
  item->host = GetOpeningAttachmentGroup(d);
}

bool IsDoorWithThreshold(int16_t style) { return style >= 500 && style <= 511; }

}  // namespace

void BuildOpeningRevealFaces(OpeningData* d, float angle, float offset, uint8_t scaleToOpening) {
  DesignSettings* s = ActiveSettings();
  if (!d || !d->hostPointA || !d->hostPointB || !d->hostPointA->owner || !CurrentRebuildObject || !ActiveDesign || !s)
    return;
  const float h = DesignToPlanPoints(d->hostPointA->owner->width, s, 0) / 2;
  float length = 0, dx = 0, dz = 0;
  const OutlinePoint* a = d->hostPointA;
  const float wallAngle = PolarFromPoints(a->position[0], a->position[2], d->hostPointB->position[0],
                                          d->hostPointB->position[2], &length);
  OffsetByPolar(wallAngle, d->centreFromA, &dx, &dz);
  const float cx = a->position[0] + dx, cz = a->position[2] + dz;
  const bool custom = d->style == 512 || d->style == 626;
  const float E = (custom ? DesignToPlanPoints(a->elevation, s, 0) + d->elevation : d->elevation) + offset;
  float sx = 1, sy = 1;
  if (scaleToOpening) {
    float w = 0, hh = 0;
    MeasureProfileExtent(d, &w, &hh);
    // A cut-out without extent keeps its size.
    if (w != 0) sx = d->width / w;
    if (hh != 0) sy = d->height / hh;
  }
  // Side 2's look only when side 2 alone has a trim.
  OpeningData::Side& side = d->sides[1].hasAttachment && d->sides[1].attachment && !d->sides[0].hasAttachment
                                ? d->sides[1]
                                : d->sides[0];
  TemporaryObjectIds ids(s);
  for (ObjectRecord* c = d->partLists[0]; c; c = c->next) {
    ObjectRecord* copy = DuplicateObject(c, nullptr, nullptr, 0, 0, false, kCopyPlain);
    if (!copy) continue;
    copy->layer = nullptr;
    copy->parent = nullptr;
    if (IsDoorWithThreshold(d->style) && !CurrentView3DProfile().revealDoorKeepsClosedProfile) copy->closed = 0;
    // The settings record is packed: its member is copied, not bound to clamp's reference.
    FlattenObjectCurvesWithSteps(copy, static_cast<int16_t>(std::clamp<int32_t>(int32_t{s->WindowDoorQuality}, 1, 1000)));
    std::vector<const OutlinePoint*> points;
    for (const OutlinePoint* p = copy->firstPoint; p; p = p->next) points.push_back(p);
    const size_t edges = points.size() < 2 ? 0 : copy->closed ? points.size() : points.size() - 1;
    bool failed = false;
    for (size_t e = 0; e < edges && !failed; ++e) {
      const float* p = points[e]->position;
      const float* q = points[(e + 1) % points.size()]->position;
      float corners[4][3] = {{sx * p[0], sy * p[1] - E, h},
                             {sx * q[0], sy * q[1] - E, h},
                             {sx * q[0], sy * q[1] - E, -h},
                             {sx * p[0], sy * p[1] - E, -h}};
      for (float* corner : corners) PlaceInModel(corner, angle, cx, cz);
      RenderItem* item = OpeningFaceItem(corners, 3);
      if (!item) {
        failed = true;
        break;
      }
      TakeSideLook(item, side);
      AddOpeningFace(item, d);
    }
    FreeObject(copy);
    if (failed) return;
  }
}

namespace {

// The distances across the path of each profile point from 1 on (n - 1 of them), and the depth
// of each point (n of them, the last 0): false for fewer than three points.
bool TrimBandDistances(int n, const float* profile, std::vector<float>* across, float* depths) {
  if (!profile || n <= 2 || !depths) return false;
  across->resize(static_cast<size_t>(n - 1));
  for (int i = 1; i < n; ++i) {
    (*across)[size_t(i - 1)] = std::fabs(profile[3 * i + 2] - profile[2]);
    depths[i - 1] = std::fabs(profile[3 * i] - profile[0]);
  }
  depths[n - 1] = 0;
  return true;
}

// The side the path's copies go out to.
int16_t TrimOutwardSide(const ObjectRecord* path) { return IsOutlineWindingPositive(path) ? kSideLeft : kSideRight; }

// The points of a trim's rings placed in the model, and how each is placed: a ring's plan point
// (x, z) goes in at its profile point's depth, in front of the wall face or behind it.
using PlacedRing = std::vector<std::array<float, 3>>;
struct RingPlacement {
  float angle, cx, cz, h, E;
  uint8_t back;
  void Add(float x, float z, float depth, PlacedRing* row) const {
    std::array<float, 3> corner = {x, z - E, depth};
    corner[2] = back ? -(corner[2] + h) : corner[2] + h;
    PlaceInModel(corner.data(), angle, cx, cz);
    row->push_back(corner);
  }
  // The points of the outline's list at the depth, as a ring: the list's length.
  long AddOutline(const ObjectRecord* o, float depth, PlacedRing* row) const {
    long length = 0;
    for (const OutlinePoint* p = o->firstPoint; p && length <= long(kMaxOutlinePoints); p = p->next, ++length)
      if (row->size() < size_t(kMaxOutlinePoints)) Add(p->position[0], p->position[2], depth, row);
    return length;
  }
};

// The bands of faces between each two neighbouring rings, the rings given one after another by
// `nextRing(row)`: it places the next ring's points in the emptied `row` (at most kMaxOutlinePoints) and
// gives the length of the ring's list, or -1 when there are no more rings. A band between two
// rings of which one has fewer than two points ends the sweep.
template <typename NextRing>
void SweepTrimBands(OpeningData* d, bool closed, uint8_t back, NextRing&& nextRing) {
  PlacedRing rowA, rowB;
  const auto next = [&nextRing](PlacedRing* row) {
    row->clear();
    return nextRing(row);
  };
  long lengthA = next(&rowA);
  if (lengthA < 0) return;
  for (long lengthB; (lengthB = next(&rowB)) >= 0; std::swap(rowA, rowB), lengthA = lengthB) {
    if (lengthA < 2 || lengthB < 2) break;
    const size_t nA = size_t(lengthA), nB = size_t(lengthB);
    // The corners' places in the two rings: a0 and a1 on ring A, b0 and b1 on ring B. A closed
    // sweep goes round until a0 is back at the start; an open one ends at either ring's end.
    auto after = [](size_t i, size_t n) { return i + 1 < n ? i + 1 : 0; };
    size_t ia0 = 0, ib0 = 0, ia1 = 1, ib1 = 1;
    int guard = 0;
    do {
      if (std::max(ia0, ia1) < rowA.size() && std::max(ib0, ib1) < rowB.size()) {
        float corners[4][3];
        for (int k = 0; k < 3; ++k) {
          corners[0][k] = rowA[ia0][size_t(k)];
          corners[1][k] = rowA[ia1][size_t(k)];
          corners[2][k] = rowB[ib1][size_t(k)];
          corners[3][k] = rowB[ib0][size_t(k)];
        }
        RenderItem* item = OpeningFaceItem(corners, back ? 2 : 1);
        if (!item) return;
        if (d) TakeSideLook(item, d->sides[back ? 1 : 0]);
        else TakeNeutralLook(item);
        AddOpeningFace(item, d);
      }
      if (closed) {
        ia0 = after(ia0, nA), ib0 = after(ib0, nB), ia1 = after(ia1, nA), ib1 = after(ib1, nB);
      } else {
        ia0 = after(ia0, nA), ib0 = after(ib0, nB);
        if (++ia1 >= nA || ++ib1 >= nB) break;
      }
    } while ((!closed || ia0 != 0) && ++guard < kMaxOutlinePoints);
  }
}

// Whether the sweep round the path goes all the way round.
bool TrimSweepClosed(const OpeningData* d, const ObjectRecord* path) {
  const bool openedHere = CurrentView3DProfile().trimDoorOpenedAfterOffset && d && IsDoorWithThreshold(d->style);
  return path->closed != 0 && !openedHere;
}

}  // namespace

ObjectRecord* BuildTrimOffsetPaths(int n, const float* profile, ObjectRecord* path, float* depths) {
  std::vector<float> across;
  if (!path || !TrimBandDistances(n, profile, &across, depths)) return nullptr;
  ObjectRecord* head = nullptr;
  ObjectRecord* tail = nullptr;
  // A copy that cannot be made takes its band with it: each band keeps the depths of its own
  // profile points (the chain's links say which).
  std::vector<ObjectRecord*> copies(static_cast<size_t>(n - 1));
  OffsetOutlines(path, TrimOutwardSide(path), across.data(), n - 1, copies.data());
  for (int k = 0; k <= n - 2; ++k) {
    ObjectRecord* copy = copies[size_t(k)];
    if (!copy) continue;
    copy->reserved31 = k;  // the profile point whose depth the copy keeps (its extents are made with it)
    copy->prev = tail;
    copy->next = nullptr;
    if (tail) tail->next = copy;
    else head = copy;
    tail = copy;
  }
  if (!tail) return nullptr;
  path->reserved31 = n - 1;
  tail->next = path;
  return head;
}

void BuildTrimSweepFaces(OpeningData* d, ObjectRecord* chain, ObjectRecord* path, const float* depths, float angle,
                         float cx, float, float cz, float h, float E, uint8_t back) {
  if (!chain || !chain->next || !path || !depths || !CurrentRebuildObject) return;
  const RingPlacement placement{angle, cx, cz, h, E, back};
  const ObjectRecord* ring = chain;
  SweepTrimBands(d, TrimSweepClosed(d, path), back, [&](PlacedRing* row) -> long {
    if (!ring) return -1;
    const ObjectRecord* band = ring;
    ring = ring->next;
    return placement.AddOutline(band, depths[band->reserved31], row);
  });
}

void BuildOpeningTrimSweep(OpeningData* d, ObjectRecord* path, const float* profile, int n, float angle, float cx,
                           float, float cz, float h, float E, uint8_t back) {
  if (!CurrentView3DProfile().trims || !path || !path->firstPoint || !path->firstPoint->next || !profile) return;
  ObjectRecord* flat = DuplicateObject(path, nullptr, nullptr, 0, 0, false, kCopyPlain);
  if (!flat) return;
  // A door's trim runs up one jamb, across the head and down the other, not along the threshold;
  // the caller's path is left as it is.
  if (d && IsDoorWithThreshold(d->style) && !CurrentView3DProfile().trimDoorOpenedAfterOffset) flat->closed = 0;
  flat->layer = nullptr;
  flat->parent = nullptr;
  flat->prev = flat->next = nullptr;
  // Into the plan, where the outline offsets work.
  for (OutlinePoint* p = flat->firstPoint; p; p = p->next)
    for (float* v : {p->position, p->inHandle, p->outHandle, p->fourth}) {
      v[2] = v[1];
      v[1] = 0;
    }
  // The rings are the flat path's copies offset outward by each profile point's distance across,
  // then the path itself.
  std::vector<float> depths(static_cast<size_t>(std::max(n, 1)));
  if (CurrentRebuildObject) {
    // The copies live only for the sweep: they take no ids from the design.
    TemporaryObjectIds ids(ActiveSettings());
    if (ObjectRecord* chain = BuildTrimOffsetPaths(n, profile, flat, depths.data())) {
      BuildTrimSweepFaces(d, chain, flat, depths.data(), angle, cx, 0, cz, h, E, back);
      while (chain && chain != flat) {
        ObjectRecord* copy = chain;
        chain = chain->next;
        FreeObject(copy);
      }
    }
  }
  FreeObject(flat);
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
