// The description of one plant of the plant library. The record holds no pointers, so it is
// copied and freed as one block.
#pragma once

#include <cstdint>

struct PlantInfo {
  char CommonName[64];
  char BotanicalName[64];
  int16_t Type;
  int16_t Propagation;
  int16_t Water;
  int16_t SunLight;
  int16_t MaximumGrowthHeight;
  int16_t SoilType;
  uint8_t Zones[10];
  float AnnualGrowthRate;
};

void FreePlantInfo(PlantInfo* info);
// A new copy of the record, or null (also for a null record).
PlantInfo* DuplicatePlantInfo(const PlantInfo* info);
