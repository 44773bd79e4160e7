/*
 * Lends the shared view3d drawing routines to the animator: a wrapper keeps a local AsAnimator
 * object alive around the call, or forwards through AsAnimatorCall, and the drawing happens in the
 * routine called. A frame runs set-up, environment, then items, through three separate entries or,
 * from the compiled list, in one call. The plane factor at the end is plain arithmetic and needs
 * no profile.
 */
#include "apps/animator/engine/interactive_frames.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "core/records/design.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "services/status_bar.h"
#include "view3d/compiled_scene.h"
#include "view3d/environment_lists.h"
#include "view3d/face_emitters.h"
#include "view3d/interactive_frame.h"
#include "view3d/plant_emitters.h"
#include "view3d/render_items.h"
#include "services/view_services.h"

float FlyAroundFieldOfView = 38.0f;
float WalkThroughFieldOfView = 45.0f;
float WalkViewTilt = 0.0f;

void CompileTerrainListForDadaraza() {
  AsAnimator animator;
  CompileTerrainList();
}

void CompileGroundSkirtListForDadaraza(const RenderItem* sceneAfter) {
  AsAnimator animator;
  CompileGroundSkirtList(sceneAfter);
}

void SetSkyOffsetsFromHeading(DesignSettings* settings) {
  AsAnimator animator;
  UpdateSkyTextureOffsets(settings);
}

void SetupNavigationFrameForDadaraza() {
  if (!ActiveDesign || !ActiveDesign->settings) return;
  AsAnimator animator;
  SetupNavigationFrame();
}

// Tests the settings passed in, not those of ActiveDesign as its neighbours do; a null result
// means nothing was drawn.
DesignSettings* DrawSceneForNavigationForDadaraza(DesignSettings* settings, const RenderItem* sceneAfter) {
  if (!settings) return nullptr;
  AsAnimator animator;
  DrawNavigationEnvironment(settings, sceneAfter);
  return settings;
}

void SetRenderItemsViewModeForDadaraza(RenderItem* list) {
  if (!list || !ActiveDesign || !ActiveDesign->settings) return;
  AsAnimator animator;
  DrawRenderItemsInStyle(list);
}

void RenderCompiledFrameForDadaraza() {
  DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!s) return;
  AsAnimator animator;
  // Written into the design's own settings, so the 8 outlasts this frame; it precedes the set-up
  // so that the whole frame sees it.
  if (s->finalQualityLevel == 0) s->finalQualityLevel = 8;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_APPSTARTING));
  ClearStatusBar();
  SetupNavigationFrame();
  // An empty list skips only the items: the frame is still presented and the cursor put back.
  if (RenderItemList) DrawRenderItemsCompiled(RenderItemList);
  PresentViewFrame();
  ResetStatusBars();
  SetCursor(previous);
}

// The interactive scene's sky and emitters.
void CompileSkyBackgroundListForDadaraza() { AsAnimatorCall(CompileSkyList); }
void DrawItemFacesCompiledForDadaraza(RenderItem* item, int16_t allowKind134) {
  AsAnimatorCall(DrawItemFacesCompiled, item, allowKind134);
}
void DrawPlantBillboardCompiledForDadaraza(RenderItem* item) { AsAnimatorCall(DrawPlantBillboardCompiled, item); }
void DrawImageItemCompiledForDadaraza(RenderItem* item) { AsAnimatorCall(DrawImageItemCompiled, item); }

// Imported meshes and the faces of generated coordinates.
void DrawMeshFacesGeneratedUvCompiledForDadaraza(RenderItem* item) {
  AsAnimatorCall(DrawMeshFacesGeneratedUvCompiled, item);
}
void DrawMeshFacesExplicitUvCompiledForDadaraza(RenderItem* item) {
  AsAnimatorCall(DrawMeshFacesExplicitUvCompiled, item);
}
void DrawTexturedPolygonsForDadaraza(RenderItem* item, int16_t allowKind134) {
  AsAnimatorCall(DrawTrimFacesCompiled, item, allowKind134);
}
void DrawTexturedPolygonsWithSizeForDadaraza(RenderItem* item, int16_t allowKind134) {
  AsAnimatorCall(DrawModelObjectFacesCompiled, item, allowKind134);
}

// Both trim formulas meet at 1 for size 18: a trim of 12 gives 0.67 and one of 36 gives 0.5, while
// a non-trim 12 gives 1.5.
float AnimatorTexturePlaneFactor(int32_t size, bool trim) {
  // A size below 0 (a value no data should hold) counts as 100, as the editor counts it.
  if (size < 0) size = 100;
  // Must come before the divisions: 0 would give a trim factor of 0 and otherwise divide by zero.
  if (size == 0) return 1.0f;
  if (trim && size <= 18) return float(size) / 18.0f;
  return 18.0f / float(size);
}
