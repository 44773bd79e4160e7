#include "plan/least_kind_symbol_template.h"

// The symbol set is not drawn yet.
void DrawKindSymbolTemplate(HDC, uint32_t, const PlanDragTransform*, float, const float*, int32_t, float, float) {}

bool KindSymbolTemplatesDrawn() { return false; }
