// Process-wide state of the plan editing tools.
#pragma once

#include <cstdint>

// The current ToolId (-1 none).
extern int32_t ActiveToolId;
// Set while the pointer has moved during the current button-down drag.
extern uint8_t PlanDragMoved;
