// The design-wide settings commands of the Design menu and of the style tool pane: the plan
// being worked on, the working and visible floors, the trace image, the dimension formats, the
// plan view mode, the grid option and the line weight and dash pattern of the selection.
#include <cstdio>

#include "core/geometry/area_measurement.h"
#include "core/records/design_defaults.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/text/localisation.h"
#include "core/program/profile/frame.h"
#include "core/records/operation_dispatch.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "core/appearance/shared_attributes.h"
#include "core/records/view_layers.h"
#include "files/undo_push.h"
#include "library/plant_bar.h"
#include "pages/camera_dialogs.h"
#include "pages/ceiling_dimension_dialogs.h"
#include "pages/lot_size_dialog.h"
#include "pages/measurement_units_dialog.h"
#include "pages/zoom_dialogs.h"
#include "pages/properties_pane.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "platform/base/msgbox.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/dialog.h"
#include "shell/trace_image_dialog.h"
#include "shell/startup.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "shell/readout_strip.h"
#include "services/status_readouts.h"
#include "shell/frame_commands.h"
#include "shell/menu_states.h"
#include "shell/plan_tabs.h"
#include "services/font_choosers.h"
#include "shell/printing.h"
#include "files/text_font.h"
#include "shell/style_panes.h"
#include "shell/tool_buttons.h"
#include "view3d/design_model.h"
#include "services/view3d_window.h"

namespace {


// ----- work on plan -----

bool WorkOnPlan(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  const int32_t plan = id == kCmdDesignWorkOnDetail ? 8 : id - kCmdDesignWorkOnFoundation;
  const int32_t previous = CurrentPlanTab;
  CurrentPlanTab = plan;
  LayoutPlanTabs(previous, plan);
  return true;
}

// ----- working floor and visible floors -----


bool ChooseFloors(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  DesignRecord* design = ActiveDesign;
  const int id = LOWORD(wParam);
  const bool workOn = id >= kCmdDesignFirstFloor && id <= kCmdDesignThirdFloor;
  if (workOn) {
    // A floor that is already the working one, or that the design does not have, leaves
    // everything as it is: no floor may be left without a working floor.
    LayerRecord* chosen = FloorAtPosition(id - kCmdDesignFirstFloor);
    if (!chosen || chosen->active) return false;
  }
  const int choice = workOn ? id - kCmdDesignFirstFloor + 1 : id == kCmdDesignViewAllFloors ? 4 : 5;
  // Choosing the floor to work on or to see is looking at the design, not editing it: no undo
  // step, and the design stays as saved.
  if (!design || !ApplyFloorChoice(choice)) return true;
  if (workOn && design->readoutStrip) {
    InvalidateRect(design->readoutStrip, nullptr, TRUE);
    UpdateWindow(design->readoutStrip);
  }
  // A program whose floor commands are steps records one whenever the floors shown or worked on
  // changed (what only shows the design counts here).
  if (const char* label = CurrentFrameProfile().floorChoiceUndoLabel) PushViewUndoState(LookupUiText(label));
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
    SendFrameCommand(frame, kCmdDesignSketchliftProperties);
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
  const int16_t id = (int16_t)LOWORD(wParam);
  const uint32_t bit = 0x200u << (id - kCmdDesignReadout1);
  const int16_t code = (s->formatFlags & bit) ? kCmdDesignDimensionNone : id;
  s->formatFlags ^= bit;
  s->readoutChoice = code;
  PackReadoutChoiceBits(s);
  ApplyOperationToLayers(context.firstFloor, true, code, nullptr);
  CommonObjectProperties& shared = s->defaultProperties;
  shared.readoutStyle = shared.readoutStyle == id ? kCmdDesignDimensionNone : id;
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

constexpr int32_t kOperationLineWidth = kCmdDesignLineWeight;
constexpr int32_t kOperationPenStyle = 5065;

bool ChooseLineWidth(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  switch (LOWORD(wParam)) {
    case kCmdDesignLineNone: s->lineWidth = 0; break;
    case kCmdDesignLineHairline: s->lineWidth = -1; break;  // hairline
    case kCmdDesignLine1pt: s->lineWidth = 1; break;
    case kCmdDesignLine2pt: s->lineWidth = 2; break;
    case kCmdDesignLine4pt: s->lineWidth = 4; break;
    case kCmdDesignLine6pt: s->lineWidth = 6; break;
    case kCmdDesignLine8pt: s->lineWidth = 8; break;
    default: s->lineWidth = s->gridOptionValue; break;  // 5127: the custom width
  }
  ApplyOperationToLayers(context.firstFloor, true, kOperationLineWidth, nullptr);
  InvalidatePlanView();
  s->defaultProperties.lineWidth = s->lineWidth;
  s->defaultProperties.lineWidthSame = 1;
  RedrawStyleToolPane(1);
  PushUndoState(LookupUiText("Line Weight"));
  return true;
}

bool ChooseDashPattern(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  switch (LOWORD(wParam)) {
    case kCmdDesignDash12: s->penStyle = 12; break;
    case kCmdDesignDash14: s->penStyle = 14; break;
    case kCmdDesignDash13: s->penStyle = 13; break;
    default: s->penStyle = (int16_t)(LOWORD(wParam) - kCmdDesignDashSolid + 6); break;  // 5129-5133: styles 6-10
  }
  ApplyOperationToLayers(context.firstFloor, true, kOperationPenStyle, s);
  InvalidatePlanView();
  s->defaultProperties.penStyle = s->penStyle;
  s->defaultProperties.penStyleSame = 1;
  PushUndoState(LookupUiText("Line Pattern"));
  return true;
}

// ----- pen colour of the selection -----

bool ChoosePenColour(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  CommonObjectProperties& shared = s->defaultProperties;
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = ActivePlanCanvas;
  cc.rgbResult = RGB(shared.penColour.red >> 8, shared.penColour.green >> 8, shared.penColour.blue >> 8);
  cc.lpCustColors = CustomColors;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColor(&cc)) return true;
  s->ForegroundColor = {uint16_t(GetRValue(cc.rgbResult) * 257), uint16_t(GetGValue(cc.rgbResult) * 257),
                        uint16_t(GetBValue(cc.rgbResult) * 257)};
  shared.penColour = s->ForegroundColor;
  shared.penColourSame = 1;
  ApplyOperationToLayers(context.firstFloor, true, kCmdDesignPenColour, s);
  InvalidatePlanView();
  return true;
}

// ----- floor areas -----

// The rooms of a floor added up, shown in the readout strip as whole square feet or metres.
bool CalculateFloorArea(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  static constexpr const char* kCalculating[3] = {"Calculating First Floor Area...", "Calculating Second Floor Area...",
                                                  "Calculating Third Floor Area..."};
  static constexpr const char* kMetric[3] = {"First Floor: %ld sq.m. (\xB1)", "Second Floor: %ld sq.m. (\xB1)",
                                             "Third Floor: %ld sq.m. (\xB1)"};
  static constexpr const char* kEnglish[3] = {"First Floor: %ld sq.ft. (\xB1)", "Second Floor: %ld sq.ft. (\xB1)",
                                              "Third Floor: %ld sq.ft. (\xB1)"};
  const int floor = LOWORD(wParam) - kCmdDesignFirstFloorArea;
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = context.settings;
  LayerRecord* layer = FloorAtPosition(floor);
  if (!design || !s || !layer) return true;
  // An outline flies from the plan to the readout, where the answer will stand.
  if (ActivePlanCanvas && design->readoutStrip) {
    RECT canvas{}, strip{};
    GetClientRect(ActivePlanCanvas, &canvas);
    POINT from{(canvas.left + canvas.right) / 2, (canvas.top + canvas.bottom) / 2};
    ClientToScreen(ActivePlanCanvas, &from);
    GetClientRect(design->readoutStrip, &strip);
    strip.left += 96;
    POINT to{(strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2};
    ClientToScreen(design->readoutStrip, &to);
    DrawXorRectangle(from.x, from.y, to.x, to.y, &strip);
  }
  ShowReadoutStripText(LookupUiText(kCalculating[floor]));
  const float area = SumObjectAreas(layer, ObjectKind::Wall, 1);
  if (area < 0.0f) {
    ShowLengthInStatusBar(0.0f);
    return true;
  }
  char text[128];
  std::snprintf(text, sizeof text, LookupUiText(s->readoutSystem == kReadoutMetric ? kMetric[floor] : kEnglish[floor]),
                (long)(area + 0.5f));
  ShowReadoutStripText(text);
  return true;
}

// ----- units -----

bool MeasurementUnits(HWND frame, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  const INT_PTR result =
      DialogBoxParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(kMeasurementUnitsDialogId), frame,
                     MeasurementUnitsDialogProc, 0);
  if (result > 0 && LOWORD(wParam) == kCmdDesignUnits) PushUndoState(LookupUiText("Measurement Options"));
  return true;
}

// ----- trace image -----

bool SketchliftProperties(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!ActiveSettings()) return true;
  ShowTraceImageDialog();
  InvalidatePlanView();
  return true;
}

// ----- working elevation, ceiling heights, plan scale and lot -----

bool WorkingElevation(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (!ShowWorkingElevationDialog()) return true;
  RefreshFrameElevationPane(context.settings, context.firstFloor, true);
  InvalidatePlanView();
  PushViewUndoState(LookupUiText("Working Elevation"));
  return true;
}

// The floors take their new heights: the 3D model is built again over them.
bool CeilingHeights(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s || !ShowCeilingHeightsDialog(s, 1)) return true;
  RebuildDesign3D();
  InvalidatePlanView();
  PushUndoState(LookupUiText("Default Ceiling Heights"));
  RefreshFrameElevationPane(s, context.firstFloor, false);
  return true;
}

// A new drawing scale makes every length the design keeps in its unit (the floors' heights, the
// walls' thicknesses) another number of plan points: the 3D model is built again.
bool PlanScale(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  const float before = s ? s->planZoom : 0.0f;
  const float scaleBefore = s ? s->planScale : 0.0f;
  if (!ShowPlanScaleDialog(s)) return true;
  FollowPlanZoomChange(s, before);
  if (s->planScale != scaleBefore) RebuildDesign3D();
  InvalidatePlanView();
  PushUndoState(LookupUiText("Plan Scale"));
  return true;
}

// A design with a topography file takes its lot from that file; otherwise the plan shows the
// new lot from its start view.
bool LotSize(HWND frame, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s || !ActiveDesign) return true;
  if (s->topographyFile[0]) {
    MessageBox(nullptr,
               LookupUiText("This design has a topography file associated with. Please use the Terrashaper toolpod "
                            "to modify the lot size."),
               ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return true;
  }
  if (!ShowLotSizeDialog(s)) return true;
  ScrollViewToPoint(s, 0.0f, 0.0f, true);
  SendFrameCommand(frame, kCmdViewResetPlan);
  PushUndoState(LookupUiText("Lot Size"));
  return true;
}

}  // namespace

void RefreshFrameElevationPane(DesignSettings* settings, LayerRecord* firstFloor, bool merge) {
  if (!settings) return;
  GetWorkingElevationState(settings, &settings->elevationPane);
  if (merge) ApplyEditToLayers(firstFloor, kOperationMergeElevation, settings);
  ShowElevationState(&settings->elevationPane);
}

// Design > Text Font...: the default text font chosen, given to the selected texts and labels.
bool ChangeTextFont(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!ActiveDesign || !ChooseDefaultTextFont(frame)) return true;
  ApplyOperationToLayers(ActiveDesign->firstFloor, true, kOperationTextFont, &DefaultTextFont);
  NotePlanViewChange();
  ApplyOperationToLayers(ActiveDesign->firstFloor, false, 7001, nullptr);
  InvalidatePlanView();
  PushUndoState(LookupUiText("Font Change"));
  return true;
}

void RegisterDesignCommands() {
  RegisterFrameCommands(kCmdDesignTextFont, kCmdDesignTextFont, ChangeTextFont);
  RegisterFrameCommands(kCmdDesignWorkOnFoundation, kCmdDesignWorkOnLandscape, WorkOnPlan);
  RegisterFrameCommands(kCmdDesignWorkOnDetail, kCmdDesignWorkOnDetail, WorkOnPlan);
  RegisterFrameCommands(kCmdDesignFirstFloor, kCmdDesignViewWorkingFloor, ChooseFloors);
  RegisterFrameCommands(kCmdDesignSketchliftVisible, kCmdDesignSketchliftVisible, ToggleTraceImage);
  RegisterFrameCommands(kCmdDesignSketchliftProperties, kCmdDesignSketchliftProperties, SketchliftProperties);
  RegisterFrameCommands(kCmdDesignEndFilledArrow, kCmdDesignEndCircle, ChooseEndMark);
  RegisterFrameCommands(kCmdDesignReadout1, kCmdDesignReadout3, ToggleReadout);
  RegisterFrameCommands(kCmdDesignPrecision0, kCmdDesignPrecisionFeetInches, ChoosePrecision);
  RegisterFrameCommands(kCmdDesignTitlePlain, kCmdDesignTitleFloorName, ChoosePlanViewMode);
  RegisterFrameCommands(kCmdDesignGridOption, kCmdDesignGridOption, ToggleGridOption);
  RegisterFrameCommands(kCmdDesignLine1pt, kCmdDesignLineCustom, ChooseLineWidth);
  RegisterFrameCommands(kCmdDesignLineNone, kCmdDesignLineHairline, ChooseLineWidth);
  RegisterFrameCommands(kCmdDesignDashSolid, kCmdDesignDash10, ChooseDashPattern);
  RegisterFrameCommands(kCmdDesignDash12, kCmdDesignDash13, ChooseDashPattern);
  RegisterFrameCommands(kCmdDesignPenColour, kCmdDesignPenColour, ChoosePenColour);
  RegisterFrameCommands(kCmdDesignFirstFloorArea, kCmdDesignThirdFloorArea, CalculateFloorArea);
  RegisterFrameCommands(kCmdDesignUnits, kCmdDesignUnits, MeasurementUnits);
  RegisterFrameCommands(kCmdDesignUnitsQuiet, kCmdDesignUnitsQuiet, MeasurementUnits);
  RegisterFrameCommands(kCmdDesignWorkingElevation, kCmdDesignWorkingElevation, WorkingElevation);
  RegisterFrameCommands(kCmdDesignCeilingHeights, kCmdDesignCeilingHeights, CeilingHeights);
  RegisterFrameCommands(kCmdDesignPlanScale, kCmdDesignPlanScale, PlanScale);
  RegisterFrameCommands(kCmdDesignLotSize, kCmdDesignLotSize, LotSize);
}
