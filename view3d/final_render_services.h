// The drawing services of the final render that the render driver calls by name: the
// immediate-mode scene (view3d/final_passes.h), the sky, the ground and its soil skirt, and the
// light glows. Until their own drawing is written the sky and ground draw through the
// interactive view's environment lists, and the glows draw nothing.
#pragma once

#include <cstdint>

#include "view3d/final_passes.h"

struct RenderItem;

// The sky behind the frame; a final frame passes its pass number.
void DrawSkyBackground(int16_t finalFrame, int16_t pass);
// The soil block under the ground (the ground itself is DrawTerrainSurface).
void DrawGroundSkirt();
// The glows of the light fixtures (final renders only).
void DrawLightGlowEffects(RenderItem* list);

// Whether Escape was pressed since the last poll. The editor installs the keyboard poll; without
// one Escape is never seen.
using RenderEscapePoll = bool (*)();
void SetRenderEscapePoll(RenderEscapePoll poll);
bool PollRenderEscape();
// Set while a final frame is drawn, so that the Escape poll runs.
extern uint8_t FinalFrameDrawing;
