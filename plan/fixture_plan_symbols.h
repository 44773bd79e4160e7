// The plan symbols of wall fixtures and wall accessories. A fixture's symbol is its kind's part
// of the built-in 2D symbol set, moved, scaled and turned onto the wall face at draw time; an
// accessory is a box reaching out from the wall face.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct DesignSettings;
struct ObjectRecord;
struct OutlinePoint;
struct PlanDragTransform;

// The 27 fixture kinds that have a plan symbol template.
bool IsSymbolTemplateKind(int32_t kind);
// The tubs, spa and shower stretch their symbol from their nominal length and depth: the factors
// along and across the wall for a fixture of the width and depth (plan points); 1 and 1 for every
// other kind.
void TubSymbolScale(int32_t kind, float width, float depth, const DesignSettings* s, float* xScale, float* depthScale);

// Draws the symbol of the fixture kind at the origin (plan x, z), turned by the angle (radians)
// and scaled along and across the wall by the two factors, in the DC's pen and raster mode.
// Nothing for a kind without a template or a missing DC or origin.
void DrawKindSymbolTemplate(HDC dc, uint32_t flags, const PlanDragTransform* drag, float angle, const float* origin,
                            int32_t kind, float xScale, float depthScale);
// The edges of one template part (parts of one row only), closed back to the first point when
// the part is closed.
void DrawTemplateObjectEdges(HDC dc, const ObjectRecord* part, uint32_t flags, const PlanDragTransform* drag,
                             float angle, const float* origin, float xScale, float depthScale);
// The segments of a curved template edge: the design's curve step count (a third of it, at least
// 1, on the screen; all of it on paper) times the zoom, held between 8 and 20.
int TemplateCurveSegments();
// One template edge: straight when its handles are zero, else a curve of 8 to 20 segments.
void DrawTemplateEdge(HDC dc, const ObjectRecord* part, const OutlinePoint* point, const OutlinePoint* next,
                      uint32_t flags, const PlanDragTransform* drag, float angle, const float* origin, float xScale,
                      float depthScale);
