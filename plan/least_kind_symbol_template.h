// The plan symbols of the fixture kinds, drawn from the built-in 2D symbol set onto a wall face.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct PlanDragTransform;

// Draws the symbol of the fixture kind at the origin (plan x, z), turned by the angle (radians)
// and scaled along and across the wall by the two factors, in the DC's pen and raster mode.
void DrawKindSymbolTemplate(HDC dc, uint32_t flags, const PlanDragTransform* drag, float angle, const float* origin,
                            int32_t kind, float xScale, float depthScale);
// Whether DrawKindSymbolTemplate draws the symbol set yet. While it does not, the wall fixture
// feedback shows the plain line from the wall line to the chosen face for every kind.
bool KindSymbolTemplatesDrawn();
