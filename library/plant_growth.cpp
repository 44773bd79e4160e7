#include "library/plant_growth.h"

#include <algorithm>

#include "core/design.h"
#include "plan/plan_canvas.h"
#include "platform/gdi/gdi.h"
#include "view3d/final_faces.h"

void StepPlantGrowthProjection(int years, int step) {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  const float before = s->plantAge;
  s->plantAge = (float)std::clamp(years + step, kMinGrowthYears, kMaxGrowthYears);
  // The 3D plants grow by the years the projection moved.
  GrowPlantRenderItems(s->plantAge - before);
  InvalidatePlanView();
}

void DrawPlantGrowthGauge(HDC dc, int years) {
  if (!dc) return;
  years = std::clamp(years, 1, kMaxGrowthYears);
  const RECT box{579, 1, 631, 21};
  RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  FillRect(dc, &inside, GetSysColorBrush(COLOR_BTNFACE));
  RECT bar = inside;
  bar.right = bar.left + (inside.right - inside.left) * years / kMaxGrowthYears;
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
  FillRect(dc, &bar, brush);
  DeleteObject(brush);
}
