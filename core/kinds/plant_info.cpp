/*
 * Copies descriptions with malloc, so that FreePlantInfo can release them with free, like the
 * calloc records of the plant library.
 */
#include "core/kinds/plant_info.h"

#include <cstdlib>
#include <cstring>

void FreePlantInfo(PlantInfo* info) { std::free(info); }

PlantInfo* DuplicatePlantInfo(const PlantInfo* info) {
  if (!info) return nullptr;
  auto* copy = static_cast<PlantInfo*>(std::malloc(sizeof(PlantInfo)));
  if (copy) std::memcpy(copy, info, sizeof(PlantInfo));
  return copy;
}
