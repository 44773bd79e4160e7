#include "pages/object_menu_commands.h"
#include "shell/model_event_handlers.h"

#include "pages/plant_details_dialog.h"
#include "pages/plant_fill_dialog.h"

#include "core/records/kind_conversion.h"
#include "files/undo_push.h"
#include "core/records/duplicate.h"
#include "platform/gdi/gdi.h"

#include "builders/builder_steps.h"
#include "plan/selection_marks.h"
#include "core/program/tool_ids.h"
#include "core/geometry/click_snap.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "core/records/selection_filter.h"
#include "core/program/tool_state.h"
#include "files/design_file.h"
#include "library/library_bar.h"
#include "library/library_entry_window.h"
#include "library/plant_bar.h"
#include "materials/palette_bar.h"
#include "services/frame_panes.h"
#include "pages/properties_pane.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "platform/base/msgbox.h"
#include "platform/ui/cursor.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "services/file_dialogs.h"
#include "services/shell_requests.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/image_open_dialog.h"
#include "services/frame_link.h"
#include "shell/plan_shell_services.h"
#include "shell/tool_panes.h"
#include "shell/toolpod_launch.h"
#include "shell/design_window.h"
#include "shell/plan_tabs.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "shell/readout_strip.h"
#include "services/status_bar.h"
#include "shell/style_panes.h"
#include "window3d/camera_drags.h"
#include "window3d/surface_drops.h"
#include "window3d/trim_drops.h"
#include "shell/tool_groups.h"
#include "services/vivascope_status_bar.h"
#include "view3d/design_textures.h"
#include "plan/snap.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"
#include "view3d/render_progress.h"
#include "services/view3d_window.h"

#include <vector>

namespace {

// ----- design replaced -----

// The design's contents came from a file, a snapshot or the copy buffer: every pane that shows
// the design is refreshed.
void OnDesignReplaced(DesignRecord* design, DesignReplacement why) {
  switch (why) {
    case DesignReplacement::kOpened:
      // An open that brought the three floors of the house ends in the frame's plan view (the
      // top plan without a frame), the screen colours of the preferences and the floor-plan tab.
      if (CountFloors() >= 3) {
        if (!SendFrameCommand(kCmdViewPlan) && design) TurnToPlanView(design->settings);
        LoadScreenColors();
        SelectPlanTab(1);
      }
      InvalidatePlanView();
      LayoutPaletteBar(1);
      LayoutPaletteEntries();
      // The plan shows the design first: its 3D model is built once the plan is on the screen
      // (a hidden view builds it when it is shown, as ever).
      DeferDesign3DRebuild();
      RunWhenPlanDrawn(RebuildPendingDesign3D);
      ResetStatusBars();
      break;
    case DesignReplacement::kUndone:
    case DesignReplacement::kRescued: {
      // The snapshot brings the selection it was taken with, perhaps on a plan that is not shown
      // now: what the user cannot see is not left selected for the next Delete.
      SelectPlanDisplayMask();
      DeselectWhatIsNotShown();
      RedrawReadoutStrip();
      if (design && design->settings) UpdateElevationPane(&design->settings->elevationPane);
      if (IsPropertiesPaneShown())
        UpdatePropertiesPane(1);
      else
        SwitchToolGroup(CurrentToolGroup, CurrentToolGroup);
      // The 3D view's palette bar stays shown or hidden as the user left it.
      LayoutPaletteBar(ViewPaletteBarWindow && IsWindowVisible(ViewPaletteBarWindow) ? 1 : 0);
      LayoutPaletteEntries();
      [[fallthrough]];
    }
    case DesignReplacement::kRestoreRefused:
      // What follows every restore, taken or not: the plant bar, the plan, the 3D model and the
      // plan tab's display mask.
      RefreshPlantBar();
      InvalidatePlanView();
      RebuildDesign3D();
      SelectPlanDisplayMask();
      break;
    case DesignReplacement::kPasted:
      if (GetCurrentViewCommand() != kCmdViewPlan) SendFrameCommand(kCmdViewPlan);
      RevertToSelectTool(0);
      RebuildDesign3D();
      RefreshPlantBar();
      InvalidatePlanView();
      break;
    case DesignReplacement::kCreated:
      break;
  }
}

// Restoring a snapshot and pasting need the frame that shows the result.
bool OnMayReplaceDesign(DesignReplacement why) {
  switch (why) {
    case DesignReplacement::kUndone:
    case DesignReplacement::kRescued:
    case DesignReplacement::kPasted:
      return FindFrameWindow() != nullptr;
    default:
      return true;
  }
}

// ----- busy -----

// The wait cursor for the length of a long step of the model (a snapshot written or read, many
// parts regenerated); the cursor it replaced comes back when the step ends. Steps nest.
std::vector<HCURSOR>& CursorsBeforeBusy() {
  static std::vector<HCURSOR> cursors;
  return cursors;
}

void OnBusy(bool begins) {
  std::vector<HCURSOR>& before = CursorsBeforeBusy();
  if (begins) {
    HCURSOR previous = GetCursor();
    before.push_back(previous);
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    return;
  }
  if (before.empty()) return;
  HCURSOR previous = before.back();
  before.pop_back();
  SetCursor(previous);
}

// ----- objects changed -----

// A null object stands for the design as a whole: its 3D model is rebuilt.
void OnObjectsChanged(ObjectRecord* object, uint32_t what) {
  if (what & kChangeRebuild3D) {
    if (object)
      RebuildObject3D(object);
    else
      RebuildDesign3D();
  }
  if (what & kChangeUpdate3D) UpdateObject3D(object);
  if (what & kChangeRebuildTree3D) RebuildObjectTree3D(object);
  if (what & kChangeRepaintPlan) InvalidatePlanView();
  if (what & kChangeProperties) UpdatePropertiesPane(1);
}

// ----- object freeing -----

// The edit window of a text being typed: the canvas takes the focus back, then it goes.
void CloseTextEditWindow(ObjectRecord* object) {
  if (!object || object->kind != ObjectKind::TextEditor || !object->kindData) return;
  if (ActiveDesign && ActivePlanCanvas) SendMessage(ActivePlanCanvas, WM_ACTIVATE, WA_ACTIVE, 0);
  NotePlanViewChange();
  DestroyWindow(static_cast<HWND>(object->kindData));
}

// An object that was in the 3D model leaves the picture at once: the open view draws its scene
// again without it (a deleted roof stayed in view until the view was opened again).
void OnObjectFreeing(ObjectRecord* object) {
  if (FreeObjectRenderItems(object)) {
    SceneChanged = 1;
    if (View3DWindow && IsWindowVisible(View3DWindow)) InvalidateRect(View3DWindow, nullptr, FALSE);
  }
  CloseTextEditWindow(object);
}

// ----- selection changed -----

// The properties pane shows the new selection, except while the tool that keeps the remembered
// opening style (7310) is active.
void OnSelectionChanged() {
  constexpr int32_t kToolKeepsOpeningStyle = kToolRoofSkylight;
  if (ActiveToolId != kToolKeepsOpeningStyle) UpdatePropertiesPane(1);
}

// ----- settings changed -----

// The settings the model changes today are changed by the editor's own dialogs, which refresh
// what shows them; nothing more to do here yet.
void OnSettingsChanged(DesignRecord*) {}

// ----- message -----

int OnMessage(const char* caption, const char* text, UINT type) { return MessageBox(nullptr, text, caption, type); }

// ----- input the model reads -----

// The Ctrl key of the selection filter, as it is at this moment.
bool CtrlKeyDown() { return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0; }

// A plan click of a point edit, snapped by the active tool's rules.
void SnapClickByTool(LONG windowX, LONG windowY, float* x, float* y, float* z) {
  SnapPoint(windowX, windowY, x, y, z, 0, nullptr, 1);
}

}  // namespace

void InstallEditorServices() {
  InstallBuilderSteps();
  SetPictureMetafileSteps({[](HMETAFILE picture) { return CopyMetaFile(picture, nullptr); },
                           [](HMETAFILE picture) { DeleteMetaFile(picture); }});
  InstallTextureTableSteps();
  ShellRequests& requests = TheShellRequests();
  requests.switchToolGroup = SwitchFrameToolGroup;
  requests.handlePlanKeyDown = HandleFramePlanKeyDown;
  requests.redrawStyleToolPane = RedrawFrameStyleToolPane;
  requests.showElevationState = ShowFrameElevationState;
  requests.refreshElevationPane = RefreshFrameElevationPane;
  requests.placeRightPanes = PlaceFrameRightPanes;
  requests.redrawCornerButtons = RedrawDesignCornerButtons;
  requests.showReadoutStripText = ShowReadoutStripText;
  requests.updateSegmentIndicator = UpdateDesignSegmentIndicator;
  requests.launchToolpod = LaunchFrameToolpod;
  requests.choosePlantFilter = RunFloraseekDialog;
  requests.choosePlantFill = [](DesignSettings* settings, bool closedOutline, PlantFillChoice* choice) {
    PlantFillOptions.areaAllowed = closedOutline ? 1 : 0;
    const int ok = int(ShowPlantFillDialog(settings));
    if (ok && choice) {
      choice->fillArea = PlantFillOptions.fillArea != 0;
      choice->perimeter = PlantFillOptions.perimeter != 0;
      choice->spacing = PlantFillOptions.spacing;
    }
    return ok;
  };
  requests.clearReadoutStrip = ClearReadoutStrip;
  requests.placeMdiClient = [] {
    if (TheProgram().frame) PlaceMdiClient(TheProgram().frame);
  };
  requests.updatePropertiesPane = [] { UpdatePropertiesPane(1); };
  requests.snapCanvasPoint = [](LONG x, LONG y, float* p) { SnapPoint(x, y, &p[0], &p[1], &p[2], 1, nullptr, 1); };
  requests.dropPaletteEntry = DropPaletteEntryIn3DView;
  requests.chooseImageFile = [](HWND owner, char* file, char* title) {
    PrepareOpenImageDialog(owner);
    return ShowOpenImageDialog(owner, file, title) != 0;
  };
  ToolPaneRequests& panes = TheToolPaneRequests();
  panes.toolButtonOf = FrameToolButtonOf;
  panes.toolWindowOfKind = FrameToolWindowOfKind;
  panes.createToolWindow = CreateFrameToolWindow;
  panes.drawToolButton = DrawFrameToolButton;
  panes.hoverToolButton = HoverFrameToolButton;
  panes.forgetToolButton = ForgetFrameToolButton;
  panes.toolButtonDoubleClick = HandleFrameToolButtonDoubleClick;
  ModelEvents& events = TheModelEvents();
  events.designReplaced = OnDesignReplaced;
  events.objectsChanged = OnObjectsChanged;
  events.objectFreeing = OnObjectFreeing;
  events.selectionChanged = OnSelectionChanged;
  events.settingsChanged = OnSettingsChanged;
  events.message = OnMessage;
  events.mayReplaceDesign = OnMayReplaceDesign;
  events.busy = OnBusy;
  events.busyTick = TickBusyIndicator;
  // The floors an undo or redo replaced are freed once the plan shows the restored design.
  SetHeldFloorsRelease(RunWhenPlanDrawn);
  SetRenderProgressTick(TickRenderProgress);
  SelectionFilterKeyDown = CtrlKeyDown;
  SnapPlanClick = SnapClickByTool;
  PlanPressHandler = HandlePlanMouseDown;
  PlanCameraMarkerDrag = DragCameraMarkerInPlan;
  RecordConversionStep = PushUndoState;
  InstallPlanSelectionMarks();
  SetObjectMenuCommandRunner(RunObjectMenuCommand);
  InstallLibraryBarChoice();
  LibraryDropSteps& drops = TheLibraryDropSteps();
  drops.wallTrim = DropWallTrimIn3DView;
  drops.colour = DropColorIn3DView;
  drops.material = DropMaterialIn3DView;
  drops.customMaterial = DropCustomMaterialIn3DView;
  drops.moulding = DropMouldingIn3DView;
}
