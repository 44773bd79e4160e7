// The 3D view window as the layers beneath it see it.
#pragma once

#include "platform/wintypes.h"

// The 3D window, null until it is created; the plan invalidates it after each repaint.
extern HWND View3DWindow;

// Set (low byte 1) while a navigation drag or a plan drag that moves the camera runs; the plan
// takes its quick path meanwhile.
extern int32_t PlanDragInProgress;

// Sets SceneChanged and, when the render window exists, repaints it at once; returns 1.
int RequestViewRedraw();

// The render window's width over its height (1 without the window).
double RenderWindowAspect();
