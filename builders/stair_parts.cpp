/*
 * Turns corner rows, heights and looks into finished part objects for the stair builders.
 * AddSquarePart works out four corners and hands them to AddPrismPart, which checks them, has the
 * polygon factory make the solid, detaches and paints it, and appends it to the owner.
 * MakeFlatOutline instead returns a detached outline that the caller must paint and append. A part
 * that fails after the first argument checks is counted through CountSkippedStairPart, so a
 * rebuild goes on without it.
 */
#include "builders/stair_parts.h"

#include "builders/generated_parts.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/program/profile/builders.h"
#include "builders/stair_state.h"
#include "core/text/units.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Red fills the low 16 bits and green the high 16: red 1 and green 2 give 0x00020001. Blue is not
// carried, so callers pass it beside this value as an int16. Shifting as uint32_t keeps a green of
// 0x8000 or more out of signed arithmetic.
int32_t PackedChannels(RGB16 colour) {
  return static_cast<int32_t>(static_cast<uint32_t>(colour.red) | (static_cast<uint32_t>(colour.green) << 16));
}

// The casts back to uint16_t undo the sign: a third channel passed as -1 comes back as 65535.
RGB16 UnpackColour(int32_t firstTwo, int16_t third) {
  const auto bits = static_cast<uint32_t>(firstTwo);
  return {static_cast<uint16_t>(bits & 0xFFFFu), static_cast<uint16_t>(bits >> 16), static_cast<uint16_t>(third)};
}

EdgeCubic::EdgeCubic(const OutlinePoint* p, const OutlinePoint* q) {
  for (int k = 0; k < 3; ++k)
    HermiteCoefficients(p->position[k], p->outHandle[k], q->position[k], q->inHandle[k], &a[k], &b[k], &c[k], &d[k]);
}

void EdgeCubic::At(float t, float* out) const {
  const float t2 = t * t, t3 = t2 * t;
  for (int k = 0; k < 3; ++k) out[k] = EvaluateCubic(a[k], b[k], c[k], d[k], t, t2, t3);
}

int32_t CurveSampleCount(int32_t perStep) { return ActiveSettings() ? CurveStepCount() * perStep : 10; }

int32_t NewelPostSubtype() { return CurrentBuildersProfile().newelPostSubtype; }
int32_t BalusterSubtype() { return CurrentBuildersProfile().balusterSubtype; }
int32_t RailPieceSubtype() { return CurrentBuildersProfile().railPieceSubtype; }

PartLook BalusterOrRailLook(const ObjectRecord* owner, const PartLook& engine) {
  if (!owner || !CurrentBuildersProfile().stairPartsInMaterial2) return engine;
  return {owner->material2, owner->colour2, owner->valuePairs[0]};
}

void SettleTreadBounds(ObjectRecord* tread) {
  if (tread && CurrentBuildersProfile().treadBoundsRecomputed) ComputeOutlineBounds(tread);
}

float PlanOf(float designLength) { return DesignToPlanPoints(designLength, ActiveSettings(), 0); }

// `out` may be the same array as `from`, as in WalkStairSubsegment: each coordinate is read before
// it is overwritten, and the y of `from` is not read at all.
void PointAlong(const float* from, float angle, float distance, float y, float* out) {
  float dx, dz;
  OffsetByPolar(angle, distance, &dx, &dz);
  out[0] = from[0] + dx;
  out[1] = y;
  out[2] = from[2] + dz;
}

void PaintPart(ObjectRecord* part, const PartLook& look) {
  for (OutlinePoint* q = part->firstPoint; q; q = q->next) {
    q->materials[0] = q->materials[1] = look.material;
    q->colourA = q->colourB = look.colour;
    q->valuePairs[0] = q->valuePairs[1] = look.pair;
  }
}

void PaintLikeFirstPoint(ObjectRecord* part, const OutlinePoint* source) {
  if (!source) return;
  PaintPart(part, {source->materials[0], source->colourA, source->valuePairs[0]});
}

ObjectRecord* AddPrismPart(ObjectRecord* owner, const float* corners, int32_t n, const float* lowerY,
                           const float* upperY, int16_t kind, int32_t subtype, const PartLook& look, RGB16 pen) {
  // These returns come before the counter below exists, so a call without an owner, a design or
  // corners is not counted as a skipped part.
  if (!owner || !ActiveDesign || n < 1) return nullptr;
  // The destructor counts the part on each return that leaves `made` false, so a new early return
  // below needs no counting of its own.
  struct CountIfSkipped {
    bool made = false;
    ~CountIfSkipped() {
      if (!made) CountSkippedStairPart();
    }
  } outcome;
  // A corner that is no number (a damaged stored value carried through the maths) makes no part:
  // the 3D model and the plan could not draw it.
  for (int32_t i = 0; i < n; ++i)
    if (!std::isfinite(corners[3 * i]) || !std::isfinite(corners[3 * i + 2]) || !std::isfinite(lowerY[i]) ||
        !std::isfinite(upperY[i]))
      return nullptr;
  LayerRecord* layer = owner->layer ? owner->layer : ActiveDesign->workingFloor;
  // The two rows and the zero handles in one block: on the stack for the usual few corners (a
  // railing builds tens of thousands of such parts).
  const size_t count = 3 * static_cast<size_t>(n);
  // Three blocks of three floats for up to 8 corners, 72 in all; a square part uses 36 of them.
  // The vector is sized only above 8 corners and must outlive the factory call, because `block`
  // points into it.
  float small[3 * 3 * 8];
  std::vector<float> large;
  float* block = small;
  if (n > 8) {
    large.resize(3 * count);
    block = large.data();
  }
  float* lower = block;
  float* upper = block + count;
  float* none = block + 2 * count;
  std::fill(none, none + count, 0.0f);
  for (int32_t i = 0; i < n; ++i) {
    lower[3 * i] = upper[3 * i] = corners[3 * i];
    lower[3 * i + 2] = upper[3 * i + 2] = corners[3 * i + 2];
    lower[3 * i + 1] = lowerY[i];
    upper[3 * i + 1] = upperY[i];
  }
  ObjectRecord* part = CreatePolygonObject(lower, upper, none, none, none, none, n, layer, true);
  if (!part) return nullptr;
  // Detached before it is appended, so the part is reached through its owner and not as an object
  // of the layer.
  UnlinkObject(part);
  part->kind = kind;
  if (subtype >= 0) part->subtype = subtype;
  part->penColour = pen;
  PaintPart(part, look);
  AppendGeneratedPart(owner, part);
  outcome.made = true;
  return part;
}

// halfAlong is measured in the direction of the angle and halfAcross at a right angle to it; both
// are half sizes, so 4 and 4 give a post 8 wide.
ObjectRecord* AddSquarePart(ObjectRecord* owner, float x, float z, float angle, float halfAlong, float halfAcross,
                            float lowerY, float upperY, int16_t kind, int32_t subtype, const PartLook& look,
                            RGB16 pen) {
  float ax, az, bx, bz;
  OffsetByPolar(angle, halfAlong, &ax, &az);
  OffsetByPolar(angle + kRightAngle, halfAcross, &bx, &bz);
  // The corners go round the square (+a-b, +a+b, -a+b, -a-b). Another order could make the sides
  // cross.
  const float corners[12] = {x + ax - bx, 0, z + az - bz, x + ax + bx, 0, z + az + bz,
                             x - ax + bx, 0, z - az + bz, x - ax - bx, 0, z - az - bz};
  const float lower[4] = {lowerY, lowerY, lowerY, lowerY};
  const float upper[4] = {upperY, upperY, upperY, upperY};
  return AddPrismPart(owner, corners, 4, lower, upper, kind, subtype, look, pen);
}

ObjectRecord* MakeFlatOutline(const float* points, int32_t n, int16_t kind) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !ActiveDesign || n < 1) return nullptr;
  // All three coordinates are tested, since the outline takes its y from the points; AddPrismPart
  // leaves out the corners' y because its heights come in separate arrays.
  for (int32_t i = 0; i < 3 * n; ++i)
    if (!std::isfinite(points[i])) {
      CountSkippedStairPart();
      return nullptr;
    }
  ObjectRecord* o = CreateObject(StairPartKind::Stringer, 1, 1, &s->ForegroundColor, &s->fillColour, 1.0f, 6, 0,
                                 nullptr, nullptr, nullptr, nullptr, ActiveDesign->workingFloor, nullptr);
  if (!o) {
    CountSkippedStairPart();
    return nullptr;
  }
  for (int32_t i = 0; i < n; ++i)
    if (AppendOutlinePoint(CreatePointAt(points[3 * i], points[3 * i + 1], points[3 * i + 2]), o) < 0) {
      // One failed point drops the whole outline, so a caller gets either all n points or null.
      FreeObject(o);
      CountSkippedStairPart();
      return nullptr;
    }
  // The object is created as a Stringer whatever was asked for, and takes its real kind once its
  // points are in. Row values and bounds are computed last because they depend on the full set of
  // points.
  o->kind = kind;
  UnlinkObject(o);
  AssignRowValuesToPoints(o);
  ComputeOutlineBounds(o);
  return o;
}
