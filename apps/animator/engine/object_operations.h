// The animator's two per-object dispatchers and their layer walks: the engine's, under the
// animator's profile. The animator has its own set of operation codes (none of the editor's
// line weights, second rows, sweeps, shape fills or relative elevations) and its own rebuild by
// kind: custom ceilings are rebuilt after a move of points alone, and the ground (topography, slope lots and sections) rebuilds the whole 3D view
// except after a snap, a resize or a copy. Mirroring moves only the selected points; a group made
// by 5025 belongs to the visible plans; only walls and cabinet groups refuse to follow the
// terrain, and one that follows it has its 3D model updated; setting the elevation of a wall's
// segments reaches its doors, windows and fixtures. A nudged path refreshes its key point's view
// in the 3D view. Wall accessories move, turn and flip with the plan as any object does, symbol
// groups are resized and keep no angle of their own, and a plan flip refits a door's wall alone.
#pragma once

#include <cstdint>

#include "core/program/profile/model.h"


struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;
struct KeyPointFields;
struct DesignSettings;

// The animator's codes, in ascending order.
const int32_t* AnimatorOperationCodes(int* count);
const int32_t* AnimatorEditCodes(int* count);
// The animator's rebuild-by-kind rows.
const KindRebuildRow* AnimatorRebuildRows(int* count);
// The objects a resize leaves alone: the attached kinds, plants, piers, sprinklers, plan texts and
// subtype 89 (symbol and mesh groups are resized as any other object).
bool AnimatorResizeExempt(const ObjectRecord* object);
// A wall's pieces built again after an operation changed it; returns the wall.
ObjectRecord* RebuildWallAttachmentsForAddOns(ObjectRecord* wall);
// Walls and cabinet groups keep their elevation when told to follow the terrain.
bool AnimatorObjectCannotFloat(const ObjectRecord* object);

// The key point's view in the 3D view's settings: the camera at the key point, its heading,
// eye height and pitch, the sun, the cut-away, the render style and the hidden content.
void LoadKeyPointViewForDadaraza(const OutlinePoint* point);
// The sun, the cut-away, the opacity and the hidden content of a key point into the settings:
// what a key point shows, shared by its view and by the path panel.
void CopyKeyPointLook(const KeyPointFields* k, DesignSettings* s);
// The same while the key point is dragged by (dx, dz): the camera at the point moved by the drag,
// the sun's switch and the pitch left as they are (the release hands them over).
void LoadDraggedKeyPointViewForDadaraza(const OutlinePoint* point, float dx, float dz);
// The path of the first selected key point has its followed headings recomputed and that key
// point's view shown: the 3D view redraws at once and the plan repaints. Nothing without a
// selected key point.
void RefreshAnimationPaths();

// Returns 0 (no caller uses the value).
int ApplyOperationToObjectForDadaraza(ObjectRecord* object, bool selectedOnly, int32_t operation,
                                      const void* argument);
void ApplyOperationToLayerForAddOns(LayerRecord* layer, bool selectedOnly, int32_t operation, const void* argument);
void ApplyEditToObjectForDadaraza(ObjectRecord* object, int32_t operation, const void* argument);
void ApplyEditToLayerForDadaraza(LayerRecord* layer, int32_t operation, const void* argument);
