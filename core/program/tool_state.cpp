/*
 * Defines the plan tools' shared globals; the fillet preview copy's owner must free it before a
 * reset drops the pointer.
 */
#include "core/program/tool_state.h"

int32_t ActiveToolId = -1;
uint8_t MatchAccessoryArmed = 0;
int32_t EdgingStyleDefault = 0;
uint8_t PlanDragMoved = 0;
uint8_t PlanDragCancelled = 0;
int32_t FilletPreviewObjectId = -1;
ObjectRecord* FilletPreviewCopy = nullptr;

void ResetToolState() {
  ActiveToolId = -1;
  EdgingStyleDefault = 0;
  PlanDragMoved = 0;
  FilletPreviewObjectId = -1;
  FilletPreviewCopy = nullptr;
}
