// Operations applied to the objects of the design's floors. A command id names the operation;
// the argument's meaning depends on it. The operation pair walks every object (with the flag,
// the selected ones) and recurses into children; the edit pair works on selected top-level
// objects and handles the commands that restructure the object lists.
#pragma once

#include "core/program/command_ids.h"

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;

// The line-like kind whose label shows a text (its font lives in the label).
inline constexpr int16_t kKindTextDimension = 102;

inline constexpr int32_t kOperationMove = 6000;
inline constexpr int32_t kOperationResize = 6001;
inline constexpr int32_t kOperationSkew = 6002;
inline constexpr int32_t kOperationRotate = 6003;
inline constexpr int32_t kOperationSecondRow = 6004;
inline constexpr int32_t kOperationSweep = 6005;
inline constexpr int32_t kOperationRotatePlan = kCmdEditRotateEntirePlan;
inline constexpr int32_t kOperationMovePlan = kCmdEditMoveEntirePlan;
inline constexpr int32_t kOperationNudgeUp = kCmdEditNudgeUp;
inline constexpr int32_t kOperationNudgeRight = kCmdEditNudgeRight;
inline constexpr int32_t kOperationSnapToGrid = 5015;
inline constexpr int32_t kOperationPenColour = kCmdDesignPenColour;
inline constexpr int32_t kOperationFillColour = 5134;  // where the program has it
inline constexpr int32_t kOperationMergeProperties = 8006;
inline constexpr int32_t kOperationMergeElevation = 8007;
inline constexpr int32_t kOperationCountGroups = 2001;
inline constexpr int32_t kOperationLabelValue1 = 8003;
inline constexpr int32_t kOperationLabelValue2 = 8004;
inline constexpr int32_t kOperationLabelStyle = 8005;
inline constexpr int32_t kOperationTextFont = kCmdDesignTextFont;
inline constexpr int32_t kOperationDelete = kCmdEditClear;
inline constexpr int32_t kOperationCut = kCmdEditDelete;
inline constexpr int32_t kEditSetElevation = 5324;
inline constexpr int32_t kEditChangeElevation = 5431;
inline constexpr int32_t kEditFloat = kCmdEditFloatAboveTopography;
inline constexpr int32_t kEditBringToFront = kCmdEditBringToFront;
inline constexpr int32_t kEditSendToBack = kCmdEditSendToBack;
inline constexpr int32_t kEditCountGroups = 2000;
inline constexpr int32_t kEditGroup = kCmdEditGroup;
inline constexpr int32_t kEditUngroup = 5026;
inline constexpr int32_t kEditDuplicate = 5006;
inline constexpr int32_t kEditMoveToFloorAbove = kCmdEditMoveToFloorAbove;
inline constexpr int32_t kEditMoveToFloorBelow = kCmdEditMoveToFloorBelow;
inline constexpr int32_t kEditCopyToFloorAbove = kCmdEditCopyToFloorAbove;
inline constexpr int32_t kEditCopyToFloorBelow = kCmdEditCopyToFloorBelow;

// Process-wide state of the operations.
extern uint8_t OperationChangedFlag;   // set when an operation changed the design
extern int32_t GroupCounter;           // commands 2000 and 2001
extern uint8_t TooManyGroups;          // set by 2001 above 25 nested groups
extern ObjectRecord* GroupBeingBuilt;  // 5025; the caller clears it before a new grouping
extern float EnteredElevation;         // 5324 and 5431, in feet as the dialog gives it
extern uint8_t FloatRefused;           // 5326 met an object that cannot float
extern uint8_t Suspend3DUpdates;       // set during drags: moves do not refresh the 3D view
extern uint8_t ModelNeedsRebuild;      // deletions mark the 3D model for rebuild
// 5168-5171 moved or copied an object to the neighbouring floor; the caller clears it first and
// then brings back the select tool and refreshes the properties pane.
extern uint8_t MovedToFloor;

// The duplicate command's argument: offset in the design's unit and the number of copies.
struct DuplicateArgument {
  float dx;
  float dz;
  int32_t count;
};

// Arguments by command: TransformParams for 6000-6003, 5361 and 5362; a float height in plan
// units for 6004; a PointDragTransform followed by the sweep angle (float, radians) for 6005;
// the active DesignSettings for 5019, 5036-5039, 5065, 8006 and 8007; an int16 fill style for
// 8000 and 5238 (the age planted); an int32 material id for 5224 and 5225; an int32 count of growth steps for 5261;
// DuplicateArgument for 5006; an int16 for 8003 and 8004, a uint8_t for 8005 (label fields);
// a SettingsFont for 30 (labels keep it, text dimensions hand it to their label). Flips about the selection (5034, 5035) use FlipCentre.
void ApplyOperationToLayers(LayerRecord* first, bool selectedOnly, int32_t command, const void* argument);
void ApplyOperationToLayer(LayerRecord* layer, bool selectedOnly, int32_t command, const void* argument);
void ApplyOperationToObject(ObjectRecord* object, bool selectedOnly, int32_t command, const void* argument);

// Walls, floors, roofs, stairs, railings, floor cutouts, decks, freehand roofs, excavations,
// cabinet groups and fixture groups keep their elevation: they never float above the topography.
bool ObjectCannotFloat(const ObjectRecord* object);

void ApplyEditToLayers(LayerRecord* first, int32_t command, const void* argument);
void ApplyEditToLayer(LayerRecord* layer, int32_t command, const void* argument);
void ApplyEditToObject(ObjectRecord* object, int32_t command, const void* argument);

// Rebuilds the object's generated parts by its kind and refreshes it in the 3D view.
void RebuildObjectByKind(ObjectRecord* object, int32_t command);
// Runs the builder of the object's kind (walls also fit their attachments) after the operation
// (0: none in particular), by the program's rows where it has them; kinds without generated parts
// are left alone.
void RebuildGeneratedParts(ObjectRecord* object, int32_t command = 0);

// Moves the object to the floor above (5168, 5170) or below (5169, 5171) the working floor.
void TransferObjectToFloor(ObjectRecord* object, int32_t command);
void ShiftElevationForFloorMove(ObjectRecord* object, int32_t command);
