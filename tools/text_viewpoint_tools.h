// The text tools (206 multi-line, 207 rotated) and the viewpoint tool (205); handlers in
// tools/tool_handlers.h.
#pragma once

#include "platform/wintypes.h"

// The live 3D frame the viewpoint tool draws after each camera change; tests may replace it.
extern void (*ViewpointFrameDrawer)();
// The frame itself: the sky offsets while the sky is shown, the environment, the scene's render
// items in the current style, and the frame shown.
void DrawViewpointFrame();

// A viewpoint drag shorter than this (window units) is a click.
inline constexpr float kViewpointClickLength = 5.0f;

// A filled triangle without an outline, drawn inverting (drawn twice, it is gone): the view
// triangles of the viewpoint and view-angle drags.
void DrawInvertedTriangle(HDC dc, const POINT corners[3], COLORREF colour);
