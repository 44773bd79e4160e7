// The animator's interactive frames: the editor's frame set-up, environment and item drawing
// under the animator's profile, which takes the field of view from its two values (fly-around in
// fly-around mode, walk-through otherwise), the walk-through tilt from the key points, has no
// aerial camera, no wireframe clear colour or item pass, no colour clear for a custom sky, an
// elevation view of nothing over the plan extents, and the rooms' overlay rebuilt after the set-up.
#pragma once

#include <cstdint>

struct DesignSettings;
struct RenderItem;

// The two fields of view (38 and 45 at start; the field-of-view commands set 28 + 5k and 35 + 5k;
// the walk-through one is not named WalkFieldOfView, the editor's reader of the design's angle)
// and the walk-through tilt, degrees.
extern float FlyAroundFieldOfView;
extern float WalkThroughFieldOfView;
extern float WalkViewTilt;

void SetSkyOffsetsFromHeading(DesignSettings* settings);
void SetupNavigationFrameForDadaraza();
// Null without settings. `sceneAfter`: the list the frame draws next, and nothing else (see
// DrawNavigationEnvironment).
DesignSettings* DrawSceneForNavigationForDadaraza(DesignSettings* settings, const RenderItem* sceneAfter = nullptr);
void SetRenderItemsViewModeForDadaraza(RenderItem* list);
// The ground of the interactive frames under the animator's profile: the relief also at the top
// navigation speed (untextured, plain colours), and the soil's walls along the grid's border
// whenever the design has a grid, even one at height 0.
void CompileTerrainListForDadaraza();
void CompileGroundSkirtListForDadaraza(const RenderItem* sceneAfter = nullptr);
// One whole frame: the set-up, the scene from its compiled list, presented.
void RenderCompiledFrameForDadaraza();
// The interactive scene's sky: its list and quad, untextured for a palette reference (coloured by
// the entry), a custom sky not cut by its alpha, the depth test on after it in every style.
void CompileSkyBackgroundListForDadaraza();
// Faces textured by coordinates generated from their object coordinates: a door's, window's or
// skylight's parts (sizes from its data) and a model object's faces (sizes from the texture's
// info), by the animator's factors of the sizes: a trim's size / 18 up to 18 and 18 / size above,
// every other size 18 / size, a size of 0 leaving the factor at 1.
float AnimatorTexturePlaneFactor(int32_t size, bool trim);
void DrawTexturedPolygonsForDadaraza(RenderItem* item, int16_t allowKind134);
void DrawTexturedPolygonsWithSizeForDadaraza(RenderItem* item, int16_t allowKind134);
// Imported meshes: textured by generated coordinates on the plane across each triangle's thinnest
// extent, custom textures sized 100 when their info gives none; or by their own coordinates.
void DrawMeshFacesGeneratedUvCompiledForDadaraza(RenderItem* item);
void DrawMeshFacesExplicitUvCompiledForDadaraza(RenderItem* item);
// The general item (in the wireframe drawn as the filled styles are, edge mode only in the
// hidden-line style), a plant's panel (textured in every mode and style, hidden by the
// see-through mode) and an image panel (in the wireframe too).
void DrawItemFacesCompiledForDadaraza(RenderItem* item, int16_t allowKind134);
void DrawPlantBillboardCompiledForDadaraza(RenderItem* item);
void DrawImageItemCompiledForDadaraza(RenderItem* item);
