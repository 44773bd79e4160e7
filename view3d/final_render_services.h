// The drawing services of the final render that the render driver calls by name: the
// immediate-mode scene (view3d/final_passes.h), the sky, the ground and its soil skirt
// (view3d/terrain_surface.h), and the light glows (view3d/light_glows.h).
#pragma once

#include <cstdint>

// The final drawing passes, and the sky, the ground and its soil skirt.
#include "view3d/final_passes.h"
#include "view3d/light_glows.h"
#include "view3d/terrain_surface.h"

// Whether Escape was pressed since the last poll. The editor installs the keyboard poll; without
// one Escape is never seen.
using RenderEscapePoll = bool (*)();
void SetRenderEscapePoll(RenderEscapePoll poll);
bool PollRenderEscape();
// Set while a final frame is drawn, so that the Escape poll runs.
extern uint8_t FinalFrameDrawing;
