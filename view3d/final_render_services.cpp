#include "view3d/final_render_services.h"

uint8_t FinalFrameDrawing = 0;

namespace {
RenderEscapePoll g_escapePoll = nullptr;
}

void SetRenderEscapePoll(RenderEscapePoll poll) { g_escapePoll = poll; }

bool PollRenderEscape() { return g_escapePoll && g_escapePoll(); }
