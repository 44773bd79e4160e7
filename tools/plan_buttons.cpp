/*
 * Turns a mouse button press on the plan canvas into a selection, a menu, a view drag or a tool
 * gesture. HandlePlanMouseDown makes the window and its design the active ones, deals with zoom,
 * pan and the camera marker itself, and passes other presses to HandlePlanButton. That fills a
 * Press and sends it to SelectToolPress or OtherToolPress, which hit-test, change the selection
 * and set the flags that Epilogue reads to choose between menu and drag. The hit record belongs to
 * the Press and is freed by EndPress or Epilogue, so a path must return through one of them.
 * PlanMouseCaptured is shared by all the steps and also decides whether Epilogue may open a menu.
 */
#include "tools/plan_buttons.h"
#include "view3d/design_model.h"

#include "builders/accessory_match.h"
#include "core/program/profile/model.h"
#include "core/program/profile/view3d.h"
#include "core/program/profile/plan.h"
#include "core/program/profile/tools.h"
#include "core/program/tool_ids.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/geometry/plan_hits.h"
#include "core/kinds/roof_planes.h"
#include "core/records/selection.h"
#include "core/records/selection_marks.h"
#include "core/appearance/shared_attributes.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/undo_push.h"
#include "pages/properties_pane.h"
#include "plan/measurix.h"
#include "plan/object_context_menu.h"
#include "plan/plan_canvas.h"
#include "plan/plan_settings.h"
#include "tools/plan_tool_drag.h"
#include "plan/plan_view.h"
#include "plan/plan_view_menus.h"
#include "tools/plan_double_click.h"
#include "plan/tool_revert.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/program_services.h"
#include "services/preferences.h"
#include "services/status_bar.h"
#include "services/status_readouts.h"
#include "services/shell_requests.h"
#include "services/tool_button_panes.h"
#include "tools/plan_drag_protocol.h"
#include "tools/plan_zoom_drag.h"
#include "tools/selection_marks_layer.h"
#include "plan/snap.h"
#include "tools/tool_cleanup.h"
#include "services/view3d_window.h"

#include <cmath>
#include <cstdlib>

// Filled at the head of HandlePlanMouseDown, before its checks, so presses that are then turned
// away are counted too.
PlanMouseDownCall LastPlanMouseDown;
// Counts only the calls of ReleaseHeldCapture that found the capture held.
int32_t PlanCaptureReleases = 0;
// Gets the marker number from HitTestViewpointMarker, 1 or 2. While it is null, a press on the
// marker still opens and refreshes the 3D window but drags nothing.
void (*PlanCameraMarkerDrag)(HWND canvas, int16_t marker) = nullptr;

namespace {

constexpr int32_t kInsertPointTool = kToolPointInsert, kDeletePointTool = kToolPointDelete;
constexpr int32_t kDetailTab = 8;
constexpr int16_t kKindWall = 12, kKindModellerPart = 15, kKindDoor = 16, kKindWindow = 17, kKindGate = 25,
                  kKindFreehandRoof = 57, kKindRoofPlane = 58, kKindFixture = 56, kKindAccessory = 157,
                  kKindGroup = 1000;
constexpr int32_t kCabinetGroupSubtype = 136;

// The record comes from calloc because EndPress and Epilogue give it to std::free; the zeroed
// memory means no hit and no object.
ToolDragState* CallocHitRecord() { return static_cast<ToolDragState*>(std::calloc(1, sizeof(ToolDragState))); }

// Capture and flag are set together, since ReleaseHeldCapture does nothing unless the flag is set.
void TakeCapture(HWND window) {
  SetCapture(window);
  PlanMouseCaptured = 1;
}

// The halves of lParam are signed: without the cast, a position of -5 would be read as 65531.
// Without a DC the point stays in device units.
POINT LogicalPoint(HDC dc, LPARAM lParam) {
  POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  if (dc) DPtoLP(dc, &p, 1);
  return p;
}

void DeselectEverything(LayerRecord* floors) { SetListSelection(floors, 2, true); }

// GetAsyncKeyState sets the top bit while the key is down, which makes the 16-bit value negative;
// the 0 used for marker tools therefore counts as not held.
bool ShiftHeld(int16_t shift) { return shift < 0; }

bool PointSelected(const OutlinePoint* p) { return p && p->selected; }

// The take-over of an existing opening or fixture by its placement tool: the press selects it.
void TakeOver(LayerRecord* floors, ObjectRecord* object, bool& runGesture) {
  RevertToSelectTool(1);
  DeselectEverything(floors);
  SelectPlanObject(object, 1, true);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  // With the gesture off, Epilogue brings the properties forward and may open the object's menu
  // instead of starting the placement drag.
  runGesture = false;
}

bool InList(int32_t t, std::initializer_list<int32_t> list) {
  for (int32_t v : list)
    if (v == t) return true;
  return false;
}

bool IsFixtureTool(int32_t t) {
  return InList(t, {kToolElecReceptacle110,  kToolElecReceptacle110Special,
                    kToolElecReceptacle220,  kToolElecSwitch,
                    kToolElecSwitchMultiWay, kToolElecSwitchDimmer,
                    kToolElecFloodLight,     kToolElecCableOutlet,
                    kToolElecPhoneOutlet,    kToolElecSmokeDetector,
                    kToolElecThermostat,     kToolPlumbHoseBib,
                    kToolPlumbGasBib,        kToolPlumbToilet,
                    kToolPlumbSink1,         kToolPlumbSink2,
                    kToolPlumbSink3,         kToolPlumbSinkOval,
                    kToolPlumbBathTub,       kToolPlumbSpaTub,
                    kToolPlumbShower,        kToolHvacBaseboardHeater});
}

// Brings the properties of the selection forward by the user's ManualUpdate choice; a program
// that shows the selection in panels of its own always has them told (it has no tool groups to
// switch).
void BringPropertiesForward() {
  if (!Prefs().propertiesManualUpdate && !CurrentPlanProfile().propertiesPaneStep)
    SwitchToolGroup(CurrentToolGroup, 0);
  else
    UpdatePropertiesPane(1);
}

// One press on its way through the steps below. The record is owned here and may be null when the
// allocation failed, so each step has to allow for that.
struct Press {
  HDC dc;
  HWND window;
  int32_t x, y;
  UINT message;
  // A copy of ActiveToolId from the start of the press: the drag class in Epilogue is looked up
  // from it even if the active tool has changed meanwhile.
  int32_t entryTool;
  int16_t shift;
  // How the selection calls treat the hit: 3 with Shift held, else 1.
  uint8_t mode;
  // True lets Epilogue run the tool's drag; false makes it offer the object's menu.
  bool runGesture = true;
  bool revertAfterwards = true;
  // Whether the hit test found something; Epilogue uses it only when no gesture runs.
  bool hitResult = false;
  ToolDragState* record = nullptr;
};

// Finishes a press without status, menu or drag. Clearing the pointer keeps a later look at the
// Press from using freed memory.
void EndPress(Press& p) {
  std::free(p.record);
  p.record = nullptr;
  ReleaseHeldCapture();
}

void ShowStatusForHit(const ObjectRecord* hit) {
  if (!hit) {
    ClearStatusBar();
    SetStatusBarText(IdleStatusText().c_str());
  }
}

// Steps E1 to E11 of a press that reached the end.
void Epilogue(Press& p) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* settings = ActiveSettings();
  LayerRecord* floors = design ? design->firstFloor : nullptr;
  if (!floors || !settings) return EndPress(p);
  ObjectRecord* hit = p.record ? p.record->object : nullptr;
  ShowStatusForHit(hit);
  // Three minima, then three maxima, started beyond the opposite ends so that the first extents
  // added replace them. If nothing is added they stay as they are, which the emptiness test below
  // recognises.
  float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
  AccumulateLevelBoxExtents(floors, true, box);
  if (hit && hit->kind == kKindWall) {
    ShowLengthInStatusBar(0);
    RefreshLengthReadout(settings);
  } else {
    bool empty = false;
    // One untouched axis is enough: a minimum still at 32000 is over the 30000 limit, and the
    // readout then shows zeros rather than a difference of -64000.
    for (int i = 0; i < 3; ++i) empty = empty || box[i] >= 30000 || box[3 + i] <= -30000;
    if (empty)
      ShowDimensionsInStatusBar(0, 0, 0);
    else
      ShowDimensionsInStatusBar(PlanPointsToDesign(box[4] - box[1], settings, 0),
                                PlanPointsToDesign(box[5] - box[2], settings, 0),
                                PlanPointsToDesign(box[3] - box[0], settings, 0));
  }
  // The same scheme in the view plane, two minima and then two maxima; the drag gets it as its
  // starting rectangle.
  float rect[4] = {32000, 32000, -32000, -32000};
  AccumulateLevelBoxViewExtents(floors, true, rect);
  ElevationPaneState elevation{};
  GetWorkingElevationState(settings, &elevation);
  // The merge is handed only the settings, so the elevation state goes in through them before the
  // call and is read back from them afterwards.
  settings->elevationPane = elevation;
  ApplyEditToLayers(floors, kOperationMergeElevation, settings);
  elevation = settings->elevationPane;
  ShowElevationState(&elevation);
  if (CurrentPlanTab == kDetailTab) {
    // The defaults are captured first and the layers merged over them; the pane is redrawn last so
    // that it shows the merged result.
    CaptureDefaultObjectProperties(settings, &settings->defaultProperties);
    ApplyOperationToLayers(floors, true, kOperationMergeProperties, settings);
    RedrawStyleToolPane(1);
  }
  if (p.hitResult && !p.runGesture) BringPropertiesForward();
  if (!p.runGesture) {
    // A capture already given up means no menu: OtherToolPress releases it early for a program's
    // own tool whose press ends there. A press with Shift, which changes a selection, opens none
    // either.
    if (PlanMouseCaptured) {
      ReleaseHeldCapture();
      if (hit && !ShiftHeld(p.shift)) {
        POINT at{p.x, p.y};
        ShowObjectContextMenu(p.record, &at, 1);
      }
    }
  } else {
    // The starting extents have to be stored before RunPlanToolDrag, which runs the gesture within
    // this call.
    for (int i = 0; i < 4; ++i) DragStartViewRect[i] = rect[i];
    for (int i = 0; i < 6; ++i) DragStartBox[i] = box[i];
    const int16_t dragClass = GetToolDragClass(p.entryTool);
    design->pendingTool = dragClass;
    // The temporary object is cleared before the drag, so that the test after it tells whether
    // this drag left one pending.
    PendingTempObject = 0;
    PendingTempObjectRef = nullptr;
    design->temporaryObjectLinked = 0;
    if (p.record) {
      // Copied by value, so the drag does not depend on the record that is freed at the end.
      PlanToolDrag = *p.record;
    } else {
      PlanToolDrag = ToolDragState{};
      PlanToolDrag.clickX = p.x;
      PlanToolDrag.clickY = p.y;
    }
    // Set after the assignments above, which overwrite the whole state.
    PlanToolDrag.shiftAtClick = p.shift;
    RunPlanToolDrag(p.dc, p.window, p.x, p.y);
    // A tool without a drag class keeps no temporary object, and neither does a drag that left
    // none pending.
    if (dragClass == -1 || !PendingTempObject) DiscardToolTempObject();
  }
  if (p.revertAfterwards) RevertToSelectTool(0);
  std::free(p.record);
  p.record = nullptr;
}

// Steps S1 to S10 of the select, fillet and chamfer tools.
void SelectToolPress(Press& p) {
  DesignRecord* design = ActiveDesign;
  LayerRecord* floors = design->firstFloor;
  if (!floors || !p.record) return Epilogue(p);
  ToolDragState* r = p.record;
  static const int16_t kFirstPass[] = {kKindDoor, kKindWindow, kKindFixture, 53, kKindAccessory};
  // The first pass looks only for the listed kinds, so a door is found before the wall it sits in.
  // The other two carry no list. The first pass that hits stops the search, and the record keeps
  // that hit.
  const auto passes = [&] {
    return HitTestObjectsOnLayers(floors, r, false, kFirstPass, 5) ||
           HitTestObjectsOnLayers(floors, r, true, nullptr, 0) || HitTestObjectsOnLayers(floors, r, false, nullptr, 0);
  };
  bool hit = passes();
  // A program that picks its own objects first lets a left press of these tools take the design's
  // where none of its own lies under it (a right press there keeps the plan's menu).
  const ModelProfile& model = CurrentModelProfile();
  if (!hit && p.message != WM_RBUTTONDOWN && model.floorPicks && model.clickPastFloorPicks) {
    // Holds a flag up for the length of a scope and lowers it on the way out. The outer one is
    // still alive during the roof pass, so both flags are up there.
    struct Raised {
      bool& flag;
      explicit Raised(bool& f) : flag(f) { flag = true; }
      ~Raised() { flag = false; }
    } past(PlanClickPastFloorPicks);
    hit = passes();
    // A roof by a click anywhere over it last: what lies under it is picked first.
    if (!hit) {
      Raised roofs(PlanClickTakesRoofInsides);
      hit = passes();
    }
  }
  p.hitResult = hit;
  r->hit = hit ? 1 : 0;
  const bool shift = ShiftHeld(p.shift);
  const bool resize = IsPointMarkerTool(p.entryTool);
  if (!hit) {
    RedrawCornerButtons();
    // A plain press on empty ground clears the selection and keeps the tool. The gesture flag
    // stays true, so Epilogue still starts the tool's drag from there.
    if (!shift && !resize) {
      DeselectEverything(floors);
      p.revertAfterwards = false;
    }
    if (p.message == WM_RBUTTONDOWN) {
      POINT at{};
      GetCursorPos(&at);
      // A program whose picks leave some objects out may still offer their menu.
      if (const auto more = CurrentPlanProfile().rightPressObjectHit; more && more(r))
        ShowObjectContextMenu(r, &at, 2);
      else
        ShowPlanViewMenu(PlanViewMenuForm::Full, at);
      return EndPress(p);
    }
    return Epilogue(p);
  }
  if (resize) InvalidatePlanView();
  ObjectRecord* object = r->object;
  // A program that works on a design it was handed selects what the press took by its selection
  // rules alone: none of the editor's kinds is taken whole or handed to its roof planes here.
  const bool handedDesign = CurrentToolsProfile().selectHandedDesignRules;
  // The three kinds of hit are tried in order: whole object, corner point, edge. In each, a press
  // on something unselected selects it and starts no drag, while a press on something already
  // selected, without Shift, leaves the gesture on and drags it.
  if ((r->shapePartHit || r->boxHandleHit) && object && !resize) {
    // The object itself: inside a detail's polygon, or on a corner of a selected object's box.
    if (!shift && !IsObjectSelected(object)) {
      DeselectEverything(floors);
      p.revertAfterwards = false;
    }
    if (!IsObjectSelected(object) || shift) {
      // A member of a group selects the outermost group, so groups are taken whole.
      SelectPlanObject(FindOutermostGroup(object), p.mode, true);
      p.runGesture = false;
    }
  } else if (r->pointHit && r->firstPoint) {
    OutlinePoint* point = r->firstPoint;
    if (!shift && !PointSelected(point)) {
      DeselectEverything(floors);
      p.revertAfterwards = false;
    }
    if (!PointSelected(point) || shift) {
      // These kinds are selected as whole objects even when only one of their points was hit.
      if (object && !handedDesign &&
          (object->kind == kKindFixture || object->kind == kKindAccessory || object->kind == 160))
        SelectPlanObject(object, p.mode, true);
      else
        SelectForCurrentTool(point, object, p.mode, true);
      if (const auto step = CurrentPlanProfile().selectPressPointStep; step && !resize) step(object, point);
      if (!resize && object && !handedDesign) {
        // Without Shift, a freehand roof passes the selection on to its first roof plane, if it
        // has one.
        if (object->kind == kKindFreehandRoof && p.mode == 1) {
          if (ObjectRecord* plane = FindFirstRoofPlane(object)) SelectPlanObject(plane, 1, true);
        } else if (object->kind == kKindRoofPlane) {
          SelectPlanObject(object, p.mode, true);
          DrawSelectedOutlineXor(object);
        }
      }
      // For the marker tools the drag follows at once: HandlePlanButton has already deselected
      // everything for them, so the point always arrives here unselected.
      p.runGesture = resize;
    }
  } else if (r->edgeHit && r->firstPoint && r->secondPoint) {
    if (p.message == WM_LBUTTONDOWN && MatchAccessoryArmed && object) {
      // Disarmed before the kind is looked at, so the match gets one try. On a door or window the
      // press ends here, with an undo state only if something was matched; on other kinds it goes
      // on as an ordinary edge press.
      MatchAccessoryArmed = 0;
      if (object->kind == kKindDoor || object->kind == kKindWindow) {
        if (MatchAccessoriesToOpening(object))
          PushUndoState(object->kind == kKindDoor ? "Match Accessory To Door" : "Match Accessory To Window");
        UpdatePropertiesPane(1);
        return EndPress(p);
      }
    }
    OutlinePoint* a = r->firstPoint;
    OutlinePoint* b = r->secondPoint;
    // An edge counts as selected only when both its ends are. With just one end selected, a plain
    // press clears the selection and takes the edge.
    const bool bothSelected = PointSelected(a) && PointSelected(b);
    if (!shift && !bothSelected) {
      DeselectEverything(floors);
      p.revertAfterwards = false;
    }
    if (!bothSelected || shift) {
      SelectEdgeForCurrentTool(a, b, object, p.mode, true);
      if (const auto step = CurrentPlanProfile().selectPressPointStep; step && !resize) step(object, a);
      if (!resize && object && !handedDesign) {
        switch (object->kind) {
          // These dimensions stay on the plan until the next press, when HandlePlanButton erases
          // them before its hit test.
          case kKindWall: DrawWallPositionDimensions(object, a, b, p.x, p.y); break;
          case kKindFixture: case 144: case 145: case kKindAccessory: case kKindRoofPlane:
            SelectPlanObject(object, p.mode, true);
            break;
          case kKindFreehandRoof:
            if (p.mode == 1)
              if (ObjectRecord* plane = FindFirstRoofPlane(object)) SelectPlanObject(plane, 1, true);
            break;
          default: break;
        }
      }
      p.runGesture = resize;
    }
  }
  if (p.message == WM_LBUTTONDBLCLK || p.message == WM_RBUTTONDBLCLK) {
    if (!object) return Epilogue(p);
    // The selection above has already been made when the double click is handled. A true result
    // ends the press here; false goes on to Epilogue with the drag switched off.
    const bool finished = HandlePlanDoubleClick(object);
    p.runGesture = false;
    if (finished) return EndPress(p);
    return Epilogue(p);
  }
  if (p.message == WM_RBUTTONDOWN) {
    if (const auto drags = CurrentPlanProfile().rightPressDrags; drags && drags(r)) {
      // Set again because selecting the object above may have switched the gesture off.
      p.runGesture = true;
      return Epilogue(p);
    }
    POINT at{};
    GetCursorPos(&at);
    if (object) {
      // The properties are brought up to date before the menu opens, and the record is freed only
      // after it, since the menu is given that record.
      BringPropertiesForward();
      ShowObjectContextMenu(r, &at, 2);
    } else {
      ShowPlanViewMenu(PlanViewMenuForm::Short, at);
    }
    return EndPress(p);
  }
  Epilogue(p);
}

// Steps T1 to T3 of every other tool.
void OtherToolPress(Press& p) {
  DesignRecord* design = ActiveDesign;
  LayerRecord* floors = design->firstFloor;
  if (!floors) return EndPress(p);
  RedrawCornerButtons();
  // Stands in when no record could be allocated, so the hit tests still have somewhere to write.
  // Epilogue then sees no record and starts the drag from the click position alone.
  ToolDragState scratch{};
  ToolDragState* r = p.record ? p.record : &scratch;
  const int32_t t = p.entryTool;
  static const int16_t kOpenings[] = {kKindDoor, kKindWindow};
  static const int16_t kAccessories[] = {kKindAccessory};
  static const int16_t kFixtures[] = {kKindFixture};
  static const int16_t kWalls[] = {kKindWall};
  static const int16_t kGates[] = {kKindGate};
  const int16_t* takeOverKinds = nullptr;
  int takeOverCount = 0;
  if (IsProgramOwnTool(t)) {
    // A program's own tool of this number takes nothing over: its handler sees the press, and
    // the program's press step hit-tests and acts for it.
    if (const auto own = CurrentPlanProfile().ownToolPressStep) {
      // Both start true, so a press step that leaves them alone gets the usual drag and return to
      // the select tool.
      bool drag = true, revert = true;
      own(r, t, p.message, ShiftHeld(p.shift), p.mode, &drag, &revert);
      p.hitResult = r->hit != 0;
      p.runGesture = drag;
      p.revertAfterwards = revert;
      // A press that ends here opens no menu of the object it hit.
      if (!drag) ReleaseHeldCapture();
      return Epilogue(p);
    }
  } else if (t == kToolDoor || t == kToolWindow || t == kToolCasedOpening) {
    takeOverKinds = kOpenings, takeOverCount = 2;
  } else if (t == kToolAccessories) {
    takeOverKinds = kAccessories, takeOverCount = 1;
  } else if (IsFixtureTool(t)) {
    takeOverKinds = kFixtures, takeOverCount = 1;
  }
  if (takeOverKinds) {
    // With the door tool, a press on an existing door or window selects that object; elsewhere the
    // walls are tested, and a wall found is left in the record for the drag.
    if (HitTestObjectsOnLayers(floors, r, false, takeOverKinds, takeOverCount) && r->object) {
      p.hitResult = true;
      TakeOver(floors, r->object, p.runGesture);
    } else {
      p.hitResult = HitTestObjectsOnLayers(floors, r, false, kWalls, 1);
      r->hit = p.hitResult ? 1 : 0;
    }
  } else if (InList(t, {kToolDimensionWallSpacing, kToolWallBay, kToolWallBreak, kToolRoofFourPoint,
                        kToolRoofThreePoint})) {
    p.hitResult = HitTestObjectsOnLayers(floors, r, false, kWalls, 1);
    // The drag works on a copy of the record, so the result has to be in the record as well as in
    // the Press.
    r->hit = p.hitResult ? 1 : 0;
  } else if (t == kToolLandGate) {
    p.hitResult = HitTestObjectsOnLayers(floors, r, false, kGates, 1);
    r->hit = p.hitResult ? 1 : 0;
  } else if (t == kInsertPointTool || t == kDeletePointTool) {
    DrawLayerSelectionMarks(design->workingFloor);
    // The hit test may change this field, so the earlier value is put back for the drag; the
    // result travels in the Press only.
    const uint8_t keep = r->hit;
    p.hitResult = HitTestObjectsOnLayers(floors, r, true, nullptr, 0);
    r->hit = keep;
    // The point tools stay active, so several points can be inserted or deleted one after another.
    p.revertAfterwards = false;
  } else {
    // These tools make no hit test: the record reaches the drag with the click position only.
    DeselectEverything(floors);
  }
  Epilogue(p);
}

}  // namespace

// May be called repeatedly, as HandlePlanMouseDown does after HandlePlanButton: only the first
// call releases. The flag is cleared before ReleaseCapture because that call sends
// WM_CAPTURECHANGED at once, and a call back into here then returns at the check.
void ReleaseHeldCapture() {
  if (!PlanMouseCaptured) return;
  PlanMouseCaptured = 0;
  ReleaseCapture();
  ++PlanCaptureReleases;
}


// Can be replaced or set to null, and may return null. What it returns must come from the malloc
// family, because std::free takes it.
ToolDragState* (*AllocatePlanHitRecord)() = CallocHitRecord;

void HandlePlanButton(HDC dc, HWND window, int32_t x, int32_t y, UINT message) {
  if (!window || !dc || !ActiveDesign || ActiveToolId == -1) return;
  Press p{dc, window, x, y, message, ActiveToolId, 0, 1};
  if (!ActiveSettings()) return EndPress(p);
  int16_t part = 0;
  // The Measurix is tested before any tool, so a press on it changes neither the selection nor the
  // tool.
  if (HitTestMeasurix(x, y, &part)) {
    if (message != WM_RBUTTONDOWN)
      DragMeasurix(dc, window, part);
    else
      ShowMeasurixMenu();
    return EndPress(p);
  }
  // Marker tools ignore Shift, so their presses use mode 1.
  p.shift = IsPointMarkerTool(p.entryTool) ? 0 : GetAsyncKeyState(VK_SHIFT);
  p.mode = ShiftHeld(p.shift) ? 3 : 1;
  p.record = AllocatePlanHitRecord ? AllocatePlanHitRecord() : nullptr;
  if (p.record) {
    p.record->clickX = x;
    p.record->clickY = y;
  }
  EraseWallPositionDimensions();
  // Has to come before the hit test, so that the point or edge found counts as unselected and
  // SelectToolPress selects it afresh.
  if (IsPointMarkerTool(p.entryTool)) DeselectEverything(ActiveDesign->firstFloor);
  if (p.entryTool == kToolSelect || p.entryTool == kToolResizeSegment || p.entryTool == kToolRotate ||
      (p.entryTool >= kToolFillet && p.entryTool <= kToolChamfer))
    SelectToolPress(p);
  else
    OtherToolPress(p);
}

// Returns 2 for the square around the tested point, 1 for the triangle beside the eye and 0 for a
// miss, which leaves the press to the tools.
int16_t HitTestViewpointMarker(int32_t x, int32_t y) {
  const DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return 0;
  const ViewTransformState& v = ViewTransform;
  auto project = [&](float px, float pz, int32_t* wx, int32_t* wy) {
    float a = px, b = 0.0f, c = pz;
    ProjectPointToView(&a, &b, &c, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                       v.origin[2], 1);
    *wx = static_cast<int32_t>(a + 0.5f);
    *wy = static_cast<int32_t>(b + 0.5f);
  };
  // The press point as the plan sees it: through the design and back into the window.
  float px = 0, py = 0, pz = 0;
  SnapPoint(x, y, &px, &py, &pz, 0, nullptr, 1);
  ProjectPointToView(&px, &py, &pz, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  x = static_cast<int32_t>(px + 0.5f);
  y = static_cast<int32_t>(py + 0.5f);
  // Ten units a side, with the far edges left out: a centre at 100 takes 95 to 104.
  auto inSquare = [&](int32_t cx, int32_t cy) { return x >= cx - 5 && x < cx + 5 && y >= cy - 5 && y < cy + 5; };
  int32_t cx = 0, cy = 0;
  // Outside camera mode 1 only the look-at point can be hit, and there is no triangle.
  if (CameraMode(s) != 1) {
    project(LookAtPointX(s), LookAtPointZ(s), &cx, &cy);
    return inSquare(cx, cy) ? 2 : 0;
  }
  project(EyePointX(s), EyePointZ(s), &cx, &cy);
  if (inSquare(cx, cy)) return 2;
  const float a = ViewDirectionAngle(s);
  // Angles in degrees and distances from the eye: a tip 20 away and two corners 10 away, 40
  // degrees to either side of it. A view angle of 30 gives 120, 160 and 80.
  const float offsets[3][2] = {{a + 90.0f, 20.0f}, {a + 130.0f, 10.0f}, {a + 50.0f, 10.0f}};
  POINT corners[3];
  for (int i = 0; i < 3; ++i) {
    float dx = 0, dz = 0;
    OffsetByPolar(offsets[i][0] * kDegreesToRadians, offsets[i][1], &dx, &dz);
    corners[i] = {static_cast<LONG>(cx + dx), static_cast<LONG>(cy + dz)};
  }
  HRGN region = CreatePolygonRgn(corners, 3, ALTERNATE);
  if (!region) return 0;
  // Read before the region is deleted; the region is owned here and has to be freed on this path.
  const bool inside = PtInRegion(region, x, y);
  DeleteObject(region);
  return inside ? 1 : 0;
}

void HandlePlanMouseDown(HDC dc, HWND window, UINT message, LPARAM lParam) {
  ++LastPlanMouseDown.count;
  LastPlanMouseDown.hadDC = dc != nullptr;
  LastPlanMouseDown.window = window;
  LastPlanMouseDown.message = message;
  LastPlanMouseDown.lParam = lParam;
  LastPlanMouseDown.toolId = ActiveToolId;
  if (!dc || !window) return;
  ActivePlanCanvas = window;
  // The window's first extra slot holds its design. It is made active before ActiveSettings is
  // asked.
  ActiveDesign = reinterpret_cast<DesignRecord*>(GetWindowLongPtr(window, 0));
  if (!ActiveDesign || !ActiveSettings()) return;
  DesignRecord* design = ActiveDesign;
  RECT client{};
  GetClientRect(window, &client);
  if (ActiveToolId == kToolZoom) {
    TakeCapture(window);
    const POINT p = LogicalPoint(dc, lParam);
    // Scrolls towards the pressed point on both axes, then puts the cursor at the middle of the
    // window, where the zoom drag starts.
    ScrollPlanAxis(design->horizontalScrollBar, window, 0, p.x, client.right, false);
    ScrollPlanAxis(design->verticalScrollBar, window, 1, p.y, client.bottom, false);
    POINT centre{client.right / 2, client.bottom / 2};
    // SetCursorPos takes screen coordinates, so the client centre has to be converted first.
    ClientToScreen(window, &centre);
    SetCursorPos(centre.x, centre.y);
    if (const auto zoom = CurrentPlanProfile().zoomPlanDrag) zoom();
    else ZoomPlanByDrag();
    ReleaseHeldCapture();
    return;
  }
  if (ActiveToolId == kToolPan) {
    TakeCapture(window);
    PanPlanWhileDragging(window);
    ReleaseHeldCapture();
    InvalidatePlanView();
    return;
  }
  const POINT p = LogicalPoint(dc, lParam);
  // Taken before HandlePlanButton, since Epilogue opens the object's menu only while the capture
  // is held.
  TakeCapture(window);
  // A plan that does not show the camera's marker gives a press there no special treatment.
  const int16_t marker = CurrentView3DProfile().planViewpointMarker ? HitTestViewpointMarker(p.x, p.y) : 0;
  if (marker == 0) {
    HandlePlanButton(dc, window, p.x, p.y, message);
    ReleaseHeldCapture();
    // The armed match lasts for one press at most, even if that press hit nothing.
    MatchAccessoryArmed = 0;
    UpdateSegmentIndicator();
    return;
  }
  if (!View3DWindow || !IsWindowVisible(View3DWindow)) {
    // SendMessage returns only once the command has been handled, so the 3D window is asked for
    // before the marker drag begins; the plan is then repainted at once.
    if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, MAKEWPARAM(kCmdWindow3DQuarter, 0), 0);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  if (PlanCameraMarkerDrag) PlanCameraMarkerDrag(window, marker);
  // Set after the drag, so the 3D view is redrawn from the camera's final place.
  SceneChanged = 1;
  if (View3DWindow) InvalidateRect(View3DWindow, nullptr, FALSE);
  if (DesignSettings* s = ActiveSettings()) s->modified = 1;
  ReleaseHeldCapture();
}
