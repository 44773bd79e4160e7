/*
 * Turns the outlines of decks, pathways, floors and excavations into generated parts owned by the
 * outline's object. Each rebuild first frees the old parts, then walks the outline edge by edge
 * and appends new faces, railings, flights or bands; only the floor refit rewrites parts in place.
 * A deck is checked first, since a step that no longer fits its side is freed, then gets fascias,
 * railings and flights in that order. Edges are sampled or cut on temporary copies, so the deck's
 * own points, which its steps refer to, stay as they are.
 */
#include "builders/structure_builders.h"

#include "builders/generated_parts.h"
#include "builders/stair_parts.h"
#include "builders/stair_state.h"
#include "builders/structure_services.h"
#include "builders/wall_attachments.h"
#include "core/program/builder_steps.h"
#include "core/geometry/curve_rows.h"
#include "core/kinds/derived_parts.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/kinds/polygon_factory.h"
#include "core/program/program_identity.h"
#include "core/program/profile/builders.h"
#include "core/text/units.h"
#include "platform/base/msgbox.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

// Set to 1 by RebuildDeck while the fascias and railings of a deck with curve handles are built,
// and back to 0 before its flights. It is shared global state, so an early return added between
// those two points would leave it set.
uint8_t DeckCurvedOutline = 0;

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr int32_t kDeckRailingBit = 1;
constexpr int32_t kDeckToGroundBit = 4;
constexpr int32_t kDeckPostBit = 32;
constexpr float kFasciaDepth = 12.0f;   // plan units under the deck surface
constexpr float kStepEndMargin = 5.0f;  // plan units kept free at a step's ends
// The deck's fixed sizes, in inches: the riser a flight aims at, the tread depth and how far a
// post stands above its railing.
constexpr float kDeckRiserInches = 7.0f;
constexpr float kDeckTreadInches = 10.0f;
constexpr int32_t kMostDeckRisers = 1000;  // a flight of 1,000 risers climbs 178 m
constexpr float kPostAboveRailingInches = 4.0f;
constexpr int16_t kEdgedPathwayStyle = 2;
constexpr float kPavingDrop = 2.0f;  // plan units below the pathway's line
constexpr float kExcavationBandHeight = 1.0f;
constexpr int16_t kPavingBandKind = 23;

const char kStepsRemovedMessage[] =
    "A deck side was shortened, or a step was sized larger than the deck side, requiring one or more steps to be "
    "removed.";

// The kind must be tested before the cast, because kindData holds different things for different
// kinds: for floors and edgings below it is the head of a part list. Null and other kinds give
// null, so callers can pass any child.
OpeningData* StepOf(const ObjectRecord* o) {
  return o && o->kind == ObjectKind::Steps ? static_cast<OpeningData*>(o->kindData) : nullptr;
}

// The height is kept as the raw bits of a float in values[0]. A numeric conversion would be wrong:
// 36.0 is stored as the integer 1108344832. Copying values[0] from point to point therefore copies
// the height exactly.
float RailingHeight(const OutlinePoint* p) { return std::bit_cast<float>(p->values[0]); }

// from + polar(angle, distance) in the plan, at the given y.
void Along(const float* from, float angle, float distance, float y, float* out) {
  float dx, dz;
  OffsetByPolar(angle, distance, &dx, &dz);
  out[0] = from[0] + dx;
  out[1] = y;
  out[2] = from[2] + dz;
}

// One non-zero handle component on one point is enough, so a deck with a single bent edge takes
// the curved path for its whole outline.
bool HasCurvedEdge(const ObjectRecord* o) {
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
    for (int k = 0; k < 3; ++k)
      if (p->inHandle[k] != 0.0f || p->outHandle[k] != 0.0f) return true;
  return false;
}

// Every edge in order and then the closing edge from the last point to the first.
template <typename Edge>
void ForEachClosedEdge(ObjectRecord* o, Edge edge) {
  // The closed flag is not consulted: the closing edge is visited even for an open outline. A
  // single point gives no edge, and two points give two, there and back.
  OutlinePoint* first = o->firstPoint;
  if (!first) return;
  OutlinePoint* p = first;
  // p->next is read again after the callback, so a callback that inserted points behind p would
  // have them visited as edges too. Code that inserts points uses its own loop and fetches the
  // next point first.
  for (; p->next; p = p->next) edge(p, p->next);
  if (p != first) edge(p, first);
}

// The steps of the deck standing on the edge that starts at p, nearest to p first (steps at the
// same distance in child order).
std::vector<ObjectRecord*> StepsOnEdge(const ObjectRecord* deck, const OutlinePoint* p) {
  std::vector<ObjectRecord*> steps;
  // A step belongs to an edge by the identity of its start point, not by position, so the points
  // of a copied outline do not match the steps of the original.
  for (ObjectRecord* c = deck->firstChild; c; c = c->next)
    if (const OpeningData* d = StepOf(c); d && d->hostPointA == p) steps.push_back(c);
  std::stable_sort(steps.begin(), steps.end(), [](const ObjectRecord* x, const ObjectRecord* y) {
    return StepOf(x)->centreFromA < StepOf(y)->centreFromA;
  });
  return steps;
}

// Gives every point of the part the look (two materials, two colours, two pairs).
void PaintPoints(ObjectRecord* part, int32_t material, RGB16 colour, ValuePair pair) {
  for (OutlinePoint* q = part->firstPoint; q; q = q->next) {
    q->materials[0] = q->materials[1] = material;
    q->colourA = q->colourB = colour;
    q->valuePairs[0] = q->valuePairs[1] = pair;
  }
}

// Null is accepted, so the result of a point lookup can be passed in directly.
void ZeroHandles(OutlinePoint* p) {
  if (!p) return;
  std::fill(p->inHandle, p->inHandle + 3, 0.0f);
  std::fill(p->outHandle, p->outHandle + 3, 0.0f);
}

}  // namespace

// ----- decks -----

int16_t FitDeckSteps(ObjectRecord* step) {
  const DesignSettings* s = ActiveSettings();
  OpeningData* data = StepOf(step);
  ObjectRecord* deck = step ? step->parent : nullptr;
  if (!s || !deck || !deck->layer || !data || !data->hostPointA || !data->hostPointB) return 0;
  const OutlinePoint* a = data->hostPointA;
  const OutlinePoint* b = data->hostPointB;
  float zero, side;
  const float limit = SegmentLengthWithMargin(a, b, &zero, &side);
  float w = data->width;
  // The width gives way before the position: with a limit of 100, a step 95 wide becomes 90,
  // leaving 5 at both ends.
  if (limit - 2 * kStepEndMargin < w) w = limit - 2 * kStepEndMargin;
  const float angle = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &side);
  float d = data->centreFromA;
  // A step overhanging A is moved until its near end is 5 from A: with w = 40 and d = 10, d
  // becomes 25. A step that already fits is left alone, even when it is closer to A than the
  // margin.
  if (d < w / 2) d = w / 2 + kStepEndMargin;
  // The same at the far end: with limit 100, w = 40 and d = 95, d becomes 75, so the step ends at
  // 95.
  if (limit < d + w / 2) d = limit - (w / 2 + kStepEndMargin);
  // A side shorter than the margins leaves no width for a step at all.
  if (w <= 0.0f || limit <= w || d < w / 2 || limit < d + w / 2) {
    // A design read back keeps its steps as they were stored; only an edit removes them.
    if (RestoringStoredDesign()) return 0;
    // The pointer is dead from here on, so a caller walking the children must have read next
    // before the call.
    FreeObject(step);
    return 1;
  }
  // The fitted values are stored only now, after the checks, so a step kept during a restore
  // retains its stored width and position.
  data->width = w;
  data->centreFromA = d;
  data->centreToB = side - d;
  OutlinePoint* first = step->firstPoint;
  OutlinePoint* second = first ? first->next : nullptr;
  if (!first || !second) return 0;
  // The step's own outline is just the stretch it covers on the side, laid at height 0: d = 50 and
  // w = 90 put its two points 5 and 95 from A.
  Along(a->position, angle, d - w / 2, 0.0f, first->position);
  Along(a->position, angle, d + w / 2, 0.0f, second->position);
  step->pointCount = 2;
  RecomputeObjectExtents(step);
  return 0;
}

int16_t CheckDeckSteps(ObjectRecord* deck) {
  if (!ActiveDesign || !ActiveSettings() || !deck || deck->kind != ObjectKind::Deck) return 0;
  int16_t removed = 0;
  for (ObjectRecord* c = deck->firstChild; c;) {
    ObjectRecord* next = c->next;  // the fitting may free c
    removed = static_cast<int16_t>(removed + FitDeckSteps(c));
    c = next;
  }
  // The count covers the whole deck, so the user sees one message however many steps were removed.
  if (removed != 0) {
    if (auto step = CurrentBuildersProfile().beforeRefitMessage) step();
    RaiseMessage(ProgramTitle, LookupUiText(kStepsRemovedMessage), MB_ICONINFORMATION | MB_TASKMODAL);
    RaiseObjectsChanged(deck, kChangeRepaintPlan);
  }
  return removed;
}

// Replaces a curved edge by straight pieces, inserting the samples between p and q in the object
// itself. Callers that must keep the curve pass a copy.
void SampleCurvedEdge(ObjectRecord* object, OutlinePoint* p, OutlinePoint* q) {
  if (!object || !p || !q || IsStraightEdge(p->outHandle, q->inHandle)) return;
  // At least two pieces, so a curve always gets a point off its chord's ends. With n = 4 the loop
  // adds three samples, at t = 0.25, 0.5 and 0.75; p and q themselves are the ends.
  const int32_t n = std::max<int32_t>(2, CurveStepCount());
  // The cubic is set up before the handles of p and q are cleared below, as they give it its
  // shape.
  const EdgeCubic cubic(p, q);
  OutlinePoint* after = p;
  for (int32_t i = 1; i < n; ++i) {
    float pos[3];
    cubic.At(static_cast<float>(i) / static_cast<float>(n), pos);
    OutlinePoint* sample = CreateOutlinePoint(9, 0, 0, nullptr, pos, nullptr, nullptr, object);
    if (!sample) break;
    // Samples inherit the railing and ground flags but not the post flag; otherwise a post would
    // stand at every sample instead of only at the real corners.
    sample->flags = p->flags & ~kDeckPostBit;
    sample->values[0] = p->values[0];
    if (!InsertOutlinePoint(sample, object, after)) {
      // A point that was not inserted belongs to no outline, so it is released here.
      std::free(sample);
      break;
    }
    after = sample;
  }
  // Only the two handles facing this edge are cleared; p's inHandle and q's outHandle shape the
  // neighbouring edges. This also happens after a failed insertion, leaving a coarser but still
  // straight-sided edge.
  std::fill(p->outHandle, p->outHandle + 3, 0.0f);
  std::fill(q->inHandle, q->inHandle + 3, 0.0f);
}

namespace {

// A straight piece's point behind `after` on the deck edge that starts at p: the start point's
// flags without those given and its railing height.
OutlinePoint* InsertEdgePoint(ObjectRecord* deck, const OutlinePoint* p, OutlinePoint* after, const float* at,
                              int32_t cleared) {
  OutlinePoint* point = CreateOutlinePoint(9, 0, 0, nullptr, at, nullptr, nullptr, deck);
  // On null the caller keeps its previous insertion point, so later points still go in at the
  // right place in the order.
  if (!point) return nullptr;
  point->flags = p->flags & ~cleared;
  point->values[0] = p->values[0];
  if (!InsertOutlinePoint(point, deck, after)) {
    std::free(point);
    return nullptr;
  }
  return point;
}

}  // namespace

// A curved edge is only sampled. A straight one is cut where its steps start and end: on an edge
// of 100 with a 20 wide step centred at 50, points go in at 40, without railing, and at 60, with
// the railing flag of p again.
void FlattenDeckEdge(ObjectRecord* deck, OutlinePoint* p, OutlinePoint* q) {
  if (!deck || !p || !q) return;
  if (!IsStraightEdge(p->outHandle, q->inHandle)) {
    SampleCurvedEdge(deck, p, q);
    return;
  }
  if (!CurrentBuildersProfile().deckEdgesCutAtSteps || !deck->firstChild) return;
  float length = 0;
  const float angle = PolarFromPoints(p->position[0], p->position[2], q->position[0], q->position[2], &length);
  OutlinePoint* after = p;
  bool first = true;
  float previousEnd = 0;
  // The steps must come in order of distance from p, because each new point is linked in behind
  // the last one.
  for (ObjectRecord* step : StepsOnEdge(deck, p)) {
    const OpeningData* d = StepOf(step);
    const float half = length < d->width ? length / 2 : d->width / 2;
    float at[3];
    if (!first) {
      // The end of a step is inserted only when the next step is reached, or after the loop for
      // the last one; previousEnd carries it over.
      Along(p->position, angle, previousEnd, p->position[1], at);
      if (OutlinePoint* e = InsertEdgePoint(deck, p, after, at, kDeckPostBit)) after = e;
    }
    // No railing from the step's start to its end.
    Along(p->position, angle, d->centreFromA - half, p->position[1], at);
    if (OutlinePoint* b = InsertEdgePoint(deck, p, after, at, kDeckPostBit | kDeckRailingBit)) after = b;
    previousEnd = d->centreFromA + half;
    first = false;
  }
  if (first) return;
  float at[3];
  Along(p->position, angle, previousEnd, p->position[1], at);
  InsertEdgePoint(deck, p, after, at, kDeckPostBit);
}

void FlattenDeckCurves(ObjectRecord* deck) {
  if (!deck || !deck->firstPoint) return;
  // A program profile may supply its own way of flattening an edge; the one above is the default.
  const auto own = CurrentBuildersProfile().flattenDeckEdge;
  const auto edge = own ? own : FlattenDeckEdge;
  OutlinePoint* p = deck->firstPoint;
  while (p->next) {
    OutlinePoint* next = p->next;  // taken before the new points go in after p
    edge(deck, p, next);
    p = next;
  }
  // The closing edge comes last. p is by now the original last point, and samples added behind it
  // land at the end of the list.
  if (deck->closed && p != deck->firstPoint) edge(deck, p, deck->firstPoint);
}

void SampleCurvedOutline(ObjectRecord* object) {
  if (!object || !object->firstPoint) return;
  OutlinePoint* p = object->firstPoint;
  while (p->next) {
    OutlinePoint* next = p->next;  // taken before the samples go in after p
    SampleCurvedEdge(object, p, next);
    p = next;
  }
  if (object->closed && p != object->firstPoint) SampleCurvedEdge(object, p, object->firstPoint);
}

void AddDeckEdgeFace(ObjectRecord* deck, const OutlinePoint* p, const OutlinePoint* q) {
  if (!deck || !p || !q) return;
  // On decks y grows downwards with the ground at 0, so adding goes down: a surface at y = -60
  // gets a fascia edge at -48, or at 0 when the edge reaches the ground. The start point alone
  // decides this for both ends.
  const float t = (p->flags & kDeckToGroundBit) ? 0.0f : p->position[1] + kFasciaDepth;
  const float row1[6] = {p->position[0], t, p->position[2], q->position[0], t, q->position[2]};
  const float row2[6] = {p->position[0], p->position[1], p->position[2],
                         q->position[0], q->position[1], q->position[2]};
  const float none[6] = {};
  ObjectRecord* face = MakeFacePart(row1, row2, none, none, deck->layer, ObjectKind::DeckEdgeFace);
  if (!face) return;
  PaintPoints(face, deck->material1, deck->penColour, deck->valuePairs[4]);
  AppendGeneratedPart(deck, face);
}

// Walks the curve in short straight pieces and places balusters by distance run, carrying the
// remainder from piece to piece so that the spacing does not restart at each one.
void BuildCurvedDeckRailing(ObjectRecord* deck, const OutlinePoint* p, const OutlinePoint* q) {
  const DesignSettings* s = ActiveSettings();
  if (!deck || !p || !q || !s) return;
  const StructureServices& services = TheStructureServices();
  float spacing = DesignToPlanPoints(deck->kindValues[1], s, 0);
  // Without a spacing only the first baluster stands.
  if (!(spacing > 0.0f)) spacing = FLT_MAX;
  const float r = RailingHeight(p);
  TheStairBuildState().firstBaluster = 1;
  const EdgeCubic cubic(p, q);
  // Eight times finer than the sampling of outlines, because lengths along the curve are measured
  // as the sum of these chords.
  const int32_t n = 8 * CurveStepCount();
  const float dt = 1.0f / static_cast<float>(n);
  float previous[3];
  cubic.At(0.0f, previous);
  // Starting with a full gap makes the first step 0, which puts a baluster exactly at p. Example
  // with spacing 10 and pieces of 7: after p the gap is 7, so the next baluster stands 3 into the
  // second piece and 4 is carried on.
  float gap = spacing;  // run since the last baluster: the first one stands at p
  int32_t stood = 0;
  for (int32_t i = 1;; ++i) {
    const float t = static_cast<float>(i) * dt;
    // The bound lies a little above 1 so that rounding in i * dt cannot drop the final sample at
    // q.
    if (t > 1.01f) break;
    const bool lastPiece = t + dt > 1.01f;
    float sample[3];
    cubic.At(t, sample);
    float left;
    const float beta = PolarFromPoints(previous[0], previous[2], sample[0], sample[2], &left);
    float base[3] = {previous[0], previous[1], previous[2]};
    // A spacing next to nothing would stand balusters without end: the deck's parts are capped,
    // and so are the steps, should a step ever add no part.
    if (!RoomForMoreParts(deck) || stood >= kMostPartsOfOneOwner) return;
    while (left > 0.0f && RoomForMoreParts(deck) && stood < kMostPartsOfOneOwner) {
      ++stood;
      const float step = spacing - gap;
      if (step <= left) {
        float x[3];
        Along(base, beta, step, previous[1], x);
        // On the last piece a baluster closer to q than one spacing is suppressed: the call is
        // still made at that point, but with the flag 0.
        const bool baluster =
            !lastPiece || Distance2D(x[0], x[2], q->position[0], q->position[2]) >= spacing;
        services.addDeckEdgeBaluster(deck, x[0], x[1], x[2], beta, r, deck->material3,
                                     PackedChannels(deck->colour3), static_cast<int16_t>(deck->colour3.blue),
                                     &deck->valuePairs[1], baluster ? 1 : 0);
        std::copy(x, x + 3, base);
        left -= step;
        gap = 0.0f;
      } else {
        // The last piece is finished with a call at q itself, again with the flag 0, so the run
        // ends on the corner and not at the last baluster.
        if (lastPiece)
          services.addDeckEdgeBaluster(deck, q->position[0], q->position[1], q->position[2], beta, r,
                                       deck->material3, PackedChannels(deck->colour3),
                                       static_cast<int16_t>(deck->colour3.blue), &deck->valuePairs[1], 0);
        gap += left;
        left = 0.0f;
      }
    }
    std::copy(sample, sample + 3, previous);
  }
}

// The parts go to the deck passed in, while p and q may come from its flattened copy. In that case
// no step matches p, and the edge is built as one run from p to q, the bare stretches being those
// without the railing flag.
void BuildDeckEdgeRailing(ObjectRecord* deck, const OutlinePoint* p, const OutlinePoint* q) {
  const DesignSettings* s = ActiveSettings();
  if (!deck || !p || !q || !s) return;
  const StructureServices& services = TheStructureServices();
  float side;
  const float angle = PolarFromPoints(p->position[0], p->position[2], q->position[0], q->position[2], &side);
  const float above = ConvertInchesToDesignUnits(kPostAboveRailingInches, s);
  const float r = RailingHeight(p);
  const float postHeight = r + above;
  auto post = [&](const float* at, float height) {
    services.buildPostFaces(at, angle, deck, height, 1, deck->material4, PackedChannels(deck->colour4),
                            static_cast<int16_t>(deck->colour4.blue), &deck->valuePairs[2]);
  };
  if (p->flags & kDeckPostBit) {
    // Two railings meet at a corner and the post must top the higher one. With 30 on this edge, 36
    // on the one before and 4 above, the post is 40 high, not 34. The first point's predecessor is
    // the last point, as the outline is closed.
    const OutlinePoint* before = p->prev ? p->prev : LastPoint(deck);
    float height = postHeight;
    if (before && (before->flags & kDeckRailingBit) && RailingHeight(before) + above > height)
      height = RailingHeight(before) + above;
    post(p->position, height);
  }
  // The post comes before this test, so a corner keeps its post even when its edge has no railing.
  if (!(p->flags & kDeckRailingBit)) return;
  if (!IsStraightEdge(p->outHandle, q->inHandle)) {
    BuildCurvedDeckRailing(deck, p, q);
    return;
  }
  // Handed on unconverted, in design units, unlike the curved railing, which converts the spacing
  // to plan units itself.
  const float spacing = deck->kindValues[1];
  auto run = [&](const float* from, const float* to) {
    services.buildDeckEdgeRailSection(from, to, angle, deck, r, spacing, deck->material3,
                                      PackedChannels(deck->colour3), static_cast<int16_t>(deck->colour3.blue),
                                      &deck->valuePairs[1]);
  };
  // The start of the next railing run: it jumps to the far end of each step, so the stretch in
  // front of a step stays open and the last run ends at q.
  float start[3] = {p->position[0], p->position[1], p->position[2]};
  for (ObjectRecord* step : StepsOnEdge(deck, p)) {
    const OpeningData* d = StepOf(step);
    const float half = side < d->width ? side / 2 : d->width / 2;
    float o1[3], o2[3];
    Along(p->position, angle, d->centreFromA - half, p->position[1], o1);
    Along(p->position, angle, d->centreFromA + half, p->position[1], o2);
    run(start, o1);
    // The end whose flight side has a handrail gets no deck post.
    if (OutlineInsideSide(deck) == 1) {
      // Which end belongs to optionA depends on the side the deck's inside lies on. BuildDeckSteps
      // swaps its two sides by the same test, so both places must change together.
      if (!d->optionB) post(o2, postHeight);
      if (!d->optionA) post(o1, postHeight);
    } else {
      if (!d->optionB) post(o1, postHeight);
      if (!d->optionA) post(o2, postHeight);
    }
    std::copy(o2, o2 + 3, start);
  }
  run(start, q->position);
}

void BuildDeckSteps(ObjectRecord* deck, const OutlinePoint* a, const OutlinePoint* b, ObjectRecord* step) {
  const DesignSettings* s = ActiveSettings();
  const OpeningData* data = StepOf(step);
  if (!deck || !a || !b || !s || !data) return;
  float h = PlanPointsToDesign(data->height, s, 0);
  // A flight cannot climb higher than the deck itself.
  if (h > deck->kindValues[0]) h = deck->kindValues[0];
  // Adding 0.5 before the cut to an integer picks the nearest whole number of risers: 30 inches
  // give 4.79, so 4 risers of 7.5 inches each.
  const double risers = static_cast<double>(h) / ConvertInchesToDesignUnits(kDeckRiserInches, s) + 0.5;
  // The range is checked before the cast, since converting a NaN or a value too large for int32_t
  // is undefined. The negated test sends NaN to one riser, which also keeps the division below
  // from dividing by zero.
  const int32_t n = !(risers >= 1.0) ? 1 : risers >= kMostDeckRisers ? kMostDeckRisers : static_cast<int32_t>(risers);
  const float riser = h / static_cast<float>(n);
  // The foot lies below the deck surface, hence the plus. A step lower than the deck ends above
  // the ground.
  const float footY = a->position[1] + DesignToPlanPoints(h, s, 0);
  const float tread = ConvertInchesToDesignUnits(kDeckTreadInches, s);
  const float treadPlan = DesignToPlanPoints(tread, s, 0);
  float side;
  const float angle = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &side);
  const float half = side < data->width ? side / 2 : data->width / 2;
  const float y = a->position[1];
  float p1[3], p2[3], q1[3], q2[3];
  Along(a->position, angle, data->centreFromA + half, y, p1);
  Along(a->position, angle, data->centreFromA - half, y, p2);
  // The flight runs out from the deck, away from its inside.
  const bool insideLeft = OutlineInsideSide(deck) == 1;
  // A quarter turn from the edge's direction, to the side opposite the deck's inside.
  const float out = insideLeft ? angle - kHalfPi : angle + kHalfPi;
  // One tread per riser: 4 risers with 10 inch treads reach 40 inches out from the edge.
  const float reach = static_cast<float>(n) * treadPlan;
  Along(p1, out, reach, y, q1);
  Along(p2, out, reach, y, q2);
  if (insideLeft) {
    // Both pairs are swapped together, so each foot point stays opposite its own top point and the
    // options keep matching the ends BuildDeckEdgeRailing uses.
    std::swap(p1, p2);
    std::swap(q1, q2);
  }
  StairBuildState& flight = TheStairBuildState();
  // This state is shared between builds, so it is set afresh for each flight and nothing is
  // carried over from the one before.
  flight.rise = 0.0f;
  flight.firstStep = 1;
  flight.lastStep = 0;
  flight.stringerRise = 0.0f;
  flight.lastRun = 1;
  auto third = [](RGB16 c) { return static_cast<int16_t>(c.blue); };
  TheStructureServices().buildStraightFlight(
      deck, q1, p1, q2, p2, -y, footY, riser, tread, data->optionA, data->optionB, RailingHeight(a), deck->material2,
      PackedChannels(deck->colour2), third(deck->colour2), deck->material3, PackedChannels(deck->colour3),
      third(deck->colour3), (a->flags & kDeckToGroundBit) != 0 ? 1 : 0, &deck->valuePairs[0], &deck->valuePairs[1],
      deck->material4, PackedChannels(deck->colour4), third(deck->colour4), &deck->valuePairs[2], 0);
  flight.firstStep = 0;
}

// Order matters: the old parts go first, then steps that no longer fit are removed, because the
// railings leave gaps for the remaining steps and the flights are built from their host points.
void RebuildDeck(ObjectRecord* deck) {
  if (!deck || deck->kind != ObjectKind::Deck) return;
  StairBuildScope build;
  FreeGeneratedParts(deck);
  CheckDeckSteps(deck);
  const bool curved = HasCurvedEdge(deck);
  DeckCurvedOutline = curved ? 1 : 0;
  // A curved deck's fascias follow the sampled edges of a copy that lives only for this.
  if (curved) {
    // If the copy cannot be made, the deck gets no fascias but its railings and flights are still
    // built.
    if (ObjectRecord* copy = DuplicateObject(deck, nullptr, nullptr, 0.0f, 0.0f, false, kCopyPlain)) {
      SampleCurvedOutline(copy);
      ForEachClosedEdge(copy, [&](OutlinePoint* p, OutlinePoint* q) { AddDeckEdgeFace(deck, p, q); });
      FreeObject(copy);
    }
  } else {
    ForEachClosedEdge(deck, [&](OutlinePoint* p, OutlinePoint* q) { AddDeckEdgeFace(deck, p, q); });
  }
  // A program whose deck edges are cut at their steps builds the railings along the flattened
  // edges of a copy: the stretch in front of each step carries none.
  ObjectRecord* flat = nullptr;
  if (CurrentBuildersProfile().deckEdgesCutAtSteps && deck->firstChild) {
    flat = DuplicateObject(deck, nullptr, nullptr, 0.0f, 0.0f, false, kCopyPlain);
    FlattenDeckCurves(flat);
  }
  // Without a flattened copy the railings follow the deck's own edges, and BuildDeckEdgeRailing
  // leaves the gaps at the steps itself.
  ObjectRecord* railed = flat ? flat : deck;
  ForEachClosedEdge(railed, [&](OutlinePoint* p, OutlinePoint* q) { BuildDeckEdgeRailing(deck, p, q); });
  if (flat) FreeObject(flat);
  DeckCurvedOutline = 0;
  for (ObjectRecord* c = deck->firstChild; c; c = c->next)
    if (const OpeningData* d = StepOf(c); d && d->hostPointA && d->hostPointB)
      BuildDeckSteps(deck, d->hostPointA, d->hostPointB, c);
}

// ----- pathways -----

ObjectRecord* BuildPavingBand(ObjectRecord* pathway) {
  if (!pathway || !pathway->firstPoint) return nullptr;
  // The line is widened with straight edges; the curve is computed again afterwards for pathways
  // whose kindValue is 0, and the others stay straight.
  ClearCurveHandles(pathway);
  if (!ActiveDesign || !ActiveSettings() || !ActiveDesign->firstFloor) return nullptr;
  if (!pathway->layer && !ActiveDesign->workingFloor) return nullptr;
  // The band is a copy of the line alone: the pathway's children stay with it.
  ObjectRecord* children = pathway->firstChild;
  pathway->firstChild = nullptr;
  ObjectRecord* copy = DuplicateObject(pathway, nullptr, nullptr, 0.0f, 0.0f, true, kCopyPlain);
  // The children are put back before the null test, so a failed copy does not lose them.
  pathway->firstChild = children;
  if (!copy) return nullptr;
  int32_t count = 0;
  for (const OutlinePoint* p = copy->firstPoint; p; p = p->next) ++count;
  copy->pointCount = count;
  ObjectRecord* band = ThickenOutline(copy, pathway->width, true);
  if (!band) return nullptr;
  if (pathway->kindValue == 0) {
    // Curved sides, straight ends: where one side turns into the other the handles are zero.
    ComputeCurveHandles(pathway);
    ComputeCurveHandles(band);
    // The band runs along one side and back along the other, m points each. A three-point pathway
    // gives six: points 2 and 3 bound the far end, 5 and 0 the near end.
    const int32_t m = band->pointCount / 2;
    if (band->firstPoint && m > 1) {
      ZeroHandles(PointAtIndex(band, m - 1));
      ZeroHandles(PointAtIndex(band, m));
      ZeroHandles(LastPoint(band));
      ZeroHandles(band->firstPoint);
    }
  }
  const OutlinePoint* look = pathway->firstPoint;
  band->penColour = band->fillColour = look->colourA;
  band->kind = kPavingBandKind;
  ComputeOutlineBounds(band);
  AssignRowValuesToPoints(band);
  ComputeOutlineBounds(pathway);
  AssignRowValuesToPoints(pathway);
  PaintPointsLike(band, look);
  // Shifted only after the look and bounds are set; the extents computed at the end take in the
  // lowered points.
  for (OutlinePoint* p = band->firstPoint; p; p = p->next) p->position[1] += kPavingDrop;
  UnlinkObject(band);
  band->kindPointer = pathway;
  RecomputeObjectExtents(band);
  return band;
}

// A pathway of the edged style first gets edging parts along both borders, and after them the
// paving band that every pathway receives.
void RebuildPathway(ObjectRecord* pathway) {
  if (!ActiveDesign || !ActiveSettings() || !pathway || pathway->kind != ObjectKind::Pathway) return;
  FreeGeneratedParts(pathway);
  if (pathway->fillStyle == kEdgedPathwayStyle) {
    ClearCurveHandles(pathway);
    // Each border lies half the width from the line: a pathway 40 wide is edged 20 to the left and
    // 20 to the right.
    ObjectRecord* sides[2] = {OffsetOpenOutline(pathway, pathway->width / 2, kSideLeft),
                              OffsetOpenOutline(pathway, pathway->width / 2, kSideRight)};
    // Done before the failure return below, so a pathway that cannot be edged is not left with
    // cleared handles.
    ComputeCurveHandles(pathway);
    if (!sides[0] || !sides[1]) {
      // A line that cannot be edged (a closed one) keeps no parts at all.
      FreeObject(sides[0]);
      FreeObject(sides[1]);
      return;
    }
    for (ObjectRecord* edging : sides) {
      ComputeCurveHandles(edging);
      edging->kind = ObjectKind::Edging;
      edging->rows = 1;
      RebuildEdgingParts(edging);
    }
    for (ObjectRecord* edging : sides) {
      for (ObjectRecord* part = static_cast<ObjectRecord*>(edging->kindData); part;) {
        // Read before the part is appended, since that links it into the pathway's list.
        ObjectRecord* next = part->next;
        AppendGeneratedPart(pathway, part);
        part = next;
      }
      // The parts now belong to the pathway. The list head is cleared so that freeing the
      // temporary edging does not take them along.
      edging->kindData = nullptr;
      FreeObject(edging);
    }
  }
  if (ObjectRecord* band = BuildPavingBand(pathway)) AppendGeneratedPart(pathway, band);
}

// ----- floors and excavations -----

namespace {

// The edge face of a floor along the edge from p to q: its top row on the edge, its bottom row
// the thickness t below, the edge's handles in both.
struct FloorEdgeRows {
  float row1[6], row2[6], in[6], out[6];
};
FloorEdgeRows FloorEdgeFaceRows(const OutlinePoint* p, const OutlinePoint* q, float t) {
  return {{p->position[0], p->position[1], p->position[2], q->position[0], q->position[1], q->position[2]},
          {p->position[0], p->position[1] - t, p->position[2], q->position[0], q->position[1] - t, q->position[2]},
          {p->inHandle[0], p->inHandle[1], p->inHandle[2], q->inHandle[0], q->inHandle[1], q->inHandle[2]},
          {p->outHandle[0], p->outHandle[1], p->outHandle[2], q->outHandle[0], q->outHandle[1], q->outHandle[2]}};
}

LayerRecord* FloorPartLayer(const ObjectRecord* floor) {
  return floor->layer ? floor->layer : ActiveDesign->workingFloor;
}

}  // namespace

void RebuildFloor(ObjectRecord* floor) {
  const DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !floor) return;
  LayerRecord* layer = FloorPartLayer(floor);
  // Freed before the thickness is tested, so a floor whose thickness was set to 0 loses its old
  // edge faces.
  FreeGeneratedParts(floor);
  const float thickness = floor->kindValues[2];
  if (!(thickness > 0.0f)) return;
  const float t = DesignToPlanPoints(thickness, s, 0);
  ForEachClosedEdge(floor, [&](OutlinePoint* p, OutlinePoint* q) {
    const FloorEdgeRows r = FloorEdgeFaceRows(p, q, t);
    ObjectRecord* face = MakeFacePart(r.row1, r.row2, r.in, r.out, layer, ObjectKind::DeckEdgeFace);
    if (!face) return;
    PaintPointsLike(face, p);
    AppendGeneratedPart(floor, face);
  });
}

// Moves the existing edge faces to the changed outline instead of making new ones. False means
// that nothing was altered and a full rebuild is needed; the first pass only checks, the second
// writes.
bool RefitFloorParts(ObjectRecord* floor) {
  const DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !floor) return false;
  const float thickness = floor->kindValues[2];
  if (!(thickness > 0.0f)) return false;
  // The parts must be the ones the rebuild made: one edge face per closed edge, in edge order.
  ObjectRecord* part = static_cast<ObjectRecord*>(floor->kindData);
  bool fits = part != nullptr;
  ForEachClosedEdge(floor, [&](OutlinePoint*, OutlinePoint*) {
    fits = fits && part && part->kind == ObjectKind::DeckEdgeFace && part->parent == floor && !part->layer &&
           part->rows == 2 && part->pointCount == 4 && !part->closed && !part->firstChild;
    if (part) part = part->next;
  });
  // A part left over means more faces than edges, and running out early has already cleared fits.
  // A floor with four corners thus needs exactly four faces; adding a fifth corner fails here.
  if (!fits || part) return false;
  // The owner's 3D items were made from the old parts: they go, as with a rebuild.
  RaiseObjectFreeing(floor);
  const float t = DesignToPlanPoints(thickness, s, 0);
  // The check walked this pointer to the end of the list, so it starts again from the head.
  part = static_cast<ObjectRecord*>(floor->kindData);
  ForEachClosedEdge(floor, [&](OutlinePoint* p, OutlinePoint* q) {
    const FloorEdgeRows r = FloorEdgeFaceRows(p, q, t);
    RefitFacePart(part, r.row1, r.row2, r.in, r.out, ObjectKind::DeckEdgeFace);
    PaintPointsLike(part, p);
    part = part->next;
  });
  return true;
}

// Makes one closed band from the whole outline, two rows one unit apart, where floors get a face
// per edge.
void RebuildExcavation(ObjectRecord* excavation) {
  if (!ActiveDesign || !ActiveSettings() || !excavation) return;
  FreeGeneratedParts(excavation);
  if (!(excavation->kindValues[2] > 0.0f)) return;
  std::vector<const OutlinePoint*> points;
  for (const OutlinePoint* p = excavation->firstPoint; p; p = p->next) points.push_back(p);
  // The band has two rows, so it holds twice the outline's points; hence half the limit.
  if (points.empty() || points.size() > static_cast<size_t>(kMaxOutlinePoints / 2)) return;
  const size_t n = points.size();
  // Flat x, y, z triples: the height of point 2 is at index 3 * 2 + 1 = 7.
  std::vector<float> row1(3 * n), row2(3 * n), in(3 * n), out(3 * n);
  for (size_t i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) {
      row1[3 * i + k] = row2[3 * i + k] = points[i]->position[k];
      in[3 * i + k] = points[i]->inHandle[k];
      out[3 * i + k] = points[i]->outHandle[k];
    }
  for (size_t i = 0; i < n; ++i) row2[3 * i + 1] -= kExcavationBandHeight;
  // The same handles are passed for both rows, so the two bend alike.
  ObjectRecord* band = CreatePolygonObject(row1.data(), row2.data(), in.data(), out.data(), in.data(), out.data(),
                                           static_cast<int32_t>(n), ActiveDesign->workingFloor, true);
  if (!band) return;
  band->kind = ObjectKind::Excavation;
  band->subtype = ObjectKind::Excavation;
  band->facingFlag = 0;
  band->penColour = excavation->penColour;
  band->fillColour = excavation->fillColour;
  // Taken out of the list it was created in before it is handed to the excavation as a part.
  UnlinkObject(band);
  AppendGeneratedPart(excavation, band);
}
