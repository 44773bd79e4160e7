// The symbol, dimension and label drawers that the plan object dispatcher calls by kind, the
// outline edges and the ruler. Each takes the device context it draws on; the five-parameter
// ones also the update rectangle, the draw flags and the pending drag transform.
#pragma once

#include "plan/measurix.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_labels.h"
#include "plan/plan_redraw.h"
#include "plan/selection_marks.h"

struct OutlinePoint;

using PlanDrawer = void (*)(HDC dc, ObjectRecord* object, const RECT* rect, uint32_t flags,
                            const PlanDragTransform* drag);

// Openings, fixtures and plants.
void DrawDoorSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*);
void DrawWindowSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*);
void DrawPlantSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*);
void DrawWallSpacingDimension(HDC, ObjectRecord*);
void DrawWallFixtureSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*, int32_t subtype);
void DrawRoofPlanePitchSymbol(HDC, ObjectRecord*);
void DrawWallAccessorySymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*, int32_t subtype);
// Roofs, stairs, slopes, foundation parts, dimensions and texts.
void DrawRoofSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*);
// The pitch arrow of a sloped face from the tail to the tip (plan x, z) with the object's width
// value (the pitch) over "12" (English readout) or "10".
void DrawPitchArrowSymbol(HDC, ObjectRecord*, float tailX, float tailZ, float tipX, float tipZ);
// The risers a staircase is labelled with: its total rise over its riser height, truncated, at
// least 1 (also for a riser height not above 0).
int32_t StaircaseRiserCount(const ObjectRecord* stair);
void DrawStaircaseSymbol(HDC, ObjectRecord*);
void DrawLotSlopeSymbol(HDC, ObjectRecord*);
void DrawDimensionSymbolKind104(HDC, ObjectRecord*);
void DrawLeaderSymbol(HDC, ObjectRecord*);
void DrawBeamSymbol(HDC, ObjectRecord*);
void DrawPierSymbol(HDC, ObjectRecord*);
void DrawStrandSymbol(HDC, ObjectRecord*);
void DrawDuctSymbol(HDC, ObjectRecord*);
void DrawFoundationSlopeSymbol(HDC, ObjectRecord*);
void DrawLotSectionSlopeSymbol(HDC, ObjectRecord*);
void DrawOffsetDimensionSymbol(HDC, ObjectRecord*);
void DrawTextObjectKind144(HDC, ObjectRecord*);
void DrawMultiLineTextObject(HDC, ObjectRecord*);
// A filled detail shape (kind 29, subtypes 1-9): its edges through DrawPolygonFillEdge, then the
// fill of its style over the collected points; the screen polygon is kept with the shape.
void FillPlanPolygonObject(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*);
void DrawPolygonFillEdge(HDC, ObjectRecord*, OutlinePoint* a, OutlinePoint* b, uint32_t, const PlanDragTransform*);
// The polygon the shape was last filled with on the screen (its point count in *count).
const POINT* CachedFillPolygon(const ObjectRecord* shape, int32_t* count);
// Custom ceilings: a barrel vault's edges and dotted axis, a beam's dashed band (with its slope
// arrow when it has a pitch), a dome's dotted edges and the curve through their middles, a gable
// or hip vault's ridge, hips or gables, ridge dimension and slope arrows, and a tray's inset
// outline (not while dragging). Each draws nothing with fewer points than its shape needs.
void DrawBeamCeilingSymbol(HDC, ObjectRecord*);
void DrawBarrelCeilingSymbol(HDC, ObjectRecord*);
void DrawDomeCeilingSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*);
void DrawRidgeCeilingSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*);
void DrawTrayInsetOutline(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*);
// Dimensions and labels.
void DrawOutlineEdgeDimensions(HDC, ObjectRecord*);
void DrawObjectEdgeDimension(HDC, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, bool side);
// The door and window symbols are drawn in opening_symbols.cpp, the automatic dimensions and the
// dimension objects in edge_dimensions.cpp; the labels, point labels, outline edges and the ruler
// have modules of their own.
