#include "view3d/final_render_services.h"

#include "view3d/environment_lists.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_frame.h"

uint8_t FinalFrameDrawing = 0;

namespace {
RenderEscapePoll g_escapePoll = nullptr;
}

void SetRenderEscapePoll(RenderEscapePoll poll) { g_escapePoll = poll; }

bool PollRenderEscape() { return g_escapePoll && g_escapePoll(); }

// Draws through the interactive view's scene until the immediate-mode drawers are written.
void DrawRenderItemsFinal(RenderItem* list) {
  if ((FinalFrameDrawing || PhotoRenderActive) && !QuickRedraw && !RenderWithoutEscape && PollRenderEscape()) {
    RenderInterrupted = 1;
    RenderCancelled = 1;
  }
  if (RenderInterrupted) return;
  DrawRenderItemsInStyle(list);
}

// No light fixtures glow yet.
void DrawLightGlowEffects(RenderItem*) {}
