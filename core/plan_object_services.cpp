#include "core/plan_object_services.h"

// The plan's text boxes and dimension end marks are not built yet.
void EnforceTextBoxMinimumSize(ObjectRecord*) {}
void SetDimensionEndStyle(ObjectRecord*, int32_t) {}
