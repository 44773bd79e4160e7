/*
 * Keeps one optional callback and runs it on each advance.
 */
#include "view3d/render_progress.h"

namespace {
RenderProgressTick g_tick = nullptr;
}

void SetRenderProgressTick(RenderProgressTick tick) { g_tick = tick; }

void AdvanceRenderProgress() {
  if (g_tick) g_tick();
}
