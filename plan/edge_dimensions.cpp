/*
 * Draws the dimensions of plan outlines: plain edge lengths for most kinds, and for a wall segment
 * a chain of measures through its doors and windows with their callouts. DrawOutlineEdgeDimensions
 * walks an outline's edges and hands them to DrawObjectEdgeDimension, which picks the drawing by
 * the object's kind. SortSegmentOpenings serves both the wall chain and the two live measures
 * beside a position on a wall; it links openings through fields in their own records, so a chain
 * must be used up before another is built over the same openings. The symbol functions at the end
 * draw from their object's own points.
 */
#include "plan/edge_dimensions.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/object_visibility.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/geometry/outline_offsets.h"
#include "core/geometry/plan_zoom.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_fills.h"
#include "plan/plan_lines.h"
#include "plan/plan_symbols.h"

#include "platform/ui/ui.h"

#include <cmath>

namespace {

constexpr int32_t kSubtypeRoom = kSubtypeExteriorWall;
constexpr int32_t kSubtypeLinked = 138;
// Bits in the flags of a segment's first point, so each wall segment switches its dimensions and
// callouts off separately. On a deck's edge bit 1 instead chooses between the rail and open
// suffixes.
constexpr int32_t kNoDimensions = 1, kNoCallouts = 2;
constexpr float kCrowdedBelow = 48.0f;
constexpr int16_t kEndMarkFilledArrow = 5086;

// Set while a segment's callouts are placed: the last callout moved to the dimension side.
bool CalloutCrowded = false;

bool IsStraight(const OutlinePoint* a, const OutlinePoint* b) { return IsStraightEdge(a->outHandle, b->inHandle); }

// The edge's length as text 15 plan points beside it.
void EdgeLength(HDC dc, const OutlinePoint* a, const OutlinePoint* b, bool side, const char* suffix) {
  const float p[2] = {a->position[0], a->position[2]}, q[2] = {b->position[0], b->position[2]};
  DrawMeasuredSegment(dc, p, q, p, q, side, 5.0f, false, false, 5.0f, true, suffix ? LookupUiText(suffix) : nullptr);
}

// The point a distance along `angle` from the plan point (x, z).
void Along(float x, float z, float angle, float length, float* out) {
  float dx = 0, dz = 0;
  OffsetByPolar(angle, length, &dx, &dz);
  out[0] = x + dx;
  out[1] = z + dz;
}

// The segment dimensions of a wall: the chain through its openings with their callouts and the
// overall length, or its plain length.
void DrawWallSegmentDimensions(HDC dc, ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b) {
  // Offsets count outwards from t: the chain lies at t + 5 and the overall length at t + 25. With
  // t = 2 that is 7 and 27.
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  float f1[2], f2[2];
  OffsetWallSegmentToFace(wall, a, b, &f1[0], &f1[1], &f2[0], &f2[1]);
  const float t = WallDimensionBase(wall);
  const bool side = a->shortValues[1] == 0;
  const bool noDimensions = a->flags & kNoDimensions, noCallouts = a->flags & kNoCallouts;
  // Such a wall is measured as if it had no openings: the chain is not built and one length is
  // drawn, pushed out further by half of kindValues[3].
  const bool bareRoom = wall->subtype == kSubtypeRoom && !(s->visiblePlans & PlanFloor);
  auto measure = [&](const float* from, const float* to, float offset) {
    DrawMeasuredSegment(dc, f1, f2, from, to, side, offset, false, false, t + 5.0f, false, nullptr);
  };
  int32_t count = 0;
  OpeningData* first = bareRoom ? nullptr : SortSegmentOpenings(wall, a, false, nullptr, &count);
  if (!first) {
    if (noDimensions) return;
    float o = 5.0f;
    if (bareRoom) o += DesignToPlanPoints(wall->kindValues[3] / 2.0f, s, 0);
    measure(f1, f2, t + o);
    return;
  }
  float length = 0;
  // Only the angle is used below; length just receives the function's second result. The face
  // gives the direction, but the openings are stepped off from the outline point a.
  const float angle = PolarFromPoints(f1[0], f1[1], f2[0], f2[1], &length);
  float prev[2] = {f1[0], f1[1]};
  CalloutCrowded = false;
  for (OpeningData* d = first; d; d = d->chainNext) {
    float p[2];
    Along(a->position[0], a->position[2], angle, d->centreFromA, p);
    if (!noDimensions) measure(prev, p, t + 5.0f);
    const float gap = Distance2D(prev[0], prev[1], p[0], p[1]);
    prev[0] = p[0], prev[1] = p[1];
    if (noCallouts) continue;
    // In a run of close openings the callouts alternate sides, since one is crowded only if the
    // one before was not. With centres 30 apart the first four give no, yes, no, yes. The first
    // opening never counts as crowded, however near the segment's end it is.
    CalloutCrowded = gap < kCrowdedBelow && d != first && !CalloutCrowded;
    // On the dimensions' side a callout as tall as their texts finds room only beyond the overall
    // dimension (a crowded callout has a neighbour, so the overall dimension is drawn).
    const bool dimensioned = !noDimensions && s->autoDimensioning;
    // fabs makes the font height count by its size whatever its sign: a height of -12 adds 32 + 12
    // = 44.
    const float beyond = CalloutCrowded && dimensioned ? 32.0f + std::fabs(float(s->dimensionFont.height)) : 0.0f;
    DrawOpeningCallout(dc, d, f1, f2, p, CalloutCrowded ? side : !side, t + 5.0f + beyond);
  }
  if (noDimensions) return;
  measure(prev, f2, t + 5.0f);
  // With a single opening the two chain pieces are enough; from two on the overall length is added
  // 20 beyond the chain.
  if (count >= 2) measure(f1, f2, t + 25.0f);
}

}  // namespace

// While a print runs with a print DC set, that DC replaces the caller's; otherwise the caller's
// comes back unchanged.
HDC DimensionOutputDC(HDC dc) { return PlanPrintState.printing && PlanPrintState.printDC ? PlanPrintState.printDC : dc; }

// A wall 6 inches wide gives 2. A wall narrower than 4 gives a negative base, and a null wall
// gives 0.
float WallDimensionBase(const ObjectRecord* wall) {
  return wall ? ConvertDesignUnitsToInches(wall->width, ActiveSettings()) - 4.0f : 0.0f;
}

// Insertion sort of the segment's openings by distance from A, returning the nearest. With `live`
// it takes any shown opening kind except `placed` and subtype 138; without it, doors and windows
// whether shown or not, and `placed` is ignored. The count is zeroed before the arguments are
// checked, so it is valid even when null is returned.
OpeningData* SortSegmentOpenings(ObjectRecord* wall, const OutlinePoint* a, bool live, const ObjectRecord* placed,
                                 int32_t* count) {
  if (count) *count = 0;
  DesignSettings* s = ActiveSettings();
  if (!wall || !a || !s) return nullptr;
  OpeningData* head = nullptr;
  for (ObjectRecord* c = wall->firstChild; c; c = c->next) {
    if (live) {
      if (c == placed || c->subtype == kSubtypeLinked || !IsOpeningKind(c->kind) || !IsObjectShown(c, s->visiblePlans))
        continue;
    } else if (c->kind != ObjectKind::Door && c->kind != ObjectKind::Window) {
      continue;
    }
    // An opening belongs to the segment that starts at its hostPointA, so those on the wall's
    // other segments are passed over.
    auto* d = static_cast<OpeningData*>(c->kindData);
    if (!d || d->hostPointA != a) continue;
    if (count) ++*count;
    // Before the first entry farther from A; at the end when there is none.
    OpeningData* after = nullptr;
    // Equal distances keep the order of the wall's children, because the walk passes entries that
    // are not farther: 80, 30, 30 becomes first 30, second 30, 80. Both links of an entry are set
    // on insertion, so values left from an earlier chain are never followed.
    OpeningData* before = head;
    while (before && before->centreFromA <= d->centreFromA) after = before, before = before->chainNext;
    d->chainPrev = after;
    d->chainNext = before;
    if (after) after->chainNext = d;
    else head = d;
    if (before) before->chainPrev = d;
  }
  return head;
}

void DrawObjectEdgeDimension(HDC dc, ObjectRecord* o, OutlinePoint* a, OutlinePoint* b, bool side) {
  DesignSettings* s = ActiveSettings();
  if (!dc || !o || !a || !b || !s) return;
  // Redirected once here, so every kind below draws on the print DC during a print.
  dc = DimensionOutputDC(dc);
  const bool automatic = s->autoDimensioning != 0;
  // The same bit works in opposite ways: floors, cutouts and decks are dimensioned only when it is
  // set, details only when it is clear.
  const bool option = o->alignment & 1;
  switch (o->kind) {
    case ObjectKind::Wall: DrawWallSegmentDimensions(dc, o, a, b); return;
    case 137: {
      const float p[2] = {a->position[0], a->position[2]}, q[2] = {b->position[0], b->position[2]};
      DrawDimensionLineFeedback(dc, p, q, p, q, side, 0.0f, false, false, 0.0f, false, nullptr);
      return;
    }
    default: break;
  }
  // Walls and kind 137 have already returned, so they get past this switch; a wall handed in
  // directly can still draw its callouts with automatic dimensioning off.
  if (!automatic) return;
  switch (o->kind) {
    case ObjectKind::Area: case ObjectKind::FreehandRoof:
      if (IsStraight(a, b)) EdgeLength(dc, a, b, side, nullptr);
      break;
    case ObjectKind::Floor: case ObjectKind::FloorCutout:
      if (option && IsStraight(a, b)) EdgeLength(dc, a, b, side, nullptr);
      break;
    case ObjectKind::PropertyLine:
      if (IsStraight(a, b)) EdgeLength(dc, a, b, !side, " P.L.");
      break;
    case ObjectKind::Fence: EdgeLength(dc, a, b, side, a->kind == 6 ? " Gate" : " Fence"); break;
    case ObjectKind::Detail:
      if (!option && IsStraight(a, b)) EdgeLength(dc, a, b, side, nullptr);
      break;
    case ObjectKind::Railing:
      if (IsStraight(a, b)) EdgeLength(dc, a, b, side, " Rail");
      break;
    case ObjectKind::Deck:
      if (option && IsStraight(a, b)) EdgeLength(dc, a, b, side, (a->flags & 1) ? " (Rail)" : " (Open)");
      break;
    case ObjectKind::ImagePanel: EdgeLength(dc, a, b, side, nullptr); break;
    default: break;
  }
}

void DrawOutlineEdgeDimensions(HDC dc, ObjectRecord* o) {
  DesignSettings* s = ActiveSettings();
  if (!dc || !o || !s || (o->kind != 137 && !s->autoDimensioning)) return;
  // Points per row: 8 points in 2 rows give 4, and only those first 4 are walked. A row count
  // below 1 gives 0 and ends the function instead of dividing by zero.
  const int32_t n = o->rows < 1 ? 0 : o->pointCount / o->rows;
  if (n < 2 || !o->firstPoint) return;
  const bool side = n < 3 || OutlineInsideSide(o) == 1;
  OutlinePoint* p = o->firstPoint;
  for (int32_t i = 0; i + 1 < n && p && p->next; ++i, p = p->next) DrawObjectEdgeDimension(dc, o, p, p->next, side);
  // The loop leaves p on the row's last point, so a closed outline of 4 points gets three edges
  // from the loop and the fourth here.
  if (o->closed && p && p != o->firstPoint) DrawObjectEdgeDimension(dc, o, p, o->firstPoint, side);
}

// Measures from `position` to its nearest neighbour on either side, or to the end of the wall's
// face where there is none.
void DrawWallOpeningDimensions(HDC dc, ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b, const float* position,
                               const ObjectRecord* placed) {
  if (!dc || !wall || !a || !b || !position || !ActiveSettings()) return;
  float f1[2], f2[2];
  OffsetWallSegmentToFace(wall, a, b, &f1[0], &f1[1], &f2[0], &f2[1]);
  // The pen is put back at the end, so the caller's DC keeps its own; a stock pen is not to be
  // deleted.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  int32_t count = 0;
  OpeningData* first = SortSegmentOpenings(wall, a, true, placed, &count);
  // `placed` is left out of the count, so one other opening beside it already makes two on the
  // segment and moves the measures out to 45.
  const float offset = (count >= 2 || (count >= 1 && placed)) ? 45.0f : 25.0f;
  const float reach = Distance2D(f1[0], f1[1], position[0], position[1]);
  float length = 0;
  const float angle = PolarFromPoints(f1[0], f1[1], f2[0], f2[1], &length);
  float nearEnd[2] = {f1[0], f1[1]}, farEnd[2] = {f2[0], f2[1]};
  // The chain is sorted, so the last centre not beyond reach is the near end and the first one
  // beyond it the far end. Centres 40 and 120 with a reach of 90 give 40 and 120; with no openings
  // both ends stay at the face's.
  for (OpeningData* d = first; d; d = d->chainNext) {
    float p[2];
    Along(a->position[0], a->position[2], angle, d->centreFromA, p);
    if (d->centreFromA > reach) {
      farEnd[0] = p[0], farEnd[1] = p[1];
      break;
    }
    nearEnd[0] = p[0], nearEnd[1] = p[1];
  }
  const bool side = a->shortValues[1] == 0;
  DrawMeasuredSegment(dc, f1, f2, nearEnd, position, side, offset, true, false, 5.0f, false, nullptr);
  DrawMeasuredSegment(dc, f1, f2, farEnd, position, side, offset, true, true, 5.0f, false, nullptr);
  SelectObject(dc, oldPen);
}

// Takes four points in order: the dimension runs from the second to the third, and the first and
// fourth are where the extension lines come from. With fewer points nothing is drawn.
void DrawOffsetDimensionSymbol(HDC dc, ObjectRecord* o) {
  if (!dc || !o || !ActiveSettings()) return;
  OutlinePoint* p1 = o->firstPoint;
  OutlinePoint* p2 = p1 ? p1->next : nullptr;
  OutlinePoint* p3 = p2 ? p2->next : nullptr;
  OutlinePoint* p4 = p3 ? p3->next : nullptr;
  if (!p4) return;
  // An extension line from 10 short of `from` to `to`.
  auto extension = [dc](const OutlinePoint* from, const OutlinePoint* to) {
    // The line starts a little way along towards `to`, which leaves a gap at the measured point.
    float length = 0;
    const float angle = PolarFromPoints(from->position[0], from->position[2], to->position[0], to->position[2], &length);
    float start[2];
    Along(from->position[0], from->position[2], angle, ScaleToScreen(10.0f), start);
    DrawProjectedLine(dc, start[0], from->position[1], start[1], to->position[0], to->position[1], to->position[2],
                      false);
  };
  extension(p1, p2);
  const float a[2] = {p2->position[0], p2->position[2]}, b[2] = {p3->position[0], p3->position[2]};
  DrawDimensionLineFeedback(DimensionOutputDC(dc), a, b, a, b, true, 0.0f, false, false, 0.0f, false, nullptr);
  extension(p4, p3);
}

void DrawDimensionSymbolKind104(HDC dc, ObjectRecord* o) {
  if (!dc || !o || !ActiveSettings() || !o->firstPoint || !o->firstPoint->next) return;
  const OutlinePoint* p = o->firstPoint;
  const OutlinePoint* q = p->next;
  const float a[2] = {p->position[0], p->position[2]}, b[2] = {q->position[0], q->position[2]};
  DrawDimensionLineFeedback(DimensionOutputDC(dc), a, b, a, b, true, 0.0f, false, false, 0.0f, false, nullptr);
}

// Draws a line through the object's first three points, with the arrow at the first pointing away
// from the second.
void DrawLeaderSymbol(HDC dc, ObjectRecord* o) {
  if (!dc || !o || !ActiveSettings()) return;
  OutlinePoint* p1 = o->firstPoint;
  OutlinePoint* p2 = p1 ? p1->next : nullptr;
  OutlinePoint* p3 = p2 ? p2->next : nullptr;
  if (!p3) return;
  auto line = [dc](const OutlinePoint* a, const OutlinePoint* b) {
    DrawProjectedLine(dc, a->position[0], a->position[1], a->position[2], b->position[0], b->position[1],
                      b->position[2], false);
  };
  line(p1, p2);
  line(p2, p3);
  // The end mark is given projected points, unlike the lines above, which are projected as they
  // are drawn. The call overwrites its arguments, so x1 and y1 hold view coordinates afterwards.
  float x1 = p1->position[0], y1 = 0, z1 = p1->position[2], x2 = p2->position[0], y2 = 0, z2 = p2->position[2];
  ProjectSegmentToView(&x1, &y1, &z1, &x2, &y2, &z2, ViewTransform.perspective);
  const float tip[2] = {x1, y1}, towards[2] = {x2, y2};
  DrawDimensionEndMark(DimensionOutputDC(dc), tip, towards, kEndMarkFilledArrow);
}
