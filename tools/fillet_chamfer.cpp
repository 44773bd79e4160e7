/*
 * Rounds or cuts a corner of an object's outline while the user drags on the plan. Both tools run
 * in three phases that share one drag record: a press (1) checks the corner, moves (2) draw
 * feedback, and the release (3) edits the outline and rebuilds what depends on it. The fillet puts
 * four extra points into the outline at the press and moves them during the drag, so its phases
 * must come in order. The chamfer leaves the outline alone until the release. FilletApplied tells
 * the caller whether the call took effect.
 */
#include "tools/fillet_chamfer.h"

#include "builders/structure_builders.h"
#include "core/geometry/curve_rows.h"
#include "core/kinds/custom_model.h"
#include "core/kinds/derived_parts.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/text/format.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "tools/plan_buttons.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_labels.h"
#include "plan/plan_lines.h"
#include "services/frame_command_table.h"
#include "services/status_readouts.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_dispatch.h"
#include "tools/tool_handlers.h"
#include "view3d/render_items.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Set at the press when the corner is already straight. It outlives the call, so that the later
// phases of the same drag stop before they look for fillet points that were never inserted.
uint8_t FilletSkipped = 0;

namespace {

constexpr float kPi = 3.14159265358979f;
// Room, in plan units, that has to stay between a tangent point and the far end of its edge.
constexpr float kFilletMargin = 2.0f;
// Serves both as the step by which a chamfer shrinks and as the length that must remain of each
// edge.
constexpr float kChamferStep = 0.01f;
constexpr float kLargestCentreDistance = 32000.0f;

// The checks are shared by the two tools; the table passed to them supplies the wording for the
// tool at work.
struct RefusalTexts {
  const char* wrongKind;
  const char* pointLevel;
  const char* deckSteps;
  const char* curved;
};
constexpr RefusalTexts kFilletTexts = {
    "You cannot apply Fillets to this type of object.",
    "Set object to Point-Level Editing before using this tool, then click and drag a selected point.",
    "You cannot apply Fillets to deck segments that contain steps.", "You cannot apply Fillets to curved segments."};
constexpr RefusalTexts kChamferTexts = {
    "Chamfers cannot be applied to this object type.",
    "Set object to Point-Level Editing before using this tool, then click and drag a selected point.",
    "Chamfers cannot be applied to deck segments containing steps.", "Chamfers cannot be applied to curved segments."};

bool FilletKind(int16_t kind) {
  switch (kind) {
    case ObjectKind::Floor: case ObjectKind::PropertyLine: case ObjectKind::Pathway: case ObjectKind::Area:
    case ObjectKind::Detail: case ObjectKind::Railing: case ObjectKind::FloorCutout: case ObjectKind::Deck:
    case ObjectKind::FreehandRoof: case ObjectKind::Excavation:
      return true;
    default:
      return false;
  }
}

// The chamfer takes two kinds more than the fillet, edgings and fences. A detail object passes
// here whatever its subtype, because ObjectAccepted narrows that kind down first.
bool ChamferKind(int16_t kind) { return FilletKind(kind) || kind == ObjectKind::Edging || kind == ObjectKind::Fence; }

// Holder and temporary points sit in the outline chain during an edit but are no part of the
// shape, so the search for a following neighbour steps over them.
bool Temporary(const OutlinePoint* p) { return p->kind == kFilletHolderPoint || p->kind == kTemporaryPoint; }

// An edge is straight when the handles at its two ends are zero; one component other than zero
// makes it a curve.
bool HasHandle(const float* h) { return h[0] != 0.0f || h[1] != 0.0f || h[2] != 0.0f; }

// Counts by walking the chain, so the result holds while pointCount is out of step after points
// were put in or taken out; the callers then store it there.
int32_t CountPoints(const ObjectRecord* o) {
  int32_t n = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) ++n;
  return n;
}

// Silent outside phase 1, since the same checks run again on later phases of the drag and would
// otherwise bring the message up repeatedly.
void Refuse(int16_t phase, const char* text) {
  if (phase == 1) MessageBox(nullptr, LookupUiText(text), ProgramTitle, MB_OK | MB_TASKMODAL);
}

// The refusals of the object both tools share, before any point is looked at (a press on a
// detail object without point-level editing takes the object whole). The messages are shown in
// phase 1 only.
bool ObjectAccepted(const ObjectRecord* o, int16_t phase, bool chamfer, const RefusalTexts& t) {
  // Of the detail objects, subtypes 1 to 5 and 7 pass. An imported line has subtype 6 and is
  // refused as the wrong kind, while an imported polyline has 3 and goes on to the point-level
  // check.
  if (o->kind == ObjectKind::Detail) {
    const bool shapeSubtype = (o->subtype >= 1 && o->subtype <= 5) || o->subtype == 7;
    if (IsCustomModelObject(o) || !shapeSubtype) return Refuse(phase, t.wrongKind), false;
    if (o->kindValue == 0) return Refuse(phase, t.pointLevel), false;
  }
  if (!(chamfer ? ChamferKind(o->kind) : FilletKind(o->kind))) return Refuse(phase, t.wrongKind), false;
  return true;
}

// The refusals of the corner; true when it may be edited.
bool CornerAccepted(const ObjectRecord* o, const OutlinePoint* c, int16_t phase, const RefusalTexts& t) {
  // At the ends of a closed outline the neighbours wrap round; on an open one a missing neighbour
  // stays null and its checks are left out.
  const OutlinePoint* before = c->prev ? c->prev : (o->closed ? LastPoint(o) : nullptr);
  const OutlinePoint* after = c->next ? c->next : (o->closed ? o->firstPoint : nullptr);
  // The corner and the point before it are the starting points of the two edges that meet here, so
  // an attachment at either one refuses the deck. The point after starts an edge that is not
  // touched.
  if (o->kind == ObjectKind::Deck && (HasAttachmentAtPoint(o, c) || (before && HasAttachmentAtPoint(o, before))))
    return Refuse(phase, t.deckSteps), false;
  // Both edges at the corner must be straight, which takes four handles: the corner's own two, the
  // in-handle of the next point and the out-handle of the previous one. The geometry below
  // measures along straight lines from the corner.
  if (HasHandle(c->inHandle) || HasHandle(c->outHandle) || (after && HasHandle(after->inHandle)) ||
      (before && HasHandle(before->outHandle)))
    return Refuse(phase, t.curved), false;
  return true;
}

// The neighbours of the geometry: the point before `first` (the last point when none) and the
// one after `last` (the first point when none), skipping temporary points after it. An end of
// an open outline has no neighbour there: null.
OutlinePoint* PreviousOf(const ObjectRecord* o, OutlinePoint* first) {
  if (first->prev) return first->prev;
  return o->closed ? LastPoint(o) : nullptr;
}
OutlinePoint* NextOf(const ObjectRecord* o, OutlinePoint* last) {
  OutlinePoint* p = last->next;
  if (!p && !o->closed) return nullptr;
  if (!p) p = o->firstPoint;
  // The guard ends the walk on an outline that holds nothing but temporary points, which would
  // otherwise go round for ever.
  for (int32_t guard = 0; p && Temporary(p) && guard < kMaxOutlinePoints; ++guard) p = p->next ? p->next : o->firstPoint;
  // Coming back to the starting point counts as having no neighbour, as an edge from a point to
  // itself has no direction.
  return p && !Temporary(p) && p != last ? p : nullptr;
}

// Angles are taken in the plan, from x (index 0) towards z (index 2); the height at index 1 plays
// no part.
float Angle(const float* from, const float* to) { return std::atan2(to[2] - from[2], to[0] - from[0]); }
// Brings an angle into -pi to pi, so that a difference of two directions means the shorter way
// round: 350 degrees becomes -10.
float Wrap(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  return a;
}
// Leaves out[1] untouched, so callers fill in the height beforehand.
void Towards(const float* c, float angle, float length, float* out) {
  out[0] = c[0] + std::cos(angle) * length;
  out[2] = c[2] + std::sin(angle) * length;
}
// Keeps the point's own height and accepts null, so the geometry can be computed without points to
// move.
void MoveTo(OutlinePoint* p, const float* to) {
  if (!p) return;
  p->position[0] = to[0];
  p->position[2] = to[2];
}

// With the XOR pen, drawing the same line a second time brings back what was beneath it. Whoever
// calls this sets R2_COPYPEN again when done.
HDC FeedbackDC(HDC dc) {
  if (dc) SetROP2(dc, R2_XORPEN);
  return dc;
}

// Rebuilds what the outline of the object makes, after an edit of a corner.
void RebuildAfterCornerEdit(ObjectRecord* o) {
  // The bounds and row values are renewed before the builder of the kind runs, and the 3D form and
  // extents after it, when the parts are in place. Kinds without a case here, such as detail
  // objects and areas, have no builder to run.
  ComputeOutlineBounds(o);
  AssignRowValuesToPoints(o);
  switch (o->kind) {
    case ObjectKind::Floor: case ObjectKind::FloorCutout: RebuildFloor(o); break;
    case ObjectKind::Pathway: RebuildPathway(o); break;
    case ObjectKind::Deck: RebuildDeck(o); break;
    case ObjectKind::FreehandRoof: RebuildFreehandRoof(o); break;
    case ObjectKind::Excavation: RebuildExcavation(o); break;
    case ObjectKind::Railing: RebuildRailing(o); break;
    case ObjectKind::Fence: RebuildFenceParts(o); break;
    case ObjectKind::Edging: RebuildEdgingParts(o); break;
    default: break;
  }
  UpdateObject3D(o);
  RecomputeObjectExtents(o);
}

// Takes out points of two kinds in one pass; pass the same kind twice to remove just one.
void RemovePointsOfKind(ObjectRecord* o, int16_t kind, int16_t orKind) {
  for (OutlinePoint* p = o->firstPoint; p;) {
    // Read before the unlinking, because the point's own link cannot be relied on afterwards.
    OutlinePoint* next = p->next;
    if (p->kind == kind || p->kind == orKind) {
      UnlinkOutlinePoint(o, p);
    }
    p = next;
  }
  o->pointCount = CountPoints(o);
}

// May be called repeatedly: the pointer is cleared after the copy is freed, and an id of -1 stands
// for no copy.
void DropFilletBackup() {
  if (FilletPreviewCopy) FreeObject(FilletPreviewCopy);
  FilletPreviewCopy = nullptr;
  FilletPreviewObjectId = -1;
}

// The shared loop of both fillet forms: the largest value from x down in steps of 1 whose
// tangent points lie more than the margin inside both edges; -1 when none.
template <typename Tangent>
float LargestFitting(float x, float ca, float cb, Tangent tangent) {
  // With a tangent equal to v, edges of 40 and 100 and x = 50, the values 50 down to 38 fail,
  // since 38 + 2 is not below 40, and 37 is returned.
  for (float v = x;; v -= 1.0f) {
    // A start beyond the limit is refused outright instead of being stepped down, which also
    // bounds the length of the loop.
    if (v > kLargestCentreDistance || v < 0.0f) return -1.0f;
    const float t = tangent(v);
    if (t + kFilletMargin < ca && t + kFilletMargin < cb) return v;
  }
}

}  // namespace

// ----- the fillet -----

void DrawFilletArc(HDC dc, float radius, const float* centre, const float* t1, const float* t2) {
  if (!dc || radius <= 0.0f) return;
  const float a1 = Angle(centre, t1), sweep = Wrap(Angle(centre, t2) - a1);
  // One chord for every 5 degrees begun, and at least two: a sweep of 92 degrees is drawn with 19.
  const int steps = std::max(2, int(std::ceil(std::fabs(sweep) * 180.0f / kPi / 5.0f)));
  float from[3] = {t1[0], t1[1], t1[2]};
  for (int i = 1; i <= steps; ++i) {
    float to[3] = {0, t1[1], 0};
    Towards(centre, a1 + sweep * float(i) / float(steps), radius, to);
    // The last chord ends on the tangent point itself, so rounding in the sine and cosine leaves
    // no gap to the edge.
    if (i == steps) to[0] = t2[0], to[2] = t2[2];
    DrawProjectedLine(dc, from[0], from[1], from[2], to[0], to[1], to[2], false);
    from[0] = to[0], from[2] = to[2];
  }
}

void DrawFilletFeedback(HDC dc, const float* corner, float radius, const float* centre, const float* t1,
                        const float* t2) {
  if (!dc) return;
  const DesignSettings* s = ActiveSettings();
  // The radius is written beside the arc only once it exceeds 5 plan units; smaller arcs are drawn
  // without a label.
  if (s && 2 * radius > 10.0f) {
    char length[64] = "", text[96] = "";
    FormatLength(PlanPointsToDesign(radius, s, 0), length);
    std::snprintf(text, sizeof text, LookupUiText("Radius: %s"), length);
    const bool swap = corner[0] >= t1[0] && t1[2] < corner[2];
    DrawProjectedLabel(dc, text, swap ? t2[0] : t1[0], swap ? t1[2] : t2[2], 0.0f);
  }
  DrawFilletArc(dc, radius, centre, t1, t2);
}

// Computes a rounded corner at c between the neighbours a and b, moves the given points onto it
// and returns the radius, or 0 when nothing fits. Without radiusGiven, x is the distance from the
// corner to the arc's centre, which is what a drag supplies.
float ComputeFilletGeometry(HDC dc, const float* c, const float* a, const float* b, float x, bool radiusGiven,
                            OutlinePoint* centreHolder, OutlinePoint* corner, OutlinePoint* middle, OutlinePoint* end) {
  const float toA = Angle(c, a), toB = Angle(c, b);
  // Half the angle between the edges, signed, so that adding it to the first edge's direction
  // gives the bisector whichever way the corner turns.
  const float h = Wrap(toB - toA) / 2, bisector = toA + h;
  const float sinH = std::fabs(std::sin(h)), cosH = std::fabs(std::cos(h));
  // Both edges leave the corner in the same direction, so no circle fits between them and the
  // division by sinH below would fail.
  if (sinH < 1e-6f) return 0.0f;
  const float ca = Distance2D(c[0], c[2], a[0], a[2]), cb = Distance2D(c[0], c[2], b[0], b[2]);
  // A typed radius is first turned into its centre distance; both forms then shrink alike.
  const float d = LargestFitting(radiusGiven ? x / sinH : x, ca, cb, [&](float v) { return cosH * v; });
  if (d < 0.0f) return 0.0f;
  // The centre lies on the bisector at distance d, and the edges touch the circle at d times the
  // cosine. For a right angle and a typed radius of 10, d is 14.14, the tangent points lie 10 from
  // the corner, and the arc's middle lies 4.14 from it.
  const float r = sinH * d, t = cosH * d;
  float t1[3] = {0, c[1], 0}, t2[3] = {0, c[1], 0}, mid[3] = {0, c[1], 0}, centre[3] = {0, c[1], 0};
  Towards(c, toA, t, t1);
  Towards(c, toB, t, t2);
  Towards(c, bisector, d - r, mid);
  Towards(c, bisector, d, centre);
  MoveTo(corner, t1);
  MoveTo(end, t2);
  MoveTo(middle, mid);
  MoveTo(centreHolder, centre);
  DrawFilletFeedback(dc, c, r, centre, t1, t2);
  return r;
}

// The inverted form bites a circular piece out of the corner. The circle is centred on the corner
// itself, so x is the radius directly and the tangent points lie that same distance along the
// edges.
float ComputeInvertedFilletGeometry(HDC dc, const float* c, const float* a, const float* b, float x,
                                    OutlinePoint* centreHolder, OutlinePoint* corner, OutlinePoint* middle,
                                    OutlinePoint* end) {
  const float toA = Angle(c, a), toB = Angle(c, b);
  const float bisector = toA + Wrap(toB - toA) / 2;
  const float ca = Distance2D(c[0], c[2], a[0], a[2]), cb = Distance2D(c[0], c[2], b[0], b[2]);
  const float r = LargestFitting(x, ca, cb, [](float v) { return v; });
  if (r <= 0.0f) return 0.0f;
  float t1[3] = {0, c[1], 0}, t2[3] = {0, c[1], 0}, mid[3] = {0, c[1], 0};
  Towards(c, toA, r, t1);
  Towards(c, toB, r, t2);
  Towards(c, bisector, r, mid);
  MoveTo(corner, t1);
  MoveTo(end, t2);
  MoveTo(middle, mid);
  // The centre is the corner here, so both holders end up at the same place.
  MoveTo(centreHolder, c);
  DrawFilletFeedback(dc, c, r, c, t1, t2);
  return r;
}

namespace {

// The handles of the edge p -> q as a circular arc of radius r about o: p's out-handle and q's
// in-handle (Hermite tangents along the way from p to q).
void SetArcEdgeHandles(float r, const float* o, OutlinePoint* p, OutlinePoint* q) {
  // The wrapped sweep takes the shorter way round, so p and q must lie less than half a turn
  // apart. Splitting the fillet at its middle point ensures this.
  const float from = Angle(o, p->position), sweep = Wrap(Angle(o, q->position) - from);
  float x0, mx0, mx1, x1, y0, my0, my1, y1;
  ArcHandleValues(sweep, r, &x0, &mx0, &mx1, &x1, &y0, &my0, &my1, &y1);
  // The values for an arc of this sweep are rotated by the direction of the edge's middle, which
  // turns them to where the edge lies on the plan.
  const float turn = from + sweep / 2, cs = std::cos(turn), sn = std::sin(turn);
  p->outHandle[0] = mx0 * cs - my0 * sn;
  p->outHandle[2] = mx0 * sn + my0 * cs;
  q->inHandle[0] = mx1 * cs - my1 * sn;
  q->inHandle[2] = mx1 * sn + my1 * cs;
}

}  // namespace

// The unnamed corner holder keeps the argument order equal to that of the inverted form, so the
// caller passes both the same list. The arc is made of two edges, corner to middle and middle to
// end.
void SetFilletArcHandles(float radius, OutlinePoint* centreHolder, OutlinePoint*, OutlinePoint* corner,
                         OutlinePoint* middle, OutlinePoint* end) {
  if (!centreHolder || !corner || !middle || !end) return;
  SetArcEdgeHandles(radius, centreHolder->position, corner, middle);
  SetArcEdgeHandles(radius, centreHolder->position, middle, end);
}

// Differs from the plain form in the centre: the arc runs about the corner holder, which still
// marks the original corner.
void SetInvertedFilletArcHandles(float radius, OutlinePoint*, OutlinePoint* cornerHolder, OutlinePoint* corner,
                                 OutlinePoint* middle, OutlinePoint* end) {
  if (!cornerHolder || !corner || !middle || !end) return;
  SetArcEdgeHandles(radius, cornerHolder->position, corner, middle);
  SetArcEdgeHandles(radius, cornerHolder->position, middle, end);
}

namespace {

// Phase 1 of a fillet: the four points on the corner. The chain becomes previous, centre
// holder, corner holder, corner, middle, end, next; the corner holder is returned.
OutlinePoint* InsertFilletPoints(ObjectRecord* o, OutlinePoint* c) {
  OutlinePoint* before = c->prev;  // the holders go right before the corner
  OutlinePoint* added[4] = {};
  // What each new point is inserted after. The second and fourth entries are null because those
  // points follow ones that do not exist until the loop has made them.
  OutlinePoint* after[4] = {before, nullptr, c, nullptr};
  const int16_t kinds[4] = {kFilletHolderPoint, kFilletHolderPoint, kCornerToolPoint, kCornerToolPoint};
  for (int i = 0; i < 4; ++i) {
    OutlinePoint* at = i == 1 ? added[0] : i == 3 ? added[2] : after[i];
    OutlinePoint* p = CreateOutlinePoint(kinds[i], 0, 0, nullptr, c->position, nullptr, nullptr, o);
    if (!p || !InsertOutlinePointLikeNeighbour(p, o, at)) {
      FreeUnlinkedPoint(p);  // never linked: it owns nothing but its extension
      // Takes out the points already linked, so a failure halfway leaves the outline with the
      // points it had.
      for (int k = 0; k < i; ++k) {
        UnlinkOutlinePoint(o, added[k]);
      }
      o->pointCount = CountPoints(o);
      return nullptr;
    }
    // Set again after the insertion, so that nothing taken over from the neighbour remains: the
    // four points start on the corner, unselected and with straight edges.
    p->kind = kinds[i];
    p->selected = 0;
    for (int k = 0; k < 3; ++k) p->position[k] = c->position[k], p->inHandle[k] = p->outHandle[k] = 0;
    added[i] = p;
  }
  o->pointCount = CountPoints(o);
  return added[1];
}

// The centre holder of a prepared fillet from the point the drag keeps.
OutlinePoint* CentreHolderOf(OutlinePoint* kept) {
  if (!kept || kept->kind != kFilletHolderPoint) return nullptr;
  if (kept->next && kept->next->kind == kFilletHolderPoint) return kept;
  if (kept->prev && kept->prev->kind == kFilletHolderPoint) return kept->prev;
  return nullptr;
}

// Takes a prepared fillet's four points out again, leaving the corner where it was.
void UndoFilletPoints(ObjectRecord* o, OutlinePoint* corner, OutlinePoint* middle, OutlinePoint* end) {
  for (OutlinePoint* p : {middle, end}) {
    UnlinkOutlinePoint(o, p);
  }
  RemovePointsOfKind(o, kFilletHolderPoint, kFilletHolderPoint);
  (void)corner;
}

}  // namespace

void ApplyFilletToCorner(float pointerX, float pointerZ, int16_t phase, float, float, float, float,
                         ToolDragState* drag, uint8_t, uint8_t radiusGiven) {
  // Cleared first, so that each early return below reports that nothing was done.
  FilletApplied = 0;
  DesignSettings* s = ActiveSettings();
  if (!s || !drag || !drag->object || !ObjectAccepted(drag->object, phase, false, kFilletTexts)) return;
  if (!drag->pointHit || !drag->firstPoint) return;
  ObjectRecord* o = drag->object;
  OutlinePoint* c = drag->firstPoint;
  if (CountPoints(o) < 3 || !CornerAccepted(o, c, phase, kFilletTexts)) return;

  if (phase == 1) {
    if (Temporary(c)) return;
    OutlinePoint* a = PreviousOf(o, c);
    OutlinePoint* b = NextOf(o, c);
    // The ends of an open outline have no corner to round.
    if (!a || !b) return;
    FilletSkipped = 0;
    DropFilletBackup();
    // Copied before the extra points go in, so the copy holds the outline as it was at the press.
    FilletPreviewCopy = DuplicateObject(o, nullptr, nullptr, 0, 0, false, kCopyPlain);
    if (FilletPreviewCopy) FilletPreviewObjectId = o->objectId;
    float length = 0;
    // The directions into and out of the corner are compared as whole numbers after scaling by
    // 100000, so differences beyond about the fifth decimal count as a straight line with no
    // corner to round.
    const int32_t in = int32_t(PolarFromPoints(a->position[0], a->position[2], c->position[0], c->position[2], &length) *
                               100000.0f);
    const int32_t out = int32_t(PolarFromPoints(c->position[0], c->position[2], b->position[0], b->position[2], &length) *
                                100000.0f);
    if (in == out) FilletSkipped = 1;
    if (FilletSkipped) return DropFilletBackup();
    FilletApplied = 1;
    OutlinePoint* holder = InsertFilletPoints(o, c);
    if (!holder) return DropFilletBackup();
    drag->firstPoint = holder;
    return;
  }

  if (FilletSkipped) return DropFilletBackup();
  OutlinePoint* centreHolder = CentreHolderOf(c);
  OutlinePoint* cornerHolder = centreHolder ? centreHolder->next : nullptr;
  OutlinePoint* corner = cornerHolder ? cornerHolder->next : nullptr;
  OutlinePoint* middle = corner ? corner->next : nullptr;
  OutlinePoint* end = middle ? middle->next : nullptr;
  // Goes on only when the two points after the corner are of the kind the press inserted;
  // otherwise there is no prepared fillet to move.
  if (!end || middle->kind != kCornerToolPoint || end->kind != kCornerToolPoint) return;
  drag->firstPoint = centreHolder;
  // The neighbours are sought outside the inserted run, before the centre holder and after the end
  // point. Taken from the corner itself they would be inserted points.
  OutlinePoint* a = PreviousOf(o, centreHolder);
  OutlinePoint* b = NextOf(o, end);
  if (!a || !b) return;
  FilletApplied = 1;
  // The corner holder is not moved by either geometry function. It keeps the original corner to
  // measure from, while the corner point slides along its edge.
  const float* cp = cornerHolder->position;
  const float d = Distance2D(pointerX, pointerZ, cp[0], cp[2]);
  float r = 0;
  HDC dc = nullptr;
  {
    PlanCanvasDC canvas;
    dc = phase == 2 ? FeedbackDC(canvas.dc) : nullptr;
    if (d != 0.0f) {
      r = FilletInverted ? ComputeInvertedFilletGeometry(dc, cp, a->position, b->position, d, centreHolder, corner,
                                                         middle, end)
                         : ComputeFilletGeometry(dc, cp, a->position, b->position, d, radiusGiven != 0, centreHolder,
                                                 corner, middle, end);
    }
    if (dc) SetROP2(dc, R2_COPYPEN);
  }
  ShowReadoutCellNumber(PlanPointsToDesign(r, s, 0));
  if (phase != 3) return;

  // The drag now points at a corner that remains in the outline; the holder it pointed at is
  // removed below.
  drag->firstPoint = corner;
  if (r <= 0.0f) {
    // A click, or a fillet that fits nowhere: the outline stays as it was, and no step is kept.
    UndoFilletPoints(o, corner, middle, end);
    FilletApplied = 0;
    DropFilletBackup();
    return;
  }
  if (FilletInverted) SetInvertedFilletArcHandles(r, centreHolder, cornerHolder, corner, middle, end);
  else SetFilletArcHandles(r, centreHolder, cornerHolder, corner, middle, end);
  // The holders go after the handles are set, because their positions serve as the arc's centre.
  RemovePointsOfKind(o, kFilletHolderPoint, kFilletHolderPoint);
  DeselectAll();
  // These two kinds are rebuilt from straight pieces, so the new arc is flattened first. The
  // design's CurveSteps is set to 6 for this and then put back.
  if (o->kind == ObjectKind::FreehandRoof || o->kind == ObjectKind::Excavation) {
    const int16_t steps = s->CurveSteps;
    s->CurveSteps = 6;
    FlattenObjectCurves(o);
    s->CurveSteps = steps;
    drag->firstPoint = nullptr;
  }
  RebuildAfterCornerEdit(o);
  DropFilletBackup();
}

// ----- the chamfer -----

namespace {

// The largest cut distance from x down in steps of 0.01 that fits both edges; 0 when none.
float FittingChamfer(const float* c, const float* a, const float* b, float x) {
  const float ca = Distance2D(c[0], c[2], a[0], a[2]), cb = Distance2D(c[0], c[2], b[0], b[2]);
  while (ca < x + kChamferStep || cb < x + kChamferStep) {
    x -= kChamferStep;
    if (x <= 0.0f) return 0.0f;
  }
  return x;
}

}  // namespace

// Returns the length of the new edge, not the distance cut from each side: a cut of 10 at a right
// angle gives 14.14. With a null dc it just computes.
float DrawChamferFeedback(HDC dc, const float* c, const float* a, const float* b, float x) {
  x = FittingChamfer(c, a, b, x);
  if (x <= 0.0f) return 0.0f;
  float p1[3] = {0, c[1], 0}, p2[3] = {0, c[1], 0};
  Towards(c, Angle(c, a), x, p1);
  Towards(c, Angle(c, b), x, p2);
  if (dc) {
    DrawProjectedLine(dc, p1[0], p1[1], p1[2], p2[0], p2[1], p2[2], false);
    const float s1[2] = {p1[0], p1[2]}, s2[2] = {p2[0], p2[2]}, sc[2] = {c[0], c[2]};
    DrawMeasuredSegment(dc, s1, s2, s1, s2, false, 0.3f, true, false, 0.0f, false, nullptr);
    // The cut's leg along the first edge, its length on the outside of the corner.
    DrawMeasuredSegment(dc, s1, sc, s1, sc, true, 0.3f, true, false, 0.0f, false, nullptr);
  }
  return Distance2D(p1[0], p1[2], p2[0], p2[2]);
}

// The corner point moves to the cut's start and one new point after it becomes the end. With the
// corner at (0, 0), neighbours at (10, 0) and (0, 10) and a distance of 3, they land at (3, 0) and
// (0, 3).
bool ApplyChamferToCorner(ObjectRecord* object, OutlinePoint* c, OutlinePoint* a, OutlinePoint* b, float distance) {
  if (!object || !c || !a || !b || distance == 0.0f) return false;
  const float x = FittingChamfer(c->position, a->position, b->position, distance);
  // Nothing fits: the corner is left as it was.
  if (x <= 0.0f) return false;
  OutlinePoint* cut = CreateOutlinePoint(kCornerToolPoint, 0, 0, nullptr, c->position, nullptr, nullptr, object);
  if (!cut) return false;
  if (!InsertOutlinePointLikeNeighbour(cut, object, c)) {
    FreeUnlinkedPoint(cut);
    return false;
  }
  cut->kind = kCornerToolPoint;
  cut->selected = 0;
  // Zero handles keep the cut and both shortened edges straight.
  for (int k = 0; k < 3; ++k) cut->position[k] = c->position[k], cut->inHandle[k] = cut->outHandle[k] = 0;
  // A copy, because the corner point itself is about to move.
  const float corner[3] = {c->position[0], c->position[1], c->position[2]};
  float start[3] = {0, corner[1], 0}, end[3] = {0, corner[1], 0};
  Towards(corner, Angle(corner, a->position), x, start);
  Towards(corner, Angle(corner, b->position), x, end);
  MoveTo(c, start);
  MoveTo(cut, end);
  object->pointCount = CountPoints(object);
  return true;
}

void ChamferCornerByDrag(float pointerX, float pointerZ, int16_t phase, float, float, float, float,
                         ToolDragState* drag, uint8_t) {
  FilletApplied = 0;
  if (!ActiveSettings() || !drag || !drag->object || !ObjectAccepted(drag->object, phase, true, kChamferTexts)) return;
  if (!drag->pointHit || !drag->firstPoint) return;
  ObjectRecord* o = drag->object;
  OutlinePoint* c = drag->firstPoint;
  if (CountPoints(o) < 3 || !CornerAccepted(o, c, phase, kChamferTexts)) return;
  if (Temporary(c)) return;
  OutlinePoint* a = PreviousOf(o, c);
  OutlinePoint* b = NextOf(o, c);
  if (!a || !b) return;
  FilletApplied = 1;
  // Measured from the corner itself, which stays in place until the release, so no holder points
  // are needed.
  const float d = Distance2D(pointerX, pointerZ, c->position[0], c->position[2]);
  float e = 0;
  if (d != 0.0f) {
    PlanCanvasDC canvas;
    HDC dc = phase == 3 ? nullptr : FeedbackDC(canvas.dc);
    e = DrawChamferFeedback(dc, c->position, a->position, b->position, d);
    if (dc) SetROP2(dc, R2_COPYPEN);
  }
  if (phase != 3) return;
  // The same distance d goes through the same fitting again, so the cut made equals the one
  // measured. A cut edge of 0.01 or less counts as a click and changes nothing.
  if (e <= kChamferStep || !ApplyChamferToCorner(o, c, a, b, d)) {
    FilletApplied = 0;
    return;
  }
  RemovePointsOfKind(o, kFilletHolderPoint, kTemporaryPoint);
  DeselectAll();
  RebuildAfterCornerEdit(o);
}

// ----- the tools -----

void FilletToolEntry(float x, float z, int16_t phase) {
  // The final 0 says that no radius was typed, so a plain fillet reads the pointer's distance as
  // that of the arc's centre. PlanToolDrag carries the point from one phase to the next.
  ApplyFilletToCorner(x, z, phase, 0, 0, 0, 0, &PlanToolDrag, 0, 0);
  if (phase == 3) ReleaseHeldCapture();
}

void ChamferToolEntry(float x, float z, int16_t phase) {
  ChamferCornerByDrag(x, z, phase, 0, 0, 0, 0, &PlanToolDrag, 0);
  // The capture is released at the end of the drag even when the chamfer was refused or too small.
  if (phase == 3) ReleaseHeldCapture();
}
