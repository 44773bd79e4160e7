#include "tools/tool_dispatch.h"

#include "core/design.h"
#include "core/localisation.h"
#include "core/object.h"
#include "core/outline.h"
#include "core/selection.h"
#include "core/tool_state.h"
#include "files/undo_push.h"
#include "plan/plan_canvas.h"
#include "tools/plan_drag_protocol.h"
#include "tools/selection_marks_layer.h"
#include "view3d/render_items.h"

void (*ToolEventHandler)(const ToolEvent& event) = nullptr;

namespace {

constexpr int32_t kInsertPointTool = 7900;
constexpr int32_t kDeletePointTool = 7901;

// After a point edit changed the object: the plan, the 3D model, the modified flag and one
// undo step.
void PointEdited(ObjectRecord* object, const char* label) {
  InvalidatePlanView();
  UpdateObject3D(object);
  if (DesignSettings* s = ActiveSettings()) s->modified = 1;
  PushUndoState(LookupUiText(label));
}

// A press on an edge inserts a point there and selects it alone.
void InsertPoint() {
  const ToolDragState& d = PlanToolDrag;
  if (!d.edgeHit || !d.firstPoint || !d.secondPoint || !d.object) return;
  SetListSelection(ActiveDesign->workingFloor, 2, true);
  OutlinePoint* point = InsertPointOnEdge(d.object, d.firstPoint, true, POINT{d.clickX, d.clickY});
  if (!point) return;
  SetPointSelection(point, 1, true);
  PointEdited(d.object, "Insert Point");
}

// A press on a point removes it unless the object would keep too few (the model says why).
void RemovePoint() {
  ToolDragState& d = PlanToolDrag;
  if (!d.pointHit || !d.firstPoint || !d.object) return;
  if (!DeleteOutlinePoint(d.object, d.firstPoint, true)) return;
  d.firstPoint = nullptr;  // freed with the point
  DrawLayerSelectionMarks(ActiveDesign->workingFloor);
  PointEdited(d.object, "Remove Point");
}

}  // namespace

void DispatchToolEvent(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  if (!ActiveDesign || !ActiveSettings()) return;
  const int32_t tool = ActiveToolId;
  if (tool == -1) return;
  if (tool == kInsertPointTool || tool == kDeletePointTool) {
    if (phase != 1) return;
    if (tool == kInsertPointTool) InsertPoint();
    else RemovePoint();
    return;
  }
  if (ToolEventHandler) ToolEventHandler({windowX, windowY, x, y, z, phase, tool});
}
