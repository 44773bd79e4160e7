#include "core/appearance/material_colours.h"

const RGB16* MaterialColourTable = nullptr;
int32_t MaterialColourCount = 0;

RGB16 MaterialColourOf(int32_t id) {
  if (!MaterialColourTable || id < 0 || id >= MaterialColourCount) return {0xFFFF, 0xFFFF, 0xFFFF};
  return MaterialColourTable[id];
}
