/*
 * Rebuilds a path staircase by walking its outline and laying step lines one tread depth apart.
 * RebuildStaircase opens the scopes, frees the old parts and sends each edge to a sampler;
 * SampleStairEdge cuts it into chords, WalkStairSubsegment finds the step lines on them, and
 * BuildPathStep builds the tread, sides, soffit and rails between the previous line and the new
 * one. The shared StairBuildState carries the rise and the previous line across edges, so
 * BeginPathStairWalk must run before the first edge. Up is towards smaller y, which is why heights
 * are subtracted.
 */
#include "builders/staircase_builder.h"

#include "builders/generated_parts.h"
#include "builders/stair_parts.h"
#include "builders/stair_services.h"
#include "builders/structure_builders.h"
#include "core/geometry/curve_rows.h"
#include "core/program/profile/builders.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/kinds/polygon_factory.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr float kSideGap = 0.1f;        // side pieces and soffits stand this far outside the treads
constexpr float kBelowTread = 3.0f;     // plain side pieces stop this far under a walking surface
constexpr float kRailInset = 5.0f;      // balusters and rails stand this far inside the edges
// Bounds the work for a tiny step height: a height of 300 with steps of 0.001 would ask for
// 300,000 risers and gets 100,000.
constexpr int32_t kMaxRisers = 100000;

}  // namespace

// ----- the rebuild -----

bool FramingPhaseOn() {
  const DesignSettings* s = ActiveSettings();
  return s && s->FramingPhase != 0;
}

// Rounds to the nearest whole number of risers: height 100 with steps of 18 gives 5.56, so 6. The
// negated comparisons also catch values that are not numbers, which fail every comparison, and
// return 1; the upper limit is applied before the cast so that the result fits an int32_t.
int32_t StaircaseRiserCount(float height, float stepHeight) {
  if (!(stepHeight > 0.0f)) return 1;
  const double n = std::floor(static_cast<double>(height) / stepHeight + 0.5);
  if (!(n >= 1.0)) return 1;
  return n > kMaxRisers ? kMaxRisers : static_cast<int32_t>(n);
}

// Puts working values into the staircase record for the length of one rebuild; the destructor
// restores the stored ones. The initialisers save the fields before the body changes them, and
// framing_ is remembered so that the restore matches what was replaced even if the setting changes
// meanwhile.
StaircaseFieldScope::StaircaseFieldScope(ObjectRecord* staircase)
    : stair_(staircase),
      stepHeight_(staircase->kindValues[1]),
      framing_(FramingPhaseOn()),
      handrails_{staircase->alignment, staircase->kindValue},
      material3_(staircase->material3),
      colour3_(staircase->colour3),
      pair2_(staircase->valuePairs[1]) {
  // With both handrail fields at 0, BuildPathStep makes no balusters, newels or rails in the
  // framing phase.
  if (framing_) {
    stair_->alignment = stair_->kindValue = 0;
    stair_->material3 = kFramingTreadMaterial;
    stair_->colour3 = kNoColour;
    stair_->valuePairs[1] = kNeutralPair;
  }
  const float height = stair_->kindValues[4];
  const int32_t n = StaircaseRiserCount(height, stepHeight_);
  // The stored step height becomes the exact riser plus 0.01, so that n risers pass the total in
  // spite of float rounding. Height 100 with 6 risers gives 16.677, and six of them reach 100.06;
  // a sum that ended just short of 100 would let the walk add a seventh tread.
  stair_->kindValues[1] = height / static_cast<float>(n) + 0.01f;
  total_ = PlanOf(height);
}

StaircaseFieldScope::~StaircaseFieldScope() {
  stair_->kindValues[1] = stepHeight_;
  if (framing_) {
    stair_->alignment = handrails_[0];
    stair_->kindValue = handrails_[1];
    stair_->material3 = material3_;
    stair_->colour3 = colour3_;
    stair_->valuePairs[1] = pair2_;
  }
}

void RebuildStaircase(ObjectRecord* staircase) {
  if (!staircase || !ActiveDesign || staircase->kind != ObjectKind::Staircase || staircase->pointCount < 2 ||
      staircase->rows != 1)
    return;
  if (staircase->subtype == kSubtypeStraightStair) {
    // Handed over before a StairBuildScope is opened here, because a second scope inside an open
    // one aborts the program.
    RebuildStraightStaircase(staircase);
    return;
  }
  if (!ActiveSettings()) return;
  // Opened first, as it resets the state that the walk fills. The scopes close in reverse order,
  // so the staircase has its stored fields back before the build is marked as over.
  StairBuildScope build;
  StaircaseFieldScope fields(staircase);
  BusyScope busy;
  // The builders only append, so parts left from the last rebuild would stay beside the new ones.
  FreeGeneratedParts(staircase);
  BeginPathStairWalk(staircase);
  StairBuildState& st = TheStairBuildState();
  const float total = fields.total();
  const auto sample = CurrentBuildersProfile().stairEdgeSampler;
  // The walk ends at the full rise or at the end of the path, whichever comes first. Six risers
  // with a tread depth of 25 plan points need 150 of path; anything beyond that gets no steps, and
  // a shorter path ends below the total.
  for (const OutlinePoint* p = staircase->firstPoint; p && p->next && st.rise < total; p = p->next)
    (sample ? sample : SampleStairEdge)(staircase, p, p->next, &st.stepWalk, total);
}

void BeginPathStairWalk(ObjectRecord* staircase) {
  StairBuildState& st = TheStairBuildState();
  InitStepWalk(&st.stepWalk, staircase);
  st.rise = 0.0f;
  st.firstStep = st.firstNewel = 1;
  st.lastStep = st.lastRun = 0;
  st.stepCount = 0;
}

// A hidden level is left alone, so its staircases keep the parts they had. Objects of other kinds
// are turned away by RebuildStaircase itself.
void RebuildStaircasesOfLevel(LayerRecord* layer) {
  if (!layer || !layer->shown) return;
  for (ObjectRecord* o = layer->firstObject; o; o = o->next) RebuildStaircase(o);
}

void RebuildStaircasesOfAllLevels(LayerRecord* firstLayer) {
  for (LayerRecord* l = firstLayer; l; l = l->next) RebuildStaircasesOfLevel(l);
}

// Returns the point that was first before the reversal, or null when there are fewer than two
// points or the reversal fails; on null, firstPoint and pointsEnd are not touched here. pointsEnd
// is emptied because it belonged to the old order.
OutlinePoint* ReverseObjectOutline(ObjectRecord* object) {
  if (!object || !object->firstPoint || !object->firstPoint->next) return nullptr;
  OutlinePoint* old = object->firstPoint;
  OutlinePoint* first = ReverseOutlinePoints(old, object->pointCount);
  if (!first) return nullptr;
  first->prev = nullptr;
  object->firstPoint = first;
  object->pointsEnd = {};
  return old;
}

// ----- posts -----

void BuildPostFaces(const float* point, float angle, ObjectRecord* owner, float height, uint8_t fromBase,
                    int32_t material, int32_t colour, int16_t colour3, const ValuePair* pair) {
  if (!point || !owner || !ActiveDesign || !ActiveSettings() || !pair || !owner->firstPoint) return;
  const float h = PlanOf(height);
  const RGB16 c = UnpackColour(colour, colour3);
  // The top is at the point's y minus the height in both cases, and only the foot moves. For a
  // point at y = -40 and a height of 100, the post ends at -140 and starts at -40, or at 0 with
  // fromBase.
  AddSquarePart(owner, point[0], point[2], angle, 4.0f, 4.0f, fromBase ? 0.0f : point[1], point[1] - h,
                StairPartKind::Post, NewelPostSubtype(), {material, c, *pair}, c);
}

// ----- path staircases -----

void InitStepWalk(StepWalk* walk, ObjectRecord* staircase) {
  // Progress starts at a full tread, so nothing remains to be walked and the first step line falls
  // on the very start of the path. When a check fails the walk is left unchanged.
  if (!walk || !staircase || staircase->kind != ObjectKind::Staircase || !ActiveDesign || !ActiveSettings()) return;
  float tread = PlanOf(staircase->kindValues[2]);
  // A step depth of nothing would put every step on one line.
  if (!(tread > 0.0f)) tread = 1.0f;
  *walk = StepWalk{tread, tread};
}

// Replaces the edge's cubic by n straight chords and walks them in turn. The walk's progress
// passes from chord to chord and from edge to edge, so the tread spacing does not restart at an
// outline point.
void SampleStairEdge(ObjectRecord* staircase, const OutlinePoint* p, const OutlinePoint* q, StepWalk* walk,
                     float total) {
  if (!staircase || !p || !q || !walk) return;
  const int32_t n = CurveSampleCount(6);
  const EdgeCubic cubic(p, q);
  const float dt = 1.0f / static_cast<float>(n);
  float previous[3];
  cubic.At(0.0f, previous);
  // The limit is a little over 1 because the added steps round: ten times 0.1f comes out just
  // above 1, and a limit of exactly 1 would lose the last chord.
  for (float t = dt; t <= 1.01f; t += dt) {
    if (TheStairBuildState().rise >= total) return;
    float sample[3];
    cubic.At(t, sample);
    WalkStairSubsegment(previous[0], previous[1], previous[2], sample[0], sample[1], sample[2], walk, staircase,
                        total);
    for (int k = 0; k < 3; ++k) previous[k] = sample[k];
  }
}

// Lays the step lines that fall on one chord. With treads of 25, progress 10 and a chord of 60,
// lines come at 15 and 40, and the 20 left over become the progress for the next chord. The whole
// chord is taken at the height y0.
void WalkStairSubsegment(float x0, float y0, float z0, float x1, float /*y1*/, float z1, StepWalk* walk,
                         ObjectRecord* staircase, float total) {
  if (!walk || !staircase) return;
  StairBuildState& st = TheStairBuildState();
  const float riser = PlanOf(staircase->kindValues[1]);
  float length;
  const float angle = PolarFromPoints(x0, z0, x1, z1, &length);
  float at[3] = {x0, y0, z0};
  while (length > 0.0f && st.rise < total) {
    // Set before the step is built, because the rail code reads it to place the head newel. The
    // extra 0.01 in the riser makes the sum exceed the total at the last tread.
    if (st.rise + riser > total) st.lastStep = 1;
    const float remaining = walk->treadLength - walk->progress;
    if (remaining > length) {
      walk->progress += length;
      return;
    }
    // `at` is both source and target, so each step line is measured from the one before it.
    PointAlong(at, angle, remaining, y0, at);
    BuildPathStep(staircase, at[0], y0, at[2], angle, total);
    length -= remaining;
    walk->progress = 0.0f;
  }
}

namespace {

// A flat outline piece of the stair painted like its first point and appended.
void AddFlatPiece(ObjectRecord* stair, const float* points, int16_t kind) {
  ObjectRecord* piece = MakeFlatOutline(points, 4, kind);
  if (!piece) return;
  PaintLikeFirstPoint(piece, stair->firstPoint);
  AppendGeneratedPart(stair, piece);
}

// Moves only x and z; the height is given outright and the y of `from` is ignored.
void Set(float* out, const float* from, float dx, float dz, float y) {
  out[0] = from[0] + dx;
  out[1] = y;
  out[2] = from[2] + dz;
}

// One side piece: the previous and current edge points moved out by (ox, oz), lower and upper
// heights at the previous and current line.
void AddSidePiece(ObjectRecord* stair, const float* previous, const float* current, float ox, float oz,
                  float lowPrevious, float lowCurrent, float highPrevious, float highCurrent) {
  float points[12];
  Set(points, previous, ox, oz, previous[1] - lowPrevious);
  Set(points + 3, current, ox, oz, current[1] - lowCurrent);
  Set(points + 6, current, ox, oz, current[1] - highCurrent);
  Set(points + 9, previous, ox, oz, previous[1] - highPrevious);
  AddFlatPiece(stair, points, StairPartKind::SidePiece);
}

}  // namespace

// Builds what lies between the previous step line and the one through (x, y, z). Here `a` is the
// rise reached before this tread and k the number of treads already built; the rails come after
// both have been advanced.
void BuildPathStep(ObjectRecord* staircase, float x, float y, float z, float angle, float /*total*/) {
  if (!staircase) return;
  StairBuildState& st = TheStairBuildState();
  const float half = PlanOf(staircase->kindValues[0]) / 2;
  const float riser = PlanOf(staircase->kindValues[1]);
  float ox, oz;
  OffsetByPolar(angle + kRightAngle, half, &ox, &oz);
  const float left[3] = {x + ox, y, z + oz};
  const float right[3] = {x - ox, y, z - oz};
  auto remember = [&] {
    for (int k = 0; k < 3; ++k) {
      st.previousLeft[k] = left[k];
      st.previousRight[k] = right[k];
    }
  };
  // The first line has nothing behind it to build from, so it is only remembered. A staircase of n
  // treads therefore needs n + 1 step lines.
  if (st.firstStep) {
    remember();
    st.firstStep = 0;
    st.rise = 0.0f;
    return;
  }
  const OutlinePoint* look = staircase->firstPoint;
  if (!look) {
    remember();
    return;
  }
  const float a = st.rise;
  const int32_t k = st.stepCount;
  const bool open = staircase->age == 0.0f;
  const bool skirt = staircase->facingFlag != 0;
  const bool longBase = staircase->fillStyle != 0;
  const bool stringers = staircase->penStyle != 0;
  const bool framing = FramingPhaseOn();
  // These point into the shared state, so remember() may run only after their last use; earlier it
  // would fold the tread onto the new line.
  const float* pl = st.previousLeft;
  const float* pr = st.previousRight;
  // The tread block.
  {
    const float corners[12] = {pl[0], 0, pl[2], pr[0], 0, pr[2], right[0], 0, right[2], left[0], 0, left[2]};
    // An open stair gets a slab of the top quarter of the riser: with a = 0 and a riser of 16 it
    // spans 12 to 16. A closed stair gets the full block from 0 to 16.
    const float low = open ? a + 0.75f * riser : a;
    const float lower[4] = {pl[1] - low, pr[1] - low, right[1] - low, left[1] - low};
    const float upper[4] = {pl[1] - a - riser, pr[1] - a - riser, right[1] - a - riser, left[1] - a - riser};
    if (ObjectRecord* tread = AddPrismPart(staircase, corners, 4, lower, upper, StairPartKind::Tread, -1,
                                           {staircase->material3, staircase->colour3, staircase->valuePairs[1]},
                                           look->colourA))
      SettleTreadBounds(tread);
  }
  // The side pieces.
  if (!framing) {
    // The lower edge is level at the ground with a skirt, and level at the foot of the first
    // tread. Later treads slope by one riser: with a riser of 16, the third tread (a = 32) runs
    // from 16 to 32. With longBase the second tread stays level at a - riser, here 0, and the
    // slope starts one tread later.
    float lowPrevious, lowCurrent;
    if (skirt) {
      lowPrevious = lowCurrent = 0.0f;
    } else if (k == 0) {
      lowPrevious = lowCurrent = a;
    } else if (k == 1 && longBase) {
      lowPrevious = lowCurrent = a - riser;
    } else {
      lowPrevious = a - riser;
      lowCurrent = a;
    }
    // With stringers the upper edge rises one riser along the tread, from 16 to 32 on the first
    // tread with a riser of 16; otherwise it is level at 13, kBelowTread under the walking
    // surface.
    const float highPrevious = stringers ? a + riser : a + riser - kBelowTread;
    const float highCurrent = stringers ? a + 2 * riser : a + riser - kBelowTread;
    float gx, gz;
    OffsetByPolar(angle + kRightAngle, kSideGap, &gx, &gz);
    AddSidePiece(staircase, pl, left, gx, gz, lowPrevious, lowCurrent, highPrevious, highCurrent);
    AddSidePiece(staircase, pr, right, -gx, -gz, lowPrevious, lowCurrent, highPrevious, highCurrent);
  }
  // The soffit under a closed stair, from the second tread on.
  if (!open && !skirt && k > 0) {
    float sx, sz;
    OffsetByPolar(angle + kRightAngle, kSideGap, &sx, &sz);
    float points[12];
    // On the second tread of a long base the underside is still level, so the soffit is an upright
    // face one riser high on the current step line. In the other cases it slopes from the previous
    // line to the current one.
    if (k == 1 && longBase) {
      Set(points, left, sx, sz, -(a - riser));
      Set(points + 3, left, sx, sz, -a);
      Set(points + 6, right, -sx, -sz, -a);
      Set(points + 9, right, -sx, -sz, -(a - riser));
    } else {
      Set(points, pl, sx, sz, -(a - riser));
      Set(points + 3, left, sx, sz, -a);
      Set(points + 6, right, -sx, -sz, -a);
      Set(points + 9, pr, -sx, -sz, -(a - riser));
    }
    const float none[12] = {};
    if (ObjectRecord* soffit = CreatePolylineObject(points, nullptr, none, none, nullptr, nullptr, 4,
                                                    staircase->layer ? staircase->layer : ActiveDesign->workingFloor,
                                                    true)) {
      UnlinkObject(soffit);
      AssignRowValuesToPoints(soffit);
      ComputeOutlineBounds(soffit);
      PaintLikeFirstPoint(soffit, look);
      AppendGeneratedPart(staircase, soffit);
    }
  }
  // Advanced before the rails, since BuildPathStepRail takes st.rise as the walking surface of the
  // tread just built.
  st.rise += riser;
  st.stepCount += 1;
  // Both sides get a newel at the foot.
  const uint8_t firstNewel = st.firstNewel;
  const float previousLeft[3] = {pl[0], pl[1], pl[2]};
  const float previousRight[3] = {pr[0], pr[1], pr[2]};
  if (staircase->alignment == 1) BuildPathStepRail(previousLeft, left, previousRight, right, staircase, 1);
  if (staircase->kindValue == 1) {
    // The first rail call clears the flag through the footNewel pointer of BuildTreadBalusters;
    // putting it back lets the second side have its own foot newel.
    st.firstNewel = firstNewel;
    BuildPathStepRail(previousRight, right, previousLeft, left, staircase, 0);
  }
  remember();
}

// Places two balusters on one tread edge from a to b, and a newel where one is due. Both stand on
// the walking surface `rise`, at a quarter and three quarters of the edge, and are taller by the
// same share of the riser so that their tops follow the slope of the rail.
void BuildTreadBalusters(ObjectRecord* owner, const float* a, const float* b, int side, float rise, float riser,
                         float handrailHeight, const PartLook& baluster, RGB16 balusterPen, uint8_t* footNewel,
                         bool headNewel, const PartLook& newel) {
  // The rail's underside is at the handrail height less 8, so 7.5 lets the balusters reach half a
  // design unit into it. For a height of 90 they measure 82.5 against 82, before the slope is
  // added.
  const float e = PlanOf(handrailHeight - 7.5f);
  float length;
  const float angle = PolarFromPoints(a[0], a[2], b[0], b[2], &length);
  float ix, iz;
  // Side 1 is the left edge, which BuildPathStep puts at angle + kRightAngle, so the inset turns
  // the other way, towards the middle of the stair.
  OffsetByPolar(side == 1 ? angle - kRightAngle : angle + kRightAngle, kRailInset, &ix, &iz);
  float q1[3], q3[3];
  PointAlong(a, angle, length / 4, a[1], q1);
  PointAlong(b, angle, -length / 4, b[1], q3);
  AddSquarePart(owner, q1[0] + ix, q1[2] + iz, angle, 1.0f, 1.0f, q1[1] - rise, q1[1] - rise - 0.25f * riser - e,
                StairPartKind::Post, BalusterSubtype(), baluster, balusterPen);
  AddSquarePart(owner, q3[0] + ix, q3[2] + iz, angle, 1.0f, 1.0f, q3[1] - rise, q3[1] - rise - 0.75f * riser - e,
                StairPartKind::Post, BalusterSubtype(), baluster, balusterPen);
  const int32_t colour = PackedChannels(newel.colour);
  // The foot newel stands at the height of the edge point itself, without the rise, and clears the
  // caller's flag so that later treads get none. The head newel stands on the walking surface at
  // the far end of the tread.
  if (*footNewel) {
    const float at[3] = {a[0] + ix, a[1], a[2] + iz};
    BuildPostFaces(at, angle, owner, handrailHeight + 4.0f, 0, newel.material, colour,
                   static_cast<int16_t>(newel.colour.blue), &newel.pair);
    *footNewel = 0;
  } else if (headNewel) {
    const float at[3] = {b[0] + ix, b[1] - rise, b[2] + iz};
    BuildPostFaces(at, angle, owner, handrailHeight + 4.0f, 0, newel.material, colour,
                   static_cast<int16_t>(newel.colour.blue), &newel.pair);
  }
}

// a to b is the edge that gets the rail, and c to d is the opposite edge, used only to find the
// direction across the stair at each step line. st.rise must already include this tread.
void BuildPathStepRail(const float* a, const float* b, const float* c, const float* d, ObjectRecord* staircase,
                       int side) {
  if (!staircase || !staircase->firstPoint) return;
  StairBuildState& st = TheStairBuildState();
  const float hh = staircase->kindValues[3];
  const float drop = PlanOf(hh - 8.0f);
  const float riser = PlanOf(staircase->kindValues[1]);
  const float rise = st.rise;
  const RGB16 pen = staircase->firstPoint->colourA;
  BuildTreadBalusters(staircase, a, b, side, rise, riser, hh,
                      BalusterOrRailLook(staircase, {staircase->material4, staircase->colour4, staircase->valuePairs[2]}),
                      pen, &st.firstNewel,
                      st.lastStep != 0, {staircase->material2, staircase->colour2, staircase->valuePairs[0]});
  // The rail piece of this tread, rising one riser.
  float l1, l2;
  // The directions are taken at each step line separately, so on a bend the ends of the rail
  // follow the two lines and neighbouring pieces share their end corners.
  const float acrossA = PolarFromPoints(a[0], a[2], c[0], c[2], &l1);
  const float acrossB = PolarFromPoints(b[0], b[2], d[0], d[2], &l2);
  float ea[3], eb[3], w1x, w1z, w2x, w2z;
  PointAlong(a, acrossA, kRailInset, a[1], ea);
  PointAlong(b, acrossB, kRailInset, b[1], eb);
  OffsetByPolar(acrossA, 2.0f, &w1x, &w1z);
  OffsetByPolar(acrossB, 2.0f, &w2x, &w2z);
  const float corners[12] = {ea[0] + w1x, 0, ea[2] + w1z, eb[0] + w2x, 0, eb[2] + w2z,
                             eb[0] - w2x, 0, eb[2] - w2z, ea[0] - w1x, 0, ea[2] - w1z};
  // The far end is one riser higher, which is where the next piece starts. With a riser of 16 and
  // edge points at y = 0, the first piece runs from 16 to 32 above the drop, and the second begins
  // at 32.
  const float lowA = a[1] - rise - drop, lowB = a[1] - rise - drop - riser;
  const float lower[4] = {lowA, lowB, lowB, lowA};
  const float upper[4] = {lowA - 2, lowB - 2, lowB - 2, lowA - 2};
  AddPrismPart(staircase, corners, 4, lower, upper, StairPartKind::Rail, RailPieceSubtype(),
               BalusterOrRailLook(staircase, {staircase->material5, staircase->colour5, staircase->valuePairs[3]}), pen);
}
