#include "view3d/final_render_services.h"

#include "view3d/environment_lists.h"

uint8_t FinalFrameDrawing = 0;

namespace {
RenderEscapePoll g_escapePoll = nullptr;
}

void SetRenderEscapePoll(RenderEscapePoll poll) { g_escapePoll = poll; }

bool PollRenderEscape() { return g_escapePoll && g_escapePoll(); }

// The interactive view's sky list.
void DrawSkyBackground(int16_t, int16_t) { CompileSkyList(); }

// The interactive view's ground list.
// The interactive view's soil skirt.
void DrawGroundSkirt() { CompileGroundSkirtList(); }

// No light fixtures glow yet.
void DrawLightGlowEffects(RenderItem*) {}
