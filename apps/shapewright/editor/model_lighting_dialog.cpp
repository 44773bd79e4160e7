#include "apps/shapewright/editor/model_lighting_dialog.h"

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "pages/lighting_dialog.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kLightBrightness = 370;  // float
constexpr int kLightAngles = 356;      // 3 floats, degrees; the dialog writes the first two
constexpr int kLightDirection = 368;   // int16, the radio button's id

// The two angles of each direction, top, right, bottom, left and centre.
constexpr float kDirectionAngles[5][2] = {{90, 150}, {30, 90}, {90, 30}, {150, 90}, {90, 90}};

// The dialog's working values, taken on OK only.
int32_t SliderPosition = 50;
int16_t DirectionChoice = kModelLightCentre;

bool IsDirection(int id) { return id >= kModelLightTop && id <= kModelLightCentre; }

void Open(HWND dialog, ModelSettings* s) {
  SliderPosition = AmbientBrightnessPosition(s->F(kLightBrightness));
  const int16_t stored = s->I16(kLightDirection);
  // A damaged record may hold any number: it opens as the centre light.
  DirectionChoice = IsDirection(stored) ? stored : kModelLightCentre;
  HWND bar = GetDlgItem(dialog, kModelLightSlider);
  SetScrollRange(bar, SB_CTL, 1, 100, FALSE);
  SetScrollPos(bar, SB_CTL, SliderPosition, TRUE);
  CheckRadioButton(dialog, kModelLightTop, kModelLightCentre, DirectionChoice);
}

bool Confirm(HWND, ModelSettings* s) {
  const float* angles = kDirectionAngles[DirectionChoice - kModelLightTop];
  s->Set<float>(kLightAngles, angles[0]);
  s->Set<float>(kLightAngles + 4, angles[1]);
  s->Set<int16_t>(kLightDirection, DirectionChoice);
  s->Set<float>(kLightBrightness, AmbientBrightnessOf(SliderPosition));
  InvalidateModelView();
  return true;
}

INT_PTR CALLBACK LightingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!ActiveModelSettings()) return FALSE;
  if (message == WM_HSCROLL) {
    if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kModelLightSlider)
      StepScrollBar(dialog, kModelLightSlider, wParam, &SliderPosition);
    return TRUE;
  }
  if (message == WM_COMMAND && IsDirection(LOWORD(wParam))) {
    DirectionChoice = static_cast<int16_t>(LOWORD(wParam));
    CheckRadioButton(dialog, kModelLightTop, kModelLightCentre, DirectionChoice);
    return TRUE;
  }
  return ModelValueDialog(dialog, message, wParam, Open, Confirm);
}

}  // namespace

bool ShowModelLightingDialog(ModelSettings* settings) {
  return settings && settings == ActiveModelSettings() && RunModelDialog(kModelLightingDialog, LightingProc);
}
