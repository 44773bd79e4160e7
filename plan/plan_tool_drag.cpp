/*
 * Runs one whole mouse gesture of the active plan tool, from press to release, and then decides
 * whether it leaves an undo step and under which name. RunPlanToolDrag does not return until the
 * buttons are up. It hands the press, each polled move and the release to the plan's mouse
 * handlers, which share the gesture's outcome through globals such as PlanToolDrag and
 * FilletApplied. Only after the release is that outcome read: ToolUndoEntryOf gives the rule and
 * name for a tool id, and ToolUndoLabel applies the rule to what happened.
 */
#include "plan/plan_tool_drag.h"

#include "core/design.h"
#include "core/localisation.h"
#include "core/object.h"
#include "core/tool_state.h"
#include "files/undo_push.h"
#include "platform/ui/ui.h"
#include "shell/input_polling.h"
#include "tools/plan_drag_protocol.h"
#include "tools/segment_length.h"

#include <cstring>

namespace {

// The one tool that RunPlanToolDrag finishes without entering its move loop.
constexpr int32_t kResizeSegmentTool = 201;
// One space rather than null, because a null label means that no step is recorded. RecordUndoStep
// recognises it by content, not by address.
constexpr const char* kBlankLabel = " ";

// Both ends of the id range are inclusive, so {7050, 7051} gives two tools one name. The lookup
// takes the first row that matches, so an overlapping row further down would have no effect for
// the shared ids.
struct LabelRow {
  int32_t first, last;
  const char* label;
};

// The tools whose every gesture is one step under their own name.
constexpr LabelRow kToolLabels[] = {
    {206, 206, "Multi-Line Text Tool"},
    {207, 207, "Rotated Text Tool"},
    {208, 208, "Dimension Wall Tool"},
    {209, 209, "Dimension Tool"},
    {210, 210, "Offset Dimension Tool"},
    {211, 211, "Length Dimension Tool"},
    {212, 212, "Diameter Dimension Tool"},
    {213, 213, "Leader Dimension Tool"},
    {7000, 7000, "Foundation Perimeter Tool"},
    {7001, 7001, "Stiffener Beam Tool"},
    {7002, 7002, "Foundation Pier Tool"},
    {7003, 7003, "Post-Tension Strand Tool"},
    {7004, 7004, "Foundation Slope Tool"},
    {7050, 7051, "Exterior Wall Tool"},
    {7052, 7053, "Interior Wall Tool"},
    {7054, 7054, "Curved Wall Tool"},
    {7055, 7055, "Bay Wall Tool"},
    {7056, 7056, "Wall Break Tool"},
    {7057, 7057, "Door Tool"},
    {7058, 7058, "Window Tool"},
    {7059, 7059, "Straight Stairway Tool"},
    {7060, 7060, "Curved Stairway Tool"},
    {7061, 7061, "Straight Railing Tool"},
    {7062, 7062, "Curved Railing Tool"},
    {7063, 7063, "Floor Tool"},
    {7064, 7064, "Floor Cutout Tool"},
    {7065, 7065, "Accessory Tool"},
    {7067, 7067, "Cased Opening Tool"},
    {7100, 7101, "110v Receptacle Tool"},
    {7102, 7102, "110v Floor/Ceiling Receptacle Tool"},
    {7103, 7103, "220v Receptacle Tool"},
    {7104, 7104, "220v Floor/Ceiling Receptacle Tool"},
    {7105, 7105, "Switch Tool"},
    {7106, 7106, "3/4/5-Way Switch Tool"},
    {7107, 7107, "Dimmer/Weather Proof Switch Tool"},
    {7108, 7108, "Switch Connector Tool"},
    {7109, 7109, "Fixture Light Tool"},
    {7110, 7110, "Flood Light Tool"},
    {7111, 7111, "Ceiling Fan Tool"},
    {7112, 7112, "Cable Outlet Tool"},
    {7113, 7113, "Phone Outlet Tool"},
    {7114, 7114, "Smoke Detector Tool"},
    {7115, 7115, "Thermostat Tool"},
    {7200, 7200, "Hose Bib Tool"},
    {7201, 7201, "Gas Bib Tool"},
    {7202, 7202, "Floor Drain Tool"},
    {7203, 7203, "Toilet Tool"},
    {7204, 7204, "Single Sink Tool"},
    {7205, 7205, "Double Sink Tool"},
    {7206, 7206, "Triple Sink Tool"},
    {7207, 7207, "Oval Sink Tool"},
    {7208, 7208, "Bath Tub Tool"},
    {7209, 7209, "Spa Tub Tool"},
    {7210, 7210, "Shower Tool"},
    {7211, 7211, "Water Heater Tool"},
    {7300, 7300, "Gable Roof Tool"},
    {7301, 7301, "Hip Roof Tool"},
    {7302, 7302, "Hip/Gable Roof Tool"},
    {7303, 7303, "Gable Roof Connector Tool"},
    {7304, 7304, "Hip Roof Connector Tool"},
    {7305, 7305, "Cross Roof Connector Tool"},
    {7306, 7306, "Freehand Roof Tool"},
    {7307, 7307, "Four-Point Freehand Roof Tool"},
    {7308, 7308, "Three-Point Freehand Roof Tool"},
    {7309, 7309, "Dormer Cutout"},
    {7310, 7310, "Skylight"},
    {7311, 7311, "Shed Roof Tool"},
    {7400, 7400, "Air Duct Tool"},
    {7401, 7401, "Floor Register Tool"},
    {7402, 7402, "Ceiling Register Tool"},
    {7403, 7403, "Air Return Tool"},
    {7404, 7404, "Furnace Tool"},
    {7405, 7405, "Air Conditioner Tool"},
    {7406, 7406, "Heat Pump Tool"},
    {7407, 7407, "Baseboard Heater Tool"},
    {7500, 7500, "Property Line Tool"},
    {7501, 7501, "Ground Fill Region Tool"},
    {7502, 7502, "Pathway/Driveway Tool"},
    {7503, 7503, "Fill Tool"},
    {7504, 7504, "Edging Tool"},
    {7505, 7505, "Fence Tool"},
    {7506, 7506, "Gate Tool"},
    {7507, 7507, "Retaining Wall Tool"},
    {7508, 7508, "Sprinkler Head Tool"},
    {7509, 7509, "Excavate Topography Tool"},
    {7510, 7510, "Slope Lot Section Tool"},
    {7511, 7511, "Curved Topography Tool"},
    {7512, 7512, "Straight-Edge Topography Tool"},
    {7515, 7515, "Slope Lot Tool"},
    {7600, 7600, "Deck with Railing Tool"},
    {7601, 7601, "Deck without Railing Tool"},
    {7602, 7602, "Straight Railing Tool"},
    {7603, 7603, "Curved Railing Tool"},
    {7604, 7604, "Straight Stairway Tool"},
    {7605, 7605, "Curved Stairway Tool"},
    {7606, 7606, "Deck Cutout Tool"},
    {7700, 7700, "Rectangle Tool"},
    {7701, 7701, "Circle/Oval Tool"},
    {7702, 7702, "Line Tool"},
    {7703, 7703, "Polygon Tool"},
    {7704, 7704, "Arc Tool"},
    {7705, 7705, "Circular Arc Tool"},
    {7706, 7706, "Multigon Tool"},
    {7707, 7707, "Curve Tool"},
};

// The tools that hide the crosshair during their gesture, whatever was hit.
bool HidesCrossHair(int32_t tool) {
  switch (tool) {
    case 202: case 204: case 205: case 206: case 208: case 7060: case 7067: case 7310: case 7506:
    case 7605: case 7900: case 7901:
      return true;
    default:
      return false;
  }
}

// The select and resize tools hide it when the press took an opening, steps, fixture, roof
// plane or accessory.
bool HidesCrossHairForHit(int32_t tool, const ToolDragState& drag) {
  if (tool != 200 && tool != 215) return false;
  // The object is tested before its kind is read, so a press that took nothing leaves the
  // crosshair as it is.
  if (!drag.hit || !drag.object) return false;
  switch (drag.object->kind) {
    case 16: case 17: case 53: case 56: case 58: case 157:
      return true;
    default:
      return false;
  }
}

// Must run after the release, because the hit flag and the fillet result tell whether the gesture
// did anything. A null label ends it without a step.
void RecordUndoStep(int32_t tool) {
  const char* label = ToolUndoLabel(tool, PlanToolDrag.hit != 0);
  if (!label) return;
  // The blank label of a tool without a name is not a text to translate.
  PushUndoState(std::strcmp(label, kBlankLabel) == 0 ? kBlankLabel : LookupUiText(label));
}

}  // namespace

// The special cases are tried first, then the table, and an id found in neither gets Never. For
// example, 7051 matches no case, falls in the row 7050 to 7051 and gives Always with "Exterior
// Wall Tool".
ToolUndoEntry ToolUndoEntryOf(int32_t tool) {
  switch (tool) {
    case 201: case 204: case 205: case 7900: case 7901:
      return {ToolUndoRule::Never, nullptr};
    // Handled tools without a name of their own, and the zoom drag.
    case 203: case 216: case 3550:
      return {ToolUndoRule::Always, kBlankLabel};
    case 200: return {ToolUndoRule::WhenHit, "Move/Resize"};
    case 202: return {ToolUndoRule::WhenHit, "Rotate"};
    case 215: return {ToolUndoRule::WhenHit, "Resize"};
    case 7910: return {ToolUndoRule::WhenApplied, "Fillet Tool"};
    case 7911: return {ToolUndoRule::WhenApplied, "Inverted Fillet Tool"};
    case 7912: return {ToolUndoRule::WhenApplied, "Chamfer Tool"};
    default: break;
  }
  for (const LabelRow& row : kToolLabels)
    if (tool >= row.first && tool <= row.last) return {ToolUndoRule::Always, row.label};
  // No handler takes the tool (214, 7066, 7513, 7514 and unknown ids): its gesture changes
  // nothing, so it leaves no step.
  return {ToolUndoRule::Never, nullptr};
}

// Null means no step. Tool 200 gives "Move/Resize" with a hit and null without one, while 7910
// ignores the hit and looks at FilletApplied. The text is a constant that is not yet translated,
// so the caller neither frees it nor shows it as it is.
const char* ToolUndoLabel(int32_t tool, bool hit) {
  const ToolUndoEntry entry = ToolUndoEntryOf(tool);
  switch (entry.rule) {
    case ToolUndoRule::Never: return nullptr;
    case ToolUndoRule::WhenHit: return hit ? entry.label : nullptr;
    case ToolUndoRule::WhenApplied: return FilletApplied ? entry.label : nullptr;
    case ToolUndoRule::Always: return entry.label;
  }
  return nullptr;
}

// Several ids can share a class, as 7050 to 7053 share 20. A tool without one gives -1, which
// includes 7705 although its neighbours 7704 and 7706 have classes.
int16_t GetToolDragClass(int32_t tool) {
  switch (tool) {
    case 200: return 7;
    case 202: return 11;
    case 216: return 8;
    case 7050: case 7051: case 7052: case 7053: return 20;
    case 7300: case 7301: return 21;
    case 7700: return 13;
    case 7701: return 14;
    case 7702: return 18;
    case 7703: return 15;
    case 7704: return 17;
    case 7706: return 16;
    case 7707: return 19;
    default: return -1;
  }
}

void RunPlanToolDrag(HDC dc, HWND window, int32_t x, int32_t y) {
  DesignSettings* settings = ActiveSettings();
  if (!dc || !window || !ActiveDesign || !settings) return;
  // Tested before the crosshair and cursor are touched, so this early return has nothing to
  // restore.
  if (ActiveToolId == kResizeSegmentTool) {
    // The segment-length tool acts on the press alone and records no step.
    ResizeSegmentTool(x, y);
    return;
  }
  // Saved before the hiding below, which overwrites the user's setting itself.
  const uint8_t crossHair = settings->crossHairsShown;
  if (HidesCrossHair(ActiveToolId) || HidesCrossHairForHit(ActiveToolId, PlanToolDrag))
    settings->crossHairsShown = 0;
  HCURSOR cursor = GetCursor();
  // Cleared before the press handler runs, so a lock left by an earlier gesture does not carry
  // over into this one.
  SnapPressLocked = 0;
  PlanMouseDown(x, y);
  // Both points start at the press. With a press at (10, 20) and the cursor then at (13, 20) and
  // (15, 21), the first move gets (10, 20) as its previous point and the second gets (13, 20). The
  // press point itself goes along unchanged as the last two arguments.
  POINT last{x, y}, previous{x, y};
  // Polls the buttons instead of waiting for messages, so a move is sent on each pass even when
  // the cursor stands still. If the button is already up, the loop is skipped and the release
  // still follows.
  while (AnyMouseButtonDown()) {
    previous = last;
    // Copied before the move handler is called, so the keys of the pass before stay available for
    // comparison.
    PlanPreviousConstraintKeys = PlanConstraintKeys;
    GetWindowCursorPosition(window, &last);
    PlanMouseMove(last.x, last.y, previous.x, previous.y, x, y);
  }
  // The cursor may have moved since the last pass, so the release reads its position afresh.
  previous = last;
  GetWindowCursorPosition(window, &last);
  PlanMouseUp(last.x, last.y, previous.x, previous.y, x, y);
  // Cleared only after the release handler, which can still read both flags.
  PlanDragMoved = 0;
  PlanDragMoveDone = 0;
  // A select that was only temporary ends with its gesture, and the remembered tool becomes active
  // again.
  if (SnapTemporarySelect) {
    ActiveToolId = SnapRememberedTool;
    SnapTemporarySelect = 0;
  }
  SetCursor(cursor);
  // The settings are fetched again because the handlers ran in between and the active design may
  // no longer be the same.
  if (DesignSettings* s = ActiveSettings()) s->crossHairsShown = crossHair;
  // ActiveToolId is read after the remembered tool has been put back, so the step follows the rule
  // of the tool that is active now.
  RecordUndoStep(ActiveToolId);
}
