/*
 * Checks the layer chain on a ScopedActiveDesign, which starts with three default floors. The
 * tests cover elevations, lookup by name and by place, view layers made on demand, and how the
 * design's links move when layers are freed. Most of them change the chain through the functions
 * under test and then read the links back, so each test that needs a design builds its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/records/layer.h"
#include "core/testing/design_fixture.h"

namespace {

TEST(LayerTest, ElevationIsTheSumOfTheFloorsBelow) {
  ScopedActiveDesign design;
  EXPECT_EQ(LayerElevation(LayerAtPosition(0)), 0.0f);
  EXPECT_EQ(LayerElevation(LayerAtPosition(1)), 96.0f);
  EXPECT_EQ(LayerElevation(LayerAtPosition(2)), 192.0f);
  // Raising the first floor by 24 lifts the third from 192 to 120 + 96 = 216.
  LayerAtPosition(0)->floorHeight = 120.0f;
  EXPECT_EQ(LayerElevation(LayerAtPosition(2)), 216.0f);  // recomputed on every request
  EXPECT_EQ(LayerElevation(nullptr), 0.0f);
}

TEST(LayerTest, NamesCompareCaseSensitively) {
  ScopedActiveDesign design;
  EXPECT_EQ(FindLayerByName("Second Floor"), LayerAtPosition(1));
  EXPECT_EQ(FindLayerByName("first floor"), nullptr);
  EXPECT_EQ(FindLayerByName(nullptr), nullptr);
  // The design is taken away only for one lookup and put back before the fixture goes out of
  // scope.
  DesignRecord* saved = ActiveDesign;
  ActiveDesign = nullptr;
  EXPECT_EQ(FindLayerByName("First Floor"), nullptr);
  ActiveDesign = saved;
}

// One view command, the place of the working floor when it is given, and the name of the layer it
// should yield.
struct ViewLayerCase {
  int16_t command;
  int workingFloor;
  const char* name;
};

TEST(LayerTest, ViewLayersAreFoundOrCreatedByCommand) {
  // Only 5149 depends on the working floor. 5150 and 42 have no case of their own, so they give
  // the first floor's top view although the working floor is the second or third.
  const ViewLayerCase cases[] = {
      {5149, 0, "X_TOP_FIRST_FLOOR"}, {5149, 1, "X_TOP_SECOND_FLOOR"}, {5149, 2, "X_TOP_THIRD_FLOOR"},
      {5150, 1, "X_TOP_FIRST_FLOOR"}, {5151, 0, "X_LEFT"},             {5152, 0, "X_RIGHT"},
      {5153, 0, "X_FRONT"},           {5154, 0, "X_BACK"},             {42, 2, "X_TOP_FIRST_FLOOR"},
  };
  for (const ViewLayerCase& c : cases) {
    // A new design per row: with three floors and no view layer yet, the created one must land at
    // place 3 and make four layers in all.
    ScopedActiveDesign design;
    design.design()->workingFloor = LayerAtPosition(c.workingFloor);
    LayerRecord* layer = FindOrCreateViewLayer(c.command);
    ASSERT_NE(layer, nullptr);
    EXPECT_STREQ(layer->name, c.name) << c.command << " " << c.workingFloor;
    EXPECT_EQ(LayerPosition(layer), 3) << "appended at the end of the chain";
    EXPECT_EQ(layer->shown, 1);
    EXPECT_EQ(layer->active, 1);
    EXPECT_EQ(FindOrCreateViewLayer(c.command), layer) << "a second call finds the same layer";
    EXPECT_EQ(CountLayers(), 4);
  }
}

TEST(LayerTest, RenamedFloorsAreStillFoundByPosition) {
  ScopedActiveDesign design;
  LayerRecord* second = LayerAtPosition(1);
  std::strcpy(second->name, "Upstairs");
  // The first floor now bears the third one's default name, so a lookup by name would pick the
  // wrong top view.
  std::strcpy(LayerAtPosition(0)->name, "Third Floor");  // a misleading name changes nothing
  design.design()->workingFloor = second;
  EXPECT_EQ(LayerPosition(second), 1);
  EXPECT_STREQ(FindOrCreateViewLayer(5149)->name, "X_TOP_SECOND_FLOOR");
  EXPECT_EQ(FindLayerByName("Second Floor"), nullptr);
}

// The fourth floor has place 3, outside the range 0 to 2 that has top views of its own, so the
// fallback name applies.
TEST(LayerTest, TopViewOfAFloorBeyondTheThirdIsTheFirstFloorsTopView) {
  ScopedActiveDesign design;
  LayerRecord* fourth = CreateLayer("Attic", 1, 1, nullptr);
  AppendLayer(fourth);
  design.design()->workingFloor = fourth;
  EXPECT_STREQ(FindOrCreateViewLayer(5149)->name, "X_TOP_FIRST_FLOOR");
}

TEST(LayerTest, TopViewNeedsThreeFloorsBeforeTheViewLayers) {
  ScopedActiveDesign design;
  // Leaves two floors, so the view layer appended next takes place 2. Counting layers would give
  // three, while CountFloors stops at X_LEFT and gives 2, which keeps the working floor at place 1
  // from getting the second floor's top view.
  FreeLayer(LayerAtPosition(2));
  FindOrCreateViewLayer(5151);  // X_LEFT now stands at the third place
  EXPECT_EQ(CountFloors(), 2);
  design.design()->workingFloor = LayerAtPosition(1);
  EXPECT_STREQ(FindOrCreateViewLayer(5149)->name, "X_TOP_FIRST_FLOOR");
  EXPECT_TRUE(IsViewLayer(LayerAtPosition(2)));
  EXPECT_FALSE(IsViewLayer(LayerAtPosition(1)));
}

// Frees the middle, then the first, then the last remaining floor, which covers a layer with two
// neighbours, with only a next one and with none. The steps build on each other, so their order
// matters.
TEST(LayerTest, FreeingMovesTheDesignLinksToANeighbour) {
  ScopedActiveDesign design;
  DesignRecord* d = design.design();
  LayerRecord* first = LayerAtPosition(0);
  LayerRecord* second = LayerAtPosition(1);
  LayerRecord* third = LayerAtPosition(2);
  d->workingFloor = second;
  FreeLayer(second);
  EXPECT_EQ(d->workingFloor, first) << "the previous layer takes over";
  EXPECT_EQ(first->next, third);
  EXPECT_EQ(third->prev, first);
  FreeLayer(first);
  EXPECT_EQ(d->firstFloor, third) << "without a previous layer the next one takes over";
  EXPECT_EQ(d->workingFloor, third);
  EXPECT_EQ(third->prev, nullptr);
  FreeLayer(third);
  EXPECT_EQ(d->firstFloor, nullptr);
  EXPECT_EQ(d->workingFloor, nullptr);
  EXPECT_EQ(CountLayers(), 0);

  // The design is empty by now, so this append takes the branch that sets both the first and the
  // working floor.
  LayerRecord* only = CreateLayer("Only", 1, 0, nullptr);
  AppendLayer(only);
  EXPECT_EQ(d->firstFloor, only) << "the first layer of an empty design";
  EXPECT_EQ(d->workingFloor, only);
}

TEST(LayerTest, CreatedLayersAreUnlinkedWithTheDefaultHeight) {
  // Longer than the name array, so the result shows the cut at 255 characters with the ending zero
  // still in place.
  const std::string longName(300, 'n');
  LayerRecord* layer = CreateLayer(longName.c_str(), 0, 1, nullptr);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(std::strlen(layer->name), 255u);
  EXPECT_EQ(layer->shown, 0);
  EXPECT_EQ(layer->active, 1);
  EXPECT_EQ(layer->floorHeight, 96.0f);
  EXPECT_EQ(layer->prev, nullptr);
  EXPECT_EQ(layer->next, nullptr);
  // The layer was never linked, so no design link refers to it and freeing it only releases the
  // record.
  FreeLayer(layer);
}

TEST(LayerTest, NormalizeRectOrdersTheCorners) {
  // The x values come in the wrong order and the y values in the right one, so one call covers
  // both the swap and the plain case.
  const RECT r = NormalizeRect(10, -5, -3, 7);
  EXPECT_EQ(r.left, -3);
  EXPECT_EQ(r.right, 10);
  EXPECT_EQ(r.top, -5);
  EXPECT_EQ(r.bottom, 7);
}

}  // namespace
