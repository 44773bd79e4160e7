// Straight staircases: one flight of evenly spaced treads along every edge of the walking line
// and a landing one riser high at every corner. The flight builder also makes the steps of decks.
#include "builders/generated_parts.h"
#include "builders/stair_parts.h"
#include "builders/stair_services.h"
#include "builders/staircase_builder.h"
#include "core/geometry/curve_rows.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/program/profile/builders.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Stringers and landing boards stand this far outside the tread edges, which keeps their faces out
// of the plane of the tread ends.
constexpr float kSideGap = 0.1f;
// Up is towards smaller y throughout, so adding this to a tread's y lowers the edge of a stringer
// or board below the walking surface.
constexpr float kBelowTread = 3.0f;
constexpr float kRailInset = 5.0f;
constexpr float kFallbackRiser = 15.0f;

bool IsDeck(const ObjectRecord* o) { return o->kind == ObjectKind::Deck; }

void Copy3(const float* from, float* to) {
  for (int k = 0; k < 3; ++k) to[k] = from[k];
}

}  // namespace

// p and q are the left and right ends of the near edge, l and r those of the far edge. The tread
// is built from the current st.rise, which then moves up one riser, so calls must come in climbing
// order.
void BuildFlightTread(const FlightParts& f, const float* p, const float* q, const float* l, const float* r) {
  StairBuildState& st = TheStairBuildState();
  const float riser = f.riser > 0.0f ? f.riser : kFallbackRiser;
  const float a = st.rise;
  const float corners[12] = {p[0], 0, p[2], q[0], 0, q[2], r[0], 0, r[2], l[0], 0, l[2]};
  // A closed step fills the whole riser, an open one just its top quarter. With y0 0, rise 32 and
  // riser 16 the top is at -48, and the underside at -32 when closed or -44 when open.
  const float low = f.y0 - (f.open ? a + 0.75f * riser : a);
  const float high = f.y0 - a - riser;
  const float lower[4] = {low, low, low, low};
  const float upper[4] = {high, high, high, high};
  if (ObjectRecord* tread =
          AddPrismPart(f.owner, corners, 4, lower, upper, StairPartKind::Tread, -1, f.tread, f.tread.colour))
    SettleTreadBounds(tread);
  // Raised before the balusters are made, so they are given the height of this tread's top and not
  // of its underside.
  st.rise += riser;
  const uint8_t first = st.firstStep;
  const float pa[3] = {p[0], f.y0, p[2]}, la[3] = {l[0], f.y0, l[2]};
  const float qa[3] = {q[0], f.y0, q[2]}, ra[3] = {r[0], f.y0, r[2]};
  if (f.handrails[0] == 1)
    BuildTreadBalusters(f.owner, pa, la, 1, st.rise, riser, f.handrailHeight, f.baluster, f.baluster.colour,
                        &st.firstStep, st.lastStep != 0, f.newel);
  // The left side gets a pointer to st.firstStep and may change it. The saved value is put back so
  // that the right side starts from the same state.
  if (f.handrails[1] == 1) {
    st.firstStep = first;
    BuildTreadBalusters(f.owner, qa, ra, 0, st.rise, riser, f.handrailHeight, f.baluster, f.baluster.colour,
                        &st.firstStep, st.lastStep != 0, f.newel);
  }
}

// a and b are the start and end of the flight on the rail's own side, c and d the same on the
// opposite side. The rail is inset from a towards c and from b towards d, so swapping the pairs
// makes the other side's rail.
void BuildFlightHandrail(const FlightParts& f, const float* a, const float* b, const float* c, const float* d,
                         float h1, float h2) {
  const float drop = PlanOf(f.handrailHeight - 8.0f);
  float l1, l2;
  const float acrossA = PolarFromPoints(a[0], a[2], c[0], c[2], &l1);
  const float acrossB = PolarFromPoints(b[0], b[2], d[0], d[2], &l2);
  float ea[3], eb[3];
  PointAlong(a, acrossA, kRailInset, a[1], ea);
  PointAlong(b, acrossB, kRailInset, b[1], eb);
  const bool framing = FramingPhaseOn();
  const float half = framing ? 5.0f : 2.0f;
  float w1x, w1z, w2x, w2z;
  OffsetByPolar(acrossA, half, &w1x, &w1z);
  OffsetByPolar(acrossB, half, &w2x, &w2z);
  const float corners[12] = {ea[0] + w1x, 0, ea[2] + w1z, eb[0] + w2x, 0, eb[2] + w2z,
                             eb[0] - w2x, 0, eb[2] - w2z, ea[0] - w1x, 0, ea[2] - w1z};
  const float y = b[1];
  // In the framing phase the handrail gives way to a flat plate 2.5 thick at the level of b, and
  // the heights h1 and h2 play no part.
  if (framing) {
    const float lower[4] = {y, y, y, y};
    const float upper[4] = {y - 2.5f, y - 2.5f, y - 2.5f, y - 2.5f};
    AddPrismPart(f.owner, corners, 4, lower, upper, StairPartKind::Post, -1, kFramingLook, kNoColour);
    return;
  }
  // h1 is the top of the first tread and h2 that of the last, so one more riser at the far end
  // makes the rail as steep as the stairs. Five risers of 16 from rise 0 give h1 16 and h2 80: the
  // rail climbs from 16 to 96, which is 80 over five runs.
  const float lowA = y - h1 - drop, lowB = y - h2 - drop - f.riser;
  const float lower[4] = {lowA, lowB, lowB, lowA};
  const float upper[4] = {lowA - 2, lowB - 2, lowB - 2, lowA - 2};
  // Where balusters and rails share one look, the handrail takes the flight's baluster look (a
  // deck's steps pass their own).
  const PartLook rail = CurrentBuildersProfile().stairPartsInMaterial2
                            ? f.baluster
                            : PartLook{f.owner->material5, f.owner->colour5, f.owner->valuePairs[3]};
  AddPrismPart(f.owner, corners, 4, lower, upper, StairPartKind::Post, RailPieceSubtype(), rail, f.baluster.colour);
}

namespace {

// A stringer or soffit of the owner: painted like its first outline point (a deck's: its
// material 1, pair 5 and pen colour) and appended.
void AppendFlightOutline(ObjectRecord* owner, ObjectRecord* part) {
  if (IsDeck(owner))
    PaintPart(part, {owner->material1, owner->penColour, owner->valuePairs[4]});
  else
    PaintLikeFirstPoint(part, owner->firstPoint);
  AppendGeneratedPart(owner, part);
}

// The list gives access by index from the back, which the soffit needs. The pointers are borrowed
// and hold just as long as the outline they come from.
std::vector<const OutlinePoint*> PointsOf(const ObjectRecord* o) {
  std::vector<const OutlinePoint*> v;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) v.push_back(p);
  return v;
}

// Positions are copied into a new outline, so points of both stringers can be mixed without
// touching either of them.
void AddSoffitOutline(ObjectRecord* owner, const std::vector<const OutlinePoint*>& points) {
  std::vector<float> xyz;
  for (const OutlinePoint* p : points) xyz.insert(xyz.end(), p->position, p->position + 3);
  if (ObjectRecord* part = MakeFlatOutline(xyz.data(), static_cast<int32_t>(points.size()), StairPartKind::Stringer))
    AppendFlightOutline(owner, part);
}

}  // namespace

// Makes the treads, then both stringers, the soffit between them and the handrails. L0 and R0 are
// inputs and outputs: they come in as the start of the flight and leave as its end, where
// BuildStairLanding takes over. st.rise and st.stringerRise carry the height climbed so far from
// one flight to the next.
void BuildStraightFlight(ObjectRecord* owner, float* L0, const float* L1, float* R0, const float* R1, float total,
                         float y0, float riser, float depth, int32_t leftHandrail, int32_t rightHandrail,
                         float handrailHeight, int32_t treadMaterial, int32_t treadColour, int16_t treadColour3,
                         int32_t balusterMaterial, int32_t balusterColour, int16_t balusterColour3, uint8_t skirt,
                         const ValuePair* treadPair, const ValuePair* balusterPair, int32_t newelMaterial,
                         int32_t newelColour, int16_t newelColour3, const ValuePair* newelPair, int32_t flightIndex) {
  if (!owner || !L0 || !L1 || !R0 || !R1 || !treadPair || !balusterPair || !newelPair || !ActiveDesign ||
      !ActiveSettings() || !owner->firstPoint)
    return;
  StairBuildState& st = TheStairBuildState();
  float d = PlanOf(depth);
  // Written as a negated comparison so that a depth that is no number also becomes 1; an infinite
  // one is caught by the finite check below.
  if (!(d > 0.0f)) d = 1.0f;
  const float r = PlanOf(riser);
  // Corners or heights that are no numbers (damaged stored values) give no flight: its treads and
  // stringers would be nothing but such corners.
  for (const float* c : {static_cast<const float*>(L0), L1, static_cast<const float*>(R0), R1})
    if (!std::isfinite(c[0]) || !std::isfinite(c[1]) || !std::isfinite(c[2])) return;
  if (!std::isfinite(d) || !std::isfinite(r) || !std::isfinite(total) || !std::isfinite(y0)) return;
  float lenL, lenR;
  const float angleL = PolarFromPoints(L0[0], L0[2], L1[0], L1[2], &lenL);
  const float angleR = PolarFromPoints(R0[0], R0[2], R1[0], R1[2], &lenR);
  float endL[3], endR[3], length;
  // The shorter edge sets the length and the longer one is cut to match, so the flight ends at the
  // inner side of the corner. What remains of the longer edge becomes a side of the landing.
  if (lenR <= lenL) {
    length = lenR;
    Copy3(R1, endR);
    PointAlong(L0, angleL, lenR, L0[1], endL);
  } else {
    length = lenL;
    Copy3(L1, endL);
    PointAlong(R0, angleR, lenL, R0[1], endR);
  }
  // Rounds to the nearest whole number of treads. A length of 107 with depth 25 gives 4.28 + 0.5,
  // so 4 treads with a run of 26.75; anything under half a depth gives none.
  const double treads = static_cast<double>(length) / d + 0.5;
  if (!(treads >= 1.0)) {
    // Too short for a tread: the landing that follows adds the riser back.
    st.rise -= r;
    return;
  }
  // Each tread is a part of the owner: a flight has no more treads than one owner may have parts,
  // which bounds its stringers' points too.
  const int32_t m = treads > kMostPartsOfOneOwner ? kMostPartsOfOneOwner : static_cast<int32_t>(treads);
  const float run = length / static_cast<float>(m);
  // Taken before the loop, since each tread moves st.rise on and the handrail needs the height of
  // the first one.
  const float h1 = st.rise + r;
  const FlightParts f{owner,
                 y0,
                 r,
                 handrailHeight,
                 {leftHandrail, rightHandrail},
                 {treadMaterial, UnpackColour(treadColour, treadColour3), *treadPair},
                 {balusterMaterial, UnpackColour(balusterColour, balusterColour3), *balusterPair},
                 {newelMaterial, UnpackColour(newelColour, newelColour3), *newelPair},
                 owner->age == 0.0f};
  // The near edge of the next tread. The loop copies each far edge into it, so neighbouring treads
  // share their corners exactly, and after the loop it holds the end of the last tread built.
  float pl[3] = {L0[0], y0, L0[2]}, pr[3] = {R0[0], y0, R0[2]};
  // The height is tested before a tread is added, so the climb can end before m is reached. From
  // rise 0 with riser 16 and total 64, treads start at 0, 16, 32, 48 and 64, five at most.
  for (int32_t j = 1; j <= m && st.rise <= total; ++j) {
    float lj[3], rj[3];
    PointAlong(L0, angleL, static_cast<float>(j) * run, y0, lj);
    PointAlong(R0, angleL, static_cast<float>(j) * run, y0, rj);
    // Mirrors the two ways the loop can end, so lastStep is set before the final tread of the last
    // run is built and its balusters can take account of it.
    if (st.lastRun && (st.rise + r > total || j == m)) st.lastStep = 1;
    // A profile may supply its own tread step. It has to raise st.rise as BuildFlightTread does,
    // because the loop test and the handrail's end height read it.
    if (const auto tread = CurrentBuildersProfile().flightTreadStep) tread(f, pl, pr, lj, rj);
    else BuildFlightTread(f, pl, pr, lj, rj);
    Copy3(lj, pl);
    Copy3(rj, pr);
  }
  // Both stringers start from the same rise.
  const float startRise = st.stringerRise;
  const float startL[3] = {L0[0], y0, L0[2]}, startR[3] = {R0[0], y0, R0[2]};
  int32_t countL = 0, countR = 0;
  ObjectRecord* left = BuildFlightStringer(owner, startL, angleL, run, r, total, y0, m, flightIndex, skirt, 1, &countL);
  // The left stringer has moved the value up by its treads plus one riser; without the reset the
  // right one would start that much higher. The value the right one leaves behind is the start for
  // the next flight.
  st.stringerRise = startRise;
  ObjectRecord* right =
      BuildFlightStringer(owner, startR, angleR, run, r, total, y0, m, flightIndex, skirt, 0, &countR);
  if (left && right) BuildFlightSoffit(owner, left, right, countL, countR, flightIndex);
  const bool framing = FramingPhaseOn();
  const auto handrail = CurrentBuildersProfile().flightHandrailStep ? CurrentBuildersProfile().flightHandrailStep
                                                                     : BuildFlightHandrail;
  // pl and pr are now the far edge of the last tread, so the rail ends there even when the height
  // stopped the flight early. The framing phase makes both sides whatever the handrail settings
  // say.
  if (leftHandrail == 1 || framing) handrail(f, startL, pl, startR, pr, h1, st.rise);
  if (rightHandrail == 1 || framing) handrail(f, startR, pr, startL, pl, h1, st.rise);
  // Moved last, since the treads and stringers above are measured from the old start. The y values
  // are left alone; BuildStairLanding sets them.
  L0[0] = endL[0];
  L0[2] = endL[2];
  R0[0] = endR[0];
  R0[2] = endR[2];
}

// Builds one side of the flight as a flat outline: along the top from the start to the last tread,
// then back underneath. The closing lower points come last and their number goes to count, which
// is how BuildFlightSoffit finds them. The stringer returned already belongs to the owner.
ObjectRecord* BuildFlightStringer(ObjectRecord* owner, const float* start, float angle, float run, float riser,
                                  float total, float y0, int32_t treads, int32_t flightIndex, uint8_t skirt, int side,
                                  int32_t* count) {
  // Cleared first, so every failure reports no lower points and no soffit can be built from them.
  if (count) *count = 0;
  if (!owner || !start) return nullptr;
  StairBuildState& st = TheStairBuildState();
  const bool deck = IsDeck(owner);
  float ox, oz;
  OffsetByPolar(side == 1 ? angle + kRightAngle : angle - kRightAngle, kSideGap, &ox, &oz);
  // Appends a point j runs from the start along the flight, pushed sideways by the gap, at the
  // absolute height y.
  auto at = [&](int32_t j, float y, std::vector<float>& out) {
    float dx, dz;
    OffsetByPolar(angle, static_cast<float>(j) * run, &dx, &dz);
    out.insert(out.end(), {start[0] + ox + dx, y, start[2] + oz + dz});
  };
  // Kept apart from st.stringerRise, which the loop below advances; walking must go on measuring
  // from the start of the flight.
  const float s0 = st.stringerRise;
  const bool later = flightIndex > 0;
  const float e = later && !skirt ? 1.0f : 0.0f;
  // The y of the top of tread j. With y0 0, start rise 0 and riser 16, walking(3) is -48.
  auto walking = [&](int32_t j) { return y0 - s0 - static_cast<float>(j) * riser; };
  // A notched stringer gets two points per tread, following the steps just below their tops. The
  // other form is a straight slope from walking(1) to one riser above the last tread, so its top
  // edge rises one riser per run.
  const bool notched = owner->penStyle == 0 || deck;
  std::vector<float> points;
  at(0, y0 + e * riser, points);
  if (!notched) at(0, walking(1), points);
  int32_t last = 0;
  // Stops on the same height test as the tread loop, so the stringer covers the treads that were
  // built and no more.
  for (int32_t j = 1; j <= treads && st.stringerRise <= total; ++j) {
    if (notched) {
      at(j - 1, walking(j) + kBelowTread, points);
      at(j, walking(j) + kBelowTread, points);
    }
    last = j;
    st.stringerRise += riser;
  }
  if (!notched) at(last, walking(last) - riser, points);
  int32_t lower = 0;
  // Without a skirt the underside ends in one point for a later flight. A first flight has two, or
  // three when fillStyle is set, it has three or more treads and the owner is no deck. With a
  // skirt the outline drops straight to y0 and the count stays 0.
  if (!skirt) {
    at(last, walking(last) + riser, points);
    lower = 1;
    if (!later) {
      if (owner->fillStyle != 0 && treads >= 3 && !deck) {
        at(2, -s0 - riser, points);
        at(2, -s0, points);
        lower = 3;
      } else {
        at(1, deck ? y0 : -s0, points);
        lower = 2;
      }
    }
    if (!deck) points[1] = later ? -s0 + riser : -s0;
  } else {
    at(last, y0, points);
  }
  // Counts the riser of the landing that follows, which keeps this in step with st.rise: five
  // treads of 16 leave 96 here, and st.rise goes from 80 to 96 in BuildStairLanding.
  st.stringerRise += riser;
  ObjectRecord* stringer = MakeFlatOutline(points.data(), static_cast<int32_t>(points.size() / 3),
                                           StairPartKind::Stringer);
  if (!stringer) return nullptr;
  AppendFlightOutline(owner, stringer);
  if (count) *count = lower;
  return stringer;
}

// Closes the underside by joining the last points of both stringers. Unequal counts mean that the
// two sides took different shapes and cannot be paired. Decks, skirted stairs and stairs with open
// treads get none.
void BuildFlightSoffit(ObjectRecord* owner, const ObjectRecord* left, const ObjectRecord* right, int32_t leftCount,
                       int32_t rightCount, int32_t flightIndex) {
  if (!owner || !left || !right || leftCount != rightCount || leftCount <= 0 || IsDeck(owner) ||
      owner->facingFlag != 0 || owner->age == 0.0f)
    return;
  const std::vector<const OutlinePoint*> l = PointsOf(left), r = PointsOf(right);
  const size_t count = static_cast<size_t>(leftCount);
  if (l.size() <= count || r.size() <= count) return;
  // A later flight has one lower point per side, so the sheet runs from there back to the first
  // point of each stringer.
  if (count == 1) {
    AddSoffitOutline(owner, {l.back(), l.front(), r.front(), r.back()});
    return;
  }
  // Must agree with the case in which BuildFlightStringer adds three lower points. The underside
  // then splits in two: with 12 points per side, the slope uses points 9 and 10 and the base 10
  // and 11.
  const bool longBase = flightIndex == 0 && owner->fillStyle != 0 && count >= 3;
  const size_t sloped = longBase ? count - 1 : count;
  std::vector<const OutlinePoint*> under;
  for (size_t i = l.size() - count; i < l.size() - count + sloped; ++i) under.push_back(l[i]);
  // The right side is walked backwards so that the outline goes round without crossing itself. The
  // index is unsigned, so it is compared before it is lowered and stops at the first of the
  // counted points.
  for (size_t i = r.size() - count + sloped; i-- > r.size() - count;) under.push_back(r[i]);
  AddSoffitOutline(owner, under);
  if (longBase) AddSoffitOutline(owner, {l[l.size() - 2], l.back(), r.back(), r[r.size() - 2]});
}

// Fills the corner between two flights. L0 and R0 must be the ends left by BuildStraightFlight, L1
// and R1 the corner points, and u and v the same corners in the edge outlines. On return L0 and R0
// are the start of the next flight, and st.rise is one riser higher.
void BuildStairLanding(ObjectRecord* owner, float* L0, const float* L1, float* R0, const float* R1,
                       const OutlinePoint* u, const OutlinePoint* uNext, const OutlinePoint* v,
                       const OutlinePoint* vNext, float /*total*/, float y0) {
  if (!owner || !L0 || !L1 || !R0 || !R1 || !u || !uNext || !v || !vNext || !owner->firstPoint) return;
  StairBuildState& st = TheStairBuildState();
  const float width = PlanOf(owner->kindValues[0]);
  const float r = PlanOf(owner->kindValues[1]);
  float lenL, lenR, lenN;
  const float angleL = PolarFromPoints(L0[0], L0[2], L1[0], L1[2], &lenL);
  const float angleR = PolarFromPoints(R0[0], R0[2], R1[0], R1[2], &lenR);
  // The side with less edge left is the inner one. At a right-angled left turn with width 80,
  // edges of 100 and 180 leave 0 on the left and 80 on the right, so the left corner is the pivot.
  const bool leftTurn = lenL <= lenR;
  float q[4][3], exit[3];
  float angleN, outward, inward, along;
  if (leftTurn) {
    angleN = PolarFromPoints(u->position[0], u->position[2], uNext->position[0], uNext->position[2], &lenN);
    // The next flight starts square to its own direction, one width across from the inner corner.
    // The slab runs from the outer flight end over the outer corner and this point to the inner
    // corner, and the other branch mirrors it.
    PointAlong(L1, angleN - kRightAngle, width, y0, exit);
    Copy3(R0, q[0]);
    Copy3(R1, q[1]);
    Copy3(exit, q[2]);
    Copy3(L1, q[3]);
    outward = -kRightAngle;
    inward = kRightAngle;
    along = angleR;
  } else {
    angleN = PolarFromPoints(v->position[0], v->position[2], vNext->position[0], vNext->position[2], &lenN);
    PointAlong(R1, angleN + kRightAngle, width, y0, exit);
    Copy3(L0, q[0]);
    Copy3(L1, q[1]);
    Copy3(exit, q[2]);
    Copy3(R1, q[3]);
    outward = kRightAngle;
    inward = -kRightAngle;
    along = angleL;
  }
  const float a = st.rise;
  const bool open = owner->age == 0.0f;
  const bool skirt = owner->facingFlag != 0;
  const bool framing = FramingPhaseOn();
  const OutlinePoint* look = owner->firstPoint;
  // The slab, one tread high.
  {
    const float corners[12] = {q[0][0], 0, q[0][2], q[1][0], 0, q[1][2], q[2][0], 0, q[2][2], q[3][0], 0, q[3][2]};
    // The same heights as in BuildFlightTread, so the landing reads as one more step.
    const float low = y0 - (open ? a + 0.75f * r : a), high = y0 - a - r;
    const float lower[4] = {low, low, low, low};
    const float upper[4] = {high, high, high, high};
    if (ObjectRecord* slab = AddPrismPart(owner, corners, 4, lower, upper, StairPartKind::Tread, -1,
                                          {owner->material3, owner->colour3, owner->valuePairs[1]}, look->colourA))
      SettleTreadBounds(slab);
  }
  // The two outer side boards.
  if (!framing) {
    auto board = [&](const float* from, const float* to, float angle) {
      float sx, sz;
      OffsetByPolar(angle, kSideGap, &sx, &sz);
      const float corners[6] = {from[0] + sx, 0, from[2] + sz, to[0] + sx, 0, to[2] + sz};
      // The board's top lies 3 below the landing and its bottom two risers lower. With rise 64 and
      // riser 16 it spans 45 to 77 above y0, under a landing at 80. With a skirt it reaches down
      // to y0.
      const float low = skirt ? y0 : y0 - (a - r - kBelowTread), high = y0 - (a + r - kBelowTread);
      const float lower[2] = {low, low};
      const float upper[2] = {high, high};
      if (ObjectRecord* b = AddPrismPart(owner, corners, 2, lower, upper, StairPartKind::LandingBoard, -1,
                                         {look->materials[0], look->colourA, look->valuePairs[0]}, look->colourA))
        for (OutlinePoint* p = b->firstPoint; p; p = p->next) {
          p->materials[1] = look->materials[1];
          p->valuePairs[1] = look->valuePairs[1];
        }
    };
    board(q[0], q[1], along + outward);
    board(q[1], q[2], angleN + outward);
  }
  // Raised before the rails, which stand on the finished landing. After a flight too short for a
  // tread this also makes up for the riser taken off there.
  st.rise += r;
  float t1x, t1z, t2x, t2z;
  OffsetByPolar(along + inward, kRailInset, &t1x, &t1z);
  OffsetByPolar(angleN + inward, kRailInset, &t2x, &t2z);
  auto moved = [](const float* p, float dx, float dz, float y, float* out) {
    out[0] = p[0] + dx;
    out[1] = y;
    out[2] = p[2] + dz;
  };
  // Two runs meet at the outer corner. The first carries the corner post as its end post, so the
  // second is built without a start post and the corner gets just one.
  auto outerRuns = [&](float y, bool posts) {
    float a1[3], b1[3], a2[3], b2[3];
    moved(q[0], t1x, t1z, y, a1);
    moved(q[1], t1x + t2x / 2, t1z + t2z / 2, y, b1);
    moved(q[1], t1x + t2x, t1z + t2z, y, a2);
    moved(q[2], t2x, t2z, y, b2);
    BuildLandingRailRun(a1, b1, along, owner, posts, posts);
    BuildLandingRailRun(a2, b2, angleN, owner, false, posts);
  };
  if (!framing || !skirt) {
    // alignment holds the left handrail setting and kindValue the right one, so which of them is
    // the inner side depends on the turn.
    const int32_t inner = leftTurn ? owner->alignment : owner->kindValue;
    const int32_t outer = leftTurn ? owner->kindValue : owner->alignment;
    if (inner == 1) {
      float at[3];
      // The inner corner needs no rail, just a post. inward points off the slab here, so the
      // negated offsets bring the post onto it, by 5 / 1.5, about 3.3 units, from each direction.
      moved(q[3], -(t1x + t2x) / 1.5f, -(t1z + t2z) / 1.5f, y0 - st.rise, at);
      BuildPostFaces(at, along, owner, owner->kindValues[3] + 4.0f, 0, owner->material2,
                     PackedChannels(owner->colour2), static_cast<int16_t>(owner->colour2.blue), &owner->valuePairs[0]);
    }
    if (outer == 1) outerRuns(y0 - st.rise, true);
  } else {
    // Framing under a skirt starts from y0 and not from the landing, and st.rise as the height
    // brings it up to landing level.
    outerRuns(y0, false);
  }
  if (leftTurn) {
    Copy3(L1, L0);
    Copy3(exit, R0);
  } else {
    Copy3(exit, L0);
    Copy3(R1, R0);
  }
  L0[1] = R0[1] = y0;
}

// Sets evenly spaced uprights from a to b, a rail or plate along them, and a post at either end if
// asked. angle must be the direction from a to b, since the uprights are placed by it and not by
// the end points.
void BuildLandingRailRun(const float* a, const float* b, float angle, ObjectRecord* owner, bool startPost,
                         bool endPost) {
  if (!a || !b || !owner || !owner->firstPoint) return;
  const bool framing = FramingPhaseOn();
  const float hh = owner->kindValues[3];
  const float height = framing ? TheStairBuildState().rise : PlanOf(hh);
  float spacing = PlanOf(framing ? 16.0f : 6.0f);
  if (!(spacing > 0.0f)) spacing = 1.0f;
  float from[3], to[3];
  Copy3(a, from);
  Copy3(b, to);
  float startOffset = 0.0f, posts = 0.0f;
  if (startPost) {
    PointAlong(a, angle, 2.0f, a[1], from);
    startOffset = 4.0f;
    posts += 4.0f;
  }
  if (endPost) {
    PointAlong(b, angle, -2.0f, b[1], to);
    posts += 4.0f;
  }
  // Each post takes 4 units: its centre is moved in by 2 and another 4 come off the span. A run of
  // 100 with both posts leaves 96 between centres and a span of 88; at spacing 6 that makes 15
  // gaps of about 5.87.
  const float span = Distance2D(from[0], from[2], to[0], to[2]) - posts;
  const double gaps = static_cast<double>(span) / spacing + 0.5;
  // At least one gap, also for a negative span or one that is no number, so the division below has
  // a divisor; the upper limit bounds the loop and the conversion.
  const int32_t m = !(gaps >= 1.0) ? 1 : gaps > 100000.0 ? 100000 : static_cast<int32_t>(gaps);
  const float gap = span / static_cast<float>(m);
  const RGB16 pen = owner->firstPoint->colourA;
  const PartLook rail = BalusterOrRailLook(owner, {owner->material5, owner->colour5, owner->valuePairs[3]});
  // The last position falls at the end post, so it is skipped when there is one; otherwise an
  // upright closes the run.
  const int32_t shown = endPost ? m - 1 : m;
  for (int32_t i = 1; i <= shown; ++i) {
    float at[3];
    PointAlong(from, angle, static_cast<float>(i) * gap + startOffset, from[1], at);
    if (framing)
      AddSquarePart(owner, at[0], at[2], angle, 1.25f, 5.0f, at[1], at[1] - height, StairPartKind::Post, -1,
                    kFramingLook, pen);
    else
      AddSquarePart(owner, at[0], at[2], angle, 1.0f, 1.0f, at[1], at[1] - height, StairPartKind::Post,
                    RailPieceSubtype(), rail, pen);
  }
  float cx, cz;
  OffsetByPolar(angle - kRightAngle, framing ? 5.0f : 2.0f, &cx, &cz);
  const float corners[12] = {from[0] + cx, 0, from[2] + cz, to[0] + cx, 0, to[2] + cz,
                             to[0] - cx, 0, to[2] - cz, from[0] - cx, 0, from[2] - cz};
  // The framing plate lies at the foot of the uprights, 2.5 thick, while the handrail sits on top
  // of the balusters, 2 thick.
  if (framing) {
    const float lower[4] = {from[1], to[1], to[1], from[1]};
    const float upper[4] = {from[1] - 2.5f, to[1] - 2.5f, to[1] - 2.5f, from[1] - 2.5f};
    AddPrismPart(owner, corners, 4, lower, upper, StairPartKind::Post, -1, kFramingLook, pen);
  } else {
    const float lower[4] = {from[1] - height, to[1] - height, to[1] - height, from[1] - height};
    const float upper[4] = {from[1] - height - 2, to[1] - height - 2, to[1] - height - 2, from[1] - height - 2};
    AddPrismPart(owner, corners, 4, lower, upper, StairPartKind::Post, RailPieceSubtype(), rail, pen);
  }
  const int32_t colour = PackedChannels(owner->colour2);
  const auto third = static_cast<int16_t>(owner->colour2.blue);
  if (startPost) BuildPostFaces(from, angle, owner, hh + 4.0f, 0, owner->material2, colour, third, &owner->valuePairs[0]);
  if (endPost) BuildPostFaces(to, angle, owner, hh + 4.0f, 0, owner->material2, colour, third, &owner->valuePairs[0]);
}

// Discards the generated parts and builds them anew from the walking line, with a flight per edge
// and a landing between edges. A line of four points gives up to three flights and two landings,
// fewer if the total height is reached first.
void RebuildStraightStaircase(ObjectRecord* staircase) {
  if (!staircase || !ActiveDesign || !ActiveSettings() || !staircase->firstPoint) return;
  StairBuildScope build;
  BusyScope busy;
  StaircaseFieldScope fields(staircase);
  FreeGeneratedParts(staircase);
  ClearCurveHandles(staircase);
  StairBuildState& st = TheStairBuildState();
  const float total = fields.total();
  // The build state is shared by all the builders, so it must be reset here or heights and flags
  // of the previous staircase would carry over. firstStep is cleared after the first flight.
  st.firstStep = 1;
  st.lastRun = st.lastStep = 0;
  st.rise = 0.0f;
  st.stringerRise = 0.0f;
  const float half = PlanOf(staircase->kindValues[0] / 2);
  ObjectRecord* leftEdge = CreateOffsetOutlineObject(staircase, kSideLeft, half);
  ObjectRecord* rightEdge = CreateOffsetOutlineObject(staircase, kSideRight, half);
  const OutlinePoint* u = leftEdge ? leftEdge->firstPoint : nullptr;
  const OutlinePoint* v = rightEdge ? rightEdge->firstPoint : nullptr;
  // A flight needs an edge on both sides, so both outlines must exist with two points or more.
  // They are walked in step, one point each per flight.
  if (u && v && u->next && v->next) {
    const float y0 = u->position[1];
    float L0[3], L1[3], R0[3], R1[3];
    Copy3(u->position, L0);
    Copy3(u->next->position, L1);
    Copy3(v->position, R0);
    Copy3(v->next->position, R1);
    auto colour = [](RGB16 c) { return PackedChannels(c); };
    auto third = [](RGB16 c) { return static_cast<int16_t>(c.blue); };
    for (int32_t i = 0; u->next && v->next && st.rise < total; ++i) {
      if (!u->next->next) st.lastRun = 1;
      ObjectRecord* s = staircase;
      const PartLook b = BalusterOrRailLook(s, {s->material4, s->colour4, s->valuePairs[2]});
      BuildStraightFlight(s, L0, L1, R0, R1, total, y0, s->kindValues[1], s->kindValues[2], s->alignment,
                          s->kindValue, s->kindValues[3], s->material3, colour(s->colour3), third(s->colour3),
                          b.material, colour(b.colour), third(b.colour), s->facingFlag, &s->valuePairs[1],
                          &b.pair, s->material2, colour(s->colour2), third(s->colour2), &s->valuePairs[0],
                          i);
      st.firstStep = 0;
      // Advanced before the landing, so that u and v are the corner itself and their next points
      // give the direction of the following edge.
      u = u->next;
      v = v->next;
      // No landing follows the last edge or a finished climb. Otherwise the landing sets the new
      // L0 and R0, and the lines after it supply the far ends.
      if (u->next && v->next && st.rise < total) {
        BuildStairLanding(staircase, L0, L1, R0, R1, u, u->next, v, v->next, total, y0);
        Copy3(u->next->position, L1);
        Copy3(v->next->position, R1);
      }
    }
  }
  // The edges are helper outlines made for this build and not parts of the staircase. u and v
  // point into them, so they are released after the walk.
  FreeObject(leftEdge);
  FreeObject(rightEdge);
}
