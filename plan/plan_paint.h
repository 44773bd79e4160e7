// The paint frame of the plan: background, trace image, topography, grid, plan boundary, every
// object, the ruler and the 3D viewpoint marker, in that order.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <string>

struct DesignSettings;

// Paints the active canvas; the rectangle is in its logical units, null for the whole client.
void PaintPlanRect(const RECT* rect, uint32_t flags);
// Paints the plan into a DC; flags 1024 keep the background as it is.
void PaintPlanView(HDC dc, const RECT* rect, uint32_t flags);
// The rectangle in the plan background colour (white while navigating or without a design).
void FillPlanBackground(HDC dc, const RECT& rect);

// bounds: top, left, bottom, right in plan points. Nothing below six pixels of spacing.
void DrawPlanGridLines(HDC dc, float sx, float sz, float px, float pz, const float* bounds, bool useColour,
                       const float* reference, bool minor);
void DrawPlanGridDots(HDC dc, float sx, float sz, float px, float pz, const float* bounds, bool useColour);
// The plan outline and the shadow beyond it (150 plan points, zoomed, of margin).
void DrawPlanBoundary(HDC dc, const float* bounds);
// The design's grid as its settings show it (lines, minor lines, or dots) and the plan boundary.
void DrawPlanGridAndBoundary(HDC dc, DesignSettings* settings);
// The camera marker, inverted: drawn twice it disappears.
void DrawViewpointMarker(HDC dc);
// The trace image of the active design; a file that cannot be loaded is taken off the design
// after the user is asked once.
void DrawTraceImage(HDC dc, const char* path);

// The BMP the trace image is converted to (set on first use), and the last path converted.
extern std::string TraceConversionFile;
extern std::string LastConvertedTracePath;
const std::string& TraceBmpFile();
// Grid phase: the fraction of half the span in spacings, times the spacing.
float GridPhase(float span, float spacing);
