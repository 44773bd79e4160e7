// The plan view that shows the active design, as far as the model's plan-area operations
// (centring pasted objects in the view, say) need to know it. The plan keeps both up to date.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

// The active plan canvas window (the "MainClass" child of the active design window); null while
// no plan view is shown.
extern HWND ActivePlanCanvas;

// The plan view's horizontal (x) and vertical (z) scroll offsets, in zoomed units; they follow
// the view transform's origin.
extern float PlanScrollOffsets[2];
// Set for the length of an interactive navigation: the plan is drawn as a quick sketch and
// curved outlines are sampled as straight spans.
extern uint8_t NavigationFlag;
