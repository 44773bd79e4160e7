#include "core/kinds/plant_factory.h"

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/plant_growth_size.h"
#include "core/kinds/plant_info.h"
#include "core/kinds/plant_library.h"
#include "core/kinds/polygon_factory.h"
#include "core/appearance/texture_table.h"

#include <cstdlib>
#include <cstring>

namespace {

// Side of the footprint of a plant that has no description.
constexpr float kUndescribedPlantWidth = 200.0f;

// Both kinds of plant; `plantId` is 0 for a custom plant, `imagePath` null for a library plant.
// `description`, when given, is the plant's description read beforehand, copied instead of
// read from its file again.
ObjectRecord* CreatePlantObject(LayerRecord* layer, bool useDesignDefaults, int32_t plantId, const char* imagePath,
                                const PlantInfo* description) {
  if (!layer) return nullptr;
  const float e = LayerElevation(layer);
  DesignSettings* s = ActiveSettings();
  if (!s) return nullptr;
  const bool custom = imagePath != nullptr;
  const ObjectLook look = ChooseObjectLook(useDesignDefaults);
  const float noRect[4] = {0, 0, 0, 0};
  ObjectRecord* o = CreateObject(ObjectKind::Plant, 1, 1, &look.pen, &look.fill, look.width, look.penStyle,
                                 look.fillStyle, noRect, nullptr, nullptr, nullptr, layer, nullptr);
  if (!o) return nullptr;
  if (custom) o->subtype = kSubtypeLibraryPlant;  // 153: a plant of the custom plant library
  o->planCategories = static_cast<int32_t>(s->currentPlan);
  o->plantInfo = description ? DuplicatePlantInfo(description)
                : custom    ? NewPlantInfoFromFile(imagePath)
                            : NewPlantInfoById(plantId);
  o->age = s->PlantGrowthStep;
  o->fillStyle = 0;  // the age when planted: a seedling
  o->floatFlag = s->workingElevation == 0.0f ? 1 : 0;
  if (custom) {
    const size_t length = std::strlen(imagePath);
    if (char* copy = static_cast<char*>(std::calloc(length + 5, 1))) {
      std::memcpy(copy, imagePath, length);
      o->kindData = copy;
    }
  }
  float w = kUndescribedPlantWidth, h = 0.0f;
  if (o->plantInfo) ComputePlantGrownSize(o, &w, &h, false);
  const float corners[4][2] = {{0, 0}, {w, 0}, {w, w}, {0, w}};
  for (const auto& c : corners) {
    const float position[3] = {c[0], e, c[1]};
    OutlinePoint* p = CreateOutlinePoint(1, 1, 0, nullptr, position, nullptr, nullptr, o);
    if (p && !custom) p->materials[0] = p->materials[1] = plantId;
    if (!p || AppendOutlinePoint(p, o) < 0) {
      FreeUnlinkedPoint(p);
      FreeObject(o);
      return nullptr;
    }
  }
  if (custom) {
    const int32_t texture = NextTextureId++;
    o->material2 = o->material3 = o->material4 = texture;
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->materials[0] = p->materials[1] = texture;
  }
  AppendObjectToLayer(o, layer);
  o->rows = 1;
  RecomputeObjectExtents(o);
  RaiseObjectsChanged(o, kChangeRebuild3D);
  return o;
}

}  // namespace

ObjectRecord* CreateLibraryPlantObject(LayerRecord* layer, bool useDesignDefaults, int32_t plantId) {
  return CreateLibraryPlantObject(layer, useDesignDefaults, plantId, nullptr);
}

ObjectRecord* CreateLibraryPlantObject(LayerRecord* layer, bool useDesignDefaults, int32_t plantId,
                                       const PlantInfo* description) {
  // An id the library does not hold would give a plant without a description whose footprint
  // no one can see or pick; none is made.
  if (plantId < kFirstLibraryPlantId || plantId > kLastLibraryPlantId) return nullptr;
  return CreatePlantObject(layer, useDesignDefaults, plantId, nullptr, description);
}

ObjectRecord* CreateCustomPlantObject(LayerRecord* layer, bool useDesignDefaults, const char* imagePath) {
  return CreateCustomPlantObject(layer, useDesignDefaults, imagePath, nullptr);
}

ObjectRecord* CreateCustomPlantObject(LayerRecord* layer, bool useDesignDefaults, const char* imagePath,
                                      const PlantInfo* description) {
  if (!imagePath) return nullptr;
  return CreatePlantObject(layer, useDesignDefaults, 0, imagePath, description);
}
