/*
 * Puts the editor's shared selection and plan hit-test routines at the animator's service. Most
 * functions hold an AsAnimator local for the length of one forwarded call, so the shared routine
 * runs under the animator's profile and its arguments and result pass through unchanged.
 * Path-specific code sits on top: Select All goes floor by floor through UpdatePathsOnFloor, which
 * hands each path to SelectShownObjectForDadaraza. The export panel is refreshed only by
 * SelectAllPaths and SetListSelectionForAddOns; callers of the narrower selection functions get no
 * refresh from here.
 */
#include "apps/animator/engine/path_selection.h"

#include "apps/animator/files/frame_requests.h"
#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/model/path_records.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_hits.h"
#include "core/records/selection.h"
#include "plan/plan_view.h"

bool HasSelectedPart(const ObjectRecord* object) {
  // The local has to be named: an unnamed temporary would end at its semicolon, before the call
  // below. The return value is computed before the local is destroyed.
  AsAnimator animator;
  return IsObjectSelected(object);
}

bool ToolAcceptsObjectForAddOns(int32_t toolId, const ObjectRecord* object) {
  AsAnimator animator;
  return ToolAcceptsObject(toolId, object);
}

// The tests pass mode 1 to select, 2 to clear and 3 to toggle.
void SetPointSelectionForDadaraza(OutlinePoint* point, uint8_t mode, bool redraw) {
  AsAnimator animator;
  SetPointSelection(point, mode, redraw);
}

void SelectObjectPointsForDadaraza(ObjectRecord* object, uint8_t mode, bool redraw) {
  AsAnimator animator;
  SelectObjectPoints(object, mode, redraw);
}

void SelectShownObjectPointsForDadaraza(ObjectRecord* object, uint8_t mode, bool redraw, uint32_t planMask) {
  AsAnimator animator;
  SelectShownObjectPoints(object, mode, redraw, planMask);
}

void SelectShownObjectForDadaraza(ObjectRecord* object, uint8_t mode, bool redraw, uint32_t planMask) {
  AsAnimator animator;
  SelectShownObject(object, mode, redraw, planMask);
}

void UpdatePathsOnFloor(LayerRecord* floor, uint8_t mode, bool redraw) {
  const DesignSettings* s = ActiveSettings();
  // SelectAllPaths passes the working floor unchecked and relies on this test for null.
  if (!floor || !ActiveDesign || !s) return;
  // Walks the floor's own list only, so a path inside a group is not reached. The next link is
  // read after the call, which must therefore leave the object in its list.
  for (ObjectRecord* o = floor->firstObject; o; o = o->next)
    if (o->kind == ObjectKind::AnimationPath) SelectShownObjectForDadaraza(o, 1 * mode, redraw, s->visiblePlans);
}

void SelectAllPaths() {
  if (!ActiveDesign || !ActiveSettings()) return;
  // Stays in scope while the calls below create their own, so these scopes nest.
  AsAnimator animator;
  if (GetCurrentViewCommand() == kCmdViewPlan) {
    for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next) UpdatePathsOnFloor(floor, 1, true);
  } else {
    UpdatePathsOnFloor(ActiveDesign->workingFloor, 1, true);
  }
  RefreshExportPanel();
}

void SelectLayerObjectsForAddOns(LayerRecord* floor, uint8_t mode, bool redraw) {
  AsAnimator animator;
  SelectLayerObjects(floor, mode, redraw);
}

void SetListSelectionForAddOns(LayerRecord* firstFloor, uint8_t mode, bool redraw) {
  AsAnimator animator;
  SetListSelection(firstFloor, mode, redraw);
  // Comes after the selection change, so that the panel is refreshed against the new state.
  RefreshExportPanel();
}

void SelectForCurrentToolForDadaraza(OutlinePoint* point, ObjectRecord* object, uint8_t mode, bool redraw) {
  AsAnimator animator;
  SelectForCurrentTool(point, object, mode, redraw);
}

void SelectEdgeForCurrentToolForDadaraza(OutlinePoint* a, OutlinePoint* b, ObjectRecord* object, uint8_t mode,
                                         bool redraw) {
  AsAnimator animator;
  SelectEdgeForCurrentTool(a, b, object, mode, redraw);
}

// A path from x 0 to 100 grows to 102, so a rectangle ending at x 50 takes none of its points.
void SelectObjectsInRectForDadaraza(LayerRecord* floor, const RECT* rect, uint8_t mode, bool redraw) {
  AsAnimator animator;
  SelectLayerObjectsInRect(floor, rect, mode, redraw);
}

bool IsAnimationPathOrGroup(const ObjectRecord* object) {
  if (!object) return false;
  if (object->kind == ObjectKind::AnimationPath) return true;
  if (object->kind != ObjectKind::Group) return false;
  // Recursion finds a path at any depth: a group holding a group holding a path gives true, an
  // empty group false.
  for (const ObjectRecord* c = object->firstChild; c; c = c->next)
    if (IsAnimationPathOrGroup(c)) return true;
  return false;
}

// The pointers refer to the design's own points and dangle once those are freed; with nothing
// selected the list is empty.
std::vector<OutlinePoint*> SelectedKeyPoints() {
  std::vector<OutlinePoint*> keys;
  for (ObjectRecord* path : AnimationPathsOfDesign())
    for (OutlinePoint* p = path->firstPoint; p; p = p->next)
      if (p->selected) keys.push_back(p);
  return keys;
}

bool HitTestLayerObjectsForDadaraza(LayerRecord* floor, ToolDragState* drag, bool selectedOnly, const int16_t* kinds,
                                    int32_t kindCount) {
  AsAnimator animator;
  return HitTestLayerObjects(floor, drag, selectedOnly, kinds, kindCount);
}

bool HitTestObjectForAddOns(ObjectRecord* object, ToolDragState* drag, bool selectedOnly, const int16_t* kinds,
                            int32_t kindCount) {
  AsAnimator animator;
  return HitTestObject(object, drag, selectedOnly, kinds, kindCount);
}

bool HitTestEdgeForDadaraza(ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, ToolDragState* drag,
                            int32_t shrinkX, int32_t shrinkY) {
  AsAnimator animator;
  return HitTestEdge(object, a, b, drag, shrinkX, shrinkY);
}

bool HitTestEdgeCurveForDadaraza(OutlinePoint* a, OutlinePoint* b, ToolDragState* drag, int32_t shrinkX,
                                 int32_t shrinkY) {
  AsAnimator animator;
  return HitTestEdgeCurve(a, b, drag, shrinkX, shrinkY);
}
