/*
 * Creates, merges and reshapes animation paths and turns the views of their key points. The entry
 * points change the linked point lists, then bring the point count and extents back in line, and
 * finish through Edited, which marks the design as changed and records one undo step.
 * MergeAnimationPath records none itself, since path creation does so once for the whole action. A
 * merge frees the new path, so its pointer is dead afterwards. The view drag also keeps global
 * state between its phases, which is reset at the release.
 */
#include "apps/animator/engine/path_editing.h"

#include <cmath>
#include <cstring>

#include "apps/animator/files/frame_requests.h"
#include "apps/animator/model/frame_plan.h"
#include "apps/animator/engine/model_rebuild.h"
#include "apps/animator/engine/object_operations.h"
#include "apps/animator/model/path_curves.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/path_selection.h"
#include "apps/animator/engine/record_edits.h"
#include "apps/animator/engine/plan_tools.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/text/units.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/status_readouts.h"
#include "services/view3d_window.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/text_viewpoint_tools.h"

namespace {

constexpr float kPi = 3.14159265358979f;

int32_t CountPoints(const ObjectRecord* o) {
  int32_t n = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) ++n;
  return n;
}

// Null for a path without points; otherwise the list is walked to its end.
OutlinePoint* FinalKeyPoint(const ObjectRecord* o) {
  OutlinePoint* last = o->firstPoint;
  while (last && last->next) last = last->next;
  return last;
}

// After an edit of the paths: the design has changed, the step is recorded, the plan and the
// side panels show it.
void Edited(const char* label) {
  // The callers in this file come here last, when lists, counts and headings already agree, so
  // that the recorded step holds the finished edit.
  if (DesignSettings* s = ActiveSettings()) s->modified = 1;
  PushUndoStateForAddOns(LookupUiText(label));
  InvalidatePlanView();
  RefreshExportPanel();
}

bool View3DShown() { return View3DWindow && IsWindowVisible(View3DWindow); }

// Whether p lies in the square 5 plan units either side of q, in whole plan units (the low edges
// in, the high edges out).
bool Touches(const OutlinePoint* p, const OutlinePoint* q) {
  constexpr int32_t kTouchReach = 5;
  // The casts drop the fraction before the comparison. With q at 100, an x of 95 or 104.9 touches,
  // while 94.9 becomes 94 and 105 stays 105, and both miss.
  const int32_t x = static_cast<int32_t>(p->position[0]), z = static_cast<int32_t>(p->position[2]);
  const int32_t cx = static_cast<int32_t>(q->position[0]), cz = static_cast<int32_t>(q->position[2]);
  return x >= cx - kTouchReach && x < cx + kTouchReach && z >= cz - kTouchReach && z < cz + kTouchReach;
}

// A copy of a key point for another path: its place, handles, heading, eye elevation and every
// view field.
OutlinePoint* CopyKeyPoint(const OutlinePoint* from, ObjectRecord* owner, uint8_t selected) {
  OutlinePoint* copy = CreateOutlinePointForAddOns(1, selected, from->mark, from->inHandle, from->position,
                                                   from->outHandle, from->fourth, owner);
  if (!copy) return nullptr;
  copy->selectable = from->selectable;
  copy->materials[2] = from->materials[2];
  copy->elevation = from->elevation;
  SetKeyPointHeading(copy, KeyPointHeading(from));
  const KeyPointFields* k = KeyPointFieldsOf(from);
  KeyPointFields* c = EnsureKeyPointFields(copy);
  if (k && c) {
    // The whole-struct assignment would also overwrite the base part that belongs to the copy's
    // own extension, so that part is saved and put back. A field added to KeyPointFields is
    // carried over without a change here.
    const PointExtension base = c->base;
    *c = *k;
    c->base = base;
  }
  return copy;
}

// The triangle of a view from the anchor toward the cursor, its base across the cursor 0.6 of
// the distance either side, inverted in the colour given.
void DrawViewWedge(HDC dc, float ax, float az, float x, float z, COLORREF colour) {
  if (!dc) return;
  float length = 0.0f;
  const float a = PolarFromPoints(x, z, ax, az, &length);
  float dx1 = 0, dz1 = 0, dx2 = 0, dz2 = 0;
  // For a cursor 100 units from the anchor the base corners lie 60 units to each side of it, so
  // the wedge opens by about 62 degrees.
  OffsetByPolar(a + kPi / 2, 0.6f * length, &dx1, &dz1);
  OffsetByPolar(a - kPi / 2, 0.6f * length, &dx2, &dz2);
  auto window = [](float px, float pz) {
    float wx = 0, wy = 0;
    ProjectPlanPoint(px, 0.0f, pz, &wx, &wy);
    return POINT{static_cast<LONG>(wx + 0.5f), static_cast<LONG>(wy + 0.5f)};
  };
  const POINT corners[3] = {window(ax, az), window(x + dx1, z + dz1), window(x + dx2, z + dz2)};
  DrawInvertedTriangle(dc, corners, colour);
}

// A finished outline of two points or more as a new path; true when it became one.
bool FinishNewPath(ObjectRecord* path) {
  // On false the path still exists, and the caller has to unlink and free it.
  if (CountPoints(path) < 2) return false;
  const int pathsBefore = static_cast<int>(AnimationPathsOfDesign().size());
  const int activeBefore = static_cast<int>(ActivePathsInPlayOrder().size());
  ApplyNewPathDefaults(path, pathsBefore, activeBefore);
  if (path->kind != ObjectKind::AnimationPath) return false;
  path->pointCount = CountPoints(path);
  for (OutlinePoint* p = path->firstPoint; p; p = p->next)
    if (KeyPointFields* k = KeyPointFieldsOf(p)) k->followPath = 0;
  ComputePathViewHeadings(path, true);
  ComputePathViewHeadings(path, true);
  // A merge frees this path, so nothing below may use the pointer, and neither may the caller once
  // this function has returned true.
  if (MergeNewPathsIntoTouching) MergeTouchingAnimationPaths(path);
  // The result is dropped; the call is made for its side effect of renumbering the active paths in
  // play order.
  ActivePathsInPlayOrder();
  return true;
}

}  // namespace

uint8_t ViewAngleDragMode = 0;
uint8_t KeyPointRightDrag = 0;

void CreateAnimationPath(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  if (!ActiveDesign || !ActiveSettings()) return;
  // Open, curved, drawn with the thin pen of kind 153.
  ObjectRecord* outline =
      OutlineDrawingToolForDadaraza(windowX, windowY, x, y, z, phase, 1, 0, 1, ObjectKind::AnimationPath);
  if (!outline) return;
  outline->fillStyle = 0;
  // Earlier phases only feed the outline tool; the path is completed in phase 3.
  if (phase != 3) return;
  if (!FinishNewPath(outline)) {
    // One corner is no path: the outline goes and nothing is recorded.
    UnlinkObject(outline);
    FreeObjectForAddOns(outline);
    InvalidatePlanView();
    return;
  }
  ReturnToSelectToolForDadaraza(1);
  Edited("New Animation Path");
}

bool MergeTouchingAnimationPaths(ObjectRecord* newPath) {
  LayerRecord* first = FindLayerByName("First Floor");
  if (!ActiveDesign || !first || !newPath || newPath->layer != first) return false;
  OutlinePoint* newFirst = newPath->firstPoint;
  OutlinePoint* newLast = FinalKeyPoint(newPath);
  if (!newFirst) return false;
  // The first match in the floor's list wins and the search stops, so a path that touches two
  // others joins just one. Only an end meeting a start counts, which keeps both paths running in
  // their own direction; two starts lying on each other do not merge.
  for (ObjectRecord* other = first->firstObject; other; other = other->next) {
    if (other == newPath || other->kind != ObjectKind::AnimationPath || !other->firstPoint) continue;
    if (Touches(newFirst, FinalKeyPoint(other))) {
      MergeAnimationPath(newPath, other, true);
      return true;
    }
    if (Touches(newLast, other->firstPoint)) {
      MergeAnimationPath(newPath, other, false);
      return true;
    }
  }
  return false;
}

void MergeAnimationPath(ObjectRecord* newPath, ObjectRecord* otherPath, bool atEnd) {
  if (!newPath || !otherPath || !newPath->firstPoint) return;
  // Take a new path A-B-C and another X-Y. When A touches Y, B and C are appended and give
  // X-Y-B-C. When C touches X, B and then A are put at the head and give A-B-X-Y. Appended copies
  // are marked selected, while those put at the head keep their own selection state.
  if (atEnd) {
    // From the new path's second point on, after the other's last.
    for (const OutlinePoint* p = newPath->firstPoint->next; p; p = p->next)
      if (OutlinePoint* copy = CopyKeyPoint(p, otherPath, 1)) AppendOutlinePoint(copy, otherPath);
  } else {
    // From its second-to-last back to its first, each at the other's head: they end up before
    // the other's first point in the new path's order.
    for (const OutlinePoint* p = FinalKeyPoint(newPath)->prev; p; p = p->prev)
      if (OutlinePoint* copy = CopyKeyPoint(p, otherPath, p->selected))
        InsertOutlinePointForDadaraza(copy, otherPath, nullptr);
  }
  // Counted from the list itself, because a point whose copy could not be made has been left out.
  otherPath->pointCount = CountPoints(otherPath);
  RecomputeObjectExtents(otherPath);
  UnlinkObject(newPath);
  FreeObjectForAddOns(newPath);
  ComputePathViewHeadings(otherPath, false);
  InvalidatePlanView();
}

OutlinePoint* AddKeyPoint(ObjectRecord* path, OutlinePoint* afterPoint, int32_t windowX, int32_t windowY) {
  // The owner test keeps a point of one path from being used as the insertion place in another.
  if (!ActiveDesign || !ActiveSettings() || !path || !afterPoint || afterPoint->owner != path) return nullptr;
  // A full path is left as it is, without a message or an undo step.
  if (path->pointCount >= kMaxOutlinePoints) return nullptr;
  float at[3] = {0, 0, 0};
  SnapPointForDadaraza(windowX, windowY, &at[0], &at[1], &at[2], 1, nullptr, 1);
  at[1] = 0.0f;
  OutlinePoint* point = CreateOutlinePointForAddOns(1, 1, 0, nullptr, at, nullptr, nullptr, path);
  if (!point) return nullptr;
  point->selected = afterPoint->selected;
  point->selectable = afterPoint->selectable;
  point->mark = afterPoint->mark;
  point->materials[2] = afterPoint->materials[2];
  point->elevation = afterPoint->elevation;
  SetKeyPointHeading(point, KeyPointHeading(afterPoint));
  if (const KeyPointFields* k = KeyPointFieldsOf(afterPoint))
    if (KeyPointFields* c = EnsureKeyPointFields(point)) {
      // As in CopyKeyPoint, the new point's own base part has to survive the assignment.
      const PointExtension base = c->base;
      *c = *k;
      c->base = base;
    }
  InsertOutlinePointForDadaraza(point, path, afterPoint);
  path->pointCount = CountPoints(path);
  RecomputeObjectExtents(path);
  Edited("Add Key Point");
  return point;
}

bool RemoveKeyPoint(ObjectRecord* path, OutlinePoint* point) {
  if (!ActiveDesign || !ActiveSettings() || !path || !point || point->owner != path) return false;
  // The list is counted here rather than trusting the stored pointCount, so the minimum of two
  // holds even if that number is stale.
  if (CountPoints(path) <= 2) {
    MessageBox(nullptr, LookupUiText("Cannot Delete Point. Animation paths must contain at least two points."),
               LookupUiText(ProgramTitle), MB_OK | MB_TASKMODAL | MB_ICONINFORMATION);
    return false;
  }
  UnlinkOutlinePointForAddOns(path, point);
  path->pointCount = CountPoints(path);
  RecomputeObjectExtents(path);
  // The neighbours now have a different segment beside them, so headings that follow the path are
  // worked out again.
  ComputePathViewHeadings(path, false);
  Edited("Remove Point");
  return true;
}

bool DragViewingAngle(ObjectRecord* path, OutlinePoint* point, int32_t, int32_t, float x, float, float z,
                      int16_t phase) {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !path || !point) return false;
  const float ax = point->position[0], az = point->position[2];
  // Shift keeps the axis the cursor is farther along.
  if (PlanConstraintKeys & 4) {
    // A cursor 30 across and 10 along z from the point is held to z = az. On a tie the other
    // branch runs and x is held.
    if (std::fabs(x - ax) > std::fabs(z - az)) z = az;
    else x = ax;
  }
  // Measured after the Shift constraint, so the 5-unit threshold below applies to the constrained
  // distance.
  float distance = 0.0f;
  const float a = PolarFromPoints(x, z, ax, az, &distance);
  ShowViewDistanceInStatusBar(PlanPointsToDesign(distance, s, 0));
  const bool shown = View3DShown();
  if (phase == 1) {
    FrameLoopRunning = 1;
    if (HCURSOR turning = FindProgramCursor("AnimViewAngle")) SetCursor(turning);
  }
  {
    // This runs in each phase, the release included, because the inverted wedge is removed by
    // drawing it a second time.
    PlanCanvasDC canvas;
    DrawViewWedge(canvas.dc, ax, az, x, z, RGB(0, 255, 255));
  }
  if (shown && phase != 3) {
    s->walkViewerX = ax;
    s->walkViewerZ = az;
    // The press moves only the viewer's position; the heading, in degrees here, follows from the
    // next phase on.
    if (phase != 1) s->walkHeading = a * 180.0f / kPi + 90.0f;
    RedrawRenderWindow();
  }
  if (phase != 3) return false;
  bool turned = false;
  if (distance >= 5.0f) {
    // The angle a runs from the cursor to the key point, so half a turn is taken off to look the
    // other way. An a of pi/2 gives -pi/2, which is wrapped to 3pi/2.
    float heading = a - kPi;
    if (heading < 0.0f) heading += 2.0f * kPi;
    for (OutlinePoint* p = path->firstPoint; p; p = p->next) {
      // The dragged point turns even when it is not selected itself.
      if (!p->selected && p != point) continue;
      KeyPointFields* k = EnsureKeyPointFields(p);
      if (!k) continue;
      k->followPath = 0;
      SetKeyPointHeading(p, heading);
      turned = true;
    }
  }
  // The reset comes before the test of turned, so that a drag too short to count also ends the
  // drag state.
  ShowViewDistanceInStatusBar(0.0f);
  FrameLoopRunning = 0;
  ViewAngleDragMode = 0;
  KeyPointRightDrag = 0;
  EndToolDrag();
  InvalidatePlanView();
  if (!turned) return false;
  // The 3D view shows the turned key point's view.
  LoadKeyPointViewForDadaraza(point);
  if (shown) RedrawRenderWindow();
  Edited("Viewing Angle");
  return true;
}

bool SnapPathViews() {
  if (!ActiveDesign || !ActiveSettings()) return false;
  bool changed = false;
  for (ObjectRecord* path : AnimationPathsOfDesign()) {
    if (!HasSelectedPart(path)) continue;
    for (OutlinePoint* p = path->firstPoint; p; p = p->next) {
      if (!p->selected) continue;
      const float before = KeyPointHeading(p);
      ComputeKeyPointViewHeadings(path, p, false);
      // The exact comparison is enough to tell an untouched heading from a new one, and views that
      // already looked along the path add no undo step.
      changed = changed || KeyPointHeading(p) != before;
    }
  }
  if (changed) Edited("Snap Path Views");
  return changed;
}

bool SnapKeyPointViews(int32_t windowX, int32_t windowY) {
  if (!ActiveDesign || !ActiveSettings()) return false;
  float at[3] = {0, 0, 0};
  // Snapped once before the loop, so that the selected key points of all the paths look at the
  // same spot.
  SnapPointForDadaraza(windowX, windowY, &at[0], &at[1], &at[2], 1, nullptr, 1);
  OutlinePoint* first = nullptr;
  for (ObjectRecord* path : AnimationPathsOfDesign()) {
    if (!HasSelectedPart(path)) continue;
    for (OutlinePoint* p = path->firstPoint; p; p = p->next) {
      if (!p->selected) continue;
      float length = 0.0f;
      // The arguments run from the key point to the target, the reverse of DragViewingAngle, so no
      // half turn is needed, only the wrap of negative angles.
      float heading = PolarFromPoints(p->position[0], p->position[2], at[0], at[2], &length);
      if (heading < 0.0f) heading += 2.0f * kPi;
      if (KeyPointFields* k = EnsureKeyPointFields(p)) k->followPath = 0;
      SetKeyPointHeading(p, heading);
      if (!first) first = p;
    }
  }
  if (!first) return false;
  LoadKeyPointViewForDadaraza(first);
  if (View3DShown()) RedrawRenderWindow();
  Edited("Snap Views");
  return true;
}

int32_t CountAnimationPaths(bool selectedOnly, bool activeOnly, bool matchName, const char* name) {
  if (!ActiveDesign || !ActiveSettings()) return 0;
  int32_t n = 0;
  for (const ObjectRecord* path : AnimationPathsOfDesign()) {
    const AnimationPathFields* f = PathFieldsOf(path);
    // selectedOnly takes precedence: when both flags are set, activeOnly is not looked at.
    if (selectedOnly) {
      if (!HasSelectedPart(path)) continue;
    } else if (activeOnly && !(f && f->exportActive)) {
      continue;
    }
    // With matchName set, a null name or a path without fields never matches. The comparison stops
    // at kPathNameBytes, so it cannot run past the name's buffer.
    if (matchName && (!f || !name || std::strncmp(f->pathName, name, kPathNameBytes) != 0)) continue;
    ++n;
  }
  return n;
}

// The path argument is not used, as the renumbering covers the active paths as a whole. With
// enable false nothing is renumbered, yet the result is still 1.
int32_t CloseExportOrderGap(bool enable, const ObjectRecord*) {
  if (!ActiveDesign) return 0;
  if (enable) ActivePathsInPlayOrder();
  return 1;
}

bool HasSelectedKeyPointPair(const std::vector<ObjectRecord*>& paths) {
  // Only neighbours within one path count. Selected points 1 and 3 with 2 unselected give false,
  // and the last point is not paired with the first.
  for (const ObjectRecord* path : paths)
    for (const OutlinePoint* p = path->firstPoint; p && p->next; p = p->next)
      if (p->selected && p->next->selected) return true;
  return false;
}

bool HasSelectedKeyPointPair() { return HasSelectedKeyPointPair(AnimationPathsOfDesign()); }
