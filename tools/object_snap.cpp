/*
 * Guards the point being built, then hit-tests the floors under the pointer with a private record
 * and passes a hit to the finder. The finder works on copies of x and z, so the caller's point
 * keeps its values.
 */
#include "tools/object_snap.h"

#include "core/design.h"
#include "core/plan_hits.h"
#include "core/tool_state.h"
#include "tools/tool_cleanup.h"


bool FindSnapPoint(const ToolDragState* hit, int32_t, int32_t, int32_t, LayerRecord* floors, float* outX,
                   float* outZ) {
  if (!hit || !floors || !outX || !outZ || !hit->hit) return false;
  return false;
}

void ApplyObjectSnap(int32_t windowX, int32_t windowY, float* x, float* y, float* z, bool allowSnap,
                     const ToolDragState*, bool) {
  if (!ActiveDesign || !x || !y || !z) return;
  if (!allowSnap || ActiveSnapMode == -1 || ActiveToolId == -1) return;
  LayerRecord* floors = ActiveDesign->firstFloor;
  if (!floors || ActiveSnapMode == kNoSnapMode) return;
  ToolDragState record{};
  // Set before the hit test, which is given no other coordinates.
  record.clickX = windowX, record.clickY = windowY;
  record.hit = HitTestObjectsOnLayers(floors, &record, false, nullptr, 0) ? 1 : 0;
  float px = *x, pz = *z;
  // A found point replaces the one being built once the finders land; none finds one yet.
  if (record.hit) FindSnapPoint(&record, windowX, windowY, ActiveSnapMode, floors, &px, &pz);
}
