// The animator's profile, layer by layer: what the engine's routines ask of the walk-through
// program, each layer filled in one place below from the tables and routines of its own modules.
#include "apps/animator/model/dadaraza_profile.h"

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/engine/elevation_pane.h"
#include "apps/animator/engine/readouts.h"
#include "apps/animator/engine/interactive_frames.h"
#include "apps/animator/engine/photo_render_entries.h"
#include "apps/animator/engine/terrain_height_grid.h"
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
#include "apps/animator/files/handed_design.h"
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
#include "apps/animator/engine/render_progress.h"
#include "apps/animator/editor/export_panel.h"
#include "apps/animator/editor/path_panel.h"
#include "apps/animator/engine/small_dialogs.h"
#include "apps/animator/files/video_writer.h"
#include "core/program/program_profile.h"
#include <algorithm>
#include <cstring>

namespace {


void PutDadarazaStreamValues(ProgramProfile& p) {
  // Its stream dialect: the paths' and key points' fields with their rows, the copy buffer.
  PutAnimatorStreamDialect(p);
  // Its own undo ring, and the message of a paste to the floor the objects were copied from.
  p.stream.undoRing = &DadarazaUndoRing;
  p.stream.pasteSameFloorText = "The objects will be Pasted to the same floor they were Copied from.";
}

void PutDadarazaModelValues(ProgramProfile& p) {
  // The add-on tools' plant descriptions.
  UseAddOnPlantDescriptions(p);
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
  // Its render window and navigation.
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
  // Its final frames, its light and shadow render and its mirrors.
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
  // Its select tool, and the tools that stay chosen after a gesture.
  p.plan.selectTool = kAnimToolSelect;
  p.plan.keptTools = AnimatorKeptTools(&p.plan.keptToolCount);
  // Its own handling of the plan tools: the object and plan menus of a right press (a light of
  // the design switched by its own), the presses of the path tools, the right-button drag of a
  // key point's view, the undo steps of its drags and the edges where the plan does not scroll.
  p.plan.objectMenuStep = ShowObjectContextMenuForDadaraza;
  p.plan.rightPressObjectHit = RightPressHitsLight;
  p.plan.planMenuStep = ShowPlanMenu;
  p.plan.ownToolPressStep = AnimatorOwnToolPress;
  p.plan.rightPressDrags = AnimatorRightPressDrags;
  p.plan.toolUndoLabel = AnimatorUndoLabel;
  p.plan.autoScrollRefused = AnimatorAutoScrollRefused;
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
  // Its own tools and push buttons; the dispatcher's path, viewpoint and key-point rules and the
  // end of a select drag.
  p.tools.toolButtons = AnimatorToolButtons(&p.tools.toolButtonCount);
  p.tools.toolEventStep = AnimatorToolEvent;
  p.tools.selectReleaseStep = AnimatorSelectReleased;
  p.tools.viewpointShiftConstrains = true;
  p.tools.marqueeDottedBlack = true;
  // From the release, no snap cycling, Ctrl ends it, no crosshair; 20 plan points, 10 pixels; the
  // segment's angle shown with its length.
  p.tools.outlineEntry = {true, false, true, false, 20.0f, 10.0f, true};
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
  PutDesignWindowCompanionFrameValues(p);
  // The tool strips' tips and layouts.
  p.frame.toolTips = AnimatorToolTips(&p.frame.toolTipCount);
  p.frame.toolPaneLayouts = AnimatorToolPaneLayouts(&p.frame.toolPaneLayoutCount);
  // The readout strip: the angle readout of its own, its text from the left edge, the floor menu
  // of a press, its own paint, the readouts in the strip.
  p.frame.angleReadoutStep = DrawAngleReadoutForDadaraza;
  p.frame.readoutTextLeft = kAnimatorReadoutTextLeft;
  p.frame.readoutStripPress = ShowFloorMenuFromStrip;
  p.frame.readoutStripPaint = PaintReadoutStripForDadaraza;
  p.frame.readoutsInStrip = true;
  // The elevation pane: no pins, no tips, no float item; its working item sets the default path
  // elevation, and a marker drag's end sets the eye height.
  p.frame.elevationPanePins = false;
  p.frame.elevationPaneTips = false;
  p.frame.elevationPaneFloatItem = false;
  p.frame.elevationPaneWorkingItem = kAnimCmdPathElevation;
  p.frame.elevationPaneWorkingItemText = "Set Default Path Elevation...";
  p.frame.elevationDragEndStep = EndElevationDragForDadaraza;
  p.frame.localisationFolder = "\\PlugIns\\Davurezi";
  p.frame.executableFolder = "\\PlugIns\\Davurezi";
  p.frame.ownCursors = kDadarazaOwnCursors;
  p.frame.ownCursorCount = kDadarazaOwnCursorCount;
  p.frame.windowClasses = kDadarazaWindowClasses;
  p.frame.windowClassCount = kDadarazaWindowClassCount;
  p.frame.startupOpenCommand = kAnimCmdReadExchange;
  p.frame.createFramePanes = CreateDadarazaFramePanes;
  p.frame.layoutFramePanes = LayoutDadarazaFramePanes;
  p.frame.frameMessageStep = DadarazaFrameMessageStep;
  p.frame.installFrameCommands = InstallDadarazaCommands;
  p.frame.loadScreenColorsStep = [] { LoadScreenColorsForAddOns(); };
  p.frame.closeQuestionStep = AskUpdateCurrentDesign;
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
  PutDadarazaStreamValues(p);
  PutDadarazaModelValues(p);
  PutDadarazaBuildersValues(p);
  PutDadarazaView3DValues(p);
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
