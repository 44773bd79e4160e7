/*
 * Runs the engine's 3D drawers with Carcassa's profile in force. Each function hands its item and
 * one engine drawer to AsCabinet, which sets the profile for the length of that call, so callers
 * need not set it first.
 */
#include "apps/carcassa/engine/element_drawers.h"

#include "apps/carcassa/model/carcassa_profile.h"
#include "core/program/profile_scope.h"
#include "view3d/face_emitters.h"
#include "view3d/final_faces.h"
#include "view3d/image_panel_final.h"
#include "view3d/plant_emitters.h"

namespace {
// Runs one of the engine's drawers on the item under Carcassa's profile.
template <typename Draw>
void AsCabinet(RenderItem* item, Draw draw) {
  // A null item ends here, before the profile is touched and before an engine drawer sees it.
  if (!item) return;
  // Has to stay a named local: the profile scope must last until draw returns.
  ScopedProgramProfile cabinet(CarcassaProfile());
  draw(item);
}
}  // namespace

// Each element's final drawer beside its display-list emitter.
void DrawItemFacesImmediateForCabinet(RenderItem* item, int16_t excavation) {
  AsCabinet(item, [excavation](RenderItem* i) { DrawItemFacesImmediate(i, excavation); });
}
void DrawItemFacesCompiledForCabinet(RenderItem* item, int16_t excavation) {
  AsCabinet(item, [excavation](RenderItem* i) { DrawItemFacesCompiled(i, excavation); });
}
void DrawOutlineFacesImmediateForCabinet(RenderItem* item) {
  AsCabinet(item, [](RenderItem* i) { DrawOutlineFacesImmediate(i, 0); });
}
void DrawOutlineFacesCompiledForCabinet(RenderItem* item) {
  // The compiled outline goes through the engine's trim emitter, while its immediate partner uses
  // the outline drawer; both get a fixed 0 as second argument.
  AsCabinet(item, [](RenderItem* i) { DrawTrimFacesCompiled(i, 0); });
}
void DrawModelObjectFacesImmediateForCabinet(RenderItem* item) {
  AsCabinet(item, [](RenderItem* i) { DrawModelObjectFacesImmediate(i, 0); });
}
void DrawModelObjectFacesCompiledForCabinet(RenderItem* item) {
  AsCabinet(item, [](RenderItem* i) { DrawModelObjectFacesCompiled(i, 0); });
}
// These drawers take the item alone, so they are passed directly without a lambda.
void DrawPlantBillboardsForCabinet(RenderItem* item) { AsCabinet(item, DrawPlantBillboards); }
void DrawPlantBillboardsCompiledForCabinet(RenderItem* item) { AsCabinet(item, DrawPlantBillboardCompiled); }
void DrawImageItemImmediateForCabinet(RenderItem* item) { AsCabinet(item, DrawImagePanelFinal); }
void DrawImageItemCompiledForCabinet(RenderItem* item) { AsCabinet(item, DrawImageItemCompiled); }
