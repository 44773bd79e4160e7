// The model's switches: picking and selection, the operations on objects (copies, mirrors,
// flips, moves and the rebuilds after them), outline edits, textures, plants and elevations.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"
#include "core/program/profile/fields.h"
#include "core/geometry/snap_kinds.h"
#include "core/geometry/snap_rules.h"

struct DesignSettings;
struct LayerRecord;
struct ObjectExtension;
struct ObjectRecord;
struct PointExtension;
struct ToolDragState;

// One row of an object rebuild by kind after an operation: the builder of the kind, kept for one
// operation only (0: after any and in a plain rebuild, kRebuildAfterAnyOperation: after any
// operation but not in a plain rebuild such as a reader's, kRebuildInPlainRebuild: in a plain
// rebuild alone), or left out of the partial rebuilds (snapping, resizing and copies, which never
// reshape the ground).
inline constexpr int32_t kRebuildAfterAnyOperation = -1;
inline constexpr int32_t kRebuildInPlainRebuild = -2;

struct KindRebuildRow {
  int16_t kind;
  int32_t onlyAfter;
  bool leftOutOfPartial;
  void (*rebuild)(ObjectRecord* object);
  bool operator==(const KindRebuildRow&) const = default;
};

struct ModelProfile {
  // The open command of start-up is sent also without a design on the command line (the
  // program then opens its own default file).
  bool crashRescue = true;      // the rescue marker and the question after a crash

  // Start-up names the Help menu's About item "About " + the program title + "..." (off: the
  // item keeps its text, and its mnemonic, as the menu resource gives it).
  bool writesPreferences = true;        // off: the preferences file is read, never written

  // After an object is read whole and its generated parts are rebuilt, before the caller takes it
  // (the objects a reader frees again are seen here with their parts).
  void (*afterSettingsRead)(DesignSettings* settings) = nullptr;

  // A new settings record: after the editor's defaults (none when null).
  void (*settingsDefaultsStep)(DesignSettings* settings) = nullptr;

  // A saved view keeps the field of view, its angles, the wire-frame texture flag and the aerial
  // camera (off: a new view leaves them 0, as the older designs of the add-on tools have them).
  bool savedViewLensFields = true;

  // The small settings dialogs. The grid spacing page shows and stores the minor-lines switch;
  // the plan zoom dialog's typed factor is held to this range before the scale code turns it into
  // a zoom, for the plan and every other view alike (0, 0: the editor's bounds, each view's own);
  // the elevation dialog of the selection carries the float-above-topography box (off: it shows
  // and returns the elevation alone); and the nudge moves by the program's own distance, inches,
  // while it is not 0 (null or 0: one snap step with snap on, else one screen pixel).
  const float* nudgeDistance = nullptr;

  // The snap engine's tool rules (the editor's when null).
  const SnapRules* snapRules = nullptr;

  // The single point edits (insert on an edge, delete): the kind an inserted point gets; whether
  // dormers and imported meshes take them; what refuses an insert (null: the current tool being
  // 501, 503 or 504); whether a delete asks before it removes a wall's
  // or deck's attachments on the point's edges; and the step that records the edit as one undo
  // step inside the operation, once the point is linked or unlinked and before the object is
  // built again (null: the caller records it).
  int16_t insertedPointKind = 10;
  bool pointEditsDormers = true;
  bool pointEditsRefuseMeshes = true;
  bool (*pointInsertRefused)() = nullptr;
  bool pointDeleteAsks = true;
  void (*pointEditSnapshot)(const char* label) = nullptr;
  // The extents: an imported mesh group measured by its mesh and parts (off: by its own outline,
  // like any object), and a group's own stored box counted in the box extents (off: only the
  // boxes of the objects in it).
  bool meshGroupExtents = true;
  bool groupBoxExtents = true;

  // The grid snap goes to the grid line at or below the point, cut to a whole plan unit first
  // (off: to the nearer line).
  bool gridSnapRoundsDown = false;

  // Selection and the plan's hit tests.
  // The editor's rules of its own kinds: a roof is edited point by point, keeps its skylights and
  // dormers as they are when it is selected and takes them whole, and counts as selected by its
  // children only while a drag moved (the moves take it by its children's points); a dormer's
  // points are picked one by one; skylights and wall accessories are hit whole and accessories
  // filtered like openings; a door or window selected point by point forgets the remembered
  // opening style; the groups of the add-on tools are picked by their edges; a click inside a roof
  // takes it only on the tab roofs are worked on (off: roofs are taken whole, by a click anywhere
  // over them where the plan shows them, and these kinds as any other).
  bool pickKindRules = true;
  // A tool edits a deck's points itself only while the deck is edited by tools (the word after
  // its alignment is not 0); a selected deck that is not is hit by its box corners.
  bool toolEditsDecksByWord = false;
  // The tool under which point handles are round markers, an edge click takes its two points
  // alone and curved edges are not hit; a press with it starts afresh and ignores Shift (the
  // editor's Resize Segment tool).
  int32_t pointMarkerTool = 201;
  // The Ctrl-key selection filter.
  bool selectionFilter = true;
  // Which objects a click, a rubber band or a select-all may reach in the plan, asked where the
  // selection filter is asked (null: every shown object). The cabinet designer's plan reaches only
  // the deck-plan objects, so its selection can never take the cabinet's own pieces apart.
  bool (*planReach)(const ObjectRecord* object) = nullptr;
  // Only floors whose shown and active flags are both set take part in the floor-wide
  // selections, the drag rectangle and the click's hit test (off: a click and a rectangle take
  // every shown floor, and the floor-wide selections every floor, so that a deselection reaches
  // what a hidden floor keeps).
  bool pickHonoursFloorFlags = true;
  // The objects of a floor that a click and a drag rectangle may take (null: every object the
  // visible plans show).
  bool (*floorPicks)(const ObjectRecord* object) = nullptr;
  // A press of the select and rotate tools where none of the floor picks lies under the pointer
  // takes what the plan shows there (a program that picks its own objects first, and the design's
  // by a click of those tools alone).
  bool clickPastFloorPicks = false;
  // A click's hit test reports the hit of a floor that HitOrdinal counts to (off: always the
  // first, the topmost).
  bool hitsCycle = true;
  // The rectangle of an object that a drag rectangle tests is made whole, each side rounded to
  // the nearest pixel.
  bool pickRectsWhole = false;
  // Selecting a point first erases the live wall-position dimension lines.
  bool selectionErasesWallDimensions = true;

  // After an object was freed, with its kind (none when null).
  void (*objectFreedStep)(int16_t kind) = nullptr;

  // The program's records: every object and outline point the model creates (by a tool, a
  // reader, a builder or a copy) carries the extension these make (none when null; null from
  // them fails the creation).
  ObjectExtension* (*newObjectExtension)() = nullptr;
  PointExtension* (*newPointExtension)() = nullptr;

  // Edits of objects and points.
  // A new object stands at the design's working elevation (off: at 0), and its link id starts
  // at this value.
  bool newObjectsAtWorkingElevation = true;
  int32_t newObjectLinkId = -1;
  // A sweep of an outline makes this many copies for every started quarter turn.
  int32_t sweepCopiesPerQuarterTurn = 4;
  // The default line width and the fill style leave out details inside a group of the 2D-symbol
  // or the detail tool.
  bool detailStylesSkipToolGroups = true;
  // Members of a tool-made group are copied while group editing is on (off: never, unless the
  // next switch says so).
  bool toolGroupCopiesWhileEditing = true;
  // Members of a tool-made group are copied also while group editing is off.
  bool duplicatesInToolGroups = false;
  // A mirrored copy has its points mirrored about the mirror centre, in place of the whole copy
  // flipped about the view's axis.
  bool mirrorsCopiesByPoints = false;
  // Deleting part of a wall cuts the selected segment or nothing: a segment that carries
  // attachments is refused with a message (the editor frees them with the segment), and a
  // wall whose selection is not one segment stays whole (the editor frees it).
  bool wallCutKeepsAttachments = false;
  // The outline bounds take a span above 0 and at most 0.005 as flat.
  bool outlineBoundsFlattenSlivers = true;
  // The outline bounds have their own rules for the pieces of the editor's builders: slopes (32,
  // 41) mapped on the plan when the shape they stand for is thin, kind 43 turned to its first
  // edge, and the subtypes 32, 186 to 188, 190 and 191 (off: these take the general rule, and
  // slopes the front plane).
  bool outlineBoundsPartRules = true;
  // A copy of an imported mesh group carries its mesh.
  bool copiesMeshGroupData = true;
  // The openings of a removed segment are looked for on decks as well as on walls.
  bool segmentOpeningsOnDecks = true;
  // A curved edge made straight: a deck's new points take the start point's flags and height
  // value, and the deck's start point keeps its flags (off: every new point and the start point
  // are marked as sampled); and the object is marked interior while a 3D builder flattens it.
  bool flattenKeepsDeckPointFlags = false;
  bool flattenMarksInterior = true;

  // The point transforms (move, turn, flip) take a roof's skylights and dormers with the roof and
  // an object's mesh with its points (off: the object's own points alone, and a skylight's
  // parts with it, as a program whose operations reach every child has it, so that a child is
  // not moved a second time).
  bool transformsCarryRoofItems = true;

  // The per-object operations. The editor's exceptions: the flips do not reach the members of a
  // group of subtype 170, the moves, turns, flips and nudges of a roof not its children, and a roof
  // has its attachments fitted after any other operation reached its children (off: every
  // operation reaches every child, and nothing follows).
  bool operationChildExceptions = true;
  // The editor's kinds of its own in the operations: the deletes take skylights and dormers
  // besides the openings of walls and decks, a delete rebuilds a parent wall besides a parent deck,
  // a flip moves a kind-170 object whole, and custom ceilings (185) are rebuilt (off: these kinds
  // are treated as any other).
  bool operationKindRules = true;
  // After a delete or cut edit (5199, 21) took an object of the kind away (none when null); a
  // marked object, which the edit leaves, is not told of (a wall may have lost only a segment).
  void (*objectRemovedStep)(int16_t kind) = nullptr;
  // Smooth (5391) and Unsmooth (5392) rebuild the kinds built from their curves.
  bool smoothRebuilds = true;
  // Bring to Front and Send to Back (5105, 5106) keep the object's selection (off: deselect it).
  bool reorderKeepsSelection = false;
  // A move may hold back the 3D refresh of the objects it moved (while a drag lasts).
  bool movesHoldBack3D = true;
  // Operation 5134 gives the selected objects, their wall sides and opening parts the settings'
  // fill colour.
  bool fillColourOperation = false;
  // Edit 5431: the relative change of wall heights and elevations.
  bool relativeElevationEdit = true;
  // A transform of terrain, a sloped lot or a lot section (30, 62, 133) rebuilds the whole 3D
  // model (at once when the 3D view is shown).
  bool terrainTransformRebuilds3D = false;
  // The rebuild by kind after an operation (null: the editor's builders, a wall by its wall
  // builder, custom ceilings by the kind rules).
  const KindRebuildRow* rebuildRows = nullptr;
  int rebuildRowCount = 0;
  // The operation and edit codes the program has (null: every code of the editor); any other
  // code does nothing.
  const int32_t* operationCodes = nullptr;
  int operationCodeCount = 0;
  const int32_t* editCodes = nullptr;
  int editCodeCount = 0;
  // Mirror (5034, 5035) moves only the selected points, in the plane of the view, about the flip
  // centre (off: the whole object tree flips with its openings and is refitted).
  bool flipsSelectedPointsOnly = false;
  // The group that edit 5025 makes belongs to the design's visible plans (off: the current plan).
  bool groupTakesVisiblePlans = false;
  // The objects that refuse to follow the terrain (5326) (null: the editor's ObjectCannotFloat),
  // and whether one that follows it only has its 3D model updated (off: its tree is rebuilt).
  bool (*cannotFloat)(const ObjectRecord* object) = nullptr;
  bool floatUpdatesOnly = false;
  // Setting the elevation of a wall's segments (5324) also gives it to each wholly selected door,
  // window and wall fixture on a segment not wholly selected, and fits them again.
  bool elevationReachesWallOpenings = false;
  // A plant grown by operation 5261 repaints the plan, which shows its new size at once.
  bool plantGrowthRepaintsPlan = false;
  // The objects a resize (6001) leaves alone (null: the editor's: the attached and point-like
  // kinds, wall accessories and the members of symbol and mesh groups).
  bool (*resizeExempt)(const ObjectRecord* object) = nullptr;
  // Wall accessories (157) belong to their wall: the moves, turns and plan flips pass them by
  // and a mirror turns them (off: they move, turn and flip as any other object does).
  bool accessoriesFollowHost = true;
  // A door or wall fixture turned by a flip of the entire plan rebuilds a deck it stands on
  // besides refitting a wall (off: only a wall host is refitted).
  bool planFlipRebuildsDeckHost = true;
  // After a turn, a symbol group's own angle follows it and a skylight's roof has its
  // attachments fitted again (off: only fixtures and cabinet groups keep their angle).
  bool turnKeepsSymbolAngles = true;
  // The view extents of an object take in the children of roofs too.
  bool extentsTakeRoofChildren = false;

  // Curved edging edges are sampled at this many steps per curve step of the design.
  int curvedEdgingStepFactor = 7;

  // A select-all's selection of one floor (null: the current plan's objects), and the hit test of
  // one floor under a click or an object snap (null: the engine's).
  bool (*hitTestFloorStep)(LayerRecord* floor, ToolDragState* hit, bool selectedOnly, const int16_t* kinds,
                           int32_t kindCount) = nullptr;

  // Textures: the catalogue's plant-symbol textures (wire and top-down, 14060 and 14100 on), the
  // size a custom texture has without an info file that says otherwise, and whether its info file
  // is also looked for in "\Content\".
  bool plantSymbolTextures = true;
  // With the plant-symbol textures, whether the top-down family (14100 on) is among them, and
  // whether a plant texture id above the built-in ones (a custom plant) has a wire texture.
  bool topDownPlantTextures = true;
  bool wirePlantTexturesAboveBuiltIn = true;
  int customTextureSizeDefault = 12;
  bool customTextureInfoFromContent = true;
  // The texture id ranges: built-in textures of the catalogue from 1 to the last built-in id,
  // custom textures from the first custom id up (the ids between are no texture).
  int32_t lastBuiltInTextureId = 14999;
  int32_t firstCustomTextureId = 20000;
  // Whether the catalogue's rows of image-and-info-only textures have preview pictures too.
  bool imageOnlyTexturePreviews = true;
  // A program that keeps its custom texture names itself (not in a design's texture table): the
  // name of a custom id, or null; the design's table when null.
  const char* (*customTextureNameStep)(int32_t id) = nullptr;
  // A program whose designs have settings of their own: a texture size in the design's unit to
  // plan points, false when no design is open; the active design's settings when null.
  bool (*textureLengthToPlanStep)(float length, float* points) = nullptr;
  // Plant descriptions: the least growth height a description beside a plant's image keeps (a
  // smaller one becomes it) and its default growth rate; the same read by a library id (a
  // least height of 0 keeps what was read).
  int16_t plantHeightBesideImage = 72;
  int32_t plantRateBesideImage = 20;
  int16_t plantHeightById = 24;
  int32_t plantRateById = 0;
  // The elevation pane's merge: the kind whose selected points each merge their own elevation
  // (railings in the editor), whether accessories of walls take part, and whether a wholly
  // selected wall merges its own elevation besides its points'. A set elevation (5324, 5431)
  // follows the same kind and the same wall rule.
  int16_t elevationByPointsKind = 45;
  // An object waiting for its 3D rebuild shows no elevation in the elevation pane (off: a
  // program whose picked objects are never built in 3D, whose flag never clears).
  bool elevationWaitsForRebuild = true;
  bool elevationMergesAccessories = true;
  bool elevationMergesWallItself = true;

  // The zoom every view projection scales by, for a program that keeps designs of its own (the
  // active design's plan zoom when null).
  float (*viewZoomStep)() = nullptr;
  // A segment turned into the view, before the perspective divides it: the program may move its
  // ends in front of the eye (none when null).
  void (*viewSegmentClipStep)(float* x1, float* y1, float* z1, float* x2, float* y2, float* z2) = nullptr;

  // A program's own family of built-in texture ids in the texture catalogue: the image path
  // relative to "\TEXTURES\" and the info file's path relative to it. False leaves the id to the
  // catalogue.
  bool (*textureImagePathStep)(int32_t id, char* buffer, size_t size) = nullptr;
  bool (*textureInfoPathStep)(int32_t id, char* buffer, size_t size) = nullptr;

  // The terrain grid's cell size when the design's is 0 or less (an exchange file can carry any
  // value); 0 refuses the grid.
  float terrainCellWhenUnset = 0.0f;

  bool operator==(const ModelProfile&) const = default;
};

// Every switch of the layer, in order (see core/program/profile/fields.h).
#define MODEL_PROFILE_FIELDS(X, L) \
  X(L, crashRescue) X(L, writesPreferences) X(L, afterSettingsRead) X(L, settingsDefaultsStep) \
  X(L, savedViewLensFields) X(L, nudgeDistance) X(L, snapRules) X(L, insertedPointKind) \
  X(L, pointEditsDormers) X(L, pointEditsRefuseMeshes) X(L, pointInsertRefused) \
  X(L, pointDeleteAsks) X(L, pointEditSnapshot) X(L, meshGroupExtents) X(L, groupBoxExtents) \
  X(L, gridSnapRoundsDown) X(L, pickKindRules) X(L, toolEditsDecksByWord) X(L, pointMarkerTool) \
  X(L, selectionFilter) X(L, planReach) X(L, pickHonoursFloorFlags) X(L, floorPicks) X(L, clickPastFloorPicks) \
  X(L, hitsCycle) X(L, pickRectsWhole) X(L, selectionErasesWallDimensions) X(L, objectFreedStep) \
  X(L, newObjectExtension) X(L, newPointExtension) X(L, newObjectsAtWorkingElevation) \
  X(L, newObjectLinkId) X(L, sweepCopiesPerQuarterTurn) X(L, detailStylesSkipToolGroups) \
  X(L, toolGroupCopiesWhileEditing) X(L, duplicatesInToolGroups) X(L, mirrorsCopiesByPoints) \
  X(L, wallCutKeepsAttachments) X(L, outlineBoundsFlattenSlivers) X(L, outlineBoundsPartRules) \
  X(L, copiesMeshGroupData) X(L, segmentOpeningsOnDecks) X(L, flattenKeepsDeckPointFlags) \
  X(L, flattenMarksInterior) X(L, transformsCarryRoofItems) X(L, operationChildExceptions) \
  X(L, operationKindRules) X(L, objectRemovedStep) X(L, smoothRebuilds) \
  X(L, reorderKeepsSelection) X(L, movesHoldBack3D) X(L, fillColourOperation) \
  X(L, relativeElevationEdit) X(L, terrainTransformRebuilds3D) X(L, rebuildRows) \
  X(L, rebuildRowCount) X(L, operationCodes) X(L, operationCodeCount) X(L, editCodes) \
  X(L, editCodeCount) X(L, flipsSelectedPointsOnly) X(L, groupTakesVisiblePlans) \
  X(L, cannotFloat) X(L, floatUpdatesOnly) X(L, elevationReachesWallOpenings) \
  X(L, plantGrowthRepaintsPlan) X(L, resizeExempt) X(L, accessoriesFollowHost) \
  X(L, planFlipRebuildsDeckHost) X(L, turnKeepsSymbolAngles) X(L, extentsTakeRoofChildren) \
  X(L, curvedEdgingStepFactor) X(L, hitTestFloorStep) X(L, plantSymbolTextures) \
  X(L, topDownPlantTextures) X(L, wirePlantTexturesAboveBuiltIn) X(L, customTextureSizeDefault) \
  X(L, customTextureInfoFromContent) X(L, lastBuiltInTextureId) X(L, firstCustomTextureId) \
  X(L, imageOnlyTexturePreviews) X(L, customTextureNameStep) X(L, textureLengthToPlanStep) \
  X(L, plantHeightBesideImage) X(L, plantRateBesideImage) X(L, plantHeightById) \
  X(L, plantRateById) X(L, elevationByPointsKind) X(L, elevationWaitsForRebuild) \
  X(L, elevationMergesAccessories) X(L, elevationMergesWallItself) X(L, viewZoomStep) \
  X(L, viewSegmentClipStep) X(L, textureImagePathStep) X(L, textureInfoPathStep) \
  X(L, terrainCellWhenUnset)
PROFILE_FIELDS_COVER(ModelProfile, MODEL_PROFILE_FIELDS);

// The running program's switches of the layer (the layer of its profile in effect; the empty
// profile's until a program installs one).
const ModelProfile& CurrentModelProfile();
