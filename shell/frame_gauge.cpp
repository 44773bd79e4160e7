/*
 * Paints the corner button and the plant growth gauge straight onto the frame and handles the
 * mouse there. A press is tried against the tips button on any tab, then against the gauge on the
 * landscape tab only. Hover state lives in the shared HoverWindow and HoverRect: mouse moves set
 * it and invalidate the gauge, and PaintGrowthGauge reads HoverWindow back to choose the picture.
 * Presses and moves take no effect on the gauge until a design's settings exist.
 */
#include "shell/frame_gauge.h"

#include <cmath>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/program/profile/frame.h"
#include "library/plant_growth.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "services/input_polling.h"
#include "services/pane_edges.h"
#include "shell/plan_tabs.h"
#include "shell/startup.h"

void DrawCornerButton(HDC dc, int16_t state) {
  if (!dc || !TheProgram().frame) return;
  RECT rc;
  GetClientRect(TheProgram().frame, &rc);
  const FrameProfile& profile = CurrentFrameProfile();
  const int picture = state == 1 ? profile.cornerButtonPressed : profile.cornerButtonReleased;
  DrawBitmapResourceAt(dc, picture, rc.left + profile.cornerButtonLeft, rc.top + profile.cornerButtonTop);
}

namespace {

constexpr int kLandscapeTab = 7;

// Presses the tips button and follows the cursor until every button is up; true when it was
// released over the button.
bool TrackTipsButton(HWND frame, const RECT& button) {
  HDC dc = GetDC(frame);
  DrawCornerButton(dc, 1);
  bool inside = true;
  POINT at{};
  // Polls until the buttons are up, so the caller is held here; the button is redrawn just when
  // the cursor crosses its edge.
  while (AnyMouseButtonDown()) {
    GetWindowCursorPosition(frame, &at);
    bool now = PtInRect(&button, at);
    if (now != inside) DrawCornerButton(dc, now ? 1 : 0);
    inside = now;
  }
  // Read again so that the release point decides, even if the button was already up and the loop
  // never ran.
  GetWindowCursorPosition(frame, &at);
  DrawCornerButton(dc, 0);
  ReleaseDC(frame, dc);
  return PtInRect(&button, at);
}

void TakeGaugeHover(HWND frame) {
  // Without this exit each mouse move over the gauge would invalidate it again.
  if (HoverWindow == frame && EqualRect(&HoverRect, &kGrowthGauge)) return;
  FlushPendingRedraws();
  HoverWindow = frame;
  HoverRect = kGrowthGauge;
  RECT redraw = kGrowthGauge;
  InflateRect(&redraw, 1, 1);
  InvalidateRect(frame, &redraw, FALSE);
}

void StepFromArrow(HWND frame, const RECT& arrow, int step) {
  HDC dc = GetDC(frame);
  InvertRect(dc, &arrow);
  PlantGrowthGaugeRect = kGrowthValueBox;
  // Rounds to the nearest whole year before stepping: 18.4 becomes 18, and a step of 1 asks for
  // 19.
  StepPlantGrowthProjection(int(ActiveSettings()->PlantGrowthStep + 0.5f), step);
  InvertRect(dc, &arrow);
  ReleaseDC(frame, dc);
  // Forgetting the hover defeats the early return in TakeGaugeHover, so the gauge is invalidated
  // even when it was already highlighted.
  HoverWindow = nullptr;
  TakeGaugeHover(frame);
}

}  // namespace

bool HandleFrameButtonDown(HWND frame, POINT point) {
  if (!ActiveSettings()) return false;
  RECT rc;
  GetClientRect(frame, &rc);
  const RECT tips{rc.left + 2, rc.top + 3, rc.left + 19, rc.top + 17};
  if (PtInRect(&tips, point)) {
    if (TrackTipsButton(frame, tips)) SendMessage(frame, WM_COMMAND, kCmdHelpTips, 0);
    return true;
  }
  if (CurrentPlanTab != kLandscapeTab) return false;
  // PtInRect leaves out the right edge, so x = 579 falls in the value box and not in this arrow.
  if (PtInRect(&kGrowthMinusArrow, point)) {
    StepFromArrow(frame, kGrowthMinusArrow, -1);
  } else if (PtInRect(&kGrowthPlusArrow, point)) {
    StepFromArrow(frame, kGrowthPlusArrow, 1);
  } else if (PtInRect(&kGrowthValueBox, point)) {
    SendMessage(frame, WM_COMMAND, kCmdDesignGrowthProjection, 0);
  } else {
    return false;
  }
  return true;
}

void HandleFrameMouseMove(HWND frame, POINT point) {
  if (!ActiveSettings()) return;
  if (CurrentPlanTab == kLandscapeTab && PtInRect(&kGrowthGauge, point))
    TakeGaugeHover(frame);
  else
    FlushPendingRedraws();
}

void PaintGrowthGauge(HWND frame, HDC dc) {
  if (CurrentPlanTab != kLandscapeTab) return;
  const bool highlighted = HoverWindow == frame && ApplicationActive;
  DrawBitmapResourceAt(dc, highlighted ? 11001 : 11000, kGrowthGauge.left, kGrowthGauge.top);
  PlantGrowthGaugeRect = kGrowthValueBox;
  if (DesignSettings* s = ActiveSettings()) DrawPlantGrowthGauge(dc, int(s->PlantGrowthStep + 0.5f));
}
