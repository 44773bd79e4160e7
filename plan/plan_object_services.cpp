#include "plan/plan_object_services.h"

// The plan's text boxes, dimension end marks and tool buttons are not built yet.
void EnforceTextBoxMinimumSize(ObjectRecord*) {}
void SetDimensionEndStyle(ObjectRecord*, int32_t) {}
void RevertToSelectTool(int32_t) {}
