/*
 * Rebuilds the posts, balusters and rails of railings, and supplies the same pieces for deck
 * edges. RebuildRailing clears the old parts and then takes one of two paths. Straight railings
 * treat each segment separately and space balusters evenly between its ends. Curved ones sample
 * each edge into chords and walk along them, keeping the distance walked and the previous baluster
 * in the shared StairBuildState, so that state must be set up before the first edge is sampled.
 */
#include "builders/railing_builder.h"

#include "builders/generated_parts.h"
#include "builders/stair_parts.h"
#include "builders/stair_services.h"
#include "builders/structure_builders.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/profile/builders.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr float kRailHalfWidth = 2.0f;
constexpr float kRailThickness = 2.0f;
constexpr float kPostAboveRail = 4.0f;
constexpr int32_t kMaxBalusters = 100000;
// Spacing is later used as a divisor and as a step, so zero, negative and NaN results are replaced
// by 1 plan point.
float PlanSpacing(float spacing) {
  const float s = PlanOf(spacing);
  return s > 0.0f ? s : 1.0f;
}

// Rounds to the nearest number of gaps: 100 at a spacing of 30 is 3.33, so 3 gaps. The negated
// test also sends NaN to 1, and the upper limit is applied before the cast so that the value fits.
int32_t GapCount(float length, float spacing) {
  const double n = static_cast<double>(length) / spacing + 0.5;
  if (!(n >= 1.0)) return 1;
  return n > kMaxBalusters ? kMaxBalusters : static_cast<int32_t>(n);
}

// One non-zero handle component on any point is enough to make the whole railing curved.
bool HasHandles(const ObjectRecord* o) {
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
    for (int k = 0; k < 3; ++k)
      if (p->inHandle[k] != 0.0f || p->outHandle[k] != 0.0f) return true;
  return false;
}

// Where a railing stands at a point: on the point's elevation, or where the program takes
// railings as stored, on the point's own y.
void BaseOf(const OutlinePoint* p, float* out) {
  out[0] = p->position[0];
  // Elevations count upward while y grows downward, hence the minus sign.
  out[1] = CurrentBuildersProfile().railingsOnElevations ? -PlanOf(p->elevation) : p->position[1];
  out[2] = p->position[2];
}

// The 4 extra units are added to the railing's stored height, so they are in the same units as
// that value, not in plan points.
void Post(ObjectRecord* railing, const float* at, float angle) {
  BuildPostFaces(at, angle, railing, railing->kindValues[0] + kPostAboveRail, 0, railing->material2,
                 PackedChannels(railing->colour2), static_cast<int16_t>(railing->colour2.blue),
                 &railing->valuePairs[0]);
}

// The top and bottom rail of a straight run: lower faces at the ends' base heights plus `height`
// and plus 0.
void AddStraightRails(ObjectRecord* owner, const float* a, const float* b, float angle, float height, int16_t kind,
                      const PartLook& look) {
  float cx, cz;
  OffsetByPolar(angle - kRightAngle, kRailHalfWidth, &cx, &cz);
  // The corners run round the rail, two at `a` and then two at `b`, and the height arrays below
  // must keep that order. Their y entries stay 0 because the heights are passed separately.
  const float corners[12] = {a[0] + cx, 0, a[2] + cz, a[0] - cx, 0, a[2] - cz,
                             b[0] - cx, 0, b[2] - cz, b[0] + cx, 0, b[2] + cz};
  for (const float h : {height, 0.0f}) {
    // With a base of -10 and a height of 36, the top rail has its lower face at -46 and its upper
    // face at -48; the second pass puts the bottom rail between -10 and -12.
    const float lower[4] = {a[1] - h, a[1] - h, b[1] - h, b[1] - h};
    const float upper[4] = {lower[0] - kRailThickness, lower[1] - kRailThickness, lower[2] - kRailThickness,
                            lower[3] - kRailThickness};
    AddPrismPart(owner, corners, 4, lower, upper, kind, RailPieceSubtype(), look, look.colour);
  }
}

// The balusters of a straight run, n + 1 of them evenly spaced; each at its own base height
// along the run, or all at a's with `level`.
void AddStraightBalusters(ObjectRecord* owner, const float* a, const float* b, float angle, float height,
                          float spacing, bool level, const PartLook& look, RGB16 pen) {
  const float length = Distance2D(a[0], a[2], b[0], b[2]);
  const int32_t n = GapCount(length, spacing);
  // The step is worked out again from the whole number of gaps, so the last baluster falls on the
  // end of the run. A length of 100 at spacing 30 gives 3 gaps of 33.3 and balusters at 0, 33.3,
  // 66.7 and 100.
  const float step = length / static_cast<float>(n);
  for (int32_t i = 0; i <= n && RoomForMoreParts(owner); ++i) {
    const float along = static_cast<float>(i) * step;
    float at[3];
    PointAlong(a, angle, along, a[1], at);
    float y = a[1];
    // On a sloping run the height follows the distance: from -10 to -30, a quarter of the way
    // along gives -15.
    if (!level) y = a[1] == b[1] ? b[1] : a[1] + (b[1] - a[1]) * along / length;
    AddSquarePart(owner, at[0], at[2], angle, 1.0f, 1.0f, y, y - height, StairPartKind::Post, BalusterSubtype(), look,
                  pen);
  }
}

// The baluster at (x, y, z) and the rails from the previous one, shared by railings and decks.
void AddRailBaluster(ObjectRecord* owner, float x, float y, float z, float angle, float height,
                     const PartLook& baluster, RGB16 balusterPen, const PartLook& rail, RGB16 railPen, bool keep,
                     int16_t railKind) {
  StairBuildState& st = TheStairBuildState();
  if (keep)
    AddSquarePart(owner, x, z, angle, 1.0f, 1.0f, y, y - height, StairPartKind::Post, BalusterSubtype(), baluster,
                  balusterPen);
  // The first baluster of a run has nothing to connect to, so no rails are made and its position
  // is just remembered.
  if (!st.firstBaluster) {
    const float* r = st.previousBaluster;
    float ex, ez;
    OffsetByPolar(angle + kRightAngle, kRailHalfWidth, &ex, &ez);
    // Two corners lie at the new baluster, two at the previous one, and then the order returns to
    // the new one. The heights in `lower` follow the same new, previous, previous, new order.
    const float corners[12] = {x + ex, 0, z + ez, r[0] + ex, 0, r[2] + ez, r[0] - ex, 0, r[2] - ez, x - ex, 0, z - ez};
    for (const float h : {height, 0.0f}) {
      const float lower[4] = {y - h, r[1] - h, r[1] - h, y - h};
      const float upper[4] = {lower[0] - kRailThickness, lower[1] - kRailThickness, lower[2] - kRailThickness,
                              lower[3] - kRailThickness};
      AddPrismPart(owner, corners, 4, lower, upper, railKind, RailPieceSubtype(), rail, railPen);
    }
  }
  // The position is stored even when `keep` is false, so the next rails start from this point and
  // not from an older one.
  st.previousBaluster[0] = x;
  st.previousBaluster[1] = y;
  st.previousBaluster[2] = z;
  st.firstBaluster = 0;
  st.lastBalusterAngle = angle;
}

PartLook RailLook(const ObjectRecord* o) { return {o->material5, o->colour5, o->valuePairs[3]}; }
PartLook RailingBalusterLook(const ObjectRecord* o) {
  return BalusterOrRailLook(o, {o->material3, o->colour3, o->valuePairs[1]});
}

}  // namespace

// Neighbouring segments share a point, so a start post is made for the first segment alone and
// each segment adds the post at its end. Three marked points thus get three posts, not four. Old
// parts are not removed here; RebuildRailing does that beforehand.
void RebuildStraightRailing(ObjectRecord* railing) {
  bool firstRun = true;
  for (const OutlinePoint* p = railing->firstPoint; p && p->next; p = p->next) {
    const OutlinePoint* q = p->next;
    float a[3], b[3], length;
    BaseOf(p, a);
    BaseOf(q, b);
    const float angle = PolarFromPoints(a[0], a[2], b[0], b[2], &length);
    if (firstRun && (p->flags & kRailingPostBit)) Post(railing, a, angle);
    firstRun = false;
    BuildStraightRailSection(a, b, angle, railing, railing->kindValues[0], railing->kindValues[1]);
    if (q->flags & kRailingPostBit) Post(railing, b, angle);
  }
}

// Balusters along one chord (x and z) of a curved run, carrying the walked distance on.
void PlaceBalustersAlongChord(ObjectRecord* railing, const float* from, const float* to) {
  if (!railing || !from || !to) return;
  StairBuildState& st = TheStairBuildState();
  SpacingWalk& walk = st.spacingWalk;
  // A walk never set from a railing's spacing (no design settings to measure it in) would never
  // move on along the chord.
  if (!(walk.spacing > 0.0f)) return;
  float c;
  const float angle = PolarFromPoints(from[0], from[2], to[0], to[2], &c);
  float along = 0.0f;
  while (c > 0.0f && RoomForMoreParts(railing)) {
    // `need` is what remains to the next baluster, counting distance left over from earlier
    // chords. With spacing 10, 4 already walked and a chord of 25, balusters fall at 6 and 16, and
    // the remaining 9 is carried into the next chord.
    const float need = walk.spacing - walk.walked;
    if (c < need) {
      walk.walked += c;
      return;
    }
    along += need;
    float at[3];
    PointAlong(from, angle, along, 0.0f, at);
    // On elevations the height runs evenly from one end's to the other's; else the chord's start
    // holds it.
    const float y = !CurrentBuildersProfile().railingsOnElevations ? from[1]
                    : st.runStartY == st.runEndY
                        ? st.runEndY
                        : st.runStartY + (st.runEndY - st.runStartY) * st.runDistance / st.runLength;
    AddCurvedRailingBaluster(railing, at[0], y, at[2], angle);
    // Moved on after the baluster is placed, so the one placed at run distance 0 takes the start
    // height.
    st.runDistance += walk.spacing;
    walk.placed = 0;
    c -= need;
    walk.walked = 0.0f;
  }
}

// The run values set here are read by PlaceBalustersAlongChord, so they must be in place before
// the first chord. The caller prepares the first-baluster mark and the spacing walk, unless the
// profile restarts the walk for each segment.
void SampleRailingEdge(ObjectRecord* railing, const OutlinePoint* p, const OutlinePoint* q) {
  // Without design settings no length can be measured and no part made.
  if (!railing || !p || !q || !ActiveSettings()) return;
  StairBuildState& st = TheStairBuildState();
  float base[3], end[3];
  BaseOf(p, base);
  BaseOf(q, end);
  st.runLength = PatchEdgeLength(p, q);
  st.runDistance = 0.0f;
  st.runStartY = base[1];
  st.runEndY = end[1];
  if (CurrentBuildersProfile().railingSpacingPerSegment) SetRailingDefaultPart(&st.spacingWalk, railing);
  const float dt = 1.0f / static_cast<float>(CurveSampleCount(8));
  const EdgeCubic cubic(p, q);
  float previous[3];
  cubic.At(0.0f, previous);
  // Adding `dt` repeatedly gathers rounding error, and the limit of 1.01 keeps the sample at the
  // end of the edge from being lost when `t` comes out slightly above 1.
  for (float t = dt; t <= 1.01f; t += dt) {
    float sample[3];
    cubic.At(t, sample);
    PlaceBalustersAlongChord(railing, previous, sample);
    for (int k = 0; k < 3; ++k) previous[k] = sample[k];
  }
  if (CurrentBuildersProfile().curvedSegmentEndPart)
    AddCurvedRailingBaluster(railing, q->position[0], st.runEndY, q->position[2], st.lastBalusterAngle);
}

namespace {

void BuildCurvedRailing(ObjectRecord* railing) {
  StairBuildState& st = TheStairBuildState();
  SetRailingDefaultPart(&st.spacingWalk, railing);
  // Without this mark the first baluster would be joined by rails to the last one of whatever was
  // built before. It is set once per railing, so rails run on across the points between edges.
  st.firstBaluster = 1;
  const OutlinePoint* last = railing->firstPoint;
  for (const OutlinePoint* p = railing->firstPoint; p && p->next; p = p->next) {
    const OutlinePoint* q = p->next;
    last = q;
    float base[3], length;
    BaseOf(p, base);
    if (p->flags & kRailingPostBit)
      Post(railing, base, PolarFromPoints(p->position[0], p->position[2], q->position[0], q->position[2], &length));
    // A sampler supplied by the profile takes the place of the default one and receives the same
    // arguments.
    const auto sample = CurrentBuildersProfile().railingEdgeSampler;
    (sample ? sample : SampleRailingEdge)(railing, p, q);
  }
  // The loop makes posts at segment starts, so the final point is left for here. It has no
  // following point, and its post takes its direction from the previous one.
  if (last && last != railing->firstPoint && (last->flags & kRailingPostBit) && last->prev) {
    float base[3], length;
    BaseOf(last, base);
    Post(railing, base,
         PolarFromPoints(last->prev->position[0], last->prev->position[2], last->position[0], last->position[2],
                         &length));
  }
}

}  // namespace

void RebuildRailing(ObjectRecord* railing) {
  // Anything turned away here keeps the parts it already has, because they are freed further down.
  // The level functions rely on the kind test, as they pass in every object they find.
  if (!railing || railing->kind != ObjectKind::Railing || railing->pointCount < 2 || railing->rows != 1 ||
      !ActiveDesign || !ActiveSettings() || !railing->firstPoint)
    return;
  // The subtype is worked out afresh on each rebuild, so adding or removing handles moves the
  // railing between the two paths.
  railing->subtype = HasHandles(railing) ? kSubtypeCurvedRailing : kSubtypeStraightRailing;
  StairBuildScope build;
  BusyScope busy;
  FreeGeneratedParts(railing);
  if (railing->subtype == kSubtypeStraightRailing) {
    if (const auto straight = CurrentBuildersProfile().straightRailingStep) straight(railing);
    else RebuildStraightRailing(railing);
  } else
    BuildCurvedRailing(railing);
}

// A hidden level is passed over entirely, which leaves the parts of its railings as they were.
void RebuildRailingsOfLevel(LayerRecord* layer) {
  if (!layer || !layer->shown) return;
  for (ObjectRecord* o = layer->firstObject; o; o = o->next) RebuildRailing(o);
}

void RebuildAllRailings(LayerRecord* firstLayer) {
  for (LayerRecord* l = firstLayer; l; l = l->next) RebuildRailingsOfLevel(l);
}

// When a check fails the walk is left unchanged, so a walk with no spacing stays that way and
// PlaceBalustersAlongChord places nothing.
void SetRailingDefaultPart(SpacingWalk* walk, ObjectRecord* railing) {
  if (!walk || !railing || railing->kind != ObjectKind::Railing || !ActiveDesign || !ActiveSettings()) return;
  // A spacing of nothing (which the page never stores) would never move the walk on.
  const float spacing = PlanSpacing(railing->kindValues[1]);
  *walk = SpacingWalk{spacing, spacing, 0, 0};
}

// `a` and `b` are plan points, whereas `h` and `s` are still in design units and are converted
// here. Passing converted values would scale them twice.
void BuildStraightRailSection(const float* a, const float* b, float angle, ObjectRecord* railing, float h, float s) {
  if (!a || !b || !railing) return;
  const float height = PlanOf(h);
  const PartLook baluster = RailingBalusterLook(railing);
  AddStraightBalusters(railing, a, b, angle, height, PlanSpacing(s),
                       !CurrentBuildersProfile().straightBalustersFollowRun, baluster, baluster.colour);
  AddStraightRails(railing, a, b, angle, height, StairPartKind::Post,
                   BalusterOrRailLook(railing, RailLook(railing)));
}

void AddCurvedRailingBaluster(ObjectRecord* railing, float x, float y, float z, float angle) {
  if (!railing || !railing->firstPoint || !RoomForMoreParts(railing)) return;
  const RGB16 pen = railing->firstPoint->colourA;
  // Half a unit is added to the stored height before conversion, so a height of 36 is built as
  // 36.5; straight sections use the height without it.
  AddRailBaluster(railing, x, y, z, angle, PlanOf(railing->kindValues[0] + 0.5f),
                  RailingBalusterLook(railing), pen, BalusterOrRailLook(railing, RailLook(railing)), pen, true,
                  CurrentBuildersProfile().curvedRailingRailKind);
}

// Joins the new baluster to the previous one through the shared build state, so the first-baluster
// mark must be set before a new edge begins. With `keep` at 0 the baluster is left out but its
// rails are still made.
void AddDeckEdgeBaluster(ObjectRecord* owner, float x, float y, float z, float angle, float height,
                         int32_t material, int32_t colour, int16_t colour3, const ValuePair* pair, uint8_t keep) {
  if (!owner || !pair || !ActiveSettings() || !RoomForMoreParts(owner)) return;
  const RGB16 c = UnpackColour(colour, colour3);
  const PartLook rail = RailLook(owner);
  AddRailBaluster(owner, x, y, z, angle, PlanOf(height), {material, c, *pair}, c, rail, rail.colour, keep != 0,
                  StairPartKind::Rail);
}

void BuildDeckEdgeRailSection(const float* start, const float* end, float angle, ObjectRecord* owner, float height,
                              float spacing, int32_t material, int32_t colour, int16_t colour3,
                              const ValuePair* pair) {
  if (!start || !end || !owner || !pair || !ActiveSettings()) return;
  const RGB16 c = UnpackColour(colour, colour3);
  const float h = PlanOf(height);
  // `level` is true here, so every baluster stands at the height of `start`.
  AddStraightBalusters(owner, start, end, angle, h, PlanSpacing(spacing), true, {material, c, *pair}, c);
  AddStraightRails(owner, start, end, angle, h, DeckCurvedOutline ? StairPartKind::Rail : StairPartKind::Post,
                   RailLook(owner));
}
