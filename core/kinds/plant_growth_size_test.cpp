#include "core/kinds/plant_growth_size.h"

#include <cmath>
#include <vector>

#include "core/records/group.h"
#include "core/program/model_events.h"
#include "core/kinds/plant_factory.h"
#include "core/kinds/plant_info.h"
#include "core/records/selection.h"
#include "core/testing/object_fixture.h"

namespace {

class PlantGrowthSizeTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    settings()->unitKind = UnitInches;
    settings()->planScale = 36.0f;
  }
  // A library plant (with its by-id description) growing at the rate up to the height limit.
  ObjectRecord* Plant(float rate, int16_t limit = 30000) {
    ObjectRecord* o = CreateLibraryPlantObject(floor(), false, 1234);
    EXPECT_NE(o, nullptr);
    EXPECT_NE(o->plantInfo, nullptr);
    o->plantInfo->AnnualGrowthRate = rate;
    o->plantInfo->MaximumGrowthHeight = limit;
    return o;
  }
};

TEST_F(PlantGrowthSizeTest, GrowsInSinglePrecisionByStepAndAgeUpToTheLimit) {
  struct Case {
    float rate;
    float step;
    int16_t agePlanted;
    int16_t limit;
    float height, width;
  } cases[] = {
      {20, 4, 0, 30000, 24.883204f, 21.150723f},  // the rate and count of the worked example
      {15, 4, 0, 30000, 20.988071f, 20.988071f * 0.85f},
      {0, 9, 0, 30000, 12.0f, 10.2f},             // no growth at any step
      {20, 1, 0, 30000, 14.4f, 12.24f},
      {20, 1, 2, 30000, 12.0f * 1.2f * 1.2f * 1.2f * 1.2f * 1.2f * 1.2f, 0},  // 1 + 2 + 3 = six steps
      {20, 2.5f, 0, 30000, 12.0f * 1.2f * 1.2f * 1.2f, 0},                   // rounds up to three
      {20, 2.4f, 0, 30000, 12.0f * 1.2f * 1.2f, 0},                          // and down to two
      {20, 14, 0, 72, 144.0f, 122.4f},  // 72 inches at the scale 36 is 144 plan points
      {20, 20, 0, 72, 144.0f, 122.4f},
  };
  for (const Case& c : cases) {
    ObjectRecord* o = Plant(c.rate, c.limit);
    o->age = c.step;
    o->fillStyle = c.agePlanted;
    float width = -1, height = -1;
    ComputePlantGrownSize(o, &width, &height, false);
    EXPECT_FLOAT_EQ(height, c.height) << c.rate << " at " << c.step;
    EXPECT_FLOAT_EQ(width, c.width ? c.width : height * 0.85f) << c.rate << " at " << c.step;
  }
  // Just below the limit the plant is still growing.
  ObjectRecord* o = Plant(20, 72);
  o->age = 13;
  float width = 0, height = 0;
  ComputePlantGrownSize(o, &width, &height, false);
  EXPECT_LT(height, 144.0f);
}

TEST_F(PlantGrowthSizeTest, AnythingButADescribedPlantIsLeftAlone) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* bare = Plant(20);
  FreePlantInfo(bare->plantInfo);
  bare->plantInfo = nullptr;
  for (ObjectRecord* o : {wall, bare, static_cast<ObjectRecord*>(nullptr)}) {
    float width = -1, height = -1;
    ComputePlantGrownSize(o, &width, &height, true);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
  }
}

TEST_F(PlantGrowthSizeTest, ResizingScalesTheOutlineAboutItsCentreAndRefreshesThe3DModel) {
  ObjectRecord* o = Plant(20);
  o->age = 4;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->position[0] += 500, p->position[2] += 300;
  RecomputeObjectExtents(o);
  const float cx = (o->box[1] + o->box[4]) / 2, cz = (o->box[2] + o->box[5]) / 2;
  std::vector<ObjectRecord*> updated;
  const ModelEvents saved = TheModelEvents();
  static std::vector<ObjectRecord*>* seen;
  seen = &updated;
  TheModelEvents().objectsChanged = [](ObjectRecord* changed, uint32_t what) {
    if (what & kChangeUpdate3D) seen->push_back(changed);
  };
  float width = 0, height = 0;
  ComputePlantGrownSize(o, &width, &height, true);
  TheModelEvents() = saved;
  RecomputeObjectExtents(o);
  EXPECT_NEAR(o->box[4] - o->box[1], 21.150723f, 1e-3);
  EXPECT_NEAR(o->box[5] - o->box[2], 21.150723f, 1e-3);
  EXPECT_NEAR((o->box[1] + o->box[4]) / 2, cx, 1e-3);
  EXPECT_NEAR((o->box[2] + o->box[5]) / 2, cz, 1e-3);
  EXPECT_EQ(updated, std::vector<ObjectRecord*>{o});
  EXPECT_TRUE(IsObjectSelected(o)) << "the callers clear the selection";
}

TEST_F(PlantGrowthSizeTest, APlantWithoutWidthGetsTheSquareOfItsGrownWidth) {
  ObjectRecord* o = Plant(20);
  o->age = 4;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->position[0] = 40, p->position[2] = 60;
  RecomputeObjectExtents(o);
  float width = 0, height = 0;
  ComputePlantGrownSize(o, &width, &height, true);
  RecomputeObjectExtents(o);
  for (float v : o->box) EXPECT_TRUE(std::isfinite(v));
  EXPECT_NEAR(o->box[4] - o->box[1], width, 1e-3);
  EXPECT_NEAR(o->box[5] - o->box[2], width, 1e-3);
  EXPECT_NEAR((o->box[1] + o->box[4]) / 2, 40, 1e-3);
  EXPECT_NEAR((o->box[2] + o->box[5]) / 2, 60, 1e-3);
}

// A plant whose point the file had left unselectable (or marked) was rescaled without that point:
// the grown plant stretched towards it. Every point takes part, and keeps its flags.
TEST_F(PlantGrowthSizeTest, EveryPointTakesPartInTheRescaleAndKeepsItsFlags) {
  struct Case {
    const char* name;
    uint8_t selectable, mark;
  };
  const Case cases[] = {{"unselectable", 0, 0}, {"marked", 1, 1}, {"both", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* o = Plant(20);
    o->age = 4;
    OutlinePoint* last = o->firstPoint;
    while (last->next) last = last->next;
    last->selectable = c.selectable;
    last->mark = c.mark;
    RecomputeObjectExtents(o);
    const float cx = (o->box[1] + o->box[4]) / 2, cz = (o->box[2] + o->box[5]) / 2;
    float width = 0, height = 0;
    ComputePlantGrownSize(o, &width, &height, true);
    RecomputeObjectExtents(o);
    EXPECT_NEAR(o->box[4] - o->box[1], width, 1e-3);
    EXPECT_NEAR(o->box[5] - o->box[2], width, 1e-3);
    EXPECT_NEAR((o->box[1] + o->box[4]) / 2, cx, 1e-3);
    EXPECT_NEAR((o->box[2] + o->box[5]) / 2, cz, 1e-3);
    EXPECT_EQ(last->selectable, c.selectable);
    EXPECT_EQ(last->mark, c.mark);
    EXPECT_EQ(last->selected, c.selectable) << "a point that cannot be selected is not left selected";
  }
}

// A plant whose description gives it no height (a library id that names no plant leaves the
// description all zeros, so its height limit is 0) was rescaled to no width: its points met at
// its centre, or, with a point left out, halved towards that point at every reading. Such a plant
// keeps its outline; its grown size is still told.
TEST_F(PlantGrowthSizeTest, APlantThatGrowsToNoWidthKeepsItsOutline) {
  ObjectRecord* o = Plant(20, 0);
  o->age = 4;
  std::vector<float> before;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) before.insert(before.end(), p->position, p->position + 3);
  float width = -1, height = -1;
  ComputePlantGrownSize(o, &width, &height, true);
  EXPECT_EQ(width, 0.0f);
  EXPECT_EQ(height, 0.0f);
  std::vector<float> after;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) after.insert(after.end(), p->position, p->position + 3);
  EXPECT_EQ(after, before);
}

}  // namespace
