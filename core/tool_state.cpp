/*
 * Defines the shared tool state, starting without active tool or preview.
 */
#include "core/tool_state.h"

int32_t ActiveToolId = -1;
int32_t EdgingStyleDefault = 0;
uint8_t PlanDragMoved = 0;
int32_t FilletPreviewObjectId = -1;
ObjectRecord* FilletPreviewCopy = nullptr;
