// Carcassa's profile, layer by layer: what the engine's routines ask of the cabinet program, each
// layer filled in one place below from the tables and routines of Carcassa's own modules.
#include "apps/carcassa/model/carcassa_profile.h"

#include "apps/carcassa/editor/cabinet_panes.h"
#include "apps/carcassa/editor/cabinet_properties_pane.h"
#include "apps/carcassa/editor/cabinet_wizard.h"
#include "apps/carcassa/engine/cabinet_clipboard.h"
#include "apps/carcassa/engine/cabinet_stream.h"
#include "apps/carcassa/engine/cabinet_undo.h"
#include "apps/carcassa/engine/document_window.h"
#include "apps/carcassa/engine/light_flares.h"
#include "apps/carcassa/engine/point_edits.h"
#include "apps/carcassa/engine/selection_entries.h"
#include "apps/carcassa/engine/snap_entries.h"
#include "apps/carcassa/engine/stair_generators.h"
#include "apps/carcassa/engine/tool_groups.h"
#include "apps/carcassa/engine/view3d_entries.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "core/program/command_ids.h"
#include "core/program/program_profile.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/selection_filter.h"
#include "plan/plan_view.h"
#include "plan/snap_modes.h"
#include "shell/companion_profile.h"

namespace {


void PutCarcassaStreamValues(ProgramProfile& p) {
  // The floor commands find the house's floors by their names: a snapshot without one of them
  // would leave a design they cannot work on.
  p.stream.snapshotCheck = [] {
    return FindLayerByName("First Floor") && FindLayerByName("Second Floor") && FindLayerByName("Third Floor");
  };
  // Carcassa's own ring of 25 snapshots below its folder.
  p.stream.undoRing = &CabinetUndoRing;
  // The copy buffer as Carcassa keeps it: version 10700, no clipboard palette and no palette-link
  // question, each paste centred in the plan and 36 units further on in x and z, off the grid.
  p.stream.copyBufferVersion = kCabinetCopyBufferVersion;
  p.stream.copyBufferPaletteLinks = false;
  p.stream.pasteOffsetStep = 36.0f;
  p.stream.pasteAlignsToGrid = false;
  // An add-on tool's group is never copied in Carcassa: one in the copy buffer is not pasted.
  p.stream.pasteDropsToolGroups = true;
  // The stream as Carcassa knows it: 12000 its newest version, its snapshots of version 11000
  // without an add-on data section, roof items without the flip bytes, what files stored kept as
  // stored (no levelled floors, light defaults or regrown plants), every object read mapped from
  // its outline, its own settings-skip table for symbol files, and the crosshairs off after every
  // settings block read.
  p.stream.newestStreamVersion = kCabinetStreamNewestVersion;
  p.stream.undoSnapshotVersion = kCabinetStreamVersion;
  p.stream.streamEmbeddedData = false;
  p.stream.roofItemFlipBytes = false;
  p.stream.readerAdjustsStoredValues = false;
  p.stream.readerOutlineBoundsPerObject = true;
  p.stream.symbolSettingsSizes = kCabinetSymbolSettingsSizes;
  p.stream.symbolSettingsSizeCount = kCabinetSymbolSettingsSizeCount;
}

void PutCarcassaModelValues(ProgramProfile& p) {
  // The snap rules of its tool lists.
  p.model.snapRules = &CabinetSnapRules();
  // Extents and single point edits: an inserted point is of kind 1, dormers take no point edits
  // and imported meshes do, the snap modes 501, 503 and 504 refuse an insert, a delete removes
  // the attachments on the point's edges without asking, each edit is one undo step; an imported
  // mesh group is measured by its own outline, a group's own box is not counted.
  p.model.insertedPointKind = 1;
  p.model.pointEditsDormers = false;
  p.model.pointEditsRefuseMeshes = false;
  p.model.pointInsertRefused = InsertRefusedBySnapMode;
  p.model.pointDeleteAsks = false;
  p.model.pointEditSnapshot = PushUndoStateForCabinet;
  p.model.meshGroupExtents = false;
  p.model.groupBoxExtents = false;
  // A new saved view keeps no lens fields.
  p.model.savedViewLensFields = false;
  // A cell size of 0 or less (a file can carry one) refuses the terrain grid: flat ground.
  p.model.terrainCellWhenUnset = 0.0f;
  // The catalogue and the plant readers: a custom texture's missing size is no size (-1), not the
  // editor's 12; the plants' symbol textures, no top-down ones, no wire textures above the
  // built-in ids; the add-on tools' plant descriptions.
  p.model.customTextureSizeDefault = -1;
  p.model.plantSymbolTextures = true;
  p.model.topDownPlantTextures = false;
  p.model.wirePlantTexturesAboveBuiltIn = false;
  UseAddOnPlantDescriptions(p);
  // The plan reaches the deck-plan objects only: select-all, a click or a band never takes a
  // cabinet piece, so the cabinet stays whole through Cut and Delete.
  p.model.planReach = IsDeckPlanObject;
  // The add-on tools' kind rules: roofs taken whole, skylights and the tools' groups as any
  // other kind; a deck's points edited by a tool only while it is edited by tools; a railing's
  // elevation merged as its object's.
  p.model.pickKindRules = false;
  p.model.toolEditsDecksByWord = true;
  p.model.elevationByPointsKind = -1;
  p.model.settingsDefaultsStep = SetDocumentDefaultsForCabinet;
  p.model.afterSettingsRead = [](DesignSettings* s) { s->crossHairsShown = 0; };
  // The object routines as Carcassa has them: new objects at elevation 0 with a link id of 0, one
  // outline copy per started quarter turn of a sweep, curved edgings at four chords per curve
  // step, the outline bounds without the sliver rule.
  p.model.newObjectsAtWorkingElevation = false;
  p.model.newObjectLinkId = 0;
  p.model.sweepCopiesPerQuarterTurn = 1;
  p.model.curvedEdgingStepFactor = 4;
  p.model.hitTestFloorStep = HitTestLayerForCabinet;
  p.model.outlineBoundsFlattenSlivers = false;
  p.model.outlineBoundsPartRules = false;
  // A copied mesh group carries no mesh; segment openings are looked for on walls only; a flattened
  // deck edge keeps its point flags, and nothing is marked interior while a builder flattens.
  p.model.copiesMeshGroupData = false;
  p.model.segmentOpeningsOnDecks = false;
  p.model.flattenKeepsDeckPointFlags = true;
  p.model.flattenMarksInterior = false;
  // The per-object operations: every operation reaches every child, no kind of the editor's own
  // (skylights, dormers, 170, custom ceilings), no held-back 3D refresh; the fill colour operation;
  // no relative elevation edit; a transform of terrain or lots rebuilds the 3D model.
  p.model.operationChildExceptions = false;
  p.model.operationKindRules = false;
  p.model.movesHoldBack3D = false;
  p.model.fillColourOperation = true;
  p.model.relativeElevationEdit = false;
  p.model.terrainTransformRebuilds3D = true;
  // An add-on tool's group and everything in it are never copied, group editing or not.
  p.model.toolGroupCopiesWhileEditing = false;
  // The line width and fill style reach details inside the add-on tools' groups too.
  p.model.detailStylesSkipToolGroups = false;
}

void PutCarcassaBuildersValues(ProgramProfile& p) {
  // The parts of staircases, railings and decks: no subtypes, balusters and rails in the owner's
  // material 2, treads keeping the polygon factory's bounds, railings on their points' stored y
  // with the balusters of a straight run all at its start's, no part closing a curved segment,
  // the baluster spacing walked once along the whole railing, and a curved railing's rails of the
  // balusters' kind (the deck rails' kind stays theirs alone).
  p.builders.newelPostSubtype = p.builders.balusterSubtype = p.builders.railPieceSubtype = -1;
  p.builders.stairPartsInMaterial2 = true;
  p.builders.treadBoundsRecomputed = false;
  p.builders.railingsOnElevations = false;
  p.builders.straightBalustersFollowRun = false;
  p.builders.curvedSegmentEndPart = false;
  p.builders.railingSpacingPerSegment = false;
  p.builders.curvedRailingRailKind = 39;
  p.builders.straightRailingStep = RebuildStraightRailingForCabinet;
  p.builders.railingEdgeSampler = LayRailingSegmentForCabinet;
  p.builders.flightTreadStep = BuildFlightTreadForCabinet;
  p.builders.flightHandrailStep = BuildFlightHandrailForCabinet;
  // Roof attachments are refitted without a word.
  p.builders.roofFittingTells = false;
  // The openings of a received design: a wall fixture stands on the wall face, a flipped
  // accessory's face keeps its rows' order, a door's reveal keeps its casing's closing face.
  p.builders.wallFixtureFaceGap = 0;
  p.builders.flippedAccessoryReversesRows = false;
}

void PutCarcassaView3DValues(ProgramProfile& p) {
  // The cut-away slider beside the 3D view has no right-click menu.
  p.view3d.cutawayRemoveMenu = false;
  // The 3D view's window: its strip and tool groups, its place in the frame, the field of view
  // by the strip's preset and the press loops polling both buttons.
  p.view3d.viewLayout = &CabinetVivascopeLayout();
  p.view3d.renderWindowLeft = 15;
  p.view3d.renderWindowBottom = 23;
  p.view3d.fieldOfViewStep = &CabinetFieldOfViewPreset;
  p.view3d.pressLoopsPollLeftAndRight = true;
  // The rebuild: no busy cursor, animation or Escape; a deck once, not again lowered; a wall's
  // first part alone in its own step; a fixture marks its parts, not its parent; no wall
  // overlay faces; and no busy tick for each item added.
  p.view3d.rebuildShowsProgress = false;
  p.view3d.deckLoweredCopy = false;
  p.view3d.wallBuildsEveryPart = false;
  p.view3d.fixtureMarksParent = false;
  p.view3d.wallOverlayFaces = false;
  p.view3d.renderItemsTickBusy = false;
  // The navigation: Carcassa's speed tables, no aerial camera (a design in mode 3 walks), no
  // camera marker on the plan and the arrow-key switch kept for the process.
  p.view3d.mouseDragRows = CabinetMouseDragRows();
  p.view3d.arrowWalkRows = CabinetArrowWalkRows();
  p.view3d.aerialCamera = false;
  p.view3d.aerialModeWalks = true;
  p.view3d.planViewpointMarker = false;
  p.view3d.arrowKeySwitch = &CabinetArrowKeyNavigation;
  p.view3d.navigationLoop = NavigateByMouseDragForCabinet;
  // The fly-around circles the middle of the cabinet's height; the field of view is the
  // process's pair, one for the fly-around and one for every other mode.
  p.view3d.orbitHeightStep = CabinetOrbitHeight;
  p.view3d.flyAroundFieldOfView = &CabinetFlyAroundFieldOfView;
  p.view3d.walkFieldOfView = &CabinetOtherFieldOfView;
  p.view3d.flyPitchMin = 5.0f;
  p.view3d.flyPitchMax = 25.0f;
  // The final render: a stored pass count brought to one of the jitter tables, the finished
  // frame presented and an interrupted one never (the last picture stays).
  p.view3d.passCountsToTables = true;
  // A mouse press (the program's render poll) stops the final and plant passes before their next
  // item, once the items added since the last finished pass were drawn.
  p.view3d.finalPassesPollEachItem = true;
  // A cut-out's side of the eye is tested in every mode but the fly-around.
  p.view3d.cutoutEyeTestWhileWalking = false;
  p.view3d.finalFramePresents = true;
  p.view3d.interruptedFramesPresented = false;
  p.view3d.reflectionsEveryFrame = false;
  // The light and shadow render: its bar bare in the frame's status bar (the frame's layer), its
  // time in the status bar alone; a stopped render keeps the passes it finished on screen.
  p.view3d.photoRenderProgressTick = TickRenderProgressForCabinet;
  p.view3d.photoRenderTimingToPreferences = false;
  p.view3d.stoppedPhotoRenderDrawnPlainly = false;
  // Its press is read before every pixel of the light passes and the sun test, and not while the
  // render items are made again or the render window is made.
  p.view3d.photoRenderPollsEachPixel = true;
  p.view3d.renderCancelWaitsWhileBusy = true;
  // An image panel's picture is loaded whatever its texture id, read as a BMP alone (another
  // kind converted first), with no placeholder when it cannot be read.
  p.view3d.panelPicturesOfAnyId = true;
  p.view3d.panelPicturesAsBmpAlone = true;
  // Plant pictures are read from their own path alone; a built-in plant's is taken as 256 x 256
  // in the final render as in the interactive lists.
  p.view3d.plantPicturesAlone = true;
  // A wireframe plant without a wire picture (a custom plant's) is left out.
  p.view3d.wirePlantsWithoutPictureLeftOut = true;
  // The ground: the final frame's terrain patches are filled in the line styles too; the
  // interactive ground keeps the relief at the top movement speed; the soil's walls follow the
  // grid's border whenever there is a grid, flat or not; the flat ground takes the ground colour
  // as it is, whatever the light and the daylight.
  p.view3d.terrainPatchesAlwaysFilled = true;
  p.view3d.terrainListFlatAtTopSpeed = false;
  p.view3d.soilWallsFlatOverFlatGrid = false;
  p.view3d.flatGroundColourLit = false;
  // A ground drawing clears the marks of the floors' top-level cutters alone; a self-crossing
  // cutter takes part, and a closing edge's crossings are judged in whole units.
  p.view3d.terrainCutMarksTopLevelOnly = true;
  p.view3d.selfCrossingCuttersExcluded = false;
  p.view3d.closingEdgeEndsTruncated = true;
  // The render window makes the terrain grid when it is made.
  p.view3d.renderWindowCreated = RebuildTerrainHeightGridForCabinet;
  // The light glows' flares: fixed panel sizes by the light's kind, lamps of kinds 147 and 148
  // too; the flare picture is read from its own path alone, and without it the panels are drawn
  // white.
  p.view3d.lampFlareLook = CabinetLampFlareLook;
  p.view3d.wallLightFlareLook = CabinetWallLightFlareLook;
  p.view3d.flaresOfKinds147And148 = true;
  p.view3d.flarePictureAlone = true;
  p.view3d.flareUntexturedWhenMissing = true;
  p.view3d.viewSidePanes = false;
  p.view3d.lightShadowPassStep = RenderLightShadowPassForCabinet;
  p.view3d.lightFlareStep = DrawLightFlareImageForCabinet;
  p.view3d.revealDoorKeepsClosedProfile = true;
  // Its swept wall trims are capped at both ends and never reversed; a dormer's faces have no owner kind.
  p.view3d.wallTrimSweepMitred = false;
  p.view3d.dormerFaceOwnerKind = 0;
}

void PutCarcassaPlanValues(ProgramProfile& p) {
  // The tools a return to the select tool keeps; the select tool's cursor under a snap marker;
  // the 3D cursor kept; no mouse edits on the plan canvas.
  p.plan.keptTools = CabinetKeptTools(&p.plan.keptToolCount);
  p.plan.selectCursorWithSnapMarker = "Invisible";
  p.plan.selectResets3DCursor = false;
  p.plan.planCanvasEditsByMouse = false;
  // "Reset Plan View" takes the working elevation from the working floor, as the animator's.
  p.plan.planResetElevationStep = SyncCurrentFloorElevation;
  p.plan.planDrawsDesign = false;
  p.plan.plainSelectionMarks = true;
}

void PutCarcassaToolsValues(ProgramProfile& p) {
  // Its snap buttons start at no snap (500) and never ask for the segment offset.
  p.tools.startSnapMode = kNoSnapMode;
  p.tools.snapModes = &CabinetSnapModes();
  p.tools.snapOffsetQuestion = false;
}

void PutCarcassaPagesValues(ProgramProfile& p) {
  // The properties pane gives no page: the side panel is what the user edits.
  p.pages.propertiesPaneRoutines = &CabinetPropertiesPaneRoutines();
}

void PutCarcassaFrameValues(ProgramProfile& p) {
  PutDesignWindowCompanionFrameValues(p);
  // The snap buttons lie side by side along the top of the 3D view and show no status help.
  p.frame.snapPaneAcross = true;
  p.frame.snapButtonStatusHelp = false;
  // The readout strip: its text from 116, no buttons, the size readout in it; Lucidra's command
  // toggles; every pane's key only ends the hover highlight.
  p.frame.readoutTextLeft = 116;
  p.frame.readoutStripButtons = false;
  p.frame.sizeReadoutInStrip = true;
  p.frame.lucidraCommandToggles = true;
  p.frame.editKeysStep = RedrawPaneArea;
  // The tool groups: their tips, control ids, kinds and dividers, the new-cabinet picture, the
  // rendering-style popup, the corner button's pictures and place.
  p.frame.toolTips = CabinetToolTips(&p.frame.toolTipCount);
  p.frame.toolButtonIdStep = 4;
  p.frame.toolGroupKinds = CabinetToolGroupKinds(&p.frame.toolGroupKindCount);
  p.frame.componentsGroupDivider = false;
  // Bit 0x400 of the 3D filter is not one of the parts the new-cabinet picture tells of.
  p.frame.componentsHiddenBits = 0x3FF;
  p.frame.componentsButtonCommand = kCabCmdWizard;
  p.frame.renderingStyleItems = CabinetRenderingStyleItems(&p.frame.renderingStyleItemCount);
  p.frame.planToolDoubleClicks = false;
  p.frame.afterToolPress = [] { UpdatePropertiesPaneForCabinet(false); };
  p.frame.cornerButtonReleased = 9901;
  p.frame.cornerButtonPressed = 9900;
  p.frame.cornerButtonLeft = 0;
  p.frame.cornerButtonTop = 0;
  // The light and shadow render's bar stands bare in the frame's status bar.
  p.frame.finalProgressBareBar = true;
  p.frame.localisationFolder = "\\PlugIns\\Carcassa";
  p.frame.executableFolder = "\\PlugIns\\Carcassa";
  p.frame.ownCursors = kCarcassaOwnCursors;
  p.frame.ownCursorCount = kCarcassaOwnCursorCount;
  p.frame.windowClasses = kCarcassaWindowClasses;
  p.frame.windowClassCount = kCarcassaWindowClassCount;
  p.frame.startupOpenCommand = kCabCmdReadExchange;
  p.frame.createFramePanes = CreateCarcassaFramePanes;
  p.frame.layoutFramePanes = LayoutCarcassaFramePanes;
  p.frame.frameMessageStep = CarcassaFrameMessageStep;
  p.frame.menuStateStep = UpdateCabinetMenuState;
  p.frame.installFrameCommands = InstallCabinetCommands;
  p.frame.runsWithoutDesign = CabinetCommandRunsWithoutDesign;
  p.frame.ownCommandsOnly = true;
  p.frame.loadScreenColorsStep = [] { LoadScreenColorsForCabinet(); };
  p.frame.closeQuestionStep = AskHandCabinetBack;
  p.frame.hideViewOnActivate = false;
  p.frame.selectAllFloorStep = ApplyToSelectedFloorObjects;
}

}  // namespace

ProgramProfile MakeCarcassaProfile() {
  ProgramProfile p = CompanionBaseProfile();
  p.title = "Tarvo Carcassa";
  p.resourceBase = "carcassares";
  p.stringBase = "carcassastr";
  p.helpFile = "\\PlugIns\\Carcassa\\Carcassa.chm";
  p.executableName = "Carcassa.EXE";
  p.printDocumentName = "Carcassa";
  // Undo snapshots of its own (a companion keeps none), which go when it closes.
  p.undoSnapshotStem = "\\PlugIns\\Carcassa\\Data\\CarcassaData";
  PutCarcassaStreamValues(p);
  PutCarcassaModelValues(p);
  PutCarcassaBuildersValues(p);
  PutCarcassaView3DValues(p);
  PutCarcassaPlanValues(p);
  PutCarcassaToolsValues(p);
  PutCarcassaPagesValues(p);
  PutCarcassaFrameValues(p);
  return p;
}

const ProgramProfile& CarcassaProfile() {
  static const ProgramProfile profile = MakeCarcassaProfile();
  return profile;
}
