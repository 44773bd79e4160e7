// The drawing services of the final render that the render driver calls by name: the
// immediate-mode scene, the sky, the ground and its soil skirt, and the light glows. Until their own drawing is written they draw
// through the interactive view's scene and environment lists, or nothing.
#pragma once

#include <cstdint>

// The sky, the ground and its soil skirt.
#include "view3d/terrain_surface.h"

struct RenderItem;

// Draws every item of the list for a final frame, in the current rendering style. During a final
// render (and not while QuickRedraw or RenderWithoutEscape is set) it polls Escape first, setting
// RenderInterrupted and RenderCancelled when it was pressed; an interrupted pass draws nothing.
void DrawRenderItemsFinal(RenderItem* list);
// The glows of the light fixtures (final renders only).
void DrawLightGlowEffects(RenderItem* list);

// Whether Escape was pressed since the last poll. The editor installs the keyboard poll; without
// one Escape is never seen.
using RenderEscapePoll = bool (*)();
void SetRenderEscapePoll(RenderEscapePoll poll);
bool PollRenderEscape();
// Set while a final frame is drawn, so that the Escape poll runs.
extern uint8_t FinalFrameDrawing;
