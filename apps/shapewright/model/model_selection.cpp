/*
 * Changes which points of the active model are selected, detectable and locked, for single picks,
 * bands, polygons and whole layer lists. The state lives in flags on the points: in point mode
 * each point is changed on its own through SelectPoint, in object mode SetObjectSelection decides
 * once for an object's whole tree. Drawing goes through the callbacks in TheModelSelectionDisplay.
 * After a change RefreshCommonSelectionState has to run to recompute what the selected objects
 * have in common; SetListSelectionForModeller does so itself, the other selection functions leave
 * it to their caller. Aligning to the grid moves the selection by one common step.
 */
#include "apps/shapewright/model/model_selection.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_geometry.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/point_transforms.h"
#include "services/shell_requests.h"
#include "platform/ui/ui.h"

// Each callback is tested before it is called, so selecting works with none of them set. Without
// elevationPaneShown the elevation pane counts as hidden.
ModelSelectionDisplay TheModelSelectionDisplay;
// While this is nonzero SetListSelectionForModeller changes the selection but skips the refresh,
// so several calls can share one. RefreshCommonSelectionState itself does not look at it.
uint8_t DeferSelectionRefresh = 0;
ModelElevationState SelectionElevation;
float CurrentModelElevation = 0.0f;

namespace {

void DrawPointHandle(const ModelPoint* p, uint8_t draw) {
  if (TheModelSelectionDisplay.drawPointHandle) TheModelSelectionDisplay.drawPointHandle(p, draw);
}
void DrawObjectBoxHandles(const ModelObject* o) {
  if (TheModelSelectionDisplay.drawObjectBoxHandles) TheModelSelectionDisplay.drawObjectBoxHandles(o);
}


// The `selected` byte a mode of 0-3 wants of something now `selected`.
uint8_t Wanted(int mode, uint8_t selected) {
  if (mode == kDeselect) return 0;
  if (mode == kToggle) return selected ? 0 : 1;
  // kSelect and kSelectAlso both end here. Neither clears what was selected before.
  return 1;
}

bool InBand(const RECT* band, int32_t x, int32_t y) {
  // The left and top edges belong to the band, the right and bottom ones do not: a band from 10 to
  // 20 takes x = 10 but not x = 20. A band with its sides swapped takes nothing, so callers must
  // pass it in order.
  return x >= band->left && x < band->right && y >= band->top && y < band->bottom;
}

bool PointInBand(const ModelPoint* p, const RECT* band) {
  float view[3];
  ProjectModelPointToView(p->position, view);
  return InBand(band, RoundToViewUnit(view[0]), RoundToViewUnit(view[1]));
}

bool PointInPolygon(const ModelPoint* p, const OutlineVertex* polygon, int32_t count) {
  float view[3];
  ProjectModelPointToView(p->position, view);
  return IsPointInVertexPolygonForModeller(polygon, count, static_cast<float>(RoundToViewUnit(view[0])),
                                           static_cast<float>(RoundToViewUnit(view[1])));
}

// The object's view outline, rounded and grown by 2 on each side; false when it has none.
bool ViewOutline(const ModelObject* o, RECT* r) {
  ModelViewRect box;
  AddObjectToViewBounds(o, false, &box, false);
  if (box.left > box.right || box.top > box.bottom) return false;
  // The margin also gives a width to an outline that has none: a single point at x = 50 becomes 48
  // to 52.
  r->left = RoundToViewUnit(box.left) - 2, r->top = RoundToViewUnit(box.top) - 2;
  r->right = RoundToViewUnit(box.right) + 2, r->bottom = RoundToViewUnit(box.bottom) + 2;
  return true;
}

bool Intersects(const RECT& a, const RECT* b) {
  // The comparisons are strict, so rectangles that only share an edge do not meet.
  return a.left < b->right && b->left < a.right && a.top < b->bottom && b->top < a.bottom;
}

bool AllPointsInPolygon(const ModelObject* o, const OutlineVertex* polygon, int32_t count) {
  // An object with neither points nor members starts as false, or it would count as lying inside
  // every polygon.
  bool all = o->firstPoint || o->firstMember;
  ForEachPointInTree(o, [&](ModelPoint* p) { all = all && PointInPolygon(p, polygon, count); });
  return all;
}

void SelectPointsInPolygon(ModelObject* o, const OutlineVertex* polygon, int32_t count, int mode, bool redraw) {
  for (ModelPoint* p = o->firstPoint; p; p = p->next)
    if (PointInPolygon(p, polygon, count)) SelectPoint(p, mode, redraw);
  for (ModelObject* m = o->firstMember; m; m = m->next) SelectPointsInPolygon(m, polygon, count, mode, redraw);
}

}  // namespace

bool IsPointSelectionMode() {
  const ModelSettings* s = ActiveModelSettings();
  // Without settings the answer is object mode.
  return s && s->U8(ModelField::kPointSelection) != 0;
}

bool ModelHasSelection() {
  if (!ActiveModel || !ActiveModel->settings) return false;
  // Only the objects directly in a layer are asked, not the members of groups, and hidden layers
  // count too.
  for (const ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    for (const ModelObject* o = l->firstObject; o; o = o->next)
      if (IsModelObjectSelected(o)) return true;
  return false;
}

// Returns true only when a flag of the point really changed.
bool SelectPoint(ModelPoint* p, int mode, bool redraw) {
  if (!p) return false;
  switch (mode) {
    case kSelectAlso: case kSelect: case kDeselect: case kToggle: {
      const uint8_t wanted = Wanted(mode, p->selected);
      // A point that is not detectable can be deselected but not selected.
      if (wanted == p->selected || (wanted && !p->detectable)) return false;
      p->selected = wanted;
      if (redraw) DrawPointHandle(p, 1);
      return true;
    }
    case kDetectAll:
      if (p->detectable) return false;
      p->detectable = 1;
      return true;
    case kHideDetection:
      if (!p->selected) return false;
      // The handle is drawn before the flags go, so the callback still sees a selected point. Both
      // flags are then cleared together, which keeps a hidden point from staying selected.
      if (redraw) DrawPointHandle(p, 1);
      p->selected = 0, p->detectable = 0;
      return true;
    case kLock:
    case kUnlock: {
      if (!p->selected) return false;
      const uint8_t locked = mode == kLock ? 1 : 0;
      if (p->locked == locked) return false;
      // Drawn twice: the callback sees the point once with the old lock state and once with the
      // new.
      if (redraw) DrawPointHandle(p, 1);
      p->locked = locked;
      if (redraw) DrawPointHandle(p, 1);
      return true;
    }
    default: return false;
  }
}

void SelectObjectPoints(ModelObject* o, int mode, bool redraw) {
  if (!o) return;
  for (ModelPoint* p = o->firstPoint; p; p = p->next) SelectPoint(p, mode, redraw);
  for (ModelObject* m = o->firstMember; m; m = m->next) SelectObjectPoints(m, mode, redraw);
}

bool SetObjectSelection(ModelObject* o, int mode, bool redraw) {
  if (!o) return false;
  if (IsPointSelectionMode() || o->kind == ModelObjectKind::Line) {
    bool changed = false;
    // SelectPoint has to stand before the ||. The other way round, the first change would stop the
    // remaining points from being handled at all.
    ForEachPointInTree(o, [&](ModelPoint* p) { changed = SelectPoint(p, mode, redraw) || changed; });
    return changed;
  }
  // One decision for the whole tree, taken before anything changes. Toggling therefore gives all
  // points the same value, whereas in point mode a mix of 1 and 0 turns into 0 and 1.
  const uint8_t before = IsModelObjectSelected(o) ? 1 : 0;
  switch (mode) {
    case kSelectAlso: case kSelect: case kDeselect: case kToggle: {
      const uint8_t wanted = Wanted(mode, before);
      // One hidden point anywhere in the tree keeps the whole object from being selected. That is
      // why the loop below can write the flags without testing each point.
      if (wanted == before || (wanted && HasHiddenPoint(o))) return false;
      // The handles of a selection being dropped go while it is still selected.
      if (redraw && before) DrawObjectBoxHandles(o);
      ForEachPointInTree(o, [wanted](ModelPoint* p) { p->selected = wanted; });
      if (redraw && wanted) DrawObjectBoxHandles(o);
      return true;
    }
    case kDetectAll: {
      // Read before the call, because afterwards there would be no hidden point left to report.
      const bool hidden = HasHiddenPoint(o);
      SetObjectSelectionMode(o, kDetectAll);
      return hidden;
    }
    case kHideDetection:
      if (!before) return false;
      if (redraw) DrawObjectBoxHandles(o);
      SetObjectSelectionMode(o, kHideDetection);
      return true;
    case kLock:
    case kUnlock:
      // Only a selected object can be locked or unlocked. Unlike SelectPoint, this reports true
      // even when the lock state was already the one asked for.
      if (!before) return false;
      if (redraw) DrawObjectBoxHandles(o);
      SetObjectSelectionMode(o, mode);
      if (redraw) DrawObjectBoxHandles(o);
      return true;
    default: return false;
  }
}

// An object outside any group is its own answer, and null gives null.
ModelObject* FindOutermostModelGroup(ModelObject* o) {
  while (o && o->parentGroup) o = o->parentGroup;
  return o;
}

void SelectPointOrObject(ModelPoint* point, ModelObject* object, int mode, bool redraw) {
  if (CurrentModelTool == kNoModelTool) return;
  // In object mode a pick on a member acts on the outermost group, so groups are selected as a
  // whole.
  if (IsPointSelectionMode()) SelectPoint(point, mode, redraw);
  else SetObjectSelection(FindOutermostModelGroup(object), mode, redraw);
}

void SelectEdgeOrObject(ModelPoint* a, ModelPoint* b, ModelObject* object, int mode, bool redraw) {
  if (CurrentModelTool == kNoModelTool) return;
  if (IsPointSelectionMode()) {
    SelectPoint(a, mode, redraw);
    SelectPoint(b, mode, redraw);
  } else {
    SetObjectSelection(FindOutermostModelGroup(object), mode, redraw);
  }
}

void SetListSelectionForModeller(ModelLayer* first, int mode, bool redraw) {
  for (ModelLayer* l = first; l; l = l->next) {
    // Hidden and unselectable layers keep their state in every mode, so deselecting does not reach
    // a selection in them.
    if (!l->visible || !l->selectable) continue;
    for (ModelObject* o = l->firstObject; o; o = o->next) SetObjectSelection(o, mode, redraw);
  }
  if (DeferSelectionRefresh) return;
  RefreshCommonSelectionState();
  if (TheModelSelectionDisplay.refreshPropertyPane) TheModelSelectionDisplay.refreshPropertyPane(1);
}

// ===================================================================== band and polygon
void SelectPointsInRect(ModelObject* o, const RECT* band, int mode, bool redraw) {
  if (!o || !band) return;
  RECT outline;
  // The outline is tested first so that points are projected only for objects near the band.
  if (ViewOutline(o, &outline) && Intersects(outline, band) && CurrentModelTool != kNoModelTool)
    for (ModelPoint* p = o->firstPoint; p; p = p->next)
      if (PointInBand(p, band)) SelectPoint(p, mode, redraw);
  // Members are visited even when the group's own outline misses the band, since each call tests
  // its own outline.
  for (ModelObject* m = o->firstMember; m; m = m->next) SelectPointsInRect(m, band, mode, redraw);
}

void SelectLayerObjectsInRect(ModelLayer* layer, const RECT* band, int mode, bool redraw) {
  if (!layer || !band || !layer->visible || !layer->selectable) return;
  const bool pointMode = IsPointSelectionMode();
  for (ModelObject* o = layer->firstObject; o; o = o->next) {
    if (pointMode) {
      SelectPointsInRect(o, band, mode, redraw);
      continue;
    }
    RECT r;
    // The outline already includes its margin of 2, so an object from 10 to 50 is taken only by a
    // band that covers at least 8 to 52.
    if (!ViewOutline(o, &r) || !Intersects(r, band)) continue;
    // Every corner of the outline inside the band.
    if (r.left >= band->left && r.right <= band->right && r.top >= band->top && r.bottom <= band->bottom)
      SetObjectSelection(o, mode, redraw);
  }
}

void SelectLayersInPolygon(ModelLayer* first, const OutlineVertex* polygon, int32_t count, int mode, bool redraw) {
  if (!polygon || count < 3) return;
  const bool pointMode = IsPointSelectionMode();
  for (ModelLayer* l = first; l; l = l->next) {
    if (!l->visible || !l->selectable) continue;
    for (ModelObject* o = l->firstObject; o; o = o->next) {
      // In point mode single points are taken from any depth. In object mode every point of the
      // tree must lie inside, and the outline plays no part.
      if (pointMode) SelectPointsInPolygon(o, polygon, count, mode, redraw);
      else if (AllPointsInPolygon(o, polygon, count)) SetObjectSelection(o, mode, redraw);
    }
  }
}

// ===================================================================== common state
void BeginElevationState(ModelElevationState* state) {
  if (!state) return;
  // With first still at 1 no object has been merged yet, so with nothing selected the pane is
  // given the current elevation.
  state->first = 1, state->common = 1, state->value = CurrentModelElevation;
}

CommonObjectProperties ReadCommonProperties(const ModelSettings* s) {
  CommonObjectProperties r{};
  // The record sits at a byte offset inside the settings, so it is copied out and not read through
  // a cast pointer, which could break alignment and aliasing rules. Null settings give a record of
  // zeros.
  if (s) std::memcpy(&r, s->bytes + ModelField::kObjectProperties, sizeof r);
  return r;
}

void WriteCommonProperties(ModelSettings* s, const CommonObjectProperties& r) {
  if (s) std::memcpy(s->bytes + ModelField::kObjectProperties, &r, sizeof r);
}

void CaptureDefaultModelProperties(const ModelSettings* s, CommonObjectProperties* r) {
  if (!s || !r) return;
  *r = CommonObjectProperties{};
  // Leaves first set, so the next object merged is still treated as the first.
  r->first = 1;
  r->fillStyleSame = r->penColourSame = r->lineWidthSame = r->fillColourSame = r->penStyleSame = 1;
  r->fillStyle = 255;
  r->lineWidth = s->I16(ModelField::kLineWidth);
  const auto colour = [&](int at) {
    // A colour is stored as three 16-bit values two bytes apart.
    return RGB16{s->Get<uint16_t>(at), s->Get<uint16_t>(at + 2), s->Get<uint16_t>(at + 4)};
  };
  r->penColour = colour(ModelField::kWireColour);
  r->fillColour = colour(ModelField::kFillColour);
  r->penStyle = s->I16(ModelField::kPenStyle);
}

void AccumulateCommonProperties(const ModelSettings*, CommonObjectProperties* r, const ModelObject* o) {
  if (!r || !o) return;
  // Read once so that all five fields merge under the same condition. It is cleared only after the
  // last of them.
  const uint8_t first = r->first;
  const auto rgb = [](const ModelRGB16& c) { return RGB16{c.red, c.green, c.blue}; };
  MergeCommonField(first, &r->fillStyleSame, &r->fillStyle, o->opacity);
  MergeCommonField(first, &r->penColourSame, &r->penColour, rgb(o->colour));
  // The width has to fit 16 bits before it is cast: 40000 becomes 32767, 2.5 rounds to 3, and a
  // NaN or infinity becomes 0, since clamping does not remove a NaN.
  const float w = std::isfinite(o->lineWidth) ? std::clamp(o->lineWidth, -32768.0f, 32767.0f) : 0.0f;
  MergeCommonField(first, &r->lineWidthSame, &r->lineWidth, static_cast<int16_t>(std::lround(w)));
  MergeCommonField(first, &r->fillColourSame, &r->fillColour, rgb(o->fillColour));
  MergeCommonField(first, &r->penStyleSame, &r->penStyle, o->penStyle);
  r->first = 0;
}

void AccumulateSelectionElevation(ModelElevationState* state, const ModelObject* object) {
  if (!state || !object) return;
  if (!TheModelSelectionDisplay.elevationPaneShown || !TheModelSelectionDisplay.elevationPaneShown()) return;
  const ModelObject* top = object;
  while (top->parentGroup) top = top->parentGroup;
  // Measured on the outermost group, so several members of one group give the same value and do
  // not make the elevation look mixed.
  const float value = 12.0f * ModelPointsToDesign(-top->box3d.v[3], ActiveModelSettings());
  if (state->first) {
    state->first = 0, state->common = 1, state->value = value;
  } else if (state->common && state->value != value) {
    // Once values differ, common stays 0 until BeginElevationState runs again, even if later
    // objects match the first value.
    state->common = 0;
  }
}

void RefreshCommonSelectionState() {
  ModelSettings* s = ActiveModelSettings();
  if (!s || !ActiveModel) return;
  // Must come before the census, or the new selection would be merged with the elevation of the
  // previous one.
  BeginElevationState(&SelectionElevation);
  // The door's census merges every selected tree, members at every depth, into the settings'
  // record and the elevation state.
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, kOperationMergeProperties, s);
  ElevationPaneState shown{SelectionElevation.first, SelectionElevation.common, SelectionElevation.value};
  ShowElevationState(&shown);
}

// ===================================================================== align to grid
void AlignSelectionToGridForModeller(int command) {
  ModelSettings* s = ActiveModelSettings();
  if (!s || !ActiveModel) return;
  // The box starts inside out, so if no selected point widens it, the minimum stays above the
  // maximum and the test below returns.
  float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
  GetAllLayersBounds3D(ActiveModel->firstLayer, true, box, IsPointSelectionMode());
  if (box[0] > box[3]) return;  // nothing selected
  // The plane's axes by model axis (0 x, 1 y, 2 z) and their bounds in the box (min y, min x,
  // min z, max y, max x, max z).
  const int16_t plane = s->I16(ModelField::kDrawPlane);
  // Plane 2 works on x and z, plane 3 on z and y, and any other value on x and y.
  const int u = plane == 3 ? 2 : 0, v = plane == 2 ? 2 : 1;
  const auto lo = [&](int axis) { return box[axis == 0 ? 1 : axis == 1 ? 0 : 2]; };
  const auto hi = [&](int axis) { return box[axis == 0 ? 4 : axis == 1 ? 3 : 5]; };
  // Starts at the top left corner, which is also the default command. Top is the low end of v: in
  // plane 2, bottom right takes box[4] for x and box[5] for z.
  float cu = lo(u), cv = lo(v);
  switch (command) {
    case kModelCmdAlignTopRight: cu = hi(u); break;
    case kModelCmdAlignBottomRight: cu = hi(u), cv = hi(v); break;
    case kModelCmdAlignBottomLeft: cv = hi(v); break;
    default: break;
  }
  cu = static_cast<float>(RoundToViewUnit(cu)), cv = static_cast<float>(RoundToViewUnit(cv));
  float su = cu, sv = cv;
  if (!SnapViewPointToGrid(s, static_cast<int32_t>(cu), static_cast<int32_t>(cv), &su, &sv)) return;
  // The step runs from the rounded corner to its snapped place: a corner at 10.4 rounds to 10, and
  // if it snaps to 12 the selection moves by 2.
  const float du = su - cu, dv = sv - cv;
  if (du == 0.0f && dv == 0.0f) return;
  // The selection moved by the corner's step through the door's move, on the plane's two axes.
  PointTransformRecord move{};
  // The record starts zeroed, so the scales are set to 1 to leave the size alone. The offset of
  // the axis outside the plane stays 0.
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  move.offset[u] = du, move.offset[v] = dv;
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, kOperationMove, &move);
  InvalidateModelView();
}
