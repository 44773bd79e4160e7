// The drawers of kinds whose plan symbols are not drawn yet: each draws nothing.
#include "plan/plan_symbols.h"


void DrawPlantSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void DrawWallSpacingDimension(HDC, ObjectRecord*) {}
void DrawWallFixtureSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*, int32_t) {}
void DrawRoofPlanePitchSymbol(HDC, ObjectRecord*) {}
void DrawWallAccessorySymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*, int32_t) {}
void DrawRoofSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void DrawStaircaseSymbol(HDC, ObjectRecord*) {}
void DrawLotSlopeSymbol(HDC, ObjectRecord*) {}
void DrawBeamSymbol(HDC, ObjectRecord*) {}
void DrawPierSymbol(HDC, ObjectRecord*) {}
void DrawStrandSymbol(HDC, ObjectRecord*) {}
void DrawDuctSymbol(HDC, ObjectRecord*) {}
void DrawFoundationSlopeSymbol(HDC, ObjectRecord*) {}
void DrawLotSectionSlopeSymbol(HDC, ObjectRecord*) {}
void DrawTextObjectKind144(HDC, ObjectRecord*) {}
void DrawMultiLineTextObject(HDC, ObjectRecord*) {}
void FillPlanPolygonObject(HDC, ObjectRecord*) {}
void DrawBoxCeilingSymbol(HDC, ObjectRecord*) {}
void DrawBarrelCeilingSymbol(HDC, ObjectRecord*) {}
void DrawDomeCeilingSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void DrawRidgeCeilingSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void FillCeilingSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
