/*
 * Runs the shared zoom drag, setting topography and grid and leaving the other ReducedPlanParts as
 * constructed.
 */
#include "apps/animator/engine/plan_zoom_drag.h"

#include "plan/plan_view.h"
#include "tools/plan_zoom_drag.h"

void ZoomPlanByDragForDadaraza() {
  ReducedPlanParts parts;
  parts.topography = false;
  parts.grid = true;
  ZoomPlanByDrag(parts);
}
