// The plan view that shows the active design, as far as the model's plan-area operations
// (centring pasted objects in the view, say) need to know it. The plan keeps both up to date.
#pragma once

#include "platform/wintypes.h"

// The active plan canvas window (the "MainClass" child of the active design window); null while
// no plan view is shown.
extern HWND ActivePlanCanvas;

// The plan view's horizontal (x) and vertical (z) scroll offsets, in zoomed units; they follow
// the view transform's origin.
extern float PlanScrollOffsets[2];
