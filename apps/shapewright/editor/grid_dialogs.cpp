#include "apps/shapewright/editor/grid_dialogs.h"

#include <cmath>
#include <cstdlib>

#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kGridSpacingDialog = 1004, kGridSizeDialog = 1027, kSetZoomDialog = 1040, kRotationElevationDialog = 1043;
constexpr int kRotationElevationField = 5;
// Grid Spacing: the gridlines, the snap grid, the nudge choice and the three nudge distances.
constexpr int kGridlineFields[2] = {7, 8}, kSnapFields[2] = {9, 10};
constexpr int kNudgeRadios[3] = {20, 21, 22}, kNudgeFields[3] = {30, 31, 32};
// Grid Size: width (x), depth (z), height (y).
constexpr int kWidthField = 8, kDepthField = 9, kHeightField = 10;
constexpr int kZoomField = 6;
// The precision choices: whole units, four decimal ones, and the two fraction forms.
constexpr int16_t kWholeUnits = 5058, kFirstDecimal = 5059, kLastDecimal = 5062;

constexpr float kLargestSpacing = 500.0f;
constexpr float kLeastZoom = 0.05f, kGreatestZoom = 10.0f;

// Every spacing the user can see is a length: a text without a number reads as 0, and a
// non-finite one never passes a range test.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

// The checks of Grid Spacing in the order the user meets them: the first that fails is told and
// its field gets the focus back. A spacing past the limit is refused rather than quietly
// replaced by another value: the user would find a grid they never asked for.
struct SpacingCheck {
  const int* fields;
  const float* values;
  int count;
  float largest;  // 0: no upper limit
  const char* tooSmall;
  const char* tooLarge;
};

bool PassSpacingChecks(HWND d, const SpacingCheck* checks, int count, bool upper) {
  for (int c = 0; c < count; ++c)
    for (int i = 0; i < checks[c].count; ++i) {
      const float v = checks[c].values[i];
      const char* refusal = !upper ? (Positive(v) ? nullptr : checks[c].tooSmall)
                                   : (checks[c].largest > 0 && v > checks[c].largest ? checks[c].tooLarge : nullptr);
      if (refusal) return RefuseModelField(d, checks[c].fields[i], refusal), false;
    }
  return true;
}

bool TakeGridSpacing(HWND d, ModelSettings* s) {
  float grid[2], snap[2], nudge[3];
  for (int i = 0; i < 2; ++i) grid[i] = ReadModelLengthField(d, kGridlineFields[i]);
  for (int i = 0; i < 2; ++i) snap[i] = ReadModelLengthField(d, kSnapFields[i]);
  for (int i = 0; i < 3; ++i) nudge[i] = ReadModelLengthField(d, kNudgeFields[i]);
  const SpacingCheck checks[] = {
      {kGridlineFields, grid, 2, kLargestSpacing,
       "Please re-enter the values for Gridline Spacing (value must be greater than 0).",
       "Please re-enter the values for Gridline Spacing (value may not exceed 500)."},
      {kSnapFields, snap, 2, kLargestSpacing,
       "Please re-enter the values for Snap Grid Spacing (value must be greater than 0).",
       "Please re-enter the values for Snap Grid Spacing (value may not exceed 500)."},
      {kNudgeFields, nudge, 3, 0, "Please re-enter the values for Nudge Distance (value must be greater than 0).",
       nullptr},
  };
  if (!PassSpacingChecks(d, checks, 3, false) || !PassSpacingChecks(d, checks, 3, true)) return false;
  for (int i = 0; i < 2; ++i) s->Set<float>(ModelField::kGridSpacing + 4 * i, grid[i]);
  for (int i = 0; i < 2; ++i) s->Set<float>(ModelField::kSnapSpacing + 4 * i, snap[i]);
  for (int i = 0; i < 3; ++i) s->Set<float>(kNudgeDistancesField + 4 * i, nudge[i]);
  int16_t choice = 1;
  if (IsDlgButtonChecked(d, kNudgeRadios[2]) == BST_CHECKED) choice = 3;
  else if (IsDlgButtonChecked(d, kNudgeRadios[1]) == BST_CHECKED) choice = 2;
  s->Set<int16_t>(kNudgeChoiceField, choice);
  s->Set<float>(ModelField::kNudgeDistance, nudge[choice - 1]);
  return true;
}

void FillGridSpacing(HWND d, ModelSettings* s) {
  const int16_t choice = s->I16(kNudgeChoiceField);
  CheckRadioButton(d, kNudgeRadios[0], kNudgeRadios[2], kNudgeRadios[choice == 2 ? 1 : choice == 3 ? 2 : 0]);
  for (int i = 0; i < 3; ++i) WriteDialogLength(d, kNudgeFields[i], s->F(kNudgeDistancesField + 4 * i), s);
  for (int i = 1; i >= 0; --i) WriteDialogLength(d, kSnapFields[i], s->F(ModelField::kSnapSpacing + 4 * i), s);
  // Filled last so the first field holds the focus with its text selected.
  for (int i = 1; i >= 0; --i) WriteDialogLength(d, kGridlineFields[i], s->F(ModelField::kGridSpacing + 4 * i), s);
}

INT_PTR CALLBACK GridSpacingProc(HWND d, UINT m, WPARAM w, LPARAM) {
  if (m == WM_COMMAND && LOWORD(w) >= kNudgeRadios[0] && LOWORD(w) <= kNudgeRadios[2] && ActiveModelSettings()) {
    CheckRadioButton(d, kNudgeRadios[0], kNudgeRadios[2], LOWORD(w));
    return TRUE;
  }
  return ModelValueDialog(d, m, w, FillGridSpacing, TakeGridSpacing);
}

// Grid Size: metric designs with a decimal precision are sized in metres (typed in decimetres,
// the design unit), whole-unit metric designs have no limit, everything else 1' to 250'.
bool TakeGridSize(HWND d, ModelSettings* s) {
  const int fields[3] = {kWidthField, kHeightField, kDepthField};
  float v[3];
  for (int i = 0; i < 3; ++i) v[i] = ReadModelLengthField(d, fields[i]);
  const int16_t precision = s->I16(ModelField::kPrecisionChoice);
  const bool metres = ModellerMetricUnits && precision >= kFirstDecimal && precision <= kLastDecimal;
  const bool unlimited = ModellerMetricUnits && precision == kWholeUnits;
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(v[i])) v[i] = 0;
    if (metres && !(v[i] / 10 >= 1 && v[i] / 10 <= 25))
      return RefuseModelField(d, fields[i],
                              "Please re-enter the values for Grid Size (value must be no less than 1 meter, and "
                              "may not exceed 25 meters)."),
             false;
    if (!metres && !unlimited && !(v[i] >= 1 && v[i] <= 250))
      return RefuseModelField(d, fields[i],
                              "Please re-enter the values for Grid Size (value must be no less than 1', and may "
                              "not exceed 250')."),
             false;
    // Without a limit a size under one unit still leaves no working area: kept open.
    if (v[i] < 1) {
      SetFocus(GetDlgItem(d, fields[i]));
      SendDlgItemMessage(d, fields[i], EM_SETSEL, 0, -1);
      return false;
    }
  }
  for (int i = 0; i < 3; ++i) s->Set<float>(ModelField::kGridSize + 4 * i, v[i]);
  ApplyGridSize(s);
  s->Set<float>(kDrawPlaneOriginX, ModelDesignToPoints(std::fabs(v[0]) / 2, s));
  s->Set<float>(kDrawPlaneOriginY, 0.0f);
  s->Set<float>(kDrawPlaneOriginZ, -ModelDesignToPoints(std::fabs(v[2]) / 2, s));
  return true;
}

void FillGridSize(HWND d, ModelSettings* s) {
  WriteDialogLength(d, kHeightField, s->F(ModelField::kGridSize + 4), s);
  WriteDialogLength(d, kDepthField, s->F(ModelField::kGridSize + 8), s);
  WriteDialogLength(d, kWidthField, s->F(ModelField::kGridSize), s);
}

INT_PTR CALLBACK GridSizeProc(HWND d, UINT m, WPARAM w, LPARAM) {
  return ModelValueDialog(d, m, w, FillGridSize, TakeGridSize);
}

void FillZoom(HWND d, ModelSettings* s) {
  const float zoom = s->F(ModelField::kZoom);
  const double percent = std::isfinite(zoom) ? zoom * 100.0 + 0.5 : 100.0;
  SetDialogIntegerForModeller(d, kZoomField, static_cast<int32_t>(std::fmin(std::fmax(percent, 0.0), 1e6)), true);
}

bool TakeZoom(HWND d, ModelSettings* s) {
  char text[32] = {};
  GetDlgItemText(d, kZoomField, text, sizeof text);
  // The zoom is held to what the view can draw: typed beyond it, the nearest end is taken.
  float zoom = static_cast<float>(std::strtol(text, nullptr, 10)) / 100.0f;
  if (!(zoom >= kLeastZoom)) zoom = kLeastZoom;
  if (zoom > kGreatestZoom) zoom = kGreatestZoom;
  s->Set<float>(ModelField::kZoom, zoom);
  return true;
}

INT_PTR CALLBACK SetZoomProc(HWND d, UINT m, WPARAM w, LPARAM) { return ModelValueDialog(d, m, w, FillZoom, TakeZoom); }

void FillRotationElevation(HWND d, ModelSettings* s) {
  WriteDialogLength(d, kRotationElevationField, s->F(ModelField::kRotationElevation), s);
}

bool TakeRotationElevation(HWND d, ModelSettings* s) {
  const float elevation = ReadModelLengthField(d, kRotationElevationField);
  if (!std::isfinite(elevation)) return false;
  s->Set<float>(ModelField::kRotationElevation, elevation);
  const float zoom = s->F(ModelField::kZoom);
  RotationOrigin[1] = -ModelDesignToPoints(elevation, s) * (std::isfinite(zoom) && zoom > 0 ? zoom : 1.0f);
  return true;
}

INT_PTR CALLBACK RotationElevationProc(HWND d, UINT m, WPARAM w, LPARAM) {
  return ModelValueDialog(d, m, w, FillRotationElevation, TakeRotationElevation);
}

bool Run(ModelSettings* settings, int resource, DLGPROC proc) {
  return settings && settings == ActiveModelSettings() && RunModelDialog(resource, proc);
}

}  // namespace

bool ShowGridSpacingDialog(ModelSettings* settings) { return Run(settings, kGridSpacingDialog, GridSpacingProc); }
bool ShowGridSizeDialog(ModelSettings* settings) { return Run(settings, kGridSizeDialog, GridSizeProc); }
bool ShowSetZoomDialog(ModelSettings* settings) { return Run(settings, kSetZoomDialog, SetZoomProc); }
bool ShowRotationElevationDialog(ModelSettings* settings) {
  return Run(settings, kRotationElevationDialog, RotationElevationProc);
}
