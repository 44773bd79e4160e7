// Plan zoom: values in plan units to the canvas's logical units and back, by the active
// design's plan zoom, and the limits of that zoom.
#pragma once

#include "platform/wintypes.h"

struct DesignSettings;

// The value times the active design's plan zoom; unchanged when the zoom is exactly 1 or
// no design with settings is active.
float ScaleToScreen(float value);
// The factor ScaleToScreen multiplies by: the active zoom, or 1 when nothing scales. A caller
// scaling many values takes it once; ScaledToScreen gives each value what ScaleToScreen would.
float ScreenZoom();
inline float ScaledToScreen(float value, float zoom) { return zoom == 1.0f ? value : value * zoom; }

// The value divided by the active design's plan zoom; unchanged when the zoom is exactly 1
// (or 0) or no design with settings is active.
float ScaleFromScreen(float value);

// Integer forms: the scaled value plus 0.5, truncated toward zero (unchanged at zoom 1).
int ScaleToScreenInt(int value);
int ScaleFromScreenInt(int value);

// Each coordinate through ScaleToScreenInt, kept to 16 bits.
void ScaleRectToScreen(RECT* rect);
// Each of the four values times the zoom.
void ScaleFloatRectToScreen(float* rect);

// The largest zoom: floor(32000 / the larger side of the plan bounds); 3 without settings.
float GetMaxViewZoom();
float MaxViewZoomOf(const DesignSettings* settings);
// Keeps the zoom within the range the zoom dialog allows for these settings (MinViewZoomOf to
// MaxViewZoomOf); a zoom that is no number becomes 1 first. True when it changed the zoom.
bool ClampViewZoom(DesignSettings* settings);
// The smallest zoom, by the lot size; 0.01 without settings.
float GetMinViewZoom();
float MinViewZoomOf(const DesignSettings* settings);
