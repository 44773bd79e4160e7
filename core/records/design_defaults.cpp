#include "core/records/design_defaults.h"

#include "core/records/packed_field.h"

#include "core/kinds/accessory_offset.h"
#include "core/kinds/ceiling_floor_values.h"
#include "core/program/command_ids.h"

namespace {

// A length in centimetres as the float of inches that the settings store.
constexpr float Cm(double centimetres) { return static_cast<float>(centimetres / 2.54); }

// Sets bit (first + value - low) of the flags when value lies in low..high, after clearing
// the group.
void PackChoice(uint32_t* flags, int16_t value, int16_t low, int16_t high, int firstBit) {
  const uint32_t group = ((1u << (high - low + 1)) - 1u) << firstBit;
  uint32_t packed = LoadPacked(flags) & ~group;
  if (value >= low && value <= high) packed |= 1u << (firstBit + value - low);
  StorePacked(flags, packed);
}

}  // namespace

void PackEndMarkChoiceBits(DesignSettings* s) {
  if (s) PackChoice(&s->formatFlags, s->endMarkStyle, kCmdDesignEndFilledArrow, kCmdDesignEndCircle, 0);
}

void PackReadoutChoiceBits(DesignSettings* s) {
  if (s) PackChoice(&s->formatFlags, s->readoutChoice, kCmdDesignReadout1, kCmdDesignReadout3, 9);
}

void PackPrecisionChoiceBits(DesignSettings* s) {
  if (s) PackChoice(&s->formatFlags, s->precisionChoice, kCmdDesignPrecision0, kCmdDesignPrecisionFeetInches, 12);
}

void ApplyMetricDesignDefaults(DesignSettings* s) {
  if (!s || !ActiveDesign) return;
  s->gridSpacing[0] = s->gridSpacing[1] = Cm(50);
  s->snapIncrement[0] = s->snapIncrement[1] = Cm(5);
  s->reserved236 = 9;
  s->customWallThickness = Cm(12);
  s->wallThickness = 3.937f;
  s->wallHeight = Cm(240);
  s->doorWidth = Cm(83);
  s->doorHeight = Cm(201.5);
  s->doorTrimWidth = Cm(7);
  s->windowWidth = Cm(90);
  s->windowHeight = Cm(135);
  s->windowElevation = Cm(85);
  s->windowTrimWidth = Cm(7);
  s->reserved312 = 11;
  s->roofPitch = 9.6f;
  s->pathwayWidth = Cm(90);
  s->gateToolValue = Cm(90);
  s->stairWidth = Cm(80);
  s->stairStepHeight = Cm(19);
  s->stairStepDepth = Cm(25);
  s->stairHandrailHeight = Cm(90);
  s->railingHeight = Cm(90);
  s->railingBalusterSpacing = Cm(15);
  s->DefaultStudSpacing = Cm(40);
  s->deckHeight = Cm(60);
  s->deckHandrailHeight = Cm(90);
  s->deckBalusterSpacing = Cm(15);
  s->deckStepWidth = Cm(150);
  s->deckStepHeight = Cm(60);
  s->footingWidth = Cm(30);
  s->beamWidth = Cm(30);
  s->beamDepth = Cm(30);
  s->pierDiameter = Cm(30);
  s->flooringThickness = Cm(30);
  s->bathTubSize[0] = Cm(180);
  s->bathTubSize[1] = Cm(75);
  s->spaTubSize[0] = s->spaTubSize[1] = Cm(180);
  s->showerSize[0] = Cm(120);
  s->showerSize[1] = Cm(90);
  s->ductSize[0] = Cm(30);
  s->ductSize[1] = Cm(50);
  s->roofToolValue1624 = Cm(50);
  s->curvedWallValue = Cm(100);
  s->flyDistance = 1999.9990234375f;
  s->eyeElevation = Cm(240);
  s->stairRailBuilderValue = Cm(30);
  s->autoFlooringDepth = Cm(2);
  s->wallHeightC = Cm(300);
  s->wallHeightD = Cm(430);
  s->wallPitchA = s->wallPitchB = 9.6f;
  s->stairHeight = Cm(240);
  s->fenceSpanLength = Cm(180);
  s->fenceSpanHeight = Cm(180);
  s->fencePostWidth = Cm(60);
  s->fencePostHeight = Cm(180);
  s->fenceGateHeight = Cm(180);
  s->skylightWidth = Cm(90);
  s->skylightHeight = Cm(150);
  s->skylightTrimWidth = Cm(7);

  AccessoryWallOffset = Cm(5);
  CeilingFloorBuilderValues.ceilingThickness = Cm(30);
  CeilingFloorBuilderValues.floorThickness = Cm(30);
  CeilingFloorBuilderValues.soffitThickness = Cm(8);
  CeilingFloorBuilderValues.soffitExtension = Cm(45);

  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next)
    layer->floorHeight = Cm(240);
}
