/*
 * Changes and answers questions about the selected, selectable and mark flags of outline points;
 * an object's selection is worked out from its points and, for many kinds, its children. Clicks,
 * drag rectangles and floor walks mostly lead to SelectTreeWhole, which either goes point by point
 * through SetPointSelection or flips the tree at once through SetObjectPointsSelection, as the
 * active tool decides. A mode is handed down: 2 deselects, 3 toggles, lower values select, 4 makes
 * selectable, 5 deselects and locks, 7 and 8 set and clear the mark. The active tool, program
 * profile and active design are shared state read throughout.
 */
#include "core/program/tool_ids.h"
#include "core/records/selection.h"

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/object_visibility.h"
#include "core/records/outline.h"
#include "core/program/profile/model.h"
#include "core/records/selection_filter.h"
#include "core/records/selection_marks.h"
#include "core/program/tool_state.h"
#include "core/geometry/view_transform.h"

#include <cmath>

// Rewritten by every FindSelectedPart call, null when that call finds nothing. It owns nothing, so
// it must not be used after the object is freed.
ObjectRecord* LastSelectedPart = nullptr;
int32_t RememberedOpeningStyle[2] = {-1, -1};

namespace {

// Under this tool a change to a door's or window's points leaves RememberedOpeningStyle as it is.
constexpr int32_t kToolKeepsOpeningStyle = kToolRoofSkylight;
constexpr int32_t kToolSkylightEdit = kToolPointDelete;

// The program's rules (core/program/program_profile.h): the editor's own kinds, the tool of the round
// point markers, and the floors that take part.
bool KindRules() { return CurrentModelProfile().pickKindRules; }
bool IsPointMarkerTool() { return ActiveToolId == CurrentModelProfile().pointMarkerTool; }
// Unless the profile honours the floor flags, a hidden or inactive floor takes part too;
// FloorPickable adds its own test of shown for that reason.
bool FloorTakesPart(const LayerRecord* layer) {
  return layer && (!CurrentModelProfile().pickHonoursFloorFlags || (layer->shown && layer->active));
}
// A floor a drag rectangle picks from: never one the plan does not show.
bool FloorPickable(const LayerRecord* layer) { return FloorTakesPart(layer) && layer->shown; }
// An object of a floor that a drag rectangle may take.
bool FloorPicks(const ObjectRecord* object, uint32_t mask) {
  // A test supplied by the profile replaces the visible-plan test altogether: the mask is then not
  // consulted.
  if (auto picks = CurrentModelProfile().floorPicks) return picks(object);
  return IsObjectShown(object, mask);
}

bool IsKind(const ObjectRecord* o, int16_t k) { return o && o->kind == k; }
bool IsRoofKind(const ObjectRecord* o) { return IsKind(o, ObjectKind::Roof) || IsKind(o, ObjectKind::FreehandRoof); }
bool IsDoorOrWindow(const ObjectRecord* o) { return IsKind(o, ObjectKind::Door) || IsKind(o, ObjectKind::Window); }
// Kinds whose outline is drawn in XOR when their selection changes point by point.
bool RedrawsOutline(const ObjectRecord* o) {
  return IsDoorOrWindow(o) || IsKind(o, ObjectKind::RoofPlane) || IsKind(o, ObjectKind::Steps) ||
         IsKind(o, ObjectKind::Staircase);
}

template <typename F>
void ForEachPointInTree(ObjectRecord* object, F f) {
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) f(p);
  for (ObjectRecord* c = object->firstChild; c; c = c->next) ForEachPointInTree(c, f);
}

// Looks through the whole tree, with no exception for walls or decks: one locked point at any
// depth keeps SetObjectPointsSelection from selecting the object.
bool HasUnselectablePoint(const ObjectRecord* object) {
  for (const OutlinePoint* p = object->firstPoint; p; p = p->next)
    if (!p->selectable) return true;
  for (const ObjectRecord* c = object->firstChild; c; c = c->next)
    if (HasUnselectablePoint(c)) return true;
  return false;
}

// Reads point->owner for the handle's look, so callers check first that the point has an owner.
void ToggleHandle(OutlinePoint* point) {
  const bool text = IsKind(point->owner, ObjectKind::TextEditor) || IsKind(point->owner, ObjectKind::TextBlock);
  ToggleOutlinePointHandle(point, text ? 0 : 1);
}

// Modes 4 to 8 on one point.
void ApplyPointFlagMode(OutlinePoint* point, uint8_t mode, bool redraw) {
  // Mode 6 has no case and changes nothing.
  switch (mode) {
    case 4:
      point->selectable = 1;
      break;
    case 5:
      // Only a selected point is locked by mode 5; an unselected one keeps its selectable flag.
      if (!point->selected) return;
      point->selected = 0;
      point->selectable = 0;
      if (redraw && point->owner) ToggleHandle(point);
      break;
    case 7:
    case 8:
      if (!point->selected) return;
      // The handle is erased as an unselected one and drawn anew in its marked or plain look.
      if (redraw && point->owner) {
        point->selected = 0;
        ToggleHandle(point);
      }
      // The mark changes between the two toggles, so the first works with the old look and the
      // second with the new one. Without redraw, selected never left 1 and only the mark changes.
      point->mark = mode == 7 ? 1 : 0;
      point->selected = 1;
      if (redraw && point->owner) ToggleHandle(point);
      break;
    default:
      break;
  }
}

// Which walk of the children and which filters the point-by-point selection uses.
struct PointWalk {
  bool shown;         // the filtered, visible-plan form
  uint32_t planMask;  // its mask
};

void SelectTreeWhole(ObjectRecord* object, uint8_t mode, bool redraw, const PointWalk& walk);

// Applies the mode to the object's own points one at a time, then to its children. Unlike
// SelectTreeWhole it asks neither the selection filter nor the tool about the object, so callers
// use it when the points themselves are meant.
void SelectPointsOfTree(ObjectRecord* object, uint8_t mode, bool redraw, const PointWalk& walk) {
  if (!object) return;
  const bool kindRules = KindRules();
  if (kindRules && walk.shown && IsKind(object, ObjectKind::Skylight) && ActiveToolId == kToolSkylightEdit) return;
  // A label's points change without their handles being drawn. Its children still receive the
  // caller's redraw, not this narrowed value.
  const bool draw = redraw && object->kind != ObjectKind::Label;
  const bool watch = draw && RedrawsOutline(object);
  // Taken before the points change, because an XOR outline may be drawn only when the answer
  // flips. Selecting an unselected door goes from false to true and draws once; selecting it again
  // stays true, where a second drawing would wipe the outline out.
  const bool before = watch && IsObjectSelected(object);
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) SetPointSelection(p, mode, draw);
  if (kindRules && draw && IsDoorOrWindow(object) && !walk.shown && ActiveToolId != kToolKeepsOpeningStyle)
    RememberedOpeningStyle[0] = RememberedOpeningStyle[1] = -1;
  if (watch && IsObjectSelected(object) != before) DrawSelectedOutlineXor(object);
  // A roof keeps its skylights and dormers as they are unless it is being deselected.
  if (kindRules && !walk.shown && IsKind(object, ObjectKind::Roof) && mode != 2) return;
  const bool roof = kindRules && IsRoofKind(object);
  for (ObjectRecord* child = object->firstChild; child; child = child->next) {
    // A child that is not shown is skipped with everything below it.
    if (walk.shown && !IsObjectShown(child, walk.planMask)) continue;
    // Skylights of a roof go through SelectTreeWhole, so the filter and the tool are asked and a
    // refusing tool makes them change all or nothing. In the shown walk with the skylight tool
    // they go the other way and are turned back at the top of SelectPointsOfTree.
    if (roof && IsKind(child, ObjectKind::Skylight) && !(walk.shown && ActiveToolId == kToolSkylightEdit))
      SelectTreeWhole(child, mode, redraw, walk);
    else
      SelectPointsOfTree(child, mode, redraw, walk);
  }
}

// Chooses between the two ways of changing an object. Only the shown form asks the selection
// filter, and a refused object is left untouched together with its children.
void SelectTreeWhole(ObjectRecord* object, uint8_t mode, bool redraw, const PointWalk& walk) {
  if (!object) return;
  if (walk.shown && !ObjectPassesSelectionFilter(object)) return;
  // Kind 6 is handled point by point whatever the tool says.
  if (ToolAcceptsObject(ActiveToolId, object) || object->kind == 6) {
    SelectPointsOfTree(object, mode, redraw, walk);
    return;
  }
  // The change comes first in the condition so that it is made even when redraw is false; the
  // frame is drawn only if something changed.
  if (SetObjectPointsSelection(object, mode) && redraw) DrawSelectionFrame(object);
}

// A canvas coordinate kept to the 16-bit canvas and made a whole pixel, the nearest.
LONG CanvasWhole(float value) {
  // Written as a negated comparison so that NaN, which fails every comparison, also ends at -32767
  // and never reaches the integer cast. Examples: 12.5 gives 13, -1.5 gives -1, 40000 gives 32767.
  if (!(value >= -32767.0f)) value = -32767.0f;
  if (value > 32767.0f) value = 32767.0f;
  return static_cast<LONG>(std::floor(value + 0.5f));
}

// The point projected into the plan canvas and made a whole pixel.
POINT CanvasPoint(const OutlinePoint* p) {
  const ViewTransformState& v = ViewTransform;
  // Copies, because the projection writes its results through these pointers and the stored
  // position must stay in plan coordinates.
  float x = p->position[0], y = p->position[1], z = p->position[2];
  ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  return POINT{CanvasWhole(x), CanvasWhole(y)};
}

// The right and bottom sides are outside: with left 10 and right 20, x = 10 is inside and x = 20
// is not. A rectangle whose left exceeds its right holds nothing, so the sides must arrive in
// order.
bool Inside(const RECT& r, float x, float y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The object's view rectangle grown by 2 (top, left, bottom, right); false when it has none.
// Where the program says so its sides are whole pixels first, each rounded to the nearest.
bool GrownViewRect(ObjectRecord* object, float* rect) {
  ResetViewRect(rect);
  AccumulateViewExtents(object, false, rect, false, false);
  // Tested before rounding and growing, which would alter the values that mean unset.
  if (IsViewRectUnset(rect)) return false;
  if (CurrentModelProfile().pickRectsWhole)
    for (int i = 0; i < 4; ++i) rect[i] = static_cast<float>(CanvasWhole(rect[i]));
  rect[0] -= 2, rect[1] -= 2, rect[2] += 2, rect[3] += 2;
  return true;
}

// Tests the four corners, taking x from v[1] and v[3] and y from v[0] and v[2]. With the margin of
// 2, an object spanning x 20 to 40 becomes 18 to 42 and needs a drag from 18 or less to 43 or
// more.
bool WhollyInside(const RECT& r, const float* v) {
  return Inside(r, v[1], v[0]) && Inside(r, v[3], v[0]) && Inside(r, v[3], v[2]) && Inside(r, v[1], v[2]);
}

bool Meets(const RECT& r, const float* v) { return v[1] < r.right && v[3] >= r.left && v[0] < r.bottom && v[2] >= r.top; }

}  // namespace

// ---------------------------------------------------------------------------------------------

void SetPointSelection(OutlinePoint* point, uint8_t mode, bool redraw) {
  // The erasing of wall dimensions below happens for each non-null point, even when its flags end
  // up unchanged.
  if (!point) return;
  if (CurrentModelProfile().selectionErasesWallDimensions) EraseWallPositionDimensions();
  if (mode > 3) {
    ApplyPointFlagMode(point, mode, redraw);
    return;
  }
  const uint8_t target = mode == 2 ? 0 : mode == 3 ? !point->selected : 1;
  // A locked point refuses selection only; deselecting it still works.
  if (target && !point->selectable) return;
  // Leaving here when nothing changes keeps the handle on screen in step with the flag, since each
  // pass through ToggleHandle flips what is drawn.
  if (target == point->selected) return;
  point->selected = target;
  if (redraw && point->owner) ToggleHandle(point);
}

// Treats the tree as one unit without drawing anything. True tells the caller that a frame needs
// redrawing; mode 4 returns false although it changes flags, as nothing selected has changed.
bool SetObjectPointsSelection(ObjectRecord* object, uint8_t mode) {
  if (!object) return false;
  if (mode > 3) {
    if (mode == 4) {
      SetSelectableRecursive(object, 1);
      return false;
    }
    // One selected point is enough for modes 5, 7 and 8 to reach every point of the tree, whereas
    // the point-by-point way touches only the selected ones.
    if ((mode != 5 && mode != 7 && mode != 8) || !IsObjectSelected(object)) return false;
    if (mode == 5)
      ForEachPointInTree(object, [](OutlinePoint* p) { p->selected = p->selectable = 0; });
    else
      SetMarkRecursive(object, mode == 7 ? 1 : 0);
    return true;
  }
  const bool selected = IsObjectSelected(object);
  const bool target = mode == 2 ? false : mode == 3 ? !selected : true;
  if (target && HasUnselectablePoint(object)) return false;
  // A partly selected object already counts as selected. With one of four points selected, mode 1
  // leaves it at one, while mode 3 clears all four.
  if (selected == target) return false;
  SetSelectedRecursive(object, target ? 1 : 0);
  return true;
}

// This form walks children whether shown or not and skips the selection filter; the mask of 0 is
// never read.
void SelectPlanObject(ObjectRecord* object, uint8_t mode, bool redraw) {
  SelectTreeWhole(object, mode, redraw, PointWalk{false, 0});
}

void SelectObjectPoints(ObjectRecord* object, uint8_t mode, bool redraw) {
  SelectPointsOfTree(object, mode, redraw, PointWalk{false, 0});
}

void SelectShownObject(ObjectRecord* object, uint8_t mode, bool redraw, uint32_t planMask) {
  SelectTreeWhole(object, mode, redraw, PointWalk{true, planMask});
}

void SelectShownObjectPoints(ObjectRecord* object, uint8_t mode, bool redraw, uint32_t planMask) {
  SelectPointsOfTree(object, mode, redraw, PointWalk{true, planMask});
}

// Takes the object's own points and its roof planes; children of other kinds keep their state.
// Locked points stay unselected.
void SelectWholeObject(ObjectRecord* object) {
  if (!object) return;
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) SetPointSelection(p, 1, true);
  for (ObjectRecord* c = object->firstChild; c; c = c->next)
    if (c->kind == ObjectKind::RoofPlane) SelectPlanObject(c, 1, true);
}

void CompleteChildSelection(ObjectRecord* object) {
  if (!object) return;
  for (ObjectRecord* c = object->firstChild; c; c = c->next)
    if (c->kind != ObjectKind::RoofPlane && IsObjectSelected(c) && !IsObjectFullySelected(c))
      SelectPlanObject(c, 1, true);
}

// Reaches only hosts directly in the working floor's list, not those inside groups. Nothing is
// drawn and no selection event is raised, so the caller sees to both.
void DeselectAttachments() {
  if (!ActiveDesign || !ActiveDesign->workingFloor) return;
  for (ObjectRecord* host = ActiveDesign->workingFloor->firstObject; host; host = host->next) {
    const int16_t k = host->kind;
    if (k != ObjectKind::Wall && k != ObjectKind::Roof && k != ObjectKind::FreehandRoof && k != ObjectKind::Deck)
      continue;
    for (ObjectRecord* c = host->firstChild; c; c = c->next)
      if (IsOpeningKind(c->kind) || c->kind == ObjectKind::Skylight || c->kind == ObjectKind::Dormer)
        SelectPlanObject(c, 2, false);
  }
}

// Writes the flag without asking whether points are selectable, so a caller that selects must
// check that first, as SetObjectPointsSelection does.
void SetSelectedRecursive(ObjectRecord* object, uint8_t value) {
  if (object) ForEachPointInTree(object, [value](OutlinePoint* p) { p->selected = value; });
}

void SetSelectableRecursive(ObjectRecord* object, uint8_t value) {
  if (object) ForEachPointInTree(object, [value](OutlinePoint* p) { p->selectable = value; });
}

void SetMarkRecursive(ObjectRecord* object, uint8_t value) {
  if (object) ForEachPointInTree(object, [value](OutlinePoint* p) { p->mark = value; });
}

// ---------------------------------------------------------------------------------------------

void SelectLayerObjects(LayerRecord* layer, uint8_t mode, bool redraw) {
  if (!FloorTakesPart(layer)) return;
  for (ObjectRecord* o = layer->firstObject; o; o = o->next) SelectPlanObject(o, mode, redraw);
}

void SetListSelection(LayerRecord* firstLayer, uint8_t mode, bool redraw) {
  for (LayerRecord* l = firstLayer; l; l = l->next) SelectLayerObjects(l, mode, redraw);
  // Raised once after all floors, even if no point changed. SelectAllShownObjects and
  // SelectAllCurrentPlanObjects raise nothing themselves.
  RaiseSelectionChanged();
}

void SelectShownLayerObjects(LayerRecord* layer, uint8_t mode, bool redraw) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !FloorTakesPart(layer)) return;
  const uint32_t mask = s->visiblePlans;
  // Kept only for its lifetime, which spans the loop whose calls ask the selection filter. It must
  // stay a named local: an unnamed temporary would be gone before the loop starts.
  SelectionFilterWalk filterWalk;
  for (ObjectRecord* o = layer->firstObject; o; o = o->next)
    if (IsObjectShown(o, mask)) SelectShownObject(o, mode, redraw, mask);
}

void SelectAllShownObjects(LayerRecord* firstLayer, uint8_t mode, bool redraw) {
  for (LayerRecord* l = firstLayer; l; l = l->next) SelectShownLayerObjects(l, mode, redraw);
}

namespace {

// Of a list of objects, the shown ones the plan works on, and of the others the children it
// works on.
void SelectOfPlan(ObjectRecord* first, uint32_t plan, uint32_t mask, uint8_t mode, bool redraw) {
  // An object of the plan is taken whole and not searched further. One of another plan is left
  // alone itself, but its children are searched, so a matching child can be selected under an
  // unselected parent. A hidden object ends the search of its branch.
  for (ObjectRecord* o = first; o; o = o->next) {
    if (!IsObjectShown(o, mask)) continue;
    if (IsObjectOfPlan(o, plan))
      SelectShownObject(o, mode, redraw, mask);
    else
      SelectOfPlan(o->firstChild, plan, mask, mode, redraw);
  }
}

// Unlike IsObjectSelected, this does not stop at walls, decks or roofs, so a selected opening in
// an unselected wall is found and can be cleared.
bool HasSelectedPointInTree(const ObjectRecord* object) {
  if (HasSelectedPoint(object)) return true;
  for (const ObjectRecord* c = object->firstChild; c; c = c->next)
    if (HasSelectedPointInTree(c)) return true;
  return false;
}

// Deselects the tree; true when something was selected.
bool DeselectTree(ObjectRecord* object) {
  if (!HasSelectedPointInTree(object)) return false;
  SetSelectedRecursive(object, 0);
  return true;
}

bool DeselectUnshownChildren(ObjectRecord* object, uint32_t mask) {
  bool changed = false;
  // A hidden child is cleared with its whole tree; a shown one keeps its own points and only its
  // children are examined. Every child is visited even after a change was found.
  for (ObjectRecord* c = object->firstChild; c; c = c->next)
    changed |= IsObjectShown(c, mask) ? DeselectUnshownChildren(c, mask) : DeselectTree(c);
  return changed;
}

}  // namespace

void SelectCurrentPlanObjects(LayerRecord* layer, uint8_t mode, bool redraw) {
  const DesignSettings* s = ActiveSettings();
  // Both floor flags are required here whatever the profile says, which is stricter than
  // FloorTakesPart.
  if (!s || !layer || !layer->shown || !layer->active) return;
  SelectionFilterWalk filterWalk;
  SelectOfPlan(layer->firstObject, s->currentPlan, s->visiblePlans, mode, redraw);
}

void SelectAllCurrentPlanObjects(LayerRecord* firstLayer, uint8_t mode, bool redraw) {
  for (LayerRecord* l = firstLayer; l; l = l->next) SelectCurrentPlanObjects(l, mode, redraw);
}

void DeselectWhatIsNotShown() {
  const DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return;
  bool changed = false;
  for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) {
    const bool seen = l->shown && l->active;
    // The condition groups as (seen && shown) ? ... : ..., so every object on a hidden or inactive
    // floor is cleared with its tree.
    for (ObjectRecord* o = l->firstObject; o; o = o->next)
      changed |= seen && IsObjectShown(o, s->visiblePlans) ? DeselectUnshownChildren(o, s->visiblePlans) : DeselectTree(o);
  }
  // Raised only when a selected point was cleared, so calling this again without other changes is
  // silent.
  if (changed) RaiseSelectionChanged();
}

void SelectLayerObjectsInRect(LayerRecord* layer, const RECT* rect, uint8_t mode, bool redraw) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !rect || !FloorPickable(layer)) return;
  const RECT r = *rect;
  const uint32_t mask = s->visiblePlans;
  const bool kindRules = KindRules();
  SelectionFilterWalk filterWalk;
  for (ObjectRecord* o = layer->firstObject; o; o = o->next) {
    // The filter is asked here because walls go straight to SetPointSelection, which does not ask
    // it.
    if (!FloorPicks(o, mask) || !ObjectPassesSelectionFilter(o)) continue;
    float v[4];
    if (o->kind == ObjectKind::Wall) {
      // A wall is caught by its points and not by its extent: a drag around one end selects that
      // end alone, so it can be moved while the other stays.
      for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
        const POINT c = CanvasPoint(p);
        if (Inside(r, static_cast<float>(c.x), static_cast<float>(c.y))) SetPointSelection(p, 1, true);
      }
    } else if (kindRules && IsRoofKind(o)) {
      // A roof that misses the rectangle is dropped along with its children. One that is only
      // partly covered goes on to the loop below, where skylights and dormers wholly inside are
      // taken by themselves; v is reused for each of them.
      if (!GrownViewRect(o, v) || !Meets(r, v)) continue;
      if (WhollyInside(r, v)) {
        SelectShownObject(o, mode, redraw, mask);
        continue;
      }
      for (ObjectRecord* c = o->firstChild; c; c = c->next)
        if ((c->kind == ObjectKind::Skylight || c->kind == ObjectKind::Dormer) && GrownViewRect(c, v) &&
            WhollyInside(r, v))
          SelectShownObject(c, mode, redraw, mask);
    } else if (GrownViewRect(o, v) && WhollyInside(r, v)) {
      SelectShownObject(o, mode, redraw, mask);
    }
  }
}

void SelectLayersInRect(LayerRecord* firstLayer, const RECT* rect, uint8_t mode, bool redraw) {
  for (LayerRecord* l = firstLayer; l; l = l->next) SelectLayerObjectsInRect(l, rect, mode, redraw);
}

// ---------------------------------------------------------------------------------------------

// The tool takes the points of an object that is neither a group nor in one, nor a text.
static bool TakesPointsOf(const ObjectRecord* object) {
  const int16_t k = object->kind;
  return ToolAcceptsObject(ActiveToolId, object) && !IsGroupMemberOrGroup(object) && k != ObjectKind::TextEditor &&
         k != ObjectKind::Label && k != ObjectKind::Picture;
}

void SelectForCurrentTool(OutlinePoint* point, ObjectRecord* object, uint8_t mode, bool redraw) {
  if (ActiveToolId == -1 || !point || !object) return;
  const bool kindRules = KindRules();
  if (TakesPointsOf(object)) {
    // Clicking one point of a roof acts on the roof as a unit, not on that point.
    if (kindRules && object->kind == ObjectKind::Roof)
      SelectPlanObject(object, mode, redraw);
    else
      SetPointSelection(point, mode, redraw);
  } else if (kindRules && object->kind == ObjectKind::Dormer) {
    // Reached by a dormer that the tool refuses or that belongs to a group; it still changes by
    // the single point.
    SetPointSelection(point, mode, redraw);
  } else {
    // Anything else is taken through its outermost group, so that clicking a member acts on the
    // group.
    SelectPlanObject(FindOutermostGroup(object), mode, redraw);
  }
}

void SelectEdgeForCurrentTool(OutlinePoint* point1, OutlinePoint* point2, ObjectRecord* object, uint8_t mode,
                              bool redraw) {
  if (ActiveToolId == -1 || !point1 || !point2 || !object) return;
  const bool kindRules = KindRules();
  if (TakesPointsOf(object)) {
    if (kindRules && object->kind == ObjectKind::Roof) {
      SelectPlanObject(object, mode, redraw);
      return;
    }
    const bool watch = redraw && RedrawsOutline(object);
    // Both ends are changed between the two readings, so the outline flips at most once. Toggling
    // an edge with one end selected swaps the ends, the object stays selected and its outline is
    // left alone.
    const bool before = watch && IsObjectSelected(object);
    SetPointSelection(point1, mode, redraw);
    SetPointSelection(point2, mode, redraw);
    if (watch && IsObjectSelected(object) != before) DrawSelectedOutlineXor(object);
    return;
  }
  // TakesPointsOf has already said no, so a dormer the tool accepts is here because it belongs to
  // a group.
  if (kindRules && object->kind == ObjectKind::Dormer && ToolAcceptsObject(ActiveToolId, object)) {
    SetPointSelection(point1, mode, redraw);
    SetPointSelection(point2, mode, redraw);
    return;
  }
  // With the point marker tool an edge never falls back to selecting a whole object or group.
  if (IsPointMarkerTool()) return;
  if (kindRules && (object->kind == ObjectKind::Skylight || object->kind == ObjectKind::Dormer))
    SelectPlanObject(object, mode, redraw);
  else
    SelectPlanObject(FindOutermostGroup(object), mode, redraw);
}

// ---------------------------------------------------------------------------------------------

bool HasSelectedPoint(const ObjectRecord* object) {
  if (!object) return false;
  for (const OutlinePoint* p = object->firstPoint; p; p = p->next)
    if (p->selected) return true;
  return false;
}

// True for an object without points, so IsObjectFullySelected then depends on the children alone.
bool AllPointsSelected(const ObjectRecord* object) {
  if (!object) return false;
  for (const OutlinePoint* p = object->firstPoint; p; p = p->next)
    if (!p->selected) return false;
  return true;
}

bool IsObjectSelected(const ObjectRecord* object) {
  if (!object) return false;
  if (HasSelectedPoint(object)) return true;
  // Walls and decks answer for their own points only: a selected window does not make its wall
  // selected.
  if (object->kind == ObjectKind::Wall || object->kind == ObjectKind::Deck) return false;
  // Under the kind rules a roof ignores its children too, except while PlanDragMoved is set.
  if (KindRules() && IsRoofKind(object) && !PlanDragMoved) return false;
  for (const ObjectRecord* c = object->firstChild; c; c = c->next)
    if (IsObjectSelected(c)) return true;
  return false;
}

// Children count except under walls and decks. An object with neither points nor children passes
// as fully selected.
bool IsObjectFullySelected(const ObjectRecord* object) {
  if (!object || !AllPointsSelected(object)) return false;
  if (object->kind == ObjectKind::Wall || object->kind == ObjectKind::Deck) return true;
  for (const ObjectRecord* c = object->firstChild; c; c = c->next)
    if (!IsObjectFullySelected(c)) return false;
  return true;
}

// Looks one level down only, and at the children's own points.
bool HasSelectedChildPoint(const ObjectRecord* object) {
  if (!object) return false;
  for (const ObjectRecord* c = object->firstChild; c; c = c->next)
    if (c->kind != ObjectKind::RoofPlane && HasSelectedPoint(c)) return true;
  return false;
}

bool FindSelectedPart(ObjectRecord* object) {
  LastSelectedPart = nullptr;
  if (!object) return false;
  if (HasSelectedPoint(object)) {
    LastSelectedPart = object;
    return true;
  }
  // Reports the direct child even when the selected point lies deeper inside it.
  for (ObjectRecord* c = object->firstChild; c; c = c->next)
    if (IsObjectSelected(c)) {
      LastSelectedPart = c;
      return true;
    }
  return false;
}

bool ToolAcceptsObject(int32_t toolId, const ObjectRecord* object) {
  // No object, or a tool number of 0 or below, is accepted without looking at the kind.
  if (!object || toolId <= 0) return true;
  switch (object->kind) {
    // Every tool above 0 refuses these kinds, so SelectTreeWhole flips them as a unit.
    case 2: case 5: case 8: case 9: case 15: case 28: case 31: case 102: case 115: case 125: case 136:
    case 145: case 200: case 201: case 1000:
      return false;
    // Without the editor's roof rules a roof is moved whole, and a skylight is a kind as any.
    case ObjectKind::Roof: return KindRules();
    case ObjectKind::Skylight: return !KindRules();
    case ObjectKind::Detail: {
      const int32_t st = object->subtype;
      // Subtypes 1 to 5 and 7 to 9 need a nonzero kindValue. With kindValue 0, subtype 3 is
      // refused while subtype 6 is accepted.
      if ((st >= 1 && st <= 5) || (st >= 7 && st <= 9)) return object->kindValue != 0;
      return true;
    }
    case ObjectKind::Deck: return !CurrentModelProfile().toolEditsDecksByWord || object->kindValue != 0;
    default:
      return true;
  }
}

ObjectRecord* FindMatchingSelectedObject(int32_t kind, int32_t subtype, int32_t material, const ObjectRecord* excluded) {
  // The settings are tested first because ActiveDesign is dereferenced right after without a null
  // test of its own.
  if (!ActiveSettings() || !ActiveDesign->workingFloor || !excluded) return nullptr;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
    if (o == excluded || !IsObjectSelected(o)) continue;
    // -1 matches any value. The first match in list order wins, and objects inside groups are not
    // searched one by one.
    if ((kind == -1 || o->kind == kind) && (subtype == -1 || o->subtype == subtype) &&
        (material == -1 || o->material1 == material))
      return o;
  }
  return nullptr;
}

ObjectRecord* FindSelectedMeshGroup(bool meshOnly) {
  if (!ActiveDesign || !ActiveDesign->workingFloor) return nullptr;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
    if (o->kind != ObjectKind::Group || !IsObjectSelected(o)) continue;
    // A group whose first child is a modeller part qualifies either way; meshOnly does not narrow
    // this but also admits groups of the mesh subtype. Later children are not looked at.
    if ((meshOnly && o->subtype == kSubtypeMeshGroup) || (o->firstChild && o->firstChild->kind == ObjectKind::ModellerPart))
      return o;
  }
  return nullptr;
}
