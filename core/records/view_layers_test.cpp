#include <gtest/gtest.h>

#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/testing/design_fixture.h"
#include "core/records/view_layers.h"

namespace {

ObjectRecord* AddObject(LayerRecord* layer, int16_t kind, bool selected = false) {
  ObjectRecord* o =
      CreateObject(kind, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr, layer, nullptr);
  AppendOutlinePoint(CreatePointAt(0, 0, 0, selected ? 1 : 0), o);
  AppendObjectToLayer(o, layer);
  return o;
}

TEST(ViewLayersTest, ViewLayerFlagsFollowTheirFloors) {
  ScopedActiveDesign design;
  LayerAtPosition(1)->shown = 0;
  LayerRecord* topFirst = FindOrCreateViewLayer(5149);  // while the first floor works
  design.design()->workingFloor = LayerAtPosition(1);
  LayerRecord* topOfSecond = FindOrCreateViewLayer(5149);
  LayerRecord* front = FindOrCreateViewLayer(5153);
  ObjectRecord* note = AddObject(front, 200, true);
  ASSERT_TRUE(IsObjectSelected(note));

  SyncViewLayerFlags(nullptr);
  EXPECT_EQ(topFirst->shown, 1);
  EXPECT_EQ(topFirst->active, 0);
  EXPECT_EQ(topOfSecond->shown, 0) << "hidden like the second floor";
  EXPECT_EQ(topOfSecond->active, 0);
  EXPECT_EQ(front->shown, 0);
  EXPECT_EQ(front->active, 0);
  EXPECT_FALSE(IsObjectSelected(note));

  SyncViewLayerFlags(front);
  EXPECT_EQ(front->shown, 1);
  EXPECT_EQ(front->active, 1);
  EXPECT_EQ(LayerAtPosition(0)->active, 1) << "floors keep their flags";
}

TEST(ViewLayersTest, TextAndDimensionsMoveToTheViewLayer) {
  ScopedActiveDesign design;
  LayerRecord* floor = LayerAtPosition(0);
  ObjectRecord* wall = AddObject(floor, 12);
  ObjectRecord* text = AddObject(floor, 200);
  ObjectRecord* dimension = AddObject(floor, 102);
  ObjectRecord* label = AddObject(floor, 201);
  MoveViewObjectsToViewLayer(floor, 5151);
  LayerRecord* left = FindLayerByName("X_LEFT");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(floor->firstObject, wall);
  EXPECT_EQ(wall->next, nullptr);
  EXPECT_EQ(left->firstObject, text);
  EXPECT_EQ(text->next, dimension);
  EXPECT_EQ(dimension->next, label);
  EXPECT_EQ(label->layer, left);
}

TEST(ViewLayersTest, FreeingALayerFreesItsObjects) {
  ScopedActiveDesign design;
  LayerRecord* floor = LayerAtPosition(2);
  AddObject(floor, 12);
  CurrentObject = AddObject(floor, 29);
  FreeLayer(floor);
  EXPECT_EQ(CurrentObject, nullptr) << "the tracked object was freed with its layer";
  EXPECT_EQ(CountLayers(), 2);
}

}  // namespace
