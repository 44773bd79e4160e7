#include "view3d/final_render_services.h"

#include "core/program/profile/view3d.h"

uint8_t FinalFrameDrawing = 0;
uint8_t AddingRenderItems = 0;
uint8_t SettingUpView3DWindow = 0;

namespace {
RenderEscapePoll g_escapePoll = nullptr;
}

void SetRenderEscapePoll(RenderEscapePoll poll) { g_escapePoll = poll; }

bool PollRenderEscape() {
  if (!g_escapePoll) return false;
  // A press while the items are made or the window is made belongs to them, not to a render.
  if ((AddingRenderItems || SettingUpView3DWindow) && CurrentView3DProfile().renderCancelWaitsWhileBusy) return false;
  return g_escapePoll();
}
