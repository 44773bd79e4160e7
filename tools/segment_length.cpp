#include "tools/segment_length.h"

#include "core/records/design.h"
#include "core/records/selection.h"
#include "pages/segment_length_dialogs.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"

void ResizeSegmentTool(int32_t x, int32_t y) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings) return;
  float px = 0.0f, py = 0.0f, pz = 0.0f;
  SnapPoint(x, y, &px, &py, &pz, 1, &PlanToolDrag, 1);
  const ToolDragState& hit = PlanToolDrag;
  if (hit.hit && hit.object && hit.firstPoint && hit.secondPoint) {
    ShowSegmentLengthDialog(hit.object, hit.firstPoint, hit.secondPoint, 1);
    SetListSelection(design->firstFloor, 2, true);
    InvalidatePlanView();
  }
  ReleaseHeldCapture();
}
