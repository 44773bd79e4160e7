// The modeller's two doors into its objects: the operation door, which applies an operation to
// the (selected) top-level objects of every visible layer and to their members, and the edit door,
// which changes the layer and group structure of the selected top-level objects. Each takes the
// modeller's own layers; the editor's routines of the same names work on its floors.
//
// The codes built so far: operations 2001 (the group limit count) and 8001 (select); edits 21 and
// 5199 (delete, sparing locked objects), 2000 (the selection census), 5105 and 5106 (to the last
// or first visible layer). The other codes of the command table pass through and change nothing.
#pragma once

#include <cstdint>

struct ModelLayer;
struct ModelObject;

// Counters the counting codes fill (GroupCounter is the process's one, shared with the editor's
// door); the callers clear them before and after.
#include "core/operation_dispatch.h"
extern int32_t GroupRowCounter;
// Set when operation 2001 counted more than 25 groups.
extern uint8_t GroupLimitFlag;
// Set by operations that change what the 3D view shows: it drops its faces at its next paint.
extern uint8_t SceneRebuildFlag;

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

// The bounds of the layers (GetAllLayersBounds3D) are the extents module's.
#include "apps/shapewright/model/model_bounds.h"
