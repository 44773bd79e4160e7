#include "apps/animator/engine/elevation_pane.h"
#include "apps/animator/engine/readouts.h"
#include "apps/animator/program/dadaraza_program.h"

#include "apps/animator/engine/interactive_frames.h"
#include "apps/animator/engine/photo_render_entries.h"
#include "apps/animator/model/terrain_height_grid.h"
#include "apps/animator/engine/view_windows.h"
#include "apps/animator/engine/walk_navigation.h"
#include "apps/animator/engine/plan_drawing.h"
#include "apps/animator/engine/plan_zoom_drag.h"
#include "apps/animator/engine/select_tool.h"
#include "apps/animator/engine/status_bar.h"
#include "apps/animator/engine/plan_tools.h"
#include "apps/animator/engine/tool_strips.h"
#include "apps/animator/model/path_curves.h"
#include "view3d/room_overlay.h"

#include "apps/animator/files/animator_stream.h"
#include "apps/animator/files/exchange_client.h"
#include "files/topography_file.h"
#include "apps/animator/program/frame_dispatcher.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/model_rebuild.h"
#include "apps/animator/engine/object_operations.h"
#include "apps/animator/engine/opening_and_ceiling_builds.h"
#include "apps/animator/engine/path_selection.h"
#include "apps/animator/engine/record_edits.h"
#include "apps/animator/model/handed_design.h"
#include "apps/animator/engine/wall_refits.h"
#include "apps/animator/engine/document_window.h"
#include "core/program/command_ids.h"
#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "core/program/preferences_store.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "files/undo_ring.h"
#include "plan/plan_canvas.h"
#include "platform/base/paths.h"
#include "platform/ui/ui.h"
#include "services/frame_command_table.h"
#include "services/frame_panes.h"
#include "services/pane_edges.h"
#include "services/peer_programs.h"
#include "services/program_services.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "shell/companion_profile.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/plan_tabs.h"
#include "shell/program_messages.h"
#include "shell/startup.h"
#include "view3d/design_model.h"
#include "view3d/final_render_services.h"
#include "view3d/render_frame.h"
#include "apps/animator/editor/render_progress.h"
#include "apps/animator/editor/export_panel.h"
#include "apps/animator/editor/path_panel.h"
#include "apps/animator/engine/small_dialogs.h"
#include "apps/animator/files/video_writer.h"

#include <algorithm>
#include <cstring>

HWND PathPanelWindow, ExportPanelWindow;
float WalkCameraTilt = 0.0f;
bool DadarazaStartupComplete = false;

const char* const kDadarazaOwnCursors[kDadarazaOwnCursorCount] = {
    "AnimPath",   "AnimAddPoint", "AnimSubPoint", "AnimViewAngle", "ANIMSNAPVIEW",
    "EXPORTAVI1", "EXPORTAVI2",   "EXPORTAVI3",   "EXPORTAVI4",    "EXPORTAVI5",
    "EXPORTAVI6", "EXPORTAVI7",   "EXPORTAVI8",   "EXPORTAVI9",    "EXPORTAVI10"};

const char* const kDadarazaWindowClasses[kDadarazaWindowClassCount] = {
    "FrameClass",  "DocumentClass", "MainClass",      "ToolbarClass",       "MiscClass",          "ToolClass",
    "ToolPaneClass", "RenderClass", "VivascopeClass", "StatusBarClass", "ElevationPaneClass", "ElevationArrowClass"};

namespace {

constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kPathPanelDialog = 2008, kExportPanelDialog = 2007;
constexpr int kPathTabBitmap = 18000, kVideoTabBitmap = 18001;
constexpr int kSizeCornerBitmap = 17000;  // the corner cell of the maximised design window
constexpr const char* kDefaultExchangeFile = "\\Plugins\\Davurezi\\Data.QXF";

// The five tool strips: record, place and id; the fourth only on a screen wider than 750 pixels,
// the fifth never shown.
struct StripSpec {
  ToolWindowRecord record;
  int x, y, width, height, id;
};
constexpr StripSpec kStrips[5] = {
    {{1, kAnimToolSelect, 4}, 0, 27, 21, 96, 2},          {{36, kAnimToolPath, 3}, 21, 0, 110, 28, 100},
    {{37, kAnimToolOrderPaths, 4}, 131, 0, 143, 28, 100}, {{33, kAnimToolPlanView, 2}, 21, 10000, 69, 28, 108},
    {{30, kToolWorkingFloor, 1}, 0, 131, 21, 32, 5},
};
HWND Strips[5];

void CreateFramePanes(HWND frame) {
  RECT rc;
  GetClientRect(frame, &rc);
  LibraryKindBar = CreateFramePane(0, "ToolbarClass", "", kChild, -1, -1, 1, 1, frame, 9);
  for (int i = 0; i < 5; ++i) {
    const StripSpec& s = kStrips[i];
    Strips[i] = CreateFrameToolWindow(s.record, s.x, s.y, s.width, s.height, s.id, frame);
    const bool shown = i < 3 || (i == 3 && GetSystemMetrics(SM_CXSCREEN) > 750);
    if (Strips[i] && shown) ShowWindow(Strips[i], SW_SHOWNOACTIVATE);
  }
  ViewFrameWindow = CreateFramePane(WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW, "VivascopeClass", LookupUiText("Tarvo Vivascope"),
                          kChild | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 10000, 10000, 100, 100, frame, 11);
  StatusBarWindow = CreateFramePane(WS_EX_CLIENTEDGE, "StatusBarClass", "", kChild | WS_VISIBLE, -1, rc.bottom - 17,
                          rc.right - rc.left + 2, 17, frame, 12);
  ElevationPaneWindow = CreateFramePane(0, "ElevationPaneClass", "", kChild | WS_VISIBLE, 10000, 10000, 5, 5, frame, 17);
  if (ElevationPaneWindow) MoveWindow(ElevationPaneWindow, 0, 135, 23, rc.bottom - 152, TRUE);
  HINSTANCE res = TheProgram().resources;
  PathPanelWindow = CreateDialog(res, MAKEINTRESOURCE(kPathPanelDialog), frame, PathPanelDialogProc);
  ExportPanelWindow = CreateDialog(res, MAKEINTRESOURCE(kExportPanelDialog), frame, ExportPanelDialogProc);
  ShowSidePanel(true);
}

void LayoutFramePanes(HWND frame) {
  FlushPendingRedraws();
  RECT rc;
  GetClientRect(frame, &rc);
  const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
  const int sb = FrameScrollBarWidth();
  if (LibraryKindBar) MoveWindow(LibraryKindBar, -1, -1, 1, 1, TRUE);
  for (HWND panel : {PathPanelWindow, ExportPanelWindow})
    if (panel) MoveWindow(panel, R - 131, T + 21, 129, B - 2 - (T + 21), TRUE);
  if (StatusBarWindow) MoveWindow(StatusBarWindow, 0, B - 17, (R - L + 2) - 137, 17, TRUE);
  if (MdiClientWindow) MoveWindow(MdiClientWindow, L + 23, T + 28, (R - L) - sb - 140, (B - T) - 45, TRUE);
  if (Strips[4]) MoveWindow(Strips[4], 0, B - 146, 21, 32, TRUE);
  if (Strips[3]) MoveWindow(Strips[3], R - 204, 0, 69, 28, TRUE);
  if (ElevationPaneWindow) {
    MoveWindow(ElevationPaneWindow, 0, 124, 23, B - 141, TRUE);
    ShowWindow(ElevationPaneWindow, SW_SHOWNOACTIVATE);
  }
}

bool Visible(HWND window) { return window && IsWindowVisible(window); }

void PaintTabStrip(HWND frame) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(frame, &ps);
  RECT rc;
  GetClientRect(frame, &rc);
  const int R = rc.right, B = rc.bottom;
  const int shown = Visible(PathPanelWindow) ? kPathTabBitmap : Visible(ExportPanelWindow) ? kVideoTabBitmap : 0;
  if (shown) {
    if (HBITMAP tabs = LoadBitmap(TheProgram().resources, MAKEINTRESOURCE(shown))) {
      DrawBitmapAt(dc, tabs, R - 134, 1);
      DeleteObject(tabs);
    }
  }
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, R - 134, B - 2, nullptr);
  LineTo(dc, R - 134, B - 1);
  LineTo(dc, R - 1, B - 1);
  LineTo(dc, R - 1, B - 3);
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  SelectObject(dc, shadow);
  MoveToEx(dc, R - 133, B - 2, nullptr);
  LineTo(dc, R - 1, B - 2);
  SelectObject(dc, old);
  DeleteObject(shadow);
  EndPaint(frame, &ps);
}

// A press on the tab strip switches the panels.
void PressTabStrip(HWND frame, POINT p) {
  if (!ActiveSettings()) return;
  RECT rc;
  GetClientRect(frame, &rc);
  const int R = rc.right;
  bool switched = false;
  if (Visible(PathPanelWindow)) {
    if (p.x >= R - 63 && p.x <= R - 5 && p.y >= 4 && p.y <= 24) {
      ShowSidePanel(false);
      switched = true;
    }
  } else if (Visible(ExportPanelWindow)) {
    if (p.x >= R - 129 && p.x <= R - 71 && p.y >= 5 && p.y <= 24) {
      ShowSidePanel(true);
      switched = true;
    }
  }
  if (!switched) return;
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RefreshExportPanel();
}

// The wheel over the 3D view tilts the walk-through camera; over the plan the editor zooms.
bool TurnWheel(WPARAM wParam, LPARAM lParam) {
  DesignSettings* s = ActiveSettings();
  if (!s || !ActivePlanCanvas) return true;
  if (!Visible(ViewFrameWindow) || !View3DWindow) return false;
  RECT r;
  GetWindowRect(View3DWindow, &r);
  r.left += 10;
  r.top += 10;
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (!PtInRect(&r, p)) return false;
  if (s->viewingMethod != 1) return true;  // fly-around: the wheel does nothing here
  const int delta = static_cast<int16_t>(HIWORD(wParam));
  WalkCameraTilt = std::clamp(WalkCameraTilt + (delta >= 0 ? 2.0f : -2.0f), -30.0f, 30.0f);
  for (OutlinePoint* k : SelectedKeyPoints())
    if (KeyPointFields* f = EnsureKeyPointFields(k)) f->viewPitch = static_cast<int16_t>(-WalkCameraTilt);
  RefreshExportPanel();
  RequestViewRedraw();
  return true;
}

bool FrameMessageStep(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Casarix's close request and the others' notices.
  if (HandleAddOnConnectionMessage(frame, message)) {
    *result = 0;
    return true;
  }
  switch (message) {
    case WM_PAINT:
      if (!PathPanelWindow || !ExportPanelWindow || !GetUpdateRect(frame, nullptr, FALSE)) return false;
      PaintTabStrip(frame);
      *result = 0;
      return true;
    case WM_LBUTTONDOWN:
      PressTabStrip(frame, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      *result = 0;
      return true;
    case WM_MOUSEWHEEL:
      if (!TurnWheel(wParam, lParam)) return false;
      *result = 0;
      return true;
    default:
      return false;
  }
}

// ----- the commands of the skeleton

HWND DesignWindowOfCanvas() { return ActivePlanCanvas ? GetParent(ActivePlanCanvas) : nullptr; }

// Clears the selection of every floor, also of those not shown or not worked on (the editor's
// selection commands leave those alone). No marks are drawn: the plan is painted afresh after the
// read, and marks toggled on a plan that never showed them would stay behind.
void DeselectEveryFloor() {
  if (!ActiveDesign) return;
  for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
    for (ObjectRecord* o = l->firstObject; o; o = o->next) SelectPlanObject(o, 2, false);
  RaiseSelectionChanged();
}

bool ReadExchange(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  // However the read goes, the file has been handed over.
  struct Handed {
    ~Handed() { DadarazaStartupComplete = true; }
  } handed;
  if (!ActivePlanCanvas || !ActiveDesign) return true;
  // A path that did not fit was refused at start-up: no other file is read in its place.
  if (StartupCommandLineRefused) {
    MessageBeep(0);
    return true;
  }
  // The design is named by its file once it is read; until then, and without it, it is untitled.
  HWND window = DesignWindowOfCanvas();
  if (window) SetWindowText(window, LookupUiText("Untitled"));
  ExchangePath = StartupCommandLine[0] ? StartupCommandLine : TheProgram().folder + kDefaultExchangeFile;
  // The temporary folder starts as the animator's own; the block's settings may name another.
  std::snprintf(AnimatorSettings.tempFolder, sizeof AnimatorSettings.tempFolder, "%s\\plugins\\Davurezi",
                TheProgram().folder.c_str());
  // A file named on the command line that is not there is said to be missing, as Casarix says
  // it; the empty design stays.
  if (StartupCommandLine[0] &&
      !CheckFileOpens(ExchangePath.c_str(), casarix::ResolvePath(ExchangePath).c_str())) {
    MessageBeep(0);
    return true;
  }
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool read = ReadExchangeDesignForDadaraza(ExchangePath.c_str());
  SetCursor(previous);
  if (!read) {
    MessageBeep(0);
    return true;
  }
  if (window) SetWindowText(window, FileTitleOf(ExchangePath.c_str()));
  // The plan seen from above, its colours from the preferences, the floor plan's tab.
  SendMessage(frame, WM_COMMAND, kCmdViewPlan, 0);
  LoadScreenColorsForAddOns();
  SelectPlanTab(1);
  PostMessage(HWND_BROADCAST, ProgramMessages.pluginOpen, 0, 0);
  DeselectEveryFloor();
  if (DesignSettings* s = ActiveSettings()) {
    // Only the pass counts the export panel offers are kept (any other is 8).
    s->finalQualityLevel = NormalisedPassCount(s->finalQualityLevel);
    if (LastAddOnExchangeHeader.version < 9000) {
      s->imperialFormat = 0x0070;
      s->metricFormat = 1;
      s->angleFormat = 2;
    }
  }
  if (ViewFrameWindow) ShowWindow(ViewFrameWindow, SW_HIDE);
  RebuildDesign3D();
  // The 3D view opens on the design, whatever camera the file brought.
  FrameWalkCameraOnDesign(ActiveSettings(), ActiveDesign->workingFloor);
  NormaliseReceivedLights();
  ResetUndoRing();
  SelectDefaultCompressor();
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // Over the design shown: a topography file it names that was not found, once.
  if (!TopographyFileNotFound.empty()) TellMissingTopographyFile(TopographyFileNotFound.c_str());
  return true;
}

bool WriteBack(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!ActiveDesign) return true;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool written = WriteExchangeReply(ExchangePath.c_str());
  SetCursor(previous);
  if (!written) MessageBeep(0);
  return true;
}

bool Exit(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  SendMessage(frame, WM_CLOSE, 0, 0);
  return true;
}

bool About(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  MessageBox(nullptr,
             LookupUiText("Tarvo Davurezi lays animation paths through a design of Casarix and makes walk-through "
                          "videos along them."),
             LookupUiText(ProgramTitle), MB_ICONINFORMATION | MB_TASKMODAL);
  return true;
}

void InstallDadarazaCommands() {
  RegisterProgramFrameCommands(kAnimCmdReadExchange, kAnimCmdReadExchange, ReadExchange);
  RegisterProgramFrameCommands(kAnimCmdWriteReply, kAnimCmdWriteReply, WriteBack);
  RegisterProgramFrameCommands(kCmdFileExit, kCmdFileExit, Exit);
  RegisterProgramFrameCommands(kCmdHelpAbout, kCmdHelpAbout, About);
  RegisterDadarazaFrameCommands();
}

// Its own undo ring, and the message of a paste to the floor the objects were copied from.
void PutDadarazaStreamUndoValues(ProgramProfile& p) {
  p.stream.undoRing = &DadarazaUndoRing;
  p.stream.pasteSameFloorText = "The objects will be Pasted to the same floor they were Copied from.";
}

void PutDadarazaModelValues(ProgramProfile& p) {
  p.model.settingsDefaultsStep = SetDocumentDefaultsForDadaraza;
  p.model.duplicatesInToolGroups = true;
  p.model.mirrorsCopiesByPoints = true;
  p.model.wallCutKeepsAttachments = true;
  p.model.outlineBoundsFlattenSlivers = false;
  p.model.extentsTakeRoofChildren = true;
  p.model.curvedEdgingStepFactor = 4;
  p.model.plantSymbolTextures = false;
  p.model.customTextureSizeDefault = 100;
  p.model.customTextureInfoFromContent = false;
  p.model.elevationByPointsKind = ObjectKind::AnimationPath;
  // Its paths are never built in 3D: their elevation shows whatever their rebuild flag says.
  p.model.elevationWaitsForRebuild = false;
  p.model.elevationMergesAccessories = false;
  p.model.elevationMergesWallItself = false;
  p.model.terrainCellWhenUnset = 72.0f;
  p.model.nudgeDistance = &NudgeDistance;
}

void PutDadarazaModelSelectionValues(ProgramProfile& p) {
  // Selection and hit tests: the animator picks its paths first, by its own rules; a drag
  // rectangle, Select All and the floors' hit test reach the paths alone, and a press of the
  // select or rotate tool where no path lies takes the object of the design the plan shows there.
  p.model.pickKindRules = false;
  p.model.pointMarkerTool = kAnimatorPointMarkerTool;
  p.model.selectionFilter = false;
  p.model.pickHonoursFloorFlags = false;
  p.model.floorPicks = IsAnimationPathOrGroup;
  p.model.clickPastFloorPicks = true;
  p.model.hitsCycle = false;
  p.model.pickRectsWhole = true;
  p.model.selectionErasesWallDimensions = false;
  p.model.objectFreedStep = AfterObjectFreedForDadaraza;
  p.model.objectRemovedStep = AfterObjectRemovedForDadaraza;
}

void PutDadarazaModelOperationValues(ProgramProfile& p) {
  // Operations: every operation reaches every child, none of the editor's kind rules, and a
  // transform of the ground rebuilds the whole 3D view.
  p.model.operationChildExceptions = false;
  p.model.operationKindRules = false;
  p.model.smoothRebuilds = false;
  p.model.reorderKeepsSelection = true;
  // The animator's own codes and rebuild rows (the ground's rows rebuild the whole 3D view).
  p.model.operationCodes = AnimatorOperationCodes(&p.model.operationCodeCount);
  p.model.editCodes = AnimatorEditCodes(&p.model.editCodeCount);
  p.model.rebuildRows = AnimatorRebuildRows(&p.model.rebuildRowCount);
  p.model.fillColourOperation = true;
  p.model.flipsSelectedPointsOnly = true;
  p.model.groupTakesVisiblePlans = true;
  p.model.cannotFloat = AnimatorObjectCannotFloat;
  p.model.floatUpdatesOnly = true;
  p.model.elevationReachesWallOpenings = true;
  p.model.plantGrowthRepaintsPlan = true;
  p.model.resizeExempt = AnimatorResizeExempt;
  p.model.accessoriesFollowHost = false;
  p.model.planFlipRebuildsDeckHost = false;
  p.model.turnKeepsSymbolAngles = false;
  // Its operations reach every child, so a transform moves each object's own points alone.
  p.model.transformsCarryRoofItems = false;
  // The grid snap goes to the line at or below, as the paths were always laid.
  p.model.gridSnapRoundsDown = true;
}

void PutDadarazaBuildersValues(ProgramProfile& p) {
  p.builders.ceilingPartsTakeSlots = false;
  p.builders.frenchDoorLeafStep = [](ObjectRecord* door, OpeningData* data) { BuildDoorModelFor508ForDadaraza(door, data); };
  // Its curved staircases and railings are sampled by its own entries.
  p.builders.stairEdgeSampler = SampleStairCurveForDadaraza;
  p.builders.railingEdgeSampler = SampleRailingCurveForDadaraza;
  // Walls and decks kept up after a change: wall links to the facing surface, a joined wall freed
  // as it is, the cursor shown for a refit's message.
  p.builders.wallLinksToFacingSurface = true;
  p.builders.wallJoinFreesAbsorbed = true;
  p.builders.beforeRefitMessage = ShowCursorForRefitMessage;
  // No railing across a deck's step: its edges are cut at the steps by the animator's own entry.
  p.builders.deckEdgesCutAtSteps = true;
  p.builders.flattenDeckEdge = FlattenDeckEdgeForDadaraza;
}

void PutDadarazaView3DValues(ProgramProfile& p) {
  p.view3d.renderItemsTickBusy = false;
  p.view3d.rebuildShowsProgress = false;
  p.view3d.deckLoweredCopy = false;
  p.view3d.wallBuildsEveryPart = false;
  p.view3d.fixtureMarksParent = false;
  p.view3d.wallOverlayFaces = false;
  p.view3d.curvedSideSubdivisions = 3;
  p.view3d.flyAroundFieldOfView = &FlyAroundFieldOfView;
  p.view3d.walkFieldOfView = &WalkThroughFieldOfView;
  p.view3d.walkViewTilt = &WalkViewTilt;
  p.view3d.aerialCamera = false;
  p.view3d.wireframeFrames = false;
  p.view3d.customSkyClearsColour = false;
  p.view3d.terrainListFlatAtTopSpeed = false;
  p.view3d.groundBeyondGrid = true;
  p.view3d.soilWallsFlatOverFlatGrid = false;
  p.view3d.customSkyCutByAlpha = false;
  p.view3d.skyListTakesPaletteTexture = false;
  p.view3d.skyListDepthByStyle = false;
  p.view3d.terrainMeshMirrored = false;
  p.view3d.plantTopViewsInAerial = false;
  p.view3d.plantWirePanels = false;
  p.view3d.plantPicturesAlone = true;
  p.view3d.imagePanelsInWireframe = true;
  p.view3d.faceEdgeModeInWireframe = false;
  p.view3d.edgeModeLeavesOutFloors = true;
  p.view3d.depthStyleCustomTexturesOnly = true;
  p.view3d.texturePlaneFactor = AnimatorTexturePlaneFactor;
  p.view3d.meshAxisByThinnestExtent = true;
  p.view3d.glowsInWireframe = true;
  p.view3d.glowsObeyLightSwitch = true;
  p.view3d.glowEscapePoll = PollEscapeKey;
  p.view3d.planViewpointMarker = false;
  p.view3d.trimDoorOpenedAfterOffset = true;
}

// Its render window and navigation.
void PutDadarazaView3DWindowValues(ProgramProfile& p) {
  p.view3d.elevationOfNothingOverPlan = true;
  p.view3d.afterNavigationSetup = BuildRoomOverlayItems;
  p.view3d.renderWindowPaintsAlways = true;
  p.view3d.renderWindowCreated = RebuildTerrainHeightGrid;
  p.view3d.beforeRenderWindowPress = RebuildOnPressIfPending;
  p.view3d.navigationLoop = WalkThroughDragNavigation;
  p.view3d.mouseDragSpeeds = AnimatorMouseDragSpeeds;
  p.view3d.wholeWalkSteps = true;
  p.view3d.walkPassTaken = AnimatorWalkPassTaken;
  p.view3d.viewFieldOfViewStripOnly = true;
  p.view3d.fieldOfViewStep = &AnimatorFieldOfViewStep;
  p.view3d.uninterruptibleRedraw = &InterruptChecksSuspended;
  p.view3d.viewFrameResized = RefreshExportPanel;
}

// Its final frames, its light and shadow render and its mirrors.
void PutDadarazaView3DFinalValues(ProgramProfile& p) {
  p.view3d.trimFilter = false;
  p.view3d.floorsInLineStyles = false;
  p.view3d.cutoutEyeTestWhileWalking = false;
  p.view3d.gradientByFixtureSubtype = false;
  p.view3d.passCountsToTables = false;
  p.view3d.finalPassesPollEscape = false;
  p.view3d.finalFramePresents = false;
  p.view3d.interruptedFramesPresented = true;
  p.view3d.reflectionsEveryFrame = true;
  p.view3d.stoppedPhotoRenderDrawnPlainly = false;
  // Its light and shadow render: the passes summed off screen and presented by the scene render,
  // no mask picture, the keys left to its poll, the ground before the items, 2, 3, 4 or 8
  // soft-shadow samples, a light's viewer the orbit point only while flying, its own progress
  // bar and a message that speaks of the render. Its poll is not asked before every pixel row
  // and pixel: each ask reads the clock, and a shadowed frame took sixteen times as long.
  p.view3d.photoRenderShowsPasses = false;
  p.view3d.photoRenderMaskPicture = false;
  p.view3d.photoRenderDiscardsKeys = false;
  p.view3d.photoBaseGroundFirst = true;
  p.view3d.softShadowSamplesFromTable = true;
  p.view3d.lightViewerOrbitOnlyFlying = true;
  p.view3d.photoRenderProgressTick = ShowPhotoRenderProgressForDadaraza;
  p.view3d.photoRenderTimingToPreferences = false;
  p.view3d.litPictureMemoryText =
      "A memory error occurred while rendering the 3D Vivascope image.  Please make sure enough memory is "
      "available to render the 3D Vivascope image.";
  // Its mirrors: the orbit's viewer in aerial views too, the mirrored frames in one plain pass
  // without text, exact mirror heights, the cut from above at the slider's height.
  p.view3d.mirrorViewerAerialAsOrbit = true;
  p.view3d.mirrorFramesOnePass = true;
  p.view3d.reflectionStatusText = false;
  p.view3d.mirrorDepthExactHeight = true;
  p.view3d.cutawayAtMirrorHeight = false;
  p.view3d.sceneExtentsLeaveOut = SceneExtentsLeaveOutForDadaraza;
  p.view3d.faceProgressTicks = false;
}

void PutDadarazaView3DPlantValues(ProgramProfile& p) {
  // Its plants stand upright facing the camera in every mode and style, vanish in the see-through
  // mode, and the plant pass stops on Escape or a press and shows its own progress.
  p.view3d.meshAxisByNormal = false;
  p.view3d.plantTopViewFromAir = false;
  p.view3d.wirePlantPictures = false;
  p.view3d.plantReflectionFilter = false;
  p.view3d.plantPassStops = PollEscapeKey;
  p.view3d.plantPassItemDone = ShowPlantPassProgress;
  p.view3d.freedItemsMarkScene = false;
  p.view3d.imageRenderForcesShadows = false;
  p.view3d.imageCaptureMark = &ImageCaptureActive;
  p.view3d.imageSaveTestsInterruption = false;
}

void PutDadarazaPlanValues(ProgramProfile& p) {
  p.plan.zoomToFitRepaints = true;
  p.plan.zoomPlanDrag = ZoomPlanByDragForDadaraza;
  p.plan.planTraceImage = false;
  p.plan.planMinorGrid = false;
  p.plan.planRuler = false;
  p.plan.planRoomFills = false;
  p.plan.planHalftone = false;
  p.plan.planRedrawStatusText = true;
  p.plan.afterPlanObjectDrawn = AfterPlanObjectDrawnForDadaraza;
  p.plan.planPenRows = DadarazaPlanPenRows(&p.plan.planPenRowCount);
  p.plan.planPrintThinPens = true;
  p.plan.planFloorEdgeDimensions = false;
  p.plan.planPlainDimensionFeedback = true;
  p.plan.planCustomDoorsSwing = false;
  p.plan.planRidgeCeilingLinesOnly = true;
  p.plan.planPointLengthText = FormatPointLengthForDadaraza;
  p.plan.planRidgeHeightText = FormatRidgeHeightForDadaraza;
  p.plan.planTopographyAscendDescend = true;
  p.plan.planFixedSymbolLabels = true;
  p.plan.beforePlanDimension = TurnHalfInchesUp;
  p.plan.planSprinklerAngleLabel = true;
  p.plan.planWallAccessoryOpenBox = true;
  p.plan.planSymbolLengthText = FormatSymbolLengthForDadaraza;
  p.plan.planMetricPierLabelGap = 48.0f;
  p.plan.planTextHidden = &AnimatorSettings.hideText;
  p.plan.planScrollMargin = 0.0f;
  p.plan.planScrollScale = 1;
  p.plan.planResetKeepsScroll = false;
  p.plan.planResetElevationStep = SyncCurrentFloorElevation;
  p.plan.handleMarkerReach = 4;
  p.plan.handleMarkerColour = RGB(0, 0, 128);
  p.plan.handleMarkerRound = &AnimatorSettings.showKeyPoints;
  p.plan.propertiesPaneStep = RefreshExportPanel;
  p.plan.escapeCancelsDrags = true;
  // A key point the select tool's press selects shows its view.
  p.plan.selectPressPointStep = SelectPressedKeyPointForDadaraza;
}

void PutDadarazaToolsValues(ProgramProfile& p) {
  // The select tool drags key points one by one, and the 3D camera follows a dragged one.
  p.tools.selectPointKind = ObjectKind::AnimationPath;
  p.tools.selectDragStep = FollowDraggedKeyPoint;
  p.tools.selectHandedDesignRules = true;
  p.tools.selectDimensionLine = DrawMeasuredSegmentForAddOns;
  p.tools.rotateToEightDirections = true;
  // A wall end dropped on another wall's end joins them through the animator's own entry.
  p.tools.joinWallEnds = JoinWallsAtEndsForDadaraza;
}

void PutDadarazaPagesValues(ProgramProfile& p) {
  // The small dialogs' forms: no minor-lines box or float box, the zoom held to 5 % .. 300 % of
  // the scale in every view, the nudge by its own distance once set.
  p.pages.gridPageMinorLines = false;
  p.pages.planZoomFactorMin = 0.05f;
  p.pages.planZoomFactorMax = 3.0f;
  p.pages.setElevationFloatBox = false;
}

void PutDadarazaFrameValues(ProgramProfile& p) {
  p.frame.localisationFolder = "\\PlugIns\\Davurezi";
  p.frame.executableFolder = "\\PlugIns\\Davurezi";
  p.frame.checksDataFolders = false;
  p.frame.ownCursors = kDadarazaOwnCursors;
  p.frame.ownCursorCount = kDadarazaOwnCursorCount;
  p.frame.windowClasses = kDadarazaWindowClasses;
  p.frame.windowClassCount = kDadarazaWindowClassCount;
  p.frame.startupOpenAlways = true;
  p.frame.maximiseBelowWidth = 1021;
  p.frame.maximiseBelowHeight = 767;
  p.frame.startupOpenCommand = kAnimCmdReadExchange;
  p.frame.createFramePanes = CreateFramePanes;
  p.frame.layoutFramePanes = LayoutFramePanes;
  p.frame.frameMessageStep = FrameMessageStep;
  p.frame.installFrameCommands = InstallDadarazaCommands;
  p.frame.loadScreenColorsStep = [] { LoadScreenColorsForAddOns(); };
  p.frame.closeQuestionStep = AskUpdateCurrentDesign;
  p.frame.designWindowCorners = false;
  p.frame.designCornerBitmap = kSizeCornerBitmap;
  p.frame.runsWithoutDesign = DadarazaCommandRunsWithoutDesign;
  p.frame.editKeysStep = HandleEditKeys;
  p.frame.menuStateStep = UpdateFrameMenuState;
  p.frame.gridSheetStep = ShowGridPropertiesSheetForDadaraza;
  p.frame.planZoomDialogStep = ShowPlanZoomDialogForDadaraza;
  p.frame.flyAroundAltitudeStep = ShowFlyAroundAltitudeDialogForDadaraza;
  p.frame.setElevationStep = ShowSetElevationDialogForAddOns;
  // Its final render is the final quality of the scene as it stands, with shadows while the
  // path panel's shadow switch is on.
  p.frame.finalRenderLightAndShadow = false;
  // Reset Plan View and the floor commands are undo steps of the animator's.
  p.frame.resetPlanUndoLabel = "Reset Plan View";
  p.frame.floorChoiceUndoLabel = "View Working Floor";
  // Its Vivascope command shows the 3D view and brings it up, never hides it.
  p.frame.vivascopeCommandHides = false;
  p.frame.elevationChosenStep = TakeChosenElevationAsEyeHeight;
  p.frame.floatRefusedText =
      "Walls and Cabinets cannot float above the topography.  The elevation of these objects will not be changed.";
  p.frame.statusHelpHiddenWhile = &FrameLoopRunning;
  // The 3D view's normal place (5321): from the MDI client's middle to its right and bottom
  // edges, its top 0.68 of the half width down.
  p.frame.normalViewPlace = {0, 0.68f, false, false};
  // It has no plan tabs: its roofs show with the roofing plan.
  p.frame.roofsNotShownText = "Roofs of this floor show with View > Visible Plans > Roofing Plan";
}

}  // namespace

ProgramProfile MakeDadarazaProfile() {
  ProgramProfile p = CompanionBaseProfile();
  p.title = "Tarvo Davurezi";
  p.resourceBase = "animres";
  p.stringBase = "animstr";
  p.helpFile = "\\Plugins\\Davurezi\\Davurezi.chm";
  p.executableName = "Davurezi.EXE";
  p.printDocumentName = "Davurezi";
  UseAddOnPlantDescriptions(p);
  PutDadarazaToolSwitches(p);
  PutDadarazaPlanToolSwitches(p);
  PutDadarazaReadoutSwitches(p);
  PutDadarazaElevationPaneSwitches(p);
  PutDadarazaStreamValues(p);
  PutDadarazaStreamUndoValues(p);
  PutDadarazaModelValues(p);
  PutDadarazaModelSelectionValues(p);
  PutDadarazaModelOperationValues(p);
  PutDadarazaBuildersValues(p);
  PutDadarazaView3DValues(p);
  PutDadarazaView3DWindowValues(p);
  PutDadarazaView3DFinalValues(p);
  PutDadarazaView3DPlantValues(p);
  PutDadarazaPlanValues(p);
  PutDadarazaToolsValues(p);
  PutDadarazaPagesValues(p);
  PutDadarazaFrameValues(p);
  return p;
}

const ProgramProfile& DadarazaProfile() {
  static const ProgramProfile profile = MakeDadarazaProfile();
  return profile;
}

int RunDadarazaProgram(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show) {
  DadarazaStartupComplete = false;
  ClosingNoticePosted = false;
  AddOnExchangeHeaderStep = TakeAddOnExchangeHeader;
  // The long renders stop by the animator's own poll.
  SetRenderEscapePoll(PollEscapeKey);
  const int code = RunProgramWithProfile(DadarazaProfile(), instance, previous, commandLine, show);
  ForgetHandedDesign();
  RemoveAnimatorTemporaryFiles();
  SetRenderEscapePoll(nullptr);
  AddOnExchangeHeaderStep = nullptr;
  DadarazaStartupComplete = false;
  return code;
}

bool RegisterWindowClassesForDadaraza(HINSTANCE instance) {
  ScopedProgramProfile animator(DadarazaProfile());
  return RegisterWindowClasses(instance);
}

std::string GetHelpFilePathForDadaraza() { return TheProgram().folder + "\\Plugins\\Davurezi\\Davurezi.chm"; }

LRESULT FrameWindowProcForDadaraza(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile animator(DadarazaProfile());
  return FrameWindowProc(frame, message, wParam, lParam);
}

bool HandleFrameCommandForDadaraza(HWND frame, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile animator(DadarazaProfile());
  const bool handled = HandleFrameCommand(frame, wParam, lParam);
  RebuildIfGroundFreed();
  return handled;
}

void ShowSidePanel(bool pathPanel) {
  if (PathPanelWindow) ShowWindow(PathPanelWindow, pathPanel ? SW_SHOW : SW_HIDE);
  if (ExportPanelWindow) ShowWindow(ExportPanelWindow, pathPanel ? SW_HIDE : SW_SHOW);
}

void RedrawToolStripsForDadaraza() {
  for (HWND strip : Strips)
    if (strip) RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void RefreshExportPanel() {
  for (HWND panel : {PathPanelWindow, ExportPanelWindow})
    if (panel) SendMessage(panel, kAnimCmdPanelRefresh, 0, 0);
}

