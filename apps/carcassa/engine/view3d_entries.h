// Carcassa's 3D view over the engine's: the rebuild of the cabinet's objects, the render window
// and its passes, the render items and the navigation loops, each the engine's routine run under
// Carcassa's profile. The profile holds every way Carcassa's view differs: no busy steps while
// building, a deck built once, a wall's first part alone, its own speed tables, no aerial camera
// (mode 3 walks), no plan camera marker, the arrow-key switch kept for the whole process, pass
// counts brought to the jitter tables and only finished frames presented.
#pragma once

#include <cstdint>

#include "apps/carcassa/model/piece_entries.h"
#include "core/program/profile/view3d.h"
#include "platform/wintypes.h"

struct DesignSettings;
struct LayerRecord;
struct ProgramProfile;
struct ObjectRecord;
struct OutlinePoint;
struct RenderItem;
struct RGB16;

// Carcassa's speed tables of the navigation: the mouse drag's rows by speed level and the
// arrow-key walk's.
const View3DProfile::MouseDragSpeedRow* CabinetMouseDragRows();
const View3DProfile::ArrowWalkRow* CabinetArrowWalkRows();

// The rebuild, gated by the 3D view: while it is hidden (or not made yet) every entry only marks
// the model stale, and showing the view rebuilds it once.
void RebuildView3DIfVisibleForCabinet();
void PrepareFloor3DForCabinet(LayerRecord* floor);
void RebuildObjectTree3DForCabinet(ObjectRecord* object);
// RebuildObject3DForCabinet, UpdateObject3DForCabinet and RefitFloor3DForCabinet: model/piece_entries.h.
void BuildObjectFaces3DForCabinet(ObjectRecord* object);
void BuildOutlineCapFace3DForCabinet(OutlinePoint* first, int32_t count, const RGB16& colour, int firstRow,
                                     ObjectRecord* object);

// The render window and its scene passes.
LRESULT RenderWindowProcForCabinet(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void RenderSceneForCabinet();
void RenderAntialiasedFrameForCabinet();
void SetupRenderFrameForCabinet();
void SetupRenderFrameCameraForCabinet(double fieldOfView, double aspect, double jitterX, double jitterY,
                                      double focus);
void DrawSkyBackgroundForCabinet(int16_t jitter, int16_t pass);
void SetupNavigationFrameForCabinet();
void DrawSceneForNavigationForCabinet();
void CompileSkyListForCabinet();
// The pass count a final render uses for a stored one: 4, 8, 15 or 24 (0 is 8).
int32_t FinalPassCountForCabinet(int32_t stored);

// The ground under the cabinet: the terrain height grid (heights only when the design carries
// topography; without a cell size of 1 or more, or without memory, no grid and flat ground), the
// final frame's terrain, flat ground and soil block, their display lists for the interactive
// frames (made at first use) and the clearing of the terrain-cut marks after a ground drawing.
void RebuildTerrainHeightGridForCabinet();
void DrawTerrainSurfaceForCabinet();
void DrawFlatGroundForCabinet();
void DrawGroundSkirtForCabinet();
void CompileTerrainListForCabinet();
void CompileFlatGroundListForCabinet();
void CompileGroundSkirtListForCabinet();
void ClearTerrainCutoutMarksForCabinet();
// The two terrain cut-out tests Carcassa's ground drawing runs: a cutter whose outline crosses
// itself is tested against the others like any other, and a crossing of an outline's closing
// edge is passed over when its whole-unit x or z is that of the ends on its side. Both need the
// active design's settings (the closing-edge test is false without them).
void MarkObjectTerrainCutoutForCabinet(ObjectRecord* object, LayerRecord* floor);
bool IsOutlineClosingEdgeClearForCabinet(const ObjectRecord* object);

// The render items and their drawing passes.
RenderItem* NewRenderItemForCabinet();
RenderItem* AddRenderItemForCabinet(RenderItem* item, ObjectRecord* object);
void AdjustRenderItemHeightsForCabinet(RenderItem* item, ObjectRecord* owner);
void DrawRenderItemsFinalForCabinet(RenderItem* list);
void DrawRenderItemsCompiledForCabinet(RenderItem* list);
void DrawPlantItemsForCabinet(RenderItem* list);

// The navigation loops of the render window and the cut-away slider.
void NavigateByMouseDragForCabinet();
void WalkWithArrowKeysForCabinet();
void PanViewWithArrowKeysForCabinet();
void DragCutawaySliderForCabinet();
// The arrow-key navigation switch, one for the whole process (off at start).
extern uint8_t CabinetArrowKeyNavigation;
// The field of view of the fly-around and of every other mode, degrees (38 and 45 at start; the
// field-of-view commands set the pair).
extern float CabinetFlyAroundFieldOfView;
extern float CabinetOtherFieldOfView;
// The height the fly-around circles above the orbit centre: half the cabinet's view height (24
// without a cabinet).
float CabinetOrbitHeight();

// The light and shadow render of the cabinet: the engine's, with a mouse press stopping it after
// the pass it is in, a bare progress bar in the frame's status bar and its time in the status bar
// only (the preferences file is never written).
void RenderPhotoRealisticForCabinet();
void RenderLightPassesForCabinet(int32_t litFixtures);
void BuildSunShadowMapForCabinet();
// The plain pictures of one light render (the base one, the lit one with its memory message, the
// mask), the sun's test of every camera pixel against the sun map, and one light view.
void RenderBaseImageToBitmapForCabinet();
void RenderFinalImageToBitmapForCabinet();
void RenderMaskImageForCabinet();
void TestSunShadowsForCabinet();
void RenderLightShadowPassForCabinet(DesignSettings* s, float elevation, float x, float z, float pitch, float heading,
                                     bool orthographic, float fieldOfView, int32_t falloffCount, float intensity,
                                     int16_t lightKind);
// The lit fixtures' light steps of the render to come; it sets the progress total (sun tiles at
// the given count per side).
int32_t CountLitFixturesForCabinet(int32_t sunTiles);
// One step of the light render's bar, and whether the render must stop.
void TickRenderProgressForCabinet();
bool CheckRenderCancelForCabinet();
// The final render's bar after item `done` of `total` (the items of one pass).
void DrawRenderProgressForCabinet(int32_t done, int32_t total);
