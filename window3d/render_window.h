// The 3D view's render window ("RenderClass"): the program's one GL context, the render of the
// scene when it changed, the repaint of the last image, and the mouse and keys of the view.
// Also the render driver: the plain and the anti-aliased final frame.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/wintypes.h"
#include "view3d/render_frame.h"

// The render window's GL context, null until the window made it (its quadric: view3d/render_frame.h).
extern HGLRC RenderContext;

LRESULT RenderWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The render windows' context: the 3D views' pixel format (RGBA, 24 colour, 32 accumulation, 32
// depth and 8 stencil bits, double-buffered) set on the window and a context made current on it
// (an off-screen one of the window's client size when the program profile asks for it).
// A failure shows its message ("ChoosePixelFormat failed" or "OpenGL failed to create the
// rendering context", caption "OpenGL Error") once and gives null; the caller then draws without
// GL. Shared by every program's render window, so the messages come from this one place.
HGLRC CreateRenderWindowContext(HWND window);
// Presents the finished frame; nothing without a render window or after an interrupted render.
int SwapRenderBuffers();
// Hears the camera position after every move; nothing listens yet.
void ViewerPositionHook(float x, float y, float z);

// Renders and presents the 3D view of the active design and keeps the image for repaints.
void RenderScene();
// One frame: plain, or with FinalRenderRunning the n jittered passes summed and presented.
void RenderAntialiasedFrame();
// Viewport, clear, projection, camera, stencil and (plain frames) sky and ground.
void SetupRenderFrame();
