// The animator's services beside its dispatcher: the lights of a received design and the release
// of a floor's objects.
#include "apps/animator/program/frame_dispatcher.h"

#include <gtest/gtest.h>

#include "apps/animator/testing/path_fixture.h"
#include "core/kinds/light_fields.h"

namespace {

class FrameDispatcherTest : public PathTest {};

TEST_F(FrameDispatcherTest, ReceivedLightsOutOfRangeAreSwitchedOnAtTheirDefaults) {
  ObjectRecord* lamp = Make(ObjectKind::Group, {{0, 0, 0}});
  ObjectRecord* part = Make(80, {{0, 0, 0}}, 0, false);
  AppendChildObject(part, lamp);
  // 300 reaches the limit of 256, so the dimmer becomes 53, the value for a light inside a
  // fixture, while a glow of 40 lies within 1 to 100 and stays.
  LightDimmer(part) = 300;
  LightGlowDimmer(part) = 40;
  // A switch word of 1 means off; one value out of range is enough to clear it to 0, which is on.
  LightSwitchWord(part) = 1;
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* sconce = Attach(wall, ObjectKind::WallFixture, 0, 20);
  sconce->subtype = 83;
  LightDimmer(sconce) = 12;
  // Below the minimum of 1, so it becomes 100; the dimmer of 12 is in range and does not take the
  // 50 of wall lights.
  LightGlowDimmer(sconce) = 0;
  LightSwitchWord(sconce) = 1;
  ObjectRecord* dimLamp = Make(ObjectKind::Group, {{0, 0, 0}});
  ObjectRecord* dimPart = Make(146, {{0, 0, 0}}, 0, false);
  AppendChildObject(dimPart, dimLamp);
  // With both values in range the switch word is not touched, so a light handed over switched off
  // stays off.
  LightDimmer(dimPart) = 90;
  LightGlowDimmer(dimPart) = 75;
  LightSwitchWord(dimPart) = 1;
  NormaliseReceivedLights();
  EXPECT_EQ(LightDimmer(part), 53);
  EXPECT_FLOAT_EQ(LightGlowDimmer(part), 40);
  EXPECT_TRUE(LightBeamOn(part));
  EXPECT_EQ(LightDimmer(sconce), 12);
  EXPECT_FLOAT_EQ(LightGlowDimmer(sconce), 100);
  EXPECT_TRUE(LightBeamOn(sconce));
  EXPECT_EQ(LightDimmer(dimPart), 90) << "within range: left as it is";
  EXPECT_FALSE(LightBeamOn(dimPart));
}

TEST_F(FrameDispatcherTest, AFloorsObjectsAreFreedAndItsRecordStays) {
  AddPath("First Floor", 3);
  MakeWall({{0, 0, 0}, {100, 0, 0}});
  LayerRecord* first = FindLayerByName("First Floor");
  FreeLayerObjects(first);
  // A null floor returns at once.
  FreeLayerObjects(nullptr);
  // FreeLayerObjects never writes firstObject itself, so null here depends on FreeObjectForAddOns
  // unlinking what it frees.
  EXPECT_EQ(first->firstObject, nullptr) << "each object left its list as it went";
  EXPECT_EQ(FindLayerByName("First Floor"), first);
}

}  // namespace
