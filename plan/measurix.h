// The on-screen ruler (Measurix) of the plan.
#pragma once

// Moves the ruler of the active design into the middle of the visible plan.
void CenterMeasurix();
// How often the ruler was asked to centre itself.
extern int MeasurixCentreRequests;

#include "platform/wintypes.h"

#include <cstdint>

// True when the shown ruler lies under the logical point; `part` says which part was hit.
// Least form: the ruler is not drawn yet, so it is never hit.
bool HitTestMeasurix(int32_t x, int32_t y, int16_t* part);
// Drags the hit part of the ruler until the buttons are up. Least form: nothing moves.
void DragMeasurix(HDC dc, HWND window, int16_t part);
