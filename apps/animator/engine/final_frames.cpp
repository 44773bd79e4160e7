/*
 * Puts the animator's profile around the shared render driver, passes and face drawing, so the
 * same drawing code follows the animator's rules. Most functions only forward, through a scoped
 * AsAnimator object or the one-line AsAnimatorCall. The final item pass and the plant pass also
 * clear InterruptChecksSuspended, state they share with the interrupt polling, and the plant
 * shadow chooses its matrix here.
 */
#include "apps/animator/engine/final_frames.h"

#include <algorithm>

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/engine/render_progress.h"
#include "services/input_polling.h"
#include "view3d/compiled_scene.h"
#include "view3d/final_faces.h"
#include "view3d/final_passes.h"
#include "view3d/image_panel_final.h"
#include "view3d/light_glows.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/terrain_grid_objects.h"
#include "view3d/terrain_surface.h"
#include "window3d/render_window.h"

void RenderSceneForAddOns() {
  // The object needs its name: an unnamed temporary would be destroyed at the semicolon, before
  // the call below it runs.
  AsAnimator animator;
  RenderScene();
}

void RenderAntialiasedFrameForAddOns() {
  AsAnimator animator;
  RenderAntialiasedFrame();
}

void SetupRenderFrameForDadaraza() {
  AsAnimator animator;
  SetupRenderFrame();
}

void SetupRenderFrameCameraForDadaraza(double fieldOfView, double aspect, double jitterX, double jitterY,
                                       double focus) {
  AsAnimator animator;
  SetupRenderFrameCamera(fieldOfView, aspect, jitterX, jitterY, focus);
}

int SwapRenderBuffersForDadaraza() {
  AsAnimator animator;
  // The return value is computed before the local object is destroyed, so the whole swap still
  // runs under the animator's profile.
  return SwapRenderBuffers();
}

void DrawRenderItemsFinalForDadaraza(RenderItem* list) {
  {
    AsAnimator animator;
    DrawRenderItemsFinal(list);
  }
  // A suspension lasts for one pass: a caller that wants the next one undisturbed has to set the
  // flag again before it.
  InterruptChecksSuspended = 0;
}

void DrawRenderItemsCompiledForDadaraza(RenderItem* list) {
  AsAnimator animator;
  DrawRenderItemsCompiled(list);
}

// The second argument is accepted but ignored; the shared function takes the list alone.
void DrawFloorsWithCutoutsForDadaraza(RenderItem* list, uint8_t) {
  AsAnimator animator;
  DrawFloorsWithCutouts(list);
}

void DrawMaskedFillItemsForDadaraza(RenderItem* list) {
  AsAnimator animator;
  DrawMaskedSurfaces(list);
}

void DrawLevelMatchedItemsForDadaraza(RenderItem* list, uint8_t compiled) {
  AsAnimator animator;
  DrawCustomCeilings(list, compiled);
}

void DrawPlantItemsFinalForDadaraza(RenderItem* list) {
  // The mouse is tested once, before the list, so a held button skips the whole pass. With the
  // suspended flag at 1 and a button down, the plants are drawn and the flag drops to 0; a second
  // call with the button still down draws nothing and sets RenderInterrupted, unless an image is
  // being captured.
  if (!InterruptChecksSuspended && !ImageCaptureActive && AnyMouseButtonDown()) {
    RenderInterrupted = 1;
  } else {
    AsAnimator animator;
    DrawPlantItemsFinal(list);
  }
  InterruptChecksSuspended = 0;
}

void DrawPlantBillboardsForAddOns(RenderItem* item) {
  AsAnimator animator;
  DrawPlantBillboards(item);
}

double GroundShadowMatrix[16] = {};

void DrawPlantShadowBillboard(RenderItem* item) {
  static constexpr float kNewDesignPlantShadowOpacity = 0.25f;
  // One non-zero entry is enough to count as a projection. With all sixteen at zero a null pointer
  // is passed instead, because multiplying by a zero matrix would collapse every vertex.
  const bool any = std::any_of(GroundShadowMatrix, GroundShadowMatrix + 16, [](double v) { return v != 0.0; });
  AsAnimator animator;
  DrawPlantShadow(item, any ? GroundShadowMatrix : nullptr, kNewDesignPlantShadowOpacity);
}

void FreeRenderItemForDadaraza(RenderItem* item) {
  AsAnimator animator;
  FreeRenderItem(item);
}

void DrawItemFacesImmediateForDadaraza(RenderItem* item, int16_t includeExcavation) {
  AsAnimator animator;
  DrawItemFacesImmediate(item, includeExcavation);
}

void DrawOutlineFacesImmediateForDadaraza(RenderItem* item, int16_t includeExcavation) {
  AsAnimatorCall(DrawOutlineFacesImmediate, item, includeExcavation);
}
void DrawModelObjectFacesImmediateForDadaraza(RenderItem* item, int16_t includeExcavation) {
  AsAnimatorCall(DrawModelObjectFacesImmediate, item, includeExcavation);
}
void DrawMeshFacesGeneratedUvForDadaraza(RenderItem* item) { AsAnimatorCall(DrawMeshFacesGeneratedUv, item); }
void DrawMeshFacesExplicitUvForDadaraza(RenderItem* item) { AsAnimatorCall(DrawMeshFacesExplicitUv, item); }
void DrawImageItemImmediateForDadaraza(RenderItem* item) { AsAnimatorCall(DrawImagePanelFinal, item); }

void DrawGroundSkirtForDadaraza() {
  AsAnimator animator;
  DrawGroundSkirt();
}

void DrawSkyBackgroundForDadaraza(int16_t jitter, int16_t pass) {
  AsAnimator animator;
  DrawSkyBackground(jitter, pass);
}

// The ground, the topography meshes and the glows of the render passes.
void DrawTerrainSurfaceForDadaraza() { AsAnimatorCall(DrawTerrainSurface); }
void DrawFlatGroundForDadaraza() { AsAnimatorCall(DrawFlatGround); }
void DrawTerrainMeshForDadaraza(RenderItem* item, int16_t unused) { AsAnimatorCall(DrawTerrainMesh, item, unused); }
int DrawLightGlowEffectsForAddOns(RenderItem* list) {
  // The result is 0 whatever was drawn, so callers can't learn from it whether any glow appeared.
  AsAnimatorCall(DrawLightGlowEffects, list);
  return 0;
}
