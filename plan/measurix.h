// The on-screen ruler (Measurix) of the plan: a band between two end points at height 0 with
// ticks at the grid spacing, end caps, round end handles and its length written along it. It is
// the design window's state (DesignRecord::measurixShown and rulerEnds), never a design object.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

// Turns the ruler on and centres it, keeping its length and direction, on the snapped logical
// point (0, 0) of the canvas.
void CenterMeasurix();
// How often the ruler was asked to centre itself (the menu and readout tests count it).
extern int MeasurixCentreRequests;

// The parts of the ruler a point can hit.
inline constexpr int16_t kMeasurixBody = 1;
inline constexpr int16_t kMeasurixStart = 2;
inline constexpr int16_t kMeasurixEnd = 3;

// True when the shown ruler's band lies under the logical canvas point; `part` says which part:
// the body, or an end square where it overlaps the band.
bool HitTestMeasurix(int32_t x, int32_t y, int16_t* part);
// Drags the hit part while a mouse button is down, showing the length in the status bar; an end
// dragged within 24 plan points of the other is put 24 points from it.
void DragMeasurix(HDC dc, HWND window, int16_t part);
// Draws the ruler when a design is active and the ruler is shown.
void DrawMeasurix(HDC dc);
void DrawMeasurixBody(HDC dc);
// The drag feedback's geometry: the band's four corners (window units), the end squares.
void GetMeasurixHandlePolygon(POINT* corners);
void GetMeasurixStartRect(RECT* rect);
void GetMeasurixEndRect(RECT* rect);
// The XOR strokes beyond the band's edges at both ends.
void DrawMeasurixEnds(HDC dc);
// The end handles' size in plan points: 14 until the ruler is first drawn, 6 after.
extern float MeasurixHandleSize;
