/*
 * Builds the trims of a wall face as render items hung under CurrentRenderItem, which the caller
 * must set first; without it no trim is made. Strips and the panelled wainscot are flat quads
 * stood off the face between two lifts, and a lift is subtracted from y because y grows downwards.
 * A library profile goes another way: its outline is flattened where curved, moved to the origin,
 * turned to the wall's direction and swept along the segment. The sweep looks at the neighbouring
 * wall points to choose a mitre or an end cap at each end. Items copy their look from the side
 * record and also keep pointers into it.
 */
#include "view3d/wall_trims.h"
#include "core/program/profile/view3d.h"

#include "core/geometry/curve_rows.h"
#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_vertices.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "view3d/face_texture_axis.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"
#include "view3d/trim_profiles.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

// Both heights are in design units; the builders convert them to plan points on every call, so a
// new value takes effect at the next build.
float StripTrimHeight = 6.0f;
float WainscotTrimHeight = 42.0f;

namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
// The stand-offs are added to plan coordinates as they are, without unit conversion. The stiles
// stand 0.01 further out than the rails: a middle rail crosses the stiles, and two fronts in one
// plane would flicker against each other.
constexpr float kStripStandOff = 0.75f;
constexpr float kRailStandOff = 1.9f;
constexpr float kStileStandOff = 1.91f;

struct Corner {
  float x, y, z;
};

// Moves a corner square to the direction W, out from the wall face, and leaves y alone. The corner
// comes as three floats x, y, z.
Corner Off(const float* c, float W, float distance) {
  float dx = 0, dz = 0;
  OffsetByPolar(W + kHalfPi, distance, &dx, &dz);
  return {c[0] + dx, c[1], c[2] + dz};
}

Corner Along(const Corner& c, float W, float distance) {
  float dx = 0, dz = 0;
  OffsetByPolar(W, distance, &dx, &dz);
  return {c.x + dx, c.y, c.z + dz};
}

// A new item for the wall face item's trims, with the look of the record's part.
RenderItem* NewTrimItem(WallSideRecord* record, WallTrimPart part, int16_t ownerKind, float elevation) {
  // The item is the caller's until it goes through Attach or AddRenderSubItem, and every path that
  // gives up before that has to free it.
  RenderItem* item = NewRenderItem();
  if (!item) return nullptr;
  item->part = item->owner = item->host = CurrentRebuildObject;
  item->kind = ownerKind;
  item->elevation = elevation;
  item->trimListRef = CurrentRenderItem ? CurrentRenderItem->trimListRef : nullptr;
  for (SurfaceLook* look : {&item->look1, &item->look2}) {
    look->materialId = record->materials[part];
    look->scaleU = record->valuePairs[part].first;
    look->scaleV = record->valuePairs[part].second;
    // These references point into the side record itself, next to the values copied above, so the
    // record must stay in place for as long as something follows them.
    look->scaleRef = &record->valuePairs[part].first;
    look->materialRef = &record->materials[part];
    look->colourRef = &record->colours[part];
  }
  item->colour1 = item->colour2 = record->colours[part];
  return item;
}

// Material 0 means no texture, so its repeats stay as the new item had them.
void SetRepeat(RenderItem* item, float width, float height) {
  for (SurfaceLook* look : {&item->look1, &item->look2})
    if (look->materialId != 0) GetTextureRepeat(look->materialId, width, height, &look->repeatU, &look->repeatV);
}

// A quad of four (corner, lift above the corner's y, u, v) vertices.
struct QuadCorner {
  Corner at;
  float lift;
  float u, v;
};
void AddQuad(RenderItem* item, std::initializer_list<QuadCorner> corners, const float* normal) {
  const QuadCorner* q = corners.begin();
  // The array comes from calloc because the face takes it over when it is appended; a refused face
  // leaves it here, and it is released with free.
  auto* v = static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex)));
  if (!v) return;
  for (int k = 0; k < 4; ++k) v[k] = {q[k].at.x, q[k].at.y - q[k].lift, q[k].at.z, 0, q[k].u, q[k].v};
  const float zero[3] = {0, 0, 0};
  if (!normal) normal = zero;
  if (!AppendSoundRenderFace(v, 4, normal[0], normal[1], normal[2], item)) std::free(v);
}

// The front of a band between two lifts, from corner a (u 0) to corner b (u 1).
void AddFront(RenderItem* item, const Corner& a, const Corner& b, float low, float high, const float* normal) {
  // Corners go up at a, across, and down at b, with v 0 at the high edge and 1 at the low one.
  // Swapping a and b turns the winding and mirrors the texture.
  AddQuad(item, {{a, low, 0, 1}, {a, high, 0, 0}, {b, high, 1, 0}, {b, low, 1, 1}}, normal);
}

// Attaches the item to the wall face item, or frees it without faces.
void Attach(RenderItem* item) {
  // Either way the item is out of the caller's hands afterwards, so repeats and other values have
  // to be set before this call.
  if (item->faces && CurrentRenderItem) AddRenderSubItem(item, CurrentRenderItem);
  else FreeRenderItem(item);
}


// The trim record of a wall point's side, when that side's slot holds a trim (a strip of either low
// bit, or a library profile).
bool SlotHoldsTrim(const OutlinePoint* p, bool back, int16_t slot) {
  if (!p) return false;
  const auto* r = static_cast<const WallSideRecord*>(p->sides[back ? 1 : 0]);
  if (!r) return false;
  // Slot 0 reads the lower code, every other slot the crown code. A base trim beside a crown
  // therefore doesn't count as a neighbour to mitre with.
  const int32_t word = slot == 0 ? r->lowerCode : r->crownCode;
  return (word & 3) != 0 || word == kTrimCodeLibraryProfile;
}

// The end of a mitre line from `at`, 10 long along the bisector of the two directions.
void MitrePoint(const OutlineVertex& at, float a, float b, float* x, float* z) {
  float dx = 0, dz = 0;
  // The angle is the mean of a and b. On a straight run the two directions differ by half a turn,
  // so the line falls square across the wall; at a right-angle corner it falls at 45 degrees.
  OffsetByPolar(b + (a - b) / 2, 10, &dx, &dz);
  *x = at.x + dx;
  *z = at.z + dz;
}

// Moves the corner onto the mitre line (from `at` to (mx, mz)) where its edge from `from` crosses
// it; a mitre line parallel to the edge leaves it.
void OntoMitre(float* corner, const float* from, const OutlineVertex& at, float mx, float mz) {
  float x = 0, z = 0;
  IntersectLines(corner[0], corner[2], from[0], from[2], at.x, at.z, mx, mz, &x, &z);
  // 32000 in both coordinates is how IntersectLines reports that there is no crossing. Without
  // this test the corner would be thrown far off the wall.
  if (x == 32000.0f && z == 32000.0f) return;
  corner[0] = x;
  corner[2] = z;
}

RenderItem* NewProfileTrimItem(WallSideRecord* record, int16_t slot) {
  // Crown sweeps carry the baseboard owner kind too; slot decides just the part whose look is
  // used. CurrentRenderItem is read without a test, so callers check it first.
  RenderItem* item =
      NewTrimItem(record, slot == 0 ? kTrimBaseboard : kTrimCrown, kBaseboardOwnerKind, CurrentRenderItem->elevation);
  return item;
}

// One face of the corners, normal from the plane of the first three; false when it cannot be made.
bool AddProfileFace(RenderItem* item, const OutlineVertex* corners, int count) {
  // The face gets its own copy, so the caller's corners may be locals. After success the stored
  // vertices are at item->faces->vertices, and texture coordinates must be written there. After a
  // failure the item still belongs to the caller.
  auto* v = static_cast<OutlineVertex*>(std::calloc(static_cast<size_t>(count), sizeof(OutlineVertex)));
  if (!v) return false;
  std::copy(corners, corners + count, v);
  // Without trims the face's vertex array is released and no face is added.
  if (!CurrentView3DProfile().trims || !AppendPlanarRenderFace(v, count, item)) {
    std::free(v);
    return false;
  }
  return true;
}

}  // namespace

// One quad from corner3 (u 0) to corner0 (u 1). The owner kind picks the look and the height: a
// crown hangs from the top of the wall, the other kinds stand at lift K.
void BuildWallStripTrim3D(WallSideRecord* record, RenderFace* face, float W, float L, const float* corner3,
                          const float* corner0, float heightAtA, float K, int /*side*/, float elevation,
                          int16_t ownerKind) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !record || !face || !corner3 || !corner0 || !CurrentRenderItem) return;
  const float q = DesignToPlanPoints(StripTrimHeight, s, 0);
  const WallTrimPart part = ownerKind == kCrownOwnerKind       ? kTrimCrown
                            : ownerKind == kPlainWainscotOwnerKind ? kTrimPlainWainscot
                                                                   : kTrimBaseboard;
  // With K 0, heightAtA 96 and q 6 a crown runs from lift 90 to 96, and a baseboard from 0 to 6.
  const float low = ownerKind == kCrownOwnerKind ? K + heightAtA - q : K;
  RenderItem* item = NewTrimItem(record, part, ownerKind, elevation);
  if (!item) return;
  AddFront(item, Off(corner3, W, kStripStandOff), Off(corner0, W, kStripStandOff), low, low + q, face->normal);
  SetRepeat(item, L, q);
  Attach(item);
}

// Three items, because panel, rails and stiles differ in look or texture repeat: a recessed panel,
// horizontal rails and upright stiles in front of it. If one item can't be made the others still
// are.
void BuildPanelledWainscot3D(WallSideRecord* record, RenderFace* face, float W, float L, const float* corner3,
                             const float* corner0, float /*heightAtA*/, float K, int /*side*/, float elevation,
                             int16_t ownerKind) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !record || !face || !corner3 || !corner0 || !CurrentRenderItem) return;
  const float t = DesignToPlanPoints(4.0f, s, 0);
  const float w = DesignToPlanPoints(WainscotTrimHeight, s, 0);
  const float railPitch = DesignToPlanPoints(12.0f, s, 0);
  const float stilePitch = DesignToPlanPoints(18.0f, s, 0);
  const Corner c3 = {corner3[0], corner3[1], corner3[2]};
  const Corner c0 = {corner0[0], corner0[1], corner0[2]};

  if (RenderItem* panel = NewTrimItem(record, kTrimPanelAndStile, ownerKind, elevation)) {
    AddFront(panel, Off(corner3, W, kStripStandOff), Off(corner0, W, kStripStandOff), K + t, K + w - t,
             face->normal);
    SetRepeat(panel, L, w);
    Attach(panel);
  }

  if (RenderItem* rails = NewTrimItem(record, kTrimRail, ownerKind, elevation)) {
    // At least two rails, which also keeps the division by n - 1 from being by zero. With w 42, t
    // 4 and a pitch of 12, 38 / 12 + 0.5 gives 3 rails, spaced 19: they start at 0, 19 and 38, and
    // the last one ends exactly at 42.
    const int n = std::max(2, static_cast<int>((w - t) / railPitch + 0.5f));
    const float spacing = (w - t) / static_cast<float>(n - 1);
    const Corner o3 = Off(corner3, W, kRailStandOff), o0 = Off(corner0, W, kRailStandOff);
    for (int i = 0; i < n; ++i) {
      const float low = K + i * spacing, high = low + t;
      AddFront(rails, o3, o0, low, high, face->normal);
      // The underside and the top of the rail, from its front back to the wall face; without them
      // the stand-off would show as a gap.
      for (float edge : {low, high})
        AddQuad(rails, {{o3, edge, 0, 0}, {c3, edge, 0, 1}, {c0, edge, 1, 1}, {o0, edge, 1, 0}}, nullptr);
    }
    SetRepeat(rails, L, t);
    Attach(rails);
  }

  if (RenderItem* stiles = NewTrimItem(record, kTrimPanelAndStile, ownerKind, elevation)) {
    // Counted like the rails, but along the wall: with L 96, t 4 and a pitch of 18 there are 5
    // stiles, spaced 23. They start at 0, 23, 46, 69 and 92 from corner0, and the last one ends at
    // 96.
    const int m = std::max(2, static_cast<int>((L - t) / stilePitch + 0.5f));
    const float spacing = (L - t) / static_cast<float>(m - 1);
    const Corner o0 = Off(corner0, W, kStileStandOff);
    for (int i = 0; i < m; ++i) {
      const float from = i * spacing;
      const Corner wallStart = Along(c0, W, from), wallEnd = Along(c0, W, from + t);
      const Corner frontStart = Along(o0, W, from), frontEnd = Along(o0, W, from + t);
      AddFront(stiles, frontStart, frontEnd, K + t, K + w - t, face->normal);
      // The two flanks join the front to the wall face. Like the front they reach from the top of
      // the lowest rail to the underside of the highest.
      AddFront(stiles, wallStart, frontStart, K + t, K + w - t, nullptr);
      AddFront(stiles, frontEnd, wallEnd, K + t, K + w - t, nullptr);
    }
    SetRepeat(stiles, t, w - 2 * t);
    Attach(stiles);
  }
}

namespace {

// The least x and z of the object's box, which MoveProfileToOrigin takes off its points; false
// (both left as they were) for an object without points or box.
bool ProfileOriginShift(ObjectRecord* object, float* dx, float* dz) {
  if (!object || !object->firstPoint) return false;
  float box[6];
  ResetBox(box);
  AccumulateObjectExtents(object, false, box, false);
  // An untouched box means the object added no extents, and its start values must not be taken for
  // a shift.
  if (IsBoxUnset(box)) return false;
  *dx = box[1];
  *dz = box[2];
  return true;
}

}  // namespace

// Turns the profile's plan outline into a cross-section: its plan z becomes height, and its x the
// distance out from the wall. The result goes to SweepWallTrimSegment, which also rejects outlines
// of fewer than three points.
void BuildWallProfileTrims3D(const float* corner3, const float* corner0, float W, float K, float heightAtA,
                             float elevation, int side, WallSideRecord* record, OutlinePoint* pointA,
                             WallProfileSlot slot) {
  DesignSettings* s = ActiveSettings();
  if (!s || !record || !corner3 || !corner0) return;
  ObjectRecord* profile = record->profiles[slot];
  if (!profile) return;
  TemporaryObjectIds ids(s);
  // The profile's corners with its box's low corner at the origin. Curved edges are flattened on
  // a working copy; a profile of straight edges, as most are, is read as it is: every wall end
  // builds its trims again, and the copy was a block for each of its points.
  bool straight = true;
  for (const OutlinePoint* p = profile->firstPoint; p && straight; p = p->next) {
    // The closing edge counts for a closed profile, except when it has a single point, which would
    // be joined to itself.
    const OutlinePoint* q = p->next ? p->next : profile->closed && p != profile->firstPoint ? profile->firstPoint : nullptr;
    if (q && !IsStraightEdge(p->outHandle, q->inHandle)) straight = false;
  }
  ObjectRecord* copy = nullptr;
  if (!straight) {
    copy = DuplicateObject(profile, nullptr, nullptr, 0, 0, false, kCopyPlain);
    if (!copy) return;
    // The step count is the low 16 bits of BaseTrimQuality.
    FlattenObjectCurvesWithSteps(copy, static_cast<int16_t>(s->BaseTrimQuality & 0xFFFF));
  }
  ObjectRecord* const source = copy ? copy : profile;
  float shiftX = 0, shiftZ = 0;
  ProfileOriginShift(source, &shiftX, &shiftZ);
  std::vector<std::array<float, 3>> corners;
  for (const OutlinePoint* p = source->firstPoint; p; p = p->next)
    corners.push_back({p->position[0] - shiftX, p->position[1], p->position[2] - shiftZ});
  // The corners were copied out by value above; source must not be read after this when it was the
  // copy.
  FreeObject(copy);

  float minZ = FLT_MAX, maxZ = -FLT_MAX;
  for (const std::array<float, 3>& c : corners) {
    minZ = std::min(minZ, c[2]);
    maxZ = std::max(maxZ, c[2]);
  }
  const float profileHeight = !corners.empty() ? maxZ - minZ : 0;
  // The smallest plan z ends up highest. A lower profile 6 high with K and elevation 0 gets lift 6
  // and fills y -6 to 0, standing on its base. A crown 4 high on a wall 96 high gets lift 96 and
  // fills y -96 to -92, hanging from the top (units one to one).
  const float lift = slot == kLowerProfile
                         ? profileHeight + K + DesignToPlanPoints(elevation, s, 0)
                         : DesignToPlanPoints(elevation, s, 0) + DesignToPlanPoints(heightAtA, s, 0) + K;
  std::vector<float> points;
  float lowY = FLT_MAX, highY = -FLT_MAX;
  for (const std::array<float, 3>& c : corners) {
    float x = side == 0 ? c[0] : -c[0];
    float z = c[1];
    const float y = c[2] - lift;
    // The two angles are half a turn apart, which cancels the mirrored x: for the same W the
    // profile's x points the same way on both sides, and the part from c[1] is reversed.
    RotatePointAboutCenter(&x, &z, 0, 0, side == 0 ? W + kHalfPi : W - kHalfPi);
    points.insert(points.end(), {x, y, z});
    lowY = std::min(lowY, y);
    highY = std::max(highY, y);
  }
  const int count = static_cast<int>(points.size() / 3);
  const OutlineVertex start = {corner3[0], corner3[1], corner3[2], 0, 0, 0};
  const OutlineVertex end = {corner0[0], corner0[1], corner0[2], 0, 0, 0};
  if (count > 0)
    SweepWallTrimSegment(record, &start, &end, points.data(), count, highY - lowY,
                         static_cast<int16_t>(slot == kCrownProfile ? 1 : 0), pointA, static_cast<uint8_t>(side != 0));
}

// Changes the object's own points, whereas BuildWallProfileTrims3D takes the same shift off while
// copying them. y is left alone.
void MoveProfileToOrigin(ObjectRecord* object) {
  float dx = 0, dz = 0;
  if (!ProfileOriginShift(object, &dx, &dz)) return;
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) {
    p->position[0] -= dx;
    p->position[2] -= dz;
  }
}

namespace {

// Closes an open end with the whole profile as one flat face, not cut to a mitre. Only x and z of
// `at` are used, as the profile's y values already hold the final heights.
void AddEndCap(WallSideRecord* record, const OutlineVertex* at, const float* profile, int n, float height,
               int16_t slot, const TextureRepeatScale* repeat) {
  if (!record || !at || !profile || !CurrentRenderItem || n <= 2) return;
  RenderItem* item = NewProfileTrimItem(record, slot);
  if (!item) return;
  std::vector<OutlineVertex> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    v[size_t(i)] = {profile[3 * i] + at->x, profile[3 * i + 1], profile[3 * i + 2] + at->z, 0, 0, 0};
  if (!AddProfileFace(item, v.data(), n)) {
    FreeRenderItem(item);
    return;
  }
  if (repeat)
    MapFaceTextureCoordinates(item, item->faces->vertices, n, height, 1, *repeat);
  else
    MapFaceTextureCoordinates(item, item->faces->vertices, n, height, 1);
  AddRenderSubItem(item, CurrentRenderItem);
}

}  // namespace

void AddWallTrimEndCap(WallSideRecord* record, const OutlineVertex* at, const float* profile, int n, float height,
                       int16_t slot) {
  AddEndCap(record, at, profile, n, height, slot, nullptr);
}

// Makes one item for each profile edge except edge 0-1, which lies on the wall, then caps the ends
// without a mitre. Without mitres in the program profile, point and back are not used and both
// ends are capped. The vertices' y is ignored, as in the caps.
void SweepWallTrimSegment(WallSideRecord* record, const OutlineVertex* startVertex, const OutlineVertex* endVertex,
                          const float* profile, int n, float height, int16_t slot, OutlinePoint* point,
                          uint8_t back) {
  if (!record || !startVertex || !endVertex || !profile || !CurrentRenderItem || n <= 2) return;
  const bool mitred = CurrentView3DProfile().wallTrimSweepMitred;
  // On the back the segment runs the other way: its start lies at the end vertex.
  const OutlineVertex& S = back && mitred ? *endVertex : *startVertex;
  const OutlineVertex& E = back && mitred ? *startVertex : *endVertex;
  float startX = 0, startZ = 0, endX = 0, endZ = 0, length = 0;
  bool startMitre = false, endMitre = false;
  if (mitred) {
    if (!point || !point->owner) return;
    const ObjectRecord* wall = point->owner;
    const bool closed = wall->closed != 0;
    // N is the far end of this segment, NN the far end of the next and R the start of the previous
    // one. A closed wall wraps round for all three; an open wall leaves NN or R null at its ends,
    // which leads to a cap there.
    OutlinePoint* N = point->next ? point->next : (closed ? wall->firstPoint : nullptr);
    if (!N) return;
    OutlinePoint* NN = N->next ? N->next : (closed ? wall->firstPoint : nullptr);
    OutlinePoint* R = point->prev;
    if (!R && closed) {
      R = wall->firstPoint;
      while (R && R->next) R = R->next;
    }
    if (R == point) R = nullptr;
    const float* P = point->position;
    // A point's side record belongs to the segment that starts there, so the previous segment's
    // trim is looked up at R and the next one's at N.
    startMitre = R && SlotHoldsTrim(R, back != 0, slot);
    if (startMitre) {
      const float a = PolarFromPoints(R->position[0], R->position[2], P[0], P[2], &length);
      const float b = PolarFromPoints(N->position[0], N->position[2], P[0], P[2], &length);
      MitrePoint(S, a, b, &startX, &startZ);
    }
    // NN equals point in a closed wall of two points, where the next segment runs straight back
    // over this one; that end is capped.
    endMitre = NN && NN != point && SlotHoldsTrim(N, back != 0, slot);
    if (endMitre) {
      // Both directions are taken between a neighbour and N in the same order, so their mean is
      // the bisector. For the wall (0,0), (100,0), (100,100) the line at N is x + z = 100, and a
      // front corner at (100, 1) moves to (99, 1).
      const float a = PolarFromPoints(P[0], P[2], N->position[0], N->position[2], &length);
      const float b = PolarFromPoints(NN->position[0], NN->position[2], N->position[0], N->position[2], &length);
      MitrePoint(E, a, b, &endX, &endZ);
    }
  }
  float v = 0;
  // Every face of the sweep has the slot's material: its repeat sizes are asked once.
  const TextureRepeatScale repeat = TextureRepeatScaleOf(record->materials[slot == 0 ? kTrimBaseboard : kTrimCrown]);
  for (int i = 0; i <= n - 2; ++i) {
    // With n 4 the edges are 1-2, 2-3 and 3-0; k wraps to 0 on the last pass.
    const int j = (i + 1) % n, k = (j + 1) % n;
    const float* pj = profile + 3 * j;
    const float* pk = profile + 3 * k;
    float c1[3] = {pj[0] + S.x, pj[1], pj[2] + S.z}, c2[3] = {pk[0] + S.x, pk[1], pk[2] + S.z};
    float c3[3] = {pk[0] + E.x, pk[1], pk[2] + E.z}, c4[3] = {pj[0] + E.x, pj[1], pj[2] + E.z};
    if (startMitre) {
      OntoMitre(c1, c4, S, startX, startZ);
      OntoMitre(c2, c3, S, startX, startZ);
    }
    if (endMitre) {
      // c1 and c2 may have moved already, but along the same edge lines, so the end cut still
      // meets the right line.
      OntoMitre(c3, c2, E, endX, endZ);
      OntoMitre(c4, c1, E, endX, endZ);
    }
    RenderItem* item = NewProfileTrimItem(record, slot);
    // Faces attached so far stay, and the caps are left out.
    if (!item) return;
    OutlineVertex corners[4] = {{c1[0], c1[1], c1[2], 0, 0, 0},
                                {c2[0], c2[1], c2[2], 0, 0, 0},
                                {c3[0], c3[1], c3[2], 0, 0, 0},
                                {c4[0], c4[1], c4[2], 0, 0, 0}};
    if (!AddProfileFace(item, corners, 4)) {
      FreeRenderItem(item);
      return;
    }
    OutlineVertex* placed = item->faces->vertices;
    SetFaceTextureVSpan(height, c2[1] - c1[1], v, placed);
    // The second corner's v is where the next face begins, so the texture runs on round the
    // profile: 0 to 1 on the first face, 1 to 2 on the next. It is read before the mapping below.
    v = placed[1].v;
    MapFaceTextureCoordinates(item, placed, 4, height, 0, repeat);
    AddRenderSubItem(item, CurrentRenderItem);
  }
  // Four profile points give three faces, and one more item for each capped end: 3 inside a
  // straight run, 4 at its outer segments, 5 for a segment on its own.
  if (!startMitre) AddEndCap(record, &S, profile, n, height, slot, &repeat);
  if (!endMitre) AddEndCap(record, &E, profile, n, height, slot, &repeat);
}
