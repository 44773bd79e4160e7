#include "pages/zoom_dialogs.h"

#include <algorithm>
#include <cmath>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/program_profile.h"
#include "services/dialog_fields.h"
#include "pages/modal_dialogs.h"
#include "plan/plan_view.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"

int16_t PlanZoomView = kCmdViewPlan;
int16_t PlanScaleChoice = 9;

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
  const ProgramProfile& profile = CurrentProgramProfile();
  if (profile.pages.planZoomFactorMax > 0.0f) {
    // One range for the typed factor in every view, before the scale code; no view bounds after.
    const float zoom = float(nominal * std::clamp(float(n / 100.0), profile.pages.planZoomFactorMin, profile.pages.planZoomFactorMax));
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
  const int id = settings->readoutSystem == kReadoutMetric ? kPlanScaleMetricDialogId : kPlanScaleEnglishDialogId;
  return Run(id, PlanScaleDialogProc, settings);
}

bool ShowElevationZoomDialog(DesignSettings* settings) {
  return Run(kElevationZoomDialogId, ElevationZoomDialogProc, settings);
}
