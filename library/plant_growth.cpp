/*
 * Moves the active design's growth step and paints the gauge that shows it.
 * StepPlantGrowthProjection clamps and stores the new step, draws the gauge while
 * GrowthProjectionFlag is set, then passes the change to the plants and regrows them.
 * DrawPlantGrowthGauge reads that flag, MaxGrowthStep and the shared rectangle, and takes its
 * wording from GrowthStepLabel.
 */
#include "library/plant_growth.h"

#include <algorithm>
#include <cstdio>

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "core/geometry/plan_view_state.h"
#include "core/records/selection.h"
#include "plan/plan_canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/shell_requests.h"

int16_t MaxGrowthStep = kDefaultMaxGrowthStep;
uint8_t GrowthProjectionFlag = 0;
RECT PlantGrowthGaugeRect{579, 1, 631, 21};

namespace {

constexpr int32_t kOperationGrowBy = 5261;
constexpr int32_t kOperationRegrow = 5230;

// Clears the flag however the step ends.
struct ProjectionFlag {
  ProjectionFlag() { GrowthProjectionFlag = 1; }
  ~ProjectionFlag() { GrowthProjectionFlag = 0; }
};

}  // namespace

std::string GrowthStepLabel(int step) {
  static const char* const kMonths[] = {"3 Months", "6 Months", "9 Months"};
  if (step >= 1 && step <= 3) return LookupUiText(kMonths[step - 1]);
  char text[64];
  // Steps below 1 also end up here and read as one year; step 5 gives 5 - 3 = 2 years.
  if (step <= 4)
    std::snprintf(text, sizeof text, LookupUiText("%d Year"), 1);
  else
    std::snprintf(text, sizeof text, LookupUiText("%d Years"), step - 3);
  return text;
}

void DrawPlantGrowthGauge(HDC dc, int step) {
  if (!dc) return;
  // At least 1, so that the division below has a divisor and the clamp a valid range.
  const int most = std::max<int>(1, MaxGrowthStep);
  step = std::clamp(step, 1, most);
  const RECT& g = PlantGrowthGaugeRect;
  RECT inside{g.left + 4, g.top + 5, g.right - 4, g.bottom - 6};
  // The filled length, rounded half up.
  const int length = ((g.right - g.left - 8) * 2 * step + most) / (2 * most);
  // With 44 pixels inside, step 4 of 23 gives (44 * 2 * 4 + 23) / 46 = 8.
  RECT filled = inside;
  filled.right = g.left + 4 + length;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
  if (face && highlight) {
    FillRect(dc, &inside, face);
    FillRect(dc, &filled, highlight);
  }
  if (face) DeleteObject(face);
  if (highlight) DeleteObject(highlight);
  if (GrowthProjectionFlag) ShowReadoutText((LookupUiText("Plant Growth at ") + GrowthStepLabel(step)).c_str());
}

void StepPlantGrowthProjection(int step, int delta) {
  DesignSettings* s = ActiveSettings();
  HWND frame = TheProgram().frame;
  if (!ActivePlanCanvas || !frame || !ActiveDesign || !s) return;
  // Must be set before the gauge is drawn, or the period is not announced.
  ProjectionFlag flag;
  int next = step + delta;
  if (next < 1) {
    next = 1;
    // With no change left, the plants keep their own steps and are only regrown below.
    delta = 0;
  } else if (next > MaxGrowthStep) {
    next = MaxGrowthStep;
    delta = 0;
  }
  s->PlantGrowthStep = float(next);
  if (HDC dc = GetDC(frame)) {
    DrawPlantGrowthGauge(dc, next);
    ReleaseDC(frame, dc);
  }
  if (delta != 0) {
    const int32_t by = delta;
    ApplyOperationToLayers(ActiveDesign->firstFloor, false, kOperationGrowBy, &by);
    InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
    // Paints at once instead of waiting for the message loop.
    UpdateWindow(ActivePlanCanvas);
  }
  ApplyOperationToLayers(ActiveDesign->firstFloor, false, kOperationRegrow, nullptr);
  SetListSelection(ActiveDesign->firstFloor, 2, false);
  InvalidatePlanView();
}
