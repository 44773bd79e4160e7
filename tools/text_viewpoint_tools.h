// The text tools (206 multi-line, 207 rotated) and the viewpoint tool (205); handlers in
// tools/tool_handlers.h.
#pragma once

// The live 3D frame the viewpoint tool draws after each camera change; tests may replace it.
extern void (*ViewpointFrameDrawer)();
// The frame itself: the sky offsets while the sky is shown, the environment, the scene's render
// items in the current style, and the frame shown.
void DrawViewpointFrame();

// A viewpoint drag shorter than this (window units) is a click.
inline constexpr float kViewpointClickLength = 5.0f;
