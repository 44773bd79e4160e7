// The selection commands of the Edit menu: select all, make everything selectable, deselect and
// lock.
#include "core/outline.h"
#include "core/selection.h"
#include "core/selection_filter.h"
#include "core/units.h"
#include "pages/properties_pane.h"
#include "plan/plan_buttons.h"
#include "plan/plan_view.h"
#include "shell/design_window.h"
#include "shell/frame_commands.h"
#include "shell/preferences.h"
#include "shell/status_readouts.h"
#include "shell/tool_groups.h"
#include "tools/tool_state.h"

namespace {

constexpr int kSelectAll = 5003;
constexpr int kMakeSelectable = 5004;
constexpr int kDeselectAndLock = 5005;
constexpr int32_t kResizeSegmentTool = 201;
constexpr int16_t kPlanViewCommand = 5149;
// A box coordinate this far out was never reached by any selected point.
constexpr float kUnreachedExtent = 30000.0f;

// Selects every object the user can see (the filter does not apply), shows the size of the
// selection and brings the panes up to date.
bool SelectAll(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (ActiveToolId == kResizeSegmentTool) RevertToSelectTool(1);
  SelectionFilterBypass = 1;
  if (GetCurrentViewCommand() == kPlanViewCommand)
    SelectAllShownObjects(context.firstFloor, 1, true);
  else
    SelectShownLayerObjects(context.workingFloor, 1, true);
  SelectionFilterBypass = 0;

  // min y, x, z, max y, x, z
  float box[6] = {kExtentUnset, kExtentUnset, kExtentUnset, -kExtentUnset, -kExtentUnset, -kExtentUnset};
  AccumulateLevelBoxExtents(context.firstFloor, true, box);
  bool empty = false;
  for (int axis = 0; axis < 3; ++axis)
    if (box[axis] >= kUnreachedExtent || box[axis + 3] <= -kUnreachedExtent) empty = true;
  if (empty) {
    ShowDimensionsInStatusBar(0, 0, 0);
  } else {
    const DesignSettings* s = context.settings;
    ShowDimensionsInStatusBar(PlanPointsToDesign(box[4] - box[1], s, 1), PlanPointsToDesign(box[5] - box[2], s, 1),
                              PlanPointsToDesign(box[3] - box[0], s, 1));
  }

  RefreshElevationPane(context.settings, context.firstFloor, true);
  if (ReadPropertiesManualUpdate()) {
    UpdatePropertiesPane(1);
  } else {
    const int32_t previous = CurrentToolGroup;
    CurrentToolGroup = 0;
    SwitchToolGroup(previous, 0);
  }
  UpdateSegmentIndicator();
  return true;
}

// 5004 makes every object of the shown floors selectable; 5005 deselects them and makes them
// unselectable.
bool SetSelectability(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  SetListSelection(context.firstFloor, LOWORD(wParam) == kMakeSelectable ? 4 : 5, true);
  return true;
}

}  // namespace

void RegisterEditCommands() {
  RegisterFrameCommands(kSelectAll, kSelectAll, SelectAll);
  RegisterFrameCommands(kMakeSelectable, kDeselectAndLock, SetSelectability);
}
