/*
 * Puts the plan editor back on its select tool by updating the shared active tool id and tool
 * button, then the window class cursors. Whether an unforced call does anything is settled first,
 * from the running profile's ranges or, when it has none, the built-in table. The id the call
 * started with is kept throughout, because the last step depends on the tool being left.
 */
#include "plan/tool_revert.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/profile/model.h"
#include "core/program/profile/plan.h"
#include "core/program/tool_state.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/tool_button_panes.h"
#include "services/view3d_window.h"

#include <initializer_list>

bool IsPointMarkerTool(int32_t tool) { return tool == CurrentModelProfile().pointMarkerTool; }

bool ToolStaysActive(int32_t t) {
  // Both ends of a range count, so a lone tool is written as a pair of equal ids: {406, 406}
  // matches 406 but neither 405 nor 407.
  static const int32_t kRanges[][2] = {{kToolSelect, kToolZoom},
                                       {kToolViewpoint, kToolViewpoint},
                                       {kToolDimensionZeroOffset, kToolDimensionLeader},
                                       {kToolWalkAnimated, kToolAerialView},
                                       {406, 406},
                                       {kToolWallExterior, kToolWallInteriorLength},
                                       {kToolWallBreak, kToolWindow},
                                       {kToolAccessories, kToolAccessories},
                                       {kToolCasedOpening, kToolCasedOpening},
                                       {kToolElecReceptacle110, kToolElecThermostat},
                                       {kToolPlumbHoseBib, kToolPlumbGasBib},
                                       {kToolPlumbToilet, kToolPlumbSinkOval},
                                       {kToolRoofFourPoint, kToolRoofThreePoint},
                                       {kToolRoofSkylight, kToolRoofSkylight},
                                       {kToolHvacDuct, kToolHvacReturn},
                                       {kToolHvacBaseboardHeater, kToolHvacBaseboardHeater},
                                       {kToolLandFence, kToolLandGate},
                                       {kToolCadRectangle, kToolCadCurve}};
  for (const auto& r : kRanges)
    if (t >= r[0] && t <= r[1]) return true;
  return false;
}

namespace {

// Whether the tool stays without force, by the running program's list.
bool KeptWithoutForce(int32_t t) {
  const PlanProfile& profile = CurrentPlanProfile();
  // A null list selects the built-in table, while a non-null list with a count of 0 keeps no tool,
  // so every unforced revert goes ahead.
  if (!profile.keptTools) return ToolStaysActive(t);
  for (size_t i = 0; i < profile.keptToolCount; ++i)
    if (t >= profile.keptTools[i].first && t <= profile.keptTools[i].last) return true;
  return false;
}

}  // namespace

bool RevertToSelectTool(int32_t force) {
  if (!ActiveToolButton) return false;
  // Read before ActiveToolId is overwritten; the marker test at the end needs the old tool.
  const int32_t entry = ActiveToolId;
  if (!force && KeptWithoutForce(entry)) return false;
  const int32_t selectTool = CurrentPlanProfile().selectTool;
  // The tool changes before the buttons are redrawn: a button shows itself pressed by the tool.
  ActiveToolId = selectTool;
  // Without a button for the select tool, ActiveToolButton stays as it was, but the tool id and
  // cursors still change.
  if (HWND select = ToolButtonOf(selectTool)) {
    HWND before = ActiveToolButton;
    ActiveToolButton = select;
    for (HWND b : {before, select}) {
      // The earlier button may be a window that has since been destroyed.
      if (b && IsWindow(b)) {
        InvalidateRect(b, nullptr, TRUE);
        // Paints at once instead of waiting for the message queue to run dry.
        UpdateWindow(b);
      }
    }
  }
  const PlanProfile& profile = CurrentPlanProfile();
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  // The arrow remains the fallback when there are no settings, the marker is off or the named
  // cursor is not found.
  HCURSOR plan = arrow;
  // A program that hides the cursor under its snap marker keeps it hidden while the marker shows.
  if (const char* hidden = profile.selectCursorWithSnapMarker) {
    const DesignSettings* s = ActiveSettings();
    if (s && s->crossHairsShown)
      if (HCURSOR named = FindProgramCursor(hidden)) plan = named;
  }
  // This changes the window class, so it reaches every window of that class.
  if (ActivePlanCanvas) SetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(plan));
  if (View3DWindow && profile.selectResets3DCursor)
    SetClassLongPtr(View3DWindow, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(arrow));
  if (IsPointMarkerTool(entry)) InvalidatePlanView();
  return true;
}
