#include "library/plant_growth.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/design.h"
#include "core/object.h"
#include "core/testing/design_fixture.h"
#include "view3d/render_items.h"

namespace {

// The 3D plants grow by the years the projection actually moved: a step past the limit moves
// it, and them, only to the limit.
TEST(PlantGrowthTest, StepGrowsThePlantItemsByTheYearsTheProjectionMoved) {
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  auto* plant = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
  plant->kind = ObjectKind::Plant;
  plant->age = 10.0f;
  RenderItem* item = NewRenderItem();
  item->role = RenderRole::kPlantBillboard;
  item->owner = plant;
  RenderItem* saved = RenderItemList;
  RenderItemList = item;
  s->plantAge = 10.0f;
  StepPlantGrowthProjection(10, 1);
  EXPECT_FLOAT_EQ(s->plantAge, 11.0f);
  EXPECT_FLOAT_EQ(plant->age, 11.0f);
  s->plantAge = float(kMaxGrowthYears);
  StepPlantGrowthProjection(kMaxGrowthYears, 1);
  EXPECT_FLOAT_EQ(plant->age, 11.0f);
  StepPlantGrowthProjection(kMaxGrowthYears, -1);
  EXPECT_FLOAT_EQ(plant->age, 10.0f);
  RenderItemList = saved;
  FreeRenderItem(item);
  std::free(plant);
}

}  // namespace
