/*
 * Checks the plants made by the two creation calls that read the description themselves: their
 * outline, materials and texture ids, and the cases where no plant is made. The fixture swaps the
 * program's objectsChanged hook for one that lists the plants whose 3D model is rebuilt. The sizes
 * expected in the first test depend on the settings written before creation and on the defaults
 * for a missing description file. Custom plants advance the global NextTextureId, so the tests
 * read it first and compare against that value.
 */
#include "core/kinds/plant_factory.h"

#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/appearance/texture_table.h"
#include "core/testing/failing_allocation.h"
#include "core/testing/object_fixture.h"

#include <cstring>
#include <vector>

namespace {

class PlantFactoryTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    // Saved before the hook is replaced, or TearDown would put the recorder back instead of the
    // earlier hook.
    saved_ = TheModelEvents();
    Rebuilt().clear();
    TheModelEvents().objectsChanged = [](ObjectRecord* o, uint32_t what) {
      if (what & kChangeRebuild3D) Rebuilt().push_back(o);
    };
  }
  void TearDown() override {
    TheModelEvents() = saved_;
    ObjectTest::TearDown();
  }
  // The recorder lambda captures nothing and so needs a list with static lifetime; the list
  // outlives a test, which is why SetUp clears it.
  static std::vector<ObjectRecord*>& Rebuilt() {
    static std::vector<ObjectRecord*> objects;
    return objects;
  }

 private:
  ModelEvents saved_{};
};

TEST_F(PlantFactoryTest, PlantsStandOnASquareFootprintAtTheFloorsElevation) {
  settings()->currentPlan = PlanLandscape;
  settings()->PlantGrowthStep = 7.0f;
  // Unit and scale turn the height limit into plan points: the 72 inches of a plant read beside
  // its image become 144, so the custom plant's height of about 43.0 is not capped.
  settings()->unitKind = UnitInches;
  settings()->planScale = 36.0f;
  // The side is the grown width: a library plant by id without its file does not grow (12 high),
  // a custom plant without its file grows at 20 percent for seven steps.
  const float grownCustom = 12.0f * 1.2f * 1.2f * 1.2f * 1.2f * 1.2f * 1.2f * 1.2f;
  struct Case {
    const char* name;
    bool custom;
    int32_t floorPosition;
  };
  const Case cases[] = {{"library plant, first floor", false, 0}, {"library plant, second floor", false, 1},
                        {"custom plant, second floor", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayerRecord* layer = FloorAtPosition(c.floorPosition);
    ASSERT_NE(layer, nullptr);
    const float e = LayerElevation(layer);
    const int32_t texture = NextTextureId;
    ObjectRecord* o = c.custom ? CreateCustomPlantObject(layer, false, "Plants/Fern.png")
                               : CreateLibraryPlantObject(layer, false, 1234);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, ObjectKind::Plant);
    EXPECT_EQ(o->closed, 1);
    EXPECT_EQ(o->subtype, c.custom ? kSubtypeLibraryPlant : 0);
    EXPECT_EQ(o->layer, layer);
    const ObjectRecord* last = layer->firstObject;
    while (last && last->next) last = last->next;
    EXPECT_EQ(last, o);  // appended at the end of the floor's list
    EXPECT_EQ(o->rows, 1);
    EXPECT_EQ(o->planCategories, static_cast<int32_t>(PlanLandscape));
    EXPECT_EQ(o->age, 7.0f);
    // Growth reads this as the age when planted: any value above 0 would add itself plus 3 to the
    // seven steps and widen the custom plant's footprint.
    EXPECT_EQ(o->fillStyle, 0);
    EXPECT_EQ(o->penStyle, 6);
    const float w = c.custom ? grownCustom * 0.85f : 10.2f;
    const std::vector<XYZ> want{{0, e, 0}, {w, e, 0}, {w, e, w}, {0, e, w}};
    const std::vector<XYZ> got = Positions(o);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      // x and z carry the rounding of the growth product, so they get a tolerance; y must be the
      // floor's elevation exactly.
      EXPECT_FLOAT_EQ(got[i].x, want[i].x);
      EXPECT_EQ(got[i].y, want[i].y);
      EXPECT_FLOAT_EQ(got[i].z, want[i].z);
    }
    const int32_t material = c.custom ? texture : 1234;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
      EXPECT_EQ(p->kind, 1);
      EXPECT_EQ(p->selected, 1);
      EXPECT_EQ(p->materials[0], material);
      EXPECT_EQ(p->materials[1], material);
    }
    EXPECT_EQ(o->material2, c.custom ? texture : 0);
    EXPECT_EQ(o->material4, c.custom ? texture : 0);
    EXPECT_EQ(NextTextureId, c.custom ? texture + 1 : texture);
    if (c.custom) {
      ASSERT_NE(o->kindData, nullptr);
      EXPECT_STREQ(static_cast<const char*>(o->kindData), "Plants/Fern.png");
    }
    EXPECT_FLOAT_EQ(o->box[4], w);
    EXPECT_EQ(Rebuilt().back(), o);
  }
}

TEST_F(PlantFactoryTest, OnlyAPlantMadeAtWorkingElevationZeroFollowsTheTerrain) {
  // The flag needs exactly 0: -0.5 would pass for 0 if the elevation were cut to a whole number
  // first.
  for (float elevation : {0.0f, 12.0f, -0.5f}) {
    SCOPED_TRACE(elevation);
    settings()->workingElevation = elevation;
    ObjectRecord* o = CreateLibraryPlantObject(floor(), true, 5);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->floatFlag, elevation == 0.0f ? 1 : 0);
    EXPECT_EQ(o->elevation, elevation);
  }
}

TEST_F(PlantFactoryTest, CustomPlantsTakeConsecutiveTextureIds) {
  const int32_t first = NextTextureId;
  ObjectRecord* a = CreateCustomPlantObject(floor(), true, "a.png");
  // Made between the two custom plants to show that a library plant uses up no texture id.
  ObjectRecord* library = CreateLibraryPlantObject(floor(), true, 77);
  ObjectRecord* b = CreateCustomPlantObject(floor(), true, "b.png");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(library, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->material3, first);
  EXPECT_EQ(b->material3, first + 1);
  EXPECT_EQ(library->material3, 0);
  EXPECT_EQ(NextTextureId, first + 2);
}

TEST_F(PlantFactoryTest, OutOfRangePlantIdMadeAnInvisiblePlant) {
  // An id the library does not hold gave a plant without description and of width 0, which no
  // one could see or pick. Now no plant is made.
  for (int32_t id : {0, -1, 15000, 1 << 30}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(CreateLibraryPlantObject(floor(), true, id), nullptr);
  }
  EXPECT_NE(CreateLibraryPlantObject(floor(), true, kFirstLibraryPlantId), nullptr);
  EXPECT_NE(CreateLibraryPlantObject(floor(), true, kLastLibraryPlantId), nullptr);
  // Two objects for the two ends of the range, so the refused ids left nothing on the floor.
  EXPECT_EQ(CountOnFloor(), 2);
}

TEST_F(PlantFactoryTest, MissingArgumentsAndFailedAllocationsMakeNothing) {
  EXPECT_EQ(CreateLibraryPlantObject(nullptr, true, 5), nullptr);
  EXPECT_EQ(CreateCustomPlantObject(nullptr, true, "a.png"), nullptr);
  EXPECT_EQ(CreateCustomPlantObject(floor(), true, nullptr), nullptr);
  const int32_t texture = NextTextureId;
  for (bool custom : {false, true}) {
    // Five places of failure, 0 to 4, are tried for each kind of plant; the failing scope ends
    // with each pass, so the next one starts afresh.
    for (int32_t failAt = 0; failAt < 1 + 4; ++failAt) {
      SCOPED_TRACE(testing::Message() << (custom ? "custom" : "library") << ", failing at " << failAt);
      ScopedFailingAllocation failing(failAt);
      EXPECT_EQ(custom ? CreateCustomPlantObject(floor(), true, "a.png") : CreateLibraryPlantObject(floor(), true, 5),
                nullptr);
    }
  }
  EXPECT_EQ(CountOnFloor(), 0);
  // A failed custom plant must not use up a texture id, or the next one made would skip a number.
  EXPECT_EQ(NextTextureId, texture);
  EXPECT_TRUE(Rebuilt().empty());
}

}  // namespace
