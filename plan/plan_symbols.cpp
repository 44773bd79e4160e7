// The drawers of kinds whose plan symbols are not drawn yet: each draws nothing.
#include "plan/plan_symbols.h"


void DrawBoxCeilingSymbol(HDC, ObjectRecord*) {}
void DrawBarrelCeilingSymbol(HDC, ObjectRecord*) {}
void DrawDomeCeilingSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void DrawRidgeCeilingSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
void FillCeilingSymbol(HDC, ObjectRecord*, const RECT*, uint32_t, const PlanDragTransform*) {}
