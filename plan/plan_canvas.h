// The plan canvas window of the active design.
#pragma once

#include "platform/wintypes.h"

// The active plan canvas window (the "MainClass" child of the active design window).
extern HWND ActivePlanCanvas;

// Called before the edit window of a text object is destroyed; nothing to do.
void NotePlanViewChange();

// Invalidates the whole active plan canvas so that the plan repaints.
void InvalidatePlanView();

// The plan view's horizontal and vertical scroll offsets, in screen units.
extern float PlanScrollOffsets[2];
