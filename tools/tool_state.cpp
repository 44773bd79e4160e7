/*
 * Defines the process-wide tool id, starting at none, and the drag-moved flag, starting clear.
 */
#include "tools/tool_state.h"

int32_t ActiveToolId = -1;
uint8_t PlanDragMoved = 0;
