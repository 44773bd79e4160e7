/*
 * Runs the engine's shared 3D routines with Carcassa's settings in force. Almost every entry makes
 * a local AsCabinet, which installs the profile for the length of the call, and then passes its
 * arguments straight on, so behaviour is changed in the profile or the engine and seldom here.
 * Entries that need a design, its settings or the house's floors test for them first and return
 * without effect when they are missing. The navigation state and speed tables kept here belong to
 * the process and not to a design.
 */
#include "apps/carcassa/engine/view3d_entries.h"

#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/carcassa_profile.h"
#include "core/records/design.h"
#include "core/records/layer.h"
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

// Under Carcassa's profile SetArrowKeyNavigation writes this byte and ArrowKeyNavigation ignores
// the design's own ArrowKeyMode.
uint8_t CabinetArrowKeyNavigation = 0;
// Used when viewingMethod is 2; other modes take the next value. Opening another design does not
// reset either one, which is why the tests set both back before each run.
float CabinetFlyAroundFieldOfView = 38.0f;
float CabinetOtherFieldOfView = 45.0f;

float CabinetOrbitHeight() {
  // Refreshes CabinetViewHeight, so it has to come before the read below. A height of 36 gives 18;
  // anything under 1 counts as no cabinet and takes 48, which gives 24.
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

// Hands out the bare table without a length, so the six rows and their order are part of the
// contract: level 6 is row 0, level 10 is row 4 and any other level is row 5. Level 8 therefore
// reads row 2, with forward divisor 2 and turn divisor 15.
const View3DProfile::MouseDragSpeedRow* CabinetMouseDragRows() { return kCabinetDragRows; }
const View3DProfile::ArrowWalkRow* CabinetArrowWalkRows() { return kCabinetArrowWalkRows; }

namespace {
// Scope guard for the profile. It must be a named local: an unnamed temporary would end at its
// semicolon, before the engine call. In entries that return a value, the result is worked out
// before the guard is destroyed.
struct AsCabinet {
  ScopedProgramProfile profile{CarcassaProfile()};
};
}  // namespace

// Has no visibility test of its own; the engine routine asks the view's host. While the view is
// hidden, Design3DRebuildPending stays set and no items are made.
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

// With the view shown, only this object's items are replaced; those of other objects keep their
// address and revision.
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

// The profile is put in force for each message separately; between messages the earlier one
// applies again.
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
  // The environment is drawn from the design's settings, so without them the frame gets nothing
  // from this call.
  if (ActiveDesign && ActiveDesign->settings) DrawNavigationEnvironment(ActiveDesign->settings, RenderItemList);
}

void CompileSkyListForCabinet() {
  AsCabinet cabinet;
  CompileSkyList();
}

namespace {
// A hidden 3D view rebuilds the whole model when it is shown again.
void MarkCabinetModelStale() { Design3DRebuildPending = true; }
}  // namespace

// The engine receives the stale-marking step as a callback. The topography reader's failure step
// clears TerrainGridPresent before calling this, so that the new grid is made without terrain
// heights.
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

// Needs no guard like the one above, because the engine's test itself answers false without
// settings.
bool IsOutlineClosingEdgeClearForCabinet(const ObjectRecord* object) {
  AsCabinet cabinet;
  return ClosingEdgeIsClear(object);
}

// Picks the nearest table size: 11 becomes 8, 12 becomes 15, 19 stays with 15 and 20 becomes 24. A
// tie goes down, so 6 becomes 4. Zero is a case of its own and gives 8, not 4.
int32_t FinalPassCountForCabinet(int32_t stored) {
  AsCabinet cabinet;
  return NormalisedPassCount(stored);
}

RenderItem* NewRenderItemForCabinet() {
  AsCabinet cabinet;
  return NewRenderItem();
}

RenderItem* AddRenderItemForCabinet(RenderItem* item, ObjectRecord* object) {
  // A null result means the item never reached the engine, so the caller still has it to deal
  // with; otherwise the same pointer comes back.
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
  // The tests run left to right, so settings are read only once a design is known to exist. Floors
  // are found by name, and the second floor is not required.
  return ActiveDesign && ActiveDesign->settings && FindLayerByName("First Floor") && FindLayerByName("Third Floor");
}
}  // namespace

void NavigateByMouseDragForCabinet() {
  // Tested before any engine code runs, so a refused press leaves even the cursor as it was.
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

// Elevation comes before x and z, and pitch before heading. All are plain floats, so swapped
// arguments would still compile.
void RenderLightShadowPassForCabinet(DesignSettings* s, float elevation, float x, float z, float pitch, float heading,
                                     bool orthographic, float fieldOfView, int32_t falloffCount, float intensity,
                                     int16_t lightKind) {
  AsCabinet cabinet;
  RenderLightShadowPass(s, elevation, x, z, pitch, heading, orthographic, fieldOfView, falloffCount, intensity,
                        lightKind);
}

// Call this before the first progress step: it sets the total that TickRenderProgressForCabinet
// divides the bar by.
int32_t CountLitFixturesForCabinet(int32_t sunTiles) {
  AsCabinet cabinet;
  return CountLightPasses(sunTiles);
}

void TickRenderProgressForCabinet() {
  if (!ActiveDesign || !ActiveDesign->settings) return;
  // Counting comes before drawing, so the first call shows 1 and not 0; with a total of 40 the
  // fifth call draws 5 of 40.
  ++ProgressCount;
  DrawStatusProgressFromLeft(ProgressCount, ProgressTotal);
}

bool CheckRenderCancelForCabinet() {
  AsCabinet cabinet;
  return CheckRenderEscape();
}

// Takes its position from the caller and does not use the shared ProgressCount and ProgressTotal
// of the light render.
void DrawRenderProgressForCabinet(int32_t done, int32_t total) {
  AsCabinet cabinet;
  ShowFinalRenderProgress(done, total);
}
