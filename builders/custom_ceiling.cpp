/*
 * Turns a ceiling's outline and kind values into the part objects that make up its 3D form.
 * RebuildCustomCeiling sets the old part list aside, checks the input and lets
 * BuildCustomCeilingShape pick builders by sub-kind. Builders return loose parts, and
 * AdoptGeneratedPart hangs them in the ceiling's kind data, so adoption order is list order.
 * Positions are in plan points with up as negative y, while kind values and elevations are in
 * design units, so sizes pass through DesignToPlanPoints before they reach a position.
 */
#include "builders/custom_ceiling.h"

#include "builders/stair_parts.h"
#include "core/geometry/area_measurement.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/geometry/flip.h"
#include "core/text/format.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/program/profile/builders.h"
#include "core/records/linked_list.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/kinds/polygon_factory.h"
#include "core/kinds/shape_factory.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int16_t kCeilingCurveSteps = 8;
constexpr int16_t kSideLeftOffset = 7;
// The arc's size before scaling. BuildBarrelOrDomeVault divides the wanted sizes by the extents it
// measures, so this radius cancels out of the finished shell.
constexpr float kProfileRadius = 138.0f;

// Part sub-kinds.
constexpr int32_t kPartBeam = 182;
constexpr int32_t kPartTop = 183;
constexpr int32_t kPartBase = 184;
constexpr int32_t kPartStepBand = 185;
// Tray bands and gable faces share the number 186; the owner's sub-kind, 3 or 186, tells them
// apart.
constexpr int32_t kPartTrayBand = 186;
constexpr int32_t kPartGable = 186;
constexpr int32_t kPartHip = 187;
constexpr int32_t kPartBarrel = 180;
constexpr int32_t kPartDome = 181;
constexpr int32_t kPartEndCap = 188;

// Parts start out white. Only points that go through PaintWithSlot take a look from the ceiling,
// so base planes keep this one.
constexpr RGB16 kNeutral = {65535, 65535, 65535};

// The ceiling's kind values by their number (1 to 5).
float Value(const ObjectRecord* o, int n) { return o->kindValues[n - 1]; }

// Material slot 2 to 5 of an object as the look a part's points take.
PartLook SlotLook(const ObjectRecord* o, int slot) {
  switch (slot) {
    case 2: return {o->material2, o->colour2, o->valuePairs[0]};
    case 3: return {o->material3, o->colour3, o->valuePairs[1]};
    case 4: return {o->material4, o->colour4, o->valuePairs[2]};
    // Slot 5, and also any number outside 2 to 4. The pair index is the slot less 2, so slot 5
    // reads valuePairs[3].
    default: return {o->material5, o->colour5, o->valuePairs[3]};
  }
}

// Gives the part object itself slots 2 to 5, and only when the current builders profile asks for
// it. The points are not touched; PaintWithSlot handles those whatever the profile says.
void CopyObjectSlots(ObjectRecord* to, const ObjectRecord* from) {
  if (!CurrentBuildersProfile().ceilingPartsTakeSlots) return;
  to->material2 = from->material2, to->colour2 = from->colour2;
  to->material3 = from->material3, to->colour3 = from->colour3;
  to->material4 = from->material4, to->colour4 = from->colour4;
  to->material5 = from->material5, to->colour5 = from->colour5;
  for (int i = 0; i < 4; ++i) to->valuePairs[i] = from->valuePairs[i];
}

// Every point of the part takes the ceiling's slot as materials, colours and pairs A and B.
void PaintWithSlot(ObjectRecord* part, const ObjectRecord* ceiling, int slot) { PaintPart(part, SlotLook(ceiling, slot)); }

// A plain copy in place, made even of a ceiling inside a group.
ObjectRecord* PlainCopy(ObjectRecord* o) {
  // The global mode is held at 1 just for the duplicate call and then restored, so the caller's
  // editing state survives.
  const uint8_t editing = GroupEditingMode;
  GroupEditingMode = 1;
  ObjectRecord* copy = DuplicateObject(o, nullptr, nullptr, 0, 0, false, kCopyPlain);
  GroupEditingMode = editing;
  return copy;
}

// Also clears every point's mark. The vault builder selects the whole shell before it scales and
// moves it, and clears the selection before adoption.
void SetPointsSelected(ObjectRecord* o, uint8_t selected) {
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->selected = selected, p->mark = 0;
}

// A closed part of kind 10 in the neutral look, on no floor; null when it cannot be made.
ObjectRecord* NewPart(int32_t subKind, int16_t rows, bool filled, int16_t penStyle) {
  // Without settings a part can still be made, with line width 1 and plan category 0.
  const DesignSettings* s = ActiveSettings();
  ObjectRecord* part = CreateObject(ObjectKind::WallBodyClosed, 1, 1, &kNeutral, &kNeutral, s ? s->lineWidth : 1.0f,
                                    penStyle, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (!part) return nullptr;
  part->subtype = subKind;
  part->rows = rows;
  part->facingFlag = filled ? 1 : 0;
  part->planCategories = s ? static_cast<int32_t>(s->currentPlan) : 0;
  return part;
}

// Appends an unselected point; a point that cannot be made is left out.
void AddPoint(ObjectRecord* part, float x, float y, float z) {
  OutlinePoint* p = CreatePointAt(x, y, z, 0);
  // A negative result means the list did not take the point, so it is still owned here and has to
  // be freed.
  if (p && AppendOutlinePoint(p, part) < 0) std::free(p);
}

// Copies x and z only and drops the curve handles, so a curved outline must be flattened first or
// its edges come out straight.
void AddPointsAt(ObjectRecord* part, const ObjectRecord* from, float y) {
  for (const OutlinePoint* p = from->firstPoint; p; p = p->next) AddPoint(part, p->position[0], y, p->position[2]);
}

// The part when it has points, extents recomputed; else it is freed and null returned.
ObjectRecord* Finished(ObjectRecord* part) {
  if (!part) return nullptr;
  // Freeing an empty part here lets callers pass the result straight to AdoptGeneratedPart, which
  // ignores null.
  if (!part->firstPoint) {
    FreeObject(part);
    return nullptr;
  }
  RecomputeObjectExtents(part);
  return part;
}

// Kind value 1 in plan points. Builders negate it because up is negative y: a step of 6 at 2
// points to the unit gives 12, so the raised row lies at y = -12.
float StepHeight(const ObjectRecord* c, const DesignSettings* s) { return DesignToPlanPoints(Value(c, 1), s, 0); }
int32_t TopSubKind(const ObjectRecord* c) { return Value(c, 2) == 1.0f ? kPartBase : kPartTop; }

// One row at y = 0 that keeps the outline's elevation. Its points stay unpainted; only the
// object's slots can come from the ceiling.
ObjectRecord* BuildCeilingBase(const ObjectRecord* o) {
  ObjectRecord* part = NewPart(kPartBase, 1, true, 6);
  if (!part) return nullptr;
  AddPointsAt(part, o, 0.0f);
  CopyObjectSlots(part, o);
  part->elevation = o->elevation;
  return Finished(part);
}

// The same outline raised by the step. The lift is stored twice in different units: the points go
// to minus the step in plan points, and the elevation adds kind value 1 in design units, so 96
// with a step of 6 becomes 102.
ObjectRecord* BuildCeilingTop(const ObjectRecord* c, const DesignSettings* s) {
  ObjectRecord* part = NewPart(TopSubKind(c), 1, true, 6);
  if (!part) return nullptr;
  AddPointsAt(part, c, -StepHeight(c, s));
  part->interiorFlag = 0;
  part->elevation = c->elevation + Value(c, 1);
  CopyObjectSlots(part, c);
  PaintWithSlot(part, c, 2);
  return Finished(part);
}

// The upright side of a step, as two rows of equal length. Point i of the first row sits below
// point i of the second, so both rows must come from the same outline in the same order.
ObjectRecord* BuildCeilingStepBand(const ObjectRecord* c, int16_t curved, const DesignSettings* s) {
  ObjectRecord* part = NewPart(kPartStepBand, 2, false, 6);
  if (!part) return nullptr;
  AddPointsAt(part, c, 0.0f);
  AddPointsAt(part, c, -StepHeight(c, s));
  part->interiorFlag = curved;
  part->elevation = 0;
  PaintWithSlot(part, c, 3);
  return Finished(part);
}

bool OutlineCrossesItself(const ObjectRecord* o);

// Builds the raised inner plane and the band that slopes up to it. The flattened copy c gives the
// geometry, while ceiling gives the looks and owns the parts. The caller adopts the base first, so
// a tray that cannot be made still leaves the base.
void BuildCeilingTray(ObjectRecord* ceiling, ObjectRecord* c, int16_t curved, const DesignSettings* s) {
  float d = DesignToPlanPoints(Value(c, 3), s, 0);
  // The sign follows the winding so that the inset goes inwards whichever way round the outline
  // was drawn.
  if (IsOutlineWindingPositive(c)) d = -d;
  const int32_t alignment = c->alignment;
  // The offset is taken with alignment 1 whatever the ceiling has; the real value then goes back
  // on the copy and onto the inset.
  c->alignment = 1;
  ObjectRecord* inset = OffsetOutline(c, kSideLeftOffset, d, false);
  c->alignment = alignment;
  if (!inset) return;
  inset->alignment = alignment;
  // An inset that swallowed a corner has lost the point, or has folded over: then no tray.
  const bool kept = inset->pointCount == c->pointCount && !OutlineCrossesItself(inset) &&
                    IsOutlineWindingPositive(inset) == IsOutlineWindingPositive(c);
  // Winding matters as well as count and crossings: a rectangle 120 deep inset by 80 gets its
  // sides at 80 and 40, which is still four corners without a crossing, but running the other way
  // round.
  if (kept) {
    const float h = StepHeight(c, s);
    if (ObjectRecord* top = NewPart(TopSubKind(c), 1, true, 6)) {
      AddPointsAt(top, inset, -h);
      top->interiorFlag = 0;
      top->elevation = c->elevation + Value(c, 1);
      PaintWithSlot(top, ceiling, 2);
      AdoptGeneratedPart(Finished(top), ceiling);
    }
    if (ObjectRecord* band = NewPart(kPartTrayBand, 2, false, 6)) {
      AddPointsAt(band, c, 0.0f);
      // Point i of the outline joins point i of the inset, which works only because the check
      // above made sure the counts are equal.
      AddPointsAt(band, inset, -h);
      band->interiorFlag = curved;
      band->elevation = c->elevation;
      PaintWithSlot(band, ceiling, 3);
      AdoptGeneratedPart(Finished(band), ceiling);
    }
  }
  FreeObject(inset);
}

// A box between two end sections. SlopeCeilingBeamEnds goes first because it writes the end
// elevations, on the ceiling's own points, that the loop below turns into heights.
ObjectRecord* BuildCeilingBeam(ObjectRecord* ceiling, const DesignSettings* s) {
  SlopeCeilingBeamEnds(ceiling);
  const OutlinePoint* P = ceiling->firstPoint;
  const OutlinePoint* Q = P ? P->next : nullptr;
  if (!Q) return nullptr;
  const float D = DesignToPlanPoints(Value(ceiling, 3), s, 0);
  const float W = DesignToPlanPoints(Value(ceiling, 4), s, 0);
  float length = 0;
  const float a = PolarFromPoints(P->position[0], P->position[2], Q->position[0], Q->position[2], &length);
  float ox = 0, oz = 0;
  // Half the width at a right angle to the beam: a width of 12 plan points puts the sides 6 from
  // the centre line.
  OffsetByPolar(a + kPi / 2, W / 2, &ox, &oz);
  ObjectRecord* part = NewPart(kPartBeam, 2, true, 13);
  if (!part) return nullptr;
  // Each end gives one row of four corners, going once round the section: two at the end's height,
  // then two a depth above. Both ends use the same order so that the corners pair up. With a depth
  // of 16 and an end raised by 120, the heights are -120 and -136.
  for (const OutlinePoint* end : {P, Q}) {
    const float m = DesignToPlanPoints(end->elevation, s, 0);
    const float x = end->position[0], z = end->position[2];
    AddPoint(part, x + ox, -m, z + oz);
    AddPoint(part, x - ox, -m, z - oz);
    AddPoint(part, x - ox, -(m + D), z - oz);
    AddPoint(part, x + ox, -(m + D), z + oz);
  }
  part->elevation = 0;
  part->interiorFlag = 0;
  PaintWithSlot(part, ceiling, 2);
  return Finished(part);
}

// The vault faces by their table: part number, corners (indexes into p1..p4, A = 4, B = 5),
// whether the face stands upright (kind value 5 = 90) and its painted slot.
struct VaultFace {
  int32_t number;
  int corners[4];
  int count;
  bool upright;
  int slot;
};
constexpr int kA = 4, kB = 5;
// Odd numbers are the upright ends and even ones the slopes, so a gable without ends has only
// faces 2 and 4.
constexpr VaultFace kGableFaces[] = {
    {1, {0, 3, kA}, 3, true, 2},
    {2, {1, 0, kA, kB}, 4, false, 3},
    {3, {1, 2, kB}, 3, true, 4},
    {4, {3, 2, kB, kA}, 4, false, 5},
};
// A hip's ends lean in as triangles and none is upright, so kind value 4 has no effect on a hip.
constexpr VaultFace kHipFaces[] = {
    {1, {2, 1, kB}, 3, false, 2},
    {2, {3, 2, kB, kA}, 4, false, 3},
    {3, {0, 3, kA}, 3, false, 4},
    {4, {1, 0, kA, kB}, 4, false, 5},
};

// Needs four outline points and reads only the first four. The ridge runs from the middle of side
// p1 p4 to the middle of side p2 p3; a hip then shortens it at both ends.
void BuildVault(ObjectRecord* ceiling, LayerRecord* layer, bool hip) {
  const OutlinePoint* p[4] = {ceiling->firstPoint, nullptr, nullptr, nullptr};
  for (int i = 1; i < 4; ++i) p[i] = p[i - 1] ? p[i - 1]->next : nullptr;
  if (!p[3]) return;
  const float pitch = ceiling->width;
  // The pitch is the rise per 12 of run. With p1 and p4 120 apart and a pitch of 6, the slope is
  // 0.5, half the width is 60 and the ridge lies 30 above the corners.
  const float slope = pitch / 12.0f;
  float across = 0, along = 0;
  PolarFromPoints(p[0]->position[0], p[0]->position[2], p[3]->position[0], p[3]->position[2], &across);
  const float w = across / 2;
  const float a = PolarFromPoints(p[0]->position[0], p[0]->position[2], p[1]->position[0], p[1]->position[2], &along);
  float ridge[2][3] = {
      {(p[0]->position[0] + p[3]->position[0]) / 2, p[0]->position[1] - slope * w,
       (p[0]->position[2] + p[3]->position[2]) / 2},
      {(p[1]->position[0] + p[2]->position[0]) / 2, p[1]->position[1] - slope * w,
       (p[1]->position[2] + p[2]->position[2]) / 2},
  };
  if (hip) {
    float dx = 0, dz = 0;
    // Both ridge ends move inwards by half the width, so on a rectangle the end faces get the same
    // pitch as the sides. An outline of 240 by 120 has its ridge ends at 60 and 180.
    OffsetByPolar(a, w, &dx, &dz);
    ridge[0][0] += dx, ridge[0][2] += dz;
    OffsetByPolar(a + kPi, w, &dx, &dz);
    ridge[1][0] += dx, ridge[1][2] += dz;
  }
  // Only exactly 1 adds the ends, so 0.5 leaves them out. Barrels test the same value for non-zero
  // instead.
  const bool ends = Value(ceiling, 4) == 1.0f;
  for (const VaultFace& f : hip ? kHipFaces : kGableFaces) {
    if (f.upright && !ends) continue;
    float positions[12] = {}, handles[12] = {};
    for (int i = 0; i < f.count; ++i) {
      const int c = f.corners[i];
      // Indexes of 4 and up go to the ridge once kA is taken off, so 5 reads ridge[1].
      const float* at = c < 4 ? p[c]->position : ridge[c - kA];
      std::memcpy(&positions[3 * i], at, 3 * sizeof(float));
    }
    // The polygon is made on the layer, and adoption takes it off again. The zero handles keep its
    // edges straight.
    ObjectRecord* face =
        CreatePolygonObject(positions, nullptr, handles, handles, nullptr, nullptr, f.count, layer, true);
    if (!face) continue;
    face->kind = ObjectKind::WallBodyClosed;
    face->subtype = hip ? kPartHip : kPartGable;
    // A slope stores the pitch itself here, not an angle in degrees; only upright ends hold 90.
    face->kindValues[4] = f.upright ? 90.0f : pitch;
    face->kindValue = f.number;
    PaintWithSlot(face, ceiling, f.slot);
    SetPointsSelected(face, 0);
    AdoptGeneratedPart(face, ceiling);
  }
}

// A NaN fails both tests, but infinity would pass the comparison alone, so the finite test is
// needed too.
bool Usable(float v) { return std::isfinite(v) && v >= 0.0f; }

// Whether two plan segments cross (touching at a shared end does not count).
bool SegmentsCross(const float* a, const float* b, const float* c, const float* d) {
  // Tells on which side of the line through p and q the point r lies, as 1, -1 or 0. Results
  // within 1e-9 of zero count as on the line.
  const auto side = [](const float* p, const float* q, const float* r) {
    const double v = double(q[0] - p[0]) * double(r[2] - p[2]) - double(q[2] - p[2]) * double(r[0] - p[0]);
    return v > 1e-9 ? 1 : v < -1e-9 ? -1 : 0;
  };
  const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
  // Each segment's ends must lie strictly on opposite sides of the other. A touching end gives a
  // 0, which makes the product 0 and so no crossing.
  return s1 * s2 < 0 && s3 * s4 < 0;
}

// Compares the edges that share no corner, the closing edge included. For corners (0,0),
// (240,120), (240,0), (0,120), edges 0 and 2 meet at (120,60) and the answer is true.
bool OutlineCrossesItself(const ObjectRecord* o) {
  std::vector<const float*> at;
  for (const OutlinePoint* p = o->firstPoint; p && at.size() <= 4096; p = p->next) at.push_back(p->position);
  const size_t n = at.size();
  // Below four points all edges share corners. Collecting stops just past 4096, which bounds the
  // pairwise loop, and a longer outline is reported as not crossing.
  if (n < 4 || n > 4096) return false;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing edge meets the first
      if (SegmentsCross(at[i], at[(i + 1) % n], at[j], at[(j + 1) % n])) return true;
    }
  return false;
}

// Whether the outline and values give the sub-kind a shape to build.
bool ShapeIsBuildable(const ObjectRecord* c) {
  for (float v : c->kindValues)
    if (!std::isfinite(v)) return false;
  // Width holds the vault pitch and age the tray switch, so both are checked along with the kind
  // values.
  if (!std::isfinite(c->width) || !std::isfinite(c->age)) return false;
  for (const OutlinePoint* p = c->firstPoint; p; p = p->next)
    for (float v : p->position)
      if (!std::isfinite(v)) return false;
  const int32_t n = c->pointCount;
  switch (c->subtype) {
    case 182:
      // A beam may have a depth of 0, but its width must be above 0.
      return n >= 2 && Usable(Value(c, 3)) && Value(c, 4) > 0.0f;
    case 180:
    case 181:
      return n >= 3 && Usable(Value(c, 3)) && !OutlineCrossesItself(c);
    case 186:
    case 187:
      // Three corners pass here, but BuildVault wants four, so a triangle ends up with its base
      // plane only.
      return n >= 3 && Usable(c->width) && !OutlineCrossesItself(c);
    case 3:
      return n >= 3 && Usable(Value(c, 1)) && Usable(Value(c, 3)) && !OutlineCrossesItself(c);
    default:
      // Other sub-kinds pass, and the switch in BuildCustomCeilingShape then builds nothing for
      // them.
      return true;
  }
}

// Restores the design's view orientation at the end of a scope.
class OrientationScope {
 public:
  // The settings must not be null and must outlive the scope. The value is written back on early
  // returns too.
  explicit OrientationScope(DesignSettings* s) : s_(s), saved_(s->viewOrientation) {}
  ~OrientationScope() { s_->viewOrientation = saved_; }
  OrientationScope(const OrientationScope&) = delete;
  OrientationScope& operator=(const OrientationScope&) = delete;

 private:
  DesignSettings* s_;
  int16_t saved_;
};

constexpr int16_t kFront = 1;
constexpr int16_t kPlan = 2;

// Size along x, y or z for axis 0, 1 or 2. The box stores y first, so x has its minimum at 1 and
// its maximum three places on, at 4.
float Extent(const ObjectRecord* o, int axis) {
  // box: min y, min x, min z, max y, max x, max z
  static constexpr int kMin[3] = {1, 0, 2};
  return o->box[kMin[axis] + 3] - o->box[kMin[axis]];
}

// An axis without extent cannot be scaled to a size, so it keeps the factor 1 and no division by
// zero happens. A target of 0 is allowed and flattens the axis.
float Ratio(float target, float extent) { return extent != 0.0f ? target / extent : 1.0f; }

// A barrel's end cap from one row of its shell.
void BuildEndCap(ObjectRecord* ceiling, const ObjectRecord* shell, int row, int32_t n, DesignSettings* s) {
  ObjectRecord* cap = CreateObject(ObjectKind::WallBodyClosed, 1, 1, &kNeutral, &kNeutral, s->lineWidth, s->penStyle, 0,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (!cap) return;
  const OutlinePoint* p = shell->firstPoint;
  // Skips to the wanted row: with n = 5, row 1 starts at the sixth point.
  for (int32_t i = 0; p && i < row * n; ++i) p = p->next;
  for (int32_t i = 0; p && i < n; ++i, p = p->next) {
    // The handles are copied as well, because the flattening below needs them to follow the arch.
    OutlinePoint* q = CreateOutlinePoint(1, 1, 0, p->inHandle, p->position, p->outHandle, p->fourth, cap);
    if (q && AppendOutlinePoint(q, cap) < 0) std::free(q);
  }
  FlattenObjectCurvesWithSteps(cap, kCeilingCurveSteps);
  // The last point goes to the front.
  if (cap->firstPoint && cap->firstPoint->next) {
    OutlinePoint* last = LastPoint(cap);
    OutlinePoint* front =
        CreateOutlinePoint(last->kind, last->selected, 0, last->inHandle, last->position, last->outHandle, last->fourth, cap);
    // The copy goes in before the old point is unlinked, since unlinking frees it. Points a, b, c,
    // d end up as d, a, b, c; if the copy cannot go in, the order stays as it was.
    if (front) CopyPointValues(front, last);
    if (front && InsertOutlinePoint(front, cap, nullptr))
      UnlinkOutlinePoint(cap, last);  // frees it
    else
      std::free(front);
  }
  cap->kindValues[4] = 90.0f;
  cap->subtype = kPartEndCap;
  // The shell is part 1, so rows 0 and 1 become parts 2 and 3, painted from slots 3 and 4.
  cap->kindValue = row + 2;
  cap->planCategories = static_cast<int32_t>(s->currentPlan);
  CopyObjectSlots(cap, ceiling);
  PaintWithSlot(cap, ceiling, row + 3);
  SetPointsSelected(cap, 0);
  AdoptGeneratedPart(Finished(cap), ceiling);
}

// The floor the ceiling's temporary shapes are made on.
LayerRecord* CeilingLayer(const ObjectRecord* ceiling) {
  if (ceiling->layer) return ceiling->layer;
  return ActiveDesign ? ActiveDesign->workingFloor : nullptr;
}

}  // namespace

ObjectRecord* BuildCeilingCapPlane(const ObjectRecord* outline) { return outline ? BuildCeilingBase(outline) : nullptr; }

ObjectRecord* BuildCeilingDropPlane(const ObjectRecord* outline) {
  const DesignSettings* s = ActiveSettings();
  // The drop is read from kind value 1 of the object passed in, so it has to carry the ceiling's
  // values as well as its outline.
  return outline && s ? BuildCeilingTop(outline, s) : nullptr;
}

ObjectRecord* FlattenedCeilingCopy(ObjectRecord* ceiling) {
  ObjectRecord* copy = ceiling ? PlainCopy(ceiling) : nullptr;
  if (!copy) return nullptr;
  const uint8_t marking = MarkFlattenedObjects;
  // With this global on, flattening notes on the copy that an edge was curved, and
  // BuildCustomCeilingShape reads that back from interiorFlag.
  MarkFlattenedObjects = 1;
  FlattenObjectCurvesWithSteps(copy, kCeilingCurveSteps);
  MarkFlattenedObjects = marking;
  return copy;
}

// Takes over the part: on success the owner's list holds it, and if the append fails it is freed,
// so a caller must not use its pointer after a null return. A null part is simply passed over,
// which lets builder calls be nested in this one.
ObjectRecord* AdoptGeneratedPart(ObjectRecord* part, ObjectRecord* owner) {
  if (!part || !owner) return nullptr;
  ComputeOutlineBounds(part);
  AssignRowValuesToPoints(part);
  UnlinkObject(part);
  part->layer = nullptr;
  part->kindPointer = owner;
  // A reference into kindData, so that appending the first part can also set the start of the
  // ceiling's list.
  auto*& head = reinterpret_cast<ObjectRecord*&>(owner->kindData);
  if (!AppendOwnedPart(owner, head, part)) {
    FreeObject(part);
    return nullptr;
  }
  return part;
}

void SlopeCeilingBeamEnds(ObjectRecord* beam) {
  const DesignSettings* s = ActiveSettings();
  OutlinePoint* p = beam ? beam->firstPoint : nullptr;
  OutlinePoint* q = p ? p->next : nullptr;
  if (!s || !q) return;
  // Both ends are reset first, so a pitch that was taken away, or a rise that is out of range,
  // leaves the beam level.
  p->elevation = q->elevation = 0;
  const float degrees = PitchToDegrees(Value(beam, 1));
  if (!(degrees > 0.0f)) return;
  float length = 0;
  PolarFromPoints(p->position[0], p->position[2], q->position[0], q->position[2], &length);
  float dx = 0, dz = 0;
  OffsetByPolar(degrees * kPi / 180.0f, length, &dx, &dz);
  float x = 0, y = 0;
  // Meets the sloped line from the origin with the vertical at x = length. At pitch 6 and a length
  // of 240 the hit is at y = -120, which is a rise of 60 design units at 2 points to the unit.
  IntersectLines(0, 0, dx, dz, length, 0, length, 10, &x, &y);
  if (std::fabs(x) < 30000.0f && std::fabs(y) < 30000.0f) q->elevation = PlanPointsToDesign(-y, s, 0);
}

void BuildCustomCeilingShape(ObjectRecord* ceiling) {
  DesignSettings* s = ActiveSettings();
  if (!ceiling || !s || !ActiveDesign) return;
  // Checked ahead of the switch, so no sub-kind is built without a layer, although only the gable
  // and hip faces are made on it.
  LayerRecord* layer = CeilingLayer(ceiling);
  if (!layer) return;
  switch (ceiling->subtype) {
    case 181:
      BuildBarrelOrDomeVault(ceiling);
      break;
    case 180: {
      // The base is built from points without handles, so it comes from a flattened copy. A dome
      // skips this step because its base is taken from the finished shell.
      if (ObjectRecord* c = FlattenedCeilingCopy(ceiling)) {
        AdoptGeneratedPart(BuildCeilingBase(c), ceiling);
        FreeObject(c);
      }
      BuildBarrelOrDomeVault(ceiling);
      break;
    }
    case 182:
      AdoptGeneratedPart(BuildCeilingBeam(ceiling, s), ceiling);
      break;
    case 3: {
      ObjectRecord* c = FlattenedCeilingCopy(ceiling);
      if (!c) break;
      const int16_t curved = c->interiorFlag == 1 ? 1 : 0;
      // No step gives the top alone. A step with both the tray switch and an inset gives base, top
      // and tray band, and otherwise the result is a stepped ceiling with an upright band. With a
      // step of 6 and an inset of 12, the switch alone decides between the last two.
      if (Value(c, 1) == 0.0f) {
        AdoptGeneratedPart(BuildCeilingTop(c, s), ceiling);
      } else if (ceiling->age != 0.0f && Value(c, 3) != 0.0f) {
        AdoptGeneratedPart(BuildCeilingBase(c), ceiling);
        BuildCeilingTray(ceiling, c, curved, s);
      } else {
        AdoptGeneratedPart(BuildCeilingStepBand(c, curved, s), ceiling);
        AdoptGeneratedPart(BuildCeilingBase(c), ceiling);
        AdoptGeneratedPart(BuildCeilingTop(c, s), ceiling);
      }
      FreeObject(c);
      break;
    }
    case 186:
    case 187:
      // Built from the ceiling itself, not a flattened copy, so a curved edge becomes a straight
      // line between its corners.
      AdoptGeneratedPart(BuildCeilingBase(ceiling), ceiling);
      BuildVault(ceiling, layer, ceiling->subtype == 187);
      break;
    default:
      break;
  }
}

void RebuildCustomCeiling(ObjectRecord* ceiling) {
  if (!ceiling || ceiling->kind != ObjectKind::CustomCeiling) return;
  // The new parts are made into a list of their own; the old ones go after.
  auto* old = static_cast<ObjectRecord*>(ceiling->kindData);
  // The list start and its end are cleared together, so the builders append to an empty list while
  // old still holds the previous parts.
  ceiling->kindData = nullptr;
  ceiling->partsEnd = {};
  if (ShapeIsBuildable(ceiling)) BuildCustomCeilingShape(ceiling);
  // The ceiling's 3D items were made from the old parts.
  RaiseObjectFreeing(ceiling);
  // Runs whether or not new parts were made, so an unusable outline loses its old ones too. The
  // event above has to come first, while these parts still exist.
  FreeObjectList(old);
}

// The first two sides stand for the vault's two directions: the one picked gives the angle and the
// span, the other the run.
float MeasureCeilingFrame(const ObjectRecord* ceiling, float* span, float* run) {
  const DesignSettings* s = ActiveSettings();
  if (span) *span = 0;
  if (run) *run = 0;
  const OutlinePoint* p[4] = {ceiling ? ceiling->firstPoint : nullptr, nullptr, nullptr, nullptr};
  for (int i = 1; i < 4; ++i) p[i] = p[i - 1] ? p[i - 1]->next : nullptr;
  if (!s || !p[3]) return 0;
  const auto angle = [](const OutlinePoint* a, const OutlinePoint* b, float* length) {
    return PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], length) * 180.0f / kPi;
  };
  float first = 0, second = 0;
  float d = angle(p[0], p[1], &first);
  const float secondAngle = angle(p[1], p[2], &second);
  // A barrel's measured angle is replaced by 0 or 90, so the test below picks the first side when
  // the flag is set and the second when it is not.
  if (ceiling->subtype == 180) d = Value(ceiling, 5) != 0.0f ? 0.0f : 90.0f;
  // True when the angle is nearer to horizontal than to vertical. At 60 degrees it is false, so
  // the second side is the span and its angle, 330 on a rectangle, is returned.
  const bool firstSide = d > 315.0f || d <= 45.0f || (d > 135.0f && d <= 225.0f);
  const float spanLength = firstSide ? first : second, runLength = firstSide ? second : first;
  if (span) *span = PlanPointsToDesign(spanLength, s, 0);
  if (run) *run = PlanPointsToDesign(runLength, s, 0);
  if (firstSide) {
    float unused = 0;
    // Measured again because d may hold the barrel's 0 in place of the side's real angle.
    return angle(p[0], p[1], &unused);
  }
  return secondAngle;
}

// Call it once the shell has its final size, turn and place, since the rim is copied from the
// shell's points as they stand.
ObjectRecord* BuildDomeBase(ObjectRecord* shell) {
  if (!shell || !ActiveSettings()) return nullptr;
  ObjectRecord* base = PlainCopy(shell);
  if (!base) return nullptr;
  FreeOutlinePoints(base);
  int32_t i = 0;
  // The swept profile has two points, so the shell is a run of pairs with the rim point first.
  // Taking even indexes gets 17 rim points out of 34.
  for (const OutlinePoint* p = shell->firstPoint; p; p = p->next, ++i)
    if (i % 2 == 0) AddPoint(base, p->position[0], 0.0f, p->position[2]);
  base->kind = ObjectKind::WallBodyClosed;
  base->subtype = kPartBase;
  // The copy brings the shell's own rows and open state, so these are reset to one closed, filled
  // row.
  base->rows = 1;
  base->facingFlag = 1;
  base->closed = 1;
  base->planCategories = static_cast<int32_t>(ActiveSettings()->currentPlan);
  return Finished(base);
}

// Makes a profile at the origin, turns it into a shell, then scales, rotates and moves it, in that
// order. Span and run line up with x and z only before the rotation, and the shell is centred on
// the origin only until the move.
bool BuildBarrelOrDomeVault(ObjectRecord* ceiling) {
  DesignSettings* s = ActiveSettings();
  if (!s || !ceiling) return false;
  OrientationScope orientation(s);
  const bool dome = ceiling->subtype == 181;
  float span = 0, run = 0;
  const float a = MeasureCeilingFrame(ceiling, &span, &run) * kPi / 180.0f;
  const float Ls = DesignToPlanPoints(span, s, 0), Lr = DesignToPlanPoints(run, s, 0);
  const float H = DesignToPlanPoints(Value(ceiling, 3), s, 0);
  RecomputeObjectExtents(ceiling);
  const float cx = (ceiling->box[1] + ceiling->box[4]) / 2, cz = (ceiling->box[2] + ceiling->box[5]) / 2;
  const float r = kProfileRadius;
  // The dome's profile is a quarter arc in one step of 90 degrees, so 2 points; the barrel's is a
  // half circle in steps of 45, so 5.
  ObjectRecord* S = dome ? CreateEllipseObject(-r, -r, r, r, 90, 90, 0, kAxisFront, 90)
                         : CreateEllipseObject(-r, -r, r, r, 0, 180, 0, kAxisFront, 45);
  if (!S || !S->firstPoint) {
    if (S) FreeObject(S);
    return false;
  }
  // The profile starts and ends without a handle.
  std::memset(S->firstPoint->inHandle, 0, sizeof S->firstPoint->inHandle);
  OutlinePoint* last = S->firstPoint;
  while (last->next) last = last->next;
  std::memset(last->outHandle, 0, sizeof last->outHandle);
  SetPointsSelected(S, 1);
  if (dome) {
    s->viewOrientation = kPlan;
    float drag[12] = {};
    drag[6] = -0.001f;                // the anchor: the vertical axis through x = -0.001, z = 0
    drag[11] = 2 * kPi;               // a full turn from angle 0
    SweepOutlineCopies(S, reinterpret_cast<PointDragTransform*>(drag));
    RecomputeObjectExtents(S);
    S->kind = ObjectKind::WallBodyClosed;
    S->subtype = kPartDome;
  } else {
    // Moving the arch back by half of the 100 depth centres the two rows on z = 0, so scaling and
    // turning keep the shell centred.
    for (OutlinePoint* p = S->firstPoint; p; p = p->next) p->position[2] -= 50.0f;
    s->viewOrientation = kFront;
    AddSecondRow(S, 100.0f);
    S->kind = ObjectKind::WallBodyClosed;
    S->subtype = kPartBarrel;
    S->kindValue = 1;
    CopyObjectSlots(S, ceiling);
  }
  S->planCategories = static_cast<int32_t>(s->currentPlan);
  S->penColour = S->fillColour = kNeutral;
  PaintWithSlot(S, ceiling, 2);
  // Selected once more to take in the points that the sweep or the second row added.
  SetPointsSelected(S, 1);
  RecomputeObjectExtents(S);
  const float Ex = Extent(S, 0), Ey = Extent(S, 1), Ez = Extent(S, 2);
  TransformParams t{};
  // Height is scaled in front view, then span and run in plan view, each with the other axes at 1.
  // A barrel 276 wide needs a factor of about 0.87 for a span of 240, and a rise of 0 gives the
  // factor 0 and a flat shell.
  t.scale[0] = 1, t.scale[1] = Ratio(H, Ey), t.scale[2] = 1;
  s->viewOrientation = kFront;
  ResizeObjectOutline(S, &t);
  t.scale[0] = Ratio(Ls, Ex), t.scale[1] = 1, t.scale[2] = Ratio(Lr, Ez);
  s->viewOrientation = kPlan;
  ResizeObjectOutline(S, &t);
  TransformParams turn{};
  turn.scale[0] = turn.scale[1] = turn.scale[2] = 1;
  turn.angle = a;
  RotateObjectTree(S, &turn);
  TransformParams move{};
  move.scale[0] = move.scale[1] = move.scale[2] = 1;
  move.offset[0] = cx, move.offset[2] = cz;
  MoveSelectedPoints(S, &move);
  SetPointsSelected(S, 0);
  // A failed adoption has already freed the shell, so nothing after this may touch S.
  if (!AdoptGeneratedPart(S, ceiling)) return true;
  if (dome) {
    if (ObjectRecord* base = BuildDomeBase(S)) {
      base->elevation = ceiling->elevation;
      AdoptGeneratedPart(base, ceiling);
    }
  } else if (Value(ceiling, 4) != 0.0f && S->rows > 0) {
    // Points per row, 5 of a barrel's 10. The caps are cut from the shell after it was scaled and
    // placed, so they need no transform of their own.
    const int32_t n = S->pointCount / S->rows;
    for (int row = 0; row < 2; ++row) BuildEndCap(ceiling, S, row, n, s);
  }
  return true;
}

// Works in plan only; pitch and depth play no part. The band is kind value 4 wide, half of it on
// each side of the line between the ends.
bool BeamFootprintHitTest(float x, float z, const ObjectRecord* beam) {
  const DesignSettings* s = ActiveSettings();
  const OutlinePoint* p = beam ? beam->firstPoint : nullptr;
  const OutlinePoint* q = p ? p->next : nullptr;
  if (!s || !q) return false;
  const float h = DesignToPlanPoints(Value(beam, 4), s, 0) / 2;
  float length = 0;
  const float a = PolarFromPoints(p->position[0], p->position[2], q->position[0], q->position[2], &length);
  float dx = 0, dz = 0;
  OffsetByPolar(a + kPi / 2, h, &dx, &dz);
  // Listed round the band, out along one side and back along the other, because the even-odd count
  // needs the corners in outline order.
  const float corners[4][2] = {{p->position[0] + dx, p->position[2] + dz},
                               {q->position[0] + dx, q->position[2] + dz},
                               {q->position[0] - dx, q->position[2] - dz},
                               {p->position[0] - dx, p->position[2] - dz}};
  bool inside = false;
  for (int i = 0, j = 3; i < 4; j = i++) {
    const float xi = corners[i][0], zi = corners[i][1], xj = corners[j][0], zj = corners[j][1];
    // The first condition lets through only edges whose ends lie on different sides of z, so zj -
    // zi is not 0 when it divides.
    if ((zi > z) != (zj > z) && x < (xj - xi) * (z - zi) / (zj - zi) + xi) inside = !inside;
  }
  return inside;
}
