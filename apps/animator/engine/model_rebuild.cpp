/*
 * Runs the shared 3D builders with an AsAnimator object alive during the call, so they work under
 * the animator's profile. Freed ground is handled in two steps: a flag notes it, and a later call
 * clears the flag and rebuilds the view.
 */
#include "apps/animator/engine/model_rebuild.h"

#include "apps/animator/engine/terrain_height_grid.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "builders/staircase_builder.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/view3d_window.h"
#include "view3d/design_model.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"

bool& View3DStale() { return Design3DRebuildPending; }

void RebuildView3DIfVisible() {
  AsAnimator animator;
  // The ground first: zeroed, then raised and lowered by the topography and slopes.
  RebuildTerrainHeightGrid();
  // Must follow the reset above, which would wipe these heights, and precede the model, whose
  // faces stand on this ground.
  FillTerrainHeightGridFromObjects();
  RebuildDesign3D();
}

namespace {
// One flag for the whole command: three ground objects freed before it ends still give one
// rebuild.
bool GroundFreed = false;
}

void AfterObjectFreedForDadaraza(int16_t kind) {
  if (kind == ObjectKind::Topography || kind == ObjectKind::SlopeLot || kind == ObjectKind::SlopeSection)
    GroundFreed = true;
}

void RebuildIfGroundFreed() {
  if (!GroundFreed) return;
  // Cleared before the design is checked, so a request left by a closed design is dropped, not
  // carried into the next.
  GroundFreed = false;
  if (ActiveDesign && ActiveSettings()) RebuildView3DIfVisible();
}

void UpdateObject3DForAddOns(ObjectRecord* object) {
  AsAnimator animator;
  UpdateObject3D(object);
}

bool FreeObjectRenderItemsForAddOns(ObjectRecord* object) {
  AsAnimator animator;
  return FreeObjectRenderItems(object);
}

void FreeAllRenderItemsForAddOns() {
  AsAnimator animator;
  FreeAllRenderItems();
}

void RedrawRenderWindow() { RequestViewRedraw(); }

void RebuildLayer3DForDadaraza(LayerRecord* floor) {
  AsAnimator animator;
  RebuildLayer3D(floor);
}

void RebuildObjectTree3DForDadaraza(ObjectRecord* object) {
  AsAnimator animator;
  RebuildObjectTree3D(object);
}

void RebuildObject3DForDadaraza(ObjectRecord* object) {
  AsAnimator animator;
  RebuildObject3D(object);
}

void BuildOutlineObject3DForDadaraza(ObjectRecord* object) {
  AsAnimator animator;
  BuildOutlineSolid3D(object);
}

void BuildMeshGroup3DForDadaraza(ObjectRecord* group) {
  AsAnimator animator;
  BuildMeshRenderItems3D(group);
}

void SetBuildPhaseForDadaraza(bool framing) {
  DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!s) return;
  AsAnimator animator;
  // The titles are the program's own, in every language.
  if (ViewFrameWindow)
    SetWindowText(ViewFrameWindow, framing ? "Tarvo Vivascope (Framing Phase)" : "Tarvo Vivascope (Completion Phase)");
  // Written before the rebuilds below, because the stairs and the model take their form from the
  // phase.
  s->FramingPhase = framing ? 1 : 0;
  RebuildStaircasesOfAllLevels(ActiveDesign->firstFloor);
  RebuildView3DIfVisible();
  RedrawRenderWindow();
  // Set even when the phase was already the one asked for.
  s->modified = 1;
}
