/*
 * Advances a render's progress on the status bar and tells the render when to stop. Polling
 * answers from flags already set before it reads the devices, at most once every 25 ms, so it can
 * be called often. A stop is remembered in RenderInterrupted, which nothing here clears, so later
 * polls keep answering true.
 */
#include "apps/animator/engine/render_progress.h"

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "platform/base/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "plan/plan_canvas.h"
#include "services/frame_panes.h"
#include "services/input_polling.h"
#include "services/status_bar.h"
#include "view3d/render_frame.h"
#include "window3d/frame_images.h"

uint8_t AnimationRunning = 0;
uint8_t VideoExportActive = 0;
uint8_t VideoExportCancelled = 0;
uint8_t PhotoRenderBlocked = 0;
uint8_t ImageCaptureActive = 0;
uint8_t InterruptChecksSuspended = 0;
int32_t RenderProgressTotal = 0;
int32_t RenderProgressDone = 0;

namespace {

constexpr DWORD kPollIntervalMs = 25;
bool g_polled = false;
DWORD g_lastPoll = 0;

// Whether the devices may be read now: the first time, and then once an interval has passed.
bool DevicesDue() {
  const DWORD now = GetTickCount();
  // Unsigned subtraction keeps the interval right when the tick count wraps round to zero.
  if (g_polled && now - g_lastPoll < kPollIntervalMs) return false;
  g_polled = true;
  g_lastPoll = now;
  return true;
}

void Cancel() {
  RenderInterrupted = 1;
  PhotoRenderBlocked = 0;
  FinalRenderRunning = 0;
}

}  // namespace

int ShowRenderProgressForAddOns() {
  if (!StatusBarWindow || !ActiveDesign || !ActiveDesign->settings) return 0;
  ++RenderProgressDone;
  if (RenderProgressTotal <= 0) RenderProgressTotal = 1;
  DrawStatusProgressFromLeft(RenderProgressDone, RenderProgressTotal);
  SetStatusBarText(LookupUiText("Press ESC to Cancel"));
  return 1;
}

// Makes the next poll read the devices without waiting out the interval.
void RestartEscapePolls() { g_polled = false; }

bool PollEscapeKey() {
  if (VideoExportActive && VideoExportCancelled) return true;
  if (RenderInterrupted) return true;
  if (InterruptChecksSuspended || ImageCaptureActive || !DevicesDue()) return false;
  if (IsEscapePressed()) {
    if (VideoExportActive) {
      RenderInterrupted = 1;
      VideoExportCancelled = 1;
      PhotoRenderBlocked = 0;
      if (ViewFrameWindow) ShowWindow(ViewFrameWindow, SW_HIDE);
      InvalidatePlanView();
      return true;
    }
    if (PhotoRenderActive || FinalRenderRunning || AnimationRunning) {
      Cancel();
      return true;
    }
    return false;  // Escape does not stop ordinary drawing
  }
  // Reached only when Escape is up. A mouse press stops ordinary drawing too, and also a video
  // export's current render, but without cancelling the export.
  if (AnyMouseButtonDown()) {
    Cancel();
    return true;
  }
  return false;
}

std::string ElapsedRenderTimeText(uint32_t startMs, uint32_t nowMs) {
  char text[96];
  // The unsigned difference survives a tick wrap; 1500 ms is passed on as 1.5 seconds.
  return RenderTimeText(static_cast<float>(nowMs - startMs) / 1000.0f, text, sizeof text);
}
