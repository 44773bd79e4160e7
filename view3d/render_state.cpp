/*
 * Defines the pick state, all zero until a pick sets it.
 */
#include "view3d/render_state.h"

uint8_t PickPassActive = 0;
int32_t PickPointX = 0;
int32_t PickPointY = 0;
uint8_t ObjectSelectionPick = 0;
uint8_t PlantsInPick = 0;
