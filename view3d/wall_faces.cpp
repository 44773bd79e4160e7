/*
 * Finishes one face of a wall per call: the running face number is turned into a side and a
 * segment, or into the seam or end face, whose top is then set from the neighbouring segment. For
 * a segment face the order matters: looks come from the wall point, openings are cut and trims
 * built from the plain quad, and only then is the quad swapped for an outline with the style's
 * top. Faces of the second side also add joint items where neighbouring segments differ. Settings,
 * the current render item and the trim heights are shared globals. Heights are subtracted from y,
 * so up is the smaller value.
 */
#include "view3d/wall_faces.h"
#include "core/program/profile/builders.h"
#include "core/program/profile/view3d.h"

#include "builders/wall_segment.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "view3d/opening_cuts.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"
#include "view3d/wall_trims.h"
#include "core/appearance/custom_texture_size.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int16_t kSampledCurvePoint = 9;
constexpr int16_t kCurvedSegmentOwnerKind = 7;
// Goes into a vertex's hiddenEdge field, where 0 is the ordinary value for a shaped segment face.
constexpr int16_t kHiddenEdge = 10000;
constexpr int32_t kFramingMaterial = 2202;
constexpr RGB16 kPlainFramingColour = {0xD8D8, 0xE4E4, 0xF0F0};
constexpr RGB16 kJointColour = {0xE0E0, 0xE0E0, 0xE0E0};

float Plan(float v, const DesignSettings* s) { return DesignToPlanPoints(v, s, 0); }

// The point counted from the object's first point along the next links; on a closed object the
// count wraps to the first point, on an open one a count past the end finds nothing.
OutlinePoint* PointCountedFrom(const ObjectRecord* object, int index) {
  OutlinePoint* p = object->firstPoint;
  // A negative index must give null: BuildWallFaces3D counts down to -1 for the face at the wall's
  // start and relies on finding no point there.
  if (!p || index < 0) return nullptr;
  for (int k = 0; k < index; ++k) {
    p = p->next;
    if (!p) {
      if (!object->closed) return nullptr;
      p = object->firstPoint;
    }
  }
  return p;
}

OutlinePoint* NextWallPoint(const OutlinePoint* p) {
  if (!p) return nullptr;
  if (p->next) return p->next;
  // The last point of a closed wall starts a segment too, and that segment ends at the first
  // point. On an open wall the last point starts none, so null means "no segment here".
  return p->owner && p->owner->closed ? p->owner->firstPoint : nullptr;
}

// The look of one side of the segment at point A: side 0 is the first side, whose fields come
// second in the point (material 1, colour B, value pair 1).
void TakeSideLook(SurfaceLook* look, OutlinePoint* a, int side) {
  const int slot = side == 0 ? 1 : 0;
  look->materialId = a->materials[slot];
  look->scaleU = a->valuePairs[slot].first;
  look->scaleV = a->valuePairs[slot].second;
  // The Ref fields point into the wall point itself, while the id and the scales are copied. The
  // look therefore depends on the point staying alive.
  look->scaleRef = &a->valuePairs[slot].first;
  look->materialRef = &a->materials[slot];
  look->colourRef = slot == 1 ? &a->colourB : &a->colourA;
}

// Overrides what TakeSideLook set, so it has to run after it. Plain framing drops the links to the
// wall point and shows a fixed colour; the other mode keeps the links and changes only the
// material and its scale.
void SetFramingLooks(RenderItem* item, bool plain) {
  for (SurfaceLook* look : {&item->look1, &item->look2}) {
    if (plain) {
      look->materialId = 0;
      look->scaleRef = nullptr;
      look->materialRef = nullptr;
      look->colourRef = nullptr;
    } else {
      look->materialId = kFramingMaterial;
      look->scaleU = look->scaleV = 100;
    }
  }
  item->colour1 = item->colour2 = plain ? kPlainFramingColour : kNoColour;
}

// The openings of the segment at A, chained through their link fields by the distance from A to
// their centres (ascending on the first side, descending on the second; equal distances keep
// the order of the wall's children). Returns the head.
OpeningData* ChainOpenings(ObjectRecord* wall, const OutlinePoint* a, int side) {
  // An insertion sort over the wall's children. The links live in the opening records, so each
  // call rebuilds the chain and a call for the other side reorders the same records; a chain must
  // be used up before the next call.
  OpeningData* head = nullptr;
  for (ObjectRecord* c = wall->firstChild; c; c = c->next) {
    auto* d = static_cast<OpeningData*>(c->kindData);
    if (!d || (c->kind != ObjectKind::Door && c->kind != ObjectKind::Window && c->kind != ObjectKind::WallFixture &&
               c->kind != ObjectKind::WallAccessory))
      continue;
    if (d->hostPointA != a) continue;
    d->chainPrev = d->chainNext = nullptr;
    auto before = [&](const OpeningData* x) {
      // Both orders run away from corner 3 of the face, which stands at A on the first side and at
      // B on the second. The comparison is strict, so an equal distance goes behind the ones
      // already chained. Centres 30, 80, 50 chain as 30, 50, 80 on the first side.
      return side == 0 ? d->centreFromA < x->centreFromA : d->centreFromA > x->centreFromA;
    };
    if (!head || before(head)) {
      d->chainNext = head;
      if (head) head->chainPrev = d;
      head = d;
      continue;
    }
    OpeningData* at = head;
    while (at->chainNext && !before(at->chainNext)) at = at->chainNext;
    d->chainNext = at->chainNext;
    d->chainPrev = at;
    if (at->chainNext) at->chainNext->chainPrev = d;
    at->chainNext = d;
  }
  return head;
}

// How far the face reaches beyond point A along the wall.
float StartExtension(const ObjectRecord* wall, const OutlinePoint* a, const OutlinePoint* b,
                     const OpeningData* d, const OutlinePoint* bottomAtA, float L) {
  // The face can be longer or shorter than the wall line because its corners are mitred against
  // the neighbours. The first segment of an open wall has no neighbour at A, so nothing is added
  // there.
  if (!a->prev && !wall->closed) return 0;
  // The last segment of an open wall has no neighbour at B, so the whole difference between face
  // length and wall length lies at A. A face of 103 on a segment of 100 gives 3.
  if (!b->next && !wall->closed) return L - (d->centreFromA + d->centreToB);
  float fx = 0, fz = 0;
  // With neighbours at both ends the corner at A is projected onto the wall line, and the foot's
  // distance from A is the extension.
  ProjectPointOnLine(a->position[0], a->position[2], b->position[0], b->position[2], bottomAtA->position[0],
                     bottomAtA->position[2], &fx, &fz);
  const float e = Distance2D(a->position[0], a->position[2], fx, fz);
  const float footToB = Distance2D(fx, fz, b->position[0], b->position[2]);
  const float aToB = Distance2D(a->position[0], a->position[2], b->position[0], b->position[2]);
  // A foot farther from B than A is lies outside the segment and counts as positive; a foot
  // between the ends counts as negative. With A 100 from B, a foot at 104 gives 4 and a foot at 97
  // gives -3.
  return footToB > aToB ? e : -e;
}

void CutOpenings(ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b, int side, OutlinePoint* bottomAtA,
                 RenderFace* face, float heightAtA, float K) {
  OpeningData* chain = ChainOpenings(wall, a, side);
  if (!chain || !face->vertices || face->count < 4) return;
  const OutlineVertex& c0 = face->vertices[0];
  const OutlineVertex& c3 = face->vertices[3];
  float L = 0;
  // Measured from corner 3 towards corner 0, the direction in which the chain is sorted.
  const float angle = PolarFromPoints(c3.x, c3.z, c0.x, c0.z, &L);
  const float corner[3] = {c3.x, c3.y, c3.z};
  for (OpeningData* d = chain; d; d = d->chainNext) {
    // Fixtures and accessories are chained as well, but they make no hole.
    if (d->kind != ObjectKind::Door && d->kind != ObjectKind::Window) continue;
    const float e = StartExtension(wall, a, b, d, bottomAtA, L);
    BuildOpeningCutShape3D(face, angle, L, corner, d, static_cast<uint8_t>(side), e, heightAtA, K);
  }
}

// The trim height of a code's size bit: the first of the four bits from `firstBit` that is set,
// else the default entry; metric readouts take the centimetre values.
float SizedHeight(int32_t code, int32_t firstBit, const float (&inches)[4], const float (&cm)[4], int fallback,
                  bool metric) {
  // The lowest set bit wins. With firstBit 8 and code 0x11, bit 0x10 is the second size, so the
  // base table gives 4 inches, or 10 cm converted to inches; with no size bit set, fallback 2
  // gives 6 inches or 15 cm.
  int pick = fallback;
  for (int k = 0; k < 4; ++k)
    if (code & (firstBit << k)) {
      pick = k;
      break;
    }
  return metric ? CentimetresToInches(cm[pick]) : inches[pick];
}

void BuildSideTrims(RenderFace* face, OutlinePoint* a, int side, float heightAtA, float K,
                    const DesignSettings* s) {
  if (!CurrentView3DProfile().trims || !face->vertices || face->count < 4) return;
  auto* record = static_cast<WallSideRecord*>(a->sides[side]);
  if (!record) return;
  const OutlineVertex& v0 = face->vertices[0];
  const OutlineVertex& v3 = face->vertices[3];
  float L = 0;
  // The direction here runs from corner 0 to corner 3, opposite to the one used in CutOpenings.
  const float W = PolarFromPoints(v0.x, v0.z, v3.x, v3.z, &L);
  const float c3[3] = {v3.x, v3.y, v3.z};
  const float c0[3] = {v0.x, v0.y, v0.z};
  const bool metric = s->readoutSystem == 4;
  // Stays in design units for the profile trims, whereas heightAtA, passed to the strip and
  // wainscot builders, is already in plan units.
  const float designHeight = WallSegmentFloat(a, kWallBaseHeight);
  static constexpr float kBaseInches[4] = {3, 4, 6, 8}, kBaseCm[4] = {8, 10, 15, 20};
  static constexpr float kWainscotInches[4] = {36, 42, 48, 60}, kWainscotCm[4] = {90, 105, 120, 150};
  const int32_t lower = record->lowerCode;
  // The library code is compared as a whole before single bits are tested, so its own bits cannot
  // be mistaken for a trim choice. The chain of tests allows one lower trim per side, and a lower
  // bit group wins over a later one.
  if (lower == kTrimCodeLibraryProfile) {
    BuildWallProfileTrims3D(c3, c0, W, K, designHeight, a->elevation, side, record, a, kLowerProfile);
  } else if (lower & 3) {
    // The height is not an argument of the builder, so the global must be set before each call.
    // The next strip trim on the same face, such as the crown, overwrites it.
    StripTrimHeight = SizedHeight(lower, 8, kBaseInches, kBaseCm, 2, metric);
    BuildWallStripTrim3D(record, face, W, L, c3, c0, heightAtA, K, side, a->elevation, kBaseboardOwnerKind);
  } else if (lower & 4) {
    WainscotTrimHeight = SizedHeight(lower, 0x80, kWainscotInches, kWainscotCm, 1, metric);
    BuildPanelledWainscot3D(record, face, W, L, c3, c0, heightAtA, K, side, a->elevation, kPanelledWainscotOwnerKind);
  } else if (lower & 0x800) {
    StripTrimHeight = SizedHeight(lower, 0x1000, kWainscotInches, kWainscotCm, 1, metric);
    BuildWallStripTrim3D(record, face, W, L, c3, c0, heightAtA, K, side, a->elevation, kPlainWainscotOwnerKind);
  }
  // The crown is chosen independently of the lower trim, so one side can have both. Its code
  // reuses the same low bits and size bits with the same table as the baseboard.
  const int32_t crown = record->crownCode;
  if (crown == kTrimCodeLibraryProfile) {
    BuildWallProfileTrims3D(c3, c0, W, K, designHeight, a->elevation, side, record, a, kCrownProfile);
  } else if (crown & 3) {
    StripTrimHeight = SizedHeight(crown, 8, kBaseInches, kBaseCm, 2, metric);
    BuildWallStripTrim3D(record, face, W, L, c3, c0, heightAtA, K, side, a->elevation, kCrownOwnerKind);
  }
}

// Heights are measured up from the bottom of the face. ShapeFaceTop turns the list round for the
// first side, after which the distance counts from B.
struct TopPoint {
  float along;  // from point A
  float height;
};

// The run over which a slope of pitch p (rise per unit) climbs `rise`; a flat slope climbs at
// once, as a vertical step.
float Run(float rise, float p) { return p == 0 ? 0.0f : rise / p; }

// The top of the segment from A to B by wall style, and its reference height.
std::vector<TopPoint> SegmentTop(int32_t style, float L, float hA, float hC, float hD, float pA, float pB,
                                 float* R) {
  // Points are listed from A to B, and hA, hC and hD already include the flooring depth. The
  // reference height R is the one at which the texture's v reaches 0 on shaped tops.
  switch (style) {
    case 1: {
      if (std::fabs(pA + pB) < 1e-6f) {  // parallel slopes meet nowhere: a straight top
        *R = std::max(hA, hC);
        return {{0, hA}, {L, hC}};
      }
      float px = 0, ph = 0;
      // The gable's ridge is where the slope rising from A meets the slope rising from B; the
      // offsets of 100 only give each line a second point. With hA = hC = 96, both pitches 0.5 and
      // L = 200, the ridge is at 100 along and 146 high.
      IntersectLines(0, hA, 100, hA + 100 * pA, L, hC, L - 100, hC + 100 * pB, &px, &ph);
      px = std::fabs(px);
      ph = std::fabs(ph);
      *R = ph;
      return {{0, hA}, {px, ph}, {L, hC}};
    }
    case 2:
      *R = hA + L * pA;
      return {{0, hA}, {L, hA + L * pA}};
    case 3:
      *R = hA + L * pA;
      return {{0, hA + L * pA}, {L, hA}};
    // Styles 4 to 7 share a level middle at hD and differ in whether each end lies below or above
    // it, which decides the sign of the rise given to Run. For style 4 with L = 200, hA = 96, hC =
    // 108, hD = 120 and pitches 0.5, the level part runs from 48 to 176.
    case 4:
      *R = hD;
      return {{0, hA}, {Run(hD - hA, pA), hD}, {L - Run(hD - hC, pB), hD}, {L, hC}};
    case 5:
      *R = hD;
      return {{0, hA}, {Run(hD - hA, pA), hD}, {L - Run(hC - hD, pB), hD}, {L, hC}};
    case 6:
      *R = hD;
      return {{0, hA}, {Run(hA - hD, pA), hD}, {L - Run(hD - hC, pB), hD}, {L, hC}};
    case 7:
      *R = hD;
      return {{0, hA}, {Run(hA - hD, pA), hD}, {L - Run(hC - hD, pB), hD}, {L, hC}};
    // Styles 8 and 9 are level at hC from A and reach hA only at B, so here hA is the height at
    // the far end. For style 8 with hC = 120, hA = 96, pitch 0.5 and L = 200, the fall starts at
    // 152.
    case 8:
      *R = hC;
      return {{0, hC}, {L - Run(hC - hA, pA), hC}, {L, hA}};
    case 9:
      *R = hC;
      return {{0, hC}, {L - Run(hA - hC, pA), hC}, {L, hA}};
    // Styles 10 and 11 slope away from hA at A and then stay level at hC to B.
    case 10:
      *R = hC;
      return {{0, hA}, {Run(hC - hA, pA), hC}, {L, hC}};
    case 11:
      *R = hC;
      return {{0, hA}, {Run(hA - hC, pA), hC}, {L, hC}};
    default:
      *R = hA;
      return {{0, hA}, {L, hA}};
  }
}

// Replaces the face's quad by the outline of the segment's top. False when memory ran out.
bool ShapeFaceTop(RenderFace* face, ObjectRecord* wall, OutlinePoint* a, int side, float hA, float hC, float hD,
                  const DesignSettings* s, float* referenceHeight) {
  // Corners are 0 bottom and 1 top at one end, 2 top and 3 bottom at the other. They are copied
  // because the array they come from is freed below.
  const OutlineVertex c0 = face->vertices[0];
  const OutlineVertex c1 = face->vertices[1];
  const OutlineVertex c2 = face->vertices[2];
  const OutlineVertex c3 = face->vertices[3];
  float L = 0;
  const float dir = PolarFromPoints(c0.x, c0.z, c3.x, c3.z, &L);
  const int32_t style = WallStyleOf(a);
  // Pitches are stored as rise per 12 units of run, so 6 becomes 0.5.
  const float pA = WallSegmentFloat(a, kWallPitchA) / 12.0f;
  const float pB = WallSegmentFloat(a, kWallPitchB) / 12.0f;
  float R = 0;
  std::vector<TopPoint> top = SegmentTop(style, L, hA, hC, hD, pA, pB, &R);
  if (side == 0) {  // corner 0 stands at B: the same points from B to A
    std::vector<TopPoint> fromB(top.rbegin(), top.rend());
    // For L = 200, a bend 152 from A lies 48 from B. Reversing the list as well keeps the
    // distances ascending from corner 0.
    for (TopPoint& t : fromB) t.along = L - t.along;
    top = fromB;
  }
  // R is a divisor for v below, so zero is replaced.
  if (R == 0) R = 1;
  *referenceHeight = R;
  const bool flat = style < 1 || style > 11;
  // Two bottom corners are added to the top points: a level or single-slope top keeps 4 vertices,
  // a gable has 5 and a top with a level middle has 6.
  const int n = static_cast<int>(top.size()) + 2;
  auto* v = static_cast<OutlineVertex*>(std::calloc(n, sizeof(OutlineVertex)));
  // The old array is still in place at this point, so on failure the face keeps its quad.
  if (!v) return false;
  v[0] = c0;
  v[0].hiddenEdge = 0;
  v[0].u = 0;
  v[0].v = 1;
  for (size_t k = 0; k < top.size(); ++k) {
    OutlineVertex& t = v[k + 1];
    const float d = top[k].along;
    // The end points take x and z straight from the quad's top corners, so rounding in the polar
    // offset cannot move the face's ends away from its neighbours.
    if (k == 0) {
      t.x = c1.x;
      t.z = c1.z;
    } else if (k + 1 == top.size()) {
      t.x = c2.x;
      t.z = c2.z;
    } else {
      float dx = 0, dz = 0;
      OffsetByPolar(dir, d, &dx, &dz);
      t.x = c0.x + dx;
      t.z = c0.z + dz;
    }
    t.y = c0.y - top[k].height;
    t.u = L != 0 ? d / L : 0;
    // v is 1 at the bottom and 0 at height R. With R = 150 a point 100 high gets about 0.33. A
    // level top needs no division.
    t.v = flat ? 0.0f : 1.0f - top[k].height / R;
    t.hiddenEdge = 0;
  }
  v[n - 1] = c3;
  v[n - 1].hiddenEdge = 0;
  v[n - 1].u = 1;
  v[n - 1].v = 1;
  // Must follow the loop and the last corner's setup, since both reset hiddenEdge to 0.
  if (flat && s->orthographicView != 0) {
    v[1].hiddenEdge = kHiddenEdge;
    if (wall->layer != FloorAtPosition(0)) v[n - 1].hiddenEdge = kHiddenEdge;
  }
  // The face owns its vertex array, so the old one is released before the new one takes its place.
  std::free(face->vertices);
  face->vertices = v;
  face->count = n;
  return true;
}

void RaiseEndCorners(RenderFace* face, float height) {
  if (!face->vertices || face->count < 4) return;
  // Both tops are measured from corner 0, which makes the upper edge level even if the bottom
  // corners differ in y.
  face->vertices[1].y = face->vertices[0].y - height;
  face->vertices[2].y = face->vertices[0].y - height;
}

// A vertical face across the wall at point B, h above both bottom corners.
void AddJointFace(const OutlinePoint* first, const OutlinePoint* second, float h, float elevation,
                  ObjectRecord* wall) {
  RenderItem* item = NewRenderItem();
  if (!item) return;
  auto* v = static_cast<OutlineVertex*>(std::calloc(4, sizeof(OutlineVertex)));
  if (!v) {
    FreeRenderItem(item);
    return;
  }
  auto put = [](OutlineVertex& out, const OutlinePoint* p, float lift, int16_t flag, float u, float vv) {
    out = {p->position[0], p->position[1] - lift, p->position[2], flag, u, vv};
  };
  put(v[0], first, 0, 1, 0, 1);
  put(v[1], first, h, 2, 0, 0);
  put(v[2], second, h, 3, 1, 0);
  put(v[3], second, 0, 4, 1, 1);
  const float p1[3] = {v[0].x, v[0].y, v[0].z}, p2[3] = {v[1].x, v[1].y, v[1].z}, p3[3] = {v[2].x, v[2].y, v[2].z};
  float a = 0, b = 0, c = 0, d = 0;
  PlaneFromPoints(p1, p2, p3, &a, &b, &c, &d);
  item->look1.materialId = item->look2.materialId = 0;
  item->colour1 = item->colour2 = kJointColour;
  item->elevation = elevation;
  // When the face is refused, the vertices and the item still belong to this function and both are
  // freed. After success the item holds the vertices and goes to the wall.
  if (!AppendSoundRenderFace(v, 4, a, b, c, item)) {
    std::free(v);
    FreeRenderItem(item);
    return;
  }
  AddRenderItem(item, wall);
}

// Compares stored design values exactly. Any style other than 0 counts as different, so two
// identical sloped segments still get joint faces.
bool SegmentsMatch(const OutlinePoint* a, const OutlinePoint* b) {
  return WallSegmentFloat(a, kWallBaseHeight) == WallSegmentFloat(b, kWallBaseHeight) &&
         a->elevation == b->elevation && WallStyleOf(a) == 0 && WallStyleOf(b) == 0;
}

}  // namespace

// Must agree with the end heights in SegmentTop, or the seam, end and joint faces would not meet
// the segment tops. The flooring depth is not included; callers in this code add it.
float GetWallSegmentEndHeight(const OutlinePoint* point, int end) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !point) return 0;
  const float height = Plan(WallSegmentFloat(point, kWallBaseHeight), s);
  const float heightC = Plan(WallSegmentFloat(point, kWallHeightC), s);
  auto slope = [&]() {
    const OutlinePoint* next = NextWallPoint(point);
    // Without a following point there is no run to climb, and the sloped end yields 0 instead of
    // the base height.
    if (!next) return 0.0f;
    const float run = Distance2D(point->position[0], point->position[2], next->position[0], next->position[2]);
    // With a height of 96, a run of 120 and a pitch of 6, the sloped end is 156 high.
    return run * WallSegmentFloat(point, kWallPitchA) / 12.0f + height;
  };
  const bool atA = end == 1;
  switch (WallStyleOf(point)) {
    case 2:
      return atA ? height : slope();
    case 3:
      return atA ? slope() : height;
    case 8:
    case 9:
      // These styles start at the second height and end at the base height, the reverse of the
      // group below.
      return atA ? heightC : height;
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
    case 11:
      return atA ? height : heightC;
    default:
      return height;
  }
}

void BuildWallFaces3D(ObjectRecord* outline, ObjectRecord* wall, OutlinePoint* bottomBefore, OutlinePoint* topBefore,
                      OutlinePoint* bottomAfter, OutlinePoint* topAfter, int16_t j, RenderFace* face) {
  const DesignSettings* s = ActiveSettings();
  RenderItem* item = CurrentRenderItem;
  if (!s || !outline || !wall || !bottomBefore || !topBefore || !bottomAfter || !topAfter || !face || !item) return;
  const int N = outline->pointCount;
  const bool closed = wall->closed != 0;
  int side = 0, b = j;
  bool seam = false, endFace = false;
  int sCount = 0;
  if (!closed) {
    // An open wall's outline has four points per wall point, so sCount is the number of wall
    // points. For N = 12 it is 3: faces 0 and 1 are the first side, 2 is the end face, 3 and 4 are
    // segments 1 and 0 on the second side, and 5 gives b = -1.
    sCount = N / 4;
    if (sCount < 2) return;
    if (j > sCount - 2) {
      side = 1;
      b = N / 2 - j - 2;
      endFace = j == sCount - 1;
    }
  } else {
    // For a closed wall sCount is the number of segments. With N = 20 it is 4: faces 0 to 3 are
    // the first side, face 4 gives b = 4 and is the seam, and faces 5 to 8 walk back through
    // segments 3 to 0 on the second side.
    sCount = N / 4 - 1;
    if (sCount < 2) return;
    if (j > sCount - 1) {
      b = 2 * sCount - j;
      if (b == j) seam = true;
      else side = 1;
    }
  }
  const float K = Plan(wall->kindValues[kWallAutoFlooringDepth], s);

  if (seam) {
    if (face->vertices && face->count >= 4) {
      // The seam lies where the last segment returns to the first point, so it takes that
      // segment's end height and elevation. It gets no looks, cuts or trims here.
      OutlinePoint* last = PointCountedFrom(wall, sCount - 1);
      if (last) {
        RaiseEndCorners(face, GetWallSegmentEndHeight(last, 2) + K);
        item->elevation = last->elevation;
      }
    }
    return;
  }

  OutlinePoint* a = PointCountedFrom(wall, b);
  // On an open wall this leaves the face at the wall's start, with b = -1, as it came in.
  if (!a && !closed) return;
  OutlinePoint* pointB = NextWallPoint(a);
  OutlinePoint* rowPoint = nullptr;
  // The outline's first points follow the first side's bottom, so index b + 1 is that side's
  // corner at B, the partner of bottomBefore on the second side.
  if (side == 1 && !endFace) rowPoint = PointCountedFrom(outline, b + 1);

  if (a && pointB) {
    if (s->FramingPhase && WallStyleOf(a) == 0) {
      // The face passed in belongs to this list and is gone after the call, so nothing below may
      // touch it. Joint faces are skipped as well.
      FreeRenderFaceList(item->faces);
      item->faces = nullptr;
      return;
    }
    // Looks: appearance A the face's own side, B the other.
    TakeSideLook(&item->look1, a, side);
    TakeSideLook(&item->look2, a, 1 - side);
    item->trimListRef = &a->sides[side];
    item->segment = a;
    if (s->FramingPhase) SetFramingLooks(item, s->PlainFramingColours != 0);
    // A template printer finds a segment's faces by its template id.
    if (CurrentBuildersProfile().tagsTemplates) item->look1.materialId = item->look2.materialId = a->templateId;
    const float heightAtA = Plan(WallSegmentFloat(a, kWallBaseHeight), s);
    const float hA = heightAtA + K;
    const float hC = Plan(WallSegmentFloat(a, kWallHeightC), s) + K;
    const float hD = Plan(WallSegmentFloat(a, kWallHeightD), s) + K;

    // Has to run before ShapeFaceTop, as do the trims: both read vertex 3 as a bottom corner, and
    // on a bent top vertex 3 is a top point. The corner at A is the earlier one on the first side
    // and the later one on the second, because the row runs back there.
    CutOpenings(wall, a, pointB, side, side == 0 ? bottomBefore : bottomAfter, face, heightAtA, K);
    if (a->kind == kSampledCurvePoint || pointB->kind == kSampledCurvePoint) item->kind = kCurvedSegmentOwnerKind;
    BuildSideTrims(face, a, side, heightAtA, K, s);

    if (face->vertices && face->count >= 4) {
      float R = 0;
      // On failure the role, the elevation, the texture repeats and the joint faces are left out
      // too.
      if (!ShapeFaceTop(face, wall, a, side, hA, hC, hD, s, &R)) return;
      if (face->count < 3) {
        std::free(face->vertices);
        face->vertices = nullptr;
        face->count = 0;
      }
      float L = 0;
      if (face->vertices) {
        const OutlineVertex& v0 = face->vertices[0];
        const OutlineVertex& vn = face->vertices[face->count - 1];
        PolarFromPoints(v0.x, v0.z, vn.x, vn.z, &L);
      }
      // Level tops repeat over their own height and shaped tops over R, to match the v values set
      // in ShapeFaceTop.
      const float repeatHeight = (WallStyleOf(a) < 1 || WallStyleOf(a) > 11) ? hA : R;
      for (SurfaceLook* look : {&item->look1, &item->look2})
        if (look->materialId != 0) GetTextureRepeat(look->materialId, L, repeatHeight, &look->repeatU, &look->repeatV);
      item->role = RenderRole::kWall;
      item->elevation = a->elevation;
    }
  }

  // Joints are added only from the second side, so a joint between two segments is built once and
  // not again from the first side.
  if (side != 1) return;
  if (endFace) {
    if (a && a->prev && face->vertices && face->count >= 4) {
      // Here a is the wall's last point, which starts no segment; the segment ending there starts
      // at the point before it and supplies the height and elevation.
      RaiseEndCorners(face, GetWallSegmentEndHeight(a->prev, 2) + K);
      item->elevation = a->prev->elevation;
    }
    return;
  }
  if (!rowPoint || !a) return;
  // At the last segment of an open wall, B is the wall's end, which the end face already closes.
  // For three wall points that is b = 1.
  if (!closed && b == sCount - 2) return;
  if (pointB && SegmentsMatch(a, pointB)) return;
  // Two faces stand at the same place, one as high as the end of this segment and one as high as
  // the start of the next, each with its own segment's elevation. Together they cover the step
  // whichever segment is higher.
  AddJointFace(rowPoint, bottomBefore, GetWallSegmentEndHeight(a, 2) + K, a->elevation, wall);
  if (pointB) AddJointFace(rowPoint, bottomBefore, GetWallSegmentEndHeight(pointB, 1) + K, pointB->elevation, wall);
}
