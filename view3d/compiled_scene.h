// The scene of the interactive 3D view: while the user navigates or a 3D tool picks, the render
// items are drawn through the display-list emitters and recorded into one display list, which
// later frames only replay. Plants and image panels turn towards the camera and are drawn after
// the list on every call.
#pragma once

#include <cstdint>

#include "view3d/face_emitters.h"
#include "view3d/render_items.h"

// The stencil value of the next cut (holes of an item, cutouts of a floor). Every pass that
// clears the stencil buffer sets it to 2; 1 is kept for the per-floor passes. It never reaches
// past 254: at 255 the stencil buffer is cleared and counting starts again at 2.
extern int32_t StencilRefCounter;
// The reference for the next cut: StencilRefCounter, after the wrap at 255.
int32_t NextStencilReference();

// Whether the main loop of a drawing pass leaves the item out: the per-floor items (kinds 13,
// 36, 46, 47, 48, 51, 127, 171 and 173; kind 13 is drawn when its owner's sub-kind is 170 or
// 177), the custom-ceiling parts (kinds 10 and 42 of hosts of sub-kind 183 or 184) and the
// items hidden by the 3D view's hide bits. The final passes and the compiled scene share it.
bool SkippedInMainLoop(const RenderItem* item, int32_t hide3DMask);
// The hide bits alone: 0x1 door and window parts, 0x2 model objects, slabs and imported meshes,
// 0x4 plants, 0x8 roofs and skylights, 0x80, 0x100 and 0x200 the fixture symbol families.
bool HiddenBy3DMask(const RenderItem* item, int32_t hide3DMask);
// Kinds 48, 127 and 171: the cutouts and masks of the floors.
bool IsFloorCutoutKind(int16_t kind);

// Whether a recording gathers the faces of the uncut items by drawing state, so that the list
// binds each texture once and draws in long runs (on, and off only to compare with drawing item
// by item). A pick pass and the Lucidra style always draw item by item.
extern bool BatchSceneFaces;

// Draws the list (normally RenderItemList) for an interactive frame or a pick pass. The first
// call after a change records CompiledSceneList while drawing (never in the wireframe style,
// which is drawn item by item every time); later calls replay it.
//
// A large scene (more owners than one block holds) keeps the faces of its uncut items in blocks
// of kOwnersPerSceneBlock owners, each its own display list that CompiledSceneList calls. When
// the items of some objects change (NoteSceneItemsChanged), the next call records again only
// the blocks whose items are not what they recorded, and then the short list that calls them,
// cuts the holed items and draws the floors.
void DrawRenderItemsCompiled(RenderItem* list);
inline constexpr size_t kOwnersPerSceneBlock = 512;

// The items of some objects were freed, made or given faces: CompiledSceneList goes, the blocks
// stay to be checked at the next recording. (DeleteSceneDisplayList lets everything go.)
void NoteSceneItemsChanged();
// Lets the blocks go with their lists.
void DeleteSceneBlocks();
// The buckets of the table of each owner's block (for tests).
size_t SceneBlockOwnerBuckets();
// How far down and out the compiled scene of `list` reaches, for the soil the frame draws under
// the ground before it: the box of the points of every item (its holes and attached items with
// it, plants as the ball they turn in) whose own lowest point is below kSceneReachHeight, as the
// last recording found them. False when CompiledSceneList is not that recording's, the items
// changed since, or some point was not a finite number; `low->any` is false when no item comes
// below the height.
bool SceneLowReach(const RenderItem* list, ReachBox* low);
inline constexpr float kSceneReachHeight = 1000.0f;

// How many block lists the last recording recorded (for tests and benchmarks).
extern int32_t SceneBlocksRecorded;
