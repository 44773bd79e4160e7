// The select tool's own steps for walls: the drag of one segment with the walls joined to it
// following, and the completion of a dragged wall end (join, ring, extension).
#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "builders/wall_geometry.h"
#include "builders/wall_join.h"
#include "core/records/design.h"
#include "core/program/profile/tools.h"
#include "core/geometry/geometry.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_hits.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/plan_zoom.h"
#include "core/records/selection_marks.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_fills.h"
#include "plan/plan_labels.h"
#include "plan/plan_lines.h"
#include "plan/plan_redraw.h"
#include "platform/ui/ui.h"
#include "tools/plan_drag_protocol.h"
#include "tools/select_move_tool.h"
#include "plan/snap.h"
#include "tools/tool_cleanup.h"
#include "view3d/render_items.h"

#include <cmath>

namespace {

// Half of pi: angles here are in radians, and adding or subtracting this turns a segment's
// direction into one of its two perpendiculars.
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kNoCrossing = 30000.0f;

// A closed wall keeps its points in an open list with the closed flag set, so its first and last
// points also pass this test. Code that needs a free end must check closed as well.
bool IsEnd(const OutlinePoint* p) { return !p->prev || !p->next; }

// The four values are x and z of the first end, then x and z of the second. One unset value makes
// the whole set unusable.
bool SegmentEndsSet() {
  for (float e : TheSnapContext.segmentDragEnds)
    if (e == kNoSegmentEnd) return false;
  return true;
}

// The bounds are exclusive, so a point still holding the 32000 seed used by the drag feedback is
// rejected.
bool ValidCrossing(const float* p) {
  return p[0] > -kNoCrossing && p[0] < kNoCrossing && p[1] > -kNoCrossing && p[1] < kNoCrossing;
}

// a + the offset of `length` at `angle`.
void Offset(const float* a, float angle, float length, float* out) {
  float dx = 0, dz = 0;
  OffsetByPolar(angle, length, &dx, &dz);
  out[0] = a[0] + dx, out[1] = a[1] + dz;
}

// The outline is rebuilt first because the attachments are fitted to it, and the 3D object is
// refreshed last so that it sees both. A null wall is ignored.
void RebuildWallFully(ObjectRecord* wall) {
  if (!wall) return;
  RebuildWall(wall);
  FitWallAttachments(wall);
  UpdateObject3D(wall);
}

// With snapping off, both ends go to the crossing of their end segments.
void MeetAtCrossing(OutlinePoint* d, OutlinePoint* p) {
  if (ActiveSnapMode == kNoSnapMode) MeetAtEndSegmentCrossing(d, p);
}

// One neighbour dimension of the segment drag: from `moving`'s measured position moved by the
// segment's displacement to `fixed`'s.
void NeighbourLine(HDC dc, ObjectRecord* wall, OutlinePoint* start, OutlinePoint* end, bool movingIsStart,
                   const float* shift, bool side, float distance) {
  // The points still hold their positions from before the drag. Both are first moved from the
  // wall's line to its face, then only the moving end gets the displacement, so the line shows the
  // length the neighbour section would have after the drop.
  float sx = start->position[0], sz = start->position[2], ex = end->position[0], ez = end->position[2];
  OffsetWallSegmentToFace(wall, start, end, &sx, &sz, &ex, &ez);
  float from[2], to[2];
  if (movingIsStart) from[0] = sx + shift[0], from[1] = sz + shift[1], to[0] = ex, to[1] = ez;
  else from[0] = ex + shift[0], from[1] = ez + shift[1], to[0] = sx, to[1] = sz;
  // The flag is shared by the dimension drawing code, so it is raised just around the call and
  // must be cleared again before anything else draws.
  LiveDimensionFlag = 1;
  DrawMeasuredSegment(dc, from, to, from, to, side, distance, true, false, 0.0f, false, nullptr);
  LiveDimensionFlag = 0;
}

}  // namespace

// The object passed in plays no part; the selection alone decides. One selected non-wall still
// permits the segment drag, two or more prevent it.
bool IsSegmentDragWanted(ObjectRecord*) { return SelectedNonWallCount() <= 1; }

// The foot is placed along the segment at the pointer's straight-line distance from the first
// point, not at the pointer's perpendicular projection. With ends (0,0) and (100,0) and the
// pointer at (30,40), the distance is 50 and the foot is (50,0). The probe lies 100 units from the
// foot at a right angle to the segment, and the two define the line whose crossings are collected.
void SetUpCrossingProbe(SelectDragState& st, const ToolDragState& drag, float x, float z) {
  const OutlinePoint* a = drag.firstPoint;
  const OutlinePoint* b = drag.secondPoint;
  if (!a || !b) return;
  float length = 0;
  const float angle = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &length);
  const float d = Distance2D(a->position[0], a->position[2], x, z);
  const float start[2] = {a->position[0], a->position[2]};
  Offset(start, angle, d, st.crossingFoot);
  st.perpendicularAngle = angle + kQuarterTurn;
  Offset(st.crossingFoot, st.perpendicularAngle, 100.0f, st.crossingProbe);
  // The state owns the crossing list, so a list from an earlier setup is released before its
  // pointer is overwritten.
  if (st.crossings) FreeCrossingList(st.crossings);
  st.crossingCount = 0;
  st.crossings = CollectSegmentCrossings(st.crossingFoot, st.crossingProbe, a, b, &st.crossingCount);
  st.crossingsValid = 1;
}

// Nothing is drawn until the pointer has left the anchor and all segment ends are known. The
// section polygons use a reversible raster mode, so a second call with the same ends and state
// removes what the first one drew; state that affects the drawing must not change between the two.
void DrawSegmentDragFeedback(HDC dc, SelectDragState& st, const ToolDragState& drag, const RECT* clip,
                             const float* dragRecord, float x, float z) {
  const float* anchor = TheDragContext.anchorPoint;
  ObjectRecord* wall = drag.object;
  if (!dc || !wall || (x == anchor[0] && z == anchor[2]) || !PlanDragMoved || !SegmentEndsSet()) return;
  const float* ends = TheSnapContext.segmentDragEnds;
  const bool isWall = wall->kind == ObjectKind::Wall;
  if (isWall && st.dimFirst && st.dimSecond) {
    float foot[2];
    // The foot is projected from its last place onto the segment's current line and stored, so it
    // travels with the drag. Calling again with the same ends leaves it where it is, which keeps
    // the paired draw and erase calls in step.
    ProjectPointOnLine(ends[0], ends[1], ends[2], ends[3], st.crossingFoot[0], st.crossingFoot[1], &foot[0], &foot[1]);
    st.crossingFoot[0] = foot[0], st.crossingFoot[1] = foot[1];
    Offset(foot, st.perpendicularAngle, 100.0f, st.crossingProbe);
    if (st.crossingsValid && st.crossings) {
      // The crossings are those collected when the probe was set up; only the foot and probe move.
      // The seeds lie outside the valid range, so a side without a candidate gets no dimension.
      float ahead[2] = {32000, 32000}, behind[2] = {32000, 32000};
      NearestCandidatesAroundPoint(st.crossings, foot, st.crossingProbe, ahead, behind, st.crossingCount);
      const bool aheadDrawn = ValidCrossing(ahead);
      if (aheadDrawn) {
        LiveDimensionFlag = 1;
        DrawDimensionLineFeedback(dc, foot, ahead, foot, ahead, true, 0.0f, true, false, 0.0f, false, nullptr);
        LiveDimensionFlag = 0;
      }
      if (ValidCrossing(behind)) {
        LiveDimensionFlag = 1;
        DrawDimensionLineFeedback(dc, behind, foot, behind, foot, true, 0.0f, true, aheadDrawn, 0.0f, false, nullptr);
        LiveDimensionFlag = 0;
      }
    }
  }
  const OutlinePoint* a = drag.firstPoint;
  const OutlinePoint* b = drag.secondPoint;
  // For walls the neighbour dimensions need only the two segment points; other kinds also need a
  // point hit.
  if ((isWall || drag.pointHit) && a && b) {
    // The offset changes sign only on a closed object where both neighbour dimensions exist. With
    // ringWrap 1 the previous side keeps 15 and the next side gets -15; with -1 it is the other
    // way round, and any other value leaves both at 15.
    const bool both = st.dimPrev && st.dimNext && wall->closed;
    const float toPrev = both && st.ringWrap == -1 ? -15.0f : 15.0f;
    const float toNext = both && st.ringWrap == 1 ? -15.0f : 15.0f;
    if (st.dimPrev && st.dimFirst) {
      // The displacement is the dragged end less the stored point, since the points are not
      // written until the drop. A first point at (100,0) with its dragged end at (100,24) gives
      // (0,24).
      const float shift[2] = {ends[0] - a->position[0], ends[1] - a->position[2]};
      NeighbourLine(dc, wall, st.dimPrev, st.dimFirst, false, shift, st.dimPrev->shortValues[1] == 0, toPrev);
    }
    if (st.dimNext && st.dimSecond) {
      const float shift[2] = {ends[2] - b->position[0], ends[3] - b->position[2]};
      NeighbourLine(dc, wall, st.dimSecond, st.dimNext, true, shift, st.dimSecond->shortValues[1] == 1, toNext);
    }
  }
  DrawDraggedWallSections(dc, wall, clip, kDrawSelectedOnly | kDrawXorFeedback | kDrawApplyMove | kDrawMoveSelectedPoints,
                          dragRecord, &drag);
}

// Draws up to three sections: the dragged segment at its new ends, and the section on either side
// stretched from its unmoved far point to the nearer dragged end. The ends are read without a
// check for unset values, so the caller must have made sure that they are set.
void DrawDraggedWallSections(HDC dc, ObjectRecord* wall, const RECT* clip, uint32_t flags, const float* dragRecord,
                             const ToolDragState* drag) {
  const DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!dc || !wall || !clip || !dragRecord || !drag || !s || !drag->firstPoint || !drag->secondPoint) return;
  // The raster mode governs polygon fills as well as pens, so under R2_NOTXORPEN drawing the same
  // polygon twice restores the pixels beneath it.
  const int oldMode = SetROP2(dc, (flags & kDrawXorFeedback) ? R2_NOTXORPEN : R2_COPYPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, (flags & (kDrawXorFeedback | kDrawRedHighlight)) ? RGB(255, 0, 0) : RGB(0, 0, 0));
  HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
  const float thickness = DesignToPlanPoints(wall->width, s, 0);
  const OutlinePoint* a = drag->firstPoint;
  const OutlinePoint* b = drag->secondPoint;
  const OutlinePoint* before = a->prev;
  // The first point of a closed wall has no prev, so its neighbour is the last point. On a
  // two-point ring that would be the segment's own other end, which is not a neighbour, and no
  // section is drawn there. The far side is handled in the same way.
  if (!before && wall->closed) {
    const OutlinePoint* last = LastPoint(wall);
    before = last == a || last == b ? nullptr : last;
  }
  const OutlinePoint* after = b->next;
  if (!after && wall->closed) {
    const OutlinePoint* first = wall->firstPoint;
    after = first == a || first == b ? nullptr : first;
  }
  const float* e = TheSnapContext.segmentDragEnds;
  const float ay = a->position[1], by = b->position[1];
  if (before)
    DrawWallSectionPolygon(dc, before->position[0], before->position[1], before->position[2], e[0], ay, e[1], thickness);
  DrawWallSectionPolygon(dc, e[0], ay, e[1], e[2], by, e[3], thickness);
  if (after)
    DrawWallSectionPolygon(dc, e[2], by, e[3], after->position[0], after->position[1], after->position[2], thickness);
  SetROP2(dc, oldMode);
  // The old pen must be selected back before the new one is deleted, because GDI cannot delete an
  // object properly while it is selected in a device context.
  if (pen) {
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  SetBkMode(dc, TRANSPARENT);
}

// Builds the section as a rectangle around its centreline and fills it in the raster mode the
// caller has set. The two heights are ignored and the outline is projected at height 0.
void DrawWallSectionPolygon(HDC dc, float x1, float, float z1, float x2, float, float z2, float thickness) {
  if (!dc || !ActiveDesign || !ActiveSettings()) return;
  float length = 0;
  const float a = PolarFromPoints(x1, z1, x2, z2, &length);
  const float b = PolarFromPoints(x2, z2, x1, z1, &length);
  const float h = thickness / 2.0f;
  const float p1[2] = {x1, z1}, p2[2] = {x2, z2};
  float c[4][2];
  // The second angle points back along the section, half a turn from the first, so subtracting a
  // quarter turn there gives the same side as adding one here. Corners 0 and 1 therefore share one
  // face and 2 and 3 the other, and the polygon runs round without crossing itself. A thickness of
  // 6 puts each corner 3 from the centreline.
  Offset(p1, a + kQuarterTurn, h, c[0]);
  Offset(p2, b - kQuarterTurn, h, c[1]);
  Offset(p2, b + kQuarterTurn, h, c[2]);
  Offset(p1, a - kQuarterTurn, h, c[3]);
  POINT corners[4];
  for (int pair = 0; pair < 2; ++pair) {
    float ux = c[2 * pair][0], uy = 0, uz = c[2 * pair][1];
    float vx = c[2 * pair + 1][0], vy = 0, vz = c[2 * pair + 1][1];
    ProjectSegmentToView(&ux, &uy, &uz, &vx, &vy, &vz, 0);
    corners[2 * pair] = {static_cast<int16_t>(RoundToDevice(ux)), static_cast<int16_t>(RoundToDevice(uy))};
    corners[2 * pair + 1] = {static_cast<int16_t>(RoundToDevice(vx)), static_cast<int16_t>(RoundToDevice(vy))};
  }
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
  // The null pen leaves only the fill, so no border is added to the section. It is a stock object
  // and needs no deletion, unlike the brush.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, corners, 4);
  if (oldPen) SelectObject(dc, oldPen);
  if (brush) {
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
}

// Commits the drag: the segment's points take the dragged ends, then open walls on the working
// floor that ended against the old segment are lengthened or shortened to meet the new one. Only
// walls whose ends were refitted are rebuilt here.
void MoveDraggedSegment(SelectDragState&, ToolDragState& drag) {
  const PlanDragContext& ctx = TheDragContext;
  OutlinePoint* a = drag.firstPoint;
  OutlinePoint* b = drag.secondPoint;
  ObjectRecord* hit = drag.object;
  // A click that did not move: the editor shows where the segment lies along its wall; a program
  // that works on a handed design moves the segment by nothing.
  const bool still = ctx.upWindowPoint[0] == ctx.downWindowPoint[0] && ctx.upWindowPoint[1] == ctx.downWindowPoint[1];
  if (still && !CurrentToolsProfile().selectHandedDesignRules) {
    if (hit && a && b) DrawWallPositionDimensions(hit, a, b, ctx.downWindowPoint[0], ctx.downWindowPoint[1]);
    return;
  }
  const DesignSettings* s = ActiveSettings();
  DesignRecord* design = ActiveDesign;
  // Unset segment ends stop a real drag before anything is written. A still click passes without
  // them because it uses the points' own positions.
  if (!a || !b || !hit || !s || (!still && !SegmentEndsSet())) return;
  const float own[4] = {a->position[0], a->position[2], b->position[0], b->position[2]};
  const float* e = still ? own : TheSnapContext.segmentDragEnds;
  // The old line has to be saved before the points are overwritten, as the search below finds
  // attached walls by where the segment used to be.
  const float oldA[2] = {a->position[0], a->position[2]}, oldB[2] = {b->position[0], b->position[2]};
  a->position[0] = e[0], a->position[2] = e[1];
  b->position[0] = e[2], b->position[2] = e[3];
  if (!design->workingFloor) return;
  const float t = DesignToPlanPoints(hit->width, s, 0);
  // Tests a coordinate against the segment's extent widened by one wall thickness, with the ends
  // in either order. For thickness 6 and ends 0 and 100 it accepts values strictly between -6 and
  // 106. When both ends share the coordinate it still leaves a band of 6 on each side.
  const auto within = [t](float v, float p, float q) { return (p - t < v && v < q + t) || (q - t < v && v < p + t); };
  for (ObjectRecord* w = design->workingFloor->firstObject; w; w = w->next) {
    if (w->kind != ObjectKind::Wall || w->closed || !w->firstPoint) continue;
    bool changed = false;
    for (int end = 0; end < 2; ++end) {
      OutlinePoint* ep = end == 0 ? w->firstPoint : LastPoint(w);
      OutlinePoint* fp = end == 0 ? ep->next : ep->prev;
      // The dragged segment's own points have already been moved and must not be refitted. A wall
      // with a single point has no direction to extend along.
      if (!fp || ep == a || ep == b) continue;
      float ix = 0, iz = 0;
      IntersectLines(oldA[0], oldA[1], oldB[0], oldB[1], ep->position[0], ep->position[2], fp->position[0],
                     fp->position[2], &ix, &iz);
      if (!within(ix, oldA[0], oldB[0]) || !within(iz, oldA[1], oldB[1])) continue;
      // The gap is how far the end lay from the old segment's line, measured along its own wall.
      // An end a full thickness or more away counts as unattached and stays put.
      const float gap = Distance2D(ep->position[0], ep->position[2], ix, iz);
      if (gap >= t) continue;
      float jx = 0, jz = 0;
      IntersectLines(e[0], e[1], e[2], e[3], ep->position[0], ep->position[2], fp->position[0], fp->position[2], &jx,
                     &jz);
      // A crossing at or beyond the limit is skipped before anything is written, so the wall keeps
      // its present end.
      if (jx >= kNoCrossing || jz >= kNoCrossing) continue;
      float length = 0;
      const float angle = PolarFromPoints(fp->position[0], fp->position[2], jx, jz, &length);
      float dx = 0, dz = 0;
      // The same gap is kept from the new line. With the far point at (0,0), the end at (97,0) and
      // the segment moved from x = 100 to x = 120, the gap is 3, the new length 120 and the end
      // lands at (117,0).
      OffsetByPolar(angle, length - gap, &dx, &dz);
      ep->position[0] = fp->position[0] + dx, ep->position[2] = fp->position[2] + dz;
      changed = true;
    }
    if (changed) RebuildWallFully(w);
  }
}

// Settles where a dragged wall end was dropped. A hit on another wall's point comes first and may
// join the two walls; otherwise a hit on this wall's opposite end closes it into a ring; otherwise
// the end is extended to the nearest wall. The drag record is reused for the hit test and names
// the resulting wall afterwards.
void CompleteWallEndDrag(SelectDragState& st, ToolDragState& drag) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  OutlinePoint* n = st.endNeighbour;
  OutlinePoint* d = st.draggedEnd;
  ObjectRecord* w = st.endObject;
  if (!s || !st.endDrag || !n || !d || !w || !drag.object || drag.object->kind != ObjectKind::Wall ||
      !design->workingFloor)
    return;
  LayerRecord* floor = design->workingFloor;
  bool closeRing = false;
  // When the neighbour is the next point, the segment starts at the dragged end, so distances
  // measured from its start change with its length. With the neighbour at 100 and the end dragged
  // from 0 to -20, the length goes from 100 to 120 and the shift is 20.
  if (st.pointDrag && st.endNeighbourIsNext) {
    const float now = Distance2D(d->position[0], d->position[2], n->position[0], n->position[2]);
    const float then = Distance2D(st.savedEndPosition[0], st.savedEndPosition[2], n->position[0], n->position[2]);
    ShiftAttachmentsOnSegment(w, d, now - then);
  }
  drag.hit = 0;
  const PlanDragContext& ctx = TheDragContext;
  if (ActiveSnapMode == kNoSnapMode) {
    drag.clickX = ctx.upWindowPoint[0], drag.clickY = ctx.upWindowPoint[1];
  } else {
    // With a snap mode on, the end lies at the snapped design point, which can differ from the
    // pointer's. That point is projected back to window units so that the hit test looks where the
    // end really is.
    float x = ctx.upPoint[0], y = ctx.upPoint[1], z = ctx.upPoint[2];
    const ViewTransformState& v = ViewTransform;
    ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                       v.origin[2], 1);
    drag.clickX = static_cast<int32_t>(std::lround(x)), drag.clickY = static_cast<int32_t>(std::lround(y));
  }
  drag.shiftAtClick = 0;
  drag.object = nullptr;
  drag.firstPoint = nullptr;
  drag.pointHit = 0;
  drag.edgeHit = 0;
  // The hit test reads its tolerance from the shared settings, so the user's value is saved,
  // widened for this search and put back after the loop. Leaving the function in between would
  // keep the wide value.
  const int16_t tolerance = s->pickTolerance;
  s->pickTolerance = static_cast<int16_t>(ScaleToScreenInt(20));
  static const int16_t kWalls[] = {ObjectKind::Wall};
  ObjectRecord* other = nullptr;
  ToolDragState kept{};
  for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
    if (!HitTestObject(o, &drag, false, kWalls, 1)) continue;
    // Another wall ends the search at once, while a hit on the dragged wall itself lets it go on.
    if (drag.object != w) {
      other = drag.object;
      break;
    }
    OutlinePoint* p = drag.pointHit && !drag.edgeHit ? drag.firstPoint : nullptr;
    // A ring needs an open wall of more than two points and a hit on one of its ends.
    if (!p || !IsEnd(p) || w->pointCount <= 2 || w->closed) continue;
    if (p != d) {
      closeRing = true;
      // Later hit tests reuse the same record, so the ring candidate is copied out.
      kept = drag;
    } else if (!d->prev) {
      OutlinePoint* last = LastPoint(w);
      // The hit named the dragged end itself, which can hide the last point lying at the same
      // spot, so that point is tested directly.
      if (last && HitTestPointHandle(last, &drag, 0, 0)) {
        drag.pointHit = 1;
        drag.firstPoint = last;
        drag.object = w;
        for (int i = 0; i < 3; ++i) drag.handlePosition[i] = last->position[i];
        closeRing = true;
        kept = drag;
      }
    }
  }
  s->pickTolerance = tolerance;
  // An edge hit also names the edge's first point; only a hit on a point handle joins.
  const bool onPoint = drag.pointHit && !drag.edgeHit && drag.firstPoint;
  if (other && onPoint) {
    OutlinePoint* p = drag.firstPoint;
    if (!w->closed && !other->closed && IsEnd(p)) {
      MeetAtCrossing(d, p);
      // The active tools profile may supply its own join; without one the standard join is used.
      // Either way the returned wall is the one to go on with.
      const auto join = CurrentToolsProfile().joinWallEnds;
      ObjectRecord* remaining = join ? join(w, d, other, p) : JoinWallsAtEnds(w, d, other, p);
      st.endObject = nullptr;
      st.draggedEnd = nullptr;
      // One of the two walls and one of the two joined points are gone: the hit record keeps
      // only the wall that remains.
      drag.object = remaining;
      drag.firstPoint = drag.secondPoint = nullptr;
      drag.pointHit = drag.edgeHit = 0;
      st.dimPrev = st.dimFirst = st.dimNext = st.dimSecond = nullptr;
    }
  } else if (closeRing && kept.firstPoint) {
    OutlinePoint* k = kept.firstPoint;
    OutlinePoint* gone = nullptr;
    OutlinePoint* stays = nullptr;
    // Closing always removes the last point and keeps the first, whichever of them was dragged. A
    // wall of five points whose ends meet becomes a closed ring of four.
    if (k == w->firstPoint && d == LastPoint(w)) {
      MeetAtCrossing(d, k);
      // Attachments refer to wall points by pointer, so they are moved to the surviving point
      // before the other one is unlinked.
      MoveWallAttachmentRefs(w, d, k, w);
      gone = d, stays = k;
    } else if (k == LastPoint(w) && d == w->firstPoint) {
      if (ActiveSnapMode == kNoSnapMode) MeetAtCrossing(d, k);
      else for (int i = 0; i < 3; ++i) d->position[i] = k->position[i];
      MoveWallAttachmentRefs(w, k, d, w);
      gone = k, stays = d;
    }
    if (gone) {
      // The drag state may still point at the point about to go, so those references are cleared
      // first.
      if (st.prevPoint == gone) st.prevPoint = nullptr;
      if (st.nextPoint == gone) st.nextPoint = nullptr;
      if (st.endNeighbour == gone) st.endNeighbour = nullptr;
      UnlinkOutlinePoint(w, gone);
      w->closed = 1;
      if (gone == d) st.draggedEnd = nullptr;
      st.dimPrev = st.dimFirst = st.dimNext = st.dimSecond = nullptr;
      RebuildWallFully(w);
      drag.object = w;
      drag.firstPoint = stays;
      drag.secondPoint = nullptr;
      drag.edgeHit = 0;
      for (int i = 0; i < 3; ++i) drag.handlePosition[i] = stays->position[i];
    }
  } else {
    drag.object = w;
    if ((IsEnd(n) || IsEnd(d)) && !w->closed) ExtendSegmentToNearestWall(w, n, d, floor);
    // If the segment ends up shorter than 20 units, both of its points return to their saved
    // positions, which also undoes the extension just made. A length of exactly 20 is kept.
    if (Distance2D(n->position[0], n->position[2], d->position[0], d->position[2]) < 20.0f) {
      for (int i = 0; i < 3; ++i) n->position[i] = st.savedNeighbourPosition[i], d->position[i] = st.savedEndPosition[i];
    }
    RebuildWallFully(w);
  }
  if (!drag.object) drag.object = w;
  // The hit flag was cleared for the search and is set again now that the record names a wall.
  drag.hit = 1;
  // Segment drag mode erases and repaints the whole canvas at once; otherwise the plan view is
  // only marked for redrawing.
  if (st.segmentDragMode) {
    InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
    UpdateWindow(ActivePlanCanvas);
  } else {
    InvalidatePlanView();
  }
}
