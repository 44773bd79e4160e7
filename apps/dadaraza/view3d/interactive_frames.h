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
