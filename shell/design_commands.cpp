// The design-wide settings commands of the Design menu and of the style tool pane: the plan
// being worked on, the working and visible floors, the trace image, the dimension formats, the
// plan view mode, the grid option and the line weight and dash pattern of the selection.
#include "core/design_defaults.h"
#include "core/layer.h"
#include "core/localisation.h"
#include "core/operation_dispatch.h"
#include "core/selection.h"
#include "core/shared_attributes.h"
#include "core/view_layers.h"
#include "files/undo_push.h"
#include "library/plant_bar.h"
#include "pages/properties_pane.h"
#include "plan/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "platform/ui/ui.h"
#include "shell/frame_commands.h"
#include "shell/menu_states.h"
#include "shell/plan_tabs.h"
#include "shell/style_panes.h"
#include "shell/tool_buttons.h"
#include "view3d/design_model.h"
#include "view3d/window/view3d_window.h"

namespace {

constexpr int16_t kPlanViewCommand = 5149;
constexpr int kTraceProperties = 5282;

// ----- work on plan -----

bool WorkOnPlan(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  const int32_t plan = id == 5390 ? 8 : id - 5343;
  const int32_t previous = CurrentPlanTab;
  CurrentPlanTab = plan;
  LayoutPlanTabs(previous, plan);
  return true;
}

// ----- working floor and visible floors -----

constexpr int kWorkOnFirstFloor = 5275;
constexpr int kWorkOnThirdFloor = 5277;
constexpr int kViewAllFloors = 5278;
constexpr int kViewWorkingFloorOnly = 5279;

bool ChooseFloors(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  DesignRecord* design = ActiveDesign;
  const int id = LOWORD(wParam);
  const bool workOn = id >= kWorkOnFirstFloor && id <= kWorkOnThirdFloor;
  if (workOn) {
    // A floor that is already the working one, or that the design does not have, leaves
    // everything as it is: no floor may be left without a working floor.
    LayerRecord* chosen = FloorAtPosition(id - kWorkOnFirstFloor);
    if (!chosen || chosen->active) return false;
  }
  const int choice = workOn ? id - kWorkOnFirstFloor + 1 : id == kViewAllFloors ? 4 : 5;
  if (!design || !ApplyFloorChoice(choice)) return true;
  PushUndoState(LookupUiText("View Working Floor"));
  if (workOn && design->readoutStrip) {
    InvalidateRect(design->readoutStrip, nullptr, TRUE);
    UpdateWindow(design->readoutStrip);
  }
  return true;
}

// ----- trace image -----

// Hides a shown image, shows a hidden one that names its file, and otherwise asks for one.
bool ToggleTraceImage(HWND frame, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  if (s->traceImageVisible) {
    s->traceImageVisible = 0;
    InvalidatePlanView();
  } else if (s->traceImageFile[0]) {
    s->traceImageVisible = 1;
    InvalidatePlanView();
  } else {
    SendFrameCommand(frame, kTraceProperties);
  }
  PushUndoState(LookupUiText("Sketchlift Image Visibility"));
  return true;
}

// ----- dimension formats -----

// The end mark of new dimensions and of the selected ones.
bool ChooseEndMark(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  const int16_t id = (int16_t)LOWORD(wParam);
  s->endMarkStyle = id;
  s->defaultProperties.endMarkStyle = id;
  s->defaultProperties.endMarkStyleSame = 1;
  PackEndMarkChoiceBits(s);
  ApplyOperationToLayers(context.firstFloor, true, id, nullptr);
  InvalidatePlanView();
  return true;
}

// Each readout choice is a switch: choosing the one that is on turns readouts off (5053).
bool ToggleReadout(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  constexpr int16_t kNoReadout = 5053;
  const int16_t id = (int16_t)LOWORD(wParam);
  const uint32_t bit = 0x200u << (id - 5054);
  const int16_t code = (s->formatFlags & bit) ? kNoReadout : id;
  s->formatFlags ^= bit;
  s->readoutChoice = code;
  PackReadoutChoiceBits(s);
  ApplyOperationToLayers(context.firstFloor, true, code, nullptr);
  CommonObjectProperties& shared = s->defaultProperties;
  shared.readoutStyle = shared.readoutStyle == id ? kNoReadout : id;
  shared.readoutStyleSame = 1;
  InvalidatePlanView();
  return true;
}

bool ChoosePrecision(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  const int16_t id = (int16_t)LOWORD(wParam);
  s->precisionChoice = id;
  PackPrecisionChoiceBits(s);
  ApplyOperationToLayers(context.firstFloor, true, id, nullptr);
  InvalidatePlanView();
  return true;
}

// ----- plan view mode and grid option -----

bool ChoosePlanViewMode(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  if (!context.settings) return true;
  context.settings->planViewMode = (int16_t)LOWORD(wParam);
  SetDesignWindowTitle(context.settings);
  return true;
}

bool ToggleGridOption(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (context.settings) context.settings->gridOptionFlag = !context.settings->gridOptionFlag;
  return true;
}

// ----- line weight and dash pattern of the selection -----

constexpr int32_t kOperationLineWidth = 5066;
constexpr int32_t kOperationPenStyle = 5065;

bool ChooseLineWidth(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  switch (LOWORD(wParam)) {
    case 5135: s->lineWidth = 0; break;
    case 5136: s->lineWidth = -1; break;  // hairline
    case 5122: s->lineWidth = 1; break;
    case 5123: s->lineWidth = 2; break;
    case 5124: s->lineWidth = 4; break;
    case 5125: s->lineWidth = 6; break;
    case 5126: s->lineWidth = 8; break;
    default: s->lineWidth = s->gridOptionValue; break;  // 5127: the custom width
  }
  ApplyOperationToLayers(context.firstFloor, true, kOperationLineWidth, nullptr);
  InvalidatePlanView();
  s->defaultProperties.lineWidth = s->lineWidth;
  s->defaultProperties.lineWidthSame = 1;
  RedrawStyleToolPane(1);
  return true;
}

bool ChooseDashPattern(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  switch (LOWORD(wParam)) {
    case 5386: s->penStyle = 12; break;
    case 5387: s->penStyle = 14; break;
    case 5388: s->penStyle = 13; break;
    default: s->penStyle = (int16_t)(LOWORD(wParam) - 5129 + 6); break;  // 5129-5133: styles 6-10
  }
  ApplyOperationToLayers(context.firstFloor, true, kOperationPenStyle, s);
  InvalidatePlanView();
  s->defaultProperties.penStyle = s->penStyle;
  s->defaultProperties.penStyleSame = 1;
  return true;
}

}  // namespace

void RefreshElevationPane(DesignSettings* settings, LayerRecord* firstFloor, bool merge) {
  if (!settings) return;
  GetWorkingElevationState(settings, &settings->elevationPane);
  if (merge) ApplyEditToLayers(firstFloor, kOperationMergeElevation, settings);
  ShowElevationState(&settings->elevationPane);
}

void RegisterDesignCommands() {
  RegisterFrameCommands(5343, 5350, WorkOnPlan);
  RegisterFrameCommands(5390, 5390, WorkOnPlan);
  RegisterFrameCommands(kWorkOnFirstFloor, kViewWorkingFloorOnly, ChooseFloors);
  RegisterFrameCommands(5281, 5281, ToggleTraceImage);
  RegisterFrameCommands(5086, 5092, ChooseEndMark);
  RegisterFrameCommands(5054, 5056, ToggleReadout);
  RegisterFrameCommands(5058, 5064, ChoosePrecision);
  RegisterFrameCommands(5100, 5103, ChoosePlanViewMode);
  RegisterFrameCommands(5018, 5018, ToggleGridOption);
  RegisterFrameCommands(5122, 5127, ChooseLineWidth);
  RegisterFrameCommands(5135, 5136, ChooseLineWidth);
  RegisterFrameCommands(5129, 5133, ChooseDashPattern);
  RegisterFrameCommands(5386, 5388, ChooseDashPattern);
}
