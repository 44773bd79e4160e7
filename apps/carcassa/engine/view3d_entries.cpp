#include "apps/carcassa/engine/view3d_entries.h"

#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/program/carcassa_profile.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/program/program_profile.h"
#include "plan/plan_view.h"
#include "services/status_bar.h"
#include "view3d/compiled_scene.h"
#include "view3d/design_model.h"
#include "view3d/environment_lists.h"
#include "view3d/final_passes.h"
#include "view3d/interactive_frame.h"
#include "view3d/outline_solids.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/terrain_cutters.h"
#include "view3d/terrain_grid_rebuild.h"
#include "view3d/terrain_surface.h"
#include "window3d/cutaway_slider.h"
#include "window3d/navigation.h"
#include "window3d/photo_render.h"
#include "window3d/render_window.h"
#include "window3d/render_window_services.h"

uint8_t CabinetArrowKeyNavigation = 0;
float CabinetFlyAroundFieldOfView = 38.0f;
float CabinetOtherFieldOfView = 45.0f;

float CabinetOrbitHeight() {
  ComputeCabinetHeight();
  const float height = CabinetViewHeight >= 1.0f ? CabinetViewHeight : 48.0f;
  return height / 2;
}

namespace {

// The mouse drag's rows by speed level 6 to 10, then every other level: forward and turn
// divisors, the divisor of both in fly-around with the arrow keys, the eye height and fly
// distance steps, and the smoothing divisor.
constexpr View3DProfile::MouseDragSpeedRow kCabinetDragRows[] = {
    {20, 50, 10, 1, 1, 10}, {10, 30, 6, 3, 10, 6}, {2, 15, 3, 6, 30, 2},
    {1, 10, 3, 10, 35, 1},  {1, 5, 3, 10, 35, 1},  {3, 20, 3, 5, 25, 3}};
// The arrow-key walk's base step, acceleration per pass and edge turn by the same levels.
constexpr View3DProfile::ArrowWalkRow kCabinetArrowWalkRows[] = {
    {0.5f, 0.01f, 0.25f}, {1, 0.05f, 0.5f}, {2, 0.1f, 0.75f}, {4, 0.5f, 1}, {8, 1, 1.25f}, {1, 0.0001f, 0.5f}};

}  // namespace

void PutCabinetView3DSwitches(ProgramProfile& p) {
  // The rebuild: no busy cursor, animation or Escape; a deck once, not again lowered; a wall's
  // first part alone in its own step; a fixture marks its parts, not its parent; no wall
  // overlay faces; and no busy tick for each item added.
  p.view3d.rebuildShowsProgress = false;
  p.view3d.deckLoweredCopy = false;
  p.view3d.wallBuildsEveryPart = false;
  p.view3d.fixtureMarksParent = false;
  p.view3d.wallOverlayFaces = false;
  p.view3d.renderItemsTickBusy = false;
  // The navigation: Carcassa's speed tables, no aerial camera (a design in mode 3 walks), no
  // camera marker on the plan and the arrow-key switch kept for the process.
  p.view3d.mouseDragRows = kCabinetDragRows;
  p.view3d.arrowWalkRows = kCabinetArrowWalkRows;
  p.view3d.aerialCamera = false;
  p.view3d.aerialModeWalks = true;
  p.view3d.planViewpointMarker = false;
  p.view3d.arrowKeySwitch = &CabinetArrowKeyNavigation;
  p.view3d.navigationLoop = NavigateByMouseDragForCabinet;
  // The fly-around circles the middle of the cabinet's height; the field of view is the
  // process's pair, one for the fly-around and one for every other mode.
  p.view3d.orbitHeightStep = CabinetOrbitHeight;
  p.view3d.flyAroundFieldOfView = &CabinetFlyAroundFieldOfView;
  p.view3d.walkFieldOfView = &CabinetOtherFieldOfView;
  p.view3d.flyPitchMin = 5.0f;
  p.view3d.flyPitchMax = 25.0f;
  // The final render: a stored pass count brought to one of the jitter tables, the finished
  // frame presented and an interrupted one never (the last picture stays).
  p.view3d.passCountsToTables = true;
  // A mouse press (the program's render poll) stops the final and plant passes before their next
  // item, once the items added since the last finished pass were drawn.
  p.view3d.finalPassesPollEachItem = true;
  // A cut-out's side of the eye is tested in every mode but the fly-around.
  p.view3d.cutoutEyeTestWhileWalking = false;
  p.view3d.finalFramePresents = true;
  p.view3d.interruptedFramesPresented = false;
  p.view3d.reflectionsEveryFrame = false;
  // The light and shadow render: its bar bare in the frame's status bar, its time in the status
  // bar alone; a stopped render keeps the passes it finished on screen.
  p.view3d.photoRenderProgressTick = TickRenderProgressForCabinet;
  p.view3d.photoRenderTimingToPreferences = false;
  p.frame.finalProgressBareBar = true;
  p.view3d.stoppedPhotoRenderDrawnPlainly = false;
  // Its press is read before every pixel of the light passes and the sun test, and not while the
  // render items are made again or the render window is made.
  p.view3d.photoRenderPollsEachPixel = true;
  p.view3d.renderCancelWaitsWhileBusy = true;
  // An image panel's picture is loaded whatever its texture id, read as a BMP alone (another
  // kind converted first), with no placeholder when it cannot be read.
  p.view3d.panelPicturesOfAnyId = true;
  p.view3d.panelPicturesAsBmpAlone = true;
  // Plant pictures are read from their own path alone; a built-in plant's is taken as 256 x 256
  // in the final render as in the interactive lists.
  p.view3d.plantPicturesAlone = true;
  // A wireframe plant without a wire picture (a custom plant's) is left out.
  p.view3d.wirePlantsWithoutPictureLeftOut = true;
  // "Reset Plan View" takes the working elevation from the working floor, as the animator's.
  p.plan.planResetElevationStep = SyncCurrentFloorElevation;
}

namespace {
struct AsCabinet {
  ScopedProgramProfile profile{CarcassaProfile()};
};
}  // namespace

void RebuildView3DIfVisibleForCabinet() {
  AsCabinet cabinet;
  RebuildDesign3D();
}

void PrepareFloor3DForCabinet(LayerRecord* floor) {
  AsCabinet cabinet;
  RebuildLayer3D(floor);
}

void RebuildObjectTree3DForCabinet(ObjectRecord* object) {
  AsCabinet cabinet;
  RebuildObjectTree3D(object);
}

void RebuildObject3DForCabinet(ObjectRecord* object) {
  AsCabinet cabinet;
  RebuildObject3D(object);
}

void UpdateObject3DForCabinet(ObjectRecord* object) {
  AsCabinet cabinet;
  UpdateObject3D(object);
}

bool RefitFloor3DForCabinet(ObjectRecord* object) {
  AsCabinet cabinet;
  return RefitFloor3D(object);
}

void BuildObjectFaces3DForCabinet(ObjectRecord* object) {
  AsCabinet cabinet;
  BuildOutlineSolid3D(object);
}

void BuildOutlineCapFace3DForCabinet(OutlinePoint* first, int32_t count, const RGB16& colour, int firstRow,
                                     ObjectRecord* object) {
  AsCabinet cabinet;
  BuildOutlineCapFace3D(first, count, colour, firstRow, object);
}

LRESULT RenderWindowProcForCabinet(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  AsCabinet cabinet;
  return RenderWindowProc(window, message, wParam, lParam);
}

void RenderSceneForCabinet() {
  AsCabinet cabinet;
  RenderScene();
}

void RenderAntialiasedFrameForCabinet() {
  AsCabinet cabinet;
  RenderAntialiasedFrame();
}

void SetupRenderFrameForCabinet() {
  AsCabinet cabinet;
  SetupRenderFrame();
}

void SetupRenderFrameCameraForCabinet(double fieldOfView, double aspect, double jitterX, double jitterY,
                                      double focus) {
  AsCabinet cabinet;
  SetupRenderFrameCamera(fieldOfView, aspect, jitterX, jitterY, focus);
}

void DrawSkyBackgroundForCabinet(int16_t jitter, int16_t pass) {
  AsCabinet cabinet;
  DrawSkyBackground(jitter, pass);
}

void SetupNavigationFrameForCabinet() {
  AsCabinet cabinet;
  SetupNavigationFrame();
}

void DrawSceneForNavigationForCabinet() {
  AsCabinet cabinet;
  if (ActiveDesign && ActiveDesign->settings) DrawNavigationEnvironment(ActiveDesign->settings, RenderItemList);
}

void CompileSkyListForCabinet() {
  AsCabinet cabinet;
  CompileSkyList();
}

void PutCabinetTerrainSwitches(ProgramProfile& p) {
  // The final frame's terrain patches are filled in the line styles too.
  p.view3d.terrainPatchesAlwaysFilled = true;
  // The interactive ground keeps the relief at the top movement speed.
  p.view3d.terrainListFlatAtTopSpeed = false;
  // The soil's walls follow the grid's border whenever there is a grid, flat or not.
  p.view3d.soilWallsFlatOverFlatGrid = false;
  // The flat ground takes the ground colour as it is, whatever the light and the daylight.
  p.view3d.flatGroundColourLit = false;
  // A ground drawing clears the marks of the floors' top-level cutters alone; a self-crossing
  // cutter takes part, and a closing edge's crossings are judged in whole units.
  p.view3d.terrainCutMarksTopLevelOnly = true;
  p.view3d.selfCrossingCuttersExcluded = false;
  p.view3d.closingEdgeEndsTruncated = true;
  // A cell size of 0 or less (a file can carry one) refuses the grid: flat ground. The render
  // window makes the grid when it is made.
  p.model.terrainCellWhenUnset = 0.0f;
  p.view3d.renderWindowCreated = RebuildTerrainHeightGridForCabinet;
}

namespace {
// A hidden 3D view rebuilds the whole model when it is shown again.
void MarkCabinetModelStale() { Design3DRebuildPending = true; }
}  // namespace

void RebuildTerrainHeightGridForCabinet() {
  AsCabinet cabinet;
  RebuildTerrainGridWhenShown(MarkCabinetModelStale);
}

void DrawTerrainSurfaceForCabinet() {
  AsCabinet cabinet;
  DrawTerrainSurface();
}

void DrawFlatGroundForCabinet() {
  AsCabinet cabinet;
  DrawFlatGround();
}

void DrawGroundSkirtForCabinet() {
  AsCabinet cabinet;
  DrawGroundSkirt();
}

void CompileTerrainListForCabinet() {
  AsCabinet cabinet;
  CompileTerrainList();
}

void CompileFlatGroundListForCabinet() {
  AsCabinet cabinet;
  CompileFlatGroundList();
}

void CompileGroundSkirtListForCabinet() {
  AsCabinet cabinet;
  CompileGroundSkirtList(RenderItemList);
}

void ClearTerrainCutoutMarksForCabinet() {
  AsCabinet cabinet;
  ClearTerrainCutoutMarks();
}

void MarkObjectTerrainCutoutForCabinet(ObjectRecord* object, LayerRecord* floor) {
  if (!ActiveDesign || !ActiveDesign->settings) return;
  AsCabinet cabinet;
  MarkObjectTerrainCutout(object, floor);
}

bool IsOutlineClosingEdgeClearForCabinet(const ObjectRecord* object) {
  AsCabinet cabinet;
  return ClosingEdgeIsClear(object);
}

int32_t FinalPassCountForCabinet(int32_t stored) {
  AsCabinet cabinet;
  return NormalisedPassCount(stored);
}

RenderItem* NewRenderItemForCabinet() {
  AsCabinet cabinet;
  return NewRenderItem();
}

RenderItem* AddRenderItemForCabinet(RenderItem* item, ObjectRecord* object) {
  if (!item || !object || !ActiveDesign || !ActiveDesign->settings) return nullptr;
  AsCabinet cabinet;
  AddRenderItem(item, object);
  return item;
}

void AdjustRenderItemHeightsForCabinet(RenderItem* item, ObjectRecord* owner) {
  if (!item || !owner || !ActiveDesign || !ActiveDesign->settings) return;
  AsCabinet cabinet;
  PlaceRenderItem(item, owner);
}

void DrawRenderItemsFinalForCabinet(RenderItem* list) {
  AsCabinet cabinet;
  DrawRenderItemsFinal(list);
}

void DrawRenderItemsCompiledForCabinet(RenderItem* list) {
  AsCabinet cabinet;
  DrawRenderItemsCompiled(list);
}

void DrawPlantItemsForCabinet(RenderItem* list) {
  AsCabinet cabinet;
  DrawPlantItemsFinal(list);
}

namespace {
// The loops work on the house's floors: a design without the first or the third changes nothing.
bool NavigationFloorsPresent() {
  return ActiveDesign && ActiveDesign->settings && FindLayerByName("First Floor") && FindLayerByName("Third Floor");
}
}  // namespace

void NavigateByMouseDragForCabinet() {
  if (!NavigationFloorsPresent()) return;
  AsCabinet cabinet;
  NavigateByMouseDrag();
}

void WalkWithArrowKeysForCabinet() {
  if (!NavigationFloorsPresent()) return;
  AsCabinet cabinet;
  WalkWithArrowKeys();
}

void PanViewWithArrowKeysForCabinet() {
  if (!NavigationFloorsPresent()) return;
  AsCabinet cabinet;
  PanViewWithArrowKeys(0);
}

void DragCutawaySliderForCabinet() {
  if (!NavigationFloorsPresent()) return;
  AsCabinet cabinet;
  DragCutawaySlider();
}

void RenderPhotoRealisticForCabinet() {
  AsCabinet cabinet;
  RenderPhotoRealistic();
}

void RenderLightPassesForCabinet(int32_t litFixtures) {
  AsCabinet cabinet;
  RenderLightPasses(litFixtures);
}

void BuildSunShadowMapForCabinet() {
  AsCabinet cabinet;
  BuildSunShadowMap();
}

void RenderBaseImageToBitmapForCabinet() {
  AsCabinet cabinet;
  RenderBaseImageToBitmap();
}

void RenderFinalImageToBitmapForCabinet() {
  AsCabinet cabinet;
  RenderFinalImageToBitmap();
}

void RenderMaskImageForCabinet() {
  AsCabinet cabinet;
  RenderMaskImage();
}

void TestSunShadowsForCabinet() {
  AsCabinet cabinet;
  ApplySunShadowTest();
}

void RenderLightShadowPassForCabinet(DesignSettings* s, float elevation, float x, float z, float pitch, float heading,
                                     bool orthographic, float fieldOfView, int32_t falloffCount, float intensity,
                                     int16_t lightKind) {
  AsCabinet cabinet;
  RenderLightShadowPass(s, elevation, x, z, pitch, heading, orthographic, fieldOfView, falloffCount, intensity,
                        lightKind);
}

int32_t CountLitFixturesForCabinet(int32_t sunTiles) {
  AsCabinet cabinet;
  return CountLightPasses(sunTiles);
}

void TickRenderProgressForCabinet() {
  if (!ActiveDesign || !ActiveDesign->settings) return;
  ++ProgressCount;
  DrawStatusProgressFromLeft(ProgressCount, ProgressTotal);
}

bool CheckRenderCancelForCabinet() {
  AsCabinet cabinet;
  return CheckRenderEscape();
}

void DrawRenderProgressForCabinet(int32_t done, int32_t total) {
  AsCabinet cabinet;
  ShowFinalRenderProgress(done, total);
}
