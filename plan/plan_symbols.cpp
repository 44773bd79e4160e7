// The drawers of kinds whose plan symbols are not drawn yet: each draws nothing. Outline edges
// are drawn as straight spans between the two points.
#include "plan/plan_symbols.h"

#include "core/outline.h"
#include "plan/plan_lines.h"

void DrawDoorSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void DrawWindowSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void DrawPlantSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void DrawWallSpacingDimension(HDC, ObjectRecord*) {}
void DrawWallFixtureSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*, int32_t) {}
void DrawRoofPlanePitchSymbol(HDC, ObjectRecord*) {}
void DrawWallAccessorySymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*, int32_t) {}
void DrawRoofSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void DrawStaircaseSymbol(HDC, ObjectRecord*) {}
void DrawLotSlopeSymbol(HDC, ObjectRecord*) {}
void DrawDimensionSymbolKind104(HDC, ObjectRecord*) {}
void DrawLeaderSymbol(HDC, ObjectRecord*) {}
void DrawBeamSymbol(HDC, ObjectRecord*) {}
void DrawPierSymbol(HDC, ObjectRecord*) {}
void DrawStrandSymbol(HDC, ObjectRecord*) {}
void DrawDuctSymbol(HDC, ObjectRecord*) {}
void DrawFoundationSlopeSymbol(HDC, ObjectRecord*) {}
void DrawLotSectionSlopeSymbol(HDC, ObjectRecord*) {}
void DrawOffsetDimensionSymbol(HDC, ObjectRecord*) {}
void DrawTextObjectKind144(HDC, ObjectRecord*) {}
void DrawMultiLineTextObject(HDC, ObjectRecord*) {}
void FillPlanPolygonObject(HDC, ObjectRecord*) {}
void DrawBoxCeilingSymbol(HDC, ObjectRecord*) {}
void DrawBarrelCeilingSymbol(HDC, ObjectRecord*) {}
void DrawDomeCeilingSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void DrawRidgeCeilingSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void FillCeilingSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void DrawOutlineEdgeDimensions(HDC, ObjectRecord*) {}
void DrawObjectEdgeDimension(HDC, ObjectRecord*, OutlinePoint*, OutlinePoint*, bool) {}
void DrawRotatedPlanLabel(HDC, const char*, float, float, float) {}
void DrawMeasuredSegment(HDC, const float*, const float*, const float*, const float*, bool, float, bool, bool, float,
                         bool, const char*) {}
void DrawTopographyPointElevation(HDC, ObjectRecord*) {}
void DrawMeasurix(HDC) {}

void DrawOutlineEdge(HDC dc, ObjectRecord*, OutlinePoint* a, OutlinePoint* b, uint32_t, const PlanDragTransform*) {
  if (!a || !b) return;
  const float* p = a->position;
  const float* q = b->position;
  DrawProjectedLine(dc, p[0], p[1], p[2], q[0], q[1], q[2], false);
}

void DrawOutlineRowEdge(HDC dc, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, uint32_t flags,
                        const PlanDragTransform* drag) {
  DrawOutlineEdge(dc, object, a, b, flags, drag);
}
