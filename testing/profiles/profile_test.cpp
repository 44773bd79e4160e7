// Each program's profile, made twice, is the same field by field; and each program's profile
// differs from the one it starts from (the companions' base; for Casarix the empty profile) in
// exactly the fields its maker sets, so that a switch forgotten or set for nothing shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "apps/carcassa/program/carcassa_program.h"
#include "apps/animator/program/dadaraza_program.h"
#include "apps/pagedesk/program/pagedesk_program.h"
#include "apps/scalekit/model/scalekit_profile.h"
#include "apps/shapewright/program/shapewright_profile.h"
#include "core/program/program_profile.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/companion_profile.h"

namespace {

// Texts compare by their characters, steps and tables by their addresses, values by ==.
template <class T>
bool Same(const T& a, const T& b) {
  // Numbers, switches, step functions and pointers to tables end here, and so do structs with an
  // == of their own. A pointer is compared as a pointer: two tables with equal contents at
  // different addresses count as different, so a maker has to hand out the same table on each call
  // to pass the test that makes a profile twice.
  return a == b;
}
// For a const char* this overload fits as well as the template above, and a plain function wins
// such a tie, so texts don't fall back to comparing addresses. The first test settles two nulls
// and two pointers to the same text; strcmp is reached with both pointers set. A null and an empty
// text count as different: a == b is false, and a && b is false too.
bool Same(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }
// Chosen over the general template for array fields, being the more specialised of the two.
// Without it a == b would compare the addresses of the two arrays, and since each profile holds
// its own array, even equal ones would be reported as different.
template <class T, size_t N>
bool Same(const T (&a)[N], const T (&b)[N]) {
  // Both arrays have the same N by their type, so the three-iterator form of std::equal can't run
  // past b. Elements go back through Same, so an array of texts compares by characters and an
  // array of arrays is taken apart again. The text overload has to stay above this template: for
  // plain pointers the name is looked up where the template is written, and an overload declared
  // further down would not be found.
  return std::equal(a, a + N, b, [](const T& x, const T& y) { return Same(x, y); });
}

// The fields in which two profiles differ, as "layer.field" (the identity's by their names).
std::set<std::string> Differences(const ProgramProfile& a, const ProgramProfile& b) {
  // A sorted set rather than a list: the tests below hand it to std::set_difference, which needs
  // both inputs in the same order, and compare it with sets written out by hand in whatever order
  // reads best.
  std::set<std::string> out;
// The field lists call these macros once per field, and the expansions use this function's a, b
// and out by name, so renaming any of those means changing the macros too. Here L goes unused,
// because the identity's fields lie directly in the profile and not in a layer. The second macro
// joins its pieces into one text: L = stream and name = legacyAttachmentBytes give
// "stream.legacyAttachmentBytes".
#define PROFILE_TEST_IDENTITY(L, name) \
  if (!Same(a.name, b.name)) out.insert(#name);
  // The lists decide what is compared: a field that none of them carries can't be named in the
  // result, whatever its value. A new layer needs its own line here, with the name of its member
  // in ProgramProfile as the second argument, since that name serves both to reach the field and
  // to label it.
  PROGRAM_PROFILE_IDENTITY_FIELDS(PROFILE_TEST_IDENTITY, ProgramProfile)
#define PROFILE_TEST_FIELD(L, name) \
  if (!Same(a.L.name, b.L.name)) out.insert(#L "." #name);
  STREAM_PROFILE_FIELDS(PROFILE_TEST_FIELD, stream)
  MODEL_PROFILE_FIELDS(PROFILE_TEST_FIELD, model)
  BUILDERS_PROFILE_FIELDS(PROFILE_TEST_FIELD, builders)
  VIEW3D_PROFILE_FIELDS(PROFILE_TEST_FIELD, view3d)
  PLAN_PROFILE_FIELDS(PROFILE_TEST_FIELD, plan)
  TOOLS_PROFILE_FIELDS(PROFILE_TEST_FIELD, tools)
  PAGES_PROFILE_FIELDS(PROFILE_TEST_FIELD, pages)
  FRAME_PROFILE_FIELDS(PROFILE_TEST_FIELD, frame)
#undef PROFILE_TEST_FIELD
#undef PROFILE_TEST_IDENTITY
  return out;
}

// One row of the table that both tests over the programs walk through. Rows are filled by
// position, so the order of these members has to match the order in kPrograms; make and base have
// the same type, and swapping them would compile without complaint.
struct ProgramCase {
  // Shown in failure messages and not compared with the profile's title, so it may be a
  // description, as "the animator" is.
  const char* name;
  // A function and not a finished profile: the tests need fresh results from separate calls, and
  // no profile has to be built while the table itself is being set up before main.
  ProgramProfile (*make)();
  // The starting point the differences are measured from. It has to be the profile the maker
  // really begins with; with another one here, inherited fields would turn up as if the maker had
  // set them.
  ProgramProfile (*base)();
  // Spelled exactly as Differences spells them: "title" for an identity field, "frame.toolTips"
  // for a layer's. The order within a row is free, and a name written twice collapses into one
  // without a failure. A field set to the very value the base already has is no difference and
  // must not be listed.
  std::set<std::string> sets;  // the fields the maker sets, where it differs from its base
};

// Gives Casarix a base in the form the table needs, a function without arguments, as
// MakeCompanionBaseProfile is for the others. It returns a profile in which every field has its
// default.
ProgramProfile EmptyProfile() { return ProgramProfile{}; }

// To be kept in step with the makers: a field newly set needs its name in that program's row, and
// one no longer set has to leave it. A change to the companions' base can touch several rows at
// once: if the base took over the value Pagedesk gives "stream.keepsUndo", that name would have to
// go from Pagedesk's row. A table and its count are two fields with two names, such as
// "frame.toolTips" and "frame.toolTipCount"; adding an entry to a table already listed with its
// count leaves the row as it is.
const ProgramCase kPrograms[] = {
    {"Casarix", MakeCasarixProfile, EmptyProfile,
     {
      "title", "preferencesFile", "resourceBase", "stringBase", "helpFile", "executableName",
      "productName", "designFileFilter", "designSaveFilter", "undoSnapshotStem",
      "undoSnapshotExtension", "undoBackupName", "printDocumentName", "frame.hasPlantBar",
      "frame.hasViewFrame", "frame.hasAddOnList", "frame.frameNamesActiveDesign"
     }},
    {"Scalekit", MakeScalekitProfile, MakeCompanionBaseProfile,
     {
      "builders.doorWindowModels", "builders.roofCutoutsOnly", "builders.tagsTemplates",
      "executableName", "frame.aboutItemFromTitle", "frame.afterDesignOpened",
      "frame.hideViewOnActivate", "frame.installFrameCommands", "frame.mdiClientShown",
      "frame.mdiLeft", "frame.mdiSnapToolsRoom", "frame.mdiTop", "frame.mdiWidthLess",
      "frame.menuStateStep", "frame.savePromptOnClose", "frame.segmentIndicator",
      "frame.startupLastCommand", "frame.startupOpenCommand", "frame.statusBarShown",
      "frame.viewFillsFrame", "frame.viewFramesDesign", "frame.windowMenuPosition", "helpFile",
      "model.afterSettingsRead", "model.textureImagePathStep", "model.textureInfoPathStep",
      "plan.beforePlanRedraw", "plan.cabinetDoubleClick", "plan.curvedWallHelp",
      "plan.kind133SharesKind62Menu", "plan.paletteEditing", "printDocumentName", "resourceBase",
      "stream.afterObjectHeaderRead", "stream.afterOutlinePointsRead", "stream.beforeDesignRead",
      "stream.keepsUndo", "stream.tellsMissingTopography", "title", "view3d.faceBaseColours",
      "view3d.fixedViewBackground",
      "view3d.flyPitchMax", "view3d.framesDrawTerrain", "view3d.meshGroups",
      "view3d.navigationToolCount", "view3d.renderWindowBottom", "view3d.renderWindowLeft",
      "view3d.sky", "view3d.textureIdLimit", "view3d.texturedItemBaseColour", "view3d.trims",
      "view3d.untexturedBaseColour", "view3d.viewBackground", "view3d.viewSidePanes"
     }},
    {"the animator", MakeDadarazaProfile, MakeCompanionBaseProfile,
     {
      "builders.beforeRefitMessage", "builders.ceilingPartsTakeSlots",
      "builders.deckEdgesCutAtSteps", "builders.flattenDeckEdge",
      "builders.frenchDoorLeafStep", "builders.railingEdgeSampler", "builders.stairEdgeSampler",
      "builders.wallJoinFreesAbsorbed", "builders.wallLinksToFacingSurface", "executableName",
      "frame.angleReadoutStep", "frame.checksDataFolders", "frame.closeQuestionStep",
      "frame.createFramePanes", "frame.designCornerBitmap", "frame.designWindowCorners",
      "frame.editKeysStep", "frame.elevationChosenStep", "frame.elevationDragEndStep",
      "frame.elevationPaneFloatItem", "frame.elevationPanePins", "frame.elevationPaneTips",
      "frame.elevationPaneWorkingItem", "frame.elevationPaneWorkingItemText",
      "frame.finalRenderLightAndShadow", "frame.floatRefusedText", "frame.floorChoiceUndoLabel",
      "frame.flyAroundAltitudeStep", "frame.frameMessageStep", "frame.gridSheetStep",
      "frame.executableFolder", "frame.installFrameCommands", "frame.layoutFramePanes",
      "frame.loadScreenColorsStep", "frame.localisationFolder", "frame.maximiseBelowHeight",
      "frame.maximiseBelowWidth", "frame.menuStateStep", "frame.normalViewPlace", "frame.ownCursorCount",
      "frame.ownCursors", "frame.planZoomDialogStep", "frame.readoutStripPaint",
      "frame.readoutStripPress", "frame.readoutTextLeft", "frame.readoutsInStrip",
      "frame.resetPlanUndoLabel", "frame.runsWithoutDesign", "frame.setElevationStep",
      "frame.roofsNotShownText", "frame.startupOpenAlways", "frame.startupOpenCommand",
      "frame.statusHelpHiddenWhile",
      "frame.toolPaneLayoutCount", "frame.toolPaneLayouts", "frame.toolTipCount", "frame.toolTips",
      "frame.vivascopeCommandHides", "frame.windowClassCount", "frame.windowClasses", "helpFile",
      "model.accessoriesFollowHost", "model.cannotFloat", "model.curvedEdgingStepFactor",
      "model.customTextureInfoFromContent", "model.customTextureSizeDefault",
      "model.duplicatesInToolGroups", "model.editCodeCount", "model.editCodes",
      "model.elevationByPointsKind", "model.elevationMergesAccessories",
      "model.elevationMergesWallItself", "model.elevationReachesWallOpenings",
      "model.elevationWaitsForRebuild", "model.extentsTakeRoofChildren",
      "model.clickPastFloorPicks", "model.fillColourOperation", "model.flipsSelectedPointsOnly",
      "model.floatUpdatesOnly", "model.floorPicks",
      "model.gridSnapRoundsDown", "model.groupTakesVisiblePlans", "model.hitsCycle",
      "model.mirrorsCopiesByPoints", "model.newObjectExtension", "model.newPointExtension",
      "model.nudgeDistance", "model.objectFreedStep", "model.objectRemovedStep",
      "model.operationChildExceptions", "model.operationCodeCount", "model.operationCodes",
      "model.operationKindRules", "model.outlineBoundsFlattenSlivers",
      "model.pickHonoursFloorFlags", "model.pickKindRules", "model.pickRectsWhole",
      "model.planFlipRebuildsDeckHost", "model.plantGrowthRepaintsPlan",
      "model.plantHeightBesideImage", "model.plantHeightById", "model.plantRateBesideImage",
      "model.plantSymbolTextures", "model.pointMarkerTool", "model.rebuildRowCount",
      "model.rebuildRows", "model.reorderKeepsSelection", "model.resizeExempt",
      "model.selectionErasesWallDimensions", "model.selectionFilter", "model.settingsDefaultsStep",
      "model.smoothRebuilds", "model.terrainCellWhenUnset", "model.transformsCarryRoofItems",
      "model.turnKeepsSymbolAngles", "model.wallCutKeepsAttachments", "pages.gridPageMinorLines",
      "pages.planZoomFactorMax", "pages.planZoomFactorMin", "pages.setElevationFloatBox",
      "plan.afterPlanObjectDrawn", "plan.autoScrollRefused", "plan.beforePlanDimension",
      "plan.escapeCancelsDrags", "plan.handleMarkerColour", "plan.handleMarkerReach",
      "plan.handleMarkerRound", "plan.keptToolCount", "plan.keptTools", "plan.objectMenuStep",
      "plan.ownToolPressStep", "plan.planCustomDoorsSwing", "plan.planFixedSymbolLabels",
      "plan.planFloorEdgeDimensions", "plan.planHalftone", "plan.planMenuStep",
      "plan.planMetricPierLabelGap", "plan.planMinorGrid", "plan.planPenRowCount",
      "plan.planPenRows", "plan.planPlainDimensionFeedback", "plan.planPointLengthText",
      "plan.planPrintThinPens", "plan.planRedrawStatusText", "plan.planResetElevationStep",
      "plan.planResetKeepsScroll", "plan.planRidgeCeilingLinesOnly", "plan.planRidgeHeightText",
      "plan.planRoomFills", "plan.planRuler", "plan.planScrollMargin", "plan.planScrollScale",
      "plan.planSprinklerAngleLabel", "plan.planSymbolLengthText", "plan.planTextHidden",
      "plan.planTopographyAscendDescend", "plan.planTraceImage", "plan.planWallAccessoryOpenBox",
      "plan.propertiesPaneStep", "plan.rightPressDrags", "plan.rightPressObjectHit",
      "plan.selectPressPointStep", "plan.selectTool", "plan.toolUndoLabel", "plan.zoomPlanDrag",
      "plan.zoomToFitRepaints",
      "printDocumentName", "resourceBase", "stream.copyBufferDialect", "stream.copyBufferVersion",
      "stream.legacyAttachmentBytes", "stream.pasteOffsetStep", "stream.pastePlacedInView",
      "stream.pasteSameFloorText", "stream.readObjectRows", "stream.readPointRows",
      "stream.undoRing", "stream.writeObjectRows", "stream.writePointRows", "stringBase", "title",
      "tools.joinWallEnds", "tools.marqueeDottedBlack", "tools.outlineEntry",
      "tools.rotateToEightDirections", "tools.selectDimensionLine", "tools.selectDragStep", "tools.selectHandedDesignRules",
      "tools.selectPointKind", "tools.selectReleaseStep", "tools.toolButtonCount",
      "tools.toolButtons", "tools.toolEventStep", "tools.viewpointShiftConstrains",
      "view3d.aerialCamera", "view3d.afterNavigationSetup", "view3d.beforeRenderWindowPress",
      "view3d.curvedSideSubdivisions", "view3d.customSkyClearsColour",
      "view3d.customSkyCutByAlpha", "view3d.cutawayAtMirrorHeight",
      "view3d.cutoutEyeTestWhileWalking", "view3d.deckLoweredCopy",
      "view3d.depthStyleCustomTexturesOnly", "view3d.edgeModeLeavesOutFloors",
      "view3d.elevationOfNothingOverPlan", "view3d.faceEdgeModeInWireframe",
      "view3d.faceProgressTicks", "view3d.fieldOfViewStep", "view3d.finalFramePresents",
      "view3d.finalPassesPollEscape", "view3d.fixtureMarksParent", "view3d.floorsInLineStyles",
      "view3d.flyAroundFieldOfView", "view3d.freedItemsMarkScene", "view3d.glowEscapePoll",
      "view3d.glowsInWireframe", "view3d.glowsObeyLightSwitch", "view3d.gradientByFixtureSubtype",
      "view3d.groundBeyondGrid", "view3d.imageCaptureMark", "view3d.imagePanelsInWireframe",
      "view3d.imageRenderForcesShadows", "view3d.imageSaveTestsInterruption",
      "view3d.interruptedFramesPresented", "view3d.lightViewerOrbitOnlyFlying",
      "view3d.litPictureMemoryText", "view3d.meshAxisByNormal", "view3d.meshAxisByThinnestExtent",
      "view3d.mirrorDepthExactHeight", "view3d.mirrorFramesOnePass",
      "view3d.mirrorViewerAerialAsOrbit", "view3d.mouseDragSpeeds", "view3d.navigationLoop",
      "view3d.passCountsToTables", "view3d.photoBaseGroundFirst", "view3d.photoRenderDiscardsKeys",
      "view3d.photoRenderMaskPicture", "view3d.photoRenderProgressTick",
      "view3d.photoRenderShowsPasses", "view3d.photoRenderTimingToPreferences",
      "view3d.planViewpointMarker", "view3d.plantPassItemDone", "view3d.plantPassStops",
      "view3d.plantPicturesAlone", "view3d.plantReflectionFilter", "view3d.plantTopViewFromAir",
      "view3d.plantTopViewsInAerial", "view3d.plantWirePanels", "view3d.rebuildShowsProgress",
      "view3d.reflectionStatusText", "view3d.reflectionsEveryFrame", "view3d.renderItemsTickBusy",
      "view3d.renderWindowCreated", "view3d.renderWindowPaintsAlways",
      "view3d.sceneExtentsLeaveOut", "view3d.skyListDepthByStyle",
      "view3d.skyListTakesPaletteTexture", "view3d.softShadowSamplesFromTable",
      "view3d.soilWallsFlatOverFlatGrid", "view3d.stoppedPhotoRenderDrawnPlainly",
      "view3d.terrainListFlatAtTopSpeed", "view3d.terrainMeshMirrored",
      "view3d.texturePlaneFactor", "view3d.trimDoorOpenedAfterOffset", "view3d.trimFilter",
      "view3d.uninterruptibleRedraw", "view3d.viewFieldOfViewStripOnly", "view3d.viewFrameResized",
      "view3d.walkFieldOfView", "view3d.walkPassTaken", "view3d.walkViewTilt",
      "view3d.wallBuildsEveryPart", "view3d.wallOverlayFaces", "view3d.wholeWalkSteps",
      "view3d.wirePlantPictures", "view3d.wireframeFrames"
     }},
    {"Carcassa", MakeCarcassaProfile, MakeCompanionBaseProfile,
     {
      "builders.balusterSubtype", "builders.curvedRailingRailKind",
      "builders.curvedSegmentEndPart", "builders.flightHandrailStep", "builders.flightTreadStep",
      "builders.flippedAccessoryReversesRows", "builders.newelPostSubtype",
      "builders.railPieceSubtype", "builders.railingEdgeSampler",
      "builders.railingSpacingPerSegment", "builders.railingsOnElevations",
      "builders.roofFittingTells", "builders.stairPartsInMaterial2",
      "builders.straightBalustersFollowRun", "builders.straightRailingStep",
      "builders.treadBoundsRecomputed", "builders.wallFixtureFaceGap", "executableName",
      "frame.afterToolPress", "frame.checksDataFolders", "frame.closeQuestionStep",
      "frame.componentsButtonCommand", "frame.componentsGroupDivider",
      "frame.componentsHiddenBits", "frame.cornerButtonLeft", "frame.cornerButtonPressed",
      "frame.cornerButtonReleased", "frame.cornerButtonTop", "frame.createFramePanes",
      "frame.designCornerBitmap", "frame.designWindowCorners", "frame.editKeysStep",
      "frame.finalProgressBareBar", "frame.frameMessageStep", "frame.hideViewOnActivate",
      "frame.executableFolder", "frame.installFrameCommands", "frame.layoutFramePanes",
      "frame.loadScreenColorsStep", "frame.localisationFolder", "frame.lucidraCommandToggles",
      "frame.maximiseBelowHeight", "frame.maximiseBelowWidth", "frame.menuStateStep",
      "frame.ownCommandsOnly", "frame.ownCursorCount", "frame.ownCursors",
      "frame.planToolDoubleClicks", "frame.readoutStripButtons", "frame.readoutTextLeft",
      "frame.renderingStyleItemCount", "frame.renderingStyleItems", "frame.runsWithoutDesign",
      "frame.selectAllFloorStep", "frame.sizeReadoutInStrip", "frame.snapButtonStatusHelp",
      "frame.snapPaneAcross", "frame.startupOpenAlways",
      "frame.startupOpenCommand", "frame.toolButtonIdStep", "frame.toolGroupKindCount",
      "frame.toolGroupKinds", "frame.toolTipCount", "frame.toolTips", "frame.windowClassCount",
      "frame.windowClasses", "helpFile", "model.afterSettingsRead", "model.copiesMeshGroupData",
      "model.curvedEdgingStepFactor", "model.customTextureSizeDefault",
      "model.detailStylesSkipToolGroups", "model.elevationByPointsKind",
      "model.fillColourOperation", "model.flattenKeepsDeckPointFlags",
      "model.flattenMarksInterior", "model.groupBoxExtents", "model.hitTestFloorStep",
      "model.insertedPointKind", "model.meshGroupExtents", "model.movesHoldBack3D",
      "model.newObjectLinkId", "model.newObjectsAtWorkingElevation",
      "model.operationChildExceptions", "model.operationKindRules",
      "model.outlineBoundsFlattenSlivers", "model.outlineBoundsPartRules", "model.pickKindRules",
      "model.planReach", "model.plantHeightBesideImage", "model.plantHeightById",
      "model.plantRateBesideImage", "model.pointDeleteAsks", "model.pointEditSnapshot",
      "model.pointEditsDormers", "model.pointEditsRefuseMeshes", "model.pointInsertRefused",
      "model.relativeElevationEdit", "model.savedViewLensFields", "model.segmentOpeningsOnDecks",
      "model.settingsDefaultsStep", "model.snapRules", "model.sweepCopiesPerQuarterTurn",
      "model.terrainTransformRebuilds3D", "model.toolEditsDecksByWord",
      "model.toolGroupCopiesWhileEditing", "model.topDownPlantTextures",
      "model.wirePlantTexturesAboveBuiltIn", "pages.propertiesPaneRoutines",
      "plan.keptToolCount", "plan.keptTools", "plan.plainSelectionMarks",
      "plan.planCanvasEditsByMouse", "plan.planDrawsDesign", "plan.planResetElevationStep",
      "plan.selectCursorWithSnapMarker", "plan.selectResets3DCursor", "printDocumentName",
      "resourceBase", "stream.copyBufferPaletteLinks", "stream.copyBufferVersion",
      "stream.newestStreamVersion", "stream.pasteAlignsToGrid", "stream.pasteDropsToolGroups",
      "stream.pasteOffsetStep", "stream.readerAdjustsStoredValues",
      "stream.readerOutlineBoundsPerObject", "stream.roofItemFlipBytes", "stream.snapshotCheck",
      "stream.streamEmbeddedData", "stream.symbolSettingsSizeCount", "stream.symbolSettingsSizes",
      "stream.undoRing", "stream.undoSnapshotVersion", "stringBase", "title",
      "tools.snapModes", "tools.snapOffsetQuestion", "undoSnapshotStem", "view3d.aerialCamera",
      "view3d.aerialModeWalks", "view3d.arrowKeySwitch", "view3d.arrowWalkRows",
      "view3d.closingEdgeEndsTruncated", "view3d.cutawayRemoveMenu",
      "view3d.cutoutEyeTestWhileWalking", "view3d.deckLoweredCopy", "view3d.dormerFaceOwnerKind",
      "view3d.fieldOfViewStep", "view3d.finalPassesPollEachItem", "view3d.fixtureMarksParent",
      "view3d.flarePictureAlone", "view3d.flareUntexturedWhenMissing",
      "view3d.flaresOfKinds147And148", "view3d.flatGroundColourLit", "view3d.flyAroundFieldOfView",
      "view3d.lampFlareLook", "view3d.lightFlareStep", "view3d.lightShadowPassStep",
      "view3d.mouseDragRows", "view3d.navigationLoop", "view3d.orbitHeightStep",
      "view3d.panelPicturesAsBmpAlone", "view3d.panelPicturesOfAnyId",
      "view3d.photoRenderPollsEachPixel", "view3d.photoRenderProgressTick",
      "view3d.photoRenderTimingToPreferences", "view3d.planViewpointMarker",
      "view3d.plantPicturesAlone", "view3d.pressLoopsPollLeftAndRight",
      "view3d.rebuildShowsProgress", "view3d.renderCancelWaitsWhileBusy",
      "view3d.renderItemsTickBusy", "view3d.renderWindowBottom", "view3d.renderWindowCreated",
      "view3d.revealDoorKeepsClosedProfile", "view3d.selfCrossingCuttersExcluded",
      "view3d.soilWallsFlatOverFlatGrid", "view3d.stoppedPhotoRenderDrawnPlainly",
      "view3d.terrainCutMarksTopLevelOnly", "view3d.terrainListFlatAtTopSpeed",
      "view3d.terrainPatchesAlwaysFilled", "view3d.viewLayout", "view3d.viewSidePanes",
      "view3d.walkFieldOfView", "view3d.wallBuildsEveryPart", "view3d.wallLightFlareLook",
      "view3d.wallOverlayFaces", "view3d.wallTrimSweepMitred",
      "view3d.wirePlantsWithoutPictureLeftOut"
     }},
    {"Shapewright", MakeShapewrightProfile, MakeCompanionBaseProfile,
     {
      "executableName", "frame.checksDataFolders", "frame.frameLeft", "frame.frameWidthLess",
      "frame.localisationFolder", "frame.mdiHeightLess",
      "frame.mdiLeft", "frame.mdiSnapToolsRoom", "frame.mdiTop", "frame.mdiWidthLess",
      "frame.toolTipCount", "frame.toolTips", "helpFile", "model.customTextureNameStep",
      "model.firstCustomTextureId", "model.imageOnlyTexturePreviews", "model.lastBuiltInTextureId",
      "model.textureLengthToPlanStep", "model.viewSegmentClipStep", "model.viewZoomStep",
      "pages.clampsUndoLevels", "plan.hostsLibraryBar", "plan.libraryBar", "printDocumentName",
      "resourceBase", "stream.undoRing", "stringBase", "title", "tools.hotButton",
      "tools.snapButtonFrom", "tools.snapHeldPictureOffset", "tools.snapModes", "undoSnapshotStem",
      "view3d.renderContextOffscreen"
     }},
    {"Pagedesk", MakePagedeskProfile, MakeCompanionBaseProfile,
     {
      "executableName", "frame.afterDesignOpened", "frame.checksDataFolders",
      "frame.createFramePanes", "frame.frameHeightLess", "frame.frameLeft",
      "frame.frameMessageStep", "frame.frameTop", "frame.frameWidthLess", "frame.hasViewFrame",
      "frame.hideViewOnActivate", "frame.installFrameCommands", "frame.layoutFramePanes",
      "frame.maximiseBelowHeight", "frame.maximiseBelowWidth", "frame.mdiClientShown",
      "frame.menuStateStep", "frame.savePromptOnClose", "frame.startupLastCommand",
      "frame.startupOpenCommand", "frame.statusBarShown", "frame.windowMenuPosition",
      "plan.paletteEditing", "resourceBase", "stream.keepsUndo", "title"
     }},
};

// Catches a maker whose result depends on something other than its code: a field left unset, a
// table built anew on each call, or a value that the first call changes for the second.
TEST(ProgramProfilesTest, EachProfileMadeTwiceIsTheSameFieldByField) {
  // By reference, so that the long sets of names aren't copied for each round.
  for (const ProgramCase& program : kPrograms) {
    // Adds the program's name to any failure in this round of the loop; without it the message
    // would give the fields but not whose they are.
    SCOPED_TRACE(program.name);
    // The first is finished before the second is begun, and both live to the end of the round, so
    // a table allocated per call would have to lie at two different addresses and be seen.
    const ProgramProfile first = program.make(), second = program.make();
    // Compared with an empty set instead of testing for emptiness, so that a failure prints the
    // names of the differing fields.
    EXPECT_EQ(Differences(first, second), std::set<std::string>{});
    // Asks the profile's own == for the same answer. It can't say which field is at fault, but it
    // doesn't go through the overloads of Same above, so the two comparisons check one another.
    EXPECT_TRUE(first == second);
  }
}

// Compares the actual differences with the row in both directions, because either side alone would
// miss half the mistakes. With differences {helpFile, title} and a row {resourceBase, title},
// unlisted becomes {helpFile} and unchanged becomes {resourceBase}.
TEST(ProgramProfilesTest, EachProfileDiffersFromItsBaseInTheFieldsItsMakerSetsAlone) {
  for (const ProgramCase& program : kPrograms) {
    SCOPED_TRACE(program.name);
    // Both profiles are made afresh here and are gone after this line; what stays is the set of
    // names, which holds its own strings.
    const std::set<std::string> differ = Differences(program.make(), program.base());
    // Kept apart so that a failure tells which side to look at, the maker or the row.
    std::set<std::string> unlisted, unchanged;
    // What differs but isn't in the row. A set has no push_back, hence the inserter; the results
    // arrive in ascending order, so the end is the right hint for where each one goes.
    std::set_difference(differ.begin(), differ.end(), program.sets.begin(), program.sets.end(),
                        std::inserter(unlisted, unlisted.end()));
    // The same call with the two inputs exchanged, which gives the names in the row that don't
    // differ. A misspelt name is reported twice over: the wrong spelling lands here and the real
    // field in unlisted.
    std::set_difference(program.sets.begin(), program.sets.end(), differ.begin(), differ.end(),
                        std::inserter(unchanged, unchanged.end()));
    // An expectation and not an assertion, so the second check and the remaining programs still
    // run after a failure, and one run shows every row that needs attention.
    EXPECT_EQ(unlisted, std::set<std::string>{}) << "set by the maker but not in its row";
    // Also fails when the maker does set the field, but to the value the base gives it.
    EXPECT_EQ(unchanged, std::set<std::string>{}) << "in its row but left as the base has it";
  }
}

// The comparison itself: a field changed in any layer, in a table of a layer or in the identity
// is named, and nothing else is.
TEST(ProgramProfilesTest, TheComparisonNamesEachChangedFieldByItsLayer) {
  // Starts from the defaults, which are also the other side of the comparison, so the five
  // assignments below are the whole of the difference. They cover different kinds of field: a
  // text, plain numbers, an element of an array and a value deep inside a struct.
  ProgramProfile changed;
  changed.title = "Another";
  // The numbers in this test carry no meaning of their own; they just have to differ from the
  // defaults, or the field would drop out of the result.
  changed.stream.legacyAttachmentBytes = 128;
  // Changes the last place an element-by-element comparison might overlook, not the first. The
  // array is still reported once and as a whole, without an index.
  changed.view3d.viewBackground[2] = 0.5f;
  // Two levels down inside libraryBar. The list knows libraryBar as one field, so that is the name
  // expected, and the struct's == has to look into navigator for the change to be noticed at all.
  changed.plan.libraryBar.navigator.arrowBitmap = 7;
  changed.frame.frameLeft = 3;
  // Equality of the two sets proves both halves of the claim: the five names are there, and no
  // sixth is. The parentheses round the expected set are needed because EXPECT_EQ is a macro, and
  // the commas between the braces would otherwise split it into further arguments.
  EXPECT_EQ(Differences(changed, ProgramProfile{}),
            (std::set<std::string>{"title", "stream.legacyAttachmentBytes", "view3d.viewBackground",
                                   "plan.libraryBar", "frame.frameLeft"}));
  // A text compares by its characters, not by where it lies.
  char copy[] = "Another";
  // Copies the other four changes too, so that the title is the one thing that can tell the two
  // profiles apart. The copied viewBackground lies at a new address, which also puts the array
  // overload to the test.
  ProgramProfile same = changed;
  // The local array holds the same characters as the literal at another address. The profile keeps
  // the bare pointer, so the array has to outlive its use below.
  same.title = copy;
  // For the title, a == b is false and strcmp gives 0, so the texts count as the same and no name
  // is put out.
  EXPECT_EQ(Differences(changed, same), std::set<std::string>{});
}

}  // namespace
