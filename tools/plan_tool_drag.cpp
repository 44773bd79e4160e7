#include "tools/plan_tool_drag.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/program/profile/plan.h"
#include "core/program/profile/tools.h"
#include "core/program/tool_state.h"
#include "files/undo_push.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "tools/plan_drag_protocol.h"
#include "tools/segment_length.h"
#include "tools/tool_dispatch.h"

#include <cstring>

namespace {

constexpr int32_t kResizeSegmentTool = kToolResizeSegment;
constexpr const char* kBlankLabel = " ";

// The tools that hide the crosshair during their gesture, whatever was hit.
bool HidesCrossHair(int32_t tool) {
  if (IsProgramOwnTool(tool)) return false;
  switch (tool) {
    case kToolRotate: case kToolPan: case kToolViewpoint: case kToolText: case kToolDimensionWallSpacing: case kToolStairCurved: case kToolCasedOpening: case kToolRoofSkylight: case kToolLandGate:
    case kToolDeckStairCurved: case kToolPointInsert: case kToolPointDelete:
      return true;
    default:
      return false;
  }
}

// The select and resize tools hide it when the press took an opening, steps, fixture, roof
// plane or accessory.
bool HidesCrossHairForHit(int32_t tool, const ToolDragState& drag) {
  if (tool != kToolSelect && tool != kToolStretchSelection) return false;
  if (!drag.hit || !drag.object) return false;
  switch (drag.object->kind) {
    case 16: case 17: case 53: case 56: case 58: case 157:
      return true;
    default:
      return false;
  }
}

void RecordUndoStep(int32_t tool) {
  const char* label = ToolUndoLabel(tool, PlanToolDrag.hit != 0);
  if (!label) return;
  // The blank label of a tool without a name is not a text to translate.
  PushUndoState(std::strcmp(label, kBlankLabel) == 0 ? kBlankLabel : LookupUiText(label));
}

}  // namespace

ToolUndoEntry ToolUndoEntryOf(int32_t tool) {
  // A tool no handler takes (214, 7066, 7513, 7514 and unknown ids) changes nothing with its
  // gesture, so it leaves no step.
  const ToolDispatchRow* row = FindToolDispatchRow(tool);
  return row ? ToolUndoEntry{row->undoRule, row->undoLabel} : ToolUndoEntry{ToolUndoRule::Never, nullptr};
}

const char* ToolUndoLabel(int32_t tool, bool hit) {
  const char* own = nullptr;
  if (const auto decides = CurrentPlanProfile().toolUndoLabel)
    if (decides(tool, hit, &own)) return own;
  const ToolUndoEntry entry = ToolUndoEntryOf(tool);
  switch (entry.rule) {
    case ToolUndoRule::Never: return nullptr;
    case ToolUndoRule::WhenHit: return hit ? entry.label : nullptr;
    case ToolUndoRule::WhenApplied: return FilletApplied ? entry.label : nullptr;
    case ToolUndoRule::WhenPlaced: return ToolPlacedObject ? entry.label : nullptr;
    case ToolUndoRule::Always: return entry.label;
  }
  return nullptr;
}

int16_t GetToolDragClass(int32_t tool) {
  switch (tool) {
    case kToolSelect: return 7;
    case kToolRotate: return 11;
    case kToolMarquee: return 8;
    case kToolWallExterior: case kToolWallExteriorLength: case kToolWallInterior: case kToolWallInteriorLength: return 20;
    case kToolRoofGable: case kToolRoofHip: return 21;
    case kToolCadRectangle: return 13;
    case kToolCadOval: return 14;
    case kToolCadLine: return 18;
    case kToolCadPolygon: return 15;
    case kToolCadArc: return 17;
    case kToolCadMultigon: return 16;
    case kToolCadCurve: return 19;
    default: return -1;
  }
}

void RunPlanToolDrag(HDC dc, HWND window, int32_t x, int32_t y) {
  DesignSettings* settings = ActiveSettings();
  if (!dc || !window || !ActiveDesign || !settings) return;
  if (EditorToolOf(ActiveToolId) == kResizeSegmentTool) {
    // The segment-length tool acts on the press alone and records no step (a program whose tool
    // of that number is its select tool drags with it).
    ResizeSegmentTool(x, y);
    return;
  }
  const uint8_t crossHair = settings->crossHairsShown;
  if (HidesCrossHair(ActiveToolId) || HidesCrossHairForHit(ActiveToolId, PlanToolDrag))
    settings->crossHairsShown = 0;
  HCURSOR cursor = GetCursor();
  SnapPressLocked = 0;
  ToolPlacedObject = 0;
  PlanMouseDown(x, y);
  POINT last{x, y}, previous{x, y};
  const int32_t tool = EditorToolOf(ActiveToolId);
  const bool escapable = CurrentPlanProfile().escapeCancelsDrags && (tool == kToolSelect || tool == kToolRotate);
  bool cancelled = false;
  {
    // The moves' hit tests under the pointer find the walls near it through a grid; the release,
    // which may change the plan, walks every object.
    const WallDrawingHitIndex wallIndex;
    while (AnyMouseButtonDown()) {
      if (escapable && (GetAsyncKeyState(VK_ESCAPE) & 0x8000)) {
        cancelled = true;
        break;
      }
      previous = last;
      PlanPreviousConstraintKeys = PlanConstraintKeys;
      GetWindowCursorPosition(window, &last);
      PlanMouseMove(last.x, last.y, previous.x, previous.y, x, y);
    }
  }
  // The release ends where the last move was drawn (the pointer may have gone on since); a drag
  // given up ends where it began, so that nothing moves.
  if (cancelled) {
    PlanDragCancelled = 1;
    PlanMouseUp(x, y, last.x, last.y, x, y);
    PlanDragCancelled = 0;
  } else {
    PlanMouseUp(last.x, last.y, previous.x, previous.y, x, y);
  }
  PlanDragMoved = 0;
  PlanDragMoveDone = 0;
  if (SnapTemporarySelect) {
    ActiveToolId = SnapRememberedTool;
    SnapTemporarySelect = 0;
  }
  SetCursor(cursor);
  if (DesignSettings* s = ActiveSettings()) s->crossHairsShown = crossHair;
  // A drag given up records nothing; the plan is drawn again whole, as a recorded step has it, so
  // that no mark of the gesture stays on it.
  if (cancelled) InvalidatePlanView();
  else RecordUndoStep(ActiveToolId);
}
