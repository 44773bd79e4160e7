// The modeller's two doors into its objects: the operation door, which applies an operation to
// the (selected) top-level objects of every visible layer and to their members, and the edit door,
// which changes the layer and group structure of the selected top-level objects. Each takes the
// modeller's own layers; the editor's routines of the same names work on its floors. The codes are
// the commands that send them (apps/shapewright/model/model_command_ids.h), the engine's door codes
// (core/records/operation_dispatch.h) and the few internal ones below; a code neither door knows changes
// nothing. Here too the per-object workers only the doors use: duplicate, flip, nudge, the kind
// data copy and the selection of the objects a duplicate made.
//
// Operation codes and their data:
//   2001 count the groups of each selected tree into GroupCounter (GroupLimitFlag above 25)
//   5019 the object colour: ObjectColourChoice into colour and fill colour (data: the settings)
//   5034, 5035 flip about FlipCentre, horizontally and vertically
//   5036-5039 nudge up, down, left, right by the nudge distance (data: the settings); locked
//        objects stay
//   5041, 5043 smooth and unsmooth
//   5468, 5469 planar and surface mapping
//   6000-6003 move, resize, skew, rotate (data: a PointTransformRecord); 6002 and 6003 leave the
//        changed flag to their callers
//   6004, 6007 extrude (data: a ModelOperationRecord), 6005 revolve (a ModelRevolveRecord)
//   8000 the view-change note, 8001 select, 8006 merge into the selection's common properties and
//        elevation (data: the settings)
// Edit codes: 21 and 5199 delete (locked objects stay), 2000 the selection census, 5006 duplicate
// by the settings' count and offsets, 5008 and 5138 mirror, 5025 group, 5026 ungroup, 5105 and
// 5106 to the last or first visible layer.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_command_ids.h"
// GroupCounter and OperationChangedFlag are the process's own, shared with the editor's door;
// FlipCentre is the engine's flip centre.
#include "core/geometry/flip.h"
#include "core/records/operation_dispatch.h"

struct ModelSettings;

// The internal codes of the modeller's doors.
inline constexpr int32_t kModelOperationViewChange = 8000;
inline constexpr int32_t kModelOperationSelect = 8001;
inline constexpr int32_t kModelEditToLastVisibleLayer = 5105;
inline constexpr int32_t kModelEditToFirstVisibleLayer = 5106;

// One-row objects counted by the census (2000); the callers clear it before and after.
extern int32_t GroupRowCounter;
// Set when operation 2001 counted more than 25 groups in one tree.
extern uint8_t GroupLimitFlag;
// Set by operations that change what the 3D view shows: it drops its faces at its next paint.
extern uint8_t SceneRebuildFlag;
// The colour operation 5019 gives the selection (8-bit channels times 257).
extern ModelRGB16 ObjectColourChoice;
// The group Group (5025) fills; the dispatcher clears it before each Group command.
extern ModelObject* GroupUnderConstruction;
// Set by the dispatcher when every selected object lies on one layer: the new group goes to that
// layer, else to the active layer.
extern uint8_t GroupIntoMemberLayer;

void ApplyOperationToLayers(ModelLayer* first, uint8_t selectedOnly, int32_t code, void* data);
void ApplyEditToLayers(ModelLayer* first, int32_t code, void* data);
void ApplyCommandToLayerSelection(ModelLayer* layer, uint8_t selectedOnly, int32_t code, void* data);
void ApplyOperationToModelObject(ModelObject* object, uint8_t selectedOnly, int32_t code, void* data);
void ApplyEditToLayerSelection(ModelLayer* layer, int32_t code, void* data);
void ApplyEditToModelObject(ModelObject* object, int32_t code, void* data);

// Selection modes of a whole object: 1 select (refused for an object with a hidden point), 2
// deselect, 4 make every point detectable, 5 hide a selected object (deselected, undetectable),
// 7 and 8 lock and unlock a selected object.
inline constexpr int kSelect = 1, kDeselect = 2, kDetectAll = 4, kHideDetection = 5, kLock = 7, kUnlock = 8;
void SetObjectSelectionMode(ModelObject* object, int mode);
// Whether any point of the object or of its members is undetectable ("Hide Detection").
bool HasHiddenPoint(const ModelObject* object);
// Whether any point of the object or of its members is locked.
bool IsModelObjectLocked(const ModelObject* object);

// ----- the workers of the doors
// A copy of the source (its fields, its points offset on the draw plane, its kind data and, in
// order, copies of its members), recomputed. The copy is linked after `previousSibling` (the
// member copy made before it, the last of its group), else as the first member of `parentGroup`,
// else with `appendToLayer` at the end of the source's layer. The mirror codes 5008 and 5138 give
// every copied point the selection and flip the copy about FlipCentre. Null when memory runs out
// (nothing of the copy is left then).
ModelObject* DuplicateModelObject(const ModelObject* source, ModelObject* parentGroup, ModelObject* previousSibling,
                                  const float offsets[2], uint8_t appendToLayer, int32_t code);
// Mirrors the selected points about FlipCentre on the draw plane's horizontal axis (horizontal
// set) or its vertical one, the handles with them; then the facing and the extents.
void FlipModelObject(ModelObject* object, uint8_t horizontal);
// Moves the selected points by the distance: direction 0 up, 1 left, 2 down, 3 right, on the draw
// plane as the current view shows it (the bottom, back and right views turn their axis round).
void NudgeModelObject(ModelObject* object, float distance, int16_t direction);
// The nudge distance in model units: the settings' snap step with snap to grid on, else a hair
// (0.000833333 of the design's unit).
float ModelNudgeDistance(const ModelSettings* settings);
// Frees a picture panel's picture (its metafile first); called when an object is freed.
void FreeObjectKindData(ModelObject* object);
// The copy's kind data from the source's: a picture panel's picture copied, none for the others.
void CopyObjectKindData(const ModelObject* source, ModelObject* copy);

// ----- the selection after Duplicate and Mirror
// Every object of every layer deselected, then each top-level object whose place over all layers
// in order, counted from 1, is beyond n selected.
void SelectObjectsAfterCount(int32_t n);
// The top-level objects of each layer, in layer order.
std::vector<int32_t> CountModelObjectsByLayer();
// The same with a count per layer: in each layer the objects beyond that layer's count selected
// (the copies, which go to the end of their own layer), every other object deselected.
void SelectObjectsAfterLayerCounts(const std::vector<int32_t>& counts);

// The bounds of the layers (GetAllLayersBounds3D) are the extents module's.
#include "apps/shapewright/model/model_bounds.h"
