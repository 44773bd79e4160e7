#include "apps/animator/engine/plan_tools.h"
#include "apps/animator/model/dadaraza_profile.h"

#include <cmath>
#include <vector>

#include "apps/animator/engine/model_rebuild.h"
#include "apps/animator/engine/object_operations.h"
#include "apps/animator/model/path_curves.h"
#include "apps/animator/model/frame_plan.h"
#include "apps/animator/files/frame_requests.h"
#include "apps/animator/engine/path_editing.h"
#include "apps/animator/engine/path_selection.h"
#include "apps/animator/engine/render_progress.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/geometry/grid_snap.h"
#include "core/text/localisation.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_hits.h"
#include "core/records/selection.h"
#include "core/program/tool_ids.h"
#include "core/kinds/light_fields.h"
#include "view3d/light_fixtures.h"
#include "plan/plan_lines.h"
#include "plan/plan_view.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/view3d_window.h"
#include "tools/outline_tool.h"
#include "tools/text_viewpoint_tools.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "tools/plan_tool_drag.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"
#include "tools/tool_dispatch.h"
#include "tools/tool_handlers.h"


LRESULT MainWindowProcForDadaraza(HWND canvas, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile animator(DadarazaProfile());
  return MainWindowProc(canvas, message, wParam, lParam);
}

void HandlePlanMouseDownForDadaraza(HDC dc, HWND canvas, UINT message, LPARAM lParam) {
  ScopedProgramProfile animator(DadarazaProfile());
  HandlePlanMouseDown(dc, canvas, message, lParam);
}

void RunPlanToolDragForDadaraza(HDC dc, HWND canvas, int32_t x, int32_t y) {
  ScopedProgramProfile animator(DadarazaProfile());
  RunPlanToolDrag(dc, canvas, x, y);
}

bool ReturnToSelectToolForDadaraza(int32_t force) {
  ScopedProgramProfile animator(DadarazaProfile());
  return RevertToSelectTool(force);
}

void DispatchToolEventForDadaraza(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  ScopedProgramProfile animator(DadarazaProfile());
  DispatchToolEvent(windowX, windowY, x, y, z, phase);
}

void SnapPointForDadaraza(LONG windowX, LONG windowY, float* x, float* y, float* z, int allowSnap,
                          const ToolDragState* dragState, int zoomed) {
  ScopedProgramProfile animator(DadarazaProfile());
  SnapPoint(windowX, windowY, x, y, z, allowSnap, dragState, zoomed);
}

bool SnapToGridForAddOns(const DesignSettings* settings, float* x, float* y, float* z) {
  ScopedProgramProfile animator(DadarazaProfile());
  return SnapToGrid(settings, x, y, z);
}

void SelectionMarqueeToolForDadaraza(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  ScopedProgramProfile animator(DadarazaProfile());
  SelectionMarqueeTool(windowX, windowY, x, y, z, phase);
}

void PlanMouseDownForDadaraza(int32_t x, int32_t y) {
  ScopedProgramProfile animator(DadarazaProfile());
  PlanMouseDown(x, y);
}

void PlanMouseMoveForDadaraza(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay) {
  ScopedProgramProfile animator(DadarazaProfile());
  PlanMouseMove(x, y, px, py, ax, ay);
}

void PlanMouseUpForDadaraza(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay) {
  ScopedProgramProfile animator(DadarazaProfile());
  PlanMouseUp(x, y, px, py, ax, ay);
}

void HandlePlanButtonForDadaraza(HDC dc, HWND canvas, int32_t x, int32_t y, UINT message) {
  ScopedProgramProfile animator(DadarazaProfile());
  HandlePlanButton(dc, canvas, x, y, message);
}

void ScrollPlanAxisAndRepaintForDadaraza(HWND bar, HWND canvas, int axis, int amount, bool repaint) {
  ScopedProgramProfile animator(DadarazaProfile());
  ScrollPlanAxisAndRepaint(bar, canvas, axis, amount, repaint);
}

bool AutoScrollPlanAtEdgeForDadaraza(HWND canvas, POINT point) {
  ScopedProgramProfile animator(DadarazaProfile());
  return AutoScrollPlanAtEdge(canvas, point);
}

void SnapDraggedPointAngleForDadaraza(const ToolDragState* dragState, float anchorX, float anchorZ, float* x,
                                      float* z) {
  ScopedProgramProfile animator(DadarazaProfile());
  SnapDraggedPointAngle(dragState, anchorX, anchorZ, x, z);
}

void SetResizeCursorForAngle(float angle, bool sizeAll) {
  // The animator keeps no cursor lock: the cursor follows the drag whatever the snap marker does.
  const uint8_t locked = CrossHairSnapping;
  CrossHairSnapping = 0;
  SetSnapCursor(angle, sizeAll ? 1 : 0);
  CrossHairSnapping = locked;
}

void DrawProjectedLineForAddOns(HDC dc, float x1, float y1, float z1, float x2, float y2, float z2, bool zoomFirst) {
  ScopedProgramProfile animator(DadarazaProfile());
  DrawProjectedLine(dc, x1, y1, z1, x2, y2, z2, zoomFirst);
}

ObjectRecord* OutlineDrawingToolForDadaraza(int32_t windowX, int32_t windowY, float x, float y, float z,
                                            int16_t phase, uint8_t curved, uint8_t closed, uint8_t,
                                            int16_t penKind) {
  // The animator never continues a polyline, so the constraint-invert flag has nothing to act on.
  ScopedProgramProfile animator(DadarazaProfile());
  return OutlineDrawingTool(windowX, windowY, x, y, z, phase, curved, closed, penKind);
}

namespace {

constexpr int32_t kViewpointTool = 205;
constexpr int32_t kHiddenSelectTool = 216;
int32_t ToolBeforeViewpoint = -1;
// What the current drag of the select tool did, for its undo step.
bool SelectDragMoved = false;
bool ViewAngleDragRan = false;
bool ViewpointDragReal = false;

bool IsKeyPointHit(const ToolDragState& d) {
  return d.pointHit && d.firstPoint && d.object && d.object->kind == ObjectKind::AnimationPath;
}

void DeselectAll() { SetListSelectionForAddOns(ActiveDesign->firstFloor, 2, true); }

// A clicked key point drives the 3D camera. The press that shows it may still hold its button:
// the frame is drawn whole, not stopped by the button.
void PreviewKeyPoint(const OutlinePoint* point) {
  LoadKeyPointViewForDadaraza(point);
  if (!View3DWindow || !IsWindowVisible(View3DWindow)) return;
  const uint8_t kept = InterruptChecksSuspended;
  InterruptChecksSuspended = 1;
  RedrawRenderWindow();
  InterruptChecksSuspended = kept;
}


// The select tool's release on a key point hands the key point's view to the 3D view: the path's
// followed headings first, then the released key point's sun, cut-away, look and camera (its eye
// elevation, kept in design units, becomes the camera's plan points).
void HandOverKeyPoint(ObjectRecord* path, OutlinePoint* point) {
  ComputePathViewHeadings(path, false);
  PreviewKeyPoint(point);
}

}  // namespace

bool AnimatorToolEvent(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase, int32_t tool) {
  switch (tool) {
    case kAnimToolPath:
      CreateAnimationPath(windowX, windowY, x, y, z, phase);
      return true;
    case kViewpointTool: {
      const bool real = ViewPointToolForDadaraza(windowX, windowY, x, y, z, phase);
      if (phase == 3) {
        ViewpointDragReal = real;
        if (ToolBeforeViewpoint != -1) ActiveToolId = ToolBeforeViewpoint;
        ToolBeforeViewpoint = -1;
        if (ActivePlanCanvas)
          SetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(LoadCursor(nullptr, IDC_ARROW)));
      }
      return true;
    }
    case kAnimToolRemoveKeyPoint: case kAnimToolAddKeyPoint: case kAnimToolSnapViews:
      // The press itself did their work.
      if (phase == 3) ReleaseHeldCapture();
      return true;
    case kAnimToolSelect: case kHiddenSelectTool: {
      const ToolDragState& d = PlanToolDrag;
      if (phase == 1) SelectDragMoved = ViewAngleDragRan = false;
      if (phase == 2) SelectDragMoved = true;
      // The design's objects are the editor's select tool's: single points of its point-edited
      // kinds, anything else picked and moved whole, a wall end dropped on another's joining them.
      if (!(d.pointHit && d.firstPoint && d.object) || d.object->kind != ObjectKind::AnimationPath) return false;
      if (phase == 1 && ((PlanConstraintKeys & kCtrlKeyBit) || KeyPointRightDrag)) ViewAngleDragMode = 1;
      if (ViewAngleDragMode) {
        ViewAngleDragRan = true;
        DragViewingAngle(d.object, d.firstPoint, windowX, windowY, x, y, z, phase);
        return true;
      }
      if (phase != 3) return false;
      // The release hands the key point's view over (AnimatorSelectReleased).
      SelectMoveTool(x, y, z, phase);
      return true;
    }
    default:
      return false;
  }
}

// The end of a select drag that took a path: a key point the press took hands its view to the 3D
// view (not after Escape: the camera stays where it was), and a path that moved is joined into a
// path whose end its first or last key point now touches, while the block's join flag is on. The
// plan canvas's "Move/Resize" step then holds the join.
void AnimatorSelectReleased(ObjectRecord* object, OutlinePoint* point, bool moved) {
  if (PlanDragCancelled || !object || object->kind != ObjectKind::AnimationPath) return;
  if (point && point->owner == object) HandOverKeyPoint(object, point);
  if (!moved || !MergeNewPathsIntoTouching || !MergeTouchingAnimationPaths(object)) return;
  // The path is gone: the drag's record must not name it or its points.
  ToolDragState& d = PlanToolDrag;
  d.object = nullptr;
  d.firstPoint = d.secondPoint = nullptr;
  ActivePathsInPlayOrder();
}

// The presses of the path tools and of the snap-views tool: what they hit, select, add or take
// away before any drag.
void AnimatorOwnToolPress(ToolDragState* r, int32_t tool, uint32_t message, bool shift, uint8_t mode, bool* drag,
                          bool* revert) {
  LayerRecord* floors = ActiveDesign ? ActiveDesign->firstFloor : nullptr;
  if (!floors || !r) return;
  const bool keyTool = tool == kAnimToolRemoveKeyPoint || tool == kAnimToolAddKeyPoint;
  static const int16_t kFirstPass[] = {16, 17, 56, 53};
  const bool hit = HitTestObjectsOnLayers(floors, r, false, kFirstPass, 4) ||
                   HitTestObjectsOnLayers(floors, r, true, nullptr, 0) ||
                   HitTestObjectsOnLayers(floors, r, false, nullptr, 0);
  r->hit = hit ? 1 : 0;
  ObjectRecord* object = r->object;
  const bool onPath = object && object->kind == ObjectKind::AnimationPath;
  if (!hit || !object) {
    if (!shift && tool != kAnimToolSnapViews) DeselectAll();
    *revert = false;
  } else if (r->pointHit && r->firstPoint) {
    OutlinePoint* point = r->firstPoint;
    if (tool == kAnimToolRemoveKeyPoint) {
      // The remove tool takes the clicked key point out, selected or not.
      DeselectAll();
      if (onPath && RemoveKeyPoint(object, point)) r->firstPoint = nullptr;
      *drag = false;
    } else if (!point->selected || shift) {
      if (!shift && !point->selected) {
        DeselectAll();
        *revert = false;
      }
      if (!keyTool) SetPointSelectionForDadaraza(point, mode, true);
      if (onPath && !keyTool) PreviewKeyPoint(point);
      if (onPath && tool == kAnimToolPath) DeselectAll();
      if (keyTool) DeselectAll();
      *drag = tool == kAnimToolPath;
    }
  } else if (r->edgeHit && r->firstPoint && r->secondPoint) {
    OutlinePoint* a = r->firstPoint;
    OutlinePoint* b = r->secondPoint;
    if (keyTool) DeselectAll();
    if (onPath && !keyTool) PreviewKeyPoint(a);
    const bool bothSelected = a->selected && b->selected;
    if (!shift && !bothSelected) {
      DeselectAll();
      *revert = false;
    }
    if (!bothSelected || shift) {
      if (!keyTool) {
        SetPointSelectionForDadaraza(a, mode, true);
        SetPointSelectionForDadaraza(b, mode, true);
      }
      if (onPath && tool == kAnimToolAddKeyPoint) {
        AddKeyPoint(object, a, r->clickX, r->clickY);
        DeselectAll();
      }
      *drag = false;
    }
  } else {
    const bool selected = HasSelectedPart(object);
    if (keyTool) {
      DeselectAll();
    } else {
      if (!shift && !selected) {
        if (tool != kAnimToolSnapViews) DeselectAll();
        *revert = false;
      }
      if (!selected || shift) {
        SelectPlanObject(FindOutermostGroup(object) ? FindOutermostGroup(object) : object, mode, true);
        *drag = false;
      }
    }
  }
  if (*drag && !hit && tool == kAnimToolSnapViews) SnapKeyPointViews(r->clickX, r->clickY);
  if (tool == kAnimToolSnapViews) *revert = false;
  (void)message;
}

bool AnimatorRightPressDrags(const ToolDragState* r) {
  if (!r || !IsKeyPointHit(*r) || r->edgeHit) return false;
  KeyPointRightDrag = 1;
  return true;
}

bool AnimatorUndoLabel(int32_t tool, bool hit, const char** label) {
  switch (tool) {
    case kAnimToolPath: case kAnimToolRemoveKeyPoint: case kAnimToolAddKeyPoint: case kAnimToolSnapViews:
      // Each of these records its own step when it changes a path, or none.
      *label = nullptr;
      return true;
    case kAnimToolSelect:
      // A click that moved nothing and a view-angle drag (its own step) leave no move step.
      *label = hit && SelectDragMoved && !ViewAngleDragRan ? "Move/Resize" : nullptr;
      return true;
    case kViewpointTool:
      *label = ViewpointDragReal ? " " : nullptr;
      ViewpointDragReal = false;
      return true;
    default:
      return false;
  }
}

bool AnimatorAutoScrollRefused() {
  return KeyPointRightDrag || (ActiveToolId == kAnimToolSelect && (PlanConstraintKeys & kCtrlKeyBit));
}

bool ViewPointToolForDadaraza(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  ScopedProgramProfile animator(DadarazaProfile());
  const float* a = TheDragContext.anchorPoint;
  float length = 0.0f;
  float cx = x, cz = z;
  if (PlanConstraintKeys & kShiftKeyBit) {
    if (std::fabs(cx - a[0]) > std::fabs(cz - a[2])) cz = a[2];
    else cx = a[0];
  }
  PolarFromPoints(cx, cz, a[0], a[2], &length);
  ViewPointTool(windowX, windowY, x, y, z, phase);
  return phase == 3 && length >= kViewpointClickLength;
}

void ChooseViewpointToolForDadaraza() {
  if (ActiveToolId != kViewpointTool) ToolBeforeViewpoint = ActiveToolId;
  ActiveToolId = kViewpointTool;
}

namespace {

// The light a fixture group or a loose light part stands for, or null.
ObjectRecord* LightOf(ObjectRecord* o) {
  if (!o) return nullptr;
  if (IsLightPartKind(o->kind)) return o;
  return FixtureLightPart(o);
}

// Light ON or OFF: the light and everything grouped with it (the direct children of its
// outermost group) take the switch, and the light's 3D model is made again.
void SwitchLight(ObjectRecord* light, bool off) {
  ObjectRecord* group = FindOutermostGroup(light);
  if (!group || group == light) {
    LightSwitchWord(light) = off ? 1 : 0;
  } else {
    for (ObjectRecord* c = group->firstChild; c; c = c->next) LightSwitchWord(c) = off ? 1 : 0;
  }
  UpdateObject3DForAddOns(group ? group : light);
  InvalidatePlanView();
}

void ShowLightMenu(HWND frame, ObjectRecord* light, POINT at) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const bool off = LightSwitchWord(light) != 0;
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | (off ? MF_UNCHECKED : MF_CHECKED), kAnimCmdLightOn, "Light ON");
  AppendMenu(menu, MF_STRING | (off ? MF_CHECKED : MF_UNCHECKED), kAnimCmdLightOff, "Light OFF");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kAnimCmdLightProperties, "Light Properties...");
  const int chosen = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, frame,
                                    nullptr);
  DestroyMenu(menu);
  if (chosen == kAnimCmdLightOn || chosen == kAnimCmdLightOff) SwitchLight(light, chosen == kAnimCmdLightOff);
  else if (chosen) SendMessage(frame, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}

// Whether the press lies on the object's plan footprint (its 3D box in the plan view), a pixel or
// two of slack around it: a light is pressed anywhere on its fixture, not only on an edge.
bool OnFootprint(ObjectRecord* o, const ToolDragState* record) {
  float v[4];
  ResetViewRect(v);
  AccumulateBoxViewExtents(o, false, v);
  if (IsViewRectUnset(v)) return false;
  constexpr float kSlack = 2.0f;
  return record->clickX >= v[1] - kSlack && record->clickX <= v[3] + kSlack && record->clickY >= v[0] - kSlack &&
         record->clickY <= v[2] + kSlack;
}

}  // namespace

// The animator picks only its paths; a right press beside them may still be on a light of the
// design, whose menu switches it (the topmost shown floor first, the last drawn object first).
bool RightPressHitsLight(ToolDragState* record) {
  if (!record || !ActiveDesign || !ActiveDesign->firstFloor) return false;
  LayerRecord* floor = ActiveDesign->firstFloor;
  while (floor->next) floor = floor->next;
  for (; floor; floor = floor->prev) {
    if (!floor->shown || !floor->firstObject) continue;
    ObjectRecord* o = floor->firstObject;
    while (o->next) o = o->next;
    for (; o; o = o->prev) {
      ObjectRecord* light = LightOf(o);
      if (!light || !OnFootprint(o, record)) continue;
      DiscardHit(record);
      record->hit = 1;
      record->object = light;
      return true;
    }
  }
  return false;
}

namespace {

// The plan's own menu of a right press beside the paths: the visible plans, the working
// elevation, the plan and 3D view resets, the two window layouts, the grid and Select All (the
// short form, of a press on a place that names no object, without the working elevation and
// Select All and with no checks). A shown plan toggled or a command carried out redraws the plan
// and the 3D view.
constexpr UINT kFirstVisiblePlanItem = 100;
constexpr const char* kVisiblePlanNames[] = {"Foundation", "Floor",  "Electrical", "Plumbing", "Roofing",
                                             "HVAC",       "Deck",   "Landscape",  "Detail"};

struct PlanMenuRow {
  const char* text;  // null: a separator
  UINT id;
  bool fullOnly;
  const uint8_t* (*checked)(const DesignSettings& s);  // null: never checked
};
const PlanMenuRow kPlanMenuRows[] = {
    {nullptr, 0, false, nullptr},
    {"Set Working Elevation...", kCmdDesignWorkingElevation, true, nullptr},
    {nullptr, 0, true, nullptr},
    {"Reset Plan View", kCmdViewResetPlan, false, nullptr},
    {"Reset 3D View", kCmd3DReset, false, nullptr},
    {nullptr, 0, false, nullptr},
    {"Plan View", kCmdWindowPlanFull, false, nullptr},
    {"Vivascope", kCmdWindow3DFull, false, nullptr},
    {nullptr, 0, false, nullptr},
    {"Grid Visible", kCmdViewGridVisible, false, [](const DesignSettings& s) { return &s.gridVisible; }},
    {"Snap to Grid", kCmdViewSnapToGrid, false, [](const DesignSettings& s) { return &s.snapToGrid; }},
    {nullptr, 0, true, nullptr},
    {"Select All", kCmdEditSelectAll, true, nullptr},
};

}  // namespace

void ShowPlanMenu(bool full, POINT at) {
  DesignSettings* s = ActiveSettings();
  HWND frame = TheProgram().frame;
  if (!s || !frame) return;
  HMENU menu = CreatePopupMenu();
  HMENU plans = CreatePopupMenu();
  if (!menu || !plans) {
    if (menu) DestroyMenu(menu);
    if (plans) DestroyMenu(plans);
    return;
  }
  for (UINT i = 0; i < 9; ++i)
    AppendMenu(plans, MF_STRING | (full && ((s->visiblePlans >> i) & 1u) ? MF_CHECKED : MF_UNCHECKED),
               kFirstVisiblePlanItem + i, LookupUiText(kVisiblePlanNames[i]));
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(plans), LookupUiText("Visible Plans"));
  for (const PlanMenuRow& row : kPlanMenuRows) {
    if (row.fullOnly && !full) continue;
    if (!row.text) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const bool checked = full && row.checked && *row.checked(*s);
    AppendMenu(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), row.id, LookupUiText(row.text));
  }
  const UINT chosen =
      static_cast<UINT>(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, frame,
                                       nullptr));
  DestroyMenu(menu);  // and the submenu with it
  if (!chosen) return;
  if (chosen >= kFirstVisiblePlanItem && chosen < kFirstVisiblePlanItem + 9) {
    s->visiblePlans ^= 1u << (chosen - kFirstVisiblePlanItem);
    UpdateFrameMenuState();
  } else {
    SendMessage(frame, WM_COMMAND, chosen, 0);
    if (chosen == kCmdEditSelectAll) return;
  }
  InvalidatePlanView();
  RebuildView3DIfVisible();
  RedrawRenderWindow();
}

// A right press on a path's segment: "Clear" and "Select All" go to the frame, "Add KeyPoint"
// puts a key point after the segment's first point where the press was (its own undo step).
// A key point takes the right press as a view-angle drag, so it never gets here. A light of the
// design gets its switch menu; other objects have no menu in the animator.
void ShowObjectContextMenuForDadaraza(ToolDragState* record, const POINT* point) {
  if (!ActivePlanCanvas || !ActiveDesign || !record) return;
  if (ObjectRecord* hit = record->object; hit && IsLightPartKind(hit->kind)) {
    if (HWND frame = TheProgram().frame) ShowLightMenu(frame, hit, point ? *point : POINT{});
    return;
  }
  ObjectRecord* path = record->object;
  if (!path || path->kind != ObjectKind::AnimationPath) return;
  if (!(record->edgeHit && record->firstPoint && record->secondPoint)) return;
  HWND frame = TheProgram().frame;
  if (!frame) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenu(menu, MF_STRING, kCmdEditClear, LookupUiText("Clear"));
  AppendMenu(menu, MF_STRING, kCmdEditSelectAll, LookupUiText("Select All"));
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, kAnimCmdAddKeyPoint, LookupUiText("Add KeyPoint"));
  POINT at{};
  if (point) at = *point;
  const int chosen = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, frame,
                                    nullptr);
  DestroyMenu(menu);
  if (chosen == kAnimCmdAddKeyPoint) {
    AddKeyPoint(path, record->firstPoint, record->clickX, record->clickY);
  } else if (chosen) {
    SendMessage(frame, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
  }
}

void SelectPressedKeyPointForDadaraza(ObjectRecord* object, OutlinePoint* point) {
  if (object && point && object->kind == ObjectKind::AnimationPath && point->owner == object) PreviewKeyPoint(point);
}
