// The 3D model's and the 3D view's switches: the interactive and final frames, the light and
// shadow render, the glows and flares, the cameras and the navigation of a program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"
#include "core/program/profile/fields.h"
#include "core/geometry/snap_kinds.h"
#include "core/geometry/snap_rules.h"

struct DesignSettings;
struct ObjectRecord;
struct RenderItem;
struct VivascopeLayout;

struct View3DProfile {
  // The plan's paint: the trace image, the minor grid at the snap spacing, the ruler and the 3D
  // viewpoint marker; the room fills of the fill pass (decks are always filled); the halftone
  // stretch of the canvas.
  bool planViewpointMarker = true;

  // A door's trim sweep (styles 500 to 511, no trim along the threshold) offsets the trim path as
  // the closed outline it is and leaves out only the faces across its closing edge (else the path
  // is opened before it is offset, its ends cut square).
  bool trimDoorOpenedAfterOffset = false;
  // A door's reveal faces (styles 500 to 511) keep the profile's own closed flag, so a closed casing
  // gets its face along the closing edge like a window's (else the copy is opened: no threshold face).
  bool revealDoorKeepsClosedProfile = false;

  // A wall trim swept along a segment is mitred where the neighbouring segment carries a trim in the
  // same slot, and on the back runs from the end vertex to the start (off: both ends are capped and
  // it always runs from the start vertex to the end; the host point is not looked at).
  bool wallTrimSweepMitred = true;
  // The owner kind of a dormer's opening faces (a skylight's say their side and band).
  int16_t dormerFaceOwnerKind = 6;

  // The 3D view window.
  // Its bottom strip of buttons and pictures, its tool groups and its render window as made (the
  // editor's when null; window3d/vivascope_frame.h).
  const VivascopeLayout* viewLayout = nullptr;
  int renderWindowLeft = 15;      // room for the cut-away slider
  int renderWindowBottom = 35;    // the band of the speed and view controls
  int navigationToolCount = 5;
  bool viewSidePanes = true;      // cut-away slider, palette bar, status bar and the other strips
  // The frame holds the render window alone over a 25-pixel strip with the field-of-view
  // indicator and its Narrow and Widen buttons (no tool strips, panes or other buttons); its
  // close and the end of the session only hide it.
  bool viewFieldOfViewStripOnly = false;
  // The field-of-view step (5316..5320) kept by the program for every design; null: the design's.
  int32_t* fieldOfViewStep = nullptr;
  // Set around a single redraw of the render window so that the drawing polls no interrupt.
  uint8_t* uninterruptibleRedraw = nullptr;
  // After the 3D view frame laid its render window out anew.
  void (*viewFrameResized)() = nullptr;

  // The cut-away slider's right-click menu with "Remove Cut-Away".
  bool cutawayRemoveMenu = true;

  // The press loops of the tool buttons and the 3D view's strip poll the left and right buttons
  // alone and take no messages while they wait (else any button, the strip's loop taking what
  // waits).
  bool pressLoopsPollLeftAndRight = false;

  // A program without the content libraries that still fills its own library bar pages.
  bool trims = true;              // every trim geometry
  bool meshGroups = true;         // the render items of mesh groups
  bool sky = true;                // the sky of interactive frames and render passes

  // Each render item added advances the busy indicator.
  bool renderItemsTickBusy = true;

  // The 3D model's rebuild: whether it shows its progress (the busy cursor, the frame repainted
  // without its picture, the busy animation, Escape to cancel); whether a deck is built a second
  // time lowered; whether a wall builds every part of its kind data (off: the first alone);
  // whether a light fixture marks its parent for rebuilding; whether wall overlays (190) get
  // faces; and the subdivisions of a curved side face of a host other than a floor (0: the
  // design's custom-model quality).
  bool rebuildShowsProgress = true;
  bool deckLoweredCopy = true;
  bool wallBuildsEveryPart = true;
  bool fixtureMarksParent = true;
  bool wallOverlayFaces = true;
  int curvedSideSubdivisions = 0;

  // The photo render's steps: one light's view of the scene for the light and shadow passes, and
  // a lit fixture's flare picture (null: the 3D view's own).
  void (*lightShadowPassStep)(DesignSettings* s, float elevation, float x, float z, float pitch, float heading,
                              bool orthographic, float fieldOfView, int32_t falloffCount, float intensity,
                              int16_t lightKind) = nullptr;
  void (*lightFlareStep)(const RenderItem* item, ObjectRecord* light, const double* modelview,
                         const double* projection, const int* viewport) = nullptr;

  // A scale-model program's plainer 3D look: one background whatever the style, cut-away, speed
  // or sky (the light render's white pass keeps its white), no terrain or ground skirt in the
  // frames, textures only up to an id (0: every id), and, outside the light render's white pass,
  // the base colours of the faces (red, green, blue, 0 to 65535): untextured faces take the first,
  // textured faces of the general item drawing the second.
  bool fixedViewBackground = false;
  float viewBackground[3] = {0, 0, 0};
  bool framesDrawTerrain = true;
  // The interactive ground at the top navigation speed: the flat ground in place of the relief
  // (else the relief, untextured and in plain colours). The soil's walls under a grid that lies
  // all at height 0: the flat walls along the design extents (else along the grid's border, as
  // under a grid that rises, so the block keeps the grid's own size).
  bool terrainListFlatAtTopSpeed = true;
  // The ground beyond a height grid that does not reach the site's right or bottom edge (a
  // topography file's counts may cover less than its lot): drawn flat at height 0, where the height
  // lookup puts what stands there (else only the grid's cells are drawn, and the site beyond them
  // has no ground). The soil's walls stay on the grid's border.
  bool groundBeyondGrid = false;
  bool soilWallsFlatOverFlatGrid = true;
  // The flat ground's colour lit as the design's light and daylight say (darker towards the
  // back with more ambient light, brighter or darker with the day; off: the ground colour as it
  // is, in the final frame and in the interactive list, but for the pictures of a light and
  // shadow render, which shade it by their brightness so that light and shadows fall on it).
  bool flatGroundColourLit = true;
  // The final frame's terrain patches filled in every style (else outlined in the two line
  // styles, where the line polygon mode of the wireframe then draws the filled patches' edges),
  // and the terrain-cut marks cleared on the floors' top-level objects alone (else inside groups
  // too, as they were marked).
  bool terrainPatchesAlwaysFilled = false;
  // The terrain cutters' tests: one whose outline crosses itself takes no part (else it is tested
  // like any other), and a crossing of an outline's closing edge is passed over when it lies
  // within 0.01 of an end of the two edges (else when, in whole units, its x or z is that of the
  // closing edge's end and the other edge's end on the same side).
  bool selfCrossingCuttersExcluded = true;
  bool closingEdgeEndsTruncated = false;
  bool terrainCutMarksTopLevelOnly = false;
  // A custom sky picture in the render passes cut by its alpha with nearest filtering (else drawn
  // as a material texture: linear filtering, every texel shown in its own colour).
  bool customSkyCutByAlpha = true;
  // The interactive sky's list: a palette reference in the sky texture gives its palette entry's
  // texture (else the list's sky is untextured, coloured by the entry), and after the quad the
  // depth test follows the style (else it is on again in every style, wireframe too).
  bool skyListTakesPaletteTexture = true;
  bool skyListDepthByStyle = true;
  // A topography object's mesh mirrored about the reflection's height in a mirror pass (else drawn
  // at its own heights in every pass).
  bool terrainMeshMirrored = true;
  int32_t textureIdLimit = 0;
  bool faceBaseColours = false;
  uint16_t untexturedBaseColour[3] = {0, 0, 0};
  uint16_t texturedItemBaseColour[3] = {0, 0, 0};

  // The fly-around pitch limits of the mouse-held navigation, degrees.
  float flyPitchMin = 5.0f;
  float flyPitchMax = 25.0f;

  // The flare panels of the light glows: a lamp's and a wall light's upright and crosswise sizes
  // in plan points and its alpha (the editor's, from the glow size and glow dimmer, when null),
  // and whether the lamps of kinds 147 and 148 get a flare too.
  struct FlareLook {
    float upright, across;
    uint8_t alpha;
    bool operator==(const FlareLook&) const = default;
  };
  FlareLook (*lampFlareLook)(ObjectRecord* light) = nullptr;
  FlareLook (*wallLightFlareLook)(ObjectRecord* light) = nullptr;
  // The flare picture read from its catalogue path alone (no content-folder copy, no placeholder
  // picture in its place), and while it cannot be read the panels drawn untextured, white at
  // their alpha (else none are drawn).
  bool flarePictureAlone = false;
  // An image panel's picture loaded for any positive texture id not yet a texture (else only for
  // the custom ids from 20000), and read as a BMP alone: a picture of another kind converted into
  // a BMP first, no placeholder picture when it cannot be read (the panel is then untextured).
  bool panelPicturesOfAnyId = false;
  // Plant pictures read from their own path alone (no copy from the content folder, no placeholder
  // picture: a plant whose picture is missing is drawn untextured): a built-in plant's in the
  // final render, taken as 256 x 256, and every plant's in the interactive lists.
  bool plantPicturesAlone = false;
  // In the wireframe style the final render leaves out a plant without a wire picture (else it is
  // drawn untextured), as the interactive lists do.
  bool wirePlantsWithoutPictureLeftOut = false;
  // The final render's plant billboards: seen from the air a plant is drawn as its top view; the
  // wireframe style draws a plant's wire picture in line mode (and still draws it in the
  // see-through mode, which hides plants in every other style); the reflection filter leaves a
  // plant out of a mirror pass. Off, a billboard stands upright in every camera mode, shows its
  // own picture in every style and is hidden in the see-through mode whatever the style.
  bool plantTopViewFromAir = true;
  bool wirePlantPictures = true;
  bool plantReflectionFilter = true;
  // The plant pass's steps around each item, in place of the editor's (its Escape poll before
  // an item, the animated "Rendering" text after it): true from `plantPassStops` ends the pass.
  bool (*plantPassStops)() = nullptr;
  void (*plantPassItemDone)() = nullptr;
  bool panelPicturesAsBmpAlone = false;
  bool flareUntexturedWhenMissing = false;
  bool flaresOfKinds147And148 = false;
  // The interactive plant panels: the top-down picture in the aerial mode and the wireframe's
  // line panels of wire pictures (else a textured panel in every mode and style, which the
  // see-through mode hides in the wireframe as well).
  bool plantTopViewsInAerial = true;
  bool plantWirePanels = true;
  // The interactive image panels also in the coloured wireframe (else none there).
  bool imagePanelsInWireframe = false;
  // The interactive general item drawing in edge mode (hidden-edge flags, one colour, no shading or
  // texture) in the coloured wireframe as in the hidden-line style (else the wireframe is drawn as
  // the filled styles are).
  bool faceEdgeModeInWireframe = true;
  // The interactive general items and model objects in edge mode leave out floors and items of
  // kind 50 (else they draw their edges); and the general items in the depth-image style (11)
  // leave out the built-in textures, custom ones still drawn (else every texture is drawn).
  bool edgeModeLeavesOutFloors = false;
  bool depthStyleCustomTexturesOnly = false;
  // The interactive emitters' factor of a generated texture plane from a texture's size, `trim`
  // for the faces whose sizes come from a door's, window's or skylight's data (the editor's
  // 18 / size, a size of 0 taken as 1 and one below 0 as 100, when null); and an imported mesh's
  // triangles projected onto the plane across their thinnest extent (else across their normal's
  // largest component).
  float (*texturePlaneFactor)(int32_t size, bool trim) = nullptr;
  bool meshAxisByThinnestExtent = false;
  // The glows: drawn in the coloured wireframe too (else none there); a fixture whose switch word
  // is not 0 is switched off and has no glow (else every fixture glows); and the poll asked
  // before every glow item, which marks a cancel itself (else the editor's Escape check, asked
  // only while a final render or a photo render runs).
  bool glowsInWireframe = false;
  bool glowsObeyLightSwitch = false;
  bool (*glowEscapePoll)() = nullptr;

  // The animator's 3D frames: the field of view from a program's own two values (fly-around in
  // fly-around mode, walk-through in every other), the walk-through tilt from its own value, no
  // aerial camera (its mode flies around) and no wireframe clear colour or wireframe item pass, a
  // custom sky that does not clear the colour, an elevation view of nothing over the design's
  // plan extents, and a step after the navigation frame's set-up. Null pointers: the design's.
  float* flyAroundFieldOfView = nullptr;
  float* walkFieldOfView = nullptr;
  const float* walkViewTilt = nullptr;
  bool aerialCamera = true;
  bool wireframeFrames = true;
  // The final frames. trimFilter: the hide-trims option hides trims not on roofs; the floors and
  // their cut-out shapes are drawn in the line and single-colour styles; a cut-out is tested
  // against the eye height only while walking (else only while not flying around); material
  // sources 0, 33, wall fixtures and accessories are graded by their owner's subtype (else 0, 33
  // and fixtures always from the foot, accessories as any other, 158 ungraded); a pass count is
  // brought to 4, 8, 15 or 24 (else 1, 2, 4, 8, 15 and 24 are kept and any other is 8); the
  // passes poll Escape and stop; the final frame presents itself; an interrupted frame is not
  // presented; reflections are drawn only on request; a stopped photo-realistic render is drawn
  // again plainly.
  bool trimFilter = true;
  bool floorsInLineStyles = true;
  bool cutoutEyeTestWhileWalking = true;
  bool gradientByFixtureSubtype = true;
  bool passCountsToTables = true;
  bool finalPassesPollEscape = true;
  // The final and plant passes poll before each item they draw, not only as a pass starts, and
  // never while the items added since the last finished pass are drawn the first time (a press
  // that started the render does not stop it): the cabinet designer's mouse press.
  bool finalPassesPollEachItem = false;
  bool finalFramePresents = true;
  bool interruptedFramesPresented = false;
  bool reflectionsEveryFrame = false;
  bool stoppedPhotoRenderDrawnPlainly = true;
  // The light passes and the sun test ask for a cancel before every pixel row and every pixel
  // (else before each light view), through a poll cheap enough for that: the cabinet designer's.
  bool photoRenderPollsEachPixel = false;
  // The light and shadow render of a program that presents its frames itself: the final passes
  // summed off screen and returned once for the caller to present, a stopped render at the
  // brightness of a finished one (else each pass is returned and presented as the sum so far);
  // no mask picture (no pixel is lit whatever stands before it); the keys waiting when it starts
  // left to the program's own poll; the ground drawn before the items in the base and lit
  // pictures; a fixture's soft shadows sampled 2, 3, 4 or 8 times for 4, 8, 15 or 24 passes,
  // each sample moved on from the last (else once per pass, each from the fixture's place).
  bool photoRenderShowsPasses = true;
  bool photoRenderMaskPicture = true;
  bool photoRenderDiscardsKeys = true;
  bool photoBaseGroundFirst = false;
  bool softShadowSamplesFromTable = false;
  // A light's depth image is drawn from further off as the viewer stands further from it: the
  // viewer is the orbit point only while flying around (else the walk camera only while walking).
  bool lightViewerOrbitOnlyFlying = false;
  // The message of a lit picture that could not be captured (null: the engine's).
  const char* litPictureMemoryText = nullptr;
  // Mirrors: the viewer stands above a mirror by the walk camera while walking and by the orbit's
  // viewer height in every other mode (else aerial views by their altitude); the mirrored frames
  // drawn in one pass without final quality (else in 4, or 8 where the design asks for 24); no
  // status text while they draw; the mirror-only depth pass keeps a modelled part's faces only
  // at exactly the mirror's height (else rounded to whole units); the cut from above stays at
  // the slider's height in the mirrored frames (else it moves to the mirror's).
  bool mirrorViewerAerialAsOrbit = false;
  bool mirrorFramesOnePass = false;
  bool reflectionStatusText = true;
  bool mirrorDepthExactHeight = false;
  bool cutawayAtMirrorHeight = true;
  // Kinds the sun's box of the built scene leaves out beyond the engine's plan-only kinds.
  bool (*sceneExtentsLeaveOut)(int16_t kind) = nullptr;
  // The cancel check does not poll, and a cancel already seen waits, while the render items are
  // made again or the 3D view's render window is made (AddingRenderItems, SettingUpView3DWindow).
  bool renderCancelWaitsWhileBusy = false;
  // Each item drawn in a final frame ticks the render progress; a freed item marks the scene
  // changed (else the callers that free whole lists do).
  bool faceProgressTicks = true;
  // A triangle of an imported mesh without coordinates of its own takes its texture plane from
  // its largest normal component (else from its smallest bounding-box extent, ties going to y,
  // then z, then x, as the outline faces do).
  bool meshAxisByNormal = true;
  bool freedItemsMarkScene = true;
  // The 3D image a print or a save renders again: with the light and shadow render forced on,
  // a program's own mark set while it renders (its Escape poll reads it), and a cancelled render
  // writing nothing.
  bool imageRenderForcesShadows = true;
  // The light and shadow render's progress: nullptr ticks the engine's bar under "Rendering
  // Final (Press ESC Key To Cancel)"; a program with a bare bar of its own installs its tick. Its
  // time goes to the status bar, and into the preferences' [RenderDebug] unless this is off.
  void (*photoRenderProgressTick)() = nullptr;
  bool photoRenderTimingToPreferences = true;

  // The final render's progress is a bare bar in the frame's status bar, drawn again from its
  // left end (else the 3D view's status bar under the Escape text).
  uint8_t* imageCaptureMark = nullptr;
  bool imageSaveTestsInterruption = true;
  bool customSkyClearsColour = true;
  bool elevationOfNothingOverPlan = false;
  void (*afterNavigationSetup)() = nullptr;
  // The render window of a program that renders every paint (no scene-changed test), with a
  // step when the window is made, one before each press takes its turn, and its own navigation
  // loop in place of the mouse-held one.
  bool renderWindowPaintsAlways = false;
  void (*renderWindowCreated)() = nullptr;
  // The render window's context draws into an off-screen picture of its own rather than the
  // window's: a program whose render window stays hidden (its frames are read back into another
  // view) reads a hidden window's picture at no size at all.
  bool renderContextOffscreen = false;
  void (*beforeRenderWindowPress)() = nullptr;
  void (*navigationLoop)() = nullptr;
  // The mouse-held navigation of a program with its own speeds (null: the editor's table) and
  // whole walking steps, and a step that may take a walking pass's heading and eye height for
  // something of its own (true: the camera's position is not stored).
  bool (*mouseDragSpeeds)(int16_t level, bool flyAround, void* speeds) = nullptr;
  // A program's own rows of the mouse drag's speeds and of the arrow-key walk's steps: the speed
  // levels 6 to 10, then the row of every other level (the editor's tables when null). A drag row
  // holds the forward and turn divisors, both replaced by the third value in fly-around with the
  // arrow keys, the eye height and fly distance steps and the cursor smoothing divisor.
  struct MouseDragSpeedRow {
    int16_t forward, turn, flyArrowDivisor;
    float eyeStep, distanceStep;
    int16_t smoothing;
    bool operator==(const MouseDragSpeedRow&) const = default;
  };
  const MouseDragSpeedRow* mouseDragRows = nullptr;
  struct ArrowWalkRow {
    float step, acceleration, edgeTurn;
    bool operator==(const ArrowWalkRow&) const = default;
  };
  const ArrowWalkRow* arrowWalkRows = nullptr;
  // A design in the aerial mode (3) of a program without the aerial camera walks (else it flies
  // around).
  bool aerialModeWalks = false;
  // The arrow-key navigation switch of a program that keeps it for the whole process (the
  // design's own setting when null).
  uint8_t* arrowKeySwitch = nullptr;
  // The height above the orbit centre the fly-around camera circles (the ground when null).
  float (*orbitHeightStep)() = nullptr;
  bool wholeWalkSteps = false;
  bool (*walkPassTaken)(float heading, bool eyeChanged, float eye) = nullptr;

  bool operator==(const View3DProfile&) const = default;
};

// Every switch of the layer, in order (see core/program/profile/fields.h).
#define VIEW3D_PROFILE_FIELDS(X, L) \
  X(L, planViewpointMarker) X(L, trimDoorOpenedAfterOffset) X(L, revealDoorKeepsClosedProfile) \
  X(L, wallTrimSweepMitred) X(L, dormerFaceOwnerKind) X(L, viewLayout) X(L, renderWindowLeft) \
  X(L, renderWindowBottom) X(L, navigationToolCount) X(L, viewSidePanes) \
  X(L, viewFieldOfViewStripOnly) X(L, fieldOfViewStep) X(L, uninterruptibleRedraw) \
  X(L, viewFrameResized) X(L, cutawayRemoveMenu) X(L, pressLoopsPollLeftAndRight) X(L, trims) \
  X(L, meshGroups) X(L, sky) X(L, renderItemsTickBusy) X(L, rebuildShowsProgress) \
  X(L, deckLoweredCopy) X(L, wallBuildsEveryPart) X(L, fixtureMarksParent) \
  X(L, wallOverlayFaces) X(L, curvedSideSubdivisions) X(L, lightShadowPassStep) \
  X(L, lightFlareStep) X(L, fixedViewBackground) X(L, viewBackground) X(L, framesDrawTerrain) \
  X(L, terrainListFlatAtTopSpeed) X(L, groundBeyondGrid) X(L, soilWallsFlatOverFlatGrid) \
  X(L, flatGroundColourLit) X(L, terrainPatchesAlwaysFilled) X(L, selfCrossingCuttersExcluded) \
  X(L, closingEdgeEndsTruncated) X(L, terrainCutMarksTopLevelOnly) X(L, customSkyCutByAlpha) \
  X(L, skyListTakesPaletteTexture) X(L, skyListDepthByStyle) X(L, terrainMeshMirrored) \
  X(L, textureIdLimit) X(L, faceBaseColours) X(L, untexturedBaseColour) \
  X(L, texturedItemBaseColour) X(L, flyPitchMin) X(L, flyPitchMax) X(L, lampFlareLook) \
  X(L, wallLightFlareLook) X(L, flarePictureAlone) X(L, panelPicturesOfAnyId) \
  X(L, plantPicturesAlone) X(L, wirePlantsWithoutPictureLeftOut) X(L, plantTopViewFromAir) \
  X(L, wirePlantPictures) X(L, plantReflectionFilter) X(L, plantPassStops) \
  X(L, plantPassItemDone) X(L, panelPicturesAsBmpAlone) X(L, flareUntexturedWhenMissing) \
  X(L, flaresOfKinds147And148) X(L, plantTopViewsInAerial) X(L, plantWirePanels) \
  X(L, imagePanelsInWireframe) X(L, faceEdgeModeInWireframe) X(L, edgeModeLeavesOutFloors) \
  X(L, depthStyleCustomTexturesOnly) X(L, texturePlaneFactor) X(L, meshAxisByThinnestExtent) \
  X(L, glowsInWireframe) X(L, glowsObeyLightSwitch) X(L, glowEscapePoll) \
  X(L, flyAroundFieldOfView) X(L, walkFieldOfView) X(L, walkViewTilt) X(L, aerialCamera) \
  X(L, wireframeFrames) X(L, trimFilter) X(L, floorsInLineStyles) \
  X(L, cutoutEyeTestWhileWalking) X(L, gradientByFixtureSubtype) X(L, passCountsToTables) \
  X(L, finalPassesPollEscape) X(L, finalPassesPollEachItem) X(L, finalFramePresents) \
  X(L, interruptedFramesPresented) X(L, reflectionsEveryFrame) \
  X(L, stoppedPhotoRenderDrawnPlainly) X(L, photoRenderPollsEachPixel) \
  X(L, photoRenderShowsPasses) X(L, photoRenderMaskPicture) X(L, photoRenderDiscardsKeys) \
  X(L, photoBaseGroundFirst) X(L, softShadowSamplesFromTable) X(L, lightViewerOrbitOnlyFlying) \
  X(L, litPictureMemoryText) X(L, mirrorViewerAerialAsOrbit) X(L, mirrorFramesOnePass) \
  X(L, reflectionStatusText) X(L, mirrorDepthExactHeight) X(L, cutawayAtMirrorHeight) \
  X(L, sceneExtentsLeaveOut) X(L, renderCancelWaitsWhileBusy) X(L, faceProgressTicks) \
  X(L, meshAxisByNormal) X(L, freedItemsMarkScene) X(L, imageRenderForcesShadows) \
  X(L, photoRenderProgressTick) X(L, photoRenderTimingToPreferences) X(L, imageCaptureMark) \
  X(L, imageSaveTestsInterruption) X(L, customSkyClearsColour) X(L, elevationOfNothingOverPlan) \
  X(L, afterNavigationSetup) X(L, renderWindowPaintsAlways) X(L, renderWindowCreated) \
  X(L, renderContextOffscreen) X(L, beforeRenderWindowPress) X(L, navigationLoop) \
  X(L, mouseDragSpeeds) X(L, mouseDragRows) X(L, arrowWalkRows) X(L, aerialModeWalks) \
  X(L, arrowKeySwitch) X(L, orbitHeightStep) X(L, wholeWalkSteps) X(L, walkPassTaken)
PROFILE_FIELDS_COVER(View3DProfile, VIEW3D_PROFILE_FIELDS);

// The running program's switches of the layer (the layer of its profile in effect; the empty
// profile's until a program installs one).
const View3DProfile& CurrentView3DProfile();
