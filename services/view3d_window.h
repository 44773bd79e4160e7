// The 3D view window as the layers beneath it see it.
#pragma once

#include "platform/wintypes.h"

// The 3D window, null until it is created; the plan invalidates it after each repaint.
extern HWND View3DWindow;

// Sets SceneChanged and, when the render window exists, repaints it at once; returns 1.
int RequestViewRedraw();

// The render window's width over its height (1 without the window).
double RenderWindowAspect();
