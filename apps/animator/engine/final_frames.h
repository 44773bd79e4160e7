// The animator's final-quality frames: the editor's render driver, pass dispatch and face drawing
// under the animator's profile. Every repaint of the render window and every preview or exported
// frame is one of these: no wireframe of its own, the reflections after every frame that is not
// see-through, the passes run to their end without polling Escape and the frame left in the back
// buffer for the frame loop (RenderSceneForAddOns presents it), 1, 2, 4, 8, 15 and 24 passes
// (any other count is 8), cut-outs tested against the eye unless flying around, no roof filter
// for trims, no floors in the line styles and the animator's brightness gradient.
#pragma once

#include <cstdint>

struct RenderItem;

void RenderSceneForAddOns();
void RenderAntialiasedFrameForAddOns();
void SetupRenderFrameForDadaraza();
void SetupRenderFrameCameraForDadaraza(double fieldOfView, double aspect, double jitterX, double jitterY,
                                       double focus);
int SwapRenderBuffersForDadaraza();

// One final pass of the list; the interrupt checks are no longer suspended afterwards.
void DrawRenderItemsFinalForDadaraza(RenderItem* list);
// The interactive frame's items through the compiled scene list.
void DrawRenderItemsCompiledForDadaraza(RenderItem* list);
// The three passes per floor: floors cut by their openings, masked fills, level-matched ceilings.
void DrawFloorsWithCutoutsForDadaraza(RenderItem* list, uint8_t compiled);
void DrawMaskedFillItemsForDadaraza(RenderItem* list);
void DrawLevelMatchedItemsForDadaraza(RenderItem* list, uint8_t compiled);
// The plants alone; a held mouse button stops it (unless the checks are suspended or an image is
// captured) with the render marked interrupted.
void DrawPlantItemsFinalForDadaraza(RenderItem* list);
// One plant billboard: upright and facing the camera in every camera mode and style, hidden in
// the see-through mode.
void DrawPlantBillboardsForAddOns(RenderItem* item);
// The projection of a plant's shadow onto the ground (column-major, multiplied onto the
// modelview): nothing of the animator fills it, so it is all zeros and the shadow is drawn only
// where a caller has put a projection in.
extern double GroundShadowMatrix[16];
// One plant's planar shadow through GroundShadowMatrix, its silhouette at a new design's plant
// shadow opacity (0.25); no drawing pass draws it.
void DrawPlantShadowBillboard(RenderItem* item);
// Frees the item, its faces, holes and sub-items; the scene is not marked changed.
void FreeRenderItemForDadaraza(RenderItem* item);
void DrawItemFacesImmediateForDadaraza(RenderItem* item, int16_t includeExcavation);
// The outline faces of doors, windows and skylights and the faces of 3D model objects: floors
// (kinds 13 and 50) left out of the line and single-colour styles, no roof filter on trims.
void DrawOutlineFacesImmediateForDadaraza(RenderItem* item, int16_t includeExcavation);
void DrawModelObjectFacesImmediateForDadaraza(RenderItem* item, int16_t includeExcavation);
// Imported meshes: coordinates generated per triangle in the plane of its smallest bounding-box
// extent, or the mesh's own.
void DrawMeshFacesGeneratedUvForDadaraza(RenderItem* item);
// An image panel's face with its picture, of any format the image reader knows, decoded in memory
// (no file is written for it, so no other program's picture changes).
void DrawImageItemImmediateForDadaraza(RenderItem* item);
void DrawMeshFacesExplicitUvForDadaraza(RenderItem* item);
// The soil block of a render pass, its walls along the grid's border whenever the design has a
// grid; the sky quad of a pass, a custom sky picture drawn as a material texture (not cut by its
// alpha).
void DrawGroundSkirtForDadaraza();
void DrawSkyBackgroundForDadaraza(int16_t jitter, int16_t pass);
// The ground of a render pass: the relief over the height grid, or the flat ground where there is
// none; untextured in the wireframe, shaded in every design.
void DrawTerrainSurfaceForDadaraza();
void DrawFlatGroundForDadaraza();
// A topography object's mesh, at its own heights also in a mirror pass.
void DrawTerrainMeshForDadaraza(RenderItem* item, int16_t unused);
// The lamps' glows after a frame: in every style, none for a fixture switched off, the render's
// Escape polled before every item.
int DrawLightGlowEffectsForAddOns(RenderItem* list);
