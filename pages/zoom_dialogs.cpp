#include "pages/zoom_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/transforms.h"
#include "core/program/profile/pages.h"
#include "core/records/operation_dispatch.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/text/units.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "plan/plan_view.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"

int16_t PlanZoomView = kCmdViewPlan;
int16_t PlanScaleChoice = 9;
bool ScaleModelPrintingMode = false;

namespace {

constexpr int kZoomField = 6;
constexpr int kFirstScale = 8, kLastScale = 11;
constexpr const char* kNotANumber = "Please enter the zoom as a number.";

struct ScaleRow {
  double nominal;     // the zoom that shows 100 %
  double multiplier;  // 1 / nominal, as the percentages are worked out
  double printRatio;
};
// Scale codes 8 to 11: 1/8", 1/4", 1/3" and 1/2" to the foot; 1 : 100, 1 : 50, 1 : 20, 1 : 10.
constexpr ScaleRow kEnglish[4] = {{0.375, 2.6667, 96}, {0.75, 1.3333, 48}, {1, 1, 36}, {1.5, 0.6667, 24}};
constexpr ScaleRow kMetric[4] = {{0.36, 2.7778, 100}, {0.72, 1.3889, 50}, {1.8, 0.5556, 20}, {3.6, 0.2778, 10}};

const ScaleRow& RowOf(const DesignSettings* s, int16_t code) {
  const int i = code >= kFirstScale && code <= kLastScale ? code - kFirstScale : 1;
  return (s && s->readoutSystem == kReadoutMetric ? kMetric : kEnglish)[i];
}

DesignSettings* DialogSettings = nullptr;

// ----- Set Plan View Zoom -----

float& ShownZoom(DesignSettings* s) { return PlanZoomView == kCmdViewPlan ? s->zoomValueA : s->zoomValueB; }

bool AcceptPlanZoom(HWND dialog) {
  if (!FieldHoldsNumber(dialog, kZoomField)) return RefuseField(dialog, kZoomField, kNotANumber);
  DesignSettings* s = DialogSettings;
  const double n = GetDialogInteger(dialog, kZoomField);
  const double nominal = RowOf(s, s->zoomOptionValue).nominal;
  const PagesProfile& profile = CurrentPagesProfile();
  if (profile.planZoomFactorMax > 0.0f) {
    // One range for the typed factor in every view, before the scale code; no view bounds after.
    const float zoom = float(nominal * std::clamp(float(n / 100.0), profile.planZoomFactorMin, profile.planZoomFactorMax));
    ShownZoom(s) = zoom;
    s->planZoom = zoom;
    return true;
  }
  if (PlanZoomView == kCmdViewPlan) {
    // The top view's bounds hold for the zoom itself, after the nominal zoom is applied.
    float zoom = float(n / 100.0 * nominal);
    if (zoom < GetMinViewZoom()) zoom = GetMinViewZoom();
    else if (zoom > GetMaxViewZoom()) zoom = GetMaxViewZoom();
    s->zoomValueA = zoom;
    s->planZoom = zoom;
  } else {
    // The other views bound the percentage, before it.
    float zoom = float(n / 100.0);
    if (zoom < 0.05f) zoom = 0.05f;
    else if (zoom > GetMaxViewZoom()) zoom = GetMaxViewZoom();
    s->zoomValueB = float(zoom * nominal);
    s->planZoom = s->zoomValueB;
  }
  return true;
}

}  // namespace

INT_PTR CALLBACK PlanZoomDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = DialogSettings;
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      PlanZoomView = GetCurrentViewCommand();
      SetDialogInteger(dialog, kZoomField, ZoomPercentage(s, ShownZoom(s)), 1);
      return FALSE;
    case WM_COMMAND: return EndOkOrCancel(dialog, LOWORD(wParam), AcceptPlanZoom) ? TRUE : FALSE;
    default: return FALSE;
  }
}

namespace {

// ----- Plan Scale -----

bool AcceptPlanScale(HWND) {
  DesignSettings* s = DialogSettings;
  const double factor = RowOf(s, s->zoomOptionValue).printRatio / RowOf(s, PlanScaleChoice).printRatio;
  s->zoomOptionValue = PlanScaleChoice;
  s->zoomValueA = float(s->zoomValueA * factor);
  s->zoomValueB = float(s->zoomValueB * factor);
  s->planZoom = float(s->planZoom * factor);
  return true;
}

INT_PTR CALLBACK PlanScaleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = DialogSettings;
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      PlanScaleChoice = s->zoomOptionValue >= kFirstScale && s->zoomOptionValue <= kLastScale ? s->zoomOptionValue : 9;
      SetRadioChoice(dialog, PlanScaleChoice, kFirstScale, kLastScale);
      SetFocus(GetDlgItem(dialog, PlanScaleChoice));
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= kFirstScale && id <= kLastScale) {
        PlanScaleChoice = int16_t(id);
        SetRadioChoice(dialog, id, kFirstScale, kLastScale);
        return TRUE;
      }
      return EndOkOrCancel(dialog, id, AcceptPlanScale) ? TRUE : FALSE;
    }
    default: return FALSE;
  }
}

// ----- Drawing Scale -----

constexpr int kPaperValueField = 6, kPaperUnitList = 7, kWorldValueField = 8, kWorldUnitList = 9;
constexpr int kScaleObjectsBox = 10;
constexpr const char* kScaleValueNotANumber = "Please enter the length as a number.";
constexpr const char* kNoDrawingScale =
    "These two lengths give no drawing scale. Please enter a length on paper other than 0, and lengths "
    "that are not too far apart.";

// What a value field showed when the dialog opened: its text, and the value it was made from,
// which OK keeps while the text is untouched (the text is rounded to four decimals).
struct ShownValue {
  float value = 0.0f;
  char text[64] = "";
};
ShownValue ShownPaper, ShownWorld;

// A code of the unit lists: the UnitKind itself, or the inch for a code the lists do not have,
// as the conversions take it.
int16_t ListedUnit(int16_t unitKind) { return UnitKindName(unitKind) ? unitKind : int16_t(UnitInches); }

float UnitToInches(float value, int16_t unitKind) { return float(double(value) * InchesPerUnit(unitKind)); }
float InchesToUnit(float inches, int16_t unitKind) { return float(double(inches) / InchesPerUnit(unitKind)); }

void ShowValue(HWND dialog, int field, float value, ShownValue* shown) {
  shown->value = value;
  std::snprintf(shown->text, sizeof shown->text, "%.4f", double(value));
  if (std::strchr(shown->text, '.')) {
    char* end = shown->text + std::strlen(shown->text);
    while (end[-1] == '0') *--end = 0;
    if (end[-1] == '.') *--end = 0;
  }
  ApplyDecimalSeparator(shown->text);
  SetDlgItemText(dialog, field, shown->text);
}

float FieldValue(HWND dialog, int field, const ShownValue& shown) {
  char text[sizeof shown.text] = "";
  GetDlgItemText(dialog, field, text, sizeof text);
  return std::strcmp(text, shown.text) == 0 ? shown.value : GetDialogFloat(dialog, field);
}

void FillUnitList(HWND dialog, int list, int16_t unitKind) {
  SendDlgItemMessage(dialog, list, CB_RESETCONTENT, 0, 0);
  for (int16_t code = UnitInches; UnitKindName(code); ++code)
    SendDlgItemMessage(dialog, list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LookupUiText(UnitKindName(code))));
  SendDlgItemMessage(dialog, list, CB_SETCURSEL, WPARAM(ListedUnit(unitKind) - 1), 0);
}

int16_t ChosenUnit(HWND dialog, int list) {
  const LRESULT position = SendDlgItemMessage(dialog, list, CB_GETCURSEL, 0, 0);
  return position >= 0 && UnitKindName(int16_t(position + 1)) ? int16_t(position + 1) : int16_t(UnitInches);
}

// The plan scale the design is drawn at: the conversions take the default for one no plan can have.
float DrawnPlanScale(const DesignSettings* s) {
  return IsValidPlanScale(s->planScale) ? s->planScale : kDefaultPlanScale;
}

void ShowDrawingScale(HWND dialog, const DesignSettings* s) {
  const int16_t paperUnit = ListedUnit(s->scaleUnit), worldUnit = ListedUnit(s->unitKind);
  float paper = s->scaleFirstValue, world = s->scaleSecondValue;
  const float planScale = DrawnPlanScale(s);
  float kept = 0.0f;
  if (!ValidateDrawingScale(paper, paperUnit, world, worldUnit, &kept) ||
      std::fabs(kept - planScale) > planScale * 1.0e-4f) {
    // The two values kept say another scale than the plan is drawn at (a new design holds 1 and
    // 1/36): the dialog shows the plan's own, over the length on paper kept or one of its unit.
    if (!(std::isfinite(paper) && paper > 0.0f)) paper = 1.0f;
    world = InchesToUnit(UnitToInches(paper, paperUnit) * planScale, worldUnit);
  }
  ShowValue(dialog, kPaperValueField, paper, &ShownPaper);
  ShowValue(dialog, kWorldValueField, world, &ShownWorld);
  FillUnitList(dialog, kPaperUnitList, paperUnit);
  FillUnitList(dialog, kWorldUnitList, worldUnit);
  SetDialogCheck(dialog, kScaleObjectsBox, s->scaleOptionFlag);
}

// The rescaled objects, which stay selected, are built again as after a resize (the walls fit
// their doors and windows to their new lengths, the floors and roofs their new outlines): a
// resize by 1 about the origin, which moves no point.
void RebuildRescaledObjects() {
  if (!ActiveDesign || !ActiveDesign->firstFloor) return;
  TransformParams unchanged{};
  for (float& factor : unchanged.scale) factor = 1.0f;
  ApplyOperationToLayers(ActiveDesign->firstFloor, true, kOperationResize, &unchanged);
}

bool AcceptDrawingScale(HWND dialog) {
  for (int field : {kPaperValueField, kWorldValueField})
    if (!FieldHoldsNumber(dialog, field)) return RefuseField(dialog, field, kScaleValueNotANumber);
  DesignSettings* s = DialogSettings;
  const float paper = FieldValue(dialog, kPaperValueField, ShownPaper);
  const int16_t paperUnit = ChosenUnit(dialog, kPaperUnitList);
  // The length it stands for is kept in the design's own unit, which stays: every length of the
  // design (the floors' heights, the tools' sizes) is read in that unit.
  const int16_t designUnit = ListedUnit(s->unitKind), worldUnit = ChosenUnit(dialog, kWorldUnitList);
  float world = FieldValue(dialog, kWorldValueField, ShownWorld);
  if (worldUnit != designUnit) world = InchesToUnit(UnitToInches(world, worldUnit), designUnit);
  if (!ValidateDrawingScale(paper, paperUnit, world, designUnit, nullptr))
    return RefuseField(dialog, kPaperValueField, kNoDrawingScale);
  const float before = DrawnPlanScale(s);
  s->scaleFirstValue = paper;
  s->scaleUnit = paperUnit;
  s->scaleSecondValue = world;
  s->scaleOptionFlag = IsDlgButtonChecked(dialog, kScaleObjectsBox) == BST_CHECKED ? 1 : 0;
  ComputeDrawingScale(s);
  if (s->scaleOptionFlag && s->planScale != before) {
    ScaleAllObjects(before, s->planScale);
    RebuildRescaledObjects();
  }
  return true;
}

INT_PTR CALLBACK DrawingScaleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = DialogSettings;
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      ShowDrawingScale(dialog, s);
      SetFocus(GetDlgItem(dialog, kPaperValueField));
      SendDlgItemMessage(dialog, kPaperValueField, EM_SETSEL, 0, -1);
      return FALSE;
    case WM_COMMAND: return EndOkOrCancel(dialog, LOWORD(wParam), AcceptDrawingScale) ? TRUE : FALSE;
    default: return FALSE;
  }
}

// ----- Set Elevation Zoom -----

bool AcceptElevationZoom(HWND dialog) {
  if (!FieldHoldsNumber(dialog, kZoomField)) return RefuseField(dialog, kZoomField, kNotANumber);
  float zoom = float(GetDialogInteger(dialog, kZoomField) / 100.0);
  if (zoom < 0.05f) zoom = 0.05f;
  if (zoom > 5.0f) zoom = 5.0f;
  DialogSettings->viewValue3D = zoom;
  return true;
}

INT_PTR CALLBACK ElevationZoomDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = DialogSettings;
  if (!s) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      if (!(s->viewValue3D > 0.0f)) s->viewValue3D = 1.0f;
      SetDialogInteger(dialog, kZoomField, int32_t(std::trunc(s->viewValue3D * 100.0 + 0.5)), 1);
      return FALSE;
    case WM_COMMAND: return EndOkOrCancel(dialog, LOWORD(wParam), AcceptElevationZoom) ? TRUE : FALSE;
    default: return FALSE;
  }
}

bool Run(int id, DLGPROC proc, DesignSettings* settings) { return RunSettingsDialog(id, proc, settings, DialogSettings); }

}  // namespace

double NominalZoom(const DesignSettings* settings, int16_t scaleCode) { return RowOf(settings, scaleCode).nominal; }

double PrintRatio(const DesignSettings* settings, int16_t scaleCode) { return RowOf(settings, scaleCode).printRatio; }

int32_t ZoomPercentage(const DesignSettings* settings, float zoom) {
  if (!settings) return 0;
  return int32_t(std::trunc(zoom * RowOf(settings, settings->zoomOptionValue).multiplier * 100.0 + 0.5));
}

bool ShowPlanZoomDialog(DesignSettings* settings, DLGPROC procedure) { return Run(kPlanZoomDialogId, procedure, settings); }

bool ShowPlanScaleDialog(DesignSettings* settings) {
  if (!settings) return false;
  if (ScaleModelPrintingMode) return Run(kDrawingScaleDialogId, DrawingScaleDialogProc, settings);
  const int id = settings->readoutSystem == kReadoutMetric ? kPlanScaleMetricDialogId : kPlanScaleEnglishDialogId;
  return Run(id, PlanScaleDialogProc, settings);
}

bool ShowElevationZoomDialog(DesignSettings* settings) {
  return Run(kElevationZoomDialogId, ElevationZoomDialogProc, settings);
}
